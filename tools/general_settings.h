/*
 * general_settings.h -- the General Settings dialog: the general options
 * of the group "SettingsGroupC" shown from memory, and written back into
 * memory and the settings document on OK.
 *
 * Layer: tools. Calls: platform, Common, tools.
 *
 * The settings document is open exactly while the dialog is up: opened
 * before it comes up, saved and closed by OK, closed unchanged by Cancel
 * and by the dialog's close box.
 */
#ifndef AR_GENERAL_SETTINGS_H
#define AR_GENERAL_SETTINGS_H

#include "platform/fapi.h"

/* The dialog's number for the dialog-event callback, and its resource. */
#define ar_DLG_GENERAL_SETTINGS 3
#define ar_GENERAL_SETTINGS_RESOURCE "ar_Dialog_GeneralSettings"

/* The dialog while it is up, else 0. */
extern F_ObjHandleT ar_GeneralSettingsDlg;

/* Command 5: opens the settings document and runs the dialog; tells the
 * user and stops when the document or the dialog cannot be had. */
void ar_OpenGeneralSettings(void);
/* The dialog's items from the settings in memory. Under FrameMaker 9 and
 * later the two window-configuration items are off and greyed. */
void ar_FillGeneralSettings(void);
/* The editor check box (item 5) makes items 6 to 14 usable or greyed. */
void ar_UpdateGeneralSettingsItems(void);
/* With fromDialog 1, memory from the dialog first; then memory into the
 * open settings document (not saved here). With 0 the list setting is
 * written from whatever hv_SettingsList holds. hv_SettingsList is
 * released afterwards. */
void ar_WriteGeneralSettings(IntT fromDialog);
/* The ". . ." button: a chosen file that exists goes into the conversion
 * table box; anything else leaves the box alone. */
void ar_ChooseConversionTable(void);
/* OK: the settings written, the settings document saved and closed. */
void ar_AcceptGeneralSettings(void);
/* Cancel and the close box: the settings document closed unchanged. */
void ar_CancelGeneralSettings(void);

#endif
