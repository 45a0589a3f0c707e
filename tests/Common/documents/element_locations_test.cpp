// element_locations_test.cpp -- the six location modes, the selection
// read back, inserting, moving, converting and clearing elements, and
// showing an element.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Common/documents/element_delete.h"
#include "Common/documents/element_locations.h"
#include "Common/documents/element_text.h"
#include "Common/text/library_errors.h"
#include "Common/text/library_state.h"
#include "Common/text/lists.h"
#include "Common/text/strings.h"
#include "platform/fapi.h"
#include "platform/sim/core/faults.h"
#include "platform/sim/model/documents.h"
#include "platform/sim/model/dumps.h"
#include "tests/support/doc_builder.h"
#include "tests/support/sim_test.h"

using hvtest::E;
using hvtest::T;

namespace {

// Exercises the library's element location and editing calls on a simulated structured document.
// The tests build a range for each of six location modes, read a selection back as a mode, find
// selected elements, and insert, retag, move, clear, convert and show elements. The fixture owns a
// DocBuilder and builds a fixed tree of paragraphs, a childless element, inline text and a small
// table, so tests that loop over cases call build() for a fresh tree each time. Faults armed in
// the simulator make single FrameMaker calls fail, and those tests compare the dumped element tree
// before and after to show nothing changed.
class ElementLocationsTest : public hvtest::SimTest {
protected:
    F_ObjHandleT doc = 0;
    // Owned raw pointer; tests that build their own document delete it and set it to null so that
    // TearDown does not delete it twice.
    hvtest::DocBuilder *b = nullptr;

