/*
 * search.cpp -- rewind, find-next, find-first, match-all, evaluation to
 * strings, the step helpers and the engine's alert (see search.h).
 *
 * Layer: xpath. Calls: platform, Common.
 */
#include "xpath/search.h"

#include "Common/documents/attributes.h"
#include "Common/documents/element_text.h"
#include "Common/documents/element_tree.h"
#include "Common/documents/element_walk.h"
#include "Common/text/lists.h"
#include "Common/text/library_state.h"
#include "Common/text/string_lists.h"
#include "Common/text/strings.h"
#include "Common/text/utf8_text.h"
#include "xpath/axes.h"
#include "xpath/engine.h"
#include "xpath/evaluator.h"
#include "xpath/history_set.h"
#include "xpath/node_table.h"
#include "xpath/params.h"
#include "xpath/tokenizer.h"

ConStringT xpath_SupportEmail = "support@tarnhollow.com";
// Cleared at the start of every xpath_MatchAll and set to 1 when a pass finds more matches than
// its room allows, so after the call it tells a cut list from a complete one.
IntT xpath_MatchAllTruncated = 0;

#define XPATH_ALERT_HEADER "--> XPath Engine Message <--\n\n"
#define XPATH_EVAL_TEXT_MAX 1000

IntT xpath_Alert(ConStringT message)
{
    static char text[XPATH_ALERT_BUFFER];
    // The header's length is where the message starts, and each copy is cut to the room left, so
    // an overlong message loses its end, not the header.
    IntT head = (IntT)F_StrLen(XPATH_ALERT_HEADER);
    hv_StrCopyCut(text, XPATH_ALERT_BUFFER, XPATH_ALERT_HEADER);
    hv_StrCopyCut(text + head, XPATH_ALERT_BUFFER - head, message);
    return F_ApiAlert(text, FF_ALERT_CONTINUE_WARN);
}

// A handle that is not a sequence is left alone and gives 0; the parameters are restored only when
// restoreParams is exactly 1.
IntT xpath_Rewind(IntT seq, IntT restoreParams)
{
    if (!xpath_IsSequence(seq))
        return 0;
    xpath_ResetSubtree(seq, 1, restoreParams == 1);
    return 1;
}

/* Rewinds with restore, then puts the parameters set now in place. */
static void rewind_with_params(IntT seq)
{
    if (xpath_Rewind(seq, 1))
        xpath_ApplyParams(NULL, seq);
}

// Goes on from wherever the sequence stopped, without rewinding, so repeated calls give successive
// matches; the match's document and attribute index are not returned.
F_ObjHandleT xpath_FindNext(F_ObjHandleT doc, F_ObjHandleT context, IntT seq, F_ObjHandleT flow)
{
    return hv_FindNextNodeWithXpath(doc, seq, context, flow, NULL, NULL);
}

F_ObjHandleT xpath_FindFirst(F_ObjHandleT doc, F_ObjHandleT context, ConStringT expression, F_ObjHandleT *outDoc,
                             IntT *outAttrIndex, IntT reportFlag)
{
    IntT seq = xpath_Parse(expression, reportFlag);
    // Codes from XPATH_FIRST_ERROR_CODE up are parse errors, not sequences.
    if (seq >= XPATH_FIRST_ERROR_CODE)
        return 0;
    rewind_with_params(seq);
    F_ObjHandleT matchDoc = 0;
    IntT attr = -1;
    F_ObjHandleT elem = hv_FindNextNodeWithXpath(doc, seq, context, 0, &matchDoc, &attr);
    // The outputs are written only on a match, so on none the caller's values stay as they were.
    if (elem) {
        if (outDoc)
            *outDoc = matchDoc;
        if (outAttrIndex)
            *outAttrIndex = attr;
    }
    return elem;
}

/* ---- Steps of the top-level path -------------------------------------- */

IntT xpath_SeqFirstAxis(IntT seq)
{
    if (!xpath_IsSequence(seq))
        return 0;
    // The sequence's first grandchild is the first step of its top-level path; without a sequence
    // or a step the axis is 0.
    xpath_Node *step = xpath_NodeAt(xpath_NavigateNode(seq, XPATH_NAV_FIRST_GRANDCHILD));
    return step ? (IntT)step->axis : 0;
}

IntT xpath_SeqLastStep(IntT seq)
{
    return xpath_IsSequence(seq) ? xpath_NavigateNode(seq, XPATH_NAV_LAST_GRANDCHILD) : 0;
}

