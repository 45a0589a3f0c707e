// settings_lines_test.cpp -- settings read from text lines: the prefix
// match of keys, the one-separator rule, typed readers and ranges.
#include <gtest/gtest.h>

#include <string>

#include "Common/text/library_state.h"
#include "Common/text/settings_lines.h"
#include "Common/text/string_lists.h"
#include "Common/text/strings.h"
#include "tests/support/list_helpers.h"

namespace {

using hvtest::Strings;
using hvtest::V;

// Turns a returned string into a std::string and frees it; null becomes "<null>" so it can be
// compared like any other result.
std::string take(StringT s)
{
    std::string out = s ? s : "<null>";
    hv_StrFree(&s);
    return out;
}

TEST(SettingsLines, SplitLineNeedsExactlyTwoPieces)
{
    // The result is 1 only for exactly two pieces with a non-empty value; "K=a=b", "K=" and "K"
    // fail but still set the key and an empty value. An empty key is allowed, and a null or
    // hv_ERROR_STRING separator acts as "=".
    struct { const char *line, *sep; int trim, result; const char *key, *value; } rows[] = {
        {" K = v ", "=", 1, 1, "K", "v"}, {" K = v ", "=", 0, 1, " K ", " v "},
        {"K=a=b", "=", 1, 0, "K", ""}, {"K=", "=", 1, 0, "K", ""}, {"K", "=", 1, 0, "K", ""},
        {"=v", "=", 1, 1, "", "v"}, {"", "=", 1, 0, "", ""}, {"K:v", ":", 1, 1, "K", "v"},
        {"K=v", nullptr, 1, 1, "K", "v"}, {"K=v", hv_ERROR_STRING, 1, 1, "K", "v"},
    };
    for (const auto &r : rows) {
        // k starts as "old" to show the call replaces whatever key it is handed.
        StringT k = hv_StrCopy("old"), v = nullptr;
        EXPECT_EQ(hv_SettingsSplitLine(r.line, &k, &v, r.sep, r.trim), r.result) << r.line;
        EXPECT_EQ(take(k), r.key) << r.line;
        EXPECT_EQ(take(v), r.value) << r.line;
    }
}

TEST(SettingsLines, StringsByPrefixedKey)
{
    Strings lines{"; comment", "COLOR = Red", "WIDTH_MAX=9", "WIDTH=3", "K=a=b", "E=", " LEAD=x"};
    // The third argument 0 ignores case, so "color" finds "COLOR"; with 1 the case must match and
    // the default comes back. Trim 0 keeps the space after "=" but not the one before it.
    EXPECT_EQ(take(hv_SettingsGetString(&lines.list, "color", 0, "=", 1, "none")), "Red");
    EXPECT_EQ(take(hv_SettingsGetString(&lines.list, "color", 0, "=", 0, "none")), " Red");
    EXPECT_EQ(take(hv_SettingsGetString(&lines.list, "color", 1, "=", 1, "none")), "none");
    EXPECT_EQ(take(hv_SettingsGetString(&lines.list, "WIDTH", 1, "=", 1, "")), "9");   // the prefix match
    // A line with two separators or an empty value yields the default, and " LEAD" is not found
    // because the key must start the line.
    EXPECT_EQ(take(hv_SettingsGetString(&lines.list, "K", 1, "=", 1, "dflt")), "dflt");
    EXPECT_EQ(take(hv_SettingsGetString(&lines.list, "E", 1, "=", 1, "dflt")), "dflt");
    EXPECT_EQ(take(hv_SettingsGetString(&lines.list, "LEAD", 1, "=", 1, "dflt")), "dflt");
    // With a null default a missing key returns null; an empty key always yields the default.
    EXPECT_EQ(hv_SettingsGetString(&lines.list, "MISSING", 1, "=", 1, nullptr), nullptr);
    EXPECT_EQ(take(hv_SettingsGetString(&lines.list, "", 1, "=", 1, "d")), "d");
    // The lines are never changed.
    EXPECT_EQ(lines.items()[1], "COLOR = Red");
}

TEST(SettingsLines, BoolTakesYesNoTrueFalseAndNumbersElseTheDefault)
{
    // Yes, true and any non-zero number give 1; no, false and 0 give 0. Everything else, including
    // empty, malformed and missing values, gives the default 7; " True" passes because the value
    // is trimmed.
    struct { const char *line; int expected; } rows[] = {
        {"FLAG=yes", 1}, {"FLAG=10", 1}, {"FLAG= True", 1}, {"FLAG=off", 7}, {"FLAG=", 7},
        {"FLAG=no", 0}, {"FLAG=0", 0}, {"FLAG=False", 0}, {"FLAG=a=b", 7}, {"OTHER=1", 7},
    };
    for (const auto &r : rows) {
        Strings lines{r.line};
        EXPECT_EQ(hv_SettingsGetBool(&lines.list, "FLAG", 7, 1, "="), r.expected) << r.line;
    }
}

TEST(SettingsLines, IntegersAndRanges)
{
    // Values are clamped to [min, max] only when min <= max: 15 in [1,10] becomes 10, but [10,1]
    // and [0,0] apply no range. "x" reads as 0 and is raised to 1; "12abc" reads its leading 12;
    // overflow stops at the int maximum; a missing key's default is clamped too, 50 becoming 10.
    struct { const char *line; int dflt, min, max, expected; } rows[] = {
        {"N=15", 5, 1, 10, 10}, {"N=x", 5, 1, 10, 1}, {"N=7", 5, 3, 3, 3}, {"N=15", 5, 10, 1, 15},
        {"N=-4", 5, 0, 0, -4}, {"N= 12abc", 5, 0, 0, 12}, {"M=1", 5, 0, 0, 5}, {"M=1", 50, 1, 10, 10},
        {"N=99999999999", 5, 0, 0, 2147483647}, {"N=-8", 5, 0, 10, 0},
    };
    for (const auto &r : rows) {
        Strings lines{r.line};
        EXPECT_EQ(hv_SettingsGetInt(&lines.list, "N", r.dflt, 1, "=", r.min, r.max), r.expected)
            << r.line << " [" << r.min << "," << r.max << "]";
    }
    Strings prefixed{"WIDTH_MAX=9", "WIDTH=3"};
    // The prefix match again: "WIDTH_MAX" comes first and gives 9.
    EXPECT_EQ(hv_SettingsGetInt(&prefixed.list, "WIDTH", 0, 1, "=", 0, 0), 9);
    Strings real{"R = 2.5", "S=abc"};
    // The range [0,2] clamps 2.5 to 2.0; "abc" reads as 0.0 rather than the default, and only a
    // missing key gives 1.5.
    EXPECT_DOUBLE_EQ(hv_SettingsGetDouble(&real.list, "R", 1.0, 1, "=", 0, 0), 2.5);
    EXPECT_DOUBLE_EQ(hv_SettingsGetDouble(&real.list, "R", 1.0, 1, "=", 0, 2), 2.0);
    EXPECT_DOUBLE_EQ(hv_SettingsGetDouble(&real.list, "S", 1.0, 1, "=", 0, 0), 0.0);
    EXPECT_DOUBLE_EQ(hv_SettingsGetDouble(&real.list, "T", 1.5, 1, "=", 0, 0), 1.5);
    // A value that is no number takes the default: it would pass every
    // range test and reach a caller's conversion as NaN.
    Strings odd{"N=nan", "M=-NaN"};
    EXPECT_DOUBLE_EQ(hv_SettingsGetDouble(&odd.list, "N", 1.5, 1, "=", 0, 0), 1.5);
    EXPECT_DOUBLE_EQ(hv_SettingsGetDouble(&odd.list, "M", 1.5, 1, "=", 1, 2), 1.5);
    EXPECT_DOUBLE_EQ(hv_SettingsGetDouble(&odd.list, "N", 7, 1, "=", 1, 2), 2.0) << "the default held to the range";
}

TEST(SettingsLines, Shortcuts)
{
    Strings lines{"CMD= ^ k", "KEY=F5", "ALT=~k", "SHIFT=+F2", "ESC=\\!xy", "EMPTY=", "SP=a b"};
    // Keys ignore case and spaces are dropped. Values starting with ^, ~, + or \! stay as they
    // are, others get a \! prefix; the default is treated the same way, and a null default gives
    // an empty string.
    struct { const char *key, *dflt, *expected; } rows[] = {
        {"cmd", "", "^k"}, {"KEY", "", "\\!F5"}, {"ALT", "", "~k"}, {"SHIFT", "", "+F2"},
        {"ESC", "", "\\!xy"}, {"EMPTY", "", ""}, {"SP", "", "\\!ab"}, {"NONE", "q r", "\\!qr"},
        {"NONE", nullptr, ""},
    };
    for (const auto &r : rows)
        EXPECT_EQ(take(hv_SettingsGetShortcut(&lines.list, r.key, "=", r.dflt)), r.expected) << r.key;
}

TEST(SettingsLines, ListsByValueSeparator)
{
    Strings lines{"TAGS = a, b,,c", "NONE="};
    Strings out{"stale"};
    // The value is split at every comma, empty pieces kept, each piece trimmed only with flag 1;
    // out's stale item is replaced. An empty value gives 0 items, a missing key splits the
    // default.
    EXPECT_EQ(hv_SettingsGetList(&out.list, &lines.list, "TAGS", 1, "=", ",", 1, ""), 4);
    EXPECT_EQ(out.items(), (V{"a", "b", "", "c"}));
    EXPECT_EQ(hv_SettingsGetList(&out.list, &lines.list, "TAGS", 1, "=", ",", 0, ""), 4);
    EXPECT_EQ(out.items(), (V{" a", " b", "", "c"}));
    EXPECT_EQ(hv_SettingsGetList(&out.list, &lines.list, "NONE", 1, "=", ",", 1, ""), 0);
    EXPECT_EQ(hv_SettingsGetList(&out.list, &lines.list, "MISSING", 1, "=", ",", 1, "x,y"), 2);
    EXPECT_EQ(out.items(), (V{"x", "y"}));
}

TEST(SettingsLines, ListsAsBlocks)
{
    // An empty or null value separator reads a block: the lines after the line equal to the key,
    // up to a blank line. "NAMESX" is no match here, unlike the prefix match of the single
    // readers.
    Strings lines{"NAMESX", "q", "", "NAMES", " a ", "b", "", "c"};
    Strings out;
    EXPECT_EQ(hv_SettingsGetList(&out.list, &lines.list, "NAMES", 1, "=", "", 1, "dflt"), 2);
    EXPECT_EQ(out.items(), (V{"a", "b"}));
    EXPECT_EQ(hv_SettingsGetList(&out.list, &lines.list, "names", 0, "=", nullptr, 0, "dflt"), 2);
    EXPECT_EQ(out.items(), (V{" a ", "b"}));
    // A missing block yields the default as a single item, or no items when the default is empty.
    EXPECT_EQ(hv_SettingsGetList(&out.list, &lines.list, "OTHER", 1, "=", "", 1, "dflt"), 1);
    EXPECT_EQ(out.items(), (V{"dflt"}));
    EXPECT_EQ(hv_SettingsGetList(&out.list, &lines.list, "OTHER", 1, "=", "", 1, ""), 0);
    Strings spaces{"K", "x", "   ", "y"};
    // A line of spaces ends the block once trimmed; without a blank line the block runs to the
    // end.
    EXPECT_EQ(hv_SettingsGetList(&out.list, &spaces.list, "K", 1, "=", "", 1, ""), 1);   // blank once trimmed
    Strings last{"K", "x", "y"};
    EXPECT_EQ(hv_SettingsGetList(&out.list, &last.list, "K", 1, "=", "", 1, ""), 2);
}

TEST(SettingsLines, ThreeWayReaders)
{
    Strings lines{"A=  Once", "B=partial", "C=never", "D=always", "E=maybe"};
    // Leading spaces are trimmed and case ignored, so "  Once" reads as hv_ONCE; unknown words and
    // missing keys give the default.
    EXPECT_EQ(hv_SettingsGetAlwaysOnceNever(&lines.list, "A", 9, 1, "="), hv_ONCE);
    EXPECT_EQ(hv_SettingsGetAlwaysOnceNever(&lines.list, "C", 9, 1, "="), hv_NEVER);
    EXPECT_EQ(hv_SettingsGetAlwaysOnceNever(&lines.list, "D", 9, 1, "="), hv_ALWAYS);
    EXPECT_EQ(hv_SettingsGetAlwaysOnceNever(&lines.list, "E", 9, 1, "="), 9);
    EXPECT_EQ(hv_SettingsGetTriState(&lines.list, "B", 9, 1, "="), 2);
    EXPECT_EQ(hv_SettingsGetTriState(&lines.list, "C", 9, 1, "="), 3);
    EXPECT_EQ(hv_SettingsGetTriState(&lines.list, "Z", 9, 1, "="), 9);
}

TEST(SettingsLines, ValueParsers)
{
    // The three parsers trim leading spaces and ignore case; "All" counts as yes for the three-way
    // parsers but not for the bool one. StrIsTrue accepts only "true" in any case or "1",
    // untrimmed, so " true" fails. Empty and null give each default.
    struct { const char *text; int b, tri, aon, isTrue; } rows[] = {
        {"  Once", 9, 9, 2, 0}, {"partial", 9, 2, 9, 0}, {"Yes", 1, 1, 1, 0}, {"All", 9, 1, 1, 0},
        {"No", 0, 3, 3, 0}, {"true", 1, 9, 9, 1}, {"TRUE", 1, 9, 9, 1}, {" true", 1, 9, 9, 0},
        {"1", 1, 9, 9, 1}, {"0", 0, 9, 9, 0}, {"f", 0, 9, 9, 0}, {"", 9, 9, 9, 0}, {nullptr, 9, 9, 9, 0},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.text ? r.text : "<null>");
        EXPECT_EQ(hv_StrParseBool(r.text, 9), r.b);
        EXPECT_EQ(hv_StrParseTriState(r.text, 9), r.tri);
        EXPECT_EQ(hv_StrParseAlwaysOnceNever(r.text, 9), r.aon);
        EXPECT_EQ(hv_StrIsTrue(r.text), r.isTrue);
    }
}

} // namespace
