// element_text_test.cpp -- element text readers, the search by tag and
// text, attribute collection, colouring and the attribute-list helpers.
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
    EXPECT_EQ(take(hv_ElemGetText(doc, sec, 1, 0, 0, 0)), "one");
    EXPECT_EQ(take(hv_ElemGetText(doc, sec, 0, 0, 0, 0)), "onetwothree");
    EXPECT_EQ(take(hv_ElemGetText(doc, sec, 0, 0, 0, 1)), "one\ntwo\nthree\n");
    hv_LastError = 0;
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
    EXPECT_EQ(take(hv_ElemGetText(doc, b["p"], 0, 10, 0, 0)), "aé€bcdé€ef");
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
    std::string got = take(hv_ElemGetText(doc, b["p"], 0, 0, 0, 0));
    EXPECT_EQ(got.size(), size_t(hv_TEXT_MAX_BYTES));
}

// A character that would straddle the byte cap is left out whole.
TEST_F(ElementTextTest, ByteCapNeverSplitsACharacter)
{
    hvtest::DocBuilder b(session());
    b.def("P", "Body");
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
    F_ObjHandleT run = F_ApiGetId(doc, b["em"], FP_ElemFirstChild);
    F_ObjHandleT one = F_ApiGetId(doc, b["p1"], FP_ElemFirstChild);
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
    EXPECT_EQ(take(hv_ElemGetText(doc, b["cell"], 0, 0, 0, 0)), "in cell");
    F_TextRangeT r = F_ApiGetTextRange(doc, b["p"], FP_ElemTextRange);
    F_ApiSetString(doc, r.beg.objId, FP_PgfNumString, "1.2 ");
    EXPECT_EQ(take(hv_ElemGetTextNumbered(doc, b["p"], 0, 0, 1, 1)), "1.2 a b");
    EXPECT_EQ(take(hv_ElemGetTextNumbered(doc, b["p"], 0, 0, 0, 0)), "a\x08" "b");
}

TEST_F(ElementTextTest, NumberedTextOfAnElementStartingMidParagraph)
{
    hvtest::DocBuilder b(session());
    b.def("P", "Body");
    F_ObjHandleT doc = b.build(E("Top", {E("P", {T("start "), E("Span", {T("mid")}).as("span"), T(" end")})}));
    EXPECT_EQ(take(hv_ElemGetTextNumbered(doc, b["span"], 0, 0, 0, 0)), "mid");
}

TEST_F(ElementTextTest, PrefixText)
{
    hvtest::DocBuilder b(session());
    b.def("Note", "Body");
    F_ObjHandleT doc = b.build(E("Top", {E("Note", {T("text")}).as("n")}));
    b.doc().defByName("Note")->prefix = "Note:\x08";
    b.doc().touched();
    EXPECT_EQ(take(hv_ElemGetPrefixText(doc, b["n"], 1)), "Note: ");
    EXPECT_EQ(take(hv_ElemGetPrefixText(doc, b["n"], 0)), "Note:\x08");
}

TEST_F(ElementTextTest, FindByTagAndText)
{
    hvtest::DocBuilder b(session());
    b.def("P", "Body");
    F_ObjHandleT doc = b.build(E("Top", {E("P", {T("alpha")}).as("a"), E("Q", {E("P", {T("beta")}).as("b")}).as("q")})
                                   .as("top"));
    EXPECT_EQ(hv_ElemFindByTagAndText(doc, 0, "P", "beta"), b["b"]);
    EXPECT_EQ(hv_ElemFindByTagAndText(doc, 0, "", "alpha"), b["top"]) << "its first paragraph reads alpha";
    EXPECT_EQ(hv_ElemFindByTagAndText(doc, b["a"], "", "alpha"), b["a"]) << "the start itself";
    EXPECT_EQ(hv_ElemFindByTagAndText(doc, b["q"], "P", "alpha"), 0u) << "only the start's subtree";
    EXPECT_EQ(hv_ElemWalkState.on, 1);
    EXPECT_EQ(hv_ElemFindByTagAndText(0, 0, "P", "x"), 0u);
    EXPECT_EQ(hv_LastError, hv_ERR_NO_DOC);
}

TEST_F(ElementTextTest, CollectedAttributeValuesSkipIdsOnRequest)
{
    hvtest::DocBuilder b(session());
    b.attr("P", "Id", FV_AT_UNIQUE_ID).attr("P", "Kind", FV_AT_STRING, {"plain"});
    F_ObjHandleT doc = b.build(E("Top", {E("P").set("Id", "X1").set("Kind", "a"), E("P").setAll("Kind", {"b", "a"}),
                                        E("P")}));
    F_AttributesT all = hv_DocCollectAttrValues(doc, 0, 1, 0, 0);
    ASSERT_EQ(all.len, 2u);
    EXPECT_STREQ(all.val[0].name, "Id");
    EXPECT_STREQ(all.val[1].name, "Kind");
    ASSERT_EQ(all.val[1].values.len, 3u);
    EXPECT_STREQ(all.val[1].values.val[0], "a");
    EXPECT_STREQ(all.val[1].values.val[1], "b");
    EXPECT_STREQ(all.val[1].values.val[2], "plain");
    F_ApiDeallocateAttributes(&all);
    F_AttributesT noIds = hv_DocCollectAttrValues(doc, 0, 0, 0, 1);
    ASSERT_EQ(noIds.len, 1u);
    EXPECT_STREQ(noIds.val[0].name, "Kind");
    F_ApiDeallocateAttributes(&noIds);
    EXPECT_EQ(hv_ElemWalkStateStack.len, 0u);
}

