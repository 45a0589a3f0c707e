// xpath_eval_fuzz.cpp -- XPath searches over small trees, both made from
// the input: a structured document of the tags a, b and c (attributes x
// and y, runs of text) and a few expressions of the dialect
// (docs/xpath-dialect.md): every axis but the FrameMaker ones, the four
// node tests, positions, last(), comparisons, the four functions, not(),
// and, or, and a top-level comparison. Each expression runs without a
// context element and from one element of the tree. The properties:
//  - every expression the generator writes parses;
//  - the search one match a call (hv_FindNextNodeWithXpath, as the host's
//    `xpath all` and the table commands run it) and all matches at once
//    (xpath_MatchAll, as the plug-in's commands collect them) give the
//    same matches, attribute indexes and documents, in the same order;
//  - those matches are what a plain model of the dialect's rules, written
//    here, gives: each step's candidates in its axis's order, positions
//    and last() as the dialect counts them per axis, existential
//    comparisons with the empty side first and integers as numbers, a
//    top-level path's matches in the order its steps find them, each
//    (element, attribute) once;
//  - no search shows an alert;
//  - a search taken up again after the user deleted an element between
//    two calls finds only elements still in the document, none twice;
//  - on the part of the dialect that means what XPath 1.0 means
//    (docs/xpath-dialect.md, "Checked against XPath 1.0"), the matches
//    are those libxml2's XPath 1.0 finds over the same tree written as
//    XML: absolute paths over the forward axes, positions on the child
//    axis, predicates of relative paths over the other axes (following::
//    and preceding::, which the dialect keeps inside the parent, aside),
//    existence, not(), and, or, and = and != against non-empty texts that
//    are no numbers, contains() and starts-with() of the candidate's text
//    with a non-empty second argument. A mistake the model above shares with the engine is caught
//    here. The dialect's stated differences are kept out: an attribute its
//    definition gives an element without a value is written as an empty
//    one (present, equal to no text); trees whose attributes hold lists
//    of values (XPath reads one text) or whose texts pass 255 characters
//    (the dialect reads that much) are not written.
// A wrong match here is a wrong answer to every command that searches.
//
// Input: the tree first (one byte a choice: children, tag, text,
// attributes and their values), then the expressions (one byte a choice
// of the generator below); past its end the input is read again.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <libxml/parser.h>
#include <libxml/xpath.h>

#include <algorithm>

#include "fuzz/fuzz_support.h"
#include "platform/fapi.h"
#include "tests/support/doc_builder.h"
#include "xpath/engine.h"
#include "xpath/evaluator.h"
#include "xpath/node_table.h"
#include "xpath/params.h"
#include "xpath/search.h"

namespace {

using hvfuzz::check;

// The input's bytes, one a choice; past the end they are read again from
// the start, so that a short input still makes a tree and expressions of
// some size (and an empty one the smallest of each).
struct Bytes {
    const uint8_t *p;
    size_t n, at = 0;
    unsigned next(unsigned range)
    {
        if (n == 0)
            return 0;
        uint8_t b = p[at % n];
        // Each pass over the input reads it a little differently.
        b = uint8_t(b + 37 * (at / n));
        ++at;
        return b % range;
    }
};

// ---- The tree ------------------------------------------------------------

const char *const kTags[] = {"a", "b", "c"};
// Runs of text: short ones, one not in ASCII, and one so long that two of
// them in an element pass the 255 characters a text is read to. The first
// seven are the attribute values too.
const std::string kLongText(130, 'w');
const char *const kTexts[] = {"v", "w", "1", "01", "V", "vw", "2", "v\xc3\xa9", kLongText.c_str()};
const unsigned kRunTexts = 9;
const char *const kAttrNames[] = {"x", "y"};

struct MNode {
    std::string tag;    // empty: a run of text
    std::string text;
    std::vector<std::pair<std::string, std::vector<std::string>>> attrs;   // as given
    int parent = -1;
    std::vector<int> kids;
    F_ObjHandleT handle = 0;
};

struct Tree {
    std::vector<MNode> nodes;   // 0 is the top element
    // Each tag's attributes, as its definition lists them: every one any
    // element of the tag is given, in the order first given.
    std::map<std::string, std::vector<std::string>> defs;
    // The default value a definition gives an attribute, where it gives one.
    std::map<std::pair<std::string, std::string>, std::string> defaults;

