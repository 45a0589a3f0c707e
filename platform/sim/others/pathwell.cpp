// pathwell.cpp -- the companion plug-in "Pathwell": its two messages and
// the small path evaluation behind them.
#include "platform/sim/others/pathwell.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <optional>
#include <unordered_map>

#include "platform/sim/others/clients.h"
#include "platform/sim/model/documents.h"

namespace fmsim {

namespace {

const char kClient[] = "Pathwell";
const char kParse[] = "ParseXPath---";
const char kParseEnd[] = "---ReportErrors";
const char kFind[] = "FindNextNode---";

// Preceding and Following stand for the sibling axes only.
enum class Axis { Child, Descendant, DescendantOrSelf, Self, Parent, Ancestor, AncestorOrSelf, Preceding, Following };

// A position from 1 (n) or, when `last` is set, the last node; n stays 0 for last().
struct Pred {
    bool last = false;
    int n = 0;
};

struct Step {
    Axis axis = Axis::Child;
    std::string name;            // "*" any element, "" node()
    std::vector<Pred> preds;
};

struct PathExpr {
    bool absolute = false;
    std::vector<Step> steps;
};

// The reader of the expressions above; nullopt for anything else.
class PathReader {
public:
    explicit PathReader(const std::string &text) : t_(text) {}

    // A path is an optional leading "/" or "//", then steps joined by "/" or "//". Anything left
    // over that is neither makes the whole text unreadable.
    std::optional<PathExpr> read()
    {
        PathExpr p;
        skipBlanks();
        // A leading "//" becomes the document node plus a descendant-or-self step, so "//a" finds
        // every a in the tree.
        if (at("//")) {
            p.absolute = true;
            i_ += 2;
            p.steps.push_back(anyDescendantOrSelf());
        } else if (at("/")) {
            p.absolute = true;
            ++i_;
            // "/" alone is a path of no steps: it selects only the document node, which run drops,
            // so it matches nothing.
            if (done())
                return p;
        }
        for (;;) {
            std::optional<Step> s = step();
            if (!s)
                return std::nullopt;
            p.steps.push_back(*s);
            skipBlanks();
            if (done())
                return p;
            // A "//" between steps adds a descendant-or-self step: "a//b" is a, then every node
            // below it, then their b children.
            if (at("//")) {
                i_ += 2;
                p.steps.push_back(anyDescendantOrSelf());
            } else if (at("/"))
                ++i_;
            else
                return std::nullopt;
        }
    }

private:
    const std::string &t_;
    size_t i_ = 0;

    static Step anyDescendantOrSelf()
    {
        Step s;
        s.axis = Axis::DescendantOrSelf;
        return s;
    }
    bool done() const { return i_ >= t_.size(); }
    bool at(const char *s) const { return t_.compare(i_, std::char_traits<char>::length(s), s) == 0; }
    void skipBlanks()
    {
        while (!done() && std::isspace(static_cast<unsigned char>(t_[i_])))
            ++i_;
    }
    // Bytes from 0x80 count as name characters so that UTF-8 names are read whole; "." does too,
    // so "a.b" is one name.
    static bool nameChar(char c)
    {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.' ||
               static_cast<unsigned char>(c) >= 0x80;
    }
    std::string name()
    {
        size_t b = i_;
        while (!done() && nameChar(t_[i_]))
            ++i_;
        return t_.substr(b, i_ - b);
    }

    std::optional<Step> step()
    {
        skipBlanks();
        Step s;
        // ".." is checked before "." so that it is not read as two self steps.
        if (at("..")) {
            i_ += 2;
            s.axis = Axis::Parent;
            return s;
        }
        // A "." followed by a name character starts a name (".x"), not the self step.
        if (at(".") && !(i_ + 1 < t_.size() && nameChar(t_[i_ + 1]))) {
            ++i_;
            s.axis = Axis::Self;
            return s;
        }
        // The axis word is optional (child without one), and no blanks may stand between it and
        // the name test that must follow.
        static const std::pair<const char *, Axis> axes[] = {
            {"descendant-or-self::", Axis::DescendantOrSelf}, {"descendant::", Axis::Descendant},
            {"ancestor-or-self::", Axis::AncestorOrSelf},     {"ancestor::", Axis::Ancestor},
            {"preceding-sibling::", Axis::Preceding},         {"following-sibling::", Axis::Following},
            {"child::", Axis::Child},                         {"parent::", Axis::Parent},
            {"self::", Axis::Self}};
        for (const auto &[word, axis] : axes)
            if (at(word)) {
                s.axis = axis;
                i_ += std::char_traits<char>::length(word);
                break;
            }
        if (at("*")) {
            ++i_;
            s.name = "*";
        } else if (at("node()")) {
            i_ += 6;
        } else {
            s.name = name();
            if (s.name.empty())
                return std::nullopt;
        }
        for (;;) {
            skipBlanks();
            if (!at("["))
                return s;
            ++i_;
            skipBlanks();
            Pred p;
            if (at("last()")) {
                p.last = true;
                i_ += 6;
            } else {
                size_t b = i_;
                while (!done() && std::isdigit(static_cast<unsigned char>(t_[i_])))
                    ++i_;
                // At most six digits keeps atoi within int range; "[0]" and "[1234567]" are both
                // refused.
                if (b == i_ || i_ - b > 6)
                    return std::nullopt;
                p.n = std::atoi(t_.substr(b, i_ - b).c_str());
                if (p.n < 1)
                    return std::nullopt;
            }
            skipBlanks();
            if (!at("]"))
                return std::nullopt;
            ++i_;
            s.preds.push_back(p);
        }
    }
};

// The evaluation over one element tree: 0 stands for the document
// itself, whose one child is the tree's highest-level element.
class Evaluator {
public:
    // Numbering the whole tree once, in document order, gives run its sort key.
    Evaluator(Document &d, Handle root) : d_(d), root_(root) { number(root_); }

