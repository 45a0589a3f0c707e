/*
 * paths.cpp -- Windows paths as strings (see paths.h for the contracts).
 */
#include "Common/system/paths.h"

#include <string.h>

#include "Common/system/programs.h"
#include "Common/text/library_state.h"
#include "Common/text/strings.h"
#include "Common/text/translation.h"

/* Releases the holder's string and stores fresh (taking it over). */
static void store(StringT *holder, StringT fresh)
{
    // Frees the old string only after the caller has already built fresh, so fresh may be derived
    // from the holder's own text, as hv_PathUpOne does when its path and out are the same string.
    hv_StrFree(holder);
    *holder = fresh;
}

/* A new string of the first n bytes of text. */
static StringT copy_n(ConStringT text, size_t n)
{
    StringT out = F_StrNew((UIntT)n);
    // The copy is skipped for a zero length, so an empty result needs no readable text.
    if (out && n)
        memcpy(out, text, n);
    return out;
}

static void replace_char(StringT s, char from, char to)
{
    for (; s && *s; ++s)
        if (*s == from)
            *s = to;
}

static IntT is_sep(char c)
{
    return c == '\\' || c == '/';
}

/* A new string: the document's path when a document is given (an empty
 * one when it cannot be read), else a copy of the path. */
static StringT path_or_doc(F_ObjHandleT doc, ConStringT path)
{
    if (!doc)
        return hv_StrCopy(path);
    // A document name the API cannot supply becomes "", so callers always get a string to scan.
    StringT s = F_ApiGetString(0, doc, FP_Name);
    return s ? s : hv_StrCopy("");
}

static IntT ends_with_backslash(ConStringT s)
{
    // A NULL string counts as empty; s[n - 1] is read only when there is at least one byte.
    size_t n = strlen(hv_StrOrEmpty(s));
    return n > 0 && s[n - 1] == '\\';
}

/* Removes one trailing backslash in place. */
static void drop_trailing_backslash(StringT s)
{
    if (ends_with_backslash(s))
        s[strlen(s) - 1] = '\0';
}

/* ---- Normal form and parts ---------------------------------------------- */

void hv_PathNormalize(StringT *holder, IntT slash, IntT trailing)
{
    // Works on a copy; the holder's old string is released by store at the end.
    StringT p = hv_StrCopy(*holder);
    replace_char(p, '/', '\\');
    size_t len = strlen(p), lead = 0;
    // The leading run of separators is skipped so that a share's "\\" is never folded by the
    // passes below.
    while (lead < len && p[lead] == '\\')
        ++lead;
    /* Five halving passes over the text after the leading run: each turns
     * a run of k separators into one of k/2 rounded up. */
    char *rest = p + lead;
    // Trace for five separators between two names: the first pass makes 3, the second 2, the third
    // 1; the last two passes change nothing.
    for (int pass = 0; pass < 5; ++pass) {
        char *w = rest;
        for (const char *r = rest; *r;) {
            if (r[0] == '\\' && r[1] == '\\') {
                *w++ = '\\';
                r += 2;
            } else {
                *w++ = *r++;
            }
        }
        *w = '\0';
    }
    len = strlen(p);
    // This also eats the leading run when the path holds only separators, giving "".
    while (len > 0 && p[len - 1] == '\\')
        p[--len] = '\0';
    if (slash)
        replace_char(p, '\\', '/');
    // An empty result with trailing set becomes a lone separator.
    if (trailing)
        hv_StrAppend(&p, slash ? "/" : "\\");
    store(holder, p);
}

void hv_PathsNormalize(F_StringsT *list, IntT slash, IntT trailing)
{
    // A NULL list or a list without values is left alone.
    for (UIntT i = 0; list && list->val && i < list->len; ++i)
        hv_PathNormalize(&list->val[i], slash, trailing);
}

/* New string: the path in the form hv_PathsSame compares. Never longer
 * than the path: each name is copied once, with at most the separator
 * that stood before it. */
