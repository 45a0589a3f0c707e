// tables.cpp -- the objects behind tables, rows and cells: made with
// their elements, their properties computed from the element tree; a
// table's anchor in the text, and the cell selection tied to the element
// selection.
#include "platform/sim/model/tables.h"

#include <algorithm>
#include <set>

#include "platform/fapi_elements.h"
#include "platform/sim/model/documents.h"
#include "platform/sim/model/model_props.h"
#include "platform/sim/model/paragraph_rules.h"

namespace fmsim {

namespace {

// The condition formats of a row, stored by the conditions' own code.
constexpr int kRowConditions = 1150;

// The order in which rows are counted: heading, then body, then footing. tableRows and rowBeside
// both walk it, so row numbers in a cell selection follow this order, not the order of the parts
// among the table's children.
const int kRowParts[] = {FV_FO_TBL_HEADING, FV_FO_TBL_BODY, FV_FO_TBL_FOOTING};

// The part types that hold rows; a table's title is not one of them.
bool isRowPart(int elemType)
{
    return elemType == FV_FO_TBL_HEADING || elemType == FV_FO_TBL_BODY || elemType == FV_FO_TBL_FOOTING;
}

// The table element a row element stands in, or 0.
Handle tableOfRow(const Document &d, Handle rowElem)
{
    // Climbs exactly two levels, row to part to table, and checks only that the grandparent is a
    // table element.
    Element *r = d.element(rowElem);
    Element *part = r ? d.element(r->parent) : nullptr;
    Element *t = part ? d.element(part->parent) : nullptr;
    return t && t->elemType == FV_FO_TBL ? t->handle() : 0;
}

// Zero-based: n = 2 gives the third child. Gives 0 when the parent has too few children; a
// negative n gives the first.
Handle nthChild(const Document &d, Handle parent, int n)
{
    Element *p = d.element(parent);
    Handle c = p ? p->first : 0;
    for (; c && n > 0; --n)
        c = d.element(c)->next;
    return c;
}

// All three fields must match; cellSelection uses this to tell whether the element selection moved
// since a cell selection was worked out from it.
bool sameLoc(const F_ElementLocT &a, const F_ElementLocT &b)
{
    return a.parentId == b.parentId && a.childId == b.childId && a.offset == b.offset;
}

bool sameRange(const F_ElementRangeT &a, const F_ElementRangeT &b)
{
    return sameLoc(a.beg, b.beg) && sameLoc(a.end, b.end);
}

} // namespace

// ---------------------------------------------------------------------
// Parts, columns, the anchor

Handle tablePartOf(const Document &d, Handle tableElem, int elemType)
{
    // Gives the first direct child of that type; later children of the same type are not looked
    // at. An unknown table gives 0.
    Element *t = d.element(tableElem);
    for (Handle c = t ? t->first : 0; c; c = d.element(c)->next)
        if (d.element(c)->elemType == elemType)
            return c;
    return 0;
}

// Counts every child of each row, not only cells, and keeps the widest row: rows with 3, 4 and 2
// children give 4. A table without rows gives 0.
int tableColumns(const Document &d, Handle tableElem)
{
    int most = 0;
    for (Handle r : d.tableRows(tableElem)) {
        int n = 0;
        for (Handle c = d.element(r)->first; c; c = d.element(c)->next)
            ++n;
        most = std::max(most, n);
    }
    return most;
}

// Zero-based, by counting earlier siblings: the third cell of a row gives 2. An unknown cell also
// gives 0, like a first cell.
int columnOf(const Document &d, Handle cellElem)
{
    int n = 0;
    Element *c = d.element(cellElem);
    for (Handle x = c ? c->prev : 0; x; x = d.element(x)->prev)
        ++n;
    return n;
}

// A table whose parent element has a holder, which is where newTable puts a table made in an
// unstructured flow.
bool isLooseTable(const Document &d, Handle tableElem)
{
    Element *t = d.element(tableElem);
    Element *p = t ? d.element(t->parent) : nullptr;
    return t && t->elemType == FV_FO_TBL && p && p->holder;
}

// Loose tables take their part definitions from the anchor definitions, structured ones from the
// element catalog.
Handle partDefOf(Document &d, Handle tableElem, int elemType)
{
    return isLooseTable(d, tableElem) ? d.anchorDef(elemType) : defOfType(d, elemType);
}

Pos tableAnchor(Document &d, Handle tableElem)
{
    // Settles the document before any paragraph or chain is read, as FP_FirstPgf and FP_LastPgf
    // also do.
    d.settle();
    Element *t = d.element(tableElem);
    Handle fh = t ? d.flowOfElement(tableElem) : 0;
    if (!fh)
        return Pos{};
    // A loose table's place is an anchor recorded in its parent's paragraph. No matching anchor
    // gives an empty Pos.
    if (isLooseTable(d, tableElem)) {
        Pgf *p = livePgf(d, d.element(t->parent)->pgf);
        for (const AnchorAt &a : p ? p->anchors : std::vector<AnchorAt>{})
            if (a.elem == tableElem)
                return Pos{p->handle(), a.off};
        return Pos{};
    }
    // A table inside a cell is looked for in that cell's paragraph chain. It is anchored at the
    // end of the paragraph before it: offset = that paragraph's length.
    Handle context = d.cellOf(t->parent);
    if (Handle before = pgfBefore(d, tableElem, fh, false, context)) {
        Pgf *p = d.pgf(before);
        return Pos{before, p ? p->len : 0};
    }
    // First in its chain: the chain's first paragraph comes after it.
    Handle after = d.chainFirst(chainKey(fh, context));
    return after ? Pos{after, 0} : Pos{};
}

// Checks every table of the document and keeps those anchored in `pgf`. Each check settles the
// document, so the cost grows with the number of tables. A zero `pgf` gives nothing.
std::vector<std::pair<int, Handle>> tableAnchorsIn(Document &d, Handle pgf)
{
    std::vector<std::pair<int, Handle>> out;
    std::vector<Handle> tables = d.tablesInOrder();
    for (Handle tbl : tables) {
        auto *tp = static_cast<TablePart *>(Session::current()->store().find(tbl));
        Pos at = tp ? tableAnchor(d, tp->element) : Pos{};
        if (at.pgf == pgf && pgf)
            out.push_back({at.off, tbl});
    }
    // Sorted by offset. The sort is stable, so tables at one offset keep the order of
    // tablesInOrder.
    std::stable_sort(out.begin(), out.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    return out;
}

// ---------------------------------------------------------------------
// The grid

GridChild gridChildOf(const Document &d, Handle elem)
{
    // An element without a definition counts as text. For a row, only children of cell type are
    // counted as its cells.
    Element *e = d.element(elem);
    if (!e || !e->def)
        return GridChild{kGridText, 0};
    int cells = 0;
    if (e->elemType == FV_FO_TBL_ROW)
        for (Handle c = e->first; c; c = d.element(c)->next)
            cells += d.element(c)->elemType == FV_FO_TBL_CELL;
    return GridChild{e->elemType, cells};
}

// Empty kids or an unknown parent are accepted. Nothing is accepted into a row. Under a table's
// row part, every kid must be a row whose cell count equals the table's columns: a 3-column table
// takes a row of 3 cells and refuses one of 2.
bool gridTakes(const Document &d, Handle parent, const std::vector<GridChild> &kids)
{
    Element *p = d.element(parent);
    if (!p || kids.empty())
        return true;
    if (p->elemType == FV_FO_TBL_ROW)
        return false;
    Element *t = isRowPart(p->elemType) ? d.element(p->parent) : nullptr;
    if (!t || t->elemType != FV_FO_TBL)
        return true;
    int columns = tableColumns(d, t->handle());
    return std::all_of(kids.begin(), kids.end(), [&](const GridChild &k) {
        return k.elemType == FV_FO_TBL_ROW && k.cells == columns;
    });
}

// True when deleting all of `gone` leaves each table's grid whole. A handle counts as going when
// it or any ancestor is in the set, so deleting a table also covers its rows.
bool gridKeepsWithout(const Document &d, const std::vector<Handle> &gone)
{
    std::set<Handle> going(gone.begin(), gone.end());
    auto goes = [&](Handle h) {
        for (Element *x = d.element(h); x; x = d.element(x->parent))
            if (going.count(x->handle()))
                return true;
        return false;
    };
    // Rows and row parts only mark their table here; whether that table keeps a body row is
    // checked after all of `gone` is known.
    std::set<Handle> tables;     // tables that lose rows or parts
    for (Handle h : gone) {
        Element *e = d.element(h);
        if (!e || !e->def)
            continue;
        if (e->elemType == FV_FO_TBL_CELL) {
            Element *row = d.element(e->parent);
            // A cell may go only with its row; otherwise the row would be left narrower than its
            // table.
            if (row && row->elemType == FV_FO_TBL_ROW && !goes(row->handle()))
                return false;
        } else if (e->elemType == FV_FO_TBL_ROW) {
            if (Handle t = tableOfRow(d, h))
                tables.insert(t);
        } else if (isRowPart(e->elemType)) {
            Element *t = d.element(e->parent);
            if (t && t->elemType == FV_FO_TBL)
                tables.insert(t->handle());
        }
    }
    // A table that stays keeps a body row; the first one left is enough.
    for (Handle t : tables) {
        // A table that goes itself needs no body row.
        if (goes(t))
            continue;
        bool bodyRowLeft = false;
        for (Handle part = d.element(t)->first; part && !bodyRowLeft; part = d.element(part)->next)
            if (d.element(part)->elemType == FV_FO_TBL_BODY && !going.count(part))
                for (Handle r = d.element(part)->first; r && !bodyRowLeft; r = d.element(r)->next)
                    bodyRowLeft = d.element(r)->elemType == FV_FO_TBL_ROW && !going.count(r);
        if (!bodyRowLeft)
            return false;
    }
    return true;
}

// Table, row parts, rows and cells; the title is not included.
bool isGridFrame(int elemType)
{
    return elemType == FV_FO_TBL || isRowPart(elemType) || elemType == FV_FO_TBL_ROW ||
           elemType == FV_FO_TBL_CELL;
}

// ---------------------------------------------------------------------
// The cell selection

namespace {

// Works out a cell rectangle from the element selection. madeWith always records the selection
// used, even when no table results, so cellSelection does not work it out again until the
// selection changes.
CellSelection fromElementSelection(Document &d)
{
    CellSelection cs;
    cs.madeWith = d.selection;
    const F_ElementRangeT &s = d.selection;
    // Only a run of whole siblings qualifies: one parent, a start child, start and end not the
    // same, and both offsets zero.
    if (s.beg.parentId != s.end.parentId || !s.beg.childId || s.beg.childId == s.end.childId ||
        s.beg.offset || s.end.offset)
        return cs;
    Element *par = d.element(s.beg.parentId);
    if (!par || !par->def)
        return cs;
    std::vector<Handle> run;
    Handle c = s.beg.childId;
    // Steps forward from the start. An end childId of 0 means the end of the parent, where `c`
    // becomes 0 and matches it.
    for (; c && c != s.end.childId; c = d.element(c)->next)
        run.push_back(c);
    // Walking off the end without meeting the end child means the end stands before the start.
    if (c != s.end.childId || run.empty())
        return cs;      // the end stands before the start
    auto allOfType = [&](int type) {
        return std::all_of(run.begin(), run.end(), [&](Handle h) { return d.element(h)->elemType == type; });
    };
    Handle tableElem = 0;
    std::vector<Handle> rows;      // the rows selected whole
    // Three shapes: cells of one row; whole rows of one part; whole parts of the table, which
    // select every row in them.
    if (par->elemType == FV_FO_TBL_ROW && allOfType(FV_FO_TBL_CELL)) {
        tableElem = tableOfRow(d, par->handle());
        rows.push_back(par->handle());
    } else if (isRowPart(par->elemType) && allOfType(FV_FO_TBL_ROW)) {
        Element *t = d.element(par->parent);
        tableElem = t && t->elemType == FV_FO_TBL ? t->handle() : 0;
        rows = run;
    } else if (par->elemType == FV_FO_TBL &&
               std::all_of(run.begin(), run.end(), [&](Handle h) { return isRowPart(d.element(h)->elemType); })) {
        tableElem = par->handle();
        for (Handle p : run)
            for (Handle r = d.element(p)->first; r; r = d.element(r)->next)
                if (d.element(r)->elemType == FV_FO_TBL_ROW)
                    rows.push_back(r);
    }
    Element *te = d.element(tableElem);
    if (!te || !te->object || rows.empty())
        return cs;
    std::vector<Handle> all = d.tableRows(tableElem);
    // lo starts past the last index and hi at -1, so rows not found in tableRows leave them alone;
    // if none is found, hi stays -1.
    int lo = int(all.size()), hi = -1;
    for (Handle r : rows) {
        int i = int(std::find(all.begin(), all.end(), r) - all.begin());
        if (i < int(all.size())) {
            lo = std::min(lo, i);
            hi = std::max(hi, i);
        }
    }
    if (hi < 0)
        return cs;
    cs.table = te->object;
    cs.top = lo;
    cs.bottom = hi;
    // Cells of one row span from the first run cell's column to the last's. Whole rows span all
    // columns: 0 to 3 for a 4-column table.
    if (par->elemType == FV_FO_TBL_ROW) {
        cs.left = columnOf(d, run.front());
        cs.right = columnOf(d, run.back());
    } else {
        cs.left = 0;
        cs.right = std::max(0, tableColumns(d, tableElem) - 1);
    }
    return cs;
}

} // namespace

// Cached in d.cellSel. It is worked out again when its table object is gone, no longer owned, or
// without its element, or when the element selection differs from madeWith. selectCells across
// several rows stores the empty selection it sets, so the cached rectangle survives.
const CellSelection &cellSelection(Document &d)
{
    CellSelection &cs = d.cellSel;
    auto *t = cs.table ? Session::current()->store().findAs<TablePart>(cs.table, kTable) : nullptr;
    bool stale = cs.table && (!t || !d.owned.count(cs.table) || !d.element(t->element));
    if (stale || !sameRange(cs.madeWith, d.selection))
        cs = fromElementSelection(d);
    return cs;
}

// Refuses a table object this document does not own or one without its element. The sides are
// zero-based and inclusive: with 3 rows and 4 columns, top 0..bottom 2 and left 0..right 3 is the
// largest rectangle.
bool selectCells(Document &d, Handle table, int top, int bottom, int left, int right)
{
    auto *t = Session::current()->store().findAs<TablePart>(table, kTable);
    if (!t || !d.owned.count(table) || !d.element(t->element))
        return false;
    std::vector<Handle> rows = d.tableRows(t->element);
    int cols = tableColumns(d, t->element);
    if (top < 0 || top > bottom || bottom >= int(rows.size()) || left < 0 || left > right || right >= cols)
        return false;
    // The element selection names cells of one row as their run; cells of
    // several rows are the table selection alone, with the element
    // selection empty (where the plug-in looks for them).
    F_ElementRangeT sel{};
    Handle row = rows[size_t(top)];
    if (top == bottom) {
        // The run ends at the sibling after the right cell; that is 0 when it is the row's last
        // cell, meaning the end of the row.
        Handle c1 = nthChild(d, row, left), c2 = nthChild(d, row, right);
        if (c1 && c2)
            sel = {{row, c1, 0}, {row, d.element(c2)->next, 0}};
    }
    d.selection = sel;
    d.selEndPast = 0;
    d.cellSel = CellSelection{table, top, bottom, left, right, sel};
    // Selecting cells drops any graphics selection.
    deselectGraphics(d);
    return true;
}

// FP_SelectedTbl of 0 clears the cell selection; a nonzero value must be a table owned by this
// document. Naming another table starts a fresh selection of it. The sides are then set one call
// at a time.
Status setCellSelectionProp(Document &d, Handle table, int num, int64_t v)
{
    CellSelection cs = cellSelection(d);
    const CellSelection before = cs;
    if (num == FP_SelectedTbl) {
        if (!v) {
            d.cellSel = CellSelection{};
            d.cellSel.madeWith = d.selection;
            return Status::Ok;
        }
        auto *t = Session::current()->store().findAs<TablePart>(Handle(v), kTable);
        if (!t || !d.owned.count(Handle(v)))
            return Status::BadValue;
        table = Handle(v);
    }
    if (cs.table != table) {
        cs = CellSelection{};
        cs.table = table;
        cs.madeWith = d.selection;
    }
    if (num != FP_SelectedTbl) {
        // Accepts from -1 up to the largest 32-bit int. A negative side keeps the rectangle from
        // being applied below.
        if (v < -1 || v > 0x7fffffff)
            return Status::BadValue;
        // Any other property number lands on the right column; only the four side properties reach
        // here.
        int &field = num == FP_TopRowSelection ? cs.top : num == FP_BottomRowSelection ? cs.bottom
                   : num == FP_LeftColNum ? cs.left : cs.right;
        field = int(v);
    }
    d.cellSel = cs;
    // The rectangle takes effect once all four sides are given; one that
    // does not lie in the table is refused, leaving the selection as it was.
    if (cs.top >= 0 && cs.bottom >= 0 && cs.left >= 0 && cs.right >= 0 &&
        !selectCells(d, cs.table, cs.top, cs.bottom, cs.left, cs.right)) {
        // The stored selection before this call is put back, so a refused side leaves nothing
        // half-set.
        d.cellSel = before;
        return Status::BadValue;
    }
    return Status::Ok;
}

// ---------------------------------------------------------------------
// Properties

namespace {

bool rowShown(const Document &d, const Object &row)
{
    // Conditions are stored as a list of handles. A row without any is shown.
    const Value *v = row.stored(kRowConditions);
    if (!v || !std::holds_alternative<std::vector<int32_t>>(*v) || std::get<std::vector<int32_t>>(*v).empty())
        return true;
    // Conditional text shows while any of its conditions is shown.
    for (int32_t h : std::get<std::vector<int32_t>>(*v)) {
        Object *c = Session::current()->store().find(Handle(h));
        // Conditions not owned by this document, or gone from the store, do not count; a row whose
        // conditions all fail this test is hidden.
        if (c && d.owned.count(Handle(h)) && c->storedInt(FP_CondFmtIsShown, 1))
            return true;
    }
    return false;
}

// A ruling format of the document, or 0 (one deleted since it was set).
Handle liveRuling(const Document &d, int64_t h)
{
    // Zero, anything that is not a ruling format, and anything this document does not own all give
    // 0.
    Object *o = h ? Session::current()->store().find(Handle(h)) : nullptr;
    return o && o->kind() == kRulingFmt && d.owned.count(Handle(h)) ? Handle(h) : 0;
}

} // namespace

Status TablePart::get(int num, PType want, Value &out) const
{
    Document *d = findDocument(owner);
    Element *e = d ? d->element(element) : nullptr;
    // A part whose element is gone falls back to its stored values.
    if (!e)
        return Object::get(num, want, out);
    auto objOf = [&](Handle elem) -> Handle {
        Element *x = d->element(elem);
        return x ? x->object : 0;
    };
    if (num == FP_Element)
        return idOut(want, out, d->hiddenElement(element) ? 0 : element);
    if (kind() == kTable) {
        Handle title = tablePartOf(*d, element, FV_FO_TBL_TITLE);
        switch (num) {
        case FP_FirstRowInTbl: return idOut(want, out, objOf(d->rowBeside(element, 0, true)));
        case FP_LastRowInTbl: return idOut(want, out, objOf(d->rowBeside(element, 0, false)));
        case FP_NextTblInDoc: return idOut(want, out, d->tableAfter(handle()));
        case FP_TblTitlePosition:
            // Worked out from the tree: with no title element this is FV_TBL_NO_TITLE whatever
            // value is stored.
            return intOut(want, out, title ? storedInt(FP_TblTitlePosition, FV_TBL_TITLE_ABOVE) : FV_TBL_NO_TITLE);
        case FP_FirstPgf:
        case FP_LastPgf:
            d->settle();
            return idOut(want, out, num == FP_FirstPgf ? d->chainFirst(title) : d->chainLast(title));
        case FP_TopRowSelection:
        case FP_BottomRowSelection:
        case FP_LeftColNum:
        case FP_RightColNum: {
            const CellSelection &cs = cellSelection(*d);
            // A table that does not hold the cell selection reports -1 for every side.
            if (cs.table != handle())
                return intOut(want, out, -1);
            return intOut(want, out, num == FP_TopRowSelection ? cs.top : num == FP_BottomRowSelection ? cs.bottom
                                     : num == FP_LeftColNum ? cs.left : cs.right);
        }
        case FP_TblColWidths: {
            if (want != PType::Metrics)
                return Status::BadType;
            if (const Value *v = stored(num); v && std::holds_alternative<std::vector<int32_t>>(*v)) {
                out = *v;
                return Status::Ok;
            }
            // Columns never given a width are an inch wide.
            out = std::vector<int32_t>(size_t(tableColumns(*d, element)), 72 * 65536);
            return Status::Ok;
        }
        default: return Object::get(num, want, out);
        }
    }
    if (kind() == kRow) {
        switch (num) {
        // rowBeside steps on across parts, so the heading's last row is followed by the body's
        // first.
        case FP_NextRowInTbl: return idOut(want, out, objOf(d->rowBeside(tableOfRow(*d, element), element, true)));
        case FP_RowTbl: return idOut(want, out, objOf(tableOfRow(*d, element)));
        case FP_FirstCellInRow: return idOut(want, out, objOf(e->first));
        case FP_RowType: {
            Element *part = d->element(e->parent);
            // A row without a known parent is reported as a body row.
            int t = part ? part->elemType : FV_FO_TBL_BODY;
            return intOut(want, out, t == FV_FO_TBL_HEADING ? FV_ROW_HEADING
                                     : t == FV_FO_TBL_FOOTING ? FV_ROW_FOOTING : FV_ROW_BODY);
        }
        case FP_RowIsShown: return intOut(want, out, rowShown(*d, *this));
        default: return Object::get(num, want, out);
        }
    }
    switch (num) {   // cells
    case FP_CellRow: return idOut(want, out, objOf(e->parent));
    case FP_NextCellInRow: return idOut(want, out, objOf(e->next));
    case FP_CellColNum: return intOut(want, out, columnOf(*d, element));
    case FP_CellOverrideBottomRuling: return idOut(want, out, liveRuling(*d, storedInt(num)));
    case FP_InTextObj:
    case FP_InTextFrame: {
        // Its text frame (1000 as 1001, as a footnote's): the one of the
        // paragraph that anchors its table.
        Pos at = tableAnchor(*d, tableOfRow(*d, e->parent));
        Pgf *p = at.ok() ? d->pgf(at.pgf) : nullptr;
        return idOut(want, out, p ? d->frameOfPgf(*p) : 0);
    }
    case FP_FirstPgf:
        d->settle();
        return idOut(want, out, d->chainFirst(element));
    case FP_LastPgf:
        d->settle();
        return idOut(want, out, d->chainLast(element));
    default: return Object::get(num, want, out);
    }
}

// A part without a document or element stores the value plainly. Each accepted write that reaches
// Object::set marks the document modified.
Status TablePart::set(int num, PType given, const Value &in)
{
    Document *d = findDocument(owner);
    if (!d || !d->element(element))
        return Object::set(num, given, in);
    if (kind() == kTable) {
        switch (num) {
        case FP_TblTitlePosition: {
            if (given != PType::Int)
                return Status::BadType;
            int64_t v = std::get<int64_t>(in);
            if (v < FV_TBL_NO_TITLE || v > FV_TBL_TITLE_BELOW)
                return Status::BadValue;
            // Every title child is removed; the next sibling is read before each removal. The
            // stored position is left as it was; the getter reports no title because no title
            // element remains.
            if (v == FV_TBL_NO_TITLE) {
                Element *e = d->element(element);
                for (Handle c = e->first; c;) {
                    Handle n = d->element(c)->next;
                    if (d->element(c)->elemType == FV_FO_TBL_TITLE)
                        d->destroySubtree(c);
                    c = n;
                }
                return Status::Ok;
            }
            // A title shown again is a new, empty one; the element stands
            // first in the table whichever side it is shown on.
            if (!tablePartOf(*d, element, FV_FO_TBL_TITLE)) {
                Handle def = partDefOf(*d, element, FV_FO_TBL_TITLE);
                if (!def)
                    return Status::BadValue;
                Element &title = d->newElement(def);
                d->insertBefore(element, d->element(element)->first, title.handle());
            }
            // Only a change of the stored value marks the document modified here.
            if (storedInt(num, FV_TBL_TITLE_ABOVE) != v)
                d->modified = true;
            store(num, v);
            return Status::Ok;
        }
        case FP_TopRowSelection:
        case FP_BottomRowSelection:
        case FP_LeftColNum:
        case FP_RightColNum:
            if (given != PType::Int)
                return Status::BadType;
            return setCellSelectionProp(*d, handle(), num, std::get<int64_t>(in));
        case FP_TblColWidths:
            // Kept as given: FrameMaker lays the columns out, the model does not.
            if (given != PType::Metrics)
                return Status::BadType;
            // Stored and read back as given; nothing else changes with it.
            store(num, in);
            d->modified = true;
            return Status::Ok;
        case FP_FirstRowInTbl: case FP_LastRowInTbl: case FP_NextTblInDoc:
        case FP_FirstPgf: case FP_LastPgf:
            return Status::ReadOnly;
        default: break;
        }
    }
    if (kind() == kCell) {
        if (num == FP_CellColNum || num == FP_CellRow || num == FP_NextCellInRow || num == FP_InTextObj ||
            num == FP_InTextFrame || num == FP_FirstPgf || num == FP_LastPgf)
            return Status::ReadOnly;
        // Zero clears the override; any other value must be a ruling format this document owns.
        if (num == FP_CellOverrideBottomRuling && given == PType::Id) {
            int64_t h = std::get<int64_t>(in);
            if (h && !liveRuling(*d, h))
                return Status::BadValue;
        }
    }
    if (kind() == kRow && (num == FP_RowIsShown || num == FP_RowType || num == FP_NextRowInTbl ||
                           num == FP_RowTbl || num == FP_FirstCellInRow))
        return Status::ReadOnly;
    // Anything not handled above is stored on the object; success marks the document modified.
    Status st = Object::set(num, given, in);
    if (st == Status::Ok)
        d->modified = true;
    return st;
}

// ---------------------------------------------------------------------
// Table objects for table elements

Handle defOfType(const Document &d, int elemType)
{
    // The first catalog definition of that type, in the order of the named list. Definitions
    // outside the catalog are skipped; a document without element definitions gives 0.
    auto it = d.named.find(FO_ElementDef);
    if (it == d.named.end())
        return 0;
    for (Handle h : it->second) {
        ElementDef *def = d.def(h);
        if (def && def->inCatalog && def->elemType == elemType)
            return h;
    }
    return 0;
}

void Document::ensureTableObjects(Handle elem)
{
    Element *e = element(elem);
    // Does nothing for an element that already has an object, so repeated calls make none twice.
    if (!e || e->object)
        return;
    Kind k;
    switch (e->elemType) {
    case FV_FO_TBL: k = kTable; break;
    case FV_FO_TBL_ROW: k = kRow; break;
    case FV_FO_TBL_CELL: k = kCell; break;
    // Anchored and graphic element types get their objects from their own makers instead.
    case FV_FO_MARKER: case FV_FO_SYS_VAR: case FV_FO_XREF: case FV_FO_FOOTNOTE:
        ensureAnchorObject(elem);
        return;
    case FV_FO_GRAPHIC:
        ensureGraphicObject(elem);
        return;
    default: return;
    }
    TablePart &t = make<TablePart>(k);
    t.element = elem;
    e->object = t.handle();
}

Handle Document::tableAfter(Handle table)
{
    // tablesInOrder is called before tableIndex_ is read. The last table, or one not in the index,
    // gives 0.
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
    Element *t = element(tableElem);
    if (!t)
        return 0;
    auto isRow = [&](Handle h) { return element(h)->elemType == FV_FO_TBL_ROW; };
    // With no `row`, partIdx sits one step outside 0..2, so the loop skips it and starts at the
    // first part (forward) or the last (backward).
    int partIdx = forward ? -1 : 3;
    Handle partElem = 0;
    if (Element *r = element(row)) {
        // A later row in the same part is the answer. Otherwise, from the heading's last row going
        // forward, partIdx becomes 0 and the search goes on in the parts.
        for (Handle x = forward ? r->next : r->prev; x; x = forward ? element(x)->next : element(x)->prev)
            if (isRow(x))
                return x;
        partElem = r->parent;
        int pt = element(partElem)->elemType;
        for (int i = 0; i < 3; ++i)
            if (kRowParts[i] == pt)
                partIdx = i;
    }
    // The parts of a table come in that order; several of one type are
    // taken in their order.
    for (int i = partIdx; forward ? i < 3 : i >= 0; i += forward ? 1 : -1) {
        bool samePart = partElem && i == partIdx;
        if (i < 0 || i > 2)
            continue;
        // In the row's own part type the search starts at the sibling after that part element, so
        // a later part of the same type comes next; other types start at the table's end.
        Handle start = samePart ? (forward ? element(partElem)->next : element(partElem)->prev)
                                : (forward ? t->first : t->last);
        for (Handle c = start; c; c = forward ? element(c)->next : element(c)->prev) {
            if (element(c)->elemType != kRowParts[i])
                continue;
            Element *pe = element(c);
            for (Handle x = forward ? pe->first : pe->last; x; x = forward ? element(x)->next : element(x)->prev)
                if (isRow(x))
                    return x;
        }
    }
    return 0;
}

// All heading rows, then body rows, then footing rows, whatever the order of the parts among the
// table's children. Cell selection rows are indexes into this list.
std::vector<Handle> Document::tableRows(Handle tableElem) const
{
    std::vector<Handle> rows;
    Element *t = element(tableElem);
    if (!t)
        return rows;
    for (int part : kRowParts)
        for (Handle c = t->first; c; c = element(c)->next)
            if (element(c)->elemType == part)
                for (Handle r = element(c)->first; r; r = element(r)->next)
                    if (element(r)->elemType == FV_FO_TBL_ROW)
                        rows.push_back(r);
    return rows;
}

} // namespace fmsim
