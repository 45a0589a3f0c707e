/*
 * window_config.cpp -- reading the window configuration from the
 * settings document (see window_config.h).
 */
#include "tools/window_config.h"

#include "Common/documents/session_docs.h"
#include "Common/documents/settings_doc.h"
#include "Common/text/object_kind.h"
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

/* Position and size, only when a size was captured: a window of no width
 * or height cannot be the one the user stored, and a position without its
 * size would be applied to a window of any size. */
static void place_window(F_ObjHandleT doc, IntT x, IntT y, IntT height, IntT width)
{
    if (height <= 0 || width <= 0)
        return;
    F_ApiSetInt(FV_SessionId, doc, FP_ScreenX, x);
    F_ApiSetInt(FV_SessionId, doc, FP_ScreenY, y);
    F_ApiSetInt(FV_SessionId, doc, FP_ScreenHeight, height);
    F_ApiSetInt(FV_SessionId, doc, FP_ScreenWidth, width);
}

static void zoom_window(F_ObjHandleT doc, MetricT zoom)
{
    if (zoom > 0)
        F_ApiSetMetric(FV_SessionId, doc, FP_Zoom, zoom);
}

void ar_ConfigureWindow(F_ObjHandleT doc)
{
    const ar_WindowConfigT *w = &ar_WindowConfig;
    IntT code;
    /* A book's window takes no zoom or view options: documents only. */
    if (hv_KIND_OF(doc) != hv_KIND_DOC)
        return;
    if (doc == hv_DocGetStructureView()) {
        if (ar_GeneralSettings.Setting2 != ar_SETTING_ON)
            return;
        place_window(doc, w->SVX, w->SVY, w->SVHeight, w->SVWidth);
        zoom_window(doc, w->SVZoom);
        F_ApiRedisplay(doc);
        return;
    }
    /* Maximizing and restoring act on the active window, which must be
     * the one being configured (command 3 configures windows behind); the
     * focus then goes back to the document and book the user had. A
     * document opened hidden has no window to maximize or restore, and is
     * neither shown nor given the focus: it takes what needs neither. */
    if (F_ApiGetInt(FV_SessionId, doc, FP_IsOnScreen)) {
        F_ObjHandleT active = F_ApiGetId(FV_SessionId, FV_SessionId, FP_ActiveDoc);
        F_ObjHandleT book = F_ApiGetId(FV_SessionId, FV_SessionId, FP_ActiveBook);
        if (active != doc || book)
            F_ApiSetInt(FV_SessionId, doc, FP_IsInFront, 1);
        code = w->IsMaximized ? KBD_MAXIMIZE : KBD_RESTORE;
        F_ApiFcodes(1, &code);
        if (active && active != doc)
            F_ApiSetInt(FV_SessionId, active, FP_IsInFront, 1);
        if (book)
            F_ApiSetInt(FV_SessionId, book, FP_IsInFront, 1);
    }
    if (!w->IsMaximized)
        place_window(doc, w->WinX, w->WinY, w->WinHeight, w->WinWidth);
    zoom_window(doc, w->WinZoom);
    F_ApiSetInt(FV_SessionId, doc, FP_ViewRulers, w->WinDispRulers);
    F_ApiSetInt(FV_SessionId, doc, FP_ViewBorders, w->WinDispBorders);
    F_ApiSetInt(FV_SessionId, doc, FP_ViewTextSymbols, w->WinDispTextSymbols);
    F_ApiSetInt(FV_SessionId, doc, FP_ElementBoundaryDisplay, w->WinDispBoundaries);
}

void ar_ConfigureAllWindows(void)
{
    F_ObjHandleT doc = F_ApiGetId(FV_SessionId, FV_SessionId, FP_FirstOpenDoc);
    while (doc) {
        /* The next one first: configuring activates, which never changes
         * the order, but a document's id is all the walk needs. */
        F_ObjHandleT next = F_ApiGetId(FV_SessionId, doc, FP_NextOpenDocInSession);
        ar_ConfigureWindow(doc);
        doc = next;
    }
}

/* Writes one integer setting and one zoom of the capture. */
static void write_int(ConStringT name, IntT value)
{
    ar_StoreSetting(ar_WINDOW_CONFIG_TAG, name, value, NULL, hv_SETTING_INT);
}

