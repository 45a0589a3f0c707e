// parser_test.cpp -- what the parser builds for each kind of expression,
// the error code and caret of every way an expression can fail, and that
// every parse ends.
#include <gtest/gtest.h>

#include <string>

#include "Common/documents/cancel.h"
#include "Common/documents/element_walk.h"
#include "tests/xpath/xpath_fixture.h"
#include "xpath/parser.h"
#include "xpath/tokenizer.h"
#include "Common/text/library_state.h"

namespace {

class Parser : public hvtest::XPathTest {};

TEST_F(Parser, BuildsTheTreeOfEachKindOfExpression)
{
    struct { const char *expr; const char *shape; } rows[] = {
        // paths and abbreviations
        {"/a/b", "root::node()/child::a/child::b"},
        {"a/b", "child::a/child::b"},
        {"//a", "root::node()/descendant-or-self::a"},
        {"b//b", "child::b/descendant-or-self::b"},
        {"/child::a", "root::node()/child::a"},          // the axis replaces the child axis
        {"/@x", "root::node()/attribute::x"},
        {"self::.", "self::node()"},
        {"parent::..", "parent::node()"},
        {"..", "parent::node()"},
        {"a[b]/..", "child::a[child::b]/parent::node()"},
        {"@*", "attribute::*"},
        {"x/text()", "child::x/child::text()"},
        {"/*/Body[2]", "root::node()/child::*/child::Body[2 = position()]"},
        {"descendant-or-self::tgroup", "descendant-or-self::tgroup"},
        {"a/ancestor-or-self::*[1]", "child::a/ancestor-or-self::*[1 = position()]"},
        {"flow-any::Main/b", "flow-any::Main/child::b"},
        {"fmbook::*/fmcomp::x", "fmbook::*/fmcomp::x"},
        {"child::a/node()", "child::a/child::node()"},
        // predicates, and/or
        {"a[b][c]", "child::a[child::b]&[child::c]"},
        {"a[x and y]", "child::a[child::x]&[child::y]"},
        {"a[b or c]", "child::a[child::b]|[child::c]"},
        {"a[b[c[d]]]", "child::a[child::b[child::c[child::d]]]"},
        {"a[b/@x and c/d]", "child::a[child::b/attribute::x]&[child::c/child::d]"},
        {"a[@x != 'y' or @z >= 3]", "child::a[attribute::x != 'y']|[attribute::z >= 3]"},
        {"a[b == 'x']", "child::a[child::b = 'x']"},
        {"a[1 = 2]", "child::a[1 = 2]"},
        {"a[. = 'x' or . = 'y']", "child::a[self::node() = 'x']|[self::node() = 'y']"},
        // implied operands
        {"a[2]", "child::a[2 = position()]"},
        {"a['5']", "child::a[5 = position()]"},           // a decimal literal is an integer
        {"a[last()]", "child::a[last() = position()]"},
        {"a[position()]", "child::a[position() = position()]"},
        {"a[$x]", "child::a['$x']"},
        {"a['']", "child::a['']"},
        // functions
        {"a[contains(b, 'x')]", "child::a[contains(child::b, 'x') = 'true']"},
        {"a[not(b)]", "child::a[not(child::b) = 'true']"},
        {"a[contains(b, c) = 'x']", "child::a[contains(child::b, child::c) = 'x']"},
        {"a[not(contains(b, 'x'))]", "child::a[not(contains(child::b, 'x')) = 'true']"},
        {"a[contains-ci(., \"X\")][starts-with(@id, 'p')]",
         "child::a[contains-ci(self::node(), 'X') = 'true']&[starts-with(attribute::id, 'p') = 'true']"},
        {"a[starts-with-ci(b,c)]", "child::a[starts-with-ci(child::b, child::c) = 'true']"},
        {"/topic[contains(title, 'Commands')]/topic[1]/title",
         "root::node()/child::topic[contains(child::title, 'Commands') = 'true']"
         "/child::topic[1 = position()]/child::title"},
        // top-level comparisons
        {"a/b = 'x'", "child::a/child::b[self::node() = 'x']"},
        {"a/fmprop::PgfTag = 'Body'", "child::a/fmprop::PgfTag[fmprop::PgfTag{fm 2} = 'Body']{fm 2}"},
        {"fmprop::pgftag = 'x'", "fmprop::pgftag[fmprop::pgftag{fm 2} = 'x']{fm 2}"},
        {"a[fmprop::TblTag = 'x']", "child::a[fmprop::TblTag{fm 3} = 'x']"},
        {"a[@x='y']/fmprop::PgfTag", "child::a[attribute::x = 'y']/fmprop::PgfTag{fm 2}"},
        // files
        {"fmfile::'C:/docs/ch1.fm'", "fmfile::C:\\docs\\ch1.fm"},
        {"fmfile::\"a/b\"/c", "fmfile::a\\b/child::c"},
        // brackets inside literals do not count
        {"a[b='[']", "child::a[child::b = '[']"},
        {"a[b=']']", "child::a[child::b = ']']"},
        {"a[b='x]']/c", "child::a[child::b = 'x]']/child::c"},
        // an absolute path after an operator, "," or "(" is read as relative
        {"a[contains(/b, 'x')]", "child::a[contains(child::b, 'x') = 'true']"},
        {"a[b = /c]", "child::a[child::b = child::c]"},
        {"a[/b]", "child::a[root::node()/child::b]"},
        {"a[b or //c]", "child::a[child::b]|[root::node()/descendant-or-self::c]"},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.expr);
        EXPECT_EQ(parsed(r.expr), r.shape);
    }
}

