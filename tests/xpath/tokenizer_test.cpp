// tokenizer_test.cpp -- the dialect's tokens, the predicate reader and the
// pre-checks with their order and carets.
#include <gtest/gtest.h>

#include <string>

#include "tests/xpath/xpath_fixture.h"
#include "xpath/tokenizer.h"

namespace {

// Each test runs on the fixture's freshly initialised engine, set up with 512-byte expressions and
// torn down again afterwards, so settings changed by one test do not carry into the next.
class Tokenizer : public hvtest::XPathTest {};

TEST_F(Tokenizer, ReadsOneTokenAfterThePreviousOne)
{
    // Each row gives the text, the code of the token read just before it, the code the call must
    // return, and the token text expected, or nullptr when the text is not checked. The same text
    // can read differently by context: "and x" is an operator after a name or starts-with but a
    // name after a slash, a bracket or contains.
    struct { const char *text; IntT prev; IntT code; const char *out; } rows[] = {
        {"//a", XPATH_TOK_START, XPATH_TOK_SLASHSLASH, nullptr},
        {"/a", XPATH_TOK_START, XPATH_TOK_SLASH, nullptr},
        {"../b", XPATH_TOK_START, XPATH_TOK_DOTDOT, nullptr},
        {"CHILD::a", XPATH_TOK_START, XPATH_AXIS_CHILD, nullptr},
        {"descendant-or-self::a", XPATH_TOK_START, XPATH_AXIS_DESCENDANT_OR_SELF, nullptr},
        {"Node()", XPATH_TOK_SLASH, XPATH_TOK_NODE, nullptr},
        {"NOT(a)", XPATH_TOK_LBRACKET, XPATH_TOK_NOT, nullptr},
        {"position()", XPATH_TOK_LBRACKET, XPATH_TOK_POSITION, nullptr},
        {"==", XPATH_TOK_NAME, XPATH_TOK_EQ, nullptr},
        {"<=3", XPATH_TOK_NAME, XPATH_TOK_LE, nullptr},
        {"!=3", XPATH_TOK_NAME, XPATH_TOK_NE, nullptr},
        // "and "/"or " need their blank, and are names after a step start
        {"and x", XPATH_TOK_NAME, XPATH_TOK_AND, nullptr},
        {"OR x", XPATH_TOK_LITERAL, XPATH_TOK_OR, nullptr},
        {"and", XPATH_TOK_NAME, XPATH_TOK_NAME, "and"},
        {"and x", XPATH_TOK_SLASH, XPATH_TOK_NAME, "and"},
        {"and x", XPATH_TOK_LBRACKET, XPATH_TOK_NAME, "and"},
        {"or x", XPATH_TOK_START, XPATH_TOK_NAME, "or"},
        {"or x", XPATH_AXIS_FMPROP, XPATH_TOK_OR, nullptr},
        {"and x", XPATH_TOK_CONTAINS, XPATH_TOK_NAME, "and"},
        {"and x", XPATH_TOK_STARTS_WITH, XPATH_TOK_AND, nullptr},
        // names run to the delimiters: "(", ".", ":" and "-" belong to them
        {"a.b:c(d)", XPATH_TOK_START, XPATH_TOK_NAME, "a.b:c(d"},
        {"5.5]", XPATH_TOK_LBRACKET, XPATH_TOK_NAME, "5.5"},
        {"-7)", XPATH_TOK_LBRACKET, XPATH_TOK_NUMBER, "-7"},
        {"+7", XPATH_TOK_LBRACKET, XPATH_TOK_NAME, "+7"},
        {"!b", XPATH_TOK_NAME, XPATH_ERR_MISSING_NODE_TEST, ""},
        // literals: no escapes; the other quote may appear inside
        {"'abc'd", XPATH_TOK_EQ, XPATH_TOK_LITERAL, "abc"},
        {"\"a'b\"", XPATH_TOK_EQ, XPATH_TOK_LITERAL, "a'b"},
        {"''x'", XPATH_TOK_EQ, XPATH_TOK_LITERAL, ""},
        {"'ab", XPATH_TOK_EQ, XPATH_ERR_UNTERMINATED_STRING_LITERAL, "ab"},
        {"'C:/x'", XPATH_AXIS_FMFILE, XPATH_TOK_NAME, "\"C:/x\""},
        {"'C:/x'", XPATH_AXIS_FMCHAP, XPATH_TOK_LITERAL, "C:/x"},
        // a parameter is a value only where a value may stand
        {"$v]", XPATH_TOK_LBRACKET, XPATH_TOK_NUMBER, "$v"},
        {"$v)", XPATH_TOK_CONTAINS, XPATH_TOK_NUMBER, "$v"},
        {"$v)", XPATH_TOK_NOT, XPATH_TOK_NAME, "$v"},
        {"$v", XPATH_TOK_SLASH, XPATH_TOK_NAME, "$v"},
    };
    // A failing row is reported with its text through SCOPED_TRACE, and the loop goes on to the
    // next row.
    for (const auto &r : rows) {
        SCOPED_TRACE(r.text);
        // out starts null on every row, so a call that leaves it alone cannot hand on a string
        // from the row before.
        StringT out = nullptr;
        EXPECT_EQ(xpath_NextToken(r.text, r.prev, &out), r.code);
        if (r.out) {
            // ASSERT_NE ends the whole test at the first row that gives no text where text is
            // expected, so EXPECT_STREQ never reads a null pointer.
            ASSERT_NE(out, nullptr);
            EXPECT_STREQ(out, r.out);
        }
        // The token text is released on every row, whether or not it was compared.
        hv_StrFree(&out);
    }
}

TEST_F(Tokenizer, ReadsPredicatesWithLiteralsMasked)
{
    // length is xpath_PredicateLength after the call and covers both brackets. "[b]c" gives 3 for
    // "[b]", and "[a[b]]x" gives 6 because the inner pair nests. Both error rows give 0, and only
    // the text without an opening bracket gives "Error!".
    struct { const char *text; IntT code; const char *out; IntT length; } rows[] = {
        {"[b]c", 0, "b", 3},
        {"[a[b]]x", 0, "a[b]", 6},
        {"[b=']']", 0, "b=']'", 7},
        {"[b='[']/c", 0, "b='['", 7},
        {"[]", 0, "", 2},
        {"[b", XPATH_ERR_NO_TERM_BRACKET_FOR_SUBEXP, "", 0},
        {"[b=']'", XPATH_ERR_NO_TERM_BRACKET_FOR_SUBEXP, "", 0},
        {"b]", XPATH_ERR_CRITICAL_ERROR_EXTRACTING_PREDICATE, "Error!", 0},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.text);
        StringT out = nullptr;
        EXPECT_EQ(xpath_ReadPredicate(r.text, &out), r.code);
        // Every row expects a string, including the error rows, so each call must leave out set.
        EXPECT_STREQ(out, r.out);
        EXPECT_EQ(xpath_PredicateLength, r.length);
        hv_StrFree(&out);
    }
}

