/*
 * general_settings.cpp -- the General Settings dialog (see
 * general_settings.h).
 */
#include "tools/general_settings.h"

#include "Common/documents/settings_doc.h"
#include "Common/system/paths.h"
#include "Common/text/api_errno.h"
#include "Common/text/string_lists.h"
#include "Common/text/strings.h"
#include "Common/ui/dialogs.h"
#include "tools/menus.h"
#include "tools/messages.h"
#include "tools/notifications.h"
#include "tools/process_book_parms.h"
#include "tools/settings_items.h"
#include "tools/settings_store.h"
#include "tools/startup.h"

F_ObjHandleT ar_GeneralSettingsDlg = 0;

#define CHOOSER_TITLE "Select a valid conversion table"

/* The dialog's items. */
enum {
    ITEM_AUTO_POPULATE = 3,
    ITEM_PASTE_EMPTY = 4,
    ITEM_CUSTOM_EDITOR = 5,
    ITEM_POP_AND_REQ = 6,
    ITEM_LAUNCH_LABEL = 7,
    ITEM_LAUNCH_FIRST = 8,
    ITEM_LAUNCH_REQUIRED = 8,
    ITEM_LAUNCH_NEVER = 9,
    ITEM_LAUNCH_ALWAYS = 10,
    ITEM_LISTED_ONLY = 11,
    ITEM_UNLISTED_ONLY = 12,
    ITEM_LAUNCH_LAST = 12,
    ITEM_TAG_LIST = 13,
    ITEM_EDIT_LIST = 14,
    ITEM_RECONFIGURE = 17,
    ITEM_STRUCTURE_VIEW = 18,
    ITEM_TABLE_TITLES = 19,
    ITEM_MAIN_MENU = 21,
    ITEM_ELEMENT_MENU = 22,
    ITEM_CONVERSION_TABLE = 24,
    ITEM_FRAMESCRIPT = 27,
    ITEM_WINDOW_LABEL = 29
};

/* The editor-launch radio buttons and the Setting5 value of each; the
 * first one a value other than these shows. */
static const struct {
    IntT item;
    IntT rule;
} launch_radios[] = {{ITEM_LAUNCH_ALWAYS, ar_LAUNCH_ALWAYS},   {ITEM_LAUNCH_REQUIRED, ar_LAUNCH_REQUIRED},
                     {ITEM_LAUNCH_NEVER, ar_LAUNCH_NEVER},     {ITEM_LISTED_ONLY, ar_LAUNCH_LISTED},
                     {ITEM_UNLISTED_ONLY, ar_LAUNCH_UNLISTED}};
#define LAUNCH_RADIO_COUNT ((IntT)(sizeof launch_radios / sizeof launch_radios[0]))

/* The check boxes of the attribute editing settings, each with its
 * setting (check_box_setting, by the same index). */
static const struct {
    const char *key;
    IntT item;
} check_boxes[] = {{"Setting7", ITEM_AUTO_POPULATE},
                   {"Setting15", ITEM_PASTE_EMPTY},
                   {"Setting4", ITEM_CUSTOM_EDITOR},
                   {"Setting14", ITEM_POP_AND_REQ}};
#define CHECK_BOX_COUNT ((IntT)(sizeof check_boxes / sizeof check_boxes[0]))

static IntT *check_box_setting(ar_GeneralSettingsT *g, IntT i)
{
    IntT *settings[] = {&g->Setting7, &g->Setting15, &g->Setting4, &g->Setting14};
    return settings[i];
}

/* The window-configuration items exist under FrameMaker 8 and below only. */
static IntT window_items_usable(void)
{
    return ar_FmMajorVersion <= 8;
}

/* A new copy of the path in its normal form, with "/" when slash is 1. */
static StringT normalised(ConStringT path, IntT slash)
{
    StringT copy = hv_StrCopy(hv_StrOrEmpty(path));
    hv_PathNormalize(&copy, slash, 0);
    return copy;
}

