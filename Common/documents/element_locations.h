/*
 * element_locations.h -- the element location modes and the operations
 * built on them: setting the element selection, inserting text and new
 * elements, retagging, moving an element among its siblings, copying,
 * clearing and converting elements, reading back what is selected, and
 * showing an object.
 *
 * Layer: Common/documents. Calls: platform, every Common layer.
 *
 * The selection is FrameMaker's document property 1494 (element range)
 * and 109 (text range); operations leave it where they last put it.
 */
#ifndef HV_ELEMENT_LOCATIONS_H
#define HV_ELEMENT_LOCATIONS_H

#include "platform/fapi.h"

/* Location modes; 0 means none where a mode is reported. Untagged text
 * takes 3 and 4 as 1 and 2, and 5 and 6 both select its text. */
#define hv_BEFORE_ELEMENT 1
#define hv_AFTER_ELEMENT 2
#define hv_BEGINNING_OF_BRANCH 3
#define hv_END_OF_BRANCH 4
#define hv_SELECT_ELEMENT 5
#define hv_SELECT_CONTENTS 6

/* Selection kinds of hv_DocGetSelectionKind. */
#define hv_SEL_NONE 1
#define hv_SEL_INSERTION_POINT 2
#define hv_SEL_TEXT 3
#define hv_SEL_AT_TEXT 4
#define hv_SEL_ONE_ELEMENT 5
#define hv_SEL_ELEMENTS 6

/* 1 with the range built into *range; 0 (range untouched) without doc or
 * element, or for modes 1 and 2 on an element without parent. A mode
 * outside 1 to 6 leaves the range as it was and returns 1. */
IntT hv_ElemGetLocationRange(F_ObjHandleT doc, F_ObjHandleT elem, IntT mode, F_ElementRangeT *range);
/* The location range of the mode converted to text locations in *out;
 * the parts the mode does not build are converted from none. */
void hv_ElemGetTextLocRange(F_ObjHandleT doc, F_ObjHandleT elem, IntT mode, F_TextRangeT *out);
/* The same for an element whose untagged state (hv_ElemIsUntagged) the
 * caller has read already, so that the tag is read once. */
void hv_ElemGetTextLocRangeAs(F_ObjHandleT doc, F_ObjHandleT elem, IntT mode, IntT untagged, F_TextRangeT *out);
/* Sets the selection only when the mode builds a range (1 to 6). */
IntT hv_ElemSetLocation(F_ObjHandleT doc, F_ObjHandleT elem, IntT mode);
void hv_ElemGetRange(F_ObjHandleT doc, F_ObjHandleT elem, F_ElementRangeT *range);
void hv_ElemSelect(F_ObjHandleT doc, F_ObjHandleT elem);
/* Adds the text at the location of the mode; mode 6 replaces the whole
 * contents (child elements and text alike) by it. 1 when the text went
 * in; 0 when the location cannot be set, FrameMaker refused the text or
 * the old contents could not be taken out, which leaves the old contents
 * as they were. */
IntT hv_ElemInsertText(F_ObjHandleT doc, F_ObjHandleT elem, ConStringT text, IntT mode);
F_ObjHandleT hv_ElemInsertNew(F_ObjHandleT doc, F_ObjHandleT elem, ConStringT tag, IntT mode);
F_ObjHandleT hv_ElemInsertNewAfter(F_ObjHandleT doc, F_ObjHandleT elem, ConStringT tag);
/* 1 when the element took the definition of the tag; 0 without a
 * document, element or such definition, or when FrameMaker refused it
 * (untagged text, a definition of another element type). */
IntT hv_ElemRetag(F_ObjHandleT doc, F_ObjHandleT elem, ConStringT tag);
/* Direction 1 up, else down: the neighbour is copied, pasted on the
 * other side, and then cut where it was. Returns 0 done, 200, 201 or 222,
 * which leaves every element where it was (a refused copy or paste
 * changes nothing; after a refused cut the pasted copy is deleted again);
 * hv_ERR_MOVE_NOT_UNDONE when that deletion was refused too: the
 * neighbour then stands on both sides of the element. */
IntT hv_ElemMoveUpDown(F_ObjHandleT doc, F_ObjHandleT elem, IntT direction);
IntT hv_ElemCopyToClipboard(F_ObjHandleT doc, F_ObjHandleT elem);
void hv_ElemClearContents(F_ObjHandleT doc, F_ObjHandleT elem);
/* Replaces a variable, cross-reference or marker element by its text:
 * the text goes in before it, then the element goes. When the text cannot
 * be inserted the element stays (error 201); when the element cannot be
 * deleted, the text inserted is taken back out (error 201). */
void hv_ElemConvertToText(F_ObjHandleT doc, F_ObjHandleT elem);

F_ObjHandleT hv_ElemGetSelected(F_ObjHandleT docOrBook, IntT mode, IntT graphic);
F_IntsT hv_ElemsGetSelected(F_ObjHandleT doc, IntT mode, IntT graphic);
F_ObjHandleT hv_ElemGetSelectedSingle(F_ObjHandleT doc, IntT elemType, IntT untaggedAllowed);
F_ObjHandleT hv_FrontDocGetSelectedElem(F_ObjHandleT *doc);
IntT hv_ElemGetSelectionLocation(F_ObjHandleT doc, F_ObjHandleT elem);
IntT hv_DocGetSelectionKind(F_ObjHandleT doc);

/* Range records: copy (the destination returned), compare, clear. */
F_ElementRangeT *hv_ElemRangeCopy(F_ElementRangeT *dest, const F_ElementRangeT *src);
F_ElementRangeT *hv_ElemRangeAssign(F_ElementRangeT *dest, const F_ElementRangeT *src);
IntT hv_ElemRangeEquals(const F_ElementRangeT *range, const F_ElementRangeT *other);
IntT hv_ElemRangeIsSame(const F_ElementRangeT *range, const F_ElementRangeT *other);
F_ElementRangeT *hv_ElemRangeClear(F_ElementRangeT *range);

/* Shows the object to the user: the document made active, its page
 * current and the view scrolled to it; an element or a paragraph is
 * selected, a flow's first frame shown. */
void hv_DocShowObject(F_ObjHandleT doc, F_ObjHandleT obj);

#endif
