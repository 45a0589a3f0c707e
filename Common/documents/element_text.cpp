/*
 * element_text.cpp -- element text, search by tag and text, and the
 * colour and change bar of an element's text (see element_text.h).
 *
 * Layer: Common/documents. Calls: platform, every Common layer.
 */
#include "Common/documents/element_text.h"

#include "Common/documents/element_locations.h"
#include "Common/documents/element_tags.h"
#include "Common/documents/element_tests.h"
#include "Common/documents/element_tree.h"
#include "Common/documents/element_walk.h"
#include "Common/text/library_errors.h"
#include "Common/text/library_state.h"
#include "Common/text/strings.h"
#include "Common/text/utf8_text.h"

static void tabs_to_blanks(StringT text)
{
    for (; text && *text; ++text)
        if (*text == hv_FM_TAB)
            *text = ' ';
}

/* The element's range as text locations: mode 5 for the whole element or
 * untagged text, else mode 6. 0 when the range has no beginning object. */
static IntT elem_text_range(F_ObjHandleT doc, F_ObjHandleT elem, IntT whole, F_TextRangeT *tr)
{
    IntT untagged = hv_ElemIsUntagged(doc, elem);
    IntT mode = (whole || untagged) ? hv_SELECT_ELEMENT : hv_SELECT_CONTENTS;
    hv_ElemGetTextLocRangeAs(doc, elem, mode, untagged, tr);
    return tr->beg.objId != 0;
}

/* Characters are counted only past maxChars bytes: a text of no more
 * bytes has no more characters. */
static IntT over_chars(ConStringT text, UIntT bytes, IntT maxChars)
{
    return maxChars > 0 && bytes > (UIntT)maxChars && hv_StrLenChars(text) > maxChars;
}

/* 1 when the reading should stop: over the character maximum (counted in
 * characters, so multi-byte text is not cut short) or the byte cap. */
static IntT reading_full(const hv_TextBuilderT *b, IntT maxChars)
{
    if (b->len > hv_TEXT_MAX_BYTES)
        return 1;
    return over_chars(b->buf, b->len, maxChars);
}

/* The text read, as a new string: "" when nothing was read or memory ran
 * out. */
static StringT take_text(hv_TextBuilderT *b)
{
    StringT text = hv_TextBuilderTake(b);
    return text ? text : hv_StrCopy("");
}

/* Cuts the builder's text to the byte cap, at the start of a character,
 * and to the character maximum, in place; the builder's length spares
 * measuring what it built. Memory having run out, the text is empty and
 * the builder usable again. */
static void cut_in_place(hv_TextBuilderT *b, IntT maxChars)
{
    if (b->failed) {
        b->failed = 0;
        b->len = 0;
        if (b->buf)
            b->buf[0] = '\0';
        return;
    }
    if (!b->buf)
        return;
    if (b->len > hv_TEXT_MAX_BYTES) {
        UIntT keep = (UIntT)hv_Utf8CutLength(b->buf, hv_TEXT_MAX_BYTES);
        b->buf[keep] = '\0';
        b->len = keep;
    }
    if (over_chars(b->buf, b->len, maxChars)) {
        hv_StrTruncateChars(&b->buf, maxChars, -1);
        b->len = F_StrLen(b->buf);
    }
}

/* The text read, as a new string cut as above. */
static StringT take_cut(hv_TextBuilderT *b, IntT maxChars)
{
    cut_in_place(b, maxChars);
    return take_text(b);
}

/* Adds the text of the items (a line break for each paragraph end with
 * the break flag), up to the end of the first paragraph with the
 * first-paragraph flag; stops when the reading is full. */
static void add_items(hv_TextBuilderT *b, const F_TextItemsT *items, IntT firstPgf, IntT maxChars, IntT pgfBreak)
{
    UIntT i;
    for (i = 0; i < items->len; ++i) {
        IntT type = items->val[i].dataType;
        if (type == FTI_PgfEnd && pgfBreak)
            hv_TextBuilderAddChar(b, '\n');
        else if (type == FTI_String)
            hv_TextBuilderAdd(b, items->val[i].u.sdata);
        if (reading_full(b, maxChars) || (type == FTI_PgfEnd && firstPgf == 1))
            break;
    }
}

StringT hv_ElemGetText(F_ObjHandleT doc, F_ObjHandleT elem, IntT firstPgf, IntT maxChars, IntT whole,
                       IntT pgfBreak)
{
    hv_TextBuilderT b = {NULL, 0, 0, 0};
    hv_ElemReadText(doc, elem, firstPgf, maxChars, whole, pgfBreak, &b);
    return take_text(&b);
}

