/*
 * node_table.cpp -- the handler memory: node creation and linking,
 * searches for enclosing nodes, the pre-order walk, run-state resets and
 * the parse cache (see node_table.h).
 *
 * Layer: xpath. Calls: platform, Common.
 */
#include "xpath/node_table.h"

#include "Common/documents/element_walk.h"
#include "Common/text/strings.h"
#include "xpath/history_set.h"
#include "xpath/line_table.h"

xpath_HandlerMemoryT xpath_HandlerMemory = {NULL, 0, 0, 0, 0};

/* Climbs above this many nodes only in a damaged tree. */
#define XPATH_CLIMB_LIMIT 1000
#define XPATH_STEP_CLIMB_LIMIT 10000
#define XPATH_COUNT_LIMIT 1001

static void set_single_zero(F_IntsT *list)
{
    F_ApiDeallocateInts(list);
    list->val = (IntT *)F_Calloc(1, sizeof(IntT), NO_DSE);
    list->len = list->val ? 1 : 0;
}

static void init_node(xpath_Node *n)
{
    n->type = 0;
    n->contextElem = n->currentElem = n->docId = 0;
    n->attrIndex = 0;
    n->exprText = hv_StrCopy("");
    n->predLogic = 0;
    n->nodeTest = hv_StrCopy("");
    n->axis = 0;
    n->paramName = hv_StrCopy("");
    n->value = hv_StrCopy("");
    n->matchElem = 0;
    n->matchAttrIndex = -1;
    n->fmPropCode = 0;
    n->matchDoc = 0;
    n->leftValue = (StringT)F_Calloc(XPATH_OPERAND_ROOM, 1, NO_DSE);
    n->rightValue = (StringT)F_Calloc(XPATH_OPERAND_ROOM, 1, NO_DSE);
    n->testOperator = 0;
    n->leftElem = n->rightElem = 0;
    n->leftAttrIndex = n->rightAttrIndex = -1;
    n->leftFmProp = n->rightFmProp = 0;
    n->reserved = 1;
    n->firstVisit = 1;
    n->firstChild = n->lastChild = n->prevSibling = n->nextSibling = n->parent = 0;
    n->historyElems.len = n->historyAttrIndexes.len = n->historyDocs.len = 0;
    n->historyElems.val = n->historyAttrIndexes.val = n->historyDocs.val = NULL;
    n->matchCount = 0;
    n->predicateOpen = 0;
    n->startDoc = n->flowRoot = 0;
    n->leftDoc = n->rightDoc = 0;
    n->historySet = NULL;
    n->lines = NULL;
    n->queryMoves = 0;
}

static void release_node(xpath_Node *n)
{
    hv_StrFree(&n->exprText);
    hv_StrFree(&n->nodeTest);
    hv_StrFree(&n->paramName);
    hv_StrFree(&n->value);
    hv_StrFree(&n->leftValue);
    hv_StrFree(&n->rightValue);
    F_ApiDeallocateInts(&n->historyElems);
    F_ApiDeallocateInts(&n->historyAttrIndexes);
    F_ApiDeallocateInts(&n->historyDocs);
    xpath_HistorySetFree(&n->historySet);
    xpath_LineTableFree(&n->lines);
}

IntT xpath_IsSequence(IntT seq)
{
    xpath_Node *n = xpath_NodeAt(seq);
    return n && n->type == XPATH_SEQUENCE;
}

void xpath_FreeHandlerMemory(void)
{
    if (!xpath_HandlerMemory.isAllocated)
        return;
    for (IntT i = 0; i < xpath_HandlerMemory.allocated; ++i)
        release_node(&xpath_HandlerMemory.nodes[i]);
    F_Free(xpath_HandlerMemory.nodes);
    xpath_HandlerMemory.nodes = NULL;
    xpath_HandlerMemory.allocated = 0;
    xpath_HandlerMemory.nextFree = 0;
    xpath_HandlerMemory.isAllocated = 0;
    xpath_HandlerMemory.capacity = 0;
}

void xpath_ReleaseNodesFrom(IntT first)
{
    if (!xpath_HandlerMemory.isAllocated || first <= 0 || first >= xpath_HandlerMemory.nextFree)
        return;
    for (IntT i = first; i < xpath_HandlerMemory.nextFree; ++i) {
        release_node(&xpath_HandlerMemory.nodes[i]);
        init_node(&xpath_HandlerMemory.nodes[i]);
    }
    xpath_HandlerMemory.nextFree = first;
}

