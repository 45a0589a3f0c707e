// lists_test.cpp -- integer, metric, unsigned, attribute and text-item
// lists: 1-based last search, rebuilding removals and deep copies.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/text/lists.h"
#include "Common/text/string_lists.h"
#include "Common/text/strings.h"
#include "tests/support/list_helpers.h"
#include "tests/support/sim_test.h"

namespace {

using hvtest::Attrs;
using hvtest::Ints;
using hvtest::V;
using IV = std::vector<int>;

TEST(IntLists, InitPushAndFind)
{
    F_IntsT l{0, nullptr};
    hv_IntsInit(&l, 0, 0);
    EXPECT_NE(l.val, nullptr);
    EXPECT_EQ(hv_IntsPush(&l, 7), 0);
    EXPECT_EQ(hv_IntsPush(&l, 3), 1);
    EXPECT_EQ(hv_IntsPush(&l, 7), 2);
    EXPECT_EQ(hv_IntsFind(&l, 7), 0);
    EXPECT_EQ(hv_IntsFind(&l, 9), -1);
    // Find gives the 0-based first index or -1, but FindLast counts from 1 and gives 0 when
    // absent: here the last 7 is at index 2, so FindLast returns 3.
    EXPECT_EQ(hv_IntsFindLast(&l, 7), 3);   // counted from 1
    EXPECT_EQ(hv_IntsFindLast(&l, 3), 2);
    EXPECT_EQ(hv_IntsFindLast(&l, 9), 0);
    // Reinitialising without a free in between gives four zeros, so none of the earlier 7, 3, 7
    // survives.
    hv_IntsInit(&l, 4, 1);
    EXPECT_EQ(hvtest::items(l), (IV{0, 0, 0, 0}));
    hv_IntsFree(&l);
    EXPECT_EQ(l.val, nullptr);
}

TEST(IntLists, RemoveByIndexOrValue)
{
    // Index -1 removes by value, and only the first match: {7,3,7,3} loses the 3 at index 1.
    // Indexes 4 and 5 lie past the end and change nothing, and index 0 removes by position
    // whatever the value.
    struct { int value, index; IV expected; } rows[] = {
        {3, -1, {7, 7, 3}}, {0, 5, {7, 3, 7, 3}}, {0, 4, {7, 3, 7, 3}},
        {0, 0, {3, 7, 3}}, {9, -1, {7, 3, 7, 3}},
    };
    for (const auto &r : rows) {
        // A fresh list for each row, so removals do not pile up across rows.
        Ints l{7, 3, 7, 3};
        hv_IntsRemove(&l.list, r.value, r.index);
        EXPECT_EQ(l.items(), r.expected) << r.value << " " << r.index;
    }
    Ints l{1, 2};
    hv_IntsInsertFirst(&l.list, 0);
    EXPECT_EQ(l.items(), (IV{0, 1, 2}));
}

TEST(IntLists, AppendMergeAndIntersect)
{
    Ints t{2}, s{1, 2};
    // Merge with flag 1 appends only values the target lacks: 2 is already there, so only 1 is
    // added, giving {2, 1}.
    hv_IntsMerge(&t.list, &s.list, 1);
    EXPECT_EQ(t.items(), (IV{2, 1}));
    Ints u{}, rep{4, 4, 5};
    hv_IntsMerge(&u.list, &rep.list, 1);          // repeats within the source go too
    EXPECT_EQ(u.items(), (IV{4, 5}));
    // Appending a list onto itself copies it once, {4,5} becoming {4,5,4,5}, rather than running
    // on into the copy.
    hv_IntsAppend(&u.list, &u.list);             // onto itself
    EXPECT_EQ(u.items(), (IV{4, 5, 4, 5}));
    // A null buffer marks a released list; Append leaves it released instead of allocating.
    F_IntsT released{0, nullptr};
    hv_IntsAppend(&released, &s.list);
    EXPECT_EQ(released.val, nullptr);

    Ints a{1, 2, 2, 3}, b{2, 3};
    // Intersect keeps the first list's order and its repeats: both 2s of a are in b, so {2, 2, 3}.
    F_IntsT both = hv_IntsIntersect(&a.list, &b.list);
    EXPECT_EQ(hvtest::items(both), (IV{2, 2, 3}));
    hv_IntsFree(&both);
    // Against a released list the result is an allocated empty list, not null, so it still needs
    // freeing.
    F_IntsT none = hv_IntsIntersect(&a.list, &released);
    EXPECT_NE(none.val, nullptr);
    EXPECT_EQ(none.len, 0u);
    hv_IntsFree(&none);
}

class IntListDump : public hvtest::SimTest {};

TEST_F(IntListDump, ShowsElementsAsAStringList)
{
    Ints l{-5, 42};
    F_StringsT texts = hv_IntsToStrings(&l.list);
    EXPECT_EQ(hvtest::items(texts), (V{"-5", "42"}));
    hv_StringsFree(&texts);
    // The dump shows the list through its string form: a header, then each index, the text between
    // arrows and its length in parentheses, raised as a single alert.
    hv_IntsDump(&l.list, 1, 0);
    ASSERT_EQ(driver().alerts().size(), 1u);
    EXPECT_EQ(driver().alerts()[0].text, "STRINGS:\n\n0 ->-5<- (2)\n1 ->42<- (2)\n");
}

TEST(MetricAndUIntLists, InitAndPush)
{
    F_MetricsT m{0, nullptr};
    hv_MetricsInit(&m, 3, 0);
    EXPECT_EQ(m.len, 3u);
    // Init with length 0 and flag 1 leaves the list empty, so after two pushes len is 2, not 5.
    hv_MetricsInit(&m, 0, 1);
    hv_MetricsPush(&m, 65536);
    hv_MetricsPush(&m, 2 * 65536);
    ASSERT_EQ(m.len, 2u);
    EXPECT_EQ(m.val[1], 2 * 65536);
    hv_MetricsFree(&m);
    EXPECT_EQ(m.val, nullptr);

    F_UIntsT u{0, nullptr};
    hv_UIntsInit(&u, 2, 0);
    EXPECT_EQ(u.len, 2u);
    EXPECT_EQ(u.val[0], 0u);
    hv_UIntsInit(&u, 0, 1);
    EXPECT_NE(u.val, nullptr);
    // The buffer from hv_UIntsInit is released here through the platform deallocator.
    F_ApiDeallocateUInts(&u);
}

TEST(AttributeIndex, FirstOfARepeatedNameByTheExactFlag)
{
    F_AttributesT l{0, nullptr};
    hv_AttrsInit(&l, 3, 0);
    l.val[0].name = hv_StrCopy("Lang");
    l.val[1].name = hv_StrCopy("lang");
    l.val[2].name = hv_StrCopy("lang");
    // Exact 1 compares case-sensitively and returns the first of the repeated "lang" records,
    // index 1; exact 0 ignores case, so "Lang" at index 0 wins. A null name finds nothing.
    struct { const char *name; int exact; int expected; } rows[] = {
        {"lang", 1, 1}, {"lang", 0, 0}, {"LANG", 1, -1}, {"LANG", 0, 0}, {"id", 0, -1}, {nullptr, 1, -1},
    };
    for (const auto &r : rows)
        EXPECT_EQ(hv_AttrsIndexOf(&l, r.name, r.exact), r.expected) << (r.name ? r.name : "<null>");
    hv_AttrsFree(&l);
    EXPECT_EQ(hv_AttrsIndexOf(&l, "lang", 1), -1);
    EXPECT_EQ(hv_AttrsIndexOf(nullptr, "lang", 1), -1);
}

TEST(AttributeLists, AppendEmptyAndFind)
{
    Attrs a;
    // AppendEmpty returns the new record's index and leaves every field zero, so the name is
    // filled in afterwards.
    IntT at = hv_AttrsAppendEmpty(&a.list);
    EXPECT_EQ(at, 0);
    EXPECT_EQ(a.list.val[0].name, nullptr);
    EXPECT_EQ(a.list.val[0].valflags, 0);
    EXPECT_EQ(a.list.val[0].allow, 0);
    a.list.val[0].name = hv_StrCopy("id");
    a.add("Id", {"1"});
    a.add("id", {"2"});
    // Find compares case-sensitively, so "Id" at index 1 is skipped and "ID" matches nothing.
    EXPECT_EQ(hv_AttrsFind(&a.list, "id"), 0);
    EXPECT_EQ(hv_AttrsFind(&a.list, "ID"), -1);
    // out starts with 5 to show FindAll replaces its contents; it returns 1 and every matching
    // index, {0, 2}. A null name or a released list returns 0 and leaves out empty.
    Ints out{5};
    EXPECT_EQ(hv_AttrsFindAll(&a.list, "id", &out.list), 1);
    EXPECT_EQ(out.items(), (IV{0, 2}));
    EXPECT_EQ(hv_AttrsFindAll(&a.list, nullptr, &out.list), 0);
    EXPECT_TRUE(out.items().empty());
    F_AttributesT released{0, nullptr};
    EXPECT_EQ(hv_AttrsFindAll(&released, "id", &out.list), 0);
    hv_AttrsInit(&released, 2, 0);   // zeroed records: safe to release unfilled
    hv_AttrsFree(&released);
}

TEST(AttributeLists, RemoveRebuildsAndClearsFlags)
{
    Attrs a;
    a.add("a", {"1"}, 1);
    a.add("b", {"2"}, 1);
    a.add("a", {"3"}, 1);
    // Index -1 with a name removes every record of that name. The kept record comes back with
    // valflags and allow at 0 though it was added with 1, so removal rebuilds records.
    hv_AttrsRemove(&a.list, -1, "a");
    EXPECT_EQ(a.names(), (V{"b"}));
    EXPECT_EQ(a.values(0), (V{"2"}));
    EXPECT_EQ(a.list.val[0].valflags, 0);
    EXPECT_EQ(a.list.val[0].allow, 0);
    // Index 4 is past the end, so nothing changes; index 0 with a null name removes by position.
    hv_AttrsRemove(&a.list, 4, nullptr);
    EXPECT_EQ(a.names(), (V{"b"}));
    hv_AttrsRemove(&a.list, 0, nullptr);
    EXPECT_EQ(a.list.len, 0u);
}

TEST(AttributeLists, SplitAndJoinValues)
{
    Attrs a;
    a.add("a", {"x y", "z"});
    a.add("b", {"p  q"});
    // Splitting breaks each value at every space, so the double space in "p  q" yields an empty
    // middle piece.
    hv_AttrsSplitValues(&a.list);
    EXPECT_EQ(a.values(0), (V{"x", "y", "z"}));
    EXPECT_EQ(a.values(1), (V{"p", "", "q"}));
    // An empty separator joins with one space, which also turns {"p","","q"} back into "p  q"; the
    // later join with ";" finds single values and leaves them as they are.
    hv_AttrsJoinValues(&a.list, "");
    EXPECT_EQ(a.values(0), (V{"x y z"}));
    hv_AttrsJoinValues(&a.list, ";");
    EXPECT_EQ(a.values(1), (V{"p  q"}));
}

// Text items: strings and anchors as FrameMaker hands them out.
struct Items {
    F_TextItemsT list{0, nullptr};
    // Offsets run 0, 10, 20 by position, and each anchor's handle grows with its position, so a
    // test can tell which item moved where.
    Items(std::initializer_list<const char *> texts)
    {
        // nullptr stands for an anchor item.
        list.val = static_cast<F_TextItemT *>(F_Calloc(UIntT(texts.size()), sizeof(F_TextItemT), 0));
        for (const char *t : texts) {
            F_TextItemT &it = list.val[list.len];
            it.offset = IntT(list.len) * 10;
            if (t) {
                it.dataType = FTI_String;
                it.u.sdata = hv_StrCopy(t);
            } else {
                it.dataType = FTI_MarkerAnchor;
                it.u.idata = 0x2A000001u + list.len;
            }
            ++list.len;
        }
    }
    ~Items() { F_ApiDeallocateTextItems(&list); }
};

TEST(TextItemLists, JoinAndCollectStrings)
{
    Items abc{"a", "b", "c"};
    struct { int first, last; const char *expected; } rows[] = {
        {0, 0, "abc"}, {1, 1, "b"}, {1, 0, "bc"}, {0, 1, "ab"},
    };
    for (const auto &r : rows) {
        // first 1 skips the first item and last 1 skips the last: {1,0} on a,b,c gives "bc", and
        // {1,1} gives "b".
        StringT s = hv_TextItemsJoin(&abc.list, r.first, r.last);
        EXPECT_STREQ(s, r.expected);
        hv_StrFree(&s);
    }
    Items mixed{"x", nullptr, "y"};
    hvtest::Strings out{"old"};
    // Anchors are skipped and out's old contents replaced; the call returns 1.
    EXPECT_EQ(hv_TextItemsToStrings(&mixed.list, &out.list), 1);
    EXPECT_EQ(out.items(), (V{"x", "y"}));
    StringT s = hv_TextItemsJoin(&mixed.list, 0, 1);   // skip-last drops y whatever it is
    EXPECT_STREQ(s, "x");
    hv_StrFree(&s);
}

TEST(TextItemLists, RemoveAtKeepsOffsetsTypesAndHandles)
{
    Items l{"x", nullptr, "y"};
    StringT oldY = l.list.val[2].u.sdata;
    // Removing index 0 shifts the rest down with their offsets, types and handles unchanged, so
    // the anchor keeps offset 10. The string "y" comes back as a new copy at a different address.
    hv_TextItemsRemoveAt(&l.list, 0);
    ASSERT_EQ(l.list.len, 2u);
    EXPECT_EQ(l.list.val[0].dataType, FTI_MarkerAnchor);
    EXPECT_EQ(l.list.val[0].offset, 10);
    EXPECT_EQ(l.list.val[0].u.idata, 0x2A000002u);
    EXPECT_STREQ(l.list.val[1].u.sdata, "y");
    EXPECT_NE(l.list.val[1].u.sdata, oldY);
    // Index 2 is now past the end and -1 is negative, so both calls leave the list alone.
    hv_TextItemsRemoveAt(&l.list, 2);
    hv_TextItemsRemoveAt(&l.list, -1);
    EXPECT_EQ(l.list.len, 2u);
}

} // namespace
