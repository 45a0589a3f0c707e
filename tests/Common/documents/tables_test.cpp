// tables_test.cpp -- the table helpers on tables with and
// without a heading and a footing, with the title above, below or
// absent, with rows shorter than the table (the nearest the simulation
// comes to a straddle: it models no straddled cells), cells of several
// paragraphs, and titles cut at 100 bytes inside a character; a table
// found by a cell's text, and what the user's selection names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/documents/paragraphs.h"
#include "Common/documents/tables.h"
#include "Common/text/lists.h"
#include "Common/text/object_kind.h"
#include "Common/text/string_lists.h"
#include "Common/text/strings.h"
#include "platform/fapi.h"
#include "platform/sim/core/faults.h"
#include "platform/sim/files/docfile.h"
#include "platform/sim/model/documents.h"
#include "platform/sim/model/tables.h"
#include "tests/support/sim_test.h"

namespace {

// A title of 99 ASCII bytes and a two-byte character across byte 100.
const std::string kLongTitle = std::string(99, 'L') + "\xC3\xA9" "nd";

std::string doc_xml()
{
    return R"(<fm-document version="1">
  <element-catalog>
    <element-def tag="Chapter"/>
    <element-def tag="Para" paragraph-format="Body"/>
    <element-def tag="Tbl" type="table"/>
    <element-def tag="Title" type="table-title"/>
    <element-def tag="Head" type="table-heading"/>
    <element-def tag="TBody" type="table-body"/>
    <element-def tag="Foot" type="table-footing"/>
    <element-def tag="Row" type="table-row"/>
    <element-def tag="Cell" type="table-cell"/>
    <element-def tag="P" paragraph-format="CellBody"/>
  </element-catalog>
  <formats>
    <format type="table" name="Plain" title-position="none"/>
    <format type="table" name="Wide"/>
  </formats>
  <flow name="A" main="yes">
    <element tag="Chapter">
      <element tag="Para"><text>before prices</text></element>
      <element tag="Tbl" table-format="Format A">
        <element tag="Title"><text>Prices</text></element>
        <element tag="Head">
          <element tag="Row"><element tag="Cell"><text>Item</text></element><element tag="Cell"><text>Price</text></element></element>
        </element>
        <element tag="TBody">
          <element tag="Row"><element tag="Cell"><text>pen</text></element><element tag="Cell"><text>2</text></element></element>
          <element tag="Row"><element tag="Cell"><text>Ink</text></element><element tag="Cell"><text> 5 </text></element></element>
        </element>
        <element tag="Foot">
          <element tag="Row"><element tag="Cell"><text>Total</text></element><element tag="Cell"><text>7</text></element></element>
        </element>
      </element>
      <element tag="Para"><text>before plain</text></element>
      <element tag="Tbl" table-format="Plain">
        <element tag="TBody">
          <element tag="Row"><element tag="Cell"><text>a</text></element><element tag="Cell"><text>b</text></element><element tag="Cell"><text>c</text></element></element>
          <element tag="Row"><element tag="Cell"><text>wide</text></element></element>
          <element tag="Row"><element tag="Cell"><text>d</text></element><element tag="Cell"><text>e</text></element></element>
        </element>
      </element>
      <element tag="Para"><text>before long</text></element>
      <element tag="Tbl" table-format="Wide" title-position="below">
        <element tag="Title"><text>)" + kLongTitle + R"(</text></element>
        <element tag="TBody">
          <element tag="Row"><element tag="Cell"><element tag="P"><text>one</text></element><element tag="P"/><element tag="P"><text>three</text></element></element><element tag="Cell"><text>x</text></element></element>
        </element>
      </element>
      <element tag="Para"><text>after</text></element>
      <element tag="Tbl" table-format="Wide" title-position="below">
        <element tag="Title"><text>Prices</text></element>
        <element tag="TBody">
          <element tag="Row"><element tag="Cell"><text>second</text></element></element>
        </element>
      </element>
    </element>
  </flow>
</fm-document>
)";
}

