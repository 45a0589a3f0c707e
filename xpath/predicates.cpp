/*
 * predicates.cpp -- property values, operand values, value-list
 * comparison and predicate verdicts (see predicates.h).
 *
 * Layer: xpath. Calls: platform, Common.
 */
#include "xpath/predicates.h"

#include "Common/documents/attributes.h"
#include "Common/documents/element_pages.h"
#include "Common/documents/element_tests.h"
#include "Common/documents/element_text.h"
#include "Common/documents/graphics.h"
#include "Common/text/string_lists.h"
#include "Common/text/string_search.h"
#include "Common/text/strings.h"
#include "xpath/axes.h"
#include "xpath/engine.h"
#include "xpath/fmprop.h"
#include "xpath/node_table.h"
#include "xpath/tokenizer.h"

IntT xpath_CompareInts(IntT a, IntT b, IntT op)
{
    switch (op) {
    case XPATH_TOK_EQ: return a == b;
    case XPATH_TOK_NE: return a != b;
    case XPATH_TOK_GT: return a > b;
    case XPATH_TOK_LT: return a < b;
    case XPATH_TOK_GE: return a >= b;
    case XPATH_TOK_LE: return a <= b;
    default: return 0;
    }
}

static IntT side_is_empty(const F_StringsT *side)
{
    return !side || side->len == 0 || hv_StrIsEmpty(side->val[0]);
}

static IntT holds_with_empty(IntT leftEmpty, IntT rightEmpty, IntT op)
{
    IntT both = leftEmpty && rightEmpty;
    switch (op) {
    case XPATH_TOK_EQ: return both;
    case XPATH_TOK_NE: return !both;
    case XPATH_TOK_GT: return rightEmpty && !leftEmpty;
    case XPATH_TOK_LT: return leftEmpty && !rightEmpty;
    case XPATH_TOK_GE: return rightEmpty;
    case XPATH_TOK_LE: return leftEmpty;
    default: return 0;
    }
}

static IntT contains_ci(ConStringT text, ConStringT find)
{
    return hv_StrIndexOf(text, find, 0, 0) >= 0;
}

/* The value of a text of one to nine digits, the form of nearly every
 * position and count compared, read without the string helpers that a
 * candidate would otherwise call twice; 0 for any other text, which
 * F_StrAlphaToInt then reads. */
static IntT plain_digits(ConStringT text, IntT *value)
{
    IntT n = 0, len = 0;
    while (text[len] >= '0' && text[len] <= '9' && len < 9) {
        n = n * 10 + (text[len] - '0');
        ++len;
    }
    if (text[len] || len == 0)
        return 0;
    *value = n;
    return 1;
}

IntT xpath_NumberOf(ConStringT text, IntT *value)
{
    if (!text)
        return 0;
    if (plain_digits(text, value))
        return 1;
    if (!hv_StrIsInteger(text))
        return 0;
    *value = F_StrAlphaToInt(text);
    return 1;
}

static IntT pair_holds(ConStringT l, ConStringT r, IntT op, IntT noNumeric, IntT caseSensitive)
{
    switch (op) {
    case XPATH_TOK_CONTAINS: return hv_StrIndexOf(l, r, 0, 1) >= 0;
    case XPATH_TOK_CONTAINS_CI: return contains_ci(l, r);
    case XPATH_TOK_STARTS_WITH: return F_StrPrefix(l, r);
    case XPATH_TOK_STARTS_WITH_CI: return F_StrIPrefix(l, r);
    default: break;
    }
    IntT lv, rv;
    if (!noNumeric && xpath_NumberOf(l, &lv) && xpath_NumberOf(r, &rv))
        return xpath_CompareInts(lv, rv, op);
    IntT c = caseSensitive ? F_StrCmp(l, r) : F_StrICmp(l, r);
    return xpath_CompareInts(c, 0, op);
}

IntT xpath_CompareValueLists(const F_StringsT *left, const F_StringsT *right, IntT op, IntT noNumeric,
                             IntT caseSensitive)
{
    IntT le = side_is_empty(left), re = side_is_empty(right);
    if (le || re)
        return holds_with_empty(le, re, op);
    IntT ne = op == XPATH_TOK_NE;
    for (UIntT i = 0; i < left->len; ++i)
        for (UIntT j = 0; j < right->len; ++j) {
            ConStringT l = hv_StrOrEmpty(left->val[i]);
            ConStringT r = hv_StrOrEmpty(right->val[j]);
            if (ne) {
                if (pair_holds(l, r, XPATH_TOK_EQ, noNumeric, caseSensitive))
                    return 0;
            } else if (pair_holds(l, r, op, noNumeric, caseSensitive)) {
                return 1;
            }
        }
    return ne;
}