IntT xpath_ResetHandlerMemory(void)
{
    xpath_FreeHandlerMemory();
    xpath_HandlerMemory.nodes = (xpath_Node *)F_Alloc(sizeof(xpath_Node), NO_DSE);
    if (!xpath_HandlerMemory.nodes)
        return 0;
    init_node(&xpath_HandlerMemory.nodes[0]);
    xpath_HandlerMemory.allocated = 1;
    xpath_HandlerMemory.nextFree = 1;
    xpath_HandlerMemory.isAllocated = 1;
    xpath_HandlerMemory.capacity = 1;
    return 1;
}

IntT xpath_GrowHandlerMemory(IntT n)
{
    if (!xpath_HandlerMemory.isAllocated && !xpath_ResetHandlerMemory())
        return 0;
    IntT old = xpath_HandlerMemory.allocated;
    if (n > XPATH_MAX_NODES - old)
        n = XPATH_MAX_NODES - old;
    if (n <= 0)
        return old;
    /* The count grows by n; the memory behind it by doubling, so that a
     * full table is not copied five hundred times on its way up. */
    if (old + n > xpath_HandlerMemory.capacity) {
        IntT capacity = 2 * xpath_HandlerMemory.capacity;
        if (capacity < old + n)
            capacity = old + n;
        if (capacity > XPATH_MAX_NODES)
            capacity = XPATH_MAX_NODES;
        xpath_Node *grown = (xpath_Node *)F_Realloc(xpath_HandlerMemory.nodes,
                                                    (UIntT)(capacity * sizeof(xpath_Node)), NO_DSE);
        if (!grown)
            return old;
        xpath_HandlerMemory.nodes = grown;
        xpath_HandlerMemory.capacity = capacity;
    }
    for (IntT i = old; i < old + n; ++i)
        init_node(&xpath_HandlerMemory.nodes[i]);
    xpath_HandlerMemory.allocated = old + n;
    return xpath_HandlerMemory.allocated;
}

/* The next free node, the table grown first when it is used up; 0 when it
 * cannot grow. */
static IntT take_node(UIntT type)
{
    if (!xpath_HandlerMemory.isAllocated && !xpath_ResetHandlerMemory())
        return 0;
    if (xpath_HandlerMemory.nextFree >= xpath_HandlerMemory.allocated)
        xpath_GrowHandlerMemory(XPATH_GROW_STEP);
    if (xpath_HandlerMemory.nextFree >= xpath_HandlerMemory.allocated)
        return 0;
    IntT index = xpath_HandlerMemory.nextFree++;
    xpath_HandlerMemory.nodes[index].type = type;
    return index;
}

IntT xpath_AddChildNode(IntT parent, UIntT type, IntT position)
{
    if (parent != 0 && !xpath_NodeAt(parent))
        return 0;
    IntT index = take_node(type);
    if (!index || !parent)
        return index;
    xpath_Node *nodes = xpath_HandlerMemory.nodes;
    xpath_Node *p = &nodes[parent], *n = &nodes[index];
    n->parent = parent;
    if (position == XPATH_AS_FIRST_CHILD) {
        if (p->firstChild)
            nodes[p->firstChild].prevSibling = index;
        n->nextSibling = p->firstChild;
        p->firstChild = index;
        if (!p->lastChild)
            p->lastChild = index;
    } else {
        if (p->lastChild)
            nodes[p->lastChild].nextSibling = index;
        n->prevSibling = p->lastChild;
        p->lastChild = index;
        if (!p->firstChild)
            p->firstChild = index;
    }
    return index;
}

IntT xpath_InsertSiblingNode(IntT node, UIntT type, IntT position)
{
    xpath_Node *at = xpath_NodeAt(node);
    if (!at || !at->parent)
        return 0;
    IntT index = take_node(type);
    if (!index)
        return 0;
    xpath_Node *nodes = xpath_HandlerMemory.nodes;
    xpath_Node *s = &nodes[node], *n = &nodes[index], *p = &nodes[s->parent];
    n->parent = s->parent;
    if (position == XPATH_BEFORE) {
        if (s->prevSibling)
            nodes[s->prevSibling].nextSibling = index;
        else
            p->firstChild = index;
        n->prevSibling = s->prevSibling;
        n->nextSibling = node;
        s->prevSibling = index;
    } else {
        if (s->nextSibling)
            nodes[s->nextSibling].prevSibling = index;
        else
            p->lastChild = index;
        n->nextSibling = s->nextSibling;
        n->prevSibling = node;
        s->nextSibling = index;
    }
    return index;
}

/* Climbs from the node (or its parent) to the first node the test accepts
 * (type 0: a PREDICATE or a TERM). */
static IntT climb(IntT node, UIntT type, IntT includeSelf)
{
    xpath_Node *n = xpath_NodeAt(node);
    if (!n)
        return 0;
    IntT at = includeSelf ? node : n->parent;
    for (IntT steps = 0; at && steps < XPATH_CLIMB_LIMIT; ++steps) {
        n = xpath_NodeAt(at);
        if (!n)
            return 0;
        if (type ? n->type == type : (n->type == XPATH_PREDICATE || n->type == XPATH_TERM))
            return at;
        at = n->parent;
    }
    return 0;
}

