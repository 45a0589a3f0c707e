/*
 * window_config.h -- the preferred window configuration kept in the
 * settings document's element "WindowConfigParams".
 *
 * Layer: tools. Calls: platform, Common.
 */
#ifndef AR_WINDOW_CONFIG_H
#define AR_WINDOW_CONFIG_H

#include "platform/fapi.h"

#define ar_WINDOW_CONFIG_TAG "WindowConfigParams"

/* Fields as the settings document names its attributes; a missing
 * integer reads 0 and a missing zoom the metric 0. */
typedef struct ar_WindowConfigT {
    IntT IsMaximized;
    IntT WinX, WinY, WinHeight, WinWidth;
    IntT WinDispTextSymbols, WinDispBorders, WinDispBoundaries, WinDispRulers;
    MetricT WinZoom;
    IntT SVX, SVY, SVHeight, SVWidth;
    MetricT SVZoom;
} ar_WindowConfigT;

extern ar_WindowConfigT ar_WindowConfig;

/* Reads the 15 attributes from the open settings document
 * (ar_SettingsFiles.settingsDocId) into ar_WindowConfig. A value no window
 * can take (a position or size past -32,768 to 32,767, a display option
 * other than 0 or 1, a zoom below 0, of 32,768 or more, infinite or no
 * number) reads as 0 and is named on FrameMaker's console. */
void ar_ReadWindowConfig(void);

/* Applies the configuration to the document's window. The Structure View
 * window takes its own values, and only with Setting2 on. Only what was
 * captured is applied: a position and size with a width or height of 0,
 * or a zoom of 0 (never captured), leave that part of the window as it
 * is. Maximizing and restoring act on the active window, so the document
 * is made active first. Nothing for 0 or a book. */
void ar_ConfigureWindow(F_ObjHandleT doc);

/* Every open document's window, in the session's order (command 3). */
void ar_ConfigureAllWindows(void);

/* Stores the active document's window (and the Structure View's, when it
 * is open) as the preferred configuration, after the user confirms, and
 * reads it back (command 4). With open 1 the settings document is opened
 * here and saved and closed at the end; a capture that stops early leaves
 * it closed and unchanged. */
void ar_CaptureWindowSettings(IntT open);

#endif
