// The radio main menu wdta as a real program: its choices chain to stand-ins
// installed under the names of the chain, and it is reached from the data
// system menu through kvr.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/keyrun.h"
#include "tests/support/machine.h"

namespace {

using V = std::vector<std::string>;
using Tones = std::vector<std::pair<int, int>>;

constexpr const char* kProg = "C:\\WDTPROG\\";

class Wdta : public ::testing::Test {
protected:
    Machine m = machine_make(true);
    void SetUp() override
    {
        ASSERT_TRUE(machine_exists(m, "C:\\KVRMENU\\CLIENT.CTL")) << "no sample PC";
        ASSERT_TRUE(machine_install(m, bin_dir() + "/wdta", std::string(kProg) + "WDTA"));
    }
    // The same probe program is installed under each name. A failed ASSERT leaves just this
    // helper, and the test itself goes on.
    void stand_ins(const V& names)
    {
        for (const std::string& n : names)
            ASSERT_TRUE(machine_install(m, WDTPROBE, kProg + n));
    }
    RunResult run(const V& script, const std::string& program = "WDTA", const V& args = {})
    {
        return keyed_run(m, script, machine_path(m, kProg + program), args, "C:\\WDTDATA",
                         {"KVR_SOUND=off", "KVR_TODAY=1989-11-15"}, &keyed);
    }
    Snapshot snap(const std::string& name) { return keyed_snap(keyed, name); }
    KeyedRun keyed;
};

// The sample control record: condensed print 15, form feed 12, colour, data on C:.
const std::string kCodes = "dir=C:\\wdtdata\\ colour=1 codes=15/18/12 depth=0";

TEST_F(Wdta, ANewScheduleStartsWithoutTheCommentsOfAnUnsavedOne)
{
    // Both runs chain onward, Continue to WDTCK and the new schedule to WDTCH, so both must be
    // installed.
    stand_ins({"WDTCH", "WDTCK"});
    const std::string comments = "C:\\WDTDATA\\COMMENTS.XXX";
    ASSERT_TRUE(machine_write(m, comments, std::string(25, 'c')));
    // Continue has to run first: the new schedule removes the file, and after that there would be
    // nothing left to keep.
    ASSERT_EQ(run({"\"C\"", "Enter"}).exit_code, 0);   // Continue keeps them
    EXPECT_TRUE(machine_exists(m, comments));
    ASSERT_EQ(run({"Down", "Enter"}).exit_code, 0);
    EXPECT_FALSE(machine_exists(m, comments));
}

TEST_F(Wdta, EachChoiceChainsToItsProgramWithAFreshBlock)
{
    stand_ins({"WDTCH", "WDTCK", "WDTPA"});
    // The front value follows the choice. The start value is 1 for the two new schedules, 0 for
    // the three choices from 4 to 6 and 2 for Continue. WDTPA reports in its own form, without
    // these fields.
    struct Case {
        const char* keys;
        std::string out;
    } cases[] = {
        {"Enter", "wdtch front=1 start=1 " + kCodes + " campaign=\n"},
        {"Down", "wdtch front=2 start=1 " + kCodes + " campaign=\n"},
        {"Down*2", "wdtck front=4 start=0 " + kCodes + " campaign=\n"},
        {"\"m\"", "wdtck front=5 start=0 " + kCodes + " campaign=\n"},
        {"\"dd\"", "wdtck front=6 start=0 " + kCodes + " campaign=\n"},
        {"\"C\"", "wdtck front=7 start=2 " + kCodes + " campaign=\n"},
        {"\"r\"", "wdtpa fresh=1\n"},
    };
    for (const Case& c : cases) {
        V script = {"@snap menu", c.keys};
        // Letters and arrows just move the highlight, so they need Enter to start the choice. In
        // the first case Enter is the key itself, and a second one would be left over.
        if (std::string(c.keys) != "Enter")
            script.push_back("Enter");
        const RunResult r = run(script);
        ASSERT_FALSE(r.signaled) << keyed.failed << r.err;
        EXPECT_EQ(r.exit_code, 0) << c.keys;
        EXPECT_EQ(r.out, c.out) << c.keys;
    }
    // Taken from the last case of the loop. The snapshot comes before that case's key, so the
    // first choice is still highlighted.
    const Snapshot menu = snap("menu");
    EXPECT_EQ(snap_text(menu, 1, 27, 25), "RADIO QUILBEXER MAIN MENU");
    EXPECT_EQ(snap_text(menu, 6, 24, 32), " New Schedule: Station Ranker   ");
    EXPECT_EQ(snap_attr(menu, 6, 24), 113);   // highlighted: colour set 1 + 112
    // 23 is 1 * 16 + 7 and the highlight's 113 is 7 * 16 + 1: the same two colours with text and
    // background swapped.
    EXPECT_EQ(snap_attr(menu, 7, 24), 23);
    EXPECT_EQ(snap_text(menu, 13, 24, 6), " Exit ");
    EXPECT_EQ(snap_text(menu, 23, 0, 15), "[F10]: Process ");
}

TEST_F(Wdta, AMissingProgramIsSaidAndTheMenuStays)
{
    for (const char* keys : {"Home", "Down*3", "\"r\""}) {
        const RunResult r = run({keys, "Enter", "@snap after", "End", "Enter"});
        ASSERT_FALSE(r.signaled) << keyed.failed << r.err;
        EXPECT_EQ(r.exit_code, 0) << keys;
        EXPECT_EQ(r.out, "") << keys;
        // Exactly one tone in the whole run, so leaving through Exit afterwards must be silent.
        EXPECT_EQ(run_tones(keyed.keys.snaps), (Tones{{500, 4}})) << keys;
        const Snapshot after = snap("after");
        EXPECT_EQ(snap_text(after, 1, 27, 25), "RADIO QUILBEXER MAIN MENU") << keys;
        // The message row has to be blank again by the time the menu is back.
        EXPECT_EQ(snap_text(after, 24, 0, 80), std::string(80, ' ')) << keys;
        EXPECT_EQ(snap_text(after, 0, 76, 4), "    ") << keys;   // no WAIT left
    }
}

TEST_F(Wdta, ExitEscAndTheQuitQuestionEndWithZero)
{
    // Each case lists its keys and the full sequence of tones expected. The quit question sounds
    // 500 for 4, and a letter that fits no choice sounds 200 for 2.
    struct Case {
        V keys;
        Tones tones;
    } cases[] = {
        {{"End", "Enter"}, {}},
        {{"\"e\"", "F10"}, {}},
        {{"Esc"}, {}},
        {{"Alt-F10", "\"y\"", "Enter"}, {{500, 4}}},
        // 16 keys typed ahead are dropped; the 17th, Enter, takes the highlighted No.
        {{"Alt-F10", "@ahead Space*16 Enter", "End", "Enter"}, {{500, 4}}},
        {{"Alt-F10", "@ahead Space*3", "\"y\"", "Enter"}, {{500, 4}}},
        {{"\"x\"", "Alt-F10", "Esc", "Esc"}, {{200, 2}, {500, 4}}},
    };
    // All cases end with 0 and print nothing, so the tones tell whether the question was asked. In
    // the last case one Esc closes the question and the next one leaves the menu.
    for (const Case& c : cases) {
        const RunResult r = run(c.keys);
        ASSERT_FALSE(r.signaled) << keyed.failed << r.err << c.keys[0];
        EXPECT_EQ(r.exit_code, 0);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(run_tones(keyed.keys.snaps), c.tones) << c.keys.size();
    }
    // No in the question keeps the menu.
    const RunResult r = run({"Alt-F10", "Enter", "@snap no", "End", "Enter"});
    EXPECT_EQ(snap_text(snap("no"), 24, 0, 33), std::string(33, ' '));
    EXPECT_EQ(r.exit_code, 0);
}

TEST_F(Wdta, ABlockHandedToTheMainMenuIsIgnored)
{
    stand_ins({"WDTCH"});
    for (const char* mode : {"towdta", "plantowdta"}) {
        const RunResult r = run({"@snap menu", "Enter"}, "WDTCH", {mode});
        ASSERT_FALSE(r.signaled) << keyed.failed << r.err;
        EXPECT_EQ(r.out, "wdtch front=1 start=1 " + kCodes + " campaign=\n") << mode;
        EXPECT_EQ(snap_text(snap("menu"), 1, 27, 25), "RADIO QUILBEXER MAIN MENU");
    }
}

TEST_F(Wdta, ADamagedBlockIsSaidThenTheMainMenuComes)
{
    stand_ins({"WDTCH", "WDTCD"});
    // Esc leaves the menu without starting a program, so the message has to be the whole output.
    const RunResult r = run({"@snap menu", "Esc"}, "WDTCH", {"bad"});
    ASSERT_FALSE(r.signaled) << keyed.failed << r.err;
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out, "message=The schedule handed on is damaged.\n");
    EXPECT_EQ(snap_text(snap("menu"), 1, 27, 25), "RADIO QUILBEXER MAIN MENU");
}