static StringT comparable_path(ConStringT path)
{
    ConStringT p = hv_StrOrEmpty(path);
    size_t n = strlen(p), i = 0, o = 0, keep;
    IntT rooted = 0;
    // Sized to the input: every byte written replaces at least one byte read, so out never
    // overflows.
    StringT out = F_StrNew((UIntT)n);
    if (!out)
        return NULL;
    if (is_sep(p[0]) && is_sep(p[1])) {
        /* "\\server\share": both names belong to the root. */
        out[o++] = '\\';
        out[o++] = '\\';
        i = 2;
        // Two names follow "\\": the server, then the share. A separator is written only before
        // the share, and only when one was read.
        for (int names = 0; names < 2; ++names) {
            while (i < n && is_sep(p[i]))
                ++i;
            if (names && i < n)
                out[o++] = '\\';
            while (i < n && !is_sep(p[i]))
                out[o++] = p[i++];
        }
        rooted = 1;
    } else if (n >= 2 && p[1] == ':') {
        out[o++] = p[0];
        out[o++] = ':';
        i = 2;
    }
    // After a drive or share, a separator makes the root; it is kept in out, so "C:\" still ends
    // in "\".
    if (i < n && is_sep(p[i])) {
        out[o++] = '\\';
        rooted = 1;
    }
    // keep marks the root prefix that ".." may never remove.
    keep = o;
    while (i < n) {
        while (i < n && is_sep(p[i]))
            ++i;
        size_t start = i;
        while (i < n && !is_sep(p[i]))
            ++i;
        size_t len = i - start;
        // Empty names (from runs of separators) and "." are dropped.
        if (len == 0 || (len == 1 && p[start] == '.'))
            continue;
        if (len == 2 && p[start] == '.' && p[start + 1] == '.') {
            size_t last = o;
            while (last > keep && out[last - 1] != '\\')
                --last;
            // up is set when the previous name is itself "..", which in an unrooted path cannot be
            // cancelled, so "..\..\x" keeps both.
            IntT up = o - last == 2 && out[last] == '.' && out[last + 1] == '.';
            if (o > keep && !up) {
                // Drops the last name and the separator before it. For "C:\a\..": keep is 3, last
                // is 3, so o falls back to keep, giving "C:\".
                o = last > keep ? last - 1 : keep;
                continue;
            }
            if (rooted)
                continue;   /* nothing above the root */
        }
        // No separator is written right after the prefix when the prefix already ends in "\" or is
        // a bare drive, giving "C:\a" and "C:a".
        if (o > keep && out[o - 1] != '\\')
            out[o++] = '\\';
        memcpy(out + o, p + start, len);
        o += len;
    }
    out[o] = '\0';
    return out;
}

IntT hv_PathsSame(ConStringT path, ConStringT other)
{
    StringT a = comparable_path(path);
    StringT b = comparable_path(other);
    // Both keys must exist and the first must be non-empty, so two empty paths are not the same.
    IntT same = a && b && a[0] && F_StrICmp(a, b) == 0;
    hv_StrFree(&a);
    hv_StrFree(&b);
    return same;
}

StringT hv_PathComparableKey(ConStringT path)
{
    StringT key = comparable_path(path);
    hv_StrLowerAscii(key);
    // A failed build returns "" rather than NULL, so the caller always gets a string to free.
    return key ? key : hv_StrCopy("");
}

IntT hv_PathIsWithin(ConStringT path, ConStringT folder)
{
    StringT a = comparable_path(path);
    StringT b = comparable_path(folder);
    IntT within = 0;
    if (a && b && a[0] && b[0]) {
        // Trace: a "C:\ab", b "C:\a", n 4: the prefix matches, but b[3] is "a" and a[4] is "b", so
        // the result is 0.
        UIntT n = F_StrLen(b);
        /* A root ("C:\", "\") ends in its separator; any other folder
         * must be followed by one, or be the whole path. */
        within = F_StrLen(a) >= n && F_StrICmpN(a, b, n) == 0 &&
                 (b[n - 1] == '\\' || a[n] == '\\' || a[n] == '\0');
    }
    hv_StrFree(&a);
    hv_StrFree(&b);
    return within;
}

StringT hv_PathGetFileName(F_ObjHandleT doc, ConStringT path)
{
    StringT p = path_or_doc(doc, path);
    // Trimming and normalising first remove trailing separators, so the last name is found;
    // afterwards every separator is "\".
    hv_StrTrim(&p);
    hv_PathNormalize(&p, 0, 0);
    const char *cut = strrchr(p, '\\');
    StringT out = hv_StrCopy(cut ? cut + 1 : p);
    hv_StrFree(&p);
    return out;
}

