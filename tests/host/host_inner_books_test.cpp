// host_inner_books_test.cpp -- a book that lists another book, both open
// on screen with their chapters: the book-wide commands chosen in the
// outer book's window work on its own chapters, name the inner book they
// left out, and never call it "not open"; and a book-wide clean-up the
// user cancels says how far it got.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/host_run.h"

namespace {

using hvtest::runHostScript;

// A structured chapter with a paragraph format "Note" of its own.
std::string chapterAt(const std::string &path, const std::string &text)
{
    return "file write " + path +
           " \"<fm-document version='1'>\" \"<element-catalog>\" "
           "\"<element-def tag='Chapter' type='container'/>\" "
           "\"<element-def tag='Para' type='container' paragraph-format='Body'/>\" \"</element-catalog>\" "
           "\"<formats><format type='paragraph' name='Body'/><format type='paragraph' name='Note'/></formats>\" "
           "\"<flow name='A' main='yes'><element tag='Chapter'>\" "
           "\"<element tag='Para'><text>" + text + "</text></element></element></flow>\" "
           "\"</fm-document>\"\n";
}

// The outer book: ch1, the inner book (which holds p1), ch2 and ch3.
const std::string kScene =
    std::string("start\n") + chapterAt("C:/B/ch1.fm", "One") + chapterAt("C:/B/ch2.fm", "Two") +
    chapterAt("C:/B/ch3.fm", "Three") + chapterAt("C:/B/Part/p1.fm", "Inner") +
    "file write C:/B/Part/part.book \"<fm-book version='1' root='Book'>\" "
    "\"<component path='C:\\B\\Part\\p1.fm' tag='Chapter' type='document'/>\" \"</fm-book>\"\n"
    "file write C:/B/b.book \"<fm-book version='1' root='Book'>\" "
    "\"<component path='C:\\B\\ch1.fm' tag='Chapter' type='document'/>\" "
    "\"<component path='C:\\B\\Part\\part.book' tag='Chapter' type='document'/>\" "
    "\"<component path='C:\\B\\ch2.fm' tag='Chapter' type='document'/>\" "
    "\"<component path='C:\\B\\ch3.fm' tag='Chapter' type='document'/>\" \"</fm-book>\"\n"
    "open C:/B/Part/part.book\nopen C:/B/Part/p1.fm\nopen C:/B/b.book\n"
    "open C:/B/ch1.fm\nopen C:/B/ch2.fm\nopen C:/B/ch3.fm\n";

// The note's lines as the transcript shows them, each on a line of its own.
const char *kLeftOut = "NOTE: The following books inside the book were left out, and the documents they hold were "
                       "not processed (run the command on each of these books):\n";
const char *kLeftOutBook = " - C:\\B\\Part\\part.book\n";
const char *kCloseAll = "close C:/B/ch1.fm discard\nclose C:/B/ch2.fm discard\nclose C:/B/ch3.fm discard\n"
                        "close C:/B/b.book discard\n";

size_t count(const std::string &text, const std::string &what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

TEST(HostInnerBooks, BookWideCommandsNameTheInnerBookTheyLeftOut)
{
    struct Case {
        const char *steps;    // after the outer book's window is clicked
        const char *shown;    // the command's own report
    } cases[] = {
        {"answer yes\ncommand hvar_DeleteAllParagraphFormats\n", "paragraph formats deleted throughout the book."},
        {"answer yes\ncommand hvar_FixTableHeadings\n", "Process complete. 0 table heading(s) adjusted."},
        {"book select in=C:/B/b.book ch1.fm part.book\ncommand hvar_SaveAsXML\n", ""},
        {"answer yes\ncommand hvar_SaveXMLBooxAsFM\n", "Total files converted: 0."},
        {"dialog click 46\ncommand hvar_Process_Book\n", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.steps);
        int code = 0;
        std::string out = runHostScript(kScene + "activate C:/B/b.book\n" + c.steps +
                                            "dump documents\ndump document C:/B/Part/p1.fm xml\n" + kCloseAll,
                                        &code);
        EXPECT_EQ(code, 0) << out;
        size_t chosen = out.find("> command ");
        ASSERT_NE(chosen, std::string::npos) << out;
        std::string shown = out.substr(chosen, out.find("> dump documents\n", chosen) - chosen);
        EXPECT_NE(shown.find(c.shown), std::string::npos) << shown;
        EXPECT_NE(shown.find(kLeftOut), std::string::npos) << shown;
        EXPECT_NE(shown.find(kLeftOutBook), std::string::npos) << shown;
        EXPECT_EQ(count(shown, "part.book"), 1u) << "named once, as left out\n" << shown;
        for (const char *wrong : {"not open", "closed and could not be saved"}) {
            EXPECT_EQ(shown.find(wrong), std::string::npos) << wrong << "\n" << shown;
        }
        // The inner book and its chapter are open and untouched.
        std::string after = out.substr(out.find("> dump documents\n"));
        EXPECT_NE(after.find("C:\\B\\Part\\part.book"), std::string::npos) << after;
        EXPECT_EQ(after.find("C:\\B\\Part\\part.book [changed]"), std::string::npos) << after;
        EXPECT_EQ(after.find("C:\\B\\Part\\p1.fm [changed]"), std::string::npos) << after;
        EXPECT_NE(after.find("format type=\"paragraph\" name=\"Note\""), std::string::npos) << after;
    }
}

// Esc seen before the third chapter, and the cancel confirmed: two of the
// book's three documents were cleaned up, the third was not, and the
// report says so.
TEST(HostInnerBooks, ACancelledCleanUpSaysHowFarItGot)
{
    int code = 0;
    std::string out = runHostScript(kScene + "activate C:/B/b.book\nanswer yes\ncancel at 3\nanswer yes\n"
                                             "command hvar_DeleteAllParagraphFormats\n"
                                             "dump document C:/B/ch2.fm xml\ndump document C:/B/ch3.fm xml\n" +
                                             kCloseAll,
                                    &code);
    EXPECT_EQ(code, 0) << out;
    size_t chosen = out.find("> command hvar_DeleteAllParagraphFormats\n");
    ASSERT_NE(chosen, std::string::npos) << out;
    size_t ch2 = out.find("> dump document C:/B/ch2.fm xml\n", chosen);
    size_t ch3 = out.find("> dump document C:/B/ch3.fm xml\n", chosen);
    ASSERT_NE(ch3, std::string::npos) << out;
    std::string shown = out.substr(chosen, ch2 - chosen);
    EXPECT_NE(shown.find("Are you sure you want to cancel this operation?"), std::string::npos) << shown;
    EXPECT_NE(shown.find("[notice] Operation cancelled after 2 of the book's 3 documents. The count below covers "
                         "only those documents.\n"),
              std::string::npos)
        << shown;
    EXPECT_NE(shown.find(" 4 paragraph formats deleted throughout the book.\n"), std::string::npos) << shown;
    EXPECT_NE(shown.find(kLeftOut), std::string::npos) << shown;
    EXPECT_EQ(out.substr(ch2, ch3 - ch2).find("name=\"Note\""), std::string::npos) << out.substr(ch2, ch3 - ch2);
    EXPECT_NE(out.substr(ch3).find("name=\"Note\""), std::string::npos) << "not reached\n" << out.substr(ch3);
}

} // namespace
