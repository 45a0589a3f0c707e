/*
 * lists.cpp -- integer, metric, unsigned, attribute and text-item lists
 * (see lists.h for the contracts).
 */
#include "Common/text/lists.h"

#include <string.h>

#include "Common/text/string_lists.h"
#include "Common/text/strings.h"
#include "Common/text/text_builder.h"

/* A zero-filled array of n elements (a negative n reads 0; never NULL
 * unless memory ran out), its count stored in *len. */
static PtrT zeroed_array(IntT n, UIntT size, UIntT *len)
{
    // A negative n cast to UIntT would ask for a huge block; clamped to 0, it yields an empty
    // array and a count of 0.
    if (n < 0)
        n = 0;
    PtrT val = F_Calloc((UIntT)n, size, NO_DSE);
    *len = val ? (UIntT)n : 0;
    return val;
}

/* Integer lists ---------------------------------------------------------- */

void hv_IntsInit(F_IntsT *list, IntT n, IntT freeFirst)
{
    if (freeFirst == 1)
        hv_IntsFree(list);
    list->val = (IntT *)zeroed_array(n, sizeof(IntT), &list->len);
}

IntT hv_IntsPush(F_IntsT *list, IntT value)
{
    // Grows by exactly one slot per call; when F_Realloc fails the old array is untouched, so the
    // list stays as it was.
    IntT *grown = (IntT *)F_Realloc(list->val, (list->len + 1) * sizeof(IntT), NO_DSE);
    if (!grown)
        return -1;
    list->val = grown;
    list->val[list->len] = value;
    // The index is taken before the count rises: a list of 3 stores value at 3, returns 3 and ends
    // with a count of 4.
    return (IntT)list->len++;
}

/* Room for the next value of a list at a power of two: 1 done, 0 when
 * memory ran out (the list is unchanged). */
IntT hv_IntsGrowDoubling(F_IntsT *list)
{
    UIntT len = list->len;
    // Only allocates, never stores or counts: one slot from count 0, otherwise twice the count, so
    // pushes at counts 1, 2, 4 and 8 grow the array to 2, 4, 8 and 16 slots.
    IntT *grown = (IntT *)F_Realloc(list->val, (len ? 2 * len : 1) * sizeof(IntT), NO_DSE);
    if (!grown)
        return 0;
    list->val = grown;
    return 1;
}

IntT hv_IntsFind(const F_IntsT *list, IntT value)
{
    if (list && list->val)
        for (UIntT i = 0; i < list->len; ++i)
            if (list->val[i] == value)
                return (IntT)i;
    return -1;
}

IntT hv_IntsFindLast(const F_IntsT *list, IntT value)
{
    if (list && list->val)
        for (UIntT i = list->len; i > 0; --i)
            if (list->val[i - 1] == value)
                return (IntT)i;
    return 0;
}

/* Replaces the list by a new array of its elements without the one at
 * drop (-1: none) and with extra in front when front is set. */
static void ints_rebuild(F_IntsT *list, IntT drop, IntT front, IntT extra)
{
    UIntT n = list->val ? list->len : 0;
    F_IntsT fresh = {0, NULL};
    hv_IntsInit(&fresh, 0, 0);
    if (front)
        hv_IntsPush(&fresh, extra);
    // drop -1 matches no position; with drop 1, {4, 5, 6} becomes {4, 6}.
    for (UIntT i = 0; i < n; ++i)
        if ((IntT)i != drop)
            hv_IntsPush(&fresh, list->val[i]);
    hv_IntsFree(list);
    *list = fresh;
}

void hv_IntsInsertFirst(F_IntsT *list, IntT value)
{
    ints_rebuild(list, -1, 1, value);
}

void hv_IntsRemove(F_IntsT *list, IntT value, IntT index)
{
    if (!list->val || list->len == 0)
        return;
    // With a negative index the position is searched by value, so only the first equal element
    // goes.
    if (index < 0)
        index = hv_IntsFind(list, value);
    if (index < 0 || (UIntT)index >= list->len)
        return;
    ints_rebuild(list, index, 0, 0);
}

void hv_IntsMerge(F_IntsT *target, const F_IntsT *source, IntT unique)
{
    if (!target->val || !source || !source->val)
        return;
    /* A snapshot, so that a list merged into itself ends as it should. */
    UIntT n = source->len;
    IntT *items = (IntT *)F_Alloc(n * sizeof(IntT) + 1, NO_DSE);
    if (!items)
        return;
    memcpy(items, source->val, n * sizeof(IntT));
    for (UIntT i = 0; i < n; ++i)
        if (!unique || hv_IntsFind(target, items[i]) < 0)
            hv_IntsPush(target, items[i]);
    F_Free(items);
}