IntT xpath_GetLastStepAxis(ConStringT expression, IntT seq, IntT reportFlag)
{
    // A non-empty expression is parsed and replaces seq; an empty one keeps the given sequence.
    if (!hv_StrIsEmpty(expression))
        seq = xpath_Parse(expression, reportFlag);
    xpath_Node *step = xpath_NodeAt(xpath_SeqLastStep(seq));
    return step ? (IntT)step->axis : 0;
}

/* ---- Match-all ---------------------------------------------------------- */

static IntT is_flow_axis(IntT axis)
{
    // Both range tests rely on those axes having consecutive codes.
    return axis >= XPATH_AXIS_FLOW_ANY && axis <= XPATH_AXIS_FLOW_REF;
}

static IntT is_book_or_file_axis(IntT axis)
{
    return axis >= XPATH_AXIS_FMBOOK && axis <= XPATH_AXIS_FMFILE;
}

static void too_broad(IntT seq)
{
    xpath_Node *s = xpath_NodeAt(seq);
    char expr[1024];
    hv_StrCopyCut(expr, (IntT)sizeof expr, s ? s->exprText : "");
    F_Sprintf(hv_MsgBuffer, sizeof hv_MsgBuffer,
              "The following XPath expression is too broad and has exceeded the maximum number of matches allowed in your preferences (%d): \n\n%s\n\nTry to make the expression more specific so that it matches a smaller node set.\n\nIf you feel you have received this message in error, please contact Tarnhollow at %s. Error function: xpath_MatchAll()",
              (int)xpath_MaxMatches, expr, xpath_SupportEmail);
    xpath_Alert(hv_MsgBuffer);
}

IntT xpath_MatchAll(F_ObjHandleT doc, F_ObjHandleT context, IntT startAttrIndex, IntT seq, F_ObjHandleT flowMode,
                    F_IntsT *elems, F_IntsT *attrIndexes, F_IntsT *docs)
{
    F_IntsT attrs = {0, NULL}, found = {0, NULL};
    xpath_HistorySetT *seen = NULL;
    xpath_MatchAllTruncated = 0;
    if (elems)
        hv_IntsInit(elems, 0, 1);
    if (attrIndexes)
        hv_IntsInit(attrIndexes, 0, 1);
    if (docs)
        hv_IntsInit(docs, 0, 1);
    if (!elems || !xpath_IsSequence(seq))
        return 1;
    IntT axis = xpath_SeqFirstAxis(seq);
    // Root, book, file and flow axes start without a context element; only the file axis may also
    // run without a document.
    IntT needsNoContext = axis == XPATH_AXIS_ROOT || axis == XPATH_AXIS_FMBOOK || axis == XPATH_AXIS_FMFILE ||
                          is_flow_axis(axis);
    if ((!doc && axis != XPATH_AXIS_FMFILE) || (!context && !needsNoContext))
        return 1;

    // The walk state is saved here and restored just before returning, so the caller's walk is
    // unchanged.
    hv_ElemWalkPushState();
    hv_ElemWalkState.stepCode = hv_WALK_UP;
    hv_ElemWalkState.on = 1;
    F_ObjHandleT flow;
    // With a context, or a book, file or flow axis, one search covers everything and runs with
    // flow 0; otherwise flowMode picks the first flow (every flow, one pass each), the main flow,
    // or the flow handle it holds.
    IntT onePass = context || is_book_or_file_axis(axis) || is_flow_axis(axis);
    if (onePass)
        flow = 0;
    else if (flowMode == XPATH_EVERY_FLOW)
        flow = F_ApiGetId(FV_SessionId, doc, FP_FirstFlowInDoc);
    else if (flowMode == XPATH_MAIN_FLOW)
        flow = F_ApiGetId(FV_SessionId, doc, FP_MainFlowInDoc);
    else
        flow = flowMode;
    /* One pass gives each match once (the sequence's history sees to
     * that); only the passes over every flow need a set of their own. */
    IntT manyPasses = !onePass && flowMode == XPATH_EVERY_FLOW;
    /* Nothing runs between the searches of one match-all but the engine. */
    xpath_HoldTags(1);
    do {
        F_ObjHandleT passFlow = onePass ? 0 : flow;
        // A pass over a flow runs only when that flow has a highest-level element.
        if (context || needsNoContext || F_ApiGetId(doc, passFlow, FP_HighestLevelElement)) {
            // Each pass starts the sequence afresh but keeps its parameters, then starts from the
            // given attribute index.
            xpath_Rewind(seq, 0);
            xpath_NodeAt(seq)->attrIndex = startAttrIndex;
            /* The lists take up to the most matches; the first match always
             * goes in, and one distinct match more tells a truncated result
             * from a complete one. */
            IntT len = (IntT)elems->len;
            // With xpath_MaxMatches 100: 40 matches so far leave room 60, and 100 leave 0; with
            // xpath_MaxMatches 0 and no match yet the room is raised from 0 to 1, so the first
            // match still goes in.
            IntT room = len > 0 && len >= xpath_MaxMatches ? 0 : xpath_MaxMatches - len;
            if (room < 1 && len == 0)
                room = 1;
            if (xpath_FindNextNodes(doc, seq, context, passFlow, room, manyPasses ? &seen : NULL, elems, &attrs,
                                    &found))
                xpath_MatchAllTruncated = 1;
        }
        // Loops to the next flow only for every-flow passes that were not cut short.
        if (xpath_MatchAllTruncated || onePass || flowMode != XPATH_EVERY_FLOW)
            break;
        flow = F_ApiGetId(doc, flow, FP_NextFlowInDoc);
    } while (flow);
    xpath_HoldTags(0);
    if (xpath_MatchAllTruncated)
        too_broad(seq);
    xpath_HistorySetFree(&seen);
    // The lists built are handed over in place of the empty ones set up at the start; a list the
    // caller did not ask for is released.
    if (attrIndexes) {
        F_ApiDeallocateInts(attrIndexes);
        *attrIndexes = attrs;
    } else {
        F_ApiDeallocateInts(&attrs);
    }
    if (docs) {
        F_ApiDeallocateInts(docs);
        *docs = found;
    } else {
        F_ApiDeallocateInts(&found);
    }
    hv_ElemWalkPopState();
    return 1;
}

