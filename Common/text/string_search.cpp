/*
 * string_search.cpp -- searching texts and taking them apart (see
 * string_search.h for the contracts).
 */
#include "Common/text/string_search.h"

#include <string.h>

#include "Common/text/library_state.h"
#include "Common/text/lists.h"
#include "Common/text/string_lists.h"
#include "Common/text/strings.h"

/* Occurrences the backward search may meet before it calls the loop
 * endless; a text within the 10,000-byte limit has at most 10,001 (an
 * empty find matches at every position and at the end). */
#define RINDEX_MAX_HITS 10001
/* Delimiters the clause check handles before it calls the loop endless. */
#define CLAUSE_MAX_STEPS 10000
/* Steps the balanced search takes before it gives up without a word. */
#define BALANCED_MAX_STEPS 100001

static IntT match_at(ConStringT text, IntT at, ConStringT find, IntT flen, IntT exact)
{
    if (exact)
        return memcmp(text + at, find, (size_t)flen) == 0;
    return F_StrICmpN(text + at, find, (UIntT)flen) == 0;
}

IntT hv_StrIndexOfIn(ConStringT text, IntT len, ConStringT find, IntT start, IntT exact)
{
    text = hv_StrOrEmpty(text);
    find = hv_StrOrEmpty(find);
    IntT flen = (IntT)F_StrLen(find);
    if (start < 0)
        start = 0;
    if (exact && flen > 0) {
        /* Jump from one candidate first byte to the next. */
        for (IntT i = start; i + flen <= len;) {
            const char *hit = (const char *)memchr(text + i, find[0], (size_t)(len - flen - i + 1));
            if (!hit)
                return -1;
            i = (IntT)(hit - text);
            if (match_at(text, i, find, flen, 1))
                return i;
            ++i;
        }
        return -1;
    }
    for (IntT i = start; i + flen <= len; ++i)
        if (match_at(text, i, find, flen, exact))
            return i;
    return -1;
}

IntT hv_StrIndexOf(ConStringT text, ConStringT find, IntT start, IntT exact)
{
    return hv_StrIndexOfIn(text, (IntT)F_StrLen(text), find, start, exact);
}

IntT hv_StrRIndexOf(ConStringT text, ConStringT find, IntT limit, IntT exact)
{
    IntT last = -1, hits = 0, len = (IntT)F_StrLen(text);
    IntT pos = hv_StrIndexOfIn(text, len, find, 0, exact);
    while (pos >= 0 && (limit <= 0 || pos <= limit)) {
        if (++hits > RINDEX_MAX_HITS) {
            F_ApiAlert("Endless loop in hv_StrRIndexOf! This is a critical error. Please contact Tarnhollow.",
                       FF_ALERT_CONTINUE_WARN);
            return -1;
        }
        last = pos;
        pos = hv_StrIndexOfIn(text, len, find, pos + 1, exact);
    }
    return last;
}

IntT hv_StrStartsWith(ConStringT text, ConStringT prefix, IntT exact)
{
    if (hv_StrIsEmpty(text) || hv_StrIsEmpty(prefix))
        return 0;
    IntT plen = (IntT)F_StrLen(prefix);
    if (plen > (IntT)F_StrLen(text))
        return 0;
    return match_at(text, 0, prefix, plen, exact);
}

IntT hv_StrEndsWith(ConStringT text, ConStringT suffix, IntT exact)
{
    if (hv_StrIsEmpty(text) || hv_StrIsEmpty(suffix))
        return 0;
    IntT len = (IntT)F_StrLen(text), slen = (IntT)F_StrLen(suffix);
    if (slen > len)
        return 0;
    return match_at(text, len - slen, suffix, slen, exact);
}

IntT hv_StrStartsAndEndsWith(ConStringT text, ConStringT part)
{
    if (hv_StrIsEmpty(part))
        return 1;
    text = hv_StrOrEmpty(text);
    IntT len = (IntT)F_StrLen(text), plen = (IntT)F_StrLen(part);
    if (plen > len)
        return 0;
    return match_at(text, 0, part, plen, 1) && match_at(text, len - plen, part, plen, 1);
}

F_IntsT hv_StrFindAll(ConStringT text, ConStringT find, IntT unused)
{
    (void)unused;
    F_IntsT out = {0, NULL};
    hv_IntsInit(&out, 0, 0);
    IntT flen = (IntT)F_StrLen(find), len = (IntT)F_StrLen(text);
    if (flen == 0)
        return out;
    for (IntT pos = hv_StrIndexOfIn(text, len, find, 0, 1); pos >= 0;
         pos = hv_StrIndexOfIn(text, len, find, pos + flen, 1))
        hv_IntsPush(&out, pos);
    return out;
}