// A loaded document's rows, cells and main-flow paragraphs by position.
class TableDoc : public hvtest::SimTest {
protected:
    F_ObjHandleT row(F_ObjHandleT table, int i)   // from 0, every row
    {
        F_ObjHandleT r = F_ApiGetId(doc_, table, FP_FirstRowInTbl);
        while (r && i-- > 0)
            r = F_ApiGetId(doc_, r, FP_NextRowInTbl);
        return r;
    }
    F_ObjHandleT cell(F_ObjHandleT table, int r, int c)   // from 0
    {
        F_ObjHandleT x = F_ApiGetId(doc_, row(table, r), FP_FirstCellInRow);
        while (x && c-- > 0)
            x = F_ApiGetId(doc_, x, FP_NextCellInRow);
        return x;
    }
    F_ObjHandleT mainPgf(int i)   // the main flow's chain, from 0
    {
        F_ObjHandleT flow = F_ApiGetId(0, doc_, FP_MainFlowInDoc);
        F_ObjHandleT p = F_ApiGetId(doc_, F_ApiGetId(doc_, flow, FP_FirstTextFrameInFlow), FP_FirstPgf);
        while (p && i-- > 0)
            p = F_ApiGetId(doc_, p, FP_NextPgfInFlow);
        return p;
    }

    F_ObjHandleT doc_ = 0;
};

class Tables : public TableDoc {
protected:
    void SetUp() override
    {
        SimTest::SetUp();
        fmsim::LoadResult r = fmsim::loadDocumentXml(session(), doc_xml(), "C:\\Docs\\tables.fm");
        ASSERT_TRUE(r.doc) << r.error;
        doc_ = r.doc;
        for (F_ObjHandleT t = F_ApiGetId(0, doc_, FP_FirstTblInDoc); t; t = F_ApiGetId(doc_, t, FP_NextTblInDoc))
            tables_.push_back(t);
        ASSERT_EQ(tables_.size(), 4u);
    }
    F_ObjHandleT prices() const { return tables_[0]; }
    F_ObjHandleT plain() const { return tables_[1]; }
    F_ObjHandleT longT() const { return tables_[2]; }
    F_ObjHandleT second() const { return tables_[3]; }
    F_ObjHandleT elemOf(F_ObjHandleT obj) { return F_ApiGetId(doc_, obj, FP_Element); }
    std::string text(F_ObjHandleT c)
    {
        StringT t = hv_CellGetAllText(doc_, 0, 0, c, 0, 1, 0);
        std::string out = t;
        hv_StrFree(&t);
        return out;
    }
    // Each row's cells' texts: "Item,Price/pen,2/...".
    std::string cells(F_ObjHandleT table)
    {
        std::string out;
        for (F_ObjHandleT r = F_ApiGetId(doc_, table, FP_FirstRowInTbl); r; r = F_ApiGetId(doc_, r, FP_NextRowInTbl)) {
            out += out.empty() ? "" : "/";
            bool first = true;
            for (F_ObjHandleT c = F_ApiGetId(doc_, r, FP_FirstCellInRow); c; c = F_ApiGetId(doc_, c, FP_NextCellInRow)) {
                out += (first ? "" : ",") + text(c);
                first = false;
            }
        }
        return out;
    }
    F_ObjHandleT pgfOfElem(F_ObjHandleT elem)
    {
        return F_ApiGetTextRange(doc_, elem, FP_TextRange).beg.objId;
    }
    static std::vector<std::string> strings(F_StringsT list)
    {
        std::vector<std::string> out;
        for (UIntT i = 0; i < list.len; ++i)
            out.push_back(list.val[i]);
        hv_StringsFree(&list);
        return out;
    }
    static std::string take(StringT s)
    {
        std::string out = s ? s : "";
        hv_StrFree(&s);
        return out;
    }

    std::vector<F_ObjHandleT> tables_;
};

TEST_F(Tables, FindByTitleAndTagInDocumentOrder)
{
    EXPECT_EQ(hv_TblFind(doc_, "Prices", "", 1), prices());
    EXPECT_EQ(hv_TblFind(doc_, "prices", "", 1), 0u);
    EXPECT_EQ(hv_TblFind(doc_, "prices", "", 0), prices());
    // Title and tag together: the first of both, the title shown below.
    EXPECT_EQ(hv_TblFind(doc_, "Prices", "Wide", 1), second());
    EXPECT_EQ(hv_TblFind(doc_, "Prices", "wide", 0), second());
    EXPECT_EQ(hv_TblFind(doc_, "Prices", "Plain", 1), 0u);
    // An empty title matches a table of that format even without a title.
    EXPECT_EQ(hv_TblFind(doc_, "", "Plain", 1), plain());
    EXPECT_EQ(hv_TblFind(doc_, "", "Wide", 1), longT());
    // Both empty, or no document: nothing.
    EXPECT_EQ(hv_TblFind(doc_, "", "", 1), 0u);
    EXPECT_EQ(hv_TblFind(0, "Prices", "", 1), 0u);
    // The title compared is cut to 100 bytes, whole characters only.
    EXPECT_EQ(hv_TblFind(doc_, std::string(99, 'L').c_str(), "", 1), longT());
    EXPECT_EQ(hv_TblFind(doc_, kLongTitle.c_str(), "", 1), 0u);
}

