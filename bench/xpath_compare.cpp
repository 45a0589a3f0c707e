// xpath_compare.cpp -- the XPath engine against libxml2
// (xmlXPathEval) and pugixml (select_nodes) on the same trees, side by
// side in one run: six searches over documents of 10,000, 100,000 and
// 1,000,000 elements, query time only (building the trees is not timed).
//
// Our side is the plug-in's engine through the simulated API: every match
// of the expression collected by xpath_MatchAll from the main flow, as the
// plug-in's commands collect them. The tree, the same in all three:
//
//   <doc>
//     <s> or <a>                    sections; every tenth one is an <a>
//       <x a="w" n="17"><b>t7</b></x>   20 of them per section
//
// `a` is "v" on one x in twenty (5%); `n` counts the x from 0; the b's
// text is "t" and the x's number modulo 10, with a "y" after it on one x
// in five. In FrameMaker an x is a paragraph element and b's text is a
// text run (an untagged element) in it. So `//a//b` finds the b of the
// x in one section in ten, `//x[b='t3']` one x in ten and
// `//x[contains(.,'y')]` one x in five.
//
// The engine's node table holds parsed expressions only; the matches of
// a search go into the sequence's history lists, which have no limit, so
// the benchmark only raises the most matches a match-all collects
// (xpath_SetMaxMatches, a preference) above the largest result and checks
// that no search was cut short.
//
// At the end a table gives, per query and size, the fastest repetition of
// each side (processor time, which a busy machine disturbs less than the
// time on the clock; and the fastest, since other work on a shared machine
// only ever adds time: the median of five still swung by 30% from one run
// to the next), the ratios, and whether the requirements hold: growth at
// most 11x per 10x more elements (ours), and the target at 100,000
// elements of at most 3x pugixml and faster than libxml2.
#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/xpath.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/sim/model/documents.h"
#include "xpath/engine.h"
#include "xpath/node_table.h"
#include "xpath/search.h"

namespace {

const char *const kQueries[] = {
    "//x", "//x[@a='v']", "//x[2]", "//x[b='t3']", "//a//b", "//x[contains(.,'y')]",
};
const int kSizes[] = {10000, 100000, 1000000};
const int kPerSection = 20;
const int kElementsPerSection = 1 + 2 * kPerSection;   // the section, its x and b

// What every x of the tree holds, by its number.
struct XValues {
    std::string a, n, text;
};

XValues xValues(int i)
{
    XValues v;
    v.a = i % 20 == 7 ? "v" : "w";
    v.n = std::to_string(i);
    v.text = "t" + std::to_string(i % 10) + (i % 5 == 1 ? "y" : "");
    return v;
}

bool isASection(int s)
{
    return s % 10 == 9;
}

int sectionsFor(int elements)
{
    return (elements - 1 + kElementsPerSection / 2) / kElementsPerSection;
}

std::string xmlText(int sections)
{
    std::string out = "<doc>";
    int i = 0;
    for (int s = 0; s < sections; ++s) {
        const char *tag = isASection(s) ? "a" : "s";
        out += "<";
        out += tag;
        out += ">";
        for (int k = 0; k < kPerSection; ++k, ++i) {
            XValues v = xValues(i);
            out += "<x a=\"" + v.a + "\" n=\"" + v.n + "\"><b>" + v.text + "</b></x>";
        }
        out += "</";
        out += tag;
        out += ">";
    }
    out += "</doc>";
    return out;
}

// The simulated FrameMaker document of the tree, its paragraphs laid out.
F_ObjHandleT buildFmDoc(int sections, int size)
{
    fmsim::Document &d =
        fmsim::Session::current()->area<fmsim::DocState>().newDocument("C:\\compare" + std::to_string(size) + ".fm");
    F_ObjHandleT docDef = d.addDef("doc").handle();
    F_ObjHandleT sDef = d.addDef("s").handle();
    F_ObjHandleT aDef = d.addDef("a").handle();
    fmsim::ElementDef &x = d.addDef("x");
    x.pgfFormat = "Body";
    x.attrDefs.push_back({"a", false, 0, FV_AT_STRING, {}, {}, "", ""});
    x.attrDefs.push_back({"n", false, 0, FV_AT_STRING, {}, {}, "", ""});
    F_ObjHandleT xDef = x.handle();
    F_ObjHandleT bDef = d.addDef("b").handle();
    fmsim::Flow &f = d.addFlow("A", true);
    F_ObjHandleT root = d.newElement(docDef).handle();
    f.root = root;
    int i = 0;
    for (int s = 0; s < sections; ++s) {
        F_ObjHandleT sh = d.newElement(isASection(s) ? aDef : sDef).handle();
        d.appendChild(root, sh);
        for (int k = 0; k < kPerSection; ++k, ++i) {
            XValues v = xValues(i);
            fmsim::Element &e = d.newElement(xDef);
            e.attrs.push_back({"a", {v.a}});
            e.attrs.push_back({"n", {v.n}});
            F_ObjHandleT eh = e.handle();
            d.appendChild(sh, eh);
            F_ObjHandleT bh = d.newElement(bDef).handle();
            d.appendChild(eh, bh);
            d.appendChild(bh, d.newText(v.text).handle());
        }
    }
    d.settle();
    d.modified = false;
    return d.handle();
}

// The three trees of one size.
struct Trees {
    int elements = 0;
    F_ObjHandleT fmDoc = 0;
    xmlDocPtr xml = nullptr;
    xmlXPathContextPtr xmlCtx = nullptr;
    pugi::xml_document pugi;