TEST_F(Parser, EachErrorHasItsCodeAndCaret)
{
    struct { const char *expr; IntT code; IntT caret; } rows[] = {
        {"a/ b", 50105, 2},                    // no blank after "/"
        {"a[  ]", 50109, 0},                   // blanks only: caret before the "["
        {"fmprop::Foo", 50123, 8},
        {"fmprop::*", 50123, 8},               // no property to read
        {"fmprop::node()", 50123, 8},
        {"fmprop::text()", 50123, 8},
        {"a[fmprop::* = 'x']", 50123, 10},
        {"a[b or c][d]", 50128, 9},
        {"a[b and c or d]", 50128, 10},
        {"a[b][c or d]", 50128, 7},
        {"child:: a", 50129, 7},               // no blank after "::"
        {"//@x", 50129, 2},
        {"@/x", 50129, 1},                     // would drop the pending attribute axis
        {"child::/x", 50129, 7},
        {"@x/y", 50130, 2},
        {"fmprop::PgfTag/x", 50131, 14},
        {"self::..", 50132, 6},
        {"//.", 50132, 2},
        {"@.", 50132, 1},
        {"a/'b", 50141, 2},
        {"a!b", 50143, 1},
        {"", 50143, 0},
        {"  ", 50143, 0},
        {"a/", 50143, 1},
        {"a//", 50143, 1},
        {"@", 50143, 0},
        {"child::", 50143, 0},
        {"a/@", 50143, 2},
        {"a[b]/", 50143, 4},
        {"a[/]", 50143, 2},
        {"[  ]", 50143, 0},                    // a predicate needs a step with a node test
        {"fmfile::''/a", 50143, 8},            // not child::a: the empty file name is refused
        {"fmfile::\"\"", 50143, 8},
        {"a/fmfile::''", 50143, 10},
        {"a[b = ]", 50150, 4},
        {"a/b = ", 50150, 4},
        {"a[b and ]", 50150, 4},
        {"a[contains(b)]", 50150, 12},         // a two-argument function given one
        {"a and b", 50153, 2},
        {"a and b or a/b = 'x' and c", 50153, 2},
        {"a = 'x' and b", 50153, 8},
        {"a[b] = c", 50154, 5},                // an operator after a top-level predicate
        {"= 'x'", 50154, 0},
        {"a b", 50157, 2},
        {"a/node()b", 50157, 8},               // node() ends its step like a name
        {"a[= b]", 50158, 2},
        {"a[b and and c]", 50158, 8},
        {"a[b and [c]]", 50158, 8},
        {"a[not( )]", 50158, 7},
        {"a[contains(b, )]", 50158, 14},
        {"a[b]'x'", 50159, 4},
        {"a[b = = c]", 50160, 6},
        {"a[b = and c]", 50160, 6},
        {"'x'", 50161, 0},
        {"a[b = c = d]", 50162, 8},
        {"a['x' b]", 50163, 6},
        {"position()", 50164, 0},
        {"contains(a, b)", 50164, 0},
        {"a[contains(b, c, d)]", 50166, 15},
        {"a[b, c]", 50167, 3},
        {"foo(x)y", 50168, 5},
        {"a[contains(b, c][d)]", 50169, 15},   // an argument left open at the "]"
        {"a[contains(b = c, d)]", 50171, 13},
        {"a[last() b]", 50172, 9},
        {"a[not(b, c)]", 50174, 7},
        {"(a)b", 50175, 0},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.expr);
        EXPECT_EQ(parsed(r.expr), "error " + std::to_string(r.code) + " at " + std::to_string(r.caret));
        EXPECT_EQ(xpath_LastSyntaxError, r.code);
        EXPECT_EQ(hv_OperationAborted, 1);
    }
    EXPECT_TRUE(driver().alerts().empty());   // syntax errors are codes, never alerts
}