TEST_F(Tables, TitlesByTagAreCutOnACharacterBoundary)
{
    EXPECT_EQ(strings(hv_TblGetTitlesByTag(doc_, "Wide", 1)),
              (std::vector<std::string>{std::string(99, 'L'), "Prices"}));
    EXPECT_EQ(strings(hv_TblGetTitlesByTag(doc_, "wide", 1)), std::vector<std::string>{});
    EXPECT_EQ(strings(hv_TblGetTitlesByTag(doc_, "wide", 0)).size(), 2u);
    // Tables without a title give nothing.
    EXPECT_EQ(strings(hv_TblGetTitlesByTag(doc_, "Plain", 1)), std::vector<std::string>{});
    EXPECT_EQ(strings(hv_TblGetTitlesByTag(doc_, "", 1)), std::vector<std::string>{});
    EXPECT_EQ(strings(hv_TblGetTitlesByTag(0, "Wide", 1)), std::vector<std::string>{});
    for (const std::string &t : strings(hv_TblGetTitlesByTag(doc_, "Wide", 1)))
        EXPECT_TRUE(hv_StrIsValidUTF8(t.c_str())) << t;
}

TEST_F(Tables, FindByTheAnchoringParagraph)
{
    EXPECT_EQ(hv_TblFindByAnchorPgf(doc_, mainPgf(0)), prices());
    EXPECT_EQ(hv_TblFindByAnchorPgf(doc_, mainPgf(1)), plain());
    EXPECT_EQ(hv_TblFindByAnchorPgf(doc_, mainPgf(2)), longT());
    EXPECT_EQ(hv_TblFindByAnchorPgf(doc_, mainPgf(3)), second());
    EXPECT_EQ(hv_TblFindByAnchorPgf(doc_, F_ApiGetId(doc_, cell(prices(), 1, 0), FP_FirstPgf)), 0u);
    EXPECT_EQ(hv_TblFindByAnchorPgf(doc_, 0), 0u);
    EXPECT_EQ(hv_TblFindByAnchorPgf(0, mainPgf(0)), 0u);
}

