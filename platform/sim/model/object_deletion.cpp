// object_deletion.cpp -- an object of a document deleted (F_ApiDelete):
// what goes with it, and what FrameMaker keeps because the document would
// break without it (a book's highest-level element, a flow's text frame,
// a cell, a table's last body row). See edits.h.
#include <algorithm>
#include <vector>

#include "platform/fapi_core.h"
#include "platform/fapi_elements.h"
#include "platform/sim/core/faults.h"
#include "platform/sim/model/books.h"
#include "platform/sim/model/documents.h"
#include "platform/sim/model/edits.h"
#include "platform/sim/model/formats.h"
#include "platform/sim/model/tables.h"

namespace fmsim {

namespace {

int deleteElement(Session &s, Document &d, Element &e)
{
    Handle h = e.handle();
    // A book element stands for its component: both go, or the component
    // would be left without its element.
    if (d.kind() == kBook && e.component)
        return deleteComponent(s, d, e.component);
    // A flow's highest-level element may go: the flow is left
    // unstructured. A book's stays, and so do paragraph holders.
    if (e.holder || (!e.parent && !d.flowOfElement(h)))
        return FE_BadParameter;
    // A cell, or a table's last body row, stays: the grid would break.
    if (!gridKeepsWithout(d, {h}))
        return FE_BadParameter;
    d.destroySubtree(h);
    return FE_Success;
}

int deleteParagraph(Document &d, Handle h)
{
    Pgf *p = d.pgf(h);
    if (!p)
        return FE_BadObjId;
    if (p->holder) {
        d.removeLoosePgf(h);
    } else if (p->opens || p->closes) {
        // One of the paragraphs of its element: its runs go, and the
        // paragraph end before it (the first one: the end after it).
        std::vector<PgfSeg> segs = p->segs;
        Handle end = p->opens ? p->opens : p->closes;
        for (const PgfSeg &seg : segs)
            d.destroySubtree(seg.leaf);
        d.destroySubtree(end);
    } else if (p->elem) {
        if (!gridKeepsWithout(d, {p->elem}))
            return FE_BadParameter;     // a cell that is one paragraph
        d.destroySubtree(p->elem);
    } else {
        std::vector<PgfSeg> segs = p->segs;
        for (const PgfSeg &seg : segs)
            d.destroySubtree(seg.leaf);
    }
    return FE_Success;
}

// A page goes with its graphics; flows' text frames on it are left on no
// page. FE_BadParameter for a handle that is none of the document's pages.
int deletePage(Session &s, Document &d, Object &o)
{
    Handle h = o.handle();
    for (auto *pages : {&d.bodyPages, &d.masterPages, &d.refPages}) {
        auto it = std::find(pages->begin(), pages->end(), h);
        if (it == pages->end())
            continue;
        for (Handle g : std::vector<Handle>(static_cast<Page &>(o).graphics))
            d.deleteGraphic(g);
        pages->erase(it);
        d.owned.erase(h);
        s.store().destroy(h);
        d.touched();
        return FE_Success;
    }
    return FE_BadParameter;
}

} // namespace

int deleteObject(Document &d, Handle objId)
{
    Session *s = Session::current();
    Object *o = s->store().find(objId);
    if (!o || !d.owned.count(objId))
        return FE_BadObjId;
    if (takeFault(*s, Fault::Delete))
        return FE_SystemError;
    if (o->kind() == kBookComponent)
        return deleteComponent(*s, d, objId);
    if (Element *e = d.element(objId))
        return deleteElement(*s, d, *e);
    if (auto *a = dynamic_cast<Anchor *>(o)) {
        // Out of the text with the element that stands for it.
        d.destroySubtree(a->element);
        return FE_Success;
    }
    if (auto *g = dynamic_cast<Graphic *>(o)) {
        // A flow's text frame on a page stays: the flow's text is in it.
        // A text frame in a frame goes, and its flow with it when no other
        // frame shows it; an anchored frame goes with its element.
        if (g->kind() == kTextFrame && !g->parent)
            return FE_BadParameter;
        d.deleteGraphic(objId);
        return FE_Success;
    }
    if (auto *n = dynamic_cast<NamedObject *>(o)) {
        auto &list = d.named[n->objType];
        list.erase(std::remove(list.begin(), list.end(), objId), list.end());
        forgetFormat(d, objId);
        d.owned.erase(objId);
        s->store().destroy(objId);
        d.touched();
        return FE_Success;
    }
    if (o->kind() == kPgf)
        return deleteParagraph(d, objId);
    return deletePage(*s, d, *o);
}

} // namespace fmsim