TEST_F(Parser, TwentyNestedPredicatesAreTooDeep)
{
    std::string nineteen, twenty;
    for (int i = 0; i < 19; ++i)
        nineteen += "a[";
    nineteen += "b" + std::string(19, ']');
    EXPECT_TRUE(isSequence(xpath_Parse(nineteen.c_str(), 0)));
    for (int i = 0; i < 20; ++i)
        twenty += "a[";
    twenty += "b" + std::string(20, ']');
    EXPECT_EQ(parsed(twenty), "error 50155 at 39");   // the twentieth "["
}

TEST_F(Parser, SetsTheNodeFieldsTheEvaluatorReads)
{
    IntT seq = xpath_Parse("a[@x = $v][''][b]/$tag", 0);
    ASSERT_TRUE(isSequence(seq));
    xpath_Node &s = node(seq);
    EXPECT_STREQ(s.exprText, "a[@x = $v][''][b]/$tag");
    ASSERT_EQ(s.historyElems.len, 1u);
    EXPECT_EQ(s.historyElems.val[0], 0);
    EXPECT_EQ(s.historyDocs.len, 1u);
    EXPECT_EQ(s.contextElem, 0u);   // never searched: not a rewound state

    IntT path = s.firstChild;
    EXPECT_EQ(node(path).fmPropCode, -1);
    IntT a = node(path).firstChild;
    EXPECT_EQ(node(a).predLogic, UIntT(XPATH_LOGIC_AND));
    EXPECT_EQ(node(a).predicateOpen, 0);
    IntT first = node(a).firstChild;
    EXPECT_EQ(node(first).testOperator, UIntT(XPATH_TOK_EQ));
    IntT v = node(first).lastChild;
    EXPECT_EQ(node(v).type, UIntT(XPATH_LITERAL_STRING));
    EXPECT_STREQ(node(v).paramName, "$v");
    IntT empty = node(node(first).nextSibling).firstChild;
    EXPECT_STREQ(node(empty).value, hv_ERROR_STRING);
    IntT tag = node(path).lastChild;
    EXPECT_STREQ(node(tag).nodeTest, "$tag");
    EXPECT_STREQ(node(tag).paramName, "$tag");
    EXPECT_STREQ(node(a).paramName, "");

    StringT none = xpath_SequenceShape(path);   // not a sequence
    EXPECT_STREQ(none, "");
    hv_StrFree(&none);
}

// The dialect's own readings, where XPath 1.0 would read otherwise: no
// unions, no arithmetic and no decimals (those texts are names), and a
// quoted text that begins with "$" is a parameter as much as a bare one.
TEST_F(Parser, ReadsSomeTextsOtherwiseThanXPath10)
{
    struct { const char *expr; const char *shape; } rows[] = {
        {"a|b", "child::a|b"},
        {"a[b+1]", "child::a[child::b+1]"},
        {"a[1.5]", "child::a[child::1.5]"},
        {"a[b = 1.5]", "child::a[child::b = child::1.5]"},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.expr);
        EXPECT_EQ(parsed(r.expr), r.shape);
    }
    IntT seq = xpath_Parse("a[@x = '$v']", 0);
    ASSERT_TRUE(isSequence(seq));
    IntT pred = node(node(node(seq).firstChild).firstChild).firstChild;
    EXPECT_STREQ(node(node(pred).lastChild).paramName, "$v");
}

TEST_F(Parser, SavesAndRestoresTheWalkDirection)
{
    hv_ElemWalkState.stepCode = hv_WALK_NEXT;
    ASSERT_TRUE(isSequence(xpath_Parse("a[b[c]]/d[2]", 0)));
    EXPECT_EQ(hv_ElemWalkState.stepCode, hv_WALK_NEXT);
}

