/*
 * string_edit.cpp -- editing texts through their holder (see string_edit.h
 * for the contracts).
 */
#include "Common/text/string_edit.h"

#include <string.h>

#include "Common/text/library_state.h"
#include "Common/text/string_lists.h"
#include "Common/text/string_search.h"
#include "Common/text/strings.h"
#include "Common/text/text_builder.h"

/* Literals the masking handles before it calls the loop endless; a text
 * within the 10,000-byte limit never holds that many. */
#define MASK_MAX_STEPS 10000

static IntT is_continuation(unsigned char c)
{
    return (c & 0xC0) == 0x80;
}

/* Puts what the builder holds into the holder, releasing the old string. */
static void store_built(StringT *holder, hv_TextBuilderT *b)
{
    // The string is taken before the old one is released, since the builder's bytes may have been
    // copied from that old string.
    StringT built = hv_TextBuilderTake(b);
    hv_StrFree(holder);
    *holder = built;
}

IntT hv_StrReplaceAll(StringT *holder, ConStringT find, ConStringT replacement, IntT exact)
{
    // hv_StrOrEmpty lets a NULL holder be searched as an empty text, so the call finds nothing and
    // returns -1.
    ConStringT text = hv_StrOrEmpty(*holder);
    IntT len = (IntT)F_StrLen(text), flen = (IntT)F_StrLen(find);
    if (flen == 0)
        return -1;
    ConStringT with = hv_StrIsEmpty(replacement) ? "" : replacement;
    hv_TextBuilderT b = {NULL, 0, 0, 0};
    IntT first = -1, copied = 0;
    // Each search resumes at at + flen, so matches never overlap: in "aaa" the find "aa" matches
    // once at 0, and the last "a" stays.
    for (IntT at = hv_StrIndexOfIn(text, len, find, 0, exact); at >= 0;
         at = hv_StrIndexOfIn(text, len, find, at + flen, exact)) {
        if (first < 0)
            first = at;
        // Adds the stretch between the previous match's end and this match, then the replacement;
        // e.g. "a-b-c" with "-" to "+" builds "a", "+", "b", "+", then the tail "c", and returns
        // 1.
        hv_TextBuilderAddBytes(&b, text + copied, (UIntT)(at - copied));
        hv_TextBuilderAdd(&b, with);
        copied = at + flen;
    }
    // Without a match nothing was added to the builder, so returning leaves the holder as it was.
    if (first < 0)
        return -1;
    hv_TextBuilderAddBytes(&b, text + copied, (UIntT)(len - copied));
    store_built(holder, &b);
    return first;
}

IntT hv_StrReplaceAllFixed(StringT *holder, ConStringT find, ConStringT replacement)
{
    ConStringT text = *holder;
    if (!text || !*text || !find || !*find || !replacement)
        return -1;
    size_t len = strlen(text), flen = strlen(find), rlen = strlen(replacement);
    if (len > hv_STR_FIXED_TEXT_MAX || flen > hv_STR_FIXED_FIND_MAX || rlen > hv_STR_FIXED_FIND_MAX)
        return -1;
    char result[hv_STR_FIXED_TEXT_MAX + 1];
    size_t out = 0, i = 0;
    IntT first = -1;
    while (i < len) {
        // Matching is byte-exact (memcmp), with no case folding; a match jumps past find, so
        // matches do not overlap.
        if (i + flen <= len && memcmp(text + i, find, flen) == 0) {
            // Each write is checked against the fixed buffer before it is made; passing the limit
            // abandons the call with -1, and the holder is unchanged.
            if (out + rlen > hv_STR_FIXED_TEXT_MAX)
                return -1;
            memcpy(result + out, replacement, rlen);
            out += rlen;
            if (first < 0)
                first = (IntT)i;
            i += flen;
        } else {
            if (out + 1 > hv_STR_FIXED_TEXT_MAX)
                return -1;
            result[out++] = text[i++];
        }
    }
    if (first < 0)
        return -1;
    // The terminator always fits: out never passes hv_STR_FIXED_TEXT_MAX, and the array has one
    // byte more.
    result[out] = '\0';
    hv_StrAssign(holder, result);
    return first;
}

