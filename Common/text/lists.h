/*
 * lists.h -- the platform's other counted lists: integers, metrics,
 * unsigned integers, an element's attributes and text items.
 *
 * Layer: Common/text. Calls: platform, Common/text.
 *
 * Initialised lists have a non-NULL array even for 0 elements and their
 * slots are zero-filled, so releasing a partly filled list is safe.
 * Inserting or removing rebuilds the list (deep for attributes and text
 * items): pointers into the old array are invalid afterwards. Lists that
 * a function returns are new and the caller's to release.
 */
#ifndef HV_LISTS_H
#define HV_LISTS_H

#include "platform/fapi.h"

/* Integer lists. */
/* freeFirst exactly 1 releases the list first; count n, zeroed. */
void hv_IntsInit(F_IntsT *list, IntT n, IntT freeFirst);
/* Appends value; returns its index (-1 when memory ran out). */
IntT hv_IntsPush(F_IntsT *list, IntT value);
/* The same for a list that grows by nothing else (from empty or a list of
 * one): its array doubles when the count reaches a power of two, so a long
 * run of appends copies each value a few times instead of once a call.
 * Inline but for the growth: a search appends several lists per match. */
IntT hv_IntsGrowDoubling(F_IntsT *list);
inline IntT hv_IntsPushDoubling(F_IntsT *list, IntT value)
{
    UIntT len = list->len;
    if ((len == 0 || (len & (len - 1)) == 0) && !hv_IntsGrowDoubling(list))
        return -1;
    list->val[len] = value;
    list->len = len + 1;
    return (IntT)len;
}
IntT hv_IntsFind(const F_IntsT *list, IntT value);
/* Position COUNTED FROM 1 of the last element equal to value; 0 when
 * absent. */
IntT hv_IntsFindLast(const F_IntsT *list, IntT value);
void hv_IntsInsertFirst(F_IntsT *list, IntT value);
/* Removes the element at index, or with a negative index the first one
 * equal to value; an index at or past the count or a value not found
 * changes nothing. */
void hv_IntsRemove(F_IntsT *list, IntT value, IntT index);
/* Appends source's elements (source may be target itself); nothing when
 * either array is NULL. */
void hv_IntsAppend(F_IntsT *target, const F_IntsT *source);
/* The same; with unique only elements not yet in target (this call's
 * included, so repeats within source go too). */
void hv_IntsMerge(F_IntsT *target, const F_IntsT *source, IntT unique);
/* New list of list's elements (in order, repeats kept) that occur in
 * other; empty when either array is NULL. */
F_IntsT hv_IntsIntersect(const F_IntsT *list, const F_IntsT *other);
/* New string list of the elements written "%d". */
F_StringsT hv_IntsToStrings(const F_IntsT *list);
/* Shows the elements as hv_StringsDump shows a string list. */
void hv_IntsDump(const F_IntsT *list, IntT alert, IntT console);
void hv_IntsFree(F_IntsT *list);

/* Metric and unsigned lists: freeFirst non-zero releases first. */
void hv_MetricsInit(F_MetricsT *list, IntT n, IntT freeFirst);
/* Appends value; a list of count 0 gets a fresh one-element array. */
void hv_MetricsPush(F_MetricsT *list, MetricT value);
void hv_MetricsFree(F_MetricsT *list);
void hv_UIntsInit(F_UIntsT *list, IntT n, IntT freeFirst);

/* Attribute lists. */
/* freeFirst non-zero releases first; n zeroed records. */
void hv_AttrsInit(F_AttributesT *list, IntT n, IntT freeFirst);
/* Grows the list by one zeroed record (no name, no values, flags 0) for
 * the caller to fill; returns its index, -1 when memory ran out. */
IntT hv_AttrsAppendEmpty(F_AttributesT *list);
/* Index of the FIRST attribute named name in list (exact non-zero: byte
 * for byte; 0: ASCII case ignored); -1. Sets no error code. */
IntT hv_AttrsIndexOf(const F_AttributesT *list, ConStringT name, IntT exact);
/* Index of the first attribute with that name, byte for byte; -1. */
IntT hv_AttrsFind(const F_AttributesT *list, ConStringT name);
/* out (released first) receives every index with that name; 1 when there
 * is one. A NULL array or name gives 0 and an empty out. */
IntT hv_AttrsFindAll(const F_AttributesT *list, ConStringT name, F_IntsT *out);
/* Removes the attribute at index, or with a negative index every one
 * named name; the kept records keep names and values, flags become 0. */
void hv_AttrsRemove(F_AttributesT *list, IntT index, ConStringT name);
/* hv_StringsSplitAtSpaces on every value list. */
void hv_AttrsSplitValues(F_AttributesT *list);
/* hv_StringsJoinInto on every value list (a space when separator is
 * empty). */
void hv_AttrsJoinValues(F_AttributesT *list, ConStringT separator);
void hv_AttrsFree(F_AttributesT *list);

/* Text-item lists. */
/* New string of the string items' text in order; skipFirst and skipLast
 * leave out the list's first and last item whatever their type. */
StringT hv_TextItemsJoin(const F_TextItemsT *items, IntT skipFirst, IntT skipLast);
/* out (released first) receives copies of the string items' text; 1. */
IntT hv_TextItemsToStrings(const F_TextItemsT *items, F_StringsT *out);
/* Removes the item at index (rebuilds: offsets, types and handles kept,
 * strings copied); out of range changes nothing. */
void hv_TextItemsRemoveAt(F_TextItemsT *items, IntT index);

#endif
