// utf8_text_test.cpp -- counting and cutting by characters at 1-, 2-, 3-
// and 4-byte characters and on invalid text; cuts to a number of bytes;
// special characters; quotes.
#include <gtest/gtest.h>

#include <string>

#include "Common/text/strings.h"
#include "Common/text/utf8_text.h"

namespace {

// kAlpha and kOmega take 2 bytes each and kEuro takes 3.
const std::string kAlpha = "\xCE\xB1", kOmega = "\xCE\xA9", kEuro = "\xE2\x82\xAC";
const std::string kClef = "\xF0\x9D\x84\x9E";   // U+1D11E, outside the BMP
// kMixed is 10 bytes and 4 characters.
const std::string kMixed = "a" + kAlpha + kEuro + kClef;   // 1 + 2 + 3 + 4 bytes

std::string take(StringT s)
{
    std::string out = s ? s : "<null>";
    hv_StrFree(&s);
    return out;
}

// Always holds a copy of the given text, so it is never null, unlike the holder in the strings
// tests.
struct Holder {
    StringT s;
    explicit Holder(const std::string &t) : s(hv_StrCopy(t.c_str())) {}
    ~Holder() { hv_StrFree(&s); }
    std::string str() const { return s ? s : "<null>"; }
};

TEST(Utf8Text, CountsCharactersOrBytesOfInvalidText)
{
    // A byte that does not begin a valid character counts as one character. So "ab", the lone byte
    // and "c" make 4, and the last two rows are counted byte by byte. Null counts as 0.
    struct { std::string text; int chars; } rows[] = {
        {kAlpha + "\xCE\xB2", 2}, {"\xD5", 1}, {"", 0}, {kMixed, 4}, {kClef + kClef, 2},
        {"ab\xD5" "c", 4}, {"\xC3\x28", 2}, {"\xED\xA0\x80", 3},   // bad and surrogate: bytes
    };
    for (const auto &r : rows)
        EXPECT_EQ(hv_StrLenChars(r.text.c_str()), r.chars) << r.text;
    EXPECT_EQ(hv_StrLenChars(nullptr), 0);
}

TEST(Utf8Text, FirstCharacterIsWholeAtEverySize)
{
    // Each result is a new string holding the first whole character. An invalid byte comes back
    // alone, and empty text gives "".
    struct { std::string text, first; } rows[] = {
        {kAlpha + "\xCE\xB2", kAlpha}, {kClef + "x", kClef}, {kEuro, kEuro}, {"ab", "a"},
        {"\xD5xyz", "\xD5"}, {"", ""},
    };
    for (const auto &r : rows)
        EXPECT_EQ(take(hv_StrFirstChar(r.text.c_str())), r.first);
}

TEST(Utf8Text, ReverseKeepsEachCharacterIntact)
{
    // Characters are swapped as units, and an invalid byte moves as a single unit.
    struct { std::string in, out; } rows[] = {
        {kAlpha + "b" + kOmega, kOmega + "b" + kAlpha},
        {kMixed, kClef + kEuro + kAlpha + "a"},
        {"ab\xD5", "\xD5" "ba"},
        {"", ""},
    };
    for (const auto &r : rows) {
        Holder h(r.in);
        hv_StrReverseChars(&h.s);
        EXPECT_EQ(h.str(), r.out);
    }
}

TEST(Utf8Text, TruncateAndChopByCharacters)
{
    // truncate(n,-1) keeps the first n characters, and truncate(0,k) removes k characters from the
    // end: (0,1) drops all 4 bytes of kClef. Keeping 4 or more characters keeps the buffer, while
    // removing all of them or passing -1 empties it. chop removes characters from the left.
    struct { const char *op; int a, b; std::string out; bool keepsBuffer; } rows[] = {
        {"truncate", 2, -1, "a" + kAlpha, true},
        {"truncate", 0, 1, "a" + kAlpha + kEuro, true},
        {"truncate", 3, -1, "a" + kAlpha + kEuro, true},
        {"truncate", 4, -1, kMixed, true},
        {"truncate", 9, -1, kMixed, true},
        {"truncate", 0, 4, "", false},
        {"truncate", -1, -1, "", false},
        {"chop", 1, 0, kAlpha + kEuro + kClef, true},
        {"chop", 3, 0, kClef, true},
        {"chop", 4, 0, "", false},
        {"chop", 0, 0, kMixed, true},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(std::string(r.op) + " " + std::to_string(r.a) + " " + std::to_string(r.b));
        Holder h(kMixed);
        StringT before = h.s;
        if (std::string(r.op) == "truncate")
            hv_StrTruncateChars(&h.s, r.a, r.b);
        else
            hv_StrChopLeftChars(&h.s, r.a);
        EXPECT_EQ(h.str(), r.out);
        EXPECT_EQ(h.s == before, r.keepsBuffer);
    }
    // On invalid text, keeping 3 characters keeps "ab" plus the invalid byte.
    Holder bad("ab\xD5" "cd");
    hv_StrTruncateChars(&bad.s, 3, -1);
    EXPECT_EQ(bad.str(), "ab\xD5");
}

TEST(Utf8Text, SubstringByCharacters)
{
    // Indices count characters from 0, and the end is exclusive: (1,2) of "a"+kAlpha+"b" gives
    // kAlpha. An end past the text is clipped. A start at the end, an empty range, a negative
    // start or an end before the start all give "".
    struct { std::string text; int start, end; std::string out; } rows[] = {
        {"a" + kAlpha + "b", 1, 2, kAlpha}, {kMixed, 2, 4, kEuro + kClef}, {kMixed, 3, 99, kClef},
        {kMixed, 4, 5, ""}, {kMixed, 2, 2, ""}, {kMixed, -1, 2, ""}, {kMixed, 2, 1, ""},
        {"\xD5xy", 0, 1, "\xD5"},
    };
    for (const auto &r : rows)
        EXPECT_EQ(take(hv_StrSubstringChars(r.text.c_str(), r.start, r.end)), r.out)
            << r.start << "," << r.end;
}

TEST(Utf8Text, SpecialCharacters)
{
    // Each code maps to fixed bytes: 201 gives kAlpha and 250 gives kOmega. Codes not in the
    // table, such as 8, 0 and -1, give "".
    struct { int code; std::string bytes; } rows[] = {
        {1, "\xE2\x80\x9C"}, {2, "\xE2\x80\x9D"}, {3, "\xE2\x80\x98"}, {4, "\xE2\x80\x99"},
        {5, "\""}, {6, "'"}, {7, "\xD5"}, {100, "\xD8\xAD"}, {200, "\xCF\x83"}, {201, kAlpha},
        {202, "\xCE\xAD"}, {203, "\xCE\xBC"}, {204, "\xCF\x81"}, {205, "\xCE\xB7"},
        {206, "\xCE\xB3"}, {207, "\xCF\x82"}, {250, kOmega}, {8, ""}, {0, ""}, {-1, ""},
    };
    for (const auto &r : rows)
        EXPECT_EQ(take(hv_StrSpecialChar(r.code)), r.bytes) << r.code;
}

TEST(Utf8Text, StraightenQuotesLeavesTheLegacyByte)
{
    Holder h("\xE2\x80\x9CHello\xE2\x80\x9D, \xE2\x80\x98it\xE2\x80\x99s\xD5");
    // The sequences that codes 1 to 4 return become the straight quotes of codes 5 and 6. The byte
    // that code 7 returns is left in place.
    hv_StrStraightenQuotes(&h.s, 0);
    EXPECT_EQ(h.str(), "\"Hello\", 'it's\xD5");
}

// A cut to a number of bytes moves back before the character it would
// split: kMixed is "a" (byte 0), alpha (1-2), euro (3-5), clef (6-9).
TEST(Utf8Text, CutToBytesNeverSplitsACharacter)
{
    // Traces on kMixed: with max 5 the result is 3, because the euro would end at byte 6. Max 9
    // gives 6, because the clef needs byte 9 and 10 bytes in total. Max 10 and above give all 10
    // bytes.
    struct {
        int max;
        int want;
    } cases[] = {{0, 0}, {1, 1}, {2, 1}, {3, 3}, {4, 3}, {5, 3}, {6, 6}, {9, 6}, {10, 10}, {50, 10}};
    for (const auto &c : cases)
        EXPECT_EQ(hv_Utf8CutLength(kMixed.c_str(), c.max), c.want) << "at most " << c.max;
    EXPECT_EQ(hv_Utf8CutLength(NULL, 5), 0);
    // No character boundary lies within the limit, so nothing is kept.
    EXPECT_EQ(hv_Utf8CutLength("\x80\x80\x80", 2), 0) << "a broken text of continuation bytes only";

    // Six bytes leave room for 5 bytes of text plus the terminator.
    char buf[6];
    hv_StrCopyCut(buf, sizeof buf, kMixed.c_str());   // room for 5 bytes: "a", alpha, not the euro
    EXPECT_EQ(std::string(buf), "a" + kAlpha);
    hv_StrCopyCut(buf, sizeof buf, "abc");
    EXPECT_EQ(std::string(buf), "abc");
    // A null source writes an empty string.
    hv_StrCopyCut(buf, sizeof buf, NULL);
    EXPECT_EQ(std::string(buf), "");
    buf[0] = 'x';
    // A size of 0 writes no byte, not even a terminator.
    hv_StrCopyCut(buf, 0, "abc");
    EXPECT_EQ(buf[0], 'x') << "no room: nothing written";
}

} // namespace
