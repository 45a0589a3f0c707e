/*
 * string_lists.cpp -- string-list operations (see string_lists.h for the
 * contracts).
 */
#include "Common/text/string_lists.h"

#include <string.h>

#include "Common/text/library_state.h"
#include "Common/text/lists.h"
#include "Common/text/string_edit.h"
#include "Common/text/string_search.h"
#include "Common/text/strings.h"
#include "Common/text/text_builder.h"
#include "Common/text/utf8_text.h"

/* Items the alert of hv_StringsDump lists before it stops. */
#define DUMP_ALERT_ITEMS 50
// Printed as a rule above and below the console listing.
#define DUMP_RULE "___________________________"

// A list with a NULL array counts as empty whatever its len says; every function here reads counts
// through this.
static UIntT count_of(const F_StringsT *list)
{
    return list && list->val ? list->len : 0;
}

void hv_StringsInit(F_StringsT *list, IntT n, IntT freeFirst)
{
    // Only freeFirst exactly 1 releases the old items; otherwise they are overwritten, so the
    // caller must have released them or must not own them.
    if (freeFirst == 1)
        hv_StringsFree(list);
    if (n < 0)
        n = 0;
    // len becomes n only when an array came back; a NULL array leaves len 0.
    list->val = (StringT *)F_Calloc((UIntT)n, sizeof(StringT), NO_DSE);
    list->len = list->val ? (UIntT)n : 0;
}

void hv_StringsFree(F_StringsT *list)
{
    if (list)
        F_ApiDeallocateStrings(list);
}

/* Grows the array by one slot and stores item in it (the list takes it). */
static StringT push_owned(F_StringsT *list, StringT item)
{
    // An empty list's array is released first, so F_Realloc starts from NULL for the single slot.
    if (list->len == 0) {
        F_Free(list->val);
        list->val = NULL;
    }
    StringT *grown = (StringT *)F_Realloc(list->val, (list->len + 1) * sizeof(StringT), NO_DSE);
    // On failure the item is released and the list stays as it was; the caller gets NULL.
    if (!grown) {
        F_Free(item);
        return NULL;
    }
    list->val = grown;
    list->val[list->len++] = item;
    return item;
}

StringT hv_StringsPush(F_StringsT *list, ConStringT text)
{
    return push_owned(list, text ? F_StrCopyString(text) : NULL);
}

/* A new string of the first n bytes of bytes (none for n < 0); NULL when
 * memory runs out. */
static StringT bytes_copy(ConStringT bytes, IntT n)
{
    // A negative n counts as 0 and gives an empty string.
    if (n < 0)
        n = 0;
    StringT item = F_StrNew((UIntT)n);
    if (item && n)
        memcpy(item, bytes, (size_t)n);
    return item;
}

StringT hv_StringsPushBytes(F_StringsT *list, ConStringT bytes, IntT n)
{
    return push_owned(list, bytes_copy(bytes, n));
}

/* The first array of a filling, and the factor it grows by when full. */
#define FILL_FIRST_SLOTS 16
#define FILL_GROWTH 2

// slots holds the array's capacity, starting at the current count; between this and
// hv_StringsFillEnd only hv_StringsFillPushBytes may add items, since other pushes do not update
// slots.
void hv_StringsFillBegin(hv_StringsFillT *fill, F_StringsT *list)
{
    fill->list = list;
    fill->slots = count_of(list);
}

StringT hv_StringsFillPushBytes(hv_StringsFillT *fill, ConStringT bytes, IntT n)
{
    F_StringsT *list = fill->list;
    StringT item = bytes_copy(bytes, n);
    if (!item)
        return NULL;
    if (list->len >= fill->slots) {
        // Capacity goes to 16 while fewer than 8 items are held, otherwise it doubles: a list of 5
        // grows to 16 slots, one of 16 to 32, so a long fill copies the array only a few times.
        UIntT slots = list->len < FILL_FIRST_SLOTS / FILL_GROWTH ? FILL_FIRST_SLOTS : list->len * FILL_GROWTH;
        StringT *grown;
        // Either test catches a slot count whose byte size would wrap UIntT; the item is released
        // and the list is unchanged.
        if (slots <= list->len || slots > (UIntT)-1 / sizeof(StringT)) {   /* the sizes would wrap */
            F_Free(item);
            return NULL;
        }
        grown = (StringT *)F_Realloc(list->val, slots * sizeof(StringT), NO_DSE);
        if (!grown) {
            F_Free(item);
            return NULL;
        }
        list->val = grown;
        fill->slots = slots;
    }
    list->val[list->len++] = item;
    return item;
}

