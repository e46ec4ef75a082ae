/*
 * Runs fixsel, oldvout and spotsum on a BuyCommon of the test's own, with files on a simulated DOS
 * machine. A typical test names the dayparts, writes an old layout with values that tell each cell
 * apart, changes the selection, calls fixsel and compares tables, totals, comments and files
 * through expect(). The order matters: old_layout writes oldvars.dat and the comments from the
 * names and selection of that moment, so dayparts() comes before it and select() after it.
 */
#include "radio/shared/fixer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "radio/shared/buychain.h"
#include "radio/shared/screen_testing.h"
#include "radio/shared/wdt.h"
#include "tests/support/harness_env.h"
#include "tests/support/machine.h"

namespace {

using Names = std::vector<std::string>;

std::string rec(const std::string& s)
{
    std::string r = s;
    // Pads to the length of a stored record, so expected comments compare equal to those read
    // back.
    r.resize(COMMENT_LEN, ' ');
    return r;
}

// What a cell holds, as the test compares it.
struct Cell {
    int part;
    float cost;
    int duration;
    int spots1;   // week 1; the other weeks follow as spots1 + w - 1
    std::string comment;
};

class Fixer : public ::testing::Test {
protected:
    Machine m = machine_make();
    BuyCommon b;
    void SetUp() override
    {
        ASSERT_TRUE(machine_enter(m, "C:\\WDTDATA", harness_env()));
        // The shared block is reset and its screen bound for each test, while the schedule under
        // test is `b`.
        BUYCOMMON = BuyCommon{};
        wdt_bind(buy_winstack(BUYCOMMON), nullptr);
        // The closing backslash is needed, because file names are added to data_dir as they are.
        b.data_dir = "C:\\WDTDATA\\";
        b.n_weeks = 3;
        b.n_stations_all = 6;
        const char* calls[] = {"", "WAAA", "WBBB", "WCCC", "WDDD", "WEEE", "WFFF"};
        for (int s = 1; s <= 6; ++s)
            b.call_letters[s] = calls[s];
    }
    void dayparts(const Names& names)
    {
        // Names are stored from 1, and the count goes to daypart_defs(0, 0), where fixsel reads
        // it.
        b.daypart_defs(0, 0) = static_cast<int16_t>(names.size());
        for (size_t p = 0; p < names.size(); ++p)
            b.daypart_names[p + 1] = names[p];
    }
    // The old layout: station j at a slot with its cells' dayparts; each cell
    // gets values of its own (cost 100j + k, duration 10 + k, spots
    // 10j + k from week 1 up) and comment "S<j>C<k>".
    void old_layout(const std::vector<std::pair<int, std::vector<int>>>& stations)
    {
        b.n_selected = static_cast<int16_t>(stations.size());
        std::vector<std::string> comments(1);
        for (size_t i = 0; i < stations.size(); ++i) {
            const int j = static_cast<int>(i) + 1;
            b.selection(0, j) = static_cast<int16_t>(stations[i].first);
            b.selection(j, 0) = static_cast<int16_t>(stations[i].second.size());
            for (size_t c = 0; c < stations[i].second.size(); ++c) {
                const int k = static_cast<int>(c) + 1;
                b.selection(k, j) = static_cast<int16_t>(stations[i].second[c]);
                // Station 2, cell 3 gets cost 203.25, duration 13 and spots 23 to 36. The quarter
                // is exact in a float, so costs can be compared for equality.
                b.unit_cost(k, j) = static_cast<float>(100 * j + k) + 0.25f;
                b.duration(k, j) = static_cast<int16_t>(10 + k);
                for (int w = 1; w <= 14; ++w)
                    b.spots(k, j, w) = static_cast<int16_t>(10 * j + k + w - 1);
                comments.push_back(rec("S" + std::to_string(j) + "C" + std::to_string(k)));
            }
        }
        // Both files must be in place before fixsel runs; a failed write stops here and not in a
        // later comparison.
        ASSERT_EQ(oldvout(b), 0);
        ASSERT_EQ(comments_write(comments_path(b), comments), 0);
    }
    void select(const std::vector<int>& slots)
    {
        // Changes only the number of stations and their slots. Cells, counts and oldvars.dat still
        // describe the old layout, which is the state fixsel starts from.
        b.n_selected = static_cast<int16_t>(slots.size());
        for (size_t i = 0; i < slots.size(); ++i)
            b.selection(0, static_cast<int>(i) + 1) = static_cast<int16_t>(slots[i]);
    }
    // Cells as the old layout gave them to old station j, cell k.
    static Cell kept(int j, int k, int part)
    {
        // j and k are the old position, while `part` is the daypart number under the new layout.
        return {part, static_cast<float>(100 * j + k) + 0.25f, 10 + k, 10 * j + k, rec("S" + std::to_string(j) + "C" + std::to_string(k))};
    }
    static Cell cleared(int part) { return {part, 0, 60, 0, rec("")}; }
    static std::vector<Cell> all_cleared(int n)
    {
        std::vector<Cell> v;
        for (int p = 1; p <= n; ++p)
            v.push_back(cleared(p));
        return v;
    }
    // Checks the whole result, not just the cells: totals at each level, the order of the
    // comments, and the layout file against the tables. `record` runs on across stations, so a
    // comment missing for one cell shows up in the cells after it.
    void expect(const std::vector<std::vector<Cell>>& stations)
    {
        ASSERT_EQ(b.n_selected, static_cast<int>(stations.size()));
        const std::vector<std::string> comments = comments_read(comments_path(b));
        size_t record = 1;
        long grand = 0;
        for (size_t i = 0; i < stations.size(); ++i) {
            const int j = static_cast<int>(i) + 1;
            ASSERT_EQ(b.selection(j, 0), static_cast<int>(stations[i].size())) << "station " << j;
            long total = 0;
            for (size_t c = 0; c < stations[i].size(); ++c) {
                const int k = static_cast<int>(c) + 1;
                const Cell& e = stations[i][c];
                SCOPED_TRACE("station " + std::to_string(j) + " cell " + std::to_string(k));
                EXPECT_EQ(b.selection(k, j), e.part);
                EXPECT_EQ(b.unit_cost(k, j), e.cost);
                EXPECT_EQ(b.duration(k, j), e.duration);
                long cell = 0;
                for (int w = 1; w <= 14; ++w) {
                    // spots1 = 0 stands for a cleared cell with no spots in any week, not for a
                    // series that starts at 0.
                    const int want = e.spots1 == 0 ? 0 : e.spots1 + w - 1;
                    EXPECT_EQ(b.spots(k, j, w), want) << "week " << w;
                    cell += want;
                }
                if (b.n_weeks > 14)
                    cell = static_cast<long>(e.spots1) * b.n_weeks;
                EXPECT_EQ(b.spots(k, j, 0), cell);
                total += cell;
                ASSERT_LT(record, comments.size());
                EXPECT_EQ(comments[record], e.comment);
                ++record;
            }
            EXPECT_EQ(b.spots(0, j, 0), total);
            grand += total;
        }
        EXPECT_EQ(b.spots(0, 0, 0), grand);
        // Both sides count the filler entry 0, so 6 cells mean a size of 7.
        EXPECT_EQ(comments.size(), record) << "one comment record for each cell";
        // The new comments are written under this name first and must have been renamed by now.
        EXPECT_FALSE(machine_exists(m, "C:\\WDTDATA\\COMMENT2.XXX"));
        // oldvars.dat describes the layout the tables now hold
        OldLayout now;
        // Reads the file back, since the next fixsel would rely on it to interpret these tables.
        ASSERT_TRUE(oldvars_read("C:\\WDTDATA\\oldvars.dat", &now));
        ASSERT_EQ(now.stations, b.n_selected);
        for (int j = 1; j <= now.stations; ++j) {
            EXPECT_EQ(now.slot[j], b.selection(0, j));
            ASSERT_EQ(static_cast<int>(now.parts[j].size()) - 1, b.selection(j, 0));
            for (int k = 1; k <= b.selection(j, 0); ++k)
                EXPECT_EQ(now.parts[j][k], b.selection(k, j));
        }
    }
};

TEST_F(Fixer, AKeptStationKeepsEveryValueAndCommentWhateverCameBeforeOrAfterIt)
{
    dayparts({"MF 6-10A", "MF 10-3P", "WE 6-10A"});
    old_layout({{2, {1, 2, 3}}, {4, {1, 2, 3}}});
    select({1, 4, 5});   // WAAA new before, WBBB dropped, WDDD kept, WEEE new after
    fixsel(b);
    // WDDD was the second old station, so its values are those of j = 2; WBBB's three comment
    // records must not slip into its place.
    expect({all_cleared(3), {kept(2, 1, 1), kept(2, 2, 2), kept(2, 3, 3)}, all_cleared(3)});
    EXPECT_EQ(b.ratings_loaded, 0);
    EXPECT_EQ(b.totals_ready, 0);
}

TEST_F(Fixer, ADaypartEnteredTwiceGetsBothCellsAndACombinedOneIsMatchedWhole)
{
    // "MF 6A+" joins the next daypart; old WBBB had the pair, SA twice, SU
    dayparts({"MF 6A+", "MF 3P", "SA 6-10A", "SU"});
    // The five cells are the pair 1 and 2, daypart 3 twice and daypart 4, which is one more than
    // the dayparts defined.
    old_layout({{2, {1, 2, 3, 3, 4}}});
    select({3, 2});
    fixsel(b);
    Cell second_of_group = cleared(2);   // a group's values sit in its first cell
    // WBBB moves from first to second place. The pair occurs once, so its second cell comes back
    // cleared, without the comment S1C2.
    expect({all_cleared(4), {kept(1, 1, 1), second_of_group, kept(1, 3, 3), kept(1, 4, 3), kept(1, 5, 4)}});
}

TEST_F(Fixer, ACombinationEnteredTwiceComesBackTwiceWithItsComments)
{
    dayparts({"MF 6A+", "MF 3P", "SU"});
    // The pair occurs twice in a row, so SU has to move from cell 3 to cell 5 to make room.
    old_layout({{1, {1, 2, 1, 2, 3}}});
    fixsel(b);
    Cell c2 = cleared(2), c4 = cleared(2);
    // In a repeated group the comments of the second cells survive, although their costs and spots
    // are cleared.
    c2.comment = rec("S1C2");
    c4.comment = rec("S1C4");
    expect({{kept(1, 1, 1), c2, kept(1, 3, 1), c4, kept(1, 5, 3)}});
}

TEST_F(Fixer, RepeatsThatWouldPassTwentyCellsAreLostWithTheMessage)
{
    Names names;
    for (int p = 1; p <= 18; ++p)
        names.push_back("P" + std::to_string(p));
    dayparts(names);
    // P1 three times and P2 to P18 once make 3 + 17 = 20 cells.
    std::vector<int> cells = {1, 1, 1};
    for (int p = 2; p <= 18; ++p)
        cells.push_back(p);
    old_layout({{6, cells}});   // 20 cells
    names.push_back("P19");
    names.push_back("P20");
    dayparts(names);   // two dayparts more: 20 + 2 would not fit
    // Static so that the lambda can reach it without a capture.
    static std::string shown;
    // Reads the bottom row from inside the delay, while the message is on the screen.
    wdt_delay_hook = [](double) { shown = row_text(25, 1, 80); };
    fixsel(b);
    // The hook is global and would otherwise stay set for the tests that follow.
    wdt_delay_hook = nullptr;
    EXPECT_EQ(shown.substr(0, shown.find_last_not_of(' ') + 1), "You must lose some duplicate dayparts for WFFF");
    std::vector<Cell> want = {cleared(1)};
    // P2 was the old cell 4, so daypart p takes its values from cell p + 2. P1 loses its first
    // copy as well as the repeats.
    for (int p = 2; p <= 18; ++p)
        want.push_back(kept(1, p + 2, p));
    want.push_back(cleared(19));
    want.push_back(cleared(20));
    expect({want});
}

TEST_F(Fixer, AFlightOfMoreThanFourteenWeeksTotalsWeekOneTimesTheWeeks)
{
    dayparts({"MF 6-10A", "SU"});
    b.n_weeks = 15;
    // WCCC had only SU, as its cell 1. Afterwards SU is cell 2 and still has those values, behind
    // a cleared first cell. With 15 weeks WBBB's first cell totals 11 * 15 = 165.
    old_layout({{2, {1, 2}}, {3, {2}}});
    fixsel(b);
    expect({{kept(1, 1, 1), kept(1, 2, 2)}, {cleared(1), kept(2, 1, 2)}});
}

TEST_F(Fixer, WithoutOldvarsEveryDaypartLiesOnEveryStationCleared)
{
    dayparts({"MF 6-10A", "SU"});
    old_layout({{2, {1, 2}}});
    // The file promises one station with two cells and then ends, so oldvars_read fails and WBBB's
    // values are not carried over either.
    ASSERT_TRUE(machine_write(m, "C:\\WDTDATA\\oldvars.dat", " 1 \r\n 2 \r\n"));   // shorter than its counts
    select({2, 3});
    fixsel(b);
    expect({all_cleared(2), all_cleared(2)});
}

TEST_F(Fixer, OldvarsHoldsTheLayoutAsPrintedWithTheNamesQuoted)
{
    dayparts({"MF \"6\"", "SU"});
    b.n_selected = 1;
    b.selection(0, 1) = 3;
    b.selection(1, 0) = 2;
    b.selection(1, 1) = 2;
    b.selection(2, 1) = 1;
    ASSERT_EQ(oldvout(b), 0);
    // One station, two cells, slot 3, dayparts 2 and 1, then two names. Double quotes inside a
    // name turn into single ones, as they would end the quoted text early.
    EXPECT_EQ(machine_read(m, "C:\\WDTDATA\\OLDVARS.DAT"), " 1 \r\n 2 \r\n 3 \r\n 2 \r\n 1 \r\n 2 \r\n\"MF '6'\"\r\n\"SU\"\r\n");
}

TEST_F(Fixer, SpotsumAddsTheWeeksOfEachCell)
{
    b.n_selected = 2;
    b.selection(1, 0) = 2;
    b.selection(2, 0) = 1;
    // Station 1 gets 3 + 4 = 7 and 5, together 12; with station 2's 6 the schedule has 18.
    b.spots(1, 1, 1) = 3, b.spots(1, 1, 14) = 4, b.spots(2, 1, 2) = 5, b.spots(1, 2, 7) = 6;
    b.n_weeks = 14;
    spotsum(b);
    EXPECT_EQ(b.spots(1, 1, 0), 7);
    EXPECT_EQ(b.spots(0, 1, 0), 12);
    EXPECT_EQ(b.spots(0, 2, 0), 6);
    EXPECT_EQ(b.spots(0, 0, 0), 18);
    // Past 14 weeks only week 1 counts: 3 * 20 = 60 for the first cell and 0 for the others, whose
    // spots lie in later weeks. The second call also shows that old totals are replaced, not added
    // to.
    b.n_weeks = 20;
    spotsum(b);
    EXPECT_EQ(b.spots(1, 1, 0), 60);
    EXPECT_EQ(b.spots(0, 2, 0), 0);
    EXPECT_EQ(b.spots(0, 0, 0), 60);
}

}  // namespace