void hv_IntsAppend(F_IntsT *target, const F_IntsT *source)
{
    hv_IntsMerge(target, source, 0);
}

F_IntsT hv_IntsIntersect(const F_IntsT *list, const F_IntsT *other)
{
    F_IntsT out = {0, NULL};
    hv_IntsInit(&out, 0, 0);
    if (!list || !list->val || !other || !other->val)
        return out;
    // Each of list's elements is searched for in other: list {3, 1, 3} with other {3} gives {3,
    // 3}.
    for (UIntT i = 0; i < list->len; ++i)
        if (hv_IntsFind(other, list->val[i]) >= 0)
            hv_IntsPush(&out, list->val[i]);
    return out;
}

F_StringsT hv_IntsToStrings(const F_IntsT *list)
{
    F_StringsT out = {0, NULL};
    hv_StringsInit(&out, 0, 0);
    if (list && list->val)
        for (UIntT i = 0; i < list->len; ++i) {
            char written[16];
            F_Sprintf(written, sizeof written, "%d", list->val[i]);
            hv_StringsPush(&out, written);
        }
    return out;
}

void hv_IntsDump(const F_IntsT *list, IntT alert, IntT console)
{
    F_StringsT texts = hv_IntsToStrings(list);
    hv_StringsDump(&texts, alert, console);
    hv_StringsFree(&texts);
}

void hv_IntsFree(F_IntsT *list)
{
    if (list)
        F_ApiDeallocateInts(list);
}

/* Metric and unsigned lists ---------------------------------------------- */

void hv_MetricsInit(F_MetricsT *list, IntT n, IntT freeFirst)
{
    if (freeFirst)
        hv_MetricsFree(list);
    list->val = (MetricT *)zeroed_array(n, sizeof(MetricT), &list->len);
}

void hv_MetricsPush(F_MetricsT *list, MetricT value)
{
    // A zero-count list from init holds a non-NULL empty array; it is freed and set to NULL so
    // that F_Realloc starts from nothing.
    if (list->len == 0) {
        F_Free(list->val);
        list->val = NULL;
    }
    MetricT *grown = (MetricT *)F_Realloc(list->val, (list->len + 1) * sizeof(MetricT), NO_DSE);
    // When memory runs out the value is dropped and the caller is not told.
    if (!grown)
        return;
    list->val = grown;
    list->val[list->len++] = value;
}

void hv_MetricsFree(F_MetricsT *list)
{
    if (list)
        F_ApiDeallocateMetrics(list);
}

void hv_UIntsInit(F_UIntsT *list, IntT n, IntT freeFirst)
{
    if (freeFirst)
        F_ApiDeallocateUInts(list);
    list->val = (UIntT *)zeroed_array(n, sizeof(UIntT), &list->len);
}

/* Attribute lists -------------------------------------------------------- */

void hv_AttrsInit(F_AttributesT *list, IntT n, IntT freeFirst)
{
    if (freeFirst)
        hv_AttrsFree(list);
    list->val = (F_AttributeT *)zeroed_array(n, sizeof(F_AttributeT), &list->len);
}

IntT hv_AttrsAppendEmpty(F_AttributesT *list)
{
    F_AttributeT *grown =
        (F_AttributeT *)F_Realloc(list->val, (list->len + 1) * sizeof(F_AttributeT), NO_DSE);
    if (!grown)
        return -1;
    list->val = grown;
    // Zeroed so the new record has a NULL name and a zero-count value list until the caller fills
    // it.
    memset(&list->val[list->len], 0, sizeof(F_AttributeT));
    return (IntT)list->len++;
}

/* Appends a record with a copy of name and a deep copy of values. */
static void attrs_push_copy(F_AttributesT *list, ConStringT name, const F_StringsT *values)
{
    IntT at = hv_AttrsAppendEmpty(list);
    if (at < 0)
        return;
    // Both name and values are copied, so the rebuilt list owns its strings and the old one can be
    // freed whole.
    list->val[at].name = hv_StrCopy(name);
    list->val[at].values = hv_StringsCopy(values);
}

IntT hv_AttrsIndexOf(const F_AttributesT *list, ConStringT name, IntT exact)
{
    if (list && list->val)
        for (UIntT i = 0; i < list->len; ++i)
            if (hv_StrEqualsFlag(list->val[i].name, name, exact))
                return (IntT)i;
    return -1;
}

