/*
 * string_lists.h -- the library's operations on string lists (F_StringsT):
 * making, growing, searching, inserting, removing, sorting, joining,
 * filtering and showing a list.
 *
 * Layer: Common/text. Calls: platform, Common/text.
 *
 * A list owns its array and every item. Lists are initialised before use
 * (hv_StringsInit gives a non-NULL array even for 0 items). Every insert
 * or removal rebuilds the list: item pointers taken before it are invalid
 * after it, even of items that were kept; sorting and swapping replace
 * the items by new copies too. Only hv_StringsPush and hv_StringsAppend
 * keep the existing items. A NULL item reads as "". Lists a function
 * returns are new and the caller's to release with hv_StringsFree.
 */
#ifndef HV_STRING_LISTS_H
#define HV_STRING_LISTS_H

#include "platform/fapi.h"

/* With freeFirst exactly 1 the list is released first. Count n (a
 * negative n reads 0) and n NULL slots for the caller to fill; releasing
 * a partly filled list is safe. */
void hv_StringsInit(F_StringsT *list, IntT n, IntT freeFirst);
/* Releases every item and the array: count 0, array NULL; again is
 * harmless. */
void hv_StringsFree(F_StringsT *list);
/* A new deep copy of the list, by FrameMaker's
 * F_ApiCopyStrings, which takes the list it only reads without const. */
F_StringsT hv_StringsCopy(const F_StringsT *list);
/* Appends a copy of text (NULL gives a NULL item) and returns that copy,
 * owned by the list. A list of count 0 gets a fresh one-slot array. */
StringT hv_StringsPush(F_StringsT *list, ConStringT text);
/* hv_StringsPush of the first n bytes of bytes. */
StringT hv_StringsPushBytes(F_StringsT *list, ConStringT bytes, IntT n);

/* A list being filled item by item (the lines of a file): its array grows
 * geometrically, so filling n items costs O(n) copies of the array however
 * the allocator moves it. The list record is the platform's two fields
 * and a list's array may be FrameMaker's own of exactly its count, so the
 * spare slots are known only to the filler that made them.
 * Contract: between hv_StringsFillBegin and hv_StringsFillEnd only
 * hv_StringsFillPushBytes adds to the list (nothing else changes it); the
 * list stays the caller's, a valid list of the items pushed so far at
 * every point (hv_StringsFree releases it, spare slots and all). After
 * hv_StringsFillEnd the array holds exactly the count's slots, as every
 * other list does. */
typedef struct {
    F_StringsT *list;
    UIntT slots;        /* slots of list->val; list->len of them are items */
} hv_StringsFillT;
/* Starts filling the list (initialised, as every list is) at its end. */
void hv_StringsFillBegin(hv_StringsFillT *fill, F_StringsT *list);
/* Appends a copy of the first n bytes of bytes and returns it (owned by
 * the list), NULL when memory runs out (the list is kept as it was). */
StringT hv_StringsFillPushBytes(hv_StringsFillT *fill, ConStringT bytes, IntT n);
/* Ends the filling: the spare slots are given back. */
void hv_StringsFillEnd(hv_StringsFillT *fill);
/* Inserts a copy of text (NULL gives "") in front; rebuilds. */
void hv_StringsInsertFirst(F_StringsT *list, ConStringT text);
/* Inserts a copy of text (NULL gives "") at index, clamped to 0..count;
 * rebuilds. Without allowDuplicates every other item equal to text (by
 * the exact flag) is then removed, so text occurs once. */
void hv_StringsInsertAt(F_StringsT *list, ConStringT text, IntT index, IntT allowDuplicates,
                        IntT exact);
/* Appends copies of source's items: without allowDuplicates an item
 * already in target (byte for byte, this call's items included) is
 * skipped, without keepEmpty empty items (NULL, "", the sentinel) are.
 * Nothing when either array is NULL. Target and source may be the same
 * list. Returns source's count. */
IntT hv_StringsAppend(F_StringsT *target, const F_StringsT *source, IntT allowDuplicates,
                      IntT keepEmpty);

/* Index of the first equal item; exact only when the flag is exactly 1. */
IntT hv_StringsFind(const F_StringsT *list, ConStringT text, IntT exact);
/* The same from start (negative reads 0; at or past the count gives -1). */
IntT hv_StringsFindFrom(const F_StringsT *list, ConStringT text, IntT start, IntT exact);
/* First item beginning with prefix; an empty prefix or item never matches. */
IntT hv_StringsFindStartingWith(const F_StringsT *list, ConStringT prefix, IntT exact);
/* New integer list of every index at or after start whose item equals text. */
F_IntsT hv_StringsFindAllFrom(const F_StringsT *list, ConStringT text, IntT start, IntT exact);
/* out (released first) receives every index whose item equals text byte
 * for byte; returns how many. A NULL array or text gives 0. */
