// book_runs_test.cpp -- the word count of a document and of a book (with
// footnotes, tables, a forced line end, closed chapters, a cancel) and the
// removal of condition tags over a book.
#include <gtest/gtest.h>
#include <unicode/uchar.h>

#include <string>
#include <vector>

#include "Common/documents/book_runs.h"
#include "Common/documents/cancel.h"
#include "Common/documents/open_save_close.h"
#include "Common/documents/session_docs.h"
#include "Common/text/library_errors.h"
#include "platform/sim/others/clients.h"
#include "platform/sim/ui/dialogs.h"
#include "platform/sim/files/docfile.h"
#include "platform/sim/os/winfs.h"
#include "tests/support/sim_test.h"

namespace {

const char kCatalog[] = R"(<element-catalog>
    <element-def tag="Chapter"/>
    <element-def tag="Para" paragraph-format="Body"/>
    <element-def tag="Note" type="footnote"/>
    <element-def tag="NotePara" paragraph-format="Footnote"/>
    <element-def tag="Tbl" type="table"/>
    <element-def tag="Title" type="table-title"/>
    <element-def tag="Body" type="table-body"/>
    <element-def tag="Row" type="table-row"/>
    <element-def tag="Cell" type="table-cell"/>
  </element-catalog>
  <formats>
    <format type="condition" name="Draft" shown="yes"/>
    <format type="condition" name="Secret" shown="no"/>
  </formats>)";

// Words, paragraph by paragraph: 5; "footnote" and "ends" with the
// footnote's 2 (a footnote inside a word does not split it); "Word" and
// "after" with the footnote's 1 (the word before a footnote still ends
// after it); "line", "break", "soft" (the forced line end ends a word)
// and the table's title 2 and shown cells 3 (the hidden row's 2 not);
// 3 (the typographic apostrophe and the letters U+00C0 and U+0100 join
// words); the body page's text line 2. The master page's text line and
// the reference page's flow are not counted.
std::string countedDoc()
{
    return std::string(R"(<fm-document version="1">
  )") + kCatalog + R"(
  <pages>
    <body-page number="1" master="Right"><text-line left="1" top="1">Caption here</text-line></body-page>
    <master-page name="Right"><text-line left="1" top="1">Master words not counted</text-line></master-page>
    <reference-page name="Reference"/>
  </pages>
  <flow name="A" main="yes">
    <text-frame page="1"/>
    <element tag="Chapter">
      <element tag="Para"><text>It's a well-known fact.</text></element>
      <element tag="Para"><text>foot</text><element tag="Note"><element tag="NotePara"><text>one two</text></element></element><text>note ends</text></element>
      <element tag="Para"><text>Word</text><element tag="Note"><element tag="NotePara"><text>three</text></element></element><text> after</text></element>
      <element tag="Para"><text>line<char code="9"/>break soft</text></element>
      <element tag="Tbl"><element tag="Title"><text>Prices list</text></element><element tag="Body">
        <element tag="Row"><element tag="Cell"><text>x y</text></element><element tag="Cell"><text>z</text></element></element>
        <element tag="Row" conditions="Secret"><element tag="Cell"><text>hidden row</text></element></element>
      </element></element>
      <element tag="Para"><text>don)" "\xe2\x80\x99" R"(t A)" "\xc3\x80" R"(B A)" "\xc4\x80" R"(B</text></element>
    </element>
  </flow>
  <flow name="R">
    <text-frame reference-page="1"/>
    <paragraph><text>not counted at all</text></paragraph>
  </flow>
</fm-document>
)";
}
const IntT kCountedWords = 5 + 4 + 3 + 3 + 5 + 3 + 2;

// A chapter of one paragraph (with condition tags on its text, a footnote
// and a conditioned row, for the condition run).
std::string chapterDoc(const std::string &words)
{
    return std::string(R"(<fm-document version="1">
  )") + kCatalog + R"(
  <flow name="A" main="yes">
    <element tag="Chapter">
      <element tag="Para"><text>)" + words + R"( </text><text conditions="Draft">drafted</text></element>
      <element tag="Para"><text conditions="Secret;Draft">secret</text><element tag="Note"><element tag="NotePara"><text conditions="Draft">fn</text></element></element></element>
      <element tag="Tbl"><element tag="Body"><element tag="Row" conditions="Secret"><element tag="Cell"><text>x</text></element></element></element></element>
    </element>
  </flow>
</fm-document>
)";
}

