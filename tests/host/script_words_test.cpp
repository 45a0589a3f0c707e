// script_words_test.cpp -- how the host reads a script line's words: a
// quoted Windows path keeps its backslashes, quotes inside quoted words
// follow Windows' command-line rules, and bad quoting stops the script at
// its line.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/host_run.h"

namespace {

using hvtest::runHostScript;

// Each line written is one word of the "file write" line, shown back by
// "file show" as it reached the file, a backslash doubled.
TEST(HostWords, QuotedWordsKeepTheirBackslashes)
{
    int code = 0;
    std::string out = runHostScript(R"(start
file write "C:\Program Files\note.txt" "C:\Program Files\note.txt" "\\server\share\a.fm" "say \"hi\"" "C:\Docs\\" "" plain\word "two  blanks" "\\\"x"
file show "C:\Program Files\note.txt"
file list "C:\Program Files"
)",
                                    &code);
    ASSERT_EQ(code, 0) << out;
    EXPECT_NE(out.find("  wrote 100 bytes to C:\\Program Files\\note.txt\n"), std::string::npos) << out;
    const char *lines[] = {
        R"(  | C:\\Program Files\\note.txt\r\n)", R"(  | \\\\server\\share\\a.fm\r\n)", R"(  | say "hi"\r\n)",
        R"(  | C:\\Docs\\\r\n)",                   R"(  | \r\n)",                        R"(  | plain\\word\r\n)",
        R"(  | two  blanks\r\n)",                 R"(  | \\"x\r\n)",
    };
    std::string shown;
    for (const char *l : lines)
        shown += std::string(l) + "\n";
    EXPECT_NE(out.find(shown), std::string::npos) << out;
    EXPECT_NE(out.find("  note.txt\n"), std::string::npos) << out;
}

TEST(HostWords, BadQuotingStopsTheScriptAtItsLine)
{
    struct { const char *script; const char *message; } rows[] = {
        {"start\nanswer \"yes\n", ":2: unterminated quoted text"},
        {"start\nfile write C:\\a.txt \"a\\\"\n", ":2: unterminated quoted text"},   // the quote is part of the word
        {"start\nfile write \"C:\\a.txt\"x\n", ":2: a blank must follow the closing quote of \"C:\\a.txt\""},
    };
    for (const auto &row : rows)
        hvtest::expectScriptStops(row.script, row.message);
}

} // namespace
