/*
 * date_time_env.cpp -- date and time pieces, names, time stamps, the
 * stopwatch, environment values and the settings folder (see
 * date_time_env.h).
 */
#include "Common/system/date_time_env.h"

#include "Common/system/paths.h"
#include "Common/text/library_state.h"
#include "Common/text/strings.h"

// Both hold whole seconds read from hv_SecondsSince2010; only hv_StopwatchStart sets the start,
// and only start (to 0) and stop set the elapsed time.
IntT hv_StopwatchStartTime = 0;
IntT hv_StopwatchElapsed = 0;

/* The runtime's clock calls, one wrapper each. */
static F_RtTimeT rt_time(void) { return F_RtTime(NULL); }
static IntT rt_localtime(F_RtTmT *out, const F_RtTimeT *t) { return F_RtLocalTime(out, t); }
static IntT rt_gmtime(F_RtTmT *out, const F_RtTimeT *t) { return F_RtGmTime(out, t); }
static IntT rt_stat(ConStringT path, F_RtStatT *out) { return F_RtStat(path, out); }

// Paths of this length or more are refused before the copy, so the copy always has room for its
// terminator.
#define TIME_STAMP_PATH_MAX 512

// Index 0 is Sunday, the order of tm.wday, so hv_DayName's 1-based day minus one picks the same
// day.
static const char *const day_names[7] = {"Sunday", "Monday", "Tuesday", "Wednesday",
                                         "Thursday", "Friday", "Saturday"};
static const char *const month_names[12] = {"January", "February", "March", "April",
                                            "May", "June", "July", "August",
                                            "September", "October", "November", "December"};

/* The current local time; 0 when it cannot be had. */
static IntT local_now(F_RtTmT *tm)
{
    F_RtTimeT now = rt_time();
    // The conversion reports success as 0; this turns it into the 1-for-success flag that each
    // piece tests before reading the fields.
    return rt_localtime(tm, &now) == 0;
}

static StringT number_text(ConStringT format, IntT n)
{
    // 32 bytes hold any 32-bit number in either format, sign included.
    char buf[32];
    F_Sprintf(buf, sizeof buf, format, (int)n);
    return hv_StrCopy(buf);
}

/* A numeric piece by type: 1 two digits, 2 plain, else "error". */
static StringT numeric_piece(IntT value, IntT type)
{
    // Example: 7 with type 1 gives "07" and with type 2 gives "7"; the name types 3 and 4 give
    // "error" here.
    if (type == hv_PIECE_TWO_DIGITS)
        return number_text("%02d", value);
    if (type == hv_PIECE_PLAIN)
        return number_text("%d", value);
    return hv_StrCopy(hv_PIECE_ERROR);
}

StringT hv_DateYear(IntT twoDigits)
{
    F_RtTmT tm;
    if (!local_now(&tm))
        return hv_StrCopy(hv_CLOCK_ERROR);
    // The runtime counts years from 1900; dropping two characters from the left turns "2019" into
    // "19".
    StringT year = number_text("%d", tm.year + 1900);
    if (twoDigits)
        hv_StrDropLeft(&year, 2);
    return year;
}

StringT hv_DateMonth(IntT type)
{
    F_RtTmT tm;
    if (!local_now(&tm))
        return hv_StrCopy(hv_CLOCK_ERROR);
    // The runtime's month runs 0 to 11, so one is added for both names and numbers: tm.mon 2 is
    // March, shown as "03" with type 1.
    if (type == hv_PIECE_FULL_NAME || type == hv_PIECE_SHORT_NAME)
        return hv_MonthName(tm.mon + 1, type == hv_PIECE_SHORT_NAME);
    return numeric_piece(tm.mon + 1, type);
}

StringT hv_DateDay(IntT type)
{
    F_RtTmT tm;
    if (!local_now(&tm))
        return hv_StrCopy(hv_CLOCK_ERROR);
    return numeric_piece(tm.mday, type);
}

StringT hv_DateWeekday(IntT type)
{
    F_RtTmT tm;
    if (!local_now(&tm))
        return hv_StrCopy(hv_CLOCK_ERROR);
    // The weekday offers only names; tm.wday 0 is Sunday, so adding one gives hv_DayName's day 1.
    if (type == hv_PIECE_FULL_NAME || type == hv_PIECE_SHORT_NAME)
        return hv_DayName(tm.wday + 1, type == hv_PIECE_SHORT_NAME);
    return hv_StrCopy(hv_PIECE_ERROR);
}

