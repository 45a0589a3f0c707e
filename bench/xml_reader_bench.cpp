// xml_reader_bench.cpp -- the simulated FrameMaker reading an XML instance
// whose one element carries many attributes (the tag unknown to any
// structure application, so that every attribute declares one more in
// its definition): opened hidden and closed, at 1,000, 10,000 and 70,000
// attributes. Reports the time per attribute, which stays the same from
// one size to the next while the reader is linear in what it reads, and
// fits the growth.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/bench_docs.h"
#include "platform/fapi.h"
#include "platform/fapi_opensave.h"
#include "platform/sim/os/winfs.h"

namespace {

std::string instance(int attributes)
{
    std::string xml = "<?xml version=\"1.0\"?>\n<doc><item";
    for (int i = 0; i < attributes; ++i)
        xml += " a" + std::to_string(i) + "=\"v" + std::to_string(i) + "\"";
    return xml + ">text</item></doc>\n";
}

void BM_OpenManyAttributes(benchmark::State &state)
{
    const int count = int(state.range(0));
    const std::string path = "C:\\Bench\\attributes" + std::to_string(count) + ".xml";
    fmsim::writeFile(hvbench::session(), path, instance(count));
    for (auto _ : state) {
        F_PropValsT params = F_ApiGetOpenDefaultParams();
        F_PropValsT *returned = nullptr;
        IntT show = F_ApiGetPropIndex(&params, FS_MakeVisible);
        if (show >= 0)
            params.val[show].propVal.u.ival = 0;
        F_ObjHandleT doc = F_ApiOpen(path.c_str(), &params, &returned);
        F_ApiDeallocatePropVals(&params);
        if (returned)
            F_ApiDeallocatePropVals(returned);
        if (!doc) {
            state.SkipWithError("the instance did not open");
            break;
        }
        F_ApiClose(doc, FF_CLOSE_MODIFIED);
    }
    state.SetComplexityN(count);
    state.counters["per attribute"] =
        benchmark::Counter(double(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_OpenManyAttributes)->Arg(1000)->Arg(10000)->Arg(70000)->Unit(benchmark::kMillisecond)->Complexity();

} // namespace
