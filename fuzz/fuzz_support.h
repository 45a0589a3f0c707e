// fuzz_support.h -- what the fuzz targets that drive the simulated
// FrameMaker share: one session kept for every input (starting one per
// input would be most of a run), the check that stops the run when a
// property breaks, the comparison of a list the plug-in returns with the
// one a target's model expects, and the ASCII comparisons the models make
// (the plug-in ignores the case of ASCII letters only).
#pragma once

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/fapi_types.h"
#include "platform/sim/user/driver.h"

namespace hvfuzz {

// The line of the target that called it is named, so that a finding
// says which property broke.
inline void check(bool ok, int line = __builtin_LINE())
{
    if (!ok) {
        std::fprintf(stderr, "property broken: the check at line %d of the target\n", line);
        std::abort();
    }
}

// The session, started on first use and ended when the program exits
// (which removes its temporary drives). A target resets what it changed
// after each input.
inline fmsim::Driver &driver()
{
    static std::unique_ptr<fmsim::Driver> d = std::make_unique<fmsim::Driver>();
    return *d;
}

// The ASCII letter in lower case; any other byte as it is.
inline char foldAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// The two texts are the same, ASCII letter case aside unless exact.
inline bool sameAscii(const std::string &a, const std::string &b, bool exact = false)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (exact ? a[i] != b[i] : foldAscii(a[i]) != foldAscii(b[i]))
            return false;
    return true;
}

// The text without the spaces at either end.
inline std::string trimmedSpaces(const std::string &s)
{
    size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos)
        return "";
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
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
