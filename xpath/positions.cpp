/*
 * positions.cpp -- positions and counts of candidates, counted once per
 * search, and the end of a step by its positions (see positions.h).
 *
 * Layer: xpath. Calls: platform, Common.
 */
#include "xpath/positions.h"

#include "Common/documents/element_walk.h"
#include "Common/text/library_errors.h"
#include "xpath/axes.h"
#include "xpath/element_moves.h"
#include "xpath/node_table.h"
#include "xpath/predicates.h"
#include "xpath/tokenizer.h"

static IntT is_sibling_axis(IntT axis)
{
    return axis == XPATH_AXIS_PRECEDING_SIBLING || axis == XPATH_AXIS_FOLLOWING_SIBLING;
}

static IntT is_ancestor_axis(IntT axis)
{
    return axis == XPATH_AXIS_ANCESTOR || axis == XPATH_AXIS_ANCESTOR_OR_SELF;
}

/* The axes that walk one line from the context outward and give every
 * passing node of it in order, so that the n-th candidate is at
 * position n. */
static IntT walks_a_line(IntT axis)
{
    return axis == XPATH_AXIS_CHILD || is_sibling_axis(axis) || is_ancestor_axis(axis);
}

/* Counts passing nodes on the axis's line from the context (or among the
 * candidate's siblings) up to the candidate when stopAt is given, all of
 * them when it is 0; *reached tells whether the candidate was met. */
static IntT count_on_axis(F_ObjHandleT doc, F_ObjHandleT current, F_ObjHandleT context, IntT axis,
                          ConStringT test, F_ObjHandleT stopAt, IntT *reached)
{
    IntT count = 0;
    F_ObjHandleT at;
    *reached = 0;
    if (is_ancestor_axis(axis)) {
        at = axis == XPATH_AXIS_ANCESTOR_OR_SELF ? context : xpath_ParentOf(doc, context);
        for (; at; at = xpath_ParentOf(doc, at)) {
            if (xpath_NodeTestMatches(doc, at, test))
                ++count;
            if (stopAt && at == stopAt) {
                *reached = 1;
                return count;
            }
        }
        return count;
    }
    if (is_sibling_axis(axis)) {
        IntT forward = axis == XPATH_AXIS_FOLLOWING_SIBLING;
        for (at = forward ? xpath_NextOf(doc, context) : xpath_PrevOf(doc, context); at;
             at = forward ? xpath_NextOf(doc, at) : xpath_PrevOf(doc, at)) {
            if (xpath_NodeTestMatches(doc, at, test))
                ++count;
            if (stopAt && at == stopAt) {
                *reached = 1;
                return count;
            }
        }
        return count;
    }
    F_ObjHandleT parent = xpath_ParentOf(doc, current);
    if (!parent) {
        *reached = 1;
        return 1;
    }
    for (at = xpath_Move(doc, parent, FP_FirstChildElement); at; at = xpath_NextOf(doc, at)) {
        if (xpath_NodeTestMatches(doc, at, test))
            ++count;
        if (stopAt && at == stopAt) {
            *reached = 1;
            return count;
        }
    }
    return count;
}

static IntT check_position_args(F_ObjHandleT doc, F_ObjHandleT current, F_ObjHandleT context)
{
    if (!doc) {
        hv_LastError = hv_ERR_NO_DOC;
        return 0;
    }
    if (!current || !context) {
        hv_LastError = hv_ERR_NO_ELEMENT;
        return 0;
    }
    return 1;
}

IntT xpath_CountPosition(F_ObjHandleT doc, F_ObjHandleT current, F_ObjHandleT context, IntT axis,
                         ConStringT test)
{
    IntT reached;
    if (!check_position_args(doc, current, context))
        return 0;
    IntT n = count_on_axis(doc, current, context, axis, test, current, &reached);
    return reached ? n : 0;
}

IntT xpath_CountLast(F_ObjHandleT doc, F_ObjHandleT current, F_ObjHandleT context, IntT axis,
                     ConStringT test)
{
    IntT reached;
    if (!check_position_args(doc, current, context))
        return 0;
    return count_on_axis(doc, current, context, axis, test, 0, &reached);
}

/* ---- Within a search ---------------------------------------------------- */

/* The candidate's place among its parent's children that pass the test
 * (the number of them up to it, itself included), counted from the child
 * the line counted last: backwards and forwards from the candidate at
 * once, until one way meets that child or the backward way the first
 * child. Candidates met in document order (or its reverse) thus cost the
 * moves between them. The line then keeps the candidate. */
static IntT place_in_line(F_ObjHandleT doc, xpath_LineT *line, F_ObjHandleT c, ConStringT test)
{
    F_ObjHandleT kept = line ? line->elem : 0;
    if (kept && kept == c)
        return line->position;
    /* back: passing children from the backward way's place to c; ahead:
     * passing children after c up to the forward way's place. */
    IntT back = xpath_NodeTestMatches(doc, c, test), ahead = 0, place;
    F_ObjHandleT b = c, f = kept ? c : 0;
    for (;;) {
        b = xpath_PrevOf(doc, b);
        if (!b) {
            place = back;
            break;
        }
        if (b == kept) {
            place = line->position + back;
            break;
        }
        back += xpath_NodeTestMatches(doc, b, test);
        if (f) {
            f = xpath_NextOf(doc, f);
            ahead += xpath_NodeTestMatches(doc, f, test);
            if (f && f == kept) {
                place = line->position - ahead;
                break;
            }
        }
    }
    if (line) {
        line->elem = c;
        line->position = place;
    }
    return place;
}

