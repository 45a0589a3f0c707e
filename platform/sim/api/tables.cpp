// tables.cpp -- the API calls over tables: a new table at a text
// location (in structured and unstructured flows), adding rows beside a
// row or to the heading or footing, and deleting rows of a table (never
// its last body row);
// failures set FA_errno here.
#include <algorithm>

#include "platform/fapi_core.h"
#include "platform/fapi_elements.h"
#include "platform/sim/api/doc_args.h"
#include "platform/sim/core/c_records.h"
#include "platform/sim/core/call_counts.h"
#include "platform/sim/model/documents.h"

using namespace fmsim;

namespace {

// A new row element of `rowDef` with one cell per definition.
Handle newRow(Document &d, Handle rowDef, const std::vector<Handle> &cellDefs)
{
    Handle row = d.newElement(rowDef).handle();
    for (Handle c : cellDefs)
        d.appendChild(row, d.newElement(c).handle());
    return row;
}

// The cell definitions of a new row like `like`: its cells', one per
// column of the table (the last one's for columns it lacks).
std::vector<Handle> cellDefsLike(Document &d, Handle tableElem, Handle like, int columns)
{
    std::vector<Handle> defs;
    for (Handle c = d.element(like)->first; c; c = d.element(c)->next)
        defs.push_back(d.element(c)->def);
    Handle pad = defs.empty() ? partDefOf(d, tableElem, FV_FO_TBL_CELL) : defs.back();
    while (int(defs.size()) < columns)
        defs.push_back(pad);
    return defs;
}

// The heading or footing part of a table element, made where FrameMaker
// puts it (the heading before the body, the footing last) when the table
// has none; 0 when the catalog has no definition for it.
Handle partFor(Document &d, Handle tableElem, int partType)
{
    if (Handle part = tablePartOf(d, tableElem, partType))
        return part;
    Handle def = partDefOf(d, tableElem, partType);
    if (!def)
        return 0;
    Handle part = d.newElement(def).handle();
    Handle before = 0;
    if (partType == FV_FO_TBL_HEADING)
        for (Handle c = d.element(tableElem)->first; c && !before; c = d.element(c)->next)
            if (d.element(c)->elemType != FV_FO_TBL_TITLE)
                before = c;
    d.insertBefore(tableElem, before, part);
    return part;
}

// The table format a new table takes when it names none the document
// has: "Format A" when there is one (as in a new document's catalog), else
// the catalog's first; none for a catalog without table formats.
NamedObject *defaultTableFormat(Document &d)
{
    if (NamedObject *a = d.namedByName(FO_TblFmt, "Format A"))
        return a;
    for (Handle h : d.named[FO_TblFmt])
        if (auto *f = dynamic_cast<NamedObject *>(Session::current()->store().find(h)))
            return f;
    return nullptr;
}

} // namespace

