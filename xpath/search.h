/*
 * search.h -- the searches built on the evaluator: rewind, find-next,
 * find-first, match-all, evaluation to strings, the last-step and
 * first-axis helpers, and the engine's notice alert.
 *
 * Layer: xpath. Calls: platform, Common.
 *
 * Calling sequence: xpath_Parse (a result above 0 and below 50099 is a
 * sequence number), xpath_Rewind (seq, 0) before each new search, then
 * xpath_FindNext until it returns 0.
 */
#ifndef XPATH_SEARCH_H
#define XPATH_SEARCH_H

#include "platform/fapi.h"

/* The flow modes of xpath_MatchAll (any other value is a flow handle). */
#define XPATH_MAIN_FLOW 0
#define XPATH_EVERY_FLOW 2

/* The maker's address named at the end of the "too broad" alert. */
extern ConStringT xpath_SupportEmail;
/* Set by every xpath_MatchAll: 1 when it stopped at xpath_MaxMatches
 * with further matches left, 0 when its lists hold every match. */
extern IntT xpath_MatchAllTruncated;

/* 1 when the number is a sequence, after which its next search starts
 * from the beginning; with restore 1 every parameter's text goes back
 * into its node test or literal. 0 (nothing changed) for anything else. */
IntT xpath_Rewind(IntT seq, IntT restoreParams);
/* hv_FindNextNodeWithXpath without the out-parameters. */
F_ObjHandleT xpath_FindNext(F_ObjHandleT doc, F_ObjHandleT context, IntT seq, F_ObjHandleT flow);
/* Parses (with the report flag), rewinds with parameter restore, applies
 * the parameters set now, and returns the first match (*outDoc and
 * *outAttrIndex, both nullable, get its document and attribute index);
 * 0 after a syntax error or when nothing matches. */
F_ObjHandleT xpath_FindFirst(F_ObjHandleT doc, F_ObjHandleT context, ConStringT expression, F_ObjHandleT *outDoc,
                             IntT *outAttrIndex, IntT reportFlag);
/* Every distinct match in the order found, into *elems (and, when given,
 * *attrIndexes and *docs); each list is released and made anew. Flow
 * mode: XPATH_MAIN_FLOW, XPATH_EVERY_FLOW or a flow handle. At
 * xpath_MaxMatches entries it looks for one more: when there is one it
 * shows the "too broad" alert and sets xpath_MatchAllTruncated. Returns
 * 1. */
IntT xpath_MatchAll(F_ObjHandleT doc, F_ObjHandleT context, IntT startAttrIndex, IntT seq, F_ObjHandleT flowMode,
                    F_IntsT *elems, F_IntsT *attrIndexes, F_IntsT *docs);
/* Parses, rewinds with parameter restore, applies the parameters and
 * collects every match of the main flow into *elems (and *docs when
 * given), both released and made anew and the caller's to release; empty
 * after a syntax error. Returns the number of matches. */
IntT xpath_MatchAllFromText(F_IntsT *elems, F_ObjHandleT doc, F_ObjHandleT context, ConStringT expression,
                               F_IntsT *docs, IntT reportFlag);
/* One string per match, in order: the first value of a matched
 * attribute, else the element's first-paragraph text (at most 1000
 * characters), each read in the match's own document. Without a context
 * the search runs from the given flow's (or the main flow's) top
 * element. *out is released and made anew, the caller's to release;
 * returns its count (0 after a syntax error). */
IntT xpath_EvalToStrings(F_StringsT *out, F_ObjHandleT doc, F_ObjHandleT context, F_ObjHandleT flow,
                               ConStringT expression, IntT reportFlag);

/* The axis of the last step of the sequence's top-level path (the
 * expression is parsed first when it is not empty); 0 for anything that
 * is not a sequence. */
IntT xpath_GetLastStepAxis(ConStringT expression, IntT seq, IntT reportFlag);
/* The axis of the first step; 0 for anything that is not a sequence. */
IntT xpath_SeqFirstAxis(IntT seq);
/* The node index of the last step; 0 for anything that is not a sequence. */
IntT xpath_SeqLastStep(IntT seq);

/* Shows "--> XPath Engine Message <--", a blank line and the message as a
 * notice (cut at a character boundary to fit 5,024 bytes); returns the
 * alert's answer. */
#define XPATH_ALERT_BUFFER 5024
IntT xpath_Alert(ConStringT message);

#endif
