/*
 * element_pages.h -- the pages an element lies on: a container's by its
 * paragraphs, an anchored object's by its anchor or frame, a table's by
 * the first cell of each row and its title.
 *
 * Layer: Common/documents. Calls: platform, every Common layer.
 *
 * Lists returned are new and the caller's to release.
 */
#ifndef HV_ELEMENT_PAGES_H
#define HV_ELEMENT_PAGES_H

#include "platform/fapi.h"

/* The pages an element lies on (0 for a place on no page), their
 * numbers (from 1; 0 for no page), and their printed numbers. */
F_IntsT hv_ElemGetPages(F_ObjHandleT doc, F_ObjHandleT elem);
F_IntsT hv_ElemGetPageNums(F_ObjHandleT doc, F_ObjHandleT elem);
F_StringsT hv_ElemGetPageNumStrings(F_ObjHandleT doc, F_ObjHandleT elem);

#endif
