// text_layout.cpp -- flows, text frames and pages, and places in the
// paragraphs: where a point of the element tree stands in them and back.
#include "platform/sim/model/text_layout.h"

#include <algorithm>
#include <set>
#include <sstream>

#include "platform/fapi_core.h"
#include "platform/fapi_elements.h"
#include "platform/sim/model/documents.h"
#include "platform/sim/model/model_props.h"
#include "platform/sim/model/paragraph_rules.h"

namespace fmsim {

// ---------------------------------------------------------------------
// UTF-8

int u8Length(const std::string &s)
{
    int n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80)
            ++n;
    return n;
}

size_t u8ByteOffset(const std::string &s, int chars)
{
    if (chars <= 0)
        return 0;
    int n = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            if (n == chars)
                return i;
            ++n;
        }
    }
    return s.size();
}

// ---------------------------------------------------------------------
// Flows, pages, frames

Status Flow::get(int num, PType want, Value &out) const
{
    switch (num) {
    case FP_Name: return strOut(want, out, name);
    case FP_HighestLevelElement: return idOut(want, out, root);

    case FP_FirstTextFrameInFlow: return idOut(want, out, firstOf(frames));
    case FP_LastTextFrameInFlow: return idOut(want, out, frames.empty() ? 0 : frames.back());
    case FP_NextFlowInDoc: {
        Document *d = findDocument(owner);
        return idOut(want, out, d ? afterIn(d->flows, handle()) : 0);
    }
    default: return Object::get(num, want, out);
    }
}

Status Flow::set(int num, PType given, const Value &in)
{
    if (num == FP_Name) {
        if (given != PType::String)
            return Status::BadType;
        name = std::get<std::string>(in);
        return Status::Ok;
    }
    if (num == FP_HighestLevelElement || num == FP_FirstTextFrameInFlow || num == FP_LastTextFrameInFlow ||
        num == FP_NextFlowInDoc)
        return Status::ReadOnly;
    return Object::set(num, given, in);
}

Status Page::get(int num, PType want, Value &out) const
{
    Document *d = findDocument(owner);
    const std::vector<Handle> *list = nullptr;
    if (d)
        list = kind() == kBodyPage ? &d->bodyPages : kind() == kMasterPage ? &d->masterPages : &d->refPages;
    switch (num) {
    case FP_Name: return strOut(want, out, name);
    case FP_MasterPage: return strOut(want, out, master);
    case FP_PageNext: return idOut(want, out, list ? afterIn(*list, handle()) : 0);
    case FP_PageNum: {
        int64_t n = 0;
        if (list)
            n = std::find(list->begin(), list->end(), handle()) - list->begin();
        return intOut(want, out, n);
    }
    case FP_PageNumString: return strOut(want, out, name);
    default: return Object::get(num, want, out);
    }
}

Status Page::set(int num, PType given, const Value &in)
{
    if (num == FP_MasterPage || num == FP_Name) {
        if (given != PType::String)
            return Status::BadType;
        (num == FP_Name ? name : master) = std::get<std::string>(in);
        return Status::Ok;
    }
    return Object::set(num, given, in);
}

Status TextFrame::get(int num, PType want, Value &out) const
{
    Document *d = findDocument(owner);
    switch (num) {
    case FP_Flow: return idOut(want, out, flow);
    case FP_NextTextFrameInFlow: {
        Flow *f = d ? d->flow(flow) : nullptr;
        return idOut(want, out, f ? afterIn(f->frames, handle()) : 0);
    }
    case FP_FirstPgf:
    case FP_LastPgf: {
        // The frame's paragraphs of the flow itself (cells have their own).
        Handle found = 0;
        Flow *f = d ? d->flow(flow) : nullptr;
        if (f) {
            d->settle();
            for (Handle h = d->chainFirst(f->handle()); h;) {
                Pgf *p = d->pgf(h);
                if (!p)
                    break;
                if (p->frame == handle()) {
                    found = h;
                    if (num == FP_FirstPgf)
                        break;
                }
                h = p->next;
            }
        }
        return idOut(want, out, found);
    }
    default: return Graphic::get(num, want, out);
    }
}

Flow *Document::flow(Handle h) const
{
    if (kindOf(h) != kFlow || !owned.count(h))
        return nullptr;
    return static_cast<Flow *>(Session::current()->store().find(h));
}

Flow &Document::addFlow(const std::string &name, bool main)
{
    Flow &f = make<Flow>(kFlow);
    f.name = name;
    flows.push_back(f.handle());
    if (main || !mainFlow)
        mainFlow = f.handle();
    touched();
    return f;
}

// ---------------------------------------------------------------------
// Places in paragraphs

