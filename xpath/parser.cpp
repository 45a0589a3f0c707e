/*
 * parser.cpp -- the XPath parser: a token loop over a stack of predicate
 * texts that builds the tree as it reads, then a post-pass that completes
 * it for the evaluator (see parser.h).
 *
 * Layer: xpath. Calls: platform, Common.
 *
 * Nodes are always reached through their index (xpath_NodeAt): adding
 * a node may move the whole table.
 */
#include "xpath/parser.h"

#include "Common/documents/element_walk.h"
#include "Common/text/library_state.h"
#include "Common/text/string_edit.h"
#include "Common/text/string_search.h"
#include "Common/text/strings.h"
#include "xpath/fmprop.h"
#include "xpath/node_table.h"
#include "xpath/tokenizer.h"

IntT xpath_ParseIterations = 0;

typedef struct {
    ConStringT text[XPATH_TEXT_SLOTS];   /* slot 0: the expression; n: predicate n's content */
    StringT owned[XPATH_TEXT_SLOTS];
    IntT base[XPATH_TEXT_SLOTS];         /* offset of the slot's first byte in the expression */
    IntT used[XPATH_TEXT_SLOTS];         /* bytes of the slot consumed */
    IntT length[XPATH_TEXT_SLOTS];
    IntT depth;
    IntT current;                        /* where the next token attaches */
    IntT prev;                           /* last token that was not a blank */
    IntT token;
    IntT tokenPos;                       /* offset of the current token */
    IntT lastPos;                        /* offset of the last token that was not a blank */
    IntT firstNode;                      /* the first node this parse made */
    StringT name;
} xpath_ParseState;

static IntT type_of(IntT index)
{
    xpath_Node *n = xpath_NodeAt(index);
    return n ? (IntT)n->type : 0;
}

static IntT is_step_token(IntT t)
{
    return XPATH_IS_AXIS(t) || t == XPATH_TOK_DOTDOT || t == XPATH_TOK_DOT || t == XPATH_TOK_SLASH ||
           t == XPATH_TOK_SLASHSLASH || t == XPATH_TOK_AT;
}

static IntT is_node_test_token(IntT t)
{
    return t == XPATH_TOK_NAME || t == XPATH_TOK_STAR || t == XPATH_TOK_NODE || t == XPATH_TOK_TEXT;
}

static IntT is_logic(IntT t)
{
    return t == XPATH_TOK_AND || t == XPATH_TOK_OR;
}

/* Tokens that may follow a finished step, predicate, value or argument. */
static IntT continues_operand(IntT t)
{
    return t == XPATH_TOK_BLANK || t == XPATH_TOK_RPAREN || t == XPATH_TOK_COMMA || is_logic(t) ||
           XPATH_IS_OPERATOR(t);
}