    const MNode &at(int n) const { return nodes[size_t(n)]; }
    int prev(int n) const
    {
        if (at(n).parent < 0)
            return -1;
        const std::vector<int> &k = at(at(n).parent).kids;
        for (size_t i = 1; i < k.size(); ++i)
            if (k[i] == n)
                return k[i - 1];
        return -1;
    }
    int next(int n) const
    {
        if (at(n).parent < 0)
            return -1;
        const std::vector<int> &k = at(at(n).parent).kids;
        for (size_t i = 0; i + 1 < k.size(); ++i)
            if (k[i] == n)
                return k[i + 1];
        return -1;
    }
    // The element's attribute list as FrameMaker gives it: its
    // definition's attributes in order, with the values it holds.
    std::vector<std::pair<std::string, std::vector<std::string>>> attributes(int n) const
    {
        std::vector<std::pair<std::string, std::vector<std::string>>> out;
        auto d = defs.find(at(n).tag);
        if (at(n).tag.empty() || d == defs.end())
            return out;
        for (const std::string &name : d->second) {
            std::vector<std::string> values;
            for (const auto &a : at(n).attrs)
                if (a.first == name)
                    values = a.second;
            // Without values of its own it reads its definition's default
            // (the engine reads defaults unless told not to).
            auto dflt = defaults.find({at(n).tag, name});
            if (values.empty() && dflt != defaults.end())
                values = {dflt->second};
            out.push_back({name, values});
        }
        return out;
    }
    // The element's text: its runs of text in document order (no element
    // of these trees is a paragraph, so all of it is one).
    std::string text(int n) const
    {
        if (at(n).tag.empty())
            return at(n).text;
        std::string out;
        for (int k : at(n).kids)
            out += text(k);
        return out;
    }
    void preorder(int n, std::vector<int> &out) const
    {
        out.push_back(n);
        for (int k : at(n).kids)
            preorder(k, out);
    }
};

const size_t kMaxNodes = 24;
// The longest expression the engine takes as the plug-in sets it up.
const size_t kMaxExpression = 512;
const int kMaxTreeDepth = 5;

void grow(Tree &t, Bytes &in, int parent, int depth)
{
    if (depth >= kMaxTreeDepth)
        return;
    unsigned count = in.next(4);
    for (unsigned i = 0; i < count && t.nodes.size() < kMaxNodes; ++i) {
        unsigned kind = in.next(8);
        const std::vector<int> &siblings = t.nodes[size_t(parent)].kids;
        bool afterText = !siblings.empty() && t.at(siblings.back()).tag.empty();
        MNode n;
        n.parent = parent;
        if (kind >= 6 && !afterText) {
            n.text = kTexts[in.next(kRunTexts)];
        } else {
            n.tag = kTags[kind % 3];
            unsigned mask = in.next(4);
            for (unsigned a = 0; a < 2; ++a) {
                if (!(mask & (1u << a)))
                    continue;
                unsigned v = in.next(9);
                std::vector<std::string> values;
                if (v == 7)
                    values = {"w", "1"};
                else if (v < 7)
                    values = {kTexts[v]};
                n.attrs.push_back({kAttrNames[a], values});   // 8: no value
            }
        }
        int index = int(t.nodes.size());
        t.nodes.push_back(n);
        t.nodes[size_t(parent)].kids.push_back(index);
        if (!t.at(index).tag.empty())
            grow(t, in, index, depth + 1);
    }
}

Tree makeTree(Bytes &in)
{
    Tree t;
    MNode top;
    top.tag = kTags[in.next(3)];
    t.nodes.push_back(top);
    grow(t, in, 0, 1);
    for (const MNode &n : t.nodes)
        for (const auto &a : n.attrs) {
            std::vector<std::string> &names = t.defs[n.tag];
            bool have = false;
            for (const std::string &x : names)
                have = have || x == a.first;
            if (!have)
                names.push_back(a.first);
        }
    for (const auto &d : t.defs)
        for (const std::string &name : d.second)
            if (in.next(4) == 0)
                t.defaults[{d.first, name}] = kTexts[in.next(7)];
    return t;
}

hvtest::Node toBuilder(const Tree &t, int n)
{
    const MNode &m = t.at(n);
    if (m.tag.empty())
        return hvtest::T(m.text);
    hvtest::Node out = hvtest::E(m.tag);
    for (const auto &a : m.attrs)
        out.setAll(a.first, a.second);
    for (int k : m.kids)
        out.kids.push_back(toBuilder(t, k));
    return out;
}

// Pairs each model node with the document's element; false when the
// document does not hold the tree as it was given.
bool pairHandles(Tree &t, F_ObjHandleT doc, int n, F_ObjHandleT e)
{
    if (!e)
        return false;
    t.nodes[size_t(n)].handle = e;
    F_ObjHandleT c = F_ApiGetId(doc, e, FP_FirstChildElement);
    for (int k : t.at(n).kids) {
        if (!pairHandles(t, doc, k, c))
            return false;
        c = F_ApiGetId(doc, c, FP_NextSiblingElement);
    }
    return c == 0;
}

// ---- Expressions ---------------------------------------------------------

enum Axis { CHILD, DESC, DESC_SELF, PARENT, ANC, ANC_SELF, PREC_SIB, FOLL_SIB, PREC, FOLL, SELF, ATTR, AXES };
const char *const kAxisNames[] = {"child",           "descendant",        "descendant-or-self", "parent",
                                  "ancestor",        "ancestor-or-self",  "preceding-sibling",  "following-sibling",
                                  "preceding",       "following",         "self",               "attribute"};

enum Op { EQ, NE, LT, GT, LE, GE, CONTAINS, CONTAINS_CI, STARTS, STARTS_CI, NONE };
const char *const kOpText[] = {" = ", " != ", " < ", " > ", " <= ", " >= "};
const char *const kFuncNames[] = {"contains", "contains-ci", "starts-with", "starts-with-ci"};

struct Operand;
struct Pred;

struct Step {
    Axis axis = CHILD;
    std::string test;   // a tag, "*", "node()", "text()"; an attribute name, "*" or "node()"
    std::vector<Pred> preds;
    bool orLogic = false;
};

struct Path {
    bool absolute = false;
    std::vector<Step> steps;
};

enum Kind { O_PATH, O_LIT, O_NUM, O_POS, O_LAST, O_FUNC, O_NOT };

struct Operand {
    Kind kind = O_LIT;
    Path path;
    std::string text;   // a literal's or number's (a parameter's value)
    bool param = false; // a literal written as the parameter $p
    Op func = CONTAINS;
    std::vector<Operand> args;
};

struct Pred {
    Operand left;
    Op op = NONE;
    Operand right;
};

struct Expr {
    Path path;
    Op op = NONE;   // a top-level comparison with value
    Operand value;
};

const char *const kLiterals[] = {"v", "w", "V", "", "1", "01", "2", "vw", "v\xc3\xa9", "\xc3\xa9"};
const char *const kNumbers[] = {"1", "2", "3", "0", "-1"};

// A number as the reader takes one: an optional "-" and digits.
bool isDecimal(const std::string &s)
{
    size_t i = !s.empty() && s[0] == '-' ? 1 : 0;
    if (i == s.size() || s.size() - i > 9)
        return false;
    for (; i < s.size(); ++i)
        if (s[i] < '0' || s[i] > '9')
            return false;
    return true;
}

struct Generator {
    Bytes &in;

