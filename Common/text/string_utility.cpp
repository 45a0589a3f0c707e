/*
 * string_utility.cpp -- the calls of string_utility.h, in plain C over
 * the utility layer's memory and bounded formatting.
 */
#include "Common/text/string_utility.h"

static ConStringT or_empty(ConStringT s)
{
    return s ? s : "";
}

StringT hv_StrPrintNew(ConStringT format, ...)
{
    /* Most texts fit the first try; a longer one is printed again into a
     * buffer of the length the first try reported. */
    UIntT size = 256;
    for (IntT attempt = 0; attempt < 2; ++attempt) {
        StringT out = (StringT)F_Alloc(size, NO_DSE);
        if (!out)
            return NULL;
        out[0] = '\0';
        va_list ap;
        va_start(ap, format);
        IntT n = F_Vsprintf(out, size, or_empty(format), ap);
        va_end(ap);
        if (n < 0) {
            out[0] = '\0';
            return out;
        }
        if ((UIntT)n < size)
            return out;
        F_Free(out);
        size = (UIntT)n + 1;
    }
    return NULL;
}

StringT hv_StrStr(StringT s, ConStringT find)
{
    if (!s)
        return NULL;
    ConStringT f = or_empty(find);
    if (!*f)
        return s;
    for (StringT p = s; *p; ++p) {
        IntT i = 0;
        while (f[i] && p[i] == f[i])
            ++i;
        if (!f[i])
            return p;
    }
    return NULL;
}

static IntT is_delim(char c, ConStringT delims)
{
    for (ConStringT d = delims; *d; ++d)
        if (*d == c)
            return 1;
    return 0;
}

StringT hv_StrTok(StringT s, ConStringT delims)
{
    static StringT next = NULL;
    StringT p = s ? s : next;
    if (!p)
        return NULL;
    ConStringT d = or_empty(delims);
    while (*p && is_delim(*p, d))
        ++p;
    if (!*p) {
        next = NULL;
        return NULL;
    }
    StringT token = p;
    while (*p && !is_delim(*p, d))
        ++p;
    if (*p) {
        *p = '\0';
        next = p + 1;
    } else {
        next = NULL;
    }
    return token;
}

IntT hv_StrNCmp(ConStringT a, ConStringT b, IntT n)
{
    const unsigned char *p = (const unsigned char *)or_empty(a);
    const unsigned char *q = (const unsigned char *)or_empty(b);
    for (IntT i = 0; i < n; ++i) {
        if (p[i] != q[i])
            return p[i] < q[i] ? -1 : 1;
        if (!p[i])
            break;
    }
    return 0;
}

IntT hv_StrAlphaToIntChecked(ConStringT s, IntT *out)
{
    ConStringT p = or_empty(s);
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\f' || *p == '\v')
        ++p;
    IntT negative = 0;
    if (*p == '+' || *p == '-')
        negative = *p++ == '-';
    if (*p < '0' || *p > '9')
        return 0;
    /* Accumulated as a negative number, whose range holds INT_MIN. */
    const int64_t floor = negative ? -(int64_t)2147483648LL : -(int64_t)2147483647;
    int64_t v = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        v = v * 10 - (*p - '0');
        if (v < floor)
            return 0;
    }
    if (*p)
        return 0;
    if (out)
        *out = (IntT)(negative ? v : -v);
    return 1;
}

/* The length of the well-formed UTF-8 character at s[i] within len bytes,
 * or 0 when none starts there. */
static IntT char_length(const unsigned char *s, IntT i, IntT len)
{
    unsigned char c = s[i];
    if (c < 0x80)
        return 1;
    IntT n;
    unsigned char low = 0x80, high = 0xBF;   /* the range of the second byte */
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        if (c == 0xE0)
            low = 0xA0;                      /* no overlong form */
        else if (c == 0xED)
            high = 0x9F;                     /* no surrogate */
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        if (c == 0xF0)
            low = 0x90;
        else if (c == 0xF4)
            high = 0x8F;                     /* nothing past U+10FFFF */
    } else {
        return 0;
    }
    if (len - i < n)
        return 0;
    if (s[i + 1] < low || s[i + 1] > high)
        return 0;
    for (IntT k = 2; k < n; ++k)
        if ((s[i + k] & 0xC0) != 0x80)
            return 0;
    return n;
}

BoolT hv_StrIsValidUTF8(ConStringT s)
{
    const unsigned char *p = (const unsigned char *)or_empty(s);
    IntT len = (IntT)F_StrLen((ConStringT)p);
    for (IntT i = 0; i < len;) {
        IntT n = char_length(p, i, len);
        if (!n)
            return False;
        i += n;
    }
    return True;
}

IntT hv_StrUTF8FitBytes(ConStringT s, IntT maxBytes)
{
    if (!s || maxBytes <= 0)
        return 0;
    const unsigned char *p = (const unsigned char *)s;
    IntT len = (IntT)F_StrLen(s);
    IntT lim = len < maxBytes ? len : maxBytes;
    if (lim == 0)
        return 0;
    /* The character that holds the last byte kept: find where it starts
     * and keep it only when it ends within the limit. */
    IntT start = lim - 1;
    while (start > 0 && (p[start] & 0xC0) == 0x80 && lim - start < 4)
        --start;
    IntT n = char_length(p, start, len);
    if (n && start + n <= lim)
        return lim;
    return start;
}
