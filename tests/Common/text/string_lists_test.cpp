// string_lists_test.cpp -- string lists: growing, searching, rebuilding
// on insert and remove (item pointers die), sorting, joining, showing.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Common/text/library_state.h"
#include "Common/text/lists.h"
#include "Common/text/string_lists.h"
#include "Common/text/strings.h"
#include "tests/support/list_helpers.h"
#include "tests/support/sim_test.h"

namespace {

using hvtest::Strings;
using hvtest::V;

TEST(StringLists, InitGivesARealArrayAndZeroedSlots)
{
    // A zeroed list is passed in. Init with length 0 still gives a real array, while length 3 with
    // the zero flag gives three NULL slots.
    F_StringsT l{0, nullptr};
    hv_StringsInit(&l, 0, 0);
    EXPECT_NE(l.val, nullptr);
    EXPECT_EQ(l.len, 0u);
    hv_StringsInit(&l, 3, 1);
    ASSERT_EQ(l.len, 3u);
    l.val[0] = hv_StrCopy("only the first is filled");
    // hv_StringsFree skips the NULL slots and sets val to NULL. The second call then finds nothing
    // to free.
    hv_StringsFree(&l);   // the other slots are NULL: safe
    EXPECT_EQ(l.val, nullptr);
    hv_StringsFree(&l);
}

// A list filled item by item keeps the items it had and takes the new
// ones in order, bytes as given (NUL bytes and empty items too); it is a
// whole list at every point, released as any other mid-way; once ended it
// still takes pushes and removals as every list does.
TEST(StringLists, AFillingKeepsEveryItemInOrderAndIsAWholeListAtEveryPoint)
{
    F_StringsT l{0, nullptr};
    hv_StringsInit(&l, 0, 0);
    hv_StringsPush(&l, "kept");
    hv_StringsFillT fill;
    hv_StringsFillBegin(&fill, &l);
    for (int i = 0; i < 1000; ++i) {
        // Every seventh item (i = 0, 7, ...) is empty, so index 1 (i = 0) holds "". The count is 1
        // kept + 1,000 + 1 = 1,002.
        std::string item = i % 7 == 0 ? std::string() : "item " + std::to_string(i);
        ASSERT_NE(hv_StringsFillPushBytes(&fill, item.data(), (IntT)item.size()), nullptr);
    }
    ASSERT_NE(hv_StringsFillPushBytes(&fill, "a\0b", 3), nullptr);
    hv_StringsFillEnd(&fill);
    ASSERT_EQ(l.len, 1002u);
    EXPECT_STREQ(l.val[0], "kept");
    EXPECT_STREQ(l.val[1], "");
    EXPECT_STREQ(l.val[2], "item 1");
    EXPECT_STREQ(l.val[1000], "item 999");
    // Four bytes are compared so the NUL added after the three given bytes is checked too.
    EXPECT_EQ(std::memcmp(l.val[1001], "a\0b", 4), 0) << "the bytes as given, NUL-ended";
    hv_StringsPush(&l, "after");
    hv_StringsRemoveAt(&l, 0);
    // One push and one removal leave the length at 1,002, and "after" ends up last after the
    // shift.
    EXPECT_EQ(l.len, 1002u);
    EXPECT_STREQ(l.val[1001], "after");
    hv_StringsFree(&l);

    // Released mid-way (a reader that fails gives back what it read).
    F_StringsT m{0, nullptr};
    hv_StringsInit(&m, 0, 0);
    hv_StringsFillBegin(&fill, &m);
    for (int i = 0; i < 40; ++i)
        hv_StringsFillPushBytes(&fill, "x", 1);
    // The length already counts each push before hv_StringsFillEnd, which is why the list can be
    // freed without it.
    EXPECT_EQ(m.len, 40u);
    hv_StringsFree(&m);
    EXPECT_EQ(m.val, nullptr);
}

TEST(StringLists, AppendNeedsAnInitialisedList)
{
    Strings src{"a", "b"};
    Strings onto;
    // The result counts the source items, here 2.
    EXPECT_EQ(hv_StringsAppend(&onto.list, &src.list, 1, 1), 2);
    EXPECT_EQ(onto.items(), (V{"a", "b"}));

    F_StringsT released{0, nullptr};
    // On the zeroed list the call still returns 2, yet nothing is added; the list must be
    // initialised first.
    EXPECT_EQ(hv_StringsAppend(&released, &src.list, 1, 1), 2);
    EXPECT_EQ(released.len, 0u);
    EXPECT_EQ(released.val, nullptr);
}

TEST(StringLists, AppendSkipsDuplicatesAndEmptiesOnRequest)
{
    // dup 0 skips items already in the target or taken earlier from the source. keepEmpty 0 drops
    // both "" and the error string.
    struct { int dup, keepEmpty; V expected; } rows[] = {
        {1, 1, {"a", "a", "", "b", "b", hv_ERROR_STRING}},
        {0, 1, {"a", "", "b", hv_ERROR_STRING}},
        {1, 0, {"a", "a", "b", "b"}},
        {0, 0, {"a", "b"}},
    };
    for (const auto &r : rows) {
        // The trace reads 11, 1, 10 or 0 to name the row.
        SCOPED_TRACE(r.dup * 10 + r.keepEmpty);
        Strings t{"a"};
        Strings s{"a", "", "b", "b", hv_ERROR_STRING};
        hv_StringsAppend(&t.list, &s.list, r.dup, r.keepEmpty);
        EXPECT_EQ(t.items(), r.expected);
    }
}

TEST(StringLists, AppendToItselfDoublesIt)
{
    Strings l{"x", "y"};
    // The source is the target itself. Only the two items present at the start are copied, so the
    // list doubles rather than growing without end.
    hv_StringsAppend(&l.list, &l.list, 1, 1);
    EXPECT_EQ(l.items(), (V{"x", "y", "x", "y"}));
}

TEST(StringLists, PushKeepsNullAndRebuildTurnsItEmpty)
{
    Strings l{"a"};
    // A NULL push stores NULL and returns it; the helper shows that slot as "<null>".
    EXPECT_EQ(hv_StringsPush(&l.list, nullptr), nullptr);
    StringT kept = hv_StringsPush(&l.list, "c");
    EXPECT_EQ(kept, l.list.val[2]);
    EXPECT_EQ(l.items(), (V{"a", "<null>", "c"}));
    // Removing rebuilds every remaining item, and the rebuild turns the NULL slot into "".
    hv_StringsRemoveAt(&l.list, 0);
    EXPECT_EQ(l.items(), (V{"", "c"}));
}

TEST(StringLists, InsertAndRemoveRebuildEveryItem)
{
    Strings l{"a", "b", "c"};
    StringT oldC = l.list.val[2];
    hv_StringsInsertFirst(&l.list, "z");
    EXPECT_EQ(l.items(), (V{"z", "a", "b", "c"}));
    // Inserting copies each kept item anew, so any pointer taken into the list before the call can
    // no longer be used.
    EXPECT_NE(l.list.val[3], oldC);     // the kept item is a new copy
    StringT oldA = l.list.val[1];
    hv_StringsRemoveAt(&l.list, 0);
    EXPECT_NE(l.list.val[0], oldA);
    EXPECT_EQ(l.items(), (V{"a", "b", "c"}));
}

TEST(StringLists, InsertAtClampsAndRemovesOtherCopies)
{
    // An index past the end is clamped to the end, and a negative one to 0. dup 0 removes the
    // other copies, matched without regard to case when exact is 0. A NULL text is inserted as "".
    struct { V start; const char *text; int index, dup, exact; V expected; } rows[] = {
        {{"a", "x"}, "x", 9, 0, 1, {"a", "x"}},
        {{"a", "x"}, "x", 9, 1, 1, {"a", "x", "x"}},
        {{"x", "a", "X"}, "x", 2, 0, 0, {"a", "x"}},
        {{"x", "a", "X"}, "x", 2, 0, 1, {"a", "x", "X"}},
        {{"a", "b"}, nullptr, -4, 1, 1, {"", "a", "b"}},
        {{}, "q", 3, 0, 1, {"q"}},
    };
    for (const auto &r : rows) {
        Strings l;
        for (const auto &s : r.start)
            hv_StringsPush(&l.list, s.c_str());
        hv_StringsInsertAt(&l.list, r.text, r.index, r.dup, r.exact);
        EXPECT_EQ(l.items(), r.expected);
    }
}

TEST(StringLists, FindVariants)
{
    Strings l{"Alpha", "beta", "alpha", "", "gamma", "beta"};
    EXPECT_EQ(hv_StringsFind(&l.list, "alpha", 1), 2);
    EXPECT_EQ(hv_StringsFind(&l.list, "ALPHA", 0), 0);
    // Only the value 1 turns on exact matching, so 2 matches like 0, and "Alpha" at index 0 is
    // found.
    EXPECT_EQ(hv_StringsFind(&l.list, "ALPHA", 2), 0);    // exact only when the flag is exactly 1
    EXPECT_EQ(hv_StringsFindFrom(&l.list, "beta", 2, 1), 5);
    // A negative start is clamped to 0. A start equal to the length finds nothing.
    EXPECT_EQ(hv_StringsFindFrom(&l.list, "beta", -3, 1), 1);
    EXPECT_EQ(hv_StringsFindFrom(&l.list, "beta", 6, 1), -1);
    EXPECT_EQ(hv_StringsFindStartingWith(&l.list, "gam", 1), 4);
    // An empty prefix matches no item.
    EXPECT_EQ(hv_StringsFindStartingWith(&l.list, "", 1), -1);
    // The result is the first item that occurs again later: "beta" at 1 repeats at 5. Ignoring
    // case, "Alpha" at 0 already matches "alpha" at 2.
    EXPECT_EQ(hv_StringsFindDuplicate(&l.list, 1), 1);
    EXPECT_EQ(hv_StringsFindDuplicate(&l.list, 0), 0);

    // The returned list belongs to the caller and is freed with hv_IntsFree.
    F_IntsT all = hv_StringsFindAllFrom(&l.list, "beta", 0, 1);
    EXPECT_EQ(hvtest::items(all), (std::vector<int>{1, 5}));
    hv_IntsFree(&all);

    // out starts with 99, which each call replaces. A NULL text finds nothing and leaves out
    // empty.
    hvtest::Ints out{99};
    EXPECT_EQ(hv_StringsFindAll(&l.list, "alpha", &out.list), 1);
    EXPECT_EQ(out.items(), (std::vector<int>{2}));
    EXPECT_EQ(hv_StringsFindAll(&l.list, nullptr, &out.list), 0);
    EXPECT_TRUE(out.items().empty());

    Strings nums{"x", "2.50", "7"};
    EXPECT_EQ(hv_StringsFindNumber(&nums.list, 2.5), 1);
    // "x" reads as 0, so it is the first item equal to 0.
    EXPECT_EQ(hv_StringsFindNumber(&nums.list, 0), 0);     // x reads 0
    EXPECT_EQ(hv_StringsFindNumber(&nums.list, 8), -1);
}

TEST(StringLists, ListsAreEqualItemByItemWithCaseAsAsked)
{
    // Lists are equal only when they have the same length and each item matches. Two empty lists
    // are equal.
    Strings a{"a", "B"}, b{"a", "b"}, c{"a"}, e1, e2;
    EXPECT_EQ(hv_StringsEqual(&a.list, &b.list, 1), 0);
    EXPECT_EQ(hv_StringsEqual(&a.list, &b.list, 0), 1);
    EXPECT_EQ(hv_StringsEqual(&a.list, &c.list, 0), 0);
    EXPECT_EQ(hv_StringsEqual(&e1.list, &e2.list, 1), 1);
}

TEST(StringLists, RemovalVariants)
{
    // Each row names one removal run on a fresh copy of a, b, c, b.
    struct { const char *what; V expected; } rows[] = {
        {"remove b", {"a", "c"}},
        {"remove first b", {"a", "c", "b"}},
        {"remove at 9", {"a", "b", "c", "b"}},
        {"remove at -1", {"a", "b", "c", "b"}},
        {"ex at 2", {"a", "b", "b"}},
        {"ex by text", {"a", "c", "b"}},
        {"starting with", {"a", "c"}},
        {"starting with empty", {"a", "b", "c", "b"}},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.what);
        Strings l{"a", "b", "c", "b"};
        std::string w = r.what;
        if (w == "remove b") hv_StringsRemove(&l.list, "b", 0, 1);
        // With the first-only flag set and case ignored, "B" removes just the b at index 1.
        if (w == "remove first b") hv_StringsRemove(&l.list, "B", 1, 0);
        if (w == "remove at 9") hv_StringsRemoveAt(&l.list, 9);
        if (w == "remove at -1") hv_StringsRemoveAt(&l.list, -1);
        // An index of 0 or more picks the item to remove, so "c" at 2 goes and "a" stays. With -1
        // the text is used, and the flag removes just the first b.
        if (w == "ex at 2") hv_StringsRemoveEx(&l.list, 2, "a", 0, 1);
        if (w == "ex by text") hv_StringsRemoveEx(&l.list, -1, "b", 1, 1);
        if (w == "starting with") hv_StringsRemoveStartingWith(&l.list, "b", 1);
        // An empty prefix removes nothing.
        if (w == "starting with empty") hv_StringsRemoveStartingWith(&l.list, "", 1);
        EXPECT_EQ(l.items(), r.expected);
    }
    Strings empty;
    hv_StringsRemove(&empty.list, "a", 0, 1);
    EXPECT_TRUE(empty.items().empty());
}

