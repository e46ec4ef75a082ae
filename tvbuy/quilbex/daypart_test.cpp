/*
 * Tests the daypart set and the code that validates it and works out its goals, on small sets
 * whose expected values can be checked by hand. Most tests start from line(), change a few fields,
 * call one operation and look at the fields it should have altered. Groups, masks and combinations
 * run directly on the vector, while the section is tested through a whole encoded session.
 * Questions to the user are replaced by a callback that shares two globals with the percentage
 * test.
 */
#include "tvbuy/quilbex/daypart.h"

#include <gtest/gtest.h>

#include <vector>

#include "tvbuy/quilbex/dpcheck.h"
#include "tvbuy/quilbex/dpgoals.h"
#include "tvbuy/quilbex/session.h"

namespace {

// 6:00 a.m. is code 1, 9:00 a.m. 13, 3:00 p.m. 37, 11:00 p.m. 69.
Daypart line(int start, int end, const char* code, int days = DAYS_MON_FRI) {
    // The defaults make a line that passes validation once it has times and a code: Monday to
    // Friday, two stations (bits 0 and 2) and the head mark. A test of group membership has to
    // clear head itself.
    Daypart d = daypart_next({});
    d.start = int16_t(start);
    d.end = int16_t(end);
    d.code = code;
    d.days = int16_t(days);
    d.stations = 0x5;
    d.head = 1;
    return d;
}

TEST(DaypartSet, GroupsOfTheBreakOuts) {
    Daypart d = line(1, 13, "EM");
    // Codes 1 to 13 span 12 quarter hours, so 6 half hours; by day as well that is 6 x 5 = 30, and
    // by day alone 5.
    d.by_half_hour = 1;
    EXPECT_EQ(daypart_groups(d), 6);
    d.by_day = 1;
    EXPECT_EQ(daypart_groups(d), 30);
    d.by_half_hour = 0;
    EXPECT_EQ(daypart_groups(d), 5);
    d.start = 38;   // an odd number of quarter hours: the last half hour is one
    d.end = 43;
    d.by_half_hour = 1;
    d.by_day = 0;
    EXPECT_EQ(daypart_groups(d), 3);
    // The first line counts 3, and the second, without break-outs, counts 1.
    EXPECT_EQ(daypart_set_groups({d, line(1, 13, "EM")}), 4);
}

TEST(DaypartSet, SectionBackWholeAndCutOrOutOfRangeRefused) {
    std::vector<Daypart> set = {line(37, 45, "EF"), line(69, 73, "LN", 0x7F)};
    set[0].def = "EARLY FRINGE";
    set[0].grp_goal = 120;
    set[0].cost_pct = 40;
    set[0].start2 = 50;
    set[0].end2 = 52;
    set[0].days2 = 3;
    // A second range of 50 to 52 on a line not broken out by day sets both marks, which are
    // checked after decoding.
    daypart_second_marks(&set[0]);
    set[1].head = 0;
    daypart_rebuild_combinations(&set);
    // The second line goes without a set, so one section covers both forms: a bit mask for the
    // first line and -1 for the second.
    set[1].has_comb = false;
    set[1].comb.clear();
    Session s;
    s.head = Header{};
    s.dayparts = set;
    std::vector<uint8_t> b = qv_encode(s);
    EXPECT_EQ(b[14], 2);                 // the block's count
    Session r;
    ASSERT_TRUE(qv_decode(b, &r));
    ASSERT_TRUE(r.dayparts);
    ASSERT_EQ(r.dayparts->size(), 2u);
    const Daypart& a = (*r.dayparts)[0];
    EXPECT_EQ(a.def, "EARLY FRINGE");
    EXPECT_EQ(a.code, "EF");
    EXPECT_EQ(a.grp_goal, 120);
    EXPECT_EQ(a.cost_pct, 40);
    EXPECT_EQ(a.marker, '+');
    EXPECT_EQ(a.second_avg, 1);
    EXPECT_EQ(a.comb, (std::vector<bool>{true, false}));
    EXPECT_EQ(a.comb_text, "1");
    EXPECT_FALSE((*r.dayparts)[1].has_comb);
    // Encoding the decoded session again also covers the fields not compared one by one.
    EXPECT_EQ(qv_encode(r), b);
    // From 1 to 11 bytes are cut off the end, and each shortened file has to be refused.
    for (size_t cut = 1; cut < 12; cut++) {
        std::vector<uint8_t> part(b.begin(), b.end() - long(cut));
        EXPECT_FALSE(qv_decode(part, &r)) << cut;
    }
    std::vector<uint8_t> x = b;
    x[14] = 3;   // more records than the file holds
    EXPECT_FALSE(qv_decode(x, &r));
}

TEST(DaypartCheck, EachMessageOnItsLine) {
    struct Case {
        const char* what;
        void (*edit)(Daypart*);
        int message;
    };
    // Each edit breaks a line of 50 to 60, Monday to Friday averaged. The cases around 432 mark
    // its limits: start 13 is refused for Tuesday and for Monday to Friday by day, but passes for
    // the averaged week and for Saturday (0x20, bit 5).
    const Case cases[] = {
        {"valid", [](Daypart*) {}, 0},
        {"no end", [](Daypart* d) { d->end = 0; }, 430},
        {"start after end", [](Daypart* d) { d->start = 61; }, 431},
        {"Tuesday at 9 a.m.", [](Daypart* d) { d->days = 0x02; d->start = 13; }, 432},
        {"Mon-Fri by day at 9 a.m.", [](Daypart* d) { d->start = 13; d->by_day = 1; }, 432},
        {"Mon-Fri averaged at 9 a.m.", [](Daypart* d) { d->start = 13; }, 0},
        {"Saturday at 9 a.m.", [](Daypart* d) { d->days = 0x20; d->start = 13; d->by_day = 1; }, 0},
        {"no code", [](Daypart* d) { d->code.clear(); }, 433},
        {"no days", [](Daypart* d) { d->days = 0; }, 435},
        {"no station", [](Daypart* d) { d->stations = 0; }, 436},
        {"adjusted early", [](Daypart* d) { d->days = 0x03; d->by_day = 1; d->adj_start = 33; d->adj_books = 1; }, 437},
        {"books without start", [](Daypart* d) { d->adj_books = 2; }, 438},
        {"adjusted end late", [](Daypart* d) { d->adj_start = 75; }, 439},
        {"second without end", [](Daypart* d) { d->start2 = 50; }, 440},
        {"second weekday early", [](Daypart* d) { d->days = 0x01; d->by_day = 1; d->start2 = 20; d->end2 = 30; }, 441},
        {"second start after end", [](Daypart* d) { d->start2 = 52; d->end2 = 50; }, 442},
        {"averaged without second days", [](Daypart* d) { d->start2 = 50; d->end2 = 52; }, 444},
        {"adjusted second early", [](Daypart* d) { d->start = 45; d->end = 47; d->adj_start = 37; d->adj_books = 1;
                                                   d->start2 = 40; d->end2 = 42; d->days2 = 1; d->days = 1; d->by_day = 1; }, 445},
        {"adjusted second late", [](Daypart* d) { d->adj_start = 60; d->start2 = 70; d->end2 = 79; d->days2 = 1; }, 446},
    };
    for (const Case& c : cases) {
        // The set is built anew for each case, since both the edit and the validation write to it.
        std::vector<Daypart> set = {line(37, 45, "EF"), line(50, 60, "PR")};
        c.edit(&set[1]);
        DpCheck r = dayparts_validate(&set);
        EXPECT_EQ(r.message, c.message) << c.what;
        if (c.message) {
            // r.line counts from 0 while the line field of a daypart counts from 1, so the same
            // second line is 1 here and 2 below.
            EXPECT_EQ(r.line, 1u) << c.what;
        } else {
            EXPECT_EQ(set[1].line, 2) << c.what;
        }
    }
}

TEST(DaypartCheck, EmptyLinesGoAndTheHalfHourBreakOutIsSwitchedOff) {
    std::vector<Daypart> set = {line(37, 45, "EF"), line(0, 0, ""), line(50, 60, "PR")};
    // This line has a half-hour break-out and a second range together, and comes back with the
    // break-out off.
    set[2].by_half_hour = 1;
    set[2].start2 = 62;
    set[2].end2 = 64;
    set[2].days2 = 1;
    set[2].changed = 1;
    DpCheck r = dayparts_validate(&set);
    EXPECT_EQ(r.message, 0);
    ASSERT_EQ(set.size(), 2u);
    EXPECT_EQ(set[1].line, 2);
    EXPECT_EQ(set[1].by_half_hour, 0);
    // The index is the one after the empty line was removed, 1 and not 2.
    EXPECT_EQ(r.switched, std::vector<size_t>{1});
    EXPECT_TRUE(r.stale);
    // the first line is never removed: no times
    std::vector<Daypart> first = {line(0, 0, "")};
    EXPECT_EQ(dayparts_validate(&first).message, 430);
}

// The callback hands the question's number out and takes the reply in through these globals, so a
// test sets them before the call.
int g_asked = 0;
bool g_answer = true;
bool answer(int message, double, long) {
    g_asked = message;
    return g_answer;
}

TEST(DaypartCheck, PercentagesAskOutsideTheHalfPointAndScaleTheGoal) {
    // With a GRP goal of 1000, each percent is worth 10: 60 + 39.7 makes 99.7 percent and a goal
    // of 997. A refusal returns false and leaves the goal at 1000.
    const struct { float a, b; bool proceed; int asked; bool done; int grp; } cases[] = {
        {60, 39.7f, true, 0, true, 997},        // 99.7: no question, the goal 997
        {60, 39.4f, true, 448, true, 994},      // 99.4: asked, p
        {60, 39.4f, false, 448, false, 1000},   // m: back to the screen, nothing changed
        {60, 40, true, 0, true, 1000},
        {60, 40.5f, true, 448, true, 1005},     // 100.5 asks
    };
    for (const auto& c : cases) {
        Header h;
        h.grp = 1000;
        std::vector<Daypart> set = {line(37, 45, "EF"), line(50, 60, "PR")};
        GoalBase b = goal_base(h, 0);
        goal_grp_pct(&set[0], b, c.a);
        goal_grp_pct(&set[1], b, c.b);
        // Cleared for each case, or a case without a question would see the number left by the one
        // before.
        g_asked = 0;
        g_answer = c.proceed;
        EXPECT_EQ(dayparts_percentages(&set, &h, answer), c.done) << c.b;
        EXPECT_EQ(g_asked, c.asked) << c.b;
        EXPECT_EQ(h.grp, c.grp) << c.b;
        if (c.done) {
            // After the goal is scaled the percentages are shares of the new goal, so they add up
            // to 100 again.
            EXPECT_NEAR(set[0].grp_pct + set[1].grp_pct, 100, 0.01) << c.b;
        }
    }
    // the cost percentages likewise with the budget (449)
    Header h;
    h.budget = 200000;
    std::vector<Daypart> set = {line(37, 45, "EF")};
    // One line with 50 percent is far off 100, so the question comes; the yes cuts the budget from
    // 200000 to 100000, of which the line then holds the whole.
    goal_cost_pct(&set[0], goal_base(h, 0), 50);
    g_answer = true;
    EXPECT_TRUE(dayparts_percentages(&set, &h, answer));
    EXPECT_EQ(g_asked, 449);
    EXPECT_EQ(h.budget, 100000);
    EXPECT_FLOAT_EQ(set[0].cost_pct, 100);
}

TEST(DaypartGroups, TheHeadCarriesTheGoalsAndHandsThemOn) {
    std::vector<Daypart> set = {line(37, 45, ""), line(50, 60, "")};
    // line() marks heads, so the marks are cleared to let daypart_set_code assign them.
    set[0].head = set[1].head = 0;
    daypart_set_code(&set, 0, "EF");
    set[0].grp_goal = 100;
    set[1].def = "OWN TEXT";
    set[1].grp_goal = 50;
    // EF already has a head, so this line loses its own text and its goal of 50.
    daypart_set_code(&set, 1, "EF");
    EXPECT_EQ(set[0].head, 1);
    EXPECT_EQ(set[1].head, 0);
    EXPECT_EQ(set[1].def, "");
    EXPECT_EQ(set[1].grp_goal, -1);
    EXPECT_EQ(daypart_head_of(set, 1), 0u);
    // the head changes its code: the second line heads EF, its goals empty
    std::vector<Daypart> moved = set;
    // Works on a copy, so that the deletion below starts from the same two lines.
    daypart_set_code(&moved, 0, "PR");
    EXPECT_EQ(moved[0].head, 1);
    EXPECT_EQ(moved[1].head, 1);
    // The goal of 100 stays with the line that moved to PR; the new head of EF keeps the -1 it got
    // on joining.
    EXPECT_EQ(moved[1].grp_goal, -1);
    // the head deleted: the same
    daypart_delete(&set, 0);
    ASSERT_EQ(set.size(), 1u);
    EXPECT_EQ(set[0].head, 1);
    EXPECT_EQ(set[0].grp_goal, -1);
}

// The goal arithmetic against the formulas worked out here.
TEST(DaypartGoals, EachFieldAndWhatFollowsBothWaysOfTheOption) {
    Header h;
    h.grp = 400;
    h.budget = 80000;
    h.universes = {500000, -1, -1};
    // Both settings go through the same steps, and the expected results part only where a cost per
    // point meets two goals already set.
    for (int fix : {0, 1}) {
        GoalBase b = goal_base(h, fix);
        Daypart d = line(37, 45, "EF");
        goal_grp(&d, b, 100);
        // 100 of 400 GRPs is 25 percent.
        EXPECT_FLOAT_EQ(d.grp_pct, 25);
        goal_cost_pct(&d, b, 30);
        // 30 percent of 80000 is 24000; over 100 GRPs that is 240 a point, and over 100 x 5 it is
        // 48 per thousand.
        EXPECT_FLOAT_EQ(d.cost_goal, 24000);
        EXPECT_FLOAT_EQ(d.cpp_goal, 240);
        EXPECT_FLOAT_EQ(d.cpm_goal, float(24000 / (100 * 500000 / 100000.0)));
        // a new cost per point with both goals set: the option decides
        goal_cpp(&d, b, 300);
        EXPECT_FLOAT_EQ(d.cpm_goal, float(300 / (500000 / 100000.0)));
        // With 0 the cost goal of 24000 holds and the GRPs give way: 24000 / 300 = 80, or 20
        // percent of 400.
        if (fix == 0) {
            EXPECT_FLOAT_EQ(d.grp_goal, 80);
            EXPECT_FLOAT_EQ(d.grp_pct, 20);
            EXPECT_FLOAT_EQ(d.cost_goal, 24000);
        } else {
            // With 1 the 100 GRPs hold and the cost gives way: 100 x 300 = 30000, or 37.5 percent
            // of 80000.
            EXPECT_FLOAT_EQ(d.cost_goal, 30000);
            EXPECT_FLOAT_EQ(d.cost_pct, 37.5);
            EXPECT_FLOAT_EQ(d.grp_goal, 100);
        }
        // cost per thousand: cost per point = cpm x universe / 100000
        goal_cpm(&d, b, 50);
        EXPECT_FLOAT_EQ(d.cpp_goal, 250);
        EXPECT_FLOAT_EQ(d.cpm_goal, 50);
        // one goal only: the other from the cost per point
        Daypart g = line(37, 45, "EF");
        goal_grp(&g, b, 50);
        goal_cpp(&g, b, 200);
        // 50 GRPs at 200 a point cost 10000, an eighth of the budget.
        EXPECT_FLOAT_EQ(g.cost_goal, 10000);
        EXPECT_FLOAT_EQ(g.cost_pct, 12.5);
        Daypart c = line(37, 45, "EF");
        goal_cost(&c, b, 10000);
        goal_cpp(&c, b, 250);
        // 10000 at 250 a point buys 40 GRPs, a tenth of the 400.
        EXPECT_FLOAT_EQ(c.grp_goal, 40);
        EXPECT_FLOAT_EQ(c.grp_pct, 10);
        Daypart none = line(37, 45, "EF");
        goal_cpp(&none, b, 250);
        // With neither goal set there is nothing to derive from, and both stay at their starting
        // 0.
        EXPECT_FLOAT_EQ(none.grp_goal, 0);
        EXPECT_FLOAT_EQ(none.cost_goal, 0);
    }
}

TEST(DaypartGoals, UniverseOfZeroGivesNoValueAndTheHeaderHandsOut) {
    Header h;
    h.grp = 200;
    h.budget = 50000;
    h.universes = {0, -1, -1};
    GoalBase b = goal_base(h, 0);
    std::vector<Daypart> set = {line(37, 45, "EF"), line(50, 60, "PR"), line(50, 60, "PR")};
    // The third line shares the code PR with the second but is only a member of its group.
    set[2].head = 0;
    goal_grp_pct(&set[0], b, 40);
    goal_cost_pct(&set[0], b, 50);
    // 40 percent of 200 is 80 GRPs, and 50 percent of 50000 is 25000.
    EXPECT_FLOAT_EQ(set[0].cpp_goal, 25000 / 80.0f);
    EXPECT_EQ(set[0].cpm_goal, -1);
    goal_cpp(&set[1], b, 100);
    // The universe links cost per point and cost per thousand, so at 0 neither can be worked out
    // from the other and the result is -1.
    EXPECT_EQ(set[1].cpm_goal, -1);
    goal_cpm(&set[1], b, 20);
    EXPECT_EQ(set[1].cpp_goal, -1);
    GoalTotals t = goal_totals(set, b, true);
    EXPECT_EQ(t.cpm, -1);
    // The total equals the first line's own value, as the PR lines have neither a GRP nor a cost
    // goal.
    EXPECT_FLOAT_EQ(float(t.cpp), 25000 / 80.0f);
    // a new budget and GRP goal handed to the heads by their percentages
    h.grp = 300;
    h.budget = 60000;
    h.universes[0] = 600000;
    // The base is taken again from the changed header before the goals are handed out.
    b = goal_base(h, 0);
    set[2].grp_pct = 10;   // no head: left alone
    goals_distribute(&set, b);
    // The percentages stay and the goals follow: 40 percent of 300 is 120, and 50 percent of 60000
    // is 30000.
    EXPECT_FLOAT_EQ(set[0].grp_goal, 120);
    EXPECT_FLOAT_EQ(set[0].cost_goal, 30000);
    EXPECT_FLOAT_EQ(set[0].cpm_goal, float(30000 / (120 * 6.0)));
    EXPECT_FLOAT_EQ(set[2].grp_goal, 0);
    // the station totals area has no cost per thousand
    h.area = AREA_TOTALS;
    GoalTotals st = goal_totals(set, goal_base(h, 0), false);
    EXPECT_EQ(st.cpm, -1);
    EXPECT_FLOAT_EQ(float(st.grp), 120);
}

TEST(DaypartSet, MasksFollowTheStationsToTheNewBooks) {
    std::vector<Daypart> set = {line(37, 45, "EF")};
    // Bit 2, station 300, is clear, and 150 is new to the list, so neither gets a bit in the
    // result.
    set[0].stations = 0b1011;   // 100, 200, 400 of the old list
    daypart_refresh_masks(&set, {100, 200, 300, 400}, {400, 150, 100});
    EXPECT_EQ(set[0].stations, 0b101u);   // 400 first, 100 third; 200 gone
}

TEST(DaypartSet, CombinationsTakeLinesThatStoodAlone) {
    std::vector<Daypart> set = {line(37, 45, "A"), line(50, 60, "B"), line(60, 62, "C")};
    // Pairs of first and end spot: the lines have 3, 2 and 3 spots.
    int16_t spots[] = {1, 4, 4, 6, 6, 9};
    for (size_t i = 0; i < 3; i++) {
        set[i].first_spot = spots[2 * i];
        set[i].end_spot = spots[2 * i + 1];
    }
    // Comes after the spots are filled in, because the totals are computed here.
    daypart_rebuild_combinations(&set);
    EXPECT_EQ(set[1].spots_avail, 2);
    set[0].spots_rank = 3;   // equal to its spots available: follows them
    daypart_combine(&set, 0, {3});
    EXPECT_EQ(set[0].comb_text, "1,3");
    EXPECT_EQ(set[0].spots_avail, 6);
    EXPECT_EQ(set[0].spots_rank, 6);
    EXPECT_EQ(set[2].comb_text, "");
    EXPECT_EQ(set[2].spots_avail, 0);
    daypart_combine(&set, 1, {1, 3});   // line 1 combines others, line 3 is taken
    EXPECT_EQ(set[1].comb_text, "2");
    EXPECT_EQ(daypart_spots_to_rank_ok(set[0], -1), 427);
    EXPECT_EQ(daypart_spots_to_rank_ok(set[0], 7), 426);
    EXPECT_EQ(daypart_spots_to_rank_ok(set[0], 6), 0);
}

}  // namespace
