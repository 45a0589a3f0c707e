// xpath_positions.cpp -- what positional searches ask of FrameMaker as
// the tree grows: position() and last() on every axis (child, sibling,
// ancestor, descendant) over a wide, a deep and a nested tree of 1,000,
// 10,000 and 100,000 elements, beside libxml2's time for the same queries.
//
//   wide    <r> with x x y x x y ... children, every third one a y
//   deep    <r> over a chain of x x y x x y ... elements, the innermost
//           holding a text
//   nested  <r> with children that each hold one: x holding a y, and
//           every third a y holding an x
//
// Our side is the plug-in's engine through the simulated API, run both
// ways the plug-in and the host run it: one match a call
// (hv_FindNextNodeWithXpath until it returns 0, as `xpath all` and the
// table repair command do) and all at once (xpath_MatchAll). Its cost is
// the calls it makes, counted by the simulation, per node of the tree
// (elements and text runs): model calls (what reads the document) and
// utility calls (releases, string helpers, allocations). The counts are
// exact, so the verdict holds on a busy machine.
//
// libxml2 evaluates the same expression over the same tree built in its
// own model; its time per node at each size, and the growth of that time
// from the smallest size to the largest, say which queries libxml2
// answers in linear time. For those the target is ours: calls per node
// flat (within 1.5x) from the smallest size to the largest, both ways.
// The timings are information; the growth that decides is a factor of a
// hundred or so between linear and quadratic, far above the machine's
// noise. A side whose time at the middle size forecasts more than a
// minute at the largest is not run there (a quadratic libxml2 query).
//
// The program also checks, at every size, that our matches are libxml2's
// (the same nodes; the queries mean the same in both dialects).
//
// --max-elements=N leaves out the larger sizes; --queries=2,5 runs only
// those rows of the table (counted from 1).
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xpath.h>
#include <pthread.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench/call_report.h"
#include "platform/sim/core/call_counts.h"
#include "platform/sim/model/documents.h"
#include "xpath/engine.h"
#include "xpath/evaluator.h"
#include "xpath/node_table.h"
#include "xpath/search.h"

