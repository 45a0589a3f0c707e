// element_locations.cpp -- element locations as tree points and back.
#include "platform/sim/model/element_locations.h"

#include <algorithm>

namespace fmsim {

// A nonzero child must be a live element whose parent is exactly parentId, and a nonzero parent
// must be live; a zero id skips its check, and the looked-up elements are handed back so callers
// skip a second lookup.
bool toPoint(Document &d, const F_ElementLocT &l, TreePoint &out, Element **parent, Element **child)
{
    Element *c = d.element(l.childId);
    if (l.childId && (!c || c->parent != l.parentId))
        return false;
    Element *p = d.element(l.parentId);
    if (l.parentId && !p)
        return false;
    // Text runs hold characters, never elements.
    if (p && !p->def && !p->holder)
        return false;
    out = {l.parentId, l.childId, l.offset};
    if (parent)
        *parent = p;
    if (child)
        *child = c;
    return true;
}

F_ElementLocT toLoc(Document &d, const TreePoint &p)
{
    Element *c = d.element(p.child);
    int off = 0;
    // The offset is clamped to the text's character count, so 9 into "abc" reads back as 3.
    if (c && !c->def)
        off = std::clamp(p.off, 0, u8Length(c->text));
    return F_ElementLocT{p.parent, p.child, off};
}

bool selectionPoints(Document &d, TreePoint &a, TreePoint &b)
{
    // The second end is converted only when the first succeeds.
    return toPoint(d, d.selection.beg, a) && toPoint(d, d.selection.end, b);
}

bool samePoint(const TreePoint &a, const TreePoint &b)
{
    return a.parent == b.parent && a.child == b.child && a.off == b.off;
}

} // namespace fmsim
