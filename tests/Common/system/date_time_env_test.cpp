// date_time_env_test.cpp -- date and time pieces read from the simulated
// clock, names, time stamps, the stopwatch, environment values and the
// per-user settings folder.
#include <gtest/gtest.h>

#include <string>

#include <sys/stat.h>
#include <utime.h>

#include "Common/system/date_time_env.h"
#include "Common/text/strings.h"
#include "platform/sim/core/faults.h"
#include "platform/sim/os/runtime_env.h"
#include "platform/sim/os/winfs.h"
#include "tests/support/sim_test.h"

namespace {

// Takes a new string from the library and releases it.
std::string take(StringT s)
{
    // A null result is shown as the text <NULL> so that it differs from an empty string.
    // hv_StrFree is called whether or not the pointer was null.
    std::string out = s ? s : "<NULL>";
    hv_StrFree(&s);
    return out;
}

class DateTimeEnv : public hvtest::SimTest {
protected:
    // Sets the simulated local clock, so every date piece read afterwards follows it rather than
    // the host clock.
    void at(int y, int mo, int d, int h, int mi, int s)
    {
        fmsim::setLocalClock(session(), {y, mo, d, h, mi, s});
    }
};

TEST_F(DateTimeEnv, PiecesOfTheLocalTime)
{
    at(2019, 3, 7, 9, 5, 4);   // a Thursday
    // Each piece takes a style code. For the year, 0 gives four digits and 1 gives two. For month,
    // day, minute and second, 1 pads to two digits and 2 does not. Month and weekday codes 3 and 4
    // give full and short names. Any code a piece does not accept returns the text error.
    struct {
        std::string got, want;
    } rows[] = {
        {take(hv_DateYear(0)), "2019"},          {take(hv_DateYear(1)), "19"},
        {take(hv_DateMonth(1)), "03"},           {take(hv_DateMonth(2)), "3"},
        {take(hv_DateMonth(3)), "March"},        {take(hv_DateMonth(4)), "Mar"},
        {take(hv_DateMonth(5)), "error"},        {take(hv_DateDay(1)), "07"},
        {take(hv_DateDay(2)), "7"},              {take(hv_DateDay(3)), "error"},
        {take(hv_DateWeekday(3)), "Thursday"},   {take(hv_DateWeekday(4)), "Thu"},
        {take(hv_DateWeekday(1)), "error"},      {take(hv_DateHour(1, 1)), "09"},
        {take(hv_DateHour(2, 0)), "9"},          {take(hv_DateHour(0, 0)), "error"},
        {take(hv_DateMinute(1)), "05"},          {take(hv_DateMinute(2)), "5"},
        {take(hv_DateMinute(3)), "error"},       {take(hv_DateSecond(1)), "04"},
        {take(hv_DateSecond(2)), "4"},           {take(hv_DateSecond(9)), "error"},
    };
    for (const auto &r : rows)
        EXPECT_EQ(r.got, r.want);
}

TEST_F(DateTimeEnv, TwelveHourClockPutsMidnightAndNoonRight)
{
    // In hv_DateHour a second argument of 1 picks the 24-hour form. The 12-hour form turns hour 0
    // into 12 and hour 13 into 01, and noon counts as PM.
    struct {
        int hour, minute;
        const char *hour12, *hour24, *ampm;
    } rows[] = {
        {0, 15, "12", "00", "AM"},  {1, 0, "01", "01", "AM"},  {11, 59, "11", "11", "AM"},
        {12, 30, "12", "12", "PM"}, {13, 5, "01", "13", "PM"}, {23, 59, "11", "23", "PM"},
    };
    for (const auto &r : rows) {
        at(2019, 6, 1, r.hour, r.minute, 0);
        EXPECT_EQ(take(hv_DateHour(1, 0)), r.hour12) << r.hour;
        EXPECT_EQ(take(hv_DateHour(1, 1)), r.hour24) << r.hour;
        EXPECT_EQ(take(hv_DateAmPm(5, 0)), r.ampm) << r.hour;
    }
}

TEST_F(DateTimeEnv, AmPmStyles)
{
    // In hv_DateAmPm the first argument picks the case: 5 gives capitals, and 0, 1 or 2 give lower
    // case here. A second argument of 1 adds the dots.
    at(2019, 6, 1, 18, 0, 0);
    EXPECT_EQ(take(hv_DateAmPm(5, 0)), "PM");
    EXPECT_EQ(take(hv_DateAmPm(5, 1)), "P.M.");
    EXPECT_EQ(take(hv_DateAmPm(1, 0)), "pm");
    EXPECT_EQ(take(hv_DateAmPm(0, 1)), "p.m.");
    at(2019, 6, 1, 6, 0, 0);
    EXPECT_EQ(take(hv_DateAmPm(5, 1)), "A.M.");
    EXPECT_EQ(take(hv_DateAmPm(2, 0)), "am");
}

TEST_F(DateTimeEnv, TheLocalZoneDecidesTheDate)
{
    // The clock is set an hour before the year ends in UTC. A two-hour offset moves local time to
    // 01:00 on the next year's first day, a Wednesday. Each piece follows the local zone.
    fmsim::setClockUtc(session(), fmsim::daysFromCivil(2019, 12, 31) * 86400 + 23 * 3600);
    EXPECT_EQ(take(hv_DateYear(0)), "2019");
    fmsim::setUtcOffset(session(), 2 * 3600);
    EXPECT_EQ(take(hv_DateYear(0)), "2020");
    EXPECT_EQ(take(hv_DateMonth(4)), "Jan");
    EXPECT_EQ(take(hv_DateHour(1, 1)), "01");
    EXPECT_EQ(take(hv_DateWeekday(3)), "Wednesday");
}

TEST_F(DateTimeEnv, EveryPieceReportsAMissingLocalTime)
{
    at(2019, 6, 1, 12, 0, 0);
    // With the local-time call failing on every call, each piece returns the same marker text in
    // place of a value.
    fmsim::armFault(session(), fmsim::Fault::LocalTime, fmsim::kEveryCall);
    for (StringT s : {hv_DateYear(0), hv_DateMonth(1), hv_DateDay(2), hv_DateWeekday(3), hv_DateHour(1, 0),
                      hv_DateMinute(1), hv_DateSecond(1), hv_DateAmPm(5, 0)})
        EXPECT_EQ(take(s), "_!plugin_error!_");
}

TEST_F(DateTimeEnv, DayAndMonthNames)
{
    // Days run from 1 for Sunday to 7 for Saturday, and months from 1 to 12. A second argument of
    // 1 picks the three-letter form. Numbers out of range give an error text, not null.
    EXPECT_EQ(take(hv_DayName(1, 0)), "Sunday");
    EXPECT_EQ(take(hv_DayName(7, 1)), "Sat");
    EXPECT_EQ(take(hv_DayName(4, 1)), "Wed");
    EXPECT_EQ(take(hv_MonthName(1, 0)), "January");
    EXPECT_EQ(take(hv_MonthName(9, 1)), "Sep");
    EXPECT_EQ(take(hv_MonthName(5, 1)), "May");
    for (int bad : {0, 8, -1})
        EXPECT_EQ(take(hv_DayName(bad, 0)), "error, out of range") << bad;
    for (int bad : {0, 13})
        EXPECT_EQ(take(hv_MonthName(bad, 1)), "error, out of range") << bad;
}

TEST_F(DateTimeEnv, TimeStampsCountFromTheirEpochs)
{
    // The clock sits 90061 seconds past the base that the 2010 count starts from: one day, one
    // hour, one minute and one second. The day count since 1970 is therefore one more than at that
    // base.
    fmsim::setClockUtc(session(), 1262304000 + 90061);
    EXPECT_EQ(hv_SecondsSince2010(), 90061);
    EXPECT_EQ(hv_DaysSince1970(), 14610 + 1);
}

TEST_F(DateTimeEnv, FileTimeStampLeavesOutTheHour)
{
    fmsim::writeFile(session(), "C:\\t\\a.txt", "x\r\n");
    // 2019-03-07 13:05:04 UTC
    time_t when = static_cast<time_t>(fmsim::daysFromCivil(2019, 3, 7) * 86400 + 13 * 3600 + 5 * 60 + 4);
    struct utimbuf times = {when, when};
    ASSERT_EQ(utime(fmsim::hostPath(session(), "C:\\t\\a.txt").c_str(), &times), 0);
    // The stamp multiplies the years since 1900 by 1296000 and the zero-based month by 108000, so
    // March counts as 2. It adds the day times 3600, then minutes times 60 and seconds. The hour
    // is dropped, so 13:05:04 adds only 304. A missing file or an over-long path gives 0.
    EXPECT_EQ(hv_FileTimeStamp("C:\\t\\a.txt"), 119 * 1296000 + 2 * 108000 + 7 * 3600 + 5 * 60 + 4);
    EXPECT_EQ(hv_FileTimeStamp("C:\\t\\missing.txt"), 0);
    std::string longPath = "C:\\" + std::string(600, 'p') + ".txt";
    EXPECT_EQ(hv_FileTimeStamp(longPath.c_str()), 0);
}

TEST_F(DateTimeEnv, StopwatchMeasuresTheClockOrTakesTheGivenSeconds)
{
    // hv_StopwatchStart returns the seconds since the 2010 base, 1000 here. With 0,
    // hv_StopwatchStop measures the elapsed clock time; any other argument is taken as the elapsed
    // seconds, even a negative one. Minutes and seconds split the last result: 125 gives 2 and 5,
    // and -30 gives 0 and -30.
    fmsim::setClockUtc(session(), 1262304000 + 1000);
    EXPECT_EQ(hv_StopwatchStart(), 1000);
    fmsim::advanceClock(session(), 61);
    EXPECT_EQ(hv_StopwatchStop(0), 61);
    EXPECT_EQ(hv_StopwatchMinutes(), 1);
    EXPECT_EQ(hv_StopwatchSeconds(), 1);
    EXPECT_EQ(hv_StopwatchStop(125), 125);
    EXPECT_EQ(hv_StopwatchMinutes(), 2);
    EXPECT_EQ(hv_StopwatchSeconds(), 5);
    EXPECT_EQ(hv_StopwatchStop(-30), -30);
    EXPECT_EQ(hv_StopwatchMinutes(), 0);
    EXPECT_EQ(hv_StopwatchSeconds(), -30);
}

TEST_F(DateTimeEnv, EnvironmentValuesSetEmptyUnsetAndUnreadable)
{
    fmsim::setEnv(session(), "HV_TEST", "a value");
    // Names are matched without regard to case. An empty value comes back as empty text and an
    // unset one as null. A failing read also gives empty text.
    EXPECT_EQ(take(hv_GetEnv("HV_TEST")), "a value");
    EXPECT_EQ(take(hv_GetEnv("hv_test")), "a value");   // Windows names ignore case
    fmsim::setEnv(session(), "HV_TEST", "");
    EXPECT_EQ(take(hv_GetEnv("HV_TEST")), "");
    fmsim::unsetEnv(session(), "HV_TEST");
    EXPECT_EQ(take(hv_GetEnv("HV_TEST")), "<NULL>");
    fmsim::armFault(session(), fmsim::Fault::EnvRead, fmsim::kEveryCall);
    EXPECT_EQ(take(hv_GetEnv("APPDATA")), "");
}

TEST_F(DateTimeEnv, FrameMakerVersionText)
{
    fmsim::Driver::Options o;
    o.fmMajor = 15;
    o.fmMinor = 1;
    // startSession restarts the simulated session with these version numbers. hv_GetFmVersion(0)
    // gives the major number only, and 1 adds the minor.
    startSession(o);
    EXPECT_EQ(take(hv_GetFmVersion(0)), "15");
    EXPECT_EQ(take(hv_GetFmVersion(1)), "15.1");
}

TEST_F(DateTimeEnv, SettingsFolderFormats)
{
    fmsim::setEnv(session(), "APPDATA", "C:\\Users\\W\\AppData\\Roaming");
    fmsim::setEnv(session(), "OTHER", "D:\\Profiles");
    const std::string base = "C:\\Users\\W\\AppData\\Roaming\\Adobe\\FrameMaker\\15\\Tarnhollow";
    // The folder starts from the named variable, or from APPDATA when the name is empty or null.
    // Fixed folders and the version follow, then the given subfolder. A third argument of 1 adds a
    // trailing backslash.
    EXPECT_EQ(take(hv_GetSettingsFolder("", "", 0)), base);
    EXPECT_EQ(take(hv_GetSettingsFolder(NULL, "", 1)), base + "\\");
    EXPECT_EQ(take(hv_GetSettingsFolder("", "HV_Arbolet", 0)), base + "\\HV_Arbolet");
    EXPECT_EQ(take(hv_GetSettingsFolder("APPDATA", "HV_Arbolet", 1)), base + "\\HV_Arbolet\\");
    EXPECT_EQ(take(hv_GetSettingsFolder("OTHER", "", 0)), "D:\\Profiles\\Adobe\\FrameMaker\\15\\Tarnhollow");
}

TEST_F(DateTimeEnv, SettingsFolderCarriesTheMinorVersionWhenNotZero)
{
    fmsim::Driver::Options o;
    o.fmMinor = 1;
    o.environment = {{"APPDATA", "C:\\AD"}};
    startSession(o);
    // A nonzero minor version is written after the major one as 15.1.
    EXPECT_EQ(take(hv_GetSettingsFolder("", "X", 0)), "C:\\AD\\Adobe\\FrameMaker\\15.1\\Tarnhollow\\X");
}

TEST_F(DateTimeEnv, SettingsFolderErrorWithoutAUsableVariable)
{
    fmsim::unsetEnv(session(), "APPDATA");
    // Both an unset variable and an empty one give the text error.
    EXPECT_EQ(take(hv_GetSettingsFolder("", "HV_Arbolet", 0)), "error");
    fmsim::setEnv(session(), "APPDATA", "");
    EXPECT_EQ(take(hv_GetSettingsFolder("", "HV_Arbolet", 0)), "error");
    // A value too long for the shared buffer is refused, never cut short.
    fmsim::setEnv(session(), "APPDATA", "C:\\" + std::string(4090, 'a'));
    EXPECT_EQ(take(hv_GetSettingsFolder("", "HV_Arbolet", 0)), "error");
}

TEST_F(DateTimeEnv, InterfaceLanguageNames)
{
    struct {
        int code;
        const char *name;
    } rows[] = {{1, "English"}, {3, "German"}, {18, "Japanese"}, {24, "New Dutch"},
                {38, "Romanian"}, {0, "English"}, {39, "English"}, {-5, "English"}};
    for (const auto &r : rows) {
        session().sessionObject().store(FP_Language, int64_t{r.code});
        EXPECT_EQ(take(hv_GetFmLanguageName()), r.name) << r.code;
    }
}

} // namespace
