// tables.h -- the objects behind table, row and cell elements, the
// table's place in the text (its anchor), and the cell selection.
//
// A table is its element tree: a table element holding an optional title
// and heading, body and footing parts of row elements holding cell
// elements. The objects answer from the tree; what the tree cannot say
// (the title's side, column widths, cell rulings) they store.
#pragma once

#include <utility>
#include <vector>

#include "platform/fapi_types.h"
#include "platform/sim/core/objects.h"
#include "platform/sim/model/text_layout.h"

namespace fmsim {

class Document;

// Tables, rows and cells stand behind table, row and cell elements.
class TablePart : public Object {
public:
    TablePart(Kind kind, Handle h) : Object(kind, h) {}
    Handle element = 0;
    Status get(int num, PType want, Value &out) const override;
    Status set(int num, PType given, const Value &in) override;
};

// FrameMaker's table selection: a rectangle of cells of one table, rows
// and columns counted from 0, both ends included. It stands with the
// element selection it was made with; once that changes (or the tree is
// edited), the cells are those the new element selection selects whole.
struct CellSelection {
    Handle table = 0;            // 0: no cells selected
    int top = -1, bottom = -1, left = -1, right = -1;
    F_ElementRangeT madeWith{};
};

// The table's anchor: in a structured flow, the end of the paragraph
// before the table element in its chain (the start of the one after it
// when the table comes first); none when the chain has no paragraph. In
// an unstructured flow, its place in the paragraph it stands in.
Pos tableAnchor(Document &d, Handle tableElem);
// The tables anchored in a paragraph, by offset, in document order.
std::vector<std::pair<int, Handle>> tableAnchorsIn(Document &d, Handle pgf);

// The first part of a table element of that element type (title,
// heading, body, footing), or 0.
Handle tablePartOf(const Document &d, Handle tableElem, int elemType);
// The number of columns: the most cells a row has.
int tableColumns(const Document &d, Handle tableElem);
// A cell element's column, from 0.
int columnOf(const Document &d, Handle cellElem);

// The cell selection, brought up to date with the element selection.
const CellSelection &cellSelection(Document &d);
// Selects a rectangle of cells as the user does; the element selection
// follows: the run of cells within one row, and empty for cells of
// several rows. False when the rectangle does not lie in the table.
bool selectCells(Document &d, Handle table, int top, int bottom, int left, int right);
// A write of the document's selected table (129) or of a table's
// selected rows and columns: the rectangle takes effect once all four
// sides are given; -1 leaves a side open.
Status setCellSelectionProp(Document &d, Handle table, int num, int64_t v);

// FrameMaker keeps a table's grid: every row holds one cell per column
// and every table at least one body row. Rows and cells come and go only
// with the table calls (new tables, rows added and deleted); an edit of
// the tree that would break the grid is refused whole, before it changes
// anything.
//
// What is about to become a child of an element: its element type
// (kGridText for text) and, for a row, how many cells it holds.
struct GridChild {
    int elemType;
    int cells;
};
constexpr int kGridText = -1;
GridChild gridChildOf(const Document &d, Handle elem);
// Whether they may go into `parent` there: nothing goes into a row, and a
// heading, body or footing of a table takes only rows of the table's
// column count.
bool gridTakes(const Document &d, Handle parent, const std::vector<GridChild> &kids);
// Whether the elements (whole, with all they hold) may go: no cell out of
// a row that stays, and no table that stays left without a body row.
bool gridKeepsWithout(const Document &d, const std::vector<Handle> &gone);
// Whether elements of the type are the table's own frame (table, heading,
// body, footing, row, cell), which cannot be unwrapped.
bool isGridFrame(int elemType);

// The first element definition of the catalog of that element type, 0
// when it has none.
Handle defOfType(const Document &d, int elemType);

// Whether a table element stands in an unstructured paragraph (among its
// runs, as a marker does there). Such a table is made of hidden elements
// (Document::anchorDef): its cells are one paragraph each, and no
// element of it is shown through the API.
bool isLooseTable(const Document &d, Handle tableElem);
// The definition a new part (title, heading, footing, row, cell) of the
// table takes: the catalog's first of the type, or for a table in
// unstructured text the hidden one.
Handle partDefOf(Document &d, Handle tableElem, int elemType);

// The computed properties of table formats and ruling formats (named
// objects of types 37 and 40); the rest are stored (table_formats.cpp).
class NamedObject;
Status tableFormatGet(const NamedObject &fmt, int num, PType want, Value &out);

} // namespace fmsim
