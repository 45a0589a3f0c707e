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

/* A dialog item's object type, as F_ApiGetObjectType answers it. */
#define FO_DlgBox 44                /* a static frame; no label */
#define FO_DlgButton 45             /* push button: label */
#define FO_DlgTriBox 46             /* three-state box: label; state 0, 1 or 2 */
#define FO_DlgCheckBox 47           /* label; state 0 or 1 */
#define FO_DlgPopUp 48              /* drop-down list: entries; state = selected index */
#define FO_DlgScrollBox 49          /* list: entries; state = selected index */
#define FO_DlgEditBox 50            /* text box */
#define FO_DlgRadioButton 51        /* label; state 0 or 1, one on per group */
#define FO_DlgLabel 52              /* static label */
#define FO_DlgImage 53              /* a static picture; no label */

/* ---- Ours: the kind byte of a dialog item's handle -------------------
 * The dialog layer tells an item's kind from its handle's top byte, and
 * reads a pop-up there as 53 and a list as 49; FrameMaker's object types
 * above differ for five kinds, so the kind bytes carry names of their own. */
#define FK_DlgBox 44
#define FK_DlgButton 45
#define FK_DlgCheckBox 46
#define FK_DlgRadioButton 47
#define FK_DlgImage 48
#define FK_DlgScrollBox 49
#define FK_DlgEditBox 50
#define FK_DlgTriBox 51
#define FK_DlgLabel 52
#define FK_DlgPopUp 53

/* Dialog properties (FP_Label, 30, is the title). */
#define FP_ScreenX 33                 /* int: the dialog's position on screen */
#define FP_ScreenY 34
#define FP_DoubleClick 1706     /* int, read-only: 1 during a double-click event */
#define FP_NumItems 1707       /* int, read-only: how many items the dialog has */
#define FP_DockDialog 2344  /* int: 0 keeps a modeless dialog from taking the focus */
#define FP_IsDialogVisible 2346       /* int, read-only: non-zero while it is shown */

/* Item properties (FP_Label, 30, is an item's label). */
#define FP_Text 1701            /* string: a text box's text */
#define FP_State 1702           /* int: selected index (-1 none), 0/1 on, 0-2 tri-state */
#define FP_Labels 1703          /* strings: a list's or pop-up's entries */
#define FP_Sensitivity 1708     /* int: 1 usable, 0 greyed */
#define FP_Visibility 1713      /* int: 1 shown, 0 hidden */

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
