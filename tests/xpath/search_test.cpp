// search_test.cpp -- the searches built on the evaluator: rewind,
// find-first, match-all with its bound, evaluation to strings, the step
// helpers, the engine's alert, and the FrameMaker-specific axes over
// flows, properties, books and files.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Common/documents/attributes.h"
#include "Common/documents/cancel.h"
#include "Common/documents/element_text.h"
#include "Common/documents/open_save_close.h"
#include "platform/sim/os/winfs.h"
#include "tests/support/doc_builder.h"
#include "tests/xpath/xpath_fixture.h"
#include "xpath/evaluator.h"
#include "xpath/search.h"
#include "xpath/tokenizer.h"

namespace {

using hvtest::E;
using hvtest::T;

// Tests through whole searches; the builder is made on first use so a test may choose the
// document's path.
class Search : public hvtest::XPathTest {
protected:
    // The path counts only on the first call; later calls return the same builder whatever they
    // pass.
    hvtest::DocBuilder &b(const std::string &path = "C:\\Docs\\test.fm")
    {
        if (!builder_)
            builder_ = std::make_unique<hvtest::DocBuilder>(session(), path);
        return *builder_;
    }
    // A title followed by three paragraphs, the first with Id "x"; the tests depend on this order.
    F_ObjHandleT chapter()
    {
        b().def("Para", "Body").def("Title", "Heading").attr("Para", "Id");
        return b().build(E("Doc", {E("Title", {T("One")}).as("t"), E("Para", {T("a")}).as("p1").set("Id", "x"),
                                   E("Para", {T("b")}).as("p2"), E("Para", {T("c")}).as("p3")}));
    }
    std::unique_ptr<hvtest::DocBuilder> builder_;
};

TEST_F(Search, RewindTakesOnlySequenceNumbers)
{
    IntT seq = xpath_Parse("//Para", 0);
    // Rewind accepts only a number that xpath_Parse returned for a whole expression.
    EXPECT_EQ(xpath_Rewind(seq, 0), 1);
    EXPECT_EQ(xpath_Rewind(0, 0), 0);
    EXPECT_EQ(xpath_Rewind(XPATH_ERR_BAD_LEFT_PARENTHESIS, 1), 0);
    // The number after a sequence names one of its path nodes, not a sequence, and is refused.
    EXPECT_EQ(xpath_Rewind(seq + 1, 0), 0);   // a path node
    EXPECT_EQ(xpath_Rewind(-3, 0), 0);
}

TEST_F(Search, FindFirstGivesTheMatchAndItsDocument)
{
    F_ObjHandleT doc = chapter();
    F_ObjHandleT d = 0;
    // Seeded with 7 so the test shows the call overwrites it.
    IntT attr = 7;
    EXPECT_EQ(xpath_FindFirst(doc, 0, "/*/Para[2]", &d, &attr, 0), b()["p2"]);
    EXPECT_EQ(d, doc);
    // -1 means the match is the element itself.
    EXPECT_EQ(attr, -1);
    EXPECT_EQ(xpath_FindFirst(doc, 0, "//Para/@Id", &d, &attr, 0), b()["p1"]);
    // 0 is the index of the matched attribute, Id.
    EXPECT_EQ(attr, 0);
    // The same expression again starts again.
    EXPECT_EQ(xpath_FindFirst(doc, 0, "/*/Para[2]", NULL, NULL, 0), b()["p2"]);
    // A syntax error gives no element and sets the abort flag without an alert.
    EXPECT_EQ(xpath_FindFirst(doc, 0, "/*/Para[", NULL, NULL, 0), 0u);
    EXPECT_EQ(hv_OperationAborted, 1);
    EXPECT_TRUE(driver().alerts().empty());
}

TEST_F(Search, AnotherDocumentStartsAgainAndAClosedOneEndsTheSearch)
{
    F_ObjHandleT doc = chapter();
    hvtest::DocBuilder other(session(), "C:\\Docs\\other.fm");
    F_ObjHandleT second = other.build(E("Doc", {E("Para").as("q1"), E("Para").as("q2")}));
    IntT seq = xpath_Parse("//Para", 0);
    xpath_Rewind(seq, 0);
    // A search moving to another document starts over there, and moving back starts over again, so
    // p1 comes back.
    EXPECT_EQ(xpath_FindNext(doc, 0, seq, 0), b()["p1"]);
    EXPECT_EQ(xpath_FindNext(second, 0, seq, 0), other["q1"]);
    EXPECT_EQ(xpath_FindNext(second, 0, seq, 0), other["q2"]);
    EXPECT_EQ(xpath_FindNext(doc, 0, seq, 0), b()["p1"]);
    ASSERT_EQ(F_ApiClose(doc, FF_CLOSE_MODIFIED), FE_Success);
    // Once its document is closed, the sequence gives no further match.
    EXPECT_EQ(xpath_FindNext(doc, 0, seq, 0), 0u);
    EXPECT_TRUE(driver().alerts().empty());
}

TEST_F(Search, ParseKeepsACancelTheUserConfirmed)
{
    // A flag already set before parsing is left set by a good parse.
    hv_OperationAborted = 1;   // the user said Yes to cancelling
    xpath_Parse("//Para", 0);
    EXPECT_EQ(hv_OperationAborted, 1);
    hv_OperationAborted = 0;
    xpath_Parse("//Para[", 0);
    EXPECT_EQ(hv_OperationAborted, 1);
    // A flag the parser set for its own syntax error is cleared by the next good parse.
    xpath_Parse("//Para", 0);   // its own syntax error's flag goes again
    EXPECT_EQ(hv_OperationAborted, 0);
}

TEST_F(Search, MatchAllTellsATruncatedResultFromAComplete)
{
    F_ObjHandleT doc = chapter();
    IntT seq = xpath_Parse("//Para", 0);
    F_IntsT elems = {0, NULL}, attrs = {0, NULL}, docs = {0, NULL};
    struct {
        IntT max;
        UIntT count;
        IntT truncated;
    } rows[] = {{10, 3, 0}, {3, 3, 0}, {2, 2, 1}, {1, 1, 1}};
    for (auto &r : rows) {
        // A global bound, put back at the end so later tests see the default.
        xpath_MaxMatches = r.max;
        size_t alertsBefore = driver().alerts().size();
        // The call reports 1 even when it stops at the bound.
        EXPECT_EQ(xpath_MatchAll(doc, 0, -1, seq, XPATH_MAIN_FLOW, &elems, &attrs, &docs), 1);
        EXPECT_EQ(elems.len, r.count) << r.max;
        EXPECT_EQ(xpath_MatchAllTruncated, r.truncated) << r.max;
        EXPECT_EQ(driver().alerts().size() - alertsBefore, (size_t)r.truncated) << r.max;
        ASSERT_EQ(docs.len, elems.len);
        EXPECT_EQ((F_ObjHandleT)docs.val[0], doc);
        EXPECT_EQ(attrs.val[0], -1);
    }
    ASSERT_FALSE(driver().alerts().empty());
    const std::string &text = driver().alerts().back().text;
    // The alert names the bound, here 1, and the expression that hit it.
    EXPECT_NE(text.find("allowed in your preferences (1): \n\n//Para\n\nTry"), std::string::npos);
    EXPECT_NE(text.find(". Error function: xpath_MatchAll()"), std::string::npos);
    F_ApiDeallocateInts(&elems);
    F_ApiDeallocateInts(&attrs);
    F_ApiDeallocateInts(&docs);
    xpath_MaxMatches = XPATH_DEFAULT_MAX_MATCHES;
}

TEST_F(Search, MatchAllNeedsAContextForARelativePath)
{
    F_ObjHandleT doc = chapter();
    F_IntsT elems = {0, NULL}, docs = {0, NULL};
    // A relative path with no context element finds nothing.
    EXPECT_EQ(xpath_MatchAllFromText(&elems, doc, 0, "Para", &docs, 0), 0);
    // From p1 the following siblings are p2 and p3.
    EXPECT_EQ(xpath_MatchAllFromText(&elems, doc, b()["p1"], "following-sibling::Para", &docs, 0), 2);
    EXPECT_EQ((F_ObjHandleT)elems.val[0], b()["p2"]);
    // A syntax error leaves the result list empty and returns 0.
    EXPECT_EQ(xpath_MatchAllFromText(&elems, doc, 0, "//Para[", &docs, 0), 0);
    EXPECT_EQ(elems.len, 0u);
    F_ApiDeallocateInts(&elems);
    F_ApiDeallocateInts(&docs);
}

TEST_F(Search, EvalToStringsReadsTextOrTheAttribute)
{
    F_ObjHandleT doc = chapter();
    F_StringsT out = {0, NULL};
    // A relative path is read from the top element, so "Para" finds all three paragraphs.
    EXPECT_EQ(xpath_EvalToStrings(&out, doc, 0, 0, "Para", 0), 3);   // from the top element
    ASSERT_EQ(out.len, 3u);
    EXPECT_STREQ(out.val[0], "a");
    EXPECT_STREQ(out.val[2], "c");
    EXPECT_EQ(xpath_EvalToStrings(&out, doc, 0, 0, "//Para/@Id", 0), 3);
    EXPECT_STREQ(out.val[0], "x");
    // An element without the attribute contributes an empty string, keeping one value per match.
    EXPECT_STREQ(out.val[1], "");
    F_ApiDeallocateStrings(&out);
}

TEST_F(Search, APathsFirstAndLastStepsAndNoneOutsideTheTable)
{
    IntT seq = xpath_Parse("/a/b/@c", 0);
    EXPECT_EQ(xpath_SeqFirstAxis(seq), XPATH_AXIS_ROOT);
    // With empty text the given sequence is used; with text and sequence 0, as on the next line,
    // the text is parsed.
    EXPECT_EQ(xpath_GetLastStepAxis("", seq, 0), XPATH_AXIS_ATTRIBUTE);
    EXPECT_EQ(xpath_GetLastStepAxis("flow-any::Main", 0, 0), XPATH_AXIS_FLOW_ANY);
    EXPECT_EQ(xpath_NodeAt(xpath_SeqLastStep(seq))->axis, (UIntT)XPATH_AXIS_ATTRIBUTE);
    EXPECT_EQ(xpath_SeqFirstAxis(0), 0);
    EXPECT_EQ(xpath_SeqLastStep(seq + 1), 0);
    // Numbers that name no sequence give 0 rather than failing.
    EXPECT_EQ(xpath_GetLastStepAxis("", 50098, 0), 0);
}

TEST_F(Search, AlertIsCutAtACharacterBoundary)
{
    std::string longText(6000, 'a');
    // A two-byte character straddles the point where the alert is cut, so the cut must fall before
    // its first byte.
    longText.replace(5024 - 31 - 2, 2, "\xC3\xA9");   // an e-acute across the end
    xpath_Alert(longText.c_str());
    ASSERT_EQ(driver().alerts().size(), 1u);
    const std::string &shown = driver().alerts()[0].text;
    EXPECT_EQ(shown.rfind("--> XPath Engine Message <--\n\n", 0), 0u);
    EXPECT_LT(shown.size(), 5024u);
    // The text must not end with the character's lead byte.
    EXPECT_NE((unsigned char)shown.back(), 0xC3);
    EXPECT_EQ(driver().alerts()[0].type, FF_ALERT_CONTINUE_WARN);
}

TEST_F(Search, FlowsAndProperties)
{
    // A second flow, Side, holds an Aside with one paragraph beside the main document.
    b().def("Para", "Body").flow("Side", E("Aside", {E("Para", {T("s")}).as("sp")})).frames({{1, 2}, {2, 1}});
    F_ObjHandleT doc = b().build(E("Doc", {E("Para", {T("one")}).as("p1"), E("Para", {T("two")}).as("p2"),
                                           E("Para", {T("three")}).as("p3")}));
    // Sets the change-bar flag on p2 only, so FChangeBar reads "true" there and "false" elsewhere.
    hv_ElemSetTextFlag(doc, b()["p2"]);
    struct {
        const char *expr;
        std::vector<F_ObjHandleT> expected;
    } rows[] = {
        {"flow-any::Side/Aside/Para", {b()["sp"]}},
        {"flow-any::A/Doc/Para[1]", {b()["p1"]}},
        {"flow-body::Side/Aside", {}},
        {"flow-any::*", {}},
        {"//Para[fmprop::PgfTag = 'Body']", {b()["p1"], b()["p2"], b()["p3"]}},
        {"//Para/fmprop::PgfTag = 'Body'", {b()["p1"], b()["p2"], b()["p3"]}},
        {"//Para[fmprop::FChangeBar = 'true']", {b()["p2"]}},
        {"//Para[fmprop::PageNumInt = 2]", {b()["p3"]}},
        {"//Para[fmprop::TblTag]", {}},
    };
    for (auto &r : rows) {
        F_IntsT elems = {0, NULL};
        xpath_MatchAllFromText(&elems, doc, 0, r.expr, NULL, 0);
        std::vector<F_ObjHandleT> got(elems.val, elems.val + elems.len);
        EXPECT_EQ(got, r.expected) << r.expr;
        F_ApiDeallocateInts(&elems);
    }
    // A path ending in a flow step gives the flow.
    F_ObjHandleT flow = xpath_FindFirst(doc, 0, "flow-any::Side", NULL, NULL, 0);
    // The check reads only the returned handle's top byte.
    EXPECT_EQ((flow >> 24), 30u);
    EXPECT_TRUE(driver().alerts().empty());
}

TEST_F(Search, BooksChaptersAndFiles)
{
    // ch2 is saved and closed; ch1 stays open; both are in the book.
    fmsim::writeFile(session(), "C:\\Docs\\readme.txt", "");
    hvtest::DocBuilder c2(session(), "C:\\Docs\\ch2.fm");
    c2.def("Title", "Heading");
    F_ObjHandleT d2 = c2.build(E("Chapter", {E("Title", {T("Second")})}));
    // ch2 must exist on disk before it is closed, so that the book can open it again.
    ASSERT_NE(hv_DocSave(d2, "", hv_SAVE_BY_NAME, 1, 0, 0), 0u);
    ASSERT_EQ(F_ApiClose(d2, FF_CLOSE_MODIFIED), FE_Success);
    hvtest::DocBuilder c1(session(), "C:\\Docs\\ch1.fm");
    c1.def("Title", "Heading");
    F_ObjHandleT d1 = c1.build(E("Chapter", {E("Title", {T("First")}).as("t")}));
    F_ObjHandleT book = hvtest::DocBuilder(session(), "C:\\Docs\\guide.book").buildBook({"C:\\Docs\\ch1.fm", "C:\\Docs\\ch2.fm"});

    F_ObjHandleT d = 0;
    // From a chapter, fmbook:: reaches the book that lists it and reports the book as the match's
    // document.
    F_ObjHandleT root = xpath_FindFirst(d1, 0, "fmbook::node()", &d, NULL, 0);
    EXPECT_EQ(d, book);
    EXPECT_EQ(root, F_ApiGetId(book, book, FP_HighestLevelElement));
    EXPECT_NE(xpath_FindFirst(d1, 0, "fmcomp::node()", &d, NULL, 0), 0u);
    EXPECT_EQ(d, book);

    // Every chapter's title, the closed one opened on the way.
    F_StringsT titles = {0, NULL};
    F_IntsT elems = {0, NULL}, docs = {0, NULL};
    // fmchap:: opens the closed ch2 on the way; its title comes second, in book order.
    EXPECT_EQ(xpath_MatchAllFromText(&elems, book, 0, "/Book/Chapter/fmchap::node()/Title", &docs, 0), 2);
    ASSERT_EQ(elems.len, 2u);
    EXPECT_EQ((F_ObjHandleT)elems.val[0], c1["t"]);
    EXPECT_EQ((F_ObjHandleT)docs.val[0], d1);
    F_ObjHandleT opened = (F_ObjHandleT)docs.val[1];
    EXPECT_NE(opened, d1);
    EXPECT_EQ(xpath_EvalToStrings(&titles, book, 0, 0, "/Book/Chapter/fmchap::node()/Title", 0), 2);
    EXPECT_STREQ(titles.val[1], "Second");
    F_ApiDeallocateStrings(&titles);

    // A file by name, open or not; the step yields its top element.
    EXPECT_EQ(xpath_FindFirst(book, 0, "fmfile::'C:/Docs/ch1.fm'/Title", &d, NULL, 0), c1["t"]);
    EXPECT_EQ(d, d1);
    ASSERT_EQ(F_ApiClose(opened, FF_CLOSE_MODIFIED), FE_Success);
    // With opening disallowed, the closed ch2 can be reached neither by name nor as a chapter.
    xpath_SetMayOpenDocs(0);
    EXPECT_EQ(xpath_FindFirst(d1, 0, "fmfile::'C:/Docs/ch2.fm'/Title", &d, NULL, 0), 0u);
    EXPECT_EQ(xpath_MatchAllFromText(&elems, book, 0, "/Book/Chapter/fmchap::node()/Title", &docs, 0), 1);
    xpath_SetMayOpenDocs(1);
    // A bare file name is looked for in the folder of the document searched from.
    EXPECT_NE(xpath_FindFirst(d1, 0, "fmfile::'ch2.fm'/Title", &d, NULL, 0), 0u);   // beside the document
    EXPECT_NE(d, d1);
    F_ApiDeallocateInts(&elems);
    F_ApiDeallocateInts(&docs);
    EXPECT_TRUE(driver().alerts().empty());
}

} // namespace

