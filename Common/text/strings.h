/*
 * strings.h -- the string type's core operations: making, releasing,
 * comparing and editing StringT through its holder.
 *
 * Layer: Common/text. Calls: platform.
 *
 * Ownership: every returned StringT is new and the caller's to release.
 * Only a holder passed by address is ever edited or released. Lengthening
 * edits, and every edit that leaves the text empty, put a new buffer in
 * the holder and release the old one; shortening edits that leave text
 * cut in place and keep the holder's pointer. A NULL string reads as "".
 */
#ifndef HV_STRINGS_H
#define HV_STRINGS_H

#include "platform/fapi.h"
#include "Common/text/string_utility.h"

/* The text, or "" for NULL: how the module reads a string it did not
 * check. Inline, because the string operations call it on every
 * argument. */
static inline ConStringT hv_StrOrEmpty(ConStringT text)
{
    return text ? text : "";
}

/* A new copy of the text; a NULL text gives a new "". */
StringT hv_StrCopy(ConStringT text);
/* Releases the held string and leaves the holder NULL; twice is harmless. */
void hv_StrFree(StringT *holder);
/* The holder receives a copy of text (made before the old string goes, so
 * text may be the holder's own string); a NULL text leaves it NULL.
 * Returns the stored string. */
StringT hv_StrAssign(StringT *holder, ConStringT text);
/* The target receives a copy of the source's string (NULL stays NULL);
 * with move exactly 1 the source holder is then released. The same holder
 * as source and target changes nothing. */
void hv_StrCopyTo(StringT *source, StringT *target, IntT move);

IntT hv_StrEquals(ConStringT a, ConStringT b);
IntT hv_StrEqualsNoCase(ConStringT a, ConStringT b);
IntT hv_StrDiffers(ConStringT a, ConStringT b);
/* 1 for NULL, "" and the empty-or-error sentinel. */
IntT hv_StrIsEmpty(ConStringT text);
/* 1 for NULL, "" and spaces only (0x20); a tab or the sentinel is not. */
IntT hv_StrIsBlank(ConStringT text);
/* In place: each ASCII capital to its small letter, every other byte (UTF-8
 * sequences too) as it is, so that keys compare byte for byte. */
void hv_StrLowerAscii(StringT text);
/* Compares with the exact flag: non-zero byte for byte, 0 ignoring ASCII
 * case. */
IntT hv_StrEqualsFlag(ConStringT a, ConStringT b, IntT exact);

/* Appends text unless it is empty (hv_StrIsEmpty). */
void hv_StrAppend(StringT *holder, ConStringT text);
/* hv_StrAppend of each of the five texts that is not NULL, in order. */
void hv_StrAppendMany(StringT *holder, ConStringT t1, ConStringT t2, ConStringT t3,
                      ConStringT t4, ConStringT t5);
/* Puts text in front unless it is empty. */
void hv_StrPrepend(StringT *holder, ConStringT text);
/* The text (or, when it is empty, the number in decimal) followed by the
 * old text; the result is cut to 1,023 bytes at a character boundary. */
void hv_StrPrefixWith(StringT *holder, ConStringT text, IntT number);

/* Keeps the first keep bytes; a drop of 0 or more first sets keep to
 * length minus drop. keep <= 0 leaves a new ""; keep >= length changes
 * nothing. */
void hv_StrTruncate(StringT *holder, IntT keep, IntT drop);
/* 0 < n < length drops n bytes in place; n == length leaves a new "";
 * n <= 0 or n > length changes nothing. */
void hv_StrDropLeft(StringT *holder, IntT n);
/* n <= 0 changes nothing; n >= length leaves a new ""; else drops n bytes
 * in place. */
void hv_StrChopLeft(StringT *holder, IntT n);
/* Removes leading, then trailing spaces (0x20 only) in place. */
void hv_StrTrim(StringT *holder);
void hv_StrStrip(StringT *holder);

#endif
