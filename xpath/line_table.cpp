/*
 * line_table.cpp -- the counted lines of a search (see line_table.h).
 *
 * Layer: xpath. Calls: platform.
 */
#include "xpath/line_table.h"

#define XPATH_LINES_FIRST_CAPACITY 16

// Each key is multiplied by its own odd constant and the products are XORed; the high bits are
// then folded into the low ones, since slot_of keeps only the bits under the mask.
static UIntT home_of(IntT step, F_ObjHandleT doc, F_ObjHandleT anchor)
{
    UIntT h = (UIntT)anchor * 2654435761u;
    h ^= (UIntT)doc * 2246822519u;
    h ^= (UIntT)step * 3266489917u;
    return h ^ (h >> 15);
}

/* The slot of the line, or the free slot where it belongs. */
static xpath_LineT *slot_of(const xpath_LineTableT *t, IntT step, F_ObjHandleT doc, F_ObjHandleT anchor)
{
    UIntT mask = (UIntT)t->capacity - 1;
    // Linear probing ends because grow keeps the table at most half full, so a free slot always
    // exists; step 0 marks it free, which is why xpath_LineFind refuses steps of 0 or less.
    for (UIntT i = home_of(step, doc, anchor) & mask;; i = (i + 1) & mask) {
        xpath_LineT *e = &t->slots[i];
        if (!e->step || (e->step == step && e->doc == doc && e->anchor == anchor))
            return e;
    }
}

static IntT grow(xpath_LineTableT *t)
{
    IntT capacity = t->capacity ? 2 * t->capacity : XPATH_LINES_FIRST_CAPACITY;
    xpath_LineT *old = t->slots;
    IntT oldCapacity = t->capacity;
    xpath_LineT *grown = (xpath_LineT *)F_Calloc((UIntT)capacity, sizeof(xpath_LineT), NO_DSE);
    // Without memory the old slots stay in place, so the table remains usable.
    if (!grown)
        return 0;
    t->slots = grown;
    t->capacity = capacity;
    // A slot depends on the mask, so each used entry is placed again in the doubled table.
    for (IntT i = 0; i < oldCapacity; ++i)
        if (old[i].step)
            *slot_of(t, old[i].step, old[i].doc, old[i].anchor) = old[i];
    F_Free(old);
    return 1;
}

xpath_LineT *xpath_LineFind(xpath_LineTableT **table, IntT step, F_ObjHandleT doc, F_ObjHandleT anchor)
{
    if (step <= 0)
        return NULL;
    if (!*table) {
        *table = (xpath_LineTableT *)F_Calloc(1, sizeof(xpath_LineTableT), NO_DSE);
        if (!*table)
            return NULL;
    }
    xpath_LineTableT *t = *table;
    if (t->slots) {
        xpath_LineT *e = slot_of(t, step, doc, anchor);
        if (e->step)
            return e;
    }
    // With capacity 16 and 8 lines, a ninth gives 2*9 = 18 > 16, so the table doubles to 32 first.
    if (2 * (t->used + 1) > t->capacity && !grow(t))
        return NULL;
    xpath_LineT *e = slot_of(t, step, doc, anchor);
    e->step = step;
    e->doc = doc;
    e->anchor = anchor;
    e->elem = 0;
    e->position = 0;
    e->count = -1;
    t->used++;
    return e;
}

void xpath_LineTableFree(xpath_LineTableT **table)
{
    if (!*table)
        return;
    F_Free((*table)->slots);
    F_Free(*table);
    *table = NULL;
}
