#include "common/lists/mempool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <utility>
#include <vector>

#include "platform/dos/dos.h"

namespace {

// Allocations given back in a scrambled order, many at once and few: each
// charge is counted while it lives and returned once, a pointer not live is
// refused and nothing is freed then.
TEST(MemPool, ChargesFollowEveryAllocationInAnyOrder) {
    setenv("KVR_MEMORY", "640", 1);
    dos_reload();
    ASSERT_EQ(bldmem(400), 0);
    const size_t budget = memleft();
    uint64_t seed = 99;
    auto next = [&seed] {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        return seed >> 33;
    };
    struct Live {
        void* p;
        size_t charge;
    };
    std::vector<Live> live;
    size_t charged = 0;
    for (int step = 0; step < 40000; ++step) {
        // growing to a few thousand, then shrinking to none
        const bool add = step < 20000 ? next() % 4 != 0 : next() % 4 == 0;
        if (add) {
            const size_t charge = 1 + next() % 40;
            void* p = memget_charged(8, charge);
            if (p == nullptr) continue;
            live.push_back({p, charge});
            charged += charge;
        } else if (!live.empty()) {
            const size_t at = next() % live.size();
            ASSERT_EQ(memfree(live[at].p), 0) << step;
            charged -= live[at].charge;
            live[at] = live.back();
            live.pop_back();
        }
        ASSERT_EQ(memleft(), budget - charged) << step;
    }
    for (const Live& l : live) ASSERT_EQ(memfree(l.p), 0);
    EXPECT_EQ(memleft(), budget);
    int stack_value = 0;
    EXPECT_EQ(memfree(&stack_value), -1);
    EXPECT_EQ(memfree(nullptr), -1);
    void* p = memget(16);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(memfree(p), 0);
    EXPECT_EQ(memleft(), budget);
    memreset();
    unsetenv("KVR_MEMORY");
    dos_reload();
}

// Memory handed out again after a free is what a fresh allocation gives:
// zero-filled over every byte asked for, whatever the block held, charged as
// asked, freed once; sizes on both sides of each 16 bytes, past the largest
// block kept and past what is kept at once. A test of the pool's own memory
// only: no budget.
TEST(MemPool, MemoryGivenAgainIsZeroAndChargedAsNew) {
    memreset();
    const size_t sizes[] = {0, 1, 15, 16, 17, 31, 32, 33, 100, 200, 496, 511, 512, 513, 1000, 5000};
    for (int round = 0; round < 3; ++round) {
        // many at once, so that what is kept runs over its limit in the second round
        const size_t count = round == 1 ? 12000 : 40;
        std::vector<std::pair<unsigned char*, size_t>> blocks;
        for (size_t i = 0; i < count; ++i) {
            const size_t bytes = sizes[(i + round) % std::size(sizes)];
            auto* p = static_cast<unsigned char*>(memget(bytes));
            ASSERT_NE(p, nullptr) << bytes;
            for (size_t b = 0; b < bytes; ++b) ASSERT_EQ(p[b], 0) << round << " " << bytes << " " << b;
            std::memset(p, 0xA5, bytes);
            blocks.emplace_back(p, bytes);
        }
        // given back in another order than taken
        for (size_t i = 0; i < blocks.size(); i += 2) ASSERT_EQ(memfree(blocks[i].first), 0);
        for (size_t i = 1; i < blocks.size(); i += 2) ASSERT_EQ(memfree(blocks[i].first), 0);
        EXPECT_EQ(memfree(blocks[0].first), -1);
    }
    // with a budget: each charge counted while its block lives, whatever the
    // block was before
    setenv("KVR_MEMORY", "640", 1);
    dos_reload();
    ASSERT_EQ(bldmem(100), 0);
    const size_t budget = memleft();
    std::vector<void*> live;
    size_t charged = 0;
    for (size_t i = 0; i < 200; ++i) {
        const size_t charge = 8 + i % 7;
        void* p = memget_charged(sizes[i % std::size(sizes)], charge);
        ASSERT_NE(p, nullptr);
        live.push_back(p);
        charged += charge;
        ASSERT_EQ(memleft(), budget - charged);
    }
    for (void* p : live) ASSERT_EQ(memfree(p), 0);
    EXPECT_EQ(memleft(), budget);
    memreset();
    unsetenv("KVR_MEMORY");
    dos_reload();
}

// A charge with no memory is refused where an allocation of that charge is,
// counts against the budget like one and is given back whole.
TEST(MemPool, ChargeWithoutMemoryMeetsTheBudgetAsAnAllocation) {
    setenv("KVR_MEMORY", "640", 1);
    dos_reload();
    ASSERT_EQ(bldmem(3), 0);
    const size_t budget = memleft();
    const size_t charges[] = {1, 151, 1000, 1023, 1024, 1025, budget - 1, budget, budget + 1};
    for (const size_t first : charges)
        for (const size_t second : charges) {
            void* a = memget_charged(16, first);
            void* b = a ? memget_charged(16, second) : nullptr;
            const size_t left = memleft();
            const int freed_b = b ? memfree(b) : 0;
            const int freed_a = a ? memfree(a) : 0;
            ASSERT_EQ(freed_a + freed_b, 0);
            ASSERT_EQ(memleft(), budget);
            const bool ca = memcharge(first);
            const bool cb = ca && memcharge(second);
            ASSERT_EQ(ca, a != nullptr) << first;
            ASSERT_EQ(cb, b != nullptr) << first << " " << second;
            ASSERT_EQ(memleft(), left) << first << " " << second;
            if (cb) memuncharge(second);
            if (ca) memuncharge(first);
            ASSERT_EQ(memleft(), budget);
        }
    memreset();
    unsetenv("KVR_MEMORY");
    dos_reload();
}

}  // namespace
