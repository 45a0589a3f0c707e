// element_text_bench.cpp -- reading elements' text through the API as the
// XPath engine's comparisons read it, over documents of 10,000 and 100,000
// elements: the first paragraph of each paragraph element, of each inline
// element in it, and the whole text of each section. Reports reads per
// second; the two sizes show whether a read's cost grows with the document.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "Common/documents/element_text.h"
#include "Common/text/strings.h"
#include "bench/bench_docs.h"
#include "platform/sim/model/documents.h"

namespace {

// Sections of 20 paragraph elements X, each holding an inline B with a
// short text, as the engine's comparison benchmark builds them.
struct TextDoc {
    F_ObjHandleT doc = 0;
    std::vector<F_ObjHandleT> sections, xs, bs;
};

TextDoc makeTextDoc(int elements)
{
    TextDoc out;
    fmsim::Document &d = hvbench::session().area<fmsim::DocState>().newDocument(
        "C:\\text" + std::to_string(elements) + ".fm");
    out.doc = d.handle();
    F_ObjHandleT docDef = d.addDef("Doc").handle();
    F_ObjHandleT secDef = d.addDef("Sec").handle();
    fmsim::ElementDef &x = d.addDef("X");
    x.pgfFormat = "Body";
    F_ObjHandleT xDef = x.handle();
    F_ObjHandleT bDef = d.addDef("B").handle();
    F_ObjHandleT root = d.newElement(docDef).handle();
    d.addFlow("A", true).root = root;
    for (int made = 1, i = 0; made < elements; ++i) {
        F_ObjHandleT sec = d.newElement(secDef).handle();
        d.appendChild(root, sec);
        out.sections.push_back(sec);
        ++made;
        for (int k = 0; k < 20; ++k, made += 3) {
            F_ObjHandleT xh = d.newElement(xDef).handle();
            d.appendChild(sec, xh);
            F_ObjHandleT bh = d.newElement(bDef).handle();
            d.appendChild(xh, bh);
            d.appendChild(bh, d.newText("t" + std::to_string((i * 20 + k) % 10) + "y\xC3\xA9").handle());
            out.xs.push_back(xh);
            out.bs.push_back(bh);
        }
    }
    d.settle();
    d.modified = false;
    return out;
}

TextDoc &textDoc(int elements)
{
    static TextDoc small = makeTextDoc(10000), large = makeTextDoc(100000);
    return elements <= 10000 ? small : large;
}

// Reads each element's text with the flags given; the lengths are summed
// so the reads cannot be left out.
void readAll(benchmark::State &state, const std::vector<F_ObjHandleT> &elems, F_ObjHandleT doc, IntT firstPgf,
             IntT maxChars, IntT whole)
{
    int64_t reads = 0, bytes = 0;
    for (auto _ : state) {
        for (F_ObjHandleT e : elems) {
            StringT text = hv_ElemGetText(doc, e, firstPgf, maxChars, whole, 0);
            bytes += (int64_t)F_StrLen(text);
            hv_StrFree(&text);
        }
        reads += (int64_t)elems.size();
    }
    benchmark::DoNotOptimize(bytes);
    state.counters["reads/s"] = benchmark::Counter(double(reads), benchmark::Counter::kIsRate);
}

// An operand's text: the first paragraph, at most 255 characters.
void BM_ParagraphText(benchmark::State &state)
{
    TextDoc &d = textDoc(int(state.range(0)));
    readAll(state, d.xs, d.doc, 1, 255, 0);
}
BENCHMARK(BM_ParagraphText)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// A string value: the whole element, every paragraph it covers.
void BM_WholeParagraphText(benchmark::State &state)
{
    TextDoc &d = textDoc(int(state.range(0)));
    readAll(state, d.xs, d.doc, 0, 255, 1);
}
BENCHMARK(BM_WholeParagraphText)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_InlineText(benchmark::State &state)
{
    TextDoc &d = textDoc(int(state.range(0)));
    readAll(state, d.bs, d.doc, 1, 255, 0);
}
BENCHMARK(BM_InlineText)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Twenty paragraphs a read, without a maximum.
void BM_SectionText(benchmark::State &state)
{
    TextDoc &d = textDoc(int(state.range(0)));
    readAll(state, d.sections, d.doc, 0, 0, 0);
}
BENCHMARK(BM_SectionText)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
