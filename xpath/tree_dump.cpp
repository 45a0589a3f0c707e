/*
 * tree_dump.cpp -- printers of parsed trees (see tree_dump.h).
 *
 * Layer: xpath. Calls: platform, Common.
 */
#include "xpath/tree_dump.h"

#include "Common/text/strings.h"
#include "Common/text/utf8_text.h"
#include "xpath/engine.h"
#include "xpath/node_table.h"
#include "xpath/tokenizer.h"

// Nesting bound for shape's recursion: a node more than 200 levels below the sequence prints "..."
// instead of its subtree, so even a tree whose links loop ends its recursion.
#define XPATH_SHAPE_DEPTH_LIMIT 200

// Indexed by axis code: entry 0 is unused, 1 is the root step, and 2 to 22 match the XPATH_AXIS_
// codes of tokenizer.h, so the order here must follow those numbers.
static const char *const xpath_AxisNames[] = {
    "",          "root",      "self",       "child",      "descendant", "parent",
    "ancestor",  "ancestor-or-self",        "descendant-or-self",       "preceding",
    "preceding-sibling",      "following",  "following-sibling",        "attribute",
    "fmprop",    "fmbook",    "fmcomp",     "fmchap",     "fmfile",     "flow-any",
    "flow-body", "flow-master",             "flow-ref",
};

ConStringT xpath_AxisName(IntT axis)
{
    // count is the table's 23 entries; codes 0, negatives and anything from 23 up give "", so axis
    // 22 gives "flow-ref" and 23 gives "".
    IntT count = (IntT)(sizeof xpath_AxisNames / sizeof xpath_AxisNames[0]);
    return axis > 0 && axis < count ? xpath_AxisNames[axis] : "";
}

// Any code not listed, XPATH_TOK_EQ and 0 among them, prints "=".
static ConStringT operator_text(UIntT op)
{
    switch (op) {
    case XPATH_TOK_NE: return "!=";
    case XPATH_TOK_GT: return ">";
    case XPATH_TOK_LT: return "<";
    case XPATH_TOK_GE: return ">=";
    case XPATH_TOK_LE: return "<=";
    default: return "=";
    }
}

// Any type but the four listed prints "not("; shape calls this only for the five function types,
// so only XPATH_NOT reaches the default.
static ConStringT function_text(UIntT type)
{
    switch (type) {
    case XPATH_CONTAINS: return "contains(";
    case XPATH_CONTAINS_CI: return "contains-ci(";
    case XPATH_STARTS_WITH: return "starts-with(";
    case XPATH_STARTS_WITH_CI: return "starts-with-ci(";
    default: return "not(";
    }
}

static void shape(StringT *out, IntT index, IntT depth);

// Shapes each child in sibling order, one level deeper, with separator only between two children:
// children a, b, c give "a sep b sep c", with none after c.
static void shape_children(StringT *out, IntT index, ConStringT separator, IntT depth)
{
    for (IntT c = xpath_NodeAt(index)->firstChild; c; c = xpath_NodeAt(c)->nextSibling) {
        shape(out, c, depth + 1);
        if (xpath_NodeAt(c)->nextSibling)
            hv_StrAppend(out, separator);
    }
}

