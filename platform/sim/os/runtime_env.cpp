// runtime_env.cpp -- the simulated runtime's clock and environment calls.
#include "platform/sim/os/runtime_env.h"

#include <cstdlib>
#include <cstring>
#include <ctime>

#include <sys/stat.h>

#include "platform/fapi_runtime.h"
#include "platform/fapi_strings.h"
#include "platform/sim/core/c_records.h"
#include "platform/sim/core/call_counts.h"
#include "platform/sim/core/faults.h"
#include "platform/sim/os/winfs.h"

namespace fmsim {

FMSIM_DECLARE_PROPS(runtime)
{
    s.declare(kSession, FP_SessionLanguage, PType::Int, true, int64_t{1});
}

// Howard Hinnant's civil-date algorithms.
int64_t daysFromCivil(int year, int month, int day)
{
    int64_t y = year - (month <= 2 ? 1 : 0);
    int64_t era = (y >= 0 ? y : y - 399) / 400;
    int64_t yoe = y - era * 400;
    int64_t mp = (month + 9) % 12;
    int64_t doy = (153 * mp + 2) / 5 + day - 1;
    int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

CivilTime civilFromSeconds(int64_t seconds)
{
    int64_t days = seconds >= 0 ? seconds / 86400 : -((-seconds + 86399) / 86400);
    int64_t rest = seconds - days * 86400;
    int64_t z = days + 719468;
    int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    int64_t doe = z - era * 146097;
    int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    int64_t mp = (5 * doy + 2) / 153;
    CivilTime c;
    c.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    c.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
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
    rt.fixedNow = secs - rt.utcOffsetSeconds;
}

void setClockUtc(Session &s, int64_t utcSeconds)
{
    s.area<RuntimeState>().fixedNow = utcSeconds;
}

void advanceClock(Session &s, int64_t seconds)
{
    auto &rt = s.area<RuntimeState>();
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
    auto &env = s.mutableOptions().environment;
    for (auto it = env.begin(); it != env.end(); ++it)
        if (sameName(it->first, name))
            return it;
    return env.end();
}

void toTm(const CivilTime &c, int64_t seconds, F_RtTmT *out)
{
    out->sec = c.second;
    out->min = c.minute;
    out->hour = c.hour;
    out->mday = c.day;
    out->mon = c.month - 1;
    out->year = c.year - 1900;
    int64_t days = seconds >= 0 ? seconds / 86400 : -((-seconds + 86399) / 86400);
    out->wday = static_cast<IntT>(((days % 7) + 11) % 7);   // 1970-01-01 was a Thursday
    out->yday = static_cast<IntT>(daysFromCivil(c.year, c.month, c.day) - daysFromCivil(c.year, 1, 1));
    out->isdst = 0;
}

} // namespace

void setEnv(Session &s, const std::string &name, const std::string &value)
{
    auto it = findEnv(s, name);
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

using fmsim::Session;

extern "C" {

F_RtTimeT F_RtTime(F_RtTimeT *out)
{
    FMSIM_COUNT_CALL();
    Session *s = Session::current();
    F_RtTimeT now = s ? fmsim::clockNow(*s) : static_cast<F_RtTimeT>(std::time(nullptr));
    if (out)
        *out = now;
    return now;
}

IntT F_RtLocalTime(F_RtTmT *out, const F_RtTimeT *t)
{
    FMSIM_COUNT_CALL();
    Session *s = Session::current();
    if (!out || !t)
        return 22;   // EINVAL, as the runtime answers
    if (!s || fmsim::takeFault(*s, fmsim::Fault::LocalTime)) {
        std::memset(out, 0, sizeof *out);
        return 22;
    }
    int64_t local = *t + s->area<fmsim::RuntimeState>().utcOffsetSeconds;
    fmsim::toTm(fmsim::civilFromSeconds(local), local, out);
    return 0;
}

IntT F_RtGmTime(F_RtTmT *out, const F_RtTimeT *t)
{
    FMSIM_COUNT_CALL();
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
    if (!v)
        return 0;
    *value = fmsim::heapString(*v);
    if (len)
        *len = static_cast<UIntT>(v->size() + 1);
    return 0;
}

} // extern "C"
