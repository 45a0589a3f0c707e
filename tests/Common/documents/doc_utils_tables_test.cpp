// doc_utils_tables_test.cpp -- the document utilities over tables: a
// table found by a cell's text, and the table, row, cell, tables, cells
// and columns the user's selection names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/documents/doc_utils.h"
#include "Common/text/lists.h"
#include "platform/fapi.h"
#include "platform/sim/files/docfile.h"
#include "platform/sim/model/documents.h"
#include "platform/sim/model/tables.h"
#include "tests/support/sim_test.h"

namespace {

// Checks the document utilities that find tables, rows, cells and columns, using one loaded
// document with two tables: "Format A" with two rows of two cells, and "Plain" with rows of three,
// one and three cells. The fixture loads that document, keeps handles to both tables, and offers
// walkers that reach a row, a cell or a main-flow paragraph by index. It also has helpers that
// copy a returned list into a vector and free it. Each test sets a text or cell selection first
// and then asks the library what that selection names. "pen" sits in the first table's first cell
// and in the last cell of the second table's third row, and the lookups below rely on that.
const char kDoc[] = R"(<fm-document version="1">
  <element-catalog>
    <element-def tag="Chapter"/>
    <element-def tag="Para" paragraph-format="Body"/>
    <element-def tag="Tbl" type="table"/>
    <element-def tag="TBody" type="table-body"/>
    <element-def tag="Row" type="table-row"/>
    <element-def tag="Cell" type="table-cell"/>
  </element-catalog>
  <formats>
    <format type="table" name="Plain" title-position="none"/>
  </formats>
  <flow name="A" main="yes">
    <element tag="Chapter">
      <element tag="Para"><text>before prices</text></element>
      <element tag="Tbl" table-format="Format A">
        <element tag="TBody">
          <element tag="Row"><element tag="Cell"><text>pen</text></element><element tag="Cell"><text>2</text></element></element>
          <element tag="Row"><element tag="Cell"><text>Ink</text></element><element tag="Cell"><text>5</text></element></element>
        </element>
      </element>
      <element tag="Para"><text>before plain</text></element>
      <element tag="Tbl" table-format="Plain">
        <element tag="TBody">
          <element tag="Row"><element tag="Cell"><text>a</text></element><element tag="Cell"><text>b</text></element><element tag="Cell"><text>c</text></element></element>
          <element tag="Row"><element tag="Cell"><text>wide</text></element></element>
          <element tag="Row"><element tag="Cell"><text>d</text></element><element tag="Cell"><text>e</text></element><element tag="Cell"><text>pen</text></element></element>
        </element>
      </element>
      <element tag="Para"><text>after</text></element>
    </element>
  </flow>
</fm-document>
)";

