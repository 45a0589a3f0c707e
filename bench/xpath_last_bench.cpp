// xpath_last_bench.cpp -- the cost of last() over a long run of siblings:
// `//x[last()]` collected with xpath_MatchAll from a root that holds
// 10,000 or 100,000 x elements. Every x is a candidate that asks for the
// number of its parent's x children, so the search is linear in the
// siblings only while that number is counted once for them all, not once
// per candidate. Reports the time per sibling, which stays the same from
// one size to the next when the search is linear, and fits the growth.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

#include "Common/text/lists.h"
#include "bench/bench_docs.h"
#include "platform/sim/model/documents.h"
#include "xpath/engine.h"
#include "xpath/search.h"

namespace {

// A root holding `count` x elements and nothing else.
struct SiblingsDoc {
    F_ObjHandleT doc = 0;
    F_ObjHandleT last = 0;

    explicit SiblingsDoc(int count)
    {
        fmsim::Document &d =
            hvbench::session().area<fmsim::DocState>().newDocument("C:\\siblings" + std::to_string(count) + ".fm");
        doc = d.handle();
        F_ObjHandleT rootDef = d.addDef("doc").handle();
        F_ObjHandleT xDef = d.addDef("x").handle();
        fmsim::Flow &f = d.addFlow("A", true);
        F_ObjHandleT root = d.newElement(rootDef).handle();
        f.root = root;
        for (int i = 0; i < count; ++i) {
            last = d.newElement(xDef).handle();
            d.appendChild(root, last);
        }
        d.settle();
        d.modified = false;
        xpath_Init(0, 512, 0);
    }
};

SiblingsDoc &siblings(int count)
{
    static std::map<int, std::unique_ptr<SiblingsDoc>> docs;
    std::unique_ptr<SiblingsDoc> &d = docs[count];
    if (!d)
        d = std::make_unique<SiblingsDoc>(count);
    return *d;
}

void BM_LastOfSiblings(benchmark::State &state)
{
    const int count = int(state.range(0));
    SiblingsDoc &d = siblings(count);
    IntT seq = xpath_Parse("//x[last()]", 0);
    F_IntsT elems = {0, NULL};
    for (auto _ : state)
        xpath_MatchAll(d.doc, 0, -1, seq, XPATH_MAIN_FLOW, &elems, NULL, NULL);
    // Only the last sibling is a match; anything else measured a wrong search.
    if (elems.len != 1 || (F_ObjHandleT)elems.val[0] != d.last)
        state.SkipWithError("//x[last()] did not find the last sibling alone");
    F_ApiDeallocateInts(&elems);
    state.SetLabel("//x[last()]");
    state.SetComplexityN(count);
    state.counters["per sibling"] =
        benchmark::Counter(double(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LastOfSiblings)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

} // namespace
