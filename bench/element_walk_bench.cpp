// element_walk_bench.cpp -- the element walk and attribute reads over a
// document of 100,000 elements, through the API as the plug-in makes
// them. Reports walk steps (and attribute reads) per second.
#include <benchmark/benchmark.h>

#include "Common/documents/attributes.h"
#include "Common/documents/element_walk.h"
#include "Common/text/library_state.h"
#include "Common/text/strings.h"
#include "bench/bench_docs.h"

namespace {

// A book of 100,000 elements.
hvbench::BookDoc &bigDoc()
{
    static hvbench::BookDoc d = hvbench::makeBook(100000);
    return d;
}

void BM_ElementWalk(benchmark::State &state)
{
    hvbench::BookDoc &d = bigDoc();
    int64_t steps = 0;
    for (auto _ : state) {
        hv_ElemWalkState.stepCode = hv_WALK_DOWN;
        hv_ElemWalkState.on = 1;
        for (F_ObjHandleT e = d.root; e; e = hv_ElemWalkNext(d.doc, e))
            ++steps;
    }
    state.counters["steps/s"] = benchmark::Counter(double(steps), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ElementWalk)->Unit(benchmark::kMillisecond);

void BM_TaggedWalk(benchmark::State &state)
{
    hvbench::BookDoc &d = bigDoc();
    int64_t steps = 0;
    for (auto _ : state) {
        hv_ElemWalkState.stepCode = hv_WALK_DOWN;
        hv_ElemWalkState.on = 1;
        for (F_ObjHandleT e = d.root; e; e = hv_ElemWalkNextTagged(d.doc, e))
            ++steps;
    }
    state.counters["steps/s"] = benchmark::Counter(double(steps), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TaggedWalk)->Unit(benchmark::kMillisecond);

void BM_WalkWithAttributeReads(benchmark::State &state)
{
    hvbench::BookDoc &d = bigDoc();
    int64_t reads = 0;
    for (auto _ : state) {
        hv_ElemWalkState.stepCode = hv_WALK_DOWN;
        hv_ElemWalkState.on = 1;
        for (F_ObjHandleT e = d.root; e; e = hv_ElemWalkNext(d.doc, e)) {
            if (hv_ElemWalkState.stepCode == hv_WALK_UP)
                continue;
            StringT v = NULL;
            hv_AttrGetValueAt(d.doc, e, 0, &v);
            hv_StrFree(&v);
            ++reads;
        }
    }
    state.counters["reads/s"] = benchmark::Counter(double(reads), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WalkWithAttributeReads)->Unit(benchmark::kMillisecond);

} // namespace
