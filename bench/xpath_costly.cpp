// xpath_costly.cpp -- the query shapes whose cost once grew with the
// square of the tree, beside libxml2 (xmlXPathEval) and pugixml
// (select_nodes), over trees of 2,000, 20,000 and 200,000 elements:
//
//   flat: <r> holding x y x y ...; the last y has b="v"
//   deep: a chain r/x/x/z/x/x/z/... , each element the only child of the
//         one above it; every z has a="q"
//
//   //x[following-sibling::y[@b='v']]   flat: every x matches, and each
//       match walks the siblings after it; quadratic in any engine that
//       reads the tree, so the engine's bound on a query ends it
//   //x/preceding-sibling::*[last()]    flat: last() from every x
//   //x/following::y[1]                 flat: positions on following::
//   //x/preceding::y[1]                 flat: positions on preceding::
//   //z/ancestor::*[last()]             deep: last() from every z
//   //x[//y/@b = 'v']                   flat: a predicate whose path starts
//       at the root, the same for every x
//   //*[@a = //*/@b]                    deep: the second path is read from
//       each candidate (an absolute path after an operator is relative in
//       this dialect), so every element walks the chain below it: the
//       bound ends it
//
// Our side runs each query as the host's `xpath all` does
// (hv_FindNextNodeWithXpath, one match a call, from a rewind) and counts
// the model calls the simulation sees. The target, in calls: at most 12x
// per 10x elements for the shapes that are linear now; the two quadratic
// shapes must be ended by the bound, with its notice, at the largest size. libxml2's and pugixml's times (fastest of three, query
// only) and match counts stand beside as information; they are left out
// where their time grows with the square of the tree at the largest size.
// Exits with 1 when a target is not met.
#include <libxml/parser.h>
#include <libxml/xpath.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "platform/sim/core/call_counts.h"
#include "platform/sim/model/documents.h"
#include "xpath/element_moves.h"
#include "xpath/engine.h"
#include "xpath/evaluator.h"
#include "xpath/search.h"

