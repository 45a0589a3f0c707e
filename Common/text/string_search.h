/*
 * string_search.h -- looking into texts and taking them apart: forward and
 * backward search, prefix and suffix tests, substrings, balanced
 * delimiters, clause checks, splitting into lists and small tests.
 *
 * Layer: Common/text. Calls: platform, Common/text.
 *
 * Positions and lengths are bytes, 0-based; "not found" is -1. A NULL text
 * reads as "". The searches serve texts of up to 10,000 bytes (names,
 * values, paths, XPath expressions); the loop guards below are sized so
 * that they never fire on texts within that limit.
 */
#ifndef HV_STRING_SEARCH_H
#define HV_STRING_SEARCH_H

#include "platform/fapi.h"

/* First occurrence at or after start (negative start reads 0), by the
 * exact flag. An empty find is found at start unless start is past the
 * end. */
IntT hv_StrIndexOf(ConStringT text, ConStringT find, IntT start, IntT exact);
/* The same in a text whose length len the caller knows, for scans that
 * search one text again and again. */
IntT hv_StrIndexOfIn(ConStringT text, IntT len, ConStringT find, IntT start, IntT exact);
/* Last occurrence that begins at or before limit (limit <= 0: the whole
 * text); occurrences may overlap. Meeting more than 10,001 occurrences
 * alerts "Endless loop in hv_StrRIndexOf! ..." and gives -1. */
IntT hv_StrRIndexOf(ConStringT text, ConStringT find, IntT limit, IntT exact);
/* 0 when text or prefix is empty (NULL, "" or the sentinel) or the prefix
 * is longer. */
IntT hv_StrStartsWith(ConStringT text, ConStringT prefix, IntT exact);
IntT hv_StrEndsWith(ConStringT text, ConStringT suffix, IntT exact);
/* Byte for byte; an empty part matches every text. */
IntT hv_StrStartsAndEndsWith(ConStringT text, ConStringT part);
/* New list of every position of find, left to right without overlap, byte
 * for byte. An empty find gives an empty list. The last argument has no
 * effect. */
F_IntsT hv_StrFindAll(ConStringT text, ConStringT find, IntT unused);
/* 1 for a decimal integer within 32 bits: 7, -7, 007, -007, 0 to
 * 0000000000 and -2147483648; not -0, eleven zeros, +7, 7.0, blanks or
 * overflow. */
IntT hv_StrIsInteger(ConStringT text);
/* 1 when the first byte is a, e, i, o or u in either case. */
IntT hv_StrStartsWithVowel(ConStringT text);
/* The decimal digit at position (1 = leftmost) of number; -1 when position
 * < 1 or number < 10^(position-1), so 0 and negatives always give -1. */
IntT hv_IntNthDigit(IntT number, IntT position);
/* -1 when every opener is closed (byte for byte; an empty text or an empty
 * opener or closer gives -1); else the position of the earliest opener
 * left open, or of the first closer without an opener. Equal opener and
 * closer toggle. A scan stopped after 10,000 delimiters alerts and is
 * judged on the state reached. */
IntT hv_StrClausesAreTerminated(ConStringT text, ConStringT opener, ConStringT closer);

/* New string of bytes [start, end), end cut to the length; "" when start
 * or end is negative, end <= start or start is at or past the length. */
StringT hv_StrSubstring(ConStringT text, IntT start, IntT end);
/* When text begins with opener, out receives the text between it and its
 * matching closer (nesting counted) and the result is 1; otherwise, with
 * no matching closer, or after 100,001 steps, out receives "" and 0
 * (silently). out's old string is released. */
IntT hv_StrGetBalanced(ConStringT text, StringT *out, ConStringT opener, ConStringT closer);
/* out receives the text before the earliest occurrence of any stop text
 * and the result is its length; with none, a copy of the text and -1. An
 * empty stop text occurs at 0. out's old string is released. */
IntT hv_StrCutAtFirstOf(ConStringT text, StringT *out, const F_StringsT *stops, IntT exact);
/* New list of the pieces between delimiters (byte for byte): empty pieces
 * kept, a trailing delimiter adds none, an empty text gives an empty
 * list, a NULL or "" delimiter the whole text; scanning stops when the
 * rest is empty or exactly the sentinel. No length limit: peer messages
 * of any size split safely. */
F_StringsT hv_StrSplitToList(ConStringT text, ConStringT delimiter);
/* The same pieces into out (released first), for texts of up to 2,063
 * bytes: a NULL text or delimiter or an empty text gives an empty list;
 * a longer text is refused (empty list, result 0). Result 1 otherwise. */
#define hv_STR_SPLIT_MAX 2063
IntT hv_StrSplit(ConStringT text, ConStringT delimiter, F_StringsT *out);
/* out (released first) receives the platform tokenizer's tokens: runs of
 * delimiter bytes separate them, no empty tokens. text is CUT UP (the
 * tokenizer writes terminators into it), and no other tokenizing may
 * interleave. */
void hv_StrTokenize(StringT text, ConStringT delimiters, F_StringsT *out);

#endif
