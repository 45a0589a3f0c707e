/*
 * paragraph_split.cpp -- Split Paragraphs Into Elements: the element's
 * text, piece by piece, moved into new elements of its tag inserted
 * before it.
 */
#include "tools/paragraph_split.h"

#include "Common/documents/element_delete.h"
#include "Common/documents/element_locations.h"
#include "Common/documents/element_tags.h"
#include "Common/text/api_errno.h"
#include "Common/text/strings.h"
#include "Common/text/utf8_text.h"
#include "tools/messages.h"

/* Text items that are not text: what the split's strings and paragraph
 * ends would lose or cut in two. */
#define NOT_TEXT_ITEMS                                                                                        \
    (FTI_FrameAnchor | FTI_FnAnchor | FTI_TblAnchor | FTI_MarkerAnchor | FTI_XRefBegin | FTI_VarBegin)

/* 1 when the element holds text alone: no tagged child and no anchored
 * object, table or variable in its text. */
static IntT holds_text_only(F_ObjHandleT doc, F_ObjHandleT elem)
{
    F_ObjHandleT child;
    F_TextItemsT items;
    IntT plain;
    for (child = F_ApiGetId(doc, elem, FP_FirstChildElement); child; child = F_ApiGetId(doc, child, FP_NextSiblingElement))
        if (F_ApiGetId(doc, child, FP_ElementDef))
            return 0;
    items = F_ApiGetText(doc, elem, NOT_TEXT_ITEMS);
    plain = items.len == 0;
    F_ApiDeallocateTextItems(&items);
    return plain;
}

/* The paragraph that holds string item i: the one whose end follows it,
 * else (the element ends inside a paragraph) the one its text ends in. */
static F_ObjHandleT pgf_of_item(const F_TextItemsT *items, UIntT i, F_ObjHandleT lastPgf)
{
    for (; i < items->len; ++i)
        if (items->val[i].dataType == FTI_PgfEnd)
            return (F_ObjHandleT)items->val[i].u.idata;
    return lastPgf;
}

/* The first string the element still holds, as the range it covers in
 * its paragraph (text items count from the paragraph's start, where the
 * element need not begin); its length, 0 when there is none. Read
 * afresh each time: a paste may give the element's loose text another
 * paragraph. */
static IntT first_piece(F_ObjHandleT doc, F_ObjHandleT elem, F_TextRangeT *piece)
{
    F_TextItemsT items = F_ApiGetText(doc, elem, FTI_String | FTI_PgfEnd);
    F_TextRangeT whole = F_ApiGetTextRange(doc, elem, FP_TextRange);
    IntT len = 0;
    for (UIntT i = 0; i < items.len && len == 0; ++i) {
        const F_TextItemT *it = &items.val[i];
        if (it->dataType != FTI_String || (len = hv_StrLenChars(it->u.sdata)) <= 0) {
            len = 0;
            continue;
        }
        piece->beg.objId = piece->end.objId = pgf_of_item(&items, i, whole.end.objId);
        piece->beg.offset = it->offset;
        piece->end.offset = it->offset + len;
    }
    F_ApiDeallocateTextItems(&items);
    return len;
}

/* Moves the first string of the element to the end of the new one:
 * copied, pasted there, and only then taken out of the element, so that
 * a paste FrameMaker refuses leaves the text where it was. A copy whose
 * original cannot be taken out is cleared from the new element again.
 * 1 when the text moved. */
static IntT move_piece(F_ObjHandleT doc, F_ObjHandleT elem, F_ObjHandleT into)
{
    F_TextRangeT piece, pasted;
    IntT len = first_piece(doc, elem, &piece);
    if (len <= 0)
        return 1;
    hv_ApiErrnoClear();
    F_ApiSetTextRange(FV_SessionId, doc, FP_TextSelection, &piece);
    if (!hv_ApiErrnoOk(0))
        return 0;
    F_ApiCopy(doc, 0);
    if (!hv_ApiErrnoOk(0))
        return 0;
    hv_ElemSetLocation(doc, into, hv_END_OF_BRANCH);
    hv_ApiErrnoClear();
    F_ApiPaste(doc, 0);
    if (!hv_ApiErrnoOk(0))
        return 0;
    /* The copy ends the new element's text. */
    pasted = F_ApiGetTextRange(doc, into, FP_TextRange);
    pasted.beg = pasted.end;
    pasted.beg.offset -= len;
    if (first_piece(doc, elem, &piece) == len) {
        F_ApiSetTextRange(FV_SessionId, doc, FP_TextSelection, &piece);
        F_ApiClear(doc, 0);
        if (hv_ApiErrnoOk(0))
            return 1;
    }
    /* The text stands twice now: the new element's copy goes again. */
    hv_ApiErrnoClear();
    F_ApiSetTextRange(FV_SessionId, doc, FP_TextSelection, &pasted);
    F_ApiClear(doc, 0);
    return 0;
}

