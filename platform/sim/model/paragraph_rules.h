// paragraph_rules.h -- what the paragraph files (paragraph_*.cpp,
// loose_paragraphs.cpp) and the places in them (text_layout.cpp) share:
// an element's role in the paragraph rules, the walk that makes a part of
// the tree's paragraphs by them, the chain a paragraph belongs to, and
// finding the paragraph a node of the tree stands in. Internal to the
// document model.
#pragma once

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/fapi_elements.h"
#include "platform/sim/model/documents.h"

namespace fmsim {

// An element's role in the paragraph rules (Element::laid keeps the one
// it had when last laid out): a paragraph, an element holding paragraphs
// (or a table), or inline (text, and elements inside paragraphs).
enum Role : uint8_t { kRoleUnlaid = 0, kRoleParagraph = 1, kRoleBlock = 2, kRoleInline = 3 };

inline bool isText(const Element *e)
{
    return !e->def && !e->holder;
}

// A paragraph end inside an element's text: untagged, of no characters.
inline bool isPgfEnd(const Element *e)
{
    return e->pgfEnd;
}

// A footnote's element: an anchor in its paragraph, whose contents are
// the paragraphs of a flow of their own.
inline bool isNote(const Element *e)
{
    return e->def && e->elemType == FV_FO_FOOTNOTE;
}

inline int selfCount(Document &d, const Element *e)
{
    return d.weight(*e);
}

inline Role roleOf(Document &d, const Element *e)
{
    if (e->holder)
        return kRoleParagraph;
    if (isText(e) || isNote(e))
        return kRoleInline;
    if (e->elemType == FV_FO_TBL || e->cands > 0)
        return kRoleBlock;
    return selfCount(d, e) ? kRoleParagraph : kRoleInline;
}

// Table cells and titles chain their paragraphs apart from their flow's:
// the flow's chain steps over a table, its title and its cells.
inline bool ownsChain(const Element *e)
{
    return e->def && (e->elemType == FV_FO_TBL_CELL || e->elemType == FV_FO_TBL_TITLE);
}

inline Handle chainKey(Handle flow, Handle cell)
{
    return cell ? cell : flow;
}

// Whether paragraph `p` holds node `h` where the node stands now: a
// paragraph derived before a node moved no longer claims it.
inline bool claims(const Pgf &p, const Element &e)
{
    if (e.holder)
        return p.holder == e.handle();
    if (e.pgfEnd)
        return p.opens == e.handle();
    if (e.def)
        return p.elem == e.handle();
    auto it = std::lower_bound(p.segs.begin(), p.segs.end(), e.pgfOff,
                               [](const PgfSeg &s, int off) { return s.start < off; });
    for (; it != p.segs.end() && it->start == e.pgfOff; ++it)
        if (it->leaf == e.handle())
            return true;
    return false;
}

// One look-up: the owned test finds the object itself.
inline Pgf *anyPgf(Document &d, Handle h)
{
    return kindOf(h) == kPgf ? static_cast<Pgf *>(d.owned.find(h)) : nullptr;
}

inline Pgf *livePgf(Document &d, Handle h)
{
    Pgf *p = anyPgf(d, h);
    return p && p->linked ? p : nullptr;
}

// The paragraph that a node of the tree stands in, when it is laid out.
inline Pgf *pgfOfNode(Document &d, Element *e)
{
    Pgf *p = livePgf(d, e->pgf);
    return p && claims(*p, *e) ? p : nullptr;
}

// The last paragraph end within the inline contents of an element, or 0.
inline Handle lastPgfEndIn(Document &d, const Element *e)
{
    for (Element *c = d.element(e->last); c; c = d.element(c->prev)) {
        if (isPgfEnd(c))
            return c->handle();
        if (c->def && !isNote(c))
            if (Handle h = lastPgfEndIn(d, c))
                return h;
    }
    return 0;
}

// The last laid-out paragraph within a subtree, in document order; with
// a context (a flow or cell key), only paragraphs of that chain.
inline Pgf *lastPgfIn(Document &d, Handle h, Handle flow, bool anyContext, Handle cell)
{
    Element *e = d.element(h);
    if (!e)
        return nullptr;
    if (Role(e->laid) == kRoleParagraph || isText(e)) {
        Pgf *p = pgfOfNode(d, e);
        // A paragraph element holding paragraph ends: its last paragraph
        // starts at the last of them.
        if (Role(e->laid) == kRoleParagraph && !e->holder)
            if (Handle end = lastPgfEndIn(d, e))
                if (Pgf *q = pgfOfNode(d, d.element(end)))
                    p = q;
        if (p && (anyContext || chainKey(p->flow, p->cellElem) == chainKey(flow, cell)))
            return p;
        if (isText(e) || e->holder)
            return nullptr;
    }
    if (!anyContext && ownsChain(e) && h != cell)
        return nullptr;      // a chain of its own
    if (isNote(e))
        return nullptr;      // a flow of its own
    for (Handle c = e->last; c; c = d.element(c)->prev)
        if (Pgf *p = lastPgfIn(d, c, flow, anyContext, cell))
            return p;
    return nullptr;
}

// The laid-out paragraph before `h` in document order (of the context's
// chain, or of any), looking no further back than the context's start.
inline Handle pgfBefore(Document &d, Handle h, Handle flow, bool anyContext, Handle cell)
{
    for (Handle cur = h; cur;) {
        Element *e = d.element(cur);
        if (isNote(e))
            return 0;        // the start of a footnote's flow
        for (Handle s = e->prev; s; s = d.element(s)->prev)
            if (Pgf *p = lastPgfIn(d, s, flow, anyContext, cell))
                return p->handle();
        if (!anyContext && e->parent && e->parent == cell)
            return 0;
        if (!anyContext && cur == cell)
            return 0;
        cur = e->parent;
    }
    return 0;
}

// One paragraph as the rules make it, before it has its object.
struct Draft {
    Handle elem = 0, cell = 0, holder = 0;
    Handle opens = 0, closes = 0;
    std::vector<PgfSeg> segs;
    std::vector<std::pair<int, Handle>> prefixes;
    std::vector<AnchorAt> anchors;
    int len = 0;
};

// Walks a part of the tree and makes its paragraphs by the rules
// (paragraph_rules.cpp): visit each node of the part in order, then take
// `out`. Each node visited is marked laid out in `epoch`, with its role.
struct Deriver {
    Deriver(Document &doc, uint32_t ep, Handle c, Handle r) : d(doc), epoch(ep), cell(c), root(r) {}
    Document &d;
    uint32_t epoch;
    Handle cell = 0;
    Handle root = 0;             // the flow's highest-level element (a footnote's own)
    int cur = -1;                // the paragraph open for text, -1: none
    std::vector<Draft> out;
    bool sawTable = false;
    // Markers and footnotes met in loose text before its first character:
    // they stand at the start of the paragraph that the text opens.
    std::vector<Handle> pending;

    // Visits the node and everything below it, without recursion.
    void visit(Handle h);

private:
    struct Open;
    // The node's own part before its children; an element with children
    // (or one that must be finished after them) goes on the stack.
    void enter(Handle h, std::vector<Open> &stack);
    // The element's part after its children.
    void leave(Open &o);
    // A new paragraph of the element or holder, taking the pending anchors.
    int open(Handle elem, Handle holder = 0);
    // An anchor at the current place (pending when no paragraph is open).
    void pointAnchor(Handle h);
};

// The frame a paragraph newly linked between two others of the flow
// takes: theirs, else the flow's first (paragraph_chains.cpp).
Handle inheritFrame(Document &d, Flow &f, Handle gprev, Handle gnext);

} // namespace fmsim