StringT hv_DateHour(IntT type, IntT hours24)
{
    F_RtTmT tm;
    if (!local_now(&tm))
        return hv_StrCopy(hv_CLOCK_ERROR);
    IntT hour = tm.hour;
    // Example: tm.hour 0 shows as 12, 12 stays 12 and 15 becomes 3; with the 24-hour flag they
    // stay 0, 12 and 15.
    if (!hours24) {
        if (hour == 0)
            hour = 12;
        else if (hour > 12)
            hour -= 12;
    }
    return numeric_piece(hour, type);
}

StringT hv_DateMinute(IntT type)
{
    F_RtTmT tm;
    if (!local_now(&tm))
        return hv_StrCopy(hv_CLOCK_ERROR);
    return numeric_piece(tm.min, type);
}

StringT hv_DateSecond(IntT type)
{
    F_RtTmT tm;
    if (!local_now(&tm))
        return hv_StrCopy(hv_CLOCK_ERROR);
    return numeric_piece(tm.sec, type);
}

StringT hv_DateAmPm(IntT style, IntT dotted)
{
    F_RtTmT tm;
    if (!local_now(&tm))
        return hv_StrCopy(hv_CLOCK_ERROR);
    IntT pm = tm.hour >= 12;
    // The table is indexed [capitals][dotted][pm], so 14:00 with style 5 and dotted gives "P.M.".
    IntT upper = style == 5;
    static const char *const texts[2][2][2] = {
        /* lower */ {{"am", "pm"}, {"a.m.", "p.m."}},
        /* upper */ {{"AM", "PM"}, {"A.M.", "P.M."}},
    };
    return hv_StrCopy(texts[upper][dotted ? 1 : 0][pm]);
}

StringT hv_DayName(IntT day, IntT shortName)
{
    // A number outside 1 to 7 gives the range error text and never reads the table.
    if (day < 1 || day > 7)
        return hv_StrCopy(hv_NAME_OUT_OF_RANGE);
    StringT name = hv_StrCopy(day_names[day - 1]);
    // A short name is the full name cut to three by hv_StrTruncate, as "Wednesday" to "Wed".
    if (shortName)
        hv_StrTruncate(&name, 3, -1);
    return name;
}

StringT hv_MonthName(IntT month, IntT shortName)
{
    if (month < 1 || month > 12)
        return hv_StrCopy(hv_NAME_OUT_OF_RANGE);
    StringT name = hv_StrCopy(month_names[month - 1]);
    if (shortName)
        hv_StrTruncate(&name, 3, -1);
    return name;
}

IntT hv_SecondsSince2010(void)
{
    return (IntT)(rt_time() - 1262304000);
}

IntT hv_DaysSince1970(void)
{
    return (IntT)rt_time() / 86400;
}

IntT hv_FileTimeStamp(ConStringT path)
{
    char buf[TIME_STAMP_PATH_MAX];
    // The length is tested before the copy, so a long path is refused rather than cut short into
    // the name of another file.
    if (F_StrLen(path) >= TIME_STAMP_PATH_MAX || !hv_FileExists(path))
        return 0;
    F_StrCpyN(buf, path, sizeof buf);
    F_RtStatT st;
    F_RtTmT tm;
    if (rt_stat(buf, &st) != 0 || rt_gmtime(&tm, &st.mtime) != 0)
        return 0;
    // Example: day 5 at 10:07:03 adds 18000 + 420 + 3 = 18423 to the year and month terms; any
    // other hour of that day gives the same number.
    return tm.year * 1296000 + tm.mon * 108000 + tm.mday * 3600 + tm.min * 60 + tm.sec;
}

IntT hv_StopwatchStart(void)
{
    hv_StopwatchStartTime = hv_SecondsSince2010();
    hv_StopwatchElapsed = 0;
    return hv_StopwatchStartTime;
}

IntT hv_StopwatchStop(IntT seconds)
{
    // A non-zero argument replaces the measurement outright; 0 measures from the last start.
    hv_StopwatchElapsed = seconds != 0 ? seconds : hv_SecondsSince2010() - hv_StopwatchStartTime;
    return hv_StopwatchElapsed;
}

IntT hv_StopwatchMinutes(void)
{
    IntT minutes = 0;
    // Whole minutes are counted by subtraction: 125 seconds gives 2, and hv_StopwatchSeconds then
    // gives 125 - 120 = 5.
    for (IntT rest = hv_StopwatchElapsed; rest >= 60; rest -= 60)
        ++minutes;
    return minutes;
}