TEST_F(Tokenizer, PrechecksInOrderWithTheirCarets)
{
    // limit is exactly the fixture's 512-byte setting, and over is one byte past it.
    std::string limit(512, 'a'), over(513, 'a');
    // caret is xpath_LastSyntaxErrorPos after the check, and -1 where the code sets none. The rows
    // fix the order of the checks as well as the codes. In "a[]\\", the backslash is reported
    // before the empty brackets, and in "a(b]", the parentheses are reported before the brackets.
    struct { std::string expr; IntT code; IntT caret; } rows[] = {
        {limit, 0, -1},
        {over, 50151, 1},
        {"a[contains(b]", 50169, 10},
        {"a)b", 50169, 1},
        {"a[b", 50115, 1},
        {"a]", 50115, 1},
        {"a[b=']'", 50115, 1},          // the masked "]" does not close
        {"a///b", 50170, 1},
        {"/", 50152, 0},
        {" /", 0, -1},
        {"a[position(1)]", 50122, 2},
        {"a[contains()]", 50122, 2},
        {"a[foo(x)]", 50122, 2},
        {"a[(x)]", 50122, 2},
        {"a[(.)]", 50122, 2},             // a bare "(" is a function without a name
        {"(//x)[1]", 50122, 0},
        {"(a)", 50122, 0},
        {"(a)b", 0, -1},                  // begins the text: left to the parser (50175)
        {"a/Node()", 50122, 2},          // function names are exact
        {"Contains(a)", 50122, 0},       // begins the text, but ends with a delimiter
        {"foo(x)y", 0, -1},              // begins the text: left to the parser
        {"a[contains(b, x)][last(1)]", 50122, 18},   // the rightmost offender
        {"CHILD::a", 50156, 0},
        {"child ::a", 50156, 6},
        {"a/chld::b[x]", 50156, 2},
        {"\\a", 50137, -1},
        {"a\\b", 50137, 0},
        {"a[b='\\x']", 0, -1},           // inside a literal
        {"a[]", 50109, 0},
        {"a[ ]", 50109, 0},
        {"a[b='[]']", 0, -1},
        {"a[]\\", 50137, 2},             // backslash is checked before empty brackets
        {"CHILD::a[]", 50156, 0},
        {"a(b]", 50169, 1},              // parentheses before brackets
        {"//a[@b = 'c']", 0, -1},
    };
    for (const auto &r : rows) {
        // Long expressions are traced by their size, so the 512- and 513-byte rows do not fill the
        // output.
        SCOPED_TRACE(r.expr.size() > 40 ? std::to_string(r.expr.size()) + " bytes" : r.expr);
        // The caret is reset before each row, so a row that sets none shows -1 rather than the
        // caret of the row before.
        xpath_LastSyntaxErrorPos = -1;
        EXPECT_EQ(xpath_PrecheckExpression(r.expr.c_str(), 0), r.code);
        EXPECT_EQ(xpath_LastSyntaxErrorPos, r.caret);
    }
}

