/*
 * elems_in_subtree.cpp -- keeping the members of an element list that lie
 * in a subtree (see elems_in_subtree.h).
 *
 * Layer: Common/documents. Calls: platform, every Common layer.
 */
#include "Common/documents/elems_in_subtree.h"

#include "Common/documents/element_walk.h"
#include "Common/text/lists.h"

/* The defaults of both subtree filters: the main flow and its root. */
static F_ObjHandleT subtree_top(F_ObjHandleT doc, F_ObjHandleT flow, F_ObjHandleT top)
{
    if (!flow)
        flow = F_ApiGetId(0, doc, FP_MainFlowInDoc);
    if (!top)
        top = F_ApiGetId(doc, flow, FP_HighestLevelElement);
    return top;
}

static void filter_subtree(F_ObjHandleT doc, F_ObjHandleT flow, F_ObjHandleT top, F_IntsT *list, IntT prune)
{
    F_IntsT result = {0, NULL};
    F_ObjHandleT cur;
    if (!list)
        return;
    // Walking the subtree itself puts the result in document order, whatever the list's order.
    // End(1) at each exit pops the step code and leaves the walk on.
    hv_ElemWalkBegin();
    hv_IntsInit(&result, 0, 0);
    top = doc ? subtree_top(doc, flow, top) : 0;
    // Keep needs the top itself in the list; otherwise, or with no top, the list is emptied.
    if (prune && (!top || hv_IntsFind(list, (IntT)top) < 0)) {
        hv_IntsFree(list);
        hv_IntsInit(list, 0, 0);
        hv_IntsFree(&result);
        hv_ElemWalkEnd(1);
        return;
    }
    if (top && hv_IntsFind(list, (IntT)top) >= 0)
        hv_IntsPush(&result, (IntT)top);
    for (cur = top ? F_ApiGetId(doc, top, FP_FirstChildElement) : 0; cur && cur != top;
         cur = hv_ElemWalkNext(doc, cur)) {
        IntT member;
        // An up step lands on a parent already visited on the way down, so that parent is skipped.
        if (hv_ElemWalkState.stepCode == hv_WALK_UP)
            continue;
        // Under Keep, a non-member's step code is set to up, so its children are skipped. Example:
        // top T (listed) with child A (not listed) holding B (listed) gives T under Keep and T, B
        // under Order.
        member = hv_IntsFind(list, (IntT)cur) >= 0;
        if (member)
            hv_IntsPush(&result, (IntT)cur);
        else if (prune)
            hv_ElemWalkState.stepCode = hv_WALK_UP;
    }
    hv_IntsFree(list);
    *list = result;
    hv_ElemWalkEnd(1);
}

void hv_ElemsKeepInSubtree(F_ObjHandleT doc, F_ObjHandleT flow, F_ObjHandleT top, F_IntsT *list)
{
    filter_subtree(doc, flow, top, list, 1);
}

void hv_ElemsOrderInSubtree(F_ObjHandleT doc, F_ObjHandleT flow, F_ObjHandleT top, F_IntsT *list)
{
    filter_subtree(doc, flow, top, list, 0);
}