/* ---- FrameMaker properties ------------------------------------------- */

static void push_string_prop(F_ObjHandleT doc, F_ObjHandleT obj, IntT prop, F_StringsT *out)
{
    StringT s = obj ? F_ApiGetString(doc, obj, prop) : NULL;
    hv_StringsPush(out, hv_StrOrEmpty(s));
    F_ApiDeallocateString(&s);
}

/* The name of the object behind the element's object (a format, a
 * marker type). */
static void push_linked_name(F_ObjHandleT doc, F_ObjHandleT elem, IntT linkProp, F_StringsT *out)
{
    F_ObjHandleT obj = F_ApiGetId(doc, elem, FP_Object);
    push_string_prop(doc, obj ? F_ApiGetId(doc, obj, linkProp) : 0, FP_Name, out);
}

/* The table element at or above the element: its table's format tag. */
static void push_table_tag(F_ObjHandleT doc, F_ObjHandleT elem, F_StringsT *out)
{
    for (F_ObjHandleT at = elem; at; at = F_ApiGetId(doc, at, FP_ParentElement))
        if (F_ApiGetInt(doc, at, FP_ElementType) == FV_FO_TBL) {
            push_string_prop(doc, F_ApiGetId(doc, at, FP_Object), FP_TblTag, out);
            return;
        }
    hv_StringsPush(out, "");
}

static void push_pgf_tag(F_ObjHandleT doc, F_ObjHandleT elem, F_StringsT *out)
{
    F_ObjHandleT pgf;
    if (F_ApiGetInt(doc, elem, FP_ElementType) == FV_FO_TBL_CELL)
        pgf = F_ApiGetId(doc, F_ApiGetId(doc, elem, FP_Object), FP_FirstPgf);
    else
        pgf = F_ApiGetTextRange(doc, elem, FP_TextRange).beg.objId;
    push_string_prop(doc, pgf, FP_Name, out);
}

static void push_change_bar(F_ObjHandleT doc, F_ObjHandleT elem, F_StringsT *out)
{
    F_TextRangeT tr = F_ApiGetTextRange(doc, elem, FP_TextRange);
    IntT on = 0;
    if (tr.beg.objId) {
        F_PropValT pv = F_ApiGetTextPropVal(doc, &tr.beg, FP_Strikethrough);
        on = pv.propVal.valType == FT_Integer && pv.propVal.u.ival == 1;
    }
    hv_StringsPush(out, on ? "true" : "false");
}

static void push_src_text(F_ObjHandleT doc, F_ObjHandleT elem, F_StringsT *out)
{
    StringT s = F_ApiGetString(doc, F_ApiGetId(doc, elem, FP_Object), FP_XRefSrcText);
    IntT colon = hv_StrIndexOf(hv_StrOrEmpty(s), ":", 0, 1);
    if (colon >= 0)
        hv_StringsPushBytes(out, s, colon);
    else
        hv_StringsPush(out, hv_StrOrEmpty(s));
    F_ApiDeallocateString(&s);
}

/* Page numbers of the pages the element lies on; a place on no page has
 * no number. */
static void push_pages(F_ObjHandleT doc, F_ObjHandleT elem, IntT asStrings, F_StringsT *out)
{
    F_IntsT pages = hv_ElemGetPages(doc, elem);
    F_IntsT nums = hv_ElemGetPageNums(doc, elem);
    F_StringsT strs = hv_ElemGetPageNumStrings(doc, elem);
    for (UIntT i = 0; i < pages.len; ++i) {
        if (!pages.val[i])
            continue;
        if (asStrings) {
            hv_StringsPush(out, i < strs.len ? hv_StrOrEmpty(strs.val[i]) : "");
        } else if (i < nums.len) {
            char text[16];
            F_Sprintf(text, sizeof text, "%d", (int)nums.val[i]);
            hv_StringsPush(out, text);
        }
    }
    F_ApiDeallocateInts(&pages);
    F_ApiDeallocateInts(&nums);
    F_ApiDeallocateStrings(&strs);
}

