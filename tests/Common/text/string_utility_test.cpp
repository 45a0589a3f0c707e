// string_utility_test.cpp -- the module's own string calls beside
// FrameMaker's utility layer: formatting into a new string of any length,
// searching, tokenizing, bounded comparison, checked numbers, UTF-8
// validity and cutting.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/text/string_utility.h"

namespace {

// Copies the returned string into a std::string, using "<null>" for a null pointer so a null
// result fails the comparison, then releases it with F_Free. Each call takes ownership of one
// result and frees it.
std::string take(StringT s)
{
    std::string out = s ? s : "<null>";
    F_Free(s);
    return out;
}

TEST(StringUtility, PrintNewFormatsTextsShortAndLongerThanItsFirstBuffer)
{
    EXPECT_EQ(take(hv_StrPrintNew("%s-%d", "a", 7)), "a-7");
    EXPECT_EQ(take(hv_StrPrintNew("%s", "")), "");
    std::string longText(1000, 'x');
    EXPECT_EQ(take(hv_StrPrintNew("<%s>", longText.c_str())), "<" + longText + ">");
    std::string exact(255, 'y');       // with its terminator exactly the first buffer
    EXPECT_EQ(take(hv_StrPrintNew("%s", exact.c_str())), exact);
    // At 256 characters, the text and its terminator need 257 bytes, one more than the first
    // buffer, so the call has to go past it.
    exact += 'y';
    EXPECT_EQ(take(hv_StrPrintNew("%s", exact.c_str())), exact);
    EXPECT_EQ(take(hv_StrPrintNew("%.2f", 1.5)), "1.50");
}

TEST(StringUtility, StrStrFindsTheFirstPlaceOrNothing)
{
    char text[] = "abcabc";
    EXPECT_EQ(hv_StrStr(text, "bc"), text + 1);
    EXPECT_EQ(hv_StrStr(text, "abc"), text);
    // An empty or null search text matches at the start, so these calls return the text itself.
    EXPECT_EQ(hv_StrStr(text, ""), text);
    EXPECT_EQ(hv_StrStr(text, nullptr), text);
    EXPECT_EQ(hv_StrStr(text, "cab"), text + 2);
    EXPECT_EQ(hv_StrStr(text, "abcd"), nullptr);
    EXPECT_EQ(hv_StrStr(text, "x"), nullptr);
    // A null text to search has no match.
    EXPECT_EQ(hv_StrStr(nullptr, "a"), nullptr);
}

TEST(StringUtility, StrTokSplitsBetweenRunsOfDelimiters)
{
    // The delimiter set holds both ',' and ' '. Leading, doubled and trailing delimiters therefore
    // produce no empty tokens, and the space before "two" is dropped with its comma, which leaves
    // exactly "one", "two" and "three".
    char text[] = ",,one, two,,three,";
    std::vector<std::string> tokens;
    for (StringT t = hv_StrTok(text, ", "); t; t = hv_StrTok(nullptr, ", "))
        tokens.push_back(t);
    EXPECT_EQ(tokens, (std::vector<std::string>{"one", "two", "three"}));
    // The loop above ended on a null. Calling again with nullptr still returns null, so the saved
    // position does not restart.
    EXPECT_EQ(hv_StrTok(nullptr, ","), nullptr);
    char none[] = ",,,";
    // A text made only of delimiters yields no token at all.
    EXPECT_EQ(hv_StrTok(none, ","), nullptr);
    char whole[] = "whole";
    // With an empty delimiter set, the whole text comes back as one token.
    EXPECT_STREQ(hv_StrTok(whole, ""), "whole");
}

TEST(StringUtility, NCmpComparesTheFirstBytesOnly)
{
    // Each row expects exactly -1, 0 or 1. A count of zero or less gives 0. A null first text
    // equals "". For "ab" against "abc" over 5 bytes, the terminator ranks below 'c', giving -1.
    // In the last row, a byte above 0x7f ranks above 'e', so bytes are compared unsigned.
    struct { const char *a, *b; IntT n, want; } rows[] = {
        {"abc", "abd", 2, 0}, {"abc", "abd", 3, -1}, {"abd", "abc", 3, 1}, {"ab", "abc", 5, -1},
        {"abc", "abc", 10, 0}, {"x", "y", 0, 0}, {"x", "y", -3, 0}, {nullptr, "", 1, 0},
        {"\xc3\xa9", "e", 1, 1},
    };
    for (const auto &r : rows)
        EXPECT_EQ(hv_StrNCmp(r.a, r.b, r.n), r.want) << (r.a ? r.a : "NULL") << " " << r.b << " " << r.n;
}

TEST(StringUtility, AlphaToIntCheckedTakesOnlyAWholeIntInRange)
{
    // Rows accept leading spaces and a sign before the digits. They reject trailing text,
    // including a single trailing space, as well as empty, sign-only, blank and null input. They
    // also reject anything outside the signed 32-bit range: 2147483648 fails while 2147483647
    // passes.
    struct { const char *s; IntT ok, value; } rows[] = {
        {"42", 1, 42}, {"  -17", 1, -17}, {"+8", 1, 8}, {"2147483647", 1, 2147483647},
        {"-2147483648", 1, INT32_MIN}, {"2147483648", 0, 0}, {"-2147483649", 0, 0},
        {"99999999999999999999", 0, 0}, {"12x", 0, 0}, {"", 0, 0}, {"-", 0, 0}, {" ", 0, 0},
        {"1 ", 0, 0}, {nullptr, 0, 0},
    };
    for (const auto &r : rows) {
        // The -5 sentinel shows that a failed conversion leaves the output untouched.
        IntT v = -5;
        EXPECT_EQ(hv_StrAlphaToIntChecked(r.s, &v), r.ok) << (r.s ? r.s : "NULL");
        EXPECT_EQ(v, r.ok ? r.value : -5) << (r.s ? r.s : "NULL");
    }
    // A null output pointer is accepted, and the call still reports success.
    EXPECT_EQ(hv_StrAlphaToIntChecked("3", nullptr), 1);
}

TEST(StringUtility, IsValidUtf8RefusesEveryIllFormedSequence)
{
    // Null and empty texts both count as valid.
    struct { const char *s; BoolT valid; } rows[] = {
        {"", True}, {nullptr, True}, {"plain", True}, {"\xc3\xa9", True}, {"\xe2\x82\xac", True},
        {"\xf0\x9f\x98\x80", True}, {"\xf4\x8f\xbf\xbf", True}, {"\xef\xbf\xbf", True},
        {"\xc0\xaf", False}, {"\xc1\xbf", False}, {"\xe0\x80\xaf", False}, {"\xf0\x80\x80\xaf", False},
        {"\xed\xa0\x80", False}, {"\xf4\x90\x80\x80", False}, {"\xf5\x80\x80\x80", False},
        {"\xff", False}, {"\x80", False}, {"\xc3", False}, {"\xe2\x82", False}, {"a\xc3z", False},
    };
    for (const auto &r : rows)
        EXPECT_EQ(hv_StrIsValidUTF8(r.s), r.valid) << (r.s ? r.s : "NULL");
}

TEST(StringUtility, Utf8FitBytesNeverSplitsACharacter)
{
    // The result is the longest byte prefix, no longer than max, that ends on a character
    // boundary. For "ab" and a 3-byte character with max 4, the character would end at byte 5, so
    // only 2 bytes are kept; a max of 5 or 9 keeps all 5. A max of zero or less, a null text, and
    // an empty text each give 0. A byte that is not valid UTF-8 is not counted.
    struct { const char *s; IntT max, want; } rows[] = {
        {"ab\xe2\x82\xac", 4, 2}, {"ab\xe2\x82\xac", 5, 5}, {"ab\xe2\x82\xac", 9, 5}, {"ab", 5, 2},
        {"\xf0\x9f\x98\x80", 3, 0}, {"\xf0\x9f\x98\x80", 4, 4}, {"a\xc3\xa9", 2, 1}, {"abc", 0, 0},
        {"abc", -1, 0}, {nullptr, 4, 0}, {"", 4, 0}, {"a\xff", 2, 1},
    };
    for (const auto &r : rows)
        EXPECT_EQ(hv_StrUTF8FitBytes(r.s, r.max), r.want) << (r.s ? r.s : "NULL") << " " << r.max;
}

}  // namespace
