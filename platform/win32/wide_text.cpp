/*
 * wide_text.cpp -- UTF-8 to UTF-16 and back, over MultiByteToWideChar and
 * WideCharToMultiByte, refusing invalid input rather than replacing it: a
 * path with a replaced character names another file.
 */
#include "platform/win32/wide_text.h"

#include <stdlib.h>
#include <windows.h>

#include "platform/fapi_strings.h"

wchar_t *w32_Wide(const char *text)
{
    if (!text)
        return NULL;
    int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text, -1, NULL, 0);
    if (n <= 0)
        return NULL;
    wchar_t *wide = (wchar_t *)malloc((size_t)n * sizeof(wchar_t));
    if (!wide) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return NULL;
    }
    if (MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text, -1, wide, n) != n) {
        free(wide);
        return NULL;
    }
    return wide;
}

char *w32_Utf8(const wchar_t *text, unsigned *len)
{
    if (!text)
        return NULL;
    int n = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, -1, NULL, 0, NULL, NULL);
    if (n <= 0)
        return NULL;
    char *out = (char *)F_Alloc((UIntT)n, NO_DSE);
    if (!out)
        return NULL;
    if (WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, -1, out, n, NULL, NULL) != n) {
        F_Free(out);
        return NULL;
    }
    if (len)
        *len = (unsigned)(n - 1);
    return out;
}