TEST(StringLists, RemoveBlankAndDedupe)
{
    Strings l{"a", "", nullptr, "  ", hv_ERROR_STRING, "b"};
    // Flag 0 drops empty and NULL items. Flag 1 also drops whitespace-only items and the error
    // string.
    hv_StringsRemoveBlank(&l.list, 0);
    EXPECT_EQ(l.items(), (V{"a", "  ", hv_ERROR_STRING, "b"}));
    hv_StringsRemoveBlank(&l.list, 1);
    EXPECT_EQ(l.items(), (V{"a", "b"}));

    // The first copy of each item is kept. Ignoring case, "a" also counts as a copy of "A".
    Strings d1{"A", "a", "b", "A"}, d0{"A", "a", "b", "A"};
    hv_StringsDedupe(&d1.list, 1);
    hv_StringsDedupe(&d0.list, 0);
    EXPECT_EQ(d1.items(), (V{"A", "a", "b"}));
    EXPECT_EQ(d0.items(), (V{"A", "b"}));
}

TEST(StringLists, DropCommentsTrimsWhatItKeeps)
{
    // The comment test runs before trimming, so "  ;indented" is kept and only trimmed to
    // ";indented". Empty items and the error string are dropped.
    Strings l{"; comment", " key = v ", "", hv_ERROR_STRING, "  ;indented", "x"};
    hv_StringsDropComments(&l.list);
    EXPECT_EQ(l.items(), (V{"key = v", ";indented", "x"}));
}

