// strings.cpp -- the utility layer's byte strings, formatting, console
// and UTF-8 character functions (on ICU).
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>
#include <clocale>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <unicode/utf8.h>

#include "platform/fapi_core.h"
#include "platform/fapi_strings.h"
#include "platform/sim/core/c_records.h"
#include "platform/sim/core/call_counts.h"
#include "platform/sim/core/session.h"

namespace {

// With this, a null string reads as "", so null and empty compare equal throughout.
const char *nz(ConStringT s) { return s ? s : ""; }

int foldAscii(unsigned char c)
{
    // Only A to Z fold. Bytes of 128 and up compare as themselves, unsigned.
    return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c;
}

// Parses a decimal integer the "C" way, without locale: optional blanks,
// a sign, digits. Sets *end past what it read.
bool parseLong(const char *s, long long &out, const char **end)
{
    // After the blanks and the sign there must be a digit. Otherwise *end goes back to s, even if
    // blanks or a sign were read.
    const char *p = s;
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\f' || *p == '\v')
        ++p;
    bool neg = false;
    if (*p == '+' || *p == '-') {
        neg = *p == '-';
        ++p;
    }
    if (*p < '0' || *p > '9') {
        *end = s;
        return false;
    }
    long long v = 0;
    bool overflow = false;
    while (*p >= '0' && *p <= '9') {
        // The test is v * 10 + d > LLONG_MAX, rearranged so it cannot overflow. After an overflow
        // the remaining digits are still consumed so *end lands past the number.
        if (v > (LLONG_MAX - (*p - '0')) / 10)
            overflow = true;
        else
            v = v * 10 + (*p - '0');
        ++p;
    }
    *end = p;
    if (overflow)
        v = LLONG_MAX;
    // A negative overflow gives -LLONG_MAX, which callers clamp as they would any large negative
    // value.
    out = neg ? -v : v;
    return true;
}

} // namespace