IntT hv_StopwatchSeconds(void)
{
    return hv_StopwatchElapsed - 60 * hv_StopwatchMinutes();
}

StringT hv_GetEnv(ConStringT name)
{
    StringT value = NULL;
    // A non-zero return is a failed read: any buffer left behind is released and "" returned, so
    // NULL below means only that the variable is unset.
    if (F_RtDupEnv(&value, NULL, name) != 0) {
        if (value)
            F_Free(value);
        return hv_StrCopy("");
    }
    if (!value)
        return NULL;
    // The value is copied into the library's own string and the runtime's buffer released, so
    // callers release the result like every other string here.
    StringT copy = hv_StrCopy(value);
    F_Free(value);
    return copy;
}

StringT hv_GetFmVersion(IntT withMinor)
{
    IntT major = F_ApiGetInt(FV_SessionId, FV_SessionId, FP_VersionMajor);
    // The text is built in the shared message buffer and copied out, so the result survives the
    // next use of that buffer.
    if (withMinor)
        F_Sprintf(hv_MsgBuffer, hv_MSG_BUFFER_SIZE, "%d.%d", (int)major,
                  (int)F_ApiGetInt(FV_SessionId, FV_SessionId, FP_VersionMinor));
    else
        F_Sprintf(hv_MsgBuffer, hv_MSG_BUFFER_SIZE, "%d", (int)major);
    return hv_StrCopy(hv_MsgBuffer);
}

StringT hv_GetSettingsFolder(ConStringT varName, ConStringT subFolder, IntT trailing)
{
    // An empty variable name falls back to APPDATA; an unset or empty value is refused before any
    // path is built.
    StringT base = hv_GetEnv(hv_StrEquals(varName, "") ? "APPDATA" : varName);
    if (!base || hv_StrEquals(base, "")) {
        hv_StrFree(&base);
        return hv_StrCopy(hv_SETTINGS_FOLDER_ERROR);
    }
    IntT minor = F_ApiGetInt(FV_SessionId, FV_SessionId, FP_VersionMinor);
    // hv_GetFmVersion also writes the shared buffer, but it returns a copy, so formatting the path
    // into that same buffer next cannot overwrite the version.
    StringT version = hv_GetFmVersion(minor != 0);
    const char *format;
    IntT n;
    // With no sub-folder the path ends at the library's folder, and the trailing flag adds only
    // the final backslash.
    if (hv_StrEquals(subFolder, "")) {
        format = trailing ? "%s\\Adobe\\FrameMaker\\%s\\Tarnhollow\\" : "%s\\Adobe\\FrameMaker\\%s\\Tarnhollow";
        n = F_Sprintf(hv_MsgBuffer, hv_MSG_BUFFER_SIZE, format, base, version);
    } else {
        format = trailing ? "%s\\Adobe\\FrameMaker\\%s\\Tarnhollow\\%s\\" : "%s\\Adobe\\FrameMaker\\%s\\Tarnhollow\\%s";
        n = F_Sprintf(hv_MsgBuffer, hv_MSG_BUFFER_SIZE, format, base, version, subFolder);
    }
    hv_StrFree(&base);
    hv_StrFree(&version);
    /* A path cut short would name another folder: refuse it instead. */
    if (n < 0 || n >= hv_MSG_BUFFER_SIZE)
        return hv_StrCopy(hv_SETTINGS_FOLDER_ERROR);
    return hv_StrCopy(hv_MsgBuffer);
}

StringT hv_GetFmLanguageName(void)
{
    static const char *const names[] = {
        "English", "British", "German", "Swiss German", "French", "Canadian French",
        "Spanish", "Catalan", "Italian", "Portuguese", "Brazilian", "Danish", "Dutch",
        "Norwegian", "Nynorsk", "Finnish", "Swedish", "Japanese", "Traditional Chinese",
        "Simplified Chinese", "Korean", "New German", "New Swiss German", "New Dutch",
        "Greek", "Russian", "Czech", "Polish", "Hungarian", "Turkish", "Slovak",
        "Slovenian", "Bulgarian", "Croatian", "Estonian", "Latvian", "Lithuanian",
        "Romanian",
    };
    IntT code = F_ApiGetInt(FV_SessionId, FV_SessionId, FP_Language);
    // Codes index the 38 names from 1: code 1 is "English" and 3 is "German"; 0, a negative code
    // or one past the end gives "English".
    if (code < 1 || code > (IntT)(sizeof names / sizeof names[0]))
        return hv_StrCopy("English");
    return hv_StrCopy(names[code - 1]);
}
