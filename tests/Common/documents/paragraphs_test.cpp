// paragraphs_test.cpp -- paragraphs, text and formats on
// structured and unstructured flows: reading text, the character at an
// offset, finding paragraphs, new paragraphs before and after (first of
// a flow, of a cell, of a footnote, of a table title), copying into
// another document with and without a "Body" format, replacing ranges
// (at the range end too) and paragraph texts, formats, markers and
// variables, and a paragraph's own flags.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/documents/paragraphs.h"
#include "Common/documents/text_formats.h"
#include "Common/text/strings.h"
#include "platform/fapi.h"
#include "platform/sim/core/faults.h"
#include "platform/sim/files/docfile.h"
#include "platform/sim/model/dumps.h"
#include "platform/sim/model/documents.h"
#include "tests/support/doc_builder.h"
#include "tests/support/sim_test.h"

namespace {

const char kStructured[] = R"(<fm-document version="1">
  <element-catalog>
    <element-def tag="Chapter"/>
    <element-def tag="Para" paragraph-format="Body"/>
    <element-def tag="Head" paragraph-format="Heading1"/>
    <element-def tag="Note" type="footnote"/>
    <element-def tag="NotePara" paragraph-format="Footnote"/>
    <element-def tag="Tbl" type="table"/>
    <element-def tag="Title" type="table-title"/>
    <element-def tag="TBody" type="table-body"/>
    <element-def tag="Row" type="table-row"/>
    <element-def tag="Cell" type="table-cell"/>
  </element-catalog>
  <formats>
    <format type="paragraph" name="Body"/>
    <format type="paragraph" name="Loud" size="14" weight="bold"/>
    <format type="character" name="Emphasis" angle="italic"/>
    <format type="marker-type" name="Index"/>
    <format type="variable" name="Version" definition="2.40"/>
  </formats>
  <flow name="A" main="yes">
    <element tag="Chapter">
      <element tag="Head"><text>Alpha</text></element>
      <element tag="Para"><text>Beta</text><element tag="Note"><element tag="NotePara"><text>fn</text></element></element><text> two</text></element>
      <element tag="Tbl">
        <element tag="Title"><text>Caption</text></element>
        <element tag="TBody"><element tag="Row"><element tag="Cell"><text>cell</text></element></element></element>
      </element>
      <element tag="Para"><text>Gamma</text></element>
    </element>
  </flow>
  <flow name="Side">
    <text-frame page="0"/>
    <element tag="Chapter"><element tag="Para"><text>only</text></element></element>
  </flow>
</fm-document>
)";

const char kUnstructured[] = R"(<fm-document version="1">
  <formats>
    <format type="paragraph" name="Loud" size="14"/>
  </formats>
  <flow name="A" main="yes">
    <paragraph format="Heading1"><text>One</text></paragraph>
    <paragraph><text>Tw<char code="9"/>o </text></paragraph>
    <paragraph><text>caf&#xE9; &#x20AC;3</text></paragraph>
    <paragraph/>
  </flow>
  <flow name="Lone">
    <text-frame page="0"/>
    <paragraph><text>lone</text></paragraph>
  </flow>
</fm-document>
)";

class Paragraphs : public hvtest::SimTest {
protected:
    F_ObjHandleT load(const std::string &xml, const std::string &path)
    {
        fmsim::LoadResult r = fmsim::loadDocumentXml(session(), xml, path);
        EXPECT_TRUE(r.doc) << r.error;
        return r.doc;
    }
    void SetUp() override
    {
        SimTest::SetUp();
        s_ = load(kStructured, "C:\\Docs\\s.fm");
        u_ = load(kUnstructured, "C:\\Docs\\u.fm");
    }
    static F_ObjHandleT firstOf(F_ObjHandleT doc, F_ObjHandleT flow)
    {
        return F_ApiGetId(doc, F_ApiGetId(doc, flow, FP_FirstTextFrameInFlow), FP_FirstPgf);
    }
    static F_ObjHandleT mainFlow(F_ObjHandleT doc) { return F_ApiGetId(0, doc, FP_MainFlowInDoc); }
    static F_ObjHandleT flowNamed(F_ObjHandleT doc, const std::string &name)
    {
        for (F_ObjHandleT f = F_ApiGetId(0, doc, FP_FirstFlowInDoc); f; f = F_ApiGetId(doc, f, FP_NextFlowInDoc))
            if (hvtest::takeString(F_ApiGetString(doc, f, FP_Name)) == name)
                return f;
        return 0;
    }
    // The i-th paragraph (from 0) of the main flow's chain.
    static F_ObjHandleT pgf(F_ObjHandleT doc, int i, F_ObjHandleT flow = 0)
    {
        F_ObjHandleT p = firstOf(doc, flow ? flow : mainFlow(doc));
        while (p && i-- > 0)
            p = F_ApiGetId(doc, p, FP_NextPgfInFlow);
        return p;
    }
    // The chain from a paragraph: "text[Format]|..." (format only with tags).
    static std::string chain(F_ObjHandleT doc, F_ObjHandleT first, bool tags = false)
    {
        std::string out;
        for (F_ObjHandleT p = first; p; p = F_ApiGetId(doc, p, FP_NextPgfInFlow)) {
            out += (out.empty() ? "" : "|") + hvtest::textOf(doc, p);
            if (tags)
                out += "[" + hvtest::takeString(F_ApiGetString(doc, p, FP_Name)) + "]";
        }
        return out;
    }
    static std::string mainChain(F_ObjHandleT doc, bool tags = false) { return chain(doc, pgf(doc, 0), tags); }
    static std::string take(StringT s)
    {
        std::string out = s ? s : "";
        hv_StrFree(&s);
        return out;
    }
    F_ObjHandleT tableOf(F_ObjHandleT doc) { return F_ApiGetId(0, doc, FP_FirstTblInDoc); }
    F_ObjHandleT cellPgf(F_ObjHandleT doc)
    {
        F_ObjHandleT row = F_ApiGetId(doc, tableOf(doc), FP_FirstRowInTbl);
        return F_ApiGetId(doc, F_ApiGetId(doc, row, FP_FirstCellInRow), FP_FirstPgf);
    }
    F_ObjHandleT footnotePgf()
    {
        F_TextItemsT items = F_ApiGetText(s_, pgf(s_, 1), FTI_FnAnchor);
        F_ObjHandleT fn = items.len ? items.val[0].u.idata : 0;
        F_ApiDeallocateTextItems(&items);
        return fn ? F_ApiGetId(s_, fn, FP_FirstPgf) : 0;
    }
    std::string dump(F_ObjHandleT doc) { return fmsim::dumpParagraphs(session(), doc); }