class WordCount : public hvtest::SimTest {
protected:
    void SetUp() override
    {
        SimTest::SetUp();
        hv_OperationAborted = 0;
        hv_LastError = 0;
    }
    F_ObjHandleT openDoc(const std::string &path, const std::string &xml)
    {
        fmsim::writeFile(session(), path, xml);
        F_ObjHandleT d = hv_DocOpen(path.c_str(), 0, 0, 1, 1, 1, 1);
        EXPECT_NE(d, 0u) << path;
        return d;
    }
    std::vector<std::string> alertsSince(size_t n)
    {
        std::vector<std::string> all = driver().alertTexts();
        return std::vector<std::string>(all.begin() + long(n), all.end());
    }
    // The status dialog's second line as the user saw it change.
    std::vector<std::string> processing()
    {
        std::vector<std::string> out;
        for (const auto &r : fmsim::dialogs(session()).log)
            if (r.what == fmsim::DialogEventRecord::Relabelled && r.resource == "hv_Dialog_Status" && r.item == 2 &&
                !r.label.empty())
                out.push_back(r.label);
        return out;
    }
};

TEST_F(WordCount, AsciiKeepsTheTableAndLettersAboveJoinWords)
{
    // The ASCII characters that join words; all others separate.
    const int ranges[][2] = {{0x04, 0x05}, {0x27, 0x27}, {0x30, 0x39}, {0x41, 0x5A}, {0x5F, 0x5F}, {0x61, 0x7A}};
    for (int code = 1; code < 256; ++code) {
        bool word = false;
        if (code < 0x80) {
            for (const auto &r : ranges)
                word = word || (code >= r[0] && code <= r[1]);
        } else {
            // From U+0080 to U+00FF the letters join, whatever else is
            // there (the C1 controls, signs, punctuation) separates.
            word = u_isalpha(UChar32(code));
        }
        std::string text;
        if (code < 0x80) {
            text = std::string(1, char(code));
        } else {
            text = std::string(1, char(0xC0 | (code >> 6)));
            text += char(0x80 | (code & 0x3F));
        }
        EXPECT_EQ(hv_IsWordSeparator(text.c_str()), word ? 0 : 1) << std::hex << code;
    }
    struct {
        const char *text;
        IntT separator;
    } rows[] = {
        {"'s", 0}, {"-", 1}, {"\xe2\x80\x99", 0} /* U+2019 */, {"\xc4\x80", 0} /* U+0100 */,
        {"\x80", 0} /* malformed: U+FFFD */, {"\xc3", 0}, {"\xe2\x80", 0}, {"\xc0\xa0", 0} /* overlong blank */,
        {"\xf0\x9f\x98\x80", 0}, {" x", 1}, {"", 0}, {nullptr, 0},
    };
    for (const auto &r : rows)
        EXPECT_EQ(hv_IsWordSeparator(r.text), r.separator) << (r.text ? r.text : "(null)");
}

