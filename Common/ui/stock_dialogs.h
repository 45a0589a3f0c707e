/*
 * stock_dialogs.h -- the library's ready-made dialogs: the value prompt
 * with a drop-down of choices, the strings-list editor, the modeless
 * status dialog, the check-box prompts and the message box, with the
 * handlers of their buttons; and the notice that shows an integer.
 *
 * Layer: Common/ui. Calls: platform, Common/text, Common/system, Common/ui.
 *
 * Each stock dialog returns hv_DlgResult: 1 after its OK, 0 after Cancel
 * or its close box (the result is cleared when the dialog opens), 0 when
 * its resource cannot be opened (the notice "Dialog box error." is shown).
 * A title, prompt or default text of "*" (or NULL) leaves the template's
 * text; a label table of "*" keeps the current one.
 */
#ifndef HV_STOCK_DIALOGS_H
#define HV_STOCK_DIALOGS_H

#include "platform/fapi.h"

/* The dialog numbers under which the plug-in runs the stock dialogs. */
#define hv_DLG_VALUE_PROMPT 1222
#define hv_DLG_STRINGS_EDITOR 1223
#define hv_DLG_STATUS 1224
#define hv_DLG_ONE_PROMPT_CHECK 1225
#define hv_DLG_TWO_PROMPTS_CHECK 1226
#define hv_DLG_MESSAGE_BOX 1001

#define hv_DLG_BOX_ERROR "Dialog box error."
#define hv_DLG_ITEM_EXISTS "This item already exists."

/* Width types: 3 wide, 4 extra wide, anything else normal. */
#define hv_DLG_WIDTH_NORMAL 1
#define hv_DLG_WIDTH_WIDE 3
#define hv_DLG_WIDTH_REALLY_WIDE 4

/* The value prompt. choices NULL offers hv_DlgDefaultChoices; the list
 * given loses its empty entries. The text entered is kept for
 * hv_DlgGetLastText. */
IntT hv_DlgRunDropDown(IntT dlgNum, ConStringT title, ConStringT prompt, ConStringT defaultText,
                       F_StringsT *choices, IntT widthType, ConStringT table, IntT translateChoices);
/* Mode 1 opens and runs the prompt with a check box (dialog 1225); any
 * other mode only fills the one held. Check state 666 means the state
 * last left. */
IntT hv_DlgRunOneDropDownCheck(IntT mode, ConStringT title, ConStringT prompt, ConStringT defaultText,
                               F_StringsT *choices, IntT checkState, ConStringT checkText1,
                               ConStringT checkText2, ConStringT table, IntT translateChoices);
/* The two-value form (dialog 1226); a mode other than 1 returns 0. */
IntT hv_DlgRunTwoDropDownsCheck(IntT mode, ConStringT title, ConStringT prompt1, ConStringT defaultText1,
                                F_StringsT *choices1, ConStringT prompt2, ConStringT defaultText2,
                                F_StringsT *choices2, IntT checkState, ConStringT checkText1,
                                ConStringT checkText2, ConStringT table, IntT translateChoices);
/* The strings-list editor on a copy of list (selected: the entry selected
 * at first, -1 for the first). On OK the entries go to hv_SettingsList
 * (released and replaced) and hv_DlgEditorResult, and hv_DlgAccepted is
 * 1; on Cancel hv_DlgAccepted is 0 and hv_SettingsList is left alone.
 * The editor's resource is closed when it returns. */
IntT hv_DlgRunStringsEditor(IntT dlgNum, ConStringT title, const F_StringsT *list, IntT selected,
                            IntT widthType, IntT okDisabled, ConStringT table);
/* The message box (dialog 1001): the message in lines of 80 bytes, an
 * optional check box (its state to *outCheck when given), buttons by type:
 * 0, 1, 3 OK and Cancel (3: Cancel greyed), others Yes and No. */
IntT hv_DlgRunMessageBox(ConStringT title, ConStringT message, ConStringT checkText, IntT buttonType,
                         IntT *outCheck, ConStringT table);

/* The status dialog: four lines, no buttons, shown modelessly. Without
 * keepOpen an open one is closed first; with it, it is reused. Returns
 * F_ApiModelessDialog's result, or the alert's when the resource cannot
 * be opened. */
IntT hv_DlgStatusOpen(IntT dlgNum, ConStringT title, IntT keepOpen, ConStringT table);
/* Each line other than "*" replaces the stored one; a line of more than
 * 60 bytes is kept as "..." and its last 60 bytes (whole characters).
 * The lines outlive a close and reopen. Nothing when none is open. */
void hv_DlgStatusSetLines(ConStringT line1, ConStringT line2, ConStringT line3, ConStringT line4);
void hv_DlgStatusClose(void);

/* Results and defaults. */
StringT hv_DlgGetLastText(IntT translate);
StringT hv_DlgGetLastText2(IntT translate);
IntT hv_DlgGetLastCheck(void);
IntT hv_DlgGetMsgOkItem(void);
IntT hv_DlgGetMsgCancelItem(void);
/* A deep copy of list (NULL: none) becomes the default choices; nothing
 * before the layer is set up. */
void hv_DlgSetDefaultChoices(const F_StringsT *list);
/* out (released first) receives a copy of hv_DlgEditorResult, translated
 * back with translate; hv_SettingsList is released. */
void hv_DlgGetEditorResult(F_StringsT *out, IntT translate);

/* Handlers of the value prompt (dialog 1222). */
void hv_DlgSetAccepted(void);
void hv_DlgSetCancelled(void);
/* Handlers of the strings-list editor (dialog 1223); they work on the
 * editor held in hv_DlgEditorId. */
void hv_DlgStringsEditorAdd(ConStringT prompt, IntT allowDuplicates, IntT exact);
void hv_DlgStringsEditorEdit(ConStringT prompt, IntT allowDuplicates, IntT exact);
/* Operation 1 up, 2 down, 5 delete; the new selected index, or -1 when
 * nothing moved. */
#define hv_EDITOR_UP 1
#define hv_EDITOR_DOWN 2
#define hv_EDITOR_DELETE 5
IntT hv_DlgStringsEditorMove(IntT operation);
void hv_DlgStringsEditorAccept(void);
void hv_DlgStringsEditorCancel(void);

/* The notice "Integer value: \n\n%d" (FrameMaker's alert, no dialog of
 * the library's and no hv_DlgResult). */
void hv_ShowInteger(IntT value);

#endif
