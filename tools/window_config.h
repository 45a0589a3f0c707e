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
 * captured is applied: a width, height or zoom of 0 (never captured)
 * leaves that part of the window as it is. Nothing for 0 or a book. */
void ar_ConfigureWindow(F_ObjHandleT doc);

#endif
