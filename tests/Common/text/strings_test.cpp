// strings_test.cpp -- the core string operations: ownership, emptiness,
// and the edges of the shortening edits.
#include <gtest/gtest.h>

#include <string>

#include "Common/text/library_state.h"
#include "Common/text/strings.h"

namespace {

// Holds one copied string, with null kept as null, and frees it with hv_StrFree on destruction, so
// each test row works on a fresh buffer. str() shows null as "<null>" so a null result is not
// mistaken for "".
struct Holder {
    StringT s = nullptr;
    explicit Holder(const char *text) { s = text ? hv_StrCopy(text) : nullptr; }
    ~Holder() { hv_StrFree(&s); }
    std::string str() const { return s ? s : "<null>"; }
};

TEST(Strings, CopyOfNullIsANewEmptyString)
{
    // Copying null yields a new empty string, not a null pointer.
    StringT s = hv_StrCopy(nullptr);
    ASSERT_NE(s, nullptr);
    EXPECT_STREQ(s, "");
    hv_StrFree(&s);
    // hv_StrFree takes the holder's address and sets it to null. That is why the second release
    // below is given a null pointer.
    EXPECT_EQ(s, nullptr);
    hv_StrFree(&s);   // a second release is harmless
}

TEST(Strings, EmptinessAndBlankness)
{
    // Null, "" and hv_ERROR_STRING are empty. Blank covers null, "" and all-space text, but
    // hv_ERROR_STRING is empty without being blank. A tab is not blank, because only spaces count.
    struct { const char *text; int empty; int blank; } rows[] = {
        {nullptr, 1, 1}, {"", 1, 1}, {hv_ERROR_STRING, 1, 0}, {"   ", 0, 1},
        {"\t", 0, 0}, {" a ", 0, 0}, {"ThisIsAnERROR", 0, 0},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.text ? r.text : "<null>");
        EXPECT_EQ(hv_StrIsEmpty(r.text), r.empty);
        EXPECT_EQ(hv_StrIsBlank(r.text), r.blank);
    }
}

TEST(Strings, ComparisonsReadNullAsEmptyAndFoldOnlyAscii)
{
    EXPECT_TRUE(hv_StrEquals(nullptr, ""));
    EXPECT_TRUE(hv_StrEqualsNoCase("ABC", "abc"));
    EXPECT_FALSE(hv_StrEquals("ABC", "abc"));
    EXPECT_TRUE(hv_StrDiffers("a", "b"));
    EXPECT_FALSE(hv_StrEqualsNoCase("\xc3\x84", "\xc3\xa4"));   // Ä vs ä: bytes, not letters
    // The third argument chooses the comparison: 0 ignores ASCII case, 1 compares exactly.
    EXPECT_TRUE(hv_StrEqualsFlag("Tag", "tag", 0));
    EXPECT_FALSE(hv_StrEqualsFlag("Tag", "tag", 1));
}

TEST(Strings, AssignCopiesBeforeReleasing)
{
    Holder h("abc");
    // Here the source is the held buffer itself. The copy has to be taken before the old buffer is
    // released, or it would read freed memory.
    hv_StrAssign(&h.s, h.s);    // its own string
    EXPECT_EQ(h.str(), "abc");
    // Assigning null leaves the holder null rather than an empty string.
    hv_StrAssign(&h.s, nullptr);
    EXPECT_EQ(h.s, nullptr);
}

TEST(Strings, CopyToWithAndWithoutMove)
{
    Holder src("text"), dst("old");
    // With flag 0 the target gets a separate copy and the source is kept. With flag 1 the pointer
    // is handed over and the source is set to null.
    hv_StrCopyTo(&src.s, &dst.s, 0);
    EXPECT_EQ(dst.str(), "text");
    EXPECT_EQ(src.str(), "text");
    EXPECT_NE(src.s, dst.s);

    Holder a("moved"), b(nullptr);
    hv_StrCopyTo(&a.s, &b.s, 1);
    EXPECT_EQ(a.s, nullptr);
    EXPECT_EQ(b.str(), "moved");

    Holder self("same");
    // With the same holder as both source and target, neither mode changes or loses the text.
    hv_StrCopyTo(&self.s, &self.s, 1);   // one holder as both: nothing changes
    EXPECT_EQ(self.str(), "same");
    hv_StrCopyTo(&self.s, &self.s, 0);
    EXPECT_EQ(self.str(), "same");

    Holder nul(nullptr), tgt("x");
    // A null source makes the target null.
    hv_StrCopyTo(&nul.s, &tgt.s, 0);
    EXPECT_EQ(tgt.s, nullptr);
}

