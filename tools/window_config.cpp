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

/* What a window can take: positions and sizes a screen coordinate holds
 * (a size of 0 is one never captured), display options off or on, and a
 * zoom a metric holds, which is less than 32,768. A value outside reads as
 * a missing one, 0, and is named on the console. */
#define COORD_MIN -32768
#define COORD_MAX 32767
#define ZOOM_LIMIT 32768.0

/* New string: the setting's text, the sentinel when it is missing. */
static StringT read_text(ConStringT name)
{
    StringT text = NULL;
    hv_SettingsRead(ar_SettingsFiles.settingsDocId, ar_WINDOW_CONFIG_TAG, name, &text, hv_SETTING_STRING);
    return text;
}

/* An integer read as the settings reader reads one (the sentinel of a
 * missing one gives 0), from its text, so that a bad one is named as the
 * document holds it. */
static IntT read_int(ConStringT name, IntT minimum, IntT maximum)
{
    StringT text = read_text(name);
    IntT value = F_StrAlphaToInt(text);
    if (value < minimum || value > maximum) {
        ar_SayBadSetting(ar_WINDOW_CONFIG_TAG, name, text, "0");
        value = 0;
    }
    hv_StrFree(&text);
    return value;
}

static IntT read_place(ConStringT name)
{
    return read_int(name, COORD_MIN, COORD_MAX);
}

static IntT read_size(ConStringT name)
{
    return read_int(name, 0, COORD_MAX);
}

static IntT read_option(ConStringT name)
{
    return read_int(name, 0, 1);
}

/* A zoom is kept as decimal text ("%f"); the sentinel of a missing one
 * reads as 0. The range is tested before the text becomes a metric, which
 * could not hold a larger number, an infinity or no number at all (the
 * comparisons fail for those too). */
static MetricT read_zoom(ConStringT name)
{
    StringT text = read_text(name);
    RealT zoom = F_StrAlphaToReal(text);
    if (!(zoom >= 0.0 && zoom < ZOOM_LIMIT)) {
        ar_SayBadSetting(ar_WINDOW_CONFIG_TAG, name, text, "0, the window's own zoom");
        zoom = 0.0;
    }
    hv_StrFree(&text);
    return F_MetricMake(zoom);
}

void ar_ReadWindowConfig(void)
{
    ar_WindowConfigT *w = &ar_WindowConfig;
    w->IsMaximized = hv_SettingsRead(ar_SettingsFiles.settingsDocId, ar_WINDOW_CONFIG_TAG, "IsMaximized", NULL,
                                     hv_SETTING_BOOL);
    w->WinX = read_place("WinX");
    w->WinY = read_place("WinY");
    w->WinHeight = read_size("WinHeight");
    w->WinWidth = read_size("WinWidth");
    w->WinZoom = read_zoom("WinZoom");
    w->WinDispTextSymbols = read_option("WinDispTextSymbols");
    w->WinDispBorders = read_option("WinDispBorders");
    w->WinDispRulers = read_option("WinDispRulers");
    w->WinDispBoundaries = read_option("WinDispBoundaries");
    w->SVX = read_place("SVX");
    w->SVY = read_place("SVY");
    w->SVHeight = read_size("SVHeight");
    w->SVWidth = read_size("SVWidth");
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