    void SetUp() override
    {
        hvtest::SimTest::SetUp();
        build();
    }
    void TearDown() override
    {
        delete b;
        hvtest::SimTest::TearDown();
    }
    void build()
    {
        // build() may run again within a test, so the old builder is deleted before the new one is
        // made.
        delete b;
        b = new hvtest::DocBuilder(session());
        b->def("P", "Body").def("Tbl", "", FV_FO_TBL).def("Title", "", FV_FO_TBL_TITLE)
            .def("Body", "", FV_FO_TBL_BODY).def("Row", "", FV_FO_TBL_ROW).def("Cell", "", FV_FO_TBL_CELL)
            .def("Marker", "", FV_FO_MARKER);
        // Top holds first ("one"), empty (an Empty element with no children), mid (text "a", Em
        // holding "b", text "c"), a table with a title and two one-cell rows, and last.
        doc = b->build(E("Top", {E("P", {T("one")}).as("first"), E("Empty").as("empty"),
                                 E("P", {T("a"), E("Em", {T("b")}).as("em"), T("c").as("c")}).as("mid"),
                                 E("Tbl", {E("Title", {T("t")}).as("title"),
                                           E("Body", {E("Row", {E("Cell", {T("c1")}).as("cell")}).as("row1"),
                                                      E("Row", {E("Cell", {T("c2")})}).as("row2")})}),
                                 E("P", {T("last")}).as("last")})
                           .as("Top"));
    }
    // Looks up a node by the name given to it with as().
    F_ObjHandleT h(const char *name) { return (*b)[name]; }
    F_ElementRangeT sel() { return F_ApiGetElementRange(0, doc, FP_ElementSelection); }
    // The textual dump of the whole element tree, compared before and after refused calls.
    std::string tree() { return fmsim::dumpElementTree(session(), doc); }
    std::string text(F_ObjHandleT e)
    {
        StringT t = hv_ElemGetText(doc, e, 0, 0, 1, 0);
        std::string s = t;
        hv_StrFree(&t);
        return s;
    }
};

TEST_F(ElementLocationsTest, ModesBuildTheirRanges)
{
    F_ObjHandleT top = h("Top"), mid = h("mid"), em = h("em"), empty = h("empty");
    // mid's first child is the text "a": untagged text is reached as a child element too.
    F_ObjHandleT a = F_ApiGetId(doc, mid, FP_FirstChildElement);
    struct {
        F_ObjHandleT elem;
        IntT mode;
        // Each range is {parent, child, offset} for its start and end; child 0 stands past the
        // parent's last child.
        F_ElementRangeT want;
    } rows[] = {
        {mid, hv_BEFORE_ELEMENT, {{top, mid, 0}, {top, mid, 0}}},
        {mid, hv_AFTER_ELEMENT, {{top, F_ApiGetId(doc, mid, FP_NextSiblingElement), 0}, {top, F_ApiGetId(doc, mid, FP_NextSiblingElement), 0}}},
        {mid, hv_BEGINNING_OF_BRANCH, {{mid, a, 0}, {mid, a, 0}}},
        {mid, hv_END_OF_BRANCH, {{mid, 0, 0}, {mid, 0, 0}}},
        {mid, hv_SELECT_ELEMENT, {{top, mid, 0}, {top, F_ApiGetId(doc, mid, FP_NextSiblingElement), 0}}},
        {mid, hv_SELECT_CONTENTS, {{mid, a, 0}, {mid, 0, 0}}},
        {empty, hv_END_OF_BRANCH, {{empty, 0, hv_END_OF_CONTENT}, {empty, 0, hv_END_OF_CONTENT}}},
        {empty, hv_SELECT_CONTENTS, {{empty, 0, 0}, {empty, 0, hv_END_OF_CONTENT}}},
        // Untagged text: 3 and 4 act as 1 and 2; 5 and 6 select its text.
        {a, hv_BEGINNING_OF_BRANCH, {{mid, a, 0}, {mid, a, 0}}},
        {a, hv_END_OF_BRANCH, {{mid, em, 0}, {mid, em, 0}}},
        {a, hv_SELECT_ELEMENT, {{mid, a, 0}, {mid, em, 0}}},
        {a, hv_SELECT_CONTENTS, {{mid, a, 0}, {mid, em, 0}}},
    };
    // Before and after place an insertion point beside mid under Top; beginning and end of branch
    // place it at mid's first child or past its last; select element spans from mid to its next
    // sibling, and select contents from its first child to the end. The childless empty element
    // uses the hv_END_OF_CONTENT offset instead.
    for (size_t i = 0; i < sizeof(rows) / sizeof(rows[0]); ++i) {
        F_ElementRangeT got{};
        ASSERT_EQ(hv_ElemGetLocationRange(doc, rows[i].elem, rows[i].mode, &got), 1) << i;
        EXPECT_EQ(hv_ElemRangeEquals(&got, &rows[i].want), 1) << "row " << i;
    }
}

TEST_F(ElementLocationsTest, TheHighestLevelElementHasNoPlaceBeforeOrAfter)
{
    // Filled with arbitrary non-zero values to show that a refused call leaves the range as it
    // was.
    F_ElementRangeT r{{1, 2, 3}, {4, 5, 6}};
    F_ElementRangeT kept = r;
    EXPECT_EQ(hv_ElemGetLocationRange(doc, h("Top"), hv_BEFORE_ELEMENT, &r), 0);
    EXPECT_EQ(hv_ElemRangeEquals(&r, &kept), 1);
    // The selection is read before and after to show that a refused placement leaves it alone.
    F_ElementRangeT before = sel();
    EXPECT_EQ(hv_ElemSetLocation(doc, h("Top"), hv_AFTER_ELEMENT), 0);
    F_ElementRangeT after = sel();
    EXPECT_EQ(hv_ElemRangeEquals(&before, &after), 1);
    EXPECT_EQ(hv_ElemInsertNew(doc, h("Top"), "P", hv_BEFORE_ELEMENT), 0u);
    // A zero document is refused too.
    EXPECT_EQ(hv_ElemGetLocationRange(0, h("Top"), hv_SELECT_ELEMENT, &r), 0);
}

TEST_F(ElementLocationsTest, SelectionReadsBackAsTheModeThatMadeIt)
{
    struct {
        const char *name;
        IntT mode;
        IntT reads;
        IntT kind;
    } rows[] = {
        {"mid", hv_SELECT_ELEMENT, hv_SELECT_ELEMENT, hv_SEL_ONE_ELEMENT},
        {"mid", hv_BEFORE_ELEMENT, hv_BEFORE_ELEMENT, hv_SEL_INSERTION_POINT},
        {"mid", hv_AFTER_ELEMENT, hv_AFTER_ELEMENT, hv_SEL_INSERTION_POINT},
        {"mid", hv_BEGINNING_OF_BRANCH, hv_BEGINNING_OF_BRANCH, hv_SEL_INSERTION_POINT},
        {"mid", hv_SELECT_CONTENTS, hv_SELECT_CONTENTS, hv_SEL_AT_TEXT},
        {"Top", hv_SELECT_CONTENTS, hv_SELECT_CONTENTS, hv_SEL_ELEMENTS},
        {"mid", hv_END_OF_BRANCH, 0, hv_SEL_INSERTION_POINT},
        {"last", hv_END_OF_BRANCH, hv_SELECT_CONTENTS, hv_SEL_INSERTION_POINT},
    };
    // Placing the selection by a mode and reading it back gives the same mode, with two exceptions
    // in the rows: the end of mid's branch reads as 0, and the end of last's branch reads as
    // select contents. mid's contents make a text selection, while Top's contents, which are
    // elements, make an element selection.
    for (const auto &row : rows) {
        ASSERT_EQ(hv_ElemSetLocation(doc, h(row.name), row.mode), 1);
        EXPECT_EQ(hv_ElemGetSelectionLocation(doc, h(row.name)), row.reads) << row.name << " " << row.mode;
        EXPECT_EQ(hv_DocGetSelectionKind(doc), row.kind) << row.name << " " << row.mode;
    }
    F_ElementRangeT none{};
    // A zero range clears the selection.
    F_ApiSetElementRange(0, doc, FP_ElementSelection, &none);
    EXPECT_EQ(hv_DocGetSelectionKind(doc), hv_SEL_NONE);
}

TEST_F(ElementLocationsTest, SelectedElementByMode)
{
    hv_ElemSetLocation(doc, h("mid"), hv_BEGINNING_OF_BRANCH);
    // With the insertion point inside mid, the second argument 0 returns nothing and 1 returns
    // mid.
    EXPECT_EQ(hv_ElemGetSelected(doc, 0, 0), 0u);
    EXPECT_EQ(hv_ElemGetSelected(doc, 1, 0), h("mid"));
    hv_ElemSelect(doc, h("first"));
    EXPECT_EQ(hv_ElemGetSelected(doc, 0, 1), h("first"));
    // -1 accepts any element type; asking for tables rejects the selected paragraph.
    EXPECT_EQ(hv_ElemGetSelectedSingle(doc, -1, 0), h("first"));
    EXPECT_EQ(hv_ElemGetSelectedSingle(doc, FV_FO_TBL, 0), 0u);
    // A zero document returns 0 and sets the no-document code.
    EXPECT_EQ(hv_ElemGetSelected(0, 0, 0), 0u);
    EXPECT_EQ(hv_LastError, hv_ERR_NO_DOC);

    F_ElementRangeT two{{h("Top"), h("first"), 0}, {h("Top"), h("mid"), 0}};
    F_ApiSetElementRange(0, doc, FP_ElementSelection, &two);
    // The range ends before mid, so only first and empty are listed.
    F_IntsT list = hv_ElemsGetSelected(doc, 1, 0);
    ASSERT_EQ(list.len, 2u);
    EXPECT_EQ((F_ObjHandleT)list.val[0], h("first"));
    EXPECT_EQ((F_ObjHandleT)list.val[1], h("empty"));
    hv_IntsFree(&list);
}

TEST_F(ElementLocationsTest, ACellSelectionListsOneEntryPerCell)
{
    F_ElementRangeT none{};
    // The element selection is cleared first, so only the table selection set below counts.
    F_ApiSetElementRange(0, doc, FP_ElementSelection, &none);
    F_ObjHandleT table = F_ApiGetId(0, doc, FP_FirstTblInDoc);
    F_ApiSetId(0, doc, FP_SelectedTbl, table);
    // Rows 0 to 1 and column 0 give one cell from each row, the first being "cell".
    F_ApiSetInt(doc, table, FP_TopRowSelection, 0);
    F_ApiSetInt(doc, table, FP_BottomRowSelection, 1);
    F_ApiSetInt(doc, table, FP_LeftColNum, 0);
    F_ApiSetInt(doc, table, FP_RightColNum, 0);
    F_IntsT list = hv_ElemsGetSelected(doc, 1, 0);
    ASSERT_EQ(list.len, 2u);
    EXPECT_EQ((F_ObjHandleT)list.val[0], h("cell"));
    hv_IntsFree(&list);
}

TEST_F(ElementLocationsTest, InsertingTextAndElements)
{
    // Selecting the contents replaces all three of mid's children with one text child, so the
    // first and last child are the same.
    EXPECT_EQ(hv_ElemInsertText(doc, h("mid"), "new", hv_SELECT_CONTENTS), 1);
    EXPECT_EQ(text(h("mid")), "new");
    EXPECT_EQ(F_ApiGetId(doc, h("mid"), FP_FirstChildElement), F_ApiGetId(doc, h("mid"), FP_LastChildElement));
    EXPECT_EQ(hv_ElemInsertText(doc, h("empty"), "x", hv_END_OF_BRANCH), 1);
    EXPECT_EQ(text(h("empty")), "x");
    // Text placed at the beginning of the branch goes before the existing text.
    EXPECT_EQ(hv_ElemInsertText(doc, h("first"), ">", hv_BEGINNING_OF_BRANCH), 1);
    EXPECT_EQ(text(h("first")), ">one");

    F_ObjHandleT added = hv_ElemInsertNewAfter(doc, h("first"), "P");
    ASSERT_NE(added, 0u);
    EXPECT_EQ(F_ApiGetId(doc, h("first"), FP_NextSiblingElement), added);
    // An unknown tag inserts nothing and returns 0.
    EXPECT_EQ(hv_ElemInsertNew(doc, h("first"), "NoSuchTag", hv_AFTER_ELEMENT), 0u);
    // Reset so the next check sees only the code set by the zero-element call.
    hv_LastError = 0;
    EXPECT_EQ(hv_ElemInsertNewAfter(doc, 0, "P"), 0u);
    EXPECT_EQ(hv_LastError, hv_ERR_NO_ELEMENT);
    EXPECT_EQ(hv_ElemRetag(doc, h("empty"), "P"), 1);
    // Retagging refuses the same unknown tag.
    EXPECT_EQ(hv_ElemRetag(doc, h("empty"), "NoSuchTag"), 0);
}

TEST_F(ElementLocationsTest, ReplacingTheContentsRemovesEveryOldChild)
{
    // This test builds its own session and document, so the shared builder is dropped first.
    delete b;
    b = nullptr;
    startSession();
    hvtest::DocBuilder d(session());
    d.def("P", "Body");
    doc = d.build(E("Top", {E("Div", {E("P", {T("one")}), E("P", {T("two")})}).as("paras"),
                            E("Div", {E("P", {T("one")}), T("tail")}).as("mixed"),
                            E("P", {T("old")}).as("text"), E("P", {T("run")}).as("holder")}));
    // run is the untagged text inside holder, which is replaced in place.
    F_ObjHandleT run = F_ApiGetId(doc, d["holder"], FP_FirstChildElement);
    // The cases are a container of two paragraphs, a container of a paragraph and text, a
    // paragraph with text, and a bare text run.
    for (F_ObjHandleT e : {d["paras"], d["mixed"], d["text"], run}) {
        EXPECT_EQ(hv_ElemInsertText(doc, e, "whole", hv_SELECT_CONTENTS), 1);
        F_ObjHandleT only = F_ApiGetId(doc, e, FP_FirstChildElement);
        EXPECT_EQ(F_ApiGetId(doc, e, FP_LastChildElement), only) << text(e);
        EXPECT_EQ(text(e), "whole");
    }
    // Each Div and P ends with a single "whole" text child; holder still shows as a P.
    EXPECT_EQ(tree(), "flow \"A\" (main)\n  Top\n    Div\n      \"whole\"\n    Div\n      \"whole\"\n    P\n"
                      "      \"whole\"\n    P\n      \"whole\"\n");
}

TEST_F(ElementLocationsTest, RefusedTextAndTagsAreReportedAsSuch)
{
    const std::string before = tree();
    // The fault makes the first insertion fail; the next two fail because of the position before
    // Top and the zero document.
    fmsim::armFault(session(), fmsim::Fault::AddText);
    EXPECT_EQ(hv_ElemInsertText(doc, h("first"), "x", hv_END_OF_BRANCH), 0);
    EXPECT_EQ(hv_ElemInsertText(doc, h("Top"), "x", hv_BEFORE_ELEMENT), 0) << "no place before the top";
    EXPECT_EQ(hv_ElemInsertText(0, h("first"), "x", hv_END_OF_BRANCH), 0);
    // A paragraph cannot become a marker, nor text take a tag.
    EXPECT_EQ(hv_ElemRetag(doc, h("first"), "Marker"), 0);
    EXPECT_EQ(hv_ElemRetag(doc, h("c"), "P"), 0);
    EXPECT_EQ(tree(), before);
    // Cleared first so the check shows that a successful retag sets no error number.
    FA_errno = 0;
    EXPECT_EQ(hv_ElemRetag(doc, h("empty"), "P"), 1);
    EXPECT_EQ(FA_errno, 0);
}

TEST_F(ElementLocationsTest, ReplacingContentsThatCannotTakeTheTextKeepsThem)
{
    fmsim::armFault(session(), fmsim::Fault::AddText);
    // When the new text cannot go in, mid keeps its text "a", "b" and "c".
    EXPECT_EQ(hv_ElemInsertText(doc, h("mid"), "new", hv_SELECT_CONTENTS), 0);
    EXPECT_EQ(text(h("mid")), "abc");
}

TEST_F(ElementLocationsTest, MovingUpAndDown)
{
    // Direction 1 moves up and 2 down, and 0 means success; here mid moves above the empty
    // element.
    EXPECT_EQ(hv_ElemMoveUpDown(doc, h("mid"), 1), 0);
    EXPECT_EQ(F_ApiGetId(doc, h("Top"), FP_FirstChildElement), h("first"));
    EXPECT_EQ(F_ApiGetId(doc, h("mid"), FP_PrevSiblingElement), h("first"));
    EXPECT_EQ(text(F_ApiGetId(doc, h("mid"), FP_NextSiblingElement)), "") << "the empty element now after mid";
    // Moves past either end of the siblings are refused with hv_ERR_NO_VALUE, as are moves of a
    // table title, a cell or the top element.
    EXPECT_EQ(hv_ElemMoveUpDown(doc, h("first"), 1), hv_ERR_NO_VALUE);
    EXPECT_EQ(hv_ElemMoveUpDown(doc, h("last"), 2), hv_ERR_NO_VALUE);
    EXPECT_EQ(hv_ElemMoveUpDown(doc, h("title"), 2), hv_ERR_NO_VALUE);
    EXPECT_EQ(hv_ElemMoveUpDown(doc, h("cell"), 2), hv_ERR_NO_VALUE);
    EXPECT_EQ(hv_ElemMoveUpDown(doc, h("Top"), 2), hv_ERR_NO_VALUE);
    // A zero document or a zero element gives its own code instead.
    EXPECT_EQ(hv_ElemMoveUpDown(0, h("mid"), 2), hv_ERR_NO_DOC);
    EXPECT_EQ(hv_ElemMoveUpDown(doc, 0, 2), hv_ERR_NO_ELEMENT);
    EXPECT_EQ(hv_ElemMoveUpDown(doc, h("row1"), 2), 0) << "rows may move";
    F_ObjHandleT movedRow = F_ApiGetId(doc, h("row1"), FP_PrevSiblingElement);
    EXPECT_EQ(text(movedRow), "c2") << "the next row, pasted before row1";
}

TEST_F(ElementLocationsTest, AFailedPasteLeavesTheNeighbourWhereItWas)
{
    std::string before = tree();
    fmsim::armFault(session(), fmsim::Fault::Paste);
    // The refused paste comes back as hv_ERR_NO_VALUE.
    EXPECT_EQ(hv_ElemMoveUpDown(doc, h("mid"), 1), hv_ERR_NO_VALUE);
    EXPECT_EQ(tree(), before);
}

// However often FrameMaker refuses, the neighbour is never lost: a paste
// refused every time leaves it where it was, a cut refused takes the
// pasted copy out again, and only when that is refused too does it stand
// twice, which the code tells apart.
TEST_F(ElementLocationsTest, AMoveFrameMakerRefusesNeverLosesTheNeighbour)
{
    const struct {
        const char *what;
        std::vector<fmsim::Fault> refused;
        IntT code;
        bool twice;
    } rows[] = {
        {"every paste", {fmsim::Fault::Paste}, hv_ERR_NO_VALUE, false},
        {"every copy", {fmsim::Fault::Copy}, hv_ERR_NO_VALUE, false},
        {"every cut", {fmsim::Fault::Cut}, hv_ERR_NO_VALUE, false},
        {"every cut and delete", {fmsim::Fault::Cut, fmsim::Fault::Delete}, hv_ERR_MOVE_NOT_UNDONE, true},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.what);
        // A fresh tree for each case, since the twice case leaves a copy behind.
        build();
        const std::string before = tree();
        for (fmsim::Fault f : r.refused)
            fmsim::armFault(session(), f, fmsim::kEveryCall);
        // Moving mid up moves its neighbour, the empty element; only a refused cut together with a
        // refused delete gives hv_ERR_MOVE_NOT_UNDONE.
        EXPECT_EQ(hv_ElemMoveUpDown(doc, h("mid"), 1), r.code);
        // Faults are cleared before the tree is read, so the checks' own calls are not refused.
        fmsim::clearFaults(session());
        if (!r.twice) {
            EXPECT_EQ(tree(), before);
            continue;
        }
        // "empty" stands before and after "mid".
        EXPECT_EQ(F_ApiGetId(doc, h("mid"), FP_PrevSiblingElement), h("empty"));
        F_ObjHandleT after = F_ApiGetId(doc, h("mid"), FP_NextSiblingElement);
        // The element after mid is identified by its definition's name, which shows it is the copy
        // of Empty.
        EXPECT_EQ(hvtest::takeString(F_ApiGetString(doc, F_ApiGetId(doc, after, FP_ElementDef), FP_Name)), "Empty");
    }
}