    F_ObjHandleT s_ = 0, u_ = 0;
};

// ---- Reading text ------------------------------------------------------

TEST_F(Paragraphs, ObjectTextWithLineEndsLimitsAndTrimming)
{
    F_ObjHandleT two = pgf(u_, 1), cafe = pgf(u_, 2);
    EXPECT_EQ(take(hv_ObjGetText(u_, two, -1, 0, 0)), "Two ");
    // A forced line end and the paragraph's own end are line ends.
    EXPECT_EQ(take(hv_ObjGetText(u_, two, -1, 1, 0)), "Tw\no \n");
    EXPECT_EQ(take(hv_ObjGetText(u_, two, -1, 0, 1)), "Two");
    // A maximum in bytes, never inside a character: "café €3" is
    // c a f (C3 A9) space (E2 82 AC) 3.
    EXPECT_EQ(take(hv_ObjGetText(u_, cafe, 4, 0, 0)), "caf");
    EXPECT_EQ(take(hv_ObjGetText(u_, cafe, 5, 0, 0)), "caf\xC3\xA9");
    EXPECT_EQ(take(hv_ObjGetText(u_, cafe, 8, 0, 0)), "caf\xC3\xA9 ");
    EXPECT_EQ(take(hv_ObjGetText(u_, cafe, 9, 0, 0)), "caf\xC3\xA9 \xE2\x82\xAC");
    EXPECT_EQ(take(hv_ObjGetText(u_, cafe, 100, 0, 0)), "caf\xC3\xA9 \xE2\x82\xAC" "3");
    // A maximum of 0 on a non-empty paragraph: empty.
    EXPECT_EQ(take(hv_ObjGetText(u_, cafe, 0, 0, 0)), "");
    EXPECT_EQ(take(hv_ObjGetText(u_, two, 2, 1, 0)), "Tw");
    EXPECT_EQ(take(hv_ObjGetText(u_, two, 3, 1, 0)), "Tw\n");
    // Other text objects: a cell; and 0 handles.
    F_ObjHandleT row = F_ApiGetId(s_, tableOf(s_), FP_FirstRowInTbl);
    EXPECT_EQ(take(hv_ObjGetText(s_, F_ApiGetId(s_, row, FP_FirstCellInRow), -1, 0, 0)), "cell");
    EXPECT_EQ(take(hv_ObjGetText(0, two, -1, 0, 0)), "");
    EXPECT_EQ(take(hv_ObjGetText(u_, 0, -1, 0, 0)), "");
    EXPECT_EQ(take(hv_ObjGetText(u_, pgf(u_, 3), -1, 0, 0)), "");
}

TEST_F(Paragraphs, TheCharacterAtAnOffset)
{
    F_ObjHandleT cafe = pgf(u_, 2);
    EXPECT_EQ(take(hv_PgfGetCharAt(u_, cafe, 0)), "c");
    EXPECT_EQ(take(hv_PgfGetCharAt(u_, cafe, 3)), "\xC3\xA9");
    EXPECT_EQ(take(hv_PgfGetCharAt(u_, cafe, 5)), "\xE2\x82\xAC");
    EXPECT_EQ(take(hv_PgfGetCharAt(u_, cafe, 6)), "3");
    // At the length: empty; past it: "end"; an empty paragraph: "end".
    EXPECT_EQ(take(hv_PgfGetCharAt(u_, cafe, 7)), "");
    EXPECT_EQ(take(hv_PgfGetCharAt(u_, cafe, 8)), "end");
    EXPECT_EQ(take(hv_PgfGetCharAt(u_, pgf(u_, 3), 0)), "end");
    EXPECT_EQ(take(hv_PgfGetCharAt(u_, cafe, -1)), "");
    EXPECT_EQ(take(hv_PgfGetCharAt(0, cafe, 0)), "");
    EXPECT_EQ(take(hv_PgfGetCharAt(u_, 0, 0)), "");
}

