// fuzz_support.h -- what the fuzz targets that drive the simulated
// FrameMaker share: one session kept for every input (starting one per
// input would be most of a run), the check that stops the run when a
// property breaks, and the comparison of a list the plug-in returns with
// the one a target's model expects.
#pragma once

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/fapi_types.h"
#include "platform/sim/user/driver.h"

namespace hvfuzz {

inline void check(bool ok)
{
    if (!ok)
        std::abort();
}

// The session, started on first use and ended when the program exits
// (which removes its temporary drives). A target resets what it changed
// after each input.
inline fmsim::Driver &driver()
{
    static std::unique_ptr<fmsim::Driver> d = std::make_unique<fmsim::Driver>();
    return *d;
}

// The list holds exactly these strings, in this order.
inline bool sameStrings(const F_StringsT &got, const std::vector<std::string> &want)
{
    if (got.len != want.size())
        return false;
    for (UIntT i = 0; i < got.len; ++i)
        if (want[i] != got.val[i])
            return false;
    return true;
}

} // namespace hvfuzz
