/*
 * tree_dump.h -- printers of a parsed sequence's tree: a one-line shape
 * for tests and reviews, and the developer's dump to FrameMaker's console.
 *
 * Layer: xpath. Calls: platform, Common.
 */
#ifndef XPATH_TREE_DUMP_H
#define XPATH_TREE_DUMP_H

#include "platform/fapi.h"

/* The name of an axis code ("root" for 1); "" for an unknown code. */
ConStringT xpath_AxisName(IntT axis);

/* New string: the sequence's tree in one line, "" when the number is not
 * a SEQUENCE. Steps print as axis::test joined by "/", each predicate in
 * brackets (joined by "&" under AND, "|" under OR), comparisons as
 * "left op right" (operator 0 prints "="), string literals in single
 * quotes, and a path's property code as "{fm N}". Nesting deeper than 200
 * levels prints "...". */
StringT xpath_SequenceShape(IntT seq);

/* Prints the sequence's tree to FrameMaker's console, one node after
 * another with its details; seq -1 looks the expression up in the parse
 * cache. Prefixes stop growing at XPATH_DUMP_PREFIX_BYTES - 1 bytes, so a
 * deeper tree prints cut prefixes. */
#define XPATH_DUMP_PREFIX_BYTES 256
void xpath_DumpSequence(ConStringT expression, IntT seq);

#endif
