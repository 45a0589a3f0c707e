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
// The timings are information: they time the simulated FrameMaker as much
// as the engine, and a busy machine moves them. The verdict is what the
// engine asks of FrameMaker, whose price in FrameMaker is FrameMaker's:
// the calls the engine makes, counted by the simulation, per node of the
// searched flow (its elements and text runs), when it runs as the host's
// `xpath all` runs it (hv_FindNextNodeWithXpath, one match a call). Model
// calls (what reads the document) stand beside those of a walk written by
// hand through the same API that gives the same answer: first child and
// next sibling, the tag read (the element's definition and its name), and
// the one attribute or text read the predicate needs. The targets: model calls within 1.5x of the hand's,
// at most 2 utility calls (releases, string helpers, allocations) per
// node, and both flat from the smallest size to the largest (within 1.1x).
// Counts are exact, so the verdict holds on a busy machine.
//
// --benchmark_filter=NONE leaves the timings out.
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

#include "bench/call_report.h"
#include "platform/sim/core/call_counts.h"
#include "platform/sim/model/documents.h"
#include "xpath/engine.h"
#include "xpath/evaluator.h"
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

// ---- What the engine asks of FrameMaker -----------------------------------

// The calls made by one search, by kind, and what it found.
struct Calls {
    long model = 0, utility = 0;
    size_t matches = 0;
    std::map<std::string, long> byEntry;
};

Calls countedSince(size_t matches)
{
    fmsim::CallTotals t = fmsim::callTotals();
    return {t.model, t.utility, matches, fmsim::callCounts()};
}

F_ObjHandleT mainRoot(F_ObjHandleT doc)
{
    return F_ApiGetId(doc, F_ApiGetId(FV_SessionId, doc, FP_MainFlowInDoc), FP_HighestLevelElement);
}

// The engine as the host's `xpath all` runs it: one match a call.
Calls engineCalls(F_ObjHandleT doc, IntT seq)
{
    fmsim::resetCallCounts();
    xpath_Rewind(seq, 1);
    size_t n = 0;
    for (;;) {
        F_ObjHandleT d = 0;
        IntT attr = -1;
        if (!hv_FindNextNodeWithXpath(doc, seq, 0, 0, &d, &attr))
            break;
        ++n;
    }
    return countedSince(n);
}

// The walk by hand: every node of the main flow in document order, first
// child and next sibling, its tag read (its definition, and the
// definition's name when it has one), and the one read its predicate needs.
struct HandWalk {
    int query;
    F_ObjHandleT doc;
    size_t nodes = 0, matches = 0;

    std::string tag(F_ObjHandleT e)
    {
        F_ObjHandleT def = F_ApiGetId(doc, e, FP_ElementDef);
        if (!def)
            return "";
        StringT name = F_ApiGetString(doc, def, FP_Name);
        std::string out = name ? name : "";
        F_ApiDeallocateString(&name);
        return out;
    }

    std::string text(F_ObjHandleT e)
    {
        F_TextItemsT items = F_ApiGetText(doc, e, FTI_String);
        std::string out;
        for (UIntT i = 0; i < items.len; ++i)
            if (items.val[i].dataType == FTI_String)
                out += items.val[i].u.sdata;
        F_ApiDeallocateTextItems(&items);
        return out;
    }

    bool attributeIs(F_ObjHandleT e, const char *name, const char *value)
    {
        F_AttributesT attrs = F_ApiGetAttributes(doc, e);
        bool is = false;
        for (UIntT i = 0; i < attrs.len; ++i)
            if (std::strcmp(attrs.val[i].name, name) == 0)
                is = attrs.val[i].values.len > 0 && std::strcmp(attrs.val[i].values.val[0], value) == 0;
        F_ApiDeallocateAttributes(&attrs);
        return is;
    }

