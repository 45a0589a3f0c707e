// doc_args.h -- what the API calls over documents (api/elements.cpp,
// api/text.cpp, api/selection.cpp, api/tables.cpp ...) share: finding the
// document a call names and checking that it owns the object the call
// names, failing with FrameMaker's code; and the property-write faults
// every property write asks about.
#pragma once

#include "platform/fapi_core.h"
#include "platform/sim/model/documents.h"
#include "platform/sim/model/element_locations.h"
#include "platform/sim/core/faults.h"
#include "platform/sim/core/session.h"

namespace fmsim {

// The open document or book the call names; FE_BadDocId when none.
Document *docArg(F_ObjHandleT docId);

// The object a call names with its document argument, checked as
// FrameMaker checks every call on an object. The document argument is 0
// (the session), an open document or book, or a dialog (for its items);
// anything else fails with FE_BadDocId. The object must be live and be
// named with its owner: an object a document or book owns only with that
// document or book, never with 0 or another one (FE_BadObjId); a document
// or book itself with 0 or itself; the session's objects (menus,
// commands, dialogs and their items) with 0 or the dialog that holds them.
// Null, with FA_errno, when the check fails.
Object *ownedArg(F_ObjHandleT docId, F_ObjHandleT objId);

// The object a property call names (the session for 0, 0): ownedArg.
Object *propertyTarget(F_ObjHandleT docId, F_ObjHandleT objId);

// The open document or book that owns the object a call names (itself
// for a document or book): ownedArg's check; null, with FA_errno, when it
// fails or the owner is the session.
Document *ownerArg(F_ObjHandleT docId, F_ObjHandleT objId);

// The document whose selection property `expected` the call names (with
// 0 or itself, as ownedArg): the selections are properties of the
// document object itself, so any other object or property fails with
// FE_BadPropNum.
Document *selectionArg(F_ObjHandleT docId, F_ObjHandleT objId, IntT propNum, IntT expected);

// The open document a call works in and an object of it the call names
// by handle: FE_BadDocId when docId is no open document or book (0
// included), FE_BadObjId when the object is not live or not the
// document's own. Null, with FA_errno, when either fails.
Document *docObjectArg(F_ObjHandleT docId, F_ObjHandleT objId, Object *&obj);

// The open document and the position a text location names; null (and
// FA_errno for a location outside the document's text) when either is
// missing.
Document *textLocArg(F_ObjHandleT docId, const F_TextLocT *loc, Pos &p);

// A property access's failure as FA_errno (nothing for Status::Ok).
void reportStatus(Status st);

// For the calls that report a failure by their result as well.
IntT failWith(IntT code);

// The two documents of an import from one document into another, checked
// as every import checks them: FE_Success with both set, else the code
// (FA_errno set) -- FE_BadDocId for a handle that is no open document (or
// book, where `toBook` or `fromBook` lets one stand there), FE_SystemError when
// a test asked the import to fail (the fault `fault`).
IntT importDocuments(F_ObjHandleT docId, F_ObjHandleT fromDocId, Fault fault, Document *&to, Document *&from,
                     bool toBook = false, bool fromBook = false);

// Whether a write of the property fails because a test asked for it
// (Fault::SetProperty with the property's number, or with none for any
// property); FA_errno is then FE_SystemError. Every property write of the API,
// whatever the object, asks first.
bool propertyWriteFails(IntT propNum);
// Runs the body of an entry point that makes objects: when a kind's
// handles have run out, the call fails with FE_SystemError and gives
// `none` (what it changed before stays).
template <class F, class R>
R guardHandles(F body, R none)
{
    try {
        return body();
    } catch (const OutOfHandles &) {
        fail(FE_SystemError);
        return none;
    }
}

} // namespace fmsim