namespace {

enum TreeKind { kWide, kDeep, kNested };
const char *const kTreeNames[] = {"wide", "deep", "nested"};

struct Query {
    const char *expr;
    TreeKind tree;
    // Whether XPath 1.0 means the same by it, so that libxml2's matches
    // must be ours; the others (positions counted on the axis rather than
    // among what earlier predicates kept, a quoted number read as a
    // number, positions on the parent and self axes) are timed alone.
    bool sameInXPath;
};

// The queries of tests/xpath/positions_test.cpp, which checks their
// results on small trees of the same three shapes; the test's searches
// from a context start here from the root.
const Query kQueries[] = {
    {"/r/x[position() > 1]", kWide, true},
    {"/r/x[position() < last()]", kWide, true},
    {"/r/x[last()]", kWide, true},
    {"/r/*[last()]", kWide, true},
    {"/r/*[position() <= 2]", kWide, true},
    {"/r/*[3 > position()]", kWide, true},
    {"/r/*[3 >= position()]", kWide, true},
    {"/r/*[position() = 2 or position() = 4]", kWide, true},
    {"/r/*[position() = last() or position() = 1]", kWide, true},
    {"/r/*[2][self::x]", kWide, true},
    {"/r/*[self::y][2]", kWide, false},
    {"/r/*['2']", kWide, false},
    {"/r/*[0]", kWide, true},
    {"/r/*[last() > 9][1]", kWide, true},
    {"/r/*[position() <= 'abc']", kWide, false},
    {"/r/*[position() >= 8]", kWide, true},
    {"/r/*[position() != 5][position() < 7]", kWide, false},
    {"/r/x/following-sibling::*[1]", kWide, true},
    {"/r/x[1]/following-sibling::x[position() > 2]", kWide, true},
    {"/r/*[4]/following-sibling::*[last()]", kWide, true},
    {"/r/*[3]/following-sibling::y[position() <= 2]", kWide, true},
    {"/r/*[last()]/preceding-sibling::x[1]", kWide, true},
    {"/r/*[last()]/preceding-sibling::x[2]", kWide, true},
    {"/r/*[last()]/preceding-sibling::*[last()]", kWide, true},
    {"/r/y[2]/preceding-sibling::*[position() < 3]", kWide, true},
    {"/r/*[1]/following-sibling::*[2]", kWide, true},
    {"/r/y[2]/preceding-sibling::x[position() = last()]", kWide, true},
    {"//x[2]", kWide, true},
    {"//*[last()]", kWide, true},
    {"/r/*[last()]/preceding-sibling::*/self::*[2]", kWide, false},
    {"/r/*[last()]/preceding-sibling::*/self::x[3]", kWide, false},
    {"/r/*[last()]/preceding-sibling::*/self::*[position() > 6]", kWide, false},
    {"/r/*[position() > 2]/preceding-sibling::*[1]/self::y[last() > 3]", kWide, false},
    {"//text()/ancestor::x[1]", kDeep, true},
    {"//text()/ancestor::x[2]", kDeep, true},
    {"//text()/ancestor::x[last()]", kDeep, true},
    {"//text()/ancestor::*[last()]", kDeep, true},
    {"//text()/ancestor::*[3]", kDeep, true},
    {"//text()/ancestor-or-self::*[1]", kDeep, true},
    {"//text()/ancestor-or-self::node()[1]", kDeep, true},
    {"//text()/../ancestor::*[position() > 1]", kDeep, true},
    {"//text()/../ancestor::*[position() < last()]", kDeep, true},
    {"//x[1]", kDeep, true},
    {"//*[last()]", kDeep, true},
    {"//*[2]", kDeep, true},
    {"//*[2]", kNested, true},
    {"//*[1]", kNested, true},
    {"//*[last()]", kNested, true},
    {"//x[2]", kNested, true},
    {"//x[last()]", kNested, true},
    {"//y/parent::*[1]", kNested, false},
    {"/r/x/y[1]/../following-sibling::x[1]", kNested, true},
    {"//*[2]/preceding-sibling::*[1]/*[1]", kNested, true},
    {"/r/*/*[position() = last()]", kNested, true},
    {"//y[following-sibling::*[1]]", kNested, true},
    {"//x[../following-sibling::*[1]]", kNested, true},
};
const int kSizes[] = {1000, 10000, 100000};
const double kFlat = 1.5;
// What a search costs once, whatever the size (its first look-ups, the
// tables it allocates), spread over the smallest tree's nodes.
const double kOnceSlack = 0.05;
// Growth below size^1.75 is linear (a linear query shows up to about
// size^1.5 as its tree outgrows the processor's caches); a quadratic one
// shows size^2 and more.
const double kLinearExponent = 1.75;
// The slowest a side may be forecast to take at the largest size.
const double kMostSeconds = 60;

// One tree built twice, node for node: a simulated FrameMaker document
// and a libxml2 document. Node i is the i-th made, in document order.
struct Tree {
    F_ObjHandleT doc = 0;
    xmlDocPtr xml = nullptr;
    xmlXPathContextPtr xmlCtx = nullptr;
    size_t elements = 0, nodes = 0;
    std::unordered_map<F_ObjHandleT, int> fmIndex;
    std::unordered_map<const xmlNode *, int> xmlIndex;

    fmsim::Document *d = nullptr;
    std::map<std::string, F_ObjHandleT> defs;
    std::vector<F_ObjHandleT> fmNodes;
    std::vector<xmlNodePtr> xmlNodes;

    F_ObjHandleT def(const std::string &tag)
    {
        F_ObjHandleT &h = defs[tag];
        if (!h)
            h = d->addDef(tag).handle();
        return h;
    }

