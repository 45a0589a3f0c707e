/*
 * doc_window.h -- a document's window on screen: drawn again, or moved
 * and sized by a step.
 *
 * Layer: Common/documents. Calls: platform.
 */
#ifndef HV_DOC_WINDOW_H
#define HV_DOC_WINDOW_H

#include "platform/fapi.h"

/* Hides and shows the window again at its place and size. */
void hv_DocRedrawWindow(F_ObjHandleT doc);
/* Moves the window by the amount and widens it; with height 1 makes it
 * that much lower. */
void hv_DocNudgeWindow(F_ObjHandleT doc, IntT amount, IntT height);

#endif
