/*
 * runtime_files.cpp -- the runtime's file calls of platform/fapi_files.h
 * on Windows: the C runtime's wide stream calls (_wfopen) and the wide
 * Win32 file calls, each path converted from UTF-8 first.
 *
 * A path that is not valid UTF-8 names no file: each call fails on it as
 * on a path that does not exist.
 */
#include <stdio.h>
#include <stdlib.h>
#include <windows.h>

#include "platform/fapi_files.h"
#include "platform/win32/wide_text.h"

/* An F_RtFileT is the runtime's FILE: the pointer handed out is the
 * FILE's, under the platform's own type. */
static FILE *stream_of(F_RtFileT *file)
{
    return (FILE *)file;
}

F_RtFileT *F_RtFOpen(ConStringT path, ConStringT mode)
{
    wchar_t *wpath = w32_Wide(path);
    wchar_t *wmode = w32_Wide(mode);
    FILE *f = (wpath && wmode) ? _wfopen(wpath, wmode) : NULL;
    free(wpath);
    free(wmode);
    return (F_RtFileT *)f;
}

char *F_RtFGets(char *buffer, IntT size, F_RtFileT *file)
{
    if (!buffer || size <= 0 || !file)
        return NULL;
    return fgets(buffer, size, stream_of(file));
}

IntT F_RtFGetc(F_RtFileT *file)
{
    if (!file)
        return -1;
    int c = fgetc(stream_of(file));
    return c == EOF ? -1 : c;
}

IntT F_RtFPuts(ConStringT text, F_RtFileT *file)
{
    if (!text || !file)
        return -1;
    return fputs(text, stream_of(file)) < 0 ? -1 : 0;
}

UIntT F_RtFWrite(const void *buffer, UIntT size, UIntT nitems, F_RtFileT *file)
{
    if (!buffer || !file)
        return 0;
    return (UIntT)fwrite(buffer, size, nitems, stream_of(file));
}

IntT F_RtFEof(F_RtFileT *file)
{
    return file && feof(stream_of(file)) ? 1 : 0;
}

IntT F_RtFClose(F_RtFileT *file)
{
    if (!file)
        return -1;
    return fclose(stream_of(file)) == 0 ? 0 : -1;
}

UIntT F_RtGetFileAttributes(ConStringT path)
{
    wchar_t *wpath = w32_Wide(path);
    DWORD attributes = wpath ? GetFileAttributesW(wpath) : INVALID_FILE_ATTRIBUTES;
    free(wpath);
    return (UIntT)attributes;
}

BoolT F_RtCopyFile(ConStringT from, ConStringT to, BoolT failIfExists)
{
    wchar_t *wfrom = w32_Wide(from);
    wchar_t *wto = w32_Wide(to);
    BOOL done = (wfrom && wto) ? CopyFileW(wfrom, wto, failIfExists ? TRUE : FALSE) : FALSE;
    free(wfrom);
    free(wto);
    return done ? 1 : 0;
}

/* A read-only target is never replaced: Windows refuses it with
 * ERROR_ACCESS_DENIED, and the same refusal is made here before the call,
 * so that a runtime that would replace it (Wine's does) keeps the file. */
BoolT F_RtMoveFileEx(ConStringT from, ConStringT to, UIntT flags)
{
    wchar_t *wfrom = w32_Wide(from);
    wchar_t *wto = w32_Wide(to);
    DWORD wflags = (flags & F_RT_MOVEFILE_REPLACE_EXISTING) ? MOVEFILE_REPLACE_EXISTING : 0;
    BOOL done = FALSE;
    if (wfrom && wto) {
        DWORD target = GetFileAttributesW(wto);
        if ((wflags & MOVEFILE_REPLACE_EXISTING) && target != INVALID_FILE_ATTRIBUTES &&
            (target & FILE_ATTRIBUTE_READONLY))
            SetLastError(ERROR_ACCESS_DENIED);
        else
            done = MoveFileExW(wfrom, wto, wflags);
    }
    free(wfrom);
    free(wto);
    return done ? 1 : 0;
}

BoolT F_RtCreateDirectory(ConStringT path)
{
    wchar_t *wpath = w32_Wide(path);
    BOOL done = wpath ? CreateDirectoryW(wpath, NULL) : FALSE;
    free(wpath);
    return done ? 1 : 0;
}

IntT F_RtRemove(ConStringT path)
{
    wchar_t *wpath = w32_Wide(path);
    BOOL done = wpath ? DeleteFileW(wpath) : FALSE;
    free(wpath);
    return done ? 0 : -1;
}
