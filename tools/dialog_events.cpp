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

#include "Common/text/library_state.h"
#include "Common/ui/dialogs.h"
#include "Common/ui/stock_dialogs.h"
#include "tools/general_settings.h"
#include "tools/modal_editor.h"
#include "tools/process_book_dialog.h"

/* A dialog that nothing opens: its first four items keep it up. */
#define DLG_KEEP_ONLY 66

static void keep_open(void)
{
    F_ApiReturnValue(FR_ModalStayUp);
}

/* 1 when the event being reported on the dialog is a double click. */
static IntT is_double_click(F_ObjHandleT dlg)
{
    return dlg && F_ApiGetInt(0, dlg, FP_DlgDoubleClick) == 1;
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

void F_ApiDialogEvent(IntT dlgNum, IntT itemNum, IntT modifiers)
{
    (void)modifiers;
    switch (dlgNum) {
    case DLG_KEEP_ONLY:
        if (itemNum >= 1 && itemNum <= 4)
            keep_open();
        break;
    case ar_DLG_GENERAL_SETTINGS:
        general_settings_event(itemNum);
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