// A book inside the book is no chapter: fmchap:: from its book element
// reaches nothing and opens nothing, open or closed, while the chapters
// beside it are reached as ever.
TEST_F(Search, ABookInsideTheBookIsNoChapter)
{
    hvtest::DocBuilder c1(session(), "C:\\Docs\\ch1.fm");
    c1.def("Title", "Heading");
    F_ObjHandleT d1 = c1.build(E("Chapter", {E("Title", {T("First")}).as("t")}));
    // A book on disk whose one component is ch1.
    fmsim::writeFile(session(), "C:\\Docs\\part.book",
                     "<fm-book version=\"1\"><component path=\"C:\\Docs\\ch1.fm\"/></fm-book>");
    F_ObjHandleT book =
        hvtest::DocBuilder(session(), "C:\\Docs\\guide.book").buildBook({"C:\\Docs\\part.book", "C:\\Docs\\ch1.fm"});
    for (bool innerOpen : {false, true}) {
        SCOPED_TRACE(innerOpen ? "the inner book open" : "the inner book closed");
        F_ObjHandleT inner = innerOpen ? hv_DocOpen("C:\\Docs\\part.book", 0, 0, 1, 1, 1, 1) : 0;
        ASSERT_EQ(inner != 0, innerOpen);
        F_IntsT elems = {0, NULL}, docs = {0, NULL};
        // Only the direct ch1 entry yields a title; the inner book adds nothing.
        EXPECT_EQ(xpath_MatchAllFromText(&elems, book, 0, "/Book/Chapter/fmchap::node()/Title", &docs, 0), 1);
        ASSERT_EQ(elems.len, 1u);
        EXPECT_EQ((F_ObjHandleT)elems.val[0], c1["t"]);
        EXPECT_EQ((F_ObjHandleT)docs.val[0], d1);
        F_ApiDeallocateInts(&elems);
        F_ApiDeallocateInts(&docs);
        IntT books = 0;
        // Counts open books to show the search opened none.
        for (F_ObjHandleT b = F_ApiGetId(0, 0, FP_FirstOpenBook); b;
             b = F_ApiGetId(0, b, FP_NextOpenBookInSession))
            ++books;
        EXPECT_EQ(books, innerOpen ? 2 : 1) << "the closed inner book is not opened";
    }
    EXPECT_TRUE(driver().alerts().empty());
}
