// paragraph_rederivation.cpp -- the paragraphs kept up with the edits of
// the tree. An edit marks the place it changed (and keeps the counts the
// roles stand on); when the paragraphs are next looked at, each marked
// place is settled: the smallest range of the tree around it whose
// paragraphs can be derived on their own is derived again, and the new
// paragraphs take the old ones' objects and places in their chains. The
// cost of an edit is that range, never the document's size; a change of
// the rules of the whole document derives everything again.
#include <algorithm>
#include <set>
#include <vector>

#include "platform/fapi_core.h"
#include "platform/fapi_elements.h"
#include "platform/sim/model/documents.h"
#include "platform/sim/model/model_props.h"
#include "platform/sim/model/paragraph_rules.h"
#include "platform/sim/model/tables.h"

namespace fmsim {

// ---------------------------------------------------------------------
// Keeping the counts and the marks of edits

void Document::candsChanged(Handle from, int delta)
{
    if (!delta)
        return;
    // A footnote's paragraphs are its own flow's: they count for no
    // element around it.
    for (Element *e = element(from); e && !isNote(e); e = element(e->parent))
        e->cands += delta;
}

void Document::markDirty(Handle h)
{
    dirty_.push_back(h);
    modified = true;
    selEndPast = 0;
    xrefsDirty_ = true;
    gfx.dirty = true;
}

void Document::detachPgfs(Handle top)
{
    std::vector<Handle> stack{top};
    while (!stack.empty()) {
        Element *e = element(stack.back());
        stack.pop_back();
        if (!e)
            continue;
        if (e->elemType == FV_FO_TBL && e->def)
            tablesDirty_ = true;
        if (e->pgf) {
            auto *p = static_cast<Pgf *>(Session::current()->store().find(e->pgf));
            // An unstructured paragraph stays where it is while a piece of
            // it goes (an anchored object among its runs): it is derived
            // again in its place.
            if (p && owned.count(e->pgf) && p->linked && claims(*p, *e) &&
                (!p->holder || p->holder == e->handle())) {
                unlinkPgf(*p);
                detached_.insert(p->handle());
            }
        }
        for (Handle c = e->first; c; c = element(c)->next)
            stack.push_back(c);
    }
}

void Document::touched()
{
    rebuild_ = true;
    modified = true;
    selEndPast = 0;
}

void Document::textChanged(Handle leaf)
{
    markDirty(leaf);
}

void Document::retagged(Handle elem, Handle oldDef)
{
    Element *e = element(elem);
    if (!e)
        return;
    Handle now = e->def;
    e->def = oldDef;
    int before = selfCount(*this, e);
    e->def = now;
    candsChanged(e->parent, selfCount(*this, e) - before);
    markDirty(elem);
}

// ---------------------------------------------------------------------
// Deriving a range again

namespace {

// The element of `under` whose subtree holds `h`, or 0.
Handle childOfAncestor(Document &d, Handle under, Handle h)
{
    for (Element *e = d.element(h); e; e = d.element(e->parent))
        if (e->parent == under)
            return e->handle();
    return 0;
}

Pgf *storedPgf(Handle h)
{
    return static_cast<Pgf *>(Session::current()->store().find(h));
}

} // namespace

// One range of a flow's tree derived again (Document::rederiveRange):
// the siblings l..r of `outer`, or `outer` whole. Its steps, in order:
// collect the paragraphs the range had, widen the range to every node of
// theirs, draft the new paragraphs, find where they go, take the old ones
// out of their chains, and put the new ones in (old objects kept where a
// paragraph stands for the same node).
struct RangeRederivation {
    RangeRederivation(Document &doc, Handle flow, Handle outerElem, Handle cellElem, Handle left, Handle right,
                      bool all)
        : d(doc), fh(flow), f(doc.flow(flow)), outer(outerElem), cell(cellElem), l(left), r(right), whole(all),
          ckey(chainKey(flow, cellElem))
    {
        if (whole)
            tops.push_back(outer);
        else
            takeRange();
    }

    // Where the new paragraphs go: after these in the flow and in the
    // range's own chain (0: first).
    struct Place {
        Handle gafter = 0, cafter = 0;
    };

