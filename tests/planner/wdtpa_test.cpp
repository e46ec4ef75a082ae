// The planner menu wdtpa as a real program: its choices switch to stand-ins
// installed under the planner programs' names, and it is reached from the
// data system menu through kvr and wdta.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/keyrun.h"
#include "tests/support/machine.h"

namespace {

using V = std::vector<std::string>;
using Tones = std::vector<std::pair<int, int>>;

constexpr const char* kProg = "C:\\WDTPROG\\";

// GoogleTest builds a new fixture object for each test, so every test makes its own machine and
// starts with an empty keyed.
class Wdtpa : public ::testing::Test {
protected:
    Machine m = machine_make(true);
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so a missing sample PC is
        // reported here and not as a wrong screen later.
        ASSERT_TRUE(machine_exists(m, "C:\\KVRMENU\\CLIENT.CTL")) << "no sample PC";
        ASSERT_TRUE(machine_install(m, bin_dir() + "/wdtpa", std::string(kProg) + "WDTPA"));
    }
    void stand_ins(const V& names)
    {
        for (const std::string& n : names)
            ASSERT_TRUE(machine_install(m, PLANPROBE, kProg + n));
    }
    RunResult run(const V& script, const std::string& program = "WDTPA", const std::string& cwd = "C:\\WDTDATA")
    {
        // The date is fixed so that a run does not depend on the day. Each call hands over the
        // same keyed, so read the snapshots of one run before starting the next.
        return keyed_run(m, script, machine_path(m, kProg + program), {}, cwd,
                         {"KVR_SOUND=off", "KVR_TODAY=1989-11-15"}, &keyed);
    }
    Snapshot snap(const std::string& name) { return keyed_snap(keyed, name); }
    KeyedRun keyed;
};

// What the sample control record gives: data on C:, colour, condensed print 15, form feed 12.
std::string line(const char* prog, int chosen, int prev, const char* dir = "C:\\wdtdata\\")
{
    char b[200];
    std::snprintf(b, sizeof b, "%s kept=1 chosen=%d prev=%d dir=%s colour=1 codes=15/18/12 depth=0\n", prog,
                  chosen, prev, dir);
    return b;
}

TEST_F(Wdtpa, TheFirstChoicePassesThroughTheHeaderThenChoicesGoStraight)
{
    stand_ins({"WDTPH", "WDTPT", "WDTPC", "WDTA"});
    // Text in inner quotes is typed, bare words are named keys, and "@snap" keeps the screen under
    // a name. Two choices begin with H, so "hh" passes Hour-by-Hour (choice 3) and stops on Header
    // Data (choice 7).
    const RunResult r = run({"@snap menu", "Enter",          // Trends: the header first, then wdtpt
                             "Esc",                          // back to the menu
                             "@snap again", "\"a\"", "F10",  // Audience Composition, straight
                             "Esc", "\"hh\"", "Enter",       // Header Data: the header, back to the menu
                             "\"e\"", "Enter"});             // Exit: wdta afresh
    ASSERT_FALSE(r.signaled) << keyed.failed << r.err;
    EXPECT_EQ(r.exit_code, 0);
    // prev follows the choice before: 1 after 0, 2 after 1, 7 after 2. No wdtph line stands
    // between wdtpt and wdtpc, which proves that the second choice skipped the header.
    EXPECT_EQ(r.out, line("wdtph", 1, 0) + line("wdtpt", 1, 0) + line("wdtpc", 2, 1) + line("wdtph", 7, 2) +
                         "wdta fresh=1\n");
    const Snapshot menu = snap("menu");
    EXPECT_EQ(snap_text(menu, 1, 32, 13), "RADIO PLANNER");
    EXPECT_EQ(snap_text(menu, 3, 33, 11), "Version 1.0");
    EXPECT_EQ(snap_text(menu, 6, 9, 59), "Move cursor to menu option or type its initial, then press ");
    EXPECT_EQ(snap_text(menu, 9, 16, 22), " Trends               ");
    // The high digit is the background and the low one the foreground, so 0x71 is the normal 0x17
    // with its colours exchanged. Rows and columns passed to the snap functions count from 0.
    EXPECT_EQ(snap_attr(menu, 9, 16), 0x71);   // highlight: colours swapped
    EXPECT_EQ(snap_text(menu, 9, 43, 22), " Criteria Grid        ");
    EXPECT_EQ(snap_attr(menu, 9, 43), 0x17);
    EXPECT_EQ(snap_text(menu, 17, 43, 22), " Exit                 ");
    EXPECT_EQ(snap_text(menu, 8, 14, 1), "\u250C");   // the menu box from column 15
    EXPECT_EQ(snap_text(menu, 18, 66, 1), "\u2518");  // to column 67, rows 9-19
    EXPECT_NE(snap_text(menu, 21, 0, 80).find("Trend up to five surveys"), std::string::npos);
    EXPECT_EQ(snap_text(snap("again"), 1, 32, 13), "RADIO PLANNER");
}