class DocUtilsTables : public hvtest::SimTest {
protected:
    void SetUp() override
    {
        SimTest::SetUp();
        fmsim::LoadResult r = fmsim::loadDocumentXml(session(), kDoc, "C:\\Docs\\tables.fm");
        ASSERT_TRUE(r.doc) << r.error;
        doc_ = r.doc;
        clickWindow(doc_);
        prices_ = F_ApiGetId(0, doc_, FP_DocFirstTable);
        // The second table is reached from the first, so document order decides which handle is
        // prices_ and which is plain_.
        plain_ = F_ApiGetId(doc_, prices_, FP_TblNextInDoc);
        ASSERT_NE(plain_, 0u);
    }
    F_ObjHandleT row(F_ObjHandleT table, int i)
    {
        F_ObjHandleT r = F_ApiGetId(doc_, table, FP_TblFirstRow);
        // Indices count from 0; a walk past the last row or cell returns 0.
        while (r && i-- > 0)
            r = F_ApiGetId(doc_, r, FP_RowNext);
        return r;
    }
    F_ObjHandleT cell(F_ObjHandleT table, int r, int c)
    {
        F_ObjHandleT x = F_ApiGetId(doc_, row(table, r), FP_RowFirstCell);
        while (x && c-- > 0)
            x = F_ApiGetId(doc_, x, FP_CellNextInRow);
        return x;
    }
    F_ObjHandleT pgfOf(F_ObjHandleT c) { return F_ApiGetId(doc_, c, FP_TextFrameFirstPgf); }
    // The text selection from the start of one paragraph to the end of another.
    void selectText(F_ObjHandleT from, F_ObjHandleT to, int endOffset = 1000)
    {
        F_TextRangeT r;
        r.beg.objId = from;
        r.beg.offset = 0;
        r.end.objId = to;
        r.end.offset = endOffset;
        // With both ends in one paragraph and endOffset 0 this is an insertion point at the
        // paragraph's start; the default 1000 lies past the end of these short paragraphs.
        F_ApiSetTextRange(0, doc_, FP_DocTextSelection, &r);
    }
    F_ObjHandleT mainPgf(int i)
    {
        // Paragraphs are counted in the main flow's first text frame.
        F_ObjHandleT frame = F_ApiGetId(doc_, F_ApiGetId(0, doc_, FP_DocMainFlow), FP_FlowFirstTextFrame);
        F_ObjHandleT p = F_ApiGetId(doc_, frame, FP_TextFrameFirstPgf);
        while (p && i-- > 0)
            p = F_ApiGetId(doc_, p, FP_PgfNext);
        return p;
    }
    std::vector<F_ObjHandleT> handles(F_IntsT list)
    {
        // Each helper takes ownership of the returned list: it copies the values, then frees the
        // list.
        std::vector<F_ObjHandleT> out(list.val, list.val + list.len);
        hv_IntsFree(&list);
        return out;
    }
    std::vector<int> ints(F_IntsT list)
    {
        std::vector<int> out(list.val, list.val + list.len);
        hv_IntsFree(&list);
        return out;
    }
    F_ObjHandleT doc_ = 0, prices_ = 0, plain_ = 0;
};

TEST_F(DocUtilsTables, FindingATableByACellsText)
{
    struct {
        const char *text;
        IntT column;
        const char *tag;
        IntT exact;
        int table;   // 1 the prices, 2 the plain table, 0 none
        int row;
    } cases[] = {
        {"pen", 0, "", 1, 1, 0},
        {"pen", 3, "", 1, 2, 2},     // column 3: the first column's "pen" is passed over
        {"pen", 0, "plain", 0, 2, 2}, // the format tag, case ignored
        {"ink", 0, "", 0, 1, 1},
        {"ink", 0, "", 1, 0, -1},                     // exact: "Ink" is not "ink"
        {"pen", 0, "plain", 1, 0, -1},
        {"nothing", 0, "", 1, 0, -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.text) + " column " + std::to_string(c.column) + " tag " + c.tag);
        // Preset to a non-zero value so the test sees the row written back as 0 when nothing
        // matches.
        F_ObjHandleT r = 123;
        // column counts from 1 and 0 accepts any column; exact 0 compares the text and the format
        // tag ignoring case, while exact 1 compares them as written.
        F_ObjHandleT t = hv_DocFindTableByCellText(doc_, c.text, c.column, c.tag, c.exact, &r);
        F_ObjHandleT want = c.table == 1 ? prices_ : c.table == 2 ? plain_ : 0;
        EXPECT_EQ(t, want);
        // On a match the row holding the matching cell comes back; for "pen" in column 3 that is
        // the plain table's third row, index 2.
        EXPECT_EQ(r, want ? row(want, c.row) : 0u);
    }
    // A zero document finds nothing, and a null row pointer is accepted.
    EXPECT_EQ(hv_DocFindTableByCellText(0, "pen", 0, "", 1, nullptr), 0u);
}

