/*
 * date_time_env.h -- the library's services over the clock, the
 * environment and the host: date and time pieces, day and month names,
 * time stamps, a stopwatch, environment values, the per-user settings
 * folder, FrameMaker's version and interface language.
 *
 * Layer: Common/system. Calls: platform.
 *
 * Every string result is new and the caller's to release. Each date or
 * time piece reads the clock anew, so pieces taken one after another can
 * straddle a change of minute or day.
 */
#ifndef HV_DATE_TIME_ENV_H
#define HV_DATE_TIME_ENV_H

#include "platform/fapi.h"

/* Piece types of the date and time pieces. */
#define hv_PIECE_TWO_DIGITS 1
#define hv_PIECE_PLAIN 2
#define hv_PIECE_FULL_NAME 3
#define hv_PIECE_SHORT_NAME 4

/* Texts of the failures. */
#define hv_PIECE_ERROR "error"                       /* a type the piece does not offer */
#define hv_CLOCK_ERROR "_!plugin_error!_"            /* no local time */
#define hv_NAME_OUT_OF_RANGE "error, out of range"   /* day or month number */
#define hv_SETTINGS_FOLDER_ERROR "error"             /* hv_GetSettingsFolder failed */

/* Date and time pieces, each from one reading of the local time; every
 * piece gives hv_CLOCK_ERROR when the local time cannot be had. */
StringT hv_DateYear(IntT twoDigits);          /* "2019", or "19" with the flag */
StringT hv_DateMonth(IntT type);              /* types 1-4 */
StringT hv_DateDay(IntT type);                /* types 1-2 */
StringT hv_DateWeekday(IntT type);            /* types 3-4 */
/* Without the 24-hour flag the hour is on the 12-hour clock: 0 shows as
 * 12 (midnight is 12 AM) and 13 to 23 as 1 to 11. */
StringT hv_DateHour(IntT type, IntT hours24);
StringT hv_DateMinute(IntT type);
StringT hv_DateSecond(IntT type);
/* "AM"/"PM" for style 5, "am"/"pm" for any other; dotted: "A.M." ...
 * Hours 0 to 11 are AM and 12 to 23 PM (noon is 12 PM). */
StringT hv_DateAmPm(IntT style, IntT dotted);

/* Day 1-7 (1 = Sunday) and month 1-12 names, full or short. */
StringT hv_DayName(IntT day, IntT shortName);
StringT hv_MonthName(IntT month, IntT shortName);

/* Seconds since 2010-01-01 00:00 UTC, cut to 32 bits. */
IntT hv_SecondsSince2010(void);
/* Whole days since 1970-01-01 of the current time cut to 32 bits. */
IntT hv_DaysSince1970(void);

/* A number made from the file's modification time in UTC: years since
 * 1900 x 1296000 + month (0-11) x 108000 + day x 3600 + minute x 60 +
 * second (the hour does not enter it). 0 when the file cannot be opened
 * for reading, and for a path of 512 bytes or more (refused). */
IntT hv_FileTimeStamp(ConStringT path);

/* Stopwatch, in whole seconds; both values 0 at load. */
extern IntT hv_StopwatchStartTime;
extern IntT hv_StopwatchElapsed;
IntT hv_StopwatchStart(void);                 /* returns the start */
/* Elapsed := seconds when not 0, else the seconds since the start. */
IntT hv_StopwatchStop(IntT seconds);
IntT hv_StopwatchMinutes(void);               /* 0 for a negative elapsed time */
IntT hv_StopwatchSeconds(void);

/* A new copy of the variable's value; NULL when it is not set; "" when
 * the runtime's read fails. */
StringT hv_GetEnv(ConStringT name);
/* "%d" of FrameMaker's major version, or "%d.%d" with the minor. */
StringT hv_GetFmVersion(IntT withMinor);
/* The per-user settings folder under the variable's value (empty name:
 * "APPDATA"): "<value>\Adobe\FrameMaker\<version>\Tarnhollow", then
 * "\<sub-folder>" when one is given, then "\" with the trailing flag.
 * The version carries the minor part when FrameMaker's is not 0. Gives
 * hv_SETTINGS_FOLDER_ERROR when the variable is unset or empty, or when
 * the path would not fit the shared text buffer; callers test for it. */
StringT hv_GetSettingsFolder(ConStringT varName, ConStringT subFolder, IntT trailing);
/* The name of FrameMaker's interface language ("English" for any code
 * it does not know). */
StringT hv_GetFmLanguageName(void);

#endif