    // A new element under node `parent` (-1: the root); its index.
    int element(int parent, const char *tag)
    {
        F_ObjHandleT e = d->newElement(def(tag)).handle();
        xmlNodePtr x = xmlNewNode(nullptr, BAD_CAST tag);
        if (parent < 0) {
            xmlDocSetRootElement(xml, x);
        } else {
            d->appendChild(fmNodes[parent], e);
            xmlAddChild(xmlNodes[parent], x);
        }
        ++elements;
        return add(e, x);
    }

    int text(int parent, const char *t)
    {
        F_ObjHandleT e = d->newText(t).handle();
        d->appendChild(fmNodes[parent], e);
        xmlNodePtr x = xmlNewText(BAD_CAST t);
        xmlAddChild(xmlNodes[parent], x);
        return add(e, x);
    }

    int add(F_ObjHandleT e, xmlNodePtr x)
    {
        int i = int(fmNodes.size());
        fmNodes.push_back(e);
        xmlNodes.push_back(x);
        fmIndex[e] = i;
        xmlIndex[x] = i;
        ++nodes;
        return i;
    }

    Tree(TreeKind kind, int size)
    {
        d = &fmsim::Session::current()->area<fmsim::DocState>().newDocument(
            "C:\\" + std::string(kTreeNames[kind]) + std::to_string(size) + ".fm");
        doc = d->handle();
        fmsim::Flow &flow = d->addFlow("A", true);
        xml = xmlNewDoc(BAD_CAST "1.0");
        int root = element(-1, "r");
        flow.root = fmNodes[root];
        if (kind == kWide) {
            for (int i = 1; i < size; ++i)
                element(root, i % 3 == 0 ? "y" : "x");
        } else if (kind == kDeep) {
            int at = root;
            for (int i = 1; i < size; ++i)
                at = element(at, i % 3 == 2 ? "y" : "x");
            text(at, "t");
        } else {
            for (int i = 1; i + 1 < size; i += 2)
                element(element(root, i % 6 == 5 ? "y" : "x"), i % 6 == 5 ? "x" : "y");
        }
        d->settle();
        d->modified = false;
        xmlCtx = xmlXPathNewContext(xml);
    }
    ~Tree()
    {
        xmlXPathFreeContext(xmlCtx);
        // Unlinked deepest first: the chain's nodes are freed without the
        // recursion a 100,000-deep subtree would take.
        for (size_t i = xmlNodes.size(); i-- > 1;) {
            xmlUnlinkNode(xmlNodes[i]);
            xmlFreeNode(xmlNodes[i]);
        }
        xmlFreeDoc(xml);
        fmsim::Session::current()->area<fmsim::DocState>().close(doc);
    }
};

// ---- Our side --------------------------------------------------------------

struct Calls {
    long model = 0, utility = 0;
    std::map<std::string, long> byEntry;
};

Calls countedCalls()
{
    fmsim::CallTotals t = fmsim::callTotals();
    return {t.model, t.utility, fmsim::callCounts()};
}

// One match a call; the node indexes of the matches.
Calls oneACall(Tree &t, IntT seq, std::vector<int> *found)
{
    fmsim::resetCallCounts();
    xpath_Rewind(seq, 1);
    for (;;) {
        F_ObjHandleT d = 0;
        IntT attr = -1;
        F_ObjHandleT e = hv_FindNextNodeWithXpath(t.doc, seq, 0, 0, &d, &attr);
        if (!e)
            break;
        auto it = t.fmIndex.find(e);
        found->push_back(it == t.fmIndex.end() ? -1 : it->second);
    }
    return countedCalls();
}

Calls allAtOnce(Tree &t, IntT seq, std::vector<int> *found)
{
    fmsim::resetCallCounts();
    F_IntsT elems = {0, NULL};
    xpath_Rewind(seq, 1);
    xpath_MatchAll(t.doc, 0, -1, seq, XPATH_MAIN_FLOW, &elems, NULL, NULL);
    Calls c = countedCalls();
    for (UIntT i = 0; i < elems.len; ++i) {
        auto it = t.fmIndex.find((F_ObjHandleT)elems.val[i]);
        found->push_back(it == t.fmIndex.end() ? -1 : it->second);
    }
    F_ApiDeallocateInts(&elems);
    return c;
}

// ---- libxml2's side -------------------------------------------------------

double seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

std::vector<int> libxml2Matches(Tree &t, const char *expr)
{
    std::vector<int> out;
    xmlXPathObjectPtr r = xmlXPathEval(BAD_CAST expr, t.xmlCtx);
    for (int i = 0; r && r->nodesetval && i < r->nodesetval->nodeNr; ++i) {
        auto it = t.xmlIndex.find(r->nodesetval->nodeTab[i]);
        out.push_back(it == t.xmlIndex.end() ? -1 : it->second);
    }
    xmlXPathFreeObject(r);
    return out;
}

// The fastest of five timings of the query, each repeating it for at
// least a twentieth of a second; seconds per evaluation.
double libxml2Time(Tree &t, const char *expr)
{
    double best = 1e30;
    for (int rep = 0; rep < 5; ++rep) {
        auto start = std::chrono::steady_clock::now();
        int runs = 0;
        do {
            xmlXPathFreeObject(xmlXPathEval(BAD_CAST expr, t.xmlCtx));
            ++runs;
        } while (seconds(start) < 0.05);
        best = std::min(best, seconds(start) / runs);
        if (best > 1)
            break;   // one slow run says enough
    }
    return best;
}

// ---- The table -------------------------------------------------------------

struct Row {
    bool ran = false, libxml2Ran = false, same = true, sameInXPath = true;
    size_t nodes = 0, matches = 0, libxml2Matches = 0;
    Calls one, all;
    double libxml2Seconds = 0, ourSeconds = 0;
    double perNode(long calls) const { return double(calls) / double(nodes); }
};
std::map<std::pair<int, int>, Row> rows;   // (query, size)
std::vector<bool> chosen(std::size(kQueries), true);

// Time per node grows with the size like size^exponent: 1 linear, 2 quadratic.
double exponent(double perNodeSmall, double perNodeLarge, int small, int large)
{
    return 1 + std::log(perNodeLarge / perNodeSmall) / std::log(double(large) / double(small));
}

void runQuery(int q, Tree &t, int size, const std::vector<int> &sizesRun)
{
    const Query &query = kQueries[q];
    Row &r = rows[{q, size}];
    r.nodes = t.nodes;
    IntT seq = xpath_Parse(query.expr, 0);
    if (seq <= 0 || seq >= XPATH_FIRST_ERROR_CODE) {
        std::printf("%s: syntax error %d\n", query.expr, int(seq));
        return;
    }
    // A side whose growth so far forecasts too long a run here is left out.
    auto forecast = [&](auto perNodeOf) {
        if (sizesRun.size() < 2)
            return 0.0;
        int a = sizesRun[sizesRun.size() - 2], b = sizesRun.back();
        const Row &ra = rows[{q, a}], &rb = rows[{q, b}];
        double ea = perNodeOf(ra), eb = perNodeOf(rb);
        if (ea <= 0 || eb <= 0)
            return 1e30;
        double e = exponent(ea, eb, a, b);
        return eb * double(b) * std::pow(double(size) / double(b), e);
    };
    double ourForecast = forecast([](const Row &x) { return x.ran ? x.ourSeconds / double(x.nodes) : 0.0; });
    if (ourForecast < kMostSeconds) {
        std::vector<int> one, all;
        auto start = std::chrono::steady_clock::now();
        r.one = oneACall(t, seq, &one);
        r.all = allAtOnce(t, seq, &all);
        r.ourSeconds = seconds(start);
        r.ran = true;
        r.matches = one.size();
        std::vector<int> mine = one;
        std::sort(mine.begin(), mine.end());
        std::sort(all.begin(), all.end());
        r.same = mine == all;
        r.sameInXPath = query.sameInXPath;
        double libxml2Forecast = forecast([](const Row &x) { return x.libxml2Ran ? x.libxml2Seconds / double(x.nodes) : 0.0; });
        if (libxml2Forecast < kMostSeconds) {
            std::vector<int> theirs = libxml2Matches(t, query.expr);
            std::sort(theirs.begin(), theirs.end());
            r.libxml2Matches = theirs.size();
            r.same = r.same && (!query.sameInXPath || theirs == mine);
            r.libxml2Seconds = libxml2Time(t, query.expr);
            r.libxml2Ran = true;
        }
    }
}

bool printTable(const std::vector<int> &sizes)
{
    std::printf("\nCalls per node of the tree (elements and text runs), one match a call and all at once, beside "
                "libxml2's time per node\n");
    std::printf("%-52s %-6s %7s %8s %7s %8s %7s %8s %7s %9s\n", "query", "tree", "size", "matches", "model1",
                "util1", "modelA", "utilA", "", "libxml2");
    std::printf("%-52s %-6s %7s %8s %7s %8s %7s %8s %7s %9s\n", "", "", "", "", "/node", "/node", "/node", "/node",
                "", "ns/node");
    bool allMet = true;
    for (int q = 0; q < int(std::size(kQueries)); ++q) {
        const Query &query = kQueries[q];
        if (!chosen[q])
            continue;
        std::string why;
        double smallest[4] = {0, 0, 0, 0}, hi[4] = {0, 0, 0, 0};
        bool allRan = true;
        for (int size : sizes) {
            const Row &r = rows[{q, size}];
            if (!r.ran) {
                std::printf("%-52s %-6s %7d  (not run: forecast over %.0f s)\n", query.expr, kTreeNames[query.tree],
                            size, kMostSeconds);
                allRan = false;
                continue;
            }
            double v[4] = {r.perNode(r.one.model), r.perNode(r.one.utility), r.perNode(r.all.model),
                           r.perNode(r.all.utility)};
            for (int k = 0; k < 4; ++k) {
                if (size == sizes.front())
                    smallest[k] = v[k];
                hi[k] = std::max(hi[k], v[k]);
            }
            char lib[32];
            if (r.libxml2Ran)
                std::snprintf(lib, sizeof lib, "%9.1f", 1e9 * r.libxml2Seconds / double(r.nodes));
            else
                std::snprintf(lib, sizeof lib, "%9s", "not run");
            std::printf("%-52s %-6s %7d %8zu %7.2f %8.2f %7.2f %8.2f %7s %s%s%s\n", query.expr,
                        kTreeNames[query.tree], size, r.matches, v[0], v[1], v[2], v[3], "", lib,
                        r.sameInXPath ? "" : "  (libxml2 means another thing)",
                        r.same ? "" : "  MISMATCH (ours and libxml2's, or one a call and all at once)");
            if (!r.same)
                why += "; " + std::to_string(size) + ": the matches differ";
        }
        const Row &first = rows[{q, sizes.front()}], &last = rows[{q, sizes.back()}];
        bool linear = false;
        char growth[64] = "";
        if (first.libxml2Ran && last.libxml2Ran && sizes.size() > 1) {
            double e = exponent(first.libxml2Seconds / double(first.nodes), last.libxml2Seconds / double(last.nodes),
                                sizes.front(), sizes.back());
            linear = e < kLinearExponent;
            std::snprintf(growth, sizeof growth, "libxml2 grows as n^%.2f: %s", e, linear ? "linear" : "not linear");
        } else if (sizes.size() < 2) {
            std::snprintf(growth, sizeof growth, "one size: no growth to judge");
        } else {
            std::snprintf(growth, sizeof growth, "libxml2 not run at every size: not linear");
        }
        const char *names[4] = {"model calls one a call", "utility calls one a call", "model calls all at once",
                                "utility calls all at once"};
        for (int k = 0; k < 4 && allRan && sizes.size() > 1; ++k)
            if (hi[k] > smallest[k] * kFlat + kOnceSlack) {
                char buf[128];
                std::snprintf(buf, sizeof buf, "; %s per node from %.2f up to %.2f", names[k], smallest[k], hi[k]);
                why += buf;
            }
        if (!allRan)
            why += "; not run at every size";
        bool met = why.empty() || !linear;
        if (linear)
            allMet = allMet && why.empty();
        std::printf("  %s\n  %s: %s%s\n", growth, linear ? "target" : "no target",
                    why.empty() ? "flat" : why.c_str() + 2, linear ? (met ? " (met)" : " (NOT MET)") : "");
        if (last.ran)
            std::printf("    most called per node at %d, one a call: %s\n\n", sizes.back(),
                        hvbench::mostCalled(last.one.byEntry, last.nodes).c_str());
    }
    std::printf("Target, for every query libxml2 answers in linear time (its time per node growing below n^%.2f): "
                "calls per node at every size within %.1fx of those at the smallest (and %.2f for what a search costs "
                "once), one match a call and all at once\n",
                kLinearExponent, kFlat, kOnceSlack);
    return hvbench::printVerdict(sizes.size() == std::size(kSizes), allMet);
}

} // namespace

