/*
 * node_table.h -- the XPath engine's handler memory: one growable array of
 * nodes that holds every parsed expression's tree together with its run
 * state, addressed by index.
 *
 * Layer: xpath. Calls: platform, Common.
 *
 * Links are indexes (0 = none), never pointers, so growing the array
 * invalidates nothing but pointers to nodes taken before the growth: take
 * xpath_NodeAt again after any call that may add a node. Index 0 is never
 * a real node. Every index handed out stays below XPATH_MAX_NODES, so a
 * sequence number can never be taken for a syntax error code.
 */
#ifndef XPATH_NODE_TABLE_H
#define XPATH_NODE_TABLE_H

#include "platform/fapi.h"

/* Node types; the names are those the parse-tree dump prints. */
#define XPATH_SEQUENCE 1
#define XPATH_NODE_HANDLERS 2      /* a location path */
#define XPATH_NODE_HANDLER 3       /* one step */
#define XPATH_PREDICATE 4
#define XPATH_CONTAINS 5
#define XPATH_CONTAINS_CI 6
#define XPATH_STARTS_WITH 7
#define XPATH_STARTS_WITH_CI 8
#define XPATH_POSITION 9
#define XPATH_LAST 10
#define XPATH_NOT 11
#define XPATH_TERM 12
#define XPATH_LITERAL_INTEGER 13
#define XPATH_LITERAL_STRING 14

/* Run-state markers in the element fields. */
#define XPATH_SPENT 103
#define XPATH_NOT_STARTED 104
#define XPATH_NO_FLOW_ROOT 208
#define XPATH_DUMMY_CONTEXT 666
#define XPATH_MIN_OBJECT_ID 500

/* How a step's predicates combine (token codes of "and " and "or "). */
#define XPATH_LOGIC_AND 50
#define XPATH_LOGIC_OR 51

/* Position codes of xpath_AddChildNode and xpath_InsertSiblingNode. */
#define XPATH_AS_FIRST_CHILD 1623
#define XPATH_AS_LAST_CHILD 1624
#define XPATH_BEFORE 1625
#define XPATH_AFTER 1626

/* The array grows this many nodes at a time and never beyond
 * XPATH_MAX_NODES nodes (index 0 included): every index, and so every
 * sequence number, is below the lowest syntax error code's neighbour 50099. */
#define XPATH_GROW_STEP 100
#define XPATH_MAX_NODES 50099

typedef struct xpath_Node {
    UIntT type;
    UIntT contextElem;
    UIntT currentElem;
    IntT attrIndex;
    UIntT docId;
    StringT exprText;           /* SEQUENCE only, set by a successful parse */
    UIntT predLogic;            /* 0, XPATH_LOGIC_AND or XPATH_LOGIC_OR */
    StringT nodeTest;
    UIntT axis;
    StringT paramName;          /* "$name" when the test or value is a parameter */
    StringT value;
    UIntT matchElem;
    IntT matchAttrIndex;
    IntT fmPropCode;
    UIntT matchDoc;
    StringT leftValue;          /* operand texts: written only through */
    StringT rightValue;         /* xpath_SetOperandText (see there)    */
    UIntT testOperator;         /* 70..75, 0 reads as "=" */
    IntT leftElem;
    IntT rightElem;
    IntT leftAttrIndex;
    IntT rightAttrIndex;
    IntT leftFmProp;
    IntT rightFmProp;
    IntT reserved;              /* 1 from creation; read by nothing */
    IntT firstVisit;
    IntT firstChild;
    IntT lastChild;
    IntT prevSibling;
    IntT nextSibling;
    IntT parent;
    F_IntsT historyElems;       /* SEQUENCE only; first entry always 0 */
    F_IntsT historyAttrIndexes;
    F_IntsT historyDocs;
    /* On a step: the candidates its axis has given since the step started
     * from its context, which on the child, sibling and ancestor axes is
     * the current candidate's position. */
    IntT matchCount;
    IntT predicateOpen;         /* parser only */
    /* Evaluator only. On a step and a path: the document in force where it
     * starts and the flow root it runs under (the element a child step of
     * the virtual root yields); on a SEQUENCE: the document and flow of the
     * last search, which a different one rewinds. */
    UIntT startDoc;
    UIntT flowRoot;
    /* Documents of the operands' matches, where their values are read. */
    UIntT leftDoc;
    UIntT rightDoc;
    /* SEQUENCE only: the history's triples as a hash set, so that the
     * membership test of a new match does not grow with the history. */
    struct xpath_HistorySetT *historySet;
    /* SEQUENCE only: the lines of siblings and ancestors its search has
     * counted (positions.h), kept until it is rewound or spent. */
    struct xpath_LineTableT *lines;
    /* SEQUENCE only: the element moves its query has made since it was
     * rewound, which the bound on a query's cost counts (element_moves.h). */
    IntT queryMoves;
} xpath_Node;

typedef struct xpath_HandlerMemoryT {
    xpath_Node *nodes;
    IntT allocated;             /* nodes in the array, index 0 included */
    IntT nextFree;              /* starts at 1; a failed parse gives its nodes back */
    IntT isAllocated;
    IntT capacity;              /* nodes the array's memory holds; grows by doubling */
} xpath_HandlerMemoryT;

extern xpath_HandlerMemoryT xpath_HandlerMemory;

/* The node at an index in use (0 < index < next free), else NULL. The
 * pointer is good only until the next node is added. Inline: the
 * evaluator looks nodes up dozens of times per candidate. */