TEST(Strings, AppendPrependSkipEmptyTexts)
{
    Holder h("abc");
    // hv_ERROR_STRING, "" and null are each skipped by both append and prepend.
    hv_StrAppend(&h.s, hv_ERROR_STRING);
    hv_StrAppend(&h.s, "");
    hv_StrAppend(&h.s, nullptr);
    EXPECT_EQ(h.str(), "abc");
    hv_StrPrepend(&h.s, hv_ERROR_STRING);
    EXPECT_EQ(h.str(), "abc");
    hv_StrPrepend(&h.s, ">");
    hv_StrAppend(&h.s, "<");
    EXPECT_EQ(h.str(), ">abc<");

    // Appending to a null holder creates the string.
    Holder n(nullptr);
    hv_StrAppend(&n.s, "x");
    EXPECT_EQ(n.str(), "x");

    Holder m("");
    // Null and hv_ERROR_STRING arguments in the list are skipped, just as the single append skips
    // them.
    hv_StrAppendMany(&m.s, "a", nullptr, "b", hv_ERROR_STRING, "c");
    EXPECT_EQ(m.str(), "abc");
}

TEST(Strings, PrefixWithTextOrNumberIsBounded)
{
    Holder h("name");
    // An empty text with the number -12 prefixes the number. A non-empty text with 5 prefixes only
    // the text, giving "x_-12name".
    hv_StrPrefixWith(&h.s, "", -12);
    EXPECT_EQ(h.str(), "-12name");
    hv_StrPrefixWith(&h.s, "x_", 5);
    EXPECT_EQ(h.str(), "x_-12name");

    // 1,022 bytes of 'a' then a 2-byte character: the character would end
    // past 1,023 bytes and is left out whole.
    std::string big(1022, 'a');
    Holder b("\xc3\xa9tail");
    hv_StrPrefixWith(&b.s, big.c_str(), 0);
    // The rest of the old text after the cut is lost as well, so "tail" does not survive.
    EXPECT_EQ(b.str(), big);
}

TEST(Strings, ShorteningEdges)
{
    // op picks the edit, a and b are its arguments (b is used only by truncate), and keepsBuffer
    // says whether the same buffer is expected afterwards. Every row whose result is empty expects
    // a new pointer.
    struct Row {
        const char *op;
        int a, b;
        const char *expected;
        bool keepsBuffer;
    } rows[] = {
        {"truncate", 3, -1, "abc", true},
        {"truncate", 0, 2, "abcd", true},
        {"truncate", 0, 6, "", false},
        {"truncate", 0, 9, "", false},
        {"truncate", 10, -1, "abcdef", true},
        {"truncate", 0, -1, "", false},
        {"truncate", -3, -1, "", false},
        {"drop", 2, 0, "cdef", true},
        {"drop", 6, 0, "", false},
        {"drop", 7, 0, "abcdef", true},
        {"drop", 0, 0, "abcdef", true},
        {"drop", -1, 0, "abcdef", true},
        {"chop", 7, 0, "", false},
        {"chop", 6, 0, "", false},
        {"chop", 2, 0, "cdef", true},
        {"chop", 0, 0, "abcdef", true},
    };
    // Examples: truncate(3,-1) keeps the first 3 bytes, and truncate(0,2) removes 2 from the end.
    // drop of 7, more than the length, changes nothing, while chop of 7 empties the text. Both
    // empty it at exactly 6.
    for (const Row &r : rows) {
        SCOPED_TRACE(std::string(r.op) + " " + std::to_string(r.a) + " " + std::to_string(r.b));
        Holder h("abcdef");
        StringT before = h.s;
        if (std::string(r.op) == "truncate")
            hv_StrTruncate(&h.s, r.a, r.b);
        else if (std::string(r.op) == "drop")
            hv_StrDropLeft(&h.s, r.a);
        else
            hv_StrChopLeft(&h.s, r.a);
        EXPECT_EQ(h.str(), r.expected);
        // This compares pointers, not contents, to tell an in-place edit from a reallocation.
        EXPECT_EQ(h.s == before, r.keepsBuffer);
    }
}

TEST(Strings, DropLeftWorksPastTenThousandBytes)
{
    // 12,000 bytes, so the drop has to work past ten thousand bytes.
    std::string big(12000, 'x');
    big += "end";
    Holder h(big.c_str());
    hv_StrDropLeft(&h.s, 12000);
    EXPECT_EQ(h.str(), "end");
}

TEST(Strings, TrimRemovesSpacesOnly)
{
    // Only ' ' is removed. Tabs and newlines stay, even at the ends, and hv_StrTrim and
    // hv_StrStrip must agree on every row.
    struct { const char *in; const char *out; } rows[] = {
        {"  a b  ", "a b"}, {"\ta\t", "\ta\t"}, {"   ", ""}, {"", ""}, {"x", "x"}, {" \n ", "\n"},
    };
    for (const auto &r : rows) {
        Holder h(r.in);
        hv_StrTrim(&h.s);
        EXPECT_EQ(h.str(), r.out) << "'" << r.in << "'";
        Holder g(r.in);
        hv_StrStrip(&g.s);
        EXPECT_EQ(g.str(), r.out);
    }
    // Trimming null leaves null.
    Holder n(nullptr);
    hv_StrTrim(&n.s);
    EXPECT_EQ(n.s, nullptr);
}

} // namespace