    // Visits e, whose tag the caller read; xCount counts the x
    // among e's earlier siblings and e; parentIsX and underA say where it
    // stands. Returns whether a b child with the text "t3" was met (for
    // //x[b='t3'], asked of the x above).
    bool visit(F_ObjHandleT e, const std::string &t, int xCount, bool parentIsX, bool underA)
    {
        ++nodes;
        bool isX = t == "x", isB = t == "b";
        bool t3 = false;
        switch (query) {
        case 0: matches += isX; break;
        case 1: matches += isX && attributeIs(e, "a", "v"); break;
        case 2: matches += isX && xCount == 2; break;
        case 3: t3 = isB && parentIsX && text(e) == "t3"; break;
        case 4: matches += isB && underA; break;
        case 5: matches += isX && text(e).find('y') != std::string::npos; break;
        }
        bool childT3 = false;
        int xs = 0;
        for (F_ObjHandleT c = F_ApiGetId(doc, e, FP_FirstChildElement); c; c = F_ApiGetId(doc, c, FP_NextSiblingElement)) {
            std::string cTag = tag(c);
            xs += cTag == "x";
            childT3 |= visit(c, cTag, xs, isX, underA || t == "a");
        }
        matches += query == 3 && isX && childT3;
        return t3;
    }
};

Calls handCalls(F_ObjHandleT doc, int query, size_t *nodes)
{
    fmsim::resetCallCounts();
    HandWalk w{query, doc};
    F_ObjHandleT root = mainRoot(doc);
    if (root)
        w.visit(root, w.tag(root), 0, false, false);
    *nodes = w.nodes;
    return countedSince(w.matches);
}

struct CallRow {
    size_t nodes = 0;
    Calls engine, hand;
    double modelPerNode() const { return double(engine.model) / double(nodes); }
    double utilityPerNode() const { return double(engine.utility) / double(nodes); }
    double handPerNode() const { return double(hand.model) / double(nodes); }
};
std::map<std::pair<int, int>, CallRow> callRows;   // (query, size)

void countCalls(Trees &t, int size)
{
    for (int q = 0; q < int(std::size(kQueries)); ++q) {
        IntT seq = xpath_Parse(kQueries[q], 0);
        CallRow &r = callRows[{q, size}];
        r.engine = engineCalls(t.fmDoc, seq);
        r.hand = handCalls(t.fmDoc, q, &r.nodes);
    }
}

// The timings, as information.
void printTimings()
{
    std::printf("\nTimings (information only: they time the simulation as well, and a busy machine moves them)\n");
    std::printf("%-22s %9s %10s %10s %10s %9s %9s  %s\n", "query", "elements", "ours ms", "pugixml", "libxml2",
                "/pugixml", "/libxml2", "matches");
    for (int q = 0; q < int(std::size(kQueries)); ++q)
        for (int size : kSizes) {
            if (!ran(size))
                continue;
            const Result &r = results[{q, size}];
            bool same = r.matches[kOurs] == r.matches[kPugixml] && r.matches[kOurs] == r.matches[kLibxml2];
            std::printf("%-22s %9d %10.2f %10.2f %10.2f %8.2fx %8.2fx  %zu%s\n", kQueries[q], size, r.ms[kOurs],
                        r.ms[kPugixml], r.ms[kLibxml2], r.ms[kOurs] / r.ms[kPugixml], r.ms[kOurs] / r.ms[kLibxml2],
                        r.matches[kOurs], same ? "" : "  MISMATCH (pugixml/libxml2 differ)");
        }
}

const double kModelRatio = 1.5, kUtilityPerNode = 2.0, kFlat = 1.1;

// Within kFlat from the smallest figure to the largest; a hundredth of a
// call per node is the slack for what a search costs once, whatever the size.
bool flat(double lo, double hi)
{
    return hi <= lo * kFlat + 0.01;
}

