// doc_args.h -- what the API calls over documents (api/elements.cpp,
// api/text.cpp, api/selection.cpp, api/tables.cpp ...) share: finding the document a call
// names, failing with a code;
// and the property-write faults every property write asks about.
#pragma once

#include "platform/fapi_core.h"
#include "platform/sim/model/documents.h"
#include "platform/sim/model/element_locations.h"
#include "platform/sim/core/session.h"

namespace fmsim {

// docArg's failure: FE_BadDocId, and null.
Document *noDocArg();

// The open document or book the call names; FE_BadDocId when none.
// Inline: every call on a document's text asks it, several times per
// element a search reads.
inline Document *docArg(F_ObjHandleT docId)
{
    Session *s = Session::current();
    Document *d = s ? s->area<DocState>().doc(docId) : nullptr;
    return d ? d : noDocArg();
}

// The document whose selection property `expected` the call names: the
// selections are properties of the document object itself.
Document *selectionArg(F_ObjHandleT docId, F_ObjHandleT objId, IntT propNum, IntT expected);

// The open document and the position a text location names; null (and
// FA_errno for a location outside the document's text) when either is
// missing.
Document *textLocArg(F_ObjHandleT docId, const F_TextLocT *loc, Pos &p);

// Every case of propertyTarget but the common one, with the failure each
// gets.
Object *propertyTargetSlow(F_ObjHandleT docId, F_ObjHandleT objId);

// The common case of a property call, else null: a live object of the
// open document or book the call names, its handle in its kind's newest
// run. A document or book named as the call's context must be open and
// own the object (or be it); a live object the document owns says both,
// since closing a document destroys every object it owns. No call is
// made, so that the callers' fast paths need no frame.
inline Object *ownedTarget(F_ObjHandleT docId, F_ObjHandleT objId)
{
    Session *s = Session::current();
    if (!s || !objId)
        return nullptr;
    Object *obj = s->store().findInNewestRun(objId);
    Kind k = kindOf(docId);
    return obj && obj->owner == docId && (k == kDoc || k == kBook) ? obj : nullptr;
}

// The object a property call names (the session for 0, 0), checked as
// every property call checks it; null, with FA_errno, when there is none.
// Inline for the common case, since a walk over a tree makes several
// calls per element and each would otherwise pay for the checks of the
// rare cases.
inline Object *propertyTarget(F_ObjHandleT docId, F_ObjHandleT objId)
{
    if (Object *obj = ownedTarget(docId, objId))
        return obj;
    return propertyTargetSlow(docId, objId);
}
// A property access's failure as FA_errno (nothing for Status::Ok).
void reportStatus(Status st);

// For the calls that report a failure by their result as well.
IntT failWith(IntT code);

// The two documents of an import from one document into another, checked
// as every import checks them: FE_Success with both set, else the code
// (FA_errno set) -- FE_BadDocId for a handle that is no open document,
// FE_Fault when a test asked the import to fail (document fault `fault`).
IntT importDocuments(F_ObjHandleT docId, F_ObjHandleT fromDocId, const char *fault, Document *&to,
                     Document *&from);

// Whether a write of the property fails because a test asked for it
// (DocState::faults "set property N" for property N, "set property" for
// any); FA_errno is then FE_Fault. Every property write of the API,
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