TEST(StringLists, FilterByExtensionAddsTheDot)
{
    Strings l{"a.fm", "b.FM", "c.book", "dfm", "e.xml"};
    Strings ext{"fm", ".book"};
    // "fm" is matched as ".fm", so "dfm" does not pass. With exact 1, "b.FM" is dropped; with 0 it
    // is kept.
    hv_StringsFilterByExtension(&l.list, &ext.list, 1);
    EXPECT_EQ(l.items(), (V{"a.fm", "c.book"}));
    Strings l2{"a.fm", "b.FM", "dfm"};
    hv_StringsFilterByExtension(&l2.list, &ext.list, 0);
    EXPECT_EQ(l2.items(), (V{"a.fm", "b.FM"}));
}

TEST(StringLists, PartitionBySuffixDropsEmptiesOnlyInTheSecondGroup)
{
    Strings a{"x.fm", "", "y.txt", "z.fm"};
    // With flag 1 the matching items come first. The empty item falls in the second group and is
    // lost there; with flag 0 it is first and kept.
    hv_StringsPartitionBySuffix(&a.list, ".fm", 1, 1);
    EXPECT_EQ(a.items(), (V{"x.fm", "z.fm", "y.txt"}));   // the empty item is lost
    Strings b{"x.fm", "", "y.txt", "z.fm"};
    hv_StringsPartitionBySuffix(&b.list, ".fm", 0, 1);
    EXPECT_EQ(b.items(), (V{"", "y.txt", "x.fm", "z.fm"}));
}

