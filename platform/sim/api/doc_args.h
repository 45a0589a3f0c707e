// doc_args.h -- what the API calls over documents (api/elements.cpp,
// api/text.cpp, api/selection.cpp, api/tables.cpp ...) share: finding the document a call
// names, failing with a code;
// and the property-write faults every property write asks about.
#pragma once

#include "platform/fapi_core.h"
#include "platform/sim/model/documents.h"
#include "platform/sim/model/element_locations.h"
#include "platform/sim/core/faults.h"
#include "platform/sim/core/session.h"

namespace fmsim {

// The open document or book the call names; FE_BadDocId when none.
Document *docArg(F_ObjHandleT docId);

// The document whose selection property `expected` the call names: the
// selections are properties of the document object itself.
Document *selectionArg(F_ObjHandleT docId, F_ObjHandleT objId, IntT propNum, IntT expected);

// The open document and the position a text location names; null (and
// FA_errno for a location outside the document's text) when either is
// missing.
Document *textLocArg(F_ObjHandleT docId, const F_TextLocT *loc, Pos &p);

// The object a property call names (the session for 0, 0), checked as
// every property call checks it; null, with FA_errno, when there is none.
// A document or book named as the call's context must be open (else
// FE_BadDocId) and own the object or be it (else FE_BadObjId).
Object *propertyTarget(F_ObjHandleT docId, F_ObjHandleT objId);

// A property access's failure as FA_errno (nothing for Status::Ok).
void reportStatus(Status st);

// For the calls that report a failure by their result as well.
IntT failWith(IntT code);

// The two documents of an import from one document into another, checked
// as every import checks them: FE_Success with both set, else the code
// (FA_errno set) -- FE_BadDocId for a handle that is no open document,
// FE_Fault when a test asked the import to fail (the fault `fault`).
IntT importDocuments(F_ObjHandleT docId, F_ObjHandleT fromDocId, Fault fault, Document *&to,
                     Document *&from);

// Whether a write of the property fails because a test asked for it
// (Fault::SetProperty with the property's number, or with none for any
// property); FA_errno is then FE_Fault. Every property write of the API,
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