/* The code of a forbidden move from prev to t, else 0. */
static IntT transition_error(IntT prev, IntT t)
{
    if (XPATH_IS_AXIS(prev) || prev == XPATH_TOK_SLASHSLASH || prev == XPATH_TOK_AT) {
        /* "@/x" or "child::/x" would drop the pending axis; "//" may only
         * be read again after itself (the root step reads it twice). */
        if ((t == XPATH_TOK_SLASH || t == XPATH_TOK_SLASHSLASH) && prev != XPATH_TOK_SLASHSLASH)
            return XPATH_ERR_BAD_ARG_AFTER_AXIS;
        if (is_node_test_token(t) || t == XPATH_TOK_DOTDOT || t == XPATH_TOK_DOT ||
            t == XPATH_TOK_SLASH || t == XPATH_TOK_SLASHSLASH)
            return 0;
        return XPATH_ERR_BAD_ARG_AFTER_AXIS;
    }
    /* node() and text() end a step as a name does: nothing may run on
     * into a second node test or step. */
    if (is_node_test_token(prev) || prev == XPATH_TOK_DOTDOT || prev == XPATH_TOK_DOT) {
        if (continues_operand(t) || t == XPATH_TOK_SLASH || t == XPATH_TOK_SLASHSLASH ||
            t == XPATH_TOK_LBRACKET)
            return 0;
        return XPATH_ERR_BAD_ARG_AFTER_NODE_NAME;
    }
    if (prev == XPATH_TOK_RPAREN || prev == XPATH_TOK_POSITION || prev == XPATH_TOK_LAST)
        return continues_operand(t) ? 0 : XPATH_ERR_BAD_ARG_AFTER_FUNCTION;
    if (prev == XPATH_TOK_COMMA || prev == XPATH_TOK_LBRACKET || XPATH_IS_FUNCTION(prev) ||
        is_logic(prev)) {
        if (is_logic(t) || t == XPATH_TOK_LBRACKET || XPATH_IS_OPERATOR(t))
            return XPATH_ERR_BAD_ARG_AFTER_PREDICATE_START;
        /* An argument may not be empty: "not( )", "contains(a, )". */
        if (prev != XPATH_TOK_LBRACKET && (t == XPATH_TOK_RPAREN || t == XPATH_TOK_COMMA))
            return XPATH_ERR_BAD_ARG_AFTER_PREDICATE_START;
        return 0;
    }
    if (prev == XPATH_TOK_SLASH) {
        if (XPATH_IS_AXIS(t) || is_node_test_token(t) || t == XPATH_TOK_DOTDOT ||
            t == XPATH_TOK_DOT || t == XPATH_TOK_SLASH || t == XPATH_TOK_SLASHSLASH || t == XPATH_TOK_AT)
            return 0;
        return XPATH_ERR_BAD_ARG_AFTER_SLASH;
    }
    if (prev == XPATH_TOK_RBRACKET) {
        if (continues_operand(t) || t == XPATH_TOK_SLASH || t == XPATH_TOK_SLASHSLASH ||
            t == XPATH_TOK_LBRACKET)
            return 0;
        return XPATH_ERR_BAD_ARG_AFTER_PREDICATE_END;
    }
    if (prev == XPATH_TOK_LITERAL || prev == XPATH_TOK_NUMBER)
        return continues_operand(t) ? 0 : XPATH_ERR_BAD_ARG_AFTER_LITERAL;
    if (XPATH_IS_OPERATOR(prev)) {
        if (is_logic(t) || t == XPATH_TOK_LBRACKET || XPATH_IS_OPERATOR(t))
            return XPATH_ERR_BAD_ARG_AFTER_OPERATOR;
        return 0;
    }
    return 0;   /* the start */
}

/* Bytes the token takes at the parse point ("[" is consumed by its build). */
static IntT token_length(IntT t, ConStringT rest, ConStringT name)
{
    if (XPATH_IS_AXIS(t))
        return hv_StrIndexOf(rest, "::", 0, 1) + 2;
    switch (t) {
    case XPATH_TOK_NAME:
    case XPATH_TOK_NUMBER:
        return (IntT)F_StrLen(name);
    case XPATH_TOK_LITERAL:
        return (IntT)F_StrLen(name) + 2;
    case XPATH_TOK_DOTDOT:
    case XPATH_TOK_SLASHSLASH:
    case XPATH_TOK_NE:
    case XPATH_TOK_GE:
    case XPATH_TOK_LE:
        return 2;
    case XPATH_TOK_EQ:
        return F_StrPrefix(rest, "==") ? 2 : 1;
    case XPATH_TOK_OR:
        return 3;
    case XPATH_TOK_AND:
    case XPATH_TOK_NOT:
        return 4;
    case XPATH_TOK_NODE:
    case XPATH_TOK_TEXT:
    case XPATH_TOK_LAST:
        return 6;
    case XPATH_TOK_CONTAINS:
        return 9;
    case XPATH_TOK_POSITION:
        return 10;
    case XPATH_TOK_CONTAINS_CI:
    case XPATH_TOK_STARTS_WITH:
        return 12;
    case XPATH_TOK_STARTS_WITH_CI:
        return 15;
    case XPATH_TOK_LBRACKET:
        return 0;
    default:
        return 1;
    }
}