    Document &d;
    Handle fh;
    Flow *f;
    Handle outer, cell, l, r;
    bool whole;
    Handle ckey;                      // the range's own chain
    std::vector<Handle> tops;         // the nodes of the range, in order
    std::set<Handle> inRange;         // the same (siblings l..r only)
    std::vector<Pgf *> old;           // the paragraphs they had
    std::set<Handle> oldSet;

    void takeRange();
    void collectOld();
    void widenToOld();
    std::vector<Draft> draft();
    Place placeOfNew();
    void detachOld();
    void putIn(std::vector<Draft> &drafts, Place at);

private:
    void collectOldIn(Handle top);
    bool widenFor(const Pgf &p);
    Pgf &objectFor(const Draft &dr, std::set<Handle> &taken);
    void takeDraft(Pgf &p, Draft &dr);
    void linkInFlow(Pgf &p, Handle &gafter);
    void linkInChain(Pgf &p, Handle &cafter);
};

// The siblings l..r are the range.
void RangeRederivation::takeRange()
{
    tops.clear();
    inRange.clear();
    for (Handle c = l;; c = d.element(c)->next) {
        tops.push_back(c);
        inRange.insert(c);
        if (c == r)
            break;
    }
}

// The paragraphs that claim a node of the range, in document order.
void RangeRederivation::collectOld()
{
    old.clear();
    oldSet.clear();
    for (Handle t : tops)
        collectOldIn(t);
}

void RangeRederivation::collectOldIn(Handle top)
{
    std::vector<Handle> stack{top};
    while (!stack.empty()) {
        Element *e = d.element(stack.back());
        stack.pop_back();
        if (e->pgf && !oldSet.count(e->pgf)) {
            Pgf *p = anyPgf(d, e->pgf);
            if (p && claims(*p, *e)) {
                oldSet.insert(p->handle());
                old.push_back(p);
            }
        }
        if (isNote(e) && e->handle() != f->root)
            continue;    // its paragraphs are another flow's
        for (Handle c = e->last; c; c = d.element(c)->prev)
            stack.push_back(c);
    }
}

// An old paragraph reaching outside the range widens it, so that no
// paragraph is left half derived; the paragraphs are collected again
// after each widening, until none reaches outside.
void RangeRederivation::widenToOld()
{
    for (size_t i = 0; i < old.size(); ++i)
        if (widenFor(*old[i])) {
            collectOld();
            i = size_t(-1);
        }
}

// Widens the range to the siblings holding the paragraph's nodes; whether
// it grew.
bool RangeRederivation::widenFor(const Pgf &p)
{
    std::vector<Handle> nodes;
    for (const PgfSeg &sg : p.segs)
        nodes.push_back(sg.leaf);
    if (p.elem)
        nodes.push_back(p.elem);
    for (Handle end : {p.opens, p.closes})
        if (end)
            nodes.push_back(end);
    bool widened = false;
    for (Handle n : nodes) {
        Handle c = d.element(n) ? childOfAncestor(d, outer, n) : 0;
        if (!c || inRange.count(c))
            continue;
        Handle x = l;
        while (x && x != c)
            x = d.element(x)->prev;
        if (x) {
            l = c;
        } else {
            x = r;
            while (x && x != c)
                x = d.element(x)->next;
            if (!x)
                continue;
            r = c;
        }
        widened = true;
        takeRange();
    }
    return widened;
}

// The range's paragraphs by the rules; its nodes are laid out anew.
std::vector<Draft> RangeRederivation::draft()
{
    Handle startCell = !whole ? cell : isNote(d.element(outer)) ? 0 : d.cellOf(d.element(outer)->parent);
    Deriver dv{d, d.epoch_, startCell, f->root};
    for (Handle t : tops)
        dv.visit(t);
    if (dv.sawTable)
        d.tablesDirty_ = true;
    return std::move(dv.out);
}

// The new paragraphs go where the first old one still linked stood (in
// the flow, and in the range's chain), else after the paragraph laid out
// before the range. Asked after drafting: the roles it reads are new.
RangeRederivation::Place RangeRederivation::placeOfNew()
{
    Place at;
    bool haveG = false, haveC = false;
    for (Pgf *p : old) {
        if (!p->linked)
            continue;
        if (!haveG) {
            at.gafter = p->gprev;
            haveG = true;
        }
        if (!haveC && chainKey(p->flow, p->cellElem) == ckey) {
            at.cafter = p->prev;
            haveC = true;
        }
    }
    if (!haveG)
        at.gafter = pgfBefore(d, tops.front(), fh, true, 0);
    if (!haveC)
        at.cafter = pgfBefore(d, tops.front(), fh, false, cell);
    return at;
}

// The old paragraphs leave their chains; those no new one takes are
// freed when settling ends.
void RangeRederivation::detachOld()
{
    for (Pgf *p : old) {
        d.unlinkPgf(*p);
        d.detached_.insert(p->handle());
    }
}

void RangeRederivation::putIn(std::vector<Draft> &drafts, Place at)
{
    std::set<Handle> taken;
    for (Draft &dr : drafts) {
        Pgf &p = objectFor(dr, taken);
        takeDraft(p, dr);
        linkInFlow(p, at.gafter);
        linkInChain(p, at.cafter);
        p.linked = true;
        if (!p.frame || !std::count(f->frames.begin(), f->frames.end(), p.frame))
            p.frame = inheritFrame(d, *f, p.gprev, p.gnext);
    }
}

// The object of a new paragraph: the detached one of the node it stands
// for (its paragraph end, element, holder or first run) when no other new
// one took it, else a new object.
Pgf &RangeRederivation::objectFor(const Draft &dr, std::set<Handle> &taken)
{
    Handle cand = 0;
    if (dr.opens)
        cand = d.element(dr.opens)->pgf;
    else if (dr.elem)
        cand = d.element(dr.elem)->pgf;
    else if (dr.holder)
        cand = d.element(dr.holder)->pgf;
    else if (!dr.segs.empty())
        cand = d.element(dr.segs.front().leaf)->pgf;
    Pgf *p = nullptr;
    if (cand && d.detached_.count(cand) && !taken.count(cand))
        p = anyPgf(d, cand);
    if (!p)
        p = &d.make<Pgf>(kPgf);
    Handle h = p->handle();
    taken.insert(h);
    d.detached_.erase(h);
    return *p;
}

// The paragraph takes the draft's contents, and its nodes point at it.
void RangeRederivation::takeDraft(Pgf &p, Draft &dr)
{
    Handle h = p.handle();
    p.flow = fh;
    p.elem = dr.elem;
    p.cellElem = dr.cell;
    p.holder = dr.holder;
    p.segs = std::move(dr.segs);
    p.prefixes = std::move(dr.prefixes);
    p.anchors = std::move(dr.anchors);
    p.len = dr.len;
    p.opens = dr.opens;
    p.closes = dr.closes;
    if (Element *e = d.element(dr.opens))
        e->pgf = h;
    else if (Element *e = d.element(dr.elem))
        e->pgf = h;
    if (Element *e = d.element(dr.holder))
        e->pgf = h;
    for (const PgfSeg &sg : p.segs) {
        Element *e = d.element(sg.leaf);
        e->pgf = h;
        e->pgfOff = sg.start;
    }
}

// Flow order: after `gafter`, which it then is.
void RangeRederivation::linkInFlow(Pgf &p, Handle &gafter)
{
    Handle h = p.handle();
    p.gprev = gafter;
    p.gnext = gafter ? storedPgf(gafter)->gnext : f->first;
    (p.gprev ? storedPgf(p.gprev)->gnext : f->first) = h;
    (p.gnext ? storedPgf(p.gnext)->gprev : f->last) = h;
    gafter = h;
}

// Its chain: the range's own after the paragraph before it (`cafter`,
// which it then is); the chains of cells inside the range are made whole
// here, each paragraph at its chain's end.
void RangeRederivation::linkInChain(Pgf &p, Handle &cafter)
{
    Handle h = p.handle();
    Handle key = chainKey(fh, p.cellElem);
    Document::Chain &c = d.chains_[key];
    Handle after = key == ckey ? cafter : c.last;
    p.prev = after;
    p.next = after ? storedPgf(after)->next : c.first;
    (p.prev ? storedPgf(p.prev)->next : c.first) = h;
    (p.next ? storedPgf(p.next)->prev : c.last) = h;
    if (key == ckey)
        cafter = h;
}

void Document::rederiveRange(Handle fh, Handle outer, Handle cell, Handle l, Handle r, bool whole)
{
    RangeRederivation range{*this, fh, outer, cell, l, r, whole};
    range.collectOld();
    if (!whole)
        range.widenToOld();
    std::vector<Draft> drafts = range.draft();
    RangeRederivation::Place at = range.placeOfNew();
    range.detachOld();
    range.putIn(drafts, at);
}


// ---------------------------------------------------------------------
// Settling: taking the edits in

void Document::assignFrames(Handle fh)
{
    Flow *f = flow(fh);
    if (!f)
        return;
    size_t fi = 0;
    int taken = 0;
    for (Handle h = f->first; h;) {
        Pgf *p = anyPgf(*this, h);
        if (!p)
            break;
        if (fi < f->frames.size()) {
            auto *tf = static_cast<TextFrame *>(Session::current()->store().find(f->frames[fi]));
            p->frame = f->frames[fi];
            ++taken;
            if (tf && tf->paragraphs > 0 && taken >= tf->paragraphs && fi + 1 < f->frames.size()) {
                ++fi;
                taken = 0;
            }
        } else {
            p->frame = 0;
        }
        h = p->gnext;
    }
}

void Document::rebuildFlow(Handle fh)
{
    Flow *f = flow(fh);
    if (!f)
        return;
    if (!f->root) {
        // Unstructured: the paragraphs are the truth; their runs again.
        for (Handle h = f->first; h;) {
            Pgf *p = anyPgf(*this, h);
            Handle next = p->gnext;
            if (Element *hold = element(p->holder))
                rederiveRange(fh, hold->handle(), 0, 0, 0, true);
            h = next;
        }
        return;
    }
    // Paragraphs of an unstructured past go with their holders.
    std::vector<Handle> holders;
    for (Handle h = f->first; h;) {
        Pgf *p = anyPgf(*this, h);
        Handle next = p->gnext;
        if (p->holder)
            holders.push_back(p->holder);
        unlinkPgf(*p);
        detached_.insert(p->handle());
        h = next;
    }
    for (Handle h : holders)
        destroySubtree(h);
    Element *root = element(f->root);
    root->laid = kRoleUnlaid;
    rederiveRange(fh, f->root, 0, 0, 0, true);
    assignFrames(fh);
}

void Document::rebuildAll()
{
    // The counts first, bottom up.
    std::vector<Handle> order;
    for (Handle fh : flows)
        if (Flow *f = flow(fh); f && f->root)
            order.push_back(f->root);
    std::vector<Handle> post;
    // (A footnote's elements are reached from the flow that holds it.)
    std::vector<Handle> stack = order;
    while (!stack.empty()) {
        Handle h = stack.back();
        stack.pop_back();
        post.push_back(h);
        for (Handle c = element(h)->first; c; c = element(c)->next)
            stack.push_back(c);
    }
    for (auto it = post.rbegin(); it != post.rend(); ++it) {
        Element *e = element(*it);
        e->cands = 0;
        for (Handle c = e->first; c; c = element(c)->next) {
            Element *ce = element(c);
            if (!isNote(ce))
                e->cands += ce->cands + selfCount(*this, ce);
        }
        if (isNote(e))
            e->cands = 0;
    }
    for (Handle fh : flows)
        rebuildFlow(fh);
    for (Handle fh : noteFlows)
        rebuildFlow(fh);
    tablesDirty_ = true;
    gfx.dirty = true;
}

void Document::settlePlace(Handle x)
{
    Element *e = element(x);
    if (!e || e->epoch == epoch_)
        return;
    if (isNote(e)) {
        // Its own paragraphs again, then its place in the paragraph it
        // stands in.
        if (Handle nf = noteFlowOf(*e); nf && flow(nf)->root == x)
            rebuildFlow(nf);
    }
    Handle top = x;
    while (element(top)->parent && (top == x || !isNote(element(top))))
        top = element(top)->parent;
    if (top != x && isNote(element(top))) {
        // Inside a footnote: its paragraphs are few, derive them all.
        if (Handle nf = noteFlowOf(*element(top)); nf && flow(nf)->root == top && element(top)->parent)
            rebuildFlow(nf);
        return;
    }
    Handle fh = 0;
    if (Element *te = element(top); te->holder) {
        Pgf *p = livePgf(*this, te->pgf);
        if (!p)
            return;
        rederiveRange(p->flow, top, 0, 0, 0, true);
        return;
    }
    for (Handle h : flows)
        if (Flow *f = flow(h); f && f->root == top)
            fh = h;
    if (!fh)
        return;      // not in a flow (being built, or removed)
    // The nearest element above whose role in the rules did not change.
    Handle child = 0, r = x;
    while (true) {
        Element *re = element(r);
        Role now = roleOf(*this, re);
        if (now != kRoleInline && re->laid == now)
            break;
        if (!re->parent) {
            rebuildFlow(fh);
            return;
        }
        child = r;
        r = re->parent;
    }
    Element *re = element(r);
    Handle cell = cellOf(r);
    if (Role(re->laid) == kRoleParagraph) {
        rederiveRange(fh, r, cell, 0, 0, true);
        return;
    }
    if (!child)
        return;      // it still holds paragraphs: what changed below it is marked itself
    Handle lo = child, hi = child;
    auto inlineNode = [&](Handle h) { return h && roleOf(*this, element(h)) == kRoleInline; };
    while (inlineNode(element(lo)->prev))
        lo = element(lo)->prev;
    while (inlineNode(element(hi)->next))
        hi = element(hi)->next;
    rederiveRange(fh, r, cell, lo, hi, false);
}

void Document::fixEmptyFlows()
{
    std::vector<Handle> all = flows;
    all.insert(all.end(), noteFlows.begin(), noteFlows.end());
    for (Handle fh : all) {
        Flow *f = flow(fh);
        if (!f)
            continue;
        auto isEmptyPgf = [&](Handle h) {
            Pgf *p = anyPgf(*this, h);
            return p && !p->elem && !p->holder && p->segs.empty() && !p->opens && !p->closes;
        };
        if (f->root) {
            // The flow's own chain (cells and titles have theirs).
            Handle key = chainKey(fh, 0);
            for (Handle h : {chainLast(key), chainFirst(key)}) {
                if (chainFirst(key) != chainLast(key) && isEmptyPgf(h)) {
                    Pgf *p = anyPgf(*this, h);
                    unlinkPgf(*p);
                    detached_.insert(h);
                }
            }
            if (!chainFirst(key)) {
                // A structured flow without text of its own (none at all,
                // or only tables) still has a paragraph: first in the
                // flow, where it anchors the tables.
                Pgf &p = make<Pgf>(kPgf);
                Handle h = p.handle();
                p.flow = fh;
                p.frame = firstOf(f->frames);
                p.gnext = f->first;
                (f->first ? anyPgf(*this, f->first)->gprev : f->last) = h;
                f->first = h;
                chains_[key] = Chain{h, h};
                p.linked = true;
            }
        } else if (!f->first) {
            newLoosePgf(fh, 0);
        }
    }
}

void Document::settle()
{
    if (settling_ || (!rebuild_ && dirty_.empty() && detached_.empty()))
        return;
    settling_ = true;
    ++epoch_;
    try {
        if (rebuild_) {
            rebuild_ = false;
            dirty_.clear();
            rebuildAll();
        }
        // New places may be marked while settling (a holder given up).
        for (size_t i = 0; i < dirty_.size(); ++i)
            settlePlace(dirty_[i]);
        dirty_.clear();
        settleNoteFlows();
        fixEmptyFlows();
    } catch (const OutOfHandles &) {
        // No paragraph could be made: what is left unlaid stays so until
        // the next edit; the call that asked reports the failure.
        dirty_.clear();
        fail(FE_SystemError);
    }
    for (Handle h : detached_) {
        Pgf *p = anyPgf(*this, h);
        if (p && !p->linked)
            freeHandle(h);
    }
    detached_.clear();
    settling_ = false;
}

} // namespace fmsim
