// host_leftovers_test.cpp -- what a script queued and nothing used: listed
// when its session ends, in the script's own words, failing the run only
// when the script asked for that.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/host_run.h"

namespace {

using hvtest::runHostScript;

TEST(HostLeftovers, AreListedAndFailTheRunOnlyWhenAsked)
{
    struct {
        std::string script;
        int code;
        std::vector<std::string> shown;   // in this order
        std::string absent;
    } rows[] = {
        // A question that never came: listed, and the run still passes.
        {"start\nanswer yes\n", 0, {"> answer yes\n  [left over] answer yes\ndone\n"}, ""},
        {"leftovers fail\nstart\nanswer no\n", 3,
         {"  [left over] answer no\n",
          ": at the end: 1 queued answer(s) or action(s) never used, and the script asked that leftovers fail it"},
         "done\n"},
        // Used up, nothing is left over, and a failing run passes.
        {std::string("leftovers fail\nstart\n") + hvtest::kOneParaChapterScript +
             "open C:/Doc/ch1.fm\nanswer yes\ncommand hvar_FixTableHeadings\n",
         0, {"    answered: yes\n", "done\n"}, "[left over]"},
        // Each kind in the script's words, by the action that queued it.
        {"start\nanswer 7\ncancel at 3\nchoose C:\\a.fm\nchoose cancel\ndialog click 4\ndialog type 2 \"Draft\"\n"
         "prompt \"x\"\nprompt cancel\n",
         0,
         {"  [left over] answer 7\n", "  [left over] Esc for cancel poll 3 (the plug-in polled 0 time(s))\n",
          "  [left over] choose C:\\a.fm\n", "  [left over] choose cancel\n", "  [left over] dialog click 4\n",
          "  [left over] dialog type 2 \"Draft\"\n", "  [left over] prompt \"x\"\n", "  [left over] prompt cancel\n"},
         ""},
        // Each session's own, when it ends: at a quit and at a restart.
        {"start\nanswer yes\nquit\nstart\nprompt \"y\"\nrestart\n", 0,
         {"> quit\n  session ended\n  [left over] answer yes\n", "> restart\n  session ended\n  [left over] prompt \"y\"\n  FrameMaker"},
         ""},
        {"leftovers fail\nstart\nanswer yes\nquit\nstart\n", 3, {"  [left over] answer yes\n"}, ""},
        {"leftovers fail\nleftovers list\nstart\nanswer yes\n", 0, {"  [left over] answer yes\ndone\n"}, ""},
        {"leftovers never\n", 2, {":1: leftovers takes one word: fail or list"}, ""},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.script);
        int code = 0;
        std::string out = runHostScript(row.script, &code);
        EXPECT_EQ(code, row.code) << out;
        size_t at = 0;
        for (const std::string &text : row.shown) {
            size_t found = out.find(text, at);
            ASSERT_NE(found, std::string::npos) << text << "\n--- after:\n" << out.substr(at);
            at = found + text.size();
        }
        if (!row.absent.empty()) {
            EXPECT_EQ(out.find(row.absent), std::string::npos) << out;
        }
    }
}

} // namespace
