// table_edits.cpp -- tables made and changed by the API's table calls: a
// new table at a text location (in structured and unstructured flows),
// rows added beside a row or to the heading or footing, and rows deleted
// (never a table's last body row). See edits.h.
#include <algorithm>
#include <vector>

#include "platform/fapi_core.h"
#include "platform/fapi_elements.h"
#include "platform/sim/core/faults.h"
#include "platform/sim/model/documents.h"
#include "platform/sim/model/edits.h"
#include "platform/sim/model/tables.h"

namespace fmsim {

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

// Where a new table's element goes for a location in the paragraph: in a
// structured flow after the paragraph holding it, which anchors it; in an
// unstructured one at the location among the paragraph's runs (a cell's
// or title's paragraph holds none). False when it can go nowhere.
bool newTablePlace(Document &d, Pgf &p, Pos at, bool loose, Handle &parent, Handle &before)
{
    parent = before = 0;
    Element *pe = d.element(p.elem);
    if (loose) {
        TreePoint tp = p.holder ? d.insertionPlace(d.pointOfPos(at)) : TreePoint{};
        if (tp.parent && tp.parent == p.holder) {
            parent = tp.parent;
            before = tp.child;
        }
    } else if (pe && pe->parent) {
        parent = pe->parent;
        before = pe->next;
    } else if (!pe && !p.segs.empty() && !p.holder) {
        Element *leaf = d.element(p.segs.back().leaf);
        parent = leaf->parent;
        before = leaf->next;
    }
    return parent != 0;
}

} // namespace

int newTable(Document &d, const std::string &format, int cols, int bodyRows, int headingRows, int footingRows,
             const F_TextLocT &loc, Handle &made)
{
    made = 0;
    // A name the document has no table format of gives its default.
    NamedObject *fmt = d.namedByName(FO_TblFmt, format);
    if (!fmt)
        fmt = defaultTableFormat(d);
    Pos at = d.posOfTextLoc(loc);
    Pgf *p = d.pgf(at.pgf);
    Flow *f = p ? d.flow(p->flow) : nullptr;
    if (!f)
        return FE_BadParameter;
    // An unstructured flow's table is made of hidden elements.
    const bool loose = !f->root;
    auto defOf = [&](int type) { return loose ? d.anchorDef(type) : defOfType(d, type); };
    Handle parent, before;
    if (!newTablePlace(d, *p, at, loose, parent, before))
        return FE_BadParameter;
    Handle tblDef = defOf(FV_FO_TBL), bodyDef = defOf(FV_FO_TBL_BODY);
    Handle rowDef = defOf(FV_FO_TBL_ROW), cellDef = defOf(FV_FO_TBL_CELL);
    if (!tblDef || !bodyDef || !rowDef || !cellDef || (headingRows && !defOf(FV_FO_TBL_HEADING)) ||
        (footingRows && !defOf(FV_FO_TBL_FOOTING)))
        return FE_BadParameter;
    if (takeFault(*Session::current(), Fault::NewTable))
        return FE_SystemError;
    int64_t titleAt = fmt ? fmt->storedInt(FP_TblTitlePosition, FV_TBL_TITLE_ABOVE) : FV_TBL_NO_TITLE;
    Handle titleDef = defOf(FV_FO_TBL_TITLE);
    // Built detached, then put in place in one edit.
    Element &te = d.newElement(tblDef);
    Handle tbl = te.handle();
    auto *table = static_cast<TablePart *>(Session::current()->store().find(te.object));
    if (fmt)
        table->store(FP_TblTag, fmt->name);
    if (titleAt != FV_TBL_NO_TITLE && titleDef) {
        d.appendChild(tbl, d.newElement(titleDef).handle());
        table->store(FP_TblTitlePosition, titleAt);
    }
    std::vector<Handle> cells(size_t(cols), cellDef);
    auto addPart = [&](int type, int rows) {
        if (!rows)
            return;
        Handle part = d.newElement(defOf(type)).handle();
        for (int i = 0; i < rows; ++i)
            d.appendChild(part, newRow(d, rowDef, cells));
        d.appendChild(tbl, part);
    };
    addPart(FV_FO_TBL_HEADING, headingRows);
    addPart(FV_FO_TBL_BODY, bodyRows);
    addPart(FV_FO_TBL_FOOTING, footingRows);
    d.insertBefore(parent, before, tbl);
    made = table->handle();
    return FE_Success;
}

int addRows(Document &d, Handle rowElem, int position, int count)
{
    Element *re = d.element(rowElem);
    Element *part = re ? d.element(re->parent) : nullptr;
    Element *te = part ? d.element(part->parent) : nullptr;
    if (!te || te->elemType != FV_FO_TBL)
        return FE_BadParameter;
    Handle tableElem = te->handle();
    bool atEnd = position == FV_Heading || position == FV_Footing;
    int partType = position == FV_Heading ? FV_FO_TBL_HEADING : FV_FO_TBL_FOOTING;
    if (atEnd && !tablePartOf(d, tableElem, partType) && !partDefOf(d, tableElem, partType))
        return FE_BadParameter;
    if (takeFault(*Session::current(), Fault::AddRows))
        return FE_SystemError;
    std::vector<Handle> cellDefs = cellDefsLike(d, tableElem, rowElem, tableColumns(d, tableElem));
    Handle rowDef = re->def;
    if (atEnd) {
        // At the end of the table's heading or footing.
        Handle into = partFor(d, tableElem, partType);
        for (int i = 0; i < count; ++i)
            d.appendChild(into, newRow(d, rowDef, cellDefs));
        return FE_Success;
    }
    for (int i = 0; i < count; ++i) {
        Handle nh = newRow(d, rowDef, cellDefs);
        Element *ref = d.element(rowElem);
        d.insertBefore(ref->parent, position == FV_Above ? rowElem : ref->next, nh);
    }
    return FE_Success;
}

int deleteRows(Document &d, Handle tableElem, Handle rowElem, int count)
{
    std::vector<Handle> rows = d.tableRows(tableElem);
    auto it = std::find(rows.begin(), rows.end(), rowElem);
    if (it == rows.end())
        return FE_BadParameter;
    if (takeFault(*Session::current(), Fault::DeleteRows))
        return FE_SystemError;
    std::vector<Handle> doomed;
    for (int i = 0; i < count && it != rows.end(); ++i, ++it)
        doomed.push_back(*it);
    // A table keeps a body row: deleting them all deletes none.
    if (!gridKeepsWithout(d, doomed))
        return FE_BadParameter;
    for (Handle row : doomed)
        d.destroySubtree(row);
    return FE_Success;
}

} // namespace fmsim