void ar_OpenGeneralSettings(void)
{
    ar_GeneralSettingsDlg = ar_OpenSettingsDialog(ar_GENERAL_SETTINGS_RESOURCE);
    if (!ar_GeneralSettingsDlg)
        return;
    ar_FillGeneralSettings();
    ar_UpdateGeneralSettingsItems();
    F_ApiModalDialog(ar_DLG_GENERAL_SETTINGS, ar_GeneralSettingsDlg);
    ar_GeneralSettingsDlg = ar_EndSettingsDialog(ar_GeneralSettingsDlg);
}

/* Each setting's items are written as one, so that a write FrameMaker
 * refuses is noted for that setting (settings_items.h). */
void ar_FillGeneralSettings(void)
{
    F_ObjHandleT dlg = ar_GeneralSettingsDlg;
    const ar_GeneralSettingsT *g = &ar_GeneralSettings;
    IntT kept;
    ar_SettingItemsBegin(dlg);
    if (window_items_usable()) {
        kept = hv_ApiErrnoClear();
        hv_DlgSetChecked(dlg, ITEM_RECONFIGURE, g->Setting1);
        ar_SettingItemsShown("Setting1", ITEM_RECONFIGURE, ITEM_RECONFIGURE, ITEM_RECONFIGURE, kept);
        kept = hv_ApiErrnoClear();
        hv_DlgSetChecked(dlg, ITEM_STRUCTURE_VIEW, g->Setting2);
        ar_SettingItemsShown("Setting2", ITEM_STRUCTURE_VIEW, ITEM_STRUCTURE_VIEW, ITEM_STRUCTURE_VIEW, kept);
    } else {
        hv_DlgSetChecked(dlg, ITEM_RECONFIGURE, 0);
        hv_DlgSetChecked(dlg, ITEM_STRUCTURE_VIEW, 0);
        hv_DlgDisable(dlg, ITEM_RECONFIGURE);
        hv_DlgDisable(dlg, ITEM_STRUCTURE_VIEW);
    }
    kept = hv_ApiErrnoClear();
    hv_DlgSetChecked(dlg, ITEM_TABLE_TITLES, g->Setting11);
    ar_SettingItemsShown("Setting11", ITEM_TABLE_TITLES, ITEM_TABLE_TITLES, ITEM_TABLE_TITLES, kept);
    StringT table = normalised(ar_ProcessBookParms.pb_conversion_table_path, 1);
    kept = hv_ApiErrnoClear();
    hv_DlgSetText(dlg, ITEM_CONVERSION_TABLE, table, "");
    ar_SettingItemsShown("Setting3", ITEM_CONVERSION_TABLE - 1, ITEM_CONVERSION_TABLE, ITEM_CONVERSION_TABLE, kept);
    hv_StrFree(&table);
    for (IntT i = 0; i < CHECK_BOX_COUNT; ++i) {
        kept = hv_ApiErrnoClear();
        hv_DlgSetChecked(dlg, check_boxes[i].item, *check_box_setting(&ar_GeneralSettings, i));
        ar_SettingItemsShown(check_boxes[i].key, check_boxes[i].item, check_boxes[i].item, check_boxes[i].item, kept);
    }
    kept = hv_ApiErrnoClear();
    hv_DlgSetText(dlg, ITEM_WINDOW_LABEL, g->Setting10, "");
    ar_SettingItemsShown("Setting10", ITEM_WINDOW_LABEL - 1, ITEM_WINDOW_LABEL, ITEM_WINDOW_LABEL, kept);
    kept = hv_ApiErrnoClear();
    hv_DlgSetText(dlg, ITEM_FRAMESCRIPT, g->Setting27, "");
    ar_SettingItemsShown("Setting27", ITEM_FRAMESCRIPT - 1, ITEM_FRAMESCRIPT, ITEM_FRAMESCRIPT, kept);

    IntT radio = launch_radios[0].item;
    for (IntT i = 0; i < LAUNCH_RADIO_COUNT; ++i)
        if (launch_radios[i].rule == g->Setting5)
            radio = launch_radios[i].item;
    kept = hv_ApiErrnoClear();
    hv_DlgSelectRadio(dlg, radio);
    ar_SettingItemsShown("Setting5", ITEM_LAUNCH_LABEL, ITEM_LAUNCH_FIRST, ITEM_LAUNCH_LAST, kept);

    kept = hv_ApiErrnoClear();
    hv_DlgSetLabels(dlg, ITEM_TAG_LIST, &g->Setting6);
    ar_SettingItemsShown("Setting6", ITEM_LISTED_ONLY, ITEM_TAG_LIST, ITEM_TAG_LIST, kept);
    kept = hv_ApiErrnoClear();
    hv_DlgSelectRadio(dlg, g->Setting16 == ar_MENU_IN_ELEMENT_MENU ? ITEM_ELEMENT_MENU : ITEM_MAIN_MENU);
    ar_SettingItemsShown("Setting16", ITEM_MAIN_MENU - 1, ITEM_MAIN_MENU, ITEM_ELEMENT_MENU, kept);
    ar_SettingItemsTell();
}

