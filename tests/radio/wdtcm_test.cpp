// The schedule selection wdtcm as a real program, reached from saved
// schedules opened by a stand-in of the saved-schedules program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "radio/shared/schedfile.h"
#include "radio/shared/fnfmt.h"
#include "tests/support/keyrun.h"
#include "tests/support/machine.h"

namespace {

using V = std::vector<std::string>;

constexpr const char* kProg = "C:\\WDTPROG\\";

// Each test opens a saved schedule through WDTCK and plays a script of keys. wdtcm is the real
// program, while its neighbours are copies of one probe that prints a line such as "wdtcq
// progress=7 program=7 totals=-1 spots=0". A test so has two kinds of evidence: that output, and
// the screens kept by the @snap steps of its script.
class Wdtcm : public ::testing::Test {
protected:
    Machine m = machine_make(true);
    void SetUp() override
    {
        ASSERT_TRUE(machine_exists(m, "C:\\KVRMENU\\CLIENT.CTL")) << "no sample PC";
        ASSERT_TRUE(machine_install(m, bin_dir() + "/wdtcm", std::string(kProg) + "WDTCM"));
        for (const char* n : {"WDTCK", "WDTCQ", "WDTCR", "WDTCC", "WDTCS", "WDTA"})
            ASSERT_TRUE(machine_install(m, WDTPROBE, kProg + std::string(n)));
        ASSERT_TRUE(machine_install(m, m.root + "/variants/surveys/wdtdata/030fa89f.rtg", "C:\\WDTDATA\\030FA89F.RTG"));
        for (const char* n : {"wdtsav.001", "wdtsav.002", "wdtsav.005"})
            ASSERT_TRUE(machine_install(m, m.root + "/variants/saved/wdtdata/" + n, std::string("C:\\WDTDATA\\") + n));
    }
    // Each call hands keyed to the new run, so snap() belongs after open() and reads the screens
    // of that run. The date is fixed so that the result does not depend on the day the test is
    // run.
    RunResult open(const std::string& file, const V& script)
    {
        return keyed_run(m, script, machine_path(m, std::string(kProg) + "WDTCK"), {"open", "C:\\WDTDATA\\" + file},
                         "C:\\WDTDATA", {"KVR_SOUND=off", "KVR_TODAY=1989-11-15"}, &keyed);
    }
    Snapshot snap(const std::string& name) { return keyed_snap(keyed, name); }
    KeyedRun keyed;
};

TEST_F(Wdtcm, AScheduleNotLaidOutOpensWithEveryDaypartAt60AndNoSpots)
{
    const RunResult r = open("WDTSAV.005", {"@snap grid", "Esc"});
    ASSERT_FALSE(r.signaled) << keyed.failed << r.err;
    EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
    EXPECT_EQ(r.out, "wdtcq progress=7 program=7 totals=-1 spots=0\n");
    const Snapshot g = snap("grid");
    EXPECT_EQ(snap_text(g, 1, 31, 18), "SCHEDULE SELECTION");
    EXPECT_EQ(snap_text(g, 2, 1, 18), " Budget:    25,000");
    EXPECT_EQ(snap_text(g, 5, 1, 15), "WXYZ AOR       ");   // the first station
    int cells = 0;
    // Ten rows of the list are in view: the first station's name on row 5, its five cells on 6 to
    // 10, the second station's name on 11 and three of its cells on 12 to 14.
    for (int row = 5; row <= 14; ++row) {
        if (snap_text(g, row, 1, 2) != "  ")
            continue;   // a station's name line
        ++cells;
        EXPECT_EQ(snap_text(g, row, 17, 2), "60") << row;
        EXPECT_EQ(snap_text(g, row, 37, 19), "  0   0   0   0    ") << row;
    }
    EXPECT_EQ(cells, 8);   // five dayparts of the first station, the second's first three
    EXPECT_EQ(snap_text(g, 18, 1, 30), "Schedule     0     0       0  ");
}

TEST_F(Wdtcm, ASavedScheduleShowsItsSpotsCostsBudgetLeftReachAndFrequency)
{
    ASSERT_TRUE(machine_enter(m, "C:\\", {}));
    BuyCommon b;
    std::string why;
    ASSERT_EQ(sched_load("C:\\WDTDATA\\WDTSAV.001", &b, &why), 0) << why;
    double cost = 0;
    long spots = 0;
    // The expected totals are summed here from the file, not taken from the program. selection(s,
    // 0) is the number of cells of station s, and spots with a last index of 0 is a cell's total
    // over the flight.
    for (int s = 1; s <= b.n_selected; ++s)
        for (int d = 1; d <= b.selection(s, 0); ++d) {
            cost += static_cast<double>(b.unit_cost(d, s)) * b.spots(d, s, 0);
            spots += b.spots(d, s, 0);
        }
    // Without spots the comparisons below would be between zeros and prove little.
    ASSERT_GT(spots, 0);
    // Through the station schedule, which comes back with the totals flag set.
    const RunResult r = open("WDTSAV.001", {"@snap first", "F10", "\"s\"", "Enter", "@snap grid", "Alt-X"});
    ASSERT_FALSE(r.signaled) << keyed.failed << r.err;
    EXPECT_EQ(r.exit_code, 0);
    // The whole output is compared: its one line comes from the station schedule's probe, and
    // leaving by Alt-X adds nothing to it.
    EXPECT_EQ(r.out, "wdtcs progress=7 program=7 totals=-1 spots=" + std::to_string(spots) + "\n");
    // "first" was taken before the trip to the station schedule and "grid" after the return, so
    // the totals line has to come out the same from the block handed back.
    EXPECT_EQ(snap_text(snap("first"), 18, 0, 80), snap_text(snap("grid"), 18, 0, 80));
    const Snapshot g = snap("grid");
    auto sched = [&](int col, int n) { return snap_text(g, 18, col, n); };
    EXPECT_EQ(sched(11, 4), FNFMT(spots, "####"));
    EXPECT_EQ(sched(16, 5), FNFMT(cost / b.n_weeks, "#####"));
    EXPECT_EQ(sched(22, 7), FNFMT(cost, "#######"));
    EXPECT_EQ(snap_text(g, 2, 68, 9), FNFMT(b.budget - cost, "#,###,###"));
    EXPECT_GT(std::stof(sched(60, 5)), 0.0f) << sched(0, 80);   // reach
    EXPECT_GE(std::stof(sched(66, 5)), 1.0f) << sched(0, 80);   // frequency
}

TEST_F(Wdtcm, AFlightOfFifteenWeeksShowsOneSpotsPerWeekColumn)
{
    // Left at the station schedule: its stand-in hands the schedule on to wdtcm.
    const RunResult r = open("WDTSAV.002", {"@snap grid", "Alt-X"});
    ASSERT_FALSE(r.signaled) << keyed.failed << r.err;
    EXPECT_EQ(r.exit_code, 0);
    const Snapshot g = snap("grid");
    // The twelve blanks after the heading are part of the check, since a second column of spots
    // would put text there.
    EXPECT_EQ(snap_text(g, 3, 41, 16), "Spt/            ");
    EXPECT_EQ(snap_text(g, 4, 41, 16), "Week            ");
    EXPECT_EQ(snap_text(g, 16, 16, 6), "Weekly");
}

}  // namespace