namespace {

struct Query {
    const char *expr;
    bool deep;
    bool bounded;        // quadratic: the bound must end it at the largest size
    bool othersAtLargest; // libxml2 and pugixml are run at the largest size
};

const Query kQueries[] = {
    {"//x[following-sibling::y[@b='v']]", false, true, false},
    {"//x/preceding-sibling::*[last()]", false, false, false},
    {"//x/following::y[1]", false, false, true},
    {"//x/preceding::y[1]", false, false, true},
    {"//z/ancestor::*[last()]", true, false, false},
    {"//x[//y/@b = 'v']", false, false, false},
    {"//*[@a = //*/@b]", true, true, false},
};
const int kSizes[] = {2000, 20000, 200000};

std::string flatXml(int n)
{
    std::string out = "<r>";
    for (int i = 1; i < n; ++i)
        out += i % 2 ? "<x/>" : i + 2 >= n ? "<y b=\"v\"/>" : "<y/>";
    return out + "</r>";
}

std::string deepXml(int n)
{
    std::vector<std::string> tags = {"r"};
    for (int i = 1; i < n; ++i)
        tags.push_back(i % 3 == 0 ? "z" : "x");
    std::string out;
    for (const std::string &t : tags)
        out += t == "z" ? "<z a=\"q\">" : "<" + t + ">";
    for (auto it = tags.rbegin(); it != tags.rend(); ++it)
        out += "</" + *it + ">";
    return out;
}

// The same tree in the simulated FrameMaker, built as xpath_compare
// builds its own.
F_ObjHandleT fmDoc(bool deep, int n)
{
    fmsim::Document &d = fmsim::Session::current()->area<fmsim::DocState>().newDocument(
        std::string("C:\\costly") + (deep ? "deep" : "flat") + std::to_string(n) + ".fm");
    F_ObjHandleT rDef = d.addDef("r").handle();
    F_ObjHandleT xDef = d.addDef("x").handle();
    fmsim::ElementDef &y = d.addDef("y");
    y.attrDefs.push_back({"b", false, 0, FV_AT_STRING, {}, {}, "", ""});
    F_ObjHandleT yDef = y.handle();
    fmsim::ElementDef &z = d.addDef("z");
    z.attrDefs.push_back({"a", false, 0, FV_AT_STRING, {}, {}, "", ""});
    F_ObjHandleT zDef = z.handle();
    fmsim::Flow &f = d.addFlow("A", true);
    F_ObjHandleT root = d.newElement(rDef).handle();
    f.root = root;
    F_ObjHandleT at = root;
    for (int i = 1; i < n; ++i) {
        F_ObjHandleT def = deep ? (i % 3 == 0 ? zDef : xDef) : (i % 2 ? xDef : yDef);
        fmsim::Element &e = d.newElement(def);
        if (!deep && i % 2 == 0 && i + 2 >= n)
            e.attrs.push_back({"b", {"v"}});
        if (deep && i % 3 == 0)
            e.attrs.push_back({"a", {"q"}});
        F_ObjHandleT h = e.handle();
        d.appendChild(at, h);
        if (deep)
            at = h;
    }
    d.settle();
    d.modified = false;
    return d.handle();
}

double msSince(std::chrono::steady_clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

struct Ours {
    long model = 0;
    long matches = 0;
    bool bound = false;
};

Ours runOurs(fmsim::Session &session, F_ObjHandleT doc, const char *expr)
{
    IntT seq = xpath_Parse(expr, 0);
    xpath_Rewind(seq, 1);
    size_t alerts = session.alerts.size();
    fmsim::resetCallCounts();
    Ours o;
    while (hv_FindNextNodeWithXpath(doc, seq, 0, 0, NULL, NULL))
        ++o.matches;
    o.model = fmsim::callTotals().model;
    o.bound = session.alerts.size() > alerts &&
              session.alerts.back().text.find("too costly for this document") != std::string::npos;
    return o;
}

template <class Run>
double fastestOfThree(Run run)
{
    double best = 1e300;
    for (int i = 0; i < 3; ++i) {
        auto t0 = std::chrono::steady_clock::now();
        run();
        best = std::min(best, msSince(t0));
    }
    return best;
}

} // namespace

int main()
{
    fmsim::Session session{fmsim::Session::Options()};
    xpath_Init(0, 512, 0);
    xmlInitParser();
    std::map<const char *, std::vector<Ours>> ours;
    std::printf("%-36s %8s %9s %13s %10s %8s %12s %8s %12s\n", "query", "elements", "matches", "model calls",
                "growth", "libxml2", "ms", "pugixml", "ms");
    bool met = true;
    for (int n : kSizes) {
        F_ObjHandleT flat = fmDoc(false, n), deep = fmDoc(true, n);
        std::string flatText = flatXml(n), deepText = deepXml(n);
        for (const Query &q : kQueries) {
            const std::string &text = q.deep ? deepText : flatText;
            Ours o = runOurs(session, q.deep ? deep : flat, q.expr);
            std::vector<Ours> &row = ours[q.expr];
            char growth[32] = "-";
            if (!row.empty()) {
                double g = double(o.model) / double(std::max(1L, row.back().model));
                std::snprintf(growth, sizeof growth, "%.2fx", g);
                if (!q.bounded && g > 12.0)
                    met = false;
            }
            if (q.bounded && n == kSizes[2] && !o.bound)
                met = false;
            if (!q.bounded && o.bound)
                met = false;
            row.push_back(o);
            std::string lx = "-", lxms = "not run", pg = "-", pgms = "not run";
            if (n < kSizes[2] || q.othersAtLargest) {
                xmlDocPtr x = xmlReadMemory(text.data(), int(text.size()), "t.xml", nullptr,
                                            XML_PARSE_NONET | XML_PARSE_HUGE);
                xmlXPathContextPtr ctx = xmlXPathNewContext(x);
                long found = 0;
                double ms = fastestOfThree([&] {
                    xmlXPathObjectPtr r = xmlXPathEval(reinterpret_cast<const xmlChar *>(q.expr), ctx);
                    found = r && r->nodesetval ? r->nodesetval->nodeNr : 0;
                    xmlXPathFreeObject(r);
                });
                lx = std::to_string(found);
                lxms = std::to_string(ms);
                xmlXPathFreeContext(ctx);
                xmlFreeDoc(x);
                pugi::xml_document p;
                p.load_buffer(text.data(), text.size());
                pugi::xpath_query pq(q.expr);
                ms = fastestOfThree([&] { found = long(pq.evaluate_node_set(p).size()); });
                pg = std::to_string(found);
                pgms = std::to_string(ms);
            }
            std::printf("%-36s %8d %9ld %13ld %10s %8s %12s %8s %12s%s\n", q.expr, n, o.matches, o.model, growth,
                        lx.c_str(), lxms.c_str(), pg.c_str(), pgms.c_str(), o.bound ? "  (ended by the bound)" : "");
            std::fflush(stdout);
        }
        F_ApiClose(flat, FF_CLOSE_MODIFIED);
        F_ApiClose(deep, FF_CLOSE_MODIFIED);
    }
    std::printf("Targets: at most 12x model calls per 10x elements; the two quadratic shapes ended by the bound at %d\n",
                kSizes[2]);
    std::printf("%s\n", met ? "Every target met." : "Not every target met.");
    return met ? 0 : 1;
}
