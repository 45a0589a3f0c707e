/*
 * paragraphs.cpp -- paragraphs and text (see paragraphs.h for
 * the contracts and the choices made where the plain reading fails).
 *
 * Layer: Common/documents. Calls: platform, every Common layer.
 */
#include "Common/documents/paragraphs.h"

#include "Common/documents/session_docs.h"
#include "Common/documents/text_formats.h"
#include "Common/text/api_errno.h"
#include "Common/text/library_state.h"
#include "Common/text/object_kind.h"
#include "Common/text/strings.h"
#include "Common/text/text_builder.h"
#include "Common/text/utf8_text.h"

// Gathers string and line-end items in order. The byte limit is checked after each item is added,
// so the loop stops at the first item that pushes the text past maxBytes. Trimming runs after the
// cut, so a trimmed result can be shorter than the limit.
StringT hv_ObjGetText(F_ObjHandleT doc, F_ObjHandleT obj, IntT maxBytes, IntT lineEnds, IntT trim)
{
    hv_TextBuilderT b = {NULL, 0, 0, 0};
    F_TextItemsT items;
    UIntT i;
    StringT text;
    if (!doc || !obj)
        return hv_StrCopy("");
    items = F_ApiGetText(doc, obj, FTI_String | FTI_LineEnd);
    for (i = 0; i < items.len; ++i) {
        const F_TextItemT *it = &items.val[i];
        if (it->dataType == FTI_LineEnd && lineEnds)
            hv_TextBuilderAddChar(&b, '\n');
        else if (it->dataType == FTI_String && it->u.sdata)
            hv_TextBuilderAdd(&b, it->u.sdata);
        // Example: maxBytes 3 and one item "héllo" (6 bytes, é taking 2). The builder holds 6
        // bytes, the fit keeps "hé" (3 bytes) and no later item is read.
        if (maxBytes >= 0 && b.len > (UIntT)maxBytes) {
            /* Whole characters only: the cut never splits one. */
            b.len = (UIntT)hv_StrUTF8FitBytes(b.buf, maxBytes);
            // The length shrank, so the terminator is written again at the new end.
            b.buf[b.len] = '\0';
            break;
        }
    }
    F_ApiDeallocateTextItems(&items);
    text = hv_TextBuilderTake(&b);
    // A NULL from the builder becomes "", so the caller always gets a string to release.
    if (!text)
        text = hv_StrCopy("");
    if (trim)
        hv_StrTrim(&text);
    return text;
}

// Only the last string item is used to test for "past the text". Example: a single item "abc" at
// offset 0 gives an end of 3. Offset 3 is not past it, so a one-character range is read there and
// returns "" when it holds no string. Offset 4 returns "end".
StringT hv_PgfGetCharAt(F_ObjHandleT doc, F_ObjHandleT pgf, IntT offset)
{
    F_TextItemsT items;
    F_TextRangeT range;
    StringT out;
    IntT past;
    if (!doc || !pgf || offset < 0)
        return hv_StrCopy("");
    items = F_ApiGetText(doc, pgf, FTI_String);
    past = items.len == 0 ||
           items.val[items.len - 1].offset + hv_StrLenChars(items.val[items.len - 1].u.sdata) < offset;
    F_ApiDeallocateTextItems(&items);
    if (past)
        return hv_StrCopy("end");
    range.beg.objId = range.end.objId = pgf;
    range.beg.offset = offset;
    range.end.offset = offset + 1;
    // A range of exactly one character, from offset to offset + 1, inside the same paragraph.
    items = F_ApiGetTextForRange(doc, &range, FTI_String);
    out = hv_StrCopy(items.len > 0 ? items.val[0].u.sdata : "");
    F_ApiDeallocateTextItems(&items);
    return out;
}

/* The first paragraph of a flow, 0 when it has no text frame or none. */
static F_ObjHandleT flow_first_pgf(F_ObjHandleT doc, F_ObjHandleT flow)
{
    F_ObjHandleT frame = flow ? F_ApiGetId(doc, flow, FP_FirstTextFrameInFlow) : 0;
    return frame ? F_ApiGetId(doc, frame, FP_FirstPgf) : 0;
}

/* The flow of a paragraph's text frame, or 0. */
static F_ObjHandleT pgf_flow(F_ObjHandleT doc, F_ObjHandleT pgf)
{
    F_ObjHandleT frame = pgf ? F_ApiGetId(doc, pgf, FP_InTextFrame) : 0;
    return frame ? F_ApiGetId(doc, frame, FP_Flow) : 0;
}

