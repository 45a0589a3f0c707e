// host_structure_test.cpp -- the host's Structure View actions and what
// stands around them: opening and closing the view, focusing windows,
// selecting element ranges, dumping a document that is not active, the
// clipboard with its stack, and the function codes run.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/host_run.h"

namespace {

using hvtest::runHostScript;

// Builds one "file write" script line that puts a small structured document at path: a catalog
// defining Chapter and Para, and a main flow "A" whose Chapter holds three Paras with the texts
// One, Two and Three. The state text is spliced into the Chapter's opening tag, so a non-empty one
// must begin with a space. The empty default leaves the Chapter plain. The line ends in a newline
// so callers can append further script lines.
std::string documentAt(const char *path, const char *state = "")
{
    return std::string("file write ") + path +
           " \"<fm-document version='1'>\" \"<element-catalog>\" "
           "\"<element-def tag='Chapter' type='container'/>\" "
           "\"<element-def tag='Para' type='container' paragraph-format='Body'/>\" \"</element-catalog>\" "
           "\"<flow name='A' main='yes'><element tag='Chapter'" + state +
           "><element tag='Para'><text>One</text></element>"
           "<element tag='Para'><text>Two</text></element><element tag='Para'><text>Three</text></element>"
           "</element></flow>\" \"</fm-document>\"\n";
}

TEST(HostStructure, TheStructureViewOpensAmongTheDocumentsAndClosesAgain)
{
    int code = 0;
    std::string out = runHostScript(std::string("start\n") + documentAt("C:/Docs/a.fm") +
                                        "open C:/Docs/a.fm\nstructure-view open\ndump documents\n"
                                        "structure-view close\ndump documents\ndump fcodes\n",
                                    &code);
    EXPECT_EQ(code, 0) << out;
    // The open message is 27 characters long, so searching again 20 characters past its start
    // lands beyond its own "Structure View" (14 characters). The next match is therefore the
    // view's entry in the first document listing.
    size_t opened = out.find("Structure View open as 0x04");
    size_t listed = out.find("Structure View", opened + 20);
    size_t closed = out.find("Structure View closed");
    EXPECT_NE(opened, std::string::npos) << out;
    // The view must be listed among the documents before the close message appears, so the first
    // "dump documents" saw it open.
    EXPECT_LT(listed, closed) << out;
    // After the close, the listing holds only the one document, and it is followed directly by the
    // fcodes dump, so the view left no entry behind.
    EXPECT_NE(out.find("Structure View closed\n> dump documents\n  1 document(s), 0 book(s) open\n"
                       "  0x04000003 C:\\Docs\\a.fm\n> dump fcodes"),
              std::string::npos)
        << out;
    // Opening the view is recorded as function code 4049 (0xFD1) under the user's runs, while the
    // plug-in's list stays empty.
    EXPECT_NE(out.find("  run by the user:\n    4049 (0xFD1, open Structure View)"), std::string::npos) << out;
    EXPECT_NE(out.find("run by the plug-in: none"), std::string::npos) << out;
}

// a.fm carries a collapsed Chapter with attribute display 3, b.fm is plain, and the book lists
// a.fm as its one component. The files are opened in the order a, book, b, so b.fm is the active
// one until the two activate lines change the focus.
TEST(HostStructure, ActivateFocusesADocumentOrABookAndDumpDocumentNamesOne)
{
    int code = 0;
    std::string out = runHostScript(
        std::string("start\n") + documentAt("C:/Docs/a.fm", " collapsed='yes' attribute-display='3'") +
            documentAt("C:/Docs/b.fm") +
            "file write C:/Docs/all.book \"<fm-book version='1' root='Book'>\" "
            "\"<component path='C:\\Docs\\a.fm' tag='Chapter' type='document'/>\" \"</fm-book>\"\n"
            "open C:/Docs/a.fm\nopen C:/Docs/all.book\nopen C:/Docs/b.fm\n"
            "activate C:/Docs/all.book\nactivate C:/Docs/a.fm\n"
            "dump document c:/docs/b.fm\ndump document\n",
        &code);
    EXPECT_EQ(code, 0) << out;
    // The reply names the kind of window and a handle; the book's handle begins 0x02 and the
    // document's 0x04, as the expectations check.
    EXPECT_NE(out.find("> activate C:/Docs/all.book\n  book 0x02"), std::string::npos) << out;
    EXPECT_NE(out.find("> activate C:/Docs/a.fm\n  document 0x04"), std::string::npos) << out;
    // b.fm is not active: its tree is shown all the same.
    EXPECT_NE(out.find("> dump document c:/docs/b.fm\n  flow \"A\" (main)\n    Chapter\n"), std::string::npos)
        << out;
    // With no path, the dump shows the active document, a.fm after the last activate, and the
    // Chapter's line shows both of the state attributes written into it.
    EXPECT_NE(out.find("> dump document\n  flow \"A\" (main)\n    Chapter (collapsed) (all attributes shown)\n"),
              std::string::npos)
        << out;
    // A fresh run in which nothing was opened, so activating any path fails and the script stops
    // with exit code 2.
    int bad = 0;
    std::string err = runHostScript("start\nactivate C:/Docs/none.fm\n", &bad);
    EXPECT_EQ(bad, 2) << err;
    EXPECT_NE(err.find("no open document or book C:/Docs/none.fm"), std::string::npos) << err;
}

TEST(HostStructure, RangesClipboardAndBadWords)
{
    int code = 0;
    std::string out = runHostScript(std::string("start\n") + documentAt("C:/Docs/a.fm") +
                                        "open C:/Docs/a.fm\ndump clipboard\nselect range Chapter/Para[1] Chapter/Para[2]\n"
                                        "run-function 807\ndump clipboard\n",
                                    &code);
    EXPECT_EQ(code, 0) << out;
    // Before anything is copied, the clipboard dump shows an empty clipboard and an empty stack.
    EXPECT_NE(out.find("> dump clipboard\n  clipboard\n    (empty)\n  stack: empty\n"), std::string::npos) << out;
    // Each row is one bad script line and a fragment of the error it must produce. The first two
    // show that the last path of a range must be the first element or a later sibling of it.
    struct {
        const char *line, *message;
    } rows[] = {
        {"select range Chapter/Para[2] Chapter/Para[1]\n", "Chapter/Para[1] is not Chapter/Para[2] or a sibling after it"},
        {"select range Chapter Chapter/Para[1]\n", "is not Chapter or a sibling after it"},
        {"select range Chapter/Para[1]\n", "select range takes the paths of the first and the last element"},
        {"select range Chapter/Para[9] Chapter/Para[1]\n", "select range: no element Chapter/Para[9]"},
        {"structure-view shut\n", "structure-view takes open or close"},
        {"structure-view close\n", "the Structure View is not open"},
        {"dump document a b c\n", "dump document takes a document's path, the word xml, or both"},
    };
    // Each row gets a fresh run with a.fm open, so no error carries over into the next row, and
    // each must end with exit code 2.
    for (const auto &row : rows) {
        int bad = 0;
        std::string err = runHostScript(std::string("start\n") + documentAt("C:/Docs/a.fm") + "open C:/Docs/a.fm\n" +
                                            row.line,
                                        &bad);
        EXPECT_EQ(bad, 2) << err;
        EXPECT_NE(err.find(row.message), std::string::npos) << err;
    }
}

} // namespace
