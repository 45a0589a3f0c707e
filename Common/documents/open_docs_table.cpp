/*
 * open_docs_table.cpp -- the open documents and books of one run, by path
 * (see open_docs_table.h).
 *
 * Layer: Common/documents. Calls: platform, every Common layer.
 *
 * Each object has three keys, made lower case in the module so that a
 * look-up compares bytes: the path as hv_PathsSame reads it, the
 * normalised path (the title of an untitled document) and the file name.
 * Each key has an index sorted by key, then session order, so the first
 * entry of a key is the object a walk of the session's list meets first.
 */
#include "Common/documents/open_docs_table.h"

#include <string.h>

#include "Common/system/paths.h"
#include "Common/text/object_kind.h"
#include "Common/text/strings.h"

/* Documents come before books in a search, as on the session's lists. */
#define BOOK_ORDER 0x40000000

typedef struct {
    ConStringT key;
    IntT order;
    F_ObjHandleT obj;
    IntT isBook;
} KeyedT;

typedef struct {
    KeyedT *val;
    UIntT len, cap;
} IndexT;

enum { BY_FILE, BY_PATH, BY_NAME, INDEXES };

static struct {
    IntT depth, built, docs, books, bookFiles;
    StringT *keys;      /* every key string, freed at the end */
    UIntT nKeys, capKeys;
    IndexT index[INDEXES];
} table;

/* The three keys of an object as they stand now; new strings. */
static void keys_of(F_ObjHandleT obj, StringT keys[INDEXES])
{
    StringT own = F_ApiGetString(FV_SessionId, obj, FP_Name);
    StringT path;
    keys[BY_FILE] = hv_PathComparableKey(own);
    if (hv_StrIsEmpty(own)) {
        path = F_ApiGetString(FV_SessionId, obj, FP_Label);
        if (!path)
            path = hv_StrCopy("");
    } else {
        path = hv_StrCopy(own);
    }
    F_ApiDeallocateString(&own);
    hv_PathNormalize(&path, 0, 0);
    keys[BY_NAME] = hv_PathGetFileName(0, path);
    keys[BY_PATH] = path;
    hv_StrLowerAscii(keys[BY_PATH]);
    hv_StrLowerAscii(keys[BY_NAME]);
}

static void free_keys(StringT keys[INDEXES])
{
    for (int k = 0; k < INDEXES; ++k)
        hv_StrFree(&keys[k]);
}

/* The first place whose key is not below the key (order ignored: the
 * first of equal keys has the lowest order). */
