// The schedule selection wdtcm as a real program, reached from saved
// schedules opened by a stand-in of the saved-schedules program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/keyrun.h"
#include "tests/support/machine.h"

namespace {

using V = std::vector<std::string>;

constexpr const char* kProg = "C:\\WDTPROG\\";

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
        for (const char* n : {"wdtsav.001", "wdtsav.005"})
            ASSERT_TRUE(machine_install(m, m.root + "/variants/saved/wdtdata/" + n, std::string("C:\\WDTDATA\\") + n));
    }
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
    EXPECT_EQ(snap_text(g, 5, 1, 15), "WXYZ-FM Country");
    int cells = 0;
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

}  // namespace
