/*
 * clear_conditions.h -- the removal of condition tags from every element
 * of a book's open documents, by document, flow, element tree and
 * element.
 *
 * Layer: Common/documents. Calls: platform, every Common layer.
 *
 * The book run shows the status dialog (book_run_status.h) while it walks
 * the book and stops when the user presses Esc and confirms; it then
 * leaves hv_OperationAborted set.
 */
#ifndef HV_CLEAR_CONDITIONS_H
#define HV_CLEAR_CONDITIONS_H

#include "platform/fapi.h"

/* Clears the condition tags of every element of the book's open
 * documents when apply is 1 (the other arguments are not read); 0. */
IntT hv_BookClearConditions(F_ObjHandleT book, IntT unused2, IntT apply, IntT unused4, IntT unused5, IntT unused6,
                            IntT unused7);
/* The per-document, per-flow, per-tree and per-element steps of that
 * run; each returns 0. The document step keeps the text selection, and a
 * cancel between its flows sets hv_OperationAborted and returns at once. */
IntT hv_DocClearConditions(F_ObjHandleT doc, IntT apply);
IntT hv_FlowClearConditions(F_ObjHandleT doc, F_ObjHandleT flow, IntT apply);
IntT hv_ElemTreeClearConditions(F_ObjHandleT doc, F_ObjHandleT root, IntT apply);
IntT hv_ElemClearConditions(F_ObjHandleT doc, F_ObjHandleT elem, IntT apply);

#endif
