// The schedule selection's zones, its demographic picker, its figures
// against the tests' own sums, its print and its save, as a real program
// over the sample saved schedules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "radio/shared/fixer.h"
#include "radio/shared/savesched.h"
#include "tests/radio/schedcalc.h"

namespace {

using namespace schedcalc;

// Rows of the screen (0-based as the snapshots count): the first station's
// name line and its cells, the totals area.
constexpr int kFirstCell = 6, kStationLine = 17, kScheduleLine = 18, kGoalsLine = 19;

// Tests here compare the real wdtcm with figures worked out in the test process. The usual path is
// to load a saved schedule, change it and write it under a new number if the case needs it,
// compute the expected values with Figures and Reach, then run the program and compare fixed
// columns of its screens. The row constants and cell() depend on the list standing at its top,
// with the first station's name just above kFirstCell.
class WdtcmZones : public ::testing::Test {
protected:
    Machine m = machine_make(true);
    // Has to stay below m: members are initialised in the order of declaration, and run is built
    // from m.
    Runner run{m, {}};
    void SetUp() override
    {
        ASSERT_TRUE(machine_exists(m, "C:\\KVRMENU\\CLIENT.CTL")) << "no sample PC";
        ASSERT_TRUE(machine_install(m, bin_dir() + "/wdtcm", std::string(kProg) + "WDTCM"));
        for (const char* n : {"WDTCK", "WDTCQ", "WDTCR", "WDTCC", "WDTCS", "WDTCF", "WDTCO", "WDTA"})
            ASSERT_TRUE(machine_install(m, WDTPROBE, kProg + std::string(n)));
        ASSERT_TRUE(machine_install(m, m.root + "/variants/surveys/wdtdata/030fa89f.rtg", "C:\\WDTDATA\\030FA89F.RTG"));
        // The index wdtsav.ctl is installed along with the schedules because the save test reads
        // it back and expects the new schedule's number and name in it.
        for (const char* n : {"wdtsav.ctl", "wdtsav.001", "wdtsav.002", "wdtsav.003", "wdtsav.005"})
            ASSERT_TRUE(machine_install(m, m.root + "/variants/saved/wdtdata/" + n, std::string("C:\\WDTDATA\\") + n));
        // Comes after the installs, and lets the tests themselves load and write schedules by
        // their C: paths.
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
    // Ten spots do not divide evenly over three weeks, so the weekly number is rounded up: 10 / 3
    // becomes 4, and the total is then raised to 3 * 4 = 12. The fifteen columns hold the total
    // and the three weeks.
    EXPECT_EQ(cell(g, 1, 37, 15), " 12   4   4   4") << snap_row(g, kFirstCell);
    EXPECT_EQ(snap_text(g, kScheduleLine, 11, 4), "  12");
    EXPECT_EQ(snap_text(g, kStationLine, 11, 4), "  12");
    EXPECT_EQ(run.messages(), V{"Total Spots have been adjusted to reflect an equal number of spots per week."});
}

TEST_F(WdtcmZones, DurationZeroRemovesTheCellsSpotsLowersTheTotalsAndRefusesSpots)
{
    BuyCommon b = load("C:\\WDTDATA\\WDTSAV.001");
    Figures f;
    // The old total and the cell's share of it are read before the test clears the cell in its own
    // copy below; the expected schedule total is their difference.
    const long before = f.spots(b, 0);
    const int gone = b.spots(1, 1, 0);
    ASSERT_GT(gone, 0);
    // From the first week, Left*4 reaches the duration. Enter moves on to the next cell, so Up is
    // needed to come back to the first one before more is typed.
    const RunResult r = run.open("WDTSAV.001", {"@snap before", "Left*4", "\"0\"", "Enter", "Up", "@snap grid",
                                               "Tab*3", "\"5\"", "Enter", "@snap refused", "Alt-X"});
    ASSERT_FALSE(r.signaled) << run.keyed.failed << r.err;
    // Brings the test's copy to the state the program should reach: index 0 is the cell's total
    // and 1 to 3 are its weeks. The costs and the budget left are computed from this copy
    // afterwards.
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
    // The typed 5 must leave the total spots at zero, and the single message shows that clearing
    // the duration itself raised none.
    EXPECT_EQ(cell(run.snap("refused"), 1, 37, 3), "  0");
    EXPECT_EQ(run.messages(), V{"You may not enter spots in a daypart with 0 duration."});
}

TEST_F(WdtcmZones, ATypedCostPerPointSetsTheUnitCostAndACellWithoutAudienceShowsZero)
{
    BuyCommon b = load("C:\\WDTDATA\\WDTSAV.001");
    // A sixth daypart of no hours on the first station: it has no audience.
    BuyCommon v = b;
    // The added daypart has to be entered in several places that must agree: the number of
    // dayparts, its definition and name, the station's number of cells, and the cell that points
    // to daypart 6. Only the copy v gets it, so the figures taken from b cover the original five
    // cells.
    v.daypart_defs(0, 0) = 6;
    v.daypart_defs(0, 6) = 6;
    v.daypart_names[6] = "NO HOURS";
    v.selection(1, 0) = 6;
    v.selection(6, 1) = 6;
    v.duration(6, 1) = 60;
    v.unit_cost(6, 1) = 40;
    write(m, "WDTSAV.011", v);
    Ratings rt;
    // Has to run before f.rating() is used, as do the other calls of audiences() in these tests;
    // the ratings of the cells rest on the audiences it works out.
    audiences(&b, &rt);
    Figures f{b.book_universe[0]};
    // Cost per point is unit cost divided by rating, so a typed cost per point is turned round: at
    // a rating of 2.0, an entry of 50 would give a unit cost of 100.
    const double unit = 50.0 * f.rating(b, 1, 1);
    const RunResult r = run.open("WDTSAV.011", {"Left*2", "\"50\"", "Enter", "Up", "@snap set", "Down*5", "Left*2",
                                               "\"25\"", "Enter", "Up", "@snap none", "Alt-X"});
    ASSERT_FALSE(r.signaled) << run.keyed.failed << r.err;
    const Snapshot set = run.snap("set");
    EXPECT_EQ(cell(set, 1, 30, 6), " 50.00");
    EXPECT_EQ(cell(set, 1, 25, 4), fmt(unit, "####"));
    // The product is stored as a float, as the schedule keeps it, before the station's cost is
    // summed from it.
    b.unit_cost(1, 1) = static_cast<float>(unit);
    EXPECT_EQ(snap_text(set, kStationLine, 22, 7), fmt(f.cost(b, 1), "#######"));
    const Snapshot none = run.snap("none");
    EXPECT_EQ(cell(none, 6, 3, 8), "NO HOURS");
    // With a rating of zero there is nothing to divide by, so the cost per point shows as 0.00
    // while the unit cost keeps the 40 it was given.
    EXPECT_EQ(cell(none, 6, 30, 6), "  0.00");
    EXPECT_EQ(cell(none, 6, 25, 4), "  40");
}

TEST_F(WdtcmZones, AFieldShowingAsterisksKeepsItsValueWhenTheEntryReadsZero)
{
    // Both values are too wide for their fields: 12345 does not fit four columns, and three weeks
    // of 400 make 1200, which does not fit three. The keys lead from the first week to the field,
    // and col and len say where it stands.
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
        // The change may have touched only the weeks, so the totals stored with the schedule are
        // summed again before it is written.
        spotsum(v);
        write(m, "WDTSAV.012", v);
        V keys = {"@snap before"};
        keys.insert(keys.end(), c.keys.begin(), c.keys.end());
        keys.insert(keys.end(), {"\"0\"", "Enter", "Up", "@snap after", "Alt-X"});
        const RunResult r = run.open("WDTSAV.012", keys);
        ASSERT_FALSE(r.signaled) << run.keyed.failed << r.err << c.what;
        const Snapshot before = run.snap("before"), after = run.snap("after");
        EXPECT_EQ(cell(after, 1, c.col, c.len), c.shown) << c.what;
        // Asterisks would look the same for many values, so the cell alone cannot show that its
        // value was kept. The totals lines can: a unit cost or spot total set to zero would change
        // them.
        EXPECT_EQ(snap_text(after, kStationLine, 0, 80), snap_text(before, kStationLine, 0, 80)) << c.what;
        EXPECT_EQ(snap_text(after, kScheduleLine, 0, 80), snap_text(before, kScheduleLine, 0, 80)) << c.what;
    }
}

TEST_F(WdtcmZones, InDaysModeADayTheDaypartDoesNotCoverIsRefusedAndTotalsSpreadOverItsDays)
{
    BuyCommon v = load("C:\\WDTDATA\\WDTSAV.003");
    // The opener hands a schedule to the program recorded in it, so this makes the run start in
    // wdtcm. The Esc test for the cost analysis uses the same field to start elsewhere.
    v.current_program = PRG_WDTCM;
    write(m, "WDTSAV.013", v);
    // Mon 2 Jan .. Wed 11 Jan 1989: the sixth day is a Saturday; the first
    // daypart is Monday to Friday, eight of the ten days.
    const RunResult r = run.open("WDTSAV.013", {"Right*5", "@snap saturday", "\"2\"", "Enter", "Up", "@snap refused",
                                               "Left*6", "\"10\"", "Enter", "Up", "@snap spread", "Alt-X"});
    ASSERT_FALSE(r.signaled) << run.keyed.failed << r.err;
    // Days 3..6 shown, the cursor on the last of them.
    EXPECT_EQ(snap_text(run.snap("saturday"), 3, 41, 15), "Wed Thu Fri Sat");
    // Column 53 is the last of the four day columns, which start at 41 and are four apart; with
    // days 3 to 6 in view it is the Saturday.
    EXPECT_EQ(snap_text(run.snap("refused"), kFirstCell, 53, 3), "  0");
    const Snapshot spread = run.snap("spread");
    // Ten spots over the eight weekdays are rounded up to 2 a day, which makes 16 in all. Left*6
    // has brought the first days back into view, so the three columns after the total are Monday
    // to Wednesday.
    EXPECT_EQ(cell(spread, 1, 37, 15), " 16   2   2   2") << snap_row(spread, kFirstCell);
    EXPECT_EQ(run.messages(), (V{"You cannot enter spots for this day while using this daypart.",
                                 "Total Spots have been adjusted to reflect an equal number of spots per day."}));
}

// The station line (s > 0) or the schedule line of the totals area, as the
// test works it out.
std::string totals_line(const BuyCommon& b, const Figures& f, const Reach& r, int s, int periods)
{
    // The nine fields and the blanks between them fill exactly 60 columns, the width the callers
    // cut from the screen at column 11. Impressions are counted in hundreds, so cost / imp * 10 is
    // the cost per thousand: 500 over 2,000 hundreds gives 2.50. Both ratios fall back to 0 when
    // there is nothing to divide by.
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
    // The expected values are formatted with the same pictures as the fields, so rounding and
    // leading blanks are compared along with the numbers.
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
    // Guards against a reach of zero on both sides, which would let the comparisons above pass
    // without testing the reach.
    EXPECT_GT(reach.b.reach(0, 0), 0.0f);
    // One rating point is a hundredth of the universe, and with the universe in hundreds the goal
    // times f.u is a number of impressions. For example, 100 points on a universe of 13,800 are
    // 1,380,000 impressions, and a budget of 25,000 then gives 18.12 per thousand.
    const double cpm_goal = b.budget / (static_cast<double>(b.grp_goal) * f.u) * 1000;
    EXPECT_EQ(snap_text(g, kGoalsLine, 38, 33), fmt(b.grp_goal, "#####.#") + " " + fmt(b.cpp_goal, "###.##") + " " +
                                                    fmt(cpm_goal, "###.##") + " " + fmt(b.reach_goal, "###.#") +
                                                    " " + fmt(b.freq_goal, "###.#"));
    EXPECT_EQ(snap_text(g, 2, 68, 9), fmt(b.budget - f.cost(b, 0), "#,###,###"));
}

TEST_F(WdtcmZones, OneDemographicGivesTheMessageAndAUniverseOfZeroShowsBlanks)
{
    BuyCommon v = load("C:\\WDTDATA\\WDTSAV.001");
    // Leaves one demographic to choose from, so the menu item answers with a message instead of
    // the picker. The universe of zero is a separate condition that shares this run.
    v.demo_cells(0, 0) = 1;
    v.book_universe[0] = 0;
    write(m, "WDTSAV.014", v);
    const RunResult r = run.open("WDTSAV.014", {"@snap grid", "F10", "\"d\"", "Enter", "@snap bar", "Esc", "Alt-X"});
    ASSERT_FALSE(r.signaled) << run.keyed.failed << r.err;
    EXPECT_EQ(run.messages(), V{"The current demographic is the only available one."});
    // The menu bar is still on the screen after the message, which is why the script needs an Esc
    // before Alt-X.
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
    // Enter on the menu item opens the picker, Down and Enter take the second entry, and Esc then
    // leaves the menu so that the grid can be snapped.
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

// The block is seven lines with its closing blank one, which is why "Schedule Totals" is found at
// index 7 of the last page. The market, agency and client texts are those of WDTSAV.001 and the
// name is that of demographic 1, so it suits schedules made from that file without changing the
// demographic.
std::string title_block(const BuyCommon& b, int page)
{
    return Line().at(1, "KVR Radio Quilbexer").at(126, "Page " + std::to_string(page)).end() +
           Line().at(61, "BUY SCHEDULE").end() + Line().at(61, b.demo_names[1]).end() +
           Line().at(1, "Market: DENVER").at(50, "Flt. Dates: " + b.flight_text).at(100, "Period: FALL 1989").end() +
           Line().at(1, "Agency: Smith, Jones & Co").at(50, "Source: Birch Metro").end() +
           Line().at(1, "Client: ACME Hardware").at(50, "Est #: E-104").at(100, "Brand: Spring 'Fix-it' sale").end() +
           "\r\n";
}

// Three lines with the blank one, so a page of stations starts with ten lines in all. The weeks
// stand six columns apart from column 43.
std::string heads(const std::vector<std::string>& weeks)
{
    Line top, under;
    top.at(22, "Unit").at(29, "Tot").at(35, "Tot").at(43, "Spots");
    under.at(1, "Station/Daypart").at(22, "Cost").at(29, "Spts").at(35, "GRPs");
    for (size_t k = 0; k < weeks.size(); ++k)
        under.at(43 + 6 * static_cast<int>(k), weeks[k]);
    return top.end() + under.end() + "\r\n";
}

// A station takes its name line, one line for each cell and a total. selection(0, s) is the
// station's place in the lists of call letters and formats, and selection(d, s) is the cell's
// place among the daypart names.
std::string station_lines(const BuyCommon& b, const Figures& f, int s)
{
    const size_t k = static_cast<size_t>(b.selection(0, s));
    std::string out = b.call_letters[k] + " " + b.station_formats[k] + "\r\n";
    // Indexed by week number, so element 0 is unused.
    long week[4] = {};
    for (int d = 1; d <= b.selection(s, 0); ++d) {
        Line l;
        l.at(1, "  " + b.daypart_names[static_cast<size_t>(b.selection(d, s))])
            .at(22, fmt(b.unit_cost(d, s), "####"))
            .at(29, fmt(b.spots(d, s, 0), "###"))
            .at(35, fmt(f.grp(b, d, s), "####.#"));
        for (int w = 1; w <= 3; ++w) {
            l.at(44 + 6 * (w - 1), fmt(b.spots(d, s, w), "###"));
            week[w] += b.spots(d, s, w);
        }
        out += l.end();
    }
    Line t;
    // The totals are one digit wider than the cells' figures and start one column further left, so
    // the right edges line up: ### at 29 and #### at 28 both end at 31.
    t.at(1, "  Total:").at(28, fmt(static_cast<double>(f.spots(b, s)), "####")).at(34, fmt(f.grps(b, s), "#####.#"));
    for (int w = 1; w <= 3; ++w)
        t.at(43 + 6 * (w - 1), fmt(static_cast<double>(week[w]), "####"));
    return out + t.end();
}

TEST_F(WdtcmZones, TheBuyScheduleIsPrintedStationByStationWithItsTotalsPage)
{
    BuyCommon b = load("C:\\WDTDATA\\WDTSAV.001");
    Ratings rt;
    audiences(&b, &rt);
    const Figures f{b.book_universe[0]};
    const Reach reach = reach_of(b, rt);
    const RunResult r = run.open("WDTSAV.001", {"F10", "\"p\"", "Enter", "Esc", "Alt-X"});
    ASSERT_FALSE(r.signaled) << run.keyed.failed << r.err;
    // The stations must fit under a single heading here, as no second one is expected among them;
    // the totals then take page 2. Without run.printer the text is expected to hold no control
    // codes or form feeds.
    std::string want = title_block(b, 1) + heads({"Jan02", "Jan09", "Jan16"});
    for (int s = 1; s <= b.n_selected; ++s)
        want += station_lines(b, f, s);
    const double cost = f.cost(b, 0), grp = f.grps(b, 0), imp = f.impressions(b, 0);
    want += title_block(b, 2) + "Schedule Totals\r\n\r\n" + "Reach: " + fmt(reach.b.reach(0, 0), "###.#") + "\r\n" +
            "Freq: " + fmt(reach.st.frequency(0, 0), "###.#") + "\r\n" + "GRPs: " + fmt(grp, "##,###.#") + "\r\n" +
            "Imp(00): " + fmt(imp, "#,###,###") + "\r\n" + " Wkly Cost: " + fmt(cost / 3, "#,###,###") + "\r\n" +
            "Total Cost: " + fmt(cost, "#,###,###") + "\r\n" + "CPP: " + fmt(cost / grp, "#,###.##") + "\r\n" +
            "CPM: " + fmt(cost / imp * 10, "#,###.##") + "\r\n";
    EXPECT_EQ(run.printed(), want);
}

TEST_F(WdtcmZones, ALongScheduleTakesANewPageAfterFiftyOneLines)
{
    // Twelve stations of five cells: 84 lines under the heads of three pages.
    BuyCommon v = load("C:\\WDTDATA\\WDTSAV.001");
    // Makes twelve stations of seven lines each: a name, five cells and a total. One spot in the
    // first week is enough to give the lines something to print, and spotsum() then fills in the
    // totals.
    v.n_selected = 12;
    for (int s = 1; s <= 12; ++s) {
        v.selection(0, s) = static_cast<int16_t>(s);
        v.selection(s, 0) = 5;
        for (int d = 1; d <= 5; ++d) {
            v.selection(d, s) = static_cast<int16_t>(d);
            v.duration(d, s) = 60;
            v.unit_cost(d, s) = 30;
            v.spots(d, s, 1) = 1;
        }
    }
    spotsum(v);
    write(m, "WDTSAV.015", v);
    run.printer = true;
    const RunResult r = run.open("WDTSAV.015", {"F10", "\"p\"", "Enter", "Esc", "Alt-X"});
    ASSERT_FALSE(r.signaled) << run.keyed.failed << r.err;
    const std::string out = run.printed();
    // With a printer the output opens with a two-byte start code, which the page split below steps
    // over by starting at 2.
    ASSERT_EQ(out.substr(0, 2), "\x1b@");
    std::vector<std::string> pages;
    size_t at = 2;
    // Text after the last form feed would not become a page, so the check after the loop requires
    // that there is none.
    for (size_t ff; (ff = out.find('\f', at)) != std::string::npos; at = ff + 1)
        pages.push_back(out.substr(at, ff - at));
    EXPECT_EQ(at, out.size());   // the last eject ends the print
    ASSERT_EQ(pages.size(), 4u) << out;
    // Keeps only what ends in a line break, so the end codes after the last line of a page do not
    // count as a line.
    auto lines = [](const std::string& page) {
        std::vector<std::string> v;
        for (size_t a = 0, e; (e = page.find("\r\n", a)) != std::string::npos; a = e + 2)
            v.push_back(page.substr(a, e - a));
        return v;
    };
    const std::vector<std::string> p1 = lines(pages[0]), p2 = lines(pages[1]), p3 = lines(pages[2]);
    // Ten heading lines and 41 body lines make 51. The 84 body lines split into 41, 41 and 2, so
    // the first page stops after five whole stations (35 lines) and the name and five cells of the
    // sixth.
    EXPECT_EQ(p1.size(), 51u);
    EXPECT_EQ(p2.size(), 51u);
    EXPECT_EQ(p3.size(), 12u);   // the heads and the last two lines
    EXPECT_EQ(p2[0].substr(125), "Page 2");
    EXPECT_EQ(p3[0].substr(125), "Page 3");
    // The body carries on where the page before stopped: 41 lines each.
    EXPECT_EQ(p1[50].substr(0, 36), "  SU 6A-7P             30     1     ");   // the sixth station's last cell
    EXPECT_EQ(p2[10].substr(0, 8), "  Total:");                                   // and its total
    EXPECT_EQ(p3[11].substr(0, 8), "  Total:");
    const std::vector<std::string> totals = lines(pages[3]);
    EXPECT_EQ(totals[0].substr(125), "Page 4");
    EXPECT_EQ(totals[7], "Schedule Totals");
    // The literal is in two parts because "\x1b2" would be read as one longer hexadecimal escape.
    EXPECT_EQ(pages[3].substr(pages[3].size() - 4), "\r\n\x1b" "2");   // the printer's end codes, then the eject
}

TEST_F(WdtcmZones, ASaveReopensWithEveryCellAsItWasAndASecondSaveReplacesIt)
{
    const V save = {"F10", "\"s\"", "\"s\"", "Enter"};   // S, then S again: the Save item
    // Enter after the 10 moves down to the second cell's total spots, so the 3 goes there. It
    // divides evenly into one a week and stays 3, unlike the 10, which becomes 12.
    V keys = {"Left", "\"10\"", "Enter", "\"3\"", "Enter"};
    keys.insert(keys.end(), save.begin(), save.end());
    keys.insert(keys.end(), {"\"Reopened\"", "Enter", "Esc", "@snap saved", "Alt-X"});
    RunResult r = run.open("WDTSAV.005", keys);
    ASSERT_FALSE(r.signaled) << run.keyed.failed << r.err;
    const Snapshot saved = run.snap("saved");
    // The first free number of the index.
    BuyCommon b = load("C:\\WDTDATA\\WDTSAV.007");
    EXPECT_EQ(b.current_program, PRG_WDTCM);
    EXPECT_EQ(b.selection(0, 0) & 2, 2);   // laid out
    EXPECT_EQ((std::vector<int>{b.spots(1, 1, 0), b.spots(1, 1, 1), b.spots(1, 1, 2), b.spots(1, 1, 3)}),
              (std::vector<int>{12, 4, 4, 4}));
    EXPECT_EQ(b.spots(2, 1, 0), 3);
    const std::string ctl = machine_read(m, "C:\\WDTDATA\\WDTSAV.CTL");
    // The index is read back through the shared decoder, so the new entry is checked as another
    // program would find it.
    const SavIndex index = savindex_decode(std::vector<uint8_t>(ctl.begin(), ctl.end()));
    ASSERT_FALSE(index.entries.empty());
    EXPECT_EQ(index.entries.back().number, 7);
    EXPECT_EQ(index.entries.back().name, "Reopened            ");

    // The snap comes first, before the reopened schedule is changed. The second save is given no
    // name in the script, because it goes back to the file and the entry it was opened from.
    r = run.open("WDTSAV.007", {"@snap again", "Left*4", "\"0\"", "Enter", "F10", "\"s\"", "\"s\"", "Enter", "F10",
                                "Esc", "Alt-X"});
    ASSERT_FALSE(r.signaled) << run.keyed.failed << r.err;
    const Snapshot again = run.snap("again");
    // Covers the budget line, the headings, the cells and the totals, comparing the screen at the
    // first save with the one after the reopen.
    for (int row = 2; row <= 19; ++row)
        EXPECT_EQ(snap_text(again, row), snap_text(saved, row)) << row;
    // The duration set to 0 after the reopen is in the same file, under the same entry.
    b = load("C:\\WDTDATA\\WDTSAV.007");
    EXPECT_EQ(b.duration(1, 1), 0);
    EXPECT_EQ(b.spots(1, 1, 0), 0);
    // Only the second cell's 3 remain of the 15 spots saved before, since the zero duration took
    // the first cell's 12 with it.
    EXPECT_EQ(b.spots(0, 0, 0), 3);
    const std::string ctl2 = machine_read(m, "C:\\WDTDATA\\WDTSAV.CTL");
    const SavIndex index2 = savindex_decode(std::vector<uint8_t>(ctl2.begin(), ctl2.end()));
    // An unchanged number of entries shows that the second save replaced the schedule and did not
    // add another.
    EXPECT_EQ(index2.entries.size(), index.entries.size());
    EXPECT_EQ(index2.count, index.count);
}

TEST_F(WdtcmZones, EscGoesBackByTheFrontChoice)
{
    const struct {
        int front, tag;
        const char* back;
    } cases[] = {{1, 0, "wdtcq"}, {2, 0, "wdtcr"}};
    for (const auto& c : cases) {
        BuyCommon b = load("C:\\WDTDATA\\WDTSAV.001");
        b.front_choice = static_cast<int16_t>(c.front);
        b.daypart_tag[0] = static_cast<int16_t>(c.tag);
        write(m, "WDTSAV.016", b);
        const RunResult r = run.open("WDTSAV.016", {"Esc"});
        ASSERT_FALSE(r.signaled) << run.keyed.failed << r.err;
        // The 27 characters end just after the program field, so the totals flag and the spots are
        // left out of the comparison.
        EXPECT_EQ(r.out.substr(0, 27), std::string(c.back) + " progress=7 program=7 ") << c.front << c.tag;
    }
}

TEST_F(WdtcmZones, EscGoesBackToTheCostAnalysisThatCameBefore)
{
    // Left at the cost analysis: its stand-in marks the block and hands it on.
    BuyCommon b = load("C:\\WDTDATA\\WDTSAV.001");
    // Front choice 2 alone would lead back to wdtcr, as the test before shows. Coming from the
    // cost analysis has to win over it.
    b.front_choice = 2;
    b.current_program = PRG_WDTCC;
    write(m, "WDTSAV.017", b);
    const RunResult r = run.open("WDTSAV.017", {"Esc"});
    ASSERT_FALSE(r.signaled) << run.keyed.failed << r.err;
    const std::string spots = std::to_string(b.spots(0, 0, 0));
    // The first line is printed when the opener hands the schedule to the cost analysis, with
    // program 6 and no totals flag. The second follows Esc: program is now 7 and the flag is set,
    // so the block did pass through wdtcm.
    EXPECT_EQ(r.out, "wdtcc progress=7 program=6 totals=0 spots=" + spots + "\nwdtcc progress=7 program=7 totals=-1 spots=" +
                         spots + "\n");
}

}  // namespace