IntT xpath_FindEnclosingTerm(IntT node, IntT includeSelf)
{
    return climb(node, 0, includeSelf);
}

IntT xpath_FindAncestorOfType(IntT node, UIntT type, IntT includeSelf)
{
    return type ? climb(node, type, includeSelf) : 0;
}

IntT xpath_NavigateNode(IntT node, IntT mode)
{
    if (mode == XPATH_NAV_ENCLOSING_STEP) {
        for (IntT steps = 0; node > 0 && steps < XPATH_STEP_CLIMB_LIMIT; ++steps) {
            xpath_Node *n = xpath_NodeAt(node);
            if (!n)
                return 0;
            if (n->type == XPATH_NODE_HANDLER)
                return node;
            node = n->parent;
        }
        return 0;
    }
    xpath_Node *n = xpath_NodeAt(node);
    if (!n)
        return 0;
    if (mode == XPATH_NAV_FIRST_CHILD)
        return n->firstChild;
    xpath_Node *first = xpath_NodeAt(n->firstChild);
    if (!first)
        return 0;
    return mode == XPATH_NAV_FIRST_GRANDCHILD ? first->firstChild : first->lastChild;
}

IntT xpath_CountChildren(IntT node)
{
    xpath_Node *n = xpath_NodeAt(node);
    IntT count = 0;
    for (IntT c = n ? n->firstChild : 0; c && count < XPATH_COUNT_LIMIT; ++count)
        c = xpath_HandlerMemory.nodes[c].nextSibling;
    return count;
}

IntT xpath_SiblingPosition(IntT node)
{
    xpath_Node *n = xpath_NodeAt(node);
    if (!n)
        return 0;
    IntT position = 1;
    for (IntT c = n->prevSibling; c && position < XPATH_COUNT_LIMIT; ++position)
        c = xpath_HandlerMemory.nodes[c].prevSibling;
    return position;
}

IntT xpath_NextNodePreorder(IntT node)
{
    xpath_Node *n = xpath_NodeAt(node);
    if (!n)
        return 0;
    if (n->firstChild && hv_ElemWalkState.stepCode != hv_WALK_UP) {
        hv_ElemWalkState.stepCode = hv_WALK_DOWN;
        return n->firstChild;
    }
    if (n->nextSibling) {
        hv_ElemWalkState.stepCode = hv_WALK_NEXT;
        return n->nextSibling;
    }
    hv_ElemWalkState.stepCode = hv_WALK_UP;
    return n->parent;
}

void xpath_SetNodeTextCopy(StringT *field, ConStringT text)
{
    if (!text)
        text = "";
    StringT old = *field;
    /* The run state is emptied and refilled for every candidate: the
     * field's own string takes the new text where it can (an empty text
     * always fits, so does one no longer than the string's own; else a
     * reallocation, mostly within its block, costs less than a new
     * string), so a search does not allocate per candidate. A text that
     * lies in the old string itself is copied before anything is freed.
     * The comparison finds the old length on the way, as this runs for
     * every operand of every candidate. */
    if (!old) {
        hv_StrAssign(field, text);
        return;
    }
    if (!*text) {
        *old = '\0';
        return;
    }
    UIntT same = 0;
    while (old[same] && old[same] == text[same])
        ++same;
    if (old[same] == text[same])
        return;
    /* The texts are short ("true", a number): their rests are measured
     * and copied here rather than by a string helper each. */
    UIntT oldLen = same, textLen = same;
    while (old[oldLen])
        ++oldLen;
    if (text >= old && text <= old + oldLen) {
        hv_StrAssign(field, text);
        return;
    }
    while (text[textLen])
        ++textLen;
    StringT to = old;
    if (textLen > oldLen) {
        to = (StringT)F_Realloc(old, textLen + 1, NO_DSE);
        if (!to) {
            hv_StrAssign(field, text);
            return;
        }
        *field = to;
    }
    for (UIntT i = same; i <= textLen; ++i)
        to[i] = text[i];
}

