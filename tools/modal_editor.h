/*
 * modal_editor.h -- the plug-in's own attribute editor for one element, a
 * modal dialog shown in place of FrameMaker's attribute dialog: it lists
 * the element's editable attributes, edits their values against the
 * choices the attribute settings and the element definition offer, checks
 * them against the definition on OK and writes them; it can also remove
 * an attribute the definition does not declare.
 *
 * Layer: tools. Calls: platform, Common, tools.
 *
 * The working copy lives in ar_EditorParms only while the dialog is up:
 * built before it, edited by the item handlers, written by OK, freed when
 * it closes. Both dialog resources are closed again after each run.
 */
#ifndef AR_MODAL_EDITOR_H
#define AR_MODAL_EDITOR_H

#include "platform/fapi.h"
#include "tools/attr_settings.h"

/* The dialogs' numbers for the dialog-event callback, and their resources. */
#define ar_DLG_ATTR_EDITOR 5
#define ar_DLG_DELETE_ATTR 6
#define ar_ATTR_EDITOR_RESOURCE "ar_CustomAttrEditor"
#define ar_DELETE_ATTR_RESOURCE "ar_DialogDeleteAttrOptions"

/* The editor's items. */
#define ar_EDITOR_ATTRS 3          /* list: the editable attributes */
#define ar_EDITOR_INVALID 4        /* label shown for an undeclared attribute */
#define ar_EDITOR_DELETE_ATTR 5    /* button: the delete dialog */
#define ar_EDITOR_ADD_LABEL 6
#define ar_EDITOR_TEXT 7           /* text box: the value to add */
#define ar_EDITOR_CHOICES 8        /* pop-up: "Placeholder", then the choices */
#define ar_EDITOR_ADD 9
#define ar_EDITOR_VALUES_LABEL 10
#define ar_EDITOR_VALUES 11        /* list: the selected attribute's values */
#define ar_EDITOR_DELETE_VALUE 12
#define ar_EDITOR_DELETE_ALL 13
#define ar_EDITOR_OK 14
#define ar_EDITOR_CANCEL 15
#define ar_EDITOR_DISABLE 16       /* check box: switch the custom editor off */

/* The delete dialog's items: the three scopes are one radio group. */
#define ar_DELETE_ATTR_PROMPT 2
#define ar_DELETE_ATTR_ELEMENT 3   /* this element only (on when it opens) */
#define ar_DELETE_ATTR_TAG 4       /* every element of the element's tag */
#define ar_DELETE_ATTR_DOCUMENT 5  /* every element of the document */
#define ar_DELETE_ATTR_OK 6
#define ar_DELETE_ATTR_CANCEL 7

/* Labels, questions and the delete dialog's labels are formatted into
 * buffers of this size; a name, tag or value too long for them is cut at
 * a whole character and shown with "...". */
#define ar_EDITOR_TEXT_SIZE 512
/* The longest part of a name, tag or value shown in one of them. */
#define ar_EDITOR_SHOWN_MAX 120

#define ar_EDITOR_NOTHING_EDITABLE                                                                \
    "This element has no editable attributes. Any attributes that appear in the Structure View " \
    "are either read-only or restricted from the Arbolet attribute editor.\n\nCannot continue."
#define ar_EDITOR_WRITE_REFUSED                                                                 \
    "FrameMaker did not accept the attribute values, so nothing was written to the element. " \
    "Change the values and press OK again, or press Cancel."

/* The working copy while the dialog is up: docId and elemId name the
 * element; one record per editable attribute in the element's order, its
 * AutoPopulateValues the values being edited, its Choices those offered. */
extern ar_AttrSettingList ar_EditorParms;
/* The editor and the delete dialog while each is up, else 0. */
extern F_ObjHandleT ar_AttrEditorDlg;
extern F_ObjHandleT ar_DeleteAttrDlg;

/* Runs the editor on the element: 1 when the dialog was shown (however it
 * was closed), 0 when it was not. hv_DlgAccepted is cleared first and is
 * 1 afterwards only when the user left with OK and the values were
 * written. Nothing is shown for doc or element 0, for an id that is not
 * an element of that open document (stale, or another document's), or
 * for an element without attributes; an element with attributes none of
 * which is editable shows the notice ar_EDITOR_NOTHING_EDITABLE when
 * showMessage is 1. A missing dialog resource is reported and sets
 * hv_OperationAborted. A checked "Disable this editor" switches the
 * custom editor off in memory (Setting4 := 0), never in the settings
 * document. The client call "LaunchAttrEditor" passes its own flag. */
IntT LaunchEditor(F_ObjHandleT doc, F_ObjHandleT element, IntT showMessage);
/* Fills ar_EditorParms for the element (the caller frees the list first):
 * 1 when at least one attribute is editable. hv_LastError is reset, then
 * 200 for doc or element 0, 213 for an element without attributes.
 * Skipped: attributes the definition makes read-only (1 to 3), and those
 * whose first matching attribute setting is active and restricts them.
 * Choices: the definition's (for a Choice attribute, in reverse order)
 * before those of the matching setting when it is active. An undeclared
 * attribute is always listed, with no choices. */
IntT PopulateParms(F_ObjHandleT doc, F_ObjHandleT element);
/* Fills the editor from ar_EditorParms: the first attribute selected, its
 * first choice in the text box, "Disable this editor" unchecked. */
void ar_InitializeEditor(void);
/* The editor's items from ar_EditorParms, selections kept in range (the
 * first entry when none). With syncText 1 a text box that holds none of
 * the selected attribute's choices receives the first (or is emptied). */
void ar_RefreshEditor(IntT syncText);

/* The item handlers; each changes only ar_EditorParms but the delete
 * dialog, which deletes in the document at once (Cancel does not undo
 * it). */
void ar_AddEditorValue(void);
/* Double click on a value: the value prompt. -1 when no value was
 * selected or the new text is one of the values already; otherwise the
 * selected value's index, also when the prompt was cancelled or left
 * empty (then nothing changed). */
IntT ar_EditEditorValue(void);
/* Removes every value equal to the selected one. */
void ar_DeleteEditorValue(void);
void ar_DeleteAllEditorValues(void);
/* The delete dialog for the selected undeclared attribute; the record is
 * removed only when a deletion succeeded. */
void ar_DeleteUndefinedAttr(void);
/* OK: every edited attribute checked (ar_ValidateAttrValues), then all
 * written with one F_ApiSetAttributes. 1 when written. 0 when a check was
 * answered No or FrameMaker refused the write (reported): nothing is
 * written and the dialog is kept up with all edits. */
IntT ar_AcceptEditor(void);

/* 1 to go on, 0 to go back to the editor: the values of the attribute at
 * index in attrs, checked against the last declaration of that name; a
 * value that fails is asked about (Yes goes on). Integers are read in 32
 * bits: a value beyond them is not an integer. A range limit that is
 * empty, missing or reads as 0 is not applied. */
IntT ar_ValidateAttrValues(F_ObjHandleT doc, F_ObjHandleT element, const F_AttributesT *attrs, IntT index,
                           const F_StringsT *values);
/* Removes the record at index (its strings released), keeping docId,
 * elemId and the others' order; an index outside the list changes
 * nothing. */
void ar_RemoveEditorParm(IntT index, ar_AttrSettingList *list);

#endif