TEST_F(Tables, RowsByTypeAndPosition)
{
    // With -1 the first row is the heading row; with 1, the first body row.
    EXPECT_EQ(hv_TblGetNthRow(doc_, prices(), 1, hv_ROW_ANY), row(prices(), 0));
    EXPECT_EQ(hv_TblGetNthRow(doc_, prices(), 1, FV_ROW_BODY), row(prices(), 1));
    EXPECT_EQ(hv_TblGetNthRow(doc_, prices(), 2, FV_ROW_BODY), row(prices(), 2));
    EXPECT_EQ(hv_TblGetNthRow(doc_, prices(), 3, FV_ROW_BODY), 0u);
    EXPECT_EQ(hv_TblGetNthRow(doc_, prices(), 1, FV_ROW_FOOTING), row(prices(), 3));
    EXPECT_EQ(hv_TblGetNthRow(doc_, prices(), 1, FV_ROW_HEADING), row(prices(), 0));
    EXPECT_EQ(hv_TblGetNthRow(doc_, prices(), 0, hv_ROW_ANY), 0u);
    EXPECT_EQ(hv_TblGetNthRow(doc_, prices(), -1, hv_ROW_ANY), 0u);
    EXPECT_EQ(hv_TblGetNthRow(doc_, plain(), 1, FV_ROW_HEADING), 0u);
    EXPECT_EQ(hv_TblGetNthRow(doc_, plain(), 1, FV_ROW_BODY), row(plain(), 0));

    // A heading row asked as a body row is not among them.
    EXPECT_EQ(hv_RowGetIndex(doc_, row(prices(), 0), FV_ROW_BODY), 0);
    EXPECT_EQ(hv_RowGetIndex(doc_, row(prices(), 0), hv_ROW_ANY), 1);
    EXPECT_EQ(hv_RowGetIndex(doc_, row(prices(), 2), FV_ROW_BODY), 2);
    EXPECT_EQ(hv_RowGetIndex(doc_, row(prices(), 2), hv_ROW_ANY), 3);
    EXPECT_EQ(hv_RowGetIndex(doc_, row(prices(), 3), FV_ROW_FOOTING), 1);
    EXPECT_EQ(hv_RowGetIndex(doc_, 0, hv_ROW_ANY), 0);

    // Cells counted, by row or row element; a short row has fewer.
    EXPECT_EQ(hv_RowCountCells(doc_, 0, row(plain(), 0)), 3);
    EXPECT_EQ(hv_RowCountCells(doc_, elemOf(row(plain(), 1)), 0), 1);
    EXPECT_EQ(hv_RowCountCells(doc_, 0, 0), 0);
    EXPECT_EQ(hv_RowGetLastCell(doc_, row(plain(), 0), 0), cell(plain(), 0, 2));
    EXPECT_EQ(hv_RowGetLastCell(doc_, 0, cell(plain(), 2, 0)), cell(plain(), 2, 1));
    EXPECT_EQ(hv_RowGetLastCell(doc_, row(plain(), 1), 0), cell(plain(), 1, 0));
    EXPECT_EQ(hv_RowGetLastCell(doc_, 0, 0), 0u);
    // A row that is no row object: 0.
    EXPECT_EQ(hv_RowGetLastCell(doc_, prices(), 0), 0u);
}

TEST_F(Tables, ACellByRowAndColumnCountsBodyRows)
{
    // Row indexes name body rows: the heading row is not counted.
    EXPECT_EQ(hv_TblGetCell(doc_, prices(), 0, 0, 0, 0, 1, 1), cell(prices(), 1, 0));
    EXPECT_EQ(hv_TblGetCell(doc_, prices(), 0, 0, 0, 0, 2, 2), cell(prices(), 2, 1));
    EXPECT_EQ(hv_TblGetCell(doc_, prices(), 0, 0, 0, 0, 3, 1), 0u);   // the footing is not a body row
    EXPECT_EQ(hv_TblGetCell(doc_, plain(), 0, 0, 0, 0, 1, 3), cell(plain(), 0, 2));
    // A short row: past its cells there is none.
    EXPECT_EQ(hv_TblGetCell(doc_, plain(), 0, 0, 0, 0, 2, 2), 0u);
    EXPECT_EQ(hv_TblGetCell(doc_, plain(), 0, 0, 0, 0, 1, 0), 0u);
    // By elements: the cell element at once, the table and row elements.
    F_ObjHandleT c = cell(prices(), 0, 1);
    EXPECT_EQ(hv_TblGetCell(doc_, 0, 0, 0, 0, elemOf(c), 0, 0), c);
    EXPECT_EQ(hv_TblGetCell(doc_, 0, elemOf(prices()), 0, elemOf(row(prices(), 0)), 0, 0, 2), c);
    EXPECT_EQ(hv_TblGetCell(doc_, prices(), 0, row(prices(), 3), 0, 0, 0, 1), cell(prices(), 3, 0));
    // A row but no table: 0.
    EXPECT_EQ(hv_TblGetCell(doc_, 0, 0, row(prices(), 1), 0, 0, 0, 1), 0u);
    EXPECT_EQ(hv_TblGetCell(0, prices(), 0, 0, 0, 0, 1, 1), 0u);
}