void xpath_GetFmPropValues(F_ObjHandleT doc, F_ObjHandleT elem, IntT attrIndex, IntT propCode,
                           F_StringsT *out)
{
    (void)attrIndex;
    hv_StringsInit(out, 0, 1);
    if (!doc || !elem)
        return;
    F_ObjHandleT obj;
    switch (propCode) {
    case XPATH_FMPROP_IMPORT_OB_FILE: {
        /* Only the graphics imported from a file give a value: an empty
         * one for a drawn object first in the frame would make the whole
         * side read as empty, and the frame could not be found by its
         * files. */
        F_StringsT paths = hv_FrameGetGraphicPaths(doc, 0, elem, 0, 0, 2);
        hv_StringsFree(out);
        *out = paths;
        break;
    }
    case XPATH_FMPROP_PGF_TAG: push_pgf_tag(doc, elem, out); break;
    case XPATH_FMPROP_TBL_TAG: push_table_tag(doc, elem, out); break;
    case XPATH_FMPROP_F_CHANGE_BAR: push_change_bar(doc, elem, out); break;
    case XPATH_FMPROP_XREF_NAME: push_linked_name(doc, elem, FP_XRefFmt, out); break;
    case XPATH_FMPROP_XREF_SRC_TEXT: push_src_text(doc, elem, out); break;
    case XPATH_FMPROP_XREF_SRC_FILE:
        obj = F_ApiGetId(doc, elem, FP_Object);
        push_string_prop(doc, obj, FP_XRefFile, out);
        break;
    case XPATH_FMPROP_M_TYPE_NAME: push_linked_name(doc, elem, FP_MarkerTypeId, out); break;
    case XPATH_FMPROP_M_TEXT:
        obj = F_ApiGetId(doc, elem, FP_Object);
        push_string_prop(doc, obj, FP_MarkerText, out);
        break;
    case XPATH_FMPROP_PAGE_NUM_INT: push_pages(doc, elem, 0, out); break;
    case XPATH_FMPROP_PAGE_NUM_STR: push_pages(doc, elem, 1, out); break;
    default: break;
    }
}

/* ---- Operand values --------------------------------------------------- */

static void push_attr_values(F_ObjHandleT doc, F_ObjHandleT elem, IntT attrIndex, IntT defaults,
                             F_StringsT *out)
{
    const F_AttributesT *attrs = xpath_CandidateAttributes(doc, elem);
    if (attrIndex >= (IntT)attrs->len)
        return;
    const F_AttributeT *a = &attrs->val[attrIndex];
    if (a->values.len > 0) {
        for (UIntT i = 0; i < a->values.len; ++i)
            hv_StringsPush(out, hv_StrOrEmpty(a->values.val[i]));
        return;
    }
    if (defaults) {
        F_StringsT defs = {0, NULL};
        hv_AttrGetDefaults(doc, elem, a->name, attrIndex, &defs);
        for (UIntT i = 0; i < defs.len; ++i)
            hv_StringsPush(out, hv_StrOrEmpty(defs.val[i]));
        hv_StringsFree(&defs);
    }
}

/* An element operand's value: its text up to the first paragraph's end,
 * cut at the longest text a comparison reads. */
static StringT operand_text(F_ObjHandleT doc, IntT elem)
{
    return hv_ElemGetText(doc, (F_ObjHandleT)elem, 1, xpath_MaxTextLength, 0, 0);
}

void xpath_OperandValues(F_ObjHandleT doc, IntT elem, IntT attrIndex, IntT fmProp, ConStringT value,
                         F_StringsT *out)
{
    hv_StringsInit(out, 0, 1);
    if (elem <= XPATH_VALUE_OPERAND_MAX) {
        hv_StringsPush(out, hv_StrOrEmpty(value));
    } else if (fmProp >= 0) {
        xpath_GetFmPropValues(doc, (F_ObjHandleT)elem, attrIndex, fmProp, out);
    } else if (attrIndex < 0) {
        StringT text = operand_text(doc, elem);
        hv_StringsPush(out, text);
        hv_StrFree(&text);
    } else {
        push_attr_values(doc, (F_ObjHandleT)elem, attrIndex, xpath_UseAttrDefaults == 1, out);
    }
}

/* The element texts of a comparison's two sides, read into buffers kept
 * for the search call (not a string made and released per candidate). */
static hv_TextBuilderT leftText = {NULL, 0, 0, 0}, rightText = {NULL, 0, 0, 0};

void xpath_ForgetOperandTexts(void)
{
    /* Most searches read no text: nothing to release then. */
    if (leftText.buf)
        hv_TextBuilderFree(&leftText);
    if (rightText.buf)
        hv_TextBuilderFree(&rightText);
}

/* The operand's values for one comparison, as xpath_OperandValues reads
 * them, without copies where they exist already: a value text and the
 * candidate's attribute values are lent (the attribute list is good until
 * another element's attributes are read: borrowAttr says whether that can
 * happen before the comparison); the element's text is read into the
 * side's text buffer (good until that side is read again); the rest is
 * read into *owned. */
