/*
 * Drives the options screen with scripted keys in a fresh machine and checks the exit code, the
 * written file and the screen. run does the whole round, and each test differs only in its keys
 * and what it expects back.
 */
#include "tvbuy/quilbex/optscreen.h"

#include <gtest/gtest.h>

#include "tests/support/machine.h"
#include "tests/support/snaps.h"

namespace {

struct OptsRun {
    // Starts at a value that no OPTS_ code has.
    int exit = -1;
    Options saved;
    bool written = false;
    Snapshot snap;
};

OptsRun run(const std::string& keys) {
    OptsRun out;
    Machine m = machine_make();
    KeyRun k;
    EXPECT_TRUE(keyrun_make(m.root + "/keyrun", keys, &k));
    RunResult r = machine_run(m, "qbopts", {}, "C:\\", k.env(), 60);
    out.exit = r.exit_code;
    std::string b = machine_read(m, "C:\\QUILBEX.OPT");
    out.written = b.size() == 16;
    if (out.written) out.saved = opt_decode(reinterpret_cast<const uint8_t*>(b.data()));
    snap_read(k.snaps, "s", &out.snap);
    return out;
}

TEST(OptionsScreen, FirstRunShowsTheDefaultsAndEscWritesThem) {
    OptsRun r = run("@snap s\nEsc\n");
    EXPECT_EQ(r.exit, OPTS_DONE);
    ASSERT_TRUE(r.written);
    EXPECT_EQ(r.saved.opt_old, 0);
    EXPECT_EQ(r.saved.opt_new, 1);
    EXPECT_EQ(r.saved.buycode, 1u);
    EXPECT_EQ(snap_text(r.snap, 9, 44, 9), "Unrounded");
    EXPECT_EQ(snap_text(r.snap, 14, 44, 3), "No ");
    EXPECT_EQ(snap_text(r.snap, 15, 44, 2), "1 ");
}

TEST(OptionsScreen, ChoicesAndCodeEditedThenF10) {
    // Rounded, Diskfile; the code typed and kept with y.
    OptsRun r = run("Space\nDown*2\nRight\nUp\nLeft\nUp*2\n\"4\"\n\"2\"\n@snap s\nEnter\n\"y\"\nF10\n");
    // Space makes the rating 1, Right on the third field makes the file 1, and Left on the second
    // goes round from 0 to 1. Two more Ups pass the first field and reach the buy code, where 42
    // replaces 1.
    EXPECT_EQ(r.exit, OPTS_DONE);
    ASSERT_TRUE(r.written);
    EXPECT_EQ(r.saved.opt_rat, 1);
    EXPECT_EQ(r.saved.opt_fix, 1);
    EXPECT_EQ(r.saved.opt_file, 1);
    EXPECT_EQ(r.saved.buycode, 42u);
    EXPECT_EQ(snap_text(r.snap, 15, 44, 3), "42 ");
}

TEST(OptionsScreen, CodeChangeRefusedPutsTheOldCodeBack) {
    OptsRun r = run("Up\n\"7\"\nEnter\n@snap s\n\"n\"\nEsc\n");
    ASSERT_TRUE(r.written);
    EXPECT_EQ(r.saved.buycode, 1u);
    // The snapshot is taken before "n", while the question still stands.
    EXPECT_EQ(snap_text(r.snap, 24, 0, 38), "Change the buy code from 1 to 7 (y/n)?");
}

TEST(OptionsScreen, AltF10QuitsWithoutWriting) {
    OptsRun r = run("Space\nAlt-F10\n");
    EXPECT_EQ(r.exit, OPTS_QUIT);
    // The machine starts without an options file, so finding none proves that the changed choice
    // was not saved.
    EXPECT_FALSE(r.written);
}

}  // namespace