// Appends one node's text form to *out by recursing into its children; an index for which
// xpath_NodeAt gives null adds nothing.
static void shape(StringT *out, IntT index, IntT depth)
{
    xpath_Node *n = xpath_NodeAt(index);
    if (!n)
        return;
    if (depth > XPATH_SHAPE_DEPTH_LIMIT) {
        hv_StrAppend(out, "...");
        return;
    }
    // Holds only the short numeric pieces, "{fm N}" and "?N", which fit in 64 bytes.
    char buf[64];
    switch (n->type) {
    case XPATH_SEQUENCE:
        shape_children(out, index, " ", depth);
        break;
    case XPATH_NODE_HANDLERS:
        shape_children(out, index, "/", depth);
        // A negative property code means none; a code of 0 or more follows the steps, e.g. code 3
        // appends "{fm 3}".
        if (n->fmPropCode >= 0) {
            F_Sprintf(buf, sizeof buf, "{fm %d}", (int)n->fmPropCode);
            hv_StrAppend(out, buf);
        }
        break;
    case XPATH_NODE_HANDLER:
        hv_StrAppendMany(out, xpath_AxisName((IntT)n->axis), "::", n->nodeTest, NULL, NULL);
        // Each child of a step is a predicate, printed in brackets after axis::test, e.g.
        // "child::para[position() = 1]&[...]".
        for (IntT c = n->firstChild; c; c = xpath_NodeAt(c)->nextSibling) {
            hv_StrAppend(out, "[");
            shape(out, c, depth + 1);
            hv_StrAppend(out, "]");
            // The joiner between two predicates comes from the step's predLogic: "|" only under
            // OR, "&" otherwise.
            if (xpath_NodeAt(c)->nextSibling)
                hv_StrAppend(out, xpath_NodeAt(index)->predLogic == XPATH_LOGIC_OR ? "|" : "&");
        }
        break;
    case XPATH_PREDICATE: {
        // A comparison's operands are its first child and that child's next sibling; without a
        // right operand only the left prints, and no operator.
        IntT left = n->firstChild;
        UIntT op = n->testOperator;
        shape(out, left, depth + 1);
        IntT right = left ? xpath_NodeAt(left)->nextSibling : 0;
        if (right) {
            hv_StrAppendMany(out, " ", operator_text(op), " ", NULL, NULL);
            shape(out, right, depth + 1);
        }
        break;
    }
    case XPATH_CONTAINS:
    case XPATH_CONTAINS_CI:
    case XPATH_STARTS_WITH:
    case XPATH_STARTS_WITH_CI:
    case XPATH_NOT:
        hv_StrAppend(out, function_text(n->type));
        shape_children(out, index, ", ", depth);
        hv_StrAppend(out, ")");
        break;
    // A term wraps one child and prints as that child; an empty term prints "?".
    case XPATH_TERM:
        if (n->firstChild)
            shape(out, n->firstChild, depth + 1);
        else
            hv_StrAppend(out, "?");
        break;
    case XPATH_POSITION:
        hv_StrAppend(out, "position()");
        break;
    case XPATH_LAST:
        hv_StrAppend(out, "last()");
        break;
    case XPATH_LITERAL_INTEGER:
        hv_StrAppend(out, n->value);
        break;
    case XPATH_LITERAL_STRING:
        hv_StrAppendMany(out, "'", n->value, "'", NULL, NULL);
        break;
    default:
        // An unknown type prints as "?" and its number, e.g. type 7 gives "?7".
        F_Sprintf(buf, sizeof buf, "?%u", (unsigned)n->type);
        hv_StrAppend(out, buf);
        break;
    }
}

// Always a new string that the caller must free, "" when seq is not a sequence.
StringT xpath_SequenceShape(IntT seq)
{
    StringT out = hv_StrCopy("");
    if (xpath_IsSequence(seq))
        shape(&out, seq, 0);
    return out;
}

/* FrameMaker's console takes at most this many bytes per print. */
#define XPATH_CONSOLE_PIECE_BYTES 255
// One indentation level of the dump; XPATH_DUMP_LEVEL_BYTES must equal its length, 5, because
// build_prefix advances by that count.
#define XPATH_DUMP_LEVEL "|    "
#define XPATH_DUMP_LEVEL_BYTES 5

/* Prints a new string in console-sized pieces, each ending on a whole
 * character, and frees it. */
static void console_out(StringT text)
{
    ConStringT at = hv_StrOrEmpty(text);
    while (*at) {
        /* At least a byte a piece, so that a broken text still ends. */
        IntT n = hv_Utf8CutLength(at, XPATH_CONSOLE_PIECE_BYTES);
        if (n < 1)
            n = 1;
        // "%.*s" prints exactly n bytes from at, so a piece needs no terminator at its cut.
        F_Printf(NULL, "%.*s", (int)n, at);
        at += n;
    }
    hv_StrFree(&text);
}