/* A new path with one step (child axis) under the node; the step, or 0
 * when the table is full. */
static IntT add_path(IntT under)
{
    IntT path = xpath_AddChildNode(under, XPATH_NODE_HANDLERS, XPATH_AS_LAST_CHILD);
    IntT step = path ? xpath_AddChildNode(path, XPATH_NODE_HANDLER, XPATH_AS_LAST_CHILD) : 0;
    if (step)
        xpath_NodeAt(step)->axis = XPATH_AXIS_CHILD;
    return step;
}

/* The step the next node test lands on: the current step, or a new
 * relative path under a predicate or argument. */
static IntT step_for_test(xpath_ParseState *ps)
{
    if (type_of(ps->current) == XPATH_NODE_HANDLER)
        return ps->current;
    IntT step = add_path(ps->current);
    if (step)
        ps->current = step;
    return step;
}

/* Nearest step at or above the node with a predicate being read. */
static IntT open_predicate_step(IntT node)
{
    for (IntT at = node, guard = 0; at && guard < XPATH_MAX_NODES; ++guard) {
        xpath_Node *n = xpath_NodeAt(at);
        if (!n)
            return 0;
        if (n->type == XPATH_NODE_HANDLER && n->predicateOpen)
            return at;
        at = n->parent;
    }
    return 0;
}

static IntT build_step(xpath_ParseState *ps, IntT t, IntT *len)
{
    IntT step;
    if (type_of(ps->current) != XPATH_NODE_HANDLER) {
        step = add_path(ps->current);
    } else if (!hv_StrIsEmpty(xpath_NodeAt(ps->current)->nodeTest)) {
        IntT axis = (IntT)xpath_NodeAt(ps->current)->axis;
        if (axis == XPATH_AXIS_ATTRIBUTE)
            return XPATH_ERR_AXIS_FOLLOWING_ATTRIBUTE_AXIS;
        if (axis == XPATH_AXIS_FMPROP)
            return XPATH_ERR_AXIS_FOLLOWING_FM_PROP_AXIS;
        step = xpath_InsertSiblingNode(ps->current, XPATH_NODE_HANDLER, XPATH_AFTER);
    } else {
        step = ps->current;   /* "/@x", "/child::x": the axis replaces the child axis */
    }
    if (!step)
        return XPATH_ERR_HANDLER_MEMORY_FULL;
    ps->current = step;
    xpath_Node *s = xpath_NodeAt(step);
    switch (t) {
    case XPATH_TOK_DOTDOT:
        s->axis = XPATH_AXIS_PARENT;
        hv_StrAssign(&s->nodeTest, "node()");
        break;
    case XPATH_TOK_DOT:
        s->axis = XPATH_AXIS_SELF;
        hv_StrAssign(&s->nodeTest, "node()");
        break;
    case XPATH_TOK_SLASH:
    case XPATH_TOK_SLASHSLASH:
        if (ps->prev == XPATH_TOK_START || ps->prev == XPATH_TOK_LBRACKET || is_logic(ps->prev)) {
            /* The root step; the same slash is read again for the step
             * that follows it. */
            s->axis = XPATH_AXIS_ROOT;
            hv_StrAssign(&s->nodeTest, "node()");
            *len = 0;
        } else {
            s->axis = t == XPATH_TOK_SLASH ? XPATH_AXIS_CHILD : XPATH_AXIS_DESCENDANT_OR_SELF;
        }
        break;
    case XPATH_TOK_AT:
        s->axis = XPATH_AXIS_ATTRIBUTE;
        break;
    default:
        s->axis = (UIntT)t;
        break;
    }
    return 0;
}