static const F_StringsT *operand_view(F_ObjHandleT doc, IntT elem, IntT attrIndex, IntT fmProp,
                                      ConStringT value, IntT borrowAttr, StringT *one, F_StringsT *lent,
                                      F_StringsT *owned, hv_TextBuilderT *text)
{
    lent->len = 0;
    lent->val = NULL;
    if (elem <= XPATH_VALUE_OPERAND_MAX) {
        *one = (StringT)(hv_StrOrEmpty(value));
        lent->len = 1;
        lent->val = one;
        return lent;
    }
    if (fmProp < 0 && attrIndex < 0) {
        /* The element's text, as xpath_OperandValues reads it, without
         * the copy into a list. */
        hv_ElemReadText(doc, (F_ObjHandleT)elem, 1, xpath_MaxTextLength, 0, 0, text);
        *one = text->buf ? text->buf : (StringT) "";
        lent->len = 1;
        lent->val = one;
        return lent;
    }
    if (borrowAttr && fmProp < 0 && attrIndex >= 0) {
        const F_AttributesT *attrs = xpath_CandidateAttributes(doc, (F_ObjHandleT)elem);
        if (attrIndex >= (IntT)attrs->len)
            return lent;
        if (attrs->val[attrIndex].values.len > 0)
            return &attrs->val[attrIndex].values;
    }
    xpath_OperandValues(doc, elem, attrIndex, fmProp, value, owned);
    return owned;
}

IntT xpath_GetElemValues(F_ObjHandleT doc, F_ObjHandleT elem, F_StringsT *out, IntT attrIndex,
                         IntT maxLength)
{
    hv_StringsInit(out, 0, 1);
    if (!hv_CheckDocElem(doc, elem))
        return 0;
    if (attrIndex < 0) {
        StringT text = hv_ElemGetText(doc, elem, 0, maxLength, 1, 0);
        hv_StringsPush(out, text);
        hv_StrFree(&text);
        return 0;
    }
    F_AttributesT attrs = F_ApiGetAttributes(doc, elem);
    if (attrIndex < (IntT)attrs.len && attrs.val[attrIndex].values.len > 0) {
        for (UIntT i = 0; i < attrs.val[attrIndex].values.len; ++i)
            hv_StringsPush(out, attrs.val[attrIndex].values.val[i]);
    } else {
        hv_StringsPush(out, "");
    }
    F_ApiDeallocateAttributes(&attrs);
    return 0;
}

/* ---- Verdicts --------------------------------------------------------- */

/* The operand behind a child of the node: for a function the one inside
 * the TERM. */
static IntT operand_of(IntT child)
{
    xpath_Node *c = xpath_NodeAt(child);
    if (c && c->type == XPATH_TERM)
        return c->firstChild;
    return child;
}

static IntT is_path(IntT node)
{
    xpath_Node *n = xpath_NodeAt(node);
    return n && n->type == XPATH_NODE_HANDLERS;
}

static IntT is_literal(IntT node)
{
    xpath_Node *n = xpath_NodeAt(node);
    return n && (n->type == XPATH_LITERAL_STRING || n->type == XPATH_LITERAL_INTEGER);
}

IntT xpath_EvalNot(IntT notNode)
{
    xpath_Node *n = xpath_NodeAt(notNode);
    if (!n)
        return XPATH_VERDICT_FALSE;
    if (n->leftElem == XPATH_SPENT)
        return XPATH_VERDICT_TRUE;
    if (n->leftElem <= XPATH_VALUE_OPERAND_MAX &&
        (hv_StrIsEmpty(n->leftValue) || F_StrCmp(n->leftValue, "false") == 0))
        return XPATH_VERDICT_TRUE;
    return XPATH_VERDICT_FALSE;
}

/* 1 when the path's match is certainly its last: a path of one step
 * without predicates whose axis has nothing after the current result.
 * An axis of one result has none after its first; for a child or
 * attribute step the step's next call, as the evaluator would make it, is
 * asked here without moving the path (both only read the tree). Any other
 * path may have more; 0 then. */