TEST_F(Tables, ARowByTheTextOfOneOfItsCells)
{
    EXPECT_EQ(hv_TblFindRow(doc_, prices(), 1, "pen", 1, hv_ROW_ANY), row(prices(), 1));
    EXPECT_EQ(hv_TblFindRow(doc_, prices(), 1, "ink", 1, hv_ROW_ANY), 0u);
    EXPECT_EQ(hv_TblFindRow(doc_, prices(), 1, "ink", 0, hv_ROW_ANY), row(prices(), 2));
    // No trimming: " 5 " is not "5".
    EXPECT_EQ(hv_TblFindRow(doc_, prices(), 2, "5", 1, hv_ROW_ANY), 0u);
    EXPECT_EQ(hv_TblFindRow(doc_, prices(), 2, " 5 ", 1, hv_ROW_ANY), row(prices(), 2));
    // By type: the heading row is found only among heading rows or all.
    EXPECT_EQ(hv_TblFindRow(doc_, prices(), 1, "Item", 1, FV_ROW_BODY), 0u);
    EXPECT_EQ(hv_TblFindRow(doc_, prices(), 1, "Item", 1, FV_ROW_HEADING), row(prices(), 0));
    EXPECT_EQ(hv_TblFindRow(doc_, prices(), 2, "7", 1, FV_ROW_FOOTING), row(prices(), 3));
    // A short row has no cell in the column, which matches no text at all.
    EXPECT_EQ(hv_TblFindRow(doc_, plain(), 2, "", 1, hv_ROW_ANY), 0u);
    EXPECT_EQ(hv_TblFindRow(doc_, plain(), 2, "e", 1, hv_ROW_ANY), row(plain(), 2));
}

TEST_F(Tables, CellTextByCellRowAndColumnOrElement)
{
    F_ObjHandleT r = row(prices(), 2), c = cell(prices(), 1, 0);
    EXPECT_EQ(take(hv_CellGetText(doc_, r, 2, 0, 0, 0)), " 5 ");
    EXPECT_EQ(take(hv_CellGetText(doc_, r, 2, 0, 0, 1)), "5");
    EXPECT_EQ(take(hv_CellGetText(doc_, 0, 0, 0, elemOf(c), 0)), "pen");
    // A cell and a row with a column: the cell counts for the one text...
    EXPECT_EQ(take(hv_CellGetText(doc_, r, 2, c, 0, 0)), "pen");
    // ... the row and column for the texts.
    EXPECT_EQ(strings(hv_CellGetTexts(doc_, r, 2, c, 0, 0, 1)), (std::vector<std::string>{"5"}));
    EXPECT_EQ(strings(hv_CellGetTexts(doc_, 0, 0, c, 0, 0, 0)), (std::vector<std::string>{"pen"}));
    EXPECT_EQ(take(hv_CellGetText(doc_, 0, 0, 0, 0, 0)), "");
    EXPECT_EQ(take(hv_CellGetText(0, r, 1, 0, 0, 0)), "");
    EXPECT_EQ(take(hv_CellGetText(doc_, row(plain(), 1), 2, 0, 0, 0)), "");   // no such cell
}

TEST_F(Tables, ACellOfThreeParagraphsWithAnEmptyOneInTheMiddle)
{
    F_ObjHandleT c = cell(longT(), 0, 0);
    EXPECT_EQ(strings(hv_CellGetTexts(doc_, 0, 0, c, 0, 0, 0)), (std::vector<std::string>{"one", "three"}));
    EXPECT_EQ(strings(hv_CellGetTexts(doc_, 0, 0, c, 0, 1, 0)), (std::vector<std::string>{"one", "", "three"}));
    EXPECT_EQ(take(hv_CellGetAllText(doc_, 0, 0, c, 0, 0, 0)), "one\nthree");
    EXPECT_EQ(take(hv_CellGetAllText(doc_, 0, 0, c, 0, 1, 0)), "one\n\nthree");
    EXPECT_EQ(take(hv_CellGetAllText(doc_, row(longT(), 0), 1, 0, 0, 1, 0)), "one\n\nthree");
    EXPECT_EQ(take(hv_CellGetText(doc_, 0, 0, c, 0, 0)), "one");
    EXPECT_EQ(take(hv_CellGetAllText(doc_, 0, 0, 0, 0, 1, 0)), "");
}

// Writing, reading back and clearing address the same cell, heading
// rows or not.
TEST_F(Tables, SetReadAndClearAddressTheSameCell)
{
    for (F_ObjHandleT t : {prices(), plain()}) {
        SCOPED_TRACE(t == prices() ? "with a heading" : "without a heading");
        F_ObjHandleT pgf = hv_CellSetText(doc_, t, 0, 2, 1, "written", 0);
        ASSERT_NE(pgf, 0u);
        F_ObjHandleT target = hv_TblGetCell(doc_, t, 0, 0, 0, 0, 2, 1);
        EXPECT_EQ(F_ApiGetId(doc_, target, FP_FirstPgf), pgf);
        EXPECT_EQ(text(target), "written");
        EXPECT_EQ(hv_CellClear(doc_, t, 0, 0, 2, 1), target);
        EXPECT_EQ(text(target), "");
    }
    EXPECT_EQ(cells(prices()), "Item,Price/pen,2/, 5 /Total,7");
    EXPECT_EQ(cells(plain()), "a,b,c//d,e");
}

