/*
 * wide_text.h -- the UTF-8 texts of the plug-in as the UTF-16 texts the
 * wide Win32 and C runtime calls take, and back.
 *
 * Windows' narrow calls would read a path in the ANSI code page, so a name
 * with a character outside it would open another file or none; every path,
 * command line and environment name goes through these instead.
 */
#ifndef HV_WIN32_WIDE_TEXT_H
#define HV_WIN32_WIDE_TEXT_H

#include <wchar.h>

/* A new UTF-16 copy of the UTF-8 text (released with free), or NULL when
 * text is NULL, is not valid UTF-8 (the last error then reads
 * ERROR_NO_UNICODE_TRANSLATION) or memory runs out. */
wchar_t *w32_Wide(const char *text);

/* The UTF-8 form of the UTF-16 text, in a new buffer from the platform
 * heap (F_Alloc, released with F_Free), with its byte length (without the
 * terminator) in *len when len is not NULL; NULL when memory runs out or
 * the text is not valid UTF-16. */
char *w32_Utf8(const wchar_t *text, unsigned *len);

#endif
