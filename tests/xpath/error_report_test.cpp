// error_report_test.cpp -- the syntax-error report document: entries
// appended to one open report, pieces and caret lines, the caret moves
// of some codes, the alerts when the template is missing or broken, and
// the developer's dump of a parsed tree to the console.
#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Common/documents/open_save_close.h"
#include "Common/text/string_lists.h"
#include "platform/sim/model/dumps.h"
#include "platform/sim/os/winfs.h"
#include "Common/text/translation.h"
#include "xpath/tree_dump.h"
#include "tests/xpath/xpath_fixture.h"
#include "xpath/error_report.h"
#include "xpath/parser.h"

namespace hvtest {
namespace {

// Reads a report back: the template's file in the simulated file system, a host file's bytes, the
// report the engine has open and a document's element tree as text.
class ErrorReportTest : public XPathTest {
protected:
    std::string templateHostPath() { return fmsim::hostPath(session(), xpath_ErrorReportTemplatePath).string(); }
    static std::string fileText(const std::string &path)
    {
        // Read in binary so the before-and-after comparison sees the template's exact bytes; a
        // file that cannot be opened gives an empty string.
        std::ifstream in(path, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    static F_ObjHandleT openReport() { return xpath_FindErrorReport(); }
    std::string tree(F_ObjHandleT doc) { return fmsim::dumpElementTree(session(), doc); }
};

// The report's entries as "Tag" or "Tag:text", read back from the tree.
std::vector<std::string> entries(const std::string &tree)
{
    std::vector<std::string> out;
    std::istringstream in(tree);
    std::string line;
    // A line of four spaces and a non-blank is an element's tag, and one of six spaces and a quote
    // is the text of the entry before it, quotes dropped: a 10-byte line holding "ab" gives
    // substr(7, 2), ab. Deeper lines are ignored, and a text line before any tag is dropped.
    while (std::getline(in, line)) {
        if (line.rfind("      \"", 0) == 0 && !out.empty())
            out.back() += ":" + line.substr(7, line.size() - 8);
        else if (line.rfind("    ", 0) == 0 && line[4] != ' ')
            out.push_back(line.substr(4));
    }
    return out;
}

std::string msg(const char *key)
{
    // The text shown for a key with no translation is the missing-message marker followed by the
    // key, so each expectation names the message that came.
    return std::string(hv_MISSING_MESSAGE_TEXT) + key;
}

TEST_F(ErrorReportTest, EntriesPileUpInOneReportUntilTheUserClosesIt)
{
    // The template's bytes are kept so the end of the test can show that no report writes back
    // into it.
    std::string before = fileText(templateHostPath());
    ASSERT_FALSE(before.empty());
    // With the report flag at 0, a syntax error opens no report.
    EXPECT_EQ(xpath_Parse("/a/b[]", 0), XPATH_ERR_EMPTY_PREDICATE);
    EXPECT_EQ(openReport(), 0u);
    EXPECT_EQ(xpath_Parse("/a/b[]", 1), XPATH_ERR_EMPTY_PREDICATE);
    F_ObjHandleT doc = openReport();
    ASSERT_NE(doc, 0u);
    // A second failure while the report is open appends to it rather than opening another.
    EXPECT_EQ(xpath_Parse("/a/b[]", 1), XPATH_ERR_EMPTY_PREDICATE);
    EXPECT_EQ(openReport(), doc);
    // Each entry is a heading, the expression, its caret line and the message; here the caret sits
    // under the bracket at character 4.
    std::vector<std::string> one = {"XPathErrorHeading", "XPath:/a/b[]", "ErrorPosition:....^",
                                    "ErrorMessage:" + msg("XPATH_ERR_EMPTY_PREDICATE")};
    std::vector<std::string> two = one;
    two.insert(two.end(), one.begin(), one.end());
    EXPECT_EQ(entries(tree(doc)), two);
    StringT name = F_ApiGetString(FV_SessionId, doc, FP_Name);
    EXPECT_STREQ(name, "") << "opened as a new untitled document";
    hv_StrFree(&name);
    // The report comes to the front with element boundaries and text symbols hidden.
    EXPECT_EQ(F_ApiGetInt(FV_SessionId, doc, FP_IsInFront), 1);
    EXPECT_EQ(F_ApiGetInt(FV_SessionId, doc, FP_ElementBoundaryDisplay), 0);
    EXPECT_EQ(F_ApiGetInt(FV_SessionId, doc, FP_ViewTextSymbols), 0);
    EXPECT_TRUE(driver().alertTexts().empty());

    // Once the report is closed the engine finds none, and the next error starts a fresh report
    // that holds a single entry.
    ASSERT_EQ(hv_DocClose(doc, 0), 1);
    EXPECT_EQ(openReport(), 0u);
    EXPECT_EQ(xpath_Parse("/a/b[]", 1), XPATH_ERR_EMPTY_PREDICATE);
    F_ObjHandleT again = openReport();
    ASSERT_NE(again, 0u);
    EXPECT_EQ(entries(tree(again)), one);
    ASSERT_EQ(hv_DocClose(again, 0), 1);
    // Closing the reports without saving leaves the template file exactly as it was.
    EXPECT_EQ(fileText(templateHostPath()), before);
}

std::string repeat(char c, size_t n)
{
    return std::string(n, c);
}

// Reported straight, so the piece and caret rules are seen apart from
// where the parser puts its carets.
TEST_F(ErrorReportTest, PiecesAndCaretLines)
{
    // 59 one-byte characters, one two-byte character and then 20 more: 81 bytes but 80 characters,
    // so from the first b on a byte offset is one more than its character offset.
    const std::string twoByte = repeat('a', 59) + "\xC3\xA9" + repeat('b', 20);
    // For 130 characters with the caret at 75, the text comes in pieces of 60, 60 and 10, each
    // under its own caret line: the first caret line is all dots, the second has 15 dots and then
    // the caret (75 = 60 + 15), and the last is bare.
    struct Case {
        std::string expr;
        IntT pos;
        IntT code;
        std::vector<std::string> lines;
    } cases[] = {
        {repeat('a', 130), 75, XPATH_ERR_UNKNOWN_AXIS,
         {"XPath:" + repeat('a', 60), "ErrorPosition:" + repeat('.', 60), "XPath:" + repeat('a', 60),
          "ErrorPosition:" + repeat('.', 15) + "^", "XPath:" + repeat('a', 10), "ErrorPosition"}},
        {"/abcd", 2, XPATH_ERR_TOO_DAMNED_LONG, {"XPath:/abcd", "ErrorPosition:....^"}},
        {"/a/b", 3, XPATH_ERR_BAD_ARG_AFTER_SLASH, {"XPath:/a/b", "ErrorPosition:..^"}},
        {"/a", 1, XPATH_ERR_NO_INITIAL_SLASH, {"XPath:/a", "ErrorPosition:^"}},
        {"/a", -1, XPATH_ERR_ILLEGAL_BACKSLASH, {"XPath:/a", "ErrorPosition"}},
        {twoByte, 61, XPATH_ERR_UNKNOWN_AXIS, {"XPath:" + twoByte, "ErrorPosition:" + repeat('.', 60) + "^"}},
        {"/\xC3\xA9/x", 4, XPATH_ERR_UNKNOWN_AXIS, {"XPath:/\xC3\xA9/x", "ErrorPosition:...^"}},
    };
    for (const Case &c : cases) {
        // Each case gets a report of its own, opened directly and closed after, so its entries
        // start with one heading.
        F_ObjHandleT doc = xpath_OpenErrorReport();
        ASSERT_NE(doc, 0u);
        // Some codes move the caret: TOO_DAMNED_LONG draws it under the last character whatever
        // the position, BAD_ARG_AFTER_SLASH and NO_INITIAL_SLASH draw it one before the position
        // given, and -1 draws none. The position is a byte offset drawn in characters, so in
        // "/é/x" byte 4, the x, is character 3.
        xpath_ReportSyntaxError(c.expr.c_str(), c.pos, c.code);
        std::vector<std::string> want = {"XPathErrorHeading"};
        want.insert(want.end(), c.lines.begin(), c.lines.end());
        // The message comes from the code's key and, with no translation, reads as msg of that
        // key.
        want.push_back("ErrorMessage:" + msg(xpath_ErrorKey(c.code)));
        EXPECT_EQ(entries(tree(doc)), want) << c.expr;
        ASSERT_EQ(hv_DocClose(doc, 0), 1);
    }
}

// Through the parse: the codes whose carets the report moves.
TEST_F(ErrorReportTest, ParsedErrorsPlaceTheCaret)
{
    // A slash and 520 letters, 521 characters in all, long enough to fail the length check.
    const std::string tooLong = "/" + repeat('a', 520);
    // lastCaretLine is what follows "ErrorPosition:" on the last caret line, empty when that line
    // is bare; hasCaret says whether any caret line holds a caret.
    const struct {
        std::string expr;
        IntT code;
        std::string lastCaretLine;
        bool hasCaret;
    } cases[] = {
        {tooLong, XPATH_ERR_TOO_DAMNED_LONG, repeat('.', 521 - 481) + "^", true},
        {"/", XPATH_ERR_SINGLE_SLASH_EXPRESSION, "^", true},
        {"\\a", XPATH_ERR_ILLEGAL_BACKSLASH, "", false},
    };
    for (const auto &c : cases) {
        // The too-long text gets its caret under its last character, index 520, which is 40 dots
        // into the last piece; a lone slash gets it at the start, and a leading backslash gets
        // none at all.
        EXPECT_EQ(xpath_Parse(c.expr.c_str(), 1), c.code) << c.expr;
        F_ObjHandleT doc = openReport();
        ASSERT_NE(doc, 0u);
        std::vector<std::string> got = entries(tree(doc));
        ASSERT_GE(got.size(), 4u);
        // The entry just before the message is the caret line of the last piece.
        std::string last = got[got.size() - 2];
        EXPECT_EQ(last, c.lastCaretLine.empty() ? "ErrorPosition" : "ErrorPosition:" + c.lastCaretLine) << c.expr;
        bool caret = false;
        for (const std::string &e : got)
            caret = caret || (e.rfind("ErrorPosition", 0) == 0 && e.find('^') != std::string::npos);
        EXPECT_EQ(caret, c.hasCaret) << c.expr;
        ASSERT_EQ(hv_DocClose(doc, 0), 1);
    }
}

TEST_F(ErrorReportTest, MissingTemplateAlertsTwiceAndTheParseStillFails)
{
    // Without the template no report opens, yet the parse still returns its own code, and two
    // alerts come: the template's and then a general one.
    fmsim::removeFile(session(), xpath_ErrorReportTemplatePath);
    EXPECT_EQ(xpath_Parse("/a/b[]", 1), XPATH_ERR_EMPTY_PREDICATE);
    EXPECT_EQ(openReport(), 0u);
    std::vector<std::string> alerts = driver().alertTexts();
    ASSERT_EQ(alerts.size(), 2u);
    EXPECT_EQ(alerts[0], msg("XPATH_GEN_ERR_3"));
    EXPECT_EQ(alerts[1], msg("XPATH_GEN_ERR_1"));
}

// A translated text holding conversions must come out as it stands, with
// only its first "%s" taking the template path.
TEST_F(ErrorReportTest, TranslatedTemplateAlertIsNeverAFormat)
{
    fmsim::removeFile(session(), xpath_ErrorReportTemplatePath);
    hv_TranslationOn = 1;
    F_AttributeDefsT *cache = &hv_TranslationCache;
    // Adds a translation entry for the general strings table that maps XPATH_GEN_ERR_3 to a text
    // holding extra conversions; the array grows by one, and the new entry is zeroed before it is
    // filled.
    cache->val = (F_AttributeDefT *)F_Realloc(cache->val, (cache->len + 1) * sizeof(F_AttributeDefT), NO_DSE);
    F_AttributeDefT *entry = &cache->val[cache->len++];
    *entry = F_AttributeDefT{};
    entry->name = hv_StrCopy(hv_GENERAL_STRINGS_TABLE);
    hv_StringsInit(&entry->choices, 0, 0);
    hv_StringsPush(&entry->choices, "XPATH_GEN_ERR_3");
    hv_StringsInit(&entry->defValues, 0, 0);
    hv_StringsPush(&entry->defValues, "No template %s (%d%n %s)");
    EXPECT_EQ(xpath_Parse("/a/b[]", 1), XPATH_ERR_EMPTY_PREDICATE);
    std::vector<std::string> alerts = driver().alertTexts();
    ASSERT_EQ(alerts.size(), 2u);
    // Only the first %s became the path, and %d, %n and the second %s stay as written, so the text
    // was never used as a format.
    EXPECT_EQ(alerts[0], std::string("No template ") + xpath_ErrorReportTemplatePath + " (%d%n %s)");
    // The cache is freed and translation turned off so that later tests see untranslated messages
    // again.
    F_ApiDeallocateAttributeDefs(&hv_TranslationCache);
    hv_TranslationCache = F_AttributeDefsT{0, nullptr};
    hv_TranslationOn = 0;
}

TEST_F(ErrorReportTest, ReportWithoutHighestLevelElementAlertsAndWritesNothing)
{
    std::string text = fileText(templateHostPath());
    // Erasing the template's top element leaves a template the report still opens from but cannot
    // write entries into.
    const std::string root = "<element tag=\"XPathErrorReport\"/>";
    size_t at = text.find(root);
    ASSERT_NE(at, std::string::npos);
    text.erase(at, root.size());
    std::ofstream(templateHostPath(), std::ios::binary) << text;
    EXPECT_EQ(xpath_Parse("/a/b[]", 1), XPATH_ERR_EMPTY_PREDICATE);
    F_ObjHandleT doc = openReport();
    ASSERT_NE(doc, 0u);
    // The report exists with nothing in it, and a single alert, GEN_ERR_2, tells of it.
    EXPECT_TRUE(entries(tree(doc)).empty());
    std::vector<std::string> alerts = driver().alertTexts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0], msg("XPATH_GEN_ERR_2"));
}

TEST_F(ErrorReportTest, DumpOfASmallTree)
{
    // The parse puts the expression in the cache, and passing -1 as the number then makes the dump
    // find the sequence by its text.
    IntT seq = xpath_Parse("/a[@b='']", 0);
    ASSERT_TRUE(isSequence(seq));
    session().console.clear();
    xpath_DumpSequence("/a[@b='']", -1);
    // The heading names both the text and the sequence number; each node shows its own number and
    // type, node handlers show their axis and node test, and the empty literal prints as {empty
    // string}.
    std::string want = "\n\nParsed components for: /a[@b=''],  Sequence number '" + std::to_string(seq) +
                       "'\n\n"
                       "|    \n"
                       "|---Type: NODE HANDLERS (2)\n"
                       "|    |    \n"
                       "|    |---Type: NODE HANDLER (3)\n"
                       "|    |    Axis: To root\n"
                       "|    |    Node test: node()\n"
                       "|    |    \n"
                       "|    |---Type: NODE HANDLER (4)\n"
                       "|    |    Axis: To child\n"
                       "|    |    Node test: a\n"
                       "|    |    |    \n"
                       "|    |    |---Type: PREDICATE (5)\n"
                       "|    |    |    Test operator:  =\n"
                       "|    |    |    |    \n"
                       "|    |    |    |---Type: NODE HANDLERS (6)\n"
                       "|    |    |    |    |    \n"
                       "|    |    |    |    |---Type: NODE HANDLER (7)\n"
                       "|    |    |    |    |    Axis: To attribute\n"
                       "|    |    |    |    |    Node test: b\n"
                       "|    |    |    |    \n"
                       "|    |    |    |---Type: LITERAL STRING (8)\n"
                       "|    |    |    |    Return value: {empty string}";
    EXPECT_EQ(session().console, want);
    // A number given needs no cache; the other literal kinds and logic.
    seq = xpath_Parse("/a[b=1 and c!=$p]", 0);
    ASSERT_TRUE(isSequence(seq));
    session().console.clear();
    // Here the text is empty and the number alone finds the sequence.
    xpath_DumpSequence("", seq);
    for (const char *part : {"Predicate logic:  AND\n", "Type: LITERAL INTEGER (", "Return value: 1\n",
                             "Test operator:  !=\n", "(*Parameter detected*)\n"})
        EXPECT_NE(session().console.find(part), std::string::npos) << part << "\n" << session().console;
}

TEST_F(ErrorReportTest, DumpOfADeepTreeCutsItsPrefixes)
{
    std::string expr = "/a";
    // As deep as predicates nest: three levels each, past the prefix room.
    for (int i = 0; i < XPATH_TEXT_SLOTS - 2; ++i)
        expr += "[b";
    for (int i = 0; i < XPATH_TEXT_SLOTS - 2; ++i)
        expr += "]";
    // Parsing must succeed at this depth; the code is printed if it fails.
    IntT seq = xpath_Parse(expr.c_str(), 0);
    ASSERT_TRUE(isSequence(seq)) << seq;
    session().console.clear();
    xpath_DumpSequence(expr.c_str(), seq);
    std::istringstream in(session().console);
    std::string line;
    size_t longestType = 0, longestDetail = 0;
    // The column where "Type:" or "Node test:" starts is the length of that line's prefix, so the
    // largest over the whole dump shows how far prefixes grow before they are cut.
    while (std::getline(in, line)) {
        if (line.find("Type:") != std::string::npos)
            longestType = std::max(longestType, line.find("Type:"));
        if (line.find("Node test:") != std::string::npos)
            longestDetail = std::max(longestDetail, line.find("Node test:"));
    }
    // Whole levels as fit in 255 bytes: 51 of them, or 50 and "|---".
    EXPECT_EQ(longestDetail, size_t(XPATH_DUMP_PREFIX_BYTES - 1));
    EXPECT_EQ(longestType, size_t(XPATH_DUMP_PREFIX_BYTES - 2));
}

} // namespace
} // namespace hvtest
