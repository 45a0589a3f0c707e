/*
 * parser.h -- turns one pre-checked expression into a SEQUENCE tree in the
 * node table, or into a syntax error code.
 *
 * Layer: xpath. Calls: platform, Common.
 */
#ifndef XPATH_PARSER_H
#define XPATH_PARSER_H

#include "platform/fapi.h"

/* The predicate text stack: the expression and at most 19 nested
 * predicate levels. */
#define XPATH_TEXT_SLOTS 20
/* Loop iterations (one per token, one per finished predicate) after which
 * the parser alerts and gives up. */
#define XPATH_PARSE_GUARD 2000
#define XPATH_PARSER_LOOP_MESSAGE                                                        \
    "An endless loop appears to have formed in the XPath parser. This is a critical " \
    "error. Please report this incident to Tarnhollow."

/* Iterations the last parse used (for tests of termination). */
extern IntT xpath_ParseIterations;

/* Parses the straightened text; the caller's text becomes the sequence's
 * cache key on success. Returns the sequence number, a syntax error code
 * (recorded through xpath_NoteSyntaxError), or 0 after the loop guard's
 * alert. A parse that fails gives back every node it made, so that texts
 * that fail, however many, never fill the table. */
IntT xpath_ParseExpression(ConStringT callerText, ConStringT straightText, IntT reportFlag);

#endif