TEST(StringLists, FilterNumbers)
{
    // Each item is read as a leading number: "007" becomes "7", " -3abc" becomes "-3", and "x"
    // becomes "0". The "0" is kept only with keepZero. dup 0 drops the second "7", and a bound of
    // 0 turns off the 1..10 range, which otherwise drops 12 and -3.
    struct { int min, max, keepZero, dup; V expected; } rows[] = {
        {1, 10, 0, 0, {"7"}},
        {1, 10, 0, 1, {"7", "7"}},
        {0, 10, 0, 0, {"7", "12", "-3"}},       // one bound zero: no range
        {0, 0, 1, 0, {"7", "0", "12", "-3"}},
    };
    for (const auto &r : rows) {
        Strings l{"7", "x", "007", "12", " -3abc"};
        hv_StringsFilterNumbers(&l.list, r.min, r.max, r.keepZero, r.dup);
        EXPECT_EQ(l.items(), r.expected);
    }
}

TEST(StringLists, SortIsStableAndDescendingReverses)
{
    // Equal keys keep their input order, and descending reverses the whole ascending result. For
    // example, ignoring case, A a b B becomes B b a A.
    struct { V in; int exact, desc; V out; } rows[] = {
        {{"b", "A", "a"}, 1, 1, {"b", "a", "A"}},
        {{"b", "A", "a"}, 1, 0, {"A", "a", "b"}},
        {{"b", "A", "a", "B"}, 0, 0, {"A", "a", "b", "B"}},
        {{"b", "A", "a", "B"}, 0, 1, {"B", "b", "a", "A"}},
        {{"only"}, 1, 1, {"only"}},
    };
    for (const auto &r : rows) {
        Strings l;
        for (const auto &s : r.in)
            hv_StringsPush(&l.list, s.c_str());
        hv_StringsSort(&l.list, r.exact, r.desc);
        EXPECT_EQ(l.items(), r.out);
    }
    // "x" sorts as 0, between -1 and 2.5.
    Strings n{"10", "9", "x", "2.5", "-1"};
    hv_StringsSortNumeric(&n.list, 0);
    EXPECT_EQ(n.items(), (V{"-1", "x", "2.5", "9", "10"}));
    hv_StringsSortNumeric(&n.list, 1);
    EXPECT_EQ(n.items(), (V{"10", "9", "2.5", "x", "-1"}));
}