void hv_StringsFillEnd(hv_StringsFillT *fill)
{
    F_StringsT *list = fill->list;
    // Shrinks the array to exactly len slots to match an ordinary list; if the shrink fails, the
    // larger array stays and still holds every item.
    if (list->val && list->len > 0 && fill->slots > list->len) {
        StringT *exact = (StringT *)F_Realloc(list->val, list->len * sizeof(StringT), NO_DSE);
        if (exact)
            list->val = exact;
    }
    // slots is reset to the count, so a later push through this fill grows the array again.
    fill->slots = count_of(list);
}

/* Replaces the list by a rebuilt one of copies of the items whose keep
 * byte is set, with extra inserted before index at (at < 0: none). */
static void rebuild(F_StringsT *list, const UByteT *keep, IntT at, ConStringT extra)
{
    // kept counts the surviving items plus one for extra when it is inserted; a NULL keep keeps
    // every item.
    UIntT n = count_of(list), kept = at >= 0 ? 1 : 0;
    for (UIntT i = 0; i < n; ++i)
        kept += !keep || keep[i];
    F_StringsT fresh = {0, NULL};
    hv_StringsInit(&fresh, (IntT)kept, 0);
    UIntT o = 0;
    // i runs to n inclusive so that extra can follow the last item when at == n; o < fresh.len
    // keeps the writes inside the new array.
    for (UIntT i = 0; i <= n && o < fresh.len; ++i) {
        if ((IntT)i == at)
            fresh.val[o++] = hv_StrCopy(extra);
        if (i < n && (!keep || keep[i]))
            fresh.val[o++] = hv_StrCopy(list->val[i]);
    }
    // The old items are released only after their copies exist.
    hv_StringsFree(list);
    *list = fresh;
}

/* Keep bytes, all set, for a list's items; NULL for an empty list. */
static UByteT *keep_all(const F_StringsT *list)
{
    UIntT n = count_of(list);
    if (n == 0)
        return NULL;
    // A NULL result (empty list, or no memory) tells the callers to change nothing.
    UByteT *keep = (UByteT *)F_Alloc(n, NO_DSE);
    if (keep)
        memset(keep, 1, n);
    return keep;
}

/* Rebuilds from keep (when anything was dropped) and frees keep. */
static void rebuild_kept(F_StringsT *list, UByteT *keep)
{
    if (!keep)
        return;
    // The list is rebuilt from copies even when every keep byte is still set.
    rebuild(list, keep, -1, NULL);
    F_Free(keep);
}

void hv_StringsInsertFirst(F_StringsT *list, ConStringT text)
{
    rebuild(list, NULL, 0, text);
}

void hv_StringsInsertAt(F_StringsT *list, ConStringT text, IntT index, IntT allowDuplicates,
                        IntT exact)
{
    IntT n = (IntT)count_of(list);
    // The index is clamped to [0, count], so an out-of-range index inserts at the front or at the
    // end.
    if (index < 0)
        index = 0;
    if (index > n)
        index = n;
    rebuild(list, NULL, index, text);
    if (allowDuplicates)
        return;
    UByteT *keep = keep_all(list);
    if (!keep)
        return;
    // Every other item equal to text is dropped: inserting "a" at 1 into [a, b, a] first gives [a,
    // a, b, a] and ends as [a, b].
    for (UIntT i = 0; i < list->len; ++i)
        if ((IntT)i != index && hv_StrEqualsFlag(list->val[i], hv_StrOrEmpty(text), exact))
            keep[i] = 0;
    rebuild_kept(list, keep);
}

