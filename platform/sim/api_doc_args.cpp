// api_doc_args.cpp -- the argument checks, location conversions and
// property-write faults the API calls share.
#include "platform/sim/api_doc_args.h"

#include <algorithm>

namespace fmsim {

// Sets FE_BadDocId and returns null, so a caller can return its result directly.
Document *noDocArg()
{
    fail(FE_BadDocId);
    return nullptr;
}

Document *selectionArg(F_ObjHandleT docId, F_ObjHandleT objId, IntT propNum, IntT expected)
{
    // With a docId of 0, objId itself is taken as the document. Either way, objId must then be
    // that document and propNum the expected one. Example: selectionArg(0, 7, n, n) looks up
    // document 7.
    Document *d = docArg(docId ? docId : objId);
    if (d && (objId != d->handle() || propNum != expected)) {
        fail(FE_BadPropNum);
        return nullptr;
    }
    return d;
}

bool toPoint(Document &d, const F_ElementLocT &l, TreePoint &out, Element **parent, Element **child)
{
    Element *c = d.element(l.childId);
    // A childId of 0 needs no element. A nonzero child must exist and have this parent.
    if (l.childId && (!c || c->parent != l.parentId))
        return false;
    Element *p = d.element(l.parentId);
    if (l.parentId && !p)
        return false;
    // Text runs hold characters, never elements.
    if (p && !p->def && !p->holder)
        return false;
    // The offset is kept as given; toLoc is where it gets clamped.
    out = {l.parentId, l.childId, l.offset};
    if (parent)
        *parent = p;
    if (child)
        *child = c;
    return true;
}

F_ElementLocT toLoc(Document &d, const TreePoint &p)
{
    Element *c = d.element(p.child);
    int off = 0;
    // Only a text-run child keeps its offset, clamped to its UTF-8 length (offset 9 in "abc"
    // becomes 3). Any other child gives 0.
    if (c && !c->def)
        off = std::clamp(p.off, 0, u8Length(c->text));
    return F_ElementLocT{p.parent, p.child, off};
}

bool selectionPoints(Document &d, TreePoint &a, TreePoint &b)
{
    // When the start fails to convert, b is left untouched.
    return toPoint(d, d.selection.beg, a) && toPoint(d, d.selection.end, b);
}

bool samePoint(const TreePoint &a, const TreePoint &b)
{
    return a.parent == b.parent && a.child == b.child && a.off == b.off;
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
    DocState &st = s->area<DocState>();
    // The fault armed for this property number is tried first, then one armed for any property
    // write; either one sets FE_Fault.
    if (!st.takeFault("set property " + std::to_string(propNum)) && !st.takeFault("set property"))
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

// The checks run in order: session, then both documents, then the fault. The fault is taken only
// when both ids are valid. Each failure sets FA_errno and also returns the code.
IntT importDocuments(F_ObjHandleT docId, F_ObjHandleT fromDocId, const char *fault, Document *&to,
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
    if (st.takeFault(fault))
        return failWith(FE_Fault);
    return FE_Success;
}

} // namespace fmsim
