/*
 * utf8_text.h -- counting and cutting UTF-8 texts by characters and to
 * bytes, the numbered special characters, and straightening typographic
 * quotes.
 *
 * Layer: Common/text. Calls: platform, Common/text.
 *
 * A character is one well-formed UTF-8 sequence of one to four bytes; a
 * text that is not valid UTF-8 counts one character per byte. Characters
 * outside the Basic Multilingual Plane (four bytes) are taken, cut and
 * moved whole like any other.
 */
#ifndef HV_UTF8_TEXT_H
#define HV_UTF8_TEXT_H

#include "platform/fapi.h"
#include "Common/text/string_utility.h"

/* Characters of a valid text, else bytes; 0 for NULL or "". */
IntT hv_StrLenChars(ConStringT text);
/* New string with the first character (its first byte for invalid text);
 * "" for an empty text. */
StringT hv_StrFirstChar(ConStringT text);
/* Reverses the text by characters, each keeping its bytes' order. */
void hv_StrReverseChars(StringT *holder);
/* hv_StrTruncate counted in characters: a drop of 0 or more sets keep to
 * the count minus drop; keep <= 0 leaves a new ""; keep >= the count
 * changes nothing; otherwise the text is cut in place. */
void hv_StrTruncateChars(StringT *holder, IntT keep, IntT drop);
/* Removes the first n characters in place: n <= 0 changes nothing, n at
 * or past the count leaves a new "". */
void hv_StrChopLeftChars(StringT *holder, IntT n);
/* New string of characters [start, end), end cut to the text; "" when
 * start or end is negative, end <= start or start is at or past the
 * count. */
StringT hv_StrSubstringChars(ConStringT text, IntT start, IntT end);

/* Cutting a text to a number of bytes, for the fixed buffers and pieces
 * of the API: the cut moves back before the character it would split,
 * so no piece ever ends in half of one. A lone byte of a broken text that
 * looks like the inside of a character moves the cut back too. */
/* The bytes of text up to max, the cut made whole; 0 for NULL. */
IntT hv_Utf8CutLength(ConStringT text, IntT max);
/* Copies as much of text as fits into buf (size bytes, the terminator
 * included; nothing for a size below 1), cut whole. */
void hv_StrCopyCut(char *buf, IntT size, ConStringT text);

/* The numbered special characters. */
#define hv_CHAR_LEFT_DOUBLE_QUOTE 1
#define hv_CHAR_RIGHT_DOUBLE_QUOTE 2
#define hv_CHAR_LEFT_SINGLE_QUOTE 3
#define hv_CHAR_RIGHT_SINGLE_QUOTE 4
#define hv_CHAR_STRAIGHT_DOUBLE_QUOTE 5
#define hv_CHAR_STRAIGHT_SINGLE_QUOTE 6
#define hv_CHAR_LEGACY_RIGHT_QUOTE 7   /* the lone byte D5: not valid UTF-8 */
/* New string with the special character of code; "" for an unknown code. */
StringT hv_StrSpecialChar(IntT code);
/* Curly double marks become ", curly single marks '. The legacy byte D5
 * stays. The second argument has no effect. */
void hv_StrStraightenQuotes(StringT *holder, IntT unused);

#endif
