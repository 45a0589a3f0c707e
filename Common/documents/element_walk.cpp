/*
 * element_walk.cpp -- the shared pre-order walk and its state (see
 * element_walk.h).
 *
 * Layer: Common/documents. Calls: platform, every Common layer.
 */
#include "Common/documents/element_walk.h"

#include "Common/text/lists.h"

// The one walk state every walker shares. It starts off, so until hv_ElemWalkBegin turns it on,
// hv_ElemWalkNext returns its argument unchanged.
hv_ElemWalkStateT hv_ElemWalkState = {0, 0};
F_IntsT hv_ElemWalkStateStack = {0, NULL};

F_ObjHandleT hv_ElemWalkNext(F_ObjHandleT doc, F_ObjHandleT elem)
{
    F_ObjHandleT next;
    if (!doc || !elem)
        return 0;
    if (!hv_ElemWalkState.on)
        return elem;
    // After a step up, the parent's children have already been seen, so the walk goes on to the
    // next sibling instead of descending again.
    if (hv_ElemWalkState.stepCode != hv_WALK_UP) {
        next = F_ApiGetId(doc, elem, FP_FirstChildElement);
        if (next) {
            hv_ElemWalkState.stepCode = hv_WALK_DOWN;
            return next;
        }
    }
    next = F_ApiGetId(doc, elem, FP_NextSiblingElement);
    if (next) {
        hv_ElemWalkState.stepCode = hv_WALK_NEXT;
        return next;
    }
    hv_ElemWalkState.stepCode = hv_WALK_UP;
    return F_ApiGetId(doc, elem, FP_ParentElement);
}

/* 1 when the element's definition has a non-empty name. */
static IntT elem_is_tagged(F_ObjHandleT doc, F_ObjHandleT elem)
{
    F_ObjHandleT def = F_ApiGetId(doc, elem, FP_ElementDef);
    StringT name;
    IntT tagged;
    if (!def)
        return 0;
    name = F_ApiGetString(doc, def, FP_Name);
    tagged = name && name[0];
    F_ApiDeallocateString(&name);
    return tagged;
}

F_ObjHandleT hv_ElemWalkNextTagged(F_ObjHandleT doc, F_ObjHandleT elem)
{
    if (!doc || !elem)
        return 0;
    if (!hv_ElemWalkState.on)
        return elem;
    // Untagged elements are not returned but are still walked into, so their tagged descendants
    // are reached.
    do {
        elem = hv_ElemWalkNext(doc, elem);
    } while (elem && !elem_is_tagged(doc, elem));
    return elem;
}

void hv_ElemWalkPushState(void)
{
    hv_IntsPush(&hv_ElemWalkStateStack, hv_ElemWalkState.stepCode);
}

void hv_ElemWalkPopState(void)
{
    UIntT n = hv_ElemWalkStateStack.len;
    if (n == 0 || !hv_ElemWalkStateStack.val)
        return;
    hv_ElemWalkState.stepCode = hv_ElemWalkStateStack.val[n - 1];
    hv_IntsRemove(&hv_ElemWalkStateStack, 0, (IntT)n - 1);
}

IntT hv_ElemWalkBegin(void)
{
    // The caller keeps this flag for hv_ElemWalkEnd, since the stack saves only the step code.
    IntT on = hv_ElemWalkState.on;
    hv_ElemWalkPushState();
    hv_ElemWalkState.stepCode = hv_WALK_DOWN;
    hv_ElemWalkState.on = 1;
    return on;
}

void hv_ElemWalkEnd(IntT on)
{
    hv_ElemWalkPopState();
    hv_ElemWalkState.on = on;
}
