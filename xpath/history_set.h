/*
 * history_set.h -- a set of search results, each the triple (element,
 * attribute index, document), for the membership tests that keep a
 * search from returning a result twice.
 *
 * Layer: xpath. Calls: platform.
 *
 * Most results of a search are elements (no attribute index) of one
 * document, and a document's elements have handles of one kind counted
 * up from one. Those go into a bitmap by handle, which grows to cover
 * the handles met and stays small enough to sit in the processor's
 * cache; every other triple goes into a hash table (open addressing,
 * doubled when half full). Which of the two holds a triple depends only
 * on the triple and the first one added, so a test always looks in the
 * one the triple would have gone to.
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
    IntT log2Capacity;
    IntT count;                 /* triples in the hash table */
    /* The bitmap: elements of bitsDoc whose handles have the kind byte
     * bitsKind, bit (handle - bitsFirst) set when present; bitsWords
     * words from the handle bitsFirst (a multiple of 32). */
    IntT bitsUsed;              /* bitsDoc and bitsKind are chosen */
    UIntT bitsDoc;
    IntT bitsKind;
    UIntT bitsFirst;
    UIntT bitsWords;
    UIntT *bits;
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