// Expressions that a plain reading of the grammar could loop on, or that
// reach deep: each ends on its own, far inside the loop guard.
TEST_F(Parser, EveryParseEndsWithinTheGuard)
{
    std::string deep;
    for (int i = 0; i < 25; ++i)
        deep += "a[";
    deep += "b" + std::string(25, ']');
    const std::string rows[] = {
        "a and b", "a or b", "a and b or a/b = 'x' and c", "a[b] = c", "a[b] and c", deep,
        "a[b and ]", "[  ]", "a[not( )]", "a[b[c]] or d", "a/b = 'x' = 'y'",
    };
    for (const auto &expr : rows) {
        SCOPED_TRACE(expr);
        IntT r = xpath_Parse(expr.c_str(), 0);
        EXPECT_GE(r, XPATH_FIRST_ERROR_CODE);
        EXPECT_LE(xpath_ParseIterations, (IntT)expr.size() + 1);
    }
    EXPECT_TRUE(driver().alerts().empty());
}

TEST_F(Parser, LoopGuardAlertsAndGivesZero)
{
    // Only reachable with a maximum length far above the plug-in's 512.
    xpath_SetMaxExprLength(5000);
    std::string many = "a";
    for (int i = 0; i < 1100; ++i)
        many += "/a";
    IntT used = xpath_HandlerMemory.nextFree;
    EXPECT_EQ(xpath_Parse(many.c_str(), 0), 0);
    EXPECT_EQ(xpath_ParseIterations, XPATH_PARSE_GUARD + 1);
    ASSERT_EQ(driver().alerts().size(), 1u);
    EXPECT_EQ(driver().alerts()[0].text, XPATH_PARSER_LOOP_MESSAGE);
    EXPECT_EQ(xpath_HandlerMemory.nextFree, used);   // the nodes made are given back
    EXPECT_EQ(xpath_FindCachedSequence(many.c_str()), 0);
}

// A failed text leaves nothing behind, wherever it fails: deep inside
// predicates, after many steps, or in the post-pass.
TEST_F(Parser, AFailedParseGivesBackItsNodes)
{
    IntT kept = xpath_Parse("a[b]/c", 0);
    ASSERT_TRUE(isSequence(kept));
    const char *rows[] = {
        "a b", "a/b/c/d/e/f g", "a[b[c[d[e = = f]]]]", "a[contains(b, c, d)]", "x[1]/y[last()] 'z'",
        "fmfile::''/a", "a[b] = c",
    };
    for (const char *expr : rows) {
        SCOPED_TRACE(expr);
        IntT used = xpath_HandlerMemory.nextFree;
        EXPECT_GE(xpath_Parse(expr, 0), XPATH_FIRST_ERROR_CODE);
        EXPECT_EQ(xpath_HandlerMemory.nextFree, used);
    }
    EXPECT_EQ(xpath_Parse("a[b]/c", 0), kept);
    EXPECT_EQ(parsed("a[b]/c/d"), "child::a[child::b]/child::c/child::d");
}

// Each failed text used to keep its nodes: after some 12,500 of them every
// new text failed with 50165.
TEST_F(Parser, FailedTextsNeverFillTheTable)
{
    for (int i = 0; i < 20000; ++i) {
        std::string bad = "a/b" + std::to_string(i) + " c";
        ASSERT_EQ(xpath_Parse(bad.c_str(), 0), XPATH_ERR_BAD_ARG_AFTER_NODE_NAME) << bad;
    }
    EXPECT_TRUE(isSequence(xpath_Parse("a/b/c", 0)));
    EXPECT_LT(xpath_HandlerMemory.allocated, 2 * XPATH_GROW_STEP);
}

TEST_F(Parser, AFullNodeTableFailsTheParseCleanly)
{
    IntT kept = xpath_Parse("x", 0);
    ASSERT_TRUE(isSequence(kept));
    IntT top = xpath_AddChildNode(0, XPATH_SEQUENCE, XPATH_AS_LAST_CHILD);
    while (xpath_HandlerMemory.nextFree < XPATH_MAX_NODES - 6)
        ASSERT_NE(xpath_AddChildNode(top, XPATH_TERM, XPATH_AS_LAST_CHILD), 0);
    EXPECT_EQ(parsed("a/b/c/d/e/f"), "error 50165 at 7");   // six nodes were left
    EXPECT_EQ(hv_OperationAborted, 1);
    // The failed parse gave its nodes back: a text that fits still parses.
    EXPECT_TRUE(isSequence(xpath_Parse("b", 0)));
    EXPECT_EQ(xpath_Parse("c/d", 0), XPATH_ERR_HANDLER_MEMORY_FULL);
    EXPECT_EQ(xpath_Parse("x", 0), kept);   // numbers handed out stay good
    EXPECT_EQ(xpath_HandlerMemory.allocated, XPATH_MAX_NODES);
}

} // namespace
