// element_walk_bench.cpp -- the element walk and attribute reads over a
// document of 100,000 elements, through the API as the plug-in makes
// them, and the cost of one attribute list. Reports walk steps (and
// attribute reads) per second.
#include <benchmark/benchmark.h>

#include "Common/documents/attributes.h"
#include "Common/documents/element_walk.h"
#include "Common/text/strings.h"
#include "bench/bench_docs.h"
#include "platform/sim/model/documents.h"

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

// One element with two attributes, its list read and released: what a
// search pays per candidate whose attributes it tests.
void BM_GetAttributes(benchmark::State &state)
{
    hvbench::session();
    static F_ObjHandleT doc = 0, elem = 0;
    if (!doc) {
        fmsim::Document &d = fmsim::Session::current()->area<fmsim::DocState>().newDocument("C:\\attrs.fm");
        fmsim::ElementDef &def = d.addDef("Item");
        def.attrDefs.push_back({"a", false, 0, FV_AT_STRING, {}, {}, "", ""});
        def.attrDefs.push_back({"n", false, 0, FV_AT_STRING, {}, {}, "", ""});
        fmsim::Element &e = d.newElement(def.handle());
        e.attrs.push_back({"a", {"v"}});
        e.attrs.push_back({"n", {"17"}});
        d.addFlow("A", true).root = e.handle();
        doc = d.handle();
        elem = e.handle();
    }
    for (auto _ : state) {
        F_AttributesT attrs = F_ApiGetAttributes(doc, elem);
        benchmark::DoNotOptimize(attrs.len);
        F_ApiDeallocateAttributes(&attrs);
    }
}
BENCHMARK(BM_GetAttributes);

} // namespace
