// host_book_walk_order_test.cpp -- which documents the book-wide commands
// find for a book's components, however the book spells their paths:
// open and closed chapters, a path spelled with other case, slashes and
// "..", a chapter of two books, a book inside the book, and a chapter
// opened or closed before the command runs. Save As XML of the selected
// components writes one XML file for each open chapter it finds, so the
// files on disk say what it found.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/host_run.h"

namespace {

std::string chapter(const std::string &path, const std::string &text)
{
    return "file write " + path +
           " \"<fm-document version='1'><element-catalog><element-def tag='Chapter'/>"
           "<element-def tag='Para' paragraph-format='Body'/></element-catalog>"
           "<flow name='A' main='yes'><element tag='Chapter'><element tag='Para'><text>" +
           text + "</text></element></element></flow></fm-document>\"\n";
}

std::string book(const std::string &path, const std::vector<std::string> &components)
{
    std::string text = "<fm-book version='1' root='Book'>";
    for (const std::string &c : components)
        text += "<component path='" + c + "'/>";
    return "file write " + path + " \"" + text + "</fm-book>\"\n";
}

struct WalkCase {
    const char *what;
    std::string before;                 // opens and closes before the command
    std::vector<std::string> saved;     // XML file names written
    std::vector<std::string> notSaved;  // and not written
    bool closedSeen;                    // "Some files were closed ...": also for
                                        // the inner book while it is closed, a
                                        // file FrameMaker has not opened yet
};

// A case's name as the test runner and ctest list it: its description in
// capitalised words, letters and digits only (a name of ordinary width,
// rather than the bytes of the case).
std::string camelName(const WalkCase &c)
{
    std::string name;
    bool capital = true;
    for (const char *p = c.what; *p; ++p) {
        const char ch = *p;
        const bool alnum = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9');
        if (!alnum) {
            capital = true;
            continue;
        }
        name += capital && ch >= 'a' && ch <= 'z' ? char(ch - 'a' + 'A') : ch;
        capital = false;
    }
    return name;
}

std::string caseName(const ::testing::TestParamInfo<WalkCase> &info)
{
    return camelName(info.param);
}

void PrintTo(const WalkCase &c, std::ostream *os)
{
    *os << camelName(c);
}

class BookWalkOrder : public ::testing::TestWithParam<WalkCase> {};

TEST_P(BookWalkOrder, SaveAsXmlFindsEachOpenChapterOfTheBook)
{
    const WalkCase &c = GetParam();
    std::string script = "start\n" + chapter("C:/W/a.fm", "A") + chapter("C:/W/sub/b.fm", "B") +
                         chapter("C:/W/c.fm", "C") + chapter("C:/W/d.fm", "D") +
                         book("C:/W/inner.book", {"C:\\W\\d.fm"}) + book("C:/W/other.book", {"C:\\W\\a.fm"}) +
                         book("C:/W/w.book", {"c:\\w\\A.FM", "C:/W/x/../sub//b.fm", "C:\\W\\inner.book",
                                              "C:\\W\\.\\c.fm", "C:\\W\\d.fm"}) +
                         c.before + "open C:/W/w.book\n"
                         "book select in=C:/W/w.book A.FM b.fm inner.book c.fm d.fm\n"
                         "command hvar_SaveAsXML\nfile list C:/W\nfile list C:/W/sub\n";
    int code = 0;
    std::string out = hvtest::runHostScript(script, &code);
    std::string listed = out.substr(std::min(out.size(), out.find("> file list C:/W\n")));
    EXPECT_EQ(code, 0) << out;
    for (const std::string &f : c.saved)
        EXPECT_NE(listed.find(" " + f + "\n"), std::string::npos) << c.what << ": " << f << "\n" << out;
    for (const std::string &f : c.notSaved)
        EXPECT_EQ(listed.find(" " + f + "\n"), std::string::npos) << c.what << ": " << f << "\n" << out;
    EXPECT_EQ(out.find("closed and could not be saved") != std::string::npos, c.closedSeen) << c.what << "\n" << out;
}

INSTANTIATE_TEST_SUITE_P(
    Books, BookWalkOrder,
    ::testing::Values(
        WalkCase{"all open, spelled otherwise",
                 "open C:/W/a.fm\nopen C:/W/sub/b.fm\nopen C:/W/c.fm\nopen C:/W/d.fm\n",
                 {"a.xml", "b.xml", "c.xml", "d.xml"}, {"inner.xml"}, true},
        WalkCase{"some closed", "open C:/W/sub/b.fm\nopen C:/W/d.fm\n", {"b.xml", "d.xml"},
                 {"a.xml", "c.xml"}, true},
        WalkCase{"a chapter of two books, both books open",
                 "open C:/W/other.book\nopen C:/W/inner.book\nopen C:/W/a.fm\nopen C:/W/c.fm\n",
                 {"a.xml", "c.xml"}, {"b.xml", "d.xml", "inner.xml"}, true},
        WalkCase{"opened and closed before the run",
                 "open C:/W/a.fm\nopen C:/W/c.fm\nclose C:/W/a.fm discard\nopen C:/W/d.fm\n",
                 {"c.xml", "d.xml"}, {"a.xml", "b.xml"}, true}),
    caseName);

} // namespace