TEST_F(Wdta, TheDataSystemMenuLeadsToTheRadioMenuAndBack)
{
    // menu from bin/, wdta from its own folder, which holds no buying program.
    const RunResult r = keyed_run(m,
                                  {"Enter", "Down*2", "Enter", "@snap radio", "Enter", "@snap stayed", "End", "Enter",
                                   "@snap back", "Esc"},
                                  "kvr", {}, "C:\\KVRMENU",
                                  {"KVR_SOUND=off", "KVR_TODAY=1989-11-15", "KVR_PATH=C:\\WDTPROG;Z:\\"}, &keyed);
    // Two menus run one inside the other here: Enter in the radio menu finds no program and stays,
    // End and Enter return to the data system menu, and Esc ends that.
    ASSERT_FALSE(r.signaled) << keyed.failed << r.err;
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(snap_text(snap("radio"), 1, 27, 25), "RADIO QUILBEXER MAIN MENU");
    EXPECT_EQ(snap_text(snap("stayed"), 1, 27, 25), "RADIO QUILBEXER MAIN MENU");
    EXPECT_EQ(snap_text(snap("back"), 2, 32, 15), "KVR DATA SYSTEM");
    // Looks for the missing-program tone among all tones of the run, so tones from the outer menu
    // do not disturb the check.
    bool missing_tone = false;
    for (auto [f, d] : run_tones(keyed.keys.snaps))
        missing_tone = missing_tone || (f == 500 && d == 4);
    EXPECT_TRUE(missing_tone);
}

}  // namespace