TEST_F(ElementLocationsTest, WhatFrameMakerRefusesIsReportedAndChangesNothing)
{
    // The call FrameMaker fails (by the fault's name) and whether the
    // library's operation said so by its result.
    struct {
        const char *what;
        fmsim::Fault fault;
        // Returns true when the operation reported the failure.
        std::function<bool()> reportsFailure;
    } rows[] = {
        {"cut", fmsim::Fault::Cut, [this] { return hv_ElemMoveUpDown(doc, h("mid"), 1) == hv_ERR_NO_VALUE; }},
        {"new element", fmsim::Fault::NewElement, [this] { return hv_ElemInsertNewAfter(doc, h("first"), "P") == 0; }},
        {"copy", fmsim::Fault::Copy, [this] { return hv_ElemCopyToClipboard(doc, h("first")) != FE_Success; }},
        {"delete", fmsim::Fault::Delete, [this] { return hv_DeleteElement(doc, h("empty")) == 0; }},
        {"clear", fmsim::Fault::Clear, [this] { return hv_DeleteElement(doc, h("c")) == 0; }},
        {"delete rows", fmsim::Fault::DeleteRows, [this] { return hv_DeleteElement(doc, h("row1")) == 0; }},
        // The old contents cannot be taken out: the new text goes again.
        {"clear", fmsim::Fault::Clear, [this] { return hv_ElemInsertText(doc, h("mid"), "new", hv_SELECT_CONTENTS) == 0; }},
        {"set property", fmsim::Fault::SetProperty, [this] { return hv_ElemRetag(doc, h("empty"), "P") == 0; }},
    };
    // Deleting the empty element goes through delete, untagged text through clear and a row
    // through row deletion; retagging goes through a property set.
    for (const auto &r : rows) {
        SCOPED_TRACE(r.what);
        build();
        std::string before = tree();
        // Each fault is armed for one call only.
        fmsim::armFault(session(), r.fault);
        EXPECT_TRUE(r.reportsFailure());
        EXPECT_EQ(fmsim::faultsLeft(session(), r.fault), 0) << "the failing call was made";
        EXPECT_EQ(tree(), before);
    }
}

