// doc_args.cpp -- the argument checks and property-write faults the API
// calls share.
#include "platform/sim/api/doc_args.h"

namespace fmsim {

Document *docArg(F_ObjHandleT docId)
{
    Session *s = Session::current();
    if (Document *d = s ? s->area<DocState>().doc(docId) : nullptr)
        return d;
    fail(FE_BadDocId);
    return nullptr;
}

Document *selectionArg(F_ObjHandleT docId, F_ObjHandleT objId, IntT propNum, IntT expected)
{
    Document *d = docArg(docId ? docId : objId);
    if (d && (objId != d->handle() || propNum != expected)) {
        fail(FE_BadPropNum);
        return nullptr;
    }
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
    if (!takeFault(*s, {Fault::SetProperty, int(propNum)}))
        return false;
    fail(FE_Fault);
    return true;
}

Document *textLocArg(F_ObjHandleT docId, const F_TextLocT *loc, Pos &p)
{
    Document *d = docArg(docId);
    if (!d || !loc)
        return nullptr;
    p = d->posOfTextLoc(*loc);
    if (!p.ok()) {
        fail(FE_BadParameter);
        return nullptr;
    }
    return d;
}

IntT importDocuments(F_ObjHandleT docId, F_ObjHandleT fromDocId, Fault fault, Document *&to,
                     Document *&from)
{
    Session *s = Session::current();
    if (!s)
        return failWith(FE_Transport);
    DocState &st = s->area<DocState>();
    to = st.docOnly(docId);
    from = st.docOnly(fromDocId);
    if (!to || !from)
        return failWith(FE_BadDocId);
    if (takeFault(*s, fault))
        return failWith(FE_Fault);
    return FE_Success;
}

} // namespace fmsim
