// element_text_test.cpp -- element text readers, the search by tag and
// text, attribute collection, colouring and the attribute-list helpers.
#include <gtest/gtest.h>

#include <string>

#include "Common/documents/element_text.h"
#include "Common/documents/element_walk.h"
#include "Common/text/library_state.h"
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

TEST_F(ElementTextTest, ReadingStopsAtTheByteCap)
{
    hvtest::DocBuilder b(session());
    b.def("P", "Body");
    std::string big(70000, 'x');
    F_ObjHandleT doc = b.build(E("Top", {E("P", {T(big), T("tail")}).as("p")}));
    std::string got = take(hv_ElemGetText(doc, b["p"], 0, 0, 0, 0));
    EXPECT_EQ(got.size(), size_t(hv_TEXT_MAX_BYTES));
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
