/*
 * history_set.cpp -- the hash set of search results (see history_set.h).
 *
 * Layer: xpath. Calls: platform.
 */
#include "xpath/history_set.h"

#define XPATH_HISTORY_FIRST_CAPACITY 64

static UIntT hash_triple(UIntT elem, IntT attrIndex, UIntT doc)
{
    UIntT h = elem * 2654435761u;
    h ^= (UIntT)attrIndex * 40503u + 0x9e3779b9u + (h << 6) + (h >> 2);
    h ^= doc * 2246822519u + (h << 6) + (h >> 2);
    return h;
}

/* The slot that holds the triple, or the free slot where it belongs. */
static IntT find_slot(const xpath_HistorySetT *set, UIntT elem, IntT attrIndex, UIntT doc)
{
    UIntT mask = (UIntT)set->capacity - 1;
    UIntT i = hash_triple(elem, attrIndex, doc) & mask;
    for (;;) {
        const xpath_HistoryEntryT *e = &set->slots[i];
        if (!e->used || (e->elem == elem && e->attrIndex == attrIndex && e->doc == doc))
            return (IntT)i;
        i = (i + 1) & mask;
    }
}

IntT xpath_HistorySetHas(const xpath_HistorySetT *set, UIntT elem, IntT attrIndex, UIntT doc)
{
    if (!set || !set->slots)
        return 0;
    return set->slots[find_slot(set, elem, attrIndex, doc)].used;
}

static IntT grow(xpath_HistorySetT *set)
{
    IntT capacity = set->capacity ? 2 * set->capacity : XPATH_HISTORY_FIRST_CAPACITY;
    xpath_HistoryEntryT *old = set->slots;
    IntT oldCapacity = set->capacity;
    set->slots = (xpath_HistoryEntryT *)F_Calloc((UIntT)capacity, sizeof(xpath_HistoryEntryT), NO_DSE);
    if (!set->slots) {
        set->slots = old;
        return 0;
    }
    set->capacity = capacity;
    for (IntT i = 0; i < oldCapacity; ++i)
        if (old[i].used)
            set->slots[find_slot(set, old[i].elem, old[i].attrIndex, old[i].doc)] = old[i];
    F_Free(old);
    return 1;
}

IntT xpath_HistorySetAdd(xpath_HistorySetT **set, UIntT elem, IntT attrIndex, UIntT doc)
{
    return xpath_HistorySetInsert(set, elem, attrIndex, doc) == 1;
}

IntT xpath_HistorySetInsert(xpath_HistorySetT **set, UIntT elem, IntT attrIndex, UIntT doc)
{
    if (!*set) {
        *set = (xpath_HistorySetT *)F_Calloc(1, sizeof(xpath_HistorySetT), NO_DSE);
        if (!*set)
            return -1;
    }
    xpath_HistorySetT *s = *set;
    if (2 * (s->count + 1) > s->capacity) {
        /* A triple already there needs no room. */
        if (xpath_HistorySetHas(s, elem, attrIndex, doc))
            return 0;
        if (!grow(s))
            return -1;
    }
    xpath_HistoryEntryT *e = &s->slots[find_slot(s, elem, attrIndex, doc)];
    if (e->used)
        return 0;
    e->elem = elem;
    e->attrIndex = attrIndex;
    e->doc = doc;
    e->used = 1;
    s->count++;
    return 1;
}

void xpath_HistorySetFree(xpath_HistorySetT **set)
{
    if (!*set)
        return;
    F_Free((*set)->slots);
    F_Free(*set);
    *set = NULL;
}