TEST_F(Wdtpa, AMissingProgramIsSaidAndTheMenuStays)
{
    // The header stand-in takes the first choice on to wdtpe, which is missing:
    // said, then the planner menu comes back; there the menu's own test finds
    // wdtpe missing and stays.
    stand_ins({"WDTPH", "WDTA"});
    const RunResult r = run({"\"h\"", "Enter", "@snap back", "\"h\"", "Enter", "@snap stayed", "Esc"});
    ASSERT_FALSE(r.signaled) << keyed.failed << r.err;
    EXPECT_EQ(r.out, line("wdtph", 3, 0) + "message=Program file missing.\nwdta fresh=1\n");
    EXPECT_EQ(snap_text(snap("back"), 1, 32, 13), "RADIO PLANNER");
    const Snapshot stayed = snap("stayed");
    EXPECT_EQ(snap_text(stayed, 1, 32, 13), "RADIO PLANNER");
    EXPECT_EQ(snap_text(stayed, 0, 75, 5), "     ");
    // One tone for each of the two refusals, recorded even though the run sets KVR_SOUND=off.
    EXPECT_EQ(run_tones(keyed.keys.snaps), (Tones{{500, 4}, {500, 4}}));
}

TEST_F(Wdtpa, ExitEscAndTheQuitQuestionGoToTheRadioMainMenu)
{
    stand_ins({"WDTA"});
    // Up from the first choice wraps round to Exit, so F10 there leaves as End and Enter do. Enter
    // alone on the Alt-F10 question stays in the menu, hence the extra Esc in the last case. Only
    // the answered question gives fresh=0.
    struct Case {
        V keys;
        std::string out;
    } cases[] = {
        {{"End", "Enter"}, "wdta fresh=1\n"},
        {{"Up", "F10"}, "wdta fresh=1\n"},
        {{"Esc"}, "wdta fresh=1\n"},
        {{"Alt-F10", "\"y\"", "Enter"}, "wdta fresh=0\n"},
        {{"Alt-F10", "Enter", "Esc"}, "wdta fresh=1\n"},
    };
    for (const Case& c : cases) {
        const RunResult r = run(c.keys);
        ASSERT_FALSE(r.signaled) << keyed.failed << r.err << c.keys[0];
        EXPECT_EQ(r.exit_code, 0);
        EXPECT_EQ(r.out, c.out) << c.keys[0];
    }
}

TEST_F(Wdtpa, AMissingControlFileIsSaidAndTheProgramEndsAfterEnter)
{
    // SetUp has just asserted that this file exists, so a failed removal would mean the test no
    // longer covers the missing file.
    ASSERT_TRUE(std::remove(machine_path(m, "C:\\KVRMENU\\CLIENT.CTL").c_str()) == 0);
    const RunResult r = run({"@snap said", "Space", "Enter"});
    ASSERT_FALSE(r.signaled) << keyed.failed << r.err;
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out, "");
    const Snapshot said = snap("said");
    // Row 24 is the bottom line of the 25-line screen, and attribute 4 is red on black.
    EXPECT_EQ(snap_text(said, 24, 0, 45), "Configuration file is missing! Call for help.");
    EXPECT_EQ(snap_attr(said, 24, 0), 4);
    EXPECT_EQ(snap_text(said, 24, 58, 6), "Press ");
    EXPECT_EQ(run_tones(keyed.keys.snaps), (Tones{{500, 4}}));
}

TEST_F(Wdtpa, TheMarkerFileSendsThePlannerToTheSurveysTree)
{
    stand_ins({"WDTPH", "WDTPT", "WDTA"});
    ASSERT_TRUE(machine_write(m, "C:\\WDTDATA\\0.0", ""));
    const RunResult r = run({"Enter", "Esc", "Esc"});
    ASSERT_FALSE(r.signaled) << keyed.failed << r.err;
    EXPECT_EQ(r.out, line("wdtph", 1, 0, "C:\\velmor\\surveys\\") + line("wdtpt", 1, 0, "C:\\velmor\\surveys\\") +
                         "wdta fresh=1\n");
}

TEST_F(Wdtpa, ABuyingBlockHandedToAPlannerProgramIsSaidThenTheMainMenu)
{
    stand_ins({"WDTCM", "WDTPT", "WDTA"});
    const RunResult r = run({}, "WDTCM");
    ASSERT_FALSE(r.signaled) << keyed.failed << r.err;
    EXPECT_EQ(r.out, "message=The planning block handed on is damaged.\nwdta fresh=0\n");
}

