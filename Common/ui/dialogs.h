/*
 * dialogs.h -- the dialog layer: reading and writing the items of an open
 * dialog by item number, label tables, editing list entries, and the
 * module-wide state the stock dialogs and the plug-in's dialogs share.
 *
 * Layer: Common/ui. Calls: platform, Common/text, Common/system, Common/ui.
 *
 * Items are named by item number (control id - 100). A dialog of 0, or an
 * item number the dialog does not have, changes nothing and gives the
 * operation's none value (-1, 0, "" or an empty list). A label table name
 * that is not empty translates what is written (forward) and what is read
 * (back to English), ignoring case; the table "*" of hv_DlgGetLabel means
 * the current table hv_DlgLabelTable. Strings and lists returned are new
 * and the caller's; an out list is released first, so it must hold a list
 * or {0, NULL}.
 */
#ifndef HV_DIALOGS_H
#define HV_DIALOGS_H

#include "platform/fapi.h"

/* Layer state; created by hv_DlgLayerInit on first use of a stock dialog
 * and kept until the module is unloaded. */
extern StringT hv_DlgLabelTable;       /* the stock dialogs' label table */
extern StringT hv_DlgLastText;         /* the value prompt's text when it last closed */
extern StringT hv_DlgLastText2;        /* the two-value prompt's second text */
extern StringT hv_DlgStatusLines[4];   /* the status dialog's lines */
extern F_StringsT hv_DlgDefaultChoices;
extern F_StringsT hv_DlgEditorResult;  /* the editor's entries when last accepted */
extern IntT hv_DlgResult;              /* 1 after a stock dialog's OK, 0 after Cancel */
extern IntT hv_DlgLastWidth;           /* width type of the prompt or editor last opened */
extern IntT hv_DlgLastCheck;
extern F_ObjHandleT hv_DlgDropDownId;  /* the open value prompt, 0 when none */
extern F_ObjHandleT hv_DlgEditorId;    /* the open strings-list editor */
extern F_ObjHandleT hv_DlgStatusId;    /* the open status dialog */
extern IntT hv_DlgMsgOkItem;           /* the message box's first and second buttons */
extern IntT hv_DlgMsgCancelItem;

/* 1 when a dialog was left by OK, 0 when cancelled: set by the
 * strings-list editor's and the plug-in's own dialogs' handlers. */
extern IntT hv_DlgAccepted;

/* The shared settings list: the strings-list editor leaves its result in
 * it, the settings document's typed reader reads a list setting into it
 * and its writer writes one from it (Common/documents/settings_doc.h). It
 * stands in this layer, the lowest that writes it, and is empty between
 * uses. */
extern F_StringsT hv_SettingsList;

/* Creates the layer state once; later calls do nothing. */
void hv_DlgLayerInit(void);
/* Makes the caller's label table the current one when it differs
 * (ignoring case); "*" keeps the current one. With load, a current table
 * that is not empty is loaded. */
void hv_DlgUseTable(ConStringT table, IntT load);

/* Getters. */
StringT hv_DlgGetLabel(F_ObjHandleT dlg, IntT item, ConStringT table);
/* A text box's text; "" for any other kind of item. */
StringT hv_DlgGetText(F_ObjHandleT dlg, IntT item, ConStringT table);
/* The state; -1 without a dialog, 0 (what the platform gives for no
 * object) for an item the dialog lacks. */
IntT hv_DlgGetState(F_ObjHandleT dlg, IntT item);
/* The state; -1 without a dialog or item. */
IntT hv_DlgGetStateOrNone(F_ObjHandleT dlg, IntT item);
IntT hv_DlgIsChecked(F_ObjHandleT dlg, IntT item);
IntT hv_DlgIsRadioOn(F_ObjHandleT dlg, IntT item);
/* State 0 gives 3, 2 gives 2, any other 1; 0 without a dialog or for a
 * negative item. */
IntT hv_DlgGetTriState(F_ObjHandleT dlg, IntT item);
/* The state less 1: the index among a pop-up's choices after its blank
 * leading entry. */
IntT hv_DlgGetChoiceIndex(F_ObjHandleT dlg, IntT item);
IntT hv_DlgIsSensitive(F_ObjHandleT dlg, IntT item);
/* A list item's entries, each translated back; empty for other kinds. */
void hv_DlgGetLabels(F_StringsT *out, F_ObjHandleT dlg, IntT item, ConStringT table);
/* An item's entries without the first (a pop-up's blank leading entry). */
void hv_DlgGetChoices(F_StringsT *out, F_ObjHandleT dlg, IntT item, ConStringT table);
/* A list item's selected entry; "" when the dialog is not displayed,
 * nothing is selected or the index is past the entries. */