// ---- Finding paragraphs -------------------------------------------------

TEST_F(Paragraphs, FindByTagOrTextFromAFlowOrAParagraph)
{
    // Both empty: the first paragraph of the flow, or the start one.
    EXPECT_EQ(hv_PgfFind(u_, 0, "", "", "", 0, 1), pgf(u_, 0));
    EXPECT_EQ(hv_PgfFind(u_, pgf(u_, 1), "", "", "", 1, 1), pgf(u_, 1));
    EXPECT_EQ(hv_PgfFind(u_, pgf(u_, 1), "", "", "", 0, 1), pgf(u_, 2));
    // By tag, case flag 1 byte for byte.
    EXPECT_EQ(hv_PgfFind(u_, 0, "", "Heading1", "", 0, 1), pgf(u_, 0));
    EXPECT_EQ(hv_PgfFind(u_, 0, "", "heading1", "", 0, 1), 0u);
    EXPECT_EQ(hv_PgfFind(u_, 0, "", "heading1", "", 0, 0), pgf(u_, 0));
    // By the whole text, without trimming; the tag wins over the text.
    EXPECT_EQ(hv_PgfFind(u_, 0, "", "", "Two ", 0, 1), pgf(u_, 1));
    EXPECT_EQ(hv_PgfFind(u_, 0, "", "", "Two", 0, 1), 0u);
    EXPECT_EQ(hv_PgfFind(u_, 0, "", "", "one", 0, 0), pgf(u_, 0));
    EXPECT_EQ(hv_PgfFind(u_, 0, "", "Body", "One", 0, 1), pgf(u_, 1));
    // From a start paragraph on.
    EXPECT_EQ(hv_PgfFind(u_, pgf(u_, 0), "", "Heading1", "", 0, 1), 0u);
    EXPECT_EQ(hv_PgfFind(u_, pgf(u_, 0), "", "Heading1", "", 1, 1), pgf(u_, 0));
    // Another flow by name; the structured flow's chain steps over the
    // table and the footnote.
    EXPECT_EQ(hv_PgfFind(u_, 0, "Lone", "", "lone", 0, 1), pgf(u_, 0, flowNamed(u_, "Lone")));
    EXPECT_EQ(hv_PgfFind(u_, 0, "lone", "", "lone", 0, 1), 0u);
    EXPECT_EQ(hv_PgfFind(u_, 0, "lone", "", "lone", 0, 0), pgf(u_, 0, flowNamed(u_, "Lone")));
    EXPECT_EQ(hv_PgfFind(u_, 0, "Nowhere", "", "", 0, 1), 0u);
    EXPECT_EQ(hv_PgfFind(s_, 0, "", "", "Gamma", 0, 1), pgf(s_, 2));
    EXPECT_EQ(hv_PgfFind(s_, 0, "", "", "cell", 0, 1), 0u);
    EXPECT_EQ(hv_PgfFind(0, 0, "", "", "", 0, 1), 0u);
}

TEST_F(Paragraphs, TheLastParagraphOfAFlowAndTheSelectionsFlow)
{
    EXPECT_EQ(hv_FlowGetLastPgf(u_, "", 1), pgf(u_, 3));
    EXPECT_EQ(hv_FlowGetLastPgf(u_, "Main", 0), pgf(u_, 3));
    EXPECT_EQ(hv_FlowGetLastPgf(u_, "Lone", 1), pgf(u_, 0, flowNamed(u_, "Lone")));
    EXPECT_EQ(hv_FlowGetLastPgf(s_, "", 1), pgf(s_, 2));
    EXPECT_EQ(hv_FlowGetLastPgf(u_, "Nowhere", 1), 0u);
    EXPECT_EQ(hv_FlowGetLastPgf(0, "", 1), 0u);

    EXPECT_EQ(hv_DocGetSelectionFlow(u_), 0u);
    F_ObjHandleT lone = pgf(u_, 0, flowNamed(u_, "Lone"));
    F_TextRangeT at{{lone, 1}, {lone, 1}};
    F_ApiSetTextRange(0, u_, FP_TextSelection, &at);
    EXPECT_EQ(hv_DocGetSelectionFlow(u_), flowNamed(u_, "Lone"));
    F_TextRangeT inCell{{cellPgf(s_), 0}, {cellPgf(s_), 2}};
    F_ApiSetTextRange(0, s_, FP_TextSelection, &inCell);
    EXPECT_EQ(hv_DocGetSelectionFlow(s_), mainFlow(s_));
    EXPECT_EQ(hv_DocGetSelectionFlow(0), 0u);
}

// ---- New paragraphs ---------------------------------------------------------