inline xpath_Node *xpath_NodeAt(IntT index)
{
    if (!xpath_HandlerMemory.isAllocated || index <= 0 || index >= xpath_HandlerMemory.nextFree)
        return NULL;
    return &xpath_HandlerMemory.nodes[index];
}
/* 1 when the number is an allocated SEQUENCE node (0 < seq < the next
 * free index, and of that type): the one test of a sequence number. */
IntT xpath_IsSequence(IntT seq);

/* Releases the array when allocated and makes a fresh one of one node;
 * returns the allocated count (1). Ends every sequence handed out. */
IntT xpath_ResetHandlerMemory(void);
/* Creates the table when needed, enlarges it by n nodes (fewer at the
 * XPATH_MAX_NODES cap; none when memory runs out) and returns the new
 * allocated count. */
IntT xpath_GrowHandlerMemory(IntT n);
/* A new node of the type linked under the parent (first child for
 * XPATH_AS_FIRST_CHILD, else last). Parent 0 makes an unlinked top node
 * (a SEQUENCE). 0 when the parent is not in use or the table is full. */
IntT xpath_AddChildNode(IntT parent, UIntT type, IntT position);
/* A new node of the type beside the node, under the same parent (before
 * for XPATH_BEFORE, else after). 0 for a node not in use or without a
 * parent, or when the table is full. */
IntT xpath_InsertSiblingNode(IntT node, UIntT type, IntT position);

/* Nearest PREDICATE or TERM at (with the flag) or above the node; 0 when
 * none within 1,000 nodes. */
IntT xpath_FindEnclosingTerm(IntT node, IntT includeSelf);
/* Nearest node of the type at (with the flag) or above the node; 0 when
 * none within 1,000 nodes. */
IntT xpath_FindAncestorOfType(IntT node, UIntT type, IntT includeSelf);
/* Modes of xpath_NavigateNode; on a sequence the grandchildren are the
 * first and last steps of its top-level path. */
#define XPATH_NAV_FIRST_GRANDCHILD 1   /* first child of the first child */
#define XPATH_NAV_LAST_GRANDCHILD 2    /* last child of the first child (so is any mode not named here) */
#define XPATH_NAV_FIRST_CHILD 3        /* the node's first child */
#define XPATH_NAV_ENCLOSING_STEP 4     /* nearest step at or above: 0 after 10,000 nodes, so a damaged tree ends it */
/* The node the mode names from the node; 0 when there is none. */
IntT xpath_NavigateNode(IntT node, IntT mode);
/* Children of the node, counting ends at 1001. */
IntT xpath_CountChildren(IntT node);
/* 1-based position among its siblings, counting ends at 1001. */
IntT xpath_SiblingPosition(IntT node);
/* One move of the pre-order walk; the direction is kept in (and read
 * from) hv_ElemWalkState.stepCode: 1 down, 2 across, 3 up. */
IntT xpath_NextNodePreorder(IntT node);

/* Puts a copy of the text (NULL: "") into a node's string field, in the
 * field's own string where it can be (the string may move, as with a
 * reallocation); a field that holds that text already is left as it is,
 * since the run state is reset and refilled for every candidate, mostly
 * with the texts it had. */
void xpath_SetNodeTextCopy(StringT *field, ConStringT text);
/* Inline for the empty text, which empties the field's string in place:
 * the evaluator clears operand texts for every candidate. */
inline void xpath_SetNodeText(StringT *field, ConStringT text)
{
    if (*field && (!text || !*text))
        **field = '\0';
    else
        xpath_SetNodeTextCopy(field, text);
}

/* An operand text (a node's leftValue or rightValue) is never shorter
 * than XPATH_OPERAND_ROOM bytes of room: the node is made so and
 * xpath_SetOperandText, the one writer of these fields, keeps it so, as
 * a reset empties them and the evaluator refills them with short values
 * ("true", a literal) for every candidate; a text that fits is then
 * written in place with no length taken and no reallocation asked. A
 * text of any length may be given. */
#define XPATH_OPERAND_ROOM 32
void xpath_SetOperandTextCopy(StringT *field, ConStringT text);
/* Inline for the empty text, which every reset writes. */
inline void xpath_SetOperandText(StringT *field, ConStringT text)
{
    if (*field && (!text || !*text))
        **field = '\0';
    else
        xpath_SetOperandTextCopy(field, text);
}

/* Makes each of the node's three history lists one entry, 0. */
void xpath_ClearHistory(IntT node);
/* Resets the node's run state; with restore 1 a parameter's text goes
 * back into the step's node test or the literal's value. */
void xpath_ResetNode(IntT node, IntT restoreParams);
/* Resets every node below the node (and the node itself with resetSelf);
 * returns the walk direction saved at entry, which it also restores. */
IntT xpath_ResetSubtree(IntT node, IntT resetSelf, IntT restoreParams);

/* Gives back every node from the index up, their strings and lists
 * released, so that the next node handed out has that index again. Only
 * for the newest nodes, which nothing older links to: those of a parse
 * that failed. An index at or past the next free one changes nothing. */
void xpath_ReleaseNodesFrom(IntT first);

/* Releases every node's strings and lists and the array. */
void xpath_FreeHandlerMemory(void);
/* Index of the SEQUENCE whose expression text equals the text byte for
 * byte; 0 when none (always 0 for an empty text). */
IntT xpath_FindCachedSequence(ConStringT text);

#endif
