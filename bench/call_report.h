// call_report.h -- how the XPath benchmarks tell which of FrameMaker's
// entry points a search called most, for a verdict's why.
#pragma once

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace hvbench {

// The four entry points called most, each with its calls per node:
// "F_ApiGetId 4.00, F_ApiGetInt 1.00, ...".
inline std::string mostCalled(const std::map<std::string, long> &byEntry, size_t nodes)
{
    std::vector<std::pair<long, std::string>> v;
    for (const auto &[name, n] : byEntry)
        v.push_back({n, name});
    std::sort(v.rbegin(), v.rend());
    std::string out;
    char buf[96];
    for (size_t i = 0; i < v.size() && i < 4; ++i) {
        std::snprintf(buf, sizeof buf, "%s%s %.2f", i ? ", " : "", v[i].second.c_str(), double(v[i].first) / nodes);
        out += buf;
    }
    return out;
}

} // namespace hvbench
