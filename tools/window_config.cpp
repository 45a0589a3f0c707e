/*
 * window_config.cpp -- reading the window configuration from the
 * settings document (see window_config.h).
 */
#include "tools/window_config.h"

#include "Common/settings_doc.h"
#include "Common/strings.h"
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