TEST_F(ElementLocationsTest, AMarkerThatCannotBeDeletedKeepsItsTextOut)
{
    delete b;
    b = nullptr;
    startSession();
    hvtest::DocBuilder d(session());
    d.def("P", "Body").def("M", "", FV_FO_MARKER);
    doc = d.build(E("Top", {E("P", {T("see "), E("M").as("m")}).as("p")}));
    // The marker's text is set on the marker object reached through FP_Object.
    F_ApiSetString(doc, F_ApiGetId(doc, d["m"], FP_Object), FP_MarkerText, "note");
    std::string before = tree();
    fmsim::armFault(session(), fmsim::Fault::Delete);
    hv_LastError = 0;
    // The conversion has to delete the marker; with the delete refused it reports
    // hv_ERR_NO_ELEMENT.
    hv_ElemConvertToText(doc, d["m"]);
    EXPECT_EQ(hv_LastError, hv_ERR_NO_ELEMENT);
    EXPECT_EQ(tree(), before) << "the marker stays, its text not doubled beside it";
}

TEST_F(ElementLocationsTest, ClearingCopyingAndConverting)
{
    // Clearing leaves mid without any children.
    hv_ElemClearContents(doc, h("mid"));
    EXPECT_EQ(F_ApiGetId(doc, h("mid"), FP_FirstChildElement), 0u);
    EXPECT_EQ(hv_ElemCopyToClipboard(doc, h("first")), FE_Success);
    hv_LastError = 0;
    // Reset before each call so the code checked comes from that call.
    hv_ElemClearContents(0, h("mid"));
    EXPECT_EQ(hv_LastError, hv_ERR_NO_DOC);
    hv_LastError = 0;
    hv_ElemConvertToText(doc, h("first"));
    EXPECT_EQ(hv_LastError, hv_ERR_NO_ELEMENT) << "only variables, cross-references and markers convert";
    // The refused conversion leaves the paragraph in place.
    EXPECT_NE(F_ApiGetObjectType(doc, h("first")), 0);
}