static IntT is_last_match(IntT path)
{
    xpath_Node *p = xpath_NodeAt(path);
    if (!p || (IntT)p->matchElem <= XPATH_VALUE_OPERAND_MAX || p->firstChild != p->lastChild)
        return 0;
    xpath_Node *s = xpath_NodeAt(p->firstChild);
    if (!s || s->type != XPATH_NODE_HANDLER || s->firstChild || !s->nodeTest || !s->startDoc)
        return 0;
    F_ObjHandleT res;
    if (s->axis == XPATH_AXIS_ATTRIBUTE) {
        IntT attr = s->attrIndex;
        res = xpath_StepAttribute(s->startDoc, s->currentElem, s->nodeTest, &attr);
    } else if (s->axis == XPATH_AXIS_CHILD) {
        res = xpath_StepChild(s->startDoc, s->contextElem, s->currentElem, s->flowRoot, s->nodeTest);
    } else {
        return xpath_AxisYieldsOnce((IntT)s->axis) && !s->firstVisit;
    }
    return res == XPATH_SPENT || res == 0;
}

static IntT operator_of(const xpath_Node *n)
{
    switch (n->type) {
    case XPATH_CONTAINS: return XPATH_TOK_CONTAINS;
    case XPATH_CONTAINS_CI: return XPATH_TOK_CONTAINS_CI;
    case XPATH_STARTS_WITH: return XPATH_TOK_STARTS_WITH;
    case XPATH_STARTS_WITH_CI: return XPATH_TOK_STARTS_WITH_CI;
    default: return n->testOperator ? (IntT)n->testOperator : XPATH_TOK_EQ;
    }
}

IntT xpath_EvalPredicate(F_ObjHandleT doc, IntT node, IntT finishedChild)
{
    (void)doc;
    xpath_Node *n = xpath_NodeAt(node);
    xpath_Node *fin = xpath_NodeAt(finishedChild);
    if (!n || !fin)
        return XPATH_VERDICT_IMPOSSIBLE;
    IntT first = operand_of(n->firstChild);
    IntT second = n->firstChild != n->lastChild ? operand_of(n->lastChild) : 0;
    if (!second)
        return n->leftElem != XPATH_SPENT ? XPATH_VERDICT_TRUE : XPATH_VERDICT_FALSE;
    /* A literal second operand would only hand its value on (running it
     * does nothing, and the copies bring its value text): it is compared
     * as soon as the first operand has a value, not run for every
     * candidate. */
    IntT literalNow = 0;
    if (!fin->prevSibling) {
        if (is_path(first) && n->leftElem == XPATH_SPENT)
            return XPATH_VERDICT_FALSE;
        if (!is_literal(second))
            return XPATH_VERDICT_START_SECOND;
        literalNow = 1;
    } else if (is_path(second) && n->rightElem == XPATH_SPENT) {
        return n->leftElem > XPATH_VALUE_OPERAND_MAX ? XPATH_VERDICT_NEXT_FIRST : XPATH_VERDICT_FALSE;
    }
    F_StringsT left = {0, NULL}, right = {0, NULL}, lentLeft, lentRight;
    StringT oneLeft, oneRight;
    n = xpath_NodeAt(node);
    /* Reading the right side may read another element's attributes, so
     * the left side borrows the candidate's only when the right is a value. */
    const F_StringsT *l = operand_view(n->leftDoc, n->leftElem, n->leftAttrIndex, n->leftFmProp, n->leftValue,
                                       literalNow || n->rightElem <= XPATH_VALUE_OPERAND_MAX, &oneLeft, &lentLeft,
                                       &left, &leftText);
    n = xpath_NodeAt(node);
    const F_StringsT *r =
        literalNow ? operand_view(0, 0, -1, -1, xpath_NodeAt(second)->value, 1, &oneRight, &lentRight, &right,
                                  &rightText)
                   : operand_view(n->rightDoc, n->rightElem, n->rightAttrIndex, n->rightFmProp, n->rightValue, 1,
                                  &oneRight, &lentRight, &right, &rightText);
    n = xpath_NodeAt(node);
    IntT holds = xpath_CompareValueLists(l, r, operator_of(n), 0, 1);
    /* A side read without a list of its own has nothing to release. */
    if (left.val)
        hv_StringsFree(&left);
    if (right.val)
        hv_StringsFree(&right);
    if (holds)
        return XPATH_VERDICT_TRUE;
    /* Asking a path that has no further match for one only spends it, and
     * the verdict that follows is known: false when the other side is a
     * value (a spent second with a value first; a spent first). */
    n = xpath_NodeAt(node);
    if (is_path(second))
        return n->leftElem <= XPATH_VALUE_OPERAND_MAX && is_last_match(second) ? XPATH_VERDICT_FALSE
                                                                               : XPATH_VERDICT_NEXT_SECOND;
    if (is_path(first))
        return is_last_match(first) ? XPATH_VERDICT_FALSE : XPATH_VERDICT_NEXT_FIRST;
    return XPATH_VERDICT_FALSE;
}
