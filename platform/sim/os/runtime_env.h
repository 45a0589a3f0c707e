// runtime_env.h -- the simulated Windows runtime's clock and environment:
// what tests and the host set (the date and time the session sees, the
// local time zone, environment values). Fault::LocalTime makes
// localtime_s report an error, Fault::EnvRead _dupenv_s (core/faults.h).
//
// The clock runs on the host's time until it is set; once set it stands
// still (so a test sees exactly the time it chose) until it is set again
// or advanced.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/sim/core/session.h"

namespace fmsim {

class RuntimeState : public AreaState {
public:
    explicit RuntimeState(Session &) {}

    std::optional<int64_t> fixedNow;   // UTC seconds since 1970, when set
    int64_t utcOffsetSeconds = 0;      // local time = UTC + this
};

struct CivilTime {
    int year = 1970, month = 1, day = 1;   // month 1-12
    int hour = 0, minute = 0, second = 0;
};

// Days since 1970-01-01 of a proleptic Gregorian date, and back.
int64_t daysFromCivil(int year, int month, int day);
CivilTime civilFromSeconds(int64_t seconds);

// The session's clock, as local date and time (in the session's zone).
void setLocalClock(Session &s, const CivilTime &local);
void setClockUtc(Session &s, int64_t utcSeconds);
void advanceClock(Session &s, int64_t seconds);
void setUtcOffset(Session &s, int64_t seconds);
int64_t clockNow(Session &s);

// Environment values (matched without regard to case, as Windows does).
void setEnv(Session &s, const std::string &name, const std::string &value);
void unsetEnv(Session &s, const std::string &name);
std::optional<std::string> getEnv(Session &s, const std::string &name);

} // namespace fmsim