TEST_F(Tokenizer, LengthCapHoldsWhateverTheSetting)
{
    // The limit is raised far past the cap, yet the cap constant still decides: a text of cap
    // length passes, and one byte more is refused.
    xpath_SetMaxExprLength(20000);
    std::string atCap(XPATH_EXPR_LENGTH_CAP, 'a'), past(XPATH_EXPR_LENGTH_CAP + 1, 'a');
    EXPECT_EQ(xpath_PrecheckExpression(atCap.c_str(), 0), 0);
    EXPECT_EQ(xpath_PrecheckExpression(past.c_str(), 0), XPATH_ERR_TOO_DAMNED_LONG);
}

TEST_F(Tokenizer, AxisCheckCoversLongTexts)
{
    // The limit is raised above the text's 1508 bytes so that the axis check itself is reached.
    // The result 1501 is the offset of "chld": 1500 letters, then the slash at offset 1500.
    xpath_SetMaxExprLength(3000);
    std::string text = std::string(1500, 'a') + "/chld::b";
    EXPECT_EQ(xpath_CheckAxes(text.c_str()), 1501);
}

TEST_F(Tokenizer, OlderFunctionCheck)
{
    // The result is -1 when no function offends, and otherwise a position in the text as the rows
    // give it. Unlike the precheck, "foo(x)y" is reported here with 1.
    struct { const char *text; IntT result; } rows[] = {
        {"a[contains(b, c)]", -1},
        {"a[foo(x)]", 3},
        {"foo(x)y", 1},           // no exception for a leading name
        {"a[last(", 7},           // ends with "("
        {"a[not()]", 3},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.text);
        EXPECT_EQ(xpath_CheckFunctionsOld(r.text), r.result);
    }
}

} // namespace