// Accented words count once each, as the user reads them; signs and
// controls between letters still part them.
TEST_F(WordCount, AnAccentedWordCountsOnce)
{
    struct {
        const char *text;
        IntT words;
    } rows[] = {
        {"Gr\xc3\xb6\xc3\x9f" "e Z\xc3\xbcrich caf\xc3\xa9 na\xc3\xafve", 4},    // Größe Zürich café naïve
        {"\xc3\x86r\xc3\xb8sk\xc3\xb8" "bing fa\xc3\xa7" "ade", 2},             // Ærøskøbing façade
        {"\xc2\xab\xc3\x87" "a va\xc2\xbb", 2},                                   // «Ça va»
        {"5\xc2\xb5m \xc2\xaa \xc3\xbf", 3},                                       // 5µm ª ÿ
        {"3\xc3\x97" "4 A\xc2\xae" "B \xc2\xbf" "Qu\xc3\xa9?", 5},                  // 3×4 A®B ¿Qué?
        {"A\xc2\x85" "B", 2},                                                       // a C1 control between
        {"\xc5\x92uvre don\xe2\x80\x99t", 2},                                      // Œuvre don’t
    };
    for (size_t i = 0; i < sizeof rows / sizeof rows[0]; ++i) {
        std::string path = "C:\\W\\accents" + std::to_string(i) + ".fm";
        F_ObjHandleT doc = openDoc(path, std::string(R"(<fm-document version="1">
  )") + kCatalog + R"(
  <flow name="A" main="yes">
    <element tag="Chapter"><element tag="Para"><text>)" + rows[i].text + R"(</text></element></element>
  </flow>
</fm-document>
)");
        EXPECT_EQ(hv_DocCountWords(doc), rows[i].words) << rows[i].text;
    }
}

TEST_F(WordCount, ADocumentCountsItsBodyPageTextWithFootnotesTablesAndLineEnds)
{
    F_ObjHandleT doc = openDoc("C:\\W\\counted.fm", countedDoc());
    EXPECT_EQ(hv_DocCountWords(doc), kCountedWords);
    EXPECT_EQ(hv_WordCountState.count, kCountedWords);
    EXPECT_EQ(hv_DocCountWords(doc), kCountedWords) << "the count starts again for each document";
    EXPECT_EQ(hv_DocCountWords(0), 0);
}

TEST_F(WordCount, PageKindsByTheClimb)
{
    F_ObjHandleT doc = openDoc("C:\\W\\counted.fm", countedDoc());
    F_ObjHandleT body = F_ApiGetId(0, doc, FP_DocFirstBodyPage);
    std::vector<IntT> kinds;
    for (F_ObjHandleT g = F_ApiGetId(0, doc, FP_DocFirstGraphic); g; g = F_ApiGetId(doc, g, FP_GraphicNextInDoc))
        kinds.push_back(hv_ObjGetPageKind(doc, g));
    // The main flow's frame and the caption on the body page, the master
    // page's text line, the reference page's flow frame.
    EXPECT_EQ(kinds, (std::vector<IntT>{5, 5, 6, 7}));
    EXPECT_EQ(hv_ObjGetPageKind(doc, body), 5);
    F_ObjHandleT pgf = F_ApiGetId(doc, F_ApiGetId(doc, F_ApiGetId(0, doc, FP_DocMainFlow), FP_FlowFirstTextFrame),
                                  FP_TextFrameFirstPgf);
    EXPECT_EQ(hv_ObjGetPageKind(doc, pgf), 31) << "leads nowhere: its own kind";
}

TEST_F(WordCount, OneItemAtATime)
{
    F_ObjHandleT doc = openDoc("C:\\W\\counted.fm", countedDoc());
    hv_WordCountState = {0, 0, 0};
    F_TextItemT str;
    str.offset = 0;
    str.dataType = FTI_String;
    str.u.sdata = (StringT) "half a wo";
    hv_CountWordsInItem(doc, &str, 0);
    EXPECT_EQ(hv_WordCountState.count, 2);
    str.u.sdata = (StringT) "rd";
    hv_CountWordsInItem(doc, &str, 0);
    F_TextItemT end;
    end.offset = 0;
    end.dataType = FTI_LineEnd;
    end.u.idata = 0;
    hv_CountWordsInItem(doc, &end, 0);
    EXPECT_EQ(hv_WordCountState.count, 2) << "a soft line end leaves the word open";
    hv_CountWordsInItem(doc, &end, 1);
    EXPECT_EQ(hv_WordCountState.count, 3) << "a text line's line end ends it";
    hv_CountWordsInItem(doc, &end, 1);
    EXPECT_EQ(hv_WordCountState.count, 3);
    str.u.sdata = (StringT) "x ";
    hv_CountWordsInItem(doc, &str, 0);
    end.dataType = FTI_PgfEnd;
    hv_CountWordsInItem(doc, &end, 0);
    EXPECT_EQ(hv_WordCountState.count, 4) << "counted at the blank, not again at the end";
    hv_CountWordsInItem(doc, nullptr, 0);
}

// A book of three chapters: the first and the third open, the second
// closed on disk; a fourth component whose file is missing.
class BookWordCount : public WordCount {
protected:
    void SetUp() override
    {
        WordCount::SetUp();
        first = openDoc("C:\\W\\one.fm", chapterDoc("one two"));         // 5 words
        fmsim::writeFile(session(), "C:\\W\\two.fm", chapterDoc("three four five"));  // 6
        third = openDoc("C:\\W\\three.fm", countedDoc());
        fmsim::writeFile(session(), "C:\\W\\b.book",
                         R"(<fm-book version="1"><component path="C:\W\one.fm"/>
                            <component path="C:\W\two.fm"/><component path="C:\W\three.fm"/></fm-book>)");
        book = hv_DocOpen("C:\\W\\b.book", 0, 0, 1, 1, 1, 1);
        ASSERT_NE(book, 0u);
    }
    F_ObjHandleT first = 0, third = 0, book = 0;
};

TEST_F(BookWordCount, OpenChaptersOnlyAfterTheQuestion)
{
    size_t n = driver().alertTexts().size();
    driver().answerAlert(0);
    EXPECT_EQ(hv_BookCountWords(book, 0, 1), 5 + kCountedWords);
    std::vector<std::string> shown = alertsSince(n);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], "Some book chapters are not open and will not be counted. Do you want to continue?");
    EXPECT_EQ(shown[1], std::to_string(5 + kCountedWords) +
                            " words counted in book.\n\nNOTE: The following files could not be opened and were not "
                            "counted:\n\n - two.fm");
    EXPECT_EQ(processing(), (std::vector<std::string>{"Processing:  one.fm", "Processing:  three.fm"}));
    EXPECT_EQ(fmsim::dialogs(session()).openCount(), 0u) << "the status dialog is closed";
    EXPECT_EQ(F_ApiGetId(0, 0, FP_SessionActiveBook), book);
    EXPECT_EQ(hv_DocFindByFile("C:\\W\\two.fm"), 0u);

    // No: nothing counted, no status dialog.
    driver().answerAlert(1);
    n = driver().alertTexts().size();
    EXPECT_EQ(hv_BookCountWords(book, 0, 1), 0);
    EXPECT_EQ(alertsSince(n).size(), 1u);
    // Without the report flag nothing is asked or shown.
    n = driver().alertTexts().size();
    EXPECT_EQ(hv_BookCountWords(book, 0, 0), 5 + kCountedWords);
    EXPECT_EQ(driver().alertTexts().size(), n);
}

