/*
 * utf8_text.cpp -- character-based operations on UTF-8 text (see
 * utf8_text.h for the contracts).
 */
#include "Common/text/utf8_text.h"

#include <string.h>

#include "Common/text/string_edit.h"
#include "Common/text/string_search.h"
#include "Common/text/strings.h"

/* Byte length of the character at text[i] (1 for invalid text). */
static IntT char_bytes(ConStringT text, IntT i, IntT valid)
{
    // Only the lead byte sets the length: below 0xC0 gives 1, 0xC0 to 0xDF gives 2, 0xE0 to 0xEF
    // gives 3, and anything higher gives 4. Both callers start at offset 0 and step by these
    // lengths, so in valid text each step lands on a lead byte.
    unsigned char c = (unsigned char)text[i];
    if (!valid || c < 0xC0)
        return 1;
    if (c < 0xE0)
        return 2;
    if (c < 0xF0)
        return 3;
    return 4;
}

/* Byte offset where character number n begins (the length when n is at
 * or past the count). */
static IntT char_offset(ConStringT text, IntT n)
{
    // Validity is checked once for the whole text, so invalid text is walked one byte per
    // character. The at < len bound stops the walk at the terminator when n passes the count.
    // Example: for "aé" and n 2, the walk steps 1 byte and then 2, giving 3.
    IntT valid = hv_StrIsValidUTF8(text), len = (IntT)F_StrLen(text), at = 0;
    for (IntT k = 0; k < n && at < len; ++k)
        at += char_bytes(text, at, valid);
    return at;
}

IntT hv_StrLenChars(ConStringT text)
{
    text = hv_StrOrEmpty(text);
    if (!*text)
        return 0;
    // Valid text is counted by FrameMaker's encoding-aware length; invalid text falls back to its
    // byte count.
    if (hv_StrIsValidUTF8(text))
        return F_StrLenEnc(text, F_FontEncId("UTF-8"));
    return (IntT)F_StrLen(text);
}

StringT hv_StrFirstChar(ConStringT text)
{
    return hv_StrSubstringChars(text, 0, 1);
}

void hv_StrReverseChars(StringT *holder)
{
    StringT text = *holder;
    if (!text || !*text)
        return;
    IntT valid = hv_StrIsValidUTF8(text), len = (IntT)F_StrLen(text);
    StringT reversed = F_StrNew((UIntT)len);
    if (!reversed)
        return;
    // Each character's bytes go to the mirrored position and keep their order. For "aé" (3 bytes),
    // the a at 0 lands at 3-0-1 = 2 and the é at 1 lands at 3-1-2 = 0.
    for (IntT at = 0; at < len;) {
        IntT n = char_bytes(text, at, valid);
        memcpy(reversed + len - at - n, text + at, (size_t)n);
        at += n;
    }
    // The result has the same byte length, so it is copied back over the original buffer and the
    // holder keeps its pointer.
    memcpy(text, reversed, (size_t)len);
    F_Free(reversed);
}

void hv_StrTruncateChars(StringT *holder, IntT keep, IntT drop)
{
    // Example: on a 5-character text, drop 1 makes keep 4; a negative drop leaves keep as the
    // caller gave it.
    IntT count = hv_StrLenChars(*holder);
    if (drop >= 0)
        keep = count - drop;
    if (keep <= 0) {
        hv_StrAssign(holder, "");
        return;
    }
    // Writing the terminator at the byte offset of character number keep cuts the text in place,
    // without allocating.
    if (keep < count)
        (*holder)[char_offset(*holder, keep)] = '\0';
}

void hv_StrChopLeftChars(StringT *holder, IntT n)
{
    if (n <= 0)
        return;
    if (n >= hv_StrLenChars(*holder)) {
        hv_StrAssign(holder, "");
        return;
    }
    hv_StrChopLeft(holder, char_offset(*holder, n));
}

StringT hv_StrSubstringChars(ConStringT text, IntT start, IntT end)
{
    text = hv_StrOrEmpty(text);
    // Only start is checked against the count. An end past the count is cut by char_offset, which
    // stops at the byte length.
    if (start < 0 || end < 0 || end <= start || start >= hv_StrLenChars(text))
        return hv_StrCopy("");
    return hv_StrSubstring(text, char_offset(text, start), char_offset(text, end));
}

StringT hv_StrSpecialChar(IntT code)
{
    static const struct {
        IntT code;
        const char *bytes;
    } table[] = {
        {1, "\xE2\x80\x9C"}, {2, "\xE2\x80\x9D"}, {3, "\xE2\x80\x98"}, {4, "\xE2\x80\x99"},
        {5, "\""}, {6, "'"}, {7, "\xD5"}, {100, "\xD8\xAD"},
        {200, "\xCF\x83"}, {201, "\xCE\xB1"}, {202, "\xCE\xAD"}, {203, "\xCE\xBC"},
        {204, "\xCF\x81"}, {205, "\xCE\xB7"}, {206, "\xCE\xB3"}, {207, "\xCF\x82"},
        {250, "\xCE\xA9"},
    };
    for (size_t i = 0; i < sizeof table / sizeof table[0]; ++i)
        if (table[i].code == code)
            return hv_StrCopy(table[i].bytes);
    return hv_StrCopy("");
}

void hv_StrStraightenQuotes(StringT *holder, IntT unused)
{
    (void)unused;
    // Codes 1 and 2 are replaced by the straight double mark, codes 3 and 4 by the straight single
    // one. Each mark is built from the table and freed after its replacements.
    static const IntT curly[] = {1, 2, 3, 4};
    for (size_t i = 0; i < 4; ++i) {
        StringT mark = hv_StrSpecialChar(curly[i]);
        hv_StrReplaceAll(holder, mark, curly[i] <= 2 ? "\"" : "'", 1);
        hv_StrFree(&mark);
    }
}

IntT hv_Utf8CutLength(ConStringT text, IntT max)
{
    IntT n = 0;
    if (!text)
        return 0;
    // Up to max bytes are counted, stopping early at the terminator.
    while (n < max && text[n])
        ++n;
    // When text goes on past the cut, the cut steps back over continuation bytes (10xxxxxx) to a
    // lead byte, which drops the split character. Example: for "aé" and max 2, n stops at 2 on é's
    // second byte and steps back to 1.
    if (text[n])
        while (n > 0 && ((unsigned char)text[n] & 0xC0) == 0x80)
            --n;
    return n;
}

void hv_StrCopyCut(char *buf, IntT size, ConStringT text)
{
    IntT n;
    if (!buf || size < 1)
        return;
    // size - 1 leaves room for the terminator. With size 1 nothing is copied and buf becomes "".
    n = hv_Utf8CutLength(text, size - 1);
    memcpy(buf, hv_StrOrEmpty(text), (size_t)n);
    buf[n] = '\0';
}
