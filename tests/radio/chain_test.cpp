// BUYCOMMON across real chains: a stand-in program installed as wdtch, wdtcd
// and wdta in one program folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/keyrun.h"
#include "tests/support/machine.h"

namespace {

using V = std::vector<std::string>;

// SetUp puts one executable, WDTPROBE, into the program folder under three names. A test starts
// the WDTCH copy with a mode word, and r.out gathers what the programs along the chain print, so
// the expected text reads in chain order.
class RadioChain : public ::testing::Test {
protected:
    Machine m = machine_make();
    // A failed ASSERT in SetUp keeps the test body from running, so no test chains into a
    // half-filled program folder.
    void SetUp() override
    {
        ASSERT_FALSE(m.root.empty());
        for (const char* name : {"WDTCH", "WDTCD", "WDTA"})
            ASSERT_TRUE(machine_install(m, WDTPROBE, std::string("C:\\WDTPROG\\") + name));
    }
    std::string wdtch() { return machine_path(m, "C:\\WDTPROG\\WDTCH"); }
    RunResult keyed(const V& script, const std::string& mode, KeyedRun* run)
    {
        // KVR_SOUND=off does not empty the tone record: run_tones still finds the tones in the
        // snapshots that run receives.
        return keyed_run(m, script, wdtch(), {mode}, "C:\\WDTDATA", {"KVR_SOUND=off"}, run);
    }
};

TEST_F(RadioChain, TheWholeBlockReachesTheNextProgramInTheSameProcess)
{
    const RunResult r = machine_run(m, wdtch(), {"send"}, "C:\\WDTDATA");
    ASSERT_FALSE(r.signaled) << r.err;
    // With same_pid=1 the chain replaces the process, so this exit code is that of wdtcd, the last
    // program, not of wdtch.
    EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
    EXPECT_EQ(r.out, "wdtcd rc=0 same_pid=1 block=1 var_gone=1 fd_closed=1\n");
}

TEST_F(RadioChain, TheProgramFileIsFoundWithoutRegardToCase)
{
    const std::string folder = machine_path(m, "C:\\WDTPROG");
    // The installed copy has to go first, or the chain could find it and the mixed-case name would
    // go untested. remove() does not fail on a name that is absent, so the spelling here must
    // match the disk.
    std::filesystem::remove(folder + "/wdtcd");
    std::filesystem::copy_file(WDTPROBE, folder + "/WdTcD");
    std::filesystem::permissions(folder + "/WdTcD", std::filesystem::perms::owner_all);
    const RunResult r = machine_run(m, wdtch(), {"send"}, "C:\\WDTDATA");
    ASSERT_FALSE(r.signaled) << r.err;
    EXPECT_EQ(r.out, "wdtcd rc=0 same_pid=1 block=1 var_gone=1 fd_closed=1\n");
}

TEST_F(RadioChain, ABlockWithACountOutOfRangeIsReportedAndTheProgramGoesToTheMainMenu)
{
    KeyedRun run;
    // The script is empty because the message needs no key to go away.
    const RunResult r = keyed({}, "bad", &run);
    ASSERT_FALSE(r.signaled) << run.failed << r.err;
    // wdtcd shows the message and goes on to wdta with a fresh block.
    EXPECT_EQ(r.out, "message=The schedule handed on is damaged.\nwdta rc=0 same_pid=0 campaign=\n");
    // The whole list is compared, so a second tone would fail the test as surely as none.
    EXPECT_EQ(run_tones(run.keys.snaps), (std::vector<std::pair<int, int>>{{500, 4}}));
}

TEST_F(RadioChain, AMissingProgramLeavesTheCallerWhereItWas)
{
    KeyedRun run;
    const RunResult r = keyed({}, "missing", &run);
    ASSERT_FALSE(r.signaled) << run.failed << r.err;
    // The caller gets control back from the failed chain with rc=2, prints its line and ends with
    // its own code 3.
    EXPECT_EQ(r.exit_code, 3);
    // The message has gone again and row 25 shows what it showed.
    EXPECT_EQ(r.out, "stayed rc=2 row25=Row 25 before attr=31\n");
    EXPECT_EQ(run_tones(run.keys.snaps), (std::vector<std::pair<int, int>>{{500, 4}}));
}

TEST_F(RadioChain, TheQuitQuestionMovesItsHighlightAndOnlyEnterConfirms)
{
    KeyedRun run;
    // Three questions are asked. The first goes to Yes with "y", back to No with Tab, and Enter
    // prints "no". Esc answers the second, also "no". In the third "q" chooses nothing, Right
    // moves to Yes and Enter chains to wdta.
    const RunResult r = keyed({"Alt-F10", "@snap asked", "\"y\"", "@snap yes", "Tab", "@snap no", "Enter", "@snap after",
                               "Alt-F10", "Esc", "Alt-F10", "\"q\"", "Right", "Enter"},
                              "quit", &run);
    ASSERT_FALSE(r.signaled) << run.failed << r.err;
    EXPECT_EQ(r.out, "wdtcd rc=0 same_pid=1 block=1 var_gone=1 fd_closed=1\n"
                     "no\nno\n"
                     "wdta rc=0 same_pid=1 campaign=quit\n");
    const Snapshot asked = keyed_snap(run, "asked");
    EXPECT_EQ(snap_text(asked, 24, 0, 33), "Alt-F10: Are you sure ?  No  Yes ");
    EXPECT_EQ(snap_attr(asked, 24, 0), 4);
    // The highlight swaps the colours, 4 to 0x40. Column 24 is the blank before No and column 28
    // the one before Yes, so the blanks belong to the choices.
    EXPECT_EQ(snap_attr(asked, 24, 24), 0x40);
    EXPECT_EQ(snap_attr(asked, 24, 28), 4);
    const Snapshot yes = keyed_snap(run, "yes");
    EXPECT_EQ(snap_attr(yes, 24, 24), 4);
    EXPECT_EQ(snap_attr(yes, 24, 28), 0x40);
    EXPECT_EQ(snap_attr(keyed_snap(run, "no"), 24, 24), 0x40);
    // No: 33 columns blanked in attribute 0, the rest of the row kept.
    const Snapshot after = keyed_snap(run, "after");
    EXPECT_EQ(snap_text(after, 24, 0, 33), std::string(33, ' '));
    EXPECT_EQ(snap_attr(after, 24, 32), 0);
    EXPECT_EQ(snap_attr(after, 24, 33), 7);
    // One {500, 4} for each of the three questions, then {200, 2} for the "q" that is no answer.
    EXPECT_EQ(run_tones(run.keys.snaps),
              (std::vector<std::pair<int, int>>{{500, 4}, {500, 4}, {500, 4}, {200, 2}}));
}

TEST_F(RadioChain, TheQuitQuestionPassesOverSixteenKeysTypedAhead)
{
    struct Case {
        const char* ahead;
        const char* out;
    } cases[] = {
        // 16 are dropped: the 17th, Enter, takes the highlighted No.
        {"@ahead Space*16 Enter", "no\n"},
        // with fewer the question waits: "y" moves the highlight, Enter confirms Yes.
        {"@ahead Space*4", "wdta rc=0 same_pid=1 campaign=quit\n"},
    };
    for (const Case& c : cases) {
        KeyedRun run;
        // One script serves both cases. After 16 spaces and Enter the question is already
        // answered, so "y" and the second Enter must not bring another answer. After 4 spaces
        // those two keys are the answer.
        const RunResult r = keyed({"Alt-F10", c.ahead, "\"y\"", "Enter", "Esc"}, "quit", &run);
        ASSERT_FALSE(r.signaled) << run.failed << r.err;
        EXPECT_EQ(r.out, std::string("wdtcd rc=0 same_pid=1 block=1 var_gone=1 fd_closed=1\n") + c.out) << c.ahead;
    }
}

}  // namespace
