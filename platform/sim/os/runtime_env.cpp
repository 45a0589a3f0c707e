// runtime_env.cpp -- the simulated runtime's clock and environment (the
// calls over them are api/runtime.cpp's).
#include "platform/sim/os/runtime_env.h"

#include <ctime>

#include "platform/fapi_runtime.h"

namespace fmsim {

FMSIM_DECLARE_PROPS(runtime)
{
    // Declares FP_Language on the session as an integer property whose value is 1.
    s.declare(kSession, FP_Language, PType::Int, true, int64_t{1});
}

// Howard Hinnant's civil-date algorithms.
int64_t daysFromCivil(int year, int month, int day)
{
    // Years are counted from March, so a leap day ends its year. For example, 2000-02-29 falls in
    // shifted year 1999.
    int64_t y = year - (month <= 2 ? 1 : 0);
    // Eras are 400 years of 146097 days each. Subtracting 399 first makes the division round down
    // for negative years.
    int64_t era = (y >= 0 ? y : y - 399) / 400;
    int64_t yoe = y - era * 400;
    // Months are indexed from March: March is 0, January 10 and February 11.
    int64_t mp = (month + 9) % 12;
    // (153 * mp + 2) / 5 counts the days from March 1 to the start of month mp. For example, mp 1
    // (April) gives 31.
    int64_t doy = (153 * mp + 2) / 5 + day - 1;
    int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // Traced for 1970-01-01: y 1969, era 4, yoe 369, mp 10, doy 306, doe 135080. So era * 146097 +
    // doe is 719468, and the result is 0.
    return era * 146097 + doe - 719468;
}

CivilTime civilFromSeconds(int64_t seconds)
{
    // This is floor division, so negative times land on the day before. For example, -1 gives days
    // -1 and rest 86399, which is 23:59:59 on 1969-12-31.
    int64_t days = seconds >= 0 ? seconds / 86400 : -((-seconds + 86399) / 86400);
    int64_t rest = seconds - days * 86400;
    int64_t z = days + 719468;
    int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    int64_t doe = z - era * 146097;
    // Removes the era's leap days before dividing by 365, so the last day of a leap year still
    // counts in that year.
    int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    int64_t mp = (5 * doy + 2) / 153;
    CivilTime c;
    c.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    // Turns the March-based index back into 1-12. Index 10 and 11 become January and February.
    c.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February belong to the civil year after the shifted one.
    c.year = static_cast<int>(yoe + era * 400 + (c.month <= 2 ? 1 : 0));
    c.hour = static_cast<int>(rest / 3600);
    c.minute = static_cast<int>(rest / 60 % 60);
    c.second = static_cast<int>(rest % 60);
    return c;
}

void setLocalClock(Session &s, const CivilTime &local)
{
    auto &rt = s.area<RuntimeState>();
    int64_t secs = daysFromCivil(local.year, local.month, local.day) * 86400 + local.hour * 3600 +
                   local.minute * 60 + local.second;
    // The time is kept as UTC: local time minus the offset in force now. With an offset of 3600, a
    // local 12:00 is stored as 11:00 UTC. A later setUtcOffset leaves fixedNow unchanged, so it
    // shifts the local time the session sees.
    rt.fixedNow = secs - rt.utcOffsetSeconds;
}

void setClockUtc(Session &s, int64_t utcSeconds)
{
    s.area<RuntimeState>().fixedNow = utcSeconds;
}

void advanceClock(Session &s, int64_t seconds)
{
    auto &rt = s.area<RuntimeState>();
    // Starts from clockNow, so advancing a clock that is still running freezes it at the host's
    // present time plus the step.
    rt.fixedNow = clockNow(s) + seconds;
}

void setUtcOffset(Session &s, int64_t seconds)
{
    s.area<RuntimeState>().utcOffsetSeconds = seconds;
}

int64_t clockNow(Session &s)
{
    auto &rt = s.area<RuntimeState>();
    return rt.fixedNow ? *rt.fixedNow : static_cast<int64_t>(std::time(nullptr));
}

namespace {

bool sameName(const std::string &a, const std::string &b)
{
    // Only A-Z are lowered. Any other byte, including non-ASCII letters, must match exactly.
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (x >= 'A' && x <= 'Z')
            x = static_cast<unsigned char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<unsigned char>(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

std::map<std::string, std::string>::iterator findEnv(Session &s, const std::string &name)
{
    // The search is linear, because the map's keys keep the spelling they were first set with.
    auto &env = s.mutableOptions().environment;
    for (auto it = env.begin(); it != env.end(); ++it)
        if (sameName(it->first, name))
            return it;
    return env.end();
}

} // namespace

void setEnv(Session &s, const std::string &name, const std::string &value)
{
    auto it = findEnv(s, name);
    // An existing entry keeps its first spelling and only its value changes. For example, setting
    // "path" after "PATH" still leaves one entry, named "PATH".
    if (it != s.mutableOptions().environment.end())
        it->second = value;
    else
        s.mutableOptions().environment[name] = value;
}

void unsetEnv(Session &s, const std::string &name)
{
    auto it = findEnv(s, name);
    if (it != s.mutableOptions().environment.end())
        s.mutableOptions().environment.erase(it);
}

std::optional<std::string> getEnv(Session &s, const std::string &name)
{
    auto it = findEnv(s, name);
    if (it == s.mutableOptions().environment.end())
        return std::nullopt;
    return it->second;
}

} // namespace fmsim
