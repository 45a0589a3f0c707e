/*
 * auto_insertion.h -- auto-insertion: an element the user has just
 * inserted is filled with the contents of the template element of its tag
 * that the document keeps in its flow "HV_AutoInsertions", copied through
 * FrameMaker's clipboard; and the dialog that switches it on and lists the
 * tags it leaves alone.
 *
 * Layer: tools. Calls: platform, Common, tools.
 *
 * The settings document is open exactly while the dialog is up: opened
 * before it comes up, saved and closed by OK, closed unchanged by Cancel
 * and by the dialog's close box.
 */
#ifndef AR_AUTO_INSERTION_H
#define AR_AUTO_INSERTION_H

#include "platform/fapi.h"

/* The dialog's number for the dialog-event callback, and its resource. */
#define ar_DLG_AUTO_INSERT_SETTINGS 7
#define ar_AUTO_INSERT_RESOURCE "ar_AutoInsertSettings"
/* The flow of templates, its name compared without regard to case. */
#define ar_AUTO_INSERT_FLOW "HV_AutoInsertions"

/* The dialog's items. */
#define ar_AUTO_INSERT_ACTIVE 2       /* check box: Setting12 */
#define ar_AUTO_INSERT_TAGS 4         /* list: Setting13 */
#define ar_AUTO_INSERT_EDIT_LIST 5
#define ar_AUTO_INSERT_OK 6
#define ar_AUTO_INSERT_CANCEL 7

/* The dialog while it is up, else 0. */
extern F_ObjHandleT ar_AutoInsertSettingsDlg;

/* The template for the tag: the highest-level element, of exactly that
 * tag, of the first text frame that stands as the first graphic of an
 * anchored frame in the flow's text frames (flow order, then text order).
 * An anchored frame whose first graphic is no text frame, or whose text
 * frame holds no element, is passed over. 0 when none. */
F_ObjHandleT ar_FindAutoInsertTemplate(F_ObjHandleT doc, ConStringT tag);

/* Pastes the contents of the new element's template into it and puts the
 * insertion point at the end of the content of its deepest first child.
 * The user's clipboard is kept on FrameMaker's clipboard stack and comes
 * back in every case; nothing is pasted unless the template's contents
 * were copied, and when nothing went in the selection is put back where
 * it was. An element that is its own template or lies inside it, and
 * a call made while an insertion is under way, insert nothing. 1 when the
 * contents went in, else 0. */
IntT ar_AutoInsertContent(F_ObjHandleT doc, F_ObjHandleT elem);

/* 1 when the settings in memory say an inserted element of the tag gets
 * its template: auto-insertion on and the tag not excluded (compared
 * exactly). */
IntT ar_AutoInsertWanted(ConStringT tag);

/* Command 32: opens the settings document and runs the dialog; tells the
 * user and stops when the document or the dialog cannot be had. */
void ar_OpenAutoInsertSettings(void);
/* The dialog's items from the open settings document; hv_SettingsList is
 * emptied afterwards. */
void ar_FillAutoInsertSettings(void);
/* OK: the dialog into memory and the settings document, which is saved
 * and closed. */
void ar_AcceptAutoInsertSettings(void);
/* Cancel and the close box: the settings document closed unchanged; the
 * settings in memory stay as they were. */
void ar_CancelAutoInsertSettings(void);

/* Does nothing; nothing calls it. */
void ar_AutoInsertNoOp(void);

#endif
