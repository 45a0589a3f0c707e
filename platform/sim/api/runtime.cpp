// runtime.cpp -- the Windows runtime's calls: the clock and the calendar,
// file status and environment values (os/runtime_env.h); rand and srand
// (the Windows runtime's linear congruential sequence, kept per session so
// each test starts from the same numbers), its mathematics, and the
// system's beep, recorded rather than sounded (os/runtime_math.h).
#include <cmath>
#include <cstring>
#include <ctime>

#include <sys/stat.h>

#include "platform/fapi_runtime.h"
#include "platform/fapi_runtime_math.h"
#include "platform/fapi_strings.h"
#include "platform/sim/core/c_records.h"
#include "platform/sim/core/call_counts.h"
#include "platform/sim/os/runtime_env.h"
#include "platform/sim/os/runtime_math.h"
#include "platform/sim/os/winfs.h"
#include "platform/sim/core/faults.h"

namespace fmsim {

namespace {

// The civil fields come from c. The seconds are used only for the weekday. The month is 0-based,
// the year counts from 1900, and isdst is always 0.
void toTm(const CivilTime &c, int64_t seconds, F_RtTmT *out)
{
    out->sec = c.second;
    out->min = c.minute;
    out->hour = c.hour;
    out->mday = c.day;
    out->mon = c.month - 1;
    out->year = c.year - 1900;
    // Floor division, so negative times fall on the previous day. For example, -1 s gives
    // -((1+86399)/86400) = -1.
    int64_t days = seconds >= 0 ? seconds / 86400 : -((-seconds + 86399) / 86400);
    // days % 7 can be negative in C++, and adding 11 before the second % keeps the result in 0..6.
    // Day 0 gives 11%7 = 4 and day -1 gives 10%7 = 3, counting with Sunday as 0.
    out->wday = static_cast<IntT>(((days % 7) + 11) % 7);   // 1970-01-01 was a Thursday
    // Zero-based day of the year: January 1 gives 0.
    out->yday = static_cast<IntT>(daysFromCivil(c.year, c.month, c.day) - daysFromCivil(c.year, 1, 1));
    out->isdst = 0;
}

} // namespace

} // namespace fmsim

using fmsim::Session;

extern "C" {

F_RtTimeT F_RtTime(F_RtTimeT *out)
{
    FMSIM_COUNT_CALL();
    Session *s = Session::current();
    // Uses the session's clock when a session is current, otherwise the host's time.
    F_RtTimeT now = s ? fmsim::clockNow(*s) : static_cast<F_RtTimeT>(std::time(nullptr));
    if (out)
        *out = now;
    return now;
}

IntT F_RtLocalTime(F_RtTmT *out, const F_RtTimeT *t)
{
    FMSIM_COUNT_CALL();
    Session *s = Session::current();
    // The pointers are checked before the session, and on this path out is left untouched.
    if (!out || !t)
        return 22;   // EINVAL, as the runtime answers
    // With no session, or an armed LocalTime fault, out is zeroed and 22 is returned.
    if (!s || fmsim::takeFault(*s, fmsim::Fault::LocalTime)) {
        std::memset(out, 0, sizeof *out);
        return 22;
    }
    // The session's offset is added first, so both the civil fields and the weekday follow local
    // time.
    int64_t local = *t + s->area<fmsim::RuntimeState>().utcOffsetSeconds;
    fmsim::toTm(fmsim::civilFromSeconds(local), local, out);
    return 0;
}

IntT F_RtGmTime(F_RtTmT *out, const F_RtTimeT *t)
{
    FMSIM_COUNT_CALL();
    // Needs no session and checks no fault.
    if (!out || !t)
        return 22;
    fmsim::toTm(fmsim::civilFromSeconds(*t), *t, out);
    return 0;
}

IntT F_RtStat(ConStringT path, F_RtStatT *out)
{
    FMSIM_COUNT_CALL();
    Session *s = Session::current();
    if (!s || !path || !out)
        return 22;
    // The path is mapped to a host path first. A path that cannot be mapped and a failed stat both
    // return 2. Only the size and the three times are filled in.
    auto host = s->area<fmsim::WinFs>().toHost(path);
    struct stat st;
    if (!host || ::stat(host->c_str(), &st) != 0)
        return 2;   // ENOENT
    out->size = static_cast<int64_t>(st.st_size);
    out->mtime = static_cast<F_RtTimeT>(st.st_mtime);
    out->atime = static_cast<F_RtTimeT>(st.st_atime);
    out->ctime = static_cast<F_RtTimeT>(st.st_ctime);
    return 0;
}

IntT F_RtDupEnv(StringT *value, UIntT *len, ConStringT name)
{
    FMSIM_COUNT_CALL();
    // The outputs are cleared first, so they hold defined values on every error return.
    if (value)
        *value = NULL;
    if (len)
        *len = 0;
    Session *s = Session::current();
    if (!value || !name || !s)
        return 22;
    if (fmsim::takeFault(*s, fmsim::Fault::EnvRead))
        return 12;   // ENOMEM: the runtime could not make the copy
    auto v = fmsim::getEnv(*s, name);
    // A variable that is not set is a success with value left null.
    if (!v)
        return 0;
    *value = fmsim::heapString(*v);
    // The length counts the terminating NUL, so "abc" gives 4.
    if (len)
        *len = static_cast<UIntT>(v->size() + 1);
    return 0;
}

} // extern "C"

extern "C" {

IntT F_RtRand(void)
{
    FMSIM_COUNT_CALL();
    fmsim::Session *s = fmsim::Session::current();
    if (!s)
        return 0;
    // The seed lives in the session, so each session runs its own sequence.
    uint32_t &seed = s->area<fmsim::RandomState>().seed;
    // uint32_t wrap-around supplies the modulus 2^32. Bits 16 to 30 give a result in 0..32767.
    seed = seed * 214013u + 2531011u;
    return IntT((seed >> 16) & 0x7fff);
}

void F_RtSrand(UIntT seed)
{
    FMSIM_COUNT_CALL();
    // With no session current, the seed is not stored anywhere.
    if (fmsim::Session *s = fmsim::Session::current())
        s->area<fmsim::RandomState>().seed = seed;
}

double F_RtSin(double radians) { FMSIM_COUNT_CALL(); return std::sin(radians); }
double F_RtCos(double radians) { FMSIM_COUNT_CALL(); return std::cos(radians); }
double F_RtPow(double base, double exponent) { FMSIM_COUNT_CALL(); return std::pow(base, exponent); }
double F_RtSqrt(double value) { FMSIM_COUNT_CALL(); return std::sqrt(value); }
double F_RtFabs(double value) { FMSIM_COUNT_CALL(); return std::fabs(value); }

IntT F_RtBeep(UIntT frequency, UIntT duration)
{
    FMSIM_COUNT_CALL();
    fmsim::Session *s = fmsim::Session::current();
    // Frequencies outside 37..32767 are recorded as not sounding and return 0. A beep is recorded
    // whenever a session is current, whatever its frequency.
    bool sounds = frequency >= 37 && frequency <= 32767;
    if (s)
        s->area<fmsim::SoundState>().beeps.push_back({frequency, duration, sounds});
    return sounds ? 1 : 0;
}

} // extern "C"
