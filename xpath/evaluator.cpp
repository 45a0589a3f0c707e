/*
 * evaluator.cpp -- hv_FindNextNodeWithXpath: the walk of a sequence's
 * steps, predicates and operands that produces one match per call (see
 * evaluator.h).
 *
 * Layer: xpath. Calls: platform, Common.
 *
 * A path is a chain of steps, each a generator over its axis: a step asks
 * its axis for the next candidate after its last result, keeps the first
 * one its predicates accept, and hands it on as the next step's context;
 * a step that is spent sends the walk back to the step before it. A
 * predicate runs its operands to a verdict (xpath_EvalPredicate), asking
 * a path operand for further matches until a pair compares true. Nodes
 * are always reached through their index: node pointers are not kept
 * across calls that could grow the table.
 */
#include "xpath/evaluator.h"

#include "Common/documents/element_tests.h"
#include "Common/documents/element_tree.h"
#include "Common/documents/element_walk.h"
#include "Common/documents/open_save_close.h"
#include "Common/documents/session_docs.h"
#include "Common/system/paths.h"
#include "Common/text/library_errors.h"
#include "Common/text/lists.h"
#include "Common/text/object_kind.h"
#include "Common/text/strings.h"
#include "xpath/axes.h"
#include "xpath/element_moves.h"
#include "xpath/engine.h"
#include "xpath/history_set.h"
#include "xpath/node_table.h"
#include "xpath/positions.h"
#include "xpath/predicates.h"
#include "xpath/search.h"
#include "xpath/tokenizer.h"

/* One call's run: its sequence (whose line table keeps the positions
 * counted) and whether an internal error (already alerted) ends it. The
 * moves it makes are counted in element_moves.h. */
typedef struct {
    IntT seq;
    IntT failed;
} xpath_RunT;

/* Where an operand's paths start: the candidate the predicate judges. */
typedef struct {
    F_ObjHandleT elem;
    IntT attrIndex;
    F_ObjHandleT doc;
    F_ObjHandleT flowRoot;
} xpath_ContextT;

static void fail(xpath_RunT *run, ConStringT message)
{
    if (!run->failed)
        xpath_Alert(message);
    run->failed = 1;
}

static F_ObjHandleT root_or_none(F_ObjHandleT doc, F_ObjHandleT obj)
{
    F_ObjHandleT root = obj ? F_ApiGetId(doc, obj, FP_HighestLevelElement) : 0;
    return root ? root : XPATH_NO_FLOW_ROOT;
}

static void start_step(IntT step, F_ObjHandleT context, IntT attrIndex, F_ObjHandleT doc, F_ObjHandleT flowRoot)
{
    xpath_Node *s = xpath_NodeAt(step);
    s->contextElem = s->currentElem = context;
    s->attrIndex = attrIndex;
    s->startDoc = s->docId = doc;
    s->flowRoot = flowRoot;
    s->firstVisit = 1;
    s->matchCount = 0;
}

/* What a step's current result hands to the next step (and to its own
 * predicates' paths): the element (0, the virtual root, after the root
 * and flow steps), its attribute index, document and flow root. */
static void pass_on(IntT step, xpath_ContextT *out)
{
    xpath_Node *s = xpath_NodeAt(step);
    out->elem = s->currentElem;
    out->attrIndex = s->attrIndex;
    out->doc = s->docId;
    out->flowRoot = s->flowRoot;
    switch (s->axis) {
    case XPATH_AXIS_ROOT:
        out->elem = 0;
        break;
    case XPATH_AXIS_FLOW_ANY:
    case XPATH_AXIS_FLOW_BODY:
    case XPATH_AXIS_FLOW_MASTER:
    case XPATH_AXIS_FLOW_REF:
        out->flowRoot = root_or_none(s->docId, s->currentElem);
        out->elem = 0;
        break;
    case XPATH_AXIS_FMCOMP:
        out->flowRoot = root_or_none(s->docId, s->docId);
        break;
    case XPATH_AXIS_FMBOOK:
    case XPATH_AXIS_FMCHAP:
    case XPATH_AXIS_FMFILE:
        out->flowRoot = s->currentElem;
        break;
    default:
        break;
    }
}

