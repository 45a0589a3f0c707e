/*
 * doc_window.cpp -- a document's window on screen (see doc_window.h).
 */
#include "Common/documents/doc_window.h"

// The four screen values are read before the window is hidden and shown again, then written back,
// so the window returns with the place and size it had.
void hv_DocRedrawWindow(F_ObjHandleT doc)
{
    IntT x = F_ApiGetInt(FV_SessionId, doc, FP_ScreenX), y = F_ApiGetInt(FV_SessionId, doc, FP_ScreenY);
    IntT w = F_ApiGetInt(FV_SessionId, doc, FP_ScreenWidth), h = F_ApiGetInt(FV_SessionId, doc, FP_ScreenHeight);
    F_ApiSetInt(FV_SessionId, doc, FP_IsOnScreen, 0);
    F_ApiSetInt(FV_SessionId, doc, FP_IsOnScreen, 1);
    F_ApiSetInt(FV_SessionId, doc, FP_ScreenX, x);
    F_ApiSetInt(FV_SessionId, doc, FP_ScreenY, y);
    F_ApiSetInt(FV_SessionId, doc, FP_ScreenWidth, w);
    F_ApiSetInt(FV_SessionId, doc, FP_ScreenHeight, h);
}

// Adds amount to x, y and width; the height shrinks by amount only when height is exactly 1. With
// amount 10 and height 1, a window at 100,100 sized 400 by 300 becomes 110,110 sized 410 by 290.
void hv_DocNudgeWindow(F_ObjHandleT doc, IntT amount, IntT height)
{
    F_ApiSetInt(FV_SessionId, doc, FP_ScreenX, F_ApiGetInt(FV_SessionId, doc, FP_ScreenX) + amount);
    F_ApiSetInt(FV_SessionId, doc, FP_ScreenY, F_ApiGetInt(FV_SessionId, doc, FP_ScreenY) + amount);
    F_ApiSetInt(FV_SessionId, doc, FP_ScreenWidth, F_ApiGetInt(FV_SessionId, doc, FP_ScreenWidth) + amount);
    if (height == 1)
        F_ApiSetInt(FV_SessionId, doc, FP_ScreenHeight, F_ApiGetInt(FV_SessionId, doc, FP_ScreenHeight) - amount);
}