StringT hv_PathGetFolder(F_ObjHandleT doc, ConStringT path, IntT dropSeparator)
{
    StringT p = path_or_doc(doc, path);
    if (!*p) {
        hv_StrFree(&p);
        return hv_StrCopy(hv_ERROR_STRING);
    }
    const char *cut = strrchr(p, '\\');
    // "/" is used only when the path has no "\" at all, so in "a/b\c" the cut falls at the
    // backslash.
    if (!cut)
        cut = strrchr(p, '/');
    StringT out = NULL;
    if (cut)
        out = copy_n(p, (size_t)(cut - p) + (dropSeparator == 1 ? 0 : 1));
    hv_StrFree(&p);
    return out;
}

StringT hv_PathGetExtension(F_ObjHandleT doc, ConStringT path, IntT withDot)
{
    StringT p = path_or_doc(doc, path);
    // Worked case: "C:\v1.2\readme" gives "2\readme", because the search runs over the whole path.
    const char *dot = strrchr(p, '.');
    StringT out = hv_StrCopy(dot ? dot + (withDot ? 0 : 1) : p);
    hv_StrFree(&p);
    return out;
}

void hv_PathLastPart(ConStringT path, StringT *out)
{
    // Only "\" counts as a separator here; "/" is not converted first.
    const char *cut = strrchr(hv_StrOrEmpty(path), '\\');
    store(out, hv_StrCopy(cut ? cut + 1 : ""));
}

IntT hv_PathUpOne(ConStringT path, StringT *out)
{
    const char *cut = strrchr(hv_StrOrEmpty(path), '\\');
    // The prefix is copied before store releases out, so out may be the very string passed as
    // path.
    store(out, cut ? copy_n(path, (size_t)(cut - path)) : hv_StrCopy(""));
    return cut ? 1 : 0;
}

IntT hv_PathLevelsUp(ConStringT folder, ConStringT ancestor)
{
    StringT at = hv_StrCopy(folder), goal = hv_StrCopy(ancestor);
    drop_trailing_backslash(at);
    drop_trailing_backslash(goal);
    IntT levels = 0;
    /* Each step drops one "\", so the walk ends. */
    while (!hv_StrEqualsNoCase(at, goal)) {
        StringT up = NULL;
        IntT moved = hv_PathUpOne(at, &up);
        store(&at, up);
        // Once no "\" remains, the walk has passed every ancestor, so -1 is returned.
        if (!moved) {
            levels = -1;
            break;
        }
        ++levels;
    }
    hv_StrFree(&at);
    hv_StrFree(&goal);
    return levels;
}

void hv_PathStripRoot(StringT *holder)
{
    ConStringT p = hv_StrOrEmpty(*holder);
    const char *from = NULL;
    // The last colon is used, so everything before it goes, whatever it is.
    const char *colon = strrchr(p, ':');
    if (colon) {
        from = colon + 1;
    } else if ((p[0] == '/' && p[1] == '/') || p[0] == '\\') {
        from = p;
        while (is_sep(*from))
            ++from;
        while (*from && !is_sep(*from))
            ++from;
    }
    // With no root found, the holder keeps its own string and nothing is allocated.
    if (!from)
        return;
    while (is_sep(*from))
        ++from;
    store(holder, hv_StrCopy(from));
}

void hv_PathReplaceExtension(StringT *holder, ConStringT ext)
{
    ConStringT p = hv_StrOrEmpty(*holder);
    const char *name = p;
    // Either separator ends a name, so only the last name is searched for a dot.
    for (const char *c = p; *c; ++c)
        if (is_sep(*c))
            name = c + 1;
    // Worked case: "x.tar.gz" with "zip" becomes "x.tar.zip"; "a.b\c" is left as it is.
    const char *dot = strrchr(name, '.');
    if (!dot)
        return;
    StringT out = copy_n(p, (size_t)(dot - p));
    // An empty ext still gets the dot, giving "x.".
    if (hv_StrOrEmpty(ext)[0] != '.')
        hv_StrAppend(&out, ".");
    hv_StrAppend(&out, ext);
    store(holder, out);
}

