// element_text_test.cpp -- element text readers, the search by tag and
// text, and the colour and change bar of an element's text.
#include <gtest/gtest.h>

#include <string>

#include "Common/documents/attributes.h"
#include "Common/documents/element_defs.h"
#include "Common/documents/element_locations.h"
#include "Common/documents/element_text.h"
#include "Common/documents/element_walk.h"
#include "Common/text/library_errors.h"
#include "Common/text/lists.h"
#include "Common/text/string_lists.h"
#include "Common/text/strings.h"
#include "platform/fapi.h"
#include "tests/support/doc_builder.h"
#include "tests/support/sim_test.h"

using hvtest::E;
using hvtest::T;

namespace {

class ElementTextTest : public hvtest::SimTest {
protected:
    // Copies a library-owned string and frees it. A null result fails the expectation but still
    // yields an empty string, so the caller's comparison runs.
    std::string take(StringT s)
    {
        EXPECT_NE(s, nullptr);
        std::string out = s ? s : "";
        hv_StrFree(&s);
        return out;
    }
};

TEST_F(ElementTextTest, ContentsFirstParagraphAndBreaks)
{
    hvtest::DocBuilder b(session());
    b.def("P", "Body");
    F_ObjHandleT doc = b.build(E("Top", {E("Sec", {E("P", {T("one")}), E("P", {T("two")}), E("P", {T("three")})})
                                             .as("sec")}));
    F_ObjHandleT sec = b["sec"];
    // The arguments after the element are firstPgf, max, whole and breaks. Setting firstPgf reads
    // only the first paragraph, "one".
    EXPECT_EQ(take(hv_ElemGetText(doc, sec, 1, 0, 0, 0)), "one");
    EXPECT_EQ(take(hv_ElemGetText(doc, sec, 0, 0, 0, 0)), "onetwothree");
    // With breaks set, every paragraph ends in "\n", the last one included.
    EXPECT_EQ(take(hv_ElemGetText(doc, sec, 0, 0, 0, 1)), "one\ntwo\nthree\n");
    hv_LastError = 0;
    // A null document gives an empty string and sets hv_LastError to hv_ERR_NO_DOC. The next call
    // overwrites that with hv_ERR_NO_ELEMENT without a reset.
    EXPECT_EQ(take(hv_ElemGetText(0, sec, 0, 0, 0, 0)), "");
    EXPECT_EQ(hv_LastError, hv_ERR_NO_DOC);
    EXPECT_EQ(take(hv_ElemGetText(doc, 0, 0, 0, 0, 0)), "");
    EXPECT_EQ(hv_LastError, hv_ERR_NO_ELEMENT);
}

TEST_F(ElementTextTest, MaximumCountsCharactersAcrossItems)
{
    hvtest::DocBuilder b(session());
    b.def("P", "Body");
    // Twelve characters of one to three bytes, split over three runs.
    F_ObjHandleT doc = b.build(E("Top", {E("P", {T("aé€b"), E("Em", {T("cdé€")}), T("efgh")}).as("p")}));
    // Ten characters are "aé€b" (4), then "cdé€" (4) from inside Em, then "ef" (2), so the count
    // runs on across the inline element.
    EXPECT_EQ(take(hv_ElemGetText(doc, b["p"], 0, 10, 0, 0)), "aé€bcdé€ef");
    // A maximum of 3 stops inside the first run.
    EXPECT_EQ(take(hv_ElemGetText(doc, b["p"], 0, 3, 0, 0)), "aé€");
}

// Reading stops once the characters, not the bytes, pass the maximum: a
// run of more bytes than the maximum but no more characters is read on.
TEST_F(ElementTextTest, MaximumAtEveryCharacterOfMultiByteRuns)
{
    hvtest::DocBuilder b(session());
    b.def("P", "Body");
    F_ObjHandleT doc = b.build(E("Top", {E("P", {T("aé€b"), E("Em", {T("cdé€")}), T("efgh")}).as("p")}));
    const struct {
        IntT max;
        const char *text;
    } cases[] = {
        {1, "a"}, {2, "aé"}, {3, "aé€"}, {4, "aé€b"}, {5, "aé€bc"}, {7, "aé€bcdé"}, {8, "aé€bcdé€"},
        {11, "aé€bcdé€efg"}, {12, "aé€bcdé€efgh"}, {13, "aé€bcdé€efgh"}, {0, "aé€bcdé€efgh"}, {-1, "aé€bcdé€efgh"},
    };
    // hv_ElemGetTextNumbered takes the maximum as its third argument and must agree with
    // hv_ElemGetText. A maximum of 0 or -1 means no limit, and 13, one past the twelve characters,
    // reads them all.
    for (const auto &c : cases) {
        EXPECT_EQ(take(hv_ElemGetText(doc, b["p"], 0, c.max, 0, 0)), c.text) << c.max;
        EXPECT_EQ(take(hv_ElemGetTextNumbered(doc, b["p"], c.max, 0, 0, 0)), c.text) << c.max;
    }
}

TEST_F(ElementTextTest, ReadingStopsAtTheByteCap)
{
    hvtest::DocBuilder b(session());
    b.def("P", "Body");
    std::string big(70000, 'x');
    F_ObjHandleT doc = b.build(E("Top", {E("P", {T(big), T("tail")}).as("p")}));
    // The 70000-byte run is cut to exactly hv_TEXT_MAX_BYTES bytes, so "tail" is never reached.
    std::string got = take(hv_ElemGetText(doc, b["p"], 0, 0, 0, 0));
    EXPECT_EQ(got.size(), size_t(hv_TEXT_MAX_BYTES));
}

// A character that would straddle the byte cap is left out whole.
TEST_F(ElementTextTest, ByteCapNeverSplitsACharacter)
{
    hvtest::DocBuilder b(session());
    b.def("P", "Body");
    // big is one byte under the cap. In p the three-byte euro sign follows in the same run, and in
    // q the two-byte é starts the run inside Em. Either would cross the cap, so both readers stop
    // at big.
    std::string big(hv_TEXT_MAX_BYTES - 1, 'x');
    F_ObjHandleT doc = b.build(E("Top", {E("P", {T(big + "\xE2\x82\xAC" "tail")}).as("p"),
                                        E("P", {T(big), E("Em", {T("\xC3\xA9" "tail")})}).as("q")}));
    for (F_ObjHandleT p : {b["p"], b["q"]}) {
        std::string got = take(hv_ElemGetText(doc, p, 0, 0, 0, 0));
        EXPECT_EQ(got, big);
        got = take(hv_ElemGetTextNumbered(doc, p, 0, 0, 0, 0));
        EXPECT_EQ(got, big);
    }
}

// What each flag reads, over paragraphs, inline elements, untagged text
// and table cells.
TEST_F(ElementTextTest, ContentsWholeElementsUntaggedTextAndCells)
{
    hvtest::DocBuilder b(session());
    b.def("P", "Body").def("Tbl", "", FV_FO_TBL).def("Body", "", FV_FO_TBL_BODY).def("Row", "", FV_FO_TBL_ROW)
        .def("Cell", "", FV_FO_TBL_CELL);
    F_ObjHandleT doc = b.build(
        E("Top", {E("Sec", {E("P", {T("one "), E("Em", {T("two")}).as("em"), T(" three")}).as("p1"),
                            E("P", {T("four")}), E("P", {T("five")})})
                      .as("sec"),
                  E("Tbl", {E("Body", {E("Row", {E("Cell", {E("P", {T("c1")}), E("P", {T("c2")})}).as("cell"),
                                                 E("Cell", {T("d")}).as("cell2")})})})
                      .as("tbl")}));
    // run is the untagged text inside Em, and one is p1's first child, the text "one ".
    F_ObjHandleT run = F_ApiGetId(doc, b["em"], FP_FirstChildElement);
    F_ObjHandleT one = F_ApiGetId(doc, b["p1"], FP_FirstChildElement);
    // In these cases breaks adds "\n" only where a whole paragraph ends: text inside a paragraph
    // ("one ") gets none. A maximum of 9 stops inside the first paragraph before any break, and
    // cells read in row order.
    const struct {
        F_ObjHandleT elem;
        IntT firstPgf, max, whole, breaks;
        const char *text;
    } cases[] = {
        {b["em"], 1, 0, 0, 0, "two"},
        {b["em"], 0, 0, 1, 1, "two"},
        {run, 1, 0, 0, 0, "two"},
        {run, 0, 2, 1, 0, "tw"},
        {one, 0, 0, 0, 1, "one "},
        {b["p1"], 1, 0, 0, 1, "one two three\n"},
        {b["p1"], 0, 0, 1, 1, "one two three\n"},
        {b["sec"], 0, 0, 0, 1, "one two three\nfour\nfive\n"},
        {b["sec"], 0, 0, 1, 1, "one two three\nfour\nfive\n"},
        {b["sec"], 0, 9, 1, 1, "one two t"},
        {b["sec"], 1, 0, 1, 0, "one two three"},
        {b["sec"], 0, 0, 0, 0, "one two threefourfive"},
        {b["cell"], 0, 0, 0, 1, "c1\nc2\n"},
        {b["cell"], 1, 0, 0, 0, "c1"},
        {b["cell2"], 0, 0, 1, 0, "d"},
        {b["tbl"], 0, 0, 0, 1, "c1\nc2\nd\n"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(take(hv_ElemGetText(doc, c.elem, c.firstPgf, c.max, c.whole, c.breaks)), c.text)
            << c.elem << " first " << c.firstPgf << " max " << c.max << " whole " << c.whole;
}

TEST_F(ElementTextTest, CellTextTabsAndNumbers)
{
    hvtest::DocBuilder b(session());
    b.def("P", "Body").def("Tbl", "", FV_FO_TBL).def("Body", "", FV_FO_TBL_BODY).def("Row", "", FV_FO_TBL_ROW)
        .def("Cell", "", FV_FO_TBL_CELL);
    F_ObjHandleT doc = b.build(E("Top", {E("P", {T("a\x08" "b")}).as("p"),
                                        E("Tbl", {E("Body", {E("Row", {E("Cell", {T("in cell")}).as("cell")})})})}));
    // A cell read with all flags clear gives its text alone.
    EXPECT_EQ(take(hv_ElemGetText(doc, b["cell"], 0, 0, 0, 0)), "in cell");
    // The paragraph number is set on the paragraph object that begins p's text range.
    F_TextRangeT r = F_ApiGetTextRange(doc, b["p"], FP_TextRange);
    F_ApiSetString(doc, r.beg.objId, FP_PgfNumber, "1.2 ");
    // With the last two flags set, "1.2 " is prepended and the 0x08 byte comes out as a space.
    // With both clear, the raw text is returned.
    EXPECT_EQ(take(hv_ElemGetTextNumbered(doc, b["p"], 0, 0, 1, 1)), "1.2 a b");
    EXPECT_EQ(take(hv_ElemGetTextNumbered(doc, b["p"], 0, 0, 0, 0)), "a\x08" "b");
}

TEST_F(ElementTextTest, NumberedTextOfAnElementStartingMidParagraph)
{
    hvtest::DocBuilder b(session());
    b.def("P", "Body");
    F_ObjHandleT doc = b.build(E("Top", {E("P", {T("start "), E("Span", {T("mid")}).as("span"), T(" end")})}));
    // Only the element's own text comes back, not the "start " and " end" around it in the same
    // paragraph.
    EXPECT_EQ(take(hv_ElemGetTextNumbered(doc, b["span"], 0, 0, 0, 0)), "mid");
}

TEST_F(ElementTextTest, PrefixText)
{
    hvtest::DocBuilder b(session());
    b.def("Note", "Body");
    F_ObjHandleT doc = b.build(E("Top", {E("Note", {T("text")}).as("n")}));
    // The prefix is set directly on the definition in the simulated document.
    b.doc().defByName("Note")->prefix = "Note:\x08";
    b.doc().touched();
    // With the flag set, the prefix's 0x08 byte reads as a space. Without it, the byte is kept.
    EXPECT_EQ(take(hv_ElemGetPrefixText(doc, b["n"], 1)), "Note: ");
    EXPECT_EQ(take(hv_ElemGetPrefixText(doc, b["n"], 0)), "Note:\x08");
}

TEST_F(ElementTextTest, FindByTagAndText)
{
    hvtest::DocBuilder b(session());
    b.def("P", "Body");
    F_ObjHandleT doc = b.build(E("Top", {E("P", {T("alpha")}).as("a"), E("Q", {E("P", {T("beta")}).as("b")}).as("q")})
                                   .as("top"));
    // A start of 0 searches the whole document.
    EXPECT_EQ(hv_ElemFindByTagAndText(doc, 0, "P", "beta"), b["b"]);
    // An empty tag matches any element, and Top is found first because its text reads alpha.
    EXPECT_EQ(hv_ElemFindByTagAndText(doc, 0, "", "alpha"), b["top"]) << "its first paragraph reads alpha";
    EXPECT_EQ(hv_ElemFindByTagAndText(doc, b["a"], "", "alpha"), b["a"]) << "the start itself";
    EXPECT_EQ(hv_ElemFindByTagAndText(doc, b["q"], "P", "alpha"), 0u) << "only the start's subtree";
    EXPECT_EQ(hv_ElemWalkState.on, 1);
    // A null document returns 0 and sets hv_ERR_NO_DOC.
    EXPECT_EQ(hv_ElemFindByTagAndText(0, 0, "P", "x"), 0u);
    EXPECT_EQ(hv_LastError, hv_ERR_NO_DOC);
}

TEST_F(ElementTextTest, ColouringAndTheTextFlag)
{
    hvtest::DocBuilder b(session());
    b.def("P", "Body");
    F_ObjHandleT doc = b.build(E("Top", {E("P", {T("red")}).as("p"), E("P", {T("plain")}).as("q")}));
    // The colour object is created first so that the name "Red" has an object to resolve to.
    F_ObjHandleT red = F_ApiNewNamedObject(doc, FO_Color, "Red");
    hv_ElemsSetTextColor(doc, b["p"], 0, "Red", 1);
    F_TextRangeT r = F_ApiGetTextRange(doc, b["p"], FP_TextRange);
    F_PropValT pv = F_ApiGetTextPropVal(doc, &r.beg, FP_Color);
    // The text's colour property holds the colour object's handle.
    EXPECT_EQ((F_ObjHandleT)pv.propVal.u.ival, red);
    F_TextRangeT q = F_ApiGetTextRange(doc, b["q"], FP_TextRange);
    pv = F_ApiGetTextPropVal(doc, &q.beg, FP_Color);
    EXPECT_EQ(pv.propVal.u.ival, 0) << "colouring stops at the next sibling";
    hv_ElemClearTextFlag(doc, b["p"]);
}

TEST_F(ElementTextTest, TheTextFlagGoesOverTheElementsTextAndComesOff)
{
    hvtest::DocBuilder b(session());
    b.def("P", "Body");
    F_ObjHandleT doc = b.build(E("Top", {E("P", {T("red")}).as("p"), E("P", {T("plain")}).as("q")}));
    // The flag is read as FP_Strikethrough on the first character of the element's text range.
    auto changeBar = [&](F_ObjHandleT e) {
        F_TextRangeT tr = F_ApiGetTextRange(doc, e, FP_TextRange);
        return F_ApiGetTextPropVal(doc, &tr.beg, FP_Strikethrough).propVal.u.ival;
    };
    hv_ElemSetTextFlag(doc, b["q"]);
    EXPECT_EQ(changeBar(b["q"]), 1) << "the flag goes over the element's text";
    // Setting the flag on q leaves p's text untouched.
    EXPECT_EQ(changeBar(b["p"]), 0);
    hv_ElemClearTextFlag(doc, b["q"]);
    EXPECT_EQ(changeBar(b["q"]), 0);
}

} // namespace
