// clipboard_edits.cpp -- the clipboard calls over the element selection:
// copy and cut put what lies between its two places on the clipboard
// (a cut takes it out), paste puts the clipboard there in place of it,
// clear takes it out; every table's grid is kept. See edits.h.
#include <functional>
#include <vector>

#include "platform/fapi_core.h"
#include "platform/fapi_elements.h"
#include "platform/sim/core/faults.h"
#include "platform/sim/model/documents.h"
#include "platform/sim/model/edits.h"
#include "platform/sim/model/element_locations.h"
#include "platform/sim/model/tables.h"

namespace fmsim {

namespace {

// Copied content as it would stand in the document: the element types
// its tags have there, and each row's cells.
std::vector<GridChild> gridChildren(const Document &d, const std::vector<ClipNode> &nodes)
{
    auto typeOf = [&](const ClipNode &n) {
        ElementDef *def = n.tag.empty() ? nullptr : d.defByName(n.tag);
        return n.tag.empty() ? kGridText : def ? def->elemType : FV_FO_CONTAINER;
    };
    std::vector<GridChild> out;
    for (const ClipNode &n : nodes) {
        GridChild k{typeOf(n), 0};
        if (k.elemType == FV_FO_TBL_ROW)
            for (const ClipNode &c : n.children)
                k.cells += typeOf(c) == FV_FO_TBL_CELL;
        out.push_back(k);
    }
    return out;
}

} // namespace

int copySelection(Document &d, Fault fault, bool cut)
{
    DocState &st = Session::current()->area<DocState>();
    TreePoint a, b;
    if (!selectionPoints(d, a, b) || samePoint(a, b))
        return FE_BadParameter;
    if (takeFault(*Session::current(), fault))
        return FE_SystemError;
    // FrameMaker cuts no cell out of its row and no table's last body row
    // (the whole table may go).
    if (cut && !gridKeepsWithout(d, d.wholeInRange(a, b)))
        return FE_BadParameter;
    st.clipboard = d.copyRange(a, b);
    st.clipboardFull = true;
    if (cut)
        d.clearRange(a, b);
    return FE_Success;
}

int pasteClipboard(Document &d)
{
    DocState &st = Session::current()->area<DocState>();
    TreePoint a, b;
    if (!selectionPoints(d, a, b) || (a.parent == 0 && a.child == 0))
        return FE_BadParameter;
    if (!st.clipboardFull)
        return FE_BadParameter;
    if (takeFault(*Session::current(), Fault::Paste))
        return FE_SystemError;
    // Refused before the selection is cleared when the elements it needs
    // (the content, and a run split at each end) cannot be made.
    std::function<size_t(const std::vector<ClipNode> &)> count = [&](const std::vector<ClipNode> &ns) {
        size_t n = 0;
        for (const ClipNode &c : ns)
            n += 1 + count(c.children);
        return n;
    };
    if (Session::current()->store().room(kElement) < count(st.clipboard) + 2)
        return FE_SystemError;
    // Refused as well when the table's grid would break: by what the
    // selection's clear takes, or by the content where it lands.
    Handle into = a.parent;
    if (!samePoint(a, b)) {
        if (!gridKeepsWithout(d, d.wholeInRange(a, b)))
            return FE_BadParameter;
        into = d.clearLeavesPointIn(a, b);
    }
    if (!gridTakes(d, into, gridChildren(d, st.clipboard)))
        return FE_BadParameter;
    if (!samePoint(a, b)) {
        d.clearRange(a, b);
        if (!toPoint(d, d.selection.beg, a))
            return FE_BadParameter;
    }
    TreePoint at = d.insertionPlace(a);
    if (!d.element(at.parent))
        return FE_BadParameter;
    TreePoint after = d.insertNodes(at, st.clipboard);
    d.selection.beg = d.selection.end = toLoc(d, after);
    return FE_Success;
}

int clearSelection(Document &d)
{
    TreePoint a, b;
    if (!selectionPoints(d, a, b))
        return FE_BadParameter;
    if (takeFault(*Session::current(), Fault::Clear))
        return FE_SystemError;
    if (!samePoint(a, b) && !gridKeepsWithout(d, d.wholeInRange(a, b)))
        return FE_BadParameter;
    if (!samePoint(a, b))
        d.clearRange(a, b);
    return FE_Success;
}

} // namespace fmsim
