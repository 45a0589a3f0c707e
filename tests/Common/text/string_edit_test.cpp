// string_edit_test.cpp -- editing texts through their holder: replacing,
// masking quoted literals (straight and curly), ellipses, escapes, line
// breaks, unique names and word wrap.
#include <gtest/gtest.h>

#include <string>

#include "Common/text/library_state.h"
#include "Common/text/string_edit.h"
#include "Common/text/string_lists.h"
#include "Common/text/strings.h"
#include "tests/support/list_helpers.h"
#include "tests/support/sim_test.h"

namespace {

using hvtest::Strings;
using hvtest::V;

// Owns a heap copy of its text for the calls under test, which take the address of s and may free,
// replace or reallocate it. A null text stays null, and str() turns null into "<null>" so it can
// be compared.
struct Holder {
    StringT s = nullptr;
    explicit Holder(const char *text) { s = text ? hv_StrCopy(text) : nullptr; }
    explicit Holder(const std::string &text) { s = hv_StrCopy(text.c_str()); }
    ~Holder() { hv_StrFree(&s); }
    std::string str() const { return s ? s : "<null>"; }
};

const std::string kLQ = "\xE2\x80\x9C", kRQ = "\xE2\x80\x9D";   // curly double
const std::string kLS = "\xE2\x80\x98", kRS = "\xE2\x80\x99";   // curly single

TEST(StringEdit, ReplaceAll)
{
    // In each row the expected result is the index of the first match, or -1 when find is empty or
    // never occurs. A null or error-string replacement deletes the match, and exact 0 matches
    // without regard to case.
    struct { const char *text, *find, *with; int exact, result; const char *out; } rows[] = {
        {"aaa", "aa", "b", 1, 0, "ba"}, {"abc", "b", "", 1, 1, "ac"}, {"abc", "b", nullptr, 1, 1, "ac"},
        {"abc", "b", hv_ERROR_STRING, 1, 1, "ac"}, {"abc", "", "x", 1, -1, "abc"},
        {"abc", "x", "y", 1, -1, "abc"}, {"aBAb", "ab", "-", 0, 0, "--"}, {"aBAb", "ab", "-", 1, -1, "aBAb"}, {"xabab", "ab", "-", 1, 1, "x--"},
        {"ab", "ab", "", 1, 0, ""}, {"x.y.z", ".", "::", 1, 1, "x::y::z"},
    };
    for (const auto &r : rows) {
        Holder h(r.text);
        // The holder is passed by address because the call puts a new buffer into h.s when it
        // replaces anything.
        EXPECT_EQ(hv_StrReplaceAll(&h.s, r.find, r.with, r.exact), r.result) << r.text << "/" << r.find;
        EXPECT_EQ(h.str(), r.out) << r.text << "/" << r.find;
    }
}

TEST(StringEdit, ReplaceAllFixedLimits)
{
    // Unlike hv_StrReplaceAll, a null replacement is refused here. The text and the result must
    // each stay within 2,063 bytes. For example, 1,032 bytes each doubled gives 2,064, so that row
    // is refused and left as it was.
    struct { std::string text, find; const char *with; int result; std::string out; } rows[] = {
        {"abab", "b", "xy", 1, "axyaxy"}, {"same", "same", "other", 0, "other"},
        {"abc", "b", "", 1, "ac"}, {"abc", "b", nullptr, -1, "abc"}, {"", "b", "x", -1, ""},
        {"abc", "", "x", -1, "abc"},
        {std::string(2063, 'a'), "a", "b", 0, std::string(2063, 'b')},
        {std::string(2064, 'a'), "a", "b", -1, std::string(2064, 'a')},
        {std::string(1032, 'a'), "a", "bb", -1, std::string(1032, 'a')},    // result too long
        {"abc", std::string(128, 'b'), "x", -1, "abc"},
    };
    for (const auto &r : rows) {
        Holder h(r.text);
        EXPECT_EQ(hv_StrReplaceAllFixed(&h.s, r.find.c_str(), r.with), r.result) << r.text.size();
        EXPECT_EQ(h.str(), r.out);
    }
    // A 128-byte replacement is refused just as a 128-byte find is, and the text is left
    // untouched.
    std::string longWith(128, 'w');
    Holder h("abc");
    EXPECT_EQ(hv_StrReplaceAllFixed(&h.s, "b", longWith.c_str()), -1);
    EXPECT_EQ(h.str(), "abc");
}

TEST(StringEdit, ReplaceRange)
{
    // The range is half-open: [1,3) covers "bc", and start equal to end inserts. Each row with
    // start below 0, end before start or end past the length returns 0 and leaves "abcd" as it
    // was.
    struct { int start, end; const char *text; int result; const char *out; } rows[] = {
        {1, 3, "XY", 1, "aXYd"}, {2, 2, "+", 1, "ab+cd"}, {0, 4, "", 1, ""}, {4, 4, "!", 1, "abcd!"},
        {-1, 2, "x", 0, "abcd"}, {2, 1, "x", 0, "abcd"}, {2, 5, "x", 0, "abcd"}, {5, 5, "x", 0, "abcd"},
    };
    for (const auto &r : rows) {
        Holder h("abcd");
        EXPECT_EQ(hv_StrReplaceRange(&h.s, r.text, r.start, r.end), r.result);
        EXPECT_EQ(h.str(), r.out) << r.start << "," << r.end;
    }
    // The first insert brings the text to 4,095 bytes and is accepted; the second would reach
    // 4,096 and is refused. So 4,095 bytes is the largest result the call allows.
    Holder big(std::string(4094, 'a'));
    EXPECT_EQ(hv_StrReplaceRange(&big.s, "b", 0, 0), 1);       // 4,095 bytes: fits
    EXPECT_EQ(hv_StrReplaceRange(&big.s, "c", 0, 0), 0);       // 4,096: refused
    EXPECT_EQ(big.str().size(), 4095u);
}

TEST(StringEdit, LiteralMasking)
{
    // single and dbl pick which quote kinds open a literal. Each byte inside is overwritten with
    // the mask, so a two-byte character gets two masks. An unclosed literal is masked to the end,
    // quotes of the other kind inside a literal are masked too, and a mask longer than one byte
    // leaves the text alone.
    struct { std::string in; int single, dbl; const char *mask; std::string out; } rows[] = {
        {"a'bc'd\"e\"", 1, 1, "X", "a'XX'd\"X\""},
        {"'a\"b'", 1, 1, "X", "'XXX'"},
        {"a\"bc", 1, 1, "X", "a\"XX"},
        {"a'bc'd\"e\"", 0, 1, "X", "a'bc'd\"X\""},
        {"a'bc'", 1, 1, "XY", "a'bc'"},
        {"a'bc'", 0, 0, "X", "a'bc'"},
        {"'\xCE\xB1'", 1, 0, "_", "'__'"},
        // Curly marks open and close like straight ones and keep their 3 bytes.
        {"f(" + kLQ + "ab" + kRQ + ")", 1, 1, "X", "f(" + kLQ + "XX" + kRQ + ")"},
        {kLS + "it" + "'" + "s", 1, 1, "X", kLS + "XX's"},
    };
    for (const auto &r : rows) {
        Holder h(r.in);
        hv_XOutLiterals(&h.s, r.mask, r.single, r.dbl);
        EXPECT_EQ(h.str(), r.out) << r.in;
        // Masking never changes the length; callers can use positions found in the masked copy on
        // the original.
        EXPECT_EQ(h.str().size(), r.in.size());
    }
}

class MaskGuard : public hvtest::SimTest {};

TEST_F(MaskGuard, StopsAfterTenThousandLiteralsAndKeepsTheRest)
{
    std::string many;
    // There are exactly 10,000 one-byte literals here, the most the guard lets through.
    for (int i = 0; i < 10000; ++i)
        many += "'a'";
    Holder h(many);
    // Only single quotes are enabled; with no double quotes in the text this changes nothing but
    // keeps the row focused on the count.
    hv_XOutLiterals(&h.s, "X", 1, 0);
    EXPECT_TRUE(driver().alerts().empty());
    EXPECT_EQ(h.str().find('a'), std::string::npos);

    // The 10,001st literal trips the guard. The first 10,000 are still masked, while this one and
    // the trailing "c" are left as they were.
    Holder over(many + "'b'c");
    hv_XOutLiterals(&over.s, "X", 1, 0);
    ASSERT_EQ(driver().alerts().size(), 1u);
    EXPECT_EQ(driver().alerts()[0].text,
              "Endless loop in hv_XOutLiterals()! This is a critical error... Please report it to Tarnhollow.");
    EXPECT_EQ(over.str().size(), many.size() + 4);
    EXPECT_EQ(over.str().substr(many.size()), "'b'c");    // the rest stays as it was
}

TEST(StringEdit, ReplacePairsLeavesLiteralsAlone)
{
    // inside 0 leaves quoted literals untouched, and the result counts the replacements made. For
    // example, "ab" with a->b then b->c becomes "bb" and then "cc", which is 1 + 2 = 3. Finds and
    // withs of unequal length give -1, and an empty find gives 0.
    struct { std::string in; V finds, withs; int inside, result; std::string out; } rows[] = {
        {"a + 'a' + \"a\"", {"a"}, {"b"}, 0, 1, "b + 'a' + \"a\""},
        {"a + 'a'", {"a"}, {"b"}, 1, 2, "b + 'b'"},
        {"x = 'XX' or X", {"X"}, {"Y"}, 0, 1, "x = 'XX' or Y"},          // the mask letter itself
        {"x = 'ab' or aX", {"aX"}, {"Z"}, 0, 1, "x = 'ab' or Z"},
        {"child::a/b", {"child::", "/"}, {"", "|"}, 0, 2, "a|b"},
        {"ab", {"a", "b"}, {"b", "c"}, 0, 3, "cc"},                     // pair after pair
        {"a " + kLQ + "a" + kRQ + " a", {"a"}, {"long"}, 0, 2, "long " + kLQ + "a" + kRQ + " long"},
        {"abc", {"a"}, {"x", "y"}, 0, -1, "abc"},
        {"abc", {""}, {"x"}, 0, 0, "abc"},
    };
    for (const auto &r : rows) {
        Strings finds, withs;
        for (const auto &f : r.finds)
            hv_StringsPush(&finds.list, f.c_str());
        for (const auto &w : r.withs)
            hv_StringsPush(&withs.list, w.c_str());
        Holder h(r.in);
        EXPECT_EQ(hv_StrReplacePairs(&h.s, &finds.list, &withs.list, r.inside), r.result) << r.in;
        EXPECT_EQ(h.str(), r.out) << r.in;
    }
}

TEST(StringEdit, ReplacePairsRefusesResultsPastTheBuffer)
{
    // Doubling 3,000 a's would need 6,000 bytes, so the first pair is skipped whole. Only the b
    // pair is applied, and its single replacement is what the result counts.
    Strings finds{"a", "b"}, withs{"aa", "c"};
    Holder h(std::string(3000, 'a') + "b");
    EXPECT_EQ(hv_StrReplacePairs(&h.s, &finds.list, &withs.list, 1), 1);   // only the b pair fits
    EXPECT_EQ(h.str(), std::string(3000, 'a') + "c");
}

TEST(StringEdit, StripAffix)
{
    // kind 1 strips a prefix and kind 2 a suffix; the kind-3 row leaves the text. Case is ignored
    // when exact is 0. An empty affix, or one longer than the text, returns 0.
    struct { const char *text, *affix; int kind, exact, result; const char *out; } rows[] = {
        {"file.fm", ".fm", 2, 1, 1, "file"}, {"file.FM", ".fm", 2, 0, 1, "file"},
        {"file.FM", ".fm", 2, 1, 0, "file.FM"}, {"hvar_Cmd", "hvar_", 1, 1, 1, "Cmd"},
        {"ab", "ab", 1, 1, 1, ""}, {"ab", "abc", 1, 1, 0, "ab"}, {"ab", "", 1, 1, 0, "ab"},
        {"ab", "a", 3, 1, 0, "ab"},
    };
    for (const auto &r : rows) {
        Holder h(r.text);
        EXPECT_EQ(hv_StrStripAffix(&h.s, r.affix, r.kind, r.exact), r.result) << r.text;
        EXPECT_EQ(h.str(), r.out);
    }
}

TEST(StringEdit, EllipsizeByBytesAtWholeCharacters)
{
    // max counts bytes of text kept besides the "...". fromEnd 1 keeps the tail, and the fromEnd 2
    // row matches fromEnd 0. The cut never splits a character: with max 3, "ab" plus a two-byte
    // character keeps only "ab", or "cd" from the end.
    struct { const char *text; int max, fromEnd; const char *out; } rows[] = {
        {"abcdef", 4, 0, "abcd..."}, {"abcdef", 4, 1, "...cdef"}, {"abcdef", 6, 0, "abcdef"},
        {"abcdef", 4, 2, "abcd..."}, {"ab\xCE\xB1" "cd", 3, 0, "ab..."},
        {"ab\xCE\xB1" "cd", 3, 1, "...cd"}, {"abc", 0, 0, "..."},
    };
    for (const auto &r : rows) {
        Holder h(r.text);
        hv_StrEllipsize(&h.s, r.max, r.fromEnd);
        EXPECT_EQ(h.str(), r.out) << r.text << " " << r.max;
    }
}

TEST(StringEdit, UnescapeAndLineBreaks)
{
    // Escaped n and t become a line feed and a tab, and the escaped 0 is dropped. An unknown
    // escape such as the escaped x stays as typed. The call returns 1 when it changed something
    // and 0 otherwise.
    Holder h("a\\nb\\tc\\0d\\x");
    EXPECT_EQ(hv_StrUnescape(&h.s), 1);
    EXPECT_EQ(h.str(), "a\nb\tcd\\x");
    Holder plain("nothing");
    EXPECT_EQ(hv_StrUnescape(&plain.s), 0);

    // CR LF, LF CR, a lone CR and a lone LF each count as one break, so "a\n\nb" holds two. An
    // empty break text removes the breaks.
    struct { const char *in, *brk, *out; } rows[] = {
        {"a\r\nb\n\rc\rd\ne", "|", "a|b|c|d|e"}, {"a\n\nb", "|", "a||b"}, {"a\r\n\r\nb", "\n", "a\n\nb"},
        {"a\r\nb", "", "ab"}, {"none", "|", "none"},
    };
    for (const auto &r : rows) {
        Holder t(r.in);
        hv_StrNormalizeLineBreaks(&t.s, r.brk);
        EXPECT_EQ(t.str(), r.out);
    }
}

TEST(StringEdit, MakeUniqueByNumber)
{
    Strings names{"Fig", "Fig1"};
    // With mode 2 the counter is a number appended to the name. Fig and Fig1 are taken, so the
    // result is Fig2. A max of 0 tries fails with 0 and keeps the name.
    struct { int max, result; const char *out; } rows[] = {{5, 1, "Fig2"}, {0, 0, "Fig"}, {1, 1, "Fig2"}};
    for (const auto &r : rows) {
        Holder h("Fig");
        EXPECT_EQ(hv_StrMakeUnique(&h.s, &names.list, 2, r.max), r.result);
        EXPECT_EQ(h.str(), r.out);
    }
    // A name not yet in the list, or a list with no items, needs no change and returns 0.
    Holder absent("Tab");
    EXPECT_EQ(hv_StrMakeUnique(&absent.s, &names.list, 2, 5), 0);
    Strings empty;
    Holder fig("Fig");
    EXPECT_EQ(hv_StrMakeUnique(&fig.s, &empty.list, 2, 5), 0);
}

TEST(StringEdit, MakeUniqueByLetters)
{
    // With mode 1 the counter is letters that replace the end of the name: "Fig" loses its g, FiA
    // and FiB are taken, so FiC is the result.
    Strings names{"Fig", "FiA", "FiB"};
    Holder h("Fig");
    EXPECT_EQ(hv_StrMakeUnique(&h.s, &names.list, 1, 10), 1);
    EXPECT_EQ(h.str(), "FiC");

    // Every one-letter name taken: the counter grows to two letters.
    Strings taken{"Fig"};
    for (char c = 'A'; c <= 'Z'; ++c)
        hv_StringsPush(&taken.list, (std::string("Fi") + c).c_str());
    Holder g("Fig");
    EXPECT_EQ(hv_StrMakeUnique(&g.s, &taken.list, 1, 100), 1);
    EXPECT_EQ(g.str(), "FAA");
    Holder capped("Fig");
    // All 26 one-letter tries are taken, so 26 tries end before the two-letter counter is reached.
    EXPECT_EQ(hv_StrMakeUnique(&capped.s, &taken.list, 1, 26), 0);   // too few tries
    EXPECT_EQ(capped.str(), "Fig");

    // The counter may not grow past the name.
    Strings ab{"a", "A", "B"};
    Holder a("a");
    // The one-byte name allows a one-letter counter only. A and B use up both tries; with a third,
    // C is free.
    EXPECT_EQ(hv_StrMakeUnique(&a.s, &ab.list, 1, 2), 0);
    Holder b("a");
    EXPECT_EQ(hv_StrMakeUnique(&b.s, &ab.list, 1, 3), 1);
    EXPECT_EQ(b.str(), "C");

    // A counter never lands inside a character: the whole alpha goes.
    Strings greek{"x\xCE\xB1"};
    Holder alpha("x\xCE\xB1");
    // The two bytes of the last character are replaced by one letter, so the result is one byte
    // shorter.
    EXPECT_EQ(hv_StrMakeUnique(&alpha.s, &greek.list, 1, 5), 1);
    EXPECT_EQ(alpha.str(), "xA");
}

TEST(StringEdit, WordWrap)
{
    // width is in bytes, and a break that falls inside a character moves back to the character's
    // start. With no space within the width the line is cut hard at the width, and a width of 0
    // splits at line breaks only.
    struct { const char *text; int width; V lines; } rows[] = {
        // The break is the last space within the width, even when the
        // byte just past the width is a space.
        {"one two three", 7, {"one", "two", "three"}},
        {"one two three", 8, {"one two", "three"}},
        {"abcdefgh", 3, {"abc", "def", "gh"}},
        {"a\r\n\r\nb", 10, {"a", "", "b"}},
        {"ab\ncd", 10, {"ab", "cd"}},
        {"", 5, {}},
        {"\xCE\xB1\xCE\xB2\xCE\xB3", 3, {"\xCE\xB1", "\xCE\xB2", "\xCE\xB3"}},
        {"\xCE\xB1\xCE\xB2", 1, {"\xCE\xB1", "\xCE\xB2"}},
        {"long line\nnext", 0, {"long line", "next"}},
    };
    for (const auto &r : rows) {
        // The list starts with a stale item to show that the wrap empties the list before filling
        // it.
        Strings out{"stale"};
        hv_StrWordWrap(&out.list, r.text, r.width);
        EXPECT_EQ(out.items(), r.lines) << r.text << " @" << r.width;
    }
}

} // namespace
