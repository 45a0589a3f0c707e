/*
 * modeless_editor.h -- the modeless attribute editor: a dialog beside the
 * document that shows the attributes of every selected element, their
 * current values merged over the selection and the values available for
 * them, and moves values between the two lists on all selected elements
 * at once; its options dialog; the values remembered for the session.
 *
 * Layer: tools. Calls: platform, Common, tools.
 *
 * The editor follows the selection: FrameMaker's functions and mouse
 * commands, insertions, wraps and attribute values FrameMaker sets, the
 * client call "RefreshModelessAttrEditor" and the dialog's own events
 * refresh it while it is up. Its options are Setting17 to
 * Setting25 of the general settings, its preferred attributes Setting26;
 * they change in memory at once and reach the settings document through
 * the options dialog's OK.
 *
 * The editor never writes a read-only attribute (definition read-only
 * field 1 to 3) and never gives an attribute of a single-valued type
 * (anything but Strings, Integers, Reals and IDReferences) more than one
 * value; of the attributes it writes, only the one the user changed loses
 * its empty and blank values.
 */
#ifndef AR_MODELESS_EDITOR_H
#define AR_MODELESS_EDITOR_H

#include "platform/fapi.h"

/* The dialog numbers for the dialog-event callback, and the resources. */
#define ar_DLG_MODELESS_EDITOR 9
#define ar_DLG_MODELESS_OPTIONS 10
#define ar_MODELESS_RESOURCE "ar_CustomAttrEditor_2"
#define ar_MODELESS_BIGGER_RESOURCE "ar_CustomAttrEditor_2_Bigger"
#define ar_MODELESS_OPTIONS_RESOURCE "ar_CustomAttrEditor_2_Options"

/* No remembered position: FrameMaker places the dialog itself. */
#define ar_NO_POSITION (-1000)

/* The last entry of the available values, which asks for a new one. */
#define ar_ADD_VALUE_ENTRY "(add...)"

/* The editor's module-wide state. */
typedef struct ar_ModelessEditorT {
    F_ObjHandleT dlg;               /* the open editor, 0 when closed */
    IntT opening;                   /* 1 while it is being opened */
    IntT sizeMode;                  /* 1 the normal resource, 2 the taller one */
    IntT lastX, lastY;              /* its last position, ar_NO_POSITION for none */
    StringT currentAttr;            /* the attribute last chosen in item 3 */
    F_ObjHandleT editorDocId;       /* the document whose selection is shown */
    F_ObjHandleT editorElemId;      /* its first selected element, 0 for none */
    F_AttributesT selectionAttrs;   /* the selected elements' attributes, merged */
    F_AttributesT rememberedValues; /* per attribute name, values kept for the session */
    F_ObjHandleT optionsDlg;        /* the options dialog while it is up */
    StringT availableAttr;          /* the attribute item 5 was last filled for */
    F_ObjHandleT availableDocId;    /* and its document */
} ar_ModelessEditorT;

extern ar_ModelessEditorT ar_ModelessEditor;

/* Start-up: closed, normal size, no position, nothing remembered. */
void ar_InitModelessEditor(void);

/* Opens the editor empty (the next refresh fills it) at x, y when both
 * are -998 or more, else where FrameMaker places it. An editor already
 * open, or being opened, is brought to the front instead: there is never
 * a second one. A resource that does not open is reported and sets
 * hv_OperationAborted. */
void ar_OpenModelessEditor(IntT x, IntT y);
/* 1 while the editor is open. */
IntT ar_ModelessEditorIsOpen(void);
/* Rebuilds every list from the active document's (or, without one, the
 * active book's) selection; nothing unless the editor is open. */
void ar_RefreshModelessEditor(void);
/* Items 9 (current values) and 5 (available values) for the attribute
 * selected in item 3 (the first when none is). */
void ar_FillModelessValueLists(void);
/* An event of item 3: the value lists for the attribute selected there,
 * which becomes the one the editor keeps selected across refreshes. */
void ar_ModelessAttributeChosen(void);
/* Item 5 or 6 adds the value selected in item 5 to every selected element
 * that has the attribute ("(add...)" asks for a value to remember
 * instead); item 7 or 9 removes the value selected in item 9 from them,
 * remembering it. Then refreshes. */
void ar_AddOrRemoveModelessValue(IntT item);
/* "Set": item 9's values become the attribute's values on every selected
 * element that has it, when they are still the values those elements
 * hold; otherwise the editor is refreshed and nothing is written, with a
 * notice. A unique ID is set on one element at a time (a notice and no
 * write for more); adding a value to one is refused likewise. */
void ar_SetModelessCurrentValues(void);
/* Switches to the other size at the same place. */
void ar_ToggleModelessEditorSize(void);
/* Close (item 13): with Setting24 the remembered values are forgotten;
 * the position is kept and the dialog closed. */
void ar_CloseModelessEditor(void);
/* The close box (item -1): the position is kept and the dialog forgotten. */
void ar_ModelessEditorClosedByUser(void);
/* The options dialog, filled from Setting17 to Setting25 and run modally;
 * its resource is closed when it returns. */
void ar_OpenModelessEditorOptions(void);
/* Preferred attributes... (options item 11): Setting26 in the
 * strings-list editor; an accepted list takes effect at once. */
void ar_EditPreferredAttributes(void);
/* Options OK: items 2 to 10 into Setting17 to Setting25, then these and
 * Setting26 into the settings document, which is saved; a document that
 * cannot be opened is reported (memory keeps the new options). */
void ar_SaveModelessEditorOptions(void);

/* Remembers a value offered for the attribute name for the session: not a
 * blank one, one the element's active setting offers as a choice, or one
 * of a Choice attribute's own choices, nor one remembered already. */
void ar_RememberAvailableValue(F_ObjHandleT doc, F_ObjHandleT elem, ConStringT attrName, ConStringT value);
/* out (released first) receives the values remembered for the name. */
void ar_GetRememberedValues(F_StringsT *out, ConStringT attrName);
/* Offered and bound to nothing: when an active setting gives the
 * attribute choices that lack the value, the value joins the in-memory
 * choices of every setting whose stored name is the attribute's name. */
void ar_AddChoiceToAttrSettings(F_ObjHandleT doc, F_ObjHandleT elem, ConStringT attrName, ConStringT value);

#endif