/* levels of "|    " and then the tail, as many whole levels as fit. */
static void build_prefix(char *buf, IntT levels, ConStringT tail)
{
    IntT tailBytes = (IntT)F_StrLen(tail);
    // room counts the whole levels that fit beside the tail and the terminator: with 256 bytes and
    // the 4-byte "|---", (256 - 1 - 4) / 5 = 50 levels, so deeper nodes print 50 levels.
    IntT room = (XPATH_DUMP_PREFIX_BYTES - 1 - tailBytes) / XPATH_DUMP_LEVEL_BYTES;
    if (levels > room)
        levels = room;
    IntT used = 0;
    // Each level is written at offset used, and the size passed is the room left in buf from
    // there.
    for (IntT i = 0; i < levels; ++i, used += XPATH_DUMP_LEVEL_BYTES)
        F_Sprintf(buf + used, XPATH_DUMP_PREFIX_BYTES - used, "%s", XPATH_DUMP_LEVEL);
    F_Sprintf(buf + used, XPATH_DUMP_PREFIX_BYTES - used, "%s", tail);
}

// Indexed like xpath_AxisNames, entry 0 unused and 1 to 22 the axis codes, with the dump's wording
// for each.
static const char *const xpath_DumpAxisLines[] = {
    "",
    "To root", "To self", "To child", "To descendant", "To parent", "To ancestor",
    "To ancestor-or-self", "To descendant-or-self", "To preceding", "To preceding-sibling",
    "To following", "To following-sibling", "To attribute", "To FM property", "To FM book",
    "To FM book component", "To FM book chapter", "To FM file", "To any flow",
    "To body page flow", "To master page flow", "To reference page flow",
};

// NULL marks a type the dump does not know; dump_node then prints TYPE ERROR and no details.
static ConStringT dump_type_name(UIntT type)
{
    switch (type) {
    case XPATH_NODE_HANDLERS: return "NODE HANDLERS";
    case XPATH_NODE_HANDLER: return "NODE HANDLER";
    case XPATH_PREDICATE: return "PREDICATE";
    case XPATH_CONTAINS: return "contains()";
    case XPATH_CONTAINS_CI: return "contains-ci()";
    case XPATH_STARTS_WITH: return "starts-with()";
    case XPATH_STARTS_WITH_CI: return "starts-with-ci()";
    case XPATH_POSITION: return "position()";
    case XPATH_LAST: return "last()";
    case XPATH_NOT: return "not()";
    case XPATH_TERM: return "TERM";
    case XPATH_LITERAL_INTEGER: return "LITERAL INTEGER";
    case XPATH_LITERAL_STRING: return "LITERAL STRING";
    default: return NULL;
    }
}