    std::string nodeTest(bool tagsOnly)
    {
        unsigned k = in.next(tagsOnly ? 3 : 7);
        if (k < 3)
            return kTags[k];
        // What XPath 1.0 reads as the union of a and b is one name here
        // ("|" is no delimiter), the tag of no element.
        return k == 3 ? "*" : k == 4 ? "node()" : k == 5 ? "text()" : "a|b";
    }

    // The value of the parameter $p for this input: never a number, as a
    // parameter is never a position.
    std::string paramValue;

    Operand literal()
    {
        Operand o;
        o.kind = O_LIT;
        o.text = kLiterals[in.next(10)];
        if (in.next(6) == 0) {
            o.param = true;
            o.text = paramValue;
        }
        return o;
    }

    Operand number()
    {
        Operand o;
        o.kind = O_NUM;
        o.text = kNumbers[in.next(5)];
        return o;
    }

    // A predicate of an attribute step: a position, or the attribute's
    // values compared with a value.
    Pred attributePred()
    {
        Pred p;
        unsigned k = in.next(4);
        if (k == 0) {
            p.left = number();
        } else if (k == 1) {
            p.left.kind = O_LAST;
        } else {
            p.left.kind = O_PATH;
            Step self;
            self.axis = SELF;
            self.test = "node()";
            p.left.path.steps.push_back(self);
            p.op = Op(in.next(6));
            p.right = k == 2 ? literal() : number();
        }
        return p;
    }

    Step step(Axis axis, int depth, bool last)
    {
        Step s;
        s.axis = axis;
        if (axis == ATTR) {
            unsigned k = in.next(4);
            s.test = k < 2 ? kAttrNames[k] : k == 2 ? "*" : "node()";
            if (in.next(3) == 0)
                s.preds.push_back(attributePred());
            return s;
        }
        s.test = nodeTest(false);
        (void)last;
        unsigned preds = depth < 2 ? in.next(4) : 0;
        if (preds == 3)
            preds = 1;
        s.orLogic = preds == 2 && in.next(2) == 1;
        for (unsigned i = 0; i < preds; ++i)
            s.preds.push_back(pred(depth + 1));
        return s;
    }

    // A path: absolute ones start on the child or descendant axes (no
    // step stands on the virtual root above the top element); an
    // attribute step ends a path.
    Path path(bool absolute, int depth, size_t most)
    {
        Path p;
        p.absolute = absolute;
        size_t n = 1 + in.next(unsigned(most));
        for (size_t i = 0; i < n; ++i) {
            bool last = i + 1 == n;
            Axis axis;
            if (absolute && i == 0)
                axis = Axis(in.next(3));
            else
                axis = Axis(in.next(last ? AXES : AXES - 1));
            p.steps.push_back(step(axis, depth, last));
            if (axis == ATTR)
                break;
        }
        return p;
    }

    // An operand; `mayBeAbsolute` where a "/" starts at the root (right
    // after "[", "and " or "or ").
    Operand operand(int depth, bool mayBeAbsolute, int funcDepth)
    {
        Operand o;
        unsigned k = in.next(funcDepth < 2 ? 8 : 6);
        switch (k) {
        case 0: case 1:
            o.kind = O_PATH;
            o.path = path(mayBeAbsolute && in.next(4) == 0, depth, 2);
            break;
        case 2: return literal();
        case 3: return number();
        case 4: o.kind = in.next(2) ? O_POS : O_LAST; break;
        case 5:
            o.kind = O_PATH;
            o.path = path(false, depth, 1);
            break;
        case 6:
            o.kind = O_FUNC;
            o.func = Op(CONTAINS + in.next(4));
            o.args.push_back(operand(depth, false, funcDepth + 1));
            o.args.push_back(operand(depth, false, funcDepth + 1));
            break;
        default:
            o.kind = O_NOT;
            o.args.push_back(operand(depth, false, funcDepth + 1));
            o.args[0].param = false;   // "$p" right after "not(" is a node test
            break;
        }
        return o;
    }

    Pred pred(int depth)
    {
        Pred p;
        p.left = operand(depth, true, 0);
        if (in.next(2)) {
            p.op = Op(in.next(6));
            p.right = operand(depth, false, 0);
        }
        return p;
    }

