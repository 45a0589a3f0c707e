/*
 * evaluator.h -- the search: runs a parsed sequence over a document or
 * book and returns its next match on each call.
 *
 * Layer: xpath. Calls: platform, Common.
 *
 * All state between two calls lives in the sequence's nodes: each step
 * keeps where it stands (context, last result, attribute index,
 * document), so a call resumes at the last step and does only the work up
 * to the next match. A sequence returns each (element, attribute index,
 * document) at most once between two rewinds.
 */
#ifndef XPATH_EVALUATOR_H
#define XPATH_EVALUATOR_H

#include "platform/fapi.h"

/* A query, from its rewind through every call that goes on with it,
 * makes at most xpath_MaxElementMoves moves from element to element
 * (element_moves.h); the search then ends with the "too costly" alert,
 * formatted with the move count and the expression. */

#define XPATH_MSG_SEQ_NOT_FOUND                                                              \
    "A critical error occurred during XPath navigation. The specified sequence number was " \
    "not found in the handler memory. Please contact Tarnhollow."
#define XPATH_MSG_SPENT_SEQUENCE                                                            \
    "A critical error occurred during the XPath query. This is a bug. Please report this " \
    "event to Tarnhollow.\n\nError details: hv_FindNextNodeWithXpath() stepped to a spent sequence."
#define XPATH_MSG_PREDICATE_FAILED                                                          \
    "A critical error occurred during the XPath query. This is a bug. Please report this " \
    "event to Tarnhollow.\n\nError details: A predicate evaluation failed in "              \
    "hv_FindNextNodeWithXpath()."
#define XPATH_MSG_POSITION                                                                  \
    "A critical error has occurred in the XPath navigator while processing a position() " \
    "function. Please contact Tarnhollow with this error message."
#define XPATH_MSG_LAST                                                                      \
    "A critical error has occurred in the XPath navigator whileprocessing a last() function. " \
    "Please contact Tarnhollow with this error message."
#define XPATH_MSG_TOO_COSTLY                                                                 \
    "The following XPath expression is too costly for this document: its search was stopped " \
    "after %d element moves, the most one query may make.\n\n%s\n\nTry to make the "       \
    "expression more specific, or search a smaller part of the document."
/* The repeat guard's text, for a walk that keeps finding what it returned
 * before without moving on. This evaluator needs no such guard: its axes
 * always move on from their last candidate and the history set drops a
 * repeat at once (a legitimate repeat, such as the one parent of a
 * thousand children in //x/.., is no loop), so it never shows it; what
 * ends a search that runs away is the bound, with its own text above. */
#define XPATH_MSG_ENDLESS_LOOP                                                              \
    "A critical error has occurred during the node query,  resulting in an endless internal " \
    "loop. This is likely a bug - check your XPath  setup and please contact Tarnhollow "   \
    "Consulting if no error can be found."

/* The next match (an element; a flow for a path ending in a flow step),
 * 0 when there is none or on error. *outDoc and *outAttrIndex (both
 * nullable) are set to 0 first, then to the match's document and
 * attribute index. A context element, document or flow different from
 * the last call's starts the sequence again; a relative expression
 * without a context element finds nothing. hv_LastError is cleared; a
 * sequence parsed and never rewound has nothing to resume from, so a
 * call without a context element returns 0 with 105 (in any document or
 * flow; a context element starts it): callers rewind first. A stored
 * element that was deleted since the last call ends the search (0). */
F_ObjHandleT hv_FindNextNodeWithXpath(F_ObjHandleT doc, IntT seq, F_ObjHandleT context, F_ObjHandleT flow,
                                      F_ObjHandleT *outDoc, IntT *outAttrIndex);

/* The matches hv_FindNextNodeWithXpath would return one per call, in one
 * call: each further match not in *seen (nullable; added to it) is
 * appended to the three lists while room lasts. 1 when a further match
 * came after the room was used up (it stays in the sequence's history,
 * as a call that returned it would leave it), 0 when the search is spent
 * or failed. The search stops after a match that is beyond the room, so
 * the sequence can still be resumed from there. */
IntT xpath_FindNextNodes(F_ObjHandleT doc, IntT seq, F_ObjHandleT context, F_ObjHandleT flow, IntT room,
                         struct xpath_HistorySetT **seen, F_IntsT *elems, F_IntsT *attrIndexes, F_IntsT *docs);
/* Copies the finished child's result into the node: into its left
 * operand when the node is a TERM or the child is the first, else into
 * its right. A path gives its match; a TERM its own left operand; any
 * other child its value text (element 0: a value operand). */
void xpath_CopyOperand(IntT node, IntT child);

/* 1 when the triple stands at one index of the three lists, else 0. */
IntT xpath_ResultSeen(F_ObjHandleT elem, F_ObjHandleT doc, IntT attrIndex, const F_IntsT *elems,
                      const F_IntsT *docs, const F_IntsT *attrIndexes);

#endif
