/*
 * Tests the goal arithmetic with a scripted chooser in place of the buyer. The goal_typed cases
 * put the typed value into a Goals first and pass the value it had before separately, then compare
 * the recomputed goals with the questions a Script recorded. goal_derive is tried on goals left at
 * 0, where one derived value can feed the next.
 */
#include "radio/wdtch/goals.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Asked {
    int changed, a, b, window;
};

// A chooser that records each question and takes the answer given for it.
struct Script {
    std::vector<Asked> asked;
    // One answer per question, in the order asked: true takes the second goal offered, false or a
    // missing entry the first.
    std::vector<bool> take_second;
    // The returned function holds `this`, so the Script must outlive it and must not be moved
    // meanwhile.
    GoalChooser chooser()
    {
        return [this](int changed, int a, int b, int window) {
            asked.push_back({changed, a, b, window});
            const size_t n = asked.size() - 1;
            return n < take_second.size() && take_second[n] ? b : a;
        };
    }
};

Goals goals(double budget, double freq, double reach, double grp, double cpp)
{
    Goals g;
    g.v[GOAL_BUDGET] = budget, g.v[GOAL_FREQ] = freq, g.v[GOAL_REACH] = reach, g.v[GOAL_GRP] = grp,
    g.v[GOAL_CPP] = cpp;
    return g;
}

}  // namespace

TEST(HeaderGoals, AMissingBudgetIsDerivedAndANewOneAsksForGrpOrCpp)
{
    Goals g = goals(0, 0, 0, 100, 50);
    goal_derive(&g);
    EXPECT_DOUBLE_EQ(g.v[GOAL_BUDGET], 5000);
    Script s{{}, {true}};   // cost-per-point gives way
    g.v[GOAL_BUDGET] = 6000;
    goal_typed(&g, GOAL_BUDGET, 5000, s.chooser());
    ASSERT_EQ(s.asked.size(), 1u);
    EXPECT_EQ(s.asked[0].a, GOAL_GRP);
    EXPECT_EQ(s.asked[0].b, GOAL_CPP);
    // 6000 / 100 GRP = 60; the GRP, not chosen, keeps its value.
    EXPECT_DOUBLE_EQ(g.v[GOAL_CPP], 60);
    EXPECT_DOUBLE_EQ(g.v[GOAL_GRP], 100);
}

TEST(HeaderGoals, ARecomputedGrpAsksTheOtherTriangleInASecondWindow)
{
    Goals g = goals(5000, 4, 25, 100, 50);
    Script s{{}, {false, true}};   // GRP, then reach
    g.v[GOAL_BUDGET] = 10000;
    goal_typed(&g, GOAL_BUDGET, 5000, s.chooser());
    ASSERT_EQ(s.asked.size(), 2u);
    EXPECT_EQ(s.asked[1].window, 1);
    EXPECT_EQ(s.asked[1].a, GOAL_FREQ);
    // 10000 / 50 = 200, and the new GRP then needs a reach of 200 / 4 = 50.
    EXPECT_DOUBLE_EQ(g.v[GOAL_GRP], 200);
    EXPECT_DOUBLE_EQ(g.v[GOAL_REACH], 50);
    EXPECT_DOUBLE_EQ(g.v[GOAL_FREQ], 4);
}

TEST(HeaderGoals, NoQuestionWithoutAChangeOrAnIncompleteTriangle)
{
    struct Case {
        Goals g;
        int goal;
        double old_value;
    } cases[] = {
        {goals(5000, 0, 0, 100, 50), GOAL_BUDGET, 5000},   // unchanged
        {goals(5000, 0, 0, 0, 50), GOAL_BUDGET, 10},       // GRP not set
        {goals(0, 0, 0, 100, 50), GOAL_BUDGET, 10},        // typed 0
        {goals(0, 3, 0, 100, 0), GOAL_FREQ, 2},            // reach not set
    };
    for (Case& c : cases) {
        Script s;
        // The Goals of a row already hold the typed value; only the first row has the same number
        // as its old value.
        goal_typed(&c.g, c.goal, c.old_value, s.chooser());
        EXPECT_TRUE(s.asked.empty()) << c.goal;
    }
}

TEST(HeaderGoals, ATypedGrpAsksBothTrianglesAndDerivingRunsTwice)
{
    Goals g = goals(5000, 4, 25, 100, 50);
    Script s{{}, {true, false}};   // CPP, then frequency
    g.v[GOAL_GRP] = 200;
    goal_typed(&g, GOAL_GRP, 100, s.chooser());
    ASSERT_EQ(s.asked.size(), 2u);
    EXPECT_EQ(s.asked[0].a, GOAL_BUDGET);
    EXPECT_EQ(s.asked[1].a, GOAL_FREQ);
    // 5000 / 200 = 25, then 200 / 25 = 8 for the frequency.
    EXPECT_DOUBLE_EQ(g.v[GOAL_CPP], 25);
    EXPECT_DOUBLE_EQ(g.v[GOAL_FREQ], 8);
    // Frequency and reach give GRP, which then gives CPP with the budget.
    Goals d = goals(1000, 5, 20, 0, 0);
    goal_derive(&d);
    EXPECT_DOUBLE_EQ(d.v[GOAL_GRP], 100);
    EXPECT_DOUBLE_EQ(d.v[GOAL_CPP], 10);
}