// Without a start, an empty flow name takes the document's main flow from the session, and any
// other name goes through hv_DocGetFlow. Comparisons are exact only when caseFlag is 1; any other
// value ignores case.
F_ObjHandleT hv_PgfFind(F_ObjHandleT doc, F_ObjHandleT start, ConStringT flowName, ConStringT tag, ConStringT text,
                        IntT includeStart, IntT caseFlag)
{
    F_ObjHandleT pgf;
    IntT exact = caseFlag == 1;
    if (!doc)
        return 0;
    if (!start) {
        F_ObjHandleT flow = hv_StrIsEmpty(flowName) ? F_ApiGetId(FV_SessionId, doc, FP_MainFlowInDoc)
                                                    : hv_DocGetFlow(doc, flowName, exact);
        pgf = flow_first_pgf(doc, flow);
    } else
        pgf = includeStart ? start : F_ApiGetId(doc, start, FP_NextPgfInFlow);
    for (; pgf; pgf = F_ApiGetId(doc, pgf, FP_NextPgfInFlow)) {
        IntT match;
        // Both criteria empty: the first paragraph reached matches. When the tag is given, the
        // text is never looked at.
        if (hv_StrIsEmpty(tag) && hv_StrIsEmpty(text))
            return pgf;
        if (hv_StrIsEmpty(tag)) {
            // The whole text is taken without line ends and untrimmed, so spaces in the paragraph
            // must also be in the text for a match.
            StringT whole = hv_ObjGetText(doc, pgf, -1, 0, 0);
            match = hv_StrEqualsFlag(whole, text, exact);
            hv_StrFree(&whole);
        } else {
            StringT fmt = F_ApiGetString(doc, pgf, FP_Name);
            match = hv_StrEqualsFlag(fmt, tag, exact);
            F_ApiDeallocateString(&fmt);
        }
        if (match)
            return pgf;
    }
    return 0;
}

// Follows the next-paragraph links from the first paragraph of the flow's first text frame until a
// paragraph has no next one. An unknown flow or a flow without a frame gives 0.
F_ObjHandleT hv_FlowGetLastPgf(F_ObjHandleT doc, ConStringT flowName, IntT caseFlag)
{
    F_ObjHandleT pgf, next;
    if (!doc)
        return 0;
    pgf = flow_first_pgf(doc, hv_DocGetFlow(doc, flowName, caseFlag == 1));
    while (pgf && (next = F_ApiGetId(doc, pgf, FP_NextPgfInFlow)) != 0)
        pgf = next;
    return pgf;
}

F_ObjHandleT hv_DocGetSelectionFlow(F_ObjHandleT doc)
{
    F_TextRangeT sel;
    F_ObjHandleT obj;
    if (!doc)
        return 0;
    sel = F_ApiGetTextRange(FV_SessionId, doc, FP_TextSelection);
    // Falls back to the selection's end object when the beginning has none. A selection with
    // neither gives 0.
    obj = sel.beg.objId ? sel.beg.objId : sel.end.objId;
    return obj ? pgf_flow(doc, obj) : 0;
}

/* What a new paragraph before the paragraph follows: its previous
 * paragraph; for the first of a cell or footnote, that cell or footnote;
 * for the first of its flow, the flow; 0 (refused) for the first of a
 * chain of its own that belongs to no flow, such as a table title's. */
static F_ObjHandleT predecessor_before(F_ObjHandleT doc, F_ObjHandleT pgf)
{
    // Checked in order: a previous paragraph, then a holding cell or footnote, then the flow. The
    // flow is returned only when this paragraph really is that flow's first, which keeps a title
    // chain from landing at the flow's start.
    F_ObjHandleT prev = F_ApiGetId(doc, pgf, FP_PrevPgfInFlow), holder, flow;
    if (prev)
        return prev;
    holder = F_ApiGetId(doc, pgf, FP_InTextObj);
    if (holder)
        return holder;
    flow = pgf_flow(doc, pgf);
    return flow && flow_first_pgf(doc, flow) == pgf ? flow : 0;
}

F_ObjHandleT hv_PgfInsertNew(F_ObjHandleT doc, F_ObjHandleT pgf, ConStringT tag, ConStringT text, IntT where)
{
    F_ObjHandleT prev, made;
    if (!doc || !pgf)
        return 0;
    // Any value other than hv_PGF_BEFORE puts the new paragraph after pgf, so pgf itself is the
    // object it follows.
    prev = where == hv_PGF_BEFORE ? predecessor_before(doc, pgf) : pgf;
    if (!prev)
        return 0;
    // The new paragraph is made right after prev. Its text is added before the format is applied,
    // so the format covers that text too.
    made = F_ApiNewSeriesObject(doc, FO_Pgf, prev);
    if (!made)
        return 0;
    if (!hv_StrIsEmpty(text)) {
        F_TextLocT at;
        at.objId = made;
        at.offset = 0;
        F_ApiAddText(doc, &at, text);
    }
    hv_PgfApplyPgfFmt(doc, made, tag);
    return made;
}

