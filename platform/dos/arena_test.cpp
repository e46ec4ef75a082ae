#include "platform/dos/arena.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kCapacity = 16;

// The yardstick: the lowest gap among every live block that holds the size.
bool model_first_fit(const std::map<uint32_t, uint32_t>& live, uint32_t size, uint32_t* at)
{
    uint32_t end = 0;
    for (const auto& [start, n] : live) {
        if (start - end >= size) break;
        end = start + n;
    }
    if (kCapacity - end < size) return false;
    *at = end;
    return true;
}

// Runs steps "tN" (take N paragraphs) and "fK" (give back the K-th block taken)
// against the arena and the yardstick; every block is filled once taken.
void run(const std::string& steps)
{
    SCOPED_TRACE(steps);
    dosi::ParagraphArena arena(kCapacity);
    std::map<uint32_t, uint32_t> live;    // place -> size
    std::vector<void*> taken;
    std::vector<uint32_t> places;
    uint8_t* base = nullptr;
    std::istringstream in(steps);
    std::string step;
    while (in >> step) {
        const auto n = static_cast<uint32_t>(std::stoul(step.substr(1)));
        if (step[0] == 't') {
            uint32_t at = 0;
            const bool fits = n > 0 && model_first_fit(live, n, &at);
            auto* p = static_cast<uint8_t*>(arena.take(n));
            ASSERT_EQ(p != nullptr, fits) << step;
            taken.push_back(p);
            places.push_back(at);
            if (!p) continue;
            if (!base) base = p - size_t{at} * 16;
            EXPECT_EQ(p, base + size_t{at} * 16) << step;
            for (uint32_t i = 0; i < n * 16; ++i) ASSERT_EQ(p[i], 0) << step << " byte " << i;
            std::memset(p, 0xA5, n * 16);
            live[at] = n;
        } else {
            uint32_t size = 0;
            const bool live_one = n < taken.size() && taken[n] && live.count(places[n]);
            ASSERT_EQ(arena.give_back(taken[n], &size), live_one) << step;
            if (!live_one) continue;
            EXPECT_EQ(size, live[places[n]]) << step;
            live.erase(places[n]);
        }
    }
}

TEST(ParagraphArena, BlocksLandWhereTheFirstFitPutsThem)
{
    const char* cases[] = {
        "t4 t4 t4 t4",                    // full to the last paragraph
        "t4 t4 t4 t4 t1",                 // one more than it holds
        "t16", "t17", "t0",
        "t4 t4 t4 f1 t4",                 // a gap filled again, zeroed
        "t4 t4 t4 f1 t5 t4",              // too big for the gap, goes past it
        "t4 t4 t4 t4 f0 t2 t2 t1",        // the first gap taken in parts
        "t2 t2 t2 t2 f1 f2 t4",           // two gaps side by side make one
        "t2 t2 t2 t2 f2 f1 t3 t1 t1",
        "t8 t8 f0 f1 t16",                // everything given back
        "t3 t3 t3 f0 t2 t1 t4 t3",        // packed again after a gap is filled
        "t4 f0 f0",                       // not twice
        "t8 t8 f1 t4 t4 f0 t8 t1",
    };
    for (const char* c : cases) run(c);
}

TEST(ParagraphArena, LongRunsAgreeWithTheFirstFit)
{
    std::mt19937 rng(38);
    for (int round = 0; round < 50; ++round) {
        std::string steps;
        int takes = 0;
        for (int i = 0; i < 60; ++i) {
            if (takes > 0 && rng() % 3 == 0)
                steps += " f" + std::to_string(rng() % takes);
            else {
                steps += " t" + std::to_string(1 + rng() % 6);
                ++takes;
            }
        }
        run(steps);
    }
}

TEST(ParagraphArena, OnlyItsOwnBlocksGoBack)
{
    dosi::ParagraphArena arena(kCapacity);
    uint32_t size = 0;
    int local = 0;
    EXPECT_FALSE(arena.give_back(&local, &size));     // nothing reserved yet
    auto* p = static_cast<uint8_t*>(arena.take(4));
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(arena.give_back(&local, &size));
    EXPECT_FALSE(arena.give_back(p + 1, &size));      // inside a block
    EXPECT_FALSE(arena.give_back(p + 16, &size));     // a paragraph of it
    EXPECT_FALSE(arena.give_back(p + 64, &size));     // free room
    EXPECT_FALSE(arena.give_back(p + kCapacity * 16, &size));   // past the end
    EXPECT_TRUE(arena.give_back(p, &size));
    EXPECT_EQ(size, 4u);
}

}  // namespace
