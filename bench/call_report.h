// call_report.h -- what the XPath benchmarks print beside their tables:
// which of FrameMaker's entry points a search called most, for a
// verdict's why, and the verdict itself.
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

// The verdict's last lines: whether every size was run, and whether every
// target was met. Returns met.
inline bool printVerdict(bool everySize, bool met)
{
    if (!everySize)
        std::printf("Not every size was run: flatness was checked over the sizes run only.\n");
    std::printf("%s\n", met ? "Every target met." : "Not every target met.");
    return met;
}

} // namespace hvbench
