// Reach and frequency over the sample survey, against the test's own working
// of the model: five classes of listeners, the spots laid on the
// quarter-hours one after another.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "radio/shared/reach.h"
#include "tests/radio/reachcalc.h"
#include "tests/radio/schedfix.h"

namespace {

using namespace reachcalc;

// Checks the reach functions against a second working of the same model in reachcalc. SetUp takes
// the ratings from the survey and fills the block's cell audiences and cumes. A test then sets
// spots and calls CELLRF for a full pass, or CELLUPD after one changed cell. Reaches are left in
// the block, frequencies and station quarter-hours in st. Index 0 holds totals: (0, s) is a
// station, (0, 0) the schedule.
class Reach : public RadioSchedule {
protected:
    Ratings rt;
    ReachState st;
    void SetUp() override
    {
        RadioSchedule::SetUp();
        rt = pass(birch);
        cell_audiences(&b, rt);
    }
    float U() const { return b.book_universe[0]; }
};

TEST(ReachModel, TheEdgeCasesOfTheModel)
{
    EXPECT_EQ(FREQDIST(10, 50, 20, 20, 2), 50);    // spots = quarter-hours: the whole cume
    EXPECT_EQ(FREQDIST(10, 50, 20, 25, 2), 50);
    EXPECT_EQ(FREQDIST(10, 50, 20, 0, 2), 0);      // no spots
    EXPECT_EQ(FREQDIST(0, 50, 20, 3, 2), 0);
    // above 0.75 the class does not matter
    EXPECT_EQ(FREQDIST(80, 100, 100, 5, 1), FREQDIST(80, 100, 100, 5, 3));
    // 30 / 100 is under 0.42, so the class picks the row of weights and the two results must
    // differ.
    EXPECT_NE(FREQDIST(30, 100, 100, 5, 1), FREQDIST(30, 100, 100, 5, 3));
    // The weights of a row add up to 100, so one spot reaches just the average audience, 30 here,
    // whatever the class; the classes part only from the second spot on.
    for (int spots : {1, 3, 10})
        for (int k : {1, 2, 3})
            EXPECT_FLOAT_EQ(FREQDIST(30, 100, 100, spots, k), cell_reach(30, 100, 100, spots, k)) << spots << k;
    EXPECT_FLOAT_EQ(FREQDIST(45, 100, 80, 4, 2), cell_reach(45, 100, 80, 4, 2));   // row 4
    EXPECT_FLOAT_EQ(FREQDIST(60, 100, 80, 4, 2), cell_reach(60, 100, 80, 4, 2));   // row 5

    BuyCommon b;
    b.n_selected = 20;
    // as_written is the formula for three or more stations before it is held to 100: twenty
    // stations of 30 sum to 600, and 1 - (1 - 2) cubed gives 200 where 100 is wanted.
    struct Case {
        std::vector<float> reaches;
        float want, as_written;
    } cases[] = {
        {{55}, 55, 55},
        {{50, 40}, 70, 70},
        {{20, 20, 20}, 48.8f, 48.8f},
        {{0, 50, 0, 40}, 70, 70},    // stations without reach do not count
        {{80, 80, 80, 80}, 100, 100.0370f},
        {std::vector<float>(20, 30), 100, 200},
        {{}, 0, 0},
    };
    for (const Case& c : cases) {
        // All twenty stations are set each time, so no reach of a longer case before this one is
        // left in the sum.
        for (int s = 1; s <= 20; ++s)
            b.reach(0, s) = s <= static_cast<int>(c.reaches.size()) ? c.reaches[static_cast<size_t>(s - 1)] : 0;
        float sum = 0;
        for (float r : c.reaches)
            sum += r;
        if (std::count_if(c.reaches.begin(), c.reaches.end(), [](float r) { return r > 0; }) >= 3) {
            EXPECT_NEAR(100 * (1 - std::pow(1 - sum / 300, 3.0f)), c.as_written, 0.01f);
        }
        EXPECT_NEAR(TOTREACH(b), c.want, 0.001f) << c.reaches.size();
    }
}

TEST_F(Reach, CellsStationsAndTheScheduleAsTheModelGives)
{
    // One row for each station, one column for each daypart. The third row is empty to show a
    // station without spots.
    const int spots[4][9] = {{3, 0, 5, 1, 2, 0, 4, 6, 1}, {1, 2, 0, 0, 8, 3, 0, 1, 2},
                             {0, 0, 0, 0, 0, 0, 0, 0, 0}, {2, 2, 2, 2, 2, 2, 2, 2, 2}};
    for (int s = 1; s <= 4; ++s)
        for (int d = 1; d <= 9; ++d)
            b.spots(d, s, 0) = static_cast<int16_t>(spots[s - 1][d - 1]);
    CELLRF(&b, &st, rt);
    std::vector<float> station_reaches;
    for (int s = 1; s <= 4; ++s) {
        float imp = 0, grp = 0;
        std::vector<Cell> walk;
        for (int d = 1; d <= 9; ++d) {
            const int n = spots[s - 1][d - 1];
            const int qh = b.daypart_qh[static_cast<size_t>(d)];
            const bool morning = b.daypart_defs(d, 2) || b.daypart_defs(d, 3) || b.daypart_defs(d, 4) || b.daypart_defs(d, 5);
            const int klass = klass_of(qh, morning);
            const float persons = cell_reach(b.audience(d, s), b.cume_audience(d, s), qh, n, klass);
            EXPECT_FLOAT_EQ(b.reach(d, s), persons / U() * 100) << s << " " << d;
            // Rating points: the audience in percent of the universe, times the spots. Divided by
            // the reach in percent they give the frequency, so 50 points on a reach of 20 are 2.5.
            const float cell_grp = b.audience(d, s) / U() * 100 * n;
            EXPECT_FLOAT_EQ(st.frequency(d, s), persons > 0 ? cell_grp / (persons / U() * 100) : 0) << s << d;
            imp += b.audience(d, s) * n;
            grp += cell_grp;
            // The cells go in by daypart number, since each one's spots start at the quarter-hour
            // where the last one's ended.
            walk.push_back({n, klass});
        }
        const float persons = station_reach(imp, b.cume_audience(0, s), st.station_qh[static_cast<size_t>(s)], walk);
        EXPECT_FLOAT_EQ(b.reach(0, s), persons / U() * 100) << s;
        EXPECT_NEAR(st.frequency(0, s), persons > 0 ? grp / (persons / U() * 100) : 0, 1e-3) << s;
        if (b.reach(0, s) > 0)
            station_reaches.push_back(b.reach(0, s));
    }
    ASSERT_EQ(station_reaches.size(), 3u);   // ABCD has no spots
    EXPECT_EQ(b.reach(0, 3), 0);
    EXPECT_EQ(st.frequency(0, 3), 0);
    float sum = 0;
    for (float r : station_reaches)
        sum += r;
    // With three stations, sum / 300 is their mean reach as a fraction; its complement cubed is
    // the share that hears none of them.
    EXPECT_FLOAT_EQ(b.reach(0, 0), 100 * (1 - std::pow(1 - sum / 300, 3.0f)));
    // the station's quarter-hours are those of its cells with spots
    int qh = 0;
    for (int j = 1; j <= 63; ++j) {
        bool on = false;
        // A slot shared by several cells with spots counts once. All 63 slots together make 672
        // quarter-hours, a full week.
        for (int d = 1; d <= 9; ++d)
            on = on || (spots[0][d - 1] > 0 && b.daypart_defs(d, j));
        qh += on ? (j <= 20 ? 20 : j == 21 ? 80 : (j == 42 || j == 63) ? 16 : 4) : 0;
    }
    EXPECT_EQ(st.station_qh[1], qh);
}

TEST_F(Reach, AStationWhoseSpotsExhaustAClassAddsNoFurtherCell)
{
    // 6a-10a Monday-Friday (80 quarter-hours) with 75 spots, then two hours of it with 5.
    b.spots(2, 1, 0) = 75;
    // These hours lie inside daypart 2, so the station keeps 80 quarter-hours while its spots also
    // come to 80.
    b.spots(9, 1, 0) = 5;
    CELLRF(&b, &st, rt);
    const float cume = b.cume_audience(0, 1);
    // With no cume the expected reach would be 0 at once and no class would be walked.
    ASSERT_GT(cume, 0);
    ASSERT_EQ(st.station_qh[1], 80);
    std::vector<Cell> walk(9, Cell{0, 2});
    walk[1] = {75, 3};
    walk[8] = {5, 3};
    const float imp = b.audience(2, 1) * 75 + b.audience(9, 1) * 5;
    int exhausted = 0;
    // The 75th spot of the first cell finds 80 - 74 = 6 quarter-hours left, so a class of weight
    // above 6 has given its whole cume by then and must not go on to the second cell.
    const float persons = station_reach(imp, cume, 80, walk, &exhausted);
    EXPECT_GT(exhausted, 0);   // the walk of some class ended in the first cell
    EXPECT_FLOAT_EQ(b.reach(0, 1), persons / U() * 100);
}

TEST_F(Reach, RemovingTheLastSpotOfACellReestimatesTheStationCume)
{
    b.spots(2, 1, 0) = 2;   // 6a-10a Monday-Friday
    b.spots(6, 1, 0) = 3;   // 10a-3p
    CELLRF(&b, &st, rt);
    // Slots 2 to 5 are the first daypart and 6 to 10 the second: nine slots of 20 make the 180
    // quarter-hours passed below.
    SlotSet both{};
    for (int j = 2; j <= 10; ++j)
        both[static_cast<size_t>(j)] = true;
    EXPECT_EQ(b.cume_audience(0, 1), std::max(cume_estimate(rt, 1, both, 180, demo_flags(b, 1)),
                                              std::max(b.cume_audience(2, 1), b.cume_audience(6, 1))));
    const float before = b.cume_audience(0, 1);
    // The block must hold the new count before CELLUPD is called; the old one, 3, goes in as the
    // last argument.
    b.spots(6, 1, 0) = 0;
    CELLUPD(&b, &st, rt, 6, 1, 3);
    SlotSet one{};
    for (int j = 2; j <= 5; ++j)
        one[static_cast<size_t>(j)] = true;
    EXPECT_EQ(st.station_qh[1], 80);
    EXPECT_EQ(b.cume_audience(0, 1), std::max(cume_estimate(rt, 1, one, 80, demo_flags(b, 1)), b.cume_audience(2, 1)));
    EXPECT_NE(b.cume_audience(0, 1), before);
    EXPECT_EQ(b.reach(6, 1), 0);
    EXPECT_EQ(st.frequency(6, 1), 0);
}

TEST_F(Reach, AStationCumeIsNeverBelowItsLargestCell)
{
    // Two hours of a group estimated from hour cumes, beside a cell with its
    // own record for the whole group.
    b.spots(1, 1, 0) = 1;   // code 27
    CELLRF(&b, &st, rt);
    SlotSet own{};
    for (int j = 2; j <= 5; ++j)
        own[static_cast<size_t>(j)] = true;
    const float estimate = cume_estimate(rt, 1, own, 80, demo_flags(b, 1));
    // Makes sure the case is a real one: if the estimate were not the lower figure, the next check
    // could pass without the floor being applied.
    EXPECT_LT(estimate, b.cume_audience(1, 1));   // the estimate over its hours alone
    EXPECT_EQ(b.cume_audience(0, 1), b.cume_audience(1, 1));
}

TEST_F(Reach, AUniverseOfZeroGivesNoDataAndTheLaterPartOfACombinationItsOwnHours)
{
    b.spots(2, 1, 0) = 2;
    // Without a universe no percentage can be formed. Reach and frequency are then -1, which keeps
    // them apart from the true 0 of a cell without spots.
    b.book_universe[0] = 0;
    CELLRF(&b, &st, rt);
    EXPECT_EQ(b.reach(2, 1), -1);
    EXPECT_EQ(st.frequency(2, 1), -1);
    EXPECT_EQ(b.reach(0, 1), -1);
    EXPECT_EQ(b.reach(0, 0), -1);
    EXPECT_EQ(st.frequency(0, 0), -1);

    // Daypart 6 as the second part of a combination: daypart_qh 0.
    b.book_universe[0] = 14100;
    b.daypart_qh[6] = 0;
    b.spots(6, 1, 0) = 1;
    // The audiences are worked out again because the daypart's quarter-hours have just changed.
    cell_audiences(&b, rt);
    CELLRF(&b, &st, rt);
    EXPECT_GT(b.audience(6, 1), 0);
    EXPECT_EQ(daypart_quarters(b, 6), 100);
    // Taken as it stands, a count of 0 would make one spot cover all the quarter-hours and return
    // the full cume; the 100 comes from the daypart's own five slots.
    EXPECT_LT(b.reach(6, 1), b.cume_audience(6, 1) / 14100 * 100);   // not the whole cume for one spot
    EXPECT_FLOAT_EQ(b.reach(6, 1), cell_reach(b.audience(6, 1), b.cume_audience(6, 1), 100, 1, 2) / 14100 * 100);
}

TEST_F(Reach, AnUpdateAfterEachEditEqualsAFullPass)
{
    CELLRF(&b, &st, rt);
    // A fixed seed gives the same edits on every run, so a failure can be repeated from the edit
    // number it prints.
    uint32_t seed = 12345;
    auto next = [&](int n) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 16) % static_cast<uint32_t>(n));
    };
    for (int edit = 0; edit < 80; ++edit) {
        const int s = 1 + next(4), d = 1 + next(9);
        // Read before the cell is overwritten, as CELLUPD needs the count it replaces.
        const int old = b.spots(d, s, 0);
        // About five edits in sixteen set 0 (1/4 + 3/4 x 1/12), so emptied cells and the cume they
        // change come up often.
        b.spots(d, s, 0) = static_cast<int16_t>(next(4) == 0 ? 0 : next(12));
        CELLUPD(&b, &st, rt, d, s, old);
        // Only the copy gets the full pass. b and st go on from update to update, so an error left
        // by one edit still shows after later ones.
        BuyCommon full = b;
        ReachState fresh;
        CELLRF(&full, &fresh, rt);
        for (int ss = 0; ss <= 4; ++ss)
            for (int dd = 0; dd <= 9; ++dd) {
                ASSERT_FLOAT_EQ(b.reach(dd, ss), full.reach(dd, ss)) << edit << " " << dd << "," << ss;
                ASSERT_FLOAT_EQ(st.frequency(dd, ss), fresh.frequency(dd, ss)) << edit << " " << dd << "," << ss;
            }
        for (int ss = 1; ss <= 4; ++ss)
            ASSERT_EQ(b.cume_audience(0, ss), full.cume_audience(0, ss)) << edit;
    }
}

}  // namespace
