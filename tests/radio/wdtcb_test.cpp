// The county selection wdtcb as a real program between the header program
// and a stand-in of the daypart program, and opened by the saved-schedules
// program's stand-in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "radio/shared/buycommon.h"
#include "radio/shared/schedfile.h"
#include "tests/radio/hdrrun.h"
#include "tests/support/keyrun.h"
#include "tests/support/machine.h"

namespace {

// Ends in a backslash so that a bare program name can be appended directly.
constexpr const char* kProg = "C:\\WDTPROG\\";

// A Birch header of DENVER with county analysis Yes, processed.
const V kToCounties = {"Enter", "\"751\"", "Enter", "\"F89\"", "Enter", "\"10/02/89\"", "Enter", "\"11/12/89\"",
                       "Enter", "Enter", "Enter", "\"a2554\"", "Enter", "Enter", "Tab", "Enter", "Enter", "Enter",
                       "Enter", "\"y\"", "Enter", "F10", "Enter"};

// run() leaves its results in two places that the helpers read afterwards: the block in
// block_file, for block(), and the recorded screens in keyed, for snap(). Both belong to the
// latest run, so a test reads them before it runs again.
class Wdtcb : public ::testing::Test {
protected:
    Machine m = machine_make(true);
    std::string block_file;
    void SetUp() override
    {
        // A failed ASSERT in SetUp keeps the test body from starting, so a missing sample PC shows
        // up here and not as a string of odd screen failures.
        ASSERT_TRUE(machine_exists(m, "C:\\KVRMENU\\CLIENT.CTL")) << "no sample PC";
        ASSERT_TRUE(machine_install(m, bin_dir() + "/wdta", std::string(kProg) + "WDTA"));
        // One probe binary is installed under three program names; the tests tell from its printed
        // line, such as "wdtcd kept", which of them was reached.
        for (const char* n : {"WDTCH", "WDTCD", "WDTCB"})
            ASSERT_TRUE(machine_install(m, HDRPROBE, kProg + std::string(n)));
        ASSERT_TRUE(machine_install(m, WDTPROBE, std::string(kProg) + "WDTCK"));
        ASSERT_TRUE(hdr_copy_variant(m, "surveys"));
        block_file = m.root + "/block.out";
    }
    // WDTA gets one extra Enter ahead of the given keys; another program, such as WDTCK, receives
    // the keys exactly as passed.
    RunResult run(const V& keys, const std::string& program = "WDTA", const V& args = {})
    {
        // Some tests run more than once. Without this a later run that hands on nothing would
        // leave block() decoding the block of the run before.
        std::remove(block_file.c_str());
        std::remove(machine_path(m, "C:\\WDTDATA\\DEFHEADC.FIL").c_str());
        return keyed_run(m, program == "WDTA" ? cat({"Enter"}, keys) : keys, machine_path(m, kProg + program), args,
                         "C:\\WDTDATA",
                         {"KVR_SOUND=off", "KVR_TODAY=1989-11-15", "BLOCK_OUT=" + block_file, "HDR_RUN=wdtcb"},
                         &keyed);
    }
    // Uses EXPECT because ASSERT can't return from a function with a value. When decoding fails
    // the test is marked failed but still carries on with whatever b holds.
    BuyCommon block()
    {
        const std::string bytes = host_read(block_file);
        BuyCommon b;
        EXPECT_TRUE(buy_decode(std::vector<uint8_t>(bytes.begin(), bytes.end()), &b)) << "no block handed on";
        return b;
    }
    Snapshot snap(const std::string& name) { return keyed_snap(keyed, name); }
    KeyedRun keyed;
};

TEST_F(Wdtcb, ThirteenCountiesOnTwoPagesOneInBothGroups)
{
    // The first county is marked in both groups, Space for group 1 and Tab then Space for group 2.
    // Two PgDn follow, the second finding no further page, and Space marks county 13 in group 2.
    // Enter ends the list and the last Enter takes Process.
    const RunResult r = run(cat(kToCounties, {"@snap page1", "Space", "Tab", "Space", "PgDn", "@snap page2", "PgDn",
                                              "@snap last", "Space", "Enter", "@snap bar", "Enter"}));
    ASSERT_FALSE(r.signaled) << keyed.failed << r.err << r.out;
    EXPECT_EQ(r.out, "wdtcd kept\n");
    const Snapshot p1 = snap("page1");
    EXPECT_EQ(snap_text(p1, 1, 32, 16), "COUNTY SELECTION");
    EXPECT_EQ(snap_text(p1, 5, 15, 8), "Group  1");
    EXPECT_EQ(snap_text(p1, 5, 57, 8), "Group  2");
    EXPECT_EQ(snap_text(p1, 7, 8, 21), "DENVER               ");
    EXPECT_EQ(snap_text(p1, 7, 50, 6), "DENVER");
    EXPECT_EQ(snap_text(p1, 7, 6, 1), "►");
    EXPECT_EQ(snap_attr(p1, 7, 6), 14);
    // A page holds two blocks of six: rows 7 to 12 and rows 14 to 19, with row 13 empty. County 6
    // is therefore on row 12, county 7 on row 14 and county 12 on row 19, which leaves county 13
    // for page 2.
    EXPECT_EQ(snap_text(p1, 12, 8, 10), "JEFFERSON ");   // sixth of the page
    EXPECT_EQ(snap_text(p1, 13, 8, 5), "     ");       // the gap between the blocks
    EXPECT_EQ(snap_text(p1, 14, 8, 10), "BROOMFIELD");
    EXPECT_EQ(snap_text(p1, 19, 8, 4), "WELD");
    EXPECT_NE(snap_row(p1, 21).find("Arrow keys move cursor, [Space Bar] toggles counties on/off."), std::string::npos);
    const Snapshot p2 = snap("page2");
    EXPECT_EQ(snap_text(p2, 7, 8, 7), "LARIMER");
    // Row 8 held a county on page 1, so blanks over the full name width show that the old page was
    // cleared.
    EXPECT_EQ(snap_text(p2, 8, 8, 21), std::string(21, ' '));
    EXPECT_EQ(snap_text(snap("last"), 24, 0, 18), "Last page of list.");
    const Snapshot bar = snap("bar");
    EXPECT_EQ(snap_text(bar, 20, 7, 9), " Process ");
    EXPECT_EQ(snap_text(bar, 19, 0, 2), "╔═");
    const BuyCommon b = block();
    EXPECT_EQ(b.county_count, 13);
    EXPECT_EQ(b.county_names[1], "DENVER");
    EXPECT_EQ(b.county_names[13], "LARIMER");
    // Element 0 of a group is its number of counties, and the county numbers start at element 1.
    EXPECT_EQ(b.county_group1[0], 1);
    EXPECT_EQ(b.county_group1[1], 1);
    EXPECT_EQ(b.county_group2[0], 2);
    EXPECT_EQ(b.county_group2[1], 1);
    // The number counts through the whole list, not within the page: LARIMER is on the first row
    // of page 2 but is stored as 13.
    EXPECT_EQ(b.county_group2[2], 13);
    EXPECT_EQ(b.progress, 2);
    EXPECT_EQ(b.station_formats[3], "ADULT CONTEMPORARY");
}

TEST_F(Wdtcb, EmptyGroupsGoOnAndEscWalksBackToTheHeader)
{
    // The first Enter ends the list with nothing marked and the second takes Process, so both
    // groups arrive with a count of 0 while county_count stays 13.
    RunResult r = run(cat(kToCounties, {"Enter", "Enter"}));
    ASSERT_FALSE(r.signaled) << keyed.failed << r.err << r.out;
    EXPECT_EQ(r.out, "wdtcd kept\n");
    BuyCommon b = block();
    EXPECT_EQ(b.county_group1[0], 0);
    EXPECT_EQ(b.county_group2[0], 0);
    EXPECT_EQ(b.county_count, 13);
    // Esc in the list goes back to the header, Esc there to the main menu.
    r = run(cat(kToCounties, {"Esc", "@snap header", "Esc", "Esc"}));
    ASSERT_FALSE(r.signaled) << keyed.failed << r.err << r.out;
    EXPECT_EQ(r.out, "");
    const Snapshot h = snap("header");
    EXPECT_EQ(snap_text(h, 1, 34, 11), "HEADER DATA");
    EXPECT_EQ(snap_text(h, 5, 16, 10), "751 DENVER");
}

TEST_F(Wdtcb, MissingOrTooManyCountiesGoBackToTheHeaderWithTheirMessage)
{
    // A saved schedule left at the county selection, opened as wdtck opens it.
    ASSERT_TRUE(machine_write(m, "C:\\WDTDATA\\WDTSAV.001", host_read(m.root + "/variants/saved/wdtdata/wdtsav.001")));
    // sched_load runs in the test process itself with a C: path, so the machine has to be entered
    // first.
    ASSERT_TRUE(machine_enter(m, "C:\\", {}));
    BuyCommon saved;
    std::string why;
    ASSERT_EQ(sched_load("C:\\WDTDATA\\WDTSAV.001", &saved, &why), 0) << why;
    saved.current_program = 2;
    // The block gets thirteen counties and a first group holding just county 4, which the list
    // then has to show as marked.
    saved.county_count = 13;
    saved.county_group1[0] = 1;
    saved.county_group1[1] = 4;
    const std::vector<uint8_t> bytes = sched_encode(saved);
    ASSERT_TRUE(machine_write(m, "C:\\WDTDATA\\WDTSAV.009", std::string(bytes.begin(), bytes.end())));
    RunResult r = run({"@snap list", "Space", "Enter", "Enter"}, "WDTCK", {"open", "C:\\WDTDATA\\WDTSAV.009"});
    ASSERT_FALSE(r.signaled) << keyed.failed << r.err << r.out;
    EXPECT_EQ(r.out, "wdtcd kept\n");
    // County 4 is on the fourth row of the first block: 7 + 3 = 10.
    EXPECT_EQ(snap_attr(snap("list"), 10, 8), 113);   // the saved group's county, marked
    // Space adds a county to the one already saved, so the count goes from 1 to 2; a list that
    // opened without the saved group would give 1.
    EXPECT_EQ(block().county_group1[0], 2);

    // The result is checked because the removal must really take a file away; otherwise the next
    // run would still find its county data.
    ASSERT_TRUE(std::remove(machine_path(m, "C:\\WDTDATA\\030FA89F.CTY").c_str()) == 0);
    r = run({"@snap header", "Esc", "Esc"}, "WDTCK", {"open", "C:\\WDTDATA\\WDTSAV.009"});
    ASSERT_FALSE(r.signaled) << keyed.failed << r.err << r.out;
    EXPECT_EQ(messages(r.out), V{"One or more county data files are missing."});
    const Snapshot h = snap("header");
    EXPECT_EQ(snap_text(h, 1, 34, 11), "HEADER DATA");
    EXPECT_EQ(snap_text(h, 18, 55, 11), "Not present");

    // 51 counties: refused with the file named, then as missing files.
    ASSERT_TRUE(hdr_copy_variant(m, "header"));
    // Takes the same path through the header as kToCounties, but with another market and book,
    // whose county file holds one name more than the limit of 50.
    r = run({"Enter", "\"754\"", "Enter", "\"SP89\"", "Enter", "\"10/02/89\"", "Enter", "\"11/12/89\"", "Enter", "Enter",
             "Enter", "\"a2554\"", "Enter", "Enter", "Tab", "Enter", "Enter", "Enter", "Enter", "\"y\"", "Enter", "F10",
             "Enter", "@snap back", "Esc", "Esc"});
    ASSERT_FALSE(r.signaled) << keyed.failed << r.err << r.out;
    EXPECT_EQ(messages(r.out),
              V{"C:\\wdtdata\\033SP89F.ctr names 51 counties, more than the 50 a schedule can take."});
    // Back at the header, which a new schedule starts again from its defaults.
    EXPECT_EQ(snap_text(snap("back"), 5, 16, 11), "754 MODESTO");
}

TEST_F(Wdtcb, SaveFromTheBarIsAScheduleOfTheCountySelection)
{
    const RunResult r = run(cat(kToCounties, {"Down*3", "Space", "Enter", "\"s\"", "Enter", "\"Counties\"", "Enter",
                                              "Enter"}));
    ASSERT_FALSE(r.signaled) << keyed.failed << r.err << r.out;
    EXPECT_EQ(r.out, "wdtcd kept\n");
    ASSERT_TRUE(machine_enter(m, "C:\\", {}));
    BuyCommon saved;
    std::string why;
    ASSERT_EQ(sched_load("C:\\WDTDATA\\WDTSAV.001", &saved, &why), 0) << why;
    // The saved block carries 2 as its program, the same value the test above sets by hand to have
    // a schedule open at the county selection.
    EXPECT_EQ(saved.current_program, 2);
    EXPECT_EQ(saved.county_group1[0], 1);
    EXPECT_EQ(saved.county_group1[1], 4);
}

}  // namespace
