/*
 * doc_window.cpp -- a document's window on screen (see doc_window.h).
 */
#include "Common/documents/doc_window.h"

void hv_DocRedrawWindow(F_ObjHandleT doc)
{
    IntT x = F_ApiGetInt(FV_SessionId, doc, FP_DocWinX), y = F_ApiGetInt(FV_SessionId, doc, FP_DocWinY);
    IntT w = F_ApiGetInt(FV_SessionId, doc, FP_DocWinWidth), h = F_ApiGetInt(FV_SessionId, doc, FP_DocWinHeight);
    F_ApiSetInt(FV_SessionId, doc, FP_DocOnScreen, 0);
    F_ApiSetInt(FV_SessionId, doc, FP_DocOnScreen, 1);
    F_ApiSetInt(FV_SessionId, doc, FP_DocWinX, x);
    F_ApiSetInt(FV_SessionId, doc, FP_DocWinY, y);
    F_ApiSetInt(FV_SessionId, doc, FP_DocWinWidth, w);
    F_ApiSetInt(FV_SessionId, doc, FP_DocWinHeight, h);
}

void hv_DocNudgeWindow(F_ObjHandleT doc, IntT amount, IntT height)
{
    F_ApiSetInt(FV_SessionId, doc, FP_DocWinX, F_ApiGetInt(FV_SessionId, doc, FP_DocWinX) + amount);
    F_ApiSetInt(FV_SessionId, doc, FP_DocWinY, F_ApiGetInt(FV_SessionId, doc, FP_DocWinY) + amount);
    F_ApiSetInt(FV_SessionId, doc, FP_DocWinWidth, F_ApiGetInt(FV_SessionId, doc, FP_DocWinWidth) + amount);
    if (height == 1)
        F_ApiSetInt(FV_SessionId, doc, FP_DocWinHeight, F_ApiGetInt(FV_SessionId, doc, FP_DocWinHeight) - amount);
}
