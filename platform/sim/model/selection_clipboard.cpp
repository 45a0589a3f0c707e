// selection_clipboard.cpp -- the element selection kept valid across
// edits, and what copy, cut, clear and paste do to a range of the tree.
#include "platform/sim/model/selection_clipboard.h"

#include <algorithm>

#include "platform/fapi_elements.h"
#include "platform/sim/model/documents.h"
#include "platform/sim/model/formats.h"

namespace fmsim {

// ---------------------------------------------------------------------
// Selection

bool Document::selectionValid() const
{
    auto ok = [&](const F_ElementLocT &l) {
        return (l.parentId == 0 || element(l.parentId)) && (l.childId == 0 || element(l.childId));
    };
    return ok(selection.beg) && ok(selection.end);
}

void Document::fixSelection()
{
    if (selectionValid())
        return;
    // Collapse to the first end that still stands, else to nothing.
    for (F_ElementLocT l : {selection.beg, selection.end}) {
        if (l.parentId && element(l.parentId)) {
            if (l.childId && !element(l.childId))
                l.childId = 0, l.offset = 0;
            selection.beg = selection.end = l;
            return;
        }
    }
    selection = F_ElementRangeT{};
}

// ---------------------------------------------------------------------
// Ranges: copy, clear, insert

namespace {

// Visits what lies between two points, in document order: whole children
// and pieces of text runs.
struct RangePiece {
    Handle node;
    bool whole;
    int from, to;        // characters, for a piece of text
};

} // namespace

static std::vector<RangePiece> piecesOf(Document &d, TreePoint a, TreePoint b)
{
    std::vector<RangePiece> out;
    if (d.pointBefore(b, a))
        std::swap(a, b);
    // The top of a flow has the root as its only child.
    auto parentOf = [&](Handle h) { Element *e = d.element(h); return e ? e->parent : 0; };
    auto chain = [&](Handle from) {
        std::vector<Handle> c;
        for (Handle x = from; x; x = parentOf(x))
            c.push_back(x);
        c.push_back(0);
        return c;
    };
    if (a.parent == 0 && a.child == 0 && b.parent == 0 && b.child == 0)
        return out;
    Handle pa = a.child ? parentOf(a.child) : a.parent;
    Handle pb = b.child ? parentOf(b.child) : b.parent;
    std::vector<Handle> ca = chain(pa), cb = chain(pb);
    Handle common = 0;
    for (Handle x : ca)
        if (std::find(cb.begin(), cb.end(), x) != cb.end()) {
            common = x;
            break;
        }
    auto textLen = [&](Handle h) { return u8Length(d.element(h)->text); };
    auto isText = [&](Handle h) { Element *e = d.element(h); return e && !e->def; };
    auto nextOf = [&](Handle h) { Element *e = d.element(h); return e ? e->next : 0; };
    // Left side: from a up to the common ancestor.
    Handle leftStop = 0;     // the child of `common` on a's side (exclusive)
    bool leftAtCommon = (pa == common);
    if (!leftAtCommon) {
        Handle node = pa;
        Handle start = a.child;
        if (start && isText(start) && a.off > 0) {
            out.push_back({start, false, a.off, textLen(start)});
            start = nextOf(start);
        }
        while (true) {
            for (Handle c = start; c; c = nextOf(c))
                out.push_back({c, true, 0, 0});
            if (parentOf(node) == common) {
                leftStop = node;
                break;
            }
            start = nextOf(node);
            node = parentOf(node);
        }
    }
    Handle rightStop = 0;
    bool rightAtCommon = (pb == common);
    std::vector<RangePiece> right;
    if (!rightAtCommon) {
        Handle node = pb;
        Handle stopAt = b.child;
        std::vector<std::vector<RangePiece>> levels;
        while (true) {
            std::vector<RangePiece> lvl;
            Element *n = d.element(node);
            for (Handle c = n ? n->first : 0; c && c != stopAt; c = nextOf(c))
                lvl.push_back({c, true, 0, 0});
            if (stopAt && isText(stopAt) && node == pb && b.off > 0)
                lvl.push_back({stopAt, false, 0, std::min(b.off, textLen(stopAt))});
            levels.push_back(lvl);
            if (parentOf(node) == common) {
                rightStop = node;
                break;
            }
            stopAt = node;
            node = parentOf(node);
        }
        for (auto it = levels.rbegin(); it != levels.rend(); ++it)
            right.insert(right.end(), it->begin(), it->end());
    }
    // Middle: children of the common ancestor between the two sides.
    Handle from = leftAtCommon ? a.child : nextOf(leftStop);
    Handle to = rightAtCommon ? b.child : rightStop;
    if (common == 0) {
        // Only the root stands at the top.
        Handle root = leftAtCommon ? a.child : 0;
        if (root && root != to)
            out.push_back({root, true, 0, 0});
    } else {
        if (leftAtCommon && from && isText(from) && a.off > 0) {
            int end = (from == to && rightAtCommon) ? std::min(b.off, textLen(from)) : textLen(from);
            if (end > a.off)
                out.push_back({from, false, a.off, end});
            if (from == to)
                return out;
            from = nextOf(from);
        }
        for (Handle c = from; c && c != to; c = nextOf(c))
            out.push_back({c, true, 0, 0});
        if (rightAtCommon && to && isText(to) && b.off > 0)
            out.push_back({to, false, 0, std::min(b.off, textLen(to))});
    }
    out.insert(out.end(), right.begin(), right.end());
    return out;
}

namespace {

// Colours and conditions go by name: the paste may be in another document.
std::map<int, Value> clipProps(const Document &d, const Element &e)
{
    return textPropsByName(d, e.textProps);
}

} // namespace

ClipNode Document::toClip(Handle elem) const
{
    ClipNode n;
    Element *e = element(elem);
    if (!e)
        return n;
    if (!e->def) {
        n.text = e->text;
        n.pgfEnd = e->pgfEnd;
        n.textProps = clipProps(*this, *e);
        return n;
    }
    n.tag = tagOf(elem);
    n.attrs = e->attrs;
    n.userString = e->storedString(FP_UserString);
    if (e->elemType == FV_FO_GRAPHIC && graphicIn(*this, e->object))
        n.frame.push_back(copyGraphic(const_cast<Document &>(*this), e->object));
    for (Handle c = e->first; c; c = element(c)->next)
        n.children.push_back(toClip(c));
    return n;
}

Handle Document::fromClip(const ClipNode &n)
{
    if (n.tag.empty()) {
        Element &t = n.pgfEnd ? newPgfEnd() : newText(n.text);
        t.textProps = textPropsByHandle(*this, n.textProps);
        return t.handle();
    }
    ElementDef *d = defByName(n.tag);
    if (!d) {
        d = &addDef(n.tag, n.frame.empty() ? FV_FO_CONTAINER : FV_FO_GRAPHIC);
        d->inCatalog = false;
    }
    Element &e = newElement(d->handle());
    Handle h = e.handle();
    e.attrs = n.attrs;
    if (!n.userString.empty())
        e.store(FP_UserString, n.userString);
    // A graphic element's frame comes along when its definition here is
    // a graphic one too.
    if (!n.frame.empty() && graphicIn(*this, e.object))
        pasteGraphic(*this, n.frame.front(), e.object);
    for (const ClipNode &c : n.children)
        appendChild(h, fromClip(c));
    return h;
}

namespace {

// Two places in different paragraphs of an unstructured flow, in order:
// their holders, or false.
bool acrossLoosePgfs(Document &d, TreePoint &a, TreePoint &b, Element *&ha, Element *&hb)
{
    auto holderOf = [&](const TreePoint &p) {
        Element *c = d.element(p.child);
        Element *h = d.element(c ? c->parent : p.parent);
        return h && h->holder ? h : nullptr;
    };
    ha = holderOf(a), hb = holderOf(b);
    if (!ha || !hb || ha == hb || !d.pgf(ha->pgf) || !d.pgf(hb->pgf) || d.pgf(ha->pgf)->flow != d.pgf(hb->pgf)->flow)
        return false;
    if (d.posBefore(Pos{hb->pgf, 0}, Pos{ha->pgf, 0})) {
        std::swap(a, b);
        std::swap(ha, hb);
    }
    return true;
}

} // namespace

std::vector<ClipNode> Document::copyRange(const TreePoint &a0, const TreePoint &b0)
{
    std::vector<ClipNode> out;
    TreePoint a = a0, b = b0;
    Element *ha, *hb;
    if (acrossLoosePgfs(*this, a, b, ha, hb)) {
        // The text of each paragraph in turn.
        out = copyRange(a, {ha->handle(), 0, 0});
        for (Handle h = pgf(ha->pgf)->next; h && h != hb->pgf; h = pgf(h)->next)
            for (Handle c = element(pgf(h)->holder)->first; c; c = element(c)->next)
                out.push_back(toClip(c));
        for (ClipNode &n : copyRange({hb->handle(), hb->first, 0}, b))
            out.push_back(std::move(n));
        return out;
    }
    for (const RangePiece &p : piecesOf(*this, a, b)) {
        if (p.whole) {
            out.push_back(toClip(p.node));
        } else {
            const std::string &t = element(p.node)->text;
            size_t bf = u8ByteOffset(t, p.from), bt = u8ByteOffset(t, p.to);
            ClipNode n;
            n.text = t.substr(bf, bt - bf);
            n.textProps = clipProps(*this, *element(p.node));
            out.push_back(std::move(n));
        }
    }
    return out;
}

void Document::clearRange(const TreePoint &a0, const TreePoint &b0)
{
    TreePoint a = a0, b = b0;
    Element *ha, *hb;
    if (acrossLoosePgfs(*this, a, b, ha, hb)) {
        // Over several paragraphs of an unstructured flow: the text from
        // `a` on and up to `b` goes, the paragraphs between go, and the
        // last one's remaining text joins the first.
        Handle first = ha->handle(), last = hb->handle();
        clearRange({last, element(last)->first, 0}, b);
        clearRange(a, {first, 0, 0});
        F_ElementRangeT keep = selection;
        Handle lastPgf = element(last)->pgf;
        for (Handle h = pgf(element(first)->pgf)->next; h && h != lastPgf;) {
            Handle n = pgf(h)->next;
            removeLoosePgf(h);
            h = n;
        }
        while (Handle c = element(last)->first) {
            unlink(c);
            appendChild(first, c);
        }
        removeLoosePgf(lastPgf);
        selection = keep;
        fixSelection();
        return;
    }
    // Two paragraphs of one cell: FrameMaker joins what is left of them,
    // so a cell cleared whole keeps one empty paragraph.
    Handle joinInto = 0, joinFrom = 0;
    {
        Pgf *pa = pgf(posOfPoint(a).pgf), *pb = pgf(posOfPoint(b).pgf);
        // (Two paragraphs of one element join by the paragraph end between
        // them going with the rest.)
        if (pa && pb && pa != pb && pa->elem && pb->elem && pa->elem != pb->elem && pa->cellElem &&
            pa->cellElem == pb->cellElem &&
            element(pa->cellElem)->elemType == FV_FO_TBL_CELL &&
            element(pa->elem)->parent == element(pb->elem)->parent) {
            bool forward = posBefore(Pos{pa->handle(), 0}, Pos{pb->handle(), 0});
            joinInto = forward ? pa->elem : pb->elem;
            joinFrom = forward ? pb->elem : pa->elem;
        }
    }
    std::vector<RangePiece> pieces = piecesOf(*this, a, b);
    // Text pieces first (positions refer to the unchanged text), then
    // whole nodes; the highest-level element of a flow stays.
    for (const RangePiece &p : pieces) {
        if (p.whole)
            continue;
        Element *e = element(p.node);
        size_t bf = u8ByteOffset(e->text, p.from), bt = u8ByteOffset(e->text, p.to);
        e->text.erase(bf, bt - bf);
        textChanged(p.node);
    }
    TreePoint after = a;
    for (const RangePiece &p : pieces) {
        Element *e = element(p.node);
        if (!e)
            continue;
        bool emptied = !p.whole && !e->def && e->text.empty();
        if (!p.whole && !emptied)
            continue;
        if (!e->parent)
            continue;
        after = {e->parent, e->next, 0};
        // An unstructured paragraph keeps a run, so text typed there has
        // a place.
        if (emptied && element(e->parent)->holder && element(e->parent)->first == e->last &&
            element(e->parent)->first == p.node)
            continue;
        destroySubtree(p.node);
    }
    if (!element(after.child))
        after.child = 0;
    if (after.parent && !element(after.parent))
        after = {};
    F_ElementLocT loc{after.parent, after.child, after.child ? after.off : 0};
    if (Element *c = element(loc.childId); c && c->def)
        loc.offset = 0;
    if (element(joinInto) && element(joinFrom)) {
        Handle junction = element(joinFrom)->first;
        while (Handle c = element(joinFrom)->first) {
            unlink(c);
            appendChild(joinInto, c);
        }
        destroySubtree(joinFrom);
        loc = {joinInto, junction, 0};
    }
    selection.beg = selection.end = loc;
    fixSelection();
}

std::vector<Handle> Document::wholeInRange(const TreePoint &a0, const TreePoint &b0)
{
    std::vector<Handle> out;
    TreePoint a = a0, b = b0;
    Element *ha, *hb;
    // Over unstructured paragraphs only runs and what is anchored among
    // them go, each whole.
    if (acrossLoosePgfs(*this, a, b, ha, hb))
        return out;
    for (const RangePiece &p : piecesOf(*this, a, b))
        if (p.whole)
            out.push_back(p.node);
    return out;
}

Handle Document::clearLeavesPointIn(const TreePoint &a0, const TreePoint &b0)
{
    TreePoint a = a0, b = b0;
    Element *ha, *hb;
    if (acrossLoosePgfs(*this, a, b, ha, hb))
        return ha->handle();
    // As clearRange leaves it: where the last piece that goes stood.
    Handle in = a0.parent;
    for (const RangePiece &p : piecesOf(*this, a, b)) {
        Element *e = element(p.node);
        if (e && e->parent && (p.whole || (!e->def && p.from <= 0 && p.to >= u8Length(e->text))))
            in = e->parent;
    }
    return in;
}

namespace {

// The text of copied content, for a place that takes no elements.
void flatText(const ClipNode &n, std::string &out)
{
    out += n.text;
    for (const ClipNode &c : n.children)
        flatText(c, out);
}

} // namespace

TreePoint Document::insertNodes(TreePoint at, const std::vector<ClipNode> &nodes)
{
    TreePoint p = insertionPlace(at);
    Element *par = element(p.parent);
    if (!par)
        return p;
    if (par->holder) {
        std::string text;
        for (const ClipNode &n : nodes)
            flatText(n, text);
        insertBefore(p.parent, p.child, newText(text).handle());
        return p;
    }
    for (const ClipNode &n : nodes)
        insertBefore(p.parent, p.child, fromClip(n));
    return p;
}

} // namespace fmsim