TEST_F(BookWordCount, ClosedChaptersAreOpenedForTheCountAndClosedAgain)
{
    size_t n = driver().alertTexts().size();
    EXPECT_EQ(hv_BookCountWords(book, 1, 1), 5 + 6 + kCountedWords);
    EXPECT_EQ(alertsSince(n), (std::vector<std::string>{std::to_string(5 + 6 + kCountedWords) +
                                                        " words counted in book."}));
    EXPECT_EQ(hv_DocFindByFile("C:\\W\\two.fm"), 0u) << "closed again";
    EXPECT_NE(hv_DocFindByFile("C:\\W\\one.fm"), 0u) << "what was open stays open";

    // The active book when none is given; a file that cannot be opened is
    // listed.
    fmsim::removeFile(session(), "C:\\W\\two.fm");
    F_ApiSetInt(0, book, FP_DocInFront, 1);
    n = driver().alertTexts().size();
    EXPECT_EQ(hv_BookCountWords(0, 1, 1), 5 + kCountedWords);
    EXPECT_EQ(alertsSince(n).back(), std::to_string(5 + kCountedWords) +
                                         " words counted in book.\n\nNOTE: The following files could not be opened "
                                         "and were not counted:\n\n - two.fm");
}

// A book that lists the open book beside a chapter: the inner book is not
// taken for a chapter that is not open (no question), its documents are
// left out, and the report names it.
TEST_F(BookWordCount, ABookInsideTheBookIsNamedAsLeftOut)
{
    fmsim::writeFile(session(), "C:\\W\\outer.book",
                     R"(<fm-book version="1"><component path="C:\W\one.fm"/>
                        <component path="C:\W\b.book"/></fm-book>)");
    F_ObjHandleT outer = hv_DocOpen("C:\\W\\outer.book", 0, 0, 1, 1, 1, 1);
    ASSERT_NE(outer, 0u);
    for (IntT openClosed : {0, 1}) {
        SCOPED_TRACE(openClosed);
        size_t n = driver().alertTexts().size();
        EXPECT_EQ(hv_BookCountWords(outer, openClosed, 1), 5);
        EXPECT_EQ(alertsSince(n),
                  (std::vector<std::string>{"5 words counted in book.\n\nNOTE: The following books inside the book "
                                            "were left out, and the documents they hold were not processed (run the "
                                            "command on each of these books):\n\n - C:\\W\\b.book"}));
        EXPECT_EQ(hv_DocFindByFile("C:\\W\\two.fm"), 0u) << "the inner book's chapter is not opened";
        EXPECT_TRUE(hv_BookIsOpen(book)) << "the inner book stays open";
    }
}