/* Selects the paragraph from offset 0 to the end of its content. */
static void select_whole(F_ObjHandleT doc, F_ObjHandleT pgf)
{
    F_TextRangeT range;
    range.beg.objId = range.end.objId = pgf;
    range.beg.offset = 0;
    range.end.offset = hv_END_OF_CONTENT;
    F_ApiSetTextRange(FV_SessionId, doc, FP_TextSelection, &range);
}

/* The first paragraph of the cell or footnote holding the paragraph, or
 * of its flow. */
static F_ObjHandleT first_of_container(F_ObjHandleT doc, F_ObjHandleT holder, F_ObjHandleT flow)
{
    if (holder)
        return F_ApiGetId(doc, holder, FP_FirstPgf);
    return flow_first_pgf(doc, flow);
}

// The paste can replace the target paragraph, so its neighbours and container are recorded first
// and the result is found again through them.
F_ObjHandleT hv_PgfCopyToDoc(F_ObjHandleT srcDoc, F_ObjHandleT srcPgf, F_ObjHandleT dstDoc, F_ObjHandleT dstPgf,
                             IntT where)
{
    F_ObjHandleT target = dstPgf, prev, next, holder, flow, result;
    if (!srcDoc || !srcPgf || !dstDoc || !dstPgf)
        return 0;
    if (where == hv_PGF_BEFORE || where == hv_PGF_AFTER) {
        target = hv_PgfInsertNew(dstDoc, dstPgf, "Body", "", where);
        if (!target)
            return 0;
    }
    prev = F_ApiGetId(dstDoc, target, FP_PrevPgfInFlow);
    next = F_ApiGetId(dstDoc, target, FP_NextPgfInFlow);
    holder = F_ApiGetId(dstDoc, target, FP_InTextObj);
    // The flow is looked up only when there is no cell or footnote holder, because
    // first_of_container prefers the holder.
    flow = holder ? 0 : pgf_flow(dstDoc, target);

    select_whole(srcDoc, srcPgf);
    // Clearing the error code first means only this copy's or paste's error is seen by
    // hv_ApiErrnoOk.
    hv_ApiErrnoClear();
    if (F_ApiCopy(srcDoc, 0) != FE_Success || !hv_ApiErrnoOk(0))
        return 0;
    select_whole(dstDoc, target);
    if (F_ApiPaste(dstDoc, 0) != FE_Success || !hv_ApiErrnoOk(0))
        return 0;

    // Example: the target followed paragraph P. After the paste, P's next paragraph is the one
    // holding the copy. With no previous paragraph the next one's previous is used, and with
    // neither the container's first paragraph is used.
    if (prev)
        result = F_ApiGetId(dstDoc, prev, FP_NextPgfInFlow);
    else if (next)
        result = F_ApiGetId(dstDoc, next, FP_PrevPgfInFlow);
    else
        result = first_of_container(dstDoc, holder, flow);
    // When the target was last in its chain, the pasted paragraph end leaves one paragraph after
    // the copy, and that paragraph is deleted.
    if (!next && result) {
        F_ObjHandleT extra = F_ApiGetId(dstDoc, result, FP_NextPgfInFlow);
        if (extra)
            F_ApiDelete(dstDoc, extra);
    }
    return result;
}

void hv_TextReplaceRange(F_ObjHandleT doc, F_ObjHandleT begObj, F_ObjHandleT endObj, IntT begOff, IntT endOff,
                         ConStringT text)
{
    F_TextRangeT range;
    if (!doc)
        return;
    range.beg.objId = begObj;
    range.beg.offset = begOff;
    range.end.objId = endObj;
    // hv_END_OF_CONTENT stands for the end of endObj's text and includes its end mark. It is set
    // first, then read back to step one character in.
    range.end.offset = endOff < 0 ? hv_END_OF_CONTENT : endOff;
    F_ApiSetTextRange(FV_SessionId, doc, FP_TextSelection, &range);
    if (endOff < 0) {
        /* Up to the end of the text, its end mark left out. */
        F_TextRangeT sel = F_ApiGetTextRange(FV_SessionId, doc, FP_TextSelection);
        if (sel.end.objId && sel.end.offset > 0) {
            sel.end.offset -= 1;
            F_ApiSetTextRange(FV_SessionId, doc, FP_TextSelection, &sel);
        }
    }
    // An empty text leaves the range selected and clears nothing.
    if (hv_StrIsEmpty(text))
        return;
    F_ApiClear(doc, 0);
    // The text goes in at the range's beginning, which is where the cleared selection started.
    F_ApiAddText(doc, &range.beg, text);
}

