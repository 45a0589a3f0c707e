// host_windows_test.cpp -- the host's window actions as a user runs them:
// move, size, zoom, maximize and restore the active document's window,
// and the dump that shows them; bad words stop the script at their line.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/host_run.h"

namespace {

using hvtest::runHostScript;

// The script each window test starts from: it starts the host, writes a one-chapter document to
// C:/Docs/a.fm and opens it, so the window words have an active document to act on.
const char *kOpen =
    "start\n"
    "file write C:/Docs/a.fm \"<fm-document version='1'>\" \"<element-catalog>\" "
    "\"<element-def tag='Chapter' type='container'/>\" \"</element-catalog>\" "
    "\"<flow name='A' main='yes'><element tag='Chapter'/></flow>\" \"</fm-document>\"\n"
    "open C:/Docs/a.fm\n";

TEST(HostWindows, TheUserMaximizesAndRestoresAWindow)
{
    int code = 0;
    std::string out = runHostScript(std::string(kOpen) +
                                        "window move 10 20\nwindow size 700 500\nwindow zoom 150\n"
                                        "window maximize\ndump windows\nwindow restore\ndump windows\n",
                                    &code);
    EXPECT_EQ(code, 0) << out;
    // While maximized, the dump shows the maximized placement and size instead of the moved and
    // sized ones, and the zoom set before maximize is kept.
    size_t maximized = out.find("a.fm: at -6,-6 size 1600x900 maximized, zoom 150%");
    // After restore the window is back at the position and size set before maximize, with the same
    // zoom.
    size_t restored = out.find("a.fm: at 10,20 size 700x500, zoom 150%");
    EXPECT_NE(maximized, std::string::npos) << out;
    EXPECT_NE(restored, std::string::npos) << out;
    // The maximized dump must come before the restored one, so a restored line printed earlier
    // cannot pass the test.
    EXPECT_LT(maximized, restored) << out;
    // None of these window actions runs a function code.
    EXPECT_NE(out.find("function codes run: none"), std::string::npos) << out;
}

TEST(HostWindows, BadWordsStopTheScript)
{
    struct {
        const char *line, *message;
    } rows[] = {
        {"window\n", "window takes move, size, maximize, restore or zoom"},
        {"window move 10\n", "window move takes X and Y"},
        {"window size 0 100\n", "a window is at least 1 by 1"},
        {"window zoom 5\n", "from 25 to 1600 percent"},
        {"window shrink\n", "unknown change 'shrink'"},
    };
    for (const auto &row : rows) {
        int code = 0;
        std::string out = runHostScript(std::string(kOpen) + row.line, &code);
        // Exit code 2 is a script stopped at a bad line; a script that runs through gives 0.
        EXPECT_EQ(code, 2) << out;
        EXPECT_NE(out.find(row.message), std::string::npos) << out;
    }
    // Without kOpen no document is open, so even a well-formed window word is refused.
    int code = 0;
    std::string out = runHostScript("start\nwindow maximize\n", &code);
    EXPECT_EQ(code, 2) << out;
    EXPECT_NE(out.find("no document is open"), std::string::npos) << out;
}

} // namespace
