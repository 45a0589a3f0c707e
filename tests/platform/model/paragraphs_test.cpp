// paragraphs_test.cpp -- the simulated document model's paragraphs: the
// chain of a flow after each kind of edit, unstructured flows, the end of
// a text range, stale handles of every kind, running out of handles, and
// random edits checked against a derivation from scratch and a save.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/fapi.h"
#include "platform/sim/files/docfile.h"
#include "platform/sim/files/xml_instance.h"
#include "platform/sim/model/dumps.h"
#include "tests/support/doc_builder.h"
#include "tests/support/sim_test.h"

using hvtest::E;
using hvtest::T;

namespace {

// Passed as the end offset of a text range; TheEndOfAParagraphReadsBackPastItsEndMark expects it
// to read back as the offset just past the paragraph's end mark, e.g. 6 for the five characters
// "lphaA".
const IntT kEnd = 0x50000000;    // the plug-in's "end of content" offset

// Each test either calls buildDoc for the shared fixture or builds its own document through
// builder(). The helpers then read paragraphs, chains and ranges only through the F_Api calls, so
// every check goes through the same interface an edit uses.
class ParagraphsTest : public hvtest::SimTest {
public:
    // Chapter: Title "Head", Section (Para "A", Para "B", "loose"),
    // "tail", Table (Body (Row (Cell "x", Cell "y"))), Para "C".
    F_ObjHandleT buildDoc()
    {
        // The builder is fetched lazily, so it is bound to whichever session is current when a
        // test first asks for it.
        hvtest::DocBuilder &b = builder();
        // Emph gets no paragraph format, and the edit cases below show it acting as inline text
        // that never starts a paragraph of its own.
        b.def("Title", "Heading1").def("Para", "Body").def("Emph");
        // The table tags carry table object types, so their elements become a table, body, row and
        // cells outside the flow's own paragraph chain.
        b.def("Table", "", FV_FO_TBL).def("TBody", "", FV_FO_TBL_BODY).def("Row", "", FV_FO_TBL_ROW);
        b.def("Cell", "", FV_FO_TBL_CELL);
        // Declares an Id attribute on Para; random edit 7 sets it on any element that has a
        // definition.
        b.attr("Para", "Id");
        // Each .as name registers a handle that tests fetch through operator[], e.g. t["b"] for
        // the second Para.
        doc_ = b.build(E("Chapter", {E("Title", {T("Head")}).as("title"),
                                     E("Section", {E("Para", {T("A")}).as("a"), E("Para", {T("B")}).as("b"),
                                                   T("loose").as("loose")}).as("sec"),
                                     T("tail").as("tail"),
                                     E("Table", {E("TBody", {E("Row", {E("Cell", {T("x")}).as("c1"),
                                                                       E("Cell", {T("y")}).as("c2")})})})
                                         .as("tbl"),
                                     E("Para", {T("C")}).as("c")})
                              .as("root"));
        return doc_;
    }
    hvtest::DocBuilder &builder()
    {
        // The builder is made on first use only. Looping tests call startSession and then reset
        // builder_, so the next call makes a builder bound to the new session rather than the old
        // one.
        if (!builder_)
            builder_ = std::make_unique<hvtest::DocBuilder>(session());
        return *builder_;
    }
    // Dereferences builder_ unchecked: builder() or buildDoc must have run first, or this reads
    // through a null pointer.
    F_ObjHandleT operator[](const std::string &n) const { return (*builder_)[n]; }
    // The simulator's own document object behind doc_, needed for checkParagraphs and
    // selectAsUser, which the API does not offer.
    fmsim::Document &doc() { return *session().area<fmsim::DocState>().doc(doc_); }

    std::string pgfText(F_ObjHandleT pgf) { return hvtest::textOf(doc_, pgf); }
    // A flow of 0 means the main flow. The result is the first paragraph of the flow's first text
    // frame.
    F_ObjHandleT firstPgf(F_ObjHandleT flow = 0)
    {
        // The document-level property is read with document id 0 and doc_ as the object.
        if (!flow)
            flow = F_ApiGetId(0, doc_, FP_MainFlowInDoc);
        // Reads the flow's first text frame, then that frame's first paragraph.
        return F_ApiGetId(doc_, F_ApiGetId(doc_, flow, FP_FirstTextFrameInFlow), FP_FirstPgf);
    }
    // The texts of the main flow's paragraphs, joined by "|".
    std::string chain(F_ObjHandleT flow = 0)
    {
        // Walks forward through FP_NextPgfInFlow and checks each FP_PrevPgfInFlow against the
        // paragraph just left, so a broken backward link fails the test even when the texts match.
        std::string out;
        F_ObjHandleT prev = 0;
        for (F_ObjHandleT p = firstPgf(flow); p; p = F_ApiGetId(doc_, p, FP_NextPgfInFlow)) {
            EXPECT_EQ(F_ApiGetId(doc_, p, FP_PrevPgfInFlow), prev);
            // Only the very first paragraph goes without a separator. Every later one gets "|"
            // even if earlier texts were empty, so empty paragraphs show as empty slots, e.g.
            // "Head||B".
            out += (out.empty() && !prev ? "" : "|") + pgfText(p);
            prev = p;
        }
        return out;
    }
    F_ObjHandleT pgfOf(F_ObjHandleT elem)
    {
        // For an element spread over several paragraphs this is the first of them, the one its
        // range begins in.
        F_TextRangeT r = F_ApiGetTextRange(doc_, elem, FP_TextRange);
        return r.beg.objId;
    }
    F_ObjHandleT defOf(const std::string &tag)
    {
        return F_ApiGetNamedObject(doc_, FO_ElementDef, tag.c_str());
    }
    void selectElement(F_ObjHandleT e)
    {
        // Selects as a user would. A failed ASSERT returns from this helper only, and the calling
        // test goes on with its edit.
        ASSERT_TRUE(fmsim::selectAsUser(doc(), e, fmsim::UserSelection::Element));
    }
    // Saved and read back: the same tree (and paragraphs).
    void expectSaveReadsBack() { hvtest::expectSaveReadsBack(session(), doc_); }

