// paragraphs.cpp -- paragraph objects: their properties, their chains in
// the flows, the rules that make them from the element tree, taking each
// edit in where it changed the tree, unstructured paragraphs, and the
// check against a derivation from scratch.
#include <algorithm>
#include <functional>
#include <set>
#include <sstream>

#include "platform/fapi_core.h"
#include "platform/fapi_elements.h"
#include "platform/sim/model/documents.h"
#include "platform/sim/model/model_props.h"
#include "platform/sim/model/paragraph_rules.h"
#include "platform/sim/model/tables.h"

namespace fmsim {

// ---------------------------------------------------------------------
// Paragraph properties

namespace {

// What a paragraph of an element's kind is called when no format was set.
std::string defaultFormat(Document &d, const Pgf &p)
{
    if (Element *e = d.element(p.elem)) {
        ElementDef *def = d.def(e->def);
        if (def && !def->pgfFormat.empty())
            return def->pgfFormat;
        if (e->elemType == FV_FO_TBL_CELL) {
            // A table of unstructured text has no definitions to say so:
            // its heading cells are headings.
            Element *row = d.hiddenElement(p.elem) ? d.element(e->parent) : nullptr;
            Element *part = row ? d.element(row->parent) : nullptr;
            return part && part->elemType == FV_FO_TBL_HEADING ? "CellHeading" : "CellBody";
        }
        if (e->elemType == FV_FO_TBL_TITLE)
            return "TableTitle";
    }
    return "Body";
}

} // namespace

Pgf::Pgf(Kind kind, Handle h) : Object(kind, h), unique(Session::current()->area<DocState>().nextUnique++) {}

Status Pgf::get(int num, PType want, Value &out) const
{
    // Taking in pending edits may retire this very paragraph: after it,
    // only the handle is used until the store says it still lives.
    Handle self = handle();
    Document *d = findDocument(owner);
    if (!d || !d->pgf(self))
        return Status::Stale;
    switch (num) {
    case FP_PgfNext: return idOut(want, out, next);
    case FP_PgfPrev: return idOut(want, out, prev);
    case FP_ElemUnique: return intOut(want, out, unique);
    case FP_PgfNextInDoc: {
        // Flow by flow, each flow's paragraphs (cells' too) in their order.
        if (gnext)
            return idOut(want, out, gnext);
        bool after = false;
        for (Handle fh : d->flows) {
            Flow *f = d->flow(fh);
            if (after && f && f->first)
                return idOut(want, out, f->first);
            after = after || fh == flow;
        }
        return idOut(want, out, 0);
    }
    case FP_PgfTextFrame: return idOut(want, out, d->frameOfPgf(*this));
    case FP_PgfElement: return idOut(want, out, d->hiddenElement(elem) ? 0 : elem);
    case FP_PgfCell: {
        // A footnote's paragraphs stand in the footnote, as a cell's in it.
        Element *c = d->element(cellElem);
        Flow *f = c ? nullptr : d->flow(flow);
        return idOut(want, out, c ? c->object : f ? f->footnote : 0);
    }
    case FP_ObjName: {
        const Value *v = stored(FP_ObjName);
        if (v && std::holds_alternative<std::string>(*v) && !std::get<std::string>(*v).empty())
            return strOut(want, out, std::get<std::string>(*v));
        return strOut(want, out, defaultFormat(*d, *this));
    }
    default: return Object::get(num, want, out);
    }
}

Status Pgf::set(int num, PType given, const Value &in)
{
    Handle self = handle();
    Document *d = findDocument(owner);
    if (!d || !d->pgf(self))
        return Status::Stale;
    if (num == FP_ObjName) {
        if (given != PType::String)
            return Status::BadType;
        store(FP_ObjName, in);
        d->modified = true;
        return Status::Ok;
    }
    if (num == FP_PgfNext || num == FP_PgfPrev || num == FP_PgfTextFrame || num == FP_PgfElement ||
        num == FP_PgfCell || num == FP_ElemUnique || num == FP_PgfNextInDoc)
        return Status::ReadOnly;
    Status st = Object::set(num, given, in);
    if (st == Status::Ok)
        d->modified = true;
    return st;
}

// ---------------------------------------------------------------------
// Roles of elements in the paragraph rules

int Document::weight(const Element &e) const
{
    if (!e.def || e.holder || isNote(&e))
        return 0;
    if (e.elemType == FV_FO_TBL || e.elemType == FV_FO_TBL_CELL || e.elemType == FV_FO_TBL_TITLE)
        return 1;
    ElementDef *d = def(e.def);
    return d && !d->pgfFormat.empty() ? 1 : 0;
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

// Walks a part of the tree and makes its paragraphs by the rules.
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

    int open(Handle elem, Handle holder = 0)
    {
        Draft dr;
        dr.elem = elem;
        dr.holder = holder;
        dr.cell = cell;
        for (Handle a : pending)
            dr.anchors.push_back({0, 0, a});
        pending.clear();
        out.push_back(std::move(dr));
        return int(out.size()) - 1;
    }

    void pointAnchor(Handle h)
    {
        if (cur < 0)
            pending.push_back(h);
        else
            out[size_t(cur)].anchors.push_back({out[size_t(cur)].len, out[size_t(cur)].len, h});
    }

    void visit(Handle h)
    {
        Element *e = d.element(h);
        e->epoch = epoch;
        if (isPgfEnd(e)) {
            // The paragraph open here ends and the next starts, of the
            // same paragraph element or loose as it was. Where none is
            // open (loose text begins with it) it only starts one: every
            // paragraph has a node of the tree that stands for it.
            e->laid = kRoleInline;
            Handle elem = 0, holder = 0;
            if (cur >= 0) {
                out[size_t(cur)].closes = h;
                elem = out[size_t(cur)].elem, holder = out[size_t(cur)].holder;
            }
            cur = open(elem, holder);
            out[size_t(cur)].opens = h;
            return;
        }
        if (isText(e)) {
            e->laid = kRoleInline;
            if (cur < 0)
                cur = open(0);
            Draft &p = out[size_t(cur)];
            int n = u8Length(e->text);
            p.segs.push_back({h, p.len, n});
            p.len += n;
            return;
        }
        Role r = roleOf(d, e);
        e->laid = r;
        if (isNote(e) && h != root) {
            pointAnchor(h);      // its paragraphs are its own flow's
            return;
        }
        if ((e->elemType == FV_FO_MARKER || e->elemType == FV_FO_GRAPHIC) && e->def)
            pointAnchor(h);
        if (e->elemType == FV_FO_TBL)
            sawTable = true;
        if (e->elemType == FV_FO_TBL && isLooseTable(d, h)) {
            // A table in an unstructured paragraph stands at a place in
            // it, as a marker does; its title's and cells' paragraphs are
            // chains of their own, and the paragraph goes on after it.
            pointAnchor(h);
            int savedCur = cur;
            std::vector<Handle> savedPending = std::move(pending);
            pending.clear();
            Handle savedCell = cell;
            for (Handle c = e->first; c; c = d.element(c)->next)
                visit(c);
            cur = savedCur;
            pending = std::move(savedPending);
            cell = savedCell;
            return;
        }
        Handle saved = cell;
        if (ownsChain(e))
            cell = h;
        if (r != kRoleInline) {
            cur = -1;        // blocks end loose text
            pending.clear();
        }
        if (e->holder)
            cur = open(0, h);
        else if (r == kRoleParagraph)
            cur = open(h);
        ElementDef *def = d.def(e->def);
        if (def && !def->prefix.empty() && cur >= 0)
            out[size_t(cur)].prefixes.push_back({out[size_t(cur)].len, h});
        // A variable or cross-reference spans its text.
        bool spans = e->def && (e->elemType == FV_FO_SYS_VAR || e->elemType == FV_FO_XREF);
        int spanPgf = cur;
        size_t spanAt = cur >= 0 ? out[size_t(cur)].anchors.size() : 0;
        int spanOff = cur >= 0 ? out[size_t(cur)].len : 0;
        for (Handle c = e->first; c; c = d.element(c)->next)
            visit(c);
        if (spans && cur >= 0) {
            Draft &p = out[size_t(cur)];
            if (spanPgf != cur)
                spanAt = 0, spanOff = 0;
            p.anchors.insert(p.anchors.begin() + long(spanAt), AnchorAt{spanOff, p.len, h});
        } else if (spans) {
            pending.push_back(h);
        }
        if (r != kRoleInline) {
            cur = -1;
            pending.clear();
        }
        cell = saved;
    }
};

// ---------------------------------------------------------------------
// Chains

Handle Document::chainFirst(Handle key) const
{
    auto it = chains_.find(key);
    return it == chains_.end() ? 0 : it->second.first;
}

Handle Document::chainLast(Handle key) const
{
    auto it = chains_.find(key);
    return it == chains_.end() ? 0 : it->second.last;
}

void Document::unlinkPgf(Pgf &p)
{
    if (!p.linked)
        return;
    auto find = [&](Handle h) { return static_cast<Pgf *>(Session::current()->store().find(h)); };
    if (Flow *f = flow(p.flow)) {
        (p.gprev ? find(p.gprev)->gnext : f->first) = p.gnext;
        (p.gnext ? find(p.gnext)->gprev : f->last) = p.gprev;
    }
    Handle key = chainKey(p.flow, p.cellElem);
    Chain &c = chains_[key];
    (p.prev ? find(p.prev)->next : c.first) = p.next;
    (p.next ? find(p.next)->prev : c.last) = p.prev;
    if (!c.first)
        chains_.erase(key);
    p.prev = p.next = p.gprev = p.gnext = 0;
    p.linked = false;
}

Pgf *Document::pgf(Handle h)
{
    settle();
    return livePgf(*this, h);
}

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
// Settling: taking the edits in

namespace {

// The element of `under` whose subtree holds `h`, or 0.
Handle childOfAncestor(Document &d, Handle under, Handle h)
{
    for (Element *e = d.element(h); e; e = d.element(e->parent))
        if (e->parent == under)
            return e->handle();
    return 0;
}

} // namespace

Handle Document::cellOf(Handle elem) const
{
    for (Element *e = element(elem); e && !isNote(e); e = element(e->parent))
        if (ownsChain(e))
            return e->handle();
    return 0;
}

namespace {

Handle inheritFrame(Document &d, Flow &f, Handle gprev, Handle gnext)
{
    if (Pgf *p = anyPgf(d, gprev); p && p->frame)
        return p->frame;
    if (Pgf *p = anyPgf(d, gnext); p && p->frame)
        return p->frame;
    return firstOf(f.frames);
}

} // namespace

void Document::rederiveRange(Handle fh, Handle outer, Handle cell, Handle l, Handle r, bool whole)
{
    Session &s = *Session::current();
    Flow *f = flow(fh);
    // The nodes of the range, in order.
    std::vector<Handle> tops;
    std::set<Handle> inRange;
    auto addTops = [&](Handle from, Handle to) {
        for (Handle c = from;; c = element(c)->next) {
            tops.push_back(c);
            inRange.insert(c);
            if (c == to)
                break;
        }
    };
    if (whole) {
        tops.push_back(outer);
    } else {
        addTops(l, r);
    }
    std::vector<Pgf *> old;
    std::set<Handle> oldSet;
    auto collect = [&](Handle top) {
        std::vector<Handle> stack{top};
        while (!stack.empty()) {
            Element *e = element(stack.back());
            stack.pop_back();
            if (e->pgf && !oldSet.count(e->pgf)) {
                Pgf *p = anyPgf(*this, e->pgf);
                if (p && claims(*p, *e)) {
                    oldSet.insert(p->handle());
                    old.push_back(p);
                }
            }
            if (isNote(e) && e->handle() != f->root)
                continue;    // its paragraphs are another flow's
            for (Handle c = e->last; c; c = element(c)->prev)
                stack.push_back(c);
        }
    };
    auto collectAll = [&]() {
        old.clear();
        oldSet.clear();
        for (Handle t : tops)
            collect(t);
    };
    collectAll();
    // An old paragraph reaching outside the range widens it, so that no
    // paragraph is left half derived.
    for (size_t i = 0; !whole && i < old.size(); ++i) {
        std::vector<Handle> nodes;
        for (const PgfSeg &sg : old[i]->segs)
            nodes.push_back(sg.leaf);
        if (old[i]->elem)
            nodes.push_back(old[i]->elem);
        for (Handle end : {old[i]->opens, old[i]->closes})
            if (end)
                nodes.push_back(end);
        bool widened = false;
        for (Handle n : nodes) {
            Handle c = element(n) ? childOfAncestor(*this, outer, n) : 0;
            if (!c || inRange.count(c))
                continue;
            Handle x = l;
            while (x && x != c)
                x = element(x)->prev;
            if (x) {
                l = c;
            } else {
                x = r;
                while (x && x != c)
                    x = element(x)->next;
                if (!x)
                    continue;
                r = c;
            }
            widened = true;
            tops.clear();
            inRange.clear();
            addTops(l, r);
        }
        if (widened) {
            collectAll();
            i = size_t(-1);
        }
    }

    Handle startCell = !whole ? cell : isNote(element(outer)) ? 0 : cellOf(element(outer)->parent);
    Deriver dv{*this, epoch_, startCell, f->root};
    for (Handle t : tops)
        dv.visit(t);
    if (dv.sawTable)
        tablesDirty_ = true;

    // Where the new paragraphs go.
    Handle gprev = 0, cprev = 0;
    bool haveG = false, haveC = false;
    Handle ckey = chainKey(fh, cell);
    for (Pgf *p : old) {
        if (!p->linked)
            continue;
        if (!haveG) {
            gprev = p->gprev;
            haveG = true;
        }
        if (!haveC && chainKey(p->flow, p->cellElem) == ckey) {
            cprev = p->prev;
            haveC = true;
        }
    }
    if (!haveG)
        gprev = pgfBefore(*this, tops.front(), fh, true, 0);
    if (!haveC)
        cprev = pgfBefore(*this, tops.front(), fh, false, cell);
    for (Pgf *p : old) {
        unlinkPgf(*p);
        detached_.insert(p->handle());
    }
    std::set<Handle> taken;
    Handle gafter = gprev, cafter = cprev;
    auto findPgf = [&](Handle h) { return static_cast<Pgf *>(s.store().find(h)); };
    for (Draft &dr : dv.out) {
        Handle cand = 0;
        if (dr.opens)
            cand = element(dr.opens)->pgf;
        else if (dr.elem)
            cand = element(dr.elem)->pgf;
        else if (dr.holder)
            cand = element(dr.holder)->pgf;
        else if (!dr.segs.empty())
            cand = element(dr.segs.front().leaf)->pgf;
        Pgf *p = nullptr;
        if (cand && detached_.count(cand) && !taken.count(cand))
            p = anyPgf(*this, cand);
        if (!p)
            p = &make<Pgf>(kPgf);
        Handle h = p->handle();
        taken.insert(h);
        detached_.erase(h);
        p->flow = fh;
        p->elem = dr.elem;
        p->cellElem = dr.cell;
        p->holder = dr.holder;
        p->segs = std::move(dr.segs);
        p->prefixes = std::move(dr.prefixes);
        p->anchors = std::move(dr.anchors);
        p->len = dr.len;
        p->opens = dr.opens;
        p->closes = dr.closes;
        if (Element *e = element(dr.opens))
            e->pgf = h;
        else if (Element *e = element(dr.elem))
            e->pgf = h;
        if (Element *e = element(dr.holder))
            e->pgf = h;
        for (const PgfSeg &sg : p->segs) {
            Element *e = element(sg.leaf);
            e->pgf = h;
            e->pgfOff = sg.start;
        }
        // Flow order.
        p->gprev = gafter;
        p->gnext = gafter ? findPgf(gafter)->gnext : f->first;
        (p->gprev ? findPgf(p->gprev)->gnext : f->first) = h;
        (p->gnext ? findPgf(p->gnext)->gprev : f->last) = h;
        gafter = h;
        // Its chain: the range's own after the paragraph before it; the
        // chains of cells inside the range are made whole here.
        Handle key = chainKey(fh, dr.cell);
        Chain &c = chains_[key];
        Handle after = key == ckey ? cafter : c.last;
        p->prev = after;
        p->next = after ? findPgf(after)->next : c.first;
        (p->prev ? findPgf(p->prev)->next : c.first) = h;
        (p->next ? findPgf(p->next)->prev : c.last) = h;
        if (key == ckey)
            cafter = h;
        p->linked = true;
        if (!p->frame || !std::count(f->frames.begin(), f->frames.end(), p->frame))
            p->frame = inheritFrame(*this, *f, p->gprev, p->gnext);
    }
}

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

// ---------------------------------------------------------------------
// Unstructured paragraphs

Pgf &Document::newLoosePgf(Handle fh, Handle after)
{
    Flow *f = flow(fh);
    Element &hold = make<Element>(kElement);
    hold.holder = true;
    hold.laid = kRoleParagraph;
    Pgf &p = make<Pgf>(kPgf);
    Handle h = p.handle();
    p.flow = fh;
    p.holder = hold.handle();
    hold.pgf = h;
    auto findPgf = [&](Handle x) { return static_cast<Pgf *>(Session::current()->store().find(x)); };
    Pgf *a = after ? anyPgf(*this, after) : nullptr;
    // After a table's paragraph (the flow's last, say): after the
    // paragraph the table stands in.
    while (a && !a->holder && a->gprev)
        a = anyPgf(*this, a->gprev);
    after = a ? a->handle() : 0;
    // In the flow's chain right after `after`; in flow order after the
    // paragraphs of the tables that stand in it too.
    p.prev = a ? after : 0;
    p.next = a ? a->next : chainFirst(chainKey(fh, 0));
    p.gnext = p.next;
    p.gprev = p.gnext ? findPgf(p.gnext)->gprev : f->last;
    (p.gprev ? findPgf(p.gprev)->gnext : f->first) = h;
    (p.gnext ? findPgf(p.gnext)->gprev : f->last) = h;
    // Its neighbours in the chain point at it too.
    Chain &c = chains_[fh];
    (p.prev ? findPgf(p.prev)->next : c.first) = h;
    (p.next ? findPgf(p.next)->prev : c.last) = h;
    p.linked = true;
    p.frame = inheritFrame(*this, *f, p.gprev, p.gnext);
    if (a)
        p.store(FP_ObjName, a->storedString(FP_ObjName));
    modified = true;
    return p;
}

void Document::removeLoosePgf(Handle h)
{
    Pgf *p = anyPgf(*this, h);
    if (!p)
        return;
    Handle hold = p->holder;
    unlinkPgf(*p);
    detached_.insert(h);
    if (Element *e = element(hold)) {
        e->pgf = 0;
        std::vector<Handle> stack{hold};
        while (!stack.empty()) {
            Element *x = element(stack.back());
            stack.pop_back();
            for (Handle c = x->first; c; c = element(c)->next)
                stack.push_back(c);
            // A table among its runs: its title's and cells' paragraphs go too.
            if (Pgf *cp = x->handle() != hold ? livePgf(*this, x->pgf) : nullptr; cp && claims(*cp, *x)) {
                unlinkPgf(*cp);
                detached_.insert(cp->handle());
            }
            if (x->elemType == FV_FO_TBL)
                tablesDirty_ = true;
            // An anchored object among its runs goes with it.
            if (x->object) {
                anchorGone(x->object);
                freeHandle(x->object);
            }
            freeHandle(x->handle());
        }
    }
    modified = true;
    gfx.dirty = true;
    fixSelection();
}

// ---------------------------------------------------------------------
// Paragraph ends typed in the text

Element &Document::newPgfEnd()
{
    Element &e = newText("");
    e.pgfEnd = true;
    return e;
}

Handle Document::breakParagraph(const TreePoint &at)
{
    settle();
    Pgf *old = pgf(posOfPoint(at).pgf);
    if (!old)
        return 0;
    Handle oldPgf = old->handle();
    std::string format = old->storedString(FP_ObjName);
    // Where it may go is seen before a run is split for it, so that a
    // refusal leaves the tree as it was.
    Element *in = element(at.child);
    bool inRun = in && isText(in) && !isPgfEnd(in) && at.off > 0 && at.off < u8Length(in->text);
    Element *par = element(in ? in->parent : at.parent);
    if (!par)
        return 0;
    if (!par->holder) {
        for (Element *x = par; x; x = element(x->parent)) {
            // Not inside what shows a text of its own, nor in an
            // unstructured paragraph's hidden elements.
            if (x->holder)
                return 0;
            if (x->def && (x->elemType == FV_FO_SYS_VAR || x->elemType == FV_FO_XREF || x->elemType == FV_FO_MARKER ||
                           x->elemType == FV_FO_GRAPHIC || x->elemType == FV_FO_EQN))
                return 0;
            if (roleOf(*this, x) != kRoleInline || isNote(x))
                break;
        }
        // Between elements that hold paragraphs no paragraph is open.
        if (roleOf(*this, par) == kRoleBlock && !inRun) {
            Element *before = element(in ? in->prev : par->last);
            auto loose = [&](Element *x) { return x && roleOf(*this, x) == kRoleInline && !isNote(x); };
            if (!loose(before) && !loose(in))
                return 0;
        }
    }
    TreePoint p = insertionPlace(at);
    par = element(p.parent);
    if (!par)
        return 0;
    if (par->holder) {
        // An unstructured flow's paragraphs are its own: a new one after
        // this takes the runs after the place.
        Pgf *was = pgf(par->pgf);
        if (!was)
            return 0;
        Handle made = newLoosePgf(was->flow, was->handle()).handle();
        Handle hold = anyPgf(*this, made)->holder;
        for (Handle c = p.child; c;) {
            Handle n = element(c)->next;
            unlink(c);
            appendChild(hold, c);
            c = n;
        }
        settle();
        return pgf(made) ? made : 0;
    }
    Handle end = newPgfEnd().handle();
    insertBefore(p.parent, p.child, end);
    settle();
    Element *e = element(end);
    Pgf *made = e ? pgf(e->pgf) : nullptr;
    if (made && made->opens == end && !(pgf(made->prev) && pgf(made->prev)->closes == end)) {
        // Typed where loose text begins: the empty paragraph before it is
        // an empty run, so that it is a paragraph of its own.
        insertBefore(p.parent, end, newText("").handle());
        settle();
        e = element(end);
        made = e ? pgf(e->pgf) : nullptr;
    }
    if (!made || made->opens != end)
        return 0;
    // The new paragraph keeps the format of the one it was split from.
    if (!format.empty() && pgf(oldPgf))
        made->store(FP_ObjName, format);
    return made->handle();
}

// ---------------------------------------------------------------------
// The check against a derivation from scratch

std::string Document::checkParagraphs()
{
    settle();
    std::ostringstream why;
    // The counts the roles stand on, against a count from scratch.
    std::function<int(Handle)> count = [&](Handle h) {
        Element *e = element(h);
        int n = 0;
        for (Handle c = e->first; c; c = element(c)->next) {
            int k = count(c);
            if (!isNote(element(c)))
                n += k + weight(*element(c));
        }
        if (isNote(e))
            n = 0;
        if (n != e->cands)
            why << "element " << std::hex << h << std::dec << " counts " << e->cands << ", holds " << n << "\n";
        return n;
    };
    for (Handle fh : flows)
        if (Flow *f = flow(fh); f && f->root)
            count(f->root);
    std::vector<Handle> all = flows;
    for (Handle fh : noteFlows)
        if (Flow *f = flow(fh); f && (!f->root || element(f->root)->parent))
            all.push_back(fh);
    for (Handle fh : all) {
        Flow *f = flow(fh);
        std::vector<Draft> want;
        if (f->root) {
            Deriver dv{*this, epoch_, 0, f->root};
            dv.visit(f->root);
            want = std::move(dv.out);
        } else {
            for (Handle h = f->first; h; h = anyPgf(*this, h)->gnext) {
                if (!anyPgf(*this, h)->holder)
                    continue;    // a table's, derived with the paragraph that anchors it
                Deriver dv{*this, epoch_, 0, 0};
                dv.visit(anyPgf(*this, h)->holder);
                for (Draft &dr : dv.out)
                    want.push_back(std::move(dr));
            }
        }
        std::vector<Pgf *> have;
        for (Handle h = f->first; h; h = anyPgf(*this, h)->gnext)
            have.push_back(anyPgf(*this, h));
        // The paragraph a structured flow keeps when nothing of the tree
        // is a paragraph of its own chain.
        bool ownWanted = std::any_of(want.begin(), want.end(), [](const Draft &w) { return !w.cell; });
        if (f->root && !ownWanted && !have.empty() && !have[0]->elem && !have[0]->holder && !have[0]->cellElem &&
            have[0]->segs.empty() && !have[0]->opens && !have[0]->closes)
            have.erase(have.begin());
        if (want.empty() && have.empty())
            continue;
        if (want.size() != have.size()) {
            why << "flow " << f->name << ": " << have.size() << " paragraphs kept, " << want.size()
                << " derived\n";
            continue;
        }
        std::unordered_map<Handle, Handle> prevInChain;
        for (size_t i = 0; i < want.size(); ++i) {
            const Draft &w = want[i];
            const Pgf &h = *have[i];
            bool same = w.elem == h.elem && w.cell == h.cellElem && w.holder == h.holder && w.len == h.len &&
                        w.opens == h.opens && w.closes == h.closes &&
                        w.prefixes == h.prefixes && w.anchors == h.anchors && w.segs.size() == h.segs.size();
            for (size_t k = 0; same && k < w.segs.size(); ++k)
                same = w.segs[k].leaf == h.segs[k].leaf && w.segs[k].start == h.segs[k].start &&
                       w.segs[k].len == h.segs[k].len;
            Handle key = chainKey(fh, w.cell);
            Handle expectPrev = prevInChain.count(key) ? prevInChain[key] : 0;
            if (same && (h.prev != expectPrev || !h.linked))
                same = false;
            prevInChain[key] = h.handle();
            if (!same)
                why << "flow " << f->name << ": paragraph " << i << " differs\n";
        }
        for (auto &kv : prevInChain)
            if (chainLast(kv.first) != kv.second)
                why << "flow " << f->name << ": a chain ends elsewhere\n";
    }
    return why.str();
}

} // namespace fmsim