IntT hv_AttrsFind(const F_AttributesT *list, ConStringT name)
{
    return hv_AttrsIndexOf(list, name, 1);
}

IntT hv_AttrsFindAll(const F_AttributesT *list, ConStringT name, F_IntsT *out)
{
    // out is released and emptied before the checks, so an early return still leaves it empty.
    hv_IntsInit(out, 0, 1);
    if (!list || !list->val || !name)
        return 0;
    for (UIntT i = 0; i < list->len; ++i)
        if (hv_StrEquals(list->val[i].name, name))
            hv_IntsPush(out, (IntT)i);
    return out->len > 0;
}

void hv_AttrsRemove(F_AttributesT *list, IntT index, ConStringT name)
{
    if (!list->val || list->len == 0)
        return;
    // Only a non-negative index is range checked; a negative one switches to removal by name.
    if (index >= 0 && (UIntT)index >= list->len)
        return;
    F_AttributesT fresh = {0, NULL};
    hv_AttrsInit(&fresh, 0, 0);
    for (UIntT i = 0; i < list->len; ++i) {
        // Position mode compares the loop index; name mode drops every match, with a NULL name
        // comparing as empty: names {a, b, a} with name a leave {b}.
        IntT drop = index >= 0 ? (IntT)i == index : hv_StrEquals(list->val[i].name, hv_StrOrEmpty(name));
        if (!drop)
            attrs_push_copy(&fresh, list->val[i].name, &list->val[i].values);
    }
    // Freed after the loop, because the copies read names and values from the old records.
    hv_AttrsFree(list);
    *list = fresh;
}

void hv_AttrsSplitValues(F_AttributesT *list)
{
    if (list->val)
        for (UIntT i = 0; i < list->len; ++i)
            hv_StringsSplitAtSpaces(&list->val[i].values);
}

void hv_AttrsJoinValues(F_AttributesT *list, ConStringT separator)
{
    if (list->val)
        for (UIntT i = 0; i < list->len; ++i)
            hv_StringsJoinInto(&list->val[i].values, separator);
}

void hv_AttrsFree(F_AttributesT *list)
{
    if (list && list->val)
        F_ApiDeallocateAttributes(list);
}

/* Text-item lists -------------------------------------------------------- */

StringT hv_TextItemsJoin(const F_TextItemsT *items, IntT skipFirst, IntT skipLast)
{
    hv_TextBuilderT b = {NULL, 0, 0, 0};
    UIntT n = items && items->val ? items->len : 0;
    for (UIntT i = 0; i < n; ++i) {
        // The skips test position, not type: items {"<", "a", "b", ">"} with both flags set join
        // to "ab", and a non-string item in the middle adds nothing.
        if ((skipFirst && i == 0) || (skipLast && i == n - 1))
            continue;
        if (items->val[i].dataType == FTI_String)
            hv_TextBuilderAdd(&b, items->val[i].u.sdata);
    }
    return hv_TextBuilderTake(&b);
}

IntT hv_TextItemsToStrings(const F_TextItemsT *items, F_StringsT *out)
{
    hv_StringsInit(out, 0, 1);
    UIntT n = items && items->val ? items->len : 0;
    for (UIntT i = 0; i < n; ++i)
        if (items->val[i].dataType == FTI_String)
            hv_StringsPush(out, hv_StrOrEmpty(items->val[i].u.sdata));
    return 1;
}

void hv_TextItemsRemoveAt(F_TextItemsT *items, IntT index)
{
    if (!items->val || index < 0 || (UIntT)index >= items->len)
        return;
    UIntT n = items->len - 1;
    F_TextItemsT fresh = {0, (F_TextItemT *)F_Calloc(n, sizeof(F_TextItemT), NO_DSE)};
    if (!fresh.val)
        return;
    // i walks the old items and o the new ones; o falls one behind once index is passed.
    for (UIntT i = 0, o = 0; i < items->len; ++i) {
        if ((IntT)i == index)
            continue;
        // The struct copy keeps offset, type and handle; string items get their own copy because
        // the old list is released below.
        fresh.val[o] = items->val[i];
        if (fresh.val[o].dataType == FTI_String)
            fresh.val[o].u.sdata = hv_StrCopy(items->val[i].u.sdata);
        ++o;
    }
    fresh.len = n;
    F_ApiDeallocateTextItems(items);
    *items = fresh;
}
