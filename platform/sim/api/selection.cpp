// selection.cpp -- the API calls over the element selection and the
// clipboard: copy, cut, paste and clear work on what lies between the
// selection's two places, keeping every table's grid; failures set
// FA_errno here.
#include <functional>

#include "platform/fapi_core.h"
#include "platform/fapi_elements.h"
#include "platform/sim/api/doc_args.h"
#include "platform/sim/core/call_counts.h"
#include "platform/sim/model/documents.h"

using namespace fmsim;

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

// Copy and cut: the selection's contents onto the clipboard, and for a
// cut out of the document.
IntT takeSelection(F_ObjHandleT docId, Fault fault, bool cut)
{
    Document *d = docArg(docId);
    if (!d)
        return FE_BadDocId;
    DocState &st = Session::current()->area<DocState>();
    TreePoint a, b;
    if (!selectionPoints(*d, a, b) || samePoint(a, b))
        return failWith(FE_BadParameter);
    if (takeFault(*Session::current(), fault))
        return failWith(FE_Fault);
    // FrameMaker cuts no cell out of its row and no table's last body row
    // (the whole table may go).
    if (cut && !gridKeepsWithout(*d, d->wholeInRange(a, b)))
        return failWith(FE_BadParameter);
    st.clipboard = d->copyRange(a, b);
    st.clipboardFull = true;
    if (cut)
        d->clearRange(a, b);
    return FE_Success;
}

} // namespace

extern "C" {

// ---- The element selection -------------------------------------------

F_ElementRangeT F_ApiGetElementRange(F_ObjHandleT docId, F_ObjHandleT objId, IntT propNum)
{
    FMSIM_COUNT_CALL();
    F_ElementRangeT none{};
    Document *d = selectionArg(docId, objId, propNum, FP_DocElementSelection);
    if (!d)
        return none;
    d->fixSelection();
    return d->selection;
}

void F_ApiSetElementRange(F_ObjHandleT docId, F_ObjHandleT objId, IntT propNum, F_ElementRangeT *value)
{
    FMSIM_COUNT_CALL();
    Document *d = selectionArg(docId, objId, propNum, FP_DocElementSelection);
    if (!d || propertyWriteFails(propNum))
        return;
    TreePoint a, b;
    if (!value || !toPoint(*d, value->beg, a) || !toPoint(*d, value->end, b)) {
        fail(FE_BadParameter);
        return;
    }
    d->selection.beg = toLoc(*d, a);
    d->selection.end = toLoc(*d, b);
    d->selEndPast = 0;
    deselectGraphics(*d);
}

// ---- Clipboard ------------------------------------------------------------

IntT F_ApiCopy(F_ObjHandleT docId, IntT)
{
    FMSIM_COUNT_CALL();
    return takeSelection(docId, Fault::Copy, false);
}

IntT F_ApiCut(F_ObjHandleT docId, IntT)
{
    FMSIM_COUNT_CALL();
    return takeSelection(docId, Fault::Cut, true);
}

IntT F_ApiPaste(F_ObjHandleT docId, IntT)
{
    FMSIM_COUNT_CALL();
    return guardHandles([&]() {
        Document *d = docArg(docId);
        if (!d)
            return FE_BadDocId;
        DocState &st = Session::current()->area<DocState>();
        TreePoint a, b;
        if (!selectionPoints(*d, a, b) || (a.parent == 0 && a.child == 0))
            return failWith(FE_BadParameter);
        if (!st.clipboardFull)
            return failWith(FE_BadParameter);
        if (takeFault(*Session::current(), Fault::Paste))
            return failWith(FE_Fault);
        // Refused before the selection is cleared when the elements it
        // needs (the content, and a run split at each end) cannot be made.
        std::function<size_t(const std::vector<ClipNode> &)> count = [&](const std::vector<ClipNode> &ns) {
            size_t n = 0;
            for (const ClipNode &c : ns)
                n += 1 + count(c.children);
            return n;
        };
        if (Session::current()->store().room(kElement) < count(st.clipboard) + 2)
            return failWith(FE_SystemError);
        // Refused as well when the table's grid would break: by what the
        // selection's clear takes, or by the content where it lands.
        Handle into = a.parent;
        if (!samePoint(a, b)) {
            if (!gridKeepsWithout(*d, d->wholeInRange(a, b)))
                return failWith(FE_BadParameter);
            into = d->clearLeavesPointIn(a, b);
        }
        if (!gridTakes(*d, into, gridChildren(*d, st.clipboard)))
            return failWith(FE_BadParameter);
        if (!samePoint(a, b)) {
            d->clearRange(a, b);
            if (!toPoint(*d, d->selection.beg, a))
                return failWith(FE_BadParameter);
        }
        TreePoint at = d->insertionPlace(a);
        if (!d->element(at.parent))
            return failWith(FE_BadParameter);
        TreePoint after = d->insertNodes(at, st.clipboard);
        d->selection.beg = d->selection.end = toLoc(*d, after);
        return FE_Success;
    }, IntT(FE_SystemError));
}

IntT F_ApiClear(F_ObjHandleT docId, IntT)
{
    FMSIM_COUNT_CALL();
    Document *d = docArg(docId);
    if (!d)
        return FE_BadDocId;
    TreePoint a, b;
    if (!selectionPoints(*d, a, b))
        return failWith(FE_BadParameter);
    if (takeFault(*Session::current(), Fault::Clear))
        return failWith(FE_Fault);
    if (!samePoint(a, b) && !gridKeepsWithout(*d, d->wholeInRange(a, b)))
        return failWith(FE_BadParameter);
    if (!samePoint(a, b))
        d->clearRange(a, b);
    return FE_Success;
}

} // extern "C"
