// The daypart selection wdtcd as a real program after the header program,
// the county selection and the saved-schedules program's stand-in, before a
// stand-in of the station ranker.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "radio/shared/buycommon.h"
#include "radio/shared/fixer.h"
#include "radio/shared/schedfile.h"
#include "radio/wdtcd/grid.h"
#include "tests/radio/hdrrun.h"
#include "tests/support/keyrun.h"
#include "tests/support/machine.h"

namespace {

constexpr const char* kProg = "C:\\WDTPROG\\";

// A Birch header of DENVER, processed; county analysis as asked.
V to_dayparts(bool counties)
{
    // The dates and the brand typed here come back in the page that TheDaypartsPrintedByteForByte
    // compares, so a change has to be made in both places.
    V keys = {"Enter", "\"751\"", "Enter", "\"F89\"", "Enter", "\"10/02/89\"", "Enter", "\"11/12/89\"", "Enter",
              "Enter", "Enter", "\"a2554\"", "Enter", "Enter", "Enter", "Enter", "\"BRAND\""};
    if (counties)
        keys = cat(keys, {"Enter*7", "\"y\"", "Enter", "F10", "Enter", "Enter", "Enter"});
    else
        keys = cat(keys, {"F10", "Enter"});
    return keys;
}

class Wdtcd : public ::testing::Test {
protected:
    Machine m = machine_make(true);
    std::string block_file;
    void SetUp() override
    {
        ASSERT_TRUE(machine_exists(m, "C:\\KVRMENU\\CLIENT.CTL")) << "no sample PC";
        ASSERT_TRUE(machine_install(m, bin_dir() + "/wdta", std::string(kProg) + "WDTA"));
        // One probe goes in under five names. run() passes in HDR_RUN the names that act as the
        // real programs; one that is reached but not listed prints its name and "kept", as in
        // "wdtcq kept".
        for (const char* n : {"WDTCH", "WDTCB", "WDTCD", "WDTCQ", "WDTCR"})
            ASSERT_TRUE(machine_install(m, HDRPROBE, kProg + std::string(n)));
        ASSERT_TRUE(machine_install(m, WDTPROBE, std::string(kProg) + "WDTCK"));
        ASSERT_TRUE(hdr_copy_variant(m, "surveys"));
        block_file = m.root + "/block.out";
    }
    RunResult run(const V& keys, const std::string& program = "WDTA", const V& args = {},
                  const std::string& real = "wdtcb,wdtcd")
    {
        // EscWalksBackThroughTheCountySelectionToTheHeader calls run() three times on one machine.
        // With the old file gone, block() can't pass off data of an earlier run as new.
        std::remove(block_file.c_str());
        std::remove(machine_path(m, "C:\\WDTDATA\\DEFHEADC.FIL").c_str());
        // The header program gets one Enter ahead of the script; a start through WDTCK does not.
        // The fixed KVR_TODAY keeps the results independent of the day the tests run on.
        return keyed_run(m, program == "WDTA" ? cat({"Enter"}, keys) : keys, machine_path(m, kProg + program), args,
                         "C:\\WDTDATA",
                         {"KVR_SOUND=off", "KVR_TODAY=1989-11-15", "BLOCK_OUT=" + block_file, "HDR_RUN=" + real,
                          "KVR_LPT1=" + m.root + "/print.prn"},
                         &keyed);
    }
    BuyCommon block()
    {
        const std::string bytes = host_read(block_file);
        BuyCommon b;
        // EXPECT, because gtest's ASSERT macros don't work in a function that returns a value.
        // After a failure the caller goes on with b as it is, so later mismatches may just follow
        // from this one.
        EXPECT_TRUE(buy_decode(std::vector<uint8_t>(bytes.begin(), bytes.end()), &b)) << "no block handed on";
        return b;
    }
    Snapshot snap(const std::string& name) { return keyed_snap(keyed, name); }
    KeyedRun keyed;
};

// The cursor starts on row 1 under M-F, and five steps to the right reach M-SU. F10 brings up the
// bar with Stations highlighted, so a plain Enter goes on to the station ranker.
TEST_F(Wdtcd, AFixedRangeUnderMonToSunGoesToTheStationRanker)
{
    const RunResult r = run(cat(to_dayparts(false), {"@snap grid", "Right*5", "\"x\"", "@snap marked", "F10",
                                                     "@snap bar", "Enter"}));
    ASSERT_FALSE(r.signaled) << keyed.failed << r.err << r.out;
    EXPECT_EQ(r.out, "wdtcq kept\n");
    const Snapshot g = snap("grid");
    EXPECT_EQ(snap_text(g, 1, 31, 17), "DAYPART SELECTION");
    EXPECT_EQ(snap_text(g, 5, 24, 45), "M-F     SA     SU     SA-SU     M-SA     M-SU");
    EXPECT_EQ(snap_text(g, 7, 1, 18), " 1.     6a - 10a  ");
    EXPECT_EQ(snap_text(g, 19, 1, 18), "13.        -      ");
    EXPECT_EQ(snap_attr(g, 7, 24), 113);   // the cursor's cell
    EXPECT_EQ(snap_text(snap("marked"), 7, 66, 3), " X ");
    const Snapshot bar = snap("bar");
    EXPECT_EQ(snap_text(bar, 20, 7, 10), " Stations ");
    EXPECT_EQ(snap_attr(bar, 20, 7), 113);
    EXPECT_EQ(snap_text(bar, 20, 22, 16), " Station Combos ");
    EXPECT_EQ(snap_text(bar, 20, 43, 7), " Print ");
    EXPECT_EQ(snap_text(bar, 20, 55, 8), " Modify ");
    EXPECT_EQ(snap_text(bar, 20, 68, 6), " Save ");
    const BuyCommon b = block();
    EXPECT_EQ(b.daypart_defs(0, 0), 1);
    EXPECT_EQ(b.daypart_names[1], "6a-10a  M-SU");
    // Quarter hours in a week: 4 hours x 4 quarters x 7 days = 112.
    EXPECT_EQ(b.daypart_qh[1], 112);
    EXPECT_EQ(b.daypart_defs(1, 0), 0);
    EXPECT_EQ(b.daypart_defs(0, 1), 5);
    // The hours are flags in three blocks of 21 slots, counted from 1. 6a-10a sets slots 2 to 5,
    // four slots for four hours, and M-SU sets them in all three blocks: cells 2-5, 23-26 and
    // 44-47.
    for (int day = 0; day < 3; ++day)
        for (int s = 1; s <= 21; ++s)
            EXPECT_EQ(b.daypart_defs(1, 21 * day + s), s >= 2 && s <= 5 ? 1 : 0) << day << " " << s;
    EXPECT_EQ(b.current_program, 3);
    EXPECT_EQ(b.current_daypart, 1);
}

// The plus sign typed after 6a-10a ties that row to the one below, so the two ranges form one
// daypart in two parts. It takes a single day column: the mark under M-F in the second row stands,
// and the one tried under SA is refused.
TEST_F(Wdtcd, TypedRangesJoinedIntoOneCombinedDaypart)
{
    const V grid = {"Down*12",                                   // the first typed row: its time first
                    "\"6a\"", "\"10a\"", "\"+\"", "Enter", "\"x\"",
                    "Down", "\"3p\"", "\"7p\"", "Enter", "@snap typed", "\"x\"", "Right", "\"x\"", "F10", "Enter"};
    const RunResult r = run(cat(to_dayparts(false), grid));
    ASSERT_FALSE(r.signaled) << keyed.failed << r.err << r.out;
    EXPECT_EQ(messages(r.out), V{"You can only place one 'X' for each combined daypart."});
    const Snapshot t = snap("typed");
    EXPECT_EQ(snap_text(t, 18, 8, 10), " 6a - 10a+");   // scrolled by one row
    EXPECT_EQ(snap_text(t, 19, 8, 10), " 3p -  7p ");
    const BuyCommon b = block();
    ASSERT_EQ(b.daypart_defs(0, 0), 2);
    EXPECT_EQ(b.daypart_names[1], "6a-10a  M-F +");
    EXPECT_EQ(b.daypart_names[2], "3p-7p   M-F");
    // 1 says that the next entry belongs to the same daypart; 0 ends the chain. Both parts still
    // count in cell (0, 0), hence the 2 above.
    EXPECT_EQ(b.daypart_tag[1], 1);
    EXPECT_EQ(b.daypart_tag[2], 0);
    EXPECT_EQ(b.daypart_defs(1, 0), 31);
    // The first part carries the quarter hours of the whole: (4 + 4) hours x 4 quarters x 5 days =
    // 160. The second holds 0, so a sum over the entries doesn't count them twice.
    EXPECT_EQ(b.daypart_qh[1], 160);
    EXPECT_EQ(b.daypart_qh[2], 0);
}

// Marks row 1 under M-F and row 2 under SA, then goes 11 down to row 13 and types 1a-5a. The Enter
// after the times puts the cursor under M-F although it came from SA, as the last daypart printed
// shows.
TEST_F(Wdtcd, TheDaypartsPrintedByteForByte)
{
    const RunResult r = run(cat(to_dayparts(false), {"\"x\"", "Down", "Right", "\"x\"", "Down*11", "\"1a\"", "\"5a\"",
                                                     "Enter", "\"x\"", "F10", "\"p\"", "Enter", "Esc", "Esc", "Esc",
                                                     "Esc"}));
    ASSERT_FALSE(r.signaled) << keyed.failed << r.err << r.out;
    // The numbers count the marked dayparts, not the grid rows, so row 13 prints as 3. They run
    // down the left half first: 1 and 2 are on the left, and 3 stands beside 1. A form feed closes
    // the page.
    const std::string want = "KVR Radio Quilbexer\r\n\r\n" + std::string(26, ' ') + "DAYPART SELECTION\r\n\r\n" +
                             std::string(6, ' ') + "Market: DENVER Birch   " + std::string(25, ' ') + "Brand: BRAND\r\n" +
                             std::string(8, ' ') + "Area: Metro" + std::string(31, ' ') +
                             "Flt Dates: 10/02/89-11/12/89\r\n\r\n" + " 1.  6a-10a  M-F" + std::string(28, ' ') +
                             " 3.  1a-5a   M-F\r\n" + " 2.  5a-10a  SA\r\n\f";
    EXPECT_EQ(host_read(m.root + "/print.prn"), want);
}

TEST_F(Wdtcd, EscWalksBackThroughTheCountySelectionToTheHeader)
{
    RunResult r = run(cat(to_dayparts(true), {"@snap grid", "Esc", "@snap counties", "Esc", "@snap header", "Esc", "Esc"}));
    ASSERT_FALSE(r.signaled) << keyed.failed << r.err << r.out;
    EXPECT_EQ(snap_text(snap("grid"), 1, 31, 17), "DAYPART SELECTION");
    EXPECT_EQ(snap_text(snap("counties"), 1, 32, 16), "COUNTY SELECTION");
    EXPECT_EQ(snap_text(snap("header"), 1, 34, 11), "HEADER DATA");
    // Without county analysis Esc goes straight to the header.
    r = run(cat(to_dayparts(false), {"Esc", "@snap header", "Esc", "Esc"}));
    ASSERT_FALSE(r.signaled) << keyed.failed << r.err << r.out;
    EXPECT_EQ(snap_text(snap("header"), 1, 34, 11), "HEADER DATA");
    // No daypart: no going on.
    r = run(cat(to_dayparts(false), {"F10", "Esc", "Esc", "Esc"}));
    EXPECT_EQ(messages(r.out), V{"You cannot proceed until at least one daypart is present."});
}

// Stations and Station Combos both start with S. With Stations highlighted, the letter moves on to
// the other, so Enter opens the combinations. Their bar starts on Dayparts, which leads back to
// the grid, and the mark made before is still there at the end.
TEST_F(Wdtcd, TheCombinationsModuleHasItsOwnBar)
{
    const RunResult r = run(cat(to_dayparts(false), {"\"x\"", "F10", "\"s\"", "Enter", "F10", "@snap combos", "\"d\"",
                                                     "Enter", "@snap grid", "F10", "Enter"}));
    ASSERT_FALSE(r.signaled) << keyed.failed << r.err << r.out;
    EXPECT_EQ(r.out, "wdtcq kept\n");
    const Snapshot c = snap("combos");
    EXPECT_EQ(snap_text(c, 20, 4, 10), " Dayparts ");
    EXPECT_EQ(snap_attr(c, 20, 4), 113);
    EXPECT_EQ(snap_text(c, 20, 26, 10), " Stations ");
    EXPECT_EQ(snap_text(c, 20, 51, 8), " Modify ");
    EXPECT_EQ(snap_text(c, 20, 70, 6), " Save ");
    EXPECT_EQ(snap_text(snap("grid"), 1, 31, 17), "DAYPART SELECTION");
    EXPECT_EQ(block().daypart_defs(0, 0), 1);
}

TEST_F(Wdtcd, ASavedScheduleOpenedAtItsDayparts)
{
    ASSERT_TRUE(machine_write(m, "C:\\WDTDATA\\WDTSAV.001", host_read(m.root + "/variants/saved/wdtdata/wdtsav.001")));
    // sched_load is given a DOS path, so this process enters the machine before it reads files
    // there.
    ASSERT_TRUE(machine_enter(m, "C:\\", {}));
    BuyCommon saved;
    std::string why;
    ASSERT_EQ(sched_load("C:\\WDTDATA\\WDTSAV.001", &saved, &why), 0) << why;
    ASSERT_GT(saved.daypart_defs(0, 0), 0);
    // 3 is what the daypart selection leaves in current_program, as the first test checks. Set in
    // the file, it makes the schedule open at the dayparts.
    saved.current_program = 3;
    const std::vector<uint8_t> bytes = sched_encode(saved);
    ASSERT_TRUE(machine_write(m, "C:\\WDTDATA\\WDTSAV.009", std::string(bytes.begin(), bytes.end())));
    const RunResult r = run({"@snap grid", "F10", "Enter"}, "WDTCK", {"open", "C:\\WDTDATA\\WDTSAV.009"});
    ASSERT_FALSE(r.signaled) << keyed.failed << r.err << r.out;
    const BuyCommon b = block();
    EXPECT_EQ(b.daypart_defs(0, 0), saved.daypart_defs(0, 0));
    for (int d = 1; d <= saved.daypart_defs(0, 0); ++d) {
        EXPECT_EQ(b.daypart_names[static_cast<size_t>(d)], saved.daypart_names[static_cast<size_t>(d)]) << d;
        EXPECT_EQ(b.daypart_defs(0, d), saved.daypart_defs(0, d)) << d;
    }
    EXPECT_EQ(b.selection(0, 0) & 1, 0);   // unchanged: nothing to re-fit
    EXPECT_EQ(b.spots(1, 1, 0), saved.spots(1, 1, 0));
}

// Dayparts changed after spots were laid, then saved from the bar: the
// schedule is re-fitted first, and every cell of a kept daypart keeps its
// cost, spots and comment.
TEST_F(Wdtcd, ASaveAfterChangedDaypartsKeepsTheCellsOfTheKeptOnes)
{
    const std::string saved_dir = m.root + "/variants/saved/wdtdata/";
    ASSERT_TRUE(machine_enter(m, "C:\\", {}));
    ASSERT_TRUE(machine_write(m, "C:\\WDTDATA\\IN.SCH", host_read(saved_dir + "wdtsav.001")));
    BuyCommon old;
    std::string why;
    ASSERT_EQ(sched_load("C:\\WDTDATA\\IN.SCH", &old, &why), 0) << why;
    old.current_program = 3;
    old.data_dir = "C:\\WDTDATA\\";
    // Its dayparts as this grid makes them: 6a-10a, 10a-3p and 3p-7p
    // Monday-Friday, every station laid out on them with its figures.
    DpGrid grid = grid_empty();
    // Column 0 is M-F. Row 2, 5a-10a, stays free for the run to mark.
    for (int row : {1, 3, 4})
        grid_toggle(&grid, row, 0, false);
    old.daypart_defs(0, 0) = 0;
    grid_to_block(grid, &old);
    // The indexes change roles in this table: selection(j, 0) is the number of dayparts of the
    // j-th selected station, selection(k, j) its k-th daypart, and selection(0, j) the station's
    // number.
    for (int j = 1; j <= old.n_selected; ++j) {
        old.selection(j, 0) = 3;
        for (int k = 1; k <= 3; ++k)
            old.selection(k, j) = static_cast<int16_t>(k);
    }
    old.selection(0, 0) = 2;   // laid out
    ASSERT_GT(old.n_selected, 0);
    const std::vector<uint8_t> bytes = sched_encode(old);
    ASSERT_TRUE(machine_write(m, "C:\\WDTDATA\\IN.SCH", std::string(bytes.begin(), bytes.end())));
    const std::vector<uint8_t> layout = oldvars_bytes(old);
    ASSERT_TRUE(machine_write(m, "C:\\WDTDATA\\OLDVARS.DAT", std::string(layout.begin(), layout.end())));
    // A comment on every cell, by station and daypart.
    std::vector<std::string> comments(1);
    // The records run station by station and, within a station, daypart by daypart, from 1; entry
    // 0 is a filler. With three dayparts each, the first cell of station 2 is record 4. The texts
    // are padded or cut to 25 characters.
    for (int j = 1; j <= old.n_selected; ++j)
        for (int k = 1; k <= old.selection(j, 0); ++k)
            comments.push_back((old.call_letters[static_cast<size_t>(old.selection(0, j))] + " " +
                                old.daypart_names[static_cast<size_t>(old.selection(k, j))] + std::string(25, ' '))
                                   .substr(0, 25));
    const std::vector<uint8_t> cbytes = comments_bytes(comments);
    ASSERT_TRUE(machine_write(m, "C:\\WDTDATA\\COMMENTS.XXX", std::string(cbytes.begin(), cbytes.end())));

    // 5a-10a Monday-Friday comes between the first two.
    const RunResult r = run({"Down", "\"x\"", "F10", "End", "Enter", "\"Refitted\"", "Enter", "Home", "Enter"},
                            "WDTCK", {"open", "C:\\WDTDATA\\IN.SCH"});
    // In the script, Down and x mark row 2, End and Enter pick Save, the typed text is the name,
    // and Home and Enter go on to the stations.
    ASSERT_FALSE(r.signaled) << keyed.failed << r.err << r.out;
    EXPECT_EQ(r.out, "wdtcq kept\n");
    ASSERT_TRUE(machine_enter(m, "C:\\", {}));
    BuyCommon now;
    ASSERT_EQ(sched_load("C:\\WDTDATA\\WDTSAV.001", &now, &why), 0) << why;
    EXPECT_NE(now.daypart_defs(0, 0), old.daypart_defs(0, 0));
    EXPECT_EQ(now.selection(0, 0), 2);
    const std::vector<std::string> after = comments_read("C:\\WDTDATA\\COMMENTS.001");
    // record follows the new layout, the order of the comments file, so it goes up for new cells
    // too; kept counts the cells also found in the old schedule.
    int kept = 0, record = 0;
    for (int j = 1; j <= now.n_selected; ++j)
        for (int k = 1; k <= now.selection(j, 0); ++k) {
            ++record;
            const std::string& name = now.daypart_names[static_cast<size_t>(now.selection(k, j))];
            // Matched by name because the numbers shift: 10a-3p was daypart 2 and is 3 once 5a-10a
            // comes in before it.
            for (int ko = 1; ko <= old.selection(j, 0); ++ko) {
                if (old.daypart_names[static_cast<size_t>(old.selection(ko, j))] != name)
                    continue;
                ++kept;
                EXPECT_EQ(now.unit_cost(k, j), old.unit_cost(ko, j)) << j << " " << name;
                for (int w = 1; w <= BUY_MAXWEEKS; ++w)
                    EXPECT_EQ(now.spots(k, j, w), old.spots(ko, j, w)) << j << " " << name << " " << w;
                ASSERT_LT(static_cast<size_t>(record), after.size());
                const std::string want =
                    (old.call_letters[static_cast<size_t>(old.selection(0, j))] + " " + name + std::string(25, ' '))
                        .substr(0, 25);
                EXPECT_EQ(after[static_cast<size_t>(record)], want) << j << " " << name;
            }
        }
    // If no name matched, the checks inside the loop would not run at all; this count would then
    // fail.
    EXPECT_EQ(kept, 3 * old.n_selected);
    EXPECT_EQ(now.daypart_defs(0, 0), 4);
    EXPECT_EQ(now.daypart_names[2], "5a-10a  M-F");
}

TEST_F(Wdtcd, EscWithTheGridUnchangedRebuildsNothing)
{
    // Dayparts named as no grid names them: a rebuild would show.
    ASSERT_TRUE(machine_write(m, "C:\\WDTDATA\\WDTSAV.001", host_read(m.root + "/variants/saved/wdtdata/wdtsav.001")));
    ASSERT_TRUE(machine_enter(m, "C:\\", {}));
    BuyCommon saved;
    std::string why;
    ASSERT_EQ(sched_load("C:\\WDTDATA\\WDTSAV.001", &saved, &why), 0) << why;
    saved.current_program = 3;
    saved.county_count = 13;   // Esc goes to the county selection, a stand-in here
    // Bits 0 and 1 set. Bit 0 stands for changed dayparts and bit 1 for a schedule that is laid
    // out, so an untouched grid turns 3 into 2.
    saved.selection(0, 0) = 3;
    const std::vector<uint8_t> bytes = sched_encode(saved);
    ASSERT_TRUE(machine_write(m, "C:\\WDTDATA\\WDTSAV.009", std::string(bytes.begin(), bytes.end())));
    const RunResult r = run({"Esc"}, "WDTCK", {"open", "C:\\WDTDATA\\WDTSAV.009"}, "wdtcd");
    ASSERT_FALSE(r.signaled) << keyed.failed << r.err << r.out;
    EXPECT_EQ(r.out, "wdtcb kept\n");
    const BuyCommon b = block();
    EXPECT_EQ(b.daypart_defs(0, 0), saved.daypart_defs(0, 0));
    for (int d = 1; d <= saved.daypart_defs(0, 0); ++d)
        EXPECT_EQ(b.daypart_names[static_cast<size_t>(d)], saved.daypart_names[static_cast<size_t>(d)]) << d;
    EXPECT_EQ(b.selection(0, 0), 2);   // bit 0 cleared: the grid did not change
}

// Twelve steps down open the entry of row 13. Up leaves it with no time typed and lands on row 12,
// which is marked; Down opens the entry again, and Home leaves it for row 1, marked second.
TEST_F(Wdtcd, AnEmptyTypedRowLeftWithoutATimeGivesTheCursorBack)
{
    const RunResult r = run(cat(to_dayparts(false), {"Down*12", "@snap entry", "Up", "\"x\"", "Down", "Home", "\"x\"",
                                                     "F10", "Enter"}));
    ASSERT_FALSE(r.signaled) << keyed.failed << r.err << r.out;
    EXPECT_NE(snap_row(snap("entry"), 21).find("Enter a starting time for this daypart."), std::string::npos);
    const BuyCommon b = block();
    ASSERT_EQ(b.daypart_defs(0, 0), 2);
    // Dayparts are numbered by their place in the grid, not in the order of marking: row 1 was
    // marked last and comes first.
    EXPECT_EQ(b.daypart_names[1], "6a-10a  M-F");
    EXPECT_EQ(b.daypart_names[2], "10a-12m M-F");
    EXPECT_EQ(b.daypart_defs(2, 0), 120);
}

TEST_F(Wdtcd, TwentyMarksAtMostAndCtrlHomeClearsTheGrid)
{
    V keys = to_dayparts(false);
    // Right at the end of a row goes on to the next. Six columns a row make 18 marks in rows 1 to
    // 3, then M-F and SA of row 4, which leaves the cursor on SU of row 4 for the refused 21st.
    for (int i = 0; i < 20; ++i)
        keys = cat(keys, {"\"x\"", "Right"});
    // Del gives one mark back, so the x after it is accepted without a second message. Ctrl-Home
    // empties the grid, and F10 is then refused.
    keys = cat(keys, {"\"x\"", "Left", "Del", "\"x\"", "@snap twenty", "Ctrl-Home", "@snap cleared", "F10", "Esc", "Esc",
                      "Esc"});
    const RunResult r = run(keys);
    ASSERT_FALSE(r.signaled) << keyed.failed << r.err << r.out;
    EXPECT_EQ(messages(r.out), (V{"You have reached the limit of total dayparts.",
                                  "You cannot proceed until at least one daypart is present."}));
    const Snapshot t = snap("twenty");
    EXPECT_EQ(snap_text(t, 10, 31, 3), " X ");   // row 4, SA: cleared and set again
    EXPECT_EQ(snap_text(t, 10, 38, 3), "   ");   // row 4, SU: refused
    const Snapshot c = snap("cleared");
    for (int line = 7; line <= 10; ++line)
        EXPECT_EQ(snap_text(c, line, 24, 3), "   ") << line;
}

}  // namespace