static UIntT lower_bound(const IndexT *ix, ConStringT key, IntT order)
{
    UIntT lo = 0, hi = ix->len;
    while (lo < hi) {
        UIntT mid = lo + (hi - lo) / 2;
        int c = strcmp(ix->val[mid].key, key);
        if (c < 0 || (c == 0 && ix->val[mid].order < order))
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

static IntT keep_key(StringT key)
{
    if (table.nKeys == table.capKeys) {
        UIntT cap = table.capKeys ? table.capKeys * 2 : 32;
        StringT *grown = (StringT *)F_Realloc(table.keys, cap * sizeof *grown, NO_DSE);
        if (!grown)
            return 0;
        table.keys = grown;
        table.capKeys = cap;
    }
    table.keys[table.nKeys++] = key;
    return 1;
}

static void index_insert(IndexT *ix, ConStringT key, IntT order, F_ObjHandleT obj, IntT isBook)
{
    UIntT at;
    if (ix->len == ix->cap) {
        UIntT cap = ix->cap ? ix->cap * 2 : 32;
        KeyedT *grown = (KeyedT *)F_Realloc(ix->val, cap * sizeof *grown, NO_DSE);
        if (!grown)
            return;
        ix->val = grown;
        ix->cap = cap;
    }
    at = lower_bound(ix, key, order);
    memmove(ix->val + at + 1, ix->val + at, (ix->len - at) * sizeof *ix->val);
    ix->val[at].key = key;
    ix->val[at].order = order;
    ix->val[at].obj = obj;
    ix->val[at].isBook = isBook;
    ++ix->len;
}

/* Lists the object under its keys as they stand, at the order given (a
 * new one after the others of its kind for -1). */
static void add(F_ObjHandleT obj, IntT isBook, IntT order)
{
    StringT keys[INDEXES];
    if (order < 0)
        order = isBook ? BOOK_ORDER + table.books++ : table.docs++;
    keys_of(obj, keys);
    for (int k = 0; k < INDEXES; ++k) {
        if (!keep_key(keys[k])) {
            hv_StrFree(&keys[k]);
            continue;
        }
        /* Books go under their file only once a question asks for them. */
        if (keys[k][0] && (k != BY_FILE || !isBook || table.bookFiles))
            index_insert(&table.index[k], keys[k], order, obj, isBook);
    }
}

static void clear(void)
{
    for (UIntT i = 0; i < table.nKeys; ++i)
        hv_StrFree(&table.keys[i]);
    F_Free(table.keys);
    table.keys = NULL;
    table.nKeys = table.capKeys = 0;
    for (int k = 0; k < INDEXES; ++k) {
        F_Free(table.index[k].val);
        table.index[k].val = NULL;
        table.index[k].len = table.index[k].cap = 0;
    }
    table.docs = table.books = 0;
    table.built = table.bookFiles = 0;
}

static void build(void)
{
    clear();
    for (F_ObjHandleT d = F_ApiGetId(FV_SessionId, FV_SessionId, FP_FirstOpenDoc); d;
         d = F_ApiGetId(FV_SessionId, d, FP_NextOpenDocInSession))
        add(d, 0, -1);
    for (F_ObjHandleT b = F_ApiGetId(FV_SessionId, FV_SessionId, FP_FirstOpenBook); b;
         b = F_ApiGetId(FV_SessionId, b, FP_NextOpenBookInSession))
        add(b, 1, -1);
    table.built = 1;
}

void hv_OpenDocsTableBegin(void)
{
    if (table.depth++ == 0)
        clear();
}

void hv_OpenDocsTableEnd(void)
{
    if (table.depth > 0 && --table.depth == 0)
        clear();
}

IntT hv_OpenDocsTableActive(void)
{
    return table.depth > 0;
}

void hv_OpenDocsTableForget(void)
{
    clear();
}

/* Takes the object out of the indexes; its order, or -1 when it was in
 * none. */
static IntT take_out(F_ObjHandleT obj)
{
    IntT order = -1;
    for (int k = 0; k < INDEXES; ++k) {
        IndexT *ix = &table.index[k];
        UIntT kept = 0;
        for (UIntT i = 0; i < ix->len; ++i) {
            if (ix->val[i].obj == obj)
                order = ix->val[i].order;
            else
                ix->val[kept++] = ix->val[i];
        }
        ix->len = kept;
    }
    return order;
}

void hv_OpenDocsTableNoteOpened(F_ObjHandleT obj)
{
    IntT known = 0;
    if (!table.depth || !table.built || !obj)
        return;
    /* Opening an open file gives it again: it is listed already. */
    for (UIntT i = 0; i < table.index[BY_PATH].len && !known; ++i)
        known = table.index[BY_PATH].val[i].obj == obj;
    if (!known)
        add(obj, hv_KIND_OF(obj) == hv_KIND_BOOK, -1);
}

void hv_OpenDocsTableNoteSaved(F_ObjHandleT obj)
{
    IntT order;
    if (!table.depth || !table.built || !obj)
        return;
    order = take_out(obj);
    if (order >= 0)
        add(obj, hv_KIND_OF(obj) == hv_KIND_BOOK, order);
}

/* The first object of the key in the index; 0 for none. */
static const KeyedT *first_of(int k, ConStringT key)
{
    const IndexT *ix = &table.index[k];
    UIntT at = lower_bound(ix, key, -1);
    return at < ix->len && strcmp(ix->val[at].key, key) == 0 ? &ix->val[at] : NULL;
}

/* The object found in the table still stands under the key (it may have
 * been closed or saved under another name since). */
static IntT still_is(const KeyedT *hit, int k, ConStringT key)
{
    StringT keys[INDEXES];
    IntT same;
    keys_of(hit->obj, keys);
    same = strcmp(keys[k], key) == 0;
    free_keys(keys);
    return same;
}

/* An object found that no longer stands under the key (closed, or
 * saved under another name) is listed again as it stands now, in its
 * place, and the search goes on: each object is listed again at most
 * once, for it then stands as listed. */
static F_ObjHandleT find(ConStringT key, int k, int alsoK)
{
    if (!table.built)
        build();
    for (;;) {
        const KeyedT *hit = first_of(k, key);
        const KeyedT *other = alsoK >= 0 ? first_of(alsoK, key) : NULL;
        int at = k;
        F_ObjHandleT obj;
        IntT isBook;
        if (other && (!hit || other->order < hit->order)) {
            hit = other;
            at = alsoK;
        }
        if (!hit || still_is(hit, at, key))
            return hit ? hit->obj : 0;
        obj = hit->obj;
        isBook = hit->isBook;
        add(obj, isBook, take_out(obj));
    }
}

/* The books listed so far go under their file as they stand now; later
 * ones as they are listed. */
static void index_book_files(void)
{
    const IndexT *byPath = &table.index[BY_PATH];
    table.bookFiles = 1;
    for (UIntT i = 0; i < byPath->len; ++i) {
        StringT keys[INDEXES];
        if (!byPath->val[i].isBook)
            continue;
        keys_of(byPath->val[i].obj, keys);
        if (keys[BY_FILE][0] && keep_key(keys[BY_FILE])) {
            index_insert(&table.index[BY_FILE], keys[BY_FILE], byPath->val[i].order, byPath->val[i].obj, 1);
            keys[BY_FILE] = NULL;
        }
        free_keys(keys);
    }
}

/* The first object under the file's key, in session order, that is not
 * the one left out (and no book unless books count) and still stands
 * under it; one that no longer does is listed again as it stands now and
 * the search starts over. */
static F_ObjHandleT find_file(ConStringT path, F_ObjHandleT leftOut, IntT books)
{
    StringT key = hv_PathComparableKey(path);
    F_ObjHandleT found = 0;
    if (key[0] && !table.built)
        build();
    if (key[0] && books && !table.bookFiles)
        index_book_files();
    while (key[0]) {
        const IndexT *ix = &table.index[BY_FILE];
        const KeyedT *stale = NULL;
        for (UIntT at = lower_bound(ix, key, -1); at < ix->len && strcmp(ix->val[at].key, key) == 0; ++at) {
            const KeyedT *e = &ix->val[at];
            if (e->obj == leftOut || (e->isBook && !books))
                continue;
            if (still_is(e, BY_FILE, key))
                found = e->obj;
            else
                stale = e;
            break;
        }
        if (!stale)
            break;
        F_ObjHandleT obj = stale->obj;
        IntT isBook = stale->isBook;
        add(obj, isBook, take_out(obj));
    }
    hv_StrFree(&key);
    return found;
}

F_ObjHandleT hv_OpenDocsTableFindFile(ConStringT path)
{
    return find_file(path, 0, 0);
}

F_ObjHandleT hv_OpenDocsTableFindOtherOnFile(ConStringT path, F_ObjHandleT leftOut)
{
    return find_file(path, leftOut, 1);
}

F_ObjHandleT hv_OpenDocsTableFindName(ConStringT text)
{
    StringT key;
    F_ObjHandleT found;
    if (hv_StrIsEmpty(text))
        return 0;
    key = hv_StrCopy(text);
    hv_PathNormalize(&key, 0, 0);
    hv_StrLowerAscii(key);
    found = find(key, BY_PATH, BY_NAME);
    hv_StrFree(&key);
    return found;
}