TEST_F(Paragraphs, NewParagraphsBeforeAndAfterInAnUnstructuredFlow)
{
    F_ObjHandleT after = hv_PgfInsertNew(u_, pgf(u_, 0), "Loud", "after one", hv_PGF_AFTER);
    ASSERT_NE(after, 0u);
    F_ObjHandleT before = hv_PgfInsertNew(u_, pgf(u_, 2), "Body", "before two", hv_PGF_BEFORE);
    ASSERT_NE(before, 0u);
    // Any other value than 1 means after.
    F_ObjHandleT other = hv_PgfInsertNew(u_, pgf(u_, 0), "Body", "zero", 0);
    ASSERT_NE(other, 0u);
    // Before the first paragraph of the flow: the flow is the predecessor.
    F_ObjHandleT first = hv_PgfInsertNew(u_, pgf(u_, 0), "Loud", "first", hv_PGF_BEFORE);
    ASSERT_NE(first, 0u);
    EXPECT_EQ(first, pgf(u_, 0));
    // This document has no "Body" format: a paragraph asked for one keeps
    // the format FrameMaker gave it (the one before it).
    ASSERT_EQ(F_ApiGetNamedObject(u_, FO_PgfFmt, "Body"), 0u);
    EXPECT_EQ(mainChain(u_, true), "first[Loud]|One[Heading1]|zero[Heading1]|after one[Loud]|before two[Loud]|"
                                   "Two [Body]|caf\xC3\xA9 \xE2\x82\xAC" "3[Body]|[Body]");
    // The format's properties came with it.
    EXPECT_EQ(F_ApiGetMetric(u_, first, FP_FontSize), F_MetricMake(14));
    // A format the document lacks: the paragraph stays, with its text.
    F_ObjHandleT plain = hv_PgfInsertNew(u_, pgf(u_, 7), "NoSuchFormat", "last", hv_PGF_AFTER);
    ASSERT_NE(plain, 0u);
    EXPECT_EQ(hvtest::textOf(u_, plain), "last");
    EXPECT_EQ(hv_PgfInsertNew(u_, 0, "Body", "x", 1), 0u);
    EXPECT_EQ(hv_PgfInsertNew(0, pgf(u_, 0), "Body", "x", 1), 0u);
}

TEST_F(Paragraphs, NewParagraphsBeforeAndAfterInAStructuredFlow)
{
    F_ObjHandleT after = hv_PgfInsertNew(s_, pgf(s_, 1), "Body", "after beta", hv_PGF_AFTER);
    ASSERT_NE(after, 0u);
    F_ObjHandleT before = hv_PgfInsertNew(s_, pgf(s_, 1), "Loud", "before beta", hv_PGF_BEFORE);
    ASSERT_NE(before, 0u);
    F_ObjHandleT first = hv_PgfInsertNew(s_, pgf(s_, 0), "Body", "first", hv_PGF_BEFORE);
    ASSERT_NE(first, 0u);
    EXPECT_EQ(mainChain(s_, true),
              "first[Body]|Alpha[Heading1]|before beta[Loud]|Beta two[Body]|after beta[Body]|Gamma[Body]");
    // Each new paragraph is an element beside the one it stands by.
    EXPECT_NE(F_ApiGetId(s_, after, FP_Element), 0u);
    EXPECT_EQ(F_ApiGetId(s_, F_ApiGetId(s_, after, FP_Element), FP_ParentElement),
              F_ApiGetId(s_, F_ApiGetId(s_, pgf(s_, 3), FP_Element), FP_ParentElement));
}

// The first paragraph of a cell, a footnote or a table title: never a
// new paragraph at the start of the main flow.
TEST_F(Paragraphs, BeforeTheFirstParagraphOfACellFootnoteOrTitle)
{
    const std::string before = dump(s_);
    const std::string flow = mainChain(s_);
    F_ObjHandleT title = F_ApiGetId(s_, tableOf(s_), FP_FirstPgf);
    ASSERT_NE(title, 0u);
    ASSERT_NE(footnotePgf(), 0u);
    for (F_ObjHandleT p : {cellPgf(s_), footnotePgf(), title}) {
        F_ObjHandleT made = hv_PgfInsertNew(s_, p, "Body", "new", hv_PGF_BEFORE);
        if (made) {
            // Where FrameMaker takes it, it is inside the same holder.
            EXPECT_EQ(F_ApiGetId(s_, made, FP_InTextObj), F_ApiGetId(s_, p, FP_InTextObj));
            EXPECT_EQ(F_ApiGetId(s_, made, FP_NextPgfInFlow), p);
        }
        EXPECT_EQ(mainChain(s_), flow);
    }
    // The simulation refuses a paragraph first in a cell or footnote of a
    // structured flow: nothing changed at all.
    EXPECT_EQ(dump(s_), before);
}

// ---- Copying into another document ---------------------------------------

