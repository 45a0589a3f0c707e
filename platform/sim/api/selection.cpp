// selection.cpp -- the API calls over the element selection and the
// clipboard: copy, cut, paste and clear work on what lies between the
// selection's two places, keeping every table's grid (model/edits.h);
// failures set FA_errno here.
#include "platform/fapi_core.h"
#include "platform/fapi_elements.h"
#include "platform/sim/api/doc_args.h"
#include "platform/sim/core/call_counts.h"
#include "platform/sim/model/documents.h"
#include "platform/sim/model/edits.h"

using namespace fmsim;

namespace {

// Copy and cut (model/edits.h), with FA_errno.
IntT takeSelection(F_ObjHandleT docId, Fault fault, bool cut)
{
    Document *d = docArg(docId);
    if (!d)
        return FE_BadDocId;
    IntT err = copySelection(*d, fault, cut);
    return err ? failWith(err) : FE_Success;
}

} // namespace

extern "C" {

// ---- The element selection -------------------------------------------

F_ElementRangeT F_ApiGetElementRange(F_ObjHandleT docId, F_ObjHandleT objId, IntT propNum)
{
    FMSIM_COUNT_CALL();
    F_ElementRangeT none{};
    Document *d = selectionArg(docId, objId, propNum, FP_ElementSelection);
    if (!d)
        return none;
    d->fixSelection();
    return d->selection;
}

void F_ApiSetElementRange(F_ObjHandleT docId, F_ObjHandleT objId, IntT propNum, F_ElementRangeT *value)
{
    FMSIM_COUNT_CALL();
    Document *d = selectionArg(docId, objId, propNum, FP_ElementSelection);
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
        IntT err = pasteClipboard(*d);
        return err ? failWith(err) : FE_Success;
    }, IntT(FE_SystemError));
}

IntT F_ApiClear(F_ObjHandleT docId, IntT)
{
    FMSIM_COUNT_CALL();
    Document *d = docArg(docId);
    if (!d)
        return FE_BadDocId;
    IntT err = clearSelection(*d);
    return err ? failWith(err) : FE_Success;
}

} // extern "C"
