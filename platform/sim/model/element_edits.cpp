// element_edits.cpp -- elements made and moved by the API's element
// calls: a new element at a place in the tree, the element selection
// wrapped in a new element, an element unwrapped. See edits.h.
#include <vector>

#include "platform/fapi_core.h"
#include "platform/fapi_elements.h"
#include "platform/sim/core/faults.h"
#include "platform/sim/model/documents.h"
#include "platform/sim/model/edits.h"
#include "platform/sim/model/element_locations.h"
#include "platform/sim/model/tables.h"

namespace fmsim {

int newElementAt(Document &d, Handle elemDef, TreePoint p, Handle &made)
{
    made = 0;
    ElementDef *def = d.def(elemDef);
    if (!def)
        return FE_BadParameter;
    if (takeFault(*Session::current(), Fault::NewElement))
        return FE_SystemError;
    // No second highest-level element, and none in an unstructured
    // paragraph.
    Element *parent = d.element(p.parent);
    if (!parent || parent->holder)
        return FE_BadParameter;
    // Rows and cells come only with the table calls (F_ApiAddRows).
    if (!gridTakes(d, p.parent, {GridChild{def->elemType, 0}}))
        return FE_BadParameter;
    TreePoint at = d.insertionPlace(p);
    Element &e = d.newElement(elemDef);
    d.insertBefore(at.parent, at.child, e.handle());
    made = e.handle();
    return FE_Success;
}

int wrapSelection(Document &d, Handle elemDef, Handle &made)
{
    made = 0;
    ElementDef *def = d.def(elemDef);
    TreePoint a, b;
    if (!def || !selectionPoints(d, a, b))
        return FE_BadParameter;
    for (const TreePoint *p : {&a, &b})
        if (Element *pe = d.element(p->parent); pe && pe->holder)
            return FE_BadParameter;      // no elements in an unstructured flow
    if (takeFault(*Session::current(), Fault::Wrap))
        return FE_SystemError;
    // Split text at the far end first, so the near end stays valid.
    TreePoint tb = d.insertionPlace(b);
    if (samePoint(a, b))
        a = tb;
    TreePoint ta = d.insertionPlace(a);
    if (ta.parent != tb.parent || !d.element(ta.parent))
        return FE_BadParameter;
    // The wrapper takes the children's place: no cell leaves its row,
    // and a row or table part takes no wrapper.
    std::vector<Handle> moved;
    GridChild wrapper{def->elemType, 0};
    for (Handle c = ta.child; c && c != tb.child; c = d.element(c)->next) {
        moved.push_back(c);
        wrapper.cells += d.element(c)->elemType == FV_FO_TBL_CELL && d.element(c)->def;
    }
    if (!gridKeepsWithout(d, moved) || !gridTakes(d, ta.parent, {wrapper}))
        return FE_BadParameter;
    Handle wh = d.newElement(elemDef).handle();
    d.insertBefore(ta.parent, ta.child, wh);
    for (Handle c = ta.child; c && c != tb.child;) {
        Handle n = d.element(c)->next;
        d.unlink(c);
        d.appendChild(wh, c);
        c = n;
    }
    d.selection.beg = {ta.parent, wh, 0};
    d.selection.end = {ta.parent, d.element(wh)->next, 0};
    made = wh;
    return FE_Success;
}

int unwrapElement(Document &d, Handle elem)
{
    Element *e = d.element(elem);
    // A table's own frame stays: its rows and cells would leave it.
    if (!e || !e->parent || !e->def || isGridFrame(e->elemType))
        return FE_BadParameter;
    if (takeFault(*Session::current(), Fault::Unwrap))
        return FE_SystemError;
    Handle parent = e->parent;
    while (Handle c = d.element(elem)->first) {
        d.unlink(c);
        d.insertBefore(parent, elem, c);
    }
    d.destroySubtree(elem);
    return FE_Success;
}

} // namespace fmsim