TEST_F(Paragraphs, CopyIntoAnotherDocumentBeforeAfterAndOver)
{
    // From the unstructured document into the structured one.
    F_ObjHandleT one = pgf(u_, 0);
    F_ObjHandleT r = hv_PgfCopyToDoc(u_, one, s_, pgf(s_, 0), hv_PGF_AFTER);
    ASSERT_NE(r, 0u);
    EXPECT_EQ(r, pgf(s_, 1));
    EXPECT_EQ(mainChain(s_), "Alpha|One|Beta two|Gamma");
    r = hv_PgfCopyToDoc(u_, pgf(u_, 2), s_, pgf(s_, 0), hv_PGF_BEFORE);
    ASSERT_NE(r, 0u);
    EXPECT_EQ(r, pgf(s_, 0));
    EXPECT_EQ(mainChain(s_), "caf\xC3\xA9 \xE2\x82\xAC" "3|Alpha|One|Beta two|Gamma");
    // Over the target itself.
    r = hv_PgfCopyToDoc(u_, one, s_, pgf(s_, 3), 0);
    ASSERT_NE(r, 0u);
    EXPECT_EQ(mainChain(s_), "caf\xC3\xA9 \xE2\x82\xAC" "3|Alpha|One|One|Gamma");
    EXPECT_EQ(hvtest::textOf(s_, r), "One");
    // Into the last paragraph: no extra paragraph after the copy.
    r = hv_PgfCopyToDoc(u_, one, s_, pgf(s_, 4), 0);
    ASSERT_NE(r, 0u);
    EXPECT_EQ(mainChain(s_), "caf\xC3\xA9 \xE2\x82\xAC" "3|Alpha|One|One|One");
    EXPECT_EQ(F_ApiGetId(s_, r, FP_NextPgfInFlow), 0u);
    r = hv_PgfCopyToDoc(u_, one, s_, pgf(s_, 4), hv_PGF_AFTER);
    ASSERT_NE(r, 0u);
    EXPECT_EQ(mainChain(s_), "caf\xC3\xA9 \xE2\x82\xAC" "3|Alpha|One|One|One|One");
    EXPECT_EQ(F_ApiGetId(s_, r, FP_NextPgfInFlow), 0u);
    // The other way: structured into unstructured, after the last one.
    r = hv_PgfCopyToDoc(s_, pgf(s_, 1), u_, pgf(u_, 3), hv_PGF_AFTER);
    ASSERT_NE(r, 0u);
    EXPECT_EQ(hvtest::textOf(u_, r), "Alpha");
    EXPECT_EQ(F_ApiGetId(u_, r, FP_NextPgfInFlow), 0u);
}

TEST_F(Paragraphs, CopyIntoAFlowsOnlyParagraphReturnsThatParagraph)
{
    for (F_ObjHandleT target : {u_, s_}) {
        F_ObjHandleT flow = flowNamed(target, target == u_ ? "Lone" : "Side");
        F_ObjHandleT only = firstOf(target, flow);
        F_ObjHandleT r = hv_PgfCopyToDoc(u_, pgf(u_, 1), target, only, 0);
        ASSERT_NE(r, 0u);
        EXPECT_EQ(r, firstOf(target, flow));
        EXPECT_EQ(chain(target, firstOf(target, flow)), "Two ");
    }
}

// The new paragraph a copy goes into is asked for "Body": the structured
// document has that format, the unstructured one has not (its new
// paragraph keeps the format of the one before it).
TEST_F(Paragraphs, CopyIntoADocumentWithAndWithoutBody)
{
    ASSERT_NE(F_ApiGetNamedObject(s_, FO_PgfFmt, "Body"), 0u);
    ASSERT_EQ(F_ApiGetNamedObject(u_, FO_PgfFmt, "Body"), 0u);
    F_ObjHandleT r = hv_PgfCopyToDoc(u_, pgf(u_, 2), s_, pgf(s_, 0), hv_PGF_AFTER);
    ASSERT_NE(r, 0u);
    EXPECT_EQ(mainChain(s_, true), "Alpha[Heading1]|caf\xC3\xA9 \xE2\x82\xAC" "3[Body]|Beta two[Body]|Gamma[Body]");
    r = hv_PgfCopyToDoc(s_, pgf(s_, 3), u_, pgf(u_, 0), hv_PGF_AFTER);
    ASSERT_NE(r, 0u);
    EXPECT_EQ(mainChain(u_, true), "One[Heading1]|Gamma[Heading1]|Two [Body]|caf\xC3\xA9 \xE2\x82\xAC" "3[Body]|[Body]");
    // Into the same document's last paragraph, before it.
    r = hv_PgfCopyToDoc(u_, pgf(u_, 0), u_, pgf(u_, 4), hv_PGF_BEFORE);
    ASSERT_NE(r, 0u);
    EXPECT_EQ(hvtest::textOf(u_, r), "One");
    EXPECT_EQ(F_ApiGetId(u_, r, FP_NextPgfInFlow), pgf(u_, 5));
    EXPECT_EQ(mainChain(u_), "One|Gamma|Two |caf\xC3\xA9 \xE2\x82\xAC" "3|One|");
}

