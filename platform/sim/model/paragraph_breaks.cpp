// paragraph_breaks.cpp -- paragraph ends typed in the text: the end mark
// of the tree, and a paragraph ended at a place as the user ends it.
#include "platform/fapi_core.h"
#include "platform/fapi_elements.h"
#include "platform/sim/model/documents.h"
#include "platform/sim/model/paragraph_rules.h"

namespace fmsim {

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
    std::string format = old->storedString(FP_Name);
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
        made->store(FP_Name, format);
    return made->handle();
}

} // namespace fmsim
