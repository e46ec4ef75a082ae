/*
 * Checks which programs ck_steps offers for a given route, progress and service. Each case starts
 * from a fresh BuyCommon and compares the program numbers in order, so a missing, extra or
 * misplaced step fails.
 */
#include <gtest/gtest.h>

#include "radio/wdtck/wdtck.h"

namespace {

TEST(CkSteps, TheStepsUpToTheFurthestReachedByRouteAndService)
{
    struct Case {
        int front, progress;
        const char* service;
        std::vector<int> programs;
    } cases[] = {
        {2, 3, "Birch   ", {1, 2, 3}},
        {1, 3, "Birch   ", {1, 3}},
        {2, 3, "Arbitron", {1, 3}},
        {2, 2, "Birch   ", {1, 2}},
        {1, 1, "Birch   ", {1}},
        {1, 8, "Birch   ", {1, 3, 4, 7, 8}},
        {2, 8, "Birch   ", {1, 2, 3, 5, 6, 7, 8}},
        {2, 7, "Arbitron", {1, 3, 5, 6, 7}},
    };
    for (const Case& c : cases) {
        BuyCommon b;
        b.front_choice = static_cast<int16_t>(c.front);
        b.progress = static_cast<int16_t>(c.progress);
        b.service = c.service;
        std::vector<int> got;
        for (const CkStep& s : ck_steps(b)) {
            got.push_back(s.program);
            // Equal widths let the highlight bar cover the same cells on every row.
            EXPECT_EQ(std::string(s.label).size(), 20u);
        }
        EXPECT_EQ(got, c.programs) << c.front << " " << c.progress << " " << c.service;
    }
}

}  // namespace