/* ---- Relative and absolute paths ---------------------------------------- */

/* A drive letter with ":" or a share's leading "\\" (either slash). */
IntT hv_PathIsFull(ConStringT path)
{
    const char *p = hv_StrOrEmpty(path);
    // A third separator right after "\\" means no server name follows, giving 0.
    if (is_sep(p[0]) && is_sep(p[1]))
        return p[2] != '\0' && !is_sep(p[2]);
    return ((p[0] >= 'A' && p[0] <= 'Z') || (p[0] >= 'a' && p[0] <= 'z')) && p[1] == ':' && is_sep(p[2]);
}

static IntT is_absolute(ConStringT p)
{
    p = hv_StrOrEmpty(p);
    if (is_sep(p[0]) && is_sep(p[1]))
        return 1;
    // This test is looser than hv_PathIsFull: any leading pair of separators, or a letter and ":"
    // with no separator ("C:Users"), counts as absolute.
    return ((p[0] >= 'A' && p[0] <= 'Z') || (p[0] >= 'a' && p[0] <= 'z')) && p[1] == ':';
}

/* Stores the text in out, or "" when it is longer than a result may be. */
static void store_bounded(StringT *out, StringT text)
{
    // The limit is checked in bytes; the text is freed and replaced, and out still receives a
    // string.
    if (strlen(text) > hv_PATH_RESULT_MAX) {
        hv_StrFree(&text);
        text = hv_StrCopy("");
    }
    store(out, text);
}

/* A new string: the folder of the path without its separator, or "" when
 * it has none (also for an empty path). */
static StringT folder_of(F_ObjHandleT doc, ConStringT path)
{
    StringT f = hv_PathGetFolder(doc, path, 1);
    // A path without a separator gives NULL here, and that becomes "".
    if (!f || hv_StrIsEmpty(f))
        store(&f, hv_StrCopy(""));
    return f;
}

void hv_PathMakeAbsolute(ConStringT relative, F_ObjHandleT doc, ConStringT base, StringT *out,
                         IntT baseIsFile)
{
    if (is_absolute(relative)) {
        store_bounded(out, hv_StrCopy(relative));
        return;
    }
    // With no document and baseIsFile not 1, the base is used as given; a trailing "\" on it is
    // removed by the loop below.
    StringT b = doc ? folder_of(doc, NULL) : (baseIsFile == 1 ? folder_of(0, base) : hv_StrCopy(base));
    // The empty base is handed over as the result "", so no separate allocation is needed.
    if (!*b) {
        store(out, b);
        return;
    }
    StringT rel = hv_StrCopy(relative);
    // Only the relative part is converted to "\"; the base keeps its separators.
    replace_char(rel, '/', '\\');
    const char *r = rel;
    // Trace: base "C:\a\b" with "..\..\x" goes to "C:\a", then "C:", giving "C:\x". Once the base
    // has no "\", it becomes "" and the result starts with "\".
    while (F_StrICmpN(r, "..\\", 3) == 0) {
        r += 3;
        StringT up = NULL;
        hv_PathUpOne(b, &up);
        store(&b, up);
    }
    // Each round drops at most one trailing "\" from the base and one leading "\" from the rest,
    // so the join below leaves exactly one between them when there are at most five of each.
    for (int i = 0; i < 5; ++i) {
        drop_trailing_backslash(b);
        if (*r == '\\')
            ++r;
    }
    StringT result = hv_StrCopy(b);
    hv_StrAppend(&result, "\\");
    hv_StrAppend(&result, r);
    hv_StrFree(&rel);
    hv_StrFree(&b);
    store_bounded(out, result);
}

void hv_PathRelativeTail(ConStringT folder, ConStringT path, StringT *out)
{
    size_t f = strlen(hv_StrOrEmpty(folder)), p = strlen(hv_StrOrEmpty(path));
    // out is not written at all here, so a NULL out stays NULL; hv_PathMakeRelative checks for
    // this.
    if (!f || !p)
        return;
    // A folder as long as the path or longer gives "".
    store(out, hv_StrCopy(f < p ? path + f : ""));
}

