/*
 * dialog_events.cpp -- F_ApiDialogEvent: routes each event of an open
 * dialog to its dialog's handler by dialog number, and answers -10000 for
 * the events that keep a modal dialog up.
 *
 * Layer: tools. Calls: platform, Common, tools.
 *
 * Item -1 is the dialog's close box. Dialog numbers without a route (the
 * library's status dialog 1224 among them) are ignored.
 */
#include "platform/fapi.h"

#include "Common/ui/dialogs.h"
#include "Common/ui/stock_dialogs.h"
#include "tools/attr_settings_dialog.h"
#include "tools/auto_insertion.h"
#include "tools/general_settings.h"
#include "tools/modal_editor.h"
#include "tools/modeless_editor.h"
#include "tools/process_book_dialog.h"
#include "tools/referenced_files.h"
#include "tools/settings_store.h"

/* A dialog that nothing opens: its first four items keep it up. */
#define DLG_KEEP_ONLY 66

static void keep_open(void)
{
    F_ApiReturnValue(FR_ModalStayUp);
}

/* 1 when the event being reported on the dialog is a double click. */
static IntT is_double_click(F_ObjHandleT dlg)
{
    return dlg && F_ApiGetInt(0, dlg, FP_DoubleClick) == 1;
}

/* The value prompt. Its close box counts as Cancel, so a dismissed prompt
 * never reports the OK of an earlier one. */
static void value_prompt_event(IntT item)
{
    if (item == 4)
        hv_DlgSetAccepted();
    else if (item == 5 || item == -1)
        hv_DlgSetCancelled();
}

/* The strings-list editor; its close box counts as Cancel too. */
static void strings_editor_event(IntT item)
{
    IntT doubleClick = is_double_click(hv_DlgEditorId);
    switch (item) {
    case 3:
        hv_DlgStringsEditorAdd("New item?", 0, 1);
        keep_open();
        break;
    case 2:
        if (doubleClick) {
            hv_DlgStringsEditorEdit("New item name?", 0, 1);
            keep_open();
        }
        break;
    case 4:
        hv_DlgStringsEditorEdit("New item name?", 0, 1);
        keep_open();
        break;
    case 5:
        hv_DlgStringsEditorMove(hv_EDITOR_DELETE);
        keep_open();
        break;
    case 6:
        hv_DlgStringsEditorMove(hv_EDITOR_UP);
        keep_open();
        break;
    case 7:
        hv_DlgStringsEditorMove(hv_EDITOR_DOWN);
        keep_open();
        break;
    case 8:
        hv_DlgStringsEditorAccept();
        break;
    case 9:
    case -1:
        hv_DlgStringsEditorCancel();
        break;
    default:
        break;
    }
}

/* The General Settings dialog. Its close box counts as Cancel, so a
 * dismissed dialog never writes the settings. */
static void general_settings_event(IntT item)
{
    switch (item) {
    case 5:
        ar_UpdateGeneralSettingsItems();
        keep_open();
        break;
    case 14:
        hv_DlgEditListItems(ar_GeneralSettingsDlg, 13, "Edit Elements", "bogus_translation_table");
        keep_open();
        break;
    case 25:
        ar_ChooseConversionTable();
        keep_open();
        break;
    case 30:
        ar_AcceptGeneralSettings();
        break;
    case 31:
    case -1:
        ar_CancelGeneralSettings();
        break;
    default:
        break;
    }
}

/* The auto-insertion settings. Its close box counts as Cancel, so a
 * dismissed dialog never writes the settings. */
static void auto_insert_settings_event(IntT item)
{
    switch (item) {
    case ar_AUTO_INSERT_EDIT_LIST:
        hv_DlgEditListItems(ar_AutoInsertSettingsDlg, ar_AUTO_INSERT_TAGS, "Edit Elements", "bogus_translation_table");
        keep_open();
        break;
    case ar_AUTO_INSERT_OK:
        ar_AcceptAutoInsertSettings();
        break;
    case ar_AUTO_INSERT_CANCEL:
    case -1:
        ar_CancelAutoInsertSettings();
        break;
    default:
        break;
    }
}

/* The modal attribute editor. Only an OK whose values were written
 * accepts it; the close box counts as Cancel. */