    explicit Trees(int size)
    {
        int sections = sectionsFor(size);
        elements = 1 + sections * kElementsPerSection;
        std::string text = xmlText(sections);
        xml = xmlReadMemory(text.data(), int(text.size()), "compare.xml", nullptr, XML_PARSE_NONET | XML_PARSE_HUGE);
        xmlCtx = xmlXPathNewContext(xml);
        pugi.load_buffer(text.data(), text.size());
        fmDoc = buildFmDoc(sections, size);
    }
    ~Trees()
    {
        xmlXPathFreeContext(xmlCtx);
        xmlFreeDoc(xml);
        fmsim::Session::current()->area<fmsim::DocState>().close(fmDoc);
    }
};

enum Side { kOurs, kPugixml, kLibxml2, kSides };
const char *const kSideNames[] = {"ours", "pugixml", "libxml2"};

size_t runOurs(Trees &t, IntT seq)
{
    F_IntsT elems = {0, NULL};
    xpath_MatchAll(t.fmDoc, 0, -1, seq, XPATH_MAIN_FLOW, &elems, NULL, NULL);
    size_t n = elems.len;
    F_ApiDeallocateInts(&elems);
    return xpath_MatchAllTruncated ? 0 : n;
}

size_t runPugixml(Trees &t, const pugi::xpath_query &q)
{
    return t.pugi.select_nodes(q).size();
}

size_t runLibxml2(Trees &t, const char *expr)
{
    xmlXPathObjectPtr r = xmlXPathEval(reinterpret_cast<const xmlChar *>(expr), t.xmlCtx);
    size_t n = r && r->nodesetval ? size_t(r->nodesetval->nodeNr) : 0;
    xmlXPathFreeObject(r);
    return n;
}

// Fastest repetitions (ms) and match counts by query, size and side.
struct Result {
    double ms[kSides] = {0, 0, 0};
    size_t matches[kSides] = {0, 0, 0};
};
std::map<std::pair<int, int>, Result> results;   // (query, size)

// Whether the size was run (--max-elements leaves the larger ones out).
bool ran(int size)
{
    return results.count({0, size}) && results[{0, size}].ms[kOurs] > 0;
}

// The "min" statistic: the fastest of a benchmark's repetitions.
double fastest(const std::vector<double> &v)
{
    return v.empty() ? 0 : *std::min_element(v.begin(), v.end());
}

// Keeps the fastest of each benchmark's repetitions (the "min" statistic
// registerSize adds) as the console shows it.
class TableReporter : public benchmark::ConsoleReporter {
public:
    TableReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &r : runs)
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "min") {
                auto it = keys.find(r.run_name.function_name);
                if (it != keys.end())
                    results[{it->second.query, it->second.size}].ms[it->second.side] =
                        r.GetAdjustedCPUTime();
            }
        ConsoleReporter::ReportRuns(runs);
    }
    struct Key {
        int query, size, side;
    };
    std::map<std::string, Key> keys;
};

// Registers the six searches of one size on each side, and checks that
// the three sides find the same number of matches.
void registerSize(Trees &t, int size, TableReporter &reporter,
                  std::vector<std::unique_ptr<pugi::xpath_query>> &compiled)
{
    for (int q = 0; q < int(std::size(kQueries)); ++q) {
        const char *expr = kQueries[q];
        IntT seq = xpath_Parse(expr, 0);
        compiled.push_back(std::make_unique<pugi::xpath_query>(expr));
        const pugi::xpath_query &pq = *compiled.back();
        Result &res = results[{q, size}];
        res.matches[kOurs] = runOurs(t, seq);
        res.matches[kPugixml] = runPugixml(t, pq);
        res.matches[kLibxml2] = runLibxml2(t, expr);
        for (int side = 0; side < kSides; ++side) {
            std::string name = std::string(expr) + " " + std::to_string(size) + " " + kSideNames[side];
            reporter.keys[name] = {q, size, side};
            auto body = [&t, seq, &pq, expr, side](benchmark::State &state) {
                size_t n = 0;
                for (auto _ : state) {
                    n = side == kOurs ? runOurs(t, seq) : side == kPugixml ? runPugixml(t, pq) : runLibxml2(t, expr);
                    benchmark::DoNotOptimize(n);
                }
                state.counters["matches"] = double(n);
            };
            benchmark::RegisterBenchmark(name.c_str(), body)
                ->Unit(benchmark::kMillisecond)
                ->MinTime(0.2)
                ->Repetitions(5)
                ->ComputeStatistics("min", fastest)
                ->ReportAggregatesOnly(true);
        }
    }
}