static F_ObjHandleT step_fmbook(F_ObjHandleT doc, F_ObjHandleT *docOut)
{
    F_ObjHandleT book = hv_KIND_OF(doc) == hv_KIND_BOOK ? doc : hv_DocGetBook(doc);
    F_ObjHandleT root = book ? F_ApiGetId(book, book, FP_HighestLevelElement) : 0;
    if (!root)
        return XPATH_SPENT;
    *docOut = book;
    return root;
}

static F_ObjHandleT step_fmcomp(F_ObjHandleT doc, F_ObjHandleT *docOut)
{
    F_ObjHandleT book = 0;
    F_ObjHandleT elem = hv_DocGetBookComponentElem(doc, "", &book);
    if (!elem || !book)
        return XPATH_SPENT;
    *docOut = book;
    return elem;
}

static F_ObjHandleT step_fmchap(F_ObjHandleT book, F_ObjHandleT bookElem, F_ObjHandleT *docOut)
{
    if (hv_KIND_OF(book) != hv_KIND_BOOK || bookElem < XPATH_MIN_OBJECT_ID)
        return XPATH_SPENT;
    F_ObjHandleT doc = hv_BookGetComponentDoc(book, 0, bookElem, xpath_MayOpenDocs == 1, 1, 1, 0, NULL);
    F_ObjHandleT root = doc ? hv_DocGetRootElem(doc, "Main", 0) : 0;
    if (!root)
        return XPATH_SPENT;
    *docOut = doc;
    return root;
}

/* The file an "fmfile::" step names: open already (partial path match,
 * books too), or opened as given, or opened relative to the folder of
 * the document in force. Documents it opens stay open. */
static F_ObjHandleT step_fmfile(F_ObjHandleT doc, ConStringT name, F_ObjHandleT *docOut)
{
    F_ObjHandleT file = hv_DocFind(name, 1, 1);
    if (!file && xpath_MayOpenDocs == 1) {
        file = hv_DocOpenArg5Off(name, hv_OPEN_SHOWN);
        if (!file && doc) {
            StringT absolute = NULL;
            hv_PathMakeAbsolute(name, doc, "", &absolute, 0);
            if (!hv_StrIsEmpty(absolute))
                file = hv_DocOpenArg5Off(absolute, hv_OPEN_SHOWN);
            hv_StrFree(&absolute);
        }
    }
    F_ObjHandleT root = file ? hv_DocGetRootElem(file, "Main", 0) : 0;
    if (!root)
        return XPATH_SPENT;
    *docOut = file;
    return root;
}

static IntT flow_page_kind(IntT axis)
{
    switch (axis) {
    case XPATH_AXIS_FLOW_BODY: return 5;
    case XPATH_AXIS_FLOW_MASTER: return 6;
    case XPATH_AXIS_FLOW_REF: return 7;
    default: return -1;
    }
}

/* The step's next candidate from its axis, stored as its current result;
 * XPATH_SPENT when there is none. The root step's one candidate is the
 * virtual root, 0. */
