/*
 * strings.cpp -- core StringT operations (see strings.h for the contracts).
 */
#include "Common/text/strings.h"

#include <string.h>

#include "Common/text/library_state.h"

/* Stores a fresh "" in the holder: every edit that empties a text does so
 * rather than cutting the old buffer. */
static void store_empty(StringT *holder)
{
    StringT fresh = F_StrCopyString("");
    hv_StrFree(holder);
    *holder = fresh;
}

StringT hv_StrCopy(ConStringT text)
{
    return F_StrCopyString(hv_StrOrEmpty(text));
}

void hv_StrFree(StringT *holder)
{
    if (holder && *holder)
        F_ApiDeallocateString(holder);
    if (holder)
        *holder = NULL;
}

StringT hv_StrAssign(StringT *holder, ConStringT text)
{
    StringT copy = text ? F_StrCopyString(text) : NULL;
    hv_StrFree(holder);
    *holder = copy;
    return copy;
}

void hv_StrCopyTo(StringT *source, StringT *target, IntT move)
{
    if (source == target)
        return;
    /* Copy before releasing, so a target that holds the source's very
     * string still ends up with the text. */
    StringT copy = *source ? F_StrCopyString(*source) : NULL;
    hv_StrFree(target);
    *target = copy;
    if (move == 1)
        hv_StrFree(source);
}

IntT hv_StrEquals(ConStringT a, ConStringT b)
{
    return F_StrCmp(hv_StrOrEmpty(a), hv_StrOrEmpty(b)) == 0;
}

IntT hv_StrEqualsNoCase(ConStringT a, ConStringT b)
{
    return F_StrICmp(hv_StrOrEmpty(a), hv_StrOrEmpty(b)) == 0;
}

IntT hv_StrDiffers(ConStringT a, ConStringT b)
{
    return !hv_StrEquals(a, b);
}

IntT hv_StrEqualsFlag(ConStringT a, ConStringT b, IntT exact)
{
    return exact ? hv_StrEquals(a, b) : hv_StrEqualsNoCase(a, b);
}

IntT hv_StrIsEmpty(ConStringT text)
{
    /* Most texts differ from the error text at the first byte: the whole
     * comparison is made only for those that do not. */
    return !text || !*text || (*text == hv_ERROR_STRING[0] && strcmp(text, hv_ERROR_STRING) == 0);
}

void hv_StrLowerAscii(StringT text)
{
    for (char *c = text; c && *c; ++c)
        if (*c >= 'A' && *c <= 'Z')
            *c = (char)(*c - 'A' + 'a');
}

IntT hv_StrIsBlank(ConStringT text)
{
    /* Blank means "nothing but spaces": remove every space from a copy
     * and see whether anything is left. */
    StringT copy = hv_StrCopy(text);
    IntT blank = 1;
    if (copy) {
        char *w = copy;
        for (const char *r = copy; *r; ++r)
            if (*r != ' ')
                *w++ = *r;
        *w = '\0';
        blank = hv_StrEqualsNoCase(copy, "");
    }
    hv_StrFree(&copy);
    return blank;
}

/* Joins first and second into a new string stored in the holder. */
static void store_joined(StringT *holder, ConStringT first, ConStringT second)
{
    UIntT a = F_StrLen(first), b = F_StrLen(second);
    StringT joined = (StringT)F_Alloc(a + b + 1, NO_DSE);
    if (!joined) {
        hv_StrFree(holder);
        return;
    }
    memcpy(joined, hv_StrOrEmpty(first), a);
    memcpy(joined + a, hv_StrOrEmpty(second), b);
    joined[a + b] = '\0';
    hv_StrAssign(holder, joined);
    F_Free(joined);
}

void hv_StrAppend(StringT *holder, ConStringT text)
{
    if (hv_StrIsEmpty(text))
        return;
    store_joined(holder, *holder, text);
}

void hv_StrAppendMany(StringT *holder, ConStringT t1, ConStringT t2, ConStringT t3,
                      ConStringT t4, ConStringT t5)
{
    ConStringT parts[5] = {t1, t2, t3, t4, t5};
    for (int i = 0; i < 5; ++i)
        if (parts[i])
            hv_StrAppend(holder, parts[i]);
}

void hv_StrPrepend(StringT *holder, ConStringT text)
{
    if (hv_StrIsEmpty(text))
        return;
    store_joined(holder, text, *holder);
}

void hv_StrPrefixWith(StringT *holder, ConStringT text, IntT number)
{
    char buf[1024];
    if (hv_StrIsEmpty(text))
        F_Sprintf(buf, sizeof buf, "%d%s", number, hv_StrOrEmpty(*holder));
    else
        F_Sprintf(buf, sizeof buf, "%s%s", text, hv_StrOrEmpty(*holder));
    /* The bounded print may have cut inside a character: keep only whole
     * characters. */
    buf[hv_StrUTF8FitBytes(buf, (IntT)sizeof buf - 1)] = '\0';
    hv_StrAssign(holder, buf);
}

void hv_StrTruncate(StringT *holder, IntT keep, IntT drop)
{
    IntT len = (IntT)F_StrLen(*holder);
    if (drop >= 0)
        keep = len - drop;
    if (keep <= 0) {
        store_empty(holder);
        return;
    }
    if (keep < len)
        (*holder)[keep] = '\0';
}

void hv_StrDropLeft(StringT *holder, IntT n)
{
    IntT len = (IntT)F_StrLen(*holder);
    if (n <= 0 || n > len)
        return;
    if (n == len) {
        store_empty(holder);
        return;
    }
    memmove(*holder, *holder + n, (size_t)(len - n) + 1);
}

void hv_StrChopLeft(StringT *holder, IntT n)
{
    IntT len = (IntT)F_StrLen(*holder);
    if (n <= 0)
        return;
    if (n >= len) {
        store_empty(holder);
        return;
    }
    memmove(*holder, *holder + n, (size_t)(len - n) + 1);
}

void hv_StrTrim(StringT *holder)
{
    StringT s = *holder;
    if (!s)
        return;
    size_t len = strlen(s), lead = 0;
    while (lead < len && s[lead] == ' ')
        ++lead;
    if (lead == len) {
        /* Nothing but spaces: the text is emptied, not cut. */
        if (len)
            store_empty(holder);
        return;
    }
    if (lead)
        memmove(s, s + lead, len - lead + 1);
    len -= lead;
    while (len && s[len - 1] == ' ')
        s[--len] = '\0';
}

void hv_StrStrip(StringT *holder)
{
    hv_StrTrim(holder);
}