TEST(StringLists, SwapTrimReplaceAndSplit)
{
    Strings l{" a ", "b", "c  "};
    hv_StringsSwap(&l.list, 0, 2);
    // Index 3 is past the end, so this swap does nothing.
    hv_StringsSwap(&l.list, 0, 3);
    EXPECT_EQ(l.items(), (V{"c  ", "b", " a "}));
    // The call returns 3 for this three-item list, and every item is trimmed on both sides.
    EXPECT_EQ(hv_StringsStrip(&l.list), 3);
    EXPECT_EQ(l.items(), (V{"c", "b", "a"}));
    hv_StringsReplaceAll(&l.list, "b", "bb", 1);
    EXPECT_EQ(l.items(), (V{"c", "bb", "a"}));

    Strings q{"\xE2\x80\x9Cq\xE2\x80\x9D", "\xE2\x80\x98s\xE2\x80\x99"};
    hv_StringsStraightenQuotes(&q.list);
    EXPECT_EQ(q.items(), (V{"\"q\"", "'s'"}));

    Strings s{"a b", "c  d", "e"};
    // Each space splits, so the two spaces in "c  d" leave an empty item between c and d.
    hv_StringsSplitAtSpaces(&s.list);
    EXPECT_EQ(s.items(), (V{"a", "b", "c", "", "d", "e"}));
}

TEST(StringLists, JoinKeepsSeparatorsOfEmptyItems)
{
    Strings l{"a", "", "b"};
    StringT j = hv_StringsJoin(&l.list, ",");
    EXPECT_STREQ(j, "a,,b");
    hv_StrFree(&j);

    Strings three{"a", "b", "c"};
    // An empty separator joins with one space. An empty list stays empty.
    hv_StringsJoinInto(&three.list, "");
    EXPECT_EQ(three.items(), (V{"a b c"}));
    Strings none;
    hv_StringsJoinInto(&none.list, ",");
    EXPECT_TRUE(none.items().empty());
}