/* Splits the element; 1 when every piece moved. The text is read once,
 * strings and paragraph ends, to know where a new element begins; each
 * string is then the first one the element still holds. */
static IntT split(F_ObjHandleT doc, F_ObjHandleT elem, ConStringT tag, IntT withEmpty, F_ObjHandleT *first)
{
    F_TextItemsT items = F_ApiGetText(doc, elem, FTI_String | FTI_PgfEnd);
    F_ObjHandleT current = 0;
    IntT needNew = 1, lastWasEnd = 0, ok = 1;
    UIntT i;
    for (i = 0; ok && i < items.len; ++i) {
        const F_TextItemT *it = &items.val[i];
        if (needNew) {
            current = hv_ElemInsertNew(doc, elem, tag, hv_BEFORE_ELEMENT);
            if (!current) {
                ok = 0;
                break;
            }
            if (!*first)
                *first = current;
            needNew = 0;
        }
        if (it->dataType == FTI_String) {
            lastWasEnd = 0;
            if (hv_StrLenChars(it->u.sdata) > 0)
                ok = move_piece(doc, elem, current);
        } else if (it->dataType == FTI_PgfEnd) {
            if (!(lastWasEnd && !withEmpty))
                needNew = 1;
            lastWasEnd = 1;
        }
    }
    F_ApiDeallocateTextItems(&items);
    return ok;
}

/* Gives the new element in the split element's place what the split
 * element carries for others to find it by: its attributes (an Id that
 * cross-references point at), its label and its user string. 1 when
 * FrameMaker took them all. */
static IntT take_over(F_ObjHandleT doc, F_ObjHandleT elem, F_ObjHandleT into)
{
    F_AttributesT attrs = F_ApiGetAttributes(doc, elem);
    StringT label = F_ApiGetString(doc, elem, FP_ContextLabel);
    StringT user = F_ApiGetString(doc, elem, FP_UserString);
    hv_ApiErrnoClear();
    F_ApiSetAttributes(doc, into, &attrs);
    F_ApiSetString(doc, into, FP_ContextLabel, hv_StrOrEmpty(label));
    F_ApiSetString(doc, into, FP_UserString, hv_StrOrEmpty(user));
    F_ApiDeallocateAttributes(&attrs);
    F_ApiDeallocateString(&label);
    F_ApiDeallocateString(&user);
    return hv_ApiErrnoOk(0);
}

/* Takes them back from the new element when the split element stays, so
 * that an Id is never found on two elements. */
static void give_back(F_ObjHandleT doc, F_ObjHandleT elem, F_ObjHandleT from)
{
    F_AttributesT attrs = F_ApiGetAttributes(doc, elem);
    UIntT i;
    for (i = 0; i < attrs.len; ++i)
        F_ApiDeallocateStrings(&attrs.val[i].values);
    F_ApiSetAttributes(doc, from, &attrs);
    F_ApiSetString(doc, from, FP_ContextLabel, "");
    F_ApiSetString(doc, from, FP_UserString, "");
    F_ApiDeallocateAttributes(&attrs);
}

void ar_SplitParagraphsIntoElements(F_ObjHandleT doc, F_ObjHandleT elem, IntT showErrors)
{
    StringT tag;
    F_ObjHandleT first = 0;
    IntT withEmpty, ok;
    if (!doc)
        doc = F_ApiGetId(FV_SessionId, FV_SessionId, FP_ActiveDoc);
    if (doc && !elem)
        elem = hv_ElemGetSelected(doc, 1, 1);
    /* Text alone is no element to split. */
    if (!doc || !elem || !F_ApiGetId(doc, elem, FP_ElementDef)) {
        if (showErrors)
            ar_ShowMessage(ar_SPLIT_NO_TARGET);
        return;
    }
    if (!holds_text_only(doc, elem)) {
        if (showErrors)
            ar_ShowMessage(ar_SPLIT_REFUSED);
        return;
    }
    withEmpty = ar_AskYesNo("Do you want to include empty paragraphs?");
    F_ApiPushClipboard();
    tag = hv_ElemGetTag(doc, elem, 0);
    ok = split(doc, elem, tag, withEmpty, &first);
    hv_StrFree(&tag);
    F_ApiPopClipboard();
    if (ok && first) {
        ok = take_over(doc, elem, first);
        if (!ok)
            give_back(doc, elem, first);
    }
    if (ok) {
        ok = hv_DeleteElement(doc, elem);
        if (!ok && first)
            give_back(doc, elem, first);
    }
    ar_ShowMessage(ok ? "Done." : ar_SPLIT_FAILED);
}