IntT hv_StrIsInteger(ConStringT text)
{
    text = hv_StrOrEmpty(text);
    /* One to nine digits, the answer for nearly every position and count
     * a search compares, always reads back unchanged. */
    ConStringT end = text;
    while (*end >= '0' && *end <= '9')
        ++end;
    if (!*end && end > text && end - text <= 9)
        return 1;
    /* Nor can a text that starts with neither a digit nor a sign: the
     * common answer for the words a search compares. */
    if (*text != '-' && (*text < '0' || *text > '9'))
        return 0;
    if (strchr(text, '.'))
        return 0;
    size_t len = strlen(text);
    if (len >= 1 && len <= 10 && strspn(text, "0") == len)
        return 1;
    IntT negative = text[0] == '-';
    ConStringT digits = text + negative;
    if (!*digits || strchr(digits, '-'))
        return 0;
    /* Only digits can read back unchanged, and up to nine of them always
     * do: the common answers need no reading at all. */
    for (ConStringT c = digits; *c; ++c)
        if (*c < '0' || *c > '9')
            return 0;
    while (*digits == '0')
        ++digits;
    if (*digits && strlen(digits) <= 9)
        return 1;
    /* The rest, with its sign, must read back unchanged: the checked
     * reading refuses overflow, and keeping the sign on the reading lets
     * -2147483648 through. */
    char signed_text[16], written[16];
    if (strlen(digits) > 11)
        return 0;
    F_Sprintf(signed_text, sizeof signed_text, "%s%s", negative ? "-" : "", digits);
    IntT value = 0;
    if (!hv_StrAlphaToIntChecked(signed_text, &value))
        return 0;
    F_Sprintf(written, sizeof written, "%d", value);
    return strcmp(written, signed_text) == 0;
}

IntT hv_StrStartsWithVowel(ConStringT text)
{
    if (!text || !*text)
        return 0;
    return strchr("aeiouAEIOU", text[0]) != NULL;
}

IntT hv_IntNthDigit(IntT number, IntT position)
{
    if (position < 1 || number < 1)
        return -1;
    char digits[16];
    IntT n = F_Sprintf(digits, sizeof digits, "%d", number);
    if (position > n)
        return -1;
    return digits[position - 1] - '0';
}

IntT hv_StrClausesAreTerminated(ConStringT text, ConStringT opener, ConStringT closer)
{
    if (hv_StrIsEmpty(text) || !opener || !*opener || !closer || !*closer)
        return -1;
    IntT olen = (IntT)F_StrLen(opener), clen = (IntT)F_StrLen(closer), len = (IntT)F_StrLen(text);
    IntT same = strcmp(opener, closer) == 0;
    F_IntsT open = {0, NULL};
    hv_IntsInit(&open, 0, 0);
    IntT count = 0, from = 0, steps = 0, stray = -1;
    /* The next opener and closer found so far: a search is repeated only
     * once the scan has passed its last hit, which keeps long runs of one
     * delimiter linear. */
    IntT o = -2, c = -2;
    for (;;) {
        if (o != -1 && o < from)
            o = hv_StrIndexOfIn(text, len, opener, from, 1);
        if (same)
            c = o;
        else if (c != -1 && c < from)
            c = hv_StrIndexOfIn(text, len, closer, from, 1);
        if (o < 0 && c < 0)
            break;
        if (steps == CLAUSE_MAX_STEPS) {
            F_ApiAlert("Tarnhollow plugin error:\n\nEndless loop in hv_StrClausesAreTerminated()... This is critical error, please contact Tarnhollow",
                       FF_ALERT_CONTINUE_WARN);
            break;
        }
        ++steps;
        if (same) {
            if (count == 0) {
                hv_IntsPush(&open, o);
                count = 1;
            } else {
                --open.len;
                count = 0;
            }
            from = o + olen;
        } else if (o >= 0 && (c < 0 || o < c)) {
            hv_IntsPush(&open, o);
            ++count;
            from = o + olen;
        } else {
            --count;
            if (count < 0) {
                stray = c;
                break;
            }
            --open.len;
            from = c + clen;
        }
    }
    IntT result = -1;
    if (count < 0)
        result = stray;
    else if (count > 0 && open.len > 0)
        result = open.val[0];
    hv_IntsFree(&open);
    return result;
}

