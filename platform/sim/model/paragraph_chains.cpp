// paragraph_chains.cpp -- the chains paragraphs stand in: a flow's, and
// a table cell's or title's own; a paragraph taken out of them, the cell
// that holds a node's chain, and the frame a paragraph new in a flow
// takes from its neighbours.
#include "platform/sim/model/documents.h"
#include "platform/sim/model/model_props.h"
#include "platform/sim/model/paragraph_rules.h"

namespace fmsim {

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

Handle Document::cellOf(Handle elem) const
{
    for (Element *e = element(elem); e && !isNote(e); e = element(e->parent))
        if (ownsChain(e))
            return e->handle();
    return 0;
}

Handle inheritFrame(Document &d, Flow &f, Handle gprev, Handle gnext)
{
    if (Pgf *p = anyPgf(d, gprev); p && p->frame)
        return p->frame;
    if (Pgf *p = anyPgf(d, gnext); p && p->frame)
        return p->frame;
    return firstOf(f.frames);
}

} // namespace fmsim