TEST_F(Paragraphs, ACopyOrPasteThatFailsGivesZero)
{
    const std::string before = mainChain(s_);
    fmsim::armFault(session(), fmsim::Fault::Copy);
    EXPECT_EQ(hv_PgfCopyToDoc(u_, pgf(u_, 0), s_, pgf(s_, 0), 0), 0u);
    fmsim::armFault(session(), fmsim::Fault::Paste);
    EXPECT_EQ(hv_PgfCopyToDoc(u_, pgf(u_, 0), s_, pgf(s_, 0), 0), 0u);
    EXPECT_EQ(mainChain(s_), before);
    // A new paragraph made for it stays.
    fmsim::armFault(session(), fmsim::Fault::Paste);
    EXPECT_EQ(hv_PgfCopyToDoc(u_, pgf(u_, 0), s_, pgf(s_, 0), hv_PGF_AFTER), 0u);
    EXPECT_EQ(mainChain(s_), "Alpha||Beta two|Gamma");
    EXPECT_EQ(hv_PgfCopyToDoc(0, pgf(u_, 0), s_, pgf(s_, 0), 0), 0u);
    EXPECT_EQ(hv_PgfCopyToDoc(u_, pgf(u_, 0), s_, 0, 0), 0u);
}

// ---- Replacing text ------------------------------------------------------------

TEST_F(Paragraphs, ReplaceARangeInsideAtTheEndAndOverParagraphs)
{
    F_ObjHandleT one = pgf(u_, 0), two = pgf(u_, 1), cafe = pgf(u_, 2);
    hv_TextReplaceRange(u_, one, one, 1, 2, "N");
    EXPECT_EQ(hvtest::textOf(u_, one), "ONe");
    // To the end (a negative end offset), the paragraph kept.
    hv_TextReplaceRange(u_, one, one, 1, -1, "ld");
    EXPECT_EQ(hvtest::textOf(u_, one), "Old");
    // At the range end: a begin at the text's end appends.
    hv_TextReplaceRange(u_, one, one, 3, -1, "!");
    EXPECT_EQ(hvtest::textOf(u_, one), "Old!");
    hv_TextReplaceRange(u_, one, one, 4, 4, "?");
    EXPECT_EQ(hvtest::textOf(u_, one), "Old!?");
    // Characters, not bytes.
    hv_TextReplaceRange(u_, cafe, cafe, 3, 4, "e");
    EXPECT_EQ(hvtest::textOf(u_, cafe), "cafe \xE2\x82\xAC" "3");
    hv_TextReplaceRange(u_, cafe, cafe, 5, 6, "$");
    EXPECT_EQ(hvtest::textOf(u_, cafe), "cafe $3");
    // An empty text only selects.
    hv_TextReplaceRange(u_, two, two, 0, 2, "");
    EXPECT_EQ(hvtest::textOf(u_, two), "Two ");
    F_TextRangeT sel = F_ApiGetTextRange(0, u_, FP_TextSelection);
    EXPECT_EQ(sel.beg.objId, two);
    EXPECT_EQ(sel.beg.offset, 0);
    EXPECT_EQ(sel.end.offset, 2);
    // Over two paragraphs: they are joined.
    hv_TextReplaceRange(u_, one, two, 2, 1, "+");
    EXPECT_EQ(mainChain(u_), "Ol+wo |cafe $3|");
    // In a structured flow.
    hv_TextReplaceRange(s_, pgf(s_, 2), pgf(s_, 2), 5, -1, " ray");
    EXPECT_EQ(hvtest::textOf(s_, pgf(s_, 2)), "Gamma ray");
    hv_TextReplaceRange(s_, pgf(s_, 2), pgf(s_, 2), 0, -1, "G");
    EXPECT_EQ(mainChain(s_), "Alpha|Beta two|G");
}

TEST_F(Paragraphs, ReplaceAParagraphsTextOrWriteTheNumber)
{
    F_ObjHandleT one = pgf(u_, 0);
    EXPECT_EQ(hv_PgfReplaceText(u_, one, "Uno", 0), 1);
    EXPECT_EQ(hvtest::textOf(u_, one), "Uno");
    EXPECT_EQ(hv_PgfReplaceText(u_, one, "", 7), 1);
    EXPECT_EQ(hvtest::textOf(u_, one), "7");
    EXPECT_EQ(hv_PgfReplaceText(u_, pgf(u_, 3), "filled", 0), 1);
    EXPECT_EQ(mainChain(u_), "7|Two |caf\xC3\xA9 \xE2\x82\xAC" "3|filled");
    EXPECT_EQ(hv_PgfReplaceText(s_, pgf(s_, 0), "Omega", 0), 1);
    EXPECT_EQ(mainChain(s_), "Omega|Beta two|Gamma");
    EXPECT_EQ(hv_PgfReplaceText(0, one, "x", 0), 0);
    EXPECT_EQ(hv_PgfReplaceText(u_, 0, "x", 0), 0);
}

// A refused insert puts the old text back and answers 0; a refused clear
// changes nothing.
TEST_F(Paragraphs, ReplaceTextRefusedKeepsTheOldText)
{
    F_ObjHandleT two = pgf(u_, 1);
    fmsim::armFault(session(), fmsim::Fault::AddText);
    EXPECT_EQ(hv_PgfReplaceText(u_, two, "new", 0), 0);
    EXPECT_EQ(hvtest::textOf(u_, two), "Two ");
    fmsim::armFault(session(), fmsim::Fault::Clear);
    EXPECT_EQ(hv_PgfReplaceText(u_, two, "new", 0), 0);
    EXPECT_EQ(hvtest::takeString(hv_ObjGetText(u_, two, -1, 1, 0)), "Tw\no \n");
    EXPECT_EQ(hv_PgfReplaceText(u_, two, "new", 0), 1);
    EXPECT_EQ(hvtest::textOf(u_, two), "new");
}