/* A new string: "..\" n times. */
static StringT ups(IntT n)
{
    StringT s = hv_StrCopy("");
    for (IntT i = 0; i < n; ++i)
        hv_StrAppend(&s, "..\\");
    return s;
}

/* Removes one trailing "\" or "/" in place. */
static void drop_trailing_sep(StringT s)
{
    size_t n = strlen(s);
    if (n && is_sep(s[n - 1]))
        s[n - 1] = '\0';
}

IntT hv_PathRelativeUp(ConStringT fromFolder, ConStringT toPath, StringT *out)
{
    StringT from = hv_StrCopy(fromFolder), to = hv_StrCopy(toPath);
    drop_trailing_sep(from);
    drop_trailing_sep(to);
    IntT result = 0;
    // The target is an ancestor of the folder: "C:\a\b\c" to "C:\a" gives "..\..\".
    IntT levels = hv_PathLevelsUp(from, to);
    if (levels >= 0) {
        store(out, ups(levels));
        result = 1;
    } else {
        /* Walk the target up until the folder lies below it. */
        StringT ancestor = hv_StrCopy(to);
        // Each call shortens ancestor in place; the loop ends when no "\" remains.
        while (hv_PathUpOne(ancestor, &ancestor)) {
            levels = hv_PathLevelsUp(from, ancestor);
            if (levels >= 0) {
                StringT rel = ups(levels);
                // ancestor is always a prefix of to, so below points at the rest. Trace: from
                // "C:\a\b" to "C:\a\x\y" stops at "C:\a" with 1 level, giving "..\x\y".
                const char *below = to + strlen(ancestor);
                if (*below == '\\')
                    ++below;
                hv_StrAppend(&rel, below);
                store(out, rel);
                result = 1;
                break;
            }
        }
        hv_StrFree(&ancestor);
        // The loop ended without a common ancestor, so out is set to "".
        if (!result)
            store(out, hv_StrCopy(""));
    }
    hv_StrFree(&from);
    hv_StrFree(&to);
    return result;
}

IntT hv_PathMakeRelative(ConStringT base, F_ObjHandleT doc, ConStringT target, StringT *out, IntT fileMode)
{
    StringT b = path_or_doc(doc, base);
    StringT t = hv_StrCopy(target);
    // Only the target is converted to "\"; a base with "/" compares as it is.
    replace_char(t, '/', '\\');
    StringT name = NULL;
    if (fileMode == 1) {
        // The file name is taken before the target is cut to its folder.
        hv_PathLastPart(t, &name);
        store(&b, folder_of(0, b));
        store(&t, folder_of(0, t));
    }
    StringT rel = NULL;
    IntT result = 1;
    // The paths are compared exactly, ignoring case, without normalising.
    IntT same = hv_StrEqualsNoCase(b, t);
    if (same) {
        rel = hv_StrCopy("");
    } else if (hv_PathLevelsUp(t, b) >= 0) {
        hv_PathRelativeTail(b, t, &rel);
        if (!rel)
            rel = hv_StrCopy("");
        // Makes sure exactly one "\" leads the tail, whether or not the base ended with one.
        if (*rel == '\\')
            hv_StrDropLeft(&rel, 1);
        hv_StrPrepend(&rel, "\\");
    } else {
        result = hv_PathRelativeUp(b, t, &rel);
    }
    if (result && fileMode == 1) {
        if (same) {
            store(&rel, hv_StrCopy(name));
        } else {
            // The "..\" results already end in "\", so one is dropped before the name is joined:
            // "..\" becomes "..\name".
            drop_trailing_backslash(rel);
            hv_StrAppend(&rel, "\\");
            hv_StrAppend(&rel, name);
        }
    }
    // The limit is checked after the name is appended, so it covers the whole result.
    if (result && strlen(rel) > hv_PATH_RESULT_MAX)
        result = 0;
    if (!result)
        store(&rel, hv_StrCopy(""));
    store(out, rel);
    hv_StrFree(&name);
    hv_StrFree(&b);
    hv_StrFree(&t);
    return result;
}

