// element_walk_bench.cpp -- the element walk and attribute reads over a
// document of 100,000 elements, through the API as the plug-in makes
// them. Reports walk steps (and attribute reads) per second.
#include <benchmark/benchmark.h>

#include "Common/documents/attributes.h"
#include "Common/documents/element_walk.h"
#include "Common/text/library_state.h"
#include "Common/text/strings.h"
#include "platform/sim/documents.h"

namespace {

// Chapters of sections of paragraphs, each paragraph with a run of text:
// 100,000 elements in all.
struct BigDoc {
    fmsim::Session session{fmsim::Session::Options()};
    F_ObjHandleT doc = 0;
    F_ObjHandleT root = 0;

    BigDoc()
    {
        fmsim::Document &d = session.area<fmsim::DocState>().newDocument("C:\\big.fm");
        doc = d.handle();
        fmsim::ElementDef &book = d.addDef("Book");
        fmsim::ElementDef &sec = d.addDef("Section");
        fmsim::ElementDef &para = d.addDef("Para");
        para.pgfFormat = "Body";
        para.attrDefs.push_back({"Id", false, 0, FV_AT_UNIQUE_ID, {}, {}, "", ""});
        F_ObjHandleT secDef = sec.handle(), paraDef = para.handle();
        fmsim::Flow &f = d.addFlow("A", true);
        root = d.newElement(book.handle()).handle();
        f.root = root;
        int made = 1;
        while (made < 100000) {
            F_ObjHandleT s = d.newElement(secDef).handle();
            d.appendChild(root, s);
            ++made;
            for (int p = 0; p < 49 && made < 100000; ++p) {
                fmsim::Element &e = d.newElement(paraDef);
                e.attrs.push_back({"Id", {"P" + std::to_string(made)}});
                F_ObjHandleT eh = e.handle();
                d.appendChild(s, eh);
                ++made;
                if (made < 100000) {
                    d.appendChild(eh, d.newText("text").handle());
                    ++made;
                }
            }
        }
    }
};

BigDoc &bigDoc()
{
    static BigDoc d;
    return d;
}

void BM_ElementWalk(benchmark::State &state)
{
    BigDoc &d = bigDoc();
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
    BigDoc &d = bigDoc();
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
    BigDoc &d = bigDoc();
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