TEST_F(Wdtpa, TheDemographicPickerSetsTheDemographicAndItsUniverse)
{
    stand_ins({"WDTPH", "WDTPT", "WDTA"});
    const RunResult r = run({"Enter", "F2", "@snap pick", "Down", "@snap moved", "Enter", "F2", "Up*2", "F10", "F2",
                             "Down", "Esc", "Esc", "Esc"});
    ASSERT_FALSE(r.signaled) << keyed.failed << r.err;
    // Women 25-54: cells 10-13, 1010 + 1011 + 1012 + 1013; men 35-49: 1003 + 1004;
    // Esc keeps the demographic and says so in report_status.
    EXPECT_EQ(r.out, line("wdtph", 1, 0) + line("wdtpt", 1, 0) + "demo=2 universe=4046.0 status=0 depth=0\n" +
                         "demo=3 universe=2007.0 status=0 depth=0\n" + "demo=3 universe=2007.0 status=1 depth=0\n" +
                         "wdta fresh=1\n");
    const Snapshot pick = snap("pick");
    // The box shows 15 columns, a blank and 14 characters of the name, so "WOMEN 25-54 WORKING" is
    // cut after "WO".
    EXPECT_EQ(snap_text(pick, 10, 31, 15), " ADULTS 18+    ");
    EXPECT_EQ(snap_attr(pick, 10, 31), 113);
    EXPECT_EQ(snap_text(pick, 11, 31, 15), " WOMEN 25-54 WO");
    EXPECT_EQ(snap_attr(pick, 11, 31), 23);
    EXPECT_EQ(snap_text(pick, 12, 31, 15), " MEN 35-49     ");
    EXPECT_EQ(snap_text(pick, 9, 29, 1), "\u2554");    // the box over rows 10-14, columns 30-48
    EXPECT_EQ(snap_text(pick, 13, 47, 1), "\u255D");
    EXPECT_NE(snap_text(pick, 21, 0, 80).find("Use arrows to move to a demographic"), std::string::npos);
    EXPECT_EQ(snap_attr(snap("moved"), 11, 31), 113);
}

TEST_F(Wdtpa, TheDataSystemMenuLeadsThroughTheRadioMenuToThePlanner)
{
    ASSERT_TRUE(machine_install(m, bin_dir() + "/wdta", std::string(kProg) + "WDTA"));
    // Starts from kvr with the real wdta in place, so KVR_PATH has to lead to the programs in
    // C:\WDTPROG.
    const RunResult r = keyed_run(m,
                                  {"Enter", "Down*2", "Enter", "\"r\"", "Enter", "@snap planner", "Esc",
                                   "@snap radio", "End", "Enter", "@snap back", "Esc"},
                                  "kvr", {}, "C:\\KVRMENU",
                                  {"KVR_SOUND=off", "KVR_TODAY=1989-11-15", "KVR_PATH=C:\\WDTPROG;Z:\\"}, &keyed);
    ASSERT_FALSE(r.signaled) << keyed.failed << r.err;
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(snap_text(snap("planner"), 1, 32, 13), "RADIO PLANNER");
    EXPECT_EQ(snap_text(snap("radio"), 1, 27, 25), "RADIO QUILBEXER MAIN MENU");
    EXPECT_EQ(snap_text(snap("back"), 2, 32, 15), "KVR DATA SYSTEM");
}

}  // namespace

namespace {

TEST_F(Wdtpa, TheBuyingFormOfThePickerGivesTheUniverseOfEachArea)
{
    stand_ins({"WDTCC"});
    const RunResult r = run({"F2", "@snap pick", "Down", "Enter", "F2", "Up*2", "@snap up", "F10", "F2", "Down",
                             "Esc", "Esc"},
                            "WDTCC");
    // Cell c of area a holds 1000 x a + c. Women 18+ in area 2 is thus 14000 + 84 = 14084, and
    // teens in area 3 is 6000 + 8 = 6008. The pick left with Esc reports chosen=0 and keeps
    // demographic 3.
    ASSERT_FALSE(r.signaled) << keyed.failed << r.err;
    // Women 18+: cells 9-15, 7 x 1000 x area + 9 + ... + 15; teens: cells 0 and 8.
    EXPECT_EQ(r.out, "chosen=1 demo=2 universes=7084/14084/21084\n"
                     "chosen=1 demo=3 universes=2008/4008/6008\n"
                     "chosen=0 demo=3 universes=2008/4008/6008\n");
    const Snapshot pick = snap("pick");
    EXPECT_EQ(snap_text(pick, 10, 31, 15), " ADULTS 25-54  ");
    EXPECT_EQ(snap_attr(pick, 10, 31), 113);
    EXPECT_EQ(snap_text(pick, 11, 31, 15), " WOMEN 18+     ");
    EXPECT_EQ(snap_attr(pick, 11, 31), 23);
    EXPECT_EQ(snap_text(pick, 12, 31, 15), " TEENS 12-17   ");
    EXPECT_EQ(snap_text(pick, 9, 29, 1), "\u2554");
    EXPECT_EQ(snap_text(pick, 13, 47, 1), "\u255D");
    EXPECT_NE(snap_text(pick, 21, 0, 80).find("Use arrows to move to a demographic"), std::string::npos);
    // Up twice from Women 18+ wraps round to Teens.
    EXPECT_EQ(snap_attr(snap("up"), 12, 31), 113);
}

}  // namespace
