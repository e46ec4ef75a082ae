// The station schedule wdtcs as a real program: the station choice, the
// paged grid, its figures, its print and its save, and the chains through
// the schedule selection and the frequency distribution.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "radio/shared/fixer.h"
#include "radio/shared/savesched.h"
#include "tests/radio/schedcalc.h"

namespace {

using namespace schedcalc;

// Rows of the screen (0-based): the daypart rows, the station's totals row
// and the grand total box.
constexpr int kFirstRow = 8, kTotalsRow = 15, kBoxRow = 17;

// Each test builds this fixture anew, so it starts from its own machine. The usual course of a
// test is to load a sample schedule, change it, write it under an unused WDTSAV number, open it
// with a list of keys, and compare the named snapshots, the messages, the print or the output of
// the program chained to.
class Wdtcs : public ::testing::Test {
protected:
    Machine m = machine_make(true);
    // Must stay below m: members are initialised in the order of their declaration, and the runner
    // is built from the machine.
    Runner run{m, {}};
    void SetUp() override
    {
        // A fatal failure in SetUp makes gtest skip the test body, so a missing sample file shows
        // up here and not as a string of odd screen differences.
        ASSERT_TRUE(machine_exists(m, "C:\\KVRMENU\\CLIENT.CTL")) << "no sample PC";
        ASSERT_TRUE(machine_install(m, bin_dir() + "/wdtcs", std::string(kProg) + "WDTCS"));
        // One probe stands in under five program names. When wdtcs chains onward the probe runs
        // instead and prints a line such as "wdtcm progress=8 ...", and from its first word the
        // tests tell where the chain went.
        for (const char* n : {"WDTCK", "WDTCM", "WDTCF", "WDTCO", "WDTA"})
            ASSERT_TRUE(machine_install(m, WDTPROBE, kProg + std::string(n)));
        // The rating file of the sample schedules' survey. The missing-file test relies on no
        // other survey being installed here.
        ASSERT_TRUE(machine_install(m, m.root + "/variants/surveys/wdtdata/030fa89f.rtg", "C:\\WDTDATA\\030FA89F.RTG"));
        for (const char* n : {"wdtsav.ctl", "wdtsav.001", "wdtsav.002"})
            ASSERT_TRUE(machine_install(m, m.root + "/variants/saved/wdtdata/" + n, std::string("C:\\WDTDATA\\") + n));
        ASSERT_TRUE(machine_enter(m, "C:\\"));
    }
    // The first sample schedule left at the station schedule, changed.
    BuyCommon at_wdtcs(const std::string& file = "WDTSAV.001")
    {
        BuyCommon b = load("C:\\WDTDATA\\" + file);
        // Without this the file would still name the program it was saved in. The save test reads
        // the same field back.
        b.current_program = PRG_WDTCS;
        return b;
    }
    // Puts the built program of that name in place of its probe, so call it after Wdtcs::SetUp,
    // which installs the probes. The assertion returns from this helper alone and not from its
    // caller.
    void real(const char* name)
    {
        ASSERT_TRUE(machine_install(m, bin_dir() + "/" + name, std::string(kProg) + name));
    }
};

// The daypart name in a grid row: 16 columns from column 2, trimmed. A row without a cell gives an
// empty string, which the paging test uses to find unused rows.
std::string name_at(const Snapshot& g, int row) { return FNTRIM(snap_text(g, row, 2, 16), 2); }

TEST_F(Wdtcs, OneStationSkipsTheChoiceAndNextStationAndEscGoToTheScheduleSelection)
{
    BuyCommon b = at_wdtcs();
    b.n_selected = 1;
    // Dropping stations changes the totals, so they are summed again before the file is written
    // and before spots(0, 0, 0) is used as the total the probe has to report.
    spotsum(b);
    write(m, "WDTSAV.020", b);
    // Two ways out of the grid: Esc directly, and F10 with Enter on the menu's first entry. With
    // one station there is nothing to choose from, so both have to end in wdtcm.
    const struct {
        V keys;
    } cases[] = {{{"@snap grid", "Esc"}}, {{"@snap grid", "F10", "Enter"}}};
    for (const auto& c : cases) {
        const RunResult r = run.open("WDTSAV.020", c.keys);
        ASSERT_FALSE(r.signaled) << run.keyed.failed << r.err;
        EXPECT_EQ(r.out, "wdtcm progress=8 program=8 totals=-1 spots=" + std::to_string(b.spots(0, 0, 0)) + "\n");
        const Snapshot g = run.snap("grid");
        EXPECT_EQ(snap_text(g, 1, 32, 16), "STATION SCHEDULE");
        EXPECT_EQ(snap_text(g, 5, 2, 8), "WXYZ AOR");
    }
}

TEST_F(Wdtcs, SevenAndEightStationsMoveBetweenTheirTwoColumns)
{
    // Left and Right walk the two columns in reading order and wrap. With 7 stations the order is
    // 1 5 2 6 3 7 4, so Right of 4 wraps to 1, Right of 7 gives 4 and Left of 1 gives 4. With 8
    // the order ends 4 8, so Right of 4 gives 8, Right of 8 gives 1 and Left of 1 gives 8.
    struct Case {
        int n;
        int after_right_of_4, after_right_of_last, after_left_of_1;
    } cases[] = {{7, 1, 4, 4}, {8, 8, 1, 8}};
    for (const Case& c : cases) {
        BuyCommon b = at_wdtcs();
        b.n_selected = static_cast<int16_t>(c.n);
        for (int s = 1; s <= c.n; ++s) {
            // The selection table's edges have their own meaning: (0, s) is the station standing
            // in place s, (s, 0) is its number of cells, and (d, s) is the daypart of its cell d.
            // Note that the station is the first index in one case and the second in the others.
            b.selection(0, s) = static_cast<int16_t>(s);
            b.selection(s, 0) = 5;
            for (int d = 1; d <= 5; ++d)
                b.selection(d, s) = static_cast<int16_t>(d);
        }
        spotsum(b);
        write(m, "WDTSAV.021", b);
        const RunResult r = run.open("WDTSAV.021", {"@snap first", "Down*3", "Right", "@snap r4", "End", "Right",
                                                    "@snap rlast", "Home", "Left", "@snap l1", "Esc"});
        ASSERT_FALSE(r.signaled) << run.keyed.failed << r.err << c.n;
        // Rounded up, so an odd station goes to the left column: 7 gives 4 left and 3 right, 8
        // gives 4 and 4.
        const int h = (c.n + 1) / 2;
        // Where station s stands, and which one is lit.
        auto lit = [&](const Snapshot& g) {
            // Returns 0 when no station is lit and -1 when more than one is, so two highlighted
            // stations fail the comparison instead of passing as the first one found.
            int found = 0;
            for (int s = 1; s <= c.n; ++s) {
                // Both columns start on row 7. With h = 4, station 4 is at row 10, column 22, and
                // station 5 is at row 6 + 5 - 4 = 7, column 47.
                const int row = s <= h ? 6 + s : 6 + s - h, col = s <= h ? 22 : 47;
                if (snap_attr(g, row, col) == 113)
                    found = found ? -1 : s;
            }
            return found;
        };
        const Snapshot first = run.snap("first");
        EXPECT_EQ(snap_text(first, 2, 27, 26), "STATION SCHEDULE SELECTION");
        EXPECT_EQ(snap_text(first, 7, 22, 4), "WXYZ");
        EXPECT_EQ(snap_text(first, 6 + h, 22, 4), b.call_letters[static_cast<size_t>(h)].substr(0, 4)) << c.n;
        EXPECT_EQ(snap_text(first, 7, 47, 4), b.call_letters[static_cast<size_t>(h + 1)].substr(0, 4)) << c.n;
        // The row here counts from 0 and the h + 8 beside it from 1: for h = 4 that is row 11, the
        // twelfth line.
        EXPECT_EQ(snap_text(first, 7 + h, 20, 1), "└") << c.n;   // the frame's last row: h + 8
        EXPECT_EQ(lit(first), 1);
        EXPECT_EQ(lit(run.snap("r4")), c.after_right_of_4) << c.n;
        EXPECT_EQ(lit(run.snap("rlast")), c.after_right_of_last) << c.n;
        EXPECT_EQ(lit(run.snap("l1")), c.after_left_of_1) << c.n;
        EXPECT_EQ(r.out.substr(0, 6), "wdtcm ");   // Esc on the choice
    }
}

TEST_F(Wdtcs, AStationOfNineCellsPagesAndOneOfFiveDoesNot)
{
    BuyCommon nine = at_wdtcs();
    nine.n_selected = 1;
    nine.selection(1, 0) = 9;
    for (int d = 1; d <= 9; ++d) {
        // The nine cells go through the five dayparts and begin again: 1 2 3 4 5 1 2 3 4.
        // Neighbouring cells differ in name, so a page that is off by one row is noticed.
        nine.selection(d, 1) = static_cast<int16_t>((d - 1) % 5 + 1);
        nine.duration(d, 1) = 60;
    }
    spotsum(nine);
    write(m, "WDTSAV.022", nine);
    RunResult r = run.open("WDTSAV.022", {"@snap top", "PgDn", "@snap down", "PgDn", "@snap last", "Alt-X"});
    ASSERT_FALSE(r.signaled) << run.keyed.failed << r.err;
    EXPECT_EQ(name_at(run.snap("top"), kFirstRow), "MF 6-10A");
    const Snapshot down = run.snap("down");
    // Seven rows fit between the first daypart row and the totals row. The page stops with the
    // last cell on the bottom row, so it starts at cell 9 - 7 + 1 = 3 and not at cell 8. For i = 6
    // the expected daypart is (6 + 2) % 5 + 1 = 4, that of cell 9.
    for (int i = 0; i < 7; ++i)   // cells 3..9
        EXPECT_EQ(name_at(down, kFirstRow + i), nine.daypart_names[static_cast<size_t>((i + 2) % 5 + 1)]) << i;
    EXPECT_EQ(snap_attr(down, kFirstRow + 6, 27), 113);   // the cursor on cell 9
    // The first PgDn still moves the page, so the message line has to be blank. The text appears
    // on the second PgDn, when there is nowhere left to go.
    EXPECT_EQ(snap_text(down, 24, 0, 22), std::string(22, ' '));
    EXPECT_EQ(snap_text(run.snap("last"), 24, 0, 22), "Last page of schedule.");
    EXPECT_EQ(r.exit_code, 0);   // Alt-X: no chain
    EXPECT_EQ(r.out, "");

    BuyCommon five = at_wdtcs();
    five.n_selected = 1;
    spotsum(five);
    write(m, "WDTSAV.023", five);
    // Five cells fit on one page, so the very first PgDn already gives the message.
    r = run.open("WDTSAV.023", {"@snap top", "PgDn", "@snap last", "Alt-X"});
    ASSERT_FALSE(r.signaled) << run.keyed.failed << r.err;
    const Snapshot top = run.snap("top");
    EXPECT_EQ(name_at(top, kFirstRow + 4), "SU 6A-7P");
    EXPECT_EQ(name_at(top, kFirstRow + 5), "");
    EXPECT_EQ(name_at(top, kFirstRow + 6), "");
    EXPECT_EQ(snap_text(run.snap("last"), 24, 0, 22), "Last page of schedule.");
}

TEST_F(Wdtcs, AFlightOfFourteenWeeksShowsFiveColumnsAndMarksTheOthers)
{
    BuyCommon b = at_wdtcs();
    // Day, month and year stand at indexes 1 to 3. The text, the weeks and the days are set by
    // hand to agree with it: 2 January to 9 April is 98 days, or 14 weeks.
    b.flight_end = {0, 9, 4, 89};
    b.flight_text = "01/02/89 - 04/09/89";
    b.n_weeks = 14;
    b.n_days = 98;
    for (int w = 1; w <= 14; ++w)
        b.spots(1, 1, w) = static_cast<int16_t>(w);
    spotsum(b);
    write(m, "WDTSAV.024", b);
    const RunResult r = run.open("WDTSAV.024", {"Enter", "@snap grid", "Right*5", "@snap moved", "Alt-X"});
    ASSERT_FALSE(r.signaled) << run.keyed.failed << r.err;
    const Snapshot g = run.snap("grid");
    EXPECT_EQ(snap_text(g, 6, 26, 22), "║Jan Jan Jan Jan Jan ►");
    EXPECT_EQ(snap_text(g, 7, 27, 20), "02  09  16  23  30  ");
    EXPECT_EQ(snap_text(g, kFirstRow, 27, 19), "  1   2   3   4   5");
    // The total covers the whole flight and not just the visible columns: 1 + 2 + ... + 14 = 105,
    // while the five weeks on screen add up to 15.
    EXPECT_EQ(snap_text(g, kFirstRow, 48, 3), "105");
    const Snapshot moved = run.snap("moved");
    // Five steps right from week 1 reach week 6, one past the window, so it scrolls by one column.
    // Week 6 starts on 6 February, hence Feb in the last place, and the left arrow now marks the
    // hidden first week.
    EXPECT_EQ(snap_text(moved, 6, 26, 22), "◄Jan Jan Jan Jan Feb ►");
    EXPECT_EQ(snap_text(moved, kFirstRow, 27, 19), "  2   3   4   5   6");
}

// The figures of a row at their columns: total spots, GRPs, cost, reach, frequency.
std::string row_figures(const Snapshot& g, int row)
{
    // The widths 3, 6, 7, 5 and 5 are those of the pictures in want_figures. Change the two
    // together, or equal figures will compare as different.
    return snap_text(g, row, 48, 3) + " " + snap_text(g, row, 52, 6) + " " + snap_text(g, row, 59, 7) + " " +
           snap_text(g, row, 67, 5) + " " + snap_text(g, row, 73, 5);
}

std::string want_figures(long spots, double grp, double cost, double reach, double freq)
{
    return fmt(static_cast<double>(spots), "###") + " " + fmt(grp, "####.#") + " " + fmt(cost, "#######") + " " +
           fmt(reach, "###.#") + " " + fmt(freq, "###.#");
}

// Checks the grand total box, where index 0 stands for the sum over the stations. periods is the
// number of weeks by which the total cost is divided for the weekly cost.
void check_box(const Snapshot& g, const BuyCommon& b, const Figures& f, const Reach& r, int periods)
{
    const double cost = f.cost(b, 0), grp = f.grps(b, 0);
    EXPECT_EQ(snap_text(g, kBoxRow, 24, 5), fmt(r.b.reach(0, 0), "###.#"));
    EXPECT_EQ(snap_text(g, kBoxRow + 1, 24, 5), fmt(r.st.frequency(0, 0), "###.#"));
    EXPECT_EQ(snap_text(g, kBoxRow + 2, 21, 8), fmt(grp, "##,###.#"));
    EXPECT_EQ(snap_text(g, kBoxRow, 54, 21), " Wkly Cost: " + fmt(cost / periods, "#,###,###"));
    EXPECT_EQ(snap_text(g, kBoxRow + 1, 66, 9), fmt(cost, "#,###,###"));
    // Without rating points the cost per point is shown as 0, so the division is guarded here as
    // well.
    EXPECT_EQ(snap_text(g, kBoxRow + 2, 70, 8), fmt(grp > 0 ? cost / grp : 0, "#,###.##"));
}

TEST_F(Wdtcs, TheRowsTheStationsTotalsAndTheGrandTotalsAreTheirCellsSums)
{
    BuyCommon b = at_wdtcs();
    write(m, "WDTSAV.025", b);
    Ratings rt;
    audiences(&b, &rt);
    // The expected figures are computed from the same schedule that was written to the file, not
    // typed in as constants, so they follow the sample data.
    const Figures f{b.book_universe[0]};
    const Reach reach = reach_of(b, rt);
    const RunResult r = run.open("WDTSAV.025", {"Down", "Enter", "@snap grid", "Alt-X"});
    ASSERT_FALSE(r.signaled) << run.keyed.failed << r.err;
    const Snapshot g = run.snap("grid");
    EXPECT_EQ(snap_text(g, 5, 2, 4), "ABCD");   // the second selected station
    for (int d = 1; d <= 5; ++d) {
        // Cell 1 is on the first daypart row, so cell 5 is on row 12. The totals stay on their
        // fixed row however few cells there are.
        const int row = kFirstRow + d - 1;
        EXPECT_EQ(snap_text(g, row, 19, 2) + snap_text(g, row, 22, 4), fmt(b.duration(d, 2), "##") + fmt(b.unit_cost(d, 2), "####"));
        EXPECT_EQ(row_figures(g, row), want_figures(b.spots(d, 2, 0), f.grp(b, d, 2),
                                                    static_cast<double>(b.unit_cost(d, 2)) * b.spots(d, 2, 0),
                                                    reach.b.reach(d, 2), reach.st.frequency(d, 2)))
            << d;
    }
    EXPECT_EQ(row_figures(g, kTotalsRow), want_figures(f.spots(b, 2), f.grps(b, 2), f.cost(b, 2), reach.b.reach(0, 2),
                                                       reach.st.frequency(0, 2)));
    EXPECT_EQ(snap_text(g, kTotalsRow, 2, 14), "Schedule Total");
    EXPECT_EQ(snap_attr(g, kTotalsRow, 2), 112);
    check_box(g, b, f, reach, 3);
}

TEST_F(Wdtcs, WithoutSpotsTheCostPerPointAndPerThousandAreZero)
{
    BuyCommon b = at_wdtcs();
    // Week 0 holds the cell's total, so it is cleared along with the three weeks. The costs stay
    // as they are; it is the divisors, points and impressions, that become zero.
    for (int s = 1; s <= b.n_selected; ++s)
        for (int d = 1; d <= 5; ++d)
            for (int w = 0; w <= 3; ++w)
                b.spots(d, s, w) = 0;
    spotsum(b);
    write(m, "WDTSAV.026", b);
    const RunResult r = run.open("WDTSAV.026", {"Enter", "@snap grid", "F10", "\"p\"", "Enter", "Esc", "Alt-X"});
    ASSERT_FALSE(r.signaled) << run.keyed.failed << r.err;
    EXPECT_EQ(snap_text(run.snap("grid"), kBoxRow + 2, 61, 17), "CPP:         0.00");
    const std::string out = run.printed();
    EXPECT_NE(out.find("\r\n           CPP:         0.00\r\n           CPM:         0.00\r\n"), std::string::npos) << out;
}

TEST_F(Wdtcs, TheStationPrintHasTheStationsCellsItsTotalAndTheGrandTotals)
{
    BuyCommon b = at_wdtcs();
    write(m, "WDTSAV.027", b);
    Ratings rt;
    audiences(&b, &rt);
    const Figures f{b.book_universe[0]};
    const Reach reach = reach_of(b, rt);
    const RunResult r = run.open("WDTSAV.027", {"Enter", "F10", "\"p\"", "Enter", "Esc", "Alt-X"});
    ASSERT_FALSE(r.signaled) << run.keyed.failed << r.err;
    // The totals start after the week columns, which are five wide each: 31 + 5 * 3 = 46 for three
    // weeks. The columns to the right are given relative to c.
    const int c = 31 + 5 * 3;
    // The heading is compared character by character, trailing blanks within a field included. The
    // empty line before the captions is what the caption test searches for.
    std::string want = Line().at(1, "KVR Radio Quilbexer").at(59, "STATION SCHEDULE").end() +
                       Line().at(32, "Market: DENVER").at(77, "Flt. Dates: 01/02/89 - 01/22/89").end() +
                       Line().at(1, "Period: FALL 1989").at(81, "Agency: Smith, Jones & Co").end() +
                       Line().at(32, "Source: Birch   ").at(81, "Client: ACME Hardware").end() +
                       Line().at(1, "Est #: E-104").at(81, "Brand: Spring 'Fix-it' sale").end() + "\r\n" +
                       Line().at(22, "Unit").at(27, " Spots per Week ").at(c, "Tot").end() +
                       Line().at(27, "  Jan  Jan  Jan").end() +
                       Line().at(18, "Dur").at(22, "Cost").at(27, "  02   09   16 ").at(c, "Spts").at(c + 6, "GRPs")
                           .at(c + 13, "Cost").at(c + 20, "Reach").at(c + 27, "Freq").end() +
                       Line().at(1, "WXYZ").at(12, "AOR").end();
    // Indexed by week 1 to 3; element 0 stays unused. The sums are gathered before the test for
    // the Sunday part, so its spots count in the weekly totals though its row shows only a name.
    long week[4] = {};
    for (int d = 1; d <= 5; ++d) {
        Line l;
        l.at(1, b.daypart_names[static_cast<size_t>(d)]);
        for (int w = 1; w <= 3; ++w)
            week[w] += b.spots(d, 1, w);
        if (d != 5) {   // the Sunday part goes with the Saturday part before it
            l.at(18, fmt(b.duration(d, 1), "##")).at(22, fmt(b.unit_cost(d, 1), "####"));
            for (int w = 1; w <= 3; ++w)
                l.at(27 + 5 * (w - 1), "  " + fmt(b.spots(d, 1, w), "###"));
            l.at(c, fmt(b.spots(d, 1, 0), "###"))
                .at(c + 4, fmt(f.grp(b, d, 1), "####.#"))
                .at(c + 11, fmt(static_cast<double>(b.unit_cost(d, 1)) * b.spots(d, 1, 0), "#######"))
                .at(c + 20, fmt(reach.b.reach(d, 1), "###.#"))
                .at(c + 27, fmt(reach.st.frequency(d, 1), "###.#"));
        }
        want += l.end();
    }
    Line t;
    // The unit cost on the total line is an average, the station's cost divided by its spots. It
    // needs a station with at least one spot.
    t.at(1, "Schedule Total:").at(22, fmt(f.cost(b, 1) / static_cast<double>(f.spots(b, 1)), "####"));
    for (int w = 1; w <= 3; ++w)
        t.at(27 + 5 * (w - 1), " " + fmt(static_cast<double>(week[w]), "####"));
    // One column further left than the rows' spots, because this picture has four digits and
    // theirs three; both end in the same column.
    t.at(c - 1, fmt(static_cast<double>(f.spots(b, 1)), "####"))
        .at(c + 4, fmt(f.grps(b, 1), "####.#"))
        .at(c + 11, fmt(f.cost(b, 1), "#######"))
        .at(c + 20, fmt(reach.b.reach(0, 1), "###.#"))
        .at(c + 27, fmt(reach.st.frequency(0, 1), "###.#"));
    const double cost = f.cost(b, 0), grp = f.grps(b, 0), imp = f.impressions(b, 0);
    // Impressions are in hundreds, and a thousand is ten of those, hence the factor 10 for the
    // CPM. A cost of 500 for 2,000 hundreds gives 500 / 2000 * 10 = 2.50.
    want += t.end() + "\r\n" + "Schedule Grand Totals\r\n" +
            Line().at(10, "Reach:       " + fmt(reach.b.reach(0, 0), "###.#")).end() +
            Line().at(11, "Freq:       " + fmt(reach.st.frequency(0, 0), "###.#")).end() +
            Line().at(11, "GRPs:    " + fmt(grp, "##,###.#")).end() +
            Line().at(8, "Imp(00): " + fmt(imp, "#,###,###")).end() +
            Line().at(5, " Wkly Cost: " + fmt(cost / 3, "#,###,###")).end() +
            Line().at(5, "Total Cost: " + fmt(cost, "#,###,###")).end() +
            Line().at(12, "CPP:     " + fmt(cost / grp, "#,###.##")).end() +
            Line().at(12, "CPM:     " + fmt(cost / imp * 10, "#,###.##")).end();
    EXPECT_EQ(run.printed(), want);
}

// The caption is fitted to the width of the week columns, and Tot moves with it: 31 + 5 * 2 = 41
// for two weeks, 46 for three, 101 for fourteen. At fourteen the 70 columns are filled by 27
// dashes, 16 characters of text and 27 dashes.
TEST_F(Wdtcs, ThePrintsCaptionFollowsTheNumberOfPeriods)
{
    BuyCommon two = at_wdtcs();
    two.flight_end = {0, 15, 1, 89};
    two.flight_text = "01/02/89 - 01/15/89";
    two.n_weeks = 2;
    two.n_days = 14;
    // Clears the week that now lies outside the flight for station 1, the one printed, so that it
    // cannot add to the totals.
    for (int d = 1; d <= 5; ++d)
        two.spots(d, 1, 3) = 0;
    spotsum(two);
    write(m, "WDTSAV.028", two);
    write(m, "WDTSAV.029", at_wdtcs());
    write(m, "WDTSAV.030", at_wdtcs("WDTSAV.002"));
    BuyCommon fourteen = at_wdtcs();   // every one of the 14 weeks printed
    fourteen.flight_end = {0, 9, 4, 89};
    fourteen.flight_text = "01/02/89 - 04/09/89";
    fourteen.n_weeks = 14;
    write(m, "WDTSAV.033", fourteen);
    const struct {
        const char* file;
        std::string caption;
    } cases[] = {
        {"WDTSAV.028", Line().at(22, "Unit").at(27, "Spots").at(41, "Tot").end()},
        {"WDTSAV.029", Line().at(22, "Unit").at(27, " Spots per Week ").at(46, "Tot").end()},
        {"WDTSAV.030", Line().at(22, "Unit").at(36, "Tot").end()},
        {"WDTSAV.033", Line().at(22, "Unit").at(27, std::string(27, '\xC4') + " Spots per Week " + std::string(27, '\xC4'))
                           .at(101, "Tot").end() +
                           Line().at(27, "  Jan  Jan  Jan  Jan  Jan  Feb  Feb  Feb  Feb  Mar  Mar  Mar  Mar  Apr").end()},
    };
    for (const auto& c : cases) {
        const RunResult r = run.open(c.file, {"Enter", "F10", "\"p\"", "Enter", "Esc", "Alt-X"});
        ASSERT_FALSE(r.signaled) << run.keyed.failed << r.err << c.file;
        const std::string out = run.printed();
        // The first empty line closes the heading, and the caption begins right after its four
        // characters. Just the caption's own length is compared, so the rest of the print does not
        // matter here.
        const size_t at = out.find("\r\n\r\n");
        ASSERT_NE(at, std::string::npos) << c.file;
        EXPECT_EQ(out.substr(at + 4, c.caption.size()), c.caption) << c.file;
    }
}

TEST_F(Wdtcs, ASaveReopensWithEveryCellAsItWas)
{
    write(m, "WDTSAV.031", at_wdtcs());
    // Station 2; 7 spots in its first week of its first daypart; S twice is Save.
    RunResult r = run.open("WDTSAV.031", {"Down", "Enter", "\"7\"", "Enter", "F10", "\"s\"", "\"s\"", "Enter",
                                          "\"Station saved\"", "Enter", "Esc", "@snap saved", "Alt-X"});
    ASSERT_FALSE(r.signaled) << run.keyed.failed << r.err;
    const Snapshot saved = run.snap("saved");
    // The save goes to a number of its own, 7, and not back to the 31 it was opened from.
    const BuyCommon b = load("C:\\WDTDATA\\WDTSAV.007");
    EXPECT_EQ(b.current_program, PRG_WDTCS);
    EXPECT_EQ(b.spots(1, 2, 1), 7);
    r = run.open("WDTSAV.007", {"Down", "Enter", "@snap again", "Alt-X"});
    ASSERT_FALSE(r.signaled) << run.keyed.failed << r.err;
    const Snapshot again = run.snap("again");
    EXPECT_EQ(snap_text(again, kFirstRow, 27, 3), "  7");
    // Text is compared and colour is not, since the cursor need not stand on the same cell in both
    // snapshots. The top line and the lines below row 20 are left out.
    for (int row = 1; row <= 20; ++row)
        EXPECT_EQ(snap_text(again, row), snap_text(saved, row)) << row;
}

// The chains run the real programs.
class WdtcsChains : public Wdtcs {
protected:
    void SetUp() override
    {
        // First the base, which installs the probes, then the two real programs over theirs. The
        // other three names remain probes.
        Wdtcs::SetUp();
        real("wdtcm");
        real("wdtcf");
    }
    // The second demographic's figures of the first sample schedule.
    void second_demo(BuyCommon* b, Ratings* rt)
    {
        *b = load("C:\\WDTDATA\\WDTSAV.001");
        b->current_demo = 2;
        // The universe of the second demographic, 13,800 in all. It is set before audiences is
        // called, and reach_of then works on both results.
        b->book_universe[0] = 3000 + 3300 + 3600 + 3900;
        audiences(b, rt);
    }
};

TEST_F(WdtcsChains, ADemographicChangedInTheStationScheduleIsTheOneTheScheduleSelectionShows)
{
    BuyCommon b;
    Ratings rt;
    second_demo(&b, &rt);
    const Reach reach = reach_of(b, rt);
    // The file opens in wdtcm. From there the keys go to the station schedule, take station 1,
    // pick the second demographic in the menu, and return to the schedule selection.
    const RunResult r = run.open("WDTSAV.001", {"F10", "\"s\"", "Enter", "Enter", "F10", "\"d\"", "Enter", "Down",
                                                "Enter", "@snap cs", "F10", "\"s\"", "Enter", "@snap cm", "Alt-X"});
    ASSERT_FALSE(r.signaled) << run.keyed.failed << r.err;
    const Snapshot cs = run.snap("cs"), cm = run.snap("cm");
    EXPECT_EQ(snap_text(cs, 1, 32, 16), "STATION SCHEDULE");
    // The field is 13 columns wide and cuts off the closing quote of the name, which the frequency
    // distribution shows in full.
    EXPECT_EQ(FNTRIM(snap_text(cs, 2, 34, 13), 0), "Men 18+, 'all");
    EXPECT_EQ(snap_text(cs, kBoxRow, 24, 5), fmt(reach.b.reach(0, 0), "###.#"));
    EXPECT_EQ(snap_text(cs, kBoxRow + 1, 24, 5), fmt(reach.st.frequency(0, 0), "###.#"));
    EXPECT_EQ(snap_text(cm, 1, 31, 18), "SCHEDULE SELECTION");
    // Eleven columns hold reach and frequency, five each with a blank between. They must equal the
    // figures just seen in the station schedule.
    EXPECT_EQ(snap_text(cm, 18, 60, 11), fmt(reach.b.reach(0, 0), "###.#") + " " + fmt(reach.st.frequency(0, 0), "###.#"));
}

TEST_F(WdtcsChains, ADemographicChangedInTheFrequencyDistributionGoesThroughTheStationScheduleSilently)
{
    BuyCommon b;
    Ratings rt;
    second_demo(&b, &rt);
    const Reach reach = reach_of(b, rt);
    // wdtcm's bar: Frequency Distr; the list, then the menu's Demo; back in the
    // list after the station schedule's silent pass; S is Schedule Selection.
    const RunResult r = run.open("WDTSAV.001", {"F10", "Enter", "@snap fd1", "Enter", "\"d\"", "Enter", "Down", "Enter",
                                                "@snap fd2", "Enter", "\"s\"", "Enter", "@snap cm", "Alt-X"});
    ASSERT_FALSE(r.signaled) << run.keyed.failed << r.err;
    const Snapshot fd1 = run.snap("fd1"), fd2 = run.snap("fd2"), cm = run.snap("cm");
    EXPECT_EQ(snap_text(fd1, 1, 29, 22), "FREQUENCY DISTRIBUTION");
    EXPECT_EQ(snap_text(fd1, 4, 5, 18), "Demo: Adults 25-54");
    EXPECT_EQ(snap_text(fd2, 4, 5, 20), "Demo: Men 18+, 'all'");
    // The label alone could change while old figures stay on screen, so a row of the distribution
    // has to differ as well.
    EXPECT_NE(snap_text(fd1, 19, 0, 80), snap_text(fd2, 19, 0, 80));
    // Shows that the pass through the station schedule worked out the new demographic's figures
    // and handed them on, though it stopped for no key.
    EXPECT_EQ(snap_text(cm, 18, 60, 11), fmt(reach.b.reach(0, 0), "###.#") + " " + fmt(reach.st.frequency(0, 0), "###.#"));
}

TEST_F(Wdtcs, NextStationChoosesAgainFromTheCurrentOneAndTheOneDemographicIsSaid)
{
    BuyCommon b = at_wdtcs();
    // Leaves a single demographic to choose from, so the menu's Demo has to answer with a message
    // instead of a list.
    b.demo_cells(0, 0) = 1;
    write(m, "WDTSAV.032", b);
    // Esc in the grid is Next Station; the choice starts on station 1.
    const RunResult r = run.open("WDTSAV.032", {"Enter", "Esc", "@snap choice", "Down", "Enter", "@snap second", "F10",
                                                "\"d\"", "Enter", "\"n\"", "\"s\"", "Enter"});
    ASSERT_FALSE(r.signaled) << run.keyed.failed << r.err;
    // Row 7, column 22 is the place of station 1 in the choice, the station whose grid was just
    // left.
    EXPECT_EQ(snap_attr(run.snap("choice"), 7, 22), 113);
    EXPECT_EQ(snap_text(run.snap("second"), 5, 2, 4), "ABCD");
    EXPECT_EQ(run.messages(), V{"The current demographic is the only available one."});
    EXPECT_EQ(r.out.substr(0, 31), "wdtcm progress=8 program=8 tota");   // Schedule Selection
}

// Enter moves the cursor down a row, so after the 10 it stands on the second cell's total. Five
// steps back pass three weeks and the cost to its duration. Enter on the 0 moves down again, Up
// returns, and two Tabs reach the first week, where the 3 is refused.
TEST_F(Wdtcs, TheZonesTakeSpotsDurationsAndCostsAsTheScheduleSelectionDoes)
{
    BuyCommon b = at_wdtcs();
    write(m, "WDTSAV.034", b);
    // Station 1: Right through the three weeks to the total spots; 10 over
    // three weeks is 4 a week. Then the second cell's duration set to 0, and
    // spots typed there refused.
    const RunResult r = run.open("WDTSAV.034", {"Enter", "Right*3", "@snap prompt", "\"10\"", "Enter", "@snap spread",
                                                "Shift-Tab*5", "\"0\"", "Enter", "Up", "Tab*2", "\"3\"", "Enter",
                                                "@snap refused", "Alt-X"});
    ASSERT_FALSE(r.signaled) << run.keyed.failed << r.err;
    EXPECT_EQ(FNTRIM(snap_row(run.snap("prompt"), 21), 0),
              "Enter total spots then press ◄─┘ or an arrow key to move cursor");
    const Snapshot spread = run.snap("spread");
    EXPECT_EQ(snap_text(spread, kFirstRow, 27, 11), "  4   4   4");
    EXPECT_EQ(snap_text(spread, kFirstRow, 48, 3), " 12");
    Figures f;
    // The same change is made to the local copy and summed again, so the totals expected on screen
    // include the rounding: 10 over 3 weeks becomes 4 each, 12 in all.
    b.spots(1, 1, 1) = b.spots(1, 1, 2) = b.spots(1, 1, 3) = 4;
    spotsum(b);
    EXPECT_EQ(snap_text(spread, kTotalsRow, 48, 3), fmt(static_cast<double>(f.spots(b, 1)), "###"));
    EXPECT_EQ(snap_text(spread, kBoxRow + 1, 66, 9), fmt(f.cost(b, 0), "#,###,###"));
    const Snapshot refused = run.snap("refused");
    EXPECT_EQ(snap_text(refused, kFirstRow + 1, 19, 2), " 0");
    EXPECT_EQ(snap_text(refused, kFirstRow + 1, 27, 11), "  0   0   0");
    // The whole list is compared in order, so a further message would fail the test too.
    EXPECT_EQ(run.messages(), (V{"Total Spots have been adjusted to reflect an equal number of spots per week.",
                                 "You may not enter spots in a daypart with 0 duration."}));
}

TEST_F(Wdtcs, AMissingRatingFileAndABadFlightMonthGoToTheMainMenu)
{
    BuyCommon none = at_wdtcs();
    none.file_base = "030FA89M";   // a survey not on this PC
    write(m, "WDTSAV.035", none);
    BuyCommon month = at_wdtcs();
    // Month 13. The rating file is present in this case, so the complaint has to be about the
    // date.
    month.flight_end = {0, 22, 13, 89};
    write(m, "WDTSAV.036", month);
    const struct {
        const char* file;
        std::string message;
    } cases[] = {{"WDTSAV.035", "Rating file C:\\WDTDATA\\030FA89M.rtg is missing."},
                 {"WDTSAV.036", "Bad month in flite date(s) -- 13"}};
    for (const auto& c : cases) {
        // No keys are given: the program has to report the error and leave for wdta before it asks
        // for a station.
        const RunResult r = run.open(c.file, {});
        ASSERT_FALSE(r.signaled) << run.keyed.failed << r.err << c.file;
        EXPECT_EQ(run.messages(), V{c.message}) << c.file;
        EXPECT_EQ(r.out.substr(0, 5), "wdta ") << c.file;
    }
}

}  // namespace