// Prints the table; returns whether every requirement and target holds.
bool printTable()
{
    bool allMet = true;
    std::printf("\n%-22s %9s %10s %10s %10s %9s %9s %8s  %s\n", "query", "elements", "ours ms", "pugixml", "libxml2",
                "/pugixml", "/libxml2", "growth", "matches");
    for (int q = 0; q < int(std::size(kQueries)); ++q) {
        const Result *prev = nullptr;
        for (int size : kSizes) {
            if (!ran(size))
                continue;
            const Result &r = results[{q, size}];
            double growth = prev && prev->ms[kOurs] > 0 ? r.ms[kOurs] / prev->ms[kOurs] : 0;
            bool same = r.matches[kOurs] == r.matches[kPugixml] && r.matches[kOurs] == r.matches[kLibxml2];
            char growthText[16] = "";
            if (prev)
                std::snprintf(growthText, sizeof growthText, "%.1fx", growth);
            std::printf("%-22s %9d %10.2f %10.2f %10.2f %8.2fx %8.2fx %8s  %zu%s\n", kQueries[q], size, r.ms[kOurs],
                        r.ms[kPugixml], r.ms[kLibxml2], r.ms[kOurs] / r.ms[kPugixml], r.ms[kOurs] / r.ms[kLibxml2],
                        growthText, r.matches[kOurs], same ? "" : "  MISMATCH (pugixml/libxml2 differ)");
            allMet = allMet && same;
            prev = &r;
        }
    }
    std::printf("\nRequirement: linear growth, ours at most 11x per 10x more elements\n");
    for (int q = 0; q < int(std::size(kQueries)); ++q)
        for (size_t k = 1; k < std::size(kSizes) && ran(kSizes[k]); ++k) {
            double g = results[{q, kSizes[k]}].ms[kOurs] / results[{q, kSizes[k - 1]}].ms[kOurs];
            bool met = g <= 11.0;
            allMet = allMet && met;
            std::printf("  %-22s %7d -> %7d: %6.2fx  %s\n", kQueries[q], kSizes[k - 1], kSizes[k], g,
                        met ? "met" : "NOT MET");
        }
    std::printf("\nTarget at 100,000 elements: within 3x of pugixml and faster than libxml2\n");
    for (int q = 0; q < int(std::size(kQueries)) && ran(100000); ++q) {
        const Result &r = results[{q, 100000}];
        double vp = r.ms[kOurs] / r.ms[kPugixml], vl = r.ms[kOurs] / r.ms[kLibxml2];
        bool met = vp <= 3.0 && vl < 1.0;
        allMet = allMet && met;
        std::printf("  %-22s %5.2fx pugixml, %5.2fx libxml2  %s\n", kQueries[q], vp, vl, met ? "met" : "NOT MET");
    }
    if (!ran(100000))
        std::printf("\nThe target and the growth need the 100,000-element run: not checked.\n");
    else
        std::printf("\n%s\n", allMet ? "Every requirement and target met." : "Not every requirement and target met.");
    return allMet;
}

} // namespace

// Besides Google Benchmark's flags: --max-elements=N leaves out the larger
// sizes (the table then has no rows for them), for a quick look.
//
// The trees of every size are built first and the repetitions of all the
// benchmarks run in random order (Google Benchmark's random interleaving,
// on unless the command line says otherwise): a shared machine has slower
// and faster spells lasting seconds, and a size measured wholly within
// one of them would tilt its growth figure.
int main(int argc, char **argv)
{
    std::vector<char *> args(argv, argv + argc);
    bool interleavingGiven = false;
    for (int i = 1; i < argc; ++i)
        interleavingGiven |= std::strncmp(argv[i], "--benchmark_enable_random_interleaving", 38) == 0;
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    if (!interleavingGiven)
        args.insert(args.begin() + 1, interleave);
    args.push_back(nullptr);
    argc = int(args.size()) - 1;
    argv = args.data();
    benchmark::Initialize(&argc, argv);
    int maxElements = kSizes[std::size(kSizes) - 1];
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--max-elements=", 15) == 0)
            maxElements = std::atoi(argv[i] + 15);
    fmsim::Session session{fmsim::Session::Options()};
    xpath_Init(0, 512, 0);
    xpath_SetMaxMatches(2 * kSizes[std::size(kSizes) - 1]);
    xmlInitParser();
    TableReporter reporter;
    std::vector<std::unique_ptr<Trees>> trees;
    std::vector<std::unique_ptr<pugi::xpath_query>> compiled;
    for (int size : kSizes)
        if (size <= maxElements) {
            trees.push_back(std::make_unique<Trees>(size));
            std::printf("%d elements (requested %d); trees built\n", trees.back()->elements, size);
            registerSize(*trees.back(), size, reporter, compiled);
        }
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::ClearRegisteredBenchmarks();
    trees.clear();
    printTable();
    xpath_FreeHandlerMemory();
    xmlCleanupParser();
    return 0;
}