// ---- Formats ----------------------------------------------------------------------

TEST_F(Paragraphs, ParagraphAndCharacterFormatsApplied)
{
    for (F_ObjHandleT doc : {u_, s_}) {
        SCOPED_TRACE(doc == u_ ? "unstructured" : "structured");
        F_ObjHandleT p = pgf(doc, 1);
        EXPECT_EQ(hv_PgfApplyPgfFmt(doc, p, "Loud"), 1);
        EXPECT_EQ(hvtest::takeString(F_ApiGetString(doc, p, FP_Name)), "Loud");
        EXPECT_EQ(F_ApiGetMetric(doc, p, FP_FontSize), F_MetricMake(14));
        EXPECT_EQ(hv_PgfApplyPgfFmt(doc, p, "NoSuch"), 0);
        EXPECT_EQ(hvtest::takeString(F_ApiGetString(doc, p, FP_Name)), "Loud");
        EXPECT_EQ(hv_PgfApplyPgfFmt(doc, 0, "Loud"), 0);
        EXPECT_EQ(hv_PgfApplyPgfFmt(0, p, "Loud"), 0);
    }
    F_ObjHandleT g = pgf(s_, 2);
    EXPECT_EQ(hv_PgfApplyCharFmt(s_, g, "Emphasis"), 1);
    F_TextLocT at{g, 2};
    F_PropValT tag = F_ApiGetTextPropVal(s_, &at, FP_CharTag);
    EXPECT_STREQ(tag.propVal.u.sval, "Emphasis");
    F_ApiDeallocateTypedVal(&tag.propVal);
    EXPECT_EQ(hv_PgfApplyCharFmt(s_, g, "NoSuch"), 0);
    EXPECT_EQ(hv_PgfApplyCharFmt(s_, 0, "Emphasis"), 0);
    // Over a range only.
    F_ObjHandleT a = pgf(s_, 0);
    F_TextRangeT part{{a, 0}, {a, 2}};
    EXPECT_EQ(hv_TextApplyCharFmt(s_, &part, "Emphasis"), 1);
    F_TextLocT in{a, 1}, out{a, 3};
    tag = F_ApiGetTextPropVal(s_, &in, FP_CharTag);
    EXPECT_STREQ(tag.propVal.u.sval, "Emphasis");
    F_ApiDeallocateTypedVal(&tag.propVal);
    tag = F_ApiGetTextPropVal(s_, &out, FP_CharTag);
    EXPECT_STREQ(tag.propVal.u.sval, "");
    F_ApiDeallocateTypedVal(&tag.propVal);
    EXPECT_EQ(hv_TextApplyCharFmt(s_, nullptr, "Emphasis"), 0);
}

TEST_F(Paragraphs, ResettingFormattingClearsTheCharacterTagAndReappliesTheParagraphFormat)
{
    F_ObjHandleT g = pgf(s_, 2);
    ASSERT_EQ(hv_PgfApplyCharFmt(s_, g, "Emphasis"), 1);
    ASSERT_EQ(hv_PgfApplyPgfFmt(s_, g, "Loud"), 1);
    F_ApiSetMetric(s_, g, FP_FontSize, F_MetricMake(30));
    hv_PgfResetFormatting(s_, g, 0, -1);
    F_TextLocT at{g, 3};
    F_PropValT tag = F_ApiGetTextPropVal(s_, &at, FP_CharTag);
    EXPECT_STREQ(tag.propVal.u.sval, "");
    F_ApiDeallocateTypedVal(&tag.propVal);
    EXPECT_EQ(F_ApiGetMetric(s_, g, FP_FontSize), F_MetricMake(14));
    // A part only; a tag naming no format still clears the text's tag.
    ASSERT_EQ(hv_PgfApplyCharFmt(s_, g, "Emphasis"), 1);
    F_ApiSetString(s_, g, FP_Name, "Unknown");
    hv_PgfResetFormatting(s_, g, 0, 2);
    F_TextLocT first{g, 1}, later{g, 4};
    tag = F_ApiGetTextPropVal(s_, &first, FP_CharTag);
    EXPECT_STREQ(tag.propVal.u.sval, "");
    F_ApiDeallocateTypedVal(&tag.propVal);
    tag = F_ApiGetTextPropVal(s_, &later, FP_CharTag);
    EXPECT_STREQ(tag.propVal.u.sval, "Emphasis");
    F_ApiDeallocateTypedVal(&tag.propVal);
    EXPECT_EQ(hvtest::takeString(F_ApiGetString(s_, g, FP_Name)), "Unknown");
}

// ---- Markers and variables ------------------------------------------------------

