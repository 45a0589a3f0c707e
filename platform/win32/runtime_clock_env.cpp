/*
 * runtime_clock_env.cpp -- the runtime's clock, file status and
 * environment calls of platform/fapi_runtime.h on Windows: the C
 * runtime's 64-bit time calls, _wstat64 and GetEnvironmentVariableW.
 */
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <time.h>
#include <windows.h>

#include "platform/fapi_runtime.h"
#include "platform/fapi_strings.h"
#include "platform/win32/wide_text.h"

F_RtTimeT F_RtTime(F_RtTimeT *out)
{
    F_RtTimeT now = (F_RtTimeT)_time64(NULL);
    if (out)
        *out = now;
    return now;
}

static void copy_tm(F_RtTmT *out, const struct tm *tm)
{
    out->sec = tm->tm_sec;
    out->min = tm->tm_min;
    out->hour = tm->tm_hour;
    out->mday = tm->tm_mday;
    out->mon = tm->tm_mon;
    out->year = tm->tm_year;
    out->wday = tm->tm_wday;
    out->yday = tm->tm_yday;
    out->isdst = tm->tm_isdst;
}

/* The time broken down by the runtime's conversion (local or UTC). */
static IntT broken_down(F_RtTmT *out, const F_RtTimeT *t, errno_t (*convert)(struct tm *, const __time64_t *))
{
    if (!out || !t)
        return EINVAL;
    __time64_t when = (__time64_t)*t;
    struct tm tm;
    errno_t e = convert(&tm, &when);
    if (e)
        return e;
    copy_tm(out, &tm);
    return 0;
}

IntT F_RtLocalTime(F_RtTmT *out, const F_RtTimeT *t)
{
    return broken_down(out, t, _localtime64_s);
}

IntT F_RtGmTime(F_RtTmT *out, const F_RtTimeT *t)
{
    return broken_down(out, t, _gmtime64_s);
}

IntT F_RtStat(ConStringT path, F_RtStatT *out)
{
    if (!out)
        return -1;
    wchar_t *wpath = w32_Wide(path);
    struct _stat64 st;
    int r = wpath ? _wstat64(wpath, &st) : -1;
    free(wpath);
    if (r != 0)
        return -1;
    out->size = (int64_t)st.st_size;
    out->mtime = (F_RtTimeT)st.st_mtime;
    out->atime = (F_RtTimeT)st.st_atime;
    out->ctime = (F_RtTimeT)st.st_ctime;
    return 0;
}

/* The variable's value is read from the process's environment block, as
 * _wdupenv_s reads it, by GetEnvironmentVariableW: names match without
 * regard to case, and a value holds any character, whatever the ANSI code
 * page. The value may change between the size asked and the copy (another
 * thread setting it), so the read is retried while it grows. */
IntT F_RtDupEnv(StringT *value, UIntT *len, ConStringT name)
{
    if (!value)
        return EINVAL;
    *value = NULL;
    if (len)
        *len = 0;
    wchar_t *wname = w32_Wide(name);
    if (!wname)
        return EINVAL;
    DWORD size = 256;
    wchar_t *buffer = NULL;
    IntT result = 0;
    for (;;) {
        wchar_t *bigger = (wchar_t *)realloc(buffer, (size_t)size * sizeof(wchar_t));
        if (!bigger) {
            result = ENOMEM;
            break;
        }
        buffer = bigger;
        SetLastError(ERROR_SUCCESS);
        DWORD n = GetEnvironmentVariableW(wname, buffer, size);
        if (n == 0 && GetLastError() == ERROR_ENVVAR_NOT_FOUND)
            break;                       /* not set: 0 and no value */
        if (n < size) {                  /* the whole value, terminated */
            unsigned bytes = 0;
            buffer[n] = L'\0';
            *value = w32_Utf8(buffer, &bytes);
            if (!*value)
                result = ENOMEM;
            else if (len)
                *len = bytes + 1;
            break;
        }
        size = n;                        /* the size it needs, terminator included */
    }
    free(buffer);
    free(wname);
    return result;
}
