// runtime_math.cpp -- the runtime's rand and srand (the Windows runtime's
// linear congruential sequence, kept per session so each test starts from
// the same numbers), its mathematics, and the system's beep, recorded
// rather than sounded.
#include "platform/sim/os/runtime_math.h"

#include <cmath>

#include "platform/fapi_runtime_math.h"
#include "platform/sim/core/call_counts.h"

extern "C" {

IntT F_RtRand(void)
{
    FMSIM_COUNT_CALL();
    fmsim::Session *s = fmsim::Session::current();
    if (!s)
        return 0;
    uint32_t &seed = s->area<fmsim::RandomState>().seed;
    seed = seed * 214013u + 2531011u;
    return IntT((seed >> 16) & 0x7fff);
}

void F_RtSrand(UIntT seed)
{
    FMSIM_COUNT_CALL();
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
    bool sounds = frequency >= 37 && frequency <= 32767;
    if (s)
        s->area<fmsim::SoundState>().beeps.push_back({frequency, duration, sounds});
    return sounds ? 1 : 0;
}

} // extern "C"