// Prints the call table and the verdict per query; returns whether every
// target is met.
bool printCalls(const std::vector<int> &sizes)
{
    std::printf("\nCalls per node of the searched flow: the engine one match a call (as `xpath all`), beside a walk "
                "by hand\n");
    std::printf("%-22s %9s %9s %8s %10s %10s %10s %7s  %s\n", "query", "elements", "nodes", "matches", "model/node",
                "hand/node", "util/node", "/hand", "");
    bool allMet = true;
    for (int q = 0; q < int(std::size(kQueries)); ++q) {
        std::string why;
        double loM = 1e30, hiM = 0, loU = 1e30, hiU = 0;
        for (int size : sizes) {
            const CallRow &r = callRows[{q, size}];
            double ratio = double(r.engine.model) / double(r.hand.model);
            bool same = r.engine.matches == r.hand.matches && r.engine.matches == results[{q, size}].matches[kPugixml];
            std::printf("%-22s %9d %9zu %8zu %10.2f %10.2f %10.2f %6.2fx  %s\n", kQueries[q], size, r.nodes,
                        r.engine.matches, r.modelPerNode(), r.handPerNode(), r.utilityPerNode(), ratio,
                        same ? "" : "MISMATCH");
            char buf[160];
            if (!same) {
                std::snprintf(buf, sizeof buf, "; %d: %zu matches, the hand walk %zu", size, r.engine.matches,
                              r.hand.matches);
                why += buf;
            }
            if (ratio > kModelRatio) {
                std::snprintf(buf, sizeof buf, "; %d: %.2fx the hand walk's model calls", size, ratio);
                why += buf;
            }
            if (r.utilityPerNode() > kUtilityPerNode) {
                std::snprintf(buf, sizeof buf, "; %d: %.2f utility calls per node", size, r.utilityPerNode());
                why += buf;
            }
            loM = std::min(loM, r.modelPerNode()), hiM = std::max(hiM, r.modelPerNode());
            loU = std::min(loU, r.utilityPerNode()), hiU = std::max(hiU, r.utilityPerNode());
        }
        char buf[160];
        if (sizes.size() > 1 && !flat(loM, hiM)) {
            std::snprintf(buf, sizeof buf, "; model calls per node from %.2f to %.2f", loM, hiM);
            why += buf;
        }
        if (sizes.size() > 1 && !flat(loU, hiU)) {
            std::snprintf(buf, sizeof buf, "; utility calls per node from %.2f to %.2f", loU, hiU);
            why += buf;
        }
        allMet = allMet && why.empty();
        if (why.empty())
            std::printf("  %s: met\n", kQueries[q]);
        else
            std::printf("  %s: NOT MET (%s)\n", kQueries[q], why.c_str() + 2);
        const CallRow &last = callRows[{q, sizes.back()}];
        std::printf("    most called per node at %d: %s\n\n", sizes.back(),
                    hvbench::mostCalled(last.engine.byEntry, last.nodes).c_str());
    }
    std::printf("Targets: model calls within %.1fx of the hand walk's, at most %.0f utility calls per node, both flat "
                "across the sizes (within %.1fx)\n",
                kModelRatio, kUtilityPerNode, kFlat);
    return hvbench::printVerdict(sizes.size() == std::size(kSizes), allMet);
}

} // namespace

// Besides Google Benchmark's flags: --max-elements=N leaves out the larger
// sizes (the table then has no rows for them), for a quick look.
//
// The trees of every size are built first and the repetitions of all the
// benchmarks run in random order (Google Benchmark's random interleaving,
// on unless the command line says otherwise): a shared machine has slower
// and faster spells lasting seconds, and a size measured wholly within
// one of them would tilt its figures against the others.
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
    std::vector<int> sizesRun;
    for (int size : kSizes)
        if (size <= maxElements) {
            trees.push_back(std::make_unique<Trees>(size));
            std::printf("%d elements (requested %d); trees built\n", trees.back()->elements, size);
            registerSize(*trees.back(), size, reporter, compiled);
            countCalls(*trees.back(), size);
            sizesRun.push_back(size);
        }
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::ClearRegisteredBenchmarks();
    trees.clear();
    printTimings();
    printCalls(sizesRun);
    xpath_FreeHandlerMemory();
    xmlCleanupParser();
    return 0;
}