IntT hv_StrReplaceRange(StringT *holder, ConStringT text, IntT start, IntT end)
{
    ConStringT old = hv_StrOrEmpty(*holder);
    IntT len = (IntT)F_StrLen(old), tlen = (IntT)F_StrLen(text);
    // These checks still allow start == len (an append) and start == end (a pure insertion).
    if (start < 0 || end < 0 || end < start || start > len || end > len)
        return 0;
    // Summed in long long so a large tlen cannot wrap; e.g. "hello" with "J" over [0, 1) needs 5 -
    // 1 + 1 = 5 bytes plus the terminator.
    if ((long long)len - (end - start) + tlen > hv_MSG_BUFFER_SIZE - 1)
        return 0;
    // The result is assembled in the shared hv_MsgBuffer, whose old contents are overwritten,
    // before hv_StrAssign copies it into the holder.
    memcpy(hv_MsgBuffer, old, (size_t)start);
    memcpy(hv_MsgBuffer + start, hv_StrOrEmpty(text), (size_t)tlen);
    memcpy(hv_MsgBuffer + start + tlen, old + end, (size_t)(len - end));
    hv_MsgBuffer[len - (end - start) + tlen] = '\0';
    hv_StrAssign(holder, hv_MsgBuffer);
    return 1;
}

/* The quote at text[i]: 1 single (' or a curly single mark), 2 double
 * (" or a curly double mark), 0 none; *qlen gets its byte length. */
static IntT quote_kind(ConStringT text, IntT i, IntT *qlen)
{
    unsigned char c = (unsigned char)text[i];
    *qlen = 1;
    if (c == '\'')
        return 1;
    if (c == '"')
        return 2;
    // The && stops at a zero byte, so reading text[i + 1] and text[i + 2] never runs past the
    // terminator.
    if (c == 0xE2 && (unsigned char)text[i + 1] == 0x80) {
        unsigned char d = (unsigned char)text[i + 2];
        *qlen = 3;
        if (d == 0x98 || d == 0x99)
            return 1;
        if (d == 0x9C || d == 0x9D)
            return 2;
    }
    return 0;
}

/* Index of the next quote at or after i whose kind is wanted (bit 1
 * single, bit 2 double), or -1. */
static IntT next_quote(ConStringT text, IntT len, IntT i, IntT wanted, IntT *kind, IntT *qlen)
{
    // Scans byte by byte; the trailing bytes of a curly quote are continuation bytes, so they
    // never test as quotes themselves.
    for (; i < len; ++i) {
        IntT k = quote_kind(text, i, qlen);
        if (k && (wanted & k)) {
            *kind = k;
            return i;
        }
    }
    return -1;
}

UByteT *hv_LiteralMap(ConStringT text, IntT singleQuotes, IntT doubleQuotes)
{
    IntT len = (IntT)F_StrLen(text);
    if (len == 0)
        return NULL;
    // F_Calloc zeroes the map, so every byte starts outside a literal; with no quote kind wanted,
    // the all-zero map is returned.
    UByteT *map = (UByteT *)F_Calloc((UIntT)len, 1, NO_DSE);
    if (!map)
        return NULL;
    IntT wanted = (singleQuotes ? 1 : 0) | (doubleQuotes ? 2 : 0);
    if (!wanted)
        return map;
    IntT i = 0, steps = 0, kind = 0, qlen = 0;
    for (;;) {
        IntT open = next_quote(text, len, i, wanted, &kind, &qlen);
        if (open < 0)
            break;
        // Each literal opened costs one step; after MASK_MAX_STEPS the loop alerts and stops, and
        // later bytes stay 0.
        if (steps == MASK_MAX_STEPS) {
            F_ApiAlert("Endless loop in hv_XOutLiterals()! This is a critical error... Please report it to Tarnhollow.",
                       FF_ALERT_CONTINUE_WARN);
            break;
        }
        ++steps;
        IntT inside = open + qlen, closeLen = 0, closeKind = 0;
        // The close is sought with the opener's kind only: in a'b"c'd the double quote is inside
        // the literal, so positions 2 to 4 are marked, and the quotes stay 0.
        IntT close = next_quote(text, len, inside, kind, &closeKind, &closeLen);
        // An unclosed literal runs to the end of the text and ends the scan.
        if (close < 0)
            close = len;
        memset(map + inside, 1, (size_t)(close - inside));
        if (close >= len)
            break;
        // Scanning resumes after the closing quote's bytes, so that quote cannot also open the
        // next literal.
        i = close + closeLen;
    }
    return map;
}

