// tables.cpp -- the objects behind tables, rows and cells: made with
// their elements, their properties computed from the element tree.
#include "platform/sim/tables.h"

#include "platform/fapi_elements.h"
#include "platform/sim/documents.h"
#include "platform/sim/model_props.h"

namespace fmsim {

Status TablePart::get(int num, PType want, Value &out) const
{
    // A table, row or cell exists only through its element; once the owning document or the
    // element is gone, every property falls back to the plain object's.
    Document *d = findDocument(owner);
    Element *e = d ? d->element(element) : nullptr;
    if (!e)
        return Object::get(num, want, out);
    // Maps an element handle to the object standing behind it; a missing element, or one with no
    // object yet, gives 0.
    auto objOf = [&](Handle elem) -> Handle {
        Element *x = d->element(elem);
        return x ? x->object : 0;
    };
    if (num == FP_ObjElement)
        return idOut(want, out, element);
    if (kind() == kTable) {
        switch (num) {
        // With row 0, rowBeside starts at the table's edge: forward gives the first row of the
        // first heading, body or footing part, and backward the last row of the last part.
        case FP_TblFirstRow: return idOut(want, out, objOf(d->rowBeside(element, 0, true)));
        case FP_TblLastRow: return idOut(want, out, objOf(d->rowBeside(element, 0, false)));
        case FP_TblNextInDoc: return idOut(want, out, d->tableAfter(handle()));
        // Gives 1 when any child of the table is a title element and 0 otherwise; no other
        // position is told apart.
        case FP_TblTitlePosition: {
            for (Handle c = e->first; c; c = d->element(c)->next)
                if (d->element(c)->elemType == FV_FO_TBL_TITLE)
                    return intOut(want, out, 1);
            return intOut(want, out, 0);
        }
        case FP_TextFrameFirstPgf: {
            for (Handle c = e->first; c; c = d->element(c)->next) {
                if (d->element(c)->elemType != FV_FO_TBL_TITLE)
                    continue;
                // The document is settled before any paragraph handle is read for the title.
                d->settle();
                Element *title = d->element(c);
                // When the title element is itself a paragraph, that paragraph's handle is the
                // answer.
                if (Pgf *p = d->pgf(title->pgf); p && p->elem == c)
                    return idOut(want, out, p->handle());
                // A title holding paragraph elements: its first one.
                for (Handle h = d->chainFirst(d->flowOfElement(c)); h;) {
                    // Walks the flow's paragraph chain from its start; the first paragraph that
                    // has the title among its element's ancestors is returned.
                    Pgf *q = d->pgf(h);
                    // The climb starts at the paragraph's own element, so a paragraph element
                    // lying directly under the title matches as well.
                    for (Element *x = d->element(q->elem); x; x = d->element(x->parent))
                        if (x->handle() == c)
                            return idOut(want, out, h);
                    h = q->next;
                }
            }
            // No title child, or a title with no paragraph in its flow, gives 0.
            return idOut(want, out, 0);
        }
        default: return Object::get(num, want, out);
        }
    }
    if (kind() == kRow) {
        switch (num) {
        case FP_RowNext: {
            // A row's parent is its heading, body or footing part, and that part's parent is the
            // table element; a row with no parent gives 0.
            Handle tbl = e->parent ? d->element(e->parent)->parent : 0;
            return idOut(want, out, objOf(d->rowBeside(tbl, element, true)));
        }
        case FP_RowTable: {
            Handle tbl = e->parent ? d->element(e->parent)->parent : 0;
            return idOut(want, out, objOf(tbl));
        }
        case FP_RowFirstCell: return idOut(want, out, objOf(e->first));
        case FP_RowType: {
            Element *part = d->element(e->parent);
            // A row that sits outside any part counts as a body row.
            int t = part ? part->elemType : FV_FO_TBL_BODY;
            return intOut(want, out, t == FV_FO_TBL_HEADING ? FV_ROW_HEADING
                                     : t == FV_FO_TBL_FOOTING ? FV_ROW_FOOTING : FV_ROW_BODY);
        }
        default: return Object::get(num, want, out);
        }
    }
    switch (num) {   // cells
    case FP_CellRow: return idOut(want, out, objOf(e->parent));
    case FP_CellNextInRow: return idOut(want, out, objOf(e->next));
    case FP_TextFrameFirstPgf:
        d->settle();
        // A cell's paragraphs are found by taking the paragraph chain of the cell element itself.
        return idOut(want, out, d->chainFirst(element));
    case FP_TextFrameLastPgf:
        d->settle();
        return idOut(want, out, d->chainLast(element));
    default: return Object::get(num, want, out);
    }
}

Status TablePart::set(int num, PType given, const Value &in)
{
    Document *d = findDocument(owner);
    // Only a table's title position is handled here; every other property, and any property once
    // the document is gone, goes to Object::set.
    if (kind() == kTable && num == FP_TblTitlePosition && d) {
        if (given != PType::Int)
            return Status::BadType;
        // Setting 0 removes every title child together with its subtree; a nonzero value is
        // accepted but adds no title.
        if (std::get<int64_t>(in) == 0) {
            Element *e = d->element(element);
            for (Handle c = e ? e->first : 0; c;) {
                // The next sibling is read before destroySubtree runs, so the walk does not depend
                // on c after it is destroyed.
                Handle n = d->element(c)->next;
                if (d->element(c)->elemType == FV_FO_TBL_TITLE)
                    d->destroySubtree(c);
                c = n;
            }
        }
        return Status::Ok;
    }
    return Object::set(num, given, in);
}

// ---------------------------------------------------------------------
// Table objects for table elements

void Document::ensureTableObjects(Handle elem)
{
    Element *e = element(elem);
    // An element that already has an object is left alone, so repeated calls never make a second
    // object for it.
    if (!e || e->object)
        return;
    Kind k;
    switch (e->elemType) {
    case FV_FO_TBL: k = kTable; break;
    case FV_FO_TBL_ROW: k = kRow; break;
    case FV_FO_TBL_CELL: k = kCell; break;
    // Markers, system variables, cross-references and footnotes get their objects from
    // ensureAnchorObject instead of a TablePart.
    case FV_FO_MARKER: case FV_FO_SYS_VAR: case FV_FO_XREF: case FV_FO_FOOTNOTE:
        ensureAnchorObject(elem);
        return;
    default: return;
    }
    TablePart &t = make<TablePart>(k);
    t.element = elem;
    e->object = t.handle();
}

Handle Document::tableAfter(Handle table)
{
    // Returns the table after this one in tablesInOrder; the last table, or a handle missing from
    // tableIndex_, gives 0.
    const std::vector<Handle> &list = tablesInOrder();
    auto it = tableIndex_.find(table);
    if (it == tableIndex_.end() || it->second + 1 >= list.size())
        return 0;
    return list[it->second + 1];
}

Handle Document::rowBeside(Handle tableElem, Handle row, bool forward) const
{
    // Rows stand in the heading, then the body, then the footing; a row
    // without a `row` steps from the table's first or last one.
    static const int kParts[] = {FV_FO_TBL_HEADING, FV_FO_TBL_BODY, FV_FO_TBL_FOOTING};
    Element *t = element(tableElem);
    if (!t)
        return 0;
    auto isRow = [&](Handle h) { return element(h)->elemType == FV_FO_TBL_ROW; };
    // The start index lies outside 0..2, so with no row every part type is searched from the
    // table's edge; the out-of-range first step is skipped below.
    int partIdx = forward ? -1 : 3;
    Handle partElem = 0;
    // Given a row, its later (or earlier) siblings in the same part are tried first.
    if (Element *r = element(row)) {
        for (Handle x = forward ? r->next : r->prev; x; x = forward ? element(x)->next : element(x)->prev)
            if (isRow(x))
                return x;
        partElem = r->parent;
        int pt = element(partElem)->elemType;
        // When the row's parent is not one of the three part types, partIdx keeps its start value
        // and the search covers all parts from the table's edge.
        for (int i = 0; i < 3; ++i)
            if (kParts[i] == pt)
                partIdx = i;
    }
    // The parts of a table come in that order; several of one type are
    // taken in their order.
    for (int i = partIdx; forward ? i < 3 : i >= 0; i += forward ? 1 : -1) {
        // Example: forward from the last row of a body part, i=1 resumes at the sibling after that
        // part, so a second body part is found next; if none holds a row, i=2 scans from the
        // table's first child for footing parts.
        bool samePart = partElem && i == partIdx;
        if (i < 0 || i > 2)
            continue;
        Handle start = samePart ? (forward ? element(partElem)->next : element(partElem)->prev)
                                : (forward ? t->first : t->last);
        for (Handle c = start; c; c = forward ? element(c)->next : element(c)->prev) {
            if (element(c)->elemType != kParts[i])
                continue;
            Element *pe = element(c);
            // A part that holds no rows is passed over and the search goes on.
            for (Handle x = forward ? pe->first : pe->last; x; x = forward ? element(x)->next : element(x)->prev)
                if (isRow(x))
                    return x;
        }
    }
    return 0;
}

std::vector<Handle> Document::tableRows(Handle tableElem) const
{
    // Collects the rows in heading, body, footing order, with several parts of one type taken in
    // child order; an unknown table gives an empty list.
    std::vector<Handle> rows;
    Element *t = element(tableElem);
    if (!t)
        return rows;
    for (int part : {FV_FO_TBL_HEADING, FV_FO_TBL_BODY, FV_FO_TBL_FOOTING})
        for (Handle c = t->first; c; c = element(c)->next)
            if (element(c)->elemType == part)
                for (Handle r = element(c)->first; r; r = element(r)->next)
                    if (element(r)->elemType == FV_FO_TBL_ROW)
                        rows.push_back(r);
    return rows;
}

} // namespace fmsim