    std::vector<Handle> run(const PathExpr &p, Handle context)
    {
        // An absolute path starts from the document node 0, a relative one from the context.
        std::vector<Handle> nodes{p.absolute ? Handle(0) : context};
        for (const Step &s : p.steps) {
            std::vector<Handle> next;
            for (Handle n : nodes)
                for (Handle m : apply(s, n))
                    next.push_back(m);
            // Matches from every node of a step are merged in document order, and a node reached
            // twice (from two ancestors, say) is kept once; equal handles sort next to each other,
            // which std::unique needs.
            std::sort(next.begin(), next.end(), [&](Handle a, Handle b) { return order(a) < order(b); });
            next.erase(std::unique(next.begin(), next.end()), next.end());
            nodes = std::move(next);
        }
        // The document node is no element, so a path ending on it (such as ".." from the highest
        // element) contributes nothing.
        nodes.erase(std::remove(nodes.begin(), nodes.end(), Handle(0)), nodes.end());
        return nodes;
    }

private:
    Document &d_;
    Handle root_;
    std::unordered_map<Handle, size_t> order_;

    void number(Handle e)
    {
        // Preorder numbering from 1: the root gets 1, its first child 2, that child's first child
        // 3, before the root's second child.
        order_[e] = order_.size() + 1;
        for (Handle c : children(e))
            number(c);
    }
    size_t order(Handle h) const
    {
        auto it = order_.find(h);
        // The document node sorts before everything and a handle outside the tree after
        // everything.
        return h == 0 ? 0 : it == order_.end() ? SIZE_MAX : it->second;
    }
    std::vector<Handle> children(Handle h) const
    {
        // The document's one child is the tree's root, none when there is no root.
        if (h == 0)
            return root_ ? std::vector<Handle>{root_} : std::vector<Handle>{};
        std::vector<Handle> out;
        Element *e = d_.element(h);
        // Only children with an element definition count; untagged text runs are skipped, as the
        // header states.
        for (Handle c = e ? e->first : 0; c; c = d_.element(c)->next)
            if (d_.element(c)->def)
                out.push_back(c);
        return out;
    }
    Handle parent(Handle h) const
    {
        // The root's parent is the document node, whatever the model holds above it.
        if (h == 0 || h == root_)
            return 0;
        Element *e = d_.element(h);
        return e ? e->parent : 0;
    }
    void descendants(Handle h, std::vector<Handle> &out) const
    {
        for (Handle c : children(h)) {
            out.push_back(c);
            descendants(c, out);
        }
    }
    // The nodes along the axis, nearest first on the reverse axes.
    std::vector<Handle> along(Axis axis, Handle h) const
    {
        std::vector<Handle> out;
        switch (axis) {
        case Axis::Child: return children(h);
        case Axis::Self: return {h};
        case Axis::DescendantOrSelf: out.push_back(h); descendants(h, out); return out;
        case Axis::Descendant: descendants(h, out); return out;
        case Axis::Parent:
            if (h != 0)
                out.push_back(parent(h));
            return out;
        // ancestor-or-self lists the node itself first, then continues as ancestor.
        case Axis::AncestorOrSelf: out.push_back(h); [[fallthrough]];
        case Axis::Ancestor:
            // The document node is pushed last, as the farthest ancestor, and ends the climb.
            for (Handle p = h; p != 0;) {
                p = parent(p);
                out.push_back(p);
            }
            return out;
        case Axis::Preceding:
        case Axis::Following: {
            // Neither the document node nor the root has siblings in this tree.
            if (h == 0 || h == root_)
                return out;
            std::vector<Handle> sibs = children(parent(h));
            auto at = std::find(sibs.begin(), sibs.end(), h);
            if (at == sibs.end())
                return out;
            if (axis == Axis::Following)
                return std::vector<Handle>(at + 1, sibs.end());
            // The preceding siblings are reversed so that position 1 is the nearest one.
            out.assign(sibs.begin(), at);
            std::reverse(out.begin(), out.end());
            return out;
        }
        }
        return out;
    }
    bool matches(const Step &s, Handle h) const
    {
        // An empty name (node()) matches every node; a named test or "*" never matches the
        // document node.
        if (s.name.empty())
            return true;
        if (h == 0)
            return false;
        return s.name == "*" || d_.tagOf(h) == s.name;
    }
    std::vector<Handle> apply(const Step &s, Handle h) const
    {
        std::vector<Handle> out;
        for (Handle m : along(s.axis, h))
            if (matches(s, m))
                out.push_back(m);
        for (const Pred &p : s.preds) {
            // Each predicate keeps at most one node, counted along the axis from each context node
            // separately. For three matches, [last()] keeps the third, [5] keeps none, and [2][1]
            // keeps the second.
            size_t at = p.last ? out.size() : size_t(p.n);
            if (at == 0 || at > out.size())
                out.clear();
            else
                out = {out[at - 1]};
        }
        return out;
    }
};

// The numbers of "A---B---C" after the prefix; false unless there are
// exactly three.
bool threeNumbers(const std::string &text, long long out[3])
{
    // Each part runs to the next "---"; strtoll must use all of it, so "12x" or an empty part
    // fails.
    size_t at = 0;
    for (int i = 0; i < 3; ++i) {
        size_t end = text.find("---", at);
        std::string part = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        char *stop = nullptr;
        out[i] = std::strtoll(part.c_str(), &stop, 10);
        if (part.empty() || *stop)
            return false;
        // The first two parts must end at a "---" and the third must not: "1---2" and
        // "1---2---3---4" both fail.
        if ((i < 2) != (end != std::string::npos))
            return false;
        at = end + 3;
    }
    return true;
}

int parse(Session &s, const std::string &message)
{
    // sizeof counts the terminating NUL, so this is the prefix's length.
    std::string expr = message.substr(sizeof kParse - 1);
    const std::string end = kParseEnd;
    // The trailing "---ReportErrors" is optional and not part of the stored expression.
    if (expr.size() >= end.size() && expr.compare(expr.size() - end.size(), end.size(), end) == 0)
        expr.resize(expr.size() - end.size());
    // An unreadable expression gets 0 and is never stored, so numbers go only to readable ones.
    if (!PathReader(expr).read())
        return 0;
    PathwellState &st = s.area<PathwellState>();
    // The same text keeps the number it got first; numbers start at 1.
    auto it = std::find(st.expressions.begin(), st.expressions.end(), expr);
    if (it == st.expressions.end())
        it = st.expressions.insert(st.expressions.end(), expr);
    int number = int(it - st.expressions.begin()) + 1;
    // A fresh parse of the number restarts its search from the first match.
    st.searches.erase(number);
    return number;
}

int findNext(Session &s, const std::string &message)
{
    long long n[3];
    if (!threeNumbers(message.substr(sizeof kFind - 1), n))
        return 0;
    PathwellState &st = s.area<PathwellState>();
    if (n[0] < 1 || n[0] > (long long)st.expressions.size())
        return 0;
    int number = int(n[0]);
    // Only the low 32 bits of each number become the handle.
    Handle doc = Handle(uint32_t(n[1])), context = Handle(uint32_t(n[2]));
    // The matches are worked out anew on each call, so they reflect the document as it is now.
    std::vector<Handle> found = pathwellMatches(s, doc, context, st.expressions[size_t(number - 1)]);
    PathwellState::Search &search = st.searches[number];
    // A different document or context than the last call for this number starts its count again
    // from 0.
    if (search.doc != doc || search.context != context)
        search = {doc, context, 0};
    // With matches {a, b}, calls answer a, then b, then 0 each time after.
    if (search.given >= found.size())
        return 0;
    return int(found[search.given++]);
}

} // namespace

std::vector<Handle> pathwellMatches(Session &s, Handle doc, Handle context, const std::string &expression)
{
    // The handle must name an open document of kind kDoc; anything else gives no matches.
    Document *d = s.area<DocState>().doc(doc);
    std::optional<PathExpr> p = PathReader(expression).read();
    if (!d || !p || d->kind() != kDoc)
        return {};
    if (context == 0) {
        Flow *main = d->flow(d->mainFlow);
        context = main ? main->root : 0;
    }
    Element *c = d->element(context);
    // The context must be a tagged element; a text run or unknown handle gives no matches.
    if (!c || !c->def)
        return {};
    // The tree the context stands in: its flow's highest-level element.
    Handle root = context;
    // The climb continues while the parent is an element, so the whole tree is numbered and
    // ancestors reach its top.
    while (Element *up = d->element(d->element(root)->parent))
        root = up->handle();
    return Evaluator(*d, root).run(*p, context);
}

FakeClient &addPathwell(Session &s)
{
    FakeClient &c = s.client(kClient);
    c.messages.clear();
    c.answer = 0;
    // The state is reset, so expression numbers start from 1 again and earlier searches are
    // forgotten.
    s.area<PathwellState>() = PathwellState(s);
    Session *session = &s;
    // The session pointer is captured, not the client, so the answer reads whatever PathwellState
    // the session holds at the time.
    c.onMessage = [session](const std::string &m) -> std::optional<int> {
        if (m.rfind(kParse, 0) == 0)
            return parse(*session, m);
        if (m.rfind(kFind, 0) == 0)
            return findNext(*session, m);
        // Messages with neither prefix answer 0.
        return 0;
    };
    return c;
}

} // namespace fmsim