StringT hv_DlgGetSelectedLabel(F_ObjHandleT dlg, IntT item, ConStringT table);
/* The same for any kind of item, displayed or not. */
StringT hv_DlgGetSelectedLabelAny(F_ObjHandleT dlg, IntT item, ConStringT table);
/* Index of the first choice (as hv_DlgGetChoices) equal to text; -1. */
IntT hv_DlgFindLabel(F_ObjHandleT dlg, IntT item, ConStringT text, IntT exact, ConStringT table);

/* Setters. */
void hv_DlgSetLabel(F_ObjHandleT dlg, IntT item, ConStringT text, ConStringT table);
void hv_DlgSetText(F_ObjHandleT dlg, IntT item, ConStringT text, ConStringT table);
/* A list item's entries; other kinds are left alone. */
void hv_DlgSetLabels(F_ObjHandleT dlg, IntT item, const F_StringsT *list);
void hv_DlgSetLabelsAny(F_ObjHandleT dlg, IntT item, const F_StringsT *list);
/* Sets the entries from the caller's list with the leading entry (when
 * not empty) in front, empty entries left out and the rest translated
 * (empty translations left out). The caller's list comes back without
 * its empty entries and otherwise as it was. */
void hv_DlgSetChoices(F_ObjHandleT dlg, IntT item, F_StringsT *list, ConStringT leading, ConStringT table);
void hv_DlgSetState(F_ObjHandleT dlg, IntT item, IntT value);
/* Only when the item exists and the value is -1 or more. */
void hv_DlgSetStateIfAny(F_ObjHandleT dlg, IntT item, IntT value);
void hv_DlgSetChecked(F_ObjHandleT dlg, IntT item, IntT value);
void hv_DlgSelectRadio(F_ObjHandleT dlg, IntT item);
/* Codes 2 and 4 give state 2, 3 gives 0, any other 1. */
void hv_DlgSetTriState(F_ObjHandleT dlg, IntT item, IntT code);
void hv_DlgSetChoiceIndex(F_ObjHandleT dlg, IntT item, IntT index);
void hv_DlgShow(F_ObjHandleT dlg, IntT item);
void hv_DlgHide(F_ObjHandleT dlg, IntT item);
/* Change the sensitivity only when it differs. */
void hv_DlgEnable(F_ObjHandleT dlg, IntT item);
void hv_DlgDisable(F_ObjHandleT dlg, IntT item);
/* A list item: no entries, no selection. */
void hv_DlgClearList(F_ObjHandleT dlg, IntT item);
/* Closes a dialog (kind 43 only); returns 0 for the caller's variable. */
F_ObjHandleT hv_DlgCloseResource(F_ObjHandleT dlg);

/* List editing. */
/* The notice "This item already exists.", translated through the current
 * label table when the caller's table is not empty. */
void hv_DlgNoticeItemExists(ConStringT table);
/* Adds text to a list item (in front with atFront exactly 1) and selects
 * it; -1 when the text is there already and duplicates are not allowed
 * (with msg the notice "This item already exists."). */
IntT hv_DlgAddListItem(F_ObjHandleT dlg, IntT item, ConStringT text, IntT atFront, IntT allowDuplicates,
                       IntT msg, ConStringT table);
/* Removes the entry at index; with a negative index the selected entry
 * (text empty) or the first equal to text. The removed index, or -1. */
IntT hv_DlgDeleteListItem(F_ObjHandleT dlg, IntT item, IntT index, ConStringT text);
/* Edits one entry through the value prompt (dialog 1222). The edited
 * index, or -1 (no such entry, or cancelled). */
IntT hv_DlgEditListItem(F_ObjHandleT dlg, IntT item, IntT index, ConStringT text, IntT allowDuplicates,
                        IntT exact, IntT msg, ConStringT table);
/* Edits a list item's entries in the strings-list editor (dialog 1223);
 * only an accepted editor replaces them. */
void hv_DlgEditListItems(F_ObjHandleT dlg, IntT item, ConStringT title, ConStringT table);
/* Moves the selected entry of one list to the end of another (sorted both
 * ignoring case with sort exactly 1); every copy leaves the source. */
void hv_DlgMoveSelectedLabel(F_ObjHandleT dlg, IntT fromItem, IntT toItem, IntT sort);
/* Up and down buttons usable only where the selection can move. */
void hv_DlgUpdateMoveButtons(F_ObjHandleT dlg, IntT listItem, IntT upItem, IntT downItem);
/* Puts the pop-up's first choice into the text box when the box is empty
 * or holds no choice. */
void hv_DlgSyncTextWithChoices(F_ObjHandleT dlg, IntT textItem, IntT popUpItem);
/* 1: no dialog held, or the probe item (other than 0) reads an empty
 * label, so the dialog is gone (with forget the holder is cleared);
 * otherwise 3 when displayed, 2 when not. */
IntT hv_DlgCheckOpen(F_ObjHandleT *holder, IntT probeItem, IntT forget);
/* Re-sets every static label to its own label (FrameMaker 9 and later). */
void hv_DlgRefreshLabels(F_ObjHandleT dlg);

#endif
