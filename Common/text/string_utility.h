/*
 * string_utility.h -- the byte-string and UTF-8 calls the module needs
 * beside FrameMaker's utility layer, which has none of them: formatting
 * into a new string, searching, tokenizing, bounded comparison, checked
 * number reading, UTF-8 validity and cutting.
 *
 * Layer: Common/text. Calls: platform (F_Vsprintf, F_Alloc, F_StrLen).
 *
 * A NULL string argument reads as "", as the utility layer's do.
 */
#ifndef HV_STRING_UTILITY_H
#define HV_STRING_UTILITY_H

#include <stdarg.h>

#include "platform/fapi.h"

/* A new string formatted from the arguments, however long (released with
 * F_Free); a new "" when the format cannot be printed, NULL only when
 * memory runs out. */
StringT hv_StrPrintNew(ConStringT format, ...) FAPI_PRINTF(1, 2);

/* The first place of find in s (s itself for an empty find); NULL when
 * it is not there or s is NULL. */
StringT hv_StrStr(StringT s, ConStringT find);

/* strtok: the next token of s (or, for NULL, of the text the last call
 * stopped in) between bytes of delims, terminated in place; NULL when no
 * token is left. It keeps its place between calls, so only one text may
 * be tokenized at a time, on FrameMaker's thread. */
StringT hv_StrTok(StringT s, ConStringT delims);

/* Compares at most the first n bytes: -1, 0 or 1; 0 for n <= 0. */
IntT hv_StrNCmp(ConStringT a, ConStringT b, IntT n);

/* 1 and the number in *out (when out is not NULL) when s is a whole
 * decimal int: optional leading white space, an optional sign, digits,
 * nothing after them, within IntT's range; 0 otherwise, *out unchanged. */
IntT hv_StrAlphaToIntChecked(ConStringT s, IntT *out);

/* Whether s is well-formed UTF-8 (no overlong form, no surrogate, nothing
 * past U+10FFFF); NULL and "" are. */
BoolT hv_StrIsValidUTF8(ConStringT s);

/* The byte length of the longest start of s that ends at a character's
 * end and holds at most maxBytes bytes (stray bytes count one each);
 * 0 for NULL or maxBytes <= 0. */
IntT hv_StrUTF8FitBytes(ConStringT s, IntT maxBytes);

#endif
