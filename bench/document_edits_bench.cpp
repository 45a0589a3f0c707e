// document_edits_bench.cpp -- single edits in the simulated document
// model at three sizes: one insert, one delete, one attribute write and
// one text edit in books of 1,000, 10,000 and 100,000 elements, each
// followed by a read of the paragraphs it touched (so the model has taken
// the edit in). The times per edit should be flat: within 2x from 1,000
// to 100,000 elements.
#include <benchmark/benchmark.h>

#include <map>

#include "bench/bench_docs.h"
#include "platform/fapi.h"

namespace {

hvbench::BookDoc &book(int elements)
{
    static std::map<int, hvbench::BookDoc> books;
    auto it = books.find(elements);
    if (it == books.end())
        it = books.emplace(elements, hvbench::makeBook(elements)).first;
    return it->second;
}

// The paragraph of an element and the one after it, as the plug-in reads
// them after an edit.
F_ObjHandleT readBack(F_ObjHandleT doc, F_ObjHandleT elem)
{
    F_TextRangeT r = F_ApiGetTextRange(doc, elem, FP_TextRange);
    return F_ApiGetId(doc, r.beg.objId, FP_NextPgfInFlow);
}

void BM_InsertParagraph(benchmark::State &state)
{
    hvbench::BookDoc &b = book(int(state.range(0)));
    F_ObjHandleT section = F_ApiGetId(b.doc, b.middlePara, FP_ParentElement);
    for (auto _ : state) {
        F_ElementLocT at{section, b.middlePara, 0};
        F_ObjHandleT e = F_ApiNewElementInHierarchy(b.doc, b.paraDef, &at);
        benchmark::DoNotOptimize(readBack(b.doc, e));
        state.PauseTiming();
        F_ApiDelete(b.doc, e);
        readBack(b.doc, b.middlePara);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InsertParagraph)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_DeleteParagraph(benchmark::State &state)
{
    hvbench::BookDoc &b = book(int(state.range(0)));
    F_ObjHandleT section = F_ApiGetId(b.doc, b.middlePara, FP_ParentElement);
    for (auto _ : state) {
        state.PauseTiming();
        F_ElementLocT at{section, b.middlePara, 0};
        F_ObjHandleT e = F_ApiNewElementInHierarchy(b.doc, b.paraDef, &at);
        readBack(b.doc, e);
        state.ResumeTiming();
        F_ApiDelete(b.doc, e);
        benchmark::DoNotOptimize(readBack(b.doc, b.middlePara));
    }
}
BENCHMARK(BM_DeleteParagraph)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_AttributeWrite(benchmark::State &state)
{
    hvbench::BookDoc &b = book(int(state.range(0)));
    StringT value = const_cast<StringT>("P-new");
    F_AttributeT id{};
    id.name = const_cast<StringT>("Id");
    id.values = {1, &value};
    F_AttributesT attrs{1, &id};
    for (auto _ : state) {
        F_ApiSetAttributes(b.doc, b.middlePara, &attrs);
        benchmark::DoNotOptimize(readBack(b.doc, b.middlePara));
    }
}
BENCHMARK(BM_AttributeWrite)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// A character typed and taken out again: the paragraph keeps its size.
void BM_TextEdit(benchmark::State &state)
{
    hvbench::BookDoc &b = book(int(state.range(0)));
    for (auto _ : state) {
        F_TextRangeT r = F_ApiGetTextRange(b.doc, b.middlePara, FP_TextRange);
        F_TextLocT end = F_ApiAddText(b.doc, &r.beg, "x");
        F_TextRangeT typed{r.beg, end};
        F_ApiSetTextRange(b.doc, b.doc, FP_TextSelection, &typed);
        F_ApiClear(b.doc, 0);
        benchmark::DoNotOptimize(readBack(b.doc, b.middlePara));
    }
}
BENCHMARK(BM_TextEdit)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

} // namespace
