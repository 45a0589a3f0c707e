// xpath_search_bench.cpp -- the cost of searches over a document of about
// 20,000 elements: every match of an expression collected with
// xpath_MatchAll, which shows whether a search stays linear in its
// matches. Reports matches per second.
#include <benchmark/benchmark.h>

#include <string>

#include "Common/text/lists.h"
#include "bench/bench_docs.h"
#include "platform/sim/model/documents.h"
#include "xpath/engine.h"
#include "xpath/search.h"

namespace {

// Sections of paragraphs with an attribute and a run of text each.
struct SearchDoc {
    fmsim::Session &session = hvbench::session();
    F_ObjHandleT doc = 0;

    SearchDoc()
    {
        fmsim::Document &d = session.area<fmsim::DocState>().newDocument("C:\\search.fm");
        doc = d.handle();
        fmsim::ElementDef &book = d.addDef("Book");
        fmsim::ElementDef &sec = d.addDef("Section");
        fmsim::ElementDef &para = d.addDef("Para");
        para.pgfFormat = "Body";
        para.attrDefs.push_back({"Kind", false, 0, FV_AT_STRING, {}, {}, "", ""});
        F_ObjHandleT secDef = sec.handle(), paraDef = para.handle();
        fmsim::Flow &f = d.addFlow("A", true);
        F_ObjHandleT root = d.newElement(book.handle()).handle();
        f.root = root;
        for (int s = 0; s < 200; ++s) {
            F_ObjHandleT sh = d.newElement(secDef).handle();
            d.appendChild(root, sh);
            for (int p = 0; p < 50; ++p) {
                fmsim::Element &e = d.newElement(paraDef);
                e.attrs.push_back({"Kind", {p % 2 ? "odd" : "even"}});
                F_ObjHandleT eh = e.handle();
                d.appendChild(sh, eh);
                d.appendChild(eh, d.newText("text").handle());
            }
        }
        xpath_Init(0, 512, 0);
    }
};

SearchDoc &searchDoc()
{
    static SearchDoc d;
    return d;
}

const char *const kSearches[] = {
    "//Para",
    "//Para[@Kind = 'odd']",
    "/Book/Section/Para[last()]",
    "//Section[Para = 'text']",
};

void BM_MatchAll(benchmark::State &state)
{
    SearchDoc &d = searchDoc();
    const char *expr = kSearches[state.range(0)];
    IntT seq = xpath_Parse(expr, 0);
    F_IntsT elems = {0, NULL};
    int64_t matches = 0;
    for (auto _ : state) {
        xpath_MatchAll(d.doc, 0, -1, seq, XPATH_MAIN_FLOW, &elems, NULL, NULL);
        matches += elems.len;
    }
    F_ApiDeallocateInts(&elems);
    state.SetLabel(expr);
    state.counters["matches/s"] = benchmark::Counter(double(matches), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MatchAll)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

} // namespace