static F_ObjHandleT call_axis(xpath_RunT *run, IntT step)
{
    xpath_Node *s = xpath_NodeAt(step);
    IntT axis = (IntT)s->axis;
    F_ObjHandleT doc = s->startDoc, ctx = s->contextElem, cur = s->currentElem, fr = s->flowRoot;
    F_ObjHandleT docOut = doc, res;
    IntT fv = s->firstVisit, attr = -1;
    ConStringT test = s->nodeTest;
    s->firstVisit = 0;
    if (xpath_AxisYieldsOnce(axis) && !fv)
        return XPATH_SPENT;
    switch (axis) {
    case XPATH_AXIS_ROOT: res = 0; break;
    case XPATH_AXIS_SELF:
        res = xpath_StepSelf(doc, ctx, test, step);
        attr = s->attrIndex;
        break;
    case XPATH_AXIS_CHILD: res = xpath_StepChild(doc, ctx, cur, fr, test); break;
    case XPATH_AXIS_DESCENDANT:
    case XPATH_AXIS_DESCENDANT_OR_SELF:
        res = xpath_StepDescendant(doc, ctx, cur, fr, test, axis == XPATH_AXIS_DESCENDANT_OR_SELF, fv);
        break;
    case XPATH_AXIS_PARENT: res = xpath_StepAncestor(doc, cur, test, 0, fv, 1); break;
    case XPATH_AXIS_ANCESTOR:
    case XPATH_AXIS_ANCESTOR_OR_SELF:
        res = xpath_StepAncestor(doc, cur, test, axis == XPATH_AXIS_ANCESTOR_OR_SELF, fv, 0);
        break;
    case XPATH_AXIS_PRECEDING: res = xpath_StepPrecedingFollowing(doc, ctx, cur, test, fv, 1, 0); break;
    case XPATH_AXIS_FOLLOWING: res = xpath_StepPrecedingFollowing(doc, ctx, cur, test, fv, 2, 0); break;
    case XPATH_AXIS_FOLLOWING_SIBLING: res = xpath_StepPrecedingFollowing(doc, ctx, cur, test, fv, 2, 1); break;
    case XPATH_AXIS_PRECEDING_SIBLING: res = xpath_StepPrecedingSibling(doc, cur, test); break;
    case XPATH_AXIS_ATTRIBUTE:
        attr = s->attrIndex;
        res = xpath_StepAttribute(doc, cur, test, &attr);
        break;
    case XPATH_AXIS_FMPROP: res = xpath_StepFmProp(doc, ctx, test, step); break;
    case XPATH_AXIS_FMBOOK: res = step_fmbook(doc, &docOut); break;
    case XPATH_AXIS_FMCOMP: res = step_fmcomp(doc, &docOut); break;
    case XPATH_AXIS_FMCHAP: res = step_fmchap(doc, cur, &docOut); break;
    case XPATH_AXIS_FMFILE: {
        StringT name = hv_StrCopy(test);   /* opening may grow nothing, but keep no pointer into a node */
        res = step_fmfile(doc, name, &docOut);
        hv_StrFree(&name);
        break;
    }
    default: res = xpath_StepFlow(doc, cur, test, flow_page_kind(axis)); break;
    }
    if (xpath_MovesExhausted()) {
        fail(run, XPATH_MSG_ENDLESS_LOOP);
        return XPATH_SPENT;
    }
    if (res == 0 && axis != XPATH_AXIS_ROOT)
        res = XPATH_SPENT;   /* a step that could not run has no candidate */
    if (res == XPATH_SPENT)
        return XPATH_SPENT;
    s = xpath_NodeAt(step);
    s->currentElem = res;
    s->attrIndex = attr;
    s->docId = docOut;
    s->matchCount++;
    return res;
}

static IntT next_path(xpath_RunT *run, IntT path);
static IntT eval_condition(xpath_RunT *run, IntT node, const xpath_ContextT *ctx, IntT fresh);

/* Written by hand: position() and last() set one for every candidate,
 * and a formatted print costs more than the rest of a short predicate. */