F_StringsT hv_StringsCopy(const F_StringsT *list)
{
    // The struct is copied into a local, so F_ApiCopyStrings gets a non-const pointer; a NULL list
    // passes NULL.
    F_StringsT from, *given = NULL;
    if (list) {
        from = *list;
        given = &from;
    }
    return F_ApiCopyStrings(given);
}

IntT hv_StringsAppend(F_StringsT *target, const F_StringsT *source, IntT allowDuplicates,
                      IntT keepEmpty)
{
    if (!source)
        return 0;
    // The result is the source's item count, not the number appended: skipped empty and duplicate
    // items still count.
    IntT count = (IntT)source->len;
    // When either list has no array, nothing is appended.
    if (!target || !target->val || !source->val)
        return count;
    /* Work from a snapshot, so a list appended to itself sees its items
     * as they were when the call began. The array grows once, for all of
     * them: grown an item at a time, a long list would cost time with the
     * square of its length. */
    F_StringsT items = hv_StringsCopy(source);
    StringT *grown = (StringT *)F_Realloc(target->val, (target->len + items.len + 1) * sizeof(StringT), NO_DSE);
    if (!grown) {
        hv_StringsFree(&items);
        return count;
    }
    target->val = grown;
    for (UIntT i = 0; i < items.len; ++i) {
        StringT item = items.val[i];
        // Duplicates are checked byte-exact against the target as it grows, so repeats within the
        // source are dropped too.
        if ((!keepEmpty && hv_StrIsEmpty(item)) || (!allowDuplicates && hv_StringsFind(target, item, 1) >= 0))
            continue;
        target->val[target->len++] = item;   /* the snapshot's copy moves in */
        // Clearing the slot keeps hv_StringsFree(&items) from releasing the string that moved.
        items.val[i] = NULL;
    }
    hv_StringsFree(&items);
    return count;
}

IntT hv_StringsFind(const F_StringsT *list, ConStringT text, IntT exact)
{
    // Only exact equal to 1 compares byte for byte; any other value passes 0.
    return hv_StringsFindFrom(list, text, 0, exact == 1);
}

IntT hv_StringsFindFrom(const F_StringsT *list, ConStringT text, IntT start, IntT exact)
{
    UIntT n = count_of(list);
    if (start < 0)
        start = 0;
    for (UIntT i = (UIntT)start; i < n; ++i)
        if (hv_StrEqualsFlag(list->val[i], text, exact))
            return (IntT)i;
    return -1;
}

IntT hv_StringsFindStartingWith(const F_StringsT *list, ConStringT prefix, IntT exact)
{
    UIntT n = count_of(list);
    for (UIntT i = 0; i < n; ++i)
        if (hv_StrStartsWith(list->val[i], prefix, exact))
            return (IntT)i;
    return -1;
}

F_IntsT hv_StringsFindAllFrom(const F_StringsT *list, ConStringT text, IntT start, IntT exact)
{
    F_IntsT out = {0, NULL};
    hv_IntsInit(&out, 0, 0);
    // Each search resumes after the last hit, so the indexes come out ascending.
    for (IntT i = hv_StringsFindFrom(list, text, start, exact); i >= 0;
         i = hv_StringsFindFrom(list, text, i + 1, exact))
        hv_IntsPush(&out, i);
    return out;
}

IntT hv_StringsFindAll(const F_StringsT *list, ConStringT text, F_IntsT *out)
{
    // out is released and emptied first, so it stays empty for a NULL list or text.
    hv_IntsInit(out, 0, 1);
    if (!list || !list->val || !text)
        return 0;
    F_IntsT found = hv_StringsFindAllFrom(list, text, 0, 1);
    hv_IntsFree(out);
    *out = found;
    return (IntT)found.len;
}

IntT hv_StringsFindDuplicate(const F_StringsT *list, IntT exact)
{
    UIntT n = count_of(list);
    for (UIntT i = 0; i < n; ++i)
        if (hv_StringsFindFrom(list, list->val[i], (IntT)i + 1, exact) >= 0)
            return (IntT)i;
    return -1;
}

IntT hv_StringsFindNumber(const F_StringsT *list, RealT number)
{
    UIntT n = count_of(list);
    for (UIntT i = 0; i < n; ++i)
        if (F_StrAlphaToReal(hv_StrOrEmpty(list->val[i])) == number)
            return (IntT)i;
    return -1;
}