void hv_XOutLiterals(StringT *holder, ConStringT mask, IntT singleQuotes, IntT doubleQuotes)
{
    if ((!singleQuotes && !doubleQuotes) || F_StrLen(mask) != 1 || !*holder)
        return;
    UByteT *map = hv_LiteralMap(*holder, singleQuotes, doubleQuotes);
    if (!map)
        return;
    // Masking is in place, one byte at a time, so the length stays the same; a multi-byte
    // character inside a literal becomes several mask bytes.
    IntT len = (IntT)F_StrLen(*holder);
    for (IntT i = 0; i < len; ++i)
        if (map[i])
            (*holder)[i] = mask[0];
    F_Free(map);
}

static IntT touches_literal(const UByteT *map, IntT at, IntT n)
{
    // A NULL map (insideLiterals set, or no map could be made) protects nothing, so every match
    // counts.
    if (!map)
        return 0;
    for (IntT i = at; i < at + n; ++i)
        if (map[i])
            return 1;
    return 0;
}

IntT hv_StrReplacePairs(StringT *holder, const F_StringsT *finds, const F_StringsT *replacements,
                        IntT insideLiterals)
{
    UIntT pairs = finds ? finds->len : 0;
    if (pairs != (replacements ? replacements->len : 0))
        return -1;
    // Works on a copy, so the holder changes only when some pair replaced something.
    StringT text = hv_StrCopy(*holder);
    /* Which bytes lie inside literals, aligned with the text; kept in step
     * with it as pairs are replaced (a replacement is never a literal). */
    UByteT *map = insideLiterals ? NULL : hv_LiteralMap(text, 1, 1);
    IntT total = 0;
    // Pairs run in order on the text the earlier pairs left, so pairs a to b, then b to c, turn
    // "a" into "c". A failed copy (NULL text) ends the loop.
    for (UIntT k = 0; k < pairs && text; ++k) {
        ConStringT find = hv_StrOrEmpty(finds->val[k]), with = hv_StrOrEmpty(replacements->val[k]);
        IntT len = (IntT)F_StrLen(text), flen = (IntT)F_StrLen(find), wlen = (IntT)F_StrLen(with);
        if (flen == 0)
            continue;
        hv_TextBuilderT out = {NULL, 0, 0, 0}, outMap = {NULL, 0, 0, 0};
        IntT count = 0, i = 0;
        while (i < len) {
            if (i + flen <= len && memcmp(text + i, find, (size_t)flen) == 0
                && !touches_literal(map, i, flen)) {
                hv_TextBuilderAddBytes(&out, with, (UIntT)wlen);
                // Replacement bytes get 0 in the new map, which keeps the map as long as the text.
                for (IntT z = 0; z < wlen && map; ++z)
                    hv_TextBuilderAddChar(&outMap, 0);
                i += flen;
                ++count;
            } else {
                hv_TextBuilderAddChar(&out, text[i]);
                if (map)
                    hv_TextBuilderAddChar(&outMap, (char)map[i]);
                ++i;
            }
        }
        // A pair that matched nothing, would pass hv_MSG_BUFFER_SIZE - 1 bytes, or had a builder
        // fail is dropped whole; text and map stay as the previous pair left them.
        if (count == 0 || out.len > hv_MSG_BUFFER_SIZE - 1 || out.failed || outMap.failed) {
            hv_TextBuilderFree(&out);
            hv_TextBuilderFree(&outMap);
            continue;
        }
        hv_StrFree(&text);
        text = hv_TextBuilderTake(&out);
        if (map) {
            F_Free(map);
            map = (UByteT *)outMap.buf;   /* may be NULL for an empty text */
            outMap.buf = NULL;
        }
        hv_TextBuilderFree(&outMap);
        total += count;
    }
    F_Free(map);
    if (total > 0) {
        hv_StrFree(holder);
        *holder = text;
    } else {
        hv_StrFree(&text);
    }
    return total;
}

