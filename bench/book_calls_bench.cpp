// book_calls_bench.cpp -- what the plug-in asks of FrameMaker in a book of
// 10, 100 and 400 components whose documents are all open: the walk the
// book-wide commands make over the components' documents, the walk of
// the Structure View tools over the selected components (every one
// selected), the book of a component's document that every event in it
// asks for, and the modeless editor's merge of the selected elements'
// attributes (1,000 and 10,000 values). Each prints the model and
// utility calls of one run (the simulation's call counter): the walks
// should grow at most 12x per 10x components, the book of a document stay
// flat within 1.2x, the merge grow as V log V.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

#include "Common/documents/attributes.h"
#include "Common/documents/open_docs_table.h"
#include "Common/documents/session_docs.h"
#include "Common/text/lists.h"
#include "bench/bench_docs.h"
#include "platform/fapi.h"
#include "platform/sim/core/call_counts.h"
#include "platform/sim/model/books.h"
#include "platform/sim/model/documents.h"

namespace {

struct OpenBook {
    F_ObjHandleT book = 0;
    std::vector<F_ObjHandleT> docs;
};

// A book of `components` chapters, each open as a small document of its
// own, with every component selected in the book window.
OpenBook &openBook(int components)
{
    static std::map<int, OpenBook> books;
    auto it = books.find(components);
    if (it != books.end())
        return it->second;
    OpenBook out;
    fmsim::Session &s = hvbench::session();
    fmsim::DocState &docs = s.area<fmsim::DocState>();
    std::string folder = "C:\\Books" + std::to_string(components) + "\\";
    fmsim::Document &b = docs.newDocument(folder + "manual.book", true);
    out.book = b.handle();
    F_ObjHandleT rootDef = b.addDef("Book").handle();
    F_ObjHandleT compDef = b.addDef("Chapter").handle();
    b.bookRoot = b.newElement(rootDef).handle();
    std::vector<fmsim::Handle> selected;
    for (int i = 0; i < components; ++i) {
        std::string path = folder + "ch" + std::to_string(i) + ".fm";
        fmsim::Document &d = docs.newDocument(path);
        fmsim::ElementDef &chap = d.addDef("Chapter");
        fmsim::Flow &f = d.addFlow("A", true);
        f.root = d.newElement(chap.handle()).handle();
        d.settle();
        d.modified = false;
        out.docs.push_back(d.handle());
        fmsim::Document &bk = *fmsim::findDocument(out.book);
        fmsim::BookComponent &c = bk.make<fmsim::BookComponent>(fmsim::kBookComponent);
        c.path = path;
        fmsim::Element &e = bk.newElement(compDef);
        e.component = c.handle();
        c.bookElement = e.handle();
        bk.appendChild(bk.bookRoot, e.handle());
        bk.components.push_back(c.handle());
        selected.push_back(c.handle());
    }
    fmsim::Document &bk = *fmsim::findDocument(out.book);
    bk.modified = false;
    fmsim::selectComponents(s, bk, selected);
    return books.emplace(components, out).first->second;
}

void report(benchmark::State &state, const fmsim::CallTotals &t, long runs)
{
    state.counters["model"] = double(t.model) / double(runs);
    state.counters["utility"] = double(t.utility) / double(runs);
}

// The walk of a book-wide command: every component's open document,
// from one table of the open documents per run, as the commands make it.
void BM_BookWalkOpen(benchmark::State &state)
{
    OpenBook &b = openBook(int(state.range(0)));
    long runs = 0;
    fmsim::resetCallCounts();
    for (auto _ : state) {
        int n = 0;
        hv_OpenDocsTableBegin();
        for (F_ObjHandleT d = hv_BookGetFirstDoc(b.book, 0, 1); d; d = hv_BookGetNextDoc(b.book, d, 0, 0, 1))
            ++n;
        hv_OpenDocsTableEnd();
        benchmark::DoNotOptimize(n);
        ++runs;
    }
    report(state, fmsim::callTotals(), runs);
}
BENCHMARK(BM_BookWalkOpen)->Arg(10)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);

// The walk of the Structure View tools: every selected component's
// document, one after the other, in one run.
void BM_SelectedWalk(benchmark::State &state)
{
    OpenBook &b = openBook(int(state.range(0)));
    long runs = 0;
    fmsim::resetCallCounts();
    for (auto _ : state) {
        int n = 0;
        hv_OpenDocsTableBegin();
        for (F_ObjHandleT d = hv_BookGetSelectedDoc(b.book, 0, 0); d; d = hv_BookGetSelectedDoc(b.book, d, 0))
            ++n;
        hv_OpenDocsTableEnd();
        benchmark::DoNotOptimize(n);
        ++runs;
    }
    report(state, fmsim::callTotals(), runs);
}
BENCHMARK(BM_SelectedWalk)->Arg(10)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);

// What one event asks: the book of the middle component's document.
void BM_DocBookPerEvent(benchmark::State &state)
{
    OpenBook &b = openBook(int(state.range(0)));
    F_ObjHandleT doc = b.docs[b.docs.size() / 2];
    long runs = 0;
    fmsim::resetCallCounts();
    for (auto _ : state) {
        benchmark::DoNotOptimize(hv_DocGetBook(doc));
        ++runs;
    }
    report(state, fmsim::callTotals(), runs);
}
BENCHMARK(BM_DocBookPerEvent)->Arg(10)->Arg(100)->Arg(400)->Unit(benchmark::kMicrosecond);

// The editor's merge (as merge_selection makes it): one element's
// attributes after another, each with an Id of its own and a shared Role,
// into one list.
void BM_EditorMerge(benchmark::State &state)
{
    int elements = int(state.range(0));
    std::vector<std::string> ids;
    for (int i = 0; i < elements; ++i)
        ids.push_back("P" + std::to_string(i));
    long runs = 0;
    fmsim::CallTotals sum;
    for (auto _ : state) {
        F_AttributesT merged = {0, NULL};
        hv_AttrsInit(&merged, 0, 1);
        fmsim::resetCallCounts();
        hv_AttrsMergeT merge;
        hv_AttrsMergeBegin(&merge, &merged);
        for (int i = 0; i < elements; ++i) {
            StringT idValue = const_cast<StringT>(ids[i].c_str());
            StringT role = const_cast<StringT>("body");
            F_AttributeT two[2] = {};
            two[0].name = const_cast<StringT>("Id");
            two[0].values = {1, &idValue};
            two[1].name = const_cast<StringT>("Role");
            two[1].values = {1, &role};
            F_AttributesT one{2, two};
            hv_AttrsMergeAdd(&merge, &one, 0, 0, 0);
        }
        hv_AttrsMergeEnd(&merge);
        fmsim::CallTotals t = fmsim::callTotals();
        sum.model += t.model;
        sum.utility += t.utility;
        if (merged.len != 2 || merged.val[0].values.len != UIntT(elements))
            state.SkipWithError("the merge lost values");
        hv_AttrsFree(&merged);
        ++runs;
    }
    report(state, sum, runs);
}
BENCHMARK(BM_EditorMerge)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