void hv_ElemReadText(F_ObjHandleT doc, F_ObjHandleT elem, IntT firstPgf, IntT maxChars, IntT whole, IntT pgfBreak,
                     hv_TextBuilderT *b)
{
    F_TextRangeT tr;
    F_TextItemsT items;
    b->len = 0;
    b->failed = 0;
    if (b->buf)
        b->buf[0] = '\0';
    if (!hv_CheckDocElem(doc, elem))
        return;
    /* FrameMaker gives an element's text items in one call, where the
     * range below takes four and the untagged test two more. An element
     * of no items (empty, or a table cell whose text stands in the cell)
     * is read through the range, which knows where such text stands. */
    items = F_ApiGetText(doc, elem, FTI_String | FTI_PgfEnd);
    if (items.len > 0) {
        add_items(b, &items, firstPgf, maxChars, pgfBreak);
        F_ApiDeallocateTextItems(&items);
        cut_in_place(b, maxChars);
        return;
    }
    F_ApiDeallocateTextItems(&items);
    if (!elem_text_range(doc, elem, whole, &tr) && F_ApiGetInt(doc, elem, FP_ElementType) == FV_FO_TBL_CELL) {
        F_ObjHandleT cell = F_ApiGetId(doc, elem, FP_Object);
        tr.beg.objId = tr.end.objId = F_ApiGetId(doc, cell, FP_FirstPgf);
        tr.beg.offset = 0;
        tr.end.offset = hv_END_OF_CONTENT;
    }
    if (!tr.beg.objId)
        return;
    if (firstPgf == 1 && tr.end.objId != tr.beg.objId) {
        tr.end.objId = tr.beg.objId;
        tr.end.offset = hv_END_OF_CONTENT;
    }
    items = F_ApiGetTextForRange(doc, &tr, FTI_String | FTI_PgfEnd);
    add_items(b, &items, 0, maxChars, pgfBreak);
    F_ApiDeallocateTextItems(&items);
    cut_in_place(b, maxChars);
}

StringT hv_ElemGetTextNumbered(F_ObjHandleT doc, F_ObjHandleT elem, IntT maxChars, IntT whole, IntT number,
                               IntT tab)
{
    hv_TextBuilderT b = {NULL, 0, 0, 0};
    StringT result;
    F_TextRangeT tr;
    F_TextItemsT items;
    IntT numbered = 0;
    UIntT i;
    if (!hv_CheckDocElem(doc, elem))
        return hv_StrCopy("");
    if (!elem_text_range(doc, elem, whole, &tr))
        return hv_StrCopy("");
    if (tr.end.objId != tr.beg.objId) {
        tr.end.objId = tr.beg.objId;
        tr.beg.offset = 0;
        tr.end.offset = hv_END_OF_CONTENT;
    }
    items = F_ApiGetTextForRange(doc, &tr, FTI_String | FTI_PgfBegin | FTI_PgfEnd);
    for (i = 0; i < items.len; ++i) {
        IntT type = items.val[i].dataType;
        if (number && !numbered &&
            (type == FTI_PgfBegin || type == FTI_PgfEnd || (i == 0 && tr.beg.offset == 0))) {
            /* The number goes in front of whatever was read before it. */
            StringT num = F_ApiGetString(doc, tr.beg.objId, FP_PgfNumber);
            hv_TextBuilderT front = {NULL, 0, 0, 0};
            hv_TextBuilderAdd(&front, num);
            if (b.buf)
                hv_TextBuilderAddBytes(&front, b.buf, b.len);
            front.failed |= b.failed;
            hv_TextBuilderFree(&b);
            b = front;
            F_ApiDeallocateString(&num);
            numbered = 1;
        }
        if (type == FTI_String)
            hv_TextBuilderAdd(&b, items.val[i].u.sdata);
        if (reading_full(&b, maxChars))
            break;
    }
    F_ApiDeallocateTextItems(&items);
    result = take_cut(&b, maxChars);
    if (tab)
        tabs_to_blanks(result);
    return result;
}

StringT hv_ElemGetPrefixText(F_ObjHandleT doc, F_ObjHandleT elem, IntT tab)
{
    hv_TextBuilderT b = {NULL, 0, 0, 0};
    StringT result;
    F_TextRangeT tr;
    F_TextItemsT items;
    IntT inPrefix = 0;
    UIntT i;
    if (!hv_CheckDocElem(doc, elem))
        return hv_StrCopy("");
    tr = F_ApiGetTextRange(doc, elem, FP_TextRange);
    if (!tr.beg.objId)
        return hv_StrCopy("");
    items = F_ApiGetTextForRange(doc, &tr, FTI_String | FTI_ElemPrefixBegin | FTI_ElemPrefixEnd);
    for (i = 0; i < items.len; ++i) {
        IntT type = items.val[i].dataType;
        if (type == FTI_ElemPrefixBegin)
            inPrefix = 1;
        else if (type == FTI_ElemPrefixEnd && inPrefix)
            break;
        else if (type == FTI_String && inPrefix)
            hv_TextBuilderAdd(&b, items.val[i].u.sdata);
        if (reading_full(&b, 0))
            break;
    }
    F_ApiDeallocateTextItems(&items);
    result = take_cut(&b, 0);
    if (tab)
        tabs_to_blanks(result);
    return result;
}