    // Zero until a document is built or loaded; every helper passes it as the document id.
    F_ObjHandleT doc_ = 0;
    // Owned here and reset between cases of the looping tests.
    std::unique_ptr<hvtest::DocBuilder> builder_;
};

// Table-driven: each case starts a fresh session and document, so edits never accumulate across
// cases.
TEST_F(ParagraphsTest, ChainOfTheFlowFollowsEachKindOfEdit)
{
    struct Case {
        const char *name;
        std::function<void(ParagraphsTest &)> edit;
        // The cells' texts "x" and "y" never appear here, because a cell chains its own
        // paragraphs.
        const char *chain;       // the flow's paragraphs (cells have their own)
    };
    const Case cases[] = {
        {"nothing", [](ParagraphsTest &) {}, "Head|A|B|loose|tail|C"},
        {"insert a paragraph element between two",
         [](ParagraphsTest &t) {
             // Parent sec, child b: the new empty Para goes before B, giving the empty slot in
             // "A||B".
             F_ElementLocT at{t["sec"], t["b"], 0};
             F_ApiNewElementInHierarchy(t.doc_, t.defOf("Para"), &at);
         },
         "Head|A||B|loose|tail|C"},
        {"insert an inline element into loose text",
         [](ParagraphsTest &t) {
             // Offset 2 into the loose text "tail", between "ta" and "il".
             F_ElementLocT at{t["root"], t["tail"], 2};
             F_ObjHandleT e = F_ApiNewElementInHierarchy(t.doc_, t.defOf("Emph"), &at);
             F_TextRangeT r = F_ApiGetTextRange(t.doc_, e, FP_TextRange);
             // Typing at the start of the new inline element's range puts "-" inside it. No
             // paragraph is split, so the result is "ta-il".
             F_ApiAddText(t.doc_, &r.beg, "-");
         },
         "Head|A|B|loose|ta-il|C"},
        {"a paragraph element into loose text splits it",
         [](ParagraphsTest &t) {
             // A paragraph element at the same place splits the loose text into "ta", an empty
             // paragraph for the new Para, and "il".
             F_ElementLocT at{t["root"], t["tail"], 2};
             F_ApiNewElementInHierarchy(t.doc_, t.defOf("Para"), &at);
         },
         "Head|A|B|loose|ta||il|C"},
        {"delete a paragraph element",
         [](ParagraphsTest &t) { EXPECT_EQ(hvtest::deleteResult(t.doc_, t["a"]), FE_Success); },
         "Head|B|loose|tail|C"},
        {"deleting the section joins its loose text to what follows",
         [](ParagraphsTest &t) {
             // With a and b both gone, sec holds only inline text. That text shares one paragraph
             // with the loose "tail" after it, giving "loosetail".
             F_ApiDelete(t.doc_, t["a"]);
             F_ApiDelete(t.doc_, t["b"]);
         },
         "Head|loosetail|C"},
        {"delete a whole block",
         [](ParagraphsTest &t) { F_ApiDelete(t.doc_, t["sec"]); }, "Head|tail|C"},
        {"delete the table",
         [](ParagraphsTest &t) { F_ApiDelete(t.doc_, t["tbl"]); }, "Head|A|B|loose|tail|C"},
        {"retag a paragraph element to an inline one",
         [](ParagraphsTest &t) { F_ApiSetId(t.doc_, t["b"], FP_ElementDef, t.defOf("Emph")); },
         "Head|A|Bloose|tail|C"},
        {"retag an inline-only section to a paragraph",
         [](ParagraphsTest &t) {
             F_ApiDelete(t.doc_, t["a"]);
             F_ApiDelete(t.doc_, t["b"]);
             // The inline-only section becomes a paragraph element, so "loose" gets its own
             // paragraph and no longer joins "tail".
             F_ApiSetId(t.doc_, t["sec"], FP_ElementDef, t.defOf("Para"));
         },
         "Head|loose|tail|C"},
        {"wrap a paragraph element",
         [](ParagraphsTest &t) {
             t.selectElement(t["a"]);
             // Wraps the selected element a. Adding a container level changes no paragraph.
             F_ApiWrapElement(t.doc_, t.defOf("Section"));
         },
         "Head|A|B|loose|tail|C"},
        {"unwrap the section",
         [](ParagraphsTest &t) { F_ApiUnWrapElement(t.doc_, t["sec"]); }, "Head|A|B|loosetail|C"},
        {"cut and paste a paragraph element",
         [](ParagraphsTest &t) {
             t.selectElement(t["a"]);
             EXPECT_EQ(F_ApiCut(t.doc_, 0), FE_Success);
             ASSERT_TRUE(fmsim::selectAsUser(t.doc(), t["c"], fmsim::UserSelection::After));
             // The paste goes after C, so A moves to the end of the chain.
             EXPECT_EQ(F_ApiPaste(t.doc_, 0), FE_Success);
         },
         "Head|B|loose|tail|C|A"},
        {"text added and cleared",
         [](ParagraphsTest &t) {
             // Offset 1 in B's paragraph, so "ee" lands after "B": "Bee".
             F_TextLocT at{t.pgfOf(t["b"]), 1};
             F_ApiAddText(t.doc_, &at, "ee");
             // Selects C's only character; clearing it leaves an empty but present last paragraph,
             // the trailing "" slot.
             F_TextRangeT r{{t.pgfOf(t["c"]), 0}, {t.pgfOf(t["c"]), 1}};
             F_ApiSetTextRange(t.doc_, t.doc_, FP_TextSelection, &r);
             F_ApiClear(t.doc_, 0);
         },
         "Head|A|Bee|loose|tail|"},
        {"a new paragraph in series after one",
         [](ParagraphsTest &t) {
             // Creates a paragraph following A's paragraph in the flow. The text is added
             // afterwards so it can be seen in the chain.
             F_ObjHandleT p = F_ApiNewSeriesObject(t.doc_, FO_Pgf, t.pgfOf(t["a"]));
             EXPECT_NE(p, 0u);
             F_TextLocT at{p, 0};
             F_ApiAddText(t.doc_, &at, "A2");
         },
         "Head|A|A2|B|loose|tail|C"},
        {"line feeds added end paragraphs inside an element",
         [](ParagraphsTest &t) {
             F_TextLocT at{t.pgfOf(t["b"]), 1};
             // Each line feed ends a paragraph inside b: "B1", "2", "3". The returned location is
             // the place just after the inserted text.
             F_TextLocT after = F_ApiAddText(t.doc_, &at, "1\n2\n3");
             EXPECT_EQ(t.pgfText(after.objId), "3");
             // Offset 1 is just after the "3" in the last new paragraph.
             EXPECT_EQ(after.offset, 1);
         },
         "Head|A|B1|2|3|loose|tail|C"},
        {"a line feed in loose text and in an inline element",
         [](ParagraphsTest &t) {
             F_TextLocT at{t.pgfOf(t["loose"]), 2};
             // A line feed inside loose text splits its paragraph: "lo|ose".
             F_ApiAddText(t.doc_, &at, "\n");
             F_ElementLocT in{t["root"], t["tail"], 2};
             F_ObjHandleT e = F_ApiNewElementInHierarchy(t.doc_, t.defOf("Emph"), &in);
             F_TextRangeT r = F_ApiGetTextRange(t.doc_, e, FP_TextRange);
             // The line feed inside an inline element in "tail" splits the surrounding paragraph
             // too: "ta"+"e" and "m"+"il" give "tae|mil".
             F_ApiAddText(t.doc_, &r.beg, "e\nm");
         },
         "Head|A|B|lo|ose|tae|mil|C"},
        {"clearing over a paragraph end joins the paragraphs again",
         [](ParagraphsTest &t) {
             F_TextLocT at{t.pgfOf(t["b"]), 1};
             // This makes b's text "B1|2" in two paragraphs.
             F_ApiAddText(t.doc_, &at, "1\n2");
             F_ObjHandleT first = t.pgfOf(t["b"]);
             F_ObjHandleT second = F_ApiGetId(t.doc_, first, FP_NextPgfInFlow);
             // From after "B" in the first paragraph to after "2" in the second. The range covers
             // "1", the paragraph end and "2", so clearing leaves one paragraph "B".
             F_TextRangeT r{{first, 1}, {second, 1}};
             F_ApiSetTextRange(t.doc_, t.doc_, FP_TextSelection, &r);
             EXPECT_EQ(F_ApiClear(t.doc_, 0), FE_Success);
         },
         "Head|A|B|loose|tail|C"},
        {"a new paragraph in series between two of one element",
         [](ParagraphsTest &t) {
             F_TextLocT at{t.pgfOf(t["b"]), 1};
             // b now spans "B" and "2".
             F_ApiAddText(t.doc_, &at, "\n2");
             // The series paragraph made after b's first paragraph lands between "B" and "2" and
             // belongs to b.
             F_ObjHandleT p = F_ApiNewSeriesObject(t.doc_, FO_Pgf, t.pgfOf(t["b"]));
             ASSERT_NE(p, 0u);
             EXPECT_EQ(F_ApiGetId(t.doc_, p, FP_Element), t["b"]);
             F_TextLocT in{p, 0};
             F_ApiAddText(t.doc_, &in, "new");
         },
         "Head|A|B|new|2|loose|tail|C"},
        {"deleting one paragraph of several keeps the element",
         [](ParagraphsTest &t) {
             F_TextLocT at{t.pgfOf(t["b"]), 1};
             // b spans "B|2|3".
             F_ApiAddText(t.doc_, &at, "\n2\n3");
             F_ObjHandleT second = F_ApiGetId(t.doc_, t.pgfOf(t["b"]), FP_NextPgfInFlow);
             // Deletes the "2" paragraph first, then B's own paragraph. b survives because its "3"
             // paragraph remains.
             EXPECT_EQ(hvtest::deleteResult(t.doc_, second), FE_Success);
             EXPECT_EQ(hvtest::deleteResult(t.doc_, t.pgfOf(t["b"])), FE_Success);
         },
         "Head|A|3|loose|tail|C"},
        {"cut and paste of a paragraph end",
         [](ParagraphsTest &t) {
             F_TextLocT at{t.pgfOf(t["b"]), 1};
             // b spans "B|2", so cutting b also carries the paragraph end between them.
             F_ApiAddText(t.doc_, &at, "\n2");
             t.selectElement(t["b"]);
             EXPECT_EQ(F_ApiCut(t.doc_, 0), FE_Success);
             ASSERT_TRUE(fmsim::selectAsUser(t.doc(), t["c"], fmsim::UserSelection::After));
             // Both of b's paragraphs are pasted after C and keep the end between them: "C|B|2".
             EXPECT_EQ(F_ApiPaste(t.doc_, 0), FE_Success);
         },
         "Head|A|loose|tail|C|B|2"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh session per case. builder_ is reset next so buildDoc makes a builder bound to
        // this session.
        startSession();
        builder_.reset();
        buildDoc();
        c.edit(*this);
        EXPECT_EQ(chain(), c.chain);
        // An empty string means the paragraphs the edits kept agree with the simulator's own
        // check.
        EXPECT_EQ(doc().checkParagraphs(), "");
        // The save round trip must also read back the same tree and paragraphs after each kind of
        // edit.
        expectSaveReadsBack();
    }
}

// Text over several paragraphs of one element: each paragraph names the
// element, the element's text reads with a paragraph end after each, its
// range runs from the first to the last, and a place after a paragraph end
// is the start of the paragraph after it.
TEST_F(ParagraphsTest, AnElementHoldsTextOverSeveralParagraphs)
{
    buildDoc();
    F_ObjHandleT b = (*this)["b"];
    F_TextLocT at{pgfOf(b), 1};
    // Inserted after the "B" at offset 1, this gives three paragraphs: "B1", "2" and "3".
    F_ApiAddText(doc_, &at, "1\n2\n3");
    F_ObjHandleT p1 = pgfOf(b), p2 = F_ApiGetId(doc_, p1, FP_NextPgfInFlow), p3 = F_ApiGetId(doc_, p2, FP_NextPgfInFlow);
    for (F_ObjHandleT p : {p1, p2, p3})
        EXPECT_EQ(F_ApiGetId(doc_, p, FP_Element), b);
    // Asks for strings and paragraph ends only, so the items alternate between texts and ends.
    F_TextItemsT items = F_ApiGetText(doc_, b, FTI_String | FTI_PgfEnd);
    std::vector<std::string> got;
    // Each paragraph-end item names a paragraph by handle; it is labelled by which of p1 to p3 it
    // is, "?" for any other.
    for (UIntT i = 0; i < items.len; ++i)
        got.push_back(items.val[i].dataType == FTI_String ? std::string(items.val[i].u.sdata)
                                                          : "end " + std::string(items.val[i].u.idata == p1   ? "1"
                                                                                 : items.val[i].u.idata == p2 ? "2"
                                                                                 : items.val[i].u.idata == p3 ? "3"
                                                                                                              : "?"));
    F_ApiDeallocateTextItems(&items);
    // Each of the three paragraphs ends with its own end item, including the last.
    EXPECT_EQ(got, (std::vector<std::string>{"B1", "end 1", "2", "end 2", "3", "end 3"}));
    F_TextRangeT r = F_ApiGetTextRange(doc_, b, FP_TextRange);
    EXPECT_EQ(r.beg.objId, p1);
    EXPECT_EQ(r.beg.offset, 0);
    EXPECT_EQ(r.end.objId, p3);
    // The range ends just after the "3" in the last paragraph, not past its end mark.
    EXPECT_EQ(r.end.offset, 1);
    // The start of the second paragraph and the end of the first are the
    // two sides of the paragraph end between them.
    F_TextLocT start2{p2, 0}, end1{p1, 2};
    F_ElementLocT after = F_ApiTextLocToElementLoc(doc_, &start2), before = F_ApiTextLocToElementLoc(doc_, &end1);
    EXPECT_EQ(after.parentId, b);
    EXPECT_EQ(before.parentId, b);
    // Both sides map into b as neighbouring children, the location before the end and the one
    // after it.
    EXPECT_EQ(F_ApiGetId(doc_, before.childId, FP_NextSiblingElement), after.childId);
    // Converting back returns the same text locations, so the mapping round-trips on both sides of
    // the end.
    F_TextLocT back = F_ApiElementLocToTextLoc(doc_, &after);
    EXPECT_EQ(back.objId, p2);
    EXPECT_EQ(back.offset, 0);
    back = F_ApiElementLocToTextLoc(doc_, &before);
    EXPECT_EQ(back.objId, p1);
    EXPECT_EQ(back.offset, 2);
    // The tree dump lists each paragraph end as an item among the element's contents.
    EXPECT_NE(fmsim::dumpElementTree(session(), doc_).find("      Para\n        \"B1\"\n        (paragraph end)\n"
                                                          "        \"2\"\n        (paragraph end)\n        \"3\"\n"),
              std::string::npos)
        << fmsim::dumpElementTree(session(), doc_);
    // The paragraph dump shows the second paragraph with format Body and element tag Para.
    EXPECT_NE(fmsim::dumpParagraphs(session(), doc_).find("  Body <Para> \"2\"\n"), std::string::npos);
    EXPECT_EQ(doc().checkParagraphs(), "");
    expectSaveReadsBack();
    // Written as the element's contents.
    EXPECT_NE(fmsim::writeDocumentXml(session(), doc_)
                  .find("<text>B1</text>\n          <paragraph-end/>\n          <text>2</text>"),
              std::string::npos)
        << fmsim::writeDocumentXml(session(), doc_);
    // XML has no paragraphs: a line end stands between their texts.
    EXPECT_NE(fmsim::writeXmlInstance(session(), doc_, "").find("<Para>B1\n2\n3</Para>"), std::string::npos)
        << fmsim::writeXmlInstance(session(), doc_, "");
}

// A cell holds as many paragraphs as are made in it: in series after its
// paragraph, or typed, in a table of elements; its chain has them all and
// the flow's none.
TEST_F(ParagraphsTest, ACellHoldsSeveralParagraphsOfItsOwnText)
{
    // A cell's series paragraphs and typed line feeds must stay in the cell's own chain and never
    // reach the flow's.
    buildDoc();
    // FP_Object of the cell element c1 is its table cell object.
    F_ObjHandleT cell = F_ApiGetId(doc_, (*this)["c1"], FP_Object);
    F_ObjHandleT first = F_ApiGetId(doc_, cell, FP_FirstPgf);
    // Made in series after the cell's first paragraph.
    F_ObjHandleT p = F_ApiNewSeriesObject(doc_, FO_Pgf, first);
    ASSERT_NE(p, 0u);
    F_TextLocT at{p, 0};
    // Typing "x2\nx3" fills p with "x2" and makes one more paragraph, "x3".
    F_ApiAddText(doc_, &at, "x2\nx3");
    EXPECT_EQ(F_ApiGetId(doc_, p, FP_InTextObj), cell);
    EXPECT_EQ(F_ApiGetId(doc_, p, FP_Element), (*this)["c1"]);
    // The cell still starts at its original paragraph; the new ones only follow it.
    EXPECT_EQ(F_ApiGetId(doc_, cell, FP_FirstPgf), first);
    F_ObjHandleT last = F_ApiGetId(doc_, cell, FP_LastPgf);
    EXPECT_EQ(pgfText(last), "x3");
    EXPECT_EQ(F_ApiGetId(doc_, last, FP_PrevPgfInFlow), p);
    // The cell's text is the three paragraphs' texts with no separator: "x"+"x2"+"x3".
    EXPECT_EQ(hvtest::textOf(doc_, cell), "xx2x3");
    // Nothing made in the cell reached the flow's chain.
    EXPECT_EQ(chain(), "Head|A|B|loose|tail|C");
    EXPECT_EQ(doc().checkParagraphs(), "");
    expectSaveReadsBack();
}

// A cell of a table in unstructured text read with two paragraphs, the
// second with a format of its own; a paragraph made after its last and
// typed into; all of it saved and read back.
TEST_F(ParagraphsTest, ACellOfUnstructuredTextKeepsItsParagraphsInTheFile)
{
    // The cell's first paragraph has no format given; the paragraph-end between "one" and "two"
    // carries CellHeading.
    fmsim::LoadResult r = fmsim::loadDocumentXml(
        session(),
        "<fm-document version='1'><flow name='A' main='yes'><paragraph><text>before</text><table><body><row>"
        "<cell><text>one</text><paragraph-end format='CellHeading'/><text>two</text></cell></row></body></table>"
        "</paragraph></flow></fm-document>",
        "C:\\Docs\\cells.fm");
    ASSERT_NE(r.doc, 0u) << r.error;
    doc_ = r.doc;
    // The document's first table, read with document id 0 as for other document-level properties.
    F_ObjHandleT table = F_ApiGetId(0, doc_, FP_FirstTblInDoc);
    F_ObjHandleT cell = F_ApiGetId(doc_, F_ApiGetId(doc_, table, FP_FirstRowInTbl), FP_FirstCellInRow);
    F_ObjHandleT one = F_ApiGetId(doc_, cell, FP_FirstPgf), two = F_ApiGetId(doc_, one, FP_NextPgfInFlow);
    EXPECT_EQ(pgfText(one), "one");
    EXPECT_EQ(pgfText(two), "two");
    // The first paragraph, which has no format in the file, reads as CellBody.
    EXPECT_EQ(hvtest::takeString(F_ApiGetString(doc_, one, FP_Name)), "CellBody");
    // The paragraph after the marked paragraph-end reads as CellHeading.
    EXPECT_EQ(hvtest::takeString(F_ApiGetString(doc_, two, FP_Name)), "CellHeading");
    // Unstructured text: the paragraph belongs to no element.
    EXPECT_EQ(F_ApiGetId(doc_, two, FP_Element), 0u);
    F_ObjHandleT three = F_ApiNewSeriesObject(doc_, FO_Pgf, two);
    ASSERT_NE(three, 0u);
    F_TextLocT at{three, 0};
    F_ApiAddText(doc_, &at, "three");
    EXPECT_EQ(hvtest::takeString(F_ApiGetString(doc_, three, FP_Name)), "CellHeading");
    EXPECT_EQ(F_ApiGetId(doc_, cell, FP_LastPgf), three);
    // The flow holds a single paragraph; the table's cell paragraphs are not in its chain.
    EXPECT_EQ(chain(), "before");
    EXPECT_EQ(doc().checkParagraphs(), "");
    expectSaveReadsBack();
    // A line feed in the paragraph the table stands in: the text after it
    // and the table go into a new paragraph after it.
    F_TextLocT mid{firstPgf(), 3};
    F_TextLocT after = F_ApiAddText(doc_, &mid, "\n");
    EXPECT_EQ(pgfText(after.objId), "ore");
    EXPECT_EQ(chain(), "bef|ore");
    F_TextLocT anchor = F_ApiGetTextLoc(doc_, table, FP_TextLoc);
    EXPECT_EQ(anchor.objId, after.objId);
    // The table stood after "before" at offset 6. It moves with the text after the split into the
    // new paragraph, at 6-3 = 3, just after "ore".
    EXPECT_EQ(anchor.offset, 3);
    // The split moves the table but leaves its cells' paragraphs as they were.
    EXPECT_EQ(F_ApiGetId(doc_, cell, FP_FirstPgf), one);
    EXPECT_EQ(doc().checkParagraphs(), "");
    expectSaveReadsBack();
}

// No paragraph ends in the text of a cross-reference: the line feed is
// refused and the tree stays as it was, its run not split.
TEST_F(ParagraphsTest, ALineFeedWhereNoParagraphCanEndIsRefused)
{
    hvtest::DocBuilder &b = builder();
    b.def("Para", "Body").def("Ref", "", FV_FO_XREF);
    // The run "p. 1" is the only text of the cross-reference element Ref.
    doc_ = b.build(E("Chapter", {E("Para", {T("see "), E("Ref", {T("p. 1").as("run")}).xref("Page", "7: Body: x")})}));
    // The tree dump taken before the edit, compared after the refused line feed.
    const std::string before = fmsim::dumpElementTree(session(), doc_);
    F_TextRangeT r = F_ApiGetTextRange(doc_, b["run"], FP_TextRange);
    // Two characters into the run, inside the cross-reference text.
    F_TextLocT in{r.beg.objId, r.beg.offset + 2};
    // Cleared so that the error read afterwards comes from this call.
    FA_errno = 0;
    F_TextLocT got = F_ApiAddText(doc_, &in, "\n");
    EXPECT_EQ(FA_errno, FE_BadParameter);
    // A refused insertion returns a location with no paragraph.
    EXPECT_EQ(got.objId, 0u);
    // An equal dump shows the tree, including the run, was not split.
    EXPECT_EQ(fmsim::dumpElementTree(session(), doc_), before);
    EXPECT_EQ(doc().checkParagraphs(), "");
}

// A cell's one paragraph ends the cell's chain, and a paragraph's handle stays the same when a
// paragraph element is inserted before it.
TEST_F(ParagraphsTest, CellsChainTheirOwnParagraphsAndParagraphsKeepTheirHandles)
{
    buildDoc();
    F_ObjHandleT cell = F_ApiGetId(doc_, (*this)["c1"], FP_Object);
    F_ObjHandleT p = F_ApiGetId(doc_, cell, FP_FirstPgf);
    EXPECT_EQ(pgfText(p), "x");
    // The cell's only paragraph has no next one: the chain ends inside the cell.
    EXPECT_EQ(F_ApiGetId(doc_, p, FP_NextPgfInFlow), 0u);
    EXPECT_EQ(F_ApiGetId(doc_, p, FP_InTextObj), cell);
    F_ObjHandleT b = pgfOf((*this)["b"]);
    F_ElementLocT at{(*this)["sec"], (*this)["a"], 0};
    // A new empty Para before a, ahead of b's paragraph in the flow.
    F_ApiNewElementInHierarchy(doc_, defOf("Para"), &at);
    F_TextLocT loc{b, 0};
    F_ApiAddText(doc_, &loc, "b");
    // After the insertion and the typing, b's paragraph still has the same handle.
    EXPECT_EQ(pgfOf((*this)["b"]), b);
    // Typing "b" at offset 0 put it in front of "B".
    EXPECT_EQ(pgfText(b), "bB");
}

// Rows are built in tree order footing, body, heading, body.
TEST_F(ParagraphsTest, RowsStepFromTheHeadingThroughTheBodyToTheFooting)
{
    hvtest::DocBuilder &b = builder();
    b.def("Table", "", FV_FO_TBL).def("THead", "", FV_FO_TBL_HEADING).def("TBody", "", FV_FO_TBL_BODY);
    b.def("TFoot", "", FV_FO_TBL_FOOTING).def("Row", "", FV_FO_TBL_ROW).def("Cell", "", FV_FO_TBL_CELL);
    auto row = [](const std::string &n) { return E("Row", {E("Cell", {T(n)})}).as(n); };
    // The tree order differs from the expected row order, so the check below shows rows are
    // ordered by kind and not by position.
    doc_ = b.build(E("Chapter", {E("Table", {E("TFoot", {row("f1")}), E("TBody", {row("b1"), row("b2")}),
                                             E("THead", {row("h1")}), E("TBody", {row("b3")})})
                                     .as("tbl")}));
    F_ObjHandleT tbl = F_ApiGetId(doc_, (*this)["tbl"], FP_Object);
    std::string order;
    for (F_ObjHandleT r = F_ApiGetId(doc_, tbl, FP_FirstRowInTbl); r; r = F_ApiGetId(doc_, r, FP_NextRowInTbl)) {
        F_ObjHandleT cell = F_ApiGetId(doc_, r, FP_FirstCellInRow);
        order += pgfText(F_ApiGetId(doc_, cell, FP_FirstPgf)) + " ";
    }
    // Heading rows come first, then body rows in tree order across both bodies, then footing rows.
    EXPECT_EQ(order, "h1 b1 b2 b3 f1 ");
    // The table's last row is the footing row.
    EXPECT_EQ(F_ApiGetId(doc_, tbl, FP_LastRowInTbl), F_ApiGetId(doc_, (*this)["f1"], FP_Object));
}

TEST_F(ParagraphsTest, TheEndOfAParagraphReadsBackPastItsEndMark)
{
    buildDoc();
    F_ObjHandleT p = pgfOf((*this)["a"]);
    F_TextLocT at{p, 0};
    F_ApiAddText(doc_, &at, "lpha");     // "lphaA"
    // From the paragraph's start to the end-of-content offset.
    F_TextRangeT r{{p, 0}, {p, kEnd}};
    F_ApiSetTextRange(doc_, doc_, FP_TextSelection, &r);
    F_TextRangeT back = F_ApiGetTextRange(doc_, doc_, FP_TextSelection);
    EXPECT_EQ(back.end.objId, p);
    // Offset 6 is the five characters of "lphaA" plus one for the end mark.
    EXPECT_EQ(back.end.offset, 6);
    // Read back, one step back, clear: the paragraph is empty, not gone.
    back.end.offset -= 1;
    F_ApiSetTextRange(doc_, doc_, FP_TextSelection, &back);
    EXPECT_EQ(F_ApiClear(doc_, 0), FE_Success);
    F_TextLocT start{p, 0};
    // The same handle still takes text, so the paragraph was kept.
    F_ApiAddText(doc_, &start, "7");
    EXPECT_EQ(pgfText(p), "7");
    EXPECT_EQ(chain(), "Head|7|B|loose|tail|C");
    // A range to the end clears the text and keeps the paragraph.
    F_TextRangeT all{{p, 0}, {p, kEnd}};
    F_ApiSetTextRange(doc_, doc_, FP_TextSelection, &all);
    F_ApiClear(doc_, 0);
    // Even the range read back as running past the end mark leaves an empty paragraph in place:
    // "Head||B".
    EXPECT_EQ(chain(), "Head||B|loose|tail|C");
}

TEST_F(ParagraphsTest, ANewUnstructuredParagraphIsInTheChainAtOnce)
{
    buildDoc();
    F_ObjHandleT flow = F_ApiGetId(0, doc_, FP_MainFlowInDoc);
    // Deleting the root element leaves the flow unstructured, with one paragraph.
    EXPECT_EQ(hvtest::deleteResult(doc_, (*this)["root"]), FE_Success);
    F_ObjHandleT a = firstPgf();
    // c follows a. b is then made after a as well, so it lands between a and c.
    F_ObjHandleT c = F_ApiNewSeriesObject(doc_, FO_Pgf, a);
    F_ObjHandleT b = F_ApiNewSeriesObject(doc_, FO_Pgf, a);
    // Given the flow instead of a paragraph, the new paragraph goes at the flow's start, giving
    // first, a, b, c.
    F_ObjHandleT first = F_ApiNewSeriesObject(doc_, FO_Pgf, flow);
    // No text added yet: the links read right without any edit between.
    std::vector<F_ObjHandleT> fw, bw;
    for (F_ObjHandleT p = first; p; p = F_ApiGetId(doc_, p, FP_NextPgfInFlow))
        fw.push_back(p);
    for (F_ObjHandleT p = c; p; p = F_ApiGetId(doc_, p, FP_PrevPgfInFlow))
        bw.push_back(p);
    EXPECT_EQ(fw, (std::vector<F_ObjHandleT>{first, a, b, c}));
    EXPECT_EQ(bw, (std::vector<F_ObjHandleT>{c, b, a, first}));
    EXPECT_EQ(doc().checkParagraphs(), "");
}

TEST_F(ParagraphsTest, AnUnstructuredFlowIsBuiltInSeriesSavedAndReadBack)
{
    buildDoc();
    F_ObjHandleT flow = F_ApiGetId(0, doc_, FP_MainFlowInDoc);
    EXPECT_EQ(hvtest::deleteResult(doc_, (*this)["root"]), FE_Success);
    // No element is left in the flow.
    EXPECT_EQ(F_ApiGetId(doc_, flow, FP_HighestLevelElement), 0u);
    F_ObjHandleT only = firstPgf();
    ASSERT_NE(only, 0u);
    // One empty paragraph reads as an empty chain.
    EXPECT_EQ(chain(), "");
    // The flow handle places first before only; third follows only.
    F_ObjHandleT first = F_ApiNewSeriesObject(doc_, FO_Pgf, flow);
    F_ObjHandleT third = F_ApiNewSeriesObject(doc_, FO_Pgf, only);
    ASSERT_NE(first, 0u);
    ASSERT_NE(third, 0u);
    // Sets a paragraph format name and a number string on paragraphs that belong to no element.
    F_ApiSetString(doc_, first, FP_Name, "Heading1");
    F_ApiSetString(doc_, third, FP_PgfNumber, "3.");
    int i = 0;
    for (F_ObjHandleT p : {first, only, third}) {
        F_TextLocT at{p, 0};
        F_ApiAddText(doc_, &at, ("line " + std::to_string(++i)).c_str());
    }
    EXPECT_EQ(chain(), "line 1|line 2|line 3");
    EXPECT_EQ(F_ApiGetId(doc_, first, FP_Element), 0u);
    // No elements in an unstructured flow.
    F_ElementRangeT sel = F_ApiGetElementRange(doc_, doc_, FP_ElementSelection);
    (void)sel;
    F_TextRangeT r{{first, 2}, {third, 2}};
    F_ApiSetTextRange(doc_, doc_, FP_TextSelection, &r);
    // Wrapping needs elements, so in an unstructured flow it fails with FE_BadParameter.
    EXPECT_EQ(hvtest::errnoOf([&] { F_ApiWrapElement(doc_, defOf("Emph")); }), FE_BadParameter);
    EXPECT_EQ(doc().checkParagraphs(), "");
    expectSaveReadsBack();
    // Deleting a paragraph of it takes its text along.
    EXPECT_EQ(hvtest::deleteResult(doc_, only), FE_Success);
    EXPECT_EQ(chain(), "line 1|line 3");
    expectSaveReadsBack();
    // A range over paragraphs: copied as their text, cleared by joining
    // the first and the last.
    F_ObjHandleT second = F_ApiNewSeriesObject(doc_, FO_Pgf, first);
    F_TextLocT at{second, 0};
    F_ApiAddText(doc_, &at, "middle");
    // From after "li" in the first paragraph to after "li" in the last.
    F_TextRangeT over{{first, 2}, {third, 2}};
    F_ApiSetTextRange(doc_, doc_, FP_TextSelection, &over);
    ASSERT_EQ(F_ApiCopy(doc_, 0), FE_Success);
    EXPECT_EQ(F_ApiClear(doc_, 0), FE_Success);
    EXPECT_EQ(chain(), "line 3");
    EXPECT_EQ(F_ApiPaste(doc_, 0), FE_Success);
    // The copy held "ne 1", "middle" and "li" as text without paragraph ends. Pasted at offset 2,
    // it gives "li"+"ne 1middleli"+"ne 3" in one paragraph.
    EXPECT_EQ(chain(), "line 1middleline 3");
    EXPECT_EQ(doc().checkParagraphs(), "");
    expectSaveReadsBack();
}

TEST_F(ParagraphsTest, StaleHandlesOfEveryKindFailWithoutHarm)
{
    struct Case {
        const char *kind;
        std::function<F_ObjHandleT(ParagraphsTest &)> makeStale;
        // Read with F_ApiGetId when idProp is set, otherwise with F_ApiGetInt.
        IntT prop;               // a property of that kind, read as an id or int
        bool idProp;
    };
    const Case cases[] = {
        {"element", [](ParagraphsTest &t) { F_ObjHandleT e = t["a"]; F_ApiDelete(t.doc_, e); return e; },
         FP_ParentElement, true},
        {"paragraph",
         [](ParagraphsTest &t) { F_ObjHandleT p = t.pgfOf(t["a"]); F_ApiDelete(t.doc_, p); return p; },
         FP_NextPgfInFlow, true},
        {"loose paragraph",
         [](ParagraphsTest &t) {
             // The handle of the loose text's paragraph, taken before the text is deleted.
             F_ObjHandleT p = t.pgfOf(t["tail"]);
             F_ApiDelete(t.doc_, t["tail"]);
             return p;
         },
         FP_PrevPgfInFlow, true},
        {"table", [](ParagraphsTest &t) {
             F_ObjHandleT tb = F_ApiGetId(t.doc_, t["tbl"], FP_Object);
             F_ApiDelete(t.doc_, t["tbl"]);
             return tb;
         }, FP_FirstRowInTbl, true},
        {"cell", [](ParagraphsTest &t) {
             F_ObjHandleT c = F_ApiGetId(t.doc_, t["c1"], FP_Object);
             // The cell's object goes with the table.
             F_ApiDelete(t.doc_, t["tbl"]);
             return c;
         }, FP_FirstPgf, true},
        {"format", [](ParagraphsTest &t) {
             F_ObjHandleT f = F_ApiNewNamedObject(t.doc_, FO_PgfFmt, "Extra");
             F_ApiDelete(t.doc_, f);
             return f;
         }, FP_Name, false},
        {"element definition", [](ParagraphsTest &t) {
             F_ObjHandleT f = t.defOf("Emph");
             F_ApiDelete(t.doc_, f);
             return f;
         }, FP_ElementDefType, false},
        {"flow of a closed document", [](ParagraphsTest &t) {
             F_ObjHandleT f = F_ApiGetId(0, t.doc_, FP_MainFlowInDoc);
             // Closing invalidates the document's handles, its flow included.
             F_ApiClose(t.doc_, FF_CLOSE_MODIFIED);
             return f;
         }, FP_FirstTextFrameInFlow, true},
        {"closed document", [](ParagraphsTest &t) {
             F_ApiClose(t.doc_, FF_CLOSE_MODIFIED);
             return t.doc_;
         }, FP_MainFlowInDoc, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        startSession();
        builder_.reset();
        buildDoc();
        // Each kind is made stale in a fresh session and document.
        F_ObjHandleT stale = c.makeStale(*this);
        ASSERT_NE(stale, 0u);
        // Each call below follows a reset of FA_errno, so a nonzero value shows that this call
        // reported the failure.
        FA_errno = 0;
        if (c.idProp)
            EXPECT_EQ(F_ApiGetId(doc_, stale, c.prop), 0u);
        else
            EXPECT_EQ(F_ApiGetInt(doc_, stale, c.prop), 0);
        EXPECT_NE(FA_errno, 0);
        FA_errno = 0;
        F_ApiSetString(doc_, stale, FP_Name, "x");
        EXPECT_NE(FA_errno, 0);
        FA_errno = 0;
        // Reading text through a stale handle yields no items, and the empty result is still
        // freed.
        F_TextItemsT items = F_ApiGetText(doc_, stale, FTI_String);
        EXPECT_EQ(items.len, 0u);
        F_ApiDeallocateTextItems(&items);
        EXPECT_NE(FA_errno, 0);
        FA_errno = 0;
        // A second delete of the stale handle must fail too, without touching the document.
        F_ApiDelete(doc_, stale);
        EXPECT_NE(FA_errno, 0);
    }
}

TEST_F(ParagraphsTest, AKindWhoseHandlesRanOutMakesNoMoreAndReusesNone)
{
    buildDoc();
    F_ObjHandleT root = (*this)["root"];
    // The next element made takes the last serial there is.
    session().store().setNextSerial(fmsim::kElement, fmsim::ObjectStore::kLastSerial);
    F_ElementLocT at{(*this)["sec"], 0, 0};
    F_ObjHandleT last = F_ApiNewElementInHierarchy(doc_, defOf("Para"), &at);
    // The handle's low 24 bits carry its serial.
    EXPECT_EQ(last & 0xffffff, fmsim::ObjectStore::kLastSerial);
    // Elements on both sides of the jump of serials answer their links
    // and types, the older ones from a run of handles before the newest.
    EXPECT_EQ(F_ApiGetId(doc_, last, FP_ParentElement), (*this)["sec"]);
    // Elements made before the jump still answer their links and types, the same as the newest
    // one.
    EXPECT_EQ(F_ApiGetId(doc_, (*this)["a"], FP_ParentElement), (*this)["sec"]);
    EXPECT_EQ(F_ApiGetInt(doc_, (*this)["a"], FP_ElementType), F_ApiGetInt(doc_, last, FP_ElementType));
    FA_errno = 0;
    // With serials used up, no element can be made; the call returns 0 and sets FE_SystemError.
    EXPECT_EQ(F_ApiNewElementInHierarchy(doc_, defOf("Para"), &at), 0u);
    EXPECT_EQ(FA_errno, FE_SystemError);
    FA_errno = 0;
    F_TextLocT loc{pgfOf(last), 0};
    F_TextLocT none = F_ApiAddText(doc_, &loc, "x");     // would need a new run
    EXPECT_EQ(none.objId, 0u);
    EXPECT_EQ(FA_errno, FE_SystemError);
    selectElement((*this)["a"]);
    ASSERT_EQ(F_ApiCopy(doc_, 0), FE_Success);
    // Pasting a copy of a needs new elements, so it fails.
    EXPECT_EQ(F_ApiPaste(doc_, 0), FE_SystemError);
    // The failed paste left the selected text in place.
    EXPECT_EQ(pgfText(pgfOf((*this)["a"])), "A");      // the selection was not cleared first
    EXPECT_EQ(hvtest::errnoOf([&] { F_ApiWrapElement(doc_, defOf("Section")); }), FE_SystemError);
    // The failed wrap left the root as the highest element.
    EXPECT_EQ(F_ApiGetId(doc_, F_ApiGetId(0, doc_, FP_MainFlowInDoc), FP_HighestLevelElement), root);
    EXPECT_EQ(doc().checkParagraphs(), "");
}

TEST_F(ParagraphsTest, DeletingTheSelectedElementLeavesTheInsertionPointWhereItStood)
{
    buildDoc();
    selectElement((*this)["a"]);
    // a is deleted while it is itself the selection.
    F_ApiDelete(doc_, (*this)["a"]);
    F_ElementRangeT sel = F_ApiGetElementRange(doc_, doc_, FP_ElementSelection);
    // The selection becomes an insertion point in sec, before b, where a stood.
    EXPECT_EQ(sel.beg.parentId, (*this)["sec"]);
    EXPECT_EQ(sel.beg.childId, (*this)["b"]);
    EXPECT_EQ(sel.end.childId, (*this)["b"]);
}

// Random edits on the fixture: after each, the paragraphs kept by the
// edits equal a derivation from scratch, and a save reads back the same.
TEST_F(ParagraphsTest, RandomEditsKeepParagraphsAndSavesTrue)
{
    // Twelve fixed seeds keep the runs repeatable.
    for (unsigned seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        startSession();
        builder_.reset();
        buildDoc();
        std::mt19937 rng(seed);
        // With n of 0, pick returns 0 instead of taking a remainder by zero.
        auto pick = [&](size_t n) { return n ? size_t(rng() % n) : 0; };
        const char *tags[] = {"Para", "Emph", "Section", "Title"};
        for (int step = 0; step < 60; ++step) {
            // Every element of the main flow, in order.
            std::vector<F_ObjHandleT> elems;
            // Collects the elements in pre-order, each parent before its children.
            std::function<void(F_ObjHandleT)> walk = [&](F_ObjHandleT e) {
                elems.push_back(e);
                for (F_ObjHandleT c = F_ApiGetId(doc_, e, FP_FirstChildElement); c;
                     c = F_ApiGetId(doc_, c, FP_NextSiblingElement))
                    walk(c);
            };
            F_ObjHandleT flow = F_ApiGetId(0, doc_, FP_MainFlowInDoc);
            F_ObjHandleT root = F_ApiGetId(doc_, flow, FP_HighestLevelElement);
            ASSERT_NE(root, 0u);
            walk(root);
            // One element chosen from the list rebuilt at each step.
            F_ObjHandleT e = elems[pick(elems.size())];
            F_ObjHandleT parent = F_ApiGetId(doc_, e, FP_ParentElement);
            F_ObjHandleT def = defOf(tags[pick(4)]);
            int op = int(pick(10));
            SCOPED_TRACE("step " + std::to_string(step) + " op " + std::to_string(op));
            switch (op) {
            case 0: {
                // The root has no parent, so the new element goes in it as its first child. Any
                // other element gets the new one just before it in its parent.
                F_ElementLocT at{parent ? parent : e, parent ? e : 0, 0};
                F_ApiNewElementInHierarchy(doc_, def, &at);
                break;
            }
            case 1:
                if (parent) {
                    selectElement(e);
                    F_ApiWrapElement(doc_, def);
                }
                break;
            case 2:
                // The delete is skipped unless more than eight elements exist, so the tree cannot
                // shrink away.
                if (parent && elems.size() > 8)
                    F_ApiDelete(doc_, e);
                break;
            case 3:
                // Only container elements that have a definition are retagged.
                if (F_ApiGetId(doc_, e, FP_ElementDef) && F_ApiGetInt(doc_, e, FP_ElementType) == FV_FO_CONTAINER)
                    F_ApiSetId(doc_, e, FP_ElementDef, def);
                break;
            case 4:
                if (parent) {
                    selectElement(e);
                    F_ApiCut(doc_, 0);
                    // The paste target is chosen from the list made before the cut, and the paste
                    // runs only if it can be selected.
                    F_ObjHandleT to = elems[pick(elems.size())];
                    if (fmsim::selectAsUser(doc(), to, fmsim::UserSelection::Start))
                        F_ApiPaste(doc_, 0);
                }
                break;
            case 5: {
                F_TextRangeT r = F_ApiGetTextRange(doc_, e, FP_TextRange);
                // Elements with no text range get no text.
                if (r.beg.objId)
                    F_ApiAddText(doc_, &r.beg, "t");
                break;
            }
            case 6: {
                F_TextRangeT r = F_ApiGetTextRange(doc_, e, FP_TextRange);
                if (r.beg.objId) {
                    r.end = r.beg;
                    // Selects the first character of the element's text for clearing.
                    r.end.offset += 1;
                    F_ApiSetTextRange(doc_, doc_, FP_TextSelection, &r);
                    F_ApiClear(doc_, 0);
                }
                break;
            }
            case 7:
                if (F_ApiGetId(doc_, e, FP_ElementDef)) {
                    F_AttributesT attrs = F_ApiGetAttributes(doc_, e);
                    F_AttributeT one{};
                    // StringT is not const, so the literals are cast for the structure's fields.
                    one.name = const_cast<StringT>("Id");
                    StringT v = const_cast<StringT>("v");
                    // One value, "v", for the attribute Id.
                    one.values = {1, &v};
                    F_AttributesT set{1, &one};
                    F_ApiSetAttributes(doc_, e, &set);
                    F_ApiDeallocateAttributes(&attrs);
                }
                break;
            case 8:
                if (parent) {
                    selectElement(e);
                    F_ApiCopy(doc_, 0);
                    // A copy is pasted at the end of a randomly chosen element.
                    if (fmsim::selectAsUser(doc(), elems[pick(elems.size())], fmsim::UserSelection::End))
                        F_ApiPaste(doc_, 0);
                }
                break;
            case 9: {
                // Text with paragraph ends, where the element's text ends.
                F_TextRangeT r = F_ApiGetTextRange(doc_, e, FP_TextRange);
                // The line feed in "p\nq" ends a paragraph at the place where the element's text
                // ends.
                if (r.end.objId)
                    F_ApiAddText(doc_, &r.end, "p\nq");
                break;
            }
            }
            // Checked after every step; on failure the tree dump shows the state that broke.
            ASSERT_EQ(doc().checkParagraphs(), "") << fmsim::dumpElementTree(session(), doc_);
            // A save round trip on steps 5, 11 and so on up to 59: ten per seed.
            if (step % 6 == 5)
                expectSaveReadsBack();
        }
    }
}

} // namespace
