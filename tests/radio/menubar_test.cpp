// The menu bar through a stand-in program: its window, the highlight, and
// the item each ending takes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/keyrun.h"
#include "tests/support/machine.h"

namespace {

using V = std::vector<std::string>;

// Runs the menu bar in a separate program with a scripted list of keys, then checks the item it
// prints and the screens caught at the @snap marks. bar passes the first choice as an argument and
// returns the output; the screens stay in run, so a test reads them before it calls bar again.
class MenuBarRun : public ::testing::Test {
protected:
    Machine m = machine_make();
    KeyedRun run;
    std::string bar(const V& keys, int choice)
    {
        const RunResult r = keyed_run(m, keys, MENUBARPROBE, {std::to_string(choice)}, "C:\\", {"KVR_SOUND=off"}, &run);
        EXPECT_FALSE(r.signaled) << run.failed << r.err;
        return r.out;
    }
};

TEST_F(MenuBarRun, TheBarShowsItsTwoRowsAndTakesTheChoice)
{
    // Item 3 has an empty label and is passed over: three steps right from 0 go 1, 2, 4.
    EXPECT_EQ(bar({"@snap bar", "Right*3", "@snap moved", "Enter"}, 0), "choice=4 depth=0\n");
    const Snapshot s = keyed_snap(run, "bar");
    EXPECT_EQ(snap_text(s, 19, 2, 1), "╔");
    EXPECT_EQ(snap_text(s, 22, 77, 1), "╝");
    EXPECT_EQ(snap_text(s, 20, 8, 17), " Frequency Distr ");
    EXPECT_EQ(snap_text(s, 20, 44, 18), " Station Schedule ");
    EXPECT_EQ(snap_text(s, 21, 8, 13), " Demographic ");
    EXPECT_EQ(snap_text(s, 21, 66, 6), " Save ");
    EXPECT_EQ(snap_attr(s, 20, 8), 113);   // the choice: colour set 1 + 112
    EXPECT_EQ(snap_attr(s, 21, 8), 23);    // the others: 16 + 7
    const Snapshot moved = keyed_snap(run, "moved");
    EXPECT_EQ(snap_attr(moved, 21, 8), 113);
    EXPECT_EQ(snap_attr(moved, 20, 8), 23);
    EXPECT_EQ(bar({"\"s\"", "F10"}, 4), "choice=7 depth=0\n");
    // Esc gives 6, not the item one step right of 0.
    EXPECT_EQ(bar({"Right", "Esc"}, 0), "choice=6 depth=0\n");
    EXPECT_EQ(bar({"\"x\"", "End", "Enter"}, 0), "choice=7 depth=0\n");
}

}  // namespace