StringT hv_StrSubstring(ConStringT text, IntT start, IntT end)
{
    text = hv_StrOrEmpty(text);
    IntT len = (IntT)F_StrLen(text);
    if (start < 0 || end < 0 || end <= start || start >= len)
        return hv_StrCopy("");
    if (end > len)
        end = len;
    StringT out = F_StrNew((UIntT)(end - start));
    if (out)
        memcpy(out, text + start, (size_t)(end - start));
    return out;
}

IntT hv_StrGetBalanced(ConStringT text, StringT *out, ConStringT opener, ConStringT closer)
{
    hv_StrAssign(out, "");
    if (!opener || !*opener || !closer || !*closer || !text)
        return 0;
    IntT olen = (IntT)F_StrLen(opener), clen = (IntT)F_StrLen(closer);
    if (strncmp(text, opener, (size_t)olen) != 0)
        return 0;
    IntT depth = 1, from = olen, o = -2, c = -2, len = (IntT)F_StrLen(text);
    for (IntT step = 0; step < BALANCED_MAX_STEPS; ++step) {
        /* Searched again only once passed (see the clause check). */
        if (o != -1 && o < from)
            o = hv_StrIndexOfIn(text, len, opener, from, 1);
        if (c != -1 && c < from)
            c = hv_StrIndexOfIn(text, len, closer, from, 1);
        if (o < 0 && c < 0)
            return 0;
        if (o >= 0 && (c < 0 || o < c)) {
            ++depth;
            from = o + olen;
        } else {
            --depth;
            from = c + clen;
            if (depth == 0) {
                StringT inner = hv_StrSubstring(text, olen, c);
                hv_StrFree(out);
                *out = inner;
                return 1;
            }
        }
    }
    return 0;
}

IntT hv_StrCutAtFirstOf(ConStringT text, StringT *out, const F_StringsT *stops, IntT exact)
{
    IntT first = -1;
    if (stops && stops->val)
        for (UIntT i = 0; i < stops->len; ++i) {
            IntT at = hv_StrIndexOf(text, stops->val[i], 0, exact);
            if (at >= 0 && (first < 0 || at < first))
                first = at;
        }
    StringT cut = first >= 0 ? hv_StrSubstring(text, 0, first) : hv_StrCopy(text);
    hv_StrFree(out);
    *out = cut;
    return first;
}

/* Calls piece() for every piece of the split rule; shared by both splits. */
typedef void (*piece_fn)(void *ctx, ConStringT start, UIntT n);

static void split_pieces(ConStringT text, ConStringT delimiter, piece_fn piece, void *ctx)
{
    if (!text || !*text)
        return;
    if (!delimiter || !*delimiter) {
        piece(ctx, text, F_StrLen(text));
        return;
    }
    size_t dlen = strlen(delimiter);
    ConStringT rest = text;
    while (*rest && strcmp(rest, hv_ERROR_STRING) != 0) {
        ConStringT hit = strstr(rest, delimiter);
        if (!hit) {
            piece(ctx, rest, (UIntT)strlen(rest));
            return;
        }
        piece(ctx, rest, (UIntT)(hit - rest));
        rest = hit + dlen;
    }
}

static void push_piece(void *ctx, ConStringT start, UIntT n)
{
    hv_StringsPushBytes((F_StringsT *)ctx, start, (IntT)n);
}

F_StringsT hv_StrSplitToList(ConStringT text, ConStringT delimiter)
{
    F_StringsT out = {0, NULL};
    hv_StringsInit(&out, 0, 0);
    split_pieces(text, delimiter, push_piece, &out);
    return out;
}

IntT hv_StrSplit(ConStringT text, ConStringT delimiter, F_StringsT *out)
{
    hv_StringsInit(out, 0, 1);
    if (!text || !delimiter || !*text)
        return 1;
    if (F_StrLen(text) > hv_STR_SPLIT_MAX)
        return 0;
    split_pieces(text, delimiter, push_piece, out);
    return 1;
}

void hv_StrTokenize(StringT text, ConStringT delimiters, F_StringsT *out)
{
    hv_StringsInit(out, 0, 1);
    if (!text || !*text)
        return;
    for (StringT tok = hv_StrTok(text, delimiters); tok; tok = hv_StrTok(NULL, delimiters))
        hv_StringsPush(out, tok);
}