static IntT build_node_test(xpath_ParseState *ps, IntT t, ConStringT rest)
{
    IntT step = step_for_test(ps);
    if (!step)
        return XPATH_ERR_HANDLER_MEMORY_FULL;
    StringT test = hv_StrCopy(t == XPATH_TOK_NAME ? ps->name
                              : t == XPATH_TOK_STAR ? "*"
                              : t == XPATH_TOK_NODE ? "node()"
                                                    : "text()");
    IntT axis = (IntT)xpath_NodeAt(step)->axis;
    /* "*", node() and text() name no property either: the evaluator would
     * have no property to read. */
    if (axis == XPATH_AXIS_FMPROP && (t != XPATH_TOK_NAME || xpath_FmPropCode(test) < 0)) {
        hv_StrFree(&test);
        return XPATH_ERR_UNKNOWN_FM_PROP;
    }
    if (axis == XPATH_AXIS_FMFILE && t == XPATH_TOK_NAME) {
        if (rest[0] == '\'' || rest[0] == '"') {
            hv_StrStripAffix(&test, "\"", 1, 1);
            hv_StrStripAffix(&test, "\"", 2, 1);
        }
        /* An empty file name would leave the step without a test, and the
         * next step would silently take its place. */
        if (!*test) {
            hv_StrFree(&test);
            return XPATH_ERR_MISSING_NODE_TEST;
        }
        hv_StrReplaceAll(&test, "/", "\\", 1);
    }
    hv_StrAssign(&xpath_NodeAt(step)->nodeTest, test);
    hv_StrFree(&test);
    return 0;
}

static IntT build_open_predicate(xpath_ParseState *ps, ConStringT rest)
{
    IntT step = ps->current;
    if (type_of(step) != XPATH_NODE_HANDLER || hv_StrIsEmpty(xpath_NodeAt(step)->nodeTest))
        return XPATH_ERR_MISSING_NODE_TEST;
    if (xpath_NodeAt(step)->predLogic == XPATH_LOGIC_OR)
        return XPATH_ERR_MIXED_AND_AND_OR;
    if (ps->depth + 1 >= XPATH_TEXT_SLOTS)
        return XPATH_ERR_PREDICATES_NESTED_TOO_DEEP;
    StringT content = NULL;
    IntT code = xpath_ReadPredicate(rest, &content);
    if (code) {
        hv_StrFree(&content);
        return code;
    }
    IntT pred = xpath_AddChildNode(step, XPATH_PREDICATE, XPATH_AS_LAST_CHILD);
    if (!pred) {
        hv_StrFree(&content);
        return XPATH_ERR_HANDLER_MEMORY_FULL;
    }
    xpath_Node *s = xpath_NodeAt(step);
    s->predicateOpen = 1;
    if (xpath_CountChildren(step) > 1 && !s->predLogic)
        s->predLogic = XPATH_LOGIC_AND;
    ps->current = pred;
    ps->used[ps->depth] += xpath_PredicateLength;
    IntT d = ++ps->depth;
    ps->owned[d] = content;
    ps->text[d] = content;
    ps->base[d] = ps->tokenPos + 1;
    ps->used[d] = 0;
    ps->length[d] = (IntT)F_StrLen(content);
    return 0;
}

static IntT build_logic(xpath_ParseState *ps, IntT t)
{
    IntT step = open_predicate_step(ps->current);
    if (!step)
        return XPATH_ERR_LOGICAL_OPERATOR_OUTSIDE_PREDICATE;
    xpath_Node *s = xpath_NodeAt(step);
    if (s->predLogic && (IntT)s->predLogic != t)
        return XPATH_ERR_MIXED_AND_AND_OR;
    s->predLogic = (UIntT)t;
    IntT pred = xpath_AddChildNode(step, XPATH_PREDICATE, XPATH_AS_LAST_CHILD);
    if (!pred)
        return XPATH_ERR_HANDLER_MEMORY_FULL;
    ps->current = pred;
    return 0;
}

