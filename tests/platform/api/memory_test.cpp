// memory_test.cpp -- F_Alloc and its kin, behind everything the API hands
// out: blocks of every size kept apart, contents kept through F_Realloc
// from any size to any other, zeroed lists after reuse.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/fapi.h"

namespace {

// Sizes from none to large, around the edges where allocators change course.
const UIntT kSizes[] = {0, 1, 7, 15, 16, 17, 31, 32, 33, 100, 255, 256, 257, 1000, 70000};

unsigned char patternOf(size_t block, size_t at)
{
    return static_cast<unsigned char>(block * 31 + at * 7 + 1);
}

void fill(void *p, size_t n, size_t block)
{
    auto *b = static_cast<unsigned char *>(p);
    for (size_t i = 0; i < n; ++i)
        b[i] = patternOf(block, i);
}

bool holds(const void *p, size_t n, size_t block)
{
    auto *b = static_cast<const unsigned char *>(p);
    for (size_t i = 0; i < n; ++i)
        if (b[i] != patternOf(block, i))
            return false;
    return true;
}

struct Live {
    void *p;
    size_t n;
    size_t id;
};

TEST(PlatformHeap, BlocksOfEverySizeNeverOverlapThroughReleaseAndReuse)
{
    std::vector<Live> live;
    size_t next = 0;
    for (int round = 0; round < 3; ++round)
        for (UIntT size : kSizes)
            for (int k = 0; k < 40; ++k) {
                void *p = F_Alloc(size, NO_DSE);
                ASSERT_NE(p, nullptr) << size;
                EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % alignof(std::max_align_t), 0u) << size;
                fill(p, size, next);
                live.push_back({p, size, next++});
            }
    // Release every third block and make new ones in their place: a freed
    // block handed out twice shows as a block that lost its pattern.
    for (size_t i = 0; i < live.size(); i += 3) {
        F_Free(live[i].p);
        UIntT size = kSizes[(i / 3) % (sizeof kSizes / sizeof kSizes[0])];
        live[i].p = F_Alloc(size, NO_DSE);
        live[i].n = size;
        live[i].id = next++;
        fill(live[i].p, size, live[i].id);
    }
    for (const Live &l : live)
        EXPECT_TRUE(holds(l.p, l.n, l.id)) << "block of " << l.n << " bytes";
    for (const Live &l : live)
        F_Free(l.p);
}

TEST(PlatformHeap, ReallocKeepsTheContentsFromAnySizeToAnyOther)
{
    for (UIntT from : kSizes)
        for (UIntT to : kSizes) {
            void *p = F_Alloc(from, NO_DSE);
            fill(p, from, from);
            void *q = F_Realloc(p, to, NO_DSE);
            ASSERT_NE(q, nullptr);
            size_t kept = from < to ? from : to;
            EXPECT_TRUE(holds(q, kept, from)) << from << " -> " << to;
            std::memset(q, 0xAB, to);   // the whole new size is the caller's
            F_Free(q);
        }
    void *fresh = F_Realloc(nullptr, 12, NO_DSE);   // no block yet: a new one
    EXPECT_NE(fresh, nullptr);
    F_Free(fresh);
}

TEST(PlatformHeap, ZeroedBlocksAreZeroEvenWhereAReleasedBlockIsReused)
{
    for (UIntT size : kSizes) {
        void *dirty = F_Alloc(size ? size : 1, NO_DSE);
        std::memset(dirty, 0xFF, size ? size : 1);
        F_Free(dirty);
        auto *z = static_cast<unsigned char *>(F_Calloc(size ? size : 1, 1, NO_DSE));
        for (UIntT i = 0; i < (size ? size : 1); ++i)
            ASSERT_EQ(z[i], 0) << size;
        F_Free(z);
    }
}

} // namespace