extern "C" {

// ---- Tables -------------------------------------------------------------

F_ObjHandleT F_ApiNewTable(F_ObjHandleT docId, ConStringT format, IntT numCols, IntT numBodyRows,
                           IntT numHeadingRows, IntT numFootingRows, F_TextLocT *textLoc)
{
    FMSIM_COUNT_CALL();
    return guardHandles([&]() -> F_ObjHandleT {
        Document *d = docArg(docId);
        if (!d)
            return 0;
        if (numCols < 1 || numBodyRows < 1 || numHeadingRows < 0 || numFootingRows < 0 || !textLoc ||
            numCols > 1000 || numBodyRows > 100000 || numHeadingRows > 100000 || numFootingRows > 100000) {
            fail(FE_BadParameter);
            return 0;
        }
        // A name the document has no table format of gives its default.
        NamedObject *fmt = d->namedByName(FO_TblFmt, str(format));
        if (!fmt)
            fmt = defaultTableFormat(*d);
        Pos at = d->posOfTextLoc(*textLoc);
        Pgf *p = d->pgf(at.pgf);
        Flow *f = p ? d->flow(p->flow) : nullptr;
        if (!f) {
            fail(FE_BadParameter);
            return 0;
        }
        // In a structured flow the table element goes after the paragraph
        // holding the location, which anchors it. In an unstructured one
        // it stands at the location among the paragraph's runs, made of
        // hidden elements; a cell's or title's paragraph holds none.
        Element *pe = d->element(p->elem);
        Handle parent = 0, before = 0;
        const bool loose = !f->root;
        auto defOf = [&](int type) { return loose ? d->anchorDef(type) : defOfType(*d, type); };
        if (loose) {
            TreePoint tp = p->holder ? d->insertionPlace(d->pointOfPos(at)) : TreePoint{};
            if (tp.parent && tp.parent == p->holder) {
                parent = tp.parent;
                before = tp.child;
            }
        } else if (pe && pe->parent) {
            parent = pe->parent;
            before = pe->next;
        } else if (!pe && !p->segs.empty() && !p->holder) {
            Element *leaf = d->element(p->segs.back().leaf);
            parent = leaf->parent;
            before = leaf->next;
        }
        if (!parent) {
            fail(FE_BadParameter);
            return 0;
        }
        Handle tblDef = defOf(FV_FO_TBL), bodyDef = defOf(FV_FO_TBL_BODY);
        Handle rowDef = defOf(FV_FO_TBL_ROW), cellDef = defOf(FV_FO_TBL_CELL);
        if (!tblDef || !bodyDef || !rowDef || !cellDef || (numHeadingRows && !defOf(FV_FO_TBL_HEADING)) ||
            (numFootingRows && !defOf(FV_FO_TBL_FOOTING))) {
            fail(FE_BadParameter);
            return 0;
        }
        if (takeFault(*Session::current(), Fault::NewTable)) {
            fail(FE_Fault);
            return 0;
        }
        int64_t titleAt = fmt ? fmt->storedInt(FP_TblTitlePosition, FV_TITLE_ABOVE) : FV_TITLE_NONE;
        Handle titleDef = defOf(FV_FO_TBL_TITLE);
        // Built detached, then put in place in one edit.
        Element &te = d->newElement(tblDef);
        Handle tbl = te.handle();
        auto *table = static_cast<TablePart *>(Session::current()->store().find(te.object));
        if (fmt)
            table->store(FP_TblFormatTag, fmt->name);
        if (titleAt != FV_TITLE_NONE && titleDef) {
            d->appendChild(tbl, d->newElement(titleDef).handle());
            table->store(FP_TblTitlePosition, titleAt);
        }
        std::vector<Handle> cells(size_t(numCols), cellDef);
        auto addPart = [&](int type, IntT rows) {
            if (!rows)
                return;
            Handle part = d->newElement(defOf(type)).handle();
            for (IntT i = 0; i < rows; ++i)
                d->appendChild(part, newRow(*d, rowDef, cells));
            d->appendChild(tbl, part);
        };
        addPart(FV_FO_TBL_HEADING, numHeadingRows);
        addPart(FV_FO_TBL_BODY, numBodyRows);
        addPart(FV_FO_TBL_FOOTING, numFootingRows);
        d->insertBefore(parent, before, tbl);
        return table->handle();
    }, F_ObjHandleT(0));
}

// ---- Rows ---------------------------------------------------------------

IntT F_ApiAddRows(F_ObjHandleT docId, F_ObjHandleT refRowId, IntT position, IntT numRows)
{
    FMSIM_COUNT_CALL();
    return guardHandles([&]() {
        Document *d = docArg(docId);
        if (!d)
            return FE_BadDocId;
        Object *o = Session::current()->store().find(refRowId);
        if (!o || o->kind() != kRow || !d->owned.count(refRowId) || numRows <= 0 || numRows > 100000 ||
            (position != FV_Above && position != FV_Below && position != FV_Heading && position != FV_Footing))
            return failWith(FE_BadParameter);
        Handle rowElem = static_cast<TablePart *>(o)->element;
        Element *re = d->element(rowElem);
        Element *part = re ? d->element(re->parent) : nullptr;
        Element *te = part ? d->element(part->parent) : nullptr;
        if (!te || te->elemType != FV_FO_TBL)
            return failWith(FE_BadParameter);
        Handle tableElem = te->handle();
        int partType = position == FV_Heading ? FV_FO_TBL_HEADING : FV_FO_TBL_FOOTING;
        if ((position == FV_Heading || position == FV_Footing) && !tablePartOf(*d, tableElem, partType) &&
            !partDefOf(*d, tableElem, partType))
            return failWith(FE_BadParameter);
        if (takeFault(*Session::current(), Fault::AddRows))
            return failWith(FE_Fault);
        std::vector<Handle> cellDefs = cellDefsLike(*d, tableElem, rowElem, tableColumns(*d, tableElem));
        Handle rowDef = re->def;
        if (position == FV_Heading || position == FV_Footing) {
            // At the end of the table's heading or footing.
            Handle into = partFor(*d, tableElem, partType);
            for (IntT i = 0; i < numRows; ++i)
                d->appendChild(into, newRow(*d, rowDef, cellDefs));
            return FE_Success;
        }
        for (IntT i = 0; i < numRows; ++i) {
            Handle nh = newRow(*d, rowDef, cellDefs);
            Element *ref = d->element(rowElem);
            d->insertBefore(ref->parent, position == FV_Above ? rowElem : ref->next, nh);
        }
        return FE_Success;
    }, IntT(FE_SystemError));
}

IntT F_ApiDeleteRows(F_ObjHandleT docId, F_ObjHandleT tableId, F_ObjHandleT refRowId, IntT numRows)
{
    FMSIM_COUNT_CALL();
    Document *d = docArg(docId);
    if (!d)
        return FE_BadDocId;
    Session *s = Session::current();
    Object *t = s->store().find(tableId);
    Object *r = s->store().find(refRowId);
    if (!t || t->kind() != kTable || !r || r->kind() != kRow || !d->owned.count(tableId) || numRows <= 0)
        return failWith(FE_BadParameter);
    std::vector<Handle> rows = d->tableRows(static_cast<TablePart *>(t)->element);
    Handle start = static_cast<TablePart *>(r)->element;
    auto it = std::find(rows.begin(), rows.end(), start);
    if (it == rows.end())
        return failWith(FE_BadParameter);
    if (takeFault(*s, Fault::DeleteRows))
        return failWith(FE_Fault);
    std::vector<Handle> doomed;
    for (IntT i = 0; i < numRows && it != rows.end(); ++i, ++it)
        doomed.push_back(*it);
    // A table keeps a body row: deleting them all deletes none.
    if (!gridKeepsWithout(*d, doomed))
        return failWith(FE_BadParameter);
    for (Handle row : doomed)
        d->destroySubtree(row);
    return FE_Success;
}

} // extern "C"