void ar_UpdateGeneralSettingsItems(void)
{
    F_ObjHandleT dlg = ar_GeneralSettingsDlg;
    IntT on = hv_DlgIsChecked(dlg, ITEM_CUSTOM_EDITOR);
    for (IntT item = ITEM_POP_AND_REQ; item <= ITEM_EDIT_LIST; ++item) {
        if (on)
            hv_DlgEnable(dlg, item);
        else
            hv_DlgDisable(dlg, item);
    }
}

/* Memory from the dialog's items; the tag list also into hv_SettingsList
 * for the write. A setting the dialog could not show, and the user left
 * alone, keeps its value; under FrameMaker 9 and later the window items
 * are off, whatever they show. */
static void read_dialog(void)
{
    F_ObjHandleT dlg = ar_GeneralSettingsDlg;
    ar_GeneralSettingsT *g = &ar_GeneralSettings;
    if (!window_items_usable()) {
        g->Setting1 = 0;
        g->Setting2 = 0;
    } else {
        if (!ar_SettingItemsKept("Setting1"))
            g->Setting1 = hv_DlgIsChecked(dlg, ITEM_RECONFIGURE);
        if (!ar_SettingItemsKept("Setting2"))
            g->Setting2 = hv_DlgIsChecked(dlg, ITEM_STRUCTURE_VIEW);
    }
    if (!ar_SettingItemsKept("Setting11"))
        g->Setting11 = hv_DlgIsChecked(dlg, ITEM_TABLE_TITLES);
    if (!ar_SettingItemsKept("Setting3")) {
        hv_StrFree(&ar_ProcessBookParms.pb_conversion_table_path);
        ar_ProcessBookParms.pb_conversion_table_path = hv_DlgGetText(dlg, ITEM_CONVERSION_TABLE, "");
    }
    if (!ar_SettingItemsKept("Setting10")) {
        hv_StrFree(&g->Setting10);
        g->Setting10 = hv_DlgGetText(dlg, ITEM_WINDOW_LABEL, "");
    }
    if (!ar_SettingItemsKept("Setting27")) {
        hv_StrFree(&g->Setting27);
        g->Setting27 = hv_DlgGetText(dlg, ITEM_FRAMESCRIPT, "");
    }
    /* An empty name would call no scripting client at all; the settings
     * reader gives the default for it, so memory does too. */
    if (hv_StrIsEmpty(g->Setting27))
        hv_StrAssign(&g->Setting27, ar_DEFAULT_FRAMESCRIPT_CLIENT);
    for (IntT i = 0; i < CHECK_BOX_COUNT; ++i)
        if (!ar_SettingItemsKept(check_boxes[i].key))
            *check_box_setting(g, i) = hv_DlgIsChecked(dlg, check_boxes[i].item);
    if (!ar_SettingItemsKept("Setting5")) {
        /* No radio on reads as the first, as a value of none of them shows. */
        g->Setting5 = launch_radios[0].rule;
        for (IntT i = 0; i < LAUNCH_RADIO_COUNT; ++i)
            if (hv_DlgIsRadioOn(dlg, launch_radios[i].item))
                g->Setting5 = launch_radios[i].rule;
    }
    if (!ar_SettingItemsKept("Setting6"))
        hv_DlgGetLabels(&g->Setting6, dlg, ITEM_TAG_LIST, "");
    hv_StringsFree(&hv_SettingsList);
    hv_StringsInit(&hv_SettingsList, 0, 1);
    hv_StringsAppend(&hv_SettingsList, &g->Setting6, 1, 1);
    if (!ar_SettingItemsKept("Setting16"))
        g->Setting16 = hv_DlgIsRadioOn(dlg, ITEM_MAIN_MENU) ? 1 : 2;
}