static void set_value(IntT node, IntT number)
{
    char text[16], *at = text + sizeof text;
    UIntT magnitude = number < 0 ? 0u - (UIntT)number : (UIntT)number;
    *--at = '\0';
    do {
        *--at = (char)('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude);
    if (number < 0)
        *--at = '-';
    xpath_SetNodeText(&xpath_NodeAt(node)->value, at);
}

/* position() and last() of the nearest step at or above the node. */
static void eval_position(xpath_RunT *run, IntT node, IntT isLast)
{
    IntT step = xpath_NavigateNode(node, XPATH_NAV_ENCLOSING_STEP);
    if (!step) {
        fail(run, isLast ? XPATH_MSG_LAST : XPATH_MSG_POSITION);
        return;
    }
    IntT n = xpath_StepPosition(step, isLast, &xpath_NodeAt(run->seq)->lines);
    if (xpath_MovesExhausted())
        fail(run, XPATH_MSG_ENDLESS_LOOP);
    set_value(node, n);
}

/* Runs one operand (not a TERM) to its next result. fresh: the operand's
 * subtree was reset and nothing has run in it since. */
static void run_value(xpath_RunT *run, IntT op, const xpath_ContextT *ctx, IntT fresh)
{
    switch (xpath_NodeAt(op)->type) {
    case XPATH_NODE_HANDLERS:
        if (xpath_NodeAt(op)->matchElem == XPATH_NOT_STARTED || xpath_NodeAt(op)->matchElem == 0) {
            xpath_Node *p = xpath_NodeAt(op);
            p->contextElem = ctx->elem;
            p->attrIndex = ctx->attrIndex;
            p->startDoc = ctx->doc;
            p->flowRoot = ctx->flowRoot;
            p->matchElem = XPATH_NOT_STARTED;
        }
        next_path(run, op);
        break;
    case XPATH_POSITION: eval_position(run, op, 0); break;
    case XPATH_LAST: eval_position(run, op, 1); break;
    case XPATH_CONTAINS:
    case XPATH_CONTAINS_CI:
    case XPATH_STARTS_WITH:
    case XPATH_STARTS_WITH_CI:
    case XPATH_NOT:
        eval_condition(run, op, ctx, fresh);
        break;
    default:
        break;
    }
}

/* Runs a child of a PREDICATE or function (a TERM runs its operand) and
 * copies its result into the node's operands; fresh as for run_value. */
static void run_child(xpath_RunT *run, IntT node, IntT child, const xpath_ContextT *ctx, IntT fresh)
{
    if (xpath_NodeAt(child)->type == XPATH_TERM) {
        IntT op = xpath_NodeAt(child)->firstChild;
        if (op) {
            run_value(run, op, ctx, fresh);
            xpath_CopyOperand(child, op);
        }
    } else {
        run_value(run, child, ctx, fresh);
    }
    xpath_CopyOperand(node, child);
}

/* The verdict (true 2 or false 1) of a PREDICATE, a function or not()
 * for the context; 0 after an internal error. Its value becomes "true"
 * or "false". Everything below the node starts from a reset; fresh says
 * the caller's reset of its own subtree did that already (a function as
 * the first operand of a predicate), which would otherwise be done twice
 * for every candidate. */
static IntT eval_condition(xpath_RunT *run, IntT node, const xpath_ContextT *ctx, IntT fresh)
{
    if (!fresh)
        xpath_ResetSubtree(node, 1, 0);
    IntT first = xpath_NodeAt(node)->firstChild;
    IntT second = xpath_NodeAt(node)->lastChild != first ? xpath_NodeAt(node)->lastChild : 0;
    if (!first) {
        fail(run, XPATH_MSG_PREDICATE_FAILED);
        return 0;
    }
    IntT verdict;
    run_child(run, node, first, ctx, 1);
    if (xpath_NodeAt(node)->type == XPATH_NOT)
        verdict = xpath_EvalNot(node);
    else
        verdict = xpath_EvalPredicate(ctx->doc, node, first);
    while (!run->failed) {
        if (verdict == XPATH_VERDICT_TRUE || verdict == XPATH_VERDICT_FALSE) {
            xpath_SetNodeText(&xpath_NodeAt(node)->value, verdict == XPATH_VERDICT_TRUE ? "true" : "false");
            return verdict;
        }
        IntT child, childFresh = 0;
        if (verdict == XPATH_VERDICT_NEXT_FIRST) {
            child = first;
        } else if (verdict == XPATH_VERDICT_START_SECOND && second) {
            xpath_ResetSubtree(second, 1, 0);
            child = second;
            childFresh = 1;
        } else if (verdict == XPATH_VERDICT_NEXT_SECOND && second) {
            child = second;
        } else {
            break;
        }
        run_child(run, node, child, ctx, childFresh);
        verdict = xpath_EvalPredicate(ctx->doc, node, child);
    }
    fail(run, XPATH_MSG_PREDICATE_FAILED);
    return 0;
}

/* 1 when the step's predicates accept its current result: left to right,
 * AND stopping at the first false, OR at the first true. */
static IntT accept_candidate(xpath_RunT *run, IntT step)
{
    IntT isOr = xpath_NodeAt(step)->predLogic == XPATH_LOGIC_OR;
    IntT pred = xpath_NodeAt(step)->firstChild;
    if (!pred)
        return 1;
    xpath_ContextT ctx;
    pass_on(step, &ctx);
    for (; pred && !run->failed; pred = xpath_NodeAt(pred)->nextSibling) {
        IntT verdict = eval_condition(run, pred, &ctx, 0);
        if (run->failed)
            return 0;
        if (isOr && verdict == XPATH_VERDICT_TRUE)
            return 1;
        if (!isOr && verdict == XPATH_VERDICT_FALSE)
            return 0;
    }
    return !isOr && !run->failed;
}

/* The step's next candidate that its predicates accept, or XPATH_SPENT. */
static F_ObjHandleT run_step(xpath_RunT *run, IntT step)
{
    for (;;) {
        if (xpath_StepPositionsSpent(step, &xpath_NodeAt(run->seq)->lines))
            return XPATH_SPENT;
        F_ObjHandleT res = call_axis(run, step);
        if (run->failed || res == XPATH_SPENT)
            return XPATH_SPENT;
        if (accept_candidate(run, step))
            return res;
        if (run->failed)
            return XPATH_SPENT;
    }
}

/* The path's next match into its match fields: 1, or 0 when it is spent
 * (its match is then XPATH_SPENT). */
static IntT next_path(xpath_RunT *run, IntT path)
{
    if (xpath_NodeAt(path)->matchElem == XPATH_SPENT)
        return 0;
    IntT first = xpath_NodeAt(path)->firstChild, last = xpath_NodeAt(path)->lastChild, at;
    if (!first)
        return 0;
    if (xpath_NodeAt(path)->matchElem == XPATH_NOT_STARTED) {
        xpath_Node *p = xpath_NodeAt(path);
        start_step(first, p->contextElem, p->attrIndex, p->startDoc, p->flowRoot);
        at = first;
    } else {
        at = last;
    }
    for (;;) {
        F_ObjHandleT res = run_step(run, at);
        if (run->failed) {
            xpath_NodeAt(path)->matchElem = XPATH_SPENT;
            return 0;
        }
        if (res == XPATH_SPENT) {
            xpath_NodeAt(at)->currentElem = XPATH_SPENT;
            xpath_NodeAt(at)->firstVisit = 1;
            if (at == first) {
                xpath_NodeAt(path)->matchElem = XPATH_SPENT;
                xpath_NodeAt(path)->matchAttrIndex = -1;
                return 0;
            }
            at = xpath_NodeAt(at)->prevSibling;
            continue;
        }
        if (at == last) {
            xpath_Node *p = xpath_NodeAt(path), *s = xpath_NodeAt(at);
            p->matchElem = s->currentElem;
            p->matchAttrIndex = s->attrIndex;
            p->matchDoc = s->docId;
            return 1;
        }
        xpath_ContextT next;
        pass_on(at, &next);
        at = xpath_NodeAt(at)->nextSibling;
        start_step(at, next.elem, next.attrIndex, next.doc, next.flowRoot);
    }
}

void xpath_CopyOperand(IntT node, IntT child)
{
    xpath_Node *n = xpath_NodeAt(node), *c = xpath_NodeAt(child);
    if (!n || !c)
        return;
    IntT elem, attr, fmProp;
    UIntT doc;
    ConStringT value;
    if (c->type == XPATH_TERM) {
        elem = c->leftElem;
        attr = c->leftAttrIndex;
        fmProp = c->leftFmProp;
        doc = c->leftDoc;
        value = c->leftValue;
    } else if (c->type == XPATH_NODE_HANDLERS) {
        elem = (IntT)c->matchElem;
        attr = c->matchAttrIndex;
        fmProp = c->fmPropCode;
        doc = c->matchDoc;
        value = "";
    } else {
        elem = 0;
        attr = -1;
        fmProp = -1;
        doc = 0;
        value = c->value;
    }
    if (n->type == XPATH_TERM || !c->prevSibling) {
        n->leftElem = elem;
        n->leftAttrIndex = attr;
        n->leftFmProp = fmProp;
        n->leftDoc = doc;
        xpath_SetOperandText(&n->leftValue, value);
    } else {
        n->rightElem = elem;
        n->rightAttrIndex = attr;
        n->rightFmProp = fmProp;
        n->rightDoc = doc;
        xpath_SetOperandText(&n->rightValue, value);
    }
}

IntT xpath_ResultSeen(F_ObjHandleT elem, F_ObjHandleT doc, IntT attrIndex, const F_IntsT *elems,
                      const F_IntsT *docs, const F_IntsT *attrIndexes)
{
    if (!elems || !docs || !attrIndexes)
        return 0;
    for (UIntT i = 0; i < elems->len && i < docs->len && i < attrIndexes->len; ++i)
        if ((F_ObjHandleT)elems->val[i] == elem && (F_ObjHandleT)docs->val[i] == doc &&
            attrIndexes->val[i] == attrIndex)
            return 1;
    return 0;
}

/* ---- The entry -------------------------------------------------------- */

/* 1 when the element handle no longer names an element of the document:
 * it was deleted (or its document closed) since the last call. A resumed
 * search asks it of every step's handles, so it asks the library's check
 * in its one-call form; the sentinels and handles of other kinds are not
 * stale. */
static IntT is_stale(F_ObjHandleT doc, F_ObjHandleT elem)
{
    return elem >= XPATH_MIN_OBJECT_ID && hv_KIND_OF(elem) == hv_KIND_ELEMENT &&
           !hv_ElemIsElementOfFast(doc, elem);
}

static IntT path_is_stale(IntT path)
{
    for (IntT s = xpath_NodeAt(path)->firstChild; s; s = xpath_NodeAt(s)->nextSibling) {
        xpath_Node *n = xpath_NodeAt(s);
        if (n->currentElem == XPATH_SPENT || n->currentElem == XPATH_NOT_STARTED)
            break;
        if (is_stale(n->startDoc, n->contextElem) || is_stale(n->docId, n->currentElem))
            return 1;
    }
    return 0;
}

static F_ObjHandleT search_flow_root(F_ObjHandleT doc, F_ObjHandleT context, F_ObjHandleT flow)
{
    F_ObjHandleT root;
    if (context)
        root = hv_ElemGetTopAncestor(doc, context);
    else if (hv_KIND_OF(doc) == hv_KIND_BOOK)
        root = F_ApiGetId(doc, doc, FP_HighestLevelElement);
    else
        root = F_ApiGetId(doc, flow ? flow : F_ApiGetId(FV_SessionId, doc, FP_MainFlowInDoc), FP_HighestLevelElement);
    return root ? root : XPATH_NO_FLOW_ROOT;
}

static void record_match(IntT seq, F_ObjHandleT elem, IntT attrIndex, F_ObjHandleT doc)
{
    xpath_Node *s = xpath_NodeAt(seq);
    hv_IntsPushDoubling(&s->historyElems, (IntT)elem);
    hv_IntsPushDoubling(&s->historyAttrIndexes, attrIndex);
    hv_IntsPushDoubling(&s->historyDocs, (IntT)doc);
    s->matchElem = elem;
    s->matchAttrIndex = attrIndex;
    s->matchDoc = doc;
}

/* What one call sets aside while it searches, and restores. */
typedef struct {
    hv_ElemWalkStateT savedWalk;
    xpath_MovesT savedMoves;
    IntT path;
} xpath_SearchT;

/* The checks and the rewind a call starts with: 1 when the search runs
 * (the path index in *search, the walk state set aside), 0 when the call
 * has nothing to find. */
static IntT begin_search(F_ObjHandleT doc, IntT seq, F_ObjHandleT context, F_ObjHandleT flow,
                         xpath_SearchT *search)
{
    hv_LastError = 0;
    if (!xpath_IsSequence(seq)) {
        xpath_Alert(XPATH_MSG_SEQ_NOT_FOUND);
        return 0;
    }
    xpath_Node *s = xpath_NodeAt(seq);
    /* A sequence parsed and never rewound has no last call whose document
     * or flow could differ: only another context element starts it. */
    IntT neverRewound = s->firstChild && xpath_NodeAt(s->firstChild)->matchElem == 0;
    if (s->contextElem != context || (!neverRewound && (s->startDoc != doc || s->flowRoot != flow))) {
        IntT startAttr = s->attrIndex;
        xpath_ResetSubtree(seq, 1, 0);
        s = xpath_NodeAt(seq);
        s->attrIndex = startAttr;
        s->contextElem = context;
        s->startDoc = doc;
        s->flowRoot = flow;
    }
    IntT path = s->firstChild;
    if (!path || !xpath_NodeAt(path)->firstChild)
        return 0;
    xpath_Node *p = xpath_NodeAt(path);
    if (p->matchElem == XPATH_SPENT)
        return 0;
    if (p->matchElem == XPATH_NOT_STARTED) {
        /* The flow's root is looked up when the path starts only: a search
         * that goes on keeps the root it started from. */
        p->contextElem = context;
        p->attrIndex = s->attrIndex;
        p->startDoc = doc;
        p->flowRoot = xpath_NodeAt(xpath_NodeAt(path)->firstChild)->axis != XPATH_AXIS_ROOT && !context
                          ? XPATH_NO_FLOW_ROOT
                          : search_flow_root(doc, context, flow);
        p->matchElem = XPATH_NOT_STARTED;
    } else if (xpath_NodeAt(p->lastChild)->currentElem == 0 && xpath_NodeAt(p->lastChild)->axis != XPATH_AXIS_ROOT) {
        /* Resuming a path whose last step stands on nothing: the fresh
         * path of a sequence never rewound, which counts as started. */
        hv_LastError = hv_ERR_XPATH_NO_CONTEXT;
        return 0;
    } else if (path_is_stale(path)) {
        xpath_NodeAt(path)->matchElem = XPATH_SPENT;
        return 0;
    }
    search->path = path;
    /* Kept in the search record rather than through hv_ElemWalkBegin:
     * its stack would take an allocation for every match asked for. */
    search->savedWalk = hv_ElemWalkState;
    search->savedMoves = xpath_Moves;
    hv_ElemWalkState.stepCode = hv_WALK_DOWN;
    hv_ElemWalkState.on = 1;
    xpath_ForgetCandidateAttributes();
    xpath_ForgetTags();
    return 1;
}

static void end_search(const xpath_SearchT *search)
{
    xpath_ForgetCandidateAttributes();
    xpath_ForgetOperandTexts();
    xpath_ForgetTags();
    hv_ElemWalkState = search->savedWalk;
    xpath_Moves = search->savedMoves;
}

/* The path's next match not returned before, recorded in the sequence's
 * history; 0 when there is none, and the lines the search counted are
 * then of no more use. */
static F_ObjHandleT next_new_match(xpath_RunT *run, IntT seq, IntT path, F_ObjHandleT *outDoc, IntT *outAttrIndex)
{
    xpath_StartMoves();
    while (next_path(run, path)) {
        xpath_Node *p = xpath_NodeAt(path);
        F_ObjHandleT m = p->matchElem, mdoc = p->matchDoc;
        IntT mattr = p->matchAttrIndex;
        if (m < XPATH_MIN_OBJECT_ID)
            break;
        /* Tested and added in one look-up; a match the set had no room
         * for is still returned and listed. */
        if (xpath_HistorySetInsert(&xpath_NodeAt(seq)->historySet, m, mattr, mdoc) == 0)
            continue;
        record_match(seq, m, mattr, mdoc);
        *outDoc = mdoc;
        *outAttrIndex = mattr;
        return m;
    }
    xpath_LineTableFree(&xpath_NodeAt(seq)->lines);
    return 0;
}

F_ObjHandleT hv_FindNextNodeWithXpath(F_ObjHandleT doc, IntT seq, F_ObjHandleT context, F_ObjHandleT flow,
                                      F_ObjHandleT *outDoc, IntT *outAttrIndex)
{
    if (outDoc)
        *outDoc = 0;
    if (outAttrIndex)
        *outAttrIndex = 0;
    xpath_SearchT search;
    if (!begin_search(doc, seq, context, flow, &search))
        return 0;
    xpath_RunT run = {seq, 0};
    F_ObjHandleT mdoc = 0;
    IntT mattr = 0;
    F_ObjHandleT result = next_new_match(&run, seq, search.path, &mdoc, &mattr);
    if (result) {
        if (outDoc)
            *outDoc = mdoc;
        if (outAttrIndex)
            *outAttrIndex = mattr;
    }
    end_search(&search);
    return result;
}

IntT xpath_FindNextNodes(F_ObjHandleT doc, IntT seq, F_ObjHandleT context, F_ObjHandleT flow, IntT room,
                         xpath_HistorySetT **seen, F_IntsT *elems, F_IntsT *attrIndexes, F_IntsT *docs)
{
    xpath_SearchT search;
    IntT beyond = 0;
    if (!begin_search(doc, seq, context, flow, &search))
        return 0;
    for (;;) {
        /* Each match is a call of its own as far as the bound on element
         * moves goes: the bound is there to stop one endless match. */
        xpath_RunT run = {seq, 0};
        F_ObjHandleT mdoc = 0;
        IntT mattr = 0;
        F_ObjHandleT m = next_new_match(&run, seq, search.path, &mdoc, &mattr);
        if (!m)
            break;
        if (seen && !xpath_HistorySetAdd(seen, m, mattr, mdoc))
            continue;
        if (room <= 0) {
            beyond = 1;
            break;
        }
        hv_IntsPushDoubling(elems, (IntT)m);
        hv_IntsPushDoubling(attrIndexes, mattr);
        hv_IntsPushDoubling(docs, (IntT)mdoc);
        --room;
    }
    end_search(&search);
    return beyond;
}