IntT xpath_StepPosition(IntT step, IntT isLast, xpath_LineTableT **lines)
{
    xpath_Node *s = xpath_NodeAt(step);
    if (!s)
        return 0;
    F_ObjHandleT doc = s->docId, cur = s->currentElem;
    IntT axis = (IntT)s->axis;
    ConStringT test = s->nodeTest;
    if (s->attrIndex >= 0)
        return isLast ? (IntT)xpath_CandidateAttributes(doc, cur)->len : s->attrIndex + 1;
    F_ObjHandleT context = is_sibling_axis(axis) || is_ancestor_axis(axis) ? s->contextElem : XPATH_DUMMY_CONTEXT;
    if (!check_position_args(doc, cur, context))
        return 0;
    if (walks_a_line(axis)) {
        if (!isLast)
            return s->matchCount;
        xpath_LineT *line = xpath_LineFind(lines, step, doc, s->contextElem);
        if (line && line->count >= 0)
            return line->count;
        IntT reached;
        IntT n = count_on_axis(doc, cur, context, axis, test, 0, &reached);
        if (line)
            line->count = n;
        return n;
    }
    F_ObjHandleT parent = xpath_ParentOf(doc, cur);
    if (!parent)
        return 1;
    xpath_LineT *line = xpath_LineFind(lines, step, doc, parent);
    if (!isLast)
        return place_in_line(doc, line, cur, test);
    if (line && line->count >= 0)
        return line->count;
    IntT n = 0;
    for (F_ObjHandleT at = xpath_Move(doc, parent, FP_FirstChildElement); at; at = xpath_NextOf(doc, at))
        n += xpath_NodeTestMatches(doc, at, test);
    if (line)
        line->count = n;
    return n;
}

/* ---- Steps ended by their positions ------------------------------------- */

/* 1 when the predicate compares position() with a number, or with a
 * last() the line has counted, in a way that fails for every position
 * from next on. Its operands are read as the comparison reads them: a
 * literal that is no number is compared as bytes and ends nothing. */
static IntT fails_from(IntT step, IntT pred, IntT next, xpath_LineTableT **lines)
{
    xpath_Node *p = xpath_NodeAt(pred);
    if (!p || p->type != XPATH_PREDICATE || !p->firstChild || p->firstChild == p->lastChild)
        return 0;
    xpath_Node *a = xpath_NodeAt(p->firstChild), *b = xpath_NodeAt(p->lastChild);
    if (!a || !b || a->nextSibling != p->lastChild)
        return 0;
    IntT positionLeft = a->type == XPATH_POSITION;
    xpath_Node *other = positionLeft ? b : a;
    if ((positionLeft ? a : b)->type != XPATH_POSITION || other->type == XPATH_POSITION)
        return 0;
    IntT bound;
    if (other->type == XPATH_LITERAL_INTEGER || other->type == XPATH_LITERAL_STRING) {
        if (!xpath_NumberOf(other->value, &bound))
            return 0;
    } else if (other->type == XPATH_LAST) {
        xpath_Node *s = xpath_NodeAt(step);
        xpath_LineT *line = xpath_LineFind(lines, step, s->docId, s->contextElem);
        if (!line || line->count < 0)
            return 0;
        bound = line->count;
    } else {
        return 0;
    }
    IntT op = p->testOperator ? (IntT)p->testOperator : XPATH_TOK_EQ;
    if (!positionLeft)   /* bound op position: turn it round */
        op = op == XPATH_TOK_GT ? XPATH_TOK_LT
           : op == XPATH_TOK_GE ? XPATH_TOK_LE
           : op == XPATH_TOK_LT ? XPATH_TOK_GT
           : op == XPATH_TOK_LE ? XPATH_TOK_GE
                                : op;
    switch (op) {
    case XPATH_TOK_EQ:
    case XPATH_TOK_LE:
        return next > bound;
    case XPATH_TOK_LT:
        return next >= bound;
    default:
        return 0;
    }
}

/* 0 when the predicate holds a step that may open a document. The walk
 * direction is restored afterwards. */
static IntT opens_no_document(IntT pred)
{
    xpath_Node *root = xpath_NodeAt(pred);
    IntT saved = hv_ElemWalkState.stepCode;
    hv_ElemWalkState.stepCode = hv_WALK_DOWN;
    IntT guard = 3 * xpath_HandlerMemory.nextFree, none = 1;
    for (IntT at = root ? root->firstChild : 0; at && at != pred && guard > 0; --guard) {
        xpath_Node *n = xpath_NodeAt(at);
        if (!n || (hv_ElemWalkState.stepCode != hv_WALK_UP && n->type == XPATH_NODE_HANDLER
                   && (n->axis == XPATH_AXIS_FMCHAP || n->axis == XPATH_AXIS_FMFILE))) {
            none = 0;
            break;
        }
        at = xpath_NextNodePreorder(at);
    }
    hv_ElemWalkState.stepCode = saved;
    return none && guard > 0;
}

IntT xpath_StepPositionsSpent(IntT step, xpath_LineTableT **lines)
{
    xpath_Node *s = xpath_NodeAt(step);
    if (!s || !s->firstChild || !walks_a_line((IntT)s->axis))
        return 0;
    IntT next = s->matchCount + 1;
    if (s->predLogic == XPATH_LOGIC_OR) {
        for (IntT p = s->firstChild; p; p = xpath_NodeAt(p)->nextSibling)
            if (!fails_from(step, p, next, lines))
                return 0;
        return 1;
    }
    for (IntT p = s->firstChild; p; p = xpath_NodeAt(p)->nextSibling) {
        if (!fails_from(step, p, next, lines))
            continue;
        for (IntT q = s->firstChild; q != p; q = xpath_NodeAt(q)->nextSibling)
            if (!opens_no_document(q))
                return 0;
        return 1;
    }
    return 0;
}
