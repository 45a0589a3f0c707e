/*
 * fapi_dialogs.h -- FrameMaker's dialogs from the module's resources:
 * opening a dialog resource, its items, running it modally or modelessly,
 * closing it, and the plain string and number prompts.
 *
 * A dialog and each of its items is an object handle. Item number N is the
 * control whose id is N + 100 in the dialog's template; the kind of an
 * item is the top byte of its handle. Events of a running dialog reach the
 * plug-in's F_ApiDialogEvent with the dialog number given when it was run
 * and the item number (-1: the dialog's close box).
 */
#ifndef FAPI_DIALOGS_H
#define FAPI_DIALOGS_H

#include "platform/fapi_types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Resource types of F_ApiOpenResource. */
#define FO_DialogResource 43

/* Object kinds (the top byte of the handle): the dialog and its items. */
#define FO_Dialog 43
#define FO_DlgFrame 44        /* a static frame; no label */
#define FO_DlgButton 45       /* push button: label */
#define FO_DlgCheckBox 46     /* label; state 0 or 1 */
#define FO_DlgRadioButton 47  /* label; state 0 or 1, one on per group */
#define FO_DlgImage 48        /* a static picture; no label */
#define FO_DlgScrollList 49   /* entries; state = selected index */
#define FO_DlgTextBox 50      /* text */
#define FO_DlgTriBox 51       /* three-state box: label; state 0, 1 or 2 */
#define FO_DlgLabel 52        /* static label */
#define FO_DlgPopUp 53        /* drop-down list: entries; state = selected index */

/* Dialog properties (FP_Label, 30, is the title). */
#define FP_DlgX 33                 /* int: the dialog's position on screen */
#define FP_DlgY 34
#define FP_DlgDoubleClick 1706     /* int, read-only: 1 during a double-click event */
#define FP_DlgItemCount 1707       /* int, read-only: how many items the dialog has */
#define FP_DlgActivateOnShow 2344  /* int: 0 keeps a modeless dialog from taking the focus */
#define FP_DlgDisplayed 2346       /* int, read-only: non-zero while it is shown */

/* Item properties (FP_Label, 30, is an item's label). */
#define FP_DlgText 1701            /* string: a text box's text */
#define FP_DlgState 1702           /* int: selected index (-1 none), 0/1 on, 0-2 tri-state */
#define FP_DlgLabels 1703          /* strings: a list's or pop-up's entries */
#define FP_DlgSensitivity 1708     /* int: 1 usable, 0 greyed */
#define FP_DlgVisibility 1713      /* int: 1 shown, 0 hidden */

/* Opens a resource of the module by name (case ignored); a dialog handle,
 * not yet shown, or 0 with FA_errno set. */
F_ObjHandleT F_ApiOpenResource(IntT resourceType, ConStringT resourceName);
/* The item's handle, or 0 (FA_errno) when the dialog has no such item. */
F_ObjHandleT F_ApiDialogItemId(F_ObjHandleT dlgId, IntT itemNum);
/* Shows the dialog and returns when the user has closed it; its events
 * arrive meanwhile under dlgNum. The dialog stays open (its items stay
 * readable) until F_ApiClose. FE_Success, or an error code. */
IntT F_ApiModalDialog(IntT dlgNum, F_ObjHandleT dlgId);
/* Shows the dialog and returns at once; it stays up and reports events
 * under dlgNum until the user closes it or the plug-in calls F_ApiClose. */
IntT F_ApiModelessDialog(IntT dlgNum, F_ObjHandleT dlgId);

/* Closes a dialog, a document or a book. A dialog closed this way sends no
 * close-box event. With id 0 it closes the session: FrameMaker quits,
 * closing every document and book, which it refuses (FE_DocModified, and
 * closes nothing) while one is changed, unless the flags hold
 * FF_CLOSE_MODIFIED (fapi_elements.h), which drops the changes.
 * FE_Success, or an error code (FA_errno set). */
IntT F_ApiClose(F_ObjHandleT id, IntT flags);

/* FrameMaker's one-line prompts. On OK the answer goes to *out (a new
 * string for the string prompt) and the result is 0; on Cancel the result
 * is FE_Canceled and *out is left alone. */
IntT F_ApiPromptString(StringT *out, ConStringT message, ConStringT defaultText);
IntT F_ApiPromptInt(IntT *out, ConStringT message, ConStringT defaultText);

#ifdef __cplusplus
}
#endif

#endif