IntT hv_StringsEqual(const F_StringsT *list, const F_StringsT *other, IntT exact)
{
    UIntT n = count_of(list);
    // Lists with NULL arrays count as empty, so two of them compare equal.
    if (n != count_of(other))
        return 0;
    for (UIntT i = 0; i < n; ++i)
        if (!hv_StrEqualsFlag(list->val[i], other->val[i], exact))
            return 0;
    return 1;
}

void hv_StringsRemoveAt(F_StringsT *list, IntT index)
{
    // An out-of-range index changes nothing.
    if (index < 0 || (UIntT)index >= count_of(list))
        return;
    UByteT *keep = keep_all(list);
    if (keep)
        keep[index] = 0;
    rebuild_kept(list, keep);
}

void hv_StringsRemove(F_StringsT *list, ConStringT text, IntT firstOnly, IntT exact)
{
    UByteT *keep = keep_all(list);
    for (UIntT i = 0; keep && i < list->len; ++i)
        if (hv_StrEqualsFlag(list->val[i], text, exact)) {
            keep[i] = 0;
            // With firstOnly, only the first equal item goes; otherwise all of them do.
            if (firstOnly)
                break;
        }
    rebuild_kept(list, keep);
}

void hv_StringsRemoveEx(F_StringsT *list, IntT index, ConStringT text, IntT firstOnly, IntT exact)
{
    // A non-negative index wins and text is ignored; text is used only when the index is negative.
    if (index >= 0)
        hv_StringsRemoveAt(list, index);
    else
        hv_StringsRemove(list, text, firstOnly, exact);
}

void hv_StringsRemoveStartingWith(F_StringsT *list, ConStringT prefix, IntT exact)
{
    UByteT *keep = keep_all(list);
    for (UIntT i = 0; keep && i < list->len; ++i)
        if (hv_StrStartsWith(list->val[i], prefix, exact))
            keep[i] = 0;
    rebuild_kept(list, keep);
}

void hv_StringsRemoveBlank(F_StringsT *list, IntT blank)
{
    UByteT *keep = keep_all(list);
    for (UIntT i = 0; keep && i < list->len; ++i) {
        ConStringT item = list->val[i];
        // Empty items always go; with blank set, items that hv_StrIsBlank or hv_StrIsEmpty accepts
        // go as well.
        if (hv_StrEqualsNoCase(item, "")
            || (blank && (hv_StrIsBlank(item) || hv_StrIsEmpty(item))))
            keep[i] = 0;
    }
    rebuild_kept(list, keep);
}

void hv_StringsDedupe(F_StringsT *list, IntT exact)
{
    UByteT *keep = keep_all(list);
    for (UIntT i = 1; keep && i < list->len; ++i)
        for (UIntT j = 0; j < i; ++j)
            if (keep[j] && hv_StrEqualsFlag(list->val[i], list->val[j], exact == 1)) {
                keep[i] = 0;
                break;
            }
    rebuild_kept(list, keep);
}

void hv_StringsDropComments(F_StringsT *list)
{
    UByteT *keep = keep_all(list);
    for (UIntT i = 0; keep && i < list->len; ++i)
        if (hv_StrIsEmpty(list->val[i]) || list->val[i][0] == ';')
            keep[i] = 0;
    rebuild_kept(list, keep);
    hv_StringsTrim(list);
}

void hv_StringsFilterByExtension(F_StringsT *list, const F_StringsT *extensions, IntT exact)
{
    F_StringsT dotted = {0, NULL};
    hv_StringsInit(&dotted, 0, 0);
    for (UIntT e = 0; e < count_of(extensions); ++e) {
        ConStringT ext = hv_StrOrEmpty(extensions->val[e]);
        // A missing leading dot is added, so "txt" and ".txt" act the same; the dotted form is
        // built in the shared hv_MsgBuffer.
        if (ext[0] == '.') {
            hv_StringsPush(&dotted, ext);
        } else {
            F_Sprintf(hv_MsgBuffer, sizeof hv_MsgBuffer, ".%s", ext);
            hv_StringsPush(&dotted, hv_MsgBuffer);
        }
    }
    UByteT *keep = keep_all(list);
    for (UIntT i = 0; keep && i < list->len; ++i) {
        // An item stays only when some dotted extension ends it; with no extensions, every item is
        // dropped.
        keep[i] = 0;
        for (UIntT e = 0; e < dotted.len; ++e)
            if (hv_StrEndsWith(list->val[i], dotted.val[e], exact))
                keep[i] = 1;
    }
    rebuild_kept(list, keep);
    hv_StringsFree(&dotted);
}

