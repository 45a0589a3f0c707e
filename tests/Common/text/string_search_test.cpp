// string_search_test.cpp -- searching and splitting texts: the edges of
// each search, the loop guards at their limits, and the split rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/text/library_state.h"
#include "Common/text/lists.h"
#include "Common/text/string_lists.h"
#include "Common/text/string_search.h"
#include "Common/text/strings.h"
#include "tests/support/list_helpers.h"
#include "tests/support/sim_test.h"

namespace {

using hvtest::V;

// Copies a returned text and frees it, showing NULL as "<null>".
std::string take(StringT s)
{
    std::string out = s ? s : "<null>";
    hv_StrFree(&s);
    return out;
}

// The holder's text, released (the holder is left NULL).
std::string takeFrom(StringT *holder)
{
    std::string out = *holder ? *holder : "<null>";
    hv_StrFree(holder);
    return out;
}

TEST(StringSearch, ForwardAndBackward)
{
    // A negative start is clamped to 0. An empty find returns the start while it is within the
    // length, so 6 works and 7 gives -1. A NULL text with an empty find gives 0.
    struct { const char *text, *find; int from, exact, fwd; } rows[] = {
        {"abcabc", "bc", 2, 1, 4}, {"abcabc", "bc", -5, 1, 1}, {"abcabc", "", 3, 1, 3},
        {"abcabc", "", 6, 1, 6}, {"abcabc", "", 7, 1, -1}, {"abcabc", "BC", 0, 1, -1},
        {"abcabc", "BC", 0, 0, 1}, {nullptr, "", 0, 1, 0}, {"ab", "abc", 0, 1, -1},
    };
    for (const auto &r : rows)
        EXPECT_EQ(hv_StrIndexOf(r.text, r.find, r.from, r.exact), r.fwd) << r.text << "/" << r.find;

    // A match counts when it starts at or before limit, so limit 3 finds bc at 1 and limit 4 finds
    // bc at 4. A limit of 0 takes the whole text.
    struct { const char *text, *find; int limit, exact, back; } back[] = {
        {"abcabc", "bc", 3, 1, 1}, {"abcabc", "bc", 0, 1, 4}, {"abcabc", "bc", 4, 1, 4},
        {"aaaa", "aa", 0, 1, 2}, {"abc", "x", 0, 1, -1}, {"ABCabc", "abc", 0, 0, 3},
    };
    for (const auto &r : back)
        EXPECT_EQ(hv_StrRIndexOf(r.text, r.find, r.limit, r.exact), r.back) << r.text << "/" << r.find;
}

class BackwardGuard : public hvtest::SimTest {};

TEST_F(BackwardGuard, AlertsPastTenThousandAndOneOccurrences)
{
    // 10,001 a's hold 10,001 one-byte occurrences, and the last of them, at 10,000, is still
    // found. One more trips the guard, which returns -1 and raises a single alert.
    std::string within(10001, 'a'), beyond(10002, 'a');
    EXPECT_EQ(hv_StrRIndexOf(within.c_str(), "a", 0, 1), 10000);
    EXPECT_TRUE(driver().alerts().empty());
    EXPECT_EQ(hv_StrRIndexOf(beyond.c_str(), "a", 0, 1), -1);
    ASSERT_EQ(driver().alerts().size(), 1u);
    EXPECT_EQ(driver().alerts()[0].text,
              "Endless loop in hv_StrRIndexOf! This is a critical error. Please contact Tarnhollow.");
    EXPECT_EQ(driver().alerts()[0].type, FF_ALERT_CONTINUE_WARN);
}

TEST(StringSearch, PrefixesAndSuffixesMatchWithCaseAsAsked)
{
    // An empty or error-string prefix does not match.
    EXPECT_EQ(hv_StrStartsWith("abc", "", 1), 0);
    EXPECT_EQ(hv_StrStartsWith("", "a", 1), 0);
    EXPECT_EQ(hv_StrStartsWith("abc", hv_ERROR_STRING, 1), 0);
    EXPECT_EQ(hv_StrStartsWith("abc", "AB", 0), 1);
    EXPECT_EQ(hv_StrStartsWith("abc", "AB", 1), 0);
    EXPECT_EQ(hv_StrStartsWith("ab", "abc", 1), 0);
    EXPECT_EQ(hv_StrEndsWith("file.FM", ".fm", 0), 1);
    EXPECT_EQ(hv_StrEndsWith("file.FM", ".fm", 1), 0);
    EXPECT_EQ(hv_StrEndsWith("fm", ".fm", 0), 0);
    EXPECT_EQ(hv_StrEndsWith(nullptr, "x", 0), 0);
    // An empty or NULL affix counts as a match. A text shorter than the affix does not.
    EXPECT_EQ(hv_StrStartsAndEndsWith("abc", ""), 1);
    EXPECT_EQ(hv_StrStartsAndEndsWith(nullptr, nullptr), 1);
    EXPECT_EQ(hv_StrStartsAndEndsWith("'x'", "'"), 1);
    EXPECT_EQ(hv_StrStartsAndEndsWith("'x", "'"), 0);
    EXPECT_EQ(hv_StrStartsAndEndsWith("a", "ab"), 0);
}

TEST(StringSearch, FindAllWithoutOverlap)
{
    struct { const char *text, *find; std::vector<int> at; } rows[] = {
        {"aaaa", "aa", {0, 2}}, {"abcab", "ab", {0, 3}}, {"abc", "x", {}}, {"abc", "", {}},
        {"aAa", "a", {0, 2}},
    };
    for (const auto &r : rows) {
        // Matches do not overlap, so "aaaa" yields 0 and 2. The row with "aAa" shows that case
        // must match here. The list is allocated even when it is empty.
        F_IntsT l = hv_StrFindAll(r.text, r.find, 0);
        EXPECT_NE(l.val, nullptr);
        EXPECT_EQ(hvtest::items(l), r.at) << r.text << "/" << r.find;
        hv_IntsFree(&l);
    }
}

TEST(StringSearch, IsIntegerTakesPlainDecimalsThatFitThirtyTwoBits)
{
    // Rows show an optional minus, digits only and the 32-bit range. "-0", a plus sign, spaces, a
    // decimal point and eleven zeros are all rejected.
    struct { const char *text; int integer; } rows[] = {
        {"7", 1}, {"-7", 1}, {"007", 1}, {"-007", 1}, {"0", 1}, {"0000000000", 1},
        {"2147483647", 1}, {"-2147483648", 1}, {"999999999", 1}, {"-000999999999", 1}, {"1000000000", 1},
        {"-0", 0}, {"00000000000", 0}, {"+7", 0}, {"7.0", 0}, {" 7", 0}, {"7 ", 0}, {"--7", 0},
        {"-", 0}, {"", 0}, {nullptr, 0}, {"2147483648", 0}, {"-2147483649", 0},
        {"99999999999999999999", 0}, {"7a", 0}, {"1-2", 0}, {"t3", 0}, {".5", 0}, {"x-1", 0},
    };
    for (const auto &r : rows)
        EXPECT_EQ(hv_StrIsInteger(r.text), r.integer) << (r.text ? r.text : "<null>");
}

TEST(StringSearch, StartsWithVowelInEitherCase)
{
    EXPECT_EQ(hv_StrStartsWithVowel("Element"), 1);
    EXPECT_EQ(hv_StrStartsWithVowel("user"), 1);
    EXPECT_EQ(hv_StrStartsWithVowel("table"), 0);
    EXPECT_EQ(hv_StrStartsWithVowel(""), 0);
    EXPECT_EQ(hv_StrStartsWithVowel(nullptr), 0);
}

TEST(StringSearch, NthDigitCountsFromTheLeftAndIsMinusOneOutsideTheNumber)
{
    // Positions count from 1 at the leftmost digit. Position 0, a position past the last digit, 0
    // and negative numbers all give -1.
    struct { int number, position, digit; } rows[] = {
        {4567, 2, 5}, {4567, 1, 4}, {4567, 4, 7}, {4567, 5, -1}, {0, 1, -1}, {-45, 1, -1},
        {9, 0, -1}, {10, 2, 0},
    };
    for (const auto &r : rows)
        EXPECT_EQ(hv_IntNthDigit(r.number, r.position), r.digit) << r.number << "@" << r.position;
}

TEST(StringSearch, ClausesAreTerminated)
{
    // -1 means every opener is closed. Otherwise the result is where the fault lies: the first
    // unclosed opener (1 in "a[b[c]d") or a stray closer (3 in "[a]]"). When opener and closer are
    // the same quote, as in "'a''b", the third quote at 3 opens a literal that never closes.
    struct { const char *text, *open, *close; int result; } rows[] = {
        {"a[b[c]d", "[", "]", 1}, {"a]b", "[", "]", 1}, {"a'b'c", "'", "'", -1}, {"a'b", "'", "'", 1},
        {"", "[", "]", -1}, {"[a][b]", "[", "]", -1}, {"[a]]", "[", "]", 3}, {"x(y(z))", "(", ")", -1},
        {"'a''b", "'", "'", 3}, {"abc", "", "]", -1},
    };
    for (const auto &r : rows)
        EXPECT_EQ(hv_StrClausesAreTerminated(r.text, r.open, r.close), r.result) << r.text;
}

class ClauseGuard : public hvtest::SimTest {};

TEST_F(ClauseGuard, TenThousandDelimitersPassTheNextOneAlerts)
{
    std::string pairs;
    // 5,000 pairs make 10,000 delimiters, which is the limit without an alert.
    for (int i = 0; i < 5000; ++i)
        pairs += "[]";
    EXPECT_EQ(hv_StrClausesAreTerminated(pairs.c_str(), "[", "]"), -1);
    EXPECT_TRUE(driver().alerts().empty());

    // One opener more: the scan stops before it and judges what it saw.
    std::string more = pairs + "[";
    EXPECT_EQ(hv_StrClausesAreTerminated(more.c_str(), "[", "]"), -1);
    ASSERT_EQ(driver().alerts().size(), 1u);
    EXPECT_EQ(driver().alerts()[0].text,
              "Tarnhollow plugin error:\n\nEndless loop in hv_StrClausesAreTerminated()... "
              "This is critical error, please contact Tarnhollow");
    // The guard counts delimiters, not bytes, so 10,002 bytes holding two of them raise no further
    // alert.
    std::string open = "[" + std::string(10000, '(') + "]";   // 10,002 bytes: 2 delimiters
    EXPECT_EQ(hv_StrClausesAreTerminated(open.c_str(), "[", "]"), -1);
    EXPECT_EQ(driver().alerts().size(), 1u);
}

TEST(StringSearch, Substring)
{
    // The range is half-open, and an end past the length is clamped. A negative start, an end
    // before start, or equal ends give "".
    struct { int start, end; const char *out; } rows[] = {
        {2, 99, "cdef"}, {6, 8, ""}, {0, 3, "abc"}, {-1, 3, ""}, {2, -1, ""}, {3, 2, ""}, {2, 2, ""},
        {5, 6, "f"},
    };
    for (const auto &r : rows)
        EXPECT_EQ(take(hv_StrSubstring("abcdef", r.start, r.end)), r.out) << r.start << "," << r.end;
    EXPECT_EQ(take(hv_StrSubstring(nullptr, 0, 1)), "");
}

TEST(StringSearch, BalancedTakesTheTextInsideTheOpeningPair)
{
    // The text must begin with the opener. The result is 1 and the inside of that first pair, with
    // nested pairs kept. out is replaced on failure too, so "old" becomes "".
    struct { const char *text, *open, *close; int result; const char *out; } rows[] = {
        {"(a(b)c)d", "(", ")", 1, "a(b)c"}, {"(a(b)c", "(", ")", 0, ""}, {"x(a)", "(", ")", 0, ""},
        {"()", "(", ")", 1, ""}, {"'ab'c'", "'", "'", 1, "ab"}, {"[[x]][y]", "[", "]", 1, "[x]"},
        {"(a)", "", ")", 0, ""}, {"", "(", ")", 0, ""},
    };
    for (const auto &r : rows) {
        StringT out = hv_StrCopy("old");
        EXPECT_EQ(hv_StrGetBalanced(r.text, &out, r.open, r.close), r.result) << r.text;
        EXPECT_EQ(takeFrom(&out), r.out) << r.text;
    }
}

TEST(StringSearch, BalancedGivesUpSilentlyAfterItsSteps)
{
    // 100,001 openers after the first: the search runs out of steps before
    // it reaches the closers.
    std::string deep(100002, '(');
    // The 100,002 openers run out the step budget before the closers are reached. The 50,000 pairs
    // fit, giving 100,000 - 2 inner bytes.
    deep += std::string(100002, ')');
    StringT out = nullptr;
    EXPECT_EQ(hv_StrGetBalanced(deep.c_str(), &out, "(", ")"), 0);
    EXPECT_EQ(takeFrom(&out), "");
    std::string ok(50000, '(');
    ok += std::string(50000, ')');
    EXPECT_EQ(hv_StrGetBalanced(ok.c_str(), &out, "(", ")"), 1);
    EXPECT_EQ(takeFrom(&out).size(), 99998u);
}

TEST(StringSearch, CutAtFirstOf)
{
    // The earliest position among all stops wins: in "a::b[c]/d" the "::" at 1 comes before "["
    // and "/". out gets the text before it, or all of it with -1 when no stop occurs.
    hvtest::Strings stops{"/", "[", "::"};
    struct { const char *text; int result; const char *out; } rows[] = {
        {"a::b[c]/d", 1, "a"}, {"abc[1]", 3, "abc"}, {"plain", -1, "plain"}, {"/x", 0, ""},
    };
    for (const auto &r : rows) {
        StringT out = nullptr;
        EXPECT_EQ(hv_StrCutAtFirstOf(r.text, &out, &stops.list, 1), r.result);
        EXPECT_EQ(takeFrom(&out), r.out);
    }
    hvtest::Strings letters{"B"};
    StringT out = nullptr;
    EXPECT_EQ(hv_StrCutAtFirstOf("abc", &out, &letters.list, 0), 1);
    EXPECT_EQ(takeFrom(&out), "a");
}

TEST(StringSearch, SplitToList)
{
    // A leading or doubled delimiter gives an empty piece, but a trailing one does not. A NULL or
    // empty delimiter returns the whole text as one piece. Pieces equal to the error string are
    // dropped.
    struct { const char *text, *delim; V pieces; } rows[] = {
        {"a---b", "---", {"a", "b"}}, {"---a", "---", {"", "a"}}, {"a------b", "---", {"a", "", "b"}},
        {"a---", "---", {"a"}}, {"a,b,", ",", {"a", "b"}}, {"", ",", {}}, {nullptr, ",", {}},
        {"a,b", nullptr, {"a,b"}}, {"a,b", "", {"a,b"}}, {",", ",", {""}},
        {"a," hv_ERROR_STRING, ",", {"a"}}, {hv_ERROR_STRING, ",", {}},
    };
    for (const auto &r : rows) {
        F_StringsT l = hv_StrSplitToList(r.text, r.delim);
        // The list is allocated even when it holds no pieces, and the caller frees it.
        EXPECT_NE(l.val, nullptr);
        EXPECT_EQ(hvtest::items(l), r.pieces) << (r.text ? r.text : "<null>");
        hv_StringsFree(&l);
    }
}

TEST(StringSearch, SplitToListTakesLongPeerMessages)
{
    std::string msg = "ProcessBook---" + std::string(9000, 'p') + "---end";
    F_StringsT l = hv_StrSplitToList(msg.c_str(), "---");
    ASSERT_EQ(l.len, 3u);
    EXPECT_EQ(strlen(l.val[1]), 9000u);
    EXPECT_STREQ(l.val[2], "end");
    hv_StringsFree(&l);
}

TEST(StringSearch, FixedSplitRefusesOverLongText)
{
    hvtest::Strings out{"stale"};
    // out is emptied before filling, and empty pieces are kept. A NULL text or delimiter returns 1
    // and leaves out empty.
    EXPECT_EQ(hv_StrSplit("a;b;;c", ";", &out.list), 1);
    EXPECT_EQ(out.items(), (V{"a", "b", "", "c"}));
    EXPECT_EQ(hv_StrSplit(nullptr, ";", &out.list), 1);
    EXPECT_TRUE(out.items().empty());
    EXPECT_EQ(hv_StrSplit("a;b", nullptr, &out.list), 1);
    EXPECT_TRUE(out.items().empty());
    // hv_STR_SPLIT_MAX bytes is accepted. One byte more returns 0 and still empties out.
    std::string limit(hv_STR_SPLIT_MAX, 'x'), over(hv_STR_SPLIT_MAX + 1, 'x');
    EXPECT_EQ(hv_StrSplit(limit.c_str(), ";", &out.list), 1);
    EXPECT_EQ(out.items(), (V{limit}));
    EXPECT_EQ(hv_StrSplit(over.c_str(), ";", &out.list), 0);
    EXPECT_TRUE(out.items().empty());
}

TEST(StringSearch, TokenizeCutsTheText)
{
    StringT text = hv_StrCopy("  a, b,,c ");
    hvtest::Strings out;
    // Runs of delimiters collapse, so no empty tokens appear. The text itself is cut, so it must
    // be writable and reads "  a" afterwards.
    hv_StrTokenize(text, " ,", &out.list);
    EXPECT_EQ(out.items(), (V{"a", "b", "c"}));
    EXPECT_STREQ(text, "  a");     // terminators were written into it
    hv_StrFree(&text);
    hv_StrTokenize(nullptr, ",", &out.list);
    EXPECT_TRUE(out.items().empty());
}

} // namespace
