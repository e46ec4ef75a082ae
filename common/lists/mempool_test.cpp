#include "common/lists/mempool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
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

}  // namespace