TEST_F(Tables, SetTextWritesTheNumberForAnEmptyTextAndKeepsOtherParagraphs)
{
    F_ObjHandleT c = cell(prices(), 1, 1);
    EXPECT_NE(hv_CellSetText(doc_, 0, c, 0, 0, "", 0), 0u);
    EXPECT_EQ(text(c), "0");
    EXPECT_NE(hv_CellSetText(doc_, 0, c, 0, 0, "", 42), 0u);
    EXPECT_EQ(text(c), "42");
    // A multi-byte text, then a shorter one over it.
    EXPECT_NE(hv_CellSetText(doc_, 0, c, 0, 0, "\xE2\x82\xAC" "12", 0), 0u);
    EXPECT_EQ(text(c), "\xE2\x82\xAC" "12");
    EXPECT_NE(hv_CellSetText(doc_, 0, c, 0, 0, "9", 0), 0u);
    EXPECT_EQ(text(c), "9");
    // Only the first paragraph of a cell of three is written.
    F_ObjHandleT three = cell(longT(), 0, 0);
    EXPECT_NE(hv_CellSetText(doc_, longT(), 0, 1, 1, "first", 0), 0u);
    EXPECT_EQ(take(hv_CellGetAllText(doc_, 0, 0, three, 0, 1, 0)), "first\n\nthree");
    // A cell that is not there: 0, nothing written.
    EXPECT_EQ(hv_CellSetText(doc_, plain(), 0, 2, 3, "x", 0), 0u);
    EXPECT_EQ(hv_CellSetText(doc_, 0, 0, 1, 1, "x", 0), 0u);
    EXPECT_EQ(hv_CellSetText(0, prices(), 0, 1, 1, "x", 0), 0u);
    EXPECT_EQ(cells(plain()), "a,b,c/wide/d,e");
}

TEST_F(Tables, ClearEmptiesEveryParagraphOfTheCell)
{
    F_ObjHandleT three = cell(longT(), 0, 0);
    EXPECT_EQ(hv_CellClear(doc_, 0, 0, three, 0, 0), three);
    EXPECT_EQ(take(hv_CellGetAllText(doc_, 0, 0, three, 0, 1, 0)), "");
    EXPECT_EQ(F_ApiGetId(doc_, three, FP_FirstPgf), F_ApiGetId(doc_, three, FP_LastPgf));
    // By a row and a column.
    EXPECT_EQ(hv_CellClear(doc_, prices(), row(prices(), 3), 0, 0, 2), cell(prices(), 3, 1));
    EXPECT_EQ(cells(prices()), "Item,Price/pen,2/Ink, 5 /Total,");
    EXPECT_EQ(hv_CellClear(doc_, plain(), 0, 0, 2, 2), 0u);
    EXPECT_EQ(hv_CellClear(0, 0, 0, three, 0, 0), 0u);
}