    Expr expr(bool withContext)
    {
        Expr e;
        e.path = path(!withContext || in.next(3) == 0, 0, 3);
        const Step &last = e.path.steps.back();
        if (last.preds.empty() && in.next(4) == 3) {
            e.op = Op(in.next(6));
            e.value = in.next(2) ? literal() : number();
        }
        return e;
    }
};

// ---- Writing an expression -----------------------------------------------

std::string writeOperand(const Operand &o);

std::string quoted(const std::string &text, bool doubleQuotes)
{
    const char q = doubleQuotes ? '"' : '\'';
    return q + text + q;
}

std::string writePred(const Pred &p)
{
    std::string out = writeOperand(p.left);
    if (p.op != NONE)
        out += kOpText[p.op] + writeOperand(p.right);
    return out;
}

std::string writeStep(const Step &s, bool abbreviate)
{
    std::string out;
    if (s.axis == ATTR)
        out = (abbreviate ? "@" : "attribute::") + s.test;
    else if (abbreviate && s.axis == SELF && s.test == "node()")
        out = ".";
    else if (abbreviate && s.axis == PARENT && s.test == "node()")
        out = "..";
    else if (abbreviate && s.axis == CHILD)
        out = s.test;
    else
        out = std::string(kAxisNames[s.axis]) + "::" + s.test;
    if (s.preds.empty())
        return out;
    if (s.orLogic || s.preds.size() == 1 || abbreviate) {
        // One bracket: "or" or "and" between the predicates.
        out += "[";
        for (size_t i = 0; i < s.preds.size(); ++i)
            out += (i ? (s.orLogic ? " or " : " and ") : "") + writePred(s.preds[i]);
        return out + "]";
    }
    for (const Pred &p : s.preds)
        out += "[" + writePred(p) + "]";
    return out;
}

// The spelling varies with the text: abbreviations, "//" for a
// descendant-or-self step, quotes; the meaning does not.
std::string writePath(const Path &p)
{
    std::string out;
    for (size_t i = 0; i < p.steps.size(); ++i) {
        const Step &s = p.steps[i];
        bool abbreviate = (out.size() + i) % 2 == 0;
        bool slashes = s.axis == DESC_SELF && abbreviate && (i > 0 || p.absolute);
        if (slashes)
            out += "//" + writeStep(Step{CHILD, s.test, s.preds, s.orLogic}, true);
        else
            out += (i > 0 || p.absolute ? "/" : "") + writeStep(s, abbreviate);
    }
    return out;
}

std::string writeOperand(const Operand &o)
{
    switch (o.kind) {
    case O_PATH: return writePath(o.path);
    case O_LIT:
        // A parameter, quoted or not, stands for its value.
        if (o.param)
            return o.text.size() % 2 ? "$p" : "'$p'";
        return quoted(o.text, o.text.size() % 2 == 1);
    case O_NUM: return o.text;
    case O_POS: return "position()";
    case O_LAST: return "last()";
    case O_FUNC:
        return std::string(kFuncNames[o.func - CONTAINS]) + "(" + writeOperand(o.args[0]) + ", " +
               writeOperand(o.args[1]) + ")";
    case O_NOT: return "not(" + writeOperand(o.args[0]) + ")";
    }
    return "";
}

std::string writeExpr(const Expr &e)
{
    std::string out = writePath(e.path);
    if (e.op != NONE)
        out += kOpText[e.op] + writeOperand(e.value);
    return out;
}

// ---- The model -----------------------------------------------------------

// The first n characters of UTF-8 text (an element's text is read to at
// most 255 characters, not bytes).
std::string firstCharacters(const std::string &text, size_t n)
{
    size_t at = 0, seen = 0;
    for (; at < text.size(); ++at)
        if ((static_cast<unsigned char>(text[at]) & 0xC0) != 0x80 && seen++ == n)
            break;
    return text.substr(0, at);
}

// An element (attr -1) or one of its attributes by index; node -1 is the
// virtual root above the top element.
struct Cand {
    int node;
    int attr;
    bool operator==(const Cand &c) const { return node == c.node && attr == c.attr; }
};

// Where a step's position is counted: its axis, its test, the element it
// started from.
struct StepAt {
    const Step *step;
    Cand from;
};

struct Model {
    const Tree &t;

    bool passes(int n, const std::string &test) const
    {
        const std::string &tag = t.at(n).tag;
        if (test == "node()")
            return true;
        if (test == "text()")
            return tag.empty();
        if (test == "*")
            return !tag.empty();
        return tag == test;
    }

    // The axis's nodes from the element, in the axis's order.
    std::vector<int> axisNodes(Axis axis, int from) const
    {
        std::vector<int> out;
        if (from < 0) {
            if (axis == CHILD)
                out.push_back(0);
            else if (axis == DESC || axis == DESC_SELF)
                t.preorder(0, out);
            return out;
        }
        const MNode &n = t.at(from);
        switch (axis) {
        case CHILD: out = n.kids; break;
        case DESC:
        case DESC_SELF:
            t.preorder(from, out);
            if (axis == DESC)
                out.erase(out.begin());
            break;
        case PARENT:
            if (n.parent >= 0)
                out.push_back(n.parent);
            break;
        case ANC:
        case ANC_SELF:
            for (int a = axis == ANC ? n.parent : from; a >= 0; a = t.at(a).parent)
                out.push_back(a);
            break;
        case PREC_SIB:
            for (int s = t.prev(from); s >= 0; s = t.prev(s))
                out.push_back(s);
            break;
        case FOLL_SIB:
            for (int s = t.next(from); s >= 0; s = t.next(s))
                out.push_back(s);
            break;
        case PREC:
            // Inside the parent only: the earlier siblings and their
            // subtrees, in document order.
            if (n.parent >= 0)
                for (int s : t.at(n.parent).kids) {
                    if (s == from)
                        break;
                    t.preorder(s, out);
                }
            break;
        case FOLL:
            for (int s = t.next(from); s >= 0; s = t.next(s))
                t.preorder(s, out);
            break;
        case SELF: out.push_back(from); break;
        default: break;
        }
        return out;
    }

    std::vector<Cand> candidates(const Step &s, Cand from) const
    {
        std::vector<Cand> out;
        if (s.axis == ATTR) {
            if (from.node < 0)
                return out;
            auto attrs = t.attributes(from.node);
            for (size_t i = 0; i < attrs.size(); ++i)
                if (s.test == "*" || s.test == "node()" || s.test == attrs[i].first)
                    out.push_back({from.node, int(i)});
            return out;
        }
        if (from.attr >= 0) {
            // Only "." stands on an attribute: it is the attribute.
            if (s.axis == SELF)
                out.push_back(from);
            return out;
        }
        for (int n : axisNodes(s.axis, from.node))
            if (passes(n, s.test))
                out.push_back({n, -1});
        return out;
    }

    // position() (all 0) or last() (all 1) of the candidate on its step.
    int count(const StepAt &at, Cand c, bool all) const
    {
        const Step &s = *at.step;
        if (c.attr >= 0)
            return all ? int(t.attributes(c.node).size()) : c.attr + 1;
        int n = 0;
        switch (s.axis) {
        case ANC:
        case ANC_SELF:
        case PREC_SIB:
        case FOLL_SIB:
            for (int x : axisNodes(s.axis, at.from.node)) {
                if (passes(x, s.test))
                    ++n;
                if (!all && x == c.node)
                    return n;
            }
            return all ? n : 0;
        default: {
            int parent = t.at(c.node).parent;
            if (parent < 0)
                return 1;
            for (int x : t.at(parent).kids) {
                if (passes(x, s.test))
                    ++n;
                if (!all && x == c.node)
                    return n;
            }
            return n;
        }
        }
    }