static IntT elem_matches(F_ObjHandleT doc, F_ObjHandleT elem, ConStringT tag, ConStringT text)
{
    IntT match = 1;
    if (!hv_StrIsEmpty(tag)) {
        StringT t = hv_ElemGetTag(doc, elem, 0);
        match = hv_StrEquals(t, tag);
        hv_StrFree(&t);
    }
    if (match) {
        StringT t = hv_ElemGetText(doc, elem, 1, 255, 0, 0);
        match = hv_StrEquals(t, text);
        hv_StrFree(&t);
    }
    return match;
}

F_ObjHandleT hv_ElemFindByTagAndText(F_ObjHandleT doc, F_ObjHandleT start, ConStringT tag, ConStringT text)
{
    F_ObjHandleT cur;
    if (!doc) {
        hv_LastError = hv_ERR_NO_DOC;
        return 0;
    }
    if (!start)
        start = hv_DocGetRootElem(doc, "Main", 0);
    if (!start) {
        hv_LastError = hv_ERR_NO_ELEMENT;
        return 0;
    }
    hv_ElemWalkState.stepCode = hv_WALK_DOWN;
    hv_ElemWalkState.on = 1;
    if (elem_matches(doc, start, tag, text))
        return start;
    for (cur = F_ApiGetId(doc, start, FP_FirstChildElement); cur && cur != start; cur = hv_ElemWalkNext(doc, cur))
        if (hv_ElemWalkState.stepCode != hv_WALK_UP && elem_matches(doc, cur, tag, text))
            return cur;
    return 0;
}

void hv_ElemSetTextColor(F_ObjHandleT doc, F_ObjHandleT elem, F_ObjHandleT color, ConStringT colorName,
                         IntT rangeMode, IntT footnote)
{
    F_TextRangeT tr;
    F_PropValT pv;
    if (!doc || !elem)
        return;
    if (!color)
        color = F_ApiGetNamedObject(doc, FO_Color, colorName);
    if (!color)
        return;
    if (rangeMode == 1 && !footnote) {
        hv_ElemGetTextLocRange(doc, elem, hv_SELECT_CONTENTS, &tr);
    } else if (rangeMode == 1) {
        F_ObjHandleT obj = F_ApiGetId(doc, elem, FP_Object);
        tr.beg.objId = F_ApiGetId(doc, obj, FP_FirstPgf);
        tr.beg.offset = 0;
        tr.end.objId = F_ApiGetId(doc, obj, FP_LastPgf);
        tr.end.offset = hv_END_OF_CONTENT;
    } else {
        tr = F_ApiGetTextRange(doc, elem, FP_TextRange);
    }
    if (F_ApiGetInt(doc, elem, FP_ElementBoundaryDisplay) == 1)
        tr.beg.offset += 1;
    pv = F_ApiGetTextPropVal(doc, &tr.beg, FP_Color);
    pv.propIdent.num = FP_Color;
    pv.propVal.valType = FT_Id;
    pv.propVal.u.ival = (IntT)color;
    F_ApiSetTextPropVal(doc, &tr, &pv);
}

void hv_ElemsSetTextColor(F_ObjHandleT doc, F_ObjHandleT elem, F_ObjHandleT color, ConStringT colorName,
                          IntT rangeMode)
{
    F_ObjHandleT stop, cur;
    IntT walkOn;
    if (!doc || !elem)
        return;
    walkOn = hv_ElemWalkBegin();
    stop = F_ApiGetId(doc, elem, FP_NextSiblingElement);
    if (!stop)
        stop = F_ApiGetId(doc, elem, FP_ParentElement);
    for (cur = elem; cur && cur != stop; cur = hv_ElemWalkNext(doc, cur))
        if (hv_ElemWalkState.stepCode != hv_WALK_UP)
            hv_ElemSetTextColor(doc, cur, color, colorName, rangeMode,
                                F_ApiGetInt(doc, cur, FP_ElementType) == FV_FO_FOOTNOTE);
    hv_ElemWalkEnd(walkOn);
}

void hv_ElemClearTextFlag(F_ObjHandleT doc, F_ObjHandleT elem)
{
    F_TextRangeT tr;
    F_PropValT pv;
    if (!doc || !elem)
        return;
    tr = F_ApiGetTextRange(doc, elem, FP_TextRange);
    pv = F_ApiGetTextPropVal(doc, &tr.beg, FP_Strikethrough);
    if (pv.propVal.valType == FT_Integer && pv.propVal.u.ival == 1) {
        pv.propVal.u.ival = 0;
        F_ApiSetTextPropVal(doc, &tr, &pv);
    }
}

void hv_ElemSetTextFlag(F_ObjHandleT doc, F_ObjHandleT elem)
{
    F_TextRangeT tr;
    F_PropValT pv;
    if (!doc || !elem)
        return;
    tr = F_ApiGetTextRange(doc, elem, FP_TextRange);
    pv = F_ApiGetTextPropVal(doc, &tr.beg, FP_Strikethrough);
    pv.propIdent.num = FP_Strikethrough;
    pv.propVal.valType = FT_Integer;
    pv.propVal.u.ival = 1;
    F_ApiSetTextPropVal(doc, &tr, &pv);
}
