/*
 * window_config.cpp -- reading the window configuration from the
 * settings document (see window_config.h).
 */
#include "tools/window_config.h"

#include "Common/documents/session_docs.h"
#include "Common/documents/settings_doc.h"
#include "Common/text/strings.h"
#include "tools/settings_store.h"

ar_WindowConfigT ar_WindowConfig;

static IntT read_int(ConStringT name)
{
    return hv_SettingsRead(ar_SettingsFiles.settingsDocId, ar_WINDOW_CONFIG_TAG, name, NULL, hv_SETTING_INT);
}

/* A zoom is kept as decimal text ("%f"); the sentinel of a missing one
 * reads as 0. */
static MetricT read_zoom(ConStringT name)
{
    StringT text = NULL;
    hv_SettingsRead(ar_SettingsFiles.settingsDocId, ar_WINDOW_CONFIG_TAG, name, &text, hv_SETTING_STRING);
    MetricT zoom = F_MetricMake(F_StrAlphaToReal(text));
    hv_StrFree(&text);
    return zoom;
}

void ar_ReadWindowConfig(void)
{
    ar_WindowConfigT *w = &ar_WindowConfig;
    w->IsMaximized = hv_SettingsRead(ar_SettingsFiles.settingsDocId, ar_WINDOW_CONFIG_TAG, "IsMaximized", NULL,
                                     hv_SETTING_BOOL);
    w->WinX = read_int("WinX");
    w->WinY = read_int("WinY");
    w->WinHeight = read_int("WinHeight");
    w->WinWidth = read_int("WinWidth");
    w->WinZoom = read_zoom("WinZoom");
    w->WinDispTextSymbols = read_int("WinDispTextSymbols");
    w->WinDispBorders = read_int("WinDispBorders");
    w->WinDispRulers = read_int("WinDispRulers");
    w->WinDispBoundaries = read_int("WinDispBoundaries");
    w->SVX = read_int("SVX");
    w->SVY = read_int("SVY");
    w->SVHeight = read_int("SVHeight");
    w->SVWidth = read_int("SVWidth");
    w->SVZoom = read_zoom("SVZoom");
}

/* Position and size; a width or height of 0 is not set. */
static void place_window(F_ObjHandleT doc, IntT x, IntT y, IntT height, IntT width)
{
    F_ApiSetInt(FV_SessionId, doc, FP_DocWinX, x);
    F_ApiSetInt(FV_SessionId, doc, FP_DocWinY, y);
    if (height > 0)
        F_ApiSetInt(FV_SessionId, doc, FP_DocWinHeight, height);
    if (width > 0)
        F_ApiSetInt(FV_SessionId, doc, FP_DocWinWidth, width);
}

static void zoom_window(F_ObjHandleT doc, MetricT zoom)
{
    if (zoom > 0)
        F_ApiSetMetric(FV_SessionId, doc, FP_DocZoom, zoom);
}

void ar_ConfigureWindow(F_ObjHandleT doc)
{
    const ar_WindowConfigT *w = &ar_WindowConfig;
    IntT code;
    /* A book's window takes no zoom or view options: documents only. */
    if ((doc >> 24) != 4)
        return;
    if (doc == hv_DocGetStructureView()) {
        if (ar_GeneralSettings.Setting2 != 1)
            return;
        place_window(doc, w->SVX, w->SVY, w->SVHeight, w->SVWidth);
        zoom_window(doc, w->SVZoom);
        F_ApiRedisplay(doc);
        return;
    }
    /* Maximizing and restoring act on the active window. */
    code = w->IsMaximized ? FV_FcodeWindowMaximize : FV_FcodeWindowRestore;
    F_ApiFcodes(1, &code);
    if (!w->IsMaximized)
        place_window(doc, w->WinX, w->WinY, w->WinHeight, w->WinWidth);
    zoom_window(doc, w->WinZoom);
    F_ApiSetInt(FV_SessionId, doc, FP_DocViewRulers, w->WinDispRulers);
    F_ApiSetInt(FV_SessionId, doc, FP_DocViewBorders, w->WinDispBorders);
    F_ApiSetInt(FV_SessionId, doc, FP_DocViewTextSymbols, w->WinDispTextSymbols);
    F_ApiSetInt(FV_SessionId, doc, FP_DocShowElemBoundaries, w->WinDispBoundaries);
}