static void dump_node(IntT index, IntT depth)
{
    const xpath_Node *n = xpath_NodeAt(index);
    char detail[XPATH_DUMP_PREFIX_BYTES];
    char typed[XPATH_DUMP_PREFIX_BYTES];
    // Detail lines indent depth levels and the type line one level less plus "|---": at depth 2
    // the type line starts "|    |---" and details start "|    |    ".
    build_prefix(detail, depth, "");
    build_prefix(typed, depth - 1, "|---");
    // The prefix alone, as a spacer line before each node.
    console_out(hv_StrPrintNew("%s\n", detail));
    ConStringT name = dump_type_name(n->type);
    if (!name) {
        console_out(hv_StrPrintNew("%sTYPE ERROR!\n", typed));
        return;
    }
    console_out(hv_StrPrintNew("%sType: %s (%d)\n", typed, name, (int)index));
    switch (n->type) {
    case XPATH_NODE_HANDLERS:
        if (n->fmPropCode >= 0)
            console_out(hv_StrPrintNew("%sFM prop flag (%d)\n", typed, (int)n->fmPropCode));
        break;
    case XPATH_NODE_HANDLER: {
        IntT count = (IntT)(sizeof xpath_DumpAxisLines / sizeof xpath_DumpAxisLines[0]);
        // Axis 0 and codes past 22 print as Unknown with their number.
        if (n->axis >= 1 && (IntT)n->axis < count)
            console_out(hv_StrPrintNew("%sAxis: %s\n", detail, xpath_DumpAxisLines[n->axis]));
        else
            console_out(hv_StrPrintNew("%sAxis: Unknown (%d)\n", detail, (int)n->axis));
        console_out(hv_StrPrintNew("%sNode test: %s\n", detail, hv_StrOrEmpty(n->nodeTest)));
        if (!hv_StrIsEmpty(n->paramName))
            console_out(hv_StrPrintNew("%s(*Parameter detected*)\n", detail));
        if (n->predLogic == XPATH_LOGIC_AND)
            console_out(hv_StrPrintNew("%sPredicate logic:  AND\n", detail));
        else if (n->predLogic == XPATH_LOGIC_OR)
            console_out(hv_StrPrintNew("%sPredicate logic:  OR\n", detail));
        break;
    }
    case XPATH_PREDICATE:
        console_out(hv_StrPrintNew("%sTest operator:  %s\n", detail, operator_text(n->testOperator)));
        break;
    case XPATH_LITERAL_INTEGER:
    case XPATH_LITERAL_STRING:
        // An empty string literal prints "{empty string}"; an integer literal prints its value, ""
        // when it has none.
        if (n->type == XPATH_LITERAL_STRING && hv_StrIsEmpty(n->value))
            console_out(hv_StrPrintNew("%sReturn value: {empty string}", detail));
        else
            console_out(hv_StrPrintNew("%sReturn value: %s\n", detail, hv_StrOrEmpty(n->value)));
        if (!hv_StrIsEmpty(n->paramName))
            console_out(hv_StrPrintNew("%s(*Parameter detected*)\n", detail));
        break;
    default:
        break;
    }
}

void xpath_DumpSequence(ConStringT expression, IntT seq)
{
    // -1 asks the parse cache for the number; whatever it returns is printed in the heading even
    // when it is not a sequence.
    if (seq == -1)
        seq = xpath_FindCachedSequence(expression);
    console_out(hv_StrPrintNew("\n\nParsed components for: %s,  Sequence number '%d'\n\n", hv_StrOrEmpty(expression),
                              (int)seq));
    // The walk starts at index seq + 1, not at the sequence node, so the sequence node itself is
    // never printed.
    if (!xpath_IsSequence(seq) || !xpath_NodeAt(seq + 1))
        return;
    /* Every node is met at most three times (down, across, up); more
     * steps than that can only come from broken links. */
    IntT guard = 3 * xpath_HandlerMemory.allocated;
    IntT at = seq + 1;
    IntT depth = 1;
    IntT arrived = 1; /* down or across, not up */
    // Iterative pre-order walk: arrived is 1 when a node is entered from above or from its left
    // sibling, so it prints and descends; 0 when climbing back from its last child, so it only
    // moves on to a sibling or further up.
    while (at && guard-- > 0) {
        const xpath_Node *n = xpath_NodeAt(at);
        if (!n)
            break;
        if (arrived)
            dump_node(at, depth);
        if (arrived && n->firstChild) {
            at = n->firstChild;
            ++depth;
        } else if (n->nextSibling) {
            at = n->nextSibling;
            arrived = 1;
        } else {
            // Climbing from a last child: the walk ends once it reaches a node with no parent,
            // without visiting that node's siblings.
            at = n->parent;
            --depth;
            arrived = 0;
            const xpath_Node *up = xpath_NodeAt(at);
            if (!up || !up->parent)
                break;
        }
    }
}