// Matches the main flow only, without attribute indexes, and returns how many elements matched (0
// when the expression does not parse).
IntT xpath_MatchAllFromText(F_IntsT *elems, F_ObjHandleT doc, F_ObjHandleT context, ConStringT expression,
                            F_IntsT *docs, IntT reportFlag)
{
    if (elems)
        hv_IntsInit(elems, 0, 1);
    if (docs)
        hv_IntsInit(docs, 0, 1);
    IntT seq = xpath_Parse(expression, reportFlag);
    if (!elems || !xpath_IsSequence(seq))
        return 0;
    rewind_with_params(seq);
    xpath_MatchAll(doc, context, -1, seq, XPATH_MAIN_FLOW, elems, NULL, docs);
    return (IntT)elems->len;
}

IntT xpath_EvalToStrings(F_StringsT *out, F_ObjHandleT doc, F_ObjHandleT context, F_ObjHandleT flow,
                         ConStringT expression, IntT reportFlag)
{
    F_IntsT elems = {0, NULL}, attrs = {0, NULL}, docs = {0, NULL};
    if (!out)
        return 0;
    hv_StringsInit(out, 0, 1);
    // Without a context the search starts at the root element hv_DocGetRootElem gives for "Main"
    // and the flow.
    if (!context)
        context = hv_DocGetRootElem(doc, "Main", flow);
    IntT seq = xpath_Parse(expression, reportFlag);
    if (!xpath_IsSequence(seq))
        return 0;
    rewind_with_params(seq);
    xpath_MatchAll(doc, context, -1, seq, XPATH_MAIN_FLOW, &elems, &attrs, &docs);
    for (UIntT i = 0; i < elems.len; ++i) {
        StringT value = NULL;
        F_ObjHandleT d = (F_ObjHandleT)docs.val[i], e = (F_ObjHandleT)elems.val[i];
        // An attribute match gives that attribute's value; an element match gives its text up to
        // the first paragraph's end, at most XPATH_EVAL_TEXT_MAX characters.
        if (attrs.val[i] >= 0)
            hv_AttrGetValueAt(d, e, attrs.val[i], &value);
        else
            value = hv_ElemGetText(d, e, 1, XPATH_EVAL_TEXT_MAX, 0, 0);
        // A missing value is pushed as an empty string, so out keeps one string per match, in
        // match order.
        hv_StringsPush(out, hv_StrOrEmpty(value));
        hv_StrFree(&value);
    }
    F_ApiDeallocateInts(&elems);
    F_ApiDeallocateInts(&attrs);
    F_ApiDeallocateInts(&docs);
    // The count of strings equals the count of matches.
    return (IntT)out->len;
}
