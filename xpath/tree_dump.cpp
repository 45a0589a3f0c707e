/*
 * tree_dump.cpp -- printers of parsed trees (see tree_dump.h).
 *
 * Layer: xpath. Calls: platform, Common.
 */
#include "xpath/tree_dump.h"

#include "Common/text/strings.h"
#include "xpath/node_table.h"
#include "xpath/tokenizer.h"

#define XPATH_SHAPE_DEPTH_LIMIT 200

static const char *const xpath_AxisNames[] = {
    "",          "root",      "self",       "child",      "descendant", "parent",
    "ancestor",  "ancestor-or-self",        "descendant-or-self",       "preceding",
    "preceding-sibling",      "following",  "following-sibling",        "attribute",
    "fmprop",    "fmbook",    "fmcomp",     "fmchap",     "fmfile",     "flow-any",
    "flow-body", "flow-master",             "flow-ref",
};

ConStringT xpath_AxisName(IntT axis)
{
    IntT count = (IntT)(sizeof xpath_AxisNames / sizeof xpath_AxisNames[0]);
    return axis > 0 && axis < count ? xpath_AxisNames[axis] : "";
}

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

static void shape_children(StringT *out, IntT index, ConStringT separator, IntT depth)
{
    for (IntT c = xpath_NodeAt(index)->firstChild; c; c = xpath_NodeAt(c)->nextSibling) {
        shape(out, c, depth + 1);
        if (xpath_NodeAt(c)->nextSibling)
            hv_StrAppend(out, separator);
    }
}

static void shape(StringT *out, IntT index, IntT depth)
{
    xpath_Node *n = xpath_NodeAt(index);
    if (!n)
        return;
    if (depth > XPATH_SHAPE_DEPTH_LIMIT) {
        hv_StrAppend(out, "...");
        return;
    }
    char buf[64];
    switch (n->type) {
    case XPATH_SEQUENCE:
        shape_children(out, index, " ", depth);
        break;
    case XPATH_NODE_HANDLERS:
        shape_children(out, index, "/", depth);
        if (n->fmPropCode >= 0) {
            F_Sprintf(buf, sizeof buf, "{fm %d}", (int)n->fmPropCode);
            hv_StrAppend(out, buf);
        }
        break;
    case XPATH_NODE_HANDLER:
        hv_StrAppendMany(out, xpath_AxisName((IntT)n->axis), "::", n->nodeTest, NULL, NULL);
        for (IntT c = n->firstChild; c; c = xpath_NodeAt(c)->nextSibling) {
            hv_StrAppend(out, "[");
            shape(out, c, depth + 1);
            hv_StrAppend(out, "]");
            if (xpath_NodeAt(c)->nextSibling)
                hv_StrAppend(out, xpath_NodeAt(index)->predLogic == XPATH_LOGIC_OR ? "|" : "&");
        }
        break;
    case XPATH_PREDICATE: {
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
        F_Sprintf(buf, sizeof buf, "?%u", (unsigned)n->type);
        hv_StrAppend(out, buf);
        break;
    }
}

StringT xpath_SequenceShape(IntT seq)
{
    StringT out = hv_StrCopy("");
    if (xpath_IsSequence(seq))
        shape(&out, seq, 0);
    return out;
}
