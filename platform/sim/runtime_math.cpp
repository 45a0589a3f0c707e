// runtime_math.cpp -- the runtime's rand and srand: the Windows runtime's
// linear congruential sequence, kept per session so each test starts
// from the same numbers.
#include "platform/fapi_runtime_math.h"
#include "platform/sim/session.h"

namespace fmsim {

class RandomState : public AreaState {
public:
    explicit RandomState(Session &) {}
    uint32_t seed = 1;
};

} // namespace fmsim

extern "C" {

IntT F_RtRand(void)
{
    fmsim::Session *s = fmsim::Session::current();
    if (!s)
        return 0;
    uint32_t &seed = s->area<fmsim::RandomState>().seed;
    seed = seed * 214013u + 2531011u;
    return IntT((seed >> 16) & 0x7fff);
}

void F_RtSrand(UIntT seed)
{
    if (fmsim::Session *s = fmsim::Session::current())
        s->area<fmsim::RandomState>().seed = seed;
}

} // extern "C"