static void attr_editor_event(IntT item)
{
    IntT doubleClick = is_double_click(ar_AttrEditorDlg);
    switch (item) {
    case ar_EDITOR_ATTRS:
        ar_RefreshEditor(1);
        keep_open();
        break;
    case ar_EDITOR_DELETE_ATTR:
        ar_DeleteUndefinedAttr();
        keep_open();
        break;
    case ar_EDITOR_ADD:
        ar_AddEditorValue();
        keep_open();
        break;
    case ar_EDITOR_VALUES:
        if (doubleClick && ar_EditEditorValue() >= 0)
            ar_RefreshEditor(0);
        keep_open();
        break;
    case ar_EDITOR_DELETE_VALUE:
        ar_DeleteEditorValue();
        keep_open();
        break;
    case ar_EDITOR_DELETE_ALL:
        ar_DeleteAllEditorValues();
        keep_open();
        break;
    case ar_EDITOR_OK:
        if (ar_AcceptEditor())
            hv_DlgAccepted = 1;
        break;
    case ar_EDITOR_CANCEL:
    case -1:
        hv_DlgAccepted = 0;
        break;
    default:
        break;
    }
}

/* The Process Book dialog. Its list and move-button events copy both
 * lists back into the parameters; its close box counts as Cancel. */
static void process_book_event(IntT item)
{
    F_ObjHandleT dlg = ar_ProcessBookDlg;
    IntT doubleClick = is_double_click(dlg);
    switch (item) {
    case ar_PB_OPEN_CLOSED:
    case ar_PB_SHOW_HIDE:
    case ar_PB_BOOK_UPDATE:
    case ar_PB_REGENERATE:
    case ar_PB_PRE_SCRIPTS:
    case ar_PB_POST_SCRIPTS:
        ar_UpdateProcessBookDialog();
        keep_open();
        break;
    case ar_PB_SHOW_LIST:
    case ar_PB_TO_HIDE:
    case ar_PB_TO_SHOW:
    case ar_PB_HIDE_LIST:
        if (item == ar_PB_TO_HIDE || (item == ar_PB_SHOW_LIST && doubleClick))
            hv_DlgMoveSelectedLabel(dlg, ar_PB_SHOW_LIST, ar_PB_HIDE_LIST, 1);
        else if (item == ar_PB_TO_SHOW || (item == ar_PB_HIDE_LIST && doubleClick))
            hv_DlgMoveSelectedLabel(dlg, ar_PB_HIDE_LIST, ar_PB_SHOW_LIST, 1);
        keep_open();
        ar_ReadConditionLists();
        ar_UpdateProcessBookDialog();
        break;
    case ar_PB_OK:
        hv_DlgAccepted = 1;
        break;
    case ar_PB_CANCEL:
    case -1:
        hv_DlgAccepted = 0;
        break;
    default:
        break;
    }
}

/* The Attribute Settings dialog. Every item event but OK, Cancel and the
 * close box keeps it up; its close box counts as Cancel, so a dismissed
 * dialog never saves the settings document. */
static void attr_settings_event(IntT item)
{
    IntT doubleClick = is_double_click(ar_AttrSettingsDlg);
    switch (item) {
    case 3:
        ar_RefreshAttrSettingsDialog();
        break;
    case 4:
        ar_AddAttrSettingItem(ar_ATTR_KIND_SETTING, "New attribute?");
        break;
    case 17:
        ar_AddAttrSettingItem(ar_ATTR_KIND_AUTO_VALUE, "New auto-populate value?");
        break;
    case 31:
        ar_AddAttrSettingItem(ar_ATTR_KIND_CHOICE, "New choice?");
        break;
    case 5:
        ar_DeleteAttrSettingItem(ar_ATTR_KIND_SETTING);
        break;
    case 19:
        ar_DeleteAttrSettingItem(ar_ATTR_KIND_AUTO_VALUE);
        break;
    case 33:
        ar_DeleteAttrSettingItem(ar_ATTR_KIND_CHOICE);
        break;
    case 6:
    case 7:
        ar_MoveAttrSettingItem(ar_AttrSettingsDlg, ar_ATTR_KIND_SETTING, item == 6 ? ar_MOVE_UP : ar_MOVE_DOWN);
        break;
    case 20:
    case 21:
        ar_MoveAttrSettingItem(ar_AttrSettingsDlg, ar_ATTR_KIND_AUTO_VALUE, item == 20 ? ar_MOVE_UP : ar_MOVE_DOWN);
        break;
    case 34:
    case 35:
        ar_MoveAttrSettingItem(ar_AttrSettingsDlg, ar_ATTR_KIND_CHOICE, item == 34 ? ar_MOVE_UP : ar_MOVE_DOWN);
        break;
    case 8:
    case 22:
    case 23:
    case 24:
    case 27:
        ar_StoreAttrSettingFlags();
        break;
    case 11:
        /* A single click only selects a tag. */
        if (!doubleClick)
            return;
        ar_EditApplicableElements();
        break;
    case 12:
        ar_EditApplicableElements();
        break;
    case 16:
    case 30:
        /* Selecting in one value list clears the other's selection, so
         * the preview shows the value just chosen. */
        if (doubleClick)
            ar_EditAttrSettingValue(item == 16 ? ar_ATTR_KIND_AUTO_VALUE : ar_ATTR_KIND_CHOICE);
        hv_DlgSetState(ar_AttrSettingsDlg, item == 16 ? 30 : 16, -1);
        ar_RefreshAttrSettingsDialog();
        break;
    case 18:
    case 32:
        ar_EditAttrSettingValue(item == 18 ? ar_ATTR_KIND_AUTO_VALUE : ar_ATTR_KIND_CHOICE);
        ar_RefreshAttrSettingsDialog();
        break;
    case 37:
        ar_AcceptAttrSettingsDialog();
        return;
    case 38:
    case -1:
        ar_CancelAttrSettingsDialog();
        return;
    default:
        return;
    }
    keep_open();
}