/* A setting the dialog could not show and the user left alone is not
 * written: it stays in the document as it is. */
static void write_value(ConStringT key, IntT value, ConStringT text, IntT kind)
{
    if (!ar_SettingItemsKept(key))
        ar_StoreSetting(ar_SETTINGS_GROUP_TAG, key, value, text, kind);
}

void ar_WriteGeneralSettings(IntT fromDialog)
{
    const ar_GeneralSettingsT *g = &ar_GeneralSettings;
    if (fromDialog == 1)
        read_dialog();
    write_value("Setting1", g->Setting1, NULL, hv_SETTING_BOOL);
    write_value("Setting2", g->Setting2, NULL, hv_SETTING_BOOL);
    write_value("Setting11", g->Setting11, NULL, hv_SETTING_BOOL);
    /* Kept with "\" as Windows writes paths, stored with "/" as the
     * settings document has always held them. */
    hv_PathNormalize(&ar_ProcessBookParms.pb_conversion_table_path, 0, 0);
    StringT stored = normalised(ar_ProcessBookParms.pb_conversion_table_path, 1);
    write_value("Setting3", 0, stored, hv_SETTING_STRING);
    hv_StrFree(&stored);
    write_value("Setting10", 0, g->Setting10, hv_SETTING_STRING);
    write_value("Setting27", 0, g->Setting27, hv_SETTING_STRING);
    write_value("Setting7", g->Setting7, NULL, hv_SETTING_BOOL);
    write_value("Setting15", g->Setting15, NULL, hv_SETTING_BOOL);
    write_value("Setting4", g->Setting4, NULL, hv_SETTING_BOOL);
    write_value("Setting14", g->Setting14, NULL, hv_SETTING_BOOL);
    write_value("Setting5", g->Setting5, NULL, hv_SETTING_INT);
    write_value("Setting16", g->Setting16, NULL, hv_SETTING_INT);
    write_value("Setting6", 0, NULL, hv_SETTING_LIST);
    hv_StringsFree(&hv_SettingsList);
}

void ar_ChooseConversionTable(void)
{
    StringT chosen = NULL;
    if (hv_ChooseFile(FV_ChooseSelect, CHOOSER_TITLE, ar_ProcessBookParms.pb_conversion_table_path, "", &chosen,
                      0, "") &&
        !hv_StrIsEmpty(chosen) && hv_FileExists(chosen)) {
        hv_PathNormalize(&chosen, 1, 0);
        hv_DlgSetText(ar_GeneralSettingsDlg, ITEM_CONVERSION_TABLE, chosen, "");
    }
    hv_StrFree(&chosen);
}

void ar_AcceptGeneralSettings(void)
{
    ar_WriteGeneralSettings(1);
    ar_SettingItemsEnd();
    ar_AcceptSettingsDoc();
}

void ar_CancelGeneralSettings(void)
{
    ar_SettingItemsEnd();
    ar_CloseSettingsDoc(0);
}