TEST_F(DocUtilsTables, TheTableRowAndCellAtTheSelection)
{
    // The insertion point in a cell.
    selectText(pgfOf(cell(prices_, 1, 1)), pgfOf(cell(prices_, 1, 1)), 0);
    // The third argument chooses what comes back: "$" the table, "&" the row, "'" the cell, and
    // any other string gives 0.
    EXPECT_EQ(hv_DocGetTableAtSelection(doc_, 1, "$"), prices_);
    EXPECT_EQ(hv_DocGetTableAtSelection(doc_, 1, "&"), row(prices_, 1));
    EXPECT_EQ(hv_DocGetTableAtSelection(doc_, 1, "'"), cell(prices_, 1, 1));
    EXPECT_EQ(hv_DocGetTableAtSelection(doc_, 1, "?"), 0u);
    // Text around both tables: the first anchored in it, no row or cell.
    selectText(mainPgf(0), mainPgf(2));
    EXPECT_EQ(hv_DocGetTableAtSelection(doc_, 1, "$"), prices_);
    EXPECT_EQ(hv_DocGetTableAtSelection(doc_, 1, "'"), 0u);
    // FrameMaker's cell selection: the top row, the left column.
    ASSERT_TRUE(fmsim::selectCells(*session().area<fmsim::DocState>().doc(doc_), plain_, 0, 2, 1, 2));
    EXPECT_EQ(hv_DocGetTableAtSelection(doc_, 0, "$"), plain_);
    EXPECT_EQ(hv_DocGetTableAtSelection(doc_, 0, "&"), row(plain_, 0));
    EXPECT_EQ(hv_DocGetTableAtSelection(doc_, 0, "'"), cell(plain_, 0, 1));
}

TEST_F(DocUtilsTables, SelectedTablesCellsAndColumns)
{
    selectText(mainPgf(0), mainPgf(2));
    F_IntsT tables = {0, NULL};
    // With a zero document the call still reports the first selected table and fills the list with
    // both tables in document order.
    EXPECT_EQ(hv_DocGetSelectedTables(0, &tables, 0), prices_);
    EXPECT_EQ(handles(tables), (std::vector<F_ObjHandleT>{prices_, plain_}));
    IntT count = 0;
    // The selection spans both tables, so every cell comes back, 4 from the first and 3+1+3 from
    // the second; count receives the number of tables.
    EXPECT_EQ(handles(hv_DocGetSelectedCells(doc_, 1, 1, &count)).size(), 4u + 7u);
    EXPECT_EQ(count, 2);

    // A cell selection: the rectangle, row by row, the short row's lone
    // cell outside it; the columns of its first row.
    ASSERT_TRUE(fmsim::selectCells(*session().area<fmsim::DocState>().doc(doc_), plain_, 0, 2, 1, 2));
    // Four cells, taken from rows 0 and 2 only.
    EXPECT_EQ(handles(hv_DocGetSelectedCells(doc_, 0, 0, &count)),
              (std::vector<F_ObjHandleT>{cell(plain_, 0, 1), cell(plain_, 0, 2), cell(plain_, 2, 1), cell(plain_, 2, 2)}));
    EXPECT_EQ(count, 1);
    // Columns come back counted from 1, so the selected columns 1 and 2 read as 2 and 3.
    EXPECT_EQ(ints(hv_DocGetSelectedColumns(doc_, 0, 0, nullptr)), (std::vector<int>{2, 3}));

    // No cell selected: the cell at the insertion point alone.
    selectText(pgfOf(cell(prices_, 0, 1)), pgfOf(cell(prices_, 0, 1)), 0);
    // Without a cell selection, the cell holding the insertion point is the only entry.
    EXPECT_EQ(handles(hv_DocGetSelectedCells(doc_, 0, 1, &count)), (std::vector<F_ObjHandleT>{cell(prices_, 0, 1)}));
    // Nothing to find: no table, an empty list.
    selectText(mainPgf(2), mainPgf(2), 0);
    F_IntsT none = {0, NULL};
    // With no table in the selection, 0 comes back and the list stays empty, though it is still
    // freed below.
    EXPECT_EQ(hv_DocGetSelectedTables(doc_, &none, 1), 0u);
    EXPECT_EQ(none.len, 0u);
    hv_IntsFree(&none);
    EXPECT_TRUE(handles(hv_DocGetSelectedCells(doc_, 1, 1, &count)).empty());
    // count is written as 0 rather than left as it was.
    EXPECT_EQ(count, 0);
}

} // namespace