IntT hv_StrStripAffix(StringT *holder, ConStringT affix, IntT kind, IntT exact)
{
    IntT alen = (IntT)F_StrLen(affix);
    // alen is the number of bytes removed; a kind other than 1 or 2 returns 0.
    if (kind == 1 && hv_StrStartsWith(*holder, affix, exact)) {
        hv_StrChopLeft(holder, alen);
        return 1;
    }
    if (kind == 2 && hv_StrEndsWith(*holder, affix, exact)) {
        hv_StrTruncate(holder, 0, alen);
        return 1;
    }
    return 0;
}

void hv_StrEllipsize(StringT *holder, IntT maximum, IntT fromEnd)
{
    ConStringT text = hv_StrOrEmpty(*holder);
    IntT len = (IntT)F_StrLen(text);
    // A negative maximum counts as 0, so with fromEnd 1 any non-empty text becomes "..." alone.
    if (maximum < 0)
        maximum = 0;
    if (len <= maximum)
        return;
    hv_TextBuilderT b = {NULL, 0, 0, 0};
    if (fromEnd == 1) {
        // Example: "abcdefgh" with maximum 5 gives start 3 and "...defgh". A start on a
        // continuation byte moves forward to the next lead byte, keeping fewer bytes.
        IntT start = len - maximum;
        while (start < len && is_continuation((unsigned char)text[start]))
            ++start;
        hv_TextBuilderAdd(&b, "...");
        hv_TextBuilderAdd(&b, text + start);
    } else {
        hv_TextBuilderAddBytes(&b, text, (UIntT)hv_StrUTF8FitBytes(text, maximum));
        hv_TextBuilderAdd(&b, "...");
    }
    store_built(holder, &b);
}

IntT hv_StrUnescape(StringT *holder)
{
    static const char *const escapes[][2] = {
        {"\\n", "\n"}, {"\\r", "\r"}, {"\\t", "\t"}, {"\\b", "\b"},
        {"\\f", "\f"}, {"\\v", "\v"}, {"\\0", ""},
    };
    IntT changed = 0;
    // Pairs apply in table order to the result so far, each byte-exact; the "" replacement for
    // backslash-0 makes hv_StrReplaceAll delete it.
    for (size_t i = 0; i < sizeof escapes / sizeof escapes[0]; ++i)
        if (hv_StrReplaceAll(holder, escapes[i][0], escapes[i][1], 1) >= 0)
            changed = 1;
    return changed;
}

void hv_StrNormalizeLineBreaks(StringT *holder, ConStringT lineBreak)
{
    ConStringT text = *holder;
    // Without CR or LF the holder keeps its string untouched.
    if (!text || !strpbrk(text, "\r\n"))
        return;
    hv_TextBuilderT b = {NULL, 0, 0, 0};
    for (IntT i = 0; text[i];) {
        char c = text[i];
        if (c != '\r' && c != '\n') {
            hv_TextBuilderAddChar(&b, c);
            ++i;
            continue;
        }
        char pair = c == '\r' ? '\n' : '\r';
        // text[i + 1] is readable because text[i] is not the terminator. A break plus its opposite
        // partner counts once, so "\r\n\r\n" gives two lineBreaks, and "\n\n" also gives two.
        i += text[i + 1] == pair ? 2 : 1;
        hv_TextBuilderAdd(&b, lineBreak);
    }
    store_built(holder, &b);
}

/* Steps the bijective letter counter: "" -> A ... Z -> AA ... AZ -> BA.
 * Returns 0 when it cannot grow further. */
static IntT next_letters(char *counter, IntT *n, IntT cap)
{
    // Works like an odometer with letters: trailing Z's roll over to A, and the letter before them
    // steps up, so "AZ" becomes "BA". When all the letters were Z ("ZZ" becomes "AA"), an A is
    // appended, giving "AAA".
    IntT i = *n - 1;
    while (i >= 0 && counter[i] == 'Z')
        counter[i--] = 'A';
    if (i >= 0) {
        ++counter[i];
        return 1;
    }
    // cap bounds the counter's length, so its terminator still fits the caller's buffer.
    if (*n >= cap)
        return 0;
    counter[(*n)++] = 'A';
    counter[*n] = '\0';
    return 1;
}