TEST_F(ElementLocationsTest, RangeRecords)
{
    F_ElementRangeT a{{1, 2, 3}, {4, 5, 6}}, c{};
    // hv_ElemRangeAssign returns its destination, which is then compared with the source.
    EXPECT_EQ(hv_ElemRangeIsSame(hv_ElemRangeAssign(&c, &a), &a), 1);
    // Changing a single field is enough to make the ranges unequal.
    c.end.offset = 7;
    EXPECT_EQ(hv_ElemRangeEquals(&c, &a), 0);
    // Clearing zeroes every field.
    hv_ElemRangeClear(&c);
    F_ElementRangeT zero{};
    EXPECT_EQ(hv_ElemRangeEquals(&c, &zero), 1);
}

TEST_F(ElementLocationsTest, FrontDocumentSelection)
{
    hv_ElemSelect(doc, h("last"));
    F_ObjHandleT front = 0;
    // No document has the in-front flag yet.
    EXPECT_EQ(hv_FrontDocGetSelectedElem(&front), 0u) << "no document in front yet";
    EXPECT_EQ(front, 0u);
    // Marking the document as in front lets the call find it and write its handle.
    F_ApiSetInt(0, doc, FP_IsInFront, 1);
    EXPECT_EQ(hv_FrontDocGetSelectedElem(&front), h("last"));
    EXPECT_EQ(front, doc);
}