TEST_F(Paragraphs, MarkersAtAParagraphOrTheFirstOfAContainer)
{
    F_ObjHandleT m = hv_MarkerInsert(s_, 0, pgf(s_, 2), 2, "Index", "gamma entry");
    ASSERT_NE(m, 0u);
    EXPECT_EQ(hvtest::takeString(F_ApiGetString(s_, m, FP_MarkerText)), "gamma entry");
    EXPECT_EQ(F_ApiGetId(s_, m, FP_MarkerTypeId), F_ApiGetNamedObject(s_, FO_MarkerType, "Index"));
    // A type the document lacks: the marker is made, its type left alone.
    F_ObjHandleT plain = hv_MarkerInsert(u_, 0, pgf(u_, 1), 0, "NoSuchType", "t");
    ASSERT_NE(plain, 0u);
    EXPECT_EQ(hvtest::takeString(F_ApiGetString(u_, plain, FP_MarkerText)), "t");
    // With a container, at its first paragraph (a cell here).
    F_ObjHandleT row = F_ApiGetId(s_, tableOf(s_), FP_FirstRowInTbl);
    F_ObjHandleT cell = F_ApiGetId(s_, row, FP_FirstCellInRow);
    F_ObjHandleT inCell = hv_MarkerInsert(s_, cell, pgf(s_, 0), 0, "Index", "in cell");
    ASSERT_NE(inCell, 0u);
    EXPECT_EQ(F_ApiGetTextLoc(s_, inCell, FP_TextLoc).objId, cellPgf(s_));
    EXPECT_EQ(hv_MarkerInsert(s_, 0, 0, 0, "Index", "x"), 0u);
    EXPECT_EQ(hv_MarkerInsert(0, 0, pgf(s_, 0), 0, "Index", "x"), 0u);
}

TEST_F(Paragraphs, VariablesAndTheirFormats)
{
    // An existing format is returned unchanged by the ensure.
    F_ObjHandleT version = F_ApiGetNamedObject(s_, FO_VarFmt, "Version");
    ASSERT_NE(version, 0u);
    EXPECT_EQ(hv_VarFmtEnsure(s_, "Version", "9.9"), version);
    EXPECT_EQ(hvtest::takeString(F_ApiGetString(s_, version, FP_Fmt)), "2.40");
    F_ObjHandleT made = hv_VarFmtEnsure(s_, "Build", "b17");
    ASSERT_NE(made, 0u);
    EXPECT_EQ(hvtest::takeString(F_ApiGetString(s_, made, FP_Fmt)), "b17");
    EXPECT_EQ(hv_VarFmtSetDef(s_, "Build", "b18"), made);
    EXPECT_EQ(hvtest::takeString(F_ApiGetString(s_, made, FP_Fmt)), "b18");
    EXPECT_EQ(hv_VarFmtSetDef(s_, "Missing", "x"), 0u);
    EXPECT_EQ(F_ApiGetNamedObject(s_, FO_VarFmt, "Missing"), 0u);

    // Insert: a missing format is made; an existing one takes a
    // non-empty definition and keeps its own for an empty one.
    F_ObjHandleT v = hv_VarInsert(u_, 0, pgf(u_, 1), 0, "Release", "R1");
    ASSERT_NE(v, 0u);
    EXPECT_EQ(hvtest::textOf(u_, pgf(u_, 1)), "R1Two ");
    v = hv_VarInsert(s_, 0, pgf(s_, 2), 5, "Version", "");
    ASSERT_NE(v, 0u);
    EXPECT_EQ(hvtest::textOf(s_, pgf(s_, 2)), "Gamma2.40");
    v = hv_VarInsert(s_, 0, pgf(s_, 0), 0, "Version", "3.0");
    ASSERT_NE(v, 0u);
    EXPECT_EQ(hvtest::takeString(F_ApiGetString(s_, version, FP_Fmt)), "3.0");
    EXPECT_EQ(hv_VarInsert(s_, 0, 0, 0, "Version", ""), 0u);
    EXPECT_EQ(hv_VarInsert(0, 0, pgf(s_, 0), 0, "Version", ""), 0u);
}

} // namespace

// A paragraph's first-paragraph flag and change bar.
namespace {

using ParagraphFlags = hvtest::SimTest;

TEST_F(ParagraphFlags, FirstParagraphFlagAndChangeBar)
{
    hvtest::DocBuilder b(session());
    b.def("Para", "Body");
    F_ObjHandleT doc = b.build(hvtest::E("Chapter", {hvtest::E("Para", {hvtest::T("One")}).as("p")}));
    F_ObjHandleT pgf = F_ApiGetTextRange(doc, b["p"], FP_TextRange).beg.objId;
    ASSERT_NE(pgf, 0u);
    EXPECT_EQ(hv_ElemSetFirstParaFlag(doc, b["p"]), 1);
    EXPECT_EQ(F_ApiGetInt(doc, pgf, FP_PgfMarkedForNamedDestination), 1);
    EXPECT_EQ(hv_ElemSetFirstParaFlag(doc, b["p"]), 0) << "already set";

    EXPECT_EQ(hv_ParaToggleFlag(doc, b["p"]), 1);
    EXPECT_EQ(F_ApiGetInt(doc, pgf, FP_ChangeBar), 1);
    EXPECT_EQ(hv_ParaToggleFlag(doc, pgf), 0);
    EXPECT_EQ(hv_ParaToggleFlag(0, pgf), -1);
    EXPECT_EQ(hv_ParaToggleFlag(doc, doc), -1);
}

} // namespace