static IntT build_operator(xpath_ParseState *ps, IntT t)
{
    IntT enclosing = xpath_FindEnclosingTerm(ps->current, 1);
    if (type_of(enclosing) == XPATH_TERM)
        return XPATH_ERR_OPERATOR_IN_FUNC_TERM;
    if (is_node_test_token(ps->prev) || ps->prev == XPATH_TOK_DOTDOT || ps->prev == XPATH_TOK_DOT) {
        IntT step = ps->current;
        IntT path = xpath_NodeAt(step)->parent;
        if (type_of(xpath_NodeAt(path)->parent) != XPATH_PREDICATE) {
            /* A top-level comparison becomes a predicate on the last step:
             * a/b = 'x' reads a/b[self::node() = 'x']. */
            IntT pred = xpath_AddChildNode(step, XPATH_PREDICATE, XPATH_AS_LAST_CHILD);
            IntT inner = pred ? add_path(pred) : 0;
            if (!inner)
                return XPATH_ERR_HANDLER_MEMORY_FULL;
            xpath_Node *s = xpath_NodeAt(step), *in = xpath_NodeAt(inner);
            if (s->axis == XPATH_AXIS_FMPROP) {
                in->axis = XPATH_AXIS_FMPROP;
                hv_StrAssign(&in->nodeTest, s->nodeTest);
            } else {
                in->axis = XPATH_AXIS_SELF;
                hv_StrAssign(&in->nodeTest, "node()");
            }
            enclosing = pred;
        }
    }
    if (type_of(enclosing) != XPATH_PREDICATE)
        return XPATH_ERR_MISPLACED_OPERATOR;
    xpath_Node *p = xpath_NodeAt(enclosing);
    if (p->testOperator)
        return XPATH_ERR_MULTIPLE_OPERATORS;
    if (!p->firstChild)
        return XPATH_ERR_MISSING_LOGICAL_TEST_SECOND_TERM;
    p->testOperator = (UIntT)t;
    ps->current = enclosing;
    return 0;
}

static IntT build_value(xpath_ParseState *ps)
{
    IntT at = type_of(ps->current);
    if (at != XPATH_PREDICATE && at != XPATH_TERM)
        return XPATH_ERR_MISPLACED_LITERAL;
    IntT lit = xpath_AddChildNode(ps->current,
                                  hv_StrIsInteger(ps->name) ? XPATH_LITERAL_INTEGER : XPATH_LITERAL_STRING,
                                  XPATH_AS_LAST_CHILD);
    if (!lit)
        return XPATH_ERR_HANDLER_MEMORY_FULL;
    hv_StrAssign(&xpath_NodeAt(lit)->value, *ps->name ? ps->name : hv_ERROR_STRING);
    ps->current = lit;
    return 0;
}

static IntT build_function(xpath_ParseState *ps, IntT t)
{
    IntT at = type_of(ps->current);
    if (at != XPATH_PREDICATE && at != XPATH_TERM)
        return XPATH_ERR_MISPLACED_FUNCTION;
    UIntT type = t == XPATH_TOK_POSITION      ? XPATH_POSITION
                 : t == XPATH_TOK_LAST        ? XPATH_LAST
                 : t == XPATH_TOK_NOT         ? XPATH_NOT
                                              : (UIntT)(XPATH_CONTAINS + (t - XPATH_TOK_CONTAINS));
    IntT f = xpath_AddChildNode(ps->current, type, XPATH_AS_LAST_CHILD);
    if (!f)
        return XPATH_ERR_HANDLER_MEMORY_FULL;
    ps->current = f;
    if (type == XPATH_POSITION || type == XPATH_LAST)
        return 0;
    IntT term = xpath_AddChildNode(f, XPATH_TERM, XPATH_AS_LAST_CHILD);
    if (!term)
        return XPATH_ERR_HANDLER_MEMORY_FULL;
    ps->current = term;
    return 0;
}

static IntT is_two_argument(IntT type)
{
    return type >= XPATH_CONTAINS && type <= XPATH_STARTS_WITH_CI;
}

