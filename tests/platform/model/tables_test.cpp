// tables_test.cpp -- tables in the simulated text model: the flow's chain
// stepping over tables and their titles, the anchor, title positions,
// table and ruling formats with cell rulings, new tables and rows of each
// kind, clearing a cell, the cell selection against the element
// selection, and the file round trip.
#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "platform/fapi.h"
#include "platform/sim/files/docfile.h"
#include "platform/sim/model/dumps.h"
#include "platform/sim/user/user_actions.h"
#include "tests/support/doc_builder.h"
#include "tests/support/sim_test.h"

using hvtest::E;
using hvtest::Node;
using hvtest::T;

namespace {

// Passed as the end offset of a text range to reach past the last character of a paragraph, as the
// clearing cases below do.
const IntT kEnd = 0x50000000;    // the plug-in's "end of content" offset

// Fixture for table tests. It makes a catalog of table part definitions and builds documents whose
// main flow holds a table between two paragraphs. Helpers read chains, cells and selections back
// through the API as strings and vectors that are easy to compare.
class TablesTest : public hvtest::SimTest {
public:
    hvtest::DocBuilder &builder()
    {
        // The builder is made on first use. Tests can then add formats through builder() before
        // buildDoc, and the clearing test can reset it to start a new document.
        if (!builder_) {
            builder_ = std::make_unique<hvtest::DocBuilder>(session());
            // A def with a second argument alone ties a tag to a paragraph format ("Body"; "P"
            // gets "CellBody" below). A third argument ties the tag to a table part type, so Tbl,
            // Title, Head, Body, Foot, Row and Cell become a table's parts.
            builder_->def("Para", "Body").def("Tbl", "", FV_FO_TBL).def("Title", "", FV_FO_TBL_TITLE);
            builder_->def("Head", "", FV_FO_TBL_HEADING).def("Body", "", FV_FO_TBL_BODY);
            builder_->def("Foot", "", FV_FO_TBL_FOOTING).def("Row", "", FV_FO_TBL_ROW);
            builder_->def("Cell", "", FV_FO_TBL_CELL).def("P", "CellBody");
        }
        return *builder_;
    }
    // Makes one Row element with one Cell per text, each cell holding that text; row({"x", "y"})
    // gives a row of two cells, x and y.
    static Node row(const std::vector<std::string> &texts)
    {
        std::vector<Node> cells;
        for (const std::string &t : texts)
            cells.push_back(E("Cell", {T(t)}));
        return E("Row", cells);
    }
    // Chapter: Para "A", Tbl (Title "T", Body: "x" "y" / "z" "w"), Para "B".
    F_ObjHandleT buildDoc(Node table = E("Tbl", {E("Title", {T("T")}), E("Body", {row({"x", "y"}), row({"z", "w"})})}))
    {
        // Registers the names a, tbl and b for operator[], and keeps the new document in doc_ for
        // every helper.
        doc_ = builder().build(E("Chapter", {E("Para", {T("A")}).as("a"), table.as("tbl"), E("Para", {T("B")}).as("b")}));
        return doc_;
    }
    // Dereferences builder_, so it needs builder() or buildDoc to have run first.
    F_ObjHandleT operator[](const std::string &n) const { return (*builder_)[n]; }
    // Reaches past the API into the simulated document. Its checkParagraphs is expected to return
    // an empty string after every edit in these tests.
    fmsim::Document &doc() { return *session().area<fmsim::DocState>().doc(doc_); }
    // The table object is the FP_Object of the element named tbl.
    F_ObjHandleT table() { return F_ApiGetId(doc_, (*this)["tbl"], FP_Object); }
    // An element's paragraph is the object at the start of its text range.
    F_ObjHandleT pgfOf(F_ObjHandleT elem) { return F_ApiGetTextRange(doc_, elem, FP_TextRange).beg.objId; }
    std::string stringProp(F_ObjHandleT obj, IntT num)
    {
        // A null string reads as empty, and the string is deallocated once copied.
        StringT v = F_ApiGetString(doc_, obj, num);
        std::string out = v ? v : "";
        F_ApiDeallocateString(&v);
        return out;
    }
    UIntT columnCount(F_ObjHandleT tbl)
    {
        // The column count is taken as the length of the column widths list.
        F_MetricsT w = F_ApiGetMetrics(doc_, tbl, FP_TblColWidths);
        UIntT n = w.len;
        F_ApiDeallocateMetrics(&w);
        return n;
    }

    std::string pgfText(F_ObjHandleT pgf) { return hvtest::textOf(doc_, pgf); }
    // The texts of a chain from its first paragraph, joined by "|".
    std::string chainFrom(F_ObjHandleT first)
    {
        std::string out;
        // Follows FP_NextPgfInFlow until a zero handle, putting "|" only between texts; an empty
        // paragraph shows as nothing between two bars.
        for (F_ObjHandleT p = first; p; p = F_ApiGetId(doc_, p, FP_NextPgfInFlow))
            out += (out.empty() ? "" : "|") + pgfText(p);
        return out;
    }
    // The first text frame of the main flow. flowChain starts from that frame's first paragraph,
    // so it sees the main chain only, not table titles or cells.
    F_ObjHandleT frame() { return F_ApiGetId(doc_, F_ApiGetId(0, doc_, FP_MainFlowInDoc), FP_FirstTextFrameInFlow); }
    std::string flowChain() { return chainFrom(F_ApiGetId(doc_, frame(), FP_FirstPgf)); }
    // The cells of each row, each cell's paragraphs, as "x,y/z,w".
    std::string cells(F_ObjHandleT tbl)
    {
        std::string out;
        // Rows are joined by "/" and each row's cells by ",". Each cell shows its own paragraph
        // chain, so an empty row of two cells reads ",".
        for (F_ObjHandleT r = F_ApiGetId(doc_, tbl, FP_FirstRowInTbl); r; r = F_ApiGetId(doc_, r, FP_NextRowInTbl)) {
            out += out.empty() ? "" : "/";
            for (F_ObjHandleT c = F_ApiGetId(doc_, r, FP_FirstCellInRow); c; c = F_ApiGetId(doc_, c, FP_NextCellInRow))
                out += (c == F_ApiGetId(doc_, r, FP_FirstCellInRow) ? "" : ",") +
                       chainFrom(F_ApiGetId(doc_, c, FP_FirstPgf));
        }
        return out;
    }
    // Row and column count from 0: cellAt(t, 1, 0) is the first cell of the second row, counting
    // title-less heading, body and footing rows alike.
    F_ObjHandleT cellAt(F_ObjHandleT tbl, int rowIdx, int col)
    {
        F_ObjHandleT r = F_ApiGetId(doc_, tbl, FP_FirstRowInTbl);
        while (rowIdx-- > 0)
            r = F_ApiGetId(doc_, r, FP_NextRowInTbl);
        F_ObjHandleT c = F_ApiGetId(doc_, r, FP_FirstCellInRow);
        while (col-- > 0)
            c = F_ApiGetId(doc_, c, FP_NextCellInRow);
        return c;
    }
    std::vector<IntT> selectedCells(F_ObjHandleT tbl)
    {
        // The order is top row, bottom row, left column, right column. The tests expect {-1, -1,
        // -1, -1} when no cells are selected.
        return {F_ApiGetInt(doc_, tbl, FP_TopRowSelection), F_ApiGetInt(doc_, tbl, FP_BottomRowSelection),
                F_ApiGetInt(doc_, tbl, FP_LeftColNum), F_ApiGetInt(doc_, tbl, FP_RightColNum)};
    }
    void expectSaveReadsBack() { hvtest::expectSaveReadsBack(session(), doc_); }