TEST_F(Tables, ThePartOfAnElementOrAParagraph)
{
    F_ObjHandleT c = cell(longT(), 0, 0);
    F_ObjHandleT cellElem = elemOf(c);
    F_ObjHandleT p3 = F_ApiGetId(doc_, cellElem, FP_LastChildElement);   // the P "three"
    ASSERT_NE(p3, 0u);
    EXPECT_EQ(hv_TblGetPartOf(doc_, p3, hv_KIND_CELL), c);
    EXPECT_EQ(hv_TblGetPartOf(doc_, p3, hv_KIND_ROW), row(longT(), 0));
    EXPECT_EQ(hv_TblGetPartOf(doc_, p3, hv_KIND_TABLE), longT());
    EXPECT_EQ(hv_TblGetPartOf(doc_, p3, 0), longT());
    // The element itself counts.
    EXPECT_EQ(hv_TblGetPartOf(doc_, cellElem, hv_KIND_CELL), c);
    EXPECT_EQ(hv_TblGetPartOf(doc_, elemOf(longT()), hv_KIND_TABLE), longT());
    EXPECT_EQ(hv_TblGetPartOf(doc_, elemOf(longT()), hv_KIND_CELL), 0u);
    // A paragraph of a cell.
    F_ObjHandleT pgf = pgfOfElem(p3);
    EXPECT_EQ(hv_TblGetPartOf(doc_, pgf, hv_KIND_CELL), c);
    EXPECT_EQ(hv_TblGetPartOf(doc_, pgf, hv_KIND_ROW), row(longT(), 0));
    EXPECT_EQ(hv_TblGetPartOf(doc_, pgf, hv_KIND_TABLE), longT());
    // Outside any table, and objects of other kinds.
    EXPECT_EQ(hv_TblGetPartOf(doc_, mainPgf(0), hv_KIND_TABLE), 0u);
    F_ObjHandleT root = F_ApiGetId(doc_, F_ApiGetId(0, doc_, FP_MainFlowInDoc), FP_HighestLevelElement);
    EXPECT_EQ(hv_TblGetPartOf(doc_, root, hv_KIND_TABLE), 0u);
    EXPECT_EQ(hv_TblGetPartOf(doc_, c, hv_KIND_CELL), 0u);
    EXPECT_EQ(hv_TblGetPartOf(doc_, 0, hv_KIND_CELL), 0u);
    EXPECT_EQ(hv_TblGetPartOf(0, p3, hv_KIND_CELL), 0u);
    // A title's paragraph is in no cell.
    EXPECT_EQ(hv_TblGetPartOf(doc_, F_ApiGetId(doc_, prices(), FP_FirstPgf), hv_KIND_TABLE), 0u);
}

TEST_F(Tables, AddingRowsAtTheTopAndAtTheBottom)
{
    // At the top: above the first row once, then below it.
    F_ObjHandleT first = hv_TblAddRows(doc_, plain(), hv_TBL_ADD_TOP, 3);
    ASSERT_NE(first, 0u);
    EXPECT_EQ(first, row(plain(), 0));
    EXPECT_EQ(cells(plain()), ",,/,,/,,/a,b,c/wide/d,e");
    // At the bottom: below the last row each time; the last row returned
    // is the one the first addition made.
    F_ObjHandleT last = hv_TblAddRows(doc_, plain(), 2, 2);
    ASSERT_NE(last, 0u);
    EXPECT_EQ(last, row(plain(), 6));
    EXPECT_EQ(cells(plain()), ",,/,,/,,/a,b,c/wide/d,e/,,/,,");
    // A table with a heading: the top row added is a heading row.
    F_ObjHandleT h = hv_TblAddRows(doc_, prices(), hv_TBL_ADD_TOP, 1);
    EXPECT_EQ(F_ApiGetInt(doc_, h, FP_RowType), FV_ROW_HEADING);
    EXPECT_EQ(hv_TblAddRows(doc_, prices(), 2, 0), 0u);
    EXPECT_EQ(hv_TblAddRows(doc_, 0, 2, 1), 0u);
    EXPECT_EQ(hv_TblAddRows(0, prices(), 2, 1), 0u);
    // Refused by FrameMaker: 0.
    fmsim::armFault(session(), fmsim::Fault::AddRows);
    EXPECT_EQ(hv_TblAddRows(doc_, prices(), 2, 1), 0u);
}

TEST_F(Tables, SelectedCellsInRowOrder)
{
    F_ObjHandleT t = prices();
    fmsim::Document &d = *session().area<fmsim::DocState>().doc(doc_);
    ASSERT_TRUE(fmsim::selectCells(d, t, 1, 2, 0, 1));
    F_IntsT cells = hv_TblGetSelectedCells(doc_, 0);
    ASSERT_EQ(cells.len, 4u);
    EXPECT_EQ(F_ObjHandleT(cells.val[0]), cell(t, 1, 0));
    EXPECT_EQ(F_ObjHandleT(cells.val[1]), cell(t, 1, 1));
    EXPECT_EQ(F_ObjHandleT(cells.val[2]), cell(t, 2, 0));
    EXPECT_EQ(F_ObjHandleT(cells.val[3]), cell(t, 2, 1));
    hv_IntsFree(&cells);
}

} // namespace

