// The schedule selection's zones, its demographic picker, its figures
// against the tests' own sums, its print and its save, as a real program
// over the sample saved schedules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "radio/shared/fixer.h"
#include "tests/radio/schedcalc.h"

namespace {

using namespace schedcalc;

// Rows of the screen (0-based as the snapshots count): the first station's
// name line and its cells, the totals area.
constexpr int kFirstCell = 6, kStationLine = 17, kScheduleLine = 18, kGoalsLine = 19;

class WdtcmZones : public ::testing::Test {
protected:
    Machine m = machine_make(true);
    Runner run{m, {}};
    void SetUp() override
    {
        ASSERT_TRUE(machine_exists(m, "C:\\KVRMENU\\CLIENT.CTL")) << "no sample PC";
        ASSERT_TRUE(machine_install(m, bin_dir() + "/wdtcm", std::string(kProg) + "WDTCM"));
        for (const char* n : {"WDTCK", "WDTCQ", "WDTCR", "WDTCC", "WDTCS", "WDTCF", "WDTCO", "WDTA"})
            ASSERT_TRUE(machine_install(m, WDTPROBE, kProg + std::string(n)));
        ASSERT_TRUE(machine_install(m, m.root + "/variants/surveys/wdtdata/030fa89f.rtg", "C:\\WDTDATA\\030FA89F.RTG"));
        for (const char* n : {"wdtsav.ctl", "wdtsav.001", "wdtsav.002", "wdtsav.003", "wdtsav.005"})
            ASSERT_TRUE(machine_install(m, m.root + "/variants/saved/wdtdata/" + n, std::string("C:\\WDTDATA\\") + n));
        ASSERT_TRUE(machine_enter(m, "C:\\"));
    }
    // The cell line of cell d of the first station.
    std::string cell(const Snapshot& g, int d, int col, int len) { return snap_text(g, kFirstCell + d - 1, col, len); }
};

TEST_F(WdtcmZones, TenTotalSpotsOverThreeWeeksGiveFourAWeekTwelveInAllAndTheMessage)
{
    // From the first cell's first week, Left goes to the total spots.
    const RunResult r = run.open("WDTSAV.005", {"Left", "\"10\"", "Enter", "@snap grid", "Alt-X"});
    ASSERT_FALSE(r.signaled) << run.keyed.failed << r.err;
    EXPECT_EQ(r.exit_code, 0);
    const Snapshot g = run.snap("grid");
    EXPECT_EQ(cell(g, 1, 37, 15), " 12   4   4   4") << snap_row(g, kFirstCell);
    EXPECT_EQ(snap_text(g, kScheduleLine, 11, 4), "  12");
    EXPECT_EQ(snap_text(g, kStationLine, 11, 4), "  12");
    EXPECT_EQ(run.messages(), V{"Total Spots have been adjusted to reflect an equal number of spots per week."});
}

TEST_F(WdtcmZones, DurationZeroRemovesTheCellsSpotsLowersTheTotalsAndRefusesSpots)
{
    BuyCommon b = load("C:\\WDTDATA\\WDTSAV.001");
    Figures f;
    const long before = f.spots(b, 0);
    const int gone = b.spots(1, 1, 0);
    ASSERT_GT(gone, 0);
    const RunResult r = run.open("WDTSAV.001", {"@snap before", "Left*4", "\"0\"", "Enter", "Up", "@snap grid",
                                               "Tab*3", "\"5\"", "Enter", "@snap refused", "Alt-X"});
    ASSERT_FALSE(r.signaled) << run.keyed.failed << r.err;
    for (int w = 0; w <= 3; ++w)
        b.spots(1, 1, w) = 0;
    const Snapshot g = run.snap("grid");
    EXPECT_EQ(cell(g, 1, 17, 2), " 0");
    EXPECT_EQ(cell(g, 1, 37, 15), "  0   0   0   0");
    EXPECT_EQ(snap_text(g, kScheduleLine, 11, 4), fmt(static_cast<double>(before - gone), "####"));
    EXPECT_EQ(snap_text(g, kStationLine, 11, 4), fmt(static_cast<double>(f.spots(b, 1)), "####"));
    EXPECT_EQ(snap_text(g, kScheduleLine, 22, 7), fmt(f.cost(b, 0), "#######"));
    EXPECT_EQ(snap_text(g, kStationLine, 22, 7), fmt(f.cost(b, 1), "#######"));
    EXPECT_EQ(snap_text(g, 2, 68, 9), fmt(b.budget - f.cost(b, 0), "#,###,###"));
    EXPECT_EQ(cell(run.snap("refused"), 1, 37, 3), "  0");
    EXPECT_EQ(run.messages(), V{"You may not enter spots in a daypart with 0 duration."});
}

TEST_F(WdtcmZones, ATypedCostPerPointSetsTheUnitCostAndACellWithoutAudienceShowsZero)
{
    BuyCommon b = load("C:\\WDTDATA\\WDTSAV.001");
    // A sixth daypart of no hours on the first station: it has no audience.
    BuyCommon v = b;
    v.daypart_defs(0, 0) = 6;
    v.daypart_defs(0, 6) = 6;
    v.daypart_names[6] = "NO HOURS";
    v.selection(1, 0) = 6;
    v.selection(6, 1) = 6;
    v.duration(6, 1) = 60;
    v.unit_cost(6, 1) = 40;
    write(m, "WDTSAV.011", v);
    Ratings rt;
    audiences(&b, &rt);
    Figures f{b.book_universe[0]};
    const double unit = 50.0 * f.rating(b, 1, 1);
    const RunResult r = run.open("WDTSAV.011", {"Left*2", "\"50\"", "Enter", "Up", "@snap set", "Down*5", "Left*2",
                                               "\"25\"", "Enter", "Up", "@snap none", "Alt-X"});
    ASSERT_FALSE(r.signaled) << run.keyed.failed << r.err;
    const Snapshot set = run.snap("set");
    EXPECT_EQ(cell(set, 1, 30, 6), " 50.00");
    EXPECT_EQ(cell(set, 1, 25, 4), fmt(unit, "####"));
    b.unit_cost(1, 1) = static_cast<float>(unit);
    EXPECT_EQ(snap_text(set, kStationLine, 22, 7), fmt(f.cost(b, 1), "#######"));
    const Snapshot none = run.snap("none");
    EXPECT_EQ(cell(none, 6, 3, 8), "NO HOURS");
    EXPECT_EQ(cell(none, 6, 30, 6), "  0.00");
    EXPECT_EQ(cell(none, 6, 25, 4), "  40");
}

TEST_F(WdtcmZones, AFieldShowingAsterisksKeepsItsValueWhenTheEntryReadsZero)
{
    struct Case {
        const char* what;
        void (*change)(BuyCommon&);
        V keys;
        int col, len;
        const char* shown;
    } cases[] = {
        {"unit cost", [](BuyCommon& b) { b.unit_cost(1, 1) = 12345; }, {"Left*3"}, 25, 4, "****"},
        {"total spots",
         [](BuyCommon& b) {
             for (int w = 1; w <= 3; ++w)
                 b.spots(1, 1, w) = 400;
         },
         {"Left"}, 37, 3, "***"},
    };
    for (const Case& c : cases) {
        BuyCommon v = load("C:\\WDTDATA\\WDTSAV.001");
        c.change(v);
        spotsum(v);
        write(m, "WDTSAV.012", v);
        V keys = {"@snap before"};
        keys.insert(keys.end(), c.keys.begin(), c.keys.end());
        keys.insert(keys.end(), {"\"0\"", "Enter", "Up", "@snap after", "Alt-X"});
        const RunResult r = run.open("WDTSAV.012", keys);
        ASSERT_FALSE(r.signaled) << run.keyed.failed << r.err << c.what;
        const Snapshot before = run.snap("before"), after = run.snap("after");
        EXPECT_EQ(cell(after, 1, c.col, c.len), c.shown) << c.what;
        EXPECT_EQ(snap_text(after, kStationLine, 0, 80), snap_text(before, kStationLine, 0, 80)) << c.what;
        EXPECT_EQ(snap_text(after, kScheduleLine, 0, 80), snap_text(before, kScheduleLine, 0, 80)) << c.what;
    }
}

TEST_F(WdtcmZones, InDaysModeADayTheDaypartDoesNotCoverIsRefusedAndTotalsSpreadOverItsDays)
{
    BuyCommon v = load("C:\\WDTDATA\\WDTSAV.003");
    v.current_program = PRG_WDTCM;
    write(m, "WDTSAV.013", v);
    // Mon 2 Jan .. Wed 11 Jan 1989: the sixth day is a Saturday; the first
    // daypart is Monday to Friday, eight of the ten days.
    const RunResult r = run.open("WDTSAV.013", {"Right*5", "@snap saturday", "\"2\"", "Enter", "Up", "@snap refused",
                                               "Left*6", "\"10\"", "Enter", "Up", "@snap spread", "Alt-X"});
    ASSERT_FALSE(r.signaled) << run.keyed.failed << r.err;
    // Days 3..6 shown, the cursor on the last of them.
    EXPECT_EQ(snap_text(run.snap("saturday"), 3, 41, 15), "Wed Thu Fri Sat");
    EXPECT_EQ(snap_text(run.snap("refused"), kFirstCell, 53, 3), "  0");
    const Snapshot spread = run.snap("spread");
    EXPECT_EQ(cell(spread, 1, 37, 15), " 16   2   2   2") << snap_row(spread, kFirstCell);
    EXPECT_EQ(run.messages(), (V{"You cannot enter spots for this day while using this daypart.",
                                 "Total Spots have been adjusted to reflect an equal number of spots per day."}));
}

// The station line (s > 0) or the schedule line of the totals area, as the
// test works it out.
std::string totals_line(const BuyCommon& b, const Figures& f, const Reach& r, int s, int periods)
{
    const double cost = f.cost(b, s), grp = f.grps(b, s), imp = f.impressions(b, s);
    return fmt(static_cast<double>(f.spots(b, s)), "####") + " " + fmt(cost / periods, "#####") + " " +
           fmt(cost, "#######") + " " + fmt(imp, "#######") + " " + fmt(grp, "#####.#") + " " +
           fmt(grp > 0 ? cost / grp : 0, "###.##") + " " + fmt(imp > 0 ? cost / imp * 10 : 0, "###.##") + " " +
           fmt(r.b.reach(0, s), "###.#") + " " + fmt(r.st.frequency(0, s), "###.#");
}

TEST_F(WdtcmZones, EveryFigureOnTheScreenIsTheSumsAndRatiosOfItsCells)
{
    BuyCommon b = load("C:\\WDTDATA\\WDTSAV.001");
    Ratings rt;
    audiences(&b, &rt);
    const Figures f{b.book_universe[0]};
    const Reach reach = reach_of(b, rt);
    const RunResult r = run.open("WDTSAV.001", {"@snap grid", "Alt-X"});
    ASSERT_FALSE(r.signaled) << run.keyed.failed << r.err;
    const Snapshot g = run.snap("grid");
    for (int d = 1; d <= 5; ++d) {
        const double rating = f.rating(b, d, 1);
        EXPECT_EQ(cell(g, d, 20, 4), fmt(rating, "##.#")) << d;
        EXPECT_EQ(cell(g, d, 30, 6), fmt(b.unit_cost(d, 1) / rating, "###.##")) << d;
        EXPECT_EQ(cell(g, d, 57, 6), fmt(f.grp(b, d, 1), "####.#")) << d;
        EXPECT_EQ(cell(g, d, 64, 5), fmt(reach.b.reach(d, 1), "###.#")) << d;
        EXPECT_EQ(cell(g, d, 70, 5), fmt(reach.st.frequency(d, 1), "###.#")) << d;
    }
    EXPECT_EQ(snap_text(g, kStationLine, 11, 60), totals_line(b, f, reach, 1, 3));
    EXPECT_EQ(snap_text(g, kScheduleLine, 11, 60), totals_line(b, f, reach, 0, 3));
    EXPECT_GT(reach.b.reach(0, 0), 0.0f);
    const double cpm_goal = b.budget / (static_cast<double>(b.grp_goal) * f.u) * 1000;
    EXPECT_EQ(snap_text(g, kGoalsLine, 38, 33), fmt(b.grp_goal, "#####.#") + " " + fmt(b.cpp_goal, "###.##") + " " +
                                                    fmt(cpm_goal, "###.##") + " " + fmt(b.reach_goal, "###.#") +
                                                    " " + fmt(b.freq_goal, "###.#"));
    EXPECT_EQ(snap_text(g, 2, 68, 9), fmt(b.budget - f.cost(b, 0), "#,###,###"));
}

TEST_F(WdtcmZones, OneDemographicGivesTheMessageAndAUniverseOfZeroShowsBlanks)
{
    BuyCommon v = load("C:\\WDTDATA\\WDTSAV.001");
    v.demo_cells(0, 0) = 1;
    v.book_universe[0] = 0;
    write(m, "WDTSAV.014", v);
    const RunResult r = run.open("WDTSAV.014", {"@snap grid", "F10", "\"d\"", "Enter", "@snap bar", "Esc", "Alt-X"});
    ASSERT_FALSE(r.signaled) << run.keyed.failed << r.err;
    EXPECT_EQ(run.messages(), V{"The current demographic is the only available one."});
    EXPECT_NE(snap_row(run.snap("bar"), 21).find(" Demographic "), std::string::npos);
    const Snapshot g = run.snap("grid");
    EXPECT_EQ(cell(g, 1, 20, 4), "    ");     // rating
    EXPECT_EQ(cell(g, 1, 30, 6), "      ");   // CPP
    EXPECT_EQ(cell(g, 1, 57, 6), "      ");   // GRPs
    EXPECT_EQ(snap_text(g, kScheduleLine, 38, 14), std::string(14, ' '));   // GRPs and CPP
    EXPECT_EQ(snap_text(g, kGoalsLine, 53, 6), "  0.00");                   // the CPM goal
    // Costs do not need the universe.
    Figures f;
    EXPECT_EQ(snap_text(g, kScheduleLine, 22, 7), fmt(f.cost(v, 0), "#######"));
}

TEST_F(WdtcmZones, TheDemographicPickerRecomputesForTheNewDemographic)
{
    BuyCommon b = load("C:\\WDTDATA\\WDTSAV.001");
    const RunResult r = run.open("WDTSAV.001",
                                 {"F10", "\"d\"", "Enter", "@snap picker", "Down", "Enter", "Esc", "@snap grid", "Alt-X"});
    ASSERT_FALSE(r.signaled) << run.keyed.failed << r.err;
    const Snapshot p = run.snap("picker");
    EXPECT_EQ(FNTRIM(snap_row(p, 21), 0), "Use arrows to move to a demographic, then press ◄─┘ to select");
    EXPECT_NE(snap_row(p, 10).find(" Adults 25-54"), std::string::npos);
    // The second demographic: men 12-17, 25-34, 45-49 and 55-64.
    b.current_demo = 2;
    b.book_universe[0] = 3000 + 3300 + 3600 + 3900;
    Ratings rt;
    audiences(&b, &rt);
    const Figures f{b.book_universe[0]};
    const Reach reach = reach_of(b, rt);
    const Snapshot g = run.snap("grid");
    EXPECT_EQ(cell(g, 1, 20, 4), fmt(f.rating(b, 1, 1), "##.#"));
    EXPECT_EQ(snap_text(g, kScheduleLine, 11, 60), totals_line(b, f, reach, 0, 3));
}

}  // namespace