    // Set by buildDoc, or directly by tests that build or load their own document.
    F_ObjHandleT doc_ = 0;
    std::unique_ptr<hvtest::DocBuilder> builder_;
};

TEST_F(TablesTest, TheFlowsChainStepsOverTablesTheirTitlesAndCells)
{
    buildDoc();
    // a and b are the paragraph objects of the elements a and b.
    F_ObjHandleT a = pgfOf((*this)["a"]), b = pgfOf((*this)["b"]);
    // The chain goes from A straight to B: the table's title and cells are not part of the flow's
    // chain.
    EXPECT_EQ(flowChain(), "A|B");
    EXPECT_EQ(F_ApiGetId(doc_, b, FP_PrevPgfInFlow), a);
    EXPECT_EQ(F_ApiGetId(doc_, frame(), FP_LastPgf), b);
    // The title and each cell are chains of their own.
    F_ObjHandleT title = F_ApiGetId(doc_, table(), FP_FirstPgf);
    EXPECT_EQ(chainFrom(title), "T");
    // The title starts a chain of its own, with no previous paragraph and no text object.
    EXPECT_EQ(F_ApiGetId(doc_, title, FP_PrevPgfInFlow), 0u);
    EXPECT_EQ(F_ApiGetId(doc_, title, FP_InTextObj), 0u);
    EXPECT_EQ(cells(table()), "x,y/z,w");
    // The paragraph before the table anchors it, at its end.
    F_TextLocT anchor = F_ApiGetTextLoc(doc_, table(), FP_TextLoc);
    EXPECT_EQ(anchor.objId, a);
    EXPECT_EQ(anchor.offset, 1);
    // Three items come back in order: the string "A", the table anchor at offset 1 holding the
    // table's handle, and the paragraph end.
    F_TextItemsT items = F_ApiGetText(doc_, a, FTI_String | FTI_TblAnchor | FTI_PgfEnd);
    ASSERT_EQ(items.len, 3u);
    EXPECT_EQ(items.val[1].dataType, FTI_TblAnchor);
    EXPECT_EQ(items.val[1].offset, 1);
    EXPECT_EQ((F_ObjHandleT)items.val[1].u.idata, table());
    F_ApiDeallocateTextItems(&items);
    // b holds no anchor: one paragraph anchors the table, and it is the one before it.
    items = F_ApiGetText(doc_, b, FTI_TblAnchor);
    EXPECT_EQ(items.len, 0u);
    F_ApiDeallocateTextItems(&items);
    EXPECT_EQ(doc().checkParagraphs(), "");

    // Edits keep the chains: the paragraph before the table goes, a title
    // paragraph element comes, a row is added.
    F_ApiDelete(doc_, (*this)["a"]);
    // With a gone, b is first in the chain, and the anchor moves to b's start, offset 0.
    EXPECT_EQ(flowChain(), "B");
    anchor = F_ApiGetTextLoc(doc_, table(), FP_TextLoc);
    EXPECT_EQ(anchor.objId, b) << "first in its chain: the paragraph after it";
    EXPECT_EQ(anchor.offset, 0);
    // A row added below the last one has a cell per column, each with an empty paragraph, which
    // reads "," for two columns.
    F_ApiAddRows(doc_, F_ApiGetId(doc_, table(), FP_LastRowInTbl), FV_Below, 1);
    EXPECT_EQ(cells(table()), "x,y/z,w/,");
    EXPECT_EQ(doc().checkParagraphs(), "");
    // Deleting b too leaves a flow holding only the table, the case worked through in
    // AFlowHoldingOnlyATableKeepsOneEmptyParagraphThatAnchorsIt.
    F_ApiDelete(doc_, (*this)["b"]);
    EXPECT_EQ(doc().checkParagraphs(), "");
    expectSaveReadsBack();
}

TEST_F(TablesTest, ATableLastInItsFlowLeavesTheFramesLastParagraphInTheFlow)
{
    doc_ = builder().build(E("Chapter", {E("Para", {T("A")}).as("a"),
                                         E("Tbl", {E("Body", {row({"x"})})}).as("tbl")}));
    // With no paragraph after the table, a keeps the anchor and stays the frame's last paragraph,
    // with no next paragraph in the flow.
    EXPECT_EQ(F_ApiGetId(doc_, frame(), FP_LastPgf), pgfOf((*this)["a"]));
    EXPECT_EQ(F_ApiGetId(doc_, pgfOf((*this)["a"]), FP_NextPgfInFlow), 0u);
}

// A cell lies in the text frame of the paragraph anchoring its table
// (1001, and 1000 as for a footnote); neither can be set.
TEST_F(TablesTest, ACellsTextFrameIsTheOneItsTableIsAnchoredIn)
{
    buildDoc();
    F_ObjHandleT cell = F_ApiGetId(doc_, F_ApiGetId(doc_, table(), FP_FirstRowInTbl), FP_FirstCellInRow);
    ASSERT_NE(cell, 0u);
    // Both properties give the frame that holds paragraph a, the one that anchors the table.
    EXPECT_EQ(F_ApiGetId(doc_, cell, FP_InTextFrame), frame());
    EXPECT_EQ(F_ApiGetId(doc_, cell, FP_InTextObj), frame());
    // FA_errno is set to success first, so the read-only error seen is the set's own.
    FA_errno = FE_Success;
    F_ApiSetId(doc_, cell, FP_InTextFrame, 0);
    EXPECT_EQ(FA_errno, FE_ReadOnly);
    // The refused set leaves the frame as it was.
    EXPECT_EQ(F_ApiGetId(doc_, cell, FP_InTextFrame), frame());
}

// A flow holding only a table still has a paragraph of its own chain:
// one empty paragraph, first in the flow, that anchors the table and is
// the text frame's first and last. Text coming into the flow replaces it.
TEST_F(TablesTest, AFlowHoldingOnlyATableKeepsOneEmptyParagraphThatAnchorsIt)
{
    // A flow whose one child is a table of two body rows, x and y, with no title.
    doc_ = builder().build(E("Chapter", {E("Tbl", {E("Body", {row({"x"}), row({"y"})})}).as("tbl")}));
    F_ObjHandleT only = F_ApiGetId(doc_, frame(), FP_FirstPgf);
    ASSERT_NE(only, 0u);
    EXPECT_EQ(F_ApiGetId(doc_, frame(), FP_LastPgf), only);
    // The paragraph the frame holds is empty, so the chain's text is "", and it has no neighbours.
    EXPECT_EQ(flowChain(), "");
    EXPECT_EQ(F_ApiGetId(doc_, only, FP_NextPgfInFlow), 0u);
    EXPECT_EQ(F_ApiGetId(doc_, only, FP_PrevPgfInFlow), 0u);
    EXPECT_EQ(cells(table()), "x/y");
    // The table is anchored at offset 0 of that empty paragraph.
    F_TextLocT anchor = F_ApiGetTextLoc(doc_, table(), FP_TextLoc);
    EXPECT_EQ(anchor.objId, only);
    EXPECT_EQ(anchor.offset, 0);
    F_TextItemsT items = F_ApiGetText(doc_, only, FTI_TblAnchor);
    ASSERT_EQ(items.len, 1u);
    EXPECT_EQ((F_ObjHandleT)items.val[0].u.idata, table());
    F_ApiDeallocateTextItems(&items);
    EXPECT_EQ(doc().checkParagraphs(), "");
    expectSaveReadsBack();

    // A paragraph after the table: it anchors the table at its start, and
    // the empty one is gone.
    F_ObjHandleT def = F_ApiGetNamedObject(doc_, FO_ElementDef, "Para");
    // The new paragraph is made through the simulated document, not the API: a Para element goes
    // after the table under its parent, then a text child "After" is added.
    fmsim::Element &para = doc().newElement(def);
    doc().appendChild(doc().element((*this)["tbl"])->parent, para.handle());
    fmsim::Element &text = doc().newElement(0);
    text.text = "After";
    doc().appendChild(para.handle(), text.handle());
    // Now the chain is "After" alone, and the empty paragraph is gone.
    EXPECT_EQ(flowChain(), "After");
    anchor = F_ApiGetTextLoc(doc_, table(), FP_TextLoc);
    // The table now stands before the new paragraph, so it is anchored at that paragraph's offset
    // 0, not at the end of one before it.
    EXPECT_EQ(anchor.objId, pgfOf(para.handle()));
    EXPECT_EQ(anchor.offset, 0);
    EXPECT_EQ(doc().checkParagraphs(), "");

    // And gone again: the empty paragraph comes back.
    F_ApiDelete(doc_, para.handle());
    EXPECT_EQ(flowChain(), "");
    EXPECT_NE(F_ApiGetId(doc_, frame(), FP_FirstPgf), 0u);
    EXPECT_EQ(F_ApiGetTextLoc(doc_, table(), FP_TextLoc).objId, F_ApiGetId(doc_, frame(), FP_FirstPgf));
    EXPECT_EQ(doc().checkParagraphs(), "");
}

TEST_F(TablesTest, TitlesStandAboveBelowOrNowhere)
{
    // "Below" is made with the title below; "Plain" is made with no properties.
    builder().formatProps(FO_TblFmt, "Below", {{FP_TblTitlePosition, FV_TBL_TITLE_BELOW}}).format(FO_TblFmt, "Plain");
    buildDoc();
    F_ObjHandleT below = F_ApiGetNamedObject(doc_, FO_TblFmt, "Below");
    EXPECT_EQ(F_ApiGetInt(doc_, below, FP_TblTitlePosition), FV_TBL_TITLE_BELOW);
    // A format given no title position reads as title above.
    EXPECT_EQ(F_ApiGetInt(doc_, F_ApiGetNamedObject(doc_, FO_TblFmt, "Plain"), FP_TblTitlePosition), FV_TBL_TITLE_ABOVE);
    F_ObjHandleT made = F_ApiNewNamedObject(doc_, FO_TblFmt, "Made");
    EXPECT_EQ(F_ApiGetInt(doc_, made, FP_TblTitlePosition), FV_TBL_TITLE_ABOVE);
    // A format made through the API also gets title above, and its tag is the name it was made
    // with.
    EXPECT_EQ(stringProp(made, FP_TblTag), std::string("Made"));
    // The catalog is a new document's ("Format A", "Format B"), then the
    // formats made for the test, in the order they were made.
    EXPECT_EQ(F_ApiGetId(0, doc_, FP_FirstTblFmtInDoc), F_ApiGetNamedObject(doc_, FO_TblFmt, "Format A"));
    EXPECT_EQ(F_ApiGetId(doc_, F_ApiGetNamedObject(doc_, FO_TblFmt, "Format B"), FP_NextTblFmtInDoc), below);
    EXPECT_EQ(F_ApiGetId(doc_, below, FP_NextTblFmtInDoc), F_ApiGetNamedObject(doc_, FO_TblFmt, "Plain"));

    F_ObjHandleT t = table();
    // The table is built with no format properties, so its title stands above.
    EXPECT_EQ(F_ApiGetInt(doc_, t, FP_TblTitlePosition), FV_TBL_TITLE_ABOVE);
    F_ApiSetInt(doc_, t, FP_TblTitlePosition, FV_TBL_TITLE_BELOW);
    EXPECT_EQ(F_ApiGetInt(doc_, t, FP_TblTitlePosition), FV_TBL_TITLE_BELOW);
    // Moving the title below keeps the same title paragraph and its text.
    EXPECT_EQ(chainFrom(F_ApiGetId(doc_, t, FP_FirstPgf)), "T") << "the same title, shown below";
    expectSaveReadsBack();

    F_ApiSetInt(doc_, t, FP_TblTitlePosition, FV_TBL_NO_TITLE);
    EXPECT_EQ(F_ApiGetInt(doc_, t, FP_TblTitlePosition), FV_TBL_NO_TITLE);
    // With no title the table has no first paragraph, and the title paragraph is gone.
    EXPECT_EQ(F_ApiGetId(doc_, t, FP_FirstPgf), 0u);
    EXPECT_EQ(doc().checkParagraphs(), "");
    // Shown again: a new empty title, first in the table.
    F_ApiSetInt(doc_, t, FP_TblTitlePosition, FV_TBL_TITLE_ABOVE);
    EXPECT_EQ(F_ApiGetInt(doc_, t, FP_TblTitlePosition), FV_TBL_TITLE_ABOVE);
    // Showing the title again makes a new, empty paragraph. Its element is the table element's
    // first child, and the main chain is still A then B.
    F_ObjHandleT title = F_ApiGetId(doc_, t, FP_FirstPgf);
    ASSERT_NE(title, 0u);
    EXPECT_EQ(pgfText(title), "");
    EXPECT_EQ(F_ApiGetId(doc_, (*this)["tbl"], FP_FirstChildElement), F_ApiGetId(doc_, title, FP_Element));
    EXPECT_EQ(flowChain(), "A|B");
    EXPECT_EQ(doc().checkParagraphs(), "");
    FA_errno = 0;
    // A position value that is not accepted is refused with FE_BadParameter.
    F_ApiSetInt(doc_, t, FP_TblTitlePosition, 3);
    EXPECT_EQ(FA_errno, FE_BadParameter);
}

TEST_F(TablesTest, RulingFormatsAreMadeDeletedAndMadeAgain)
{
    // The Black colour is made so that a new ruling format has a colour to take, and the test
    // checks that it takes it.
    builder().format(FO_Color, "Black");
    buildDoc();
    F_ObjHandleT black = F_ApiGetNamedObject(doc_, FO_Color, "Black");
    F_ObjHandleT ruling = F_ApiNewNamedObject(doc_, FO_RulingFmt, "VarnetBottomRow");
    ASSERT_NE(ruling, 0u);
    EXPECT_EQ(F_ApiGetNamedObject(doc_, FO_RulingFmt, "VarnetBottomRow"), ruling);
    // Made by name alone: one solid black line of one point.
    EXPECT_EQ(F_ApiGetInt(doc_, ruling, FP_Pen), 0);
    EXPECT_EQ(F_ApiGetMetric(doc_, ruling, FP_RulingPenWidth), 65536);
    EXPECT_EQ(F_ApiGetInt(doc_, ruling, FP_RulingLines), 1);
    EXPECT_EQ(F_ApiGetId(doc_, ruling, FP_RulingSep), black);
    // 32768 is half of the 65536 a new ruling gets, so the pen width becomes half a point.
    F_ApiSetMetric(doc_, ruling, FP_RulingPenWidth, 32768);
    EXPECT_EQ(F_ApiGetMetric(doc_, ruling, FP_RulingPenWidth), 32768);

    // The two cells of the second row, the table's last body row.
    std::vector<F_ObjHandleT> last = {cellAt(table(), 1, 0), cellAt(table(), 1, 1)};
    for (F_ObjHandleT c : last) {
        // Each cell needs both the override ruling and its use flag set.
        F_ApiSetId(doc_, c, FP_CellOverrideBottomRuling, ruling);
        F_ApiSetInt(doc_, c, FP_CellUseOverrideBRuling, 1);
        EXPECT_EQ(F_ApiGetId(doc_, c, FP_CellOverrideBottomRuling), ruling);
    }
    // A cell of the first row is left without an override.
    EXPECT_EQ(F_ApiGetId(doc_, cellAt(table(), 0, 0), FP_CellOverrideBottomRuling), 0u);
    expectSaveReadsBack();

    // Deleted, the cells have no override ruling left.
    EXPECT_EQ(hvtest::deleteResult(doc_, ruling), FE_Success);
    EXPECT_EQ(F_ApiGetNamedObject(doc_, FO_RulingFmt, "VarnetBottomRow"), 0u);
    EXPECT_EQ(F_ApiGetId(doc_, last[0], FP_CellOverrideBottomRuling), 0u);
    EXPECT_EQ(F_ApiGetInt(doc_, last[0], FP_CellUseOverrideBRuling), 1);
    // Made again: a new object, with the values of a new one.
    F_ObjHandleT again = F_ApiNewNamedObject(doc_, FO_RulingFmt, "VarnetBottomRow");
    ASSERT_NE(again, 0u);
    EXPECT_NE(again, ruling);
    EXPECT_EQ(F_ApiGetMetric(doc_, again, FP_RulingPenWidth), 65536);
    EXPECT_EQ(F_ApiGetId(doc_, last[0], FP_CellOverrideBottomRuling), 0u);
    // Only a ruling format of the document can be a cell's ruling.
    FA_errno = 0;
    // A colour's handle is not a ruling format, so it is refused and the cell keeps 0.
    F_ApiSetId(doc_, last[0], FP_CellOverrideBottomRuling, black);
    EXPECT_EQ(FA_errno, FE_BadParameter);
    EXPECT_EQ(F_ApiGetId(doc_, last[0], FP_CellOverrideBottomRuling), 0u);
    F_ApiSetId(doc_, last[0], FP_CellOverrideBottomRuling, again);
    EXPECT_EQ(F_ApiGetId(doc_, last[0], FP_CellOverrideBottomRuling), again);
}

TEST_F(TablesTest, RowsGoBesideARowOrIntoTheHeadingAndFootingMadeForThem)
{
    buildDoc();
    F_ObjHandleT t = table(), tblElem = (*this)["tbl"];
    // The built table has no heading part yet, only a body.
    EXPECT_EQ(F_ApiGetId(doc_, tblElem, FP_TblHeaderElement), 0u);
    F_ObjHandleT body = F_ApiGetId(doc_, tblElem, FP_TblBodyElement);
    ASSERT_NE(body, 0u);
    F_ObjHandleT firstBody = F_ApiGetId(doc_, t, FP_FirstRowInTbl);

    // Adding heading rows makes a heading part, placed after the title and before the body. Its
    // new row comes first in the table with empty cells.
    EXPECT_EQ(F_ApiAddRows(doc_, firstBody, FV_Heading, 1), FE_Success);
    F_ObjHandleT heading = F_ApiGetId(doc_, tblElem, FP_TblHeaderElement);
    ASSERT_NE(heading, 0u);
    EXPECT_EQ(F_ApiGetId(doc_, heading, FP_NextSiblingElement), body) << "after the title, before the body";
    F_ObjHandleT h1 = F_ApiGetId(doc_, t, FP_FirstRowInTbl);
    EXPECT_EQ(F_ApiGetInt(doc_, h1, FP_RowType), FV_ROW_HEADING);
    EXPECT_EQ(F_ApiGetId(doc_, h1, FP_NextRowInTbl), firstBody);
    // ",/x,y/z,w": one empty two-cell heading row before the two body rows.
    EXPECT_EQ(cells(t), ",/x,y/z,w");
    // More heading rows go to the heading's end; footing rows make a footing.
    EXPECT_EQ(F_ApiAddRows(doc_, h1, FV_Heading, 1), FE_Success);
    EXPECT_EQ(F_ApiGetId(doc_, t, FP_FirstRowInTbl), h1);
    // Footing rows asked from a body row make a footing part after the body, here with two rows,
    // giving ",/,/x,y/z,w/,/,".
    EXPECT_EQ(F_ApiAddRows(doc_, firstBody, FV_Footing, 2), FE_Success);
    F_ObjHandleT lastRow = F_ApiGetId(doc_, t, FP_LastRowInTbl);
    EXPECT_EQ(F_ApiGetInt(doc_, lastRow, FP_RowType), FV_ROW_FOOTING);
    EXPECT_EQ(cells(t), ",/,/x,y/z,w/,/,");
    // Column numbers count from 0 in every kind of row.
    EXPECT_EQ(F_ApiGetInt(doc_, F_ApiGetId(doc_, h1, FP_FirstCellInRow), FP_CellColNum), 0);
    EXPECT_EQ(F_ApiGetInt(doc_, cellAt(t, 2, 1), FP_CellColNum), 1);
    EXPECT_EQ(doc().checkParagraphs(), "");
    expectSaveReadsBack();

    // Refused: an unknown position, no rows, a catalog without a footing.
    struct Case {
        IntT position, rows;
    };
    for (Case c : {Case{1237, 1}, Case{FV_Below, 0}}) {
        FA_errno = 0;
        EXPECT_EQ(F_ApiAddRows(doc_, firstBody, c.position, c.rows), FE_BadParameter);
    }
}

// Two tables: "tbl" of two columns and two body rows, "one" of one
// column with a heading row and a single body row.
class TableGridTest : public TablesTest {
public:
    // Runs the base SetUp and then builds two tables in one chapter. The names x, y, r1, r2, body,
    // h1, head, only and body1 let the edits below point at exact cells, rows and parts.
    void SetUp() override
    {
        TablesTest::SetUp();
        hvtest::Node tbl = E("Tbl", {E("Title", {T("T")}),
                                     E("Body", {E("Row", {E("Cell", {T("x")}).as("x"), E("Cell", {T("y")}).as("y")}).as("r1"),
                                                row({"z", "w"}).as("r2")}).as("body")});
        hvtest::Node one = E("Tbl", {E("Head", {E("Row", {E("Cell", {T("h")})}).as("h1")}).as("head"),
                                     E("Body", {E("Row", {E("Cell", {T("o")})}).as("only")}).as("body1")});
        doc_ = builder().build(E("Chapter", {E("Para", {T("A")}).as("a"), tbl.as("tbl"), one.as("one"),
                                             E("Para", {T("B")}).as("b")}));
    }
    // Helpers: an element by name, an element definition by tag, a table object from its element,
    // and an element's next sibling.
    F_ObjHandleT el(const char *name) { return (*this)[name]; }
    F_ObjHandleT def(const char *tag) { return F_ApiGetNamedObject(doc_, FO_ElementDef, tag); }
    F_ObjHandleT obj(const char *name) { return F_ApiGetId(doc_, el(name), FP_Object); }
    F_ObjHandleT next(const char *name) { return F_ApiGetId(doc_, el(name), FP_NextSiblingElement); }
    void select(F_ElementLocT beg, F_ElementLocT end)
    {
        F_ElementRangeT r{beg, end};
        F_ApiSetElementRange(0, doc_, FP_ElementSelection, &r);
    }
    void selectWhole(const char *name)
    {
        // Selects the named element whole, from itself to its next sibling under the same parent;
        // for a last child the sibling is 0, which means the parent's end.
        F_ObjHandleT parent = F_ApiGetId(doc_, el(name), FP_ParentElement);
        select({parent, el(name), 0}, {parent, next(name), 0});
    }
    // An empty selection at loc, that is, an insertion point.
    void at(F_ElementLocT loc) { select(loc, loc); }
    // The element tree dump is compared before and after each edit to show that a refused edit
    // changed nothing.
    std::string tree() { return fmsim::dumpElementTree(session(), doc_); }
};

// FrameMaker keeps every row at the table's column count and every table
// at a body row: each way an element could join a row or a table part out
// of the grid, or a cell or a table's last body row could go, is refused
// and leaves the document, and the clipboard, as they were.
TEST_F(TableGridTest, EveryEditThatWouldBreakTheGridIsRefusedWhole)
{
    // Returns 0 when an element was made and 1 when it was refused. The loop below checks FA_errno
    // rather than this result.
    auto newElement = [&](const char *tag, F_ElementLocT loc) { return F_ApiNewElementInHierarchy(doc_, def(tag), &loc) ? 0 : 1; };
    // Copies the named element whole, then pastes at an insertion point.
    auto copyThenPaste = [&](const char *copied, F_ElementLocT loc) {
        selectWhole(copied);
        F_ApiCopy(doc_, 0);
        at(loc);
        F_ApiPaste(doc_, 0);
    };
    // Each entry names an edit that must be refused. Every entry starts from the tree the earlier
    // refusals left, which is the same tree.
    const struct {
        const char *what;
        std::function<void()> edit;
    } rows[] = {
        {"a new cell in a row", [&] { newElement("Cell", {el("r1"), el("y"), 0}); }},
        {"a new paragraph at a row's end", [&] { newElement("Para", {el("r1"), 0, 0}); }},
        {"a new row element in a body", [&] { newElement("Row", {el("body"), el("r2"), 0}); }},
        {"a new paragraph in a heading", [&] { newElement("Para", {el("head"), 0, 0}); }},
        {"a cell pasted into a row", [&] { copyThenPaste("x", {el("r2"), 0, 0}); }},
        {"a two-cell row pasted into a one-column body", [&] { copyThenPaste("r1", {el("body1"), el("only"), 0}); }},
        {"a paragraph pasted into a body", [&] { copyThenPaste("a", {el("body"), el("r2"), 0}); }},
        {"a paste over a cell", [&] {
             // Copies paragraph b and pastes it over the whole selected cell x, which would put a
             // paragraph where a cell stands.
             selectWhole("b");
             F_ApiCopy(doc_, 0);
             selectWhole("x");
             F_ApiPaste(doc_, 0);
         }},
        {"a row's cells wrapped", [&] {
             // From x to the row's end selects both cells of r1, and wrapping them would put a
             // Para inside the row.
             select({el("r1"), el("x"), 0}, {el("r1"), 0, 0});
             F_ApiWrapElement(doc_, def("Para"));
         }},
        {"an empty wrap in a row", [&] {
             // An insertion point between x and y: wrapping nothing would make an empty Para
             // inside the row.
             at({el("r1"), el("y"), 0});
             F_ApiWrapElement(doc_, def("Para"));
         }},
        {"a body's rows wrapped in a row", [&] {
             // Both rows of body, wrapped in a Row, would nest rows.
             select({el("body"), el("r1"), 0}, {el("body"), 0, 0});
             F_ApiWrapElement(doc_, def("Row"));
         }},
        {"a table's only body wrapped", [&] {
             // body1 is the only body of "one", and wrapping it in a Chapter would leave that
             // table without a body.
             selectWhole("body1");
             F_ApiWrapElement(doc_, def("Chapter"));
         }},
        {"a cell unwrapped", [&] { F_ApiUnWrapElement(doc_, el("x")); }},
        {"a row unwrapped", [&] { F_ApiUnWrapElement(doc_, el("r1")); }},
        {"a body unwrapped", [&] { F_ApiUnWrapElement(doc_, el("body")); }},
        {"a table unwrapped", [&] { F_ApiUnWrapElement(doc_, el("tbl")); }},
        {"a cell deleted", [&] { F_ApiDelete(doc_, el("x")); }},
        {"a cell's paragraph deleted", [&] { F_ApiDelete(doc_, pgfOf(el("x"))); }},
        {"the last body row deleted", [&] { F_ApiDelete(doc_, el("only")); }},
        {"the only body deleted", [&] { F_ApiDelete(doc_, el("body1")); }},
        {"every body row deleted as rows", [&] { F_ApiDeleteRows(doc_, obj("tbl"), obj("r1"), 2); }},
        {"the heading and the body row deleted as rows", [&] { F_ApiDeleteRows(doc_, obj("one"), obj("h1"), 5); }},
        {"a cell cut", [&] {
             // Cutting y would leave r1 with one cell in a two-column table.
             selectWhole("y");
             F_ApiCut(doc_, 0);
         }},
        {"the last body row cut", [&] {
             // only is the single body row of "one".
             selectWhole("only");
             F_ApiCut(doc_, 0);
         }},
        {"every row of a body cleared", [&] {
             // Clearing from r1 to the body's end would remove every body row.
             select({el("body"), el("r1"), 0}, {el("body"), 0, 0});
             F_ApiClear(doc_, 0);
         }},
    };
    // For each edit: take a snapshot, clear FA_errno, run the edit, then expect FE_BadParameter,
    // the same tree, and both tables' cells unchanged.
    for (const auto &r : rows) {
        SCOPED_TRACE(r.what);
        std::string before = tree();
        FA_errno = 0;
        r.edit();
        EXPECT_EQ(FA_errno, FE_BadParameter);
        EXPECT_EQ(tree(), before);
        EXPECT_EQ(cells(obj("tbl")), "x,y/z,w");
        EXPECT_EQ(cells(obj("one")), "h/o");
    }
    // A refused cut leaves what the clipboard held.
    selectWhole("a");
    // Paragraph a is copied first so the clipboard holds something known, which the refused cut of
    // cell x must leave as it was.
    ASSERT_EQ(F_ApiCopy(doc_, 0), FE_Success);
    std::string clip = fmsim::dumpClipboard(session());
    selectWhole("x");
    EXPECT_EQ(F_ApiCut(doc_, 0), FE_BadParameter);
    EXPECT_EQ(fmsim::dumpClipboard(session()), clip);
    EXPECT_EQ(doc().checkParagraphs(), "");
}

// What keeps the grid still goes: rows beside others, every heading row,
// whole tables, rows of the column count pasted into a body, and a cell's
// contents.
TEST_F(TableGridTest, RowsBesideOthersHeadingsAndWholeTablesStillGo)
{
    // Deleting r1 is allowed because r2 still keeps a body row.
    EXPECT_EQ(hvtest::deleteResult(doc_, el("r1")), FE_Success);
    EXPECT_EQ(cells(obj("tbl")), "z,w");
    // Removing "one"'s only heading row is allowed, since a table needs a body row, not a heading.
    EXPECT_EQ(F_ApiDeleteRows(doc_, obj("one"), obj("h1"), 1), FE_Success);
    EXPECT_EQ(cells(obj("one")), "o");
    // A row copied from its table goes back in as a row of its columns.
    selectWhole("r2");
    ASSERT_EQ(F_ApiCopy(doc_, 0), FE_Success);
    at({el("body"), 0, 0});
    EXPECT_EQ(F_ApiPaste(doc_, 0), FE_Success);
    EXPECT_EQ(cells(obj("tbl")), "z,w/z,w");
    // The contents of a cell clear; the cell stays with an empty paragraph.
    F_ObjHandleT firstCell = F_ApiGetId(doc_, F_ApiGetId(doc_, el("body"), FP_FirstChildElement), FP_FirstChildElement);
    select({firstCell, F_ApiGetId(doc_, firstCell, FP_FirstChildElement), 0}, {firstCell, 0, 0});
    // The cleared cell keeps one empty paragraph, so "z,w/z,w" becomes ",w/z,w".
    EXPECT_EQ(F_ApiClear(doc_, 0), FE_Success);
    EXPECT_EQ(cells(obj("tbl")), ",w/z,w");
    // A selection over whole tables takes them with all their rows.
    select({F_ApiGetId(doc_, el("tbl"), FP_ParentElement), el("tbl"), 0}, {F_ApiGetId(doc_, el("tbl"), FP_ParentElement), el("b"), 0});
    EXPECT_EQ(F_ApiCut(doc_, 0), FE_Success);
    EXPECT_EQ(F_ApiGetId(0, doc_, FP_FirstTblInDoc), 0u);
    EXPECT_EQ(flowChain(), "A|B");
    // Pasting before b puts both tables back, and the first in the document is the one with the
    // cleared cell.
    at({F_ApiGetId(doc_, el("b"), FP_ParentElement), el("b"), 0});
    EXPECT_EQ(F_ApiPaste(doc_, 0), FE_Success);
    F_ObjHandleT pasted = F_ApiGetId(0, doc_, FP_FirstTblInDoc);
    ASSERT_NE(pasted, 0u);
    EXPECT_EQ(cells(pasted), ",w/z,w");
    // Deleting that table's element leaves "one" as the first and only table.
    EXPECT_EQ(hvtest::deleteResult(doc_, F_ApiGetId(doc_, pasted, FP_Element)), FE_Success);
    EXPECT_EQ(cells(F_ApiGetId(0, doc_, FP_FirstTblInDoc)), "o");
    EXPECT_EQ(doc().checkParagraphs(), "");
    expectSaveReadsBack();
}

// The user meets the same table: FrameMaker inserts nothing into a row or
// a table part and drags no cell out of its row, no row where its cells do
// not fit and no table's last body row away; within a row or a body the
// user may reorder.
TEST_F(TableGridTest, TheUserCannotBreakTheGridEither)
{
    // The same document the user actions edit.
    fmsim::Document &d = doc();
    const struct {
        const char *what;
        std::function<void()> act;
    } rows[] = {
        {"a cell inserted between cells", [&] {
             // A caret between x and y.
             at({el("r1"), el("y"), 0});
             fmsim::insertAsUser(session(), d, "Cell");
         }},
        {"a row inserted into a body", [&] {
             // A caret before r2.
             at({el("body"), el("r2"), 0});
             fmsim::insertAsUser(session(), d, "Row");
         }},
        {"a row's cells wrapped", [&] {
             select({el("r1"), el("x"), 0}, {el("r1"), 0, 0});
             fmsim::wrapAsUser(session(), d, "Para");
         }},
        {"a cell dragged into another row", [&] { fmsim::dragElementAsUser(session(), d, el("x"), el("r2"), 0); }},
        {"a two-cell row dragged into a one-column body", [&] {
             fmsim::dragElementAsUser(session(), d, el("r1"), el("body1"), 0);
         }},
        {"the last body row dragged into the heading", [&] {
             fmsim::dragElementAsUser(session(), d, el("only"), el("head"), 0);
         }},
        {"a paragraph dragged into a body", [&] { fmsim::dragElementAsUser(session(), d, el("a"), el("body"), 0); }},
    };
    // Each user action must raise exactly one script error and leave the tree unchanged. The
    // errors are cleared so the next action's count starts from zero.
    for (const auto &r : rows) {
        SCOPED_TRACE(r.what);
        std::string before = tree();
        r.act();
        EXPECT_EQ(session().scriptErrors.size(), 1u);
        session().scriptErrors.clear();
        EXPECT_EQ(tree(), before);
    }
    // Reordering within a body is allowed: r2 is dragged before r1, and the drag result names the
    // moved element.
    EXPECT_EQ(fmsim::dragElementAsUser(session(), d, el("r2"), el("body"), el("r1")).element, el("r2"));
    // And within a row: y is dragged before x, so the cells read "z,w/y,x", r2 then r1 reversed.
    EXPECT_EQ(fmsim::dragElementAsUser(session(), d, el("y"), el("r1"), el("x")).element, el("y"));
    EXPECT_EQ(cells(obj("tbl")), "z,w/y,x");
    EXPECT_TRUE(session().scriptErrors.empty());
    EXPECT_EQ(d.checkParagraphs(), "");
}

TEST_F(TablesTest, ATableWithoutAHeadingDefinitionGetsNoHeadingRows)
{
    // A catalog with Tbl, Body, Row and Cell but no heading definition.
    hvtest::DocBuilder b(session());
    b.def("Para", "Body").def("Tbl", "", FV_FO_TBL).def("Body", "", FV_FO_TBL_BODY).def("Row", "", FV_FO_TBL_ROW);
    b.def("Cell", "", FV_FO_TBL_CELL);
    doc_ = b.build(E("Chapter", {E("Tbl", {E("Body", {row({"x"})})}).as("tbl")}));
    F_ObjHandleT t = F_ApiGetId(doc_, b["tbl"], FP_Object);
    std::string before = fmsim::dumpElementTree(session(), doc_);
    // Heading rows are refused because there is no definition to make the heading part from, and
    // the tree stays unchanged.
    EXPECT_EQ(F_ApiAddRows(doc_, F_ApiGetId(doc_, t, FP_FirstRowInTbl), FV_Heading, 1), FE_BadParameter);
    EXPECT_EQ(fmsim::dumpElementTree(session(), doc_), before);
}

TEST_F(TablesTest, RowsHiddenByTheirConditionsAreNotShown)
{
    // Draft is made hidden and Final with no properties; the test expects Final to be shown.
    builder().formatProps(FO_CondFmt, "Draft", {{FP_CondFmtIsShown, 0}}).format(FO_CondFmt, "Final");
    buildDoc();
    F_ObjHandleT r = F_ApiGetId(doc_, table(), FP_FirstRowInTbl);
    EXPECT_EQ(F_ApiGetInt(doc_, r, FP_RowIsShown), 1);
    // The row's conditions are stored straight on the simulated object as a list of condition
    // format handles, under that property number, and FP_RowIsShown is then read through the API.
    fmsim::Object *row = session().store().find(r);
    int32_t draft = int32_t(F_ApiGetNamedObject(doc_, FO_CondFmt, "Draft"));
    int32_t final_ = int32_t(F_ApiGetNamedObject(doc_, FO_CondFmt, "Final"));
    row->store(1150, std::vector<int32_t>{draft});
    // With Draft alone the row is hidden.
    EXPECT_EQ(F_ApiGetInt(doc_, r, FP_RowIsShown), 0);
    row->store(1150, std::vector<int32_t>{draft, final_});
    EXPECT_EQ(F_ApiGetInt(doc_, r, FP_RowIsShown), 1) << "shown while any of its conditions is";
}

TEST_F(TablesTest, NewTablesFollowTheirFormat)
{
    // "Format A" is made plainly and "Wide" with its title below.
    builder().format(FO_TblFmt, "Format A").formatProps(FO_TblFmt, "Wide", {{FP_TblTitlePosition, FV_TBL_TITLE_BELOW}});
    // The built table has one body row of one cell and no title.
    buildDoc(E("Tbl", {E("Body", {row({"x"})})}));
    // A location at offset 0 of paragraph a, where the new tables are anchored.
    F_TextLocT inA{pgfOf((*this)["a"]), 0};
    // Three columns, two body rows, one heading row and one footing row, so cells read four rows
    // of three empty cells, ",,/,,/,,/,,".
    F_ObjHandleT t = F_ApiNewTable(doc_, "Wide", 3, 2, 1, 1, &inA);
    ASSERT_NE(t, 0u);
    EXPECT_EQ(F_ApiGetObjectType(doc_, t), 36);
    EXPECT_EQ(stringProp(t, FP_TblTag), std::string("Wide"));
    EXPECT_EQ(F_ApiGetInt(doc_, t, FP_TblTitlePosition), FV_TBL_TITLE_BELOW);
    EXPECT_EQ(cells(t), ",,/,,/,,/,,");
    EXPECT_EQ(F_ApiGetInt(doc_, F_ApiGetId(doc_, t, FP_FirstRowInTbl), FP_RowType), FV_ROW_HEADING);
    EXPECT_EQ(F_ApiGetInt(doc_, F_ApiGetId(doc_, t, FP_LastRowInTbl), FP_RowType), FV_ROW_FOOTING);
    EXPECT_EQ(columnCount(t), 3u);
    // It stands after the paragraph it is anchored in, first of the tables.
    EXPECT_EQ(F_ApiGetTextLoc(doc_, t, FP_TextLoc).objId, inA.objId);
    EXPECT_EQ(F_ApiGetId(0, doc_, FP_FirstTblInDoc), t);
    EXPECT_EQ(F_ApiGetId(doc_, t, FP_NextTblInDoc), table());
    EXPECT_EQ(flowChain(), "A|B");
    EXPECT_EQ(doc().checkParagraphs(), "");
    // A name the document has no table format of, also the empty one and
    // an element definition's, gives the default format, "Format A".
    for (const char *name : {"", "Nonesuch", "Para"}) {
        F_ObjHandleT other = F_ApiNewTable(doc_, name, 1, 1, 0, 0, &inA);
        ASSERT_NE(other, 0u) << name;
        EXPECT_EQ(stringProp(other, FP_TblTag), std::string("Format A")) << name;
    }
    // Column widths are the plug-in's to set.
    F_ObjHandleT t2 = F_ApiNewTable(doc_, "Format A", 2, 1, 0, 0, &inA);
    EXPECT_EQ(stringProp(t2, FP_TblTag), std::string("Format A"));
    EXPECT_EQ(F_ApiGetInt(doc_, t2, FP_TblTitlePosition), FV_TBL_TITLE_ABOVE);
    // Widths of 72 and 144 points in metric units, where 65536 is one point.
    MetricT widths[] = {72 * 65536, 144 * 65536};
    F_MetricsT list{2, widths};
    F_ApiSetMetrics(doc_, t2, FP_TblColWidths, &list);
    F_MetricsT back = F_ApiGetMetrics(doc_, t2, FP_TblColWidths);
    ASSERT_EQ(back.len, 2u);
    EXPECT_EQ(back.val[1], 144 * 65536);
    F_ApiDeallocateMetrics(&back);
    EXPECT_EQ(doc().checkParagraphs(), "");
    expectSaveReadsBack();

    // Each case must return 0 with FE_BadParameter: zero columns, zero body rows, a location whose
    // paragraph handle is 0, and no location at all.
    struct Bad {
        const char *what;
        IntT cols, body, heading;
        F_TextLocT *loc;
    };
    F_TextLocT nowhere{0, 0};
    for (Bad c : {Bad{"no columns", 0, 1, 0, &inA}, Bad{"no body row", 1, 0, 0, &inA},
                  Bad{"no place", 1, 1, 0, &nowhere}, Bad{"no location", 1, 1, 0, nullptr}}) {
        FA_errno = 0;
        EXPECT_EQ(F_ApiNewTable(doc_, "Format A", c.cols, c.body, c.heading, 0, c.loc), 0u) << c.what;
        EXPECT_EQ(FA_errno, FE_BadParameter) << c.what;
    }
}

TEST_F(TablesTest, ANewTableNeedsTheCatalogsTableDefinitions)
{
    // A catalog with no table definitions at all.
    hvtest::DocBuilder b(session());
    b.def("Para", "Body");
    doc_ = b.build(E("Chapter", {E("Para", {T("A")}).as("a")}));
    F_TextLocT inA{pgfOf(b["a"]), 0};
    std::string before = fmsim::dumpElementTree(session(), doc_);
    FA_errno = 0;
    // With no table definitions to build it from, the table is refused and the tree is left
    // unchanged.
    EXPECT_EQ(F_ApiNewTable(doc_, "", 2, 1, 0, 0, &inA), 0u);
    EXPECT_EQ(FA_errno, FE_BadParameter);
    EXPECT_EQ(fmsim::dumpElementTree(session(), doc_), before);
}

TEST_F(TablesTest, ClearingACellOfSeveralParagraphsLeavesOneEmptyParagraph)
{
    // Each case builds a first cell of several P paragraphs, selects from an offset in the first
    // paragraph to an offset in the last, clears, and gives the text left.
    struct Case {
        const char *what;
        std::vector<std::string> texts;
        IntT from, to;       // offsets in the first and the last paragraph
        std::string left;
    };
    // In the last case, clearing from offset 1 in "one" to offset 2 in "two" keeps "o" and "o",
    // which merge into a single paragraph "oo".
    const Case cases[] = {
        {"the whole cell", {"one", "two", "three"}, 0, kEnd, ""},
        {"two paragraphs whole", {"one", "two"}, 0, kEnd, ""},
        {"across two, keeping their ends", {"one", "two"}, 1, 2, "oo"},
    };
    for (const Case &c : cases) {
        // Resetting the builder gives each case a new document and new names.
        builder_.reset();
        std::vector<Node> pgfs;
        for (const std::string &t : c.texts)
            pgfs.push_back(E("P", {T(t)}));
        // A one-row table: the first cell holds one P per text, the second holds "y".
        buildDoc(E("Tbl", {E("Body", {E("Row", {E("Cell", pgfs), E("Cell", {T("y")})})})}));
        F_ObjHandleT cell = cellAt(table(), 0, 0);
        // kEnd as the end offset reaches past the last paragraph's text.
        F_TextRangeT range{{F_ApiGetId(doc_, cell, FP_FirstPgf), c.from},
                           {F_ApiGetId(doc_, cell, FP_LastPgf), c.to}};
        F_ApiSetTextRange(0, doc_, FP_TextSelection, &range);
        EXPECT_EQ(F_ApiClear(doc_, 0), FE_Success) << c.what;
        F_ObjHandleT first = F_ApiGetId(doc_, cell, FP_FirstPgf);
        // After the clear the cell's first and last paragraph are one and the same.
        EXPECT_EQ(F_ApiGetId(doc_, cell, FP_LastPgf), first) << c.what;
        EXPECT_EQ(pgfText(first), c.left) << c.what;
        EXPECT_EQ(cells(table()), c.left + ",y") << c.what;
        EXPECT_EQ(doc().checkParagraphs(), "") << c.what;
    }
}

TEST_F(TablesTest, TheCellSelectionAndTheElementSelectionAgree)
{
    // Two rows of three cells: a b c, then d e f.
    buildDoc(E("Tbl", {E("Body", {row({"a", "b", "c"}).as("r1"), row({"d", "e", "f"}).as("r2")})}));
    F_ObjHandleT t = table(), r1 = (*this)["r1"];
    auto elemOf = [&](F_ObjHandleT obj) { return F_ApiGetId(doc_, obj, FP_Element); };
    auto elementSelection = [&]() { return F_ApiGetElementRange(0, doc_, FP_ElementSelection); };
    using Rect = std::vector<IntT>;
    // The value selectedCells gives when no cells are selected.
    const Rect none{-1, -1, -1, -1};
    EXPECT_EQ(F_ApiGetId(0, doc_, FP_SelectedTbl), 0u);

    // Whole cell elements selected are selected cells.
    ASSERT_TRUE(fmsim::selectAsUser(doc(), elemOf(cellAt(t, 1, 2)), fmsim::UserSelection::Element));
    EXPECT_EQ(F_ApiGetId(0, doc_, FP_SelectedTbl), t);
    EXPECT_EQ(selectedCells(t), (Rect{1, 1, 2, 2}));
    // From cell (0, 0) up to but not including cell (0, 2) selects cells 0 and 1 of row 0, {0, 0,
    // 0, 1}.
    F_ElementRangeT two{{r1, elemOf(cellAt(t, 0, 0)), 0}, {r1, elemOf(cellAt(t, 0, 2)), 0}};
    F_ApiSetElementRange(0, doc_, FP_ElementSelection, &two);
    EXPECT_EQ(selectedCells(t), (Rect{0, 0, 0, 1}));
    // So are whole rows, every column.
    ASSERT_TRUE(fmsim::selectAsUser(doc(), (*this)["r2"], fmsim::UserSelection::Element));
    EXPECT_EQ(selectedCells(t), (Rect{1, 1, 0, 2}));
    // Text in a cell, or an element outside the table, is no cell selection.
    ASSERT_TRUE(fmsim::selectAsUser(doc(), elemOf(cellAt(t, 0, 0)), fmsim::UserSelection::Contents));
    EXPECT_EQ(F_ApiGetId(0, doc_, FP_SelectedTbl), 0u);
    EXPECT_EQ(selectedCells(t), none);
    ASSERT_TRUE(fmsim::selectAsUser(doc(), (*this)["a"], fmsim::UserSelection::Element));
    EXPECT_EQ(selectedCells(t), none);

    // Cells selected as cells select their elements where a range can
    // name them; else the element selection is empty.
    ASSERT_TRUE(fmsim::selectCells(doc(), t, 0, 0, 1, 2));
    F_ElementRangeT sel = elementSelection();
    EXPECT_EQ(sel.beg.parentId, r1);
    EXPECT_EQ(sel.beg.childId, elemOf(cellAt(t, 0, 1)));
    EXPECT_EQ(sel.end.childId, 0u);
    EXPECT_EQ(selectedCells(t), (Rect{0, 0, 1, 2}));
    // Column 1 over two rows is not a run of siblings under one parent. The element selection is
    // empty, but the table and cell range stay selected.
    ASSERT_TRUE(fmsim::selectCells(doc(), t, 0, 1, 1, 1));
    sel = elementSelection();
    EXPECT_EQ(sel.beg.parentId, 0u);
    EXPECT_EQ(sel.beg.childId, 0u);
    EXPECT_EQ(F_ApiGetId(0, doc_, FP_SelectedTbl), t);
    EXPECT_EQ(selectedCells(t), (Rect{0, 1, 1, 1}));
    // Row 2 does not exist in a two-row table, so the call fails.
    EXPECT_FALSE(fmsim::selectCells(doc(), t, 0, 2, 0, 0));
    // The plug-in's writes select cells too, once all four sides are given.
    ASSERT_TRUE(fmsim::selectAsUser(doc(), (*this)["a"], fmsim::UserSelection::Element));
    // The plug-in's writes: choose the table, then set all four sides to 1, giving cell (1, 1),
    // whose element becomes the element selection.
    F_ApiSetId(0, doc_, FP_SelectedTbl, t);
    for (IntT num : {FP_TopRowSelection, FP_BottomRowSelection, FP_LeftColNum, FP_RightColNum})
        F_ApiSetInt(doc_, t, num, 1);
    EXPECT_EQ(selectedCells(t), (Rect{1, 1, 1, 1}));
    EXPECT_EQ(elementSelection().beg.childId, elemOf(cellAt(t, 1, 1)));
    FA_errno = 0;
    // Columns run 0 to 2, so 3 is refused and the selection is kept.
    F_ApiSetInt(doc_, t, FP_RightColNum, 3);
    EXPECT_EQ(FA_errno, FE_BadParameter) << "no fourth column";
    EXPECT_EQ(selectedCells(t), (Rect{1, 1, 1, 1}));
    // A selection elsewhere ends it.
    ASSERT_TRUE(fmsim::selectAsUser(doc(), (*this)["b"], fmsim::UserSelection::Start));
    EXPECT_EQ(F_ApiGetId(0, doc_, FP_SelectedTbl), 0u);
}

TEST_F(TablesTest, TablesFormatsAndRulingsReadBackFromTheFile)
{
    const char *xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<fm-document version=\"1\">\n"
        "  <element-catalog>\n"
        "    <element-def tag=\"Tbl\" type=\"table\"/>\n"
        "    <element-def tag=\"Title\" type=\"table-title\"/>\n"
        "    <element-def tag=\"Head\" type=\"table-heading\"/>\n"
        "    <element-def tag=\"Body\" type=\"table-body\"/>\n"
        "    <element-def tag=\"Foot\" type=\"table-footing\"/>\n"
        "    <element-def tag=\"Row\" type=\"table-row\"/>\n"
        "    <element-def tag=\"Cell\" type=\"table-cell\"/>\n"
        "  </element-catalog>\n"
        "  <formats>\n"
        "    <format type=\"color\" name=\"Red\"/>\n"
        "    <format type=\"table\" name=\"Format A\" title-position=\"below\"/>\n"
        "    <format type=\"ruling\" name=\"Thin\" width=\"0.5\" pen=\"0\" lines=\"2\" color=\"Red\"/>\n"
        "  </formats>\n"
        "  <pages>\n"
        "    <body-page number=\"1\" master=\"Right\"/>\n"
        "  </pages>\n"
        "  <flow name=\"A\" main=\"yes\">\n"
        "    <text-frame page=\"1\"/>\n"
        "    <element tag=\"Tbl\" table-format=\"Format A\" title-position=\"below\" column-widths=\"72 36.5\">\n"
        "      <element tag=\"Title\">\n"
        "        <text>T</text>\n"
        "      </element>\n"
        "      <element tag=\"Head\">\n"
        "        <element tag=\"Row\">\n"
        "          <element tag=\"Cell\">\n"
        "            <text>h</text>\n"
        "          </element>\n"
        "          <element tag=\"Cell\"/>\n"
        "        </element>\n"
        "      </element>\n"
        "      <element tag=\"Body\">\n"
        "        <element tag=\"Row\">\n"
        "          <element tag=\"Cell\" bottom-ruling=\"Thin\" use-bottom-ruling=\"yes\">\n"
        "            <text>b</text>\n"
        "          </element>\n"
        "          <element tag=\"Cell\" bottom-ruling=\"Thin\"/>\n"
        "        </element>\n"
        "      </element>\n"
        "      <element tag=\"Foot\">\n"
        "        <element tag=\"Row\">\n"
        "          <element tag=\"Cell\"/>\n"
        "          <element tag=\"Cell\"/>\n"
        "        </element>\n"
        "      </element>\n"
        "    </element>\n"
        "  </flow>\n"
        "</fm-document>\n";
    // The loaded file is written back and must match the input text exactly.
    fmsim::LoadResult r = fmsim::loadDocumentXml(session(), xml, "C:\\Docs\\t.fm");
    ASSERT_NE(r.doc, 0u) << r.error;
    doc_ = r.doc;
    EXPECT_EQ(fmsim::writeDocumentXml(session(), doc_), xml);
    F_ObjHandleT t = F_ApiGetId(0, doc_, FP_FirstTblInDoc);
    EXPECT_EQ(F_ApiGetInt(doc_, t, FP_TblTitlePosition), FV_TBL_TITLE_BELOW);
    F_ObjHandleT thin = F_ApiGetNamedObject(doc_, FO_RulingFmt, "Thin");
    // The file's width of 0.5 reads as 32768 metric units, half a point.
    EXPECT_EQ(F_ApiGetMetric(doc_, thin, FP_RulingPenWidth), 32768);
    EXPECT_EQ(F_ApiGetInt(doc_, thin, FP_RulingLines), 2);
    EXPECT_EQ(F_ApiGetId(doc_, thin, FP_RulingSep), F_ApiGetNamedObject(doc_, FO_Color, "Red"));
    EXPECT_EQ(cells(t), "h,/b,/,");
    EXPECT_EQ(F_ApiGetId(doc_, cellAt(t, 1, 1), FP_CellOverrideBottomRuling), thin);
    // The second body cell names a bottom ruling without use-bottom-ruling, so its use flag reads
    // 0.
    EXPECT_EQ(F_ApiGetInt(doc_, cellAt(t, 1, 1), FP_CellUseOverrideBRuling), 0);
    F_MetricsT w = F_ApiGetMetrics(doc_, t, FP_TblColWidths);
    ASSERT_EQ(w.len, 2u);
    // The file's "36.5" reads as 36 * 65536 + 32768.
    EXPECT_EQ(w.val[1], 36 * 65536 + 32768);
    F_ApiDeallocateMetrics(&w);

    // Names that the file does not define, and values out of range, fail to load.
    struct Bad {
        const char *from, *to, *reason;
    };
    const Bad bad[] = {
        {"bottom-ruling=\"Thin\" use", "bottom-ruling=\"Thick\" use", "unknown ruling format Thick"},
        {"title-position=\"below\"/>", "title-position=\"left\"/>", "unknown title position left"},
        {"lines=\"2\"", "lines=\"7\"", "bad number of ruling lines 7"},
        {"width=\"0.5\"", "width=\"wide\"", "bad ruling width wide"},
    };
    // Each case replaces the first match of one attribute and expects the load to fail with the
    // reason in its error. The texts are chosen to hit the one intended place:
    // `title-position="below"/>` matches only the table format line, since the Tbl element's
    // attribute is followed by column-widths.
    for (const Bad &b : bad) {
        std::string text = xml;
        text.replace(text.find(b.from), std::string(b.from).size(), b.to);
        fmsim::LoadResult f = fmsim::loadDocumentXml(session(), text, "C:\\Docs\\bad.fm");
        // The failed load must not hand back the document already loaded.
        ASSERT_NE(f.doc, doc_);
        EXPECT_EQ(f.doc, 0u) << b.reason;
        EXPECT_NE(f.error.find(b.reason), std::string::npos) << f.error;
    }
}

// A report or any other document without structure holds tables in its
// paragraphs, as FrameMaker's own do: each stands at a place in its
// paragraph, and its title and cells have paragraphs of their own.
TEST_F(TablesTest, TablesStandInTheParagraphsOfUnstructuredFlows)
{
    const char *xml =
        "<fm-document version=\"1\">\n"
        "  <pages><body-page number=\"1\" master=\"Right\"/></pages>\n"
        "  <flow name=\"A\" main=\"yes\">\n"
        "    <text-frame page=\"1\"/>\n"
        "    <paragraph format=\"Heading1\"><text>Before</text></paragraph>\n"
        "    <paragraph format=\"Spacer\"/>\n"
        "    <paragraph><text>After</text></paragraph>\n"
        "  </flow>\n"
        "</fm-document>\n";
    fmsim::LoadResult r = fmsim::loadDocumentXml(session(), xml, "C:\\Docs\\report.fm");
    ASSERT_NE(r.doc, 0u) << r.error;
    doc_ = r.doc;
    // The flow's paragraphs are Before, an empty Spacer, and After.
    F_ObjHandleT before = F_ApiGetId(doc_, frame(), FP_FirstPgf);
    F_ObjHandleT spacer = F_ApiGetId(doc_, before, FP_NextPgfInFlow);
    F_TextLocT atSpacer{spacer, 0};
    // An empty format name gives Format A; two columns, one body row, one heading row, no footing.
    F_ObjHandleT t = F_ApiNewTable(doc_, "", 2, 1, 1, 0, &atSpacer);
    ASSERT_NE(t, 0u) << FA_errno;
    EXPECT_EQ(F_ApiGetObjectType(doc_, t), 36);
    EXPECT_EQ(stringProp(t, FP_TblTag), std::string("Format A"));
    EXPECT_EQ(F_ApiGetId(doc_, t, FP_Element), 0u) << "no element stands for it";
    EXPECT_EQ(F_ApiGetId(0, doc_, FP_FirstTblInDoc), t);
    // The heading row comes first, then the body row, each of two empty cells.
    EXPECT_EQ(cells(t), ",/,");
    EXPECT_EQ(F_ApiGetInt(doc_, F_ApiGetId(doc_, t, FP_FirstRowInTbl), FP_RowType), FV_ROW_HEADING);
    // Anchored where it was made; the flow's chain steps over its title
    // and cells.
    F_TextLocT anchor = F_ApiGetTextLoc(doc_, t, FP_TextLoc);
    EXPECT_EQ(anchor.objId, spacer);
    EXPECT_EQ(anchor.offset, 0);
    // The empty Spacer shows between the bars, and the table's paragraphs are not in the chain.
    EXPECT_EQ(flowChain(), "Before||After");
    F_TextItemsT items = F_ApiGetText(doc_, spacer, FTI_TblAnchor);
    ASSERT_EQ(items.len, 1u);
    EXPECT_EQ(F_ObjHandleT(items.val[0].u.idata), t);
    F_ApiDeallocateTextItems(&items);
    // Cells take text; their paragraphs stand in them and in no element.
    F_ObjHandleT head = F_ApiGetId(doc_, cellAt(t, 0, 0), FP_FirstPgf);
    F_ObjHandleT body = F_ApiGetId(doc_, cellAt(t, 1, 1), FP_FirstPgf);
    F_TextLocT inHead{head, 0}, inBody{body, 0};
    F_ApiAddText(doc_, &inHead, "Name");
    F_ApiAddText(doc_, &inBody, "42");
    EXPECT_EQ(cells(t), "Name,/,42");
    EXPECT_EQ(F_ApiGetId(doc_, body, FP_Element), 0u);
    EXPECT_EQ(F_ApiGetId(doc_, body, FP_InTextObj), cellAt(t, 1, 1));
    // Heading cells and body cells get different paragraph formats.
    EXPECT_EQ(stringProp(head, FP_Name), std::string("CellHeading"));
    EXPECT_EQ(stringProp(body, FP_Name), std::string("CellBody"));
    // Rows are added as to any table.
    ASSERT_EQ(F_ApiAddRows(doc_, F_ApiGetId(doc_, t, FP_LastRowInTbl), FV_Below, 1), FE_Success);
    ASSERT_EQ(F_ApiAddRows(doc_, F_ApiGetId(doc_, t, FP_LastRowInTbl), FV_Footing, 1), FE_Success);
    EXPECT_EQ(cells(t), "Name,/,42/,/,");
    // A second table in the middle of a paragraph's text leaves the
    // paragraph whole; tables go in document order.
    F_TextLocT inBefore{before, 3};
    F_ObjHandleT t2 = F_ApiNewTable(doc_, "", 1, 1, 0, 0, &inBefore);
    ASSERT_NE(t2, 0u);
    EXPECT_EQ(F_ApiGetTextLoc(doc_, t2, FP_TextLoc).offset, 3);
    EXPECT_EQ(flowChain(), "Before||After");
    // t2 is anchored earlier in the flow than t, so it comes first.
    EXPECT_EQ(F_ApiGetId(0, doc_, FP_FirstTblInDoc), t2);
    EXPECT_EQ(F_ApiGetId(doc_, t2, FP_NextTblInDoc), t);
    EXPECT_EQ(doc().checkParagraphs(), "");
    // No table in a table's cell, nor in its title.
    FA_errno = 0;
    // inBody lies in a cell of t, so a table there is refused.
    EXPECT_EQ(F_ApiNewTable(doc_, "", 1, 1, 0, 0, &inBody), 0u);
    EXPECT_EQ(FA_errno, FE_BadParameter);
    // Saved and read back the same.
    expectSaveReadsBack();
    std::string saved = fmsim::writeDocumentXml(session(), doc_);
    // The saved file holds the table inside its Spacer paragraph, with an empty title element
    // ahead of the heading rows.
    EXPECT_NE(saved.find("<paragraph format=\"Spacer\">\n      <table format=\"Format A\">\n        <title/>\n"
                         "        <heading>\n          <row>\n            <cell>\n"),
              std::string::npos)
        << saved;

    // Clearing text over its anchor deletes the table.
    F_TextRangeT over{{before, 2}, {before, 4}};
    F_ApiSetTextRange(doc_, doc_, FP_TextSelection, &over);
    ASSERT_EQ(F_ApiClear(doc_, 0), FE_Success);
    EXPECT_EQ(F_ApiGetId(0, doc_, FP_FirstTblInDoc), t);
    EXPECT_EQ(flowChain(), "Bere||After");
    EXPECT_EQ(doc().checkParagraphs(), "");
    // So does clearing over the paragraph it stands in, with its cells.
    F_ObjHandleT after = F_ApiGetId(doc_, spacer, FP_NextPgfInFlow);
    // From offset 1 of "Bere" to offset 1 of "After", the clear covers the Spacer that anchors t,
    // leaving "B" plus "fter" in one paragraph and no table.
    F_TextRangeT across{{before, 1}, {after, 1}};
    F_ApiSetTextRange(doc_, doc_, FP_TextSelection, &across);
    ASSERT_EQ(F_ApiClear(doc_, 0), FE_Success);
    EXPECT_EQ(F_ApiGetId(0, doc_, FP_FirstTblInDoc), 0u);
    EXPECT_EQ(flowChain(), "Bfter");
    EXPECT_EQ(doc().checkParagraphs(), "");
    expectSaveReadsBack();

    // What a file may hold there, and what it may not.
    struct Bad {
        const char *table, *reason;
    };
    const Bad bad[] = {
        {"<table><heading><row><cell/></row></heading></table>", "a table without a body row"},
        {"<table><body><row/></body></table>", "a table row without cells"},
        {"<table><body><row><cell/></row></body><title/></table>", "<title> out of order"},
        {"<table><body><cell/></body></table>", "unexpected <cell> in <body>"},
        {"<table><body><row><cell><paragraph/></cell></row></body></table>", "unexpected <paragraph> in <cell>"},
    };
    // Each bad table is put inside the Spacer paragraph, and the load must fail with the reason in
    // its error.
    for (const Bad &b : bad) {
        std::string text = xml;
        const std::string spacerPgf = "<paragraph format=\"Spacer\"/>";
        text.replace(text.find(spacerPgf), spacerPgf.size(),
                     "<paragraph format=\"Spacer\">" + std::string(b.table) + "</paragraph>");
        fmsim::LoadResult f = fmsim::loadDocumentXml(session(), text, "C:\\Docs\\bad.fm");
        EXPECT_EQ(f.doc, 0u) << b.reason;
        EXPECT_NE(f.error.find(b.reason), std::string::npos) << f.error;
    }
}

} // namespace
