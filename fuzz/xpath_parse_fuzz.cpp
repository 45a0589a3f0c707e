// xpath_parse_fuzz.cpp -- the XPath reader, two ways from one input:
//  - the input as text, up to past the length limit, through xpath_Parse:
//    it must give a sequence number or a syntax error code, the same
//    number again for the same text, and a tree the shape printer can
//    walk; never crash, hang or leak;
//  - a round trip of the target's own: the input's bytes choose an
//    expression of the dialect (docs/xpath-dialect.md, Grammar) as a small
//    tree here, which is written out as text, the way a user writes it
//    (abbreviations, "and"/"or", ==, quoted numbers, blanks), and also
//    printed as the shape xpath_SequenceShape gives for it (full axes,
//    positions compared with position(), functions with 'true', AND as
//    "&", OR as "|"). The text must parse, and to exactly that shape: a
//    reader that drops, reorders or misreads a step, a predicate or an
//    operator turns a user's search into another one, silently.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Common/documents/cancel.h"
#include "Common/text/strings.h"
#include "platform/sim/user/driver.h"
#include "platform/fapi.h"
#include "xpath/engine.h"
#include "xpath/error_report.h"
#include "xpath/node_table.h"
#include "xpath/tree_dump.h"

namespace {

std::unique_ptr<fmsim::Driver> g_driver;

// The input's bytes, one a choice; 0 once they run out, so that every
// expression ends.
struct Bytes {
    const uint8_t *p;
    size_t n, at = 0;
    unsigned next(unsigned range)
    {
        return at < n ? p[at++] % range : 0;
    }
};

// An expression written two ways: as a user types it, and as its shape.
struct Written {
    std::string text, shape;
};

const char *const kNames[] = {"a", "b", "Para", "x.y", "n-1", "Body"};
const char *const kLiterals[] = {"v", "x y", "", "[", "]", "a]b", "$"};

struct Axis {
    const char *name;
    bool element;   // an element axis: node tests of every kind, steps may follow
};
const Axis kAxes[] = {
    {"child", true},     {"descendant", true},        {"parent", true},    {"ancestor", true},
    {"ancestor-or-self", true}, {"descendant-or-self", true}, {"self", true}, {"following-sibling", true},
    {"preceding-sibling", true}, {"following", true},  {"preceding", true},
};
const char *const kOps[] = {"=", "!=", "<", ">", "<=", ">="};

std::string nodeTest(Bytes &in)
{
    switch (in.next(8)) {
    case 0: return "*";
    case 1: return "node()";
    case 2: return "text()";
    default: return kNames[in.next(6)];
    }
}

Written predicates(Bytes &in, int depth);

// One step of an element axis, written in full or abbreviated.
Written step(Bytes &in, int depth)
{
    Written w;
    switch (in.next(6)) {
    case 0:
        return {".", "self::node()"};   // "." and ".." take no predicates
    case 1:
        return {"..", "parent::node()"};
    case 2: {
        std::string t = nodeTest(in);
        w = {t, "child::" + t};
        break;
    }
    default: {
        const Axis &a = kAxes[in.next(sizeof kAxes / sizeof kAxes[0])];
        std::string t = nodeTest(in);
        w = {std::string(a.name) + "::" + t, std::string(a.name) + "::" + t};
        break;
    }
    }
    if (depth > 0 && in.next(3) == 0) {
        Written p = predicates(in, depth - 1);
        w.text += p.text;
        w.shape += p.shape;
    }
    return w;
}

// A relative path: element steps, then at times one attribute step.
Written relativePath(Bytes &in, int depth)
{
    Written w = step(in, depth);
    for (unsigned more = in.next(3); more > 0; --more) {
        Written s = step(in, depth);
        w.text += "/" + s.text;
        w.shape += "/" + s.shape;
    }
    if (in.next(4) == 0) {
        std::string name = in.next(3) == 0 ? "*" : kNames[in.next(6)];
        bool abbreviated = in.next(2) == 0;
        w.text += "/" + std::string(abbreviated ? "@" : "attribute::") + name;
        w.shape += "/attribute::" + name;
    }
    return w;
}

std::string quoted(const std::string &literal, Bytes &in)
{
    // Either quote, as the user likes; no literal here holds one.
    return in.next(2) ? "'" + literal + "'" : "\"" + literal + "\"";
}

// A value a comparison's right side takes: a literal or an integer (a
// quoted integer is a number too).
Written value(Bytes &in)
{
    if (in.next(3) == 0) {
        int n = int(in.next(200)) - 20;
        std::string digits = std::to_string(n);
        return {in.next(3) == 0 ? quoted(digits, in) : digits, digits};
    }
    std::string lit = kLiterals[in.next(7)];
    if (lit == "$")
        lit = "$p";   // a parameter, quoted or not, prints as its quoted name
    return {quoted(lit, in), "'" + lit + "'"};
}

// One test inside a predicate.
Written test(Bytes &in, int depth)
{
    switch (in.next(7)) {
    case 0: {
        int n = int(in.next(9)) + 1;
        return {std::to_string(n), std::to_string(n) + " = position()"};
    }
    case 1:
        return {"last()", "last() = position()"};
    case 2: {
        Written p = relativePath(in, depth);
        return {"not(" + p.text + ")", "not(" + p.shape + ") = 'true'"};
    }
    case 3: {
        const char *fn = in.next(2) ? "contains" : "starts-with";
        Written p = relativePath(in, depth);
        Written v = value(in);
        return {std::string(fn) + "(" + p.text + ", " + v.text + ")",
                std::string(fn) + "(" + p.shape + ", " + v.shape + ") = 'true'"};
    }
    case 4: {
        Written p = relativePath(in, depth);
        return p;
    }
    default: {
        Written p = relativePath(in, depth);
        const char *op = kOps[in.next(6)];
        Written v = value(in);
        std::string typed = std::string(op) == "=" && in.next(3) == 0 ? "==" : op;
        const char *blank = in.next(2) ? " " : "";
        return {p.text + blank + typed + blank + v.text, p.shape + " " + op + " " + v.shape};
    }
    }
}

// A step's predicates: several in brackets (AND), or one bracket of tests
// joined by "and " (AND) or "or " (OR); a step uses one of the two.
Written predicates(Bytes &in, int depth)
{
    Written w;
    unsigned n = in.next(3) + 1;
    unsigned how = in.next(3);   // 0: brackets, 1: and, 2: or
    if (n == 1)
        how = 0;
    for (unsigned i = 0; i < n; ++i) {
        Written t = test(in, depth);
        if (how == 0) {
            w.text += "[" + t.text + "]";
            w.shape += (i ? "&[" : "[") + t.shape + "]";
        } else {
            const char *word = how == 1 ? (in.next(4) ? "and " : "AND ") : (in.next(4) ? "or " : "OR ");
            w.text += i ? " " + std::string(word) + t.text : "[" + t.text;
            w.shape += (i ? (how == 1 ? "&[" : "|[") : "[") + t.shape + "]";
        }
    }
    if (how != 0)
        w.text += "]";
    return w;
}

// A whole expression: a path, absolute or relative, at times compared at
// the top level.
Written expression(Bytes &in)
{
    Written w = relativePath(in, 2);
    if (in.next(3) == 0) {
        w.text = "/" + w.text;
        w.shape = "root::node()/" + w.shape;
    }
    return w;
}

void roundTrip(const uint8_t *data, size_t size)
{
    Bytes in{data, size};
    Written w = expression(in);
    IntT r = xpath_Parse(w.text.c_str(), 1);
    if (!(r > 0 && r < XPATH_FIRST_ERROR_CODE) || !xpath_IsSequence(r))
        abort();   // every expression written here is of the dialect
    StringT shape = xpath_SequenceShape(r);
    bool same = shape && w.shape == shape;
    hv_StrFree(&shape);
    if (!same)
        abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (!g_driver) {
        g_driver = std::make_unique<fmsim::Driver>();
        xpath_Init(0, 512, 0);
    }
    if (size > 600)
        return 0;
    std::string text(reinterpret_cast<const char *>(data), size);
    text = text.substr(0, text.find('\0'));
    IntT r = xpath_Parse(text.c_str(), 1);
    bool sequence = r > 0 && r < XPATH_FIRST_ERROR_CODE;
    bool error = r >= 50105 && r <= 50178;
    if (!sequence && !error)
        abort();   // 0 only after the loop guard, which 512 bytes never reach
    if (hv_OperationAborted != (error ? 1 : 0))
        abort();
    if (sequence) {
        if (!xpath_IsSequence(r) || xpath_Parse(text.c_str(), 1) != r)
            abort();
        StringT shape = xpath_SequenceShape(r);
        hv_StrFree(&shape);
    }
    roundTrip(data, size);
    // A syntax error appends its entry to the report document, which
    // would grow from input to input (and the fuzzer's leak check scan
    // the whole heap after each input that left it larger, most of a
    // run's time): the entries an input appended are taken out again, so
    // that the report stays open and empty, as the template made it.
    if (F_ObjHandleT report = xpath_FindErrorReport()) {
        F_ObjHandleT root = F_ApiGetId(report, F_ApiGetId(0, report, FP_MainFlowInDoc), FP_HighestLevelElement);
        while (F_ObjHandleT entry = root ? F_ApiGetId(report, root, FP_FirstChildElement) : 0)
            F_ApiDelete(report, entry);
    }
    g_driver->session().alerts.clear();
    g_driver->session().screen.clear();
    // Each input starts from an empty table (its nodes released and made
    // fresh, no sequence cached), as the first did. Only the nodes it used
    // are remade: freeing the whole table each time would make and free a
    // hundred nodes' strings an input, most of an input's time under the
    // sanitizers. The table is the engine's own, reachable, so the leak
    // check still sees what an input itself loses.
    xpath_ReleaseNodesFrom(1);
    return 0;
}
