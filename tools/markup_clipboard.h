/*
 * markup_clipboard.h -- copying one element's markup (its attribute
 * values, and with the tag flag its tag) into the plug-in's own clipboard
 * and pasting it onto the selected elements. FrameMaker's clipboard is
 * never used.
 *
 * Layer: tools. Calls: platform, Common, tools.
 */
#ifndef AR_MARKUP_CLIPBOARD_H
#define AR_MARKUP_CLIPBOARD_H

#include "platform/fapi.h"

typedef struct ar_MarkupClipboardT {
    /* 1 until the first copy of the session: then nothing is recorded and
     * recordedAttrs is the empty list (a copied element may hold any
     * number of attributes, so no count can stand for "nothing"). */
    IntT nothingRecorded;
    /* The attributes of the last element copied; identifiers (types 7,
     * 8, 9) are kept with an empty name so that they are never pasted. */
    F_AttributesT recordedAttrs;
    /* The tag copied with the tag flag, "" otherwise. */
    StringT recordedTag;
} ar_MarkupClipboardT;

extern ar_MarkupClipboardT ar_MarkupClipboard;

/* The start-up state: nothing recorded, an empty list and tag; whatever
 * was recorded before is released. */
void ar_InitMarkupClipboard(void);

/* Records the selected element's attributes (and tag with the flag),
 * replacing the whole clipboard, and shows the report. With no element
 * selected it says so and keeps the clipboard. */
void ar_CopyMarkup(F_ObjHandleT doc, IntT withTag);

/* Pastes the clipboard onto the targets of the document's element
 * selection: the retag first, then the recorded values of the
 * attributes the target has (an attribute recorded without values only
 * with pasteEmpty). Each attribute is judged by the target's own
 * definition, whatever it was at the source: a read-only one is left as
 * it is, and an ID that another element of the document holds, or a
 * reference that names no ID the document holds, is not written. elem
 * only tests that something is selected (0: the selection is asked). A
 * retag or an attribute write FrameMaker refuses, and the IDs and
 * references not written, are reported once after the run. */
void ar_PasteMarkup(F_ObjHandleT doc, F_ObjHandleT elem, IntT pasteEmpty);

/* The report of what the clipboard holds. */
void ar_ShowRecordedMarkup(void);

#endif
