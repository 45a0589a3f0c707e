/*
 * element_text.h -- an element's text as a string (contents, first
 * paragraph with its number, prefix), the search by tag and text, and
 * the look of an element's text: its colour and its change bar (text
 * property 609).
 *
 * Layer: Common/documents. Calls: platform, every Common layer.
 *
 * Readers return a new string, never NULL, "" when nothing can be read;
 * they stop reading at hv_TEXT_MAX_BYTES bytes, and a maximum in UTF-8
 * characters cuts the result afterwards.
 */
#ifndef HV_ELEMENT_TEXT_H
#define HV_ELEMENT_TEXT_H

#include "Common/text/text_builder.h"
#include "platform/fapi.h"

#define hv_TEXT_MAX_BYTES 65500
/* FrameMaker's tab character in text. */
#define hv_FM_TAB '\x08'

/* The element's contents (its whole text with the whole-element flag or
 * when untagged); with the first-paragraph flag only the part in its
 * first paragraph; "\n" at each paragraph end with the break flag.
 * maxChars <= 0: no maximum. Error code 200 / 201 (not cleared first). */
StringT hv_ElemGetText(F_ObjHandleT doc, F_ObjHandleT elem, IntT firstPgf, IntT maxChars, IntT whole,
                       IntT pgfBreak);
/* The same text read into the caller's builder, emptied first, for a
 * caller that reads many elements with one buffer: the text is b->buf,
 * b->len bytes (b->buf NULL: ""). The builder stays the caller's, to be
 * released with hv_TextBuilderFree. */
void hv_ElemReadText(F_ObjHandleT doc, F_ObjHandleT elem, IntT firstPgf, IntT maxChars, IntT whole, IntT pgfBreak,
                     hv_TextBuilderT *b);
/* The first paragraph's text, with its number in front (number flag) and
 * tabs as blanks (tab flag). */
StringT hv_ElemGetTextNumbered(F_ObjHandleT doc, F_ObjHandleT elem, IntT maxChars, IntT whole, IntT number,
                               IntT tab);
StringT hv_ElemGetPrefixText(F_ObjHandleT doc, F_ObjHandleT elem, IntT tab);
/* The first element in walk order from start (0: the root of "Main")
 * whose tag is the tag (any, when empty) and whose first-paragraph text
 * (at most 255 characters) is the text. Leaves the walk state on. */
F_ObjHandleT hv_ElemFindByTagAndText(F_ObjHandleT doc, F_ObjHandleT start, ConStringT tag, ConStringT text);
void hv_ElemSetTextColor(F_ObjHandleT doc, F_ObjHandleT elem, F_ObjHandleT color, ConStringT colorName,
                         IntT rangeMode, IntT footnote);
void hv_ElemsSetTextColor(F_ObjHandleT doc, F_ObjHandleT elem, F_ObjHandleT color, ConStringT colorName,
                          IntT rangeMode);
/* Sets integer text property 609 to 1 over the element's text; clearing
 * sets it back to 0 where the text's start has it. */
void hv_ElemSetTextFlag(F_ObjHandleT doc, F_ObjHandleT elem);
void hv_ElemClearTextFlag(F_ObjHandleT doc, F_ObjHandleT elem);

#endif
