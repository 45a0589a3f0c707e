/*
 * attr_settings_dialog.h -- the Attribute Settings dialog: the attribute
 * settings kept in the settings document, added, deleted, moved, renamed
 * and changed there while the dialog is up.
 *
 * Layer: tools. Calls: platform, Common, tools.
 *
 * The dialog works on the "Attribute" children of the settings group
 * (AttributeSettings > GeneralAttributeSettings) of the settings document,
 * which is open hidden exactly while the dialog is up. Every button
 * changes the document at once; OK saves it and reads the settings into
 * memory again, Cancel and the close box close it unsaved, so memory and
 * file keep what they held. A setting is always found again by its Name,
 * the label selected in item 3; a handler that finds no element does
 * nothing.
 */
#ifndef AR_ATTR_SETTINGS_DIALOG_H
#define AR_ATTR_SETTINGS_DIALOG_H

#include "platform/fapi.h"

/* The dialog's number for the dialog-event callback, and its resource. */
#define ar_DLG_ATTR_SETTINGS 2
#define ar_ATTR_SETTINGS_RESOURCE "ar_AttributeSettings"

/* What a list handler works on: the settings (item 3), the values to
 * auto-populate (item 16) or the choices (item 30) of the selected one. */
#define ar_ATTR_KIND_SETTING 1
#define ar_ATTR_KIND_AUTO_VALUE 2
#define ar_ATTR_KIND_CHOICE 3

/* Move directions. */
#define ar_MOVE_UP 1
#define ar_MOVE_DOWN 2

/* The dialog while it is up, else 0. */
extern F_ObjHandleT ar_AttrSettingsDlg;

/* Command 11: opens the settings document, gives every stored name
 * without a tag part " ((all elements))", and runs the dialog with the
 * first setting selected. The document not opened: the user is told and
 * nothing more happens. The resource not opened: the user is told,
 * hv_OperationAborted is set and the document is closed unsaved. */
void ar_OpenAttrSettingsDialog(void);
/* Fills every item from the document and sets what is usable. 0 when the
 * settings group is missing (only the preview is reset then), else 1. */
IntT ar_RefreshAttrSettingsDialog(void);
/* Add...: a new setting (kind 1, named by FrameMaker's string prompt) or
 * a new value of the selected setting (kinds 2 and 3, by the value prompt
 * offering the value-variable templates). A text the list shows already
 * is refused with a notice; a setting FrameMaker does not create is
 * reported. The new entry ends up selected. */
void ar_AddAttrSettingItem(IntT kind, ConStringT prompt);
/* Delete: the selected setting's element (kind 1, without asking), or
 * every value equal to the selected one (kinds 2 and 3). */
void ar_DeleteAttrSettingItem(IntT kind);
/* ^ and v: the selected setting one place among its siblings (by cut and
 * paste, with the user's clipboard kept on FrameMaker's clipboard stack
 * round it; a failed move is reported and the setting stays where it
 * was), or the selected value swapped with its neighbour. Nothing for
 * another dialog than the one up, without a selection, for the first
 * entry upwards or the last downwards. The selection follows the entry. */
void ar_MoveAttrSettingItem(F_ObjHandleT dlg, IntT kind, IntT direction);
/* Edit (kinds 2 and 3): the selected value through the value prompt. -1
 * when nothing usable is selected or the edited text is already in the
 * list (a notice, unless it is the entry itself unchanged); otherwise the
 * selected index, the value replaced when the prompt gave one. The caller
 * refreshes. */
IntT ar_EditAttrSettingValue(IntT kind);
/* Edit (item 12) and a double click on item 11: the tags of the selected
 * setting in the strings-list editor; an accepted list renames the
 * setting ("(all elements)" for none, dropped beside real tags). A new
 * name another setting has already is refused with a notice. */
void ar_EditApplicableElements(void);
/* The check boxes and radio buttons into the selected setting's element. */
void ar_StoreAttrSettingFlags(void);
/* OK: the settings read into memory from the document, which is saved
 * (a failed save is reported) and closed. */
void ar_AcceptAttrSettingsDialog(void);
/* Cancel and the close box: the document closed unsaved. */
void ar_CancelAttrSettingsDialog(void);

#endif