TEST_F(ElementTextTest, RemovingAValueRemovesEveryCopy)
{
    hvtest::DocBuilder b(session());
    b.attr("P", "Tags", FV_AT_STRINGS);
    F_ObjHandleT doc = b.build(E("Top", {E("P").setAll("Tags", {"x", "y", "x"}).as("p")}).as("top"));
    EXPECT_EQ(hv_AttrRemoveValue(doc, b["p"], "Tags", "x"), 0);
    F_AttributesT a = F_ApiGetAttributes(doc, b["p"]);
    ASSERT_EQ(a.val[0].values.len, 1u);
    EXPECT_STREQ(a.val[0].values.val[0], "y");
    F_ApiDeallocateAttributes(&a);
    EXPECT_EQ(hv_AttrRemoveValue(doc, b["p"], "Nope", "x"), hv_ERR_ATTR_NOT_FOUND);
    EXPECT_EQ(hv_AttrRemoveValue(doc, b["top"], "Tags", "x"), hv_ERR_NO_ATTRS);
    EXPECT_EQ(hv_AttrRemoveValue(0, b["p"], "Tags", "x"), hv_ERR_NO_DOC);
    EXPECT_EQ(hv_AttrRemoveValue(doc, 0, "Tags", "x"), hv_ERR_NO_ELEMENT);
}

TEST_F(ElementTextTest, DumpShowsDocumentTextAsText)
{
    F_AttributesT list = {0, NULL};
    hv_AttrsInit(&list, 0, 0);
    IntT at = hv_AttrsAppendEmpty(&list);
    list.val[at].name = hv_StrCopy("%s%n");
    hv_StringsInit(&list.val[at].values, 0, 0);
    hv_StringsPush(&list.val[at].values, "%d%%");
    hv_AttrsDump(&list, 1);
    ASSERT_EQ(session().alerts.size(), 1u);
    std::string want = "---------------------\nATTRIBUTE:  %s%n\n  - allow: 0\n  - valflags: 0\n\nVALUES:\n"
                       "  ->%d%%<-\n---------------------\n\n\n";
    EXPECT_EQ(session().alerts[0].text, want);
    EXPECT_EQ(session().console, want);
    hv_AttrsFree(&list);
}

TEST_F(ElementTextTest, ColouringAndTheTextFlag)
{
    hvtest::DocBuilder b(session());
    b.def("P", "Body");
    F_ObjHandleT doc = b.build(E("Top", {E("P", {T("red")}).as("p"), E("P", {T("plain")}).as("q")}));
    F_ObjHandleT red = F_ApiNewNamedObject(doc, FO_Color, "Red");
    hv_ElemsSetTextColor(doc, b["p"], 0, "Red", 1);
    F_TextRangeT r = F_ApiGetTextRange(doc, b["p"], FP_ElemTextRange);
    F_PropValT pv = F_ApiGetTextPropVal(doc, &r.beg, FP_TextColor);
    EXPECT_EQ((F_ObjHandleT)pv.propVal.u.ival, red);
    F_TextRangeT q = F_ApiGetTextRange(doc, b["q"], FP_ElemTextRange);
    pv = F_ApiGetTextPropVal(doc, &q.beg, FP_TextColor);
    EXPECT_EQ(pv.propVal.u.ival, 0) << "colouring stops at the next sibling";
    hv_ElemClearTextFlag(doc, b["p"]);
}

TEST_F(ElementTextTest, DefinitionNamesSortedOnRequest)
{
    hvtest::DocBuilder b(session());
    b.def("b").def("A").def("a");
    F_ObjHandleT doc = b.build(E("b"));
    F_StringsT names = hv_DocGetElemDefNames(doc, 1, 1);
    ASSERT_EQ(names.len, 3u);
    EXPECT_STREQ(names.val[0], "A");
    EXPECT_STREQ(names.val[2], "b");
    F_ApiDeallocateStrings(&names);
}

TEST_F(ElementTextTest, ShowingAParagraphElementScrollsToIt)
{
    hvtest::DocBuilder b(session());
    b.def("P", "Body");
    F_ObjHandleT doc = b.build(E("Top", {E("P", {T("one")}), E("P", {T("two")}).as("p")}));
    hv_DocShowObject(doc, b["p"]);
    auto &st = session().area<fmsim::DocState>();
    F_TextRangeT r = F_ApiGetTextRange(doc, b["p"], FP_ElemTextRange);
    EXPECT_EQ(st.scrolledTo.first, doc);
    EXPECT_EQ(st.scrolledTo.second.objId, r.beg.objId);
    EXPECT_EQ(F_ApiGetId(0, 0, FP_SessionActiveDoc), doc);
}

} // namespace
