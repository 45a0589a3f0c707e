/*
 * element_tags.h -- an element's tag and the counts by tag: the tag with
 * or without its label, the untagged test that reads it without a copy,
 * and the children, siblings and descendants with a tag.
 *
 * Layer: Common/documents. Calls: platform, every Common layer.
 *
 * Untagged text has no definition: its tag is "". Strings returned are
 * new and the caller's to release.
 */
#ifndef HV_ELEMENT_TAGS_H
#define HV_ELEMENT_TAGS_H

#include "platform/fapi.h"

/* New string: the tag ("" for untagged text), with the label flag and a
 * label "(label)" appended. "" and error code 200 without doc or elem. */
StringT hv_ElemGetTag(F_ObjHandleT doc, F_ObjHandleT elem, IntT label);
/* 1 when the tag is empty as hv_StrIsEmpty sees it, as hv_ElemGetTag
 * would give it, without the copy: untagged text has no definition, so
 * the definition's name is read only when there is one. 1 and error code
 * 200 without doc or elem. */
IntT hv_ElemIsUntagged(F_ObjHandleT doc, F_ObjHandleT elem);

/* Children with that tag (exact); an empty tag counts tagged children,
 * or all of them with the all flag 1. */
IntT hv_ElemCountChildren(F_ObjHandleT doc, F_ObjHandleT elem, ConStringT tag, IntT all);
IntT hv_ElemCountSiblings(F_ObjHandleT doc, F_ObjHandleT elem, ConStringT tag, IntT all);
/* Elements below elem (untagged ones only with the untagged flag; tagged
 * ones when the tag is empty or equal), one more with the self flag; -1
 * without document or element. Leaves the walk state set. */
IntT hv_ElemCountDescendants(F_ObjHandleT doc, F_ObjHandleT elem, ConStringT tag, IntT self, IntT untagged);

#endif
