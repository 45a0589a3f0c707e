/*
 * string_edit.h -- editing texts through their holder: replacing
 * everywhere, by range and by pairs outside quoted literals, stripping
 * affixes, ellipses, escapes, line breaks, masking quoted literals,
 * unique names and word wrapping.
 *
 * Layer: Common/text. Calls: platform, Common/text.
 *
 * Ownership as for every holder edit: a lengthening edit (and one that
 * leaves the text empty) puts a new string in the holder; the old one is
 * released. Byte cuts never split a UTF-8 character.
 */
#ifndef HV_STRING_EDIT_H
#define HV_STRING_EDIT_H

#include "platform/fapi.h"

/* Replaces every occurrence left to right without overlap; returns the
 * position (in the text before the call) of the first, or -1. An empty
 * find changes nothing; an empty replacement (NULL, "" or the sentinel)
 * deletes. */
IntT hv_StrReplaceAll(StringT *holder, ConStringT find, ConStringT replacement, IntT exact);
/* The same byte for byte in fixed buffers: text and result of up to
 * 2,063 bytes, find and replacement of up to 127. A NULL or empty text or
 * find, a NULL replacement, or anything over a limit gives -1 and no
 * change. A text equal to find becomes the replacement (result 0). */
#define hv_STR_FIXED_TEXT_MAX 2063
#define hv_STR_FIXED_FIND_MAX 127
IntT hv_StrReplaceAllFixed(StringT *holder, ConStringT find, ConStringT replacement);
/* Replaces bytes [start, end) by text (start == end inserts) and returns
 * 1; 0 and no change when start or end is negative or past the length,
 * end < start, or the result would pass 4,095 bytes. Formats in the
 * shared text buffer. */
IntT hv_StrReplaceRange(StringT *holder, ConStringT text, IntT start, IntT end);
/* Replaces every occurrence of finds[i] by replacements[i], pair after
 * pair; without insideLiterals occurrences that touch a quoted literal
 * (straight or curly quotes) are left alone. Returns the occurrences
 * replaced, or -1 when the lists differ in count. Results are limited to
 * 4,095 bytes: a pair that would pass it is left out. */
IntT hv_StrReplacePairs(StringT *holder, const F_StringsT *finds, const F_StringsT *replacements,
                        IntT insideLiterals);
/* kind 1 prefix, 2 suffix; 1 when the affix was removed (in place). 0 for
 * a NULL or empty text or affix, or an affix longer than the text. */
IntT hv_StrStripAffix(StringT *holder, ConStringT affix, IntT kind, IntT exact);
/* A text longer than maximum bytes becomes its first maximum bytes and
 * "...", or with fromEnd exactly 1 "..." and its last maximum bytes; cut
 * at whole characters, so a few bytes fewer may be kept. */
void hv_StrEllipsize(StringT *holder, IntT maximum, IntT fromEnd);
/* Backslash-n, -r, -t, -b, -f, -v become their control characters (in
 * that order) and backslash-0 is deleted; 1 when anything changed. */
IntT hv_StrUnescape(StringT *holder);
/* Every CR LF, LF CR, lone CR and lone LF becomes lineBreak (NULL or ""
 * removes them). */
void hv_StrNormalizeLineBreaks(StringT *holder, ConStringT lineBreak);
/* Every byte inside quoted literals becomes mask; the quotes stay, and so
 * do the text's length and positions (a curly quote keeps its 3 bytes).
 * Nothing happens unless a flag is set and mask is exactly one byte. A
 * literal runs to the next quote of its kind, or to the end. Masking
 * stops, with an alert, after 10,000 literals; the rest stays as it was. */
void hv_XOutLiterals(StringT *holder, ConStringT mask, IntT singleQuotes, IntT doubleQuotes);
/* Per byte of text, 1 inside a quoted literal (as hv_XOutLiterals masks)
 * and 0 elsewhere: a new array of len bytes the caller frees with F_Free,
 * NULL for an empty text. */
UByteT *hv_LiteralMap(ConStringT text, IntT singleQuotes, IntT doubleQuotes);
/* When the name is in names (byte for byte), changes it into one that is
 * not: style 1 overwrites its last letters with a counter A..Z, AA, ...
 * (at most maximum tries, never longer than the name); style 2 appends
 * 1, 2, ... up to maximum + 1. 1 when changed, else 0 and no change. */
IntT hv_StrMakeUnique(StringT *holder, const F_StringsT *names, IntT style, IntT maximum);
/* out (released first) receives text in lines of at most width bytes,
 * broken at line feeds, else at the last space (dropped), else cut hard
 * at a character boundary; empty lines are kept. A width below 1 breaks
 * at line feeds only. */
void hv_StrWordWrap(F_StringsT *out, ConStringT text, IntT width);

#endif
