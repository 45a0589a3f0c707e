// new_paragraphs.cpp -- a new paragraph in a flow's series
// (F_ApiNewSeriesObject): after a paragraph or first in a flow, as an
// element of its own in a structured flow. See edits.h.
#include "platform/fapi_core.h"
#include "platform/sim/model/documents.h"
#include "platform/sim/model/edits.h"

namespace fmsim {

int newParagraphAfter(Document &d, Handle prevId, Handle &made)
{
    made = 0;
    // After a paragraph, or first in a flow.
    Pgf *prev = kindOf(prevId) == kPgf ? d.pgf(prevId) : nullptr;
    Flow *f = prev ? d.flow(prev->flow) : d.flow(prevId);
    if (!f)
        return FE_BadObjId;
    // After a paragraph of a cell or a title that is the cell's own text,
    // or one of an element's several: a paragraph end after it, so that
    // the new paragraph is the cell's or the element's too.
    if (prev && (prev->closes || (prev->cellElem && prev->elem == prev->cellElem))) {
        made = d.breakParagraph(d.pointOfPos(Pos{prevId, prev->len}));
        return made ? FE_Success : FE_BadParameter;
    }
    if (!f->root) {
        // (A cell's or title's paragraphs are its own text's, above.)
        if (prev && prev->cellElem)
            return FE_BadParameter;
        made = d.newLoosePgf(f->handle(), prev ? prevId : 0).handle();
        return FE_Success;
    }
    // In a structured flow a paragraph is an element: a new one of the
    // definition of the paragraph element it follows (or, first in the
    // flow, precedes), beside it.
    Pgf *beside = prev ? prev : d.pgf(d.chainFirst(f->handle()));
    Element *pe = beside ? d.element(beside->elem) : nullptr;
    if (!pe || !pe->parent || beside->cellElem)
        return FE_BadParameter;
    Element &e = d.newElement(pe->def);
    Handle eh = e.handle();
    d.insertBefore(pe->parent, prev ? pe->next : pe->handle(), eh);
    d.settle();
    Element *ne = d.element(eh);
    made = ne && d.pgf(ne->pgf) ? ne->pgf : 0;
    return FE_Success;
}

} // namespace fmsim