IntT hv_StrMakeUnique(StringT *holder, const F_StringsT *names, IntT style, IntT maximum)
{
    ConStringT name = *holder;
    // A name that is empty, or not found byte-exact, or a names list with nothing in it, returns 0
    // untouched.
    if (hv_StrIsEmpty(name) || !names || !names->val || names->len == 0
        || hv_StringsFind(names, name, 1) < 0)
        return 0;
    IntT nlen = (IntT)F_StrLen(name);
    if (style == 1) {
        char counter[256] = "";
        IntT clen = 0;
        for (IntT step = 0; step < maximum; ++step) {
            // Stops once the counter would be longer than the name itself.
            if (!next_letters(counter, &clen, (IntT)sizeof counter - 1) || clen > nlen)
                return 0;
            /* Overwrite the last letters, but only at a whole character. */
            hv_TextBuilderT b = {NULL, 0, 0, 0};
            // Example: "File" with counter "A" keeps the 3 bytes "Fil" and tries "FilA", then
            // "FilB". A cut before a multi-byte character keeps fewer bytes, so a candidate can be
            // shorter than the name.
            hv_TextBuilderAddBytes(&b, name, (UIntT)hv_StrUTF8FitBytes(name, nlen - clen));
            hv_TextBuilderAdd(&b, counter);
            StringT candidate = hv_TextBuilderTake(&b);
            if (candidate && hv_StringsFind(names, candidate, 1) < 0) {
                hv_StrFree(holder);
                *holder = candidate;
                return 1;
            }
            hv_StrFree(&candidate);
        }
        return 0;
    }
    if (style == 2) {
        // n is long long so maximum + 1 cannot overflow; the candidates are "name1", "name2", and
        // so on.
        for (long long n = 1; n <= (long long)maximum + 1; ++n) {
            StringT candidate = hv_StrPrintNew("%s%u", name, (unsigned)n);
            if (candidate && hv_StringsFind(names, candidate, 1) < 0) {
                hv_StrFree(holder);
                *holder = candidate;
                return 1;
            }
            hv_StrFree(&candidate);
        }
    }
    return 0;
}

void hv_StrWordWrap(F_StringsT *out, ConStringT text, IntT width)
{
    hv_StringsInit(out, 0, 1);
    StringT copy = hv_StrCopy(text);
    // Normalizing to LF first makes CR LF, LF CR and lone CR break lines the way LF does.
    hv_StrNormalizeLineBreaks(&copy, "\n");
    ConStringT p = hv_StrOrEmpty(copy);
    IntT rest = (IntT)F_StrLen(p);
    while (rest > 0) {
        // take is this line's byte budget; below width 1 it is the whole rest, so only line feeds
        // break.
        IntT take = width < 1 || width > rest ? rest : width;
        // Only a line feed within the budget counts; it ends the line and is skipped, so "\n\n"
        // yields two empty lines.
        const char *lf = (const char *)memchr(p, '\n', (size_t)take);
        IntT line, skip;
        if (lf) {
            line = (IntT)(lf - p);
            skip = 1;
        } else if (take == rest) {
            line = rest;
            skip = 0;
        } else {
            line = take;
            // Example: "hello world foo" at width 10 backs up from 10 to 6 (p[5] is the space),
            // drops the space and emits "hello", leaving "world foo", which fits whole.
            while (line > 0 && p[line - 1] != ' ')
                --line;
            if (line > 0) {
                --line;       /* the space itself is dropped */
                skip = 1;
            } else {
                line = hv_StrUTF8FitBytes(p, take);
                if (line == 0) {  /* width below one character: take it whole */
                    line = 1;
                    while (line < rest && is_continuation((unsigned char)p[line]))
                        ++line;
                }
                skip = 0;
            }
        }
        // p and rest then move past the line and any dropped separator; a final line feed adds no
        // empty line after it.
        hv_StringsPushBytes(out, p, line);
        p += line + skip;
        rest -= line + skip;
    }
    hv_StrFree(&copy);
}
