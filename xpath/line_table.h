/*
 * line_table.h -- the lines of elements a search has counted for
 * position() and last(), kept with the search: a parent's children (or
 * a context's siblings or ancestors) by the step that counts them.
 *
 * Layer: xpath. Calls: platform.
 *
 * One entry per (step, document, anchor): the anchor is the parent whose
 * children a step counts, or the context that a sibling or ancestor step
 * counts from. An entry keeps the element whose position was counted
 * last with that position, and the line's count once last() asked for
 * it. Open addressing, doubled when half full.
 */
#ifndef XPATH_LINE_TABLE_H
#define XPATH_LINE_TABLE_H

#include "platform/fapi.h"

typedef struct xpath_LineT {
    IntT step;                  /* 0: a free slot */
    F_ObjHandleT doc;
    F_ObjHandleT anchor;
    F_ObjHandleT elem;          /* the element counted last; 0 none yet */
    IntT position;              /* its position */
    IntT count;                 /* the line's count; -1 until counted */
} xpath_LineT;

typedef struct xpath_LineTableT {
    xpath_LineT *slots;
    IntT capacity;              /* a power of two */
    IntT used;
} xpath_LineTableT;

/* The entry of the line, added (no element, count -1) when new and the
 * table created when *table is NULL; NULL when memory runs out. Good
 * until the next line is added. */
xpath_LineT *xpath_LineFind(xpath_LineTableT **table, IntT step, F_ObjHandleT doc, F_ObjHandleT anchor);
/* Releases the table and sets *table to NULL. */
void xpath_LineTableFree(xpath_LineTableT **table);

#endif