IntT hv_PathRebase(ConStringT path, StringT *out, F_ObjHandleT doc, ConStringT base, F_ObjHandleT doc2,
                   ConStringT base2)
{
    StringT absolute = NULL;
    // Both steps treat their bases as files, so each base's folder is used.
    hv_PathMakeAbsolute(path, doc, base, &absolute, 1);
    IntT result = hv_PathMakeRelative(base2, doc2, absolute, out, 1);
    // This overwrites the "" that the failed relative step stored in out.
    if (!result)
        store(out, hv_StrCopy(absolute));
    hv_StrFree(&absolute);
    return result;
}

static IntT exists_as(ConStringT path, IntT folder)
{
    return folder ? hv_FolderExists(path) : hv_FileExists(path);
}

IntT hv_PathResolve(StringT *holder, ConStringT baseFile, IntT folder, IntT slash)
{
    // The holder is converted to "\" in place, and it stays so even when nothing is found.
    replace_char(*holder, '/', '\\');
    if (exists_as(*holder, folder)) {
        if (slash)
            replace_char(*holder, '\\', '/');
        return 1;
    }
    StringT copy = hv_StrCopy(*holder);
    // The dummy name makes the absolute result a file path; cutting it off with hv_PathGetFolder
    // leaves the folder ending in "\".
    if (folder) {
        /* A folder is resolved as a file inside it. */
        if (!ends_with_backslash(copy))
            hv_StrAppend(&copy, "\\");
        hv_StrAppend(&copy, "dummy");
    }
    StringT absolute = NULL;
    hv_PathMakeAbsolute(copy, 0, baseFile, &absolute, 1);
    store(&copy, absolute);
    if (folder) {
        StringT f = hv_PathGetFolder(0, copy, 0);
        // A result with no separator gives NULL, which is replaced by "".
        store(&copy, f ? f : hv_StrCopy(""));
    }
    // When nothing is found, the holder is left with its converted text and the candidate is
    // freed.
    IntT found = exists_as(copy, folder);
    if (slash)
        replace_char(copy, '\\', '/');
    if (found)
        store(holder, copy);
    else
        hv_StrFree(&copy);
    return found;
}

StringT hv_PathFindFile(ConStringT path, ConStringT baseFile, ConStringT folder)
{
    StringT candidate = hv_StrCopy(path);
    // The normalised form is the one tried in all three places.
    hv_PathNormalize(&candidate, 0, 0);
    if (*candidate && hv_FileExists(candidate))
        return candidate;
    if (!hv_StrIsEmpty(folder)) {
        StringT joined = hv_StrCopy(folder);
        // Normalising after the join folds the doubled separator, as in "C:\lib\" joined with
        // "x.txt".
        hv_StrAppendMany(&joined, "\\", candidate, NULL, NULL, NULL);
        hv_PathNormalize(&joined, 0, 0);
        if (hv_FileExists(joined)) {
            hv_StrFree(&candidate);
            return joined;
        }
        hv_StrFree(&joined);
    }
    StringT absolute = NULL;
    hv_PathMakeAbsolute(candidate, 0, baseFile, &absolute, 1);
    hv_StrFree(&candidate);
    if (*absolute && hv_FileExists(absolute))
        return absolute;
    // The failed absolute path becomes "", so a new string is always returned.
    store(&absolute, hv_StrCopy(""));
    return absolute;
}

/* ---- Existence tests, folders and choosers ------------------------------ */

static IntT runtime_path_ok(ConStringT path)
{
    // NULL, empty and over-long paths are refused before the runtime is called.
    return path && *path && strlen(path) <= hv_RUNTIME_PATH_MAX;
}

/* 1 when the runtime opens the file in the mode. */
static IntT runtime_opens(ConStringT path, ConStringT mode)
{
    if (!runtime_path_ok(path))
        return 0;
    F_RtFileT *f = F_RtFOpen(path, mode);
    // The file is closed at once, so the answer holds only for the moment of the test.
    if (!f)
        return 0;
    F_RtFClose(f);
    return 1;
}

IntT hv_FileExists(ConStringT path)
{
    return runtime_opens(path, "r");
}

IntT hv_FileIsWritable(ConStringT path)
{
    return runtime_opens(path, "r+");
}

IntT hv_IsRegularFile(ConStringT path)
{
    if (!runtime_path_ok(path))
        return 0;
    UIntT attrs = F_RtGetFileAttributes(path);
    // A missing path gives the invalid value and so 0; a folder gives 0 through its attribute bit.
    return attrs != F_RT_INVALID_FILE_ATTRIBUTES && !(attrs & F_RT_FILE_ATTRIBUTE_DIRECTORY);
}

