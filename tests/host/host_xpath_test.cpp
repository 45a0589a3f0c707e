// host_xpath_test.cpp -- the host's xpath actions: the matches of an
// expression in the active document, printed as paths and tags, and a
// syntax error named instead of matches.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/host_run.h"

namespace {

using hvtest::runHostScript;

// The scene's path uses backslashes, and the first Para carries an id attribute, so the attribute
// query has a match.
const char *kScene = "start\n"
                     "file write C:\\Docs\\a.xml \"<Chapter><Title>T</Title><Para id=\\\"1\\\">one</Para>"
                     "<Para>two</Para></Chapter>\"\n"
                     "open C:\\Docs\\a.xml\n";

TEST(HostXPath, AllPrintsEveryMatchAsAPathAndTag)
{
    int code = 0;
    std::string out = runHostScript(std::string(kScene) + "xpath all \"//Para\"\nxpath all \"//Para/@id\"\n"
                                                          "xpath all \"//Nothing\"\n",
                                    &code);
    EXPECT_EQ(code, 0) << out;
    // Each match prints its path, with the element's position among same-tag siblings, then its
    // tag, and the list ends with the match count.
    EXPECT_NE(out.find("> xpath all \"//Para\"\n  Chapter/Para[1]  <Para>\n  Chapter/Para[2]  <Para>\n  (2 matches)\n"),
              std::string::npos)
        << out;
    // An attribute match extends the path with @id but shows its owner element's tag.
    EXPECT_NE(out.find("  Chapter/Para[1]/@id  <Para>\n"), std::string::npos) << out;
    EXPECT_NE(out.find("> xpath all \"//Nothing\"\n  (no matches)\n"), std::string::npos) << out;
}

TEST(HostXPath, FindPrintsTheFirstMatchOrTheSyntaxError)
{
    int code = 0;
    // The second expression leaves a bracket unclosed.
    std::string out = runHostScript(std::string(kScene) + "xpath find \"/*/Para[last()]\"\nxpath find \"//Para[\"\n",
                                    &code);
    EXPECT_EQ(code, 0) << out;
    // find prints only one match, and the next action's prompt follows it directly.
    EXPECT_NE(out.find("> xpath find \"/*/Para[last()]\"\n  Chapter/Para[2]  <Para>\n> "), std::string::npos) << out;
    // A syntax error prints its number, its name and the byte offset instead of matches, and the
    // run still exits with 0.
    EXPECT_NE(out.find("  syntax error 50115 (XPATH_ERR_NO_TERM_BRACKET_FOR_SUBEXP) at byte 6\n"), std::string::npos)
        << out;
}

TEST(HostXPath, NeedsADocumentAndOneExpression)
{
    int code = 0;
    // Without an open document the action stops the script with code 2.
    std::string out = runHostScript("start\nxpath all \"//a\"\n", &code);
    EXPECT_EQ(code, 2) << out;
    // Two unquoted expressions are two words, which also stops the script.
    out = runHostScript(std::string(kScene) + "xpath all //a //b\n", &code);
    EXPECT_EQ(code, 2) << out;
}

} // namespace