TEST_F(ElementLocationsTest, ShowingAParagraphElementScrollsToIt)
{
    // Showing the element scrolls to the start of its text range and makes the document active.
    hv_DocShowObject(doc, h("last"));
    auto &st = session().area<fmsim::DocState>();
    F_TextRangeT r = F_ApiGetTextRange(doc, h("last"), FP_TextRange);
    EXPECT_EQ(st.scrolledTo.first, doc);
    EXPECT_EQ(st.scrolledTo.second.objId, r.beg.objId);
    EXPECT_EQ(F_ApiGetId(0, 0, FP_ActiveDoc), doc);
}

} // namespace

namespace {

TEST_F(ElementLocationsTest, MarkersAndVariablesBecomeTheirText)
{
    delete b;
    b = nullptr;
    startSession();
    hvtest::DocBuilder d(session());
    d.def("P", "Body").def("M", "", FV_FO_MARKER).def("V", "", FV_FO_SYS_VAR);
    doc = d.build(E("Top", {E("P", {T("see "), E("M").as("m"), E("V", {T("2.40")}).as("v")}).as("p")}));
    // The marker's text is set on the marker object reached through FP_Object.
    F_ApiSetString(doc, F_ApiGetId(doc, d["m"], FP_Object), FP_MarkerText, "note");
    auto textOf = [&](F_ObjHandleT e) {
        StringT t = hv_ElemGetText(doc, e, 0, 0, 0, 0);
        std::string s = t;
        hv_StrFree(&t);
        return s;
    };
    // AddText is armed once, so the first conversion fails and the retry succeeds.
    fmsim::armFault(session(), fmsim::Fault::AddText);
    hv_LastError = 0;
    hv_ElemConvertToText(doc, d["m"]);
    EXPECT_EQ(hv_LastError, hv_ERR_NO_ELEMENT) << "the text could not go in";
    EXPECT_NE(F_ApiGetObjectType(doc, d["m"]), 0) << "so the marker stays";
    hv_LastError = 0;
    hv_ElemConvertToText(doc, d["m"]);
    EXPECT_EQ(hv_LastError, 0);
    // The second try converts, and the marker element is gone.
    EXPECT_EQ(F_ApiGetObjectType(doc, d["m"]), 0);
    // A variable that cannot be deleted keeps its place, and its text
    // does not stand beside it a second time.
    fmsim::armFault(session(), fmsim::Fault::Delete);
    hv_LastError = 0;
    hv_ElemConvertToText(doc, d["v"]);
    EXPECT_EQ(hv_LastError, hv_ERR_NO_ELEMENT);
    EXPECT_NE(F_ApiGetObjectType(doc, d["v"]), 0);
    // "note" is the converted marker's text; "2.40" is still the variable's own text, shown once.
    EXPECT_EQ(textOf(d["p"]), "see note2.40");
    hv_LastError = 0;
    hv_ElemConvertToText(doc, d["v"]);
    EXPECT_EQ(hv_LastError, 0);
    EXPECT_EQ(F_ApiGetObjectType(doc, d["v"]), 0);
    // After conversion the variable's text stands as plain text, so the paragraph reads the same.
    EXPECT_EQ(textOf(d["p"]), "see note2.40");
}

} // namespace
