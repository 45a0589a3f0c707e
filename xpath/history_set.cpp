/*
 * history_set.cpp -- the hash set of search results (see history_set.h).
 *
 * Layer: xpath. Calls: platform, Common/text.
 */
#include "xpath/history_set.h"

#include "Common/text/object_kind.h"

#define XPATH_HISTORY_FIRST_CAPACITY 64

/* Results mostly arrive in document order, and a document's elements
 * mostly have consecutive handles. Each block of 256 consecutive handles
 * keeps its results in consecutive slots, so a large search fills the
 * table a page at a time instead of one cache line per result; the
 * blocks themselves (with the document and attribute index) are spread
 * by Fibonacci hashing on the high bits, so one block's run of slots
 * rarely reaches into another's. */
#define XPATH_HISTORY_BLOCK_BITS 8

static UIntT home_slot(const xpath_HistorySetT *set, UIntT elem, IntT attrIndex, UIntT doc)
{
    UIntT block = (elem >> XPATH_HISTORY_BLOCK_BITS) ^ (doc * 2246822519u) ^ ((UIntT)attrIndex * 3266489917u);
    UIntT spread = (block * 2654435761u) >> (32 - set->log2Capacity);
    return spread + (elem & ((1u << XPATH_HISTORY_BLOCK_BITS) - 1));
}

/* The slot that holds the triple, or the free slot where it belongs. */
static IntT find_slot(const xpath_HistorySetT *set, UIntT elem, IntT attrIndex, UIntT doc)
{
    UIntT mask = (UIntT)set->capacity - 1;
    UIntT i = home_slot(set, elem, attrIndex, doc) & mask;
    for (;;) {
        const xpath_HistoryEntryT *e = &set->slots[i];
        if (!e->used || (e->elem == elem && e->attrIndex == attrIndex && e->doc == doc))
            return (IntT)i;
        i = (i + 1) & mask;
    }
}

/* ---- The bitmap of one document's elements --------------------------- */

#define XPATH_HISTORY_FIRST_WORDS 64

/* 1 when the triple belongs in the bitmap (the first triple of the set
 * that can go there chooses its document and kind). */
static IntT in_bitmap_part(const xpath_HistorySetT *set, UIntT elem, IntT attrIndex, UIntT doc)
{
    return set->bitsUsed && attrIndex == -1 && doc == set->bitsDoc && hv_KIND_OF(elem) == set->bitsKind;
}

static IntT bitmap_has(const xpath_HistorySetT *set, UIntT elem)
{
    if (elem < set->bitsFirst)
        return 0;
    UIntT at = elem - set->bitsFirst;
    return at / 32 < set->bitsWords && (set->bits[at / 32] >> (at % 32) & 1u);
}

/* Widens the bitmap to cover the handle, at least doubling it, towards
 * the handle: a search that walks backwards (preceding nodes, ancestors)
 * grows it as rarely as one that walks on. It stays within the handle's
 * kind where it grows downwards; the handles of one kind span 2^24, so it
 * never passes 4 MB. */
static IntT bitmap_cover(xpath_HistorySetT *set, UIntT elem)
{
    long long lowest = (long long)(elem & ~31u), first, words;
    if (set->bits && elem >= set->bitsFirst && (elem - set->bitsFirst) / 32 < set->bitsWords)
        return 1;
    if (!set->bits) {
        first = lowest;
        words = XPATH_HISTORY_FIRST_WORDS;
    } else {
        long long oldFirst = set->bitsFirst, oldEnd = oldFirst + 32ll * set->bitsWords;
        long long needed = (lowest < oldFirst ? oldEnd - lowest : lowest + 32 - oldFirst) / 32;
        for (words = 2ll * set->bitsWords; words < needed; words *= 2)
            ;
        first = oldFirst;
        if (lowest < oldFirst) {
            long long kindFirst = (long long)(elem & 0xff000000u);
            first = oldEnd - 32 * words;
            if (first < kindFirst)
                first = kindFirst;
        }
    }
    UIntT *grown = (UIntT *)F_Calloc((UIntT)words, sizeof(UIntT), NO_DSE);
    if (!grown)
        return 0;
    for (UIntT i = 0; set->bits && i < set->bitsWords; ++i)
        grown[(set->bitsFirst - (UIntT)first) / 32 + i] = set->bits[i];
    F_Free(set->bits);
    set->bits = grown;
    set->bitsFirst = (UIntT)first;
    set->bitsWords = (UIntT)words;
    return 1;
}

/* ---- The hash table of the rest ------------------------------------- */

static IntT hash_has(const xpath_HistorySetT *set, UIntT elem, IntT attrIndex, UIntT doc)
{
    if (!set->slots)
        return 0;
    return set->slots[find_slot(set, elem, attrIndex, doc)].used;
}

IntT xpath_HistorySetHas(const xpath_HistorySetT *set, UIntT elem, IntT attrIndex, UIntT doc)
{
    if (!set)
        return 0;
    if (in_bitmap_part(set, elem, attrIndex, doc))
        return bitmap_has(set, elem);
    return hash_has(set, elem, attrIndex, doc);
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
    for (set->log2Capacity = 0; (1 << set->log2Capacity) < capacity; ++set->log2Capacity)
        ;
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
    if (!s->bitsUsed && attrIndex == -1) {
        s->bitsUsed = 1;
        s->bitsDoc = doc;
        s->bitsKind = hv_KIND_OF(elem);
    }
    if (in_bitmap_part(s, elem, attrIndex, doc)) {
        if (bitmap_has(s, elem))
            return 0;
        if (!bitmap_cover(s, elem))
            return -1;
        UIntT at = elem - s->bitsFirst;
        s->bits[at / 32] |= 1u << (at % 32);
        return 1;
    }
    if (2 * (s->count + 1) > s->capacity) {
        /* A triple already there needs no room. */
        if (hash_has(s, elem, attrIndex, doc))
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
    F_Free((*set)->bits);
    F_Free(*set);
    *set = NULL;
}