namespace {

struct MainArgs {
    int argc;
    char **argv;
    int result;
};

int run(int argc, char **argv)
{
    int maxElements = kSizes[std::size(kSizes) - 1];
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--max-elements=", 15) == 0)
            maxElements = std::atoi(argv[i] + 15);
        if (std::strncmp(argv[i], "--queries=", 10) == 0) {
            chosen.assign(std::size(kQueries), false);
            for (const char *at = argv[i] + 10; *at; ++at) {
                int q = std::atoi(at);
                if (q >= 1 && q <= int(std::size(kQueries)))
                    chosen[q - 1] = true;
                while (at[1] && at[0] != ',')
                    ++at;
            }
        }
    }
    fmsim::Session session{fmsim::Session::Options()};
    xpath_Init(0, 512, 0);
    xpath_SetMaxMatches(2 * kSizes[std::size(kSizes) - 1]);
    xmlInitParser();
    std::vector<int> sizesRun;
    for (int size : kSizes) {
        if (size > maxElements)
            continue;
        for (int kind = kWide; kind <= kNested; ++kind) {
            Tree t(TreeKind(kind), size);
            for (int q = 0; q < int(std::size(kQueries)); ++q)
                if (kQueries[q].tree == kind && chosen[q])
                    runQuery(q, t, size, sizesRun);
        }
        sizesRun.push_back(size);
        std::printf("%d elements: done\n", size);
    }
    bool met = printTable(sizesRun);
    xpath_FreeHandlerMemory();
    xmlCleanupParser();
    return met ? 0 : 1;
}

void *runThread(void *p)
{
    MainArgs *a = static_cast<MainArgs *>(p);
    a->result = run(a->argc, a->argv);
    return nullptr;
}

} // namespace

// The simulation lays out a document's paragraphs by a walk that recurses
// once per level of the element tree, and the deep tree is 100,000 levels
// deep: the run takes a thread with a stack to match.
int main(int argc, char **argv)
{
    setvbuf(stdout, nullptr, _IOLBF, 0);
    MainArgs a = {argc, argv, 1};
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, size_t(2) << 30);
    pthread_t t;
    if (pthread_create(&t, &attr, runThread, &a) != 0) {
        std::fprintf(stderr, "no thread with a stack of 2 GB\n");
        return 1;
    }
    pthread_join(t, nullptr);
    pthread_attr_destroy(&attr);
    return a.result;
}