TEST_F(BookWordCount, ACancelStopsTheCountAndLeavesWhatItOpenedOpen)
{
    // The poll after the second chapter, which the count opened.
    fmsim::pressEscAtPoll(session(), 2);
    driver().answerAlert(0);   // yes, cancel
    size_t n = driver().alertTexts().size();
    EXPECT_EQ(hv_BookCountWords(book, 1, 1), 0);
    std::vector<std::string> shown = alertsSince(n);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1], "Operation cancelled.");
    EXPECT_EQ(hv_OperationAborted, 1);
    EXPECT_NE(hv_DocFindByFile("C:\\W\\two.fm"), 0u) << "opened in the step cancelled in, left open";
    EXPECT_EQ(fmsim::dialogs(session()).openCount(), 0u);
    EXPECT_EQ(processing(), (std::vector<std::string>{"Processing:  one.fm", "Processing:  two.fm"}));
}

TEST_F(BookWordCount, WithoutABookOnlyTheReportFlagSpeaks)
{
    F_ApiClose(book, FF_CLOSE_MODIFIED);
    size_t n = driver().alertTexts().size();
    EXPECT_EQ(hv_BookCountWords(0, 1, 0), 0);
    EXPECT_EQ(driver().alertTexts().size(), n);
    EXPECT_EQ(hv_BookCountWords(0, 1, 1), 0);
    EXPECT_EQ(alertsSince(n), (std::vector<std::string>{"No active book. Cannot continue."}));
}

class BookConditions : public BookWordCount {
protected:
    // The condition formats on the text at that offset of the n-th
    // paragraph (from 0) of the main flow, by name.
    std::string conditionsAt(F_ObjHandleT d, int n, IntT offset) { return namesAt(d, F_TextLocT{pgfAt(d, n), offset}); }
    std::string namesAt(F_ObjHandleT d, F_TextLocT loc)
    {
        F_PropValT pv = F_ApiGetTextPropVal(d, &loc, FP_TextConditions);
        std::string out;
        for (UIntT i = 0; i < pv.propVal.u.isval.len; ++i)
            out += (out.empty() ? "" : ";") +
                   hvtest::takeString(F_ApiGetString(d, (F_ObjHandleT)pv.propVal.u.isval.val[i], FP_ObjName));
        F_ApiDeallocateTypedVal(&pv.propVal);
        return out;
    }
    F_ObjHandleT pgfAt(F_ObjHandleT d, int n)
    {
        F_ObjHandleT pgf = F_ApiGetId(d, F_ApiGetId(d, F_ApiGetId(0, d, FP_DocMainFlow), FP_FlowFirstTextFrame),
                                      FP_TextFrameFirstPgf);
        for (; n > 0 && pgf; --n)
            pgf = F_ApiGetId(d, pgf, FP_PgfNext);
        return pgf;
    }
    // The conditions of the footnote anchored in the second paragraph.
    std::string footnoteConditions(F_ObjHandleT d)
    {
        F_TextItemsT items = F_ApiGetText(d, pgfAt(d, 1), FTI_FnAnchor);
        F_ObjHandleT note = items.len ? items.val[0].u.idata : 0;
        F_ApiDeallocateTextItems(&items);
        return namesAt(d, F_TextLocT{F_ApiGetId(d, note, FP_TextFrameFirstPgf), 0});
    }
    F_ObjHandleT conditionedRow(F_ObjHandleT d)
    {
        F_ObjHandleT table = F_ApiGetId(0, d, FP_DocFirstTable);
        F_ObjHandleT row = F_ApiGetId(d, table, FP_TblFirstRow);
        while (row && rowConditions(d, row) == 0)
            row = F_ApiGetId(d, row, FP_RowNext);
        return row;
    }
    size_t rowConditions(F_ObjHandleT d, F_ObjHandleT row)
    {
        F_IntsT list = F_ApiGetInts(d, row, FP_TextConditions);
        size_t n = list.len;
        F_ApiDeallocateInts(&list);
        return n;
    }
};