    void walk(const Path &p, size_t i, Cand from, std::vector<Cand> &out) const
    {
        const Step &s = p.steps[i];
        for (Cand c : candidates(s, from)) {
            if (!predsHold(s, from, c))
                continue;
            if (i + 1 == p.steps.size())
                out.push_back(c);
            else
                walk(p, i + 1, c, out);
        }
    }

    std::vector<Cand> matches(const Path &p, Cand from) const
    {
        std::vector<Cand> out;
        walk(p, 0, p.absolute ? Cand{-1, -1} : from, out);
        return out;
    }

    std::vector<std::string> values(Cand c) const
    {
        if (c.attr >= 0)
            return t.attributes(c.node)[size_t(c.attr)].second;
        return {firstCharacters(t.text(c.node), 255)};
    }

    // Each of the operand's results, as the values compared.
    std::vector<std::vector<std::string>> results(const Operand &o, const StepAt &at, Cand c) const
    {
        switch (o.kind) {
        case O_PATH: {
            std::vector<std::vector<std::string>> out;
            for (Cand m : matches(o.path, c))
                out.push_back(values(m));
            return out;
        }
        case O_LIT:
        case O_NUM: return {{o.text}};
        case O_POS: return {{std::to_string(count(at, c, false))}};
        case O_LAST: return {{std::to_string(count(at, c, true))}};
        case O_FUNC: return {{holds(o.args[0], o.func, o.args[1], at, c) ? "true" : "false"}};
        case O_NOT: return {{isNot(o.args[0], at, c) ? "true" : "false"}};
        }
        return {};
    }

    static bool lowerEq(char a, char b)
    {
        auto low = [](char x) { return x >= 'A' && x <= 'Z' ? char(x - 'A' + 'a') : x; };
        return low(a) == low(b);
    }
    static bool startsWith(const std::string &s, const std::string &prefix, bool ci)
    {
        if (prefix.size() > s.size())
            return false;
        for (size_t i = 0; i < prefix.size(); ++i)
            if (ci ? !lowerEq(s[i], prefix[i]) : s[i] != prefix[i])
                return false;
        return true;
    }
    static bool contains(const std::string &s, const std::string &part, bool ci)
    {
        for (size_t i = 0; i + part.size() <= s.size(); ++i)
            if (startsWith(s.substr(i), part, ci))
                return true;
        return false;
    }

    // Two value lists under the operator: an empty side sorts first and
    // makes every function false; otherwise one pair that satisfies it
    // (for "!=": no pair equal), integers compared as numbers.
    static bool compare(const std::vector<std::string> &l, const std::vector<std::string> &r, Op op)
    {
        bool le = l.empty() || l[0].empty(), re = r.empty() || r[0].empty();
        if (le || re) {
            switch (op) {
            case EQ: return le && re;
            case NE: return !(le && re);
            case GT: return re && !le;
            case LT: return le && !re;
            case GE: return re;
            case LE: return le;
            default: return false;
            }
        }
        bool anyEqual = false;
        for (const std::string &a : l)
            for (const std::string &b : r) {
                int cmp;
                if (op < CONTAINS && isDecimal(a) && isDecimal(b)) {
                    long long x = std::stoll(a), y = std::stoll(b);
                    cmp = x < y ? -1 : x > y ? 1 : 0;
                } else {
                    cmp = std::strcmp(a.c_str(), b.c_str());
                }
                bool ok = false;
                switch (op) {
                case EQ: ok = cmp == 0; break;
                case NE: anyEqual = anyEqual || cmp == 0; break;
                case LT: ok = cmp < 0; break;
                case GT: ok = cmp > 0; break;
                case LE: ok = cmp <= 0; break;
                case GE: ok = cmp >= 0; break;
                case CONTAINS: ok = contains(a, b, false); break;
                case CONTAINS_CI: ok = contains(a, b, true); break;
                case STARTS: ok = startsWith(a, b, false); break;
                case STARTS_CI: ok = startsWith(a, b, true); break;
                default: break;
                }
                if (ok)
                    return true;
            }
        return op == NE && !anyEqual;
    }

    // Existential over the operands' results: a path without a match
    // makes it false whatever the operator.
    bool holds(const Operand &l, Op op, const Operand &r, const StepAt &at, Cand c) const
    {
        auto left = results(l, at, c);
        if (left.empty())
            return false;
        auto right = results(r, at, c);
        for (const auto &a : left)
            for (const auto &b : right)
                if (compare(a, b, op))
                    return true;
        return false;
    }

    bool isNot(const Operand &o, const StepAt &at, Cand c) const
    {
        auto r = results(o, at, c);
        if (o.kind == O_PATH)
            return r.empty();
        return r[0][0] == "false" || r[0][0].empty();
    }

    bool predHolds(const Pred &p, const StepAt &at, Cand c) const
    {
        if (p.op != NONE)
            return holds(p.left, p.op, p.right, at, c);
        const Operand &o = p.left;
        switch (o.kind) {
        case O_NUM:
        case O_POS:
        case O_LAST: {
            Operand pos;
            pos.kind = O_POS;
            return holds(o, EQ, pos, at, c);
        }
        case O_LIT:
            if (isDecimal(o.text)) {
                Operand pos;
                pos.kind = O_POS;
                return holds(o, EQ, pos, at, c);
            }
            return true;
        case O_PATH: return !results(o, at, c).empty();
        case O_FUNC: return holds(o.args[0], o.func, o.args[1], at, c);
        case O_NOT: return isNot(o.args[0], at, c);
        }
        return false;
    }

    bool predsHold(const Step &s, Cand from, Cand c) const
    {
        StepAt at{&s, from};
        for (const Pred &p : s.preds) {
            bool ok = predHolds(p, at, c);
            if (s.orLogic && ok)
                return true;
            if (!s.orLogic && !ok)
                return false;
        }
        return !s.orLogic || s.preds.empty();
    }

