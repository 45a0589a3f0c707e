/*
 * fapi_strings.h -- FrameMaker's utility layer for byte strings, memory,
 * formatted printing and UTF-8 text.
 *
 * F_StrICmp folds ASCII letters only, byte by byte. F_Sprintf is bounded
 * by the size it is given and always terminates the buffer; it prints and
 * F_StrAlphaToReal reads numbers with a "." whatever the user's locale.
 */
#ifndef FAPI_STRINGS_H
#define FAPI_STRINGS_H

#include <stdarg.h>
#include "platform/fapi_types.h"

#ifdef __cplusplus
extern "C" {
#endif

#if defined(__GNUC__)
#define FAPI_PRINTF(f, a) __attribute__((format(printf, f, a)))
#else
#define FAPI_PRINTF(f, a)
#endif

/* Memory on the platform heap; strings and lists are released with it. */
PtrT F_Alloc(UIntT size, IntT flags);
PtrT F_Calloc(UIntT count, UIntT size, IntT flags);
PtrT F_Realloc(PtrT p, UIntT size, IntT flags);
void F_Free(PtrT p);
#define NO_DSE 0
#define DSE 1

/* Byte strings. A NULL argument is read as "". */
StringT F_StrCopyString(ConStringT s);         /* new heap copy; NULL for NULL */
UIntT F_StrLen(ConStringT s);
IntT F_StrCmp(ConStringT a, ConStringT b);     /* <0, 0, >0 */
IntT F_StrICmp(ConStringT a, ConStringT b);    /* ASCII folding only */
IntT F_StrICmpN(ConStringT a, ConStringT b, UIntT n);
BoolT F_StrEqual(ConStringT a, ConStringT b);
BoolT F_StrIEqual(ConStringT a, ConStringT b);
StringT F_StrNew(UIntT len);                   /* len+1 zeroed bytes */
void F_StrCpy(StringT dst, ConStringT src);
void F_StrCpyN(StringT dst, ConStringT src, UIntT size);  /* bounded, terminated */
void F_StrCat(StringT dst, ConStringT src);
void F_StrCatN(StringT dst, ConStringT src, UIntT size);  /* bounded, terminated */
StringT F_StrChr(StringT s, IntT c);
StringT F_StrRChr(StringT s, IntT c);
BoolT F_StrPrefix(ConStringT s, ConStringT prefix);
BoolT F_StrSuffix(ConStringT s, ConStringT suffix);
BoolT F_StrIPrefix(ConStringT s, ConStringT prefix);
BoolT F_StrIsEmpty(ConStringT s);
void F_StrTrunc(StringT s, UIntT len);
void F_StrStripLeadingSpaces(StringT s);
void F_StrStripTrailingSpaces(StringT s);
IntT F_StrAlphaToInt(ConStringT s);            /* "C" locale; overflow saturates */
RealT F_StrAlphaToReal(ConStringT s);          /* "C" locale */

/* Bounded formatting: writes at most size bytes, the NUL included.
 * Returns the length the full text would have had. */
IntT F_Sprintf(StringT buf, UIntT size, ConStringT format, ...) FAPI_PRINTF(3, 4);
IntT F_Vsprintf(StringT buf, UIntT size, ConStringT format, va_list ap);
/* FrameMaker's console. A NULL channel means the console window. */
IntT F_Printf(ChannelT channel, ConStringT format, ...) FAPI_PRINTF(2, 3);

/* Character encodings. After F_FdeInitFontEncs("UTF-8") every string is
 * UTF-8 and these measure and cut it by character. */
IntT F_FontEncId(ConStringT encodingName);     /* id, or -1 when unknown */
#define FV_ENC_UTF8_ID 4   /* ours: the id F_FontEncId gives UTF-8 here */
IntT F_StrLenEnc(ConStringT s, IntT encId);    /* characters; -1 when invalid */
/* Cuts s to at most n characters, never inside one. */
void F_StrTruncEnc(StringT s, IntT n, IntT encId);

/* Metrics. */
MetricT F_MetricMake(RealT points);
RealT F_MetricFloat(MetricT m);

#ifdef __cplusplus
}
#endif

#endif
