/*
 * element_tests.h -- the tests of one element: a document and element
 * given, still an element of that document, empty, fitting one
 * paragraph, holding a flagged list item; and whether a window is the
 * Structure View.
 *
 * Layer: Common/documents. Calls: platform, every Common layer.
 */
#ifndef HV_ELEMENT_TESTS_H
#define HV_ELEMENT_TESTS_H

#include "platform/fapi.h"

/* 1 when both are given; else sets the library error code to 200 (no
 * document) or 201 (no element) and gives 0. */
IntT hv_CheckDocElem(F_ObjHandleT doc, F_ObjHandleT elem);

/* Is this still an element of that document? The library's one answer:
 * 1 when elem is an element's handle (its kind is hv_KIND_ELEMENT) and
 * hv_ElemExists finds it in doc with no call failing; 0 without doc or
 * elem, for a handle of another kind (a flow, a document...), and when a
 * call fails (an element deleted, one of another document, its document
 * closed). FA_errno is left as it was. ar_IsElementOf gives this. */
IntT hv_ElemIsElementOf(F_ObjHandleT doc, F_ObjHandleT elem);
/* Its fast form, for a loop that must only notice an element deleted or
 * its document closed: one call for an element's handle, 1 when
 * FrameMaker reads its element type in doc (doc asked as given, 0 too);
 * 0 for 0 or a handle of another kind, without a call. FA_errno is left
 * as it was. The XPath engine's check of a resumed search. */
IntT hv_ElemIsElementOfFast(F_ObjHandleT doc, F_ObjHandleT elem);
/* What the full answer builds on: for a flow whether it has a text
 * frame; for anything else whether it has a definition or else a text
 * range. FA_errno keeps what a failed call sets. */
IntT hv_ElemExists(F_ObjHandleT doc, F_ObjHandleT obj);

/* Leaves the selection on the element's contents when it looks. */
IntT hv_ElemIsEmpty(F_ObjHandleT doc, F_ObjHandleT elem);
IntT hv_ElemFitsOneParagraph(F_ObjHandleT doc, F_ObjHandleT elem);
IntT hv_ElemHasFlaggedListItem(F_ObjHandleT doc, F_ObjHandleT elem);
/* 1 when the object's title is "Structure View". */
IntT hv_IsStructureView(F_ObjHandleT obj);

#endif
