// history_set_test.cpp -- the set of search results against a plain
// std::set: the triples that go into the bitmap (one document's elements
// without attribute index) and those that go into the hash table must be
// found, and refused a second time, whatever order they come in.
#include <gtest/gtest.h>

#include <set>
#include <tuple>
#include <vector>

#include "xpath/history_set.h"

namespace {

using Triple = std::tuple<UIntT, IntT, UIntT>;

const UIntT kDoc = 0x04000002u, kOtherDoc = 0x04000007u;
const UIntT kElem = 0x2a000000u;   // the element kind's first handle

// Adds every triple twice over (second pass all refused) and checks each
// one against the model before and after.
void checkAgainstModel(const std::vector<Triple> &triples)
{
    xpath_HistorySetT *set = nullptr;
    std::set<Triple> model;
    for (int pass = 0; pass < 2; ++pass)
        for (const Triple &t : triples) {
            auto [elem, attr, doc] = t;
            bool isNew = model.insert(t).second;
            ASSERT_EQ(xpath_HistorySetHas(set, elem, attr, doc), isNew ? 0 : 1) << std::hex << elem;
            ASSERT_EQ(xpath_HistorySetInsert(&set, elem, attr, doc), isNew ? 1 : 0) << std::hex << elem;
            ASSERT_EQ(xpath_HistorySetHas(set, elem, attr, doc), 1);
        }
    // Near misses of every triple: the neighbouring handle, the other
    // document, the next attribute index.
    for (const Triple &t : triples) {
        auto [elem, attr, doc] = t;
        for (Triple probe : {Triple{elem + 1, attr, doc}, Triple{elem - 1, attr, doc}, Triple{elem, attr + 1, doc},
                             Triple{elem, attr, doc ^ 1u}})
            EXPECT_EQ(xpath_HistorySetHas(set, std::get<0>(probe), std::get<1>(probe), std::get<2>(probe)),
                      model.count(probe) ? 1 : 0);
    }
    xpath_HistorySetFree(&set);
    EXPECT_EQ(set, nullptr);
}

TEST(HistorySet, HoldsEachTripleOnceWhateverItsPart)
{
    struct Case {
        const char *name;
        std::vector<Triple> triples;
    };
    std::vector<Case> cases;
    {
        Case c{"consecutive elements of one document", {}};
        for (UIntT i = 1; i < 5000; ++i)
            c.triples.push_back({kElem + i, -1, kDoc});
        cases.push_back(c);
    }
    {
        Case c{"descending, so the bitmap grows downwards", {}};
        for (UIntT i = 9000; i > 10; i -= 3)
            c.triples.push_back({kElem + i, -1, kDoc});
        cases.push_back(c);
    }
    {
        Case c{"far apart: the ends of the kind's handles", {}};
        c.triples = {{kElem + 5, -1, kDoc}, {kElem + 0xffffffu, -1, kDoc}, {kElem + 0x800000u, -1, kDoc},
                     {kElem + 1, -1, kDoc}, {kElem + 0xffffe0u, -1, kDoc}};
        cases.push_back(c);
    }
    {
        Case c{"attributes, other documents and other kinds among them", {}};
        for (UIntT i = 1; i < 3000; ++i) {
            c.triples.push_back({kElem + i, -1, kDoc});
            c.triples.push_back({kElem + i, IntT(i % 3), kDoc});
            c.triples.push_back({kElem + i, -1, kOtherDoc});
            c.triples.push_back({0x24000000u + i, -1, kDoc});   // a table handle
        }
        cases.push_back(c);
    }
    {
        Case c{"the first triple has an attribute index", {}};
        c.triples = {{kElem + 7, 0, kDoc}, {kElem + 7, -1, kDoc}, {kElem + 8, -1, kOtherDoc}, {kElem + 8, -1, kDoc}};
        cases.push_back(c);
    }
    {
        Case c{"handles sharing their low bits (strided by 2^16)", {}};
        for (UIntT i = 0; i < 200; ++i)
            c.triples.push_back({kElem + (i << 16) + 3, -1, kOtherDoc + (i % 2) * 0x10u});
        cases.push_back(c);
    }
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        checkAgainstModel(c.triples);
    }
}

TEST(HistorySet, AnEmptySetHoldsNothing)
{
    xpath_HistorySetT *set = nullptr;
    EXPECT_EQ(xpath_HistorySetHas(set, kElem + 1, -1, kDoc), 0);
    EXPECT_EQ(xpath_HistorySetAdd(&set, kElem + 1, -1, kDoc), 1);
    EXPECT_EQ(xpath_HistorySetAdd(&set, kElem + 1, -1, kDoc), 0);
    xpath_HistorySetFree(&set);
    xpath_HistorySetFree(&set);   // freeing twice is harmless
}

} // namespace