IntT hv_StringsFindAll(const F_StringsT *list, ConStringT text, F_IntsT *out);
/* Index of the first item that occurs more than once. */
IntT hv_StringsFindDuplicate(const F_StringsT *list, IntT exact);
/* First item whose "C"-locale reading as a double equals number. */
IntT hv_StringsFindNumber(const F_StringsT *list, RealT number);
/* 1 when both have the same count and equal items at every index. */
IntT hv_StringsEqual(const F_StringsT *list, const F_StringsT *other, IntT exact);

/* Out-of-range indexes and empty lists change nothing; all rebuild. */
void hv_StringsRemoveAt(F_StringsT *list, IntT index);
/* Every item equal to text, or with firstOnly only the first. */
void hv_StringsRemove(F_StringsT *list, ConStringT text, IntT firstOnly, IntT exact);
/* index >= 0: hv_StringsRemoveAt; else hv_StringsRemove with the rest. */
void hv_StringsRemoveEx(F_StringsT *list, IntT index, ConStringT text, IntT firstOnly, IntT exact);
/* An empty prefix removes nothing. */
void hv_StringsRemoveStartingWith(F_StringsT *list, ConStringT prefix, IntT exact);
/* Removes "" and NULL items; with blank also items of spaces only and
 * sentinel items. */
void hv_StringsRemoveBlank(F_StringsT *list, IntT blank);
/* Removes every item equal to an earlier one (exact only when the flag is
 * exactly 1); first occurrences keep their order. */
void hv_StringsDedupe(F_StringsT *list, IntT exact);
/* Keeps the items that are not empty and do not begin with ";" (tested
 * before trimming), and trims those. */
void hv_StringsDropComments(F_StringsT *list);
/* Keeps the items ending with one of the extensions; an extension without
 * a leading "." gets one. */
void hv_StringsFilterByExtension(F_StringsT *list, const F_StringsT *extensions, IntT exact);
/* Items ending with suffix, then the others (matchesFirst exactly 1), or
 * the other way round, each group in its old order. The second group is
 * appended without its empty items, so empty items are lost when the
 * non-matching group comes second. */
void hv_StringsPartitionBySuffix(F_StringsT *list, ConStringT suffix, IntT matchesFirst, IntT exact);
/* Reads every item as a decimal integer (blanks and a sign allowed, stops
 * at the first non-digit, no digits reads 0); drops values outside
 * [minimum, maximum] when both bounds are non-zero, 0 unless keepZero,
 * and repeats unless allowDuplicates; the kept values are written "%d". */
void hv_StringsFilterNumbers(F_StringsT *list, IntT minimum, IntT maximum, IntT keepZero,
                             IntT allowDuplicates);

/* Stable ascending sort (byte-wise, or ASCII case-blind with exact 0);
 * descending reverses the result, so equal items end reversed. */
void hv_StringsSort(F_StringsT *list, IntT exact, IntT descending);
/* The same by "C"-locale double reading (non-numbers read 0). */
void hv_StringsSortNumeric(F_StringsT *list, IntT descending);
void hv_StringsSwap(F_StringsT *list, IntT i, IntT j);
/* Leading and trailing spaces of every item, in place. */
void hv_StringsTrim(F_StringsT *list);
/* hv_StringsTrim, returning the count. */
IntT hv_StringsStrip(F_StringsT *list);
void hv_StringsReplaceAll(F_StringsT *list, ConStringT find, ConStringT replacement, IntT exact);
void hv_StringsStraightenQuotes(F_StringsT *list);
/* Replaces the list by its items' pieces at single spaces, in order,
 * empty pieces kept. */
void hv_StringsSplitAtSpaces(F_StringsT *list);

/* New string: the items with separator between each two; an empty item
 * adds nothing but its separators stay (a, "", b by "," gives a,,b). */
StringT hv_StringsJoin(const F_StringsT *list, ConStringT separator);
/* Makes the joined text (a space when separator is empty) the list's only
 * item; lists of 0 or more than 100,000 items are left alone. */
#define hv_STRINGS_JOIN_MAX 100000
void hv_StringsJoinInto(F_StringsT *list, ConStringT separator);
/* New string: each item preceded by a line feed when its index is above
 * 0 and by prefix; without keepEmpty empty items go with their prefix and
 * line feed; with limit > 0 only the items up to index limit + 1 count. */
StringT hv_StringsJoinWithPrefix(const F_StringsT *list, ConStringT prefix, IntT limit,
                                 IntT keepEmpty);
/* Shows the list as a notice (at most 50 items, the text cut at 4,095
 * bytes on a character boundary) and/or on the console (every item). */
void hv_StringsDump(const F_StringsT *list, IntT alert, IntT console);

#endif