    // The top-level search: each match once, in the order found.
    std::vector<Cand> search(const Expr &e, Cand context) const
    {
        std::vector<Cand> out;
        if (!e.path.absolute && context.node < 0)
            return out;
        for (Cand c : matches(e.path, context)) {
            bool seen = false;
            for (const Cand &o : out)
                seen = seen || o == c;
            if (seen)
                continue;
            if (e.op != NONE && !compare(values(c), {e.value.text}, e.op))
                continue;
            out.push_back(c);
        }
        return out;
    }
};

// ---- The engine ----------------------------------------------------------

struct Found {
    std::vector<F_ObjHandleT> elems, docs;
    std::vector<IntT> attrs;
    bool operator==(const Found &f) const { return elems == f.elems && docs == f.docs && attrs == f.attrs; }
};

Found oneAtATime(F_ObjHandleT doc, F_ObjHandleT context, IntT seq)
{
    Found f;
    xpath_Rewind(seq, 1);
    xpath_ApplyParams(nullptr, seq);
    for (size_t guard = 0; guard <= kMaxNodes * 4; ++guard) {
        F_ObjHandleT d = 0;
        IntT attr = -1;
        F_ObjHandleT e = hv_FindNextNodeWithXpath(doc, seq, context, 0, &d, &attr);
        if (!e)
            return f;
        f.elems.push_back(e);
        f.docs.push_back(d);
        f.attrs.push_back(attr);
    }
    check(false);   // more matches than the tree has elements and attributes
    return f;
}

Found allAtOnce(F_ObjHandleT doc, F_ObjHandleT context, IntT seq)
{
    Found f;
    F_IntsT elems = {0, nullptr}, attrs = {0, nullptr}, docs = {0, nullptr};
    xpath_Rewind(seq, 1);
    xpath_ApplyParams(nullptr, seq);
    xpath_MatchAll(doc, context, -1, seq, XPATH_MAIN_FLOW, &elems, &attrs, &docs);
    check(elems.len == attrs.len && elems.len == docs.len);
    for (UIntT i = 0; i < elems.len; ++i) {
        f.elems.push_back(F_ObjHandleT(elems.val[i]));
        f.attrs.push_back(attrs.val[i]);
        f.docs.push_back(F_ObjHandleT(docs.val[i]));
    }
    F_ApiDeallocateInts(&elems);
    F_ApiDeallocateInts(&attrs);
    F_ApiDeallocateInts(&docs);
    return f;
}

Found expected(const Tree &t, F_ObjHandleT doc, const std::vector<Cand> &cands)
{
    Found f;
    for (const Cand &c : cands) {
        f.elems.push_back(t.at(c.node).handle);
        f.attrs.push_back(c.attr);
        f.docs.push_back(doc);
    }
    return f;
}

// ---- Against libxml2 -------------------------------------------------------

// The tree as XML: every attribute its definition lists, in the
// definition's order, one without a value as an empty one. "" when an
// attribute holds more than one value (XPath would read one text where
// the dialect reads each value) or an element's text runs past the 255
// characters the dialect reads of it.
std::string asXml(const Tree &t, int n)
{
    const MNode &m = t.at(n);
    if (m.tag.empty())
        return m.text;
    if (firstCharacters(t.text(n), 255).size() != t.text(n).size())
        return "";
    std::string out = "<" + m.tag;
    for (const auto &a : t.attributes(n)) {
        if (a.second.size() > 1)
            return "";
        out += " " + a.first + "=\"" + (a.second.empty() ? "" : a.second[0]) + "\"";
    }
    out += ">";
    for (int k : m.kids) {
        std::string kid = asXml(t, k);
        if (kid.empty() && !t.at(k).tag.empty())
            return "";
        out += kid;
    }
    return out + "</" + m.tag + ">";
}

// Expressions of the common part, written in full (no abbreviation reads
// otherwise in XPath 1.0 here).
struct CommonGenerator {
    Bytes &in;