namespace {

// The end of the last text of a subtree that holds no paragraphs, or none.
Pos lastText(Document &d, Element *e)
{
    if (isPgfEnd(e)) {
        // After a paragraph end: the start of the paragraph it opens.
        Pgf *p = pgfOfNode(d, e);
        return p ? Pos{p->handle(), 0} : Pos{};
    }
    if (isText(e)) {
        Pgf *p = pgfOfNode(d, e);
        return p ? Pos{p->handle(), e->pgfOff + u8Length(e->text)} : Pos{};
    }
    if (isNote(e))
        return Pos{};    // its text is in its own flow
    for (Element *c = d.element(e->last); c; c = d.element(c->prev))
        if (Pos q = lastText(d, c); q.ok())
            return q;
    return Pos{};
}

// The open paragraph just before a place (the place before `child` in
// `par`, or after its last child when `child` is null): walking back over
// text and inline elements to the nearest text (its end), a paragraph
// element's start, or a block boundary (none). The elements are passed
// found, as the callers have them, so each is looked up once.
Pos openBefore(Document &d, Element *par, Element *child)
{
    Element *s = child ? d.element(child->prev) : (par ? d.element(par->last) : nullptr);
    while (par) {
        for (; s; s = d.element(s->prev)) {
            if (roleOf(d, s) != kRoleInline)
                return Pos{};
            if (Pos q = lastText(d, s); q.ok())
                return q;
        }
        Role r = roleOf(d, par);
        if (r == kRoleParagraph) {
            Pgf *p = pgfOfNode(d, par);
            return p ? Pos{p->handle(), 0} : Pos{};
        }
        if (r != kRoleInline || isNote(par))
            return Pos{};
        s = d.element(par->prev);
        par = d.element(par->parent);
    }
    return Pos{};
}

// The first paragraph that starts at or within a node, in document order.
Pos firstIn(Document &d, Element *e, Handle from)
{
    if (isPgfEnd(e)) {
        Pgf *p = pgfOfNode(d, e);
        return p ? Pos{p->handle(), 0} : Pos{};
    }
    if (isText(e) || Role(e->laid) == kRoleParagraph) {
        if (Pgf *p = pgfOfNode(d, e))
            return Pos{p->handle(), isText(e) ? e->pgfOff : 0};
        if (isText(e))
            return Pos{};
    }
    if (isNote(e) && e->handle() != from)
        return Pos{};    // its text is in its own flow
    for (Element *c = d.element(e->first); c; c = d.element(c->next))
        if (Pos q = firstIn(d, c, from); q.ok())
            return q;
    return Pos{};
}

// The first paragraph that starts at or after a node, in document order;
// none in the rest of the flow: the end of its last paragraph.
Pos nextStart(Document &d, Element *from)
{
    if (Pos q = firstIn(d, from, from->handle()); q.ok())
        return q;
    for (Element *cur = from; cur && !isNote(cur); cur = d.element(cur->parent))
        for (Element *s = d.element(cur->next); s; s = d.element(s->next))
            if (Pos q = firstIn(d, s, from->handle()); q.ok())
                return q;
    Flow *f = d.flow(d.flowOfElement(from->handle()));
    Pgf *last = f ? livePgf(d, f->last) : nullptr;
    return last ? Pos{last->handle(), last->len} : Pos{};
}

// Before a paragraph end: the end of the paragraph it closes, the one
// before its own in their chain; where it closes none (loose text begins
// with it), the start of the one it opens.
Pos beforeEnd(Document &d, Element *e)
{
    Pgf *p = pgfOfNode(d, e);
    Pgf *prev = p ? livePgf(d, p->prev) : nullptr;
    if (prev && prev->closes == e->handle())
        return Pos{prev->handle(), prev->len};
    return p ? Pos{p->handle(), 0} : Pos{};
}

Pos beginOf(Document &d, Element *e)
{
    if (isPgfEnd(e))
        return beforeEnd(d, e);
    if (isText(e)) {
        Pgf *p = pgfOfNode(d, e);
        return p ? Pos{p->handle(), e->pgfOff} : Pos{};
    }
    Role r = roleOf(d, e);
    if (r == kRoleParagraph) {
        Pgf *p = pgfOfNode(d, e);
        return p ? Pos{p->handle(), 0} : Pos{};
    }
    if (r == kRoleInline)
        if (Pos q = openBefore(d, d.element(e->parent), e); q.ok())
            return q;
    return nextStart(d, e);
}

Pos endOf(Document &d, Element *e)
{
    if (isPgfEnd(e))
        return beforeEnd(d, e);
    if (isText(e)) {
        Pgf *p = pgfOfNode(d, e);
        return p ? Pos{p->handle(), e->pgfOff + u8Length(e->text)} : Pos{};
    }
    Role r = roleOf(d, e);
    if (e->holder) {
        Pgf *p = pgfOfNode(d, e);
        return p ? Pos{p->handle(), p->len} : Pos{};
    }
    if (r == kRoleParagraph || r == kRoleInline)
        if (Pos q = openBefore(d, e, nullptr); q.ok())
            return q;
    if (r == kRoleBlock) {
        if (Pos q = openBefore(d, e, nullptr); q.ok())
            return q;
        Flow *f = d.flow(d.flowOfElement(e->handle()));
        if (Pgf *p = f ? lastPgfIn(d, e->handle(), f->handle(), true, 0) : nullptr)
            return Pos{p->handle(), p->len};
    }
    return beginOf(d, e);
}

} // namespace