/* FrameMaker's forced line end, a character of the text, and the flag of
 * the line-end items that stand for one. */
#define FORCED_LINE_END '\x09'
#define HARD_LINE_END_FLAG 0x1

/* The paragraph's text as it could be added again: its string items and
 * a forced line end for each hard line end item. */
static StringT text_to_restore(F_ObjHandleT doc, F_ObjHandleT pgf)
{
    hv_TextBuilderT b = {NULL, 0, 0, 0};
    F_TextItemsT items = F_ApiGetText(doc, pgf, FTI_String | FTI_LineEnd);
    UIntT i;
    StringT text;
    for (i = 0; i < items.len; ++i) {
        const F_TextItemT *it = &items.val[i];
        if (it->dataType == FTI_String && it->u.sdata)
            hv_TextBuilderAdd(&b, it->u.sdata);
        else if (it->dataType == FTI_LineEnd && (it->u.idata & HARD_LINE_END_FLAG))
            hv_TextBuilderAddChar(&b, FORCED_LINE_END);
    }
    F_ApiDeallocateTextItems(&items);
    text = hv_TextBuilderTake(&b);
    return text ? text : hv_StrCopy("");
}

// The old text is saved before anything changes so it can be added back if the new text is
// refused. Example: text "" and number 7 make the paragraph read "7".
IntT hv_PgfReplaceText(F_ObjHandleT doc, F_ObjHandleT pgf, ConStringT text, IntT number)
{
    F_TextRangeT sel;
    F_TextLocT at, added;
    StringT old, fresh;
    if (!doc || !pgf)
        return 0;
    old = text_to_restore(doc, pgf);
    select_whole(doc, pgf);
    sel = F_ApiGetTextRange(FV_SessionId, doc, FP_TextSelection);
    // The end mark is left out of the selection so the clear removes the content and keeps the
    // paragraph itself.
    if (sel.end.objId && sel.end.offset > 0) {
        sel.end.offset -= 1;
        F_ApiSetTextRange(FV_SessionId, doc, FP_TextSelection, &sel);
    }
    if (F_ApiClear(doc, 0) != FE_Success) {
        hv_StrFree(&old);
        return 0;
    }
    if (hv_StrIsEmpty(text))
        fresh = hv_StrPrintNew("%d", (int)number);
    else
        fresh = hv_StrCopy(text);
    at.objId = pgf;
    at.offset = 0;
    added = F_ApiAddText(doc, &at, fresh);
    hv_StrFree(&fresh);
    // An empty location from F_ApiAddText counts as a refusal.
    if (!added.objId) {
        /* Refused: the paragraph gets its old text back. */
        if (!hv_StrIsEmpty(old))
            F_ApiAddText(doc, &at, old);
        hv_StrFree(&old);
        return 0;
    }
    hv_StrFree(&old);
    return 1;
}

// The flag is written only when it reads 0. A flag already set, or an element whose text has no
// beginning paragraph, returns 0 and changes nothing.
IntT hv_ElemSetFirstParaFlag(F_ObjHandleT doc, F_ObjHandleT elem)
{
    F_TextRangeT range = F_ApiGetTextRange(doc, elem, FP_TextRange);
    F_ObjHandleT pgf = range.beg.objId;
    if (!pgf || F_ApiGetInt(doc, pgf, FP_PgfMarkedForNamedDestination) != 0)
        return 0;
    F_ApiSetInt(doc, pgf, FP_PgfMarkedForNamedDestination, 1);
    return 1;
}

IntT hv_ParaToggleFlag(F_ObjHandleT doc, F_ObjHandleT obj)
{
    F_ObjHandleT pgf = obj;
    IntT value;
    if (!doc)
        return -1;
    // An element is replaced by the paragraph where its text begins. Any other kind that is not a
    // paragraph gives -1 without touching anything.
    if (hv_KIND_OF(obj) == hv_KIND_ELEMENT)
        pgf = F_ApiGetTextRange(doc, obj, FP_TextRange).beg.objId;
    else if (hv_KIND_OF(obj) != FO_Pgf)
        return -1;
    // Any nonzero change bar becomes 0, and 0 becomes 1.
    value = F_ApiGetInt(doc, pgf, FP_ChangeBar) ? 0 : 1;
    F_ApiSetInt(doc, pgf, FP_ChangeBar, value);
    return value;
}
