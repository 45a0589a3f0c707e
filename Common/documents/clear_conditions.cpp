/*
 * clear_conditions.cpp -- the removal of condition tags over a book's open
 * documents (see clear_conditions.h).
 */
#include "Common/documents/clear_conditions.h"

#include "Common/documents/book_run_status.h"
#include "Common/documents/book_walk.h"
#include "Common/documents/cancel.h"
#include "Common/documents/element_locations.h"
#include "Common/documents/element_walk.h"
#include "Common/documents/session_docs.h"
#include "Common/text/lists.h"
#include "Common/ui/stock_dialogs.h"

/* A flow chain longer than this is damaged; the run stops there. */
#define FLOW_CHAIN_MAX 10000000

// Walks the book's file components, which passes over books inside the book, and works only on
// those with an open document. Closed chapters are skipped and never opened. After each document
// the cancel poll runs; on a cancel it returns at once, leaving the book behind the last document.
IntT hv_BookClearConditions(F_ObjHandleT book, IntT unused2, IntT apply, IntT unused4, IntT unused5, IntT unused6,
                            IntT unused7)
{
    F_ObjHandleT comp;
    (void)unused2;
    (void)unused4;
    (void)unused5;
    (void)unused6;
    (void)unused7;
    if (!book)
        return 0;
    hv_BookRunStatusOpen();
    for (comp = hv_BookFirstComponent(book, FV_BK_FILE); comp; comp = hv_BookNextComponent(book, FV_BK_FILE)) {
        F_ObjHandleT doc = hv_BookComponentFindOpen(book, comp);
        StringT path;
        // A component with no open document gets no status line and no cancel poll.
        if (!doc)
            continue;
        path = F_ApiGetString(book, comp, FP_Name);
        hv_BookRunStatusShowDoc(path);
        F_ApiDeallocateString(&path);
        hv_DocClearConditions(doc, apply);
        // The finished document is brought to the front before the poll, so a cancel leaves the
        // last processed document in view.
        F_ApiSetInt(0, doc, FP_IsInFront, 1);
        if (hv_BookRunCancelled())
            return 0;
    }
    F_ApiSetInt(0, book, FP_IsInFront, 1);
    hv_DlgStatusClose();
    return 0;
}

// The flag is reset first, so the book run's check after this document sees only a cancel
// confirmed in this document. The saved selection is put back only when every flow has been
// passed.
IntT hv_DocClearConditions(F_ObjHandleT doc, IntT apply)
{
    F_TextRangeT kept;
    F_ObjHandleT flow;
    IntT n = 0;
    hv_OperationAborted = 0;
    kept = F_ApiGetTextRange(0, doc, FP_TextSelection);
    // The counter stops a damaged flow chain after FLOW_CHAIN_MAX flows.
    for (flow = F_ApiGetId(0, doc, FP_FirstFlowInDoc); flow && n < FLOW_CHAIN_MAX;
         flow = F_ApiGetId(doc, flow, FP_NextFlowInDoc), ++n) {
        /* The book run reads the answer from the flag and stops too. */
        if (hv_CheckUserCancel("")) {
            // The flag is set here as well, so that hv_BookRunCancelled stops the book run without
            // asking again.
            hv_OperationAborted = 1;
            return 0;
        }
        hv_FlowClearConditions(doc, flow, apply);
    }
    F_ApiSetTextRange(0, doc, FP_TextSelection, &kept);
    return 0;
}

IntT hv_FlowClearConditions(F_ObjHandleT doc, F_ObjHandleT flow, IntT apply)
{
    F_ObjHandleT root = F_ApiGetId(doc, flow, FP_HighestLevelElement);
    if (root)
        hv_ElemTreeClearConditions(doc, root, apply);
    return 0;
}

// Walks the element tree depth-first from the root. It stops when the walk returns to the root,
// reaches the root's parent, or gives 0.
IntT hv_ElemTreeClearConditions(F_ObjHandleT doc, F_ObjHandleT root, IntT apply)
{
    F_ObjHandleT parent = F_ApiGetId(doc, root, FP_ParentElement), cur = root;
    hv_ElemWalkState.stepCode = hv_WALK_DOWN;
    hv_ElemWalkState.on = 1;
    while (cur) {
        // Elements reached on an up step were already cleared on the way down, so each element is
        // cleared once.
        if (hv_ElemWalkState.stepCode != hv_WALK_UP && apply == 1)
            hv_ElemClearConditions(doc, cur, apply);
        cur = hv_ElemWalkNext(doc, cur);
        if (cur == root || (parent && cur == parent))
            break;
    }
    return 0;
}

IntT hv_ElemClearConditions(F_ObjHandleT doc, F_ObjHandleT elem, IntT apply)
{
    F_TextRangeT range;
    F_PropValT pv;
    if (!doc || !elem || apply != 1)
        return 0;
    // A table row's condition tags belong to the row object itself (FP_Object), so they are set to
    // an empty list there rather than on a text range.
    if (F_ApiGetInt(doc, elem, FP_ElementType) == FV_FO_TBL_ROW) {
        F_IntsT none = {0, NULL};
        hv_IntsInit(&none, 0, 0);
        F_ApiSetInts(doc, F_ApiGetId(doc, elem, FP_Object), FP_InCond, &none);
        hv_IntsFree(&none);
        return 0;
    }
    // An element with a parent uses its element range; the root has none, so its own FP_TextRange
    // is used.
    if (F_ApiGetId(doc, elem, FP_ParentElement)) {
        hv_ElemGetTextLocRange(doc, elem, hv_SELECT_ELEMENT, &range);
    } else {
        range = F_ApiGetTextRange(doc, elem, FP_TextRange);
    }
    // Setting an empty FT_Ints list for FP_InCond over the range removes every condition tag in
    // it. The value read first is released before pv is reused.
    pv = F_ApiGetTextPropVal(doc, &range.beg, FP_InCond);
    F_ApiDeallocateTypedVal(&pv.propVal);
    pv.propIdent.num = FP_InCond;
    pv.propVal.valType = FT_Ints;
    pv.propVal.u.isval.len = 0;
    pv.propVal.u.isval.val = NULL;
    F_ApiSetTextPropVal(doc, &range, &pv);
    return 0;
}
