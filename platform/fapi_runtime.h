/*
 * fapi_runtime.h -- the Windows C runtime's clock and environment calls,
 * as the plug-in reaches them (time, localtime_s, gmtime_s, _dupenv_s),
 * and the session properties of FrameMaker's version and language.
 *
 * The plug-in never calls the C library's own clock or environment
 * functions; these declarations are its only way to the runtime.
 */
#ifndef FAPI_RUNTIME_H
#define FAPI_RUNTIME_H

#include "platform/fapi_types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Seconds since 1970-01-01 00:00 UTC (the runtime's 64-bit time). */
typedef int64_t F_RtTimeT;

/* A broken-down time, as the runtime's struct tm. */
typedef struct F_RtTmT {
    IntT sec;      /* 0-59 */
    IntT min;      /* 0-59 */
    IntT hour;     /* 0-23 */
    IntT mday;     /* 1-31 */
    IntT mon;      /* 0-11 */
    IntT year;     /* years since 1900 */
    IntT wday;     /* 0-6, Sunday = 0 */
    IntT yday;     /* 0-365 */
    IntT isdst;
} F_RtTmT;

/* The current time; also stored in *out when out is not NULL. */
F_RtTimeT F_RtTime(F_RtTimeT *out);
/* Converts *t to local time (localtime_s) or UTC (gmtime_s) in *out.
 * 0 on success, non-zero when the conversion fails. */
IntT F_RtLocalTime(F_RtTmT *out, const F_RtTimeT *t);
IntT F_RtGmTime(F_RtTmT *out, const F_RtTimeT *t);

/* A file's status (_stat): its size and its times in seconds since 1970
 * UTC. 0 on success, non-zero when the path names nothing. */
typedef struct F_RtStatT {
    int64_t size;
    F_RtTimeT mtime;     /* last modification */
    F_RtTimeT atime;
    F_RtTimeT ctime;
} F_RtStatT;
IntT F_RtStat(ConStringT path, F_RtStatT *out);

/* The duplicating environment read (_dupenv_s): 0 on success with *value
 * a new copy of the variable's value (released with F_Free) or NULL when
 * the variable is not set; non-zero when the read fails, *value NULL.
 * Names are matched without regard to case, as Windows does. len, when
 * not NULL, receives the value's size with its terminator (0 when unset). */
IntT F_RtDupEnv(StringT *value, UIntT *len, ConStringT name);

/* Session properties. */
#define FP_Language 577        /* int: FrameMaker's interface language code */

#ifdef __cplusplus
}
#endif

#endif