void xpath_SetOperandTextCopy(StringT *field, ConStringT text)
{
    if (!text)
        text = "";
    UIntT n = 0;
    while (n < XPATH_OPERAND_ROOM && text[n])
        ++n;
    StringT s = *field;
    if (s && n < XPATH_OPERAND_ROOM) {
        /* Forward, byte by byte: a text from the field's own string lies
         * at or after its start, so nothing is overwritten before it is
         * read. */
        for (UIntT i = 0; i <= n; ++i)
            s[i] = text[i];
        return;
    }
    if (n == XPATH_OPERAND_ROOM)
        n += F_StrLen(text + n);
    /* A new string, filled before the old one (where the text may lie) is
     * released; without memory the operand reads as empty rather than
     * keeping the value it had. */
    StringT grown = (StringT)F_Alloc(n + 1 > XPATH_OPERAND_ROOM ? n + 1 : XPATH_OPERAND_ROOM, NO_DSE);
    if (!grown) {
        if (s)
            *s = '\0';
        return;
    }
    for (UIntT i = 0; i <= n; ++i)
        grown[i] = text[i];
    hv_StrFree(field);
    *field = grown;
}

void xpath_ClearHistory(IntT node)
{
    xpath_Node *n = xpath_NodeAt(node);
    if (!n)
        return;
    set_single_zero(&n->historyElems);
    set_single_zero(&n->historyAttrIndexes);
    set_single_zero(&n->historyDocs);
    xpath_HistorySetFree(&n->historySet);
}

static void reset_node(xpath_Node *n, IntT node, IntT restoreParams)
{
    n->contextElem = n->currentElem = n->docId = XPATH_NOT_STARTED;
    n->attrIndex = -1;
    n->matchCount = 0;
    n->startDoc = n->flowRoot = XPATH_NOT_STARTED;
    switch (n->type) {
    case XPATH_SEQUENCE:
        xpath_ClearHistory(node);
        xpath_LineTableFree(&n->lines);
        n->queryMoves = 0;
        break;
    case XPATH_NODE_HANDLERS:
        n->matchElem = XPATH_NOT_STARTED;
        n->matchAttrIndex = -1;
        break;
    case XPATH_NODE_HANDLER:
        n->firstVisit = 1;
        break;
    case XPATH_PREDICATE:
    case XPATH_CONTAINS:
    case XPATH_CONTAINS_CI:
    case XPATH_STARTS_WITH:
    case XPATH_STARTS_WITH_CI:
    case XPATH_NOT:
        n->leftElem = n->rightElem = 0;
        n->leftAttrIndex = n->rightAttrIndex = -1;
        n->leftDoc = n->rightDoc = 0;
        xpath_SetOperandText(&n->leftValue, "");
        xpath_SetOperandText(&n->rightValue, "");
        break;
    case XPATH_TERM:
        n->leftElem = 0;
        n->leftAttrIndex = -1;
        xpath_SetOperandText(&n->leftValue, "");
        break;
    default:
        break;
    }
    if (restoreParams && !hv_StrIsEmpty(n->paramName)) {
        if (n->type == XPATH_NODE_HANDLER)
            hv_StrAssign(&n->nodeTest, n->paramName);
        else if (n->type == XPATH_LITERAL_INTEGER || n->type == XPATH_LITERAL_STRING)
            hv_StrAssign(&n->value, n->paramName);
    }
}

void xpath_ResetNode(IntT node, IntT restoreParams)
{
    xpath_Node *n = xpath_NodeAt(node);
    if (n)
        reset_node(n, node, restoreParams);
}

IntT xpath_ResetSubtree(IntT node, IntT resetSelf, IntT restoreParams)
{
    IntT saved = hv_ElemWalkState.stepCode;
    xpath_Node *root = xpath_NodeAt(node);
    if (!root)
        return saved;
    if (resetSelf)
        reset_node(root, node, restoreParams);
    /* The pre-order walk of xpath_NextNodePreorder with its direction in
     * a local: the evaluator resets a predicate's subtree for every
     * candidate. Every node is met at most three times (down, across, up).
     * A reset adds no node, so the array stays where it is; the links
     * are still checked, as xpath_NodeAt would. */
    xpath_Node *nodes = xpath_HandlerMemory.nodes;
    IntT end = xpath_HandlerMemory.nextFree;
    IntT guard = 3 * end;
    IntT up = 0;
    for (IntT at = root->firstChild; at > 0 && at < end && at != node && guard > 0; --guard) {
        xpath_Node *n = &nodes[at];
        if (!up)
            reset_node(n, at, restoreParams);
        if (!up && n->firstChild) {
            at = n->firstChild;
        } else if (n->nextSibling) {
            up = 0;
            at = n->nextSibling;
        } else {
            up = 1;
            at = n->parent;
        }
    }
    return saved;
}

IntT xpath_FindCachedSequence(ConStringT text)
{
    if (!text || !*text || !xpath_HandlerMemory.isAllocated)
        return 0;
    for (IntT i = 1; i < xpath_HandlerMemory.nextFree; ++i) {
        xpath_Node *n = &xpath_HandlerMemory.nodes[i];
        if (n->type == XPATH_SEQUENCE && F_StrCmp(n->exprText, text) == 0)
            return i;
    }
    return 0;
}