TEST(StringLists, JoinIntoLeavesHugeListsAlone)
{
    Strings big;
    // One item over hv_STRINGS_JOIN_MAX leaves the list unjoined.
    hv_StringsInit(&big.list, hv_STRINGS_JOIN_MAX + 1, 1);
    for (UIntT i = 0; i < big.list.len; ++i)
        big.list.val[i] = hv_StrCopy("x");
    hv_StringsJoinInto(&big.list, ",");
    EXPECT_EQ(big.list.len, UIntT(hv_STRINGS_JOIN_MAX + 1));
    hv_StringsRemoveAt(&big.list, 0);
    hv_StringsJoinInto(&big.list, "");
    ASSERT_EQ(big.list.len, 1u);
    // At the maximum, one-byte items with spaces between them give MAX + (MAX - 1) bytes.
    EXPECT_EQ(strlen(big.list.val[0]), size_t(2 * hv_STRINGS_JOIN_MAX - 1));
}

TEST(StringLists, JoinWithPrefixKeepsItemsUpToLimitPlusOne)
{
    Strings l{"a", "", "c", "d", "e"};
    // limit 0 takes every item; otherwise indexes 0 through limit + 1 are taken. With keepEmpty 0
    // the empty item at index 1 is skipped but still counts toward the limit.
    struct { int limit, keepEmpty; const char *expected; } rows[] = {
        {0, 0, "- a\n- c\n- d\n- e"},
        {0, 1, "- a\n- \n- c\n- d\n- e"},
        {1, 1, "- a\n- \n- c"},          // indexes 0 to limit + 1
        {2, 0, "- a\n- c\n- d"},
    };
    for (const auto &r : rows) {
        StringT s = hv_StringsJoinWithPrefix(&l.list, "- ", r.limit, r.keepEmpty);
        EXPECT_STREQ(s, r.expected) << r.limit << r.keepEmpty;
        hv_StrFree(&s);
    }
    Strings first{"", "b"};
    StringT s = hv_StringsJoinWithPrefix(&first.list, "* ", 0, 0);
    // The empty item at index 0 is skipped, yet "* b" at index 1 still gets the line feed that
    // comes before every later index.
    EXPECT_STREQ(s, "\n* b");     // the line feed goes by index, not by output
    hv_StrFree(&s);
}

class StringListDump : public hvtest::SimTest {};

TEST_F(StringListDump, AlertStopsAtFiftyConsoleShowsAll)
{
    Strings l;
    for (int i = 0; i < 60; ++i)
        hv_StringsPush(&l.list, ("item" + std::to_string(i)).c_str());
    session().console.clear();
    // The alert shows each item as index, the text between arrows, and its length in brackets, and
    // stops after 50. The console is given all 60, framed by rules of 27 underscores.
    hv_StringsDump(&l.list, 1, 1);
    ASSERT_EQ(driver().alerts().size(), 1u);
    const std::string &text = driver().alerts()[0].text;
    EXPECT_EQ(text.rfind("STRINGS:\n\n0 ->item0<- (5)\n1 ->item1<- (5)\n", 0), 0u);
    EXPECT_NE(text.find("49 ->item49<- (6)\nMore than 50 items (60). Stopping here."), std::string::npos);
    EXPECT_EQ(text.find("item50"), std::string::npos);
    EXPECT_EQ(driver().alerts()[0].type, FF_ALERT_CONTINUE_WARN);
    const std::string rule(27, '_');
    const std::string &con = session().console;
    EXPECT_EQ(con.rfind("\n\n" + rule + "\nSTRINGS:\n\n0 ->item0<- (5)\n", 0), 0u);
    EXPECT_NE(con.find("59 ->item59<- (6)\n\n" + rule), std::string::npos);
}

TEST_F(StringListDump, LongAlertIsCutAtACharacter)
{
    // The item is 4,080 + 12 bytes, so with the header the alert must be cut. The cut lands
    // between two-byte characters, keeping the text valid UTF-8. With a last argument of 0,
    // nothing reaches the console.
    std::string item(4080, 'x');
    item += "\xCE\xB1\xCE\xB1\xCE\xB1\xCE\xB1\xCE\xB1\xCE\xB1";
    Strings l{item.c_str()};
    hv_StringsDump(&l.list, 1, 0);
    const std::string &text = driver().alerts().at(0).text;
    EXPECT_LE(text.size(), 4095u);
    EXPECT_TRUE(hv_StrIsValidUTF8(text.c_str()));
    EXPECT_TRUE(session().console.empty());
}

} // namespace
