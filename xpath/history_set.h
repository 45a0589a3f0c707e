/*
 * history_set.h -- a set of search results, each the triple (element,
 * attribute index, document), for the membership tests that keep a
 * search from returning a result twice.
 *
 * Layer: xpath. Calls: platform.
 *
 * Open addressing over a table that doubles when it is half full, so a
 * test or an insertion costs the same however many results came before.
 */
#ifndef XPATH_HISTORY_SET_H
#define XPATH_HISTORY_SET_H

#include "platform/fapi.h"

typedef struct xpath_HistoryEntryT {
    UIntT elem;
    IntT attrIndex;
    UIntT doc;
    IntT used;
} xpath_HistoryEntryT;

typedef struct xpath_HistorySetT {
    xpath_HistoryEntryT *slots;
    IntT capacity;              /* a power of two */
    IntT count;
} xpath_HistorySetT;

/* 1 when the triple is in the set (a NULL set holds nothing). */
IntT xpath_HistorySetHas(const xpath_HistorySetT *set, UIntT elem, IntT attrIndex, UIntT doc);
/* Adds the triple, creating the set when *set is NULL; 1 when it was new,
 * 0 when it was there already or memory ran out. */
IntT xpath_HistorySetAdd(xpath_HistorySetT **set, UIntT elem, IntT attrIndex, UIntT doc);
/* The same with the two failures told apart, for a caller that tests and
 * adds in one look-up: 1 new, 0 there already, -1 memory ran out. */
IntT xpath_HistorySetInsert(xpath_HistorySetT **set, UIntT elem, IntT attrIndex, UIntT doc);
/* Releases the set and sets *set to NULL. */
void xpath_HistorySetFree(xpath_HistorySetT **set);

#endif