IntT hv_FolderExists(ConStringT path)
{
    if (hv_StrIsEmpty(path))
        return 0;
    // The text is converted as a Windows path name before it is opened.
    FilePathT *fp = F_PathNameToFilePath(path, NULL, FV_PathWindows);
    if (!fp)
        return 0;
    IntT status = 0;
    // The result depends only on whether a handle came back; the handle is closed at once.
    DirHandleT dir = F_FilePathOpenDir(fp, &status);
    F_FilePathFree(fp);
    if (!dir)
        return 0;
    F_FilePathCloseDir(dir);
    return 1;
}

IntT hv_FolderEnsure(ConStringT path)
{
    if (hv_FolderExists(path))
        return 1;
    FilePathT *fp = F_PathNameToFilePath(path, NULL, FV_PathWindows);
    if (!fp)
        return 0;
    // F_MakeDir is taken to succeed when it returns 0.
    IntT made = F_MakeDir(fp) == 0;
    F_FilePathFree(fp);
    return made;
}

IntT hv_ShellSelectInExplorer(ConStringT path)
{
    // A quote is refused before anything is built, since it would close the quoted argument early.
    if (strchr(hv_StrOrEmpty(path), '"'))
        return 0;
    StringT parameters = hv_StrCopy("/select,\"");
    hv_StrAppendMany(&parameters, path, "\"", NULL, NULL, NULL);
    IntT result = hv_ShellOpen("explorer", parameters);
    hv_StrFree(&parameters);
    return result;
}

/* Appends "\" unless the text ends with one. */
static void ensure_trailing_backslash(StringT *holder)
{
    if (!ends_with_backslash(*holder))
        hv_StrAppend(holder, "\\");
}

IntT hv_ChooseFile(IntT mode, ConStringT title, ConStringT startPath, ConStringT defaultName, StringT *out,
                   IntT trailing, ConStringT labelTable)
{
    StringT start = NULL;
    // For an existing file, its folder, with the separator kept, is the start.
    if (hv_FileExists(startPath))
        start = hv_PathGetFolder(0, startPath, 0);
    // When startPath is not a file, or has no separator, startPath itself is tried.
    if (!start)
        start = hv_StrCopy(startPath);
    if (!hv_FolderExists(start))
        store(&start, hv_StrCopy(""));
    StringT shown = hv_StrIsEmpty(labelTable) ? hv_StrCopy(title) : hv_Translate(labelTable, title, 0, 1);
    StringT choice = NULL;
    // Success needs both a 0 return and a string from the API.
    IntT chosen = F_ApiChooseFileEx(&choice, shown, start, hv_StrOrEmpty(defaultName), mode, "", "") == 0 && choice;
    if (chosen) {
        if (trailing)
            ensure_trailing_backslash(&choice);
        // The choice is copied into a module string, because the API's own string is released
        // below on both paths.
        store(out, hv_StrCopy(choice));
    } else {
        store(out, hv_StrCopy(""));
    }
    if (choice)
        F_ApiDeallocateString(&choice);
    hv_StrFree(&shown);
    hv_StrFree(&start);
    return chosen;
}

StringT hv_ChooseFolder(ConStringT path, F_ObjHandleT doc, ConStringT title, IntT trailing)
{
    // With a document, its file's folder, with the separator kept, is the start.
    StringT start = doc ? hv_PathGetFolder(doc, NULL, 0) : hv_StrCopy(path);
    if (!start || hv_StrIsEmpty(start))
        store(&start, hv_StrCopy(""));
    StringT choice = NULL;
    StringT result = NULL;
    if (F_ApiChooseFile(&choice, hv_StrOrEmpty(title), start, "", FV_ChooseOpenDir, "") == 0 && choice) {
        result = hv_StrCopy(choice);
        // Only the value 1 appends the separator.
        if (trailing == 1)
            ensure_trailing_backslash(&result);
    } else {
        result = hv_StrCopy("");
    }
    if (choice)
        F_ApiDeallocateString(&choice);
    hv_StrFree(&start);
    return result;
}
