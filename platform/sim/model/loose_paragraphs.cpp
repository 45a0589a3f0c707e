// loose_paragraphs.cpp -- the paragraphs of unstructured flows: each
// stands for a hidden holder element whose runs are its text; a new one
// linked into its flow after another, and one removed with its runs.
#include "platform/fapi_core.h"
#include "platform/fapi_elements.h"
#include "platform/sim/model/documents.h"
#include "platform/sim/model/paragraph_rules.h"

namespace fmsim {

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
        p.store(FP_Name, a->storedString(FP_Name));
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

} // namespace fmsim
