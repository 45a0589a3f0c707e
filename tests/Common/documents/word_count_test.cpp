// word_count_test.cpp -- the word count of a document and of a book (with
// footnotes, tables, a forced line end, closed chapters, a cancel).
#include <gtest/gtest.h>
#include <unicode/uchar.h>

#include <string>
#include <vector>

#include "Common/documents/cancel.h"
#include "Common/documents/session_docs.h"
#include "Common/documents/word_count.h"
#include "platform/sim/others/clients.h"
#include "platform/sim/ui/dialogs.h"
#include "platform/sim/os/winfs.h"
#include "tests/Common/documents/book_chapters_fixture.h"

namespace {

using namespace hvtest::chapters;
using WordCount = ChapterSession;
using BookWordCount = BookOfChapters;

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
    F_ObjHandleT body = F_ApiGetId(0, doc, FP_FirstBodyPageInDoc);
    std::vector<IntT> kinds;
    for (F_ObjHandleT g = F_ApiGetId(0, doc, FP_FirstGraphicInDoc); g; g = F_ApiGetId(doc, g, FP_NextGraphicInDoc))
        kinds.push_back(hv_ObjGetPageKind(doc, g));
    // The main flow's frame and the caption on the body page, the master
    // page's text line, the reference page's flow frame.
    EXPECT_EQ(kinds, (std::vector<IntT>{5, 5, 6, 7}));
    EXPECT_EQ(hv_ObjGetPageKind(doc, body), 5);
    F_ObjHandleT pgf = F_ApiGetId(doc, F_ApiGetId(doc, F_ApiGetId(0, doc, FP_MainFlowInDoc), FP_FirstTextFrameInFlow),
                                  FP_FirstPgf);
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
    EXPECT_EQ(F_ApiGetId(0, 0, FP_ActiveBook), book);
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
    F_ApiSetInt(0, book, FP_IsInFront, 1);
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

} // namespace