/* Zooms are kept as "%f" text, written and read with a "." (F_Sprintf and
 * F_StrAlphaToReal), so a capture reads back whatever decimal point the
 * user's locale has. */
static void write_zoom(ConStringT name, MetricT zoom)
{
    char text[64];
    F_Sprintf(text, sizeof(text), "%f", (double)F_MetricFloat(zoom));
    ar_StoreSetting(ar_WINDOW_CONFIG_TAG, name, 0, text, hv_SETTING_STRING);
}

static void capture_stopped(IntT open)
{
    if (open)
        ar_CloseSettingsDoc(0);
}

void ar_CaptureWindowSettings(IntT open)
{
    F_ObjHandleT doc, view;
    IntT x, width;
    if (open)
        ar_OpenSettingsDoc();
    if (!ar_SettingsFiles.settingsDocId) {
        F_ApiAlert("An error has occurred while accessing your settings document. This command will need to abort. Please contact Tarnhollow.",
                   FF_ALERT_CONTINUE_WARN);
        return;
    }
    doc = F_ApiGetId(FV_SessionId, FV_SessionId, FP_ActiveDoc);
    if (!doc) {
        F_ApiAlert("There is no active active document from which to capture settings. Please make the desired document active and try again.",
                   FF_ALERT_CONTINUE_WARN);
        capture_stopped(open);
        return;
    }
    if (F_ApiAlert("This command will capture the settings of the active document and store them as your preferred settings, for automatic window configuration. Are you sure you want to continue?",
                   FF_ALERT_YES_DEFAULT) != 0) {
        capture_stopped(open);
        return;
    }
    /* The writes never create a setting: a settings document without the
     * element would take none of them, and the user would believe the
     * capture stored. */
    if (!hv_SettingsHas(ar_SettingsFiles.settingsDocId, ar_WINDOW_CONFIG_TAG, "WinX")) {
        F_ApiAlert("Your settings document has no \"" ar_WINDOW_CONFIG_TAG "\" element to store window settings in. Nothing was captured.",
                   FF_ALERT_CONTINUE_WARN);
        capture_stopped(open);
        return;
    }
    x = F_ApiGetInt(FV_SessionId, doc, FP_ScreenX);
    width = F_ApiGetInt(FV_SessionId, doc, FP_ScreenWidth);
    write_int("WinX", x);
    ar_StoreSetting(ar_WINDOW_CONFIG_TAG, "IsMaximized",
                     x == FV_MaximizedWindowOffset &&
                         width == F_ApiGetInt(FV_SessionId, FV_SessionId, FP_ScreenWidth),
                     NULL, hv_SETTING_BOOL);
    write_int("WinY", F_ApiGetInt(FV_SessionId, doc, FP_ScreenY));
    write_int("WinHeight", F_ApiGetInt(FV_SessionId, doc, FP_ScreenHeight));
    write_int("WinWidth", width);
    write_zoom("WinZoom", F_ApiGetMetric(FV_SessionId, doc, FP_Zoom));
    write_int("WinDispRulers", F_ApiGetInt(FV_SessionId, doc, FP_ViewRulers));
    write_int("WinDispBorders", F_ApiGetInt(FV_SessionId, doc, FP_ViewBorders));
    write_int("WinDispTextSymbols", F_ApiGetInt(FV_SessionId, doc, FP_ViewTextSymbols));
    write_int("WinDispBoundaries", F_ApiGetInt(FV_SessionId, doc, FP_ElementBoundaryDisplay));
    view = hv_DocGetStructureView();
    if (view) {
        write_int("SVX", F_ApiGetInt(FV_SessionId, view, FP_ScreenX));
        write_int("SVY", F_ApiGetInt(FV_SessionId, view, FP_ScreenY));
        write_int("SVHeight", F_ApiGetInt(FV_SessionId, view, FP_ScreenHeight));
        write_int("SVWidth", F_ApiGetInt(FV_SessionId, view, FP_ScreenWidth));
        write_zoom("SVZoom", F_ApiGetMetric(FV_SessionId, view, FP_Zoom));
    }
    ar_ReadWindowConfig();
    if (open)
        ar_AcceptSettingsDoc();
}
