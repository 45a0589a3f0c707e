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
#define ar_SPLIT_FAILED "The element could not be split: FrameMaker refused to insert a new element beside it, to copy a piece of its text into the new element, to give the new element the element's attributes, or to delete the element. The element was left as it was."
#define ar_SPLIT_NOT_UNDONE "The element could not be split: FrameMaker refused a step of the split, then refused to take out again the new elements inserted before the element. The element keeps all its text; delete the new elements before it."

/* doc 0: the active document; elem 0: the selected element (that of a
 * selected graphic too). With showErrors the missing target and a refusal
 * are reported. Asks whether empty paragraphs become elements too. The
 * element is deleted, and "Done." shown, only when every piece of text
 * stands in the new elements and the new element in its place took its
 * attributes, label and user string; otherwise the new elements are taken
 * out again, leaving the element as it was, and the failure is shown. */
void ar_SplitParagraphsIntoElements(F_ObjHandleT doc, F_ObjHandleT elem, IntT showErrors);

#endif