// A table found by a cell's text, and the table, row, cell, tables, cells
// and columns the user's selection names.
namespace {

const char kTwoTables[] = R"(<fm-document version="1">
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

class TableSelection : public TableDoc {
protected:
    void SetUp() override
    {
        SimTest::SetUp();
        fmsim::LoadResult r = fmsim::loadDocumentXml(session(), kTwoTables, "C:\\Docs\\tables.fm");
        ASSERT_TRUE(r.doc) << r.error;
        doc_ = r.doc;
        clickWindow(doc_);
        prices_ = F_ApiGetId(0, doc_, FP_FirstTblInDoc);
        plain_ = F_ApiGetId(doc_, prices_, FP_NextTblInDoc);
        ASSERT_NE(plain_, 0u);
    }
    F_ObjHandleT pgfOf(F_ObjHandleT c) { return F_ApiGetId(doc_, c, FP_FirstPgf); }
    // The text selection from the start of one paragraph to the end of another.
    void selectText(F_ObjHandleT from, F_ObjHandleT to, int endOffset = 1000)
    {
        F_TextRangeT r;
        r.beg.objId = from;
        r.beg.offset = 0;
        r.end.objId = to;
        r.end.offset = endOffset;
        F_ApiSetTextRange(0, doc_, FP_TextSelection, &r);
    }
    std::vector<F_ObjHandleT> handles(F_IntsT list)
    {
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
    F_ObjHandleT prices_ = 0, plain_ = 0;
};

TEST_F(TableSelection, FindingATableByACellsText)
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
        F_ObjHandleT r = 123;
        F_ObjHandleT t = hv_DocFindTableByCellText(doc_, c.text, c.column, c.tag, c.exact, &r);
        F_ObjHandleT want = c.table == 1 ? prices_ : c.table == 2 ? plain_ : 0;
        EXPECT_EQ(t, want);
        EXPECT_EQ(r, want ? row(want, c.row) : 0u);
    }
    EXPECT_EQ(hv_DocFindTableByCellText(0, "pen", 0, "", 1, nullptr), 0u);
}

TEST_F(TableSelection, TheTableRowAndCellAtTheSelection)
{
    // The insertion point in a cell.
    selectText(pgfOf(cell(prices_, 1, 1)), pgfOf(cell(prices_, 1, 1)), 0);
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

TEST_F(TableSelection, SelectedTablesCellsAndColumns)
{
    selectText(mainPgf(0), mainPgf(2));
    F_IntsT tables = {0, NULL};
    EXPECT_EQ(hv_DocGetSelectedTables(0, &tables, 0), prices_);
    EXPECT_EQ(handles(tables), (std::vector<F_ObjHandleT>{prices_, plain_}));
    IntT count = 0;
    EXPECT_EQ(handles(hv_DocGetSelectedCells(doc_, 1, 1, &count)).size(), 4u + 7u);
    EXPECT_EQ(count, 2);

    // A cell selection: the rectangle, row by row, the short row's lone
    // cell outside it; the columns of its first row.
    ASSERT_TRUE(fmsim::selectCells(*session().area<fmsim::DocState>().doc(doc_), plain_, 0, 2, 1, 2));
    EXPECT_EQ(handles(hv_DocGetSelectedCells(doc_, 0, 0, &count)),
              (std::vector<F_ObjHandleT>{cell(plain_, 0, 1), cell(plain_, 0, 2), cell(plain_, 2, 1), cell(plain_, 2, 2)}));
    EXPECT_EQ(count, 1);
    EXPECT_EQ(ints(hv_DocGetSelectedColumns(doc_, 0, 0, nullptr)), (std::vector<int>{2, 3}));

    // No cell selected: the cell at the insertion point alone.
    selectText(pgfOf(cell(prices_, 0, 1)), pgfOf(cell(prices_, 0, 1)), 0);
    EXPECT_EQ(handles(hv_DocGetSelectedCells(doc_, 0, 1, &count)), (std::vector<F_ObjHandleT>{cell(prices_, 0, 1)}));
    // Nothing to find: no table, an empty list.
    selectText(mainPgf(2), mainPgf(2), 0);
    F_IntsT none = {0, NULL};
    EXPECT_EQ(hv_DocGetSelectedTables(doc_, &none, 1), 0u);
    EXPECT_EQ(none.len, 0u);
    hv_IntsFree(&none);
    EXPECT_TRUE(handles(hv_DocGetSelectedCells(doc_, 1, 1, &count)).empty());
    EXPECT_EQ(count, 0);
}

} // namespace