    std::string test(bool anyNode)
    {
        unsigned k = in.next(anyNode ? 6 : 4);
        return k < 3 ? kTags[k] : k == 3 ? "*" : k == 4 ? "node()" : "text()";
    }
    std::string text()
    {
        static const char *const texts[] = {"v", "w", "V", "vw", "v\xc3\xa9"};   // non-empty, no numbers
        return "'" + std::string(texts[in.next(5)]) + "'";
    }
    // A relative path inside a predicate: any axis but following:: and
    // preceding::; the axes above an element name an element (the
    // document node above the top element is no node of the dialect).
    std::string relative(int depth)
    {
        static const char *const down[] = {"child", "descendant", "self", "following-sibling", "preceding-sibling"};
        static const char *const up[] = {"parent", "ancestor", "ancestor-or-self"};
        std::string out;
        unsigned steps = 1 + in.next(2);
        for (unsigned i = 0; i < steps; ++i) {
            if (i)
                out += "/";
            if (in.next(3) == 0) {
                const char *tags[] = {"a", "b", "c", "*"};
                out += std::string(up[in.next(3)]) + "::" + tags[in.next(4)];
            } else {
                out += std::string(down[in.next(5)]) + "::" + test(true);
            }
            if (depth < 1 && in.next(4) == 0)
                out += "[" + pred(depth + 1) + "]";
        }
        if (in.next(3) == 0)
            out += std::string("/attribute::") + kAttrNames[in.next(2)];
        return out;
    }
    std::string operand(int depth)
    {
        switch (in.next(5)) {
        case 0: return "not(" + relative(depth) + ")";
        // Over the candidate's own text: of a longer path XPath reads the
        // first node's text only.
        case 1: return std::string(in.next(2) ? "contains" : "starts-with") + "(self::node(), " + text() + ")";
        case 2: return relative(depth) + (in.next(2) ? " = " : " != ") + text();
        case 3: return std::string("self::node()") + (in.next(2) ? " = " : " != ") + text();
        default: return relative(depth);
        }
    }
    std::string pred(int depth)
    {
        std::string out = operand(depth);
        unsigned more = in.next(3);
        const char *word = in.next(2) ? " and " : " or ";
        for (unsigned i = 0; i < more; ++i)
            out += word + operand(depth);
        return out;
    }
    // An absolute path over the axes whose order is document order on
    // both sides; positions on child steps only.
    std::string path()
    {
        static const char *const axes[] = {"child", "descendant", "descendant-or-self", "following-sibling"};
        std::string out;
        unsigned steps = 1 + in.next(3);
        for (unsigned i = 0; i < steps; ++i) {
            unsigned axis = i == 0 ? in.next(2) : in.next(4);
            out += std::string("/") + axes[axis] + "::" + test(true);
            unsigned k = in.next(6);
            if (k == 0 && axis == 0)
                out += in.next(3) == 0 ? "[last()]" : "[" + std::to_string(1 + in.next(3)) + "]";
            else if (k == 1 || k == 2)
                out += "[" + pred(0) + "]";
        }
        if (in.next(3) == 0)
            out += std::string("/attribute::") + (in.next(3) == 0 ? "*" : kAttrNames[in.next(2)]);
        return out;
    }
};

// A match as both sides can name it: the node's place in document order
// (elements and runs of text alike) and the attribute's index, -1 for none.
using Place = std::pair<int, int>;

std::vector<Place> placesOfXml(xmlDocPtr xml, const std::string &expr, const std::map<xmlNodePtr, int> &order,
                               bool &evaluated)
{
    std::vector<Place> out;
    xmlXPathContextPtr ctx = xmlXPathNewContext(xml);
    xmlXPathObjectPtr r = ctx ? xmlXPathEvalExpression(reinterpret_cast<const xmlChar *>(expr.c_str()), ctx) : nullptr;
    evaluated = r && r->type == XPATH_NODESET;
    if (evaluated && r->nodesetval)
        for (int i = 0; i < r->nodesetval->nodeNr; ++i) {
            xmlNodePtr n = r->nodesetval->nodeTab[i];
            int attr = -1;
            if (n->type == XML_ATTRIBUTE_NODE) {
                attr = 0;
                for (xmlAttrPtr a = n->parent->properties; a && reinterpret_cast<xmlNodePtr>(a) != n; a = a->next)
                    ++attr;
                n = n->parent;
            }
            auto at = order.find(n);
            out.push_back({at == order.end() ? -1 : at->second, attr});
        }
    xmlXPathFreeObject(r);
    xmlXPathFreeContext(ctx);
    std::sort(out.begin(), out.end());
    return out;
}

void numberXml(xmlNodePtr n, std::map<xmlNodePtr, int> &order)
{
    for (; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE && n->type != XML_TEXT_NODE)
            continue;
        int next = int(order.size());
        order[n] = next;
        if (n->type == XML_ELEMENT_NODE)
            numberXml(n->children, order);
    }
}

// One expression of the common part, by the engine and by libxml2 over
// the same tree; they must find the same nodes and attributes.
void judgeAgainstXPath(const Tree &t, F_ObjHandleT doc, Bytes &in)
{
    std::string xml = asXml(t, 0);
    if (xml.empty())
        return;
    xmlDocPtr x = xmlReadMemory(xml.c_str(), int(xml.size()), "tree.xml", nullptr, XML_PARSE_NONET);
    check(x != nullptr);
    std::map<xmlNodePtr, int> xmlOrder;
    numberXml(xmlDocGetRootElement(x), xmlOrder);
    std::vector<int> pre;
    t.preorder(0, pre);
    check(xmlOrder.size() == pre.size());
    std::map<F_ObjHandleT, int> ourOrder;
    for (size_t i = 0; i < pre.size(); ++i)
        ourOrder[t.at(pre[i]).handle] = int(i);

    CommonGenerator gen{in};
    std::string expr = gen.path();
    if (expr.size() > kMaxExpression) {
        xmlFreeDoc(x);
        return;   // longer than the plug-in's engine takes
    }
    IntT seq = xpath_Parse(expr.c_str(), 0);
    if (!xpath_IsSequence(seq))
        std::fprintf(stderr, "expression: %s\nsyntax error %d\n", expr.c_str(), int(seq));
    check(xpath_IsSequence(seq));
    Found ours = allAtOnce(doc, 0, seq);
    std::vector<Place> here;
    for (size_t i = 0; i < ours.elems.size(); ++i) {
        auto at = ourOrder.find(ours.elems[i]);
        here.push_back({at == ourOrder.end() ? -1 : at->second, int(ours.attrs[i])});
    }
    std::sort(here.begin(), here.end());
    bool evaluated = false;
    std::vector<Place> theirs = placesOfXml(x, expr, xmlOrder, evaluated);
    xmlFreeDoc(x);
    check(evaluated);
    if (here != theirs) {
        std::fprintf(stderr, "tree: %s\nexpression: %s\nhere:", xml.c_str(), expr.c_str());
        for (const Place &p : here)
            std::fprintf(stderr, " %d@%d", p.first, p.second);
        std::fprintf(stderr, "\nXPath 1.0:");
        for (const Place &p : theirs)
            std::fprintf(stderr, " %d@%d", p.first, p.second);
        std::fprintf(stderr, "\n");
        check(false);
    }
}

// ---- Edits between resumed calls --------------------------------------------

void collectElements(F_ObjHandleT doc, F_ObjHandleT e, std::vector<F_ObjHandleT> &out)
{
    for (; e; e = F_ApiGetId(doc, e, FP_NextSiblingElement)) {
        out.push_back(e);
        collectElements(doc, F_ApiGetId(doc, e, FP_FirstChildElement), out);
    }
}