static IntT build_close_paren(xpath_ParseState *ps)
{
    /* The argument must belong to the predicate being read: a ")" never
     * closes a function across a bracket. */
    IntT term = xpath_FindEnclosingTerm(ps->current, 1);
    if (type_of(term) != XPATH_TERM)
        return XPATH_ERR_MISPLACED_RIGHT_PAREN;
    IntT f = xpath_NodeAt(term)->parent;
    if (is_two_argument(type_of(f)) && xpath_CountChildren(f) < 2)
        return XPATH_ERR_MISSING_LOGICAL_TEST_SECOND_TERM;
    ps->current = f;
    return 0;
}

static IntT build_comma(xpath_ParseState *ps)
{
    IntT term = xpath_FindEnclosingTerm(ps->current, 1);
    if (type_of(term) != XPATH_TERM)
        return XPATH_ERR_MISPLACED_COMMA;
    IntT f = xpath_NodeAt(term)->parent;
    if (xpath_NodeAt(f)->firstChild != term)
        return XPATH_ERR_FUNCTION_MORE_THAN_TWO_ARGS;
    if (type_of(f) == XPATH_NOT)
        return XPATH_ERR_NOT_FUNC_HAS_MULTIPLE_ARGS;
    IntT second = xpath_AddChildNode(f, XPATH_TERM, XPATH_AS_LAST_CHILD);
    if (!second)
        return XPATH_ERR_HANDLER_MEMORY_FULL;
    ps->current = second;
    return 0;
}

static IntT build(xpath_ParseState *ps, IntT t, ConStringT rest, IntT *len)
{
    if (is_step_token(t))
        return build_step(ps, t, len);
    if (is_node_test_token(t))
        return build_node_test(ps, t, rest);
    if (XPATH_IS_OPERATOR(t))
        return build_operator(ps, t);
    if (is_logic(t))
        return build_logic(ps, t);
    if (XPATH_IS_FUNCTION(t) || t == XPATH_TOK_POSITION || t == XPATH_TOK_LAST)
        return build_function(ps, t);
    switch (t) {
    case XPATH_TOK_BLANK:
        return 0;
    case XPATH_TOK_LBRACKET:
        return build_open_predicate(ps, rest);
    case XPATH_TOK_LITERAL:
    case XPATH_TOK_NUMBER:
        return build_value(ps);
    case XPATH_TOK_RPAREN:
        return build_close_paren(ps);
    case XPATH_TOK_COMMA:
        return build_comma(ps);
    case XPATH_TOK_LPAREN:
        return XPATH_ERR_BAD_LEFT_PARENTHESIS;
    default:
        /* A "]" at the parse point: the pre-checks leave none. */
        return XPATH_ERR_NO_TERM_BRACKET_FOR_SUBEXP;
    }
}

/* What must hold where a predicate's content or the expression ends:
 * the last step has a node test, no function argument is open, and the
 * predicate (or top-level comparison) has its operands. The code and the
 * caret go to *pos. */
static IntT check_context_end(xpath_ParseState *ps, IntT closingPos, IntT *pos)
{
    *pos = ps->lastPos;
    if (type_of(ps->current) == XPATH_NODE_HANDLER && hv_StrIsEmpty(xpath_NodeAt(ps->current)->nodeTest))
        return XPATH_ERR_MISSING_NODE_TEST;
    IntT enclosing = xpath_FindEnclosingTerm(ps->current, 1);
    if (type_of(enclosing) == XPATH_TERM) {
        *pos = closingPos;
        return XPATH_ERR_BAD_PARENTHETICAL_PHRASE;
    }
    if (type_of(enclosing) != XPATH_PREDICATE)
        return 0;
    xpath_Node *p = xpath_NodeAt(enclosing);
    if (!p->firstChild) {
        IntT last = ps->token == XPATH_TOK_BLANK ? ps->prev : ps->token;
        if (is_logic(last))
            return XPATH_ERR_MISSING_LOGICAL_TEST_SECOND_TERM;
        *pos = ps->lastPos - 1;   /* as the empty-predicate pre-check: before the "[" */
        return XPATH_ERR_EMPTY_PREDICATE;
    }
    if (p->testOperator && xpath_CountChildren(enclosing) < 2)
        return XPATH_ERR_MISSING_LOGICAL_TEST_SECOND_TERM;
    return 0;
}

