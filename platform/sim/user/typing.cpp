// typing.cpp -- Return typed at the insertion point and a paragraph
// typed at the end of a cell, as edits of the document model.
#include "platform/sim/user/typing.h"

#include "platform/fapi_elements.h"
#include "platform/sim/model/element_locations.h"

namespace fmsim {

namespace {

// The insertion point stands at a place of the tree.
void placeInsertionPoint(Document &d, const TreePoint &p)
{
    d.selection.beg = d.selection.end = toLoc(d, p);
    d.selEndPast = 0;
}

} // namespace

Handle typeReturnAsUser(Session &s, Document &doc)
{
    TreePoint a, b;
    if (!selectionPoints(doc, a, b) || (doc.selection.beg.parentId == 0 && doc.selection.beg.childId == 0)) {
        s.scriptError("type return: there is no insertion point in the document");
        return 0;
    }
    if (!samePoint(a, b)) {
        // Typing replaces the selected text.
        doc.clearRange(a, b);
        if (!selectionPoints(doc, a, b)) {
            s.scriptError("type return: there is no insertion point in the document");
            return 0;
        }
    }
    Handle made = doc.breakParagraph(a);
    Pgf *p = doc.pgf(made);
    if (!p) {
        s.scriptError("type return: no paragraph can end at the insertion point");
        return 0;
    }
    placeInsertionPoint(doc, doc.pointOfPos(Pos{made, 0}));
    return made;
}

Handle addCellParagraphAsUser(Session &s, Document &doc, Handle cellElem, const std::string &text)
{
    Element *cell = doc.element(cellElem);
    if (!cell || cell->elemType != FV_FO_TBL_CELL) {
        s.scriptError("add a paragraph to a cell: that is no table cell");
        return 0;
    }
    doc.settle();
    Pgf *last = doc.pgf(doc.chainLast(cellElem));
    Handle made = last ? doc.breakParagraph(doc.pointOfPos(Pos{last->handle(), last->len})) : 0;
    Pgf *p = doc.pgf(made);
    if (!p) {
        s.scriptError("add a paragraph to a cell: no paragraph can end at the end of the cell's text");
        return 0;
    }
    TreePoint at = doc.pointOfPos(Pos{made, 0});
    if (!text.empty()) {
        Handle run = doc.newText(text).handle();
        doc.insertBefore(at.parent, at.child, run);
        at = {at.parent, at.child, 0};
    }
    placeInsertionPoint(doc, at);
    doc.settle();
    return made;
}

} // namespace fmsim