// A search taken up again, one match a call, after the user deleted an
// element between two calls (the match just found, one it may still
// find, one it passed): every further match is an element still in the
// document, none comes twice, and the search ends. What it finds after
// the edit is not modelled; that it never reaches a deleted element, nor
// memory one held, is what is checked (the sanitizers watch the rest).
void searchAcrossAnEdit(const Tree &t, F_ObjHandleT doc, F_ObjHandleT top, Generator &gen, Bytes &in)
{
    Expr e = gen.expr(false);
    std::string text = writeExpr(e);
    if (text.size() > kMaxExpression || t.nodes.size() < 2)
        return;
    IntT seq = xpath_Parse(text.c_str(), 0);
    check(xpath_IsSequence(seq));
    xpath_Rewind(seq, 1);
    xpath_ApplyParams(nullptr, seq);
    std::vector<std::pair<F_ObjHandleT, IntT>> seen;
    bool edited = false;
    for (size_t guard = 0;; ++guard) {
        check(guard <= kMaxNodes * 4);
        F_ObjHandleT d = 0;
        IntT attr = -1;
        F_ObjHandleT found = hv_FindNextNodeWithXpath(doc, seq, 0, 0, &d, &attr);
        if (!found)
            break;
        std::vector<F_ObjHandleT> live;
        collectElements(doc, top, live);
        check(std::find(live.begin(), live.end(), found) != live.end());
        check(std::find(seen.begin(), seen.end(), std::make_pair(found, attr)) == seen.end());
        seen.push_back({found, attr});
        if (!edited) {
            // Any element but the top one: the found one itself at times.
            F_ObjHandleT gone = in.next(3) == 0 && found != top ? found : t.at(1 + int(in.next(unsigned(t.nodes.size() - 1)))).handle;
            F_ApiDelete(doc, gone);
            edited = true;
        }
    }
}

// ---- Telling a failure --------------------------------------------------

void printTree(const Tree &t, int n, int depth)
{
    const MNode &m = t.at(n);
    std::fprintf(stderr, "%*s#%d %s", depth * 2, "", n, m.tag.empty() ? ("\"" + m.text + "\"").c_str() : m.tag.c_str());
    for (const auto &a : t.attributes(n)) {
        std::fprintf(stderr, " @%s=", a.first.c_str());
        for (const std::string &v : a.second)
            std::fprintf(stderr, "[%s]", v.c_str());
    }
    std::fprintf(stderr, "\n");
    for (int k : m.kids)
        printTree(t, k, depth + 1);
}

void printFound(const char *what, const Tree &t, const Found &f)
{
    std::fprintf(stderr, "%s:", what);
    for (size_t i = 0; i < f.elems.size(); ++i) {
        int node = -1;
        for (size_t n = 0; n < t.nodes.size(); ++n)
            if (t.nodes[n].handle == f.elems[i])
                node = int(n);
        std::fprintf(stderr, " #%d", node);
        if (f.attrs[i] >= 0)
            std::fprintf(stderr, "@%d", int(f.attrs[i]));
    }
    std::fprintf(stderr, "\n");
}

// Stops the run with what disagreed, so that a finding can be read.
void agree(bool ok, const Tree &t, const std::string &expr, int context, const Found &one, const Found &all,
           const Found &model)
{
    if (ok)
        return;
    printTree(t, 0, 0);
    std::fprintf(stderr, "expression: %s\ncontext: #%d\n", expr.c_str(), context);
    printFound("one a call", t, one);
    printFound("all at once", t, all);
    printFound("model", t, model);
    check(false);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static bool ready = (xpath_Init(0, IntT(kMaxExpression), 0), true);
    (void)ready;
    if (size > 512)
        return 0;
    fmsim::Session &s = hvfuzz::driver().session();
    Bytes in{data, size};
    Tree tree = makeTree(in);
    hvtest::DocBuilder b(s, "C:\\Docs\\tree.fm");
    for (const auto &d : tree.defs)
        for (const std::string &name : d.second) {
            auto dflt = tree.defaults.find({d.first, name});
            b.attr(d.first, name, FV_AT_STRING,
                   dflt == tree.defaults.end() ? std::vector<std::string>{} : std::vector<std::string>{dflt->second});
        }
    F_ObjHandleT doc = b.build(toBuilder(tree, 0));
    F_ObjHandleT top = F_ApiGetId(doc, F_ApiGetId(0, doc, FP_MainFlowInDoc), FP_HighestLevelElement);
    check(pairHandles(tree, doc, 0, top));
    s.alerts.clear();

    Model model{tree};
    Generator gen{in, ""};
    static const char *const kParamValues[] = {"v", "w", "V", "vw"};
    gen.paramValue = kParamValues[in.next(4)];
    xpath_SetParam("p", gen.paramValue.c_str());
    for (int round = 0; round < 2; ++round) {
        int context = round == 0 ? -1 : int(in.next(unsigned(tree.nodes.size())));
        Expr e = gen.expr(context >= 0);
        std::string text = writeExpr(e);
        IntT seq = xpath_Parse(text.c_str(), 0);
        if (text.size() > kMaxExpression) {
            // Longer than the plug-in's engine takes.
            check(seq == XPATH_ERR_TOO_DAMNED_LONG);
            continue;
        }
        if (!xpath_IsSequence(seq))
            std::fprintf(stderr, "expression: %s\nsyntax error %d\n", text.c_str(), int(seq));
        check(xpath_IsSequence(seq));
        F_ObjHandleT ctx = context >= 0 ? tree.at(context).handle : 0;
        Found one = oneAtATime(doc, ctx, seq);
        Found all = allAtOnce(doc, ctx, seq);
        Found want = expected(tree, doc, model.search(e, Cand{context, -1}));
        agree(one == all && one == want && s.alerts.empty(), tree, text, context, one, all, want);
    }
    // Then one of two more searches, as the input chooses (each input
    // making both would cost a fifth of the inputs a run makes): one
    // judged against libxml2, or one across an edit (which changes the
    // document, so it comes last).
    if (in.next(2) == 0)
        judgeAgainstXPath(tree, doc, in);
    else
        searchAcrossAnEdit(tree, doc, top, gen, in);
    check(s.alerts.empty());

    F_ApiClose(doc, FF_CLOSE_MODIFIED);
    xpath_ClearParams();
    xpath_FreeHandlerMemory();
    return 0;
}