void hv_StringsPartitionBySuffix(F_StringsT *list, ConStringT suffix, IntT matchesFirst, IntT exact)
{
    UIntT n = count_of(list);
    if (n == 0)
        return;
    F_StringsT first = {0, NULL}, second = {0, NULL};
    hv_StringsInit(&first, 0, 0);
    hv_StringsInit(&second, 0, 0);
    for (UIntT i = 0; i < n; ++i) {
        IntT matches = hv_StrEndsWith(list->val[i], suffix, exact);
        // An item goes to the first group when its match agrees with matchesFirst == 1; each group
        // keeps the input order.
        hv_StringsPush(matches == (matchesFirst == 1) ? &first : &second, hv_StrOrEmpty(list->val[i]));
    }
    // The second group is appended with keepEmpty 0, so its empty items are not carried over;
    // duplicates are allowed.
    hv_StringsAppend(&first, &second, 1, 0);
    hv_StringsFree(&second);
    hv_StringsFree(list);
    *list = first;
}

void hv_StringsFilterNumbers(F_StringsT *list, IntT minimum, IntT maximum, IntT keepZero,
                             IntT allowDuplicates)
{
    UIntT n = count_of(list);
    if (!list || !list->val)
        return;
    F_StringsT kept = {0, NULL};
    hv_StringsInit(&kept, 0, 0);
    for (UIntT i = 0; i < n; ++i) {
        IntT value = F_StrAlphaToInt(hv_StrOrEmpty(list->val[i]));
        // The range applies only when both bounds are non-zero: minimum 1 and maximum 0 keep every
        // value.
        if (minimum != 0 && maximum != 0 && (value < minimum || value > maximum))
            continue;
        if (value == 0 && !keepZero)
            continue;
        char written[16];
        // Each kept item becomes the decimal form of its reading, and duplicates are judged on
        // that form.
        F_Sprintf(written, sizeof written, "%d", value);
        if (!allowDuplicates && hv_StringsFind(&kept, written, 1) >= 0)
            continue;
        hv_StringsPush(&kept, written);
    }
    hv_StringsFree(list);
    *list = kept;
}

/* Sorting: a stable merge sort of item indexes, then the list is rebuilt
 * from copies in the sorted order. */
typedef struct SortKeysT {
    // Comparisons take original item indexes, so list and numbers stay aligned however idx is
    // reordered.
    const F_StringsT *list;
    const RealT *numbers;   /* numeric readings, or NULL to compare text */
    IntT exact;
} SortKeysT;

static IntT compare_items(const SortKeysT *k, UIntT a, UIntT b)
{
    // Gives -1, 0 or 1; values where neither is below the other (equal, or any NaN) compare as 0.
    if (k->numbers)
        return k->numbers[a] < k->numbers[b] ? -1 : k->numbers[a] > k->numbers[b];
    ConStringT x = hv_StrOrEmpty(k->list->val[a]), y = hv_StrOrEmpty(k->list->val[b]);
    return k->exact ? F_StrCmp(x, y) : F_StrICmp(x, y);
}

static void merge_sort(const SortKeysT *k, UIntT *idx, UIntT *tmp, UIntT n)
{
    if (n < 2)
        return;
    UIntT half = n / 2;
    merge_sort(k, idx, tmp, half);
    merge_sort(k, idx + half, tmp, n - half);
    UIntT i = 0, j = half, o = 0;
    while (i < half && j < n)
        tmp[o++] = compare_items(k, idx[j], idx[i]) < 0 ? idx[j++] : idx[i++];
    while (i < half)
        tmp[o++] = idx[i++];
    while (j < n)
        tmp[o++] = idx[j++];
    // tmp can be shared by every level: both halves are sorted before the merge, and the merged
    // run is copied back at once.
    memcpy(idx, tmp, n * sizeof *idx);
}

