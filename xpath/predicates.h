/*
 * predicates.h -- the values a predicate compares and its verdict: the
 * FrameMaker properties of "fmprop::", the reading of an operand's
 * values, the comparison of two value lists, and the verdict of a
 * PREDICATE, a function or not() from its operands.
 *
 * Layer: xpath. Calls: platform, Common.
 */
#ifndef XPATH_PREDICATES_H
#define XPATH_PREDICATES_H

#include "platform/fapi.h"

/* xpath_PredVerdict. */
#define XPATH_VERDICT_FALSE 1
#define XPATH_VERDICT_TRUE 2
#define XPATH_VERDICT_NEXT_FIRST 3     /* take the next match of the first operand */
#define XPATH_VERDICT_START_SECOND 4   /* evaluate the second operand from its start */
#define XPATH_VERDICT_NEXT_SECOND 5    /* take the next match of the second operand */
#define XPATH_VERDICT_IMPOSSIBLE 50173

/* Operand elements at or below this are value operands (a literal or a
 * function's result); XPATH_SPENT marks a path without a match. */
#define XPATH_VALUE_OPERAND_MAX 200

/* 1 when the text is compared as a number (a decimal integer: an
 * optional "-", digits, 32-bit range), its value in *value; else 0. */
IntT xpath_NumberOf(ConStringT text, IntT *value);
/* 1 when a op b holds for the operators 70 to 75; 0 for any other. */
IntT xpath_CompareInts(IntT a, IntT b, IntT op);
/* Existential comparison of two value lists (every pair, left to right;
 * "!=" holds only when no pair is equal). A side whose first value is
 * empty (hv_StrIsEmpty) is empty and sorts before every other value; the
 * four functions (92 to 95) never hold with an empty side. Pairs of
 * decimal integers compare as numbers unless noNumeric or a function. */
IntT xpath_CompareValueLists(const F_StringsT *left, const F_StringsT *right, IntT op, IntT noNumeric,
                             IntT caseSensitive);

/* *out (released first) gets the values of the property for the element
 * (the table in docs/xpath-dialect.md); the attribute index is unused. */
void xpath_GetFmPropValues(F_ObjHandleT doc, F_ObjHandleT elem, IntT attrIndex, IntT propCode,
                           F_StringsT *out);
/* *out (released first) gets an operand's values: its value text for a
 * value operand, a property's values for a property code of 0 or more,
 * the element's first-paragraph text (at most xpath_MaxTextLength
 * characters) for attribute index -1, else the attribute's values, or
 * its definition's defaults when it has none and xpath_UseAttrDefaults
 * is 1. The attribute list is the evaluator's per-candidate one. */
void xpath_OperandValues(F_ObjHandleT doc, IntT elem, IntT attrIndex, IntT fmProp, ConStringT value,
                         F_StringsT *out);
/* Offered for callers: *out (released first) gets the element's whole
 * text (at most maxLength characters) for attribute index -1, else the
 * values of the attribute at that index (one "" when it has none).
 * Returns 0; hv_LastError 200 or 201 without document or element. */
IntT xpath_GetElemValues(F_ObjHandleT doc, F_ObjHandleT elem, F_StringsT *out, IntT attrIndex,
                         IntT maxLength);

/* Releases the buffers the comparisons read element texts into; every
 * search call does so on return. */
void xpath_ForgetOperandTexts(void);

/* The verdict of not(): 2 when its operand is a path without a match or
 * a value "false" or empty, else 1. */
IntT xpath_EvalNot(IntT notNode);
/* The verdict of a PREDICATE or a two-argument function whose child has
 * just finished (its operands are in the node's left and right fields). */
IntT xpath_EvalPredicate(F_ObjHandleT doc, IntT node, IntT finishedChild);

#endif
