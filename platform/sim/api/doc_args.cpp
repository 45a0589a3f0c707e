// doc_args.cpp -- the argument checks and property-write faults the API
// calls share.
#include "platform/sim/api/doc_args.h"

namespace fmsim {

// A missing session also ends here, so it reports FE_BadDocId rather than FE_Transport.
Document *docArg(F_ObjHandleT docId)
{
    Session *s = Session::current();
    if (Document *d = s ? s->area<DocState>().doc(docId) : nullptr)
        return d;
    fail(FE_BadDocId);
    return nullptr;
}

namespace {

// Books count as documents, so every ownership rule below treats the two alike.
bool isDocument(Handle h)
{
    return kindOf(h) == kDoc || kindOf(h) == kBook;
}

} // namespace

Object *ownedArg(F_ObjHandleT docId, F_ObjHandleT objId)
{
    Session *s = Session::current();
    if (!s) {
        fail(FE_Transport);
        return nullptr;
    }
    // A docId of 0 names the session and skips this check. A dialog counts only while the store
    // still finds it, and any other kind of handle fails as FE_BadDocId.
    if (docId != 0) {
        bool named = isDocument(docId) ? s->area<DocState>().doc(docId) != nullptr
                                       : kindOf(docId) == kDialog && s->store().find(docId);
        if (!named) {
            fail(FE_BadDocId);
            return nullptr;
        }
    }
    // Whatever resolve cannot find for this pair fails as FE_BadObjId.
    Object *obj = s->resolve(docId, objId);
    if (!obj) {
        fail(FE_BadObjId);
        return nullptr;
    }
    // An object named with itself skips the owner check.
    if (objId == docId)
        return obj;
    // A document or book owns itself; what it owns is found only through
    // it, and what the session owns never through a document.
    const Handle owner = obj->owner;
    // A document owns itself, so ofDocument is false for it. Traced: an element owned by document
    // D passes only with docId D, and 0 fails. A menu owned by the session passes with 0 or its
    // owner. A document passes with 0 or its own handle.
    const bool ofDocument = isDocument(owner) && owner != objId;
    if (ofDocument ? docId != owner : docId != 0 && docId != owner) {
        fail(FE_BadObjId);
        return nullptr;
    }
    return obj;
}

// Property calls share ownedArg's rules exactly, with no check of their own.
Object *propertyTarget(F_ObjHandleT docId, F_ObjHandleT objId)
{
    return ownedArg(docId, objId);
}

Document *ownerArg(F_ObjHandleT docId, F_ObjHandleT objId)
{
    Object *obj = ownedArg(docId, objId);
    if (!obj)
        return nullptr;
    // The check passed, but an owner that is no open document or book (the session, a dialog)
    // still fails.
    if (Document *d = Session::current()->area<DocState>().doc(obj->owner))
        return d;
    fail(FE_BadObjId);
    return nullptr;
}

Document *selectionArg(F_ObjHandleT docId, F_ObjHandleT objId, IntT propNum, IntT expected)
{
    Document *d = ownerArg(docId, objId);
    // ownerArg runs first, so a bad handle keeps its own code. Only the document object itself,
    // asked for the expected property, passes.
    if (d && (objId != d->handle() || propNum != expected)) {
        fail(FE_BadPropNum);
        return nullptr;
    }
    return d;
}

Document *docObjectArg(F_ObjHandleT docId, F_ObjHandleT objId, Object *&obj)
{
    // Cleared first so a failing call never leaves the caller an earlier pointer.
    obj = nullptr;
    Document *d = docArg(docId);
    if (!d)
        return nullptr;
    Object *o = Session::current()->store().find(objId);
    // Looks the handle up directly instead of through resolve. The document's own handle passes
    // too.
    if (!o || (o->owner != d->handle() && objId != d->handle())) {
        fail(FE_BadObjId);
        return nullptr;
    }
    obj = o;
    return d;
}

IntT failWith(IntT code)
{
    fail(code);
    return code;
}

bool propertyWriteFails(IntT propNum)
{
    Session *s = Session::current();
    if (!s)
        return false;
    // Without a session no fault can be asked for, so the write goes ahead.
    if (!takeFault(*s, {Fault::SetProperty, int(propNum)}))
        return false;
    fail(FE_SystemError);
    return true;
}

Document *textLocArg(F_ObjHandleT docId, const F_TextLocT *loc, Pos &p)
{
    Document *d = docArg(docId);
    // A null location returns null without setting FA_errno here. Only a bad document has already
    // set it, in docArg.
    if (!d || !loc)
        return nullptr;
    p = d->posOfTextLoc(*loc);
    if (!p.ok()) {
        fail(FE_BadParameter);
        return nullptr;
    }
    return d;
}

IntT importDocuments(F_ObjHandleT docId, F_ObjHandleT fromDocId, Fault fault, Document *&to, Document *&from,
                     bool toBook, bool fromBook)
{
    Session *s = Session::current();
    if (!s)
        return failWith(FE_Transport);
    DocState &st = s->area<DocState>();
    // Where a book may not stand, docOnly is used, so a book handle fails there as FE_BadDocId.
    to = toBook ? st.doc(docId) : st.docOnly(docId);
    from = fromBook ? st.doc(fromDocId) : st.docOnly(fromDocId);
    if (!to || !from)
        return failWith(FE_BadDocId);
    // The fault is asked for only after both handles pass, so a bad handle reports FE_BadDocId,
    // not FE_SystemError.
    if (takeFault(*s, fault))
        return failWith(FE_SystemError);
    return FE_Success;
}

} // namespace fmsim
