// host_xpath_bench.cpp -- the host's `xpath all` listing (every match with
// its path, one match a call) of `//Para` from a root that holds 1,000,
// 10,000 or 100,000 Para elements and nothing else, each path naming the
// Para's position among its siblings. Reports the time and the model
// calls per match, both the same from one size to the next while the
// listing is linear in its matches, and fits the growth.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "bench/bench_docs.h"
#include "host/xpath_listing.h"
#include "platform/sim/core/call_counts.h"
#include "platform/sim/model/documents.h"
#include "xpath/engine.h"

namespace {

struct ParasDoc {
    F_ObjHandleT doc = 0;

    explicit ParasDoc(int count)
    {
        fmsim::Document &d =
            hvbench::session().area<fmsim::DocState>().newDocument("C:\\paras" + std::to_string(count) + ".fm");
        doc = d.handle();
        F_ObjHandleT rootDef = d.addDef("Chapter").handle();
        F_ObjHandleT paraDef = d.addDef("Para").handle();
        fmsim::Flow &f = d.addFlow("A", true);
        F_ObjHandleT root = d.newElement(rootDef).handle();
        f.root = root;
        for (int i = 0; i < count; ++i)
            d.appendChild(root, d.newElement(paraDef).handle());
        d.settle();
        d.modified = false;
        xpath_Init(0, 512, 0);
    }
};

ParasDoc &paras(int count)
{
    static std::map<int, std::unique_ptr<ParasDoc>> docs;
    std::unique_ptr<ParasDoc> &d = docs[count];
    if (!d)
        d = std::make_unique<ParasDoc>(count);
    return *d;
}

void BM_HostXPathAll(benchmark::State &state)
{
    const int count = int(state.range(0));
    ParasDoc &d = paras(count);
    IntT seq = xpath_Parse("//Para", 0);
    size_t listed = 0;
    std::string last;
    fmsim::resetCallCounts();
    for (auto _ : state) {
        std::ostringstream out;
        listed = host::listXPathMatches(out, d.doc, seq, 0);
        last = out.str();
    }
    long model = fmsim::callTotals().model;
    // Every Para is a match, named by its position; the last line is the count.
    const std::string tail = "Chapter/Para[" + std::to_string(count) + "]  <Para>\n  (" + std::to_string(count) +
                             " matches)\n";
    if (listed != size_t(count) || last.size() < tail.size() || last.compare(last.size() - tail.size(), tail.size(), tail))
        state.SkipWithError("//Para did not list every Para by its position");
    state.SetLabel("//Para");
    state.SetComplexityN(count);
    state.counters["per match"] =
        benchmark::Counter(double(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["model calls/match"] = double(model) / double(state.iterations()) / double(count);
}
BENCHMARK(BM_HostXPathAll)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

} // namespace
