// engine_test.cpp -- the engine's set-up and limits as start-up leaves
// them, and xpath_Parse with its parse cache.
#include <gtest/gtest.h>

#include <string>

#include "Common/documents/cancel.h"
#include "platform/fapi_client.h"
#include "tests/xpath/xpath_fixture.h"
#include "xpath/parser.h"

namespace {

class Engine : public hvtest::XPathTest {};

TEST_F(Engine, StartUpSetsTheEngineUp)
{
    // Frees the node pool, clears the initialised flag and plants an expression limit of 1, so
    // each check below passes only if the plug-in's start-up sets the value itself.
    xpath_FreeHandlerMemory();
    xpath_EngineInitialised = 0;
    xpath_MaxExprLength = 1;
    driver().attach(F_ClientConnect);   // the plug-in linked into this test
    driver().initialize();
    EXPECT_EQ(xpath_EngineInitialised, 1);
    EXPECT_EQ(xpath_HandlerMemoryLimit, 1000);
    // Start-up sets 512 here, which is not the 255 that xpath_Init falls back to for an
    // out-of-range length in the next test.
    EXPECT_EQ(xpath_MaxExprLength, 512);
    EXPECT_EQ(xpath_MaxMatches, 10000);
    // A nextFree of 1 is the empty pool, the same value the memory-limit check leaves after
    // emptying it.
    EXPECT_EQ(xpath_HandlerMemory.nextFree, 1);
    const std::string folder = session().options().pluginFolder;
    // Both paths are the session's plug-in folder joined to a fixed file name with a backslash.
    EXPECT_EQ(std::string(xpath_ErrorReportTemplatePath), folder + "\\XPath_Error_Report_Template.fm");
    EXPECT_EQ(std::string(xpath_ErrorReportPath), folder + "\\XPath_Error_Report.fm");
}

TEST_F(Engine, LaterInitsChangeOnlyTheLimits)
{
    // The number parsed before the re-init is kept, so the lookup after it can show that the parse
    // cache survived.
    IntT seq = xpath_Parse("//a", 0);
    ASSERT_TRUE(isSequence(seq));
    xpath_Init(100, 1000, 1000);
    EXPECT_EQ(xpath_HandlerMemoryLimit, 100);
    EXPECT_EQ(xpath_MaxExprLength, 1000);
    EXPECT_EQ(xpath_MaxMatches, 1000);
    EXPECT_EQ(xpath_Parse("//a", 0), seq);   // the table was not emptied
    StringT report = xpath_ErrorReportPath;
    // The comparison below is of the StringT pointers themselves, so it shows the path was not
    // formed anew.
    xpath_Init(0, 0, 0);
    EXPECT_EQ(xpath_ErrorReportPath, report);   // nor the paths formed again
    // An out-of-range value falls back to a default: -5 gives a memory limit of 1000, and the
    // zeros give an expression length of 255 and 10000 matches.
    xpath_Init(-5, 0, 0);
    EXPECT_EQ(xpath_HandlerMemoryLimit, 1000);
    EXPECT_EQ(xpath_MaxExprLength, 255);
    EXPECT_EQ(xpath_MaxMatches, 10000);
}

TEST_F(Engine, SameTextSameNumberOtherSpellingNewParse)
{
    // The cache is keyed on the exact text: the same bytes return the same number, while a blank
    // more or less or another kind of quote is a different key and parses anew.
    IntT a = xpath_Parse("a[b = 'x']", 0);
    IntT again = xpath_Parse("a[b = 'x']", 0);
    IntT spaced = xpath_Parse("a[b='x']", 0);
    IntT quoted = xpath_Parse("a[b = \"x\"]", 0);
    ASSERT_TRUE(isSequence(a));
    EXPECT_EQ(again, a);
    EXPECT_NE(spaced, a);
    EXPECT_NE(quoted, a);
    EXPECT_NE(quoted, spaced);
    IntT used = xpath_HandlerMemory.nextFree;
    EXPECT_EQ(xpath_Parse("a[b = 'x']", 0), a);
    EXPECT_EQ(xpath_HandlerMemory.nextFree, used);   // a cache hit makes no node
}

TEST_F(Engine, FailedTextIsParsedAgainEachTime)
{
    IntT used = xpath_HandlerMemory.nextFree;
    EXPECT_EQ(xpath_Parse("a[b = ]", 0), XPATH_ERR_MISSING_LOGICAL_TEST_SECOND_TERM);
    EXPECT_EQ(xpath_HandlerMemory.nextFree, used);   // its nodes were given back
    // Zeroing the counter lets the check below prove the text was read again rather than answered
    // from the cache; the second argument of 1 also asks for the error report.
    xpath_ParseIterations = 0;
    EXPECT_EQ(xpath_Parse("a[b = ]", 1), XPATH_ERR_MISSING_LOGICAL_TEST_SECOND_TERM);
    EXPECT_GT(xpath_ParseIterations, 0);              // read again, not found in the cache
    EXPECT_EQ(xpath_HandlerMemory.nextFree, used);
    EXPECT_EQ(xpath_FindCachedSequence("a[b = ]"), 0);
    // A pre-check failure makes no node at all.
    IntT before = xpath_HandlerMemory.nextFree;
    // Three slashes in a row are refused before any node is made.
    EXPECT_EQ(xpath_Parse("a///b", 1), XPATH_ERR_TOO_MANY_SLASHES);
    EXPECT_EQ(xpath_HandlerMemory.nextFree, before);
    // Neither failure shows an alert, not even those parsed with the report flag set.
    EXPECT_TRUE(driver().alerts().empty());
}

TEST_F(Engine, OperationAbortedFollowsTheLastParse)
{
    hv_OperationAborted = 1;   // a cancel the user confirmed stays
    ASSERT_TRUE(isSequence(xpath_Parse("a", 0)));
    EXPECT_EQ(hv_OperationAborted, 1);
    // A failed parse sets the flag even from 0, while the fresh successful parse above left a set
    // flag as it was.
    hv_OperationAborted = 0;
    EXPECT_EQ(xpath_Parse("a b", 0), XPATH_ERR_BAD_ARG_AFTER_NODE_NAME);
    EXPECT_EQ(hv_OperationAborted, 1);
    xpath_Parse("a", 0);   // a cache hit clears it too
    EXPECT_EQ(hv_OperationAborted, 0);
}

// The last syntax error and its caret tell of the last parse: a parse
// that succeeds, read anew or found in the cache, says there is none.
TEST_F(Engine, ASuccessfulParseClearsTheLastSyntaxError)
{
    // Each row gives the code a parse should leave in xpath_LastSyntaxError and the caret it
    // should leave, -1 when there is no error.
    struct {
        const char *expr;
        IntT code;
        IntT caret;
    } rows[] = {
        {"a///b", XPATH_ERR_TOO_MANY_SLASHES, 1},
        {"a/b", 0, -1},
        {"a b", XPATH_ERR_BAD_ARG_AFTER_NODE_NAME, 2},
        {"a/b", 0, -1},   // the cache's answer
        {"a[b = ]", XPATH_ERR_MISSING_LOGICAL_TEST_SECOND_TERM, 4},
        {"//c[1]", 0, -1},
    };
    // The rows run in order and each success follows a failure, so a stale error or caret left
    // behind would show.
    for (const auto &r : rows) {
        IntT result = xpath_Parse(r.expr, 0);
        EXPECT_EQ(isSequence(result), r.code == 0) << r.expr;
        EXPECT_EQ(xpath_LastSyntaxError, r.code) << r.expr;
        EXPECT_EQ(xpath_LastSyntaxErrorPos, r.caret) << r.expr;
    }
}

TEST_F(Engine, CurlyQuotesAreStraightenedButTheCacheKeyIsTheCallersText)
{
    // The quotes around x are curly ones, written as UTF-8 bytes.
    const char *curly = "a[b = \xE2\x80\x9Cx\xE2\x80\x9D]";
    IntT seq = xpath_Parse(curly, 0);
    ASSERT_TRUE(isSequence(seq));
    EXPECT_STREQ(node(seq).exprText, curly);
    StringT shape = xpath_SequenceShape(seq);
    // The node keeps the caller's bytes, while the shape shows the quotes straightened to the
    // parser's single quotes and both steps spelled with child::.
    EXPECT_STREQ(shape, "child::a[child::b = 'x']");
    hv_StrFree(&shape);
    EXPECT_EQ(xpath_Parse(curly, 0), seq);
    // The straight-quoted spelling parses to the same shape, yet it is another cache key and so
    // gets another number.
    EXPECT_NE(xpath_Parse("a[b = \"x\"]", 0), seq);
}

TEST_F(Engine, ExpressionOfTheMaximumLengthIsAccepted)
{
    // The prefix "a[b = '" is 7 bytes and the closing "']" is 2, so 503 x's make exactly 512; the
    // next string, with 504, is 513 and one over.
    std::string exact = "a[b = '" + std::string(512 - 9, 'x') + "']";
    ASSERT_EQ(exact.size(), 512u);
    EXPECT_TRUE(isSequence(xpath_Parse(exact.c_str(), 0)));
    std::string longer = "a[b = '" + std::string(512 - 8, 'x') + "']";
    EXPECT_EQ(xpath_Parse(longer.c_str(), 0), XPATH_ERR_TOO_DAMNED_LONG);
}

TEST_F(Engine, OptionsTakeOnlyTheirRange)
{
    // Each option is first set in range and then out of range; the out-of-range call is ignored
    // and the first value stays.
    xpath_SetMayOpenDocs(0);
    xpath_SetMayOpenDocs(2);
    EXPECT_EQ(xpath_MayOpenDocs, 0);
    xpath_SetUseAttrDefaults(0);
    xpath_SetUseAttrDefaults(-1);
    EXPECT_EQ(xpath_UseAttrDefaults, 0);
    xpath_SetMaxTextLength(500);
    xpath_SetMaxTextLength(10000);
    xpath_SetMaxTextLength(1);
    EXPECT_EQ(xpath_MaxTextLength, 500);
    EXPECT_EQ(xpath_SetMaxMatches(-3), -3);   // stored unchecked
    EXPECT_EQ(xpath_GetMaxMatches(), -3);
    EXPECT_EQ(xpath_SetHandlerMemoryLimit(7), 7);
    EXPECT_EQ(xpath_GetHandlerMemoryLimit(), 7);
    // Puts the options back so these global settings do not carry into the tests that follow.
    xpath_SetMayOpenDocs(1);
    xpath_SetUseAttrDefaults(1);
    xpath_SetMaxTextLength(255);
    xpath_SetMaxMatches(10000);
}

TEST_F(Engine, MemoryLimitCheckEmptiesOnlyAboveTheLimit)
{
    // With a limit of 10 nodes, the check empties the pool only when the nodes in use go beyond
    // it.
    xpath_SetHandlerMemoryLimit(10);
    IntT seq = xpath_Parse("a/b", 0);
    xpath_CheckHandlerMemoryLimit();
    EXPECT_EQ(xpath_Parse("a/b", 0), seq);   // 5 nodes used: kept
    // Seven steps take the pool past 10, so the check empties all of it and drops every cached
    // sequence, the earlier one included.
    xpath_Parse("a/b/c/d/e/f/g", 0);
    xpath_CheckHandlerMemoryLimit();
    EXPECT_EQ(xpath_HandlerMemory.nextFree, 1);
    EXPECT_FALSE(xpath_IsSequence(seq));
    xpath_SetHandlerMemoryLimit(1000);
}

} // namespace
