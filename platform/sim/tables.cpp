// tables.cpp -- the objects behind tables, rows and cells (and markers,
// variables and cross-references): made with their elements, their
// properties computed from the element tree.
#include "platform/sim/tables.h"

#include "platform/fapi_elements.h"
#include "platform/sim/documents.h"
#include "platform/sim/model_props.h"

namespace fmsim {

Status TablePart::get(int num, PType want, Value &out) const
{
    Document *d = findDocument(owner);
    Element *e = d ? d->element(element) : nullptr;
    if (!e)
        return Object::get(num, want, out);
    auto objOf = [&](Handle elem) -> Handle {
        Element *x = d->element(elem);
        return x ? x->object : 0;
    };
    if (num == FP_ObjElement)
        return idOut(want, out, element);
    if (kind() == kMarker || kind() == kVariable || kind() == kXRef)
        return Object::get(num, want, out);
    if (kind() == kTable) {
        std::vector<Handle> rows = d->tableRows(element);
        switch (num) {
        case FP_TblFirstRow: return idOut(want, out, rows.empty() ? 0 : objOf(rows.front()));
        case FP_TblLastRow: return idOut(want, out, rows.empty() ? 0 : objOf(rows.back()));
        case FP_TblNextInDoc: {
            d->layout();
            return idOut(want, out, afterIn(d->tables, handle()));
        }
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
                for (const PgfInfo &p : d->layout().pgfs)
                    if (p.elem == c)
                        return idOut(want, out, p.pgf);
            }
            return idOut(want, out, 0);
        }
        default: return Object::get(num, want, out);
        }
    }
    if (kind() == kRow) {
        switch (num) {
        case FP_RowNext: {
            Handle tbl = e->parent ? d->element(e->parent)->parent : 0;
            std::vector<Handle> rows = d->tableRows(tbl);
            return idOut(want, out, objOf(afterIn(rows, element)));
        }
        case FP_RowTable: {
            Handle tbl = e->parent ? d->element(e->parent)->parent : 0;
            return idOut(want, out, objOf(tbl));
        }
        case FP_RowFirstCell: return idOut(want, out, objOf(e->first));
        case FP_RowType: {
            Element *part = d->element(e->parent);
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
    case FP_TextFrameLastPgf: {
        Handle found = 0;
        for (const PgfInfo &p : d->layout().pgfs) {
            if (p.cellElem != element)
                continue;
            found = p.pgf;
            if (num == FP_TextFrameFirstPgf)
                break;
        }
        return idOut(want, out, found);
    }
    default: return Object::get(num, want, out);
    }
}

Status TablePart::set(int num, PType given, const Value &in)
{
    Document *d = findDocument(owner);
    if (kind() == kTable && num == FP_TblTitlePosition && d) {
        if (given != PType::Int)
            return Status::BadType;
        if (std::get<int64_t>(in) == 0) {
            Element *e = d->element(element);
            for (Handle c = e ? e->first : 0; c;) {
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
    if (!e || e->object)
        return;
    Kind k;
    switch (e->elemType) {
    case FV_FO_TBL: k = kTable; break;
    case FV_FO_TBL_ROW: k = kRow; break;
    case FV_FO_TBL_CELL: k = kCell; break;
    case FV_FO_MARKER: k = kMarker; break;
    case FV_FO_SYS_VAR: k = kVariable; break;
    case FV_FO_XREF: k = kXRef; break;
    default: return;
    }
    TablePart &t = make<TablePart>(k);
    t.element = elem;
    e->object = t.handle();
}

std::vector<Handle> Document::tableRows(Handle tableElem) const
{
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
