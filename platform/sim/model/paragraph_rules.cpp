// paragraph_rules.cpp -- the rules that make paragraphs from the element
// tree: an element's weight in the counts the roles stand on, and the walk
// that drafts the paragraphs of a part of the tree.
#include "platform/fapi_elements.h"
#include "platform/sim/model/documents.h"
#include "platform/sim/model/paragraph_rules.h"
#include "platform/sim/model/tables.h"

namespace fmsim {

int Document::weight(const Element &e) const
{
    if (!e.def || e.holder || isNote(&e))
        return 0;
    if (e.elemType == FV_FO_TBL || e.elemType == FV_FO_TBL_CELL || e.elemType == FV_FO_TBL_TITLE)
        return 1;
    ElementDef *d = def(e.def);
    return d && !d->pgfFormat.empty() ? 1 : 0;
}

int Deriver::open(Handle elem, Handle holder)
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

void Deriver::pointAnchor(Handle h)
{
    if (cur < 0)
        pending.push_back(h);
    else
        out[size_t(cur)].anchors.push_back({out[size_t(cur)].len, out[size_t(cur)].len, h});
}

// What an element's visit keeps while its children are visited, to
// finish it after them. The walk keeps these on a stack of its own, so
// that a tree of any depth is walked without recursion.
struct Deriver::Open {
    Handle h = 0;
    Handle next = 0;             // the next child to visit
    bool looseTable = false;
    // A loose table: the paragraph and anchors it interrupts.
    int savedCur = -1;
    std::vector<Handle> savedPending;
    Handle savedCell = 0;
    // Any other element.
    Role role = kRoleUnlaid;
    bool spans = false;
    int spanPgf = -1;
    size_t spanAt = 0;
    int spanOff = 0;
};

void Deriver::visit(Handle top)
{
    std::vector<Open> stack;
    enter(top, stack);
    while (!stack.empty()) {
        Open &o = stack.back();
        if (o.next) {
            Handle c = o.next;
            o.next = d.element(c)->next;
            enter(c, stack);   // may move the stack: o is not used again
            continue;
        }
        leave(stack.back());
        stack.pop_back();
    }
}

void Deriver::enter(Handle h, std::vector<Open> &stack)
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
    Open o;
    o.h = h;
    o.next = e->first;
    if (e->elemType == FV_FO_TBL && isLooseTable(d, h)) {
        // A table in an unstructured paragraph stands at a place in
        // it, as a marker does; its title's and cells' paragraphs are
        // chains of their own, and the paragraph goes on after it.
        pointAnchor(h);
        o.looseTable = true;
        o.savedCur = cur;
        o.savedPending = std::move(pending);
        pending.clear();
        o.savedCell = cell;
        stack.push_back(std::move(o));
        return;
    }
    o.savedCell = cell;
    o.role = r;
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
    o.spans = e->def && (e->elemType == FV_FO_SYS_VAR || e->elemType == FV_FO_XREF);
    o.spanPgf = cur;
    o.spanAt = cur >= 0 ? out[size_t(cur)].anchors.size() : 0;
    o.spanOff = cur >= 0 ? out[size_t(cur)].len : 0;
    stack.push_back(std::move(o));
}

void Deriver::leave(Open &o)
{
    if (o.looseTable) {
        cur = o.savedCur;
        pending = std::move(o.savedPending);
        cell = o.savedCell;
        return;
    }
    if (o.spans && cur >= 0) {
        Draft &p = out[size_t(cur)];
        size_t spanAt = o.spanAt;
        int spanOff = o.spanOff;
        if (o.spanPgf != cur)
            spanAt = 0, spanOff = 0;
        p.anchors.insert(p.anchors.begin() + long(spanAt), AnchorAt{spanOff, p.len, o.h});
    } else if (o.spans) {
        pending.push_back(o.h);
    }
    if (o.role != kRoleInline) {
        cur = -1;
        pending.clear();
    }
    cell = o.savedCell;
}

} // namespace fmsim