std::pair<Pos, Pos> Document::spanOf(Handle elem)
{
    settle();
    Element *e = element(elem);
    if (!e)
        return {};
    return {beginOf(*this, e), endOf(*this, e)};
}

Handle Document::flowOfElement(Handle elem) const
{
    Element *e = element(elem);
    while (e && e->parent && !isNote(e))
        e = element(e->parent);
    if (!e)
        return 0;
    if (isNote(e) && e->parent)
        return noteFlowOf(*e);
    if (e->holder) {
        auto *p = static_cast<Pgf *>(Session::current()->store().find(e->pgf));
        return p ? p->flow : 0;
    }
    for (Handle fh : flows)
        if (Flow *f = flow(fh); f && f->root == e->handle())
            return fh;
    return 0;
}

Pos Document::posOfPoint(const TreePoint &p)
{
    settle();
    Element *c = element(p.child);
    return posOfElements(c ? nullptr : element(p.parent), c, p.off);
}

Pos Document::posOfElements(Element *parent, Element *child, int off)
{
    if (child) {
        Pos b = beginOf(*this, child);
        if (isText(child) && b.ok())
            b.off += std::clamp(off, 0, u8Length(child->text));
        return b;
    }
    if (parent)
        return endOf(*this, parent);
    return {};
}

TreePoint Document::pointOfPos(Pos pos)
{
    Pgf *pp = pgf(pos.pgf);
    if (!pp)
        return {};
    const Pgf &p = *pp;
    int off = std::clamp(pos.off, 0, p.len);
    // A paragraph that starts after a paragraph end of the tree, or ends
    // at one: its start is after that end, its end before the next.
    if (Element *o = off == 0 ? element(p.opens) : nullptr)
        return {o->parent, o->next, 0};
    if (Element *c = off >= p.len ? element(p.closes) : nullptr)
        return {c->parent, c->handle(), 0};
    if (Element *e = element(p.elem)) {
        if (off == 0)
            return {p.elem, e->first, 0};
        if (off >= p.len)
            return {p.elem, 0, 0};
    }
    for (const PgfSeg &s : p.segs) {
        if (off >= s.start && off < s.start + s.len) {
            Element *leaf = element(s.leaf);
            if (off > s.start)
                return {leaf->parent, s.leaf, off - s.start};
            // At the start of a run: the shallowest place before it.
            Handle node = s.leaf;
            while (true) {
                Element *n = element(node);
                Element *par = element(n->parent);
                if (!par || n->prev || n->parent == p.elem || !par->def || par->holder)
                    break;
                Pos b = beginOf(*this, par);
                if (b.pgf != pos.pgf || b.off != off)
                    break;
                node = n->parent;
            }
            Element *n = element(node);
            return {n->parent, node, 0};
        }
    }
    // The end of loose text: after its last run.
    if (!p.segs.empty()) {
        Element *leaf = element(p.segs.back().leaf);
        return {leaf->parent, leaf->next, 0};
    }
    if (element(p.holder))
        return {p.holder, 0, 0};
    Flow *f = flow(p.flow);
    if (f && f->root)
        return {f->root, element(f->root)->first, 0};
    return {};
}

F_TextLocT Document::textLoc(Pos p)
{
    return p.ok() ? F_TextLocT{p.pgf, p.off} : F_TextLocT{0, 0};
}

Pos Document::posOfTextLoc(const F_TextLocT &loc)
{
    Pgf *p = pgf(loc.objId);
    if (!p)
        return {};
    return {loc.objId, std::clamp(loc.offset, 0, p->len + 1)};
}

bool Document::posBefore(Pos a, Pos b)
{
    if (a.pgf == b.pgf)
        return a.off < b.off;
    // Both ways at once, so the cost is the distance between them.
    Pgf *fw = pgf(a.pgf), *bw = fw;
    while (fw || bw) {
        fw = fw ? pgf(fw->gnext) : nullptr;
        bw = bw ? pgf(bw->gprev) : nullptr;
        if (fw && fw->handle() == b.pgf)
            return true;
        if (bw && bw->handle() == b.pgf)
            return false;
    }
    return false;
}

const std::vector<Handle> &Document::tablesInOrder()
{
    settle();
    if (!tablesDirty_)
        return tables;
    tables.clear();
    tableIndex_.clear();
    for (Handle fh : flows) {
        Flow *f = flow(fh);
        std::vector<Handle> stack;
        if (f && f->root)
            stack.push_back(f->root);
        // An unstructured flow's tables stand in its paragraphs.
        for (Handle h = f && !f->root ? f->last : 0; h; h = anyPgf(*this, h)->gprev)
            if (Pgf *p = anyPgf(*this, h); p->holder)
                stack.push_back(p->holder);
        while (!stack.empty()) {
            Element *e = element(stack.back());
            stack.pop_back();
            if (e->elemType == FV_FO_TBL && e->def && e->object) {
                tableIndex_[e->object] = tables.size();
                tables.push_back(e->object);
            }
            for (Handle c = e->last; c; c = element(c)->prev)
                stack.push_back(c);
        }
    }
    tablesDirty_ = false;
    return tables;
}

} // namespace fmsim