static void sort_items(F_StringsT *list, const SortKeysT *keys, IntT descending)
{
    UIntT n = count_of(list);
    if (n < 2)
        return;
    UIntT *idx = (UIntT *)F_Alloc(n * sizeof(UIntT), NO_DSE);
    UIntT *tmp = (UIntT *)F_Alloc(n * sizeof(UIntT), NO_DSE);
    // If either index array cannot be allocated, the list stays unsorted.
    if (idx && tmp) {
        for (UIntT i = 0; i < n; ++i)
            idx[i] = i;
        merge_sort(keys, idx, tmp, n);
        F_StringsT sorted = {0, NULL};
        hv_StringsInit(&sorted, 0, 0);
        for (UIntT i = 0; i < n; ++i)
            hv_StringsPush(&sorted, hv_StrOrEmpty(list->val[idx[descending ? n - 1 - i : i]]));
        hv_StringsFree(list);
        *list = sorted;
    }
    F_Free(idx);
    F_Free(tmp);
}

void hv_StringsSort(F_StringsT *list, IntT exact, IntT descending)
{
    SortKeysT keys = {list, NULL, exact};
    sort_items(list, &keys, descending);
}

void hv_StringsSortNumeric(F_StringsT *list, IntT descending)
{
    UIntT n = count_of(list);
    if (n < 2)
        return;
    RealT *numbers = (RealT *)F_Alloc(n * sizeof(RealT), NO_DSE);
    if (!numbers)
        return;
    // Each item is read once, by its original index, rather than at every comparison.
    for (UIntT i = 0; i < n; ++i)
        numbers[i] = F_StrAlphaToReal(hv_StrOrEmpty(list->val[i]));
    SortKeysT keys = {list, numbers, 1};
    sort_items(list, &keys, descending);
    F_Free(numbers);
}

void hv_StringsSwap(F_StringsT *list, IntT i, IntT j)
{
    IntT n = (IntT)count_of(list);
    if (i < 0 || j < 0 || i >= n || j >= n)
        return;
    // Both items are replaced by copies of each other; with i == j the item is replaced by a copy
    // of itself.
    StringT a = hv_StrCopy(list->val[i]), b = hv_StrCopy(list->val[j]);
    hv_StrFree(&list->val[i]);
    hv_StrFree(&list->val[j]);
    list->val[i] = b;
    list->val[j] = a;
}

void hv_StringsTrim(F_StringsT *list)
{
    for (UIntT i = 0; i < count_of(list); ++i)
        hv_StrTrim(&list->val[i]);
}

IntT hv_StringsStrip(F_StringsT *list)
{
    hv_StringsTrim(list);
    // Returns the count after trimming.
    return (IntT)count_of(list);
}

void hv_StringsReplaceAll(F_StringsT *list, ConStringT find, ConStringT replacement, IntT exact)
{
    for (UIntT i = 0; i < count_of(list); ++i)
        hv_StrReplaceAll(&list->val[i], find, replacement, exact);
}

void hv_StringsStraightenQuotes(F_StringsT *list)
{
    for (UIntT i = 0; i < count_of(list); ++i)
        hv_StrStraightenQuotes(&list->val[i], 0);
}

void hv_StringsSplitAtSpaces(F_StringsT *list)
{
    if (!list || !list->val)
        return;
    F_StringsT pieces = {0, NULL};
    hv_StringsInit(&pieces, 0, 0);
    for (UIntT i = 0; i < list->len; ++i) {
        F_StringsT split = hv_StrSplitToList(list->val[i], " ");
        // Pieces are appended with duplicates and empty pieces kept, in item order.
        hv_StringsAppend(&pieces, &split, 1, 1);
        hv_StringsFree(&split);
    }
    hv_StringsFree(list);
    *list = pieces;
}

