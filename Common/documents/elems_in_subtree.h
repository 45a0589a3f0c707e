/*
 * elems_in_subtree.h -- keeping the members of an element list that lie
 * in a subtree, in document order.
 *
 * Layer: Common/documents. Calls: platform, every Common layer.
 */
#ifndef HV_ELEMS_IN_SUBTREE_H
#define HV_ELEMS_IN_SUBTREE_H

#include "platform/fapi.h"

/* Rewrite the list: members reachable from the top through members only
 * (Keep), or every member in the subtree (Order), in document order. The
 * top defaults to the root of the flow, the flow to the main flow. */
void hv_ElemsKeepInSubtree(F_ObjHandleT doc, F_ObjHandleT flow, F_ObjHandleT top, F_IntsT *list);
void hv_ElemsOrderInSubtree(F_ObjHandleT doc, F_ObjHandleT flow, F_ObjHandleT top, F_IntsT *list);

#endif