TEST_F(BookConditions, EveryElementOfEveryOpenChapterLosesItsConditions)
{
    ASSERT_EQ(conditionsAt(first, 0, 9), "Draft");
    ASSERT_EQ(conditionsAt(first, 1, 0), "Secret;Draft");
    ASSERT_EQ(footnoteConditions(first), "Draft");
    F_ObjHandleT row = conditionedRow(first);
    ASSERT_TRUE(row);
    F_ObjHandleT thirdRow = conditionedRow(third);
    ASSERT_TRUE(thirdRow);
    ASSERT_EQ(F_ApiGetInt(first, row, FP_RowShown), 0);
    F_ObjHandleT pgf = pgfAt(first, 0);
    F_TextRangeT sel = {{pgf, 2}, {pgf, 4}};
    F_ApiSetTextRange(0, first, FP_DocTextSelection, &sel);

    // Not applied: nothing changes.
    EXPECT_EQ(hv_BookClearConditions(book, 0, 0, 0, 0, 0, 0), 0);
    EXPECT_EQ(conditionsAt(first, 0, 9), "Draft");

    EXPECT_EQ(hv_BookClearConditions(book, 0, 1, 0, 0, 0, 0), 0);
    EXPECT_EQ(conditionsAt(first, 0, 9), "");
    EXPECT_EQ(conditionsAt(first, 1, 0), "");
    EXPECT_EQ(footnoteConditions(first), "") << "the footnote's elements too";
    EXPECT_EQ(rowConditions(first, row), 0u);
    EXPECT_EQ(F_ApiGetInt(first, row, FP_RowShown), 1);
    EXPECT_EQ(rowConditions(third, thirdRow), 0u);
    F_TextRangeT after = F_ApiGetTextRange(0, first, FP_DocTextSelection);
    EXPECT_EQ(after.beg.objId, pgf);
    EXPECT_EQ(after.beg.offset, 2);
    EXPECT_EQ(after.end.offset, 4) << "the text selection is put back";
    EXPECT_EQ(processing(), (std::vector<std::string>{"Processing:  one.fm", "Processing:  three.fm",
                                                       "Processing:  one.fm", "Processing:  three.fm"}));
    EXPECT_EQ(fmsim::dialogs(session()).openCount(), 0u);
    EXPECT_EQ(hv_DocFindByFile("C:\\W\\two.fm"), 0u) << "closed chapters are left alone";
    EXPECT_EQ(hv_BookClearConditions(0, 0, 1, 0, 0, 0, 0), 0);
}

TEST_F(BookConditions, ACancelBetweenFlowsStopsTheRun)
{
    // The first poll: before the first chapter's first flow.
    fmsim::pressEscAtPoll(session(), 1);
    driver().answerAlert(0);
    size_t n = driver().alertTexts().size();
    EXPECT_EQ(hv_BookClearConditions(book, 0, 1, 0, 0, 0, 0), 0);
    std::vector<std::string> shown = alertsSince(n);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1], "Operation cancelled.");
    EXPECT_EQ(hv_OperationAborted, 1);
    EXPECT_EQ(conditionsAt(first, 0, 9), "Draft");
    EXPECT_EQ(rowConditions(third, conditionedRow(third)), 1u) << "the next chapter is not reached";
    EXPECT_EQ(fmsim::dialogs(session()).openCount(), 0u);
}

} // namespace