StringT hv_StringsJoin(const F_StringsT *list, ConStringT separator)
{
    /* As repeated appends would: empty operands (NULL, "", the sentinel)
     * add nothing. */
    ConStringT sep = hv_StrIsEmpty(separator) ? "" : separator;
    hv_TextBuilderT b = {NULL, 0, 0, 0};
    for (UIntT i = 0; i < count_of(list); ++i) {
        // A separator goes between every pair of items, even empty ones, so [a, "", b] joined with
        // "," gives "a,,b".
        if (i > 0)
            hv_TextBuilderAdd(&b, sep);
        if (!hv_StrIsEmpty(list->val[i]))
            hv_TextBuilderAdd(&b, list->val[i]);
    }
    return hv_TextBuilderTake(&b);
}

void hv_StringsJoinInto(F_StringsT *list, ConStringT separator)
{
    UIntT n = count_of(list);
    // A list that is empty or longer than hv_STRINGS_JOIN_MAX is left alone; an empty separator
    // becomes one space here, unlike in hv_StringsJoin.
    if (n == 0 || n > hv_STRINGS_JOIN_MAX)
        return;
    StringT joined = hv_StringsJoin(list, hv_StrIsEmpty(separator) ? " " : separator);
    hv_StringsInit(list, 0, 1);
    hv_StringsPush(list, hv_StrOrEmpty(joined));
    hv_StrFree(&joined);
}

StringT hv_StringsJoinWithPrefix(const F_StringsT *list, ConStringT prefix, IntT limit,
                                 IntT keepEmpty)
{
    ConStringT pre = hv_StrIsEmpty(prefix) ? "" : prefix;
    hv_TextBuilderT b = {NULL, 0, 0, 0};
    for (UIntT i = 0; i < count_of(list); ++i) {
        // With a positive limit, items up to index limit + 1 are read: limit 3 reads indexes 0 to
        // 4.
        if (limit > 0 && (long long)i > (long long)limit + 1)
            break;
        ConStringT item = list->val[i];
        if (!keepEmpty && hv_StrIsEmpty(item))
            continue;
        // The line feed follows the index, not what was written, so a skipped item 0 makes the
        // result begin with a line feed.
        if (i > 0)
            hv_TextBuilderAddChar(&b, '\n');
        hv_TextBuilderAdd(&b, pre);
        if (!hv_StrIsEmpty(item))
            hv_TextBuilderAdd(&b, item);
    }
    return hv_TextBuilderTake(&b);
}

void hv_StringsDump(const F_StringsT *list, IntT alert, IntT console)
{
    UIntT n = count_of(list);
    hv_TextBuilderT text = {NULL, 0, 0, 0};
    hv_TextBuilderAdd(&text, "STRINGS:\n\n");
    if (console)
        F_Printf(NULL, "\n\n%s\nSTRINGS:\n\n", DUMP_RULE);
    for (UIntT i = 0; i < n; ++i) {
        ConStringT item = hv_StrOrEmpty(list->val[i]);
        IntT len = (IntT)F_StrLen(item);
        if (console)
            F_Printf(NULL, "%u ->%s<- (%d)\n", i, item, len);
        // The alert text gets items 0 to 49, then at index 50 a note with the total; later items
        // go to the console only.
        if (!alert || i > DUMP_ALERT_ITEMS)
            continue;
        char line[64];
        if (i == DUMP_ALERT_ITEMS) {
            F_Sprintf(line, sizeof line, "More than 50 items (%u). Stopping here.", n);
            hv_TextBuilderAdd(&text, line);
            continue;
        }
        F_Sprintf(line, sizeof line, "%u ->", i);
        hv_TextBuilderAdd(&text, line);
        hv_TextBuilderAdd(&text, item);
        F_Sprintf(line, sizeof line, "<- (%d)\n", len);
        hv_TextBuilderAdd(&text, line);
    }
    if (console)
        F_Printf(NULL, "\n%s", DUMP_RULE);
    StringT shown = hv_TextBuilderTake(&text);
    if (alert && shown) {
        /* An alert shows a bounded text: cut at a whole character. */
        shown[hv_StrUTF8FitBytes(shown, hv_MSG_BUFFER_SIZE - 1)] = '\0';
        F_ApiAlert(shown, FF_ALERT_CONTINUE_WARN);
    }
    hv_StrFree(&shown);
}
