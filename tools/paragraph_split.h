/*
 * paragraph_split.h -- Split Paragraphs Into Elements: an element whose
 * text runs over several paragraphs becomes one element of its tag per
 * paragraph, through the clipboard, which the user gets back as it was.
 *
 * Layer: tools. Calls: platform, Common, tools.
 */
#ifndef AR_PARAGRAPH_SPLIT_H
#define AR_PARAGRAPH_SPLIT_H

#include "platform/fapi.h"

#define ar_SPLIT_NO_TARGET "No active document or no element selected. Cannot continue."
#define ar_SPLIT_REFUSED                                                                              \
    "The element holds other elements, markers, anchored frames, cross-references, variables, "     \
    "footnotes or tables. Only an element that holds text alone can be split into paragraphs. "     \
    "Nothing was changed."
#define ar_SPLIT_FAILED "The element could not be split: FrameMaker refused to insert a new element beside it, to move a piece of its text, to give the new element the element's attributes, or to delete the element. The element was kept, holding the text not yet moved."

/* doc 0: the active document; elem 0: the selected element (that of a
 * selected graphic too). With showErrors the missing target and a refusal
 * are reported. Asks whether empty paragraphs become elements too. The
 * element is deleted, and "Done." shown, only when every piece of text
 * moved and the new element in its place took its attributes, label and
 * user string; otherwise the failure is shown and the element kept with
 * them. */
void ar_SplitParagraphsIntoElements(F_ObjHandleT doc, F_ObjHandleT elem, IntT showErrors);

#endif