/* The current predicate's content is used up: back to its step. */
static IntT close_predicate(xpath_ParseState *ps, IntT *pos)
{
    IntT d = ps->depth;
    IntT closingPos = ps->base[d] + ps->length[d];
    IntT code = check_context_end(ps, closingPos, pos);
    if (code)
        return code;
    IntT step = open_predicate_step(ps->current);
    if (!step) {
        *pos = closingPos;
        return XPATH_ERR_CRITICAL_ERROR_EXTRACTING_PREDICATE;
    }
    xpath_NodeAt(step)->predicateOpen = 0;
    ps->current = step;
    ps->token = XPATH_TOK_RBRACKET;
    ps->lastPos = closingPos;
    hv_StrFree(&ps->owned[d]);
    ps->text[d] = NULL;
    ps->depth = d - 1;
    return 0;
}

/* Post-pass over the new tree: implied operands, property codes and
 * parameter names. */
static IntT complete_tree(IntT seq)
{
    IntT saved = hv_ElemWalkState.stepCode;
    IntT code = 0;
    hv_ElemWalkState.stepCode = hv_WALK_DOWN;
    for (IntT at = xpath_NodeAt(seq)->firstChild; at && at != seq && !code;) {
        if (hv_ElemWalkState.stepCode != hv_WALK_UP) {
            xpath_Node *n = xpath_NodeAt(at);
            if (n->type == XPATH_PREDICATE && xpath_CountChildren(at) == 1) {
                IntT only = n->firstChild;
                IntT kind = type_of(only);
                IntT added = -1;
                if (kind == XPATH_POSITION || kind == XPATH_LAST || kind == XPATH_LITERAL_INTEGER)
                    added = xpath_InsertSiblingNode(only, XPATH_POSITION, XPATH_AFTER);
                else if (is_two_argument(kind) || kind == XPATH_NOT) {
                    added = xpath_InsertSiblingNode(only, XPATH_LITERAL_STRING, XPATH_AFTER);
                    if (added)
                        hv_StrAssign(&xpath_NodeAt(added)->value, "true");
                }
                if (!added)
                    code = XPATH_ERR_HANDLER_MEMORY_FULL;
            }
            n = xpath_NodeAt(at);
            n->fmPropCode = -1;
            if (n->type == XPATH_NODE_HANDLER) {
                if (n->axis == XPATH_AXIS_FMPROP)
                    xpath_NodeAt(n->parent)->fmPropCode = xpath_FmPropCode(n->nodeTest);
                if (n->nodeTest[0] == '$')
                    hv_StrAssign(&n->paramName, n->nodeTest);
            } else if ((n->type == XPATH_LITERAL_INTEGER || n->type == XPATH_LITERAL_STRING) &&
                       n->value[0] == '$') {
                hv_StrAssign(&n->paramName, n->value);
            }
        }
        at = xpath_NextNodePreorder(at);
    }
    hv_ElemWalkState.stepCode = saved;
    return code;
}

static void release_state(xpath_ParseState *ps)
{
    for (IntT d = 0; d < XPATH_TEXT_SLOTS; ++d)
        hv_StrFree(&ps->owned[d]);
    hv_StrFree(&ps->name);
}

/* No sequence number points at a failed parse's nodes, and they are the
 * newest in the table: they go back, or every failed text would use up
 * nodes for good. */
static IntT fail(xpath_ParseState *ps, ConStringT expression, IntT code, IntT pos, IntT reportFlag)
{
    release_state(ps);
    xpath_ReleaseNodesFrom(ps->firstNode);
    xpath_NoteSyntaxError(expression, pos, code, reportFlag);
    return code;
}

