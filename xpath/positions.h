/*
 * positions.h -- position() and last() of a step's candidate, and the end
 * of a step whose later candidates can no longer pass by their position.
 *
 * Layer: xpath. Calls: platform, Common.
 *
 * What a position counts is in docs/xpath-dialect.md. A search counts
 * each line of siblings (or of ancestors) once: on the child, sibling and
 * ancestor axes a candidate's position is the number of candidates the
 * step's axis has given since it started from its context, which the step
 * keeps; on every other axis it is counted among the parent's children
 * from the child counted last in that line (before or after it), so that
 * candidates met in order cost the moves between them; and last() counts
 * a line once. The lines live in the search's line table until the search
 * is rewound or spent, so a search that goes on from its last match, in
 * the same call or a later one, counts nothing again. Between two calls
 * the search therefore numbers the tree as it found it: siblings added or
 * removed meanwhile before its place do not renumber what it counted.
 */
#ifndef XPATH_POSITIONS_H
#define XPATH_POSITIONS_H

#include "platform/fapi.h"
#include "xpath/line_table.h"

/* 1-based position of the candidate on the axis, 0 when it cannot be
 * counted (hv_LastError 200 without document, 201 without candidate or
 * context). Ancestor axes count passing ancestors upward from the
 * context's parent (from the context itself for ancestor-or-self);
 * sibling axes count passing siblings outward from the context; every
 * other axis counts among the candidate's passing siblings (1 without a
 * parent). Pass XPATH_DUMMY_CONTEXT for the axes that need no context.
 * Counts afresh on every call. */
IntT xpath_CountPosition(F_ObjHandleT doc, F_ObjHandleT current, F_ObjHandleT context, IntT axis,
                         ConStringT test);
/* How many nodes xpath_CountPosition numbers on that axis for the
 * candidate: the position last() gives, so that [last()] is
 * [position() = last()]. Counts afresh on every call. */
IntT xpath_CountLast(F_ObjHandleT doc, F_ObjHandleT current, F_ObjHandleT context, IntT axis,
                     ConStringT test);

/* position() (isLast 0) or last() (1) of the step's current candidate,
 * the numbers xpath_CountPosition and xpath_CountLast give (an attribute
 * candidate: its index plus 1, and its element's attribute count), with
 * the lines counted kept in *lines. */
IntT xpath_StepPosition(IntT step, IntT isLast, xpath_LineTableT **lines);

/* 1 when the step's first predicate is [last()] (or [position() =
 * last()]) under AND, on a sibling or ancestor axis: every candidate
 * before the last is then refused by that predicate before any other
 * runs, so the step may go straight to the last. */
IntT xpath_StepGoesToItsLast(IntT step);
/* The last candidate of such a step from its context, its position (the
 * count of candidates) in *position: a parent's first or last passing
 * child, an element's topmost passing ancestor, each found once for the
 * step and kept in *lines; XPATH_SPENT when there is none. */
F_ObjHandleT xpath_StepLastCandidate(IntT step, xpath_LineTableT **lines, IntT *position);

/* The element's place among its parent's children that pass the test,
 * counted from the child the line counted last (the line then keeps the
 * element), so that elements met in order cost the moves between them. */
IntT xpath_PlaceInLine(F_ObjHandleT doc, xpath_LineT *line, F_ObjHandleT elem, ConStringT test);

/* 1 when no later candidate of the step can pass its predicates, as their
 * positions tell: on the axes whose positions grow by one a candidate
 * (child, sibling and ancestor), a predicate comparing position() with a
 * number or with a last() already counted, that fails for every position
 * from the next one on ([1] once one candidate was given, [position() <
 * 3] after two), with AND, or every predicate so under OR. A predicate
 * that can open a document ("fmchap::", "fmfile::") standing before such
 * a one keeps the step going, since the later candidates would run it. */
IntT xpath_StepPositionsSpent(IntT step, xpath_LineTableT **lines);

#endif