/* The modeless attribute editor: no event is answered, the dialog being
 * modeless. A single click in a value list acts only with Setting17 (the
 * single-click option) on; otherwise it, like every event without an
 * action of its own, refreshes the editor. */
static void modeless_editor_event(IntT item)
{
    IntT doubleClick = is_double_click(ar_ModelessEditor.dlg);
    switch (item) {
    case 3:
        ar_ModelessAttributeChosen();
        break;
    case 5:
    case 9:
        if (ar_GeneralSettings.Setting17 || doubleClick)
            ar_AddOrRemoveModelessValue(item);
        else
            ar_RefreshModelessEditor();
        break;
    case 6:
    case 7:
        ar_AddOrRemoveModelessValue(item);
        break;
    case 10:
        ar_OpenModelessEditorOptions();
        break;
    case 11:
        ar_ToggleModelessEditorSize();
        break;
    case 12:
        ar_SetModelessCurrentValues();
        break;
    case 13:
        ar_CloseModelessEditor();
        break;
    case -1:
        ar_ModelessEditorClosedByUser();
        break;
    default:
        ar_RefreshModelessEditor();
        break;
    }
}

/* The modeless editor's options; Cancel and the close box do nothing. */
static void modeless_options_event(IntT item)
{
    if (item == 11) {
        ar_EditPreferredAttributes();
        keep_open();
    } else if (item == 12) {
        ar_SaveModelessEditorOptions();
    }
}

void F_ApiDialogEvent(IntT dlgNum, IntT itemNum, IntT modifiers)
{
    (void)modifiers;
    switch (dlgNum) {
    case DLG_KEEP_ONLY:
        if (itemNum >= 1 && itemNum <= 4)
            keep_open();
        break;
    case ar_DLG_ATTR_SETTINGS:
        attr_settings_event(itemNum);
        break;
    case ar_DLG_GENERAL_SETTINGS:
        general_settings_event(itemNum);
        break;
    case ar_DLG_MODELESS_EDITOR:
        modeless_editor_event(itemNum);
        break;
    case ar_DLG_MODELESS_OPTIONS:
        modeless_options_event(itemNum);
        break;
    case ar_DLG_ATTR_EDITOR:
        attr_editor_event(itemNum);
        break;
    case ar_DLG_DELETE_ATTR:
        /* Its caller clears the flag before it runs the dialog. */
        if (itemNum == ar_DELETE_ATTR_OK)
            hv_DlgAccepted = 1;
        break;
    case ar_DLG_PROCESS_BOOK:
        process_book_event(itemNum);
        break;
    case ar_DLG_AUTO_INSERT_SETTINGS:
        auto_insert_settings_event(itemNum);
        break;
    case ar_DLG_REF_FILE_MANAGER:
        /* Modeless: nothing is kept up; the close box is noticed by the
         * manager's open test. */
        if (itemNum == ar_RFM_CHANGE)
            ar_ChangeReferencedFile();
        else if (itemNum == ar_RFM_CLOSE)
            ar_CloseRefFileManager();
        break;
    case hv_DLG_VALUE_PROMPT:
        value_prompt_event(itemNum);
        break;
    case hv_DLG_STRINGS_EDITOR:
        strings_editor_event(itemNum);
        break;
    default:
        break;
    }
}
