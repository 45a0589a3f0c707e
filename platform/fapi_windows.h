/*
 * fapi_windows.h -- document windows: what they show, their zoom, and
 * FrameMaker's redisplay of one.
 *
 * The window's position and size are the document properties 33 to 36
 * (fapi_elements.h); the Structure View is the open document titled
 * "Structure View".
 */
#ifndef FAPI_WINDOWS_H
#define FAPI_WINDOWS_H

#include "platform/fapi_types.h"

#ifdef __cplusplus
extern "C" {
#endif

#define FP_ViewBorders 382         /* int: borders shown */
#define FP_ViewRulers 383          /* int: rulers shown */
#define FP_Zoom 387                /* metric: the window's zoom (65536 = 100%) */
#define FP_ViewTextSymbols 388     /* int: text symbols shown */

/* The room a maximized document window takes inside FrameMaker's main
 * window (session properties, read-only). */
#define FP_ScreenWidth 35
#define FP_ScreenHeight 36

/* Function codes over the active document's window (F_ApiFcodes). A
 * maximized window stands at x = y = -6 (the frame Windows hides outside
 * the main window) with the session's full width and height; restoring it
 * brings back the geometry it had before. */
#define KBD_MAXIMIZE 2320
#define KBD_RESTORE 2321
#define FV_MaximizedWindowOffset (-6) /* ours: a fact of the window system */

/* Draws the document's window again. */
void F_ApiRedisplay(F_ObjHandleT docId);

#ifdef __cplusplus
}
#endif

#endif