extern "C" {

StringT F_StrCopyString(ConStringT s)
{
    FMSIM_COUNT_CALL();
    return s ? fmsim::heapString(s) : nullptr;
}

UIntT F_StrLen(ConStringT s)
{
    FMSIM_COUNT_CALL();
    return s ? UIntT(std::strlen(s)) : 0;
}

IntT F_StrCmp(ConStringT a, ConStringT b)
{
    FMSIM_COUNT_CALL();
    int r = std::strcmp(nz(a), nz(b));
    // strcmp's sign is narrowed to -1, 0 or 1.
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

IntT F_StrICmp(ConStringT a, ConStringT b)
{
    FMSIM_COUNT_CALL();
    const unsigned char *p = reinterpret_cast<const unsigned char *>(nz(a));
    const unsigned char *q = reinterpret_cast<const unsigned char *>(nz(b));
    // The loop ends at the first folded difference or when both strings end together, so "Abc" and
    // "aBC" give 0.
    for (;; ++p, ++q) {
        int x = foldAscii(*p), y = foldAscii(*q);
        if (x != y)
            return x < y ? -1 : 1;
        if (!x)
            return 0;
    }
}

IntT F_StrICmpN(ConStringT a, ConStringT b, UIntT n)
{
    FMSIM_COUNT_CALL();
    const unsigned char *p = reinterpret_cast<const unsigned char *>(nz(a));
    const unsigned char *q = reinterpret_cast<const unsigned char *>(nz(b));
    // With n of 0 the strings are equal. A shorter string differs at its terminator before n runs
    // out.
    for (UIntT i = 0; i < n; ++i, ++p, ++q) {
        int x = foldAscii(*p), y = foldAscii(*q);
        if (x != y)
            return x < y ? -1 : 1;
        if (!x)
            return 0;
    }
    return 0;
}

BoolT F_StrEqual(ConStringT a, ConStringT b) { FMSIM_COUNT_CALL(); return F_StrCmp(a, b) == 0; }
BoolT F_StrIEqual(ConStringT a, ConStringT b) { FMSIM_COUNT_CALL(); return F_StrICmp(a, b) == 0; }

StringT F_StrNew(UIntT len)
{
    FMSIM_COUNT_CALL();
    // The len + 1 zeroed bytes make an empty string with room for len characters.
    return static_cast<StringT>(std::calloc(size_t(len) + 1, 1));
}

void F_StrCpy(StringT dst, ConStringT src)
{
    FMSIM_COUNT_CALL();
    if (dst)
        std::strcpy(dst, nz(src));
}

void F_StrCpyN(StringT dst, ConStringT src, UIntT size)
{
    FMSIM_COUNT_CALL();
    if (!dst || size == 0)
        return;
    // Here size is the whole buffer, terminator included. snprintf truncates and always
    // terminates, so size 4 with "hello" leaves "hel".
    std::snprintf(dst, size, "%s", nz(src));
}

void F_StrCat(StringT dst, ConStringT src)
{
    FMSIM_COUNT_CALL();
    if (dst)
        std::strcat(dst, nz(src));
}

void F_StrCatN(StringT dst, ConStringT src, UIntT size)
{
    FMSIM_COUNT_CALL();
    if (!dst || size == 0)
        return;
    // If no terminator is found within size, nothing is appended. With size 8, "abc" and "defgh",
    // used is 3 and the result is "abcdefg".
    size_t used = strnlen(dst, size);
    if (used >= size)
        return;
    std::snprintf(dst + used, size - used, "%s", nz(src));
}

StringT F_StrChr(StringT s, IntT c) { FMSIM_COUNT_CALL(); return s ? std::strchr(s, c) : nullptr; }
StringT F_StrRChr(StringT s, IntT c) { FMSIM_COUNT_CALL(); return s ? std::strrchr(s, c) : nullptr; }
BoolT F_StrPrefix(ConStringT s, ConStringT prefix)
{
    FMSIM_COUNT_CALL();
    // An empty prefix matches every string, since comparing 0 bytes gives 0.
    size_t n = std::strlen(nz(prefix));
    return std::strncmp(nz(s), nz(prefix), n) == 0;
}

BoolT F_StrIPrefix(ConStringT s, ConStringT prefix)
{
    FMSIM_COUNT_CALL();
    // The ICmpN test already fails when s ends before the prefix, because the terminators differ
    // there.
    return F_StrICmpN(s, prefix, F_StrLen(prefix)) == 0 && F_StrLen(s) >= F_StrLen(prefix);
}

BoolT F_StrSuffix(ConStringT s, ConStringT suffix)
{
    FMSIM_COUNT_CALL();
    size_t a = std::strlen(nz(s)), b = std::strlen(nz(suffix));
    // The a >= b test keeps the offset inside s before comparing its last b bytes.
    return a >= b && std::strcmp(nz(s) + (a - b), nz(suffix)) == 0;
}

BoolT F_StrIsEmpty(ConStringT s) { FMSIM_COUNT_CALL(); return !s || !*s; }

void F_StrTrunc(StringT s, UIntT len)
{
    FMSIM_COUNT_CALL();
    if (s && len < std::strlen(s))
        s[len] = '\0';
}

void F_StrStripLeadingSpaces(StringT s)
{
    FMSIM_COUNT_CALL();
    if (!s)
        return;
    size_t i = 0;
    // Only the space character is stripped, not tabs or other blanks.
    while (s[i] == ' ')
        ++i;
    if (i)
        std::memmove(s, s + i, std::strlen(s + i) + 1);
}

void F_StrStripTrailingSpaces(StringT s)
{
    FMSIM_COUNT_CALL();
    if (!s)
        return;
    size_t n = std::strlen(s);
    while (n && s[n - 1] == ' ')
        s[--n] = '\0';
}

IntT F_StrAlphaToInt(ConStringT s)
{
    FMSIM_COUNT_CALL();
    long long v = 0;
    const char *end = nullptr;
    // For example, "  -42abc" gives -42. Text with no digits gives 0, and values past the int
    // range clamp to INT_MIN or INT_MAX.
    if (!parseLong(nz(s), v, &end))
        return 0;
    if (v > INT_MAX)
        return INT_MAX;
    if (v < INT_MIN)
        return INT_MIN;
    return IntT(v);
}

RealT F_StrAlphaToReal(ConStringT s)
{
    FMSIM_COUNT_CALL();
    // strtod honours the locale's decimal point; the API always reads "."
    // so parse in the "C" locale explicitly.
    locale_t c = newlocale(LC_NUMERIC_MASK, "C", (locale_t)0);
    locale_t old = uselocale(c);
    double v = std::strtod(nz(s), nullptr);
    // The thread's previous locale is restored before freelocale, since the "C" locale object must
    // not be freed while it is in use.
    uselocale(old);
    freelocale(c);
    return v;
}

IntT F_Vsprintf(StringT buf, UIntT size, ConStringT format, va_list ap)
{
    FMSIM_COUNT_CALL();
    // With no buffer nothing is measured, and 0 comes back.
    if (!buf || size == 0)
        return 0;
    // Numbers print with "." whatever the process locale, as they read.
    locale_t c = newlocale(LC_NUMERIC_MASK, "C", (locale_t)0);
    locale_t old = uselocale(c);
    // This is vsnprintf's count: the length the full output needs, which can exceed size - 1 when
    // the output is cut short.
    IntT n = std::vsnprintf(buf, size, nz(format), ap);
    uselocale(old);
    freelocale(c);
    return n;
}

IntT F_Sprintf(StringT buf, UIntT size, ConStringT format, ...)
{
    FMSIM_COUNT_CALL();
    va_list ap;
    va_start(ap, format);
    IntT n = F_Vsprintf(buf, size, format, ap);
    va_end(ap);
    return n;
}

IntT F_Printf(ChannelT, ConStringT format, ...)
{
    FMSIM_COUNT_CALL();
    // A va_list cannot be reused once consumed, so the copy serves the second pass.
    va_list ap, ap2;
    va_start(ap, format);
    va_copy(ap2, ap);
    // The first pass only measures the output.
    int n = std::vsnprintf(nullptr, 0, nz(format), ap);
    va_end(ap);
    if (n > 0) {
        // The extra byte holds vsnprintf's terminator, and the resize drops it again.
        std::string text(size_t(n) + 1, '\0');
        std::vsnprintf(&text[0], text.size(), nz(format), ap2);
        text.resize(size_t(n));
        // Output is printed only when a session exists, but the measured length is returned either
        // way. Empty output prints nothing.
        if (fmsim::Session *s = fmsim::Session::current())
            s->print(text);
    }
    va_end(ap2);
    return n;
}

IntT F_FontEncId(ConStringT name)
{
    FMSIM_COUNT_CALL();
    // Names match without regard to case. A null name reads as "" and fails as unknown.
    if (F_StrICmp(name, "UTF-8") == 0)
        return FV_ENC_UTF8_ID;
    if (F_StrICmp(name, "FrameRoman") == 0)
        return 0;
    fmsim::fail(FE_BadParameter);
    return -1;
}

IntT F_StrLenEnc(ConStringT s, IntT)
{
    FMSIM_COUNT_CALL();
    if (!s)
        return 0;
    const uint8_t *p = reinterpret_cast<const uint8_t *>(s);
    // The encoding argument is ignored, and the text is always read as UTF-8. "é" is two bytes and
    // counts as 1.
    int32_t len = int32_t(std::strlen(s)), i = 0, n = 0;
    while (i < len) {
        UChar32 c;
        U8_NEXT(p, i, len, c);
        // U8_NEXT gives a negative code point for an ill-formed sequence, and then the whole count
        // is -1.
        if (c < 0)
            return -1;
        ++n;
    }
    return n;
}

void F_StrTruncEnc(StringT s, IntT n, IntT)
{
    FMSIM_COUNT_CALL();
    if (!s)
        return;
    if (n <= 0) {
        s[0] = '\0';
        return;
    }
    const uint8_t *p = reinterpret_cast<const uint8_t *>(s);
    int32_t len = int32_t(std::strlen(s)), i = 0, count = 0;
    // Whole code points are kept. "aéb" with n = 2 stops after the three bytes of "aé", and the
    // terminator goes at byte 3.
    while (i < len && count < n) {
        UChar32 c;
        int32_t start = i;
        U8_NEXT(p, i, len, c);
        if (c < 0) {       // invalid byte: cut before it
            s[start] = '\0';
            return;
        }
        ++count;
    }
    // When n covers the whole string, i equals its length, and this rewrites the existing
    // terminator.
    s[i] = '\0';
}

// Defined for every number: what a metric cannot hold saturates, and a
// value that is no number at all gives 0.
MetricT F_MetricMake(RealT points)
{
    FMSIM_COUNT_CALL();
    if (std::isnan(points))
        return 0;
    // FrameMaker's conversion truncates toward zero, as a C cast does.
    double scaled = points * 65536.0;
    if (scaled >= double(INT32_MAX))
        return INT32_MAX;
    if (scaled <= double(INT32_MIN))
        return INT32_MIN;
    // One point is 65536 units, so 1.5 gives 98304. Infinities saturate through the tests above.
    return MetricT(scaled);
}

RealT F_MetricFloat(MetricT m)
{
    FMSIM_COUNT_CALL();
    // This is the inverse of the scaling: 98304 gives 1.5.
    return RealT(m) / 65536.0;
}

} // extern "C"