IntT xpath_ParseExpression(ConStringT callerText, ConStringT straightText, IntT reportFlag)
{
    xpath_ParseState ps;
    IntT code = 0, pos = 0;
    for (IntT d = 0; d < XPATH_TEXT_SLOTS; ++d) {
        ps.text[d] = NULL;
        ps.owned[d] = NULL;
        ps.base[d] = ps.used[d] = ps.length[d] = 0;
    }
    ps.text[0] = hv_StrOrEmpty(straightText);
    ps.length[0] = (IntT)F_StrLen(ps.text[0]);
    ps.depth = 0;
    ps.prev = ps.token = XPATH_TOK_START;
    ps.tokenPos = ps.lastPos = 0;
    ps.name = NULL;
    ps.firstNode = xpath_HandlerMemory.isAllocated ? xpath_HandlerMemory.nextFree : 1;
    xpath_ParseIterations = 0;

    IntT seq = xpath_AddChildNode(0, XPATH_SEQUENCE, XPATH_AS_LAST_CHILD);
    ps.current = seq ? add_path(seq) : 0;
    if (!ps.current)
        return fail(&ps, ps.text[0], XPATH_ERR_HANDLER_MEMORY_FULL, 0, reportFlag);
    xpath_ClearHistory(seq);

    while (ps.used[0] < ps.length[0] || ps.depth > 0) {
        if (++xpath_ParseIterations > XPATH_PARSE_GUARD) {
            release_state(&ps);
            xpath_ReleaseNodesFrom(ps.firstNode);
            F_ApiAlert(XPATH_PARSER_LOOP_MESSAGE, FF_ALERT_CONTINUE_WARN);
            return 0;
        }
        if (ps.token != XPATH_TOK_BLANK)
            ps.prev = ps.token;
        IntT d = ps.depth;
        ConStringT rest = ps.text[d] + ps.used[d];
        ps.tokenPos = ps.base[d] + ps.used[d];
        IntT t = ps.token = xpath_NextToken(rest, ps.prev, &ps.name);
        if (t >= XPATH_FIRST_ERROR_CODE)
            return fail(&ps, ps.text[0], t, ps.tokenPos, reportFlag);
        if ((code = transition_error(ps.prev, t)))
            return fail(&ps, ps.text[0], code, ps.tokenPos, reportFlag);
        if ((t == XPATH_TOK_DOT || t == XPATH_TOK_DOTDOT) &&
            (ps.prev == XPATH_TOK_SLASHSLASH || ps.prev == XPATH_TOK_AT || XPATH_IS_AXIS(ps.prev)) &&
            !(ps.prev == XPATH_AXIS_SELF && t == XPATH_TOK_DOT) &&
            !(ps.prev == XPATH_AXIS_PARENT && t == XPATH_TOK_DOTDOT))
            return fail(&ps, ps.text[0], XPATH_ERR_MISPLACED_PERIOD, ps.tokenPos, reportFlag);
        IntT len = token_length(t, rest, ps.name);
        if ((code = build(&ps, t, rest, &len)))
            return fail(&ps, ps.text[0], code, ps.tokenPos, reportFlag);
        ps.used[d] += len;
        if (t != XPATH_TOK_BLANK)
            ps.lastPos = ps.tokenPos;
        while (ps.depth > 0 && ps.used[ps.depth] >= ps.length[ps.depth]) {
            ++xpath_ParseIterations;
            if ((code = close_predicate(&ps, &pos)))
                return fail(&ps, ps.text[0], code, pos, reportFlag);
        }
    }
    if ((code = check_context_end(&ps, ps.length[0], &pos)))
        return fail(&ps, ps.text[0], code, pos, reportFlag);
    release_state(&ps);

    hv_StrAssign(&xpath_NodeAt(seq)->exprText, callerText);
    if ((code = complete_tree(seq))) {
        xpath_ReleaseNodesFrom(ps.firstNode);
        xpath_NoteSyntaxError(straightText, ps.lastPos, code, reportFlag);
        return code;
    }
    return seq;
}
