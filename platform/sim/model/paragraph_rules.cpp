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

void Deriver::visit(Handle h)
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

} // namespace fmsim
