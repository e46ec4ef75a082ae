// quilbex run whole in \KVRSPOT\ of a copy of the sample PC.
#include "tvbuy/quilbex/mainloop.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/machine.h"
#include "tests/support/snaps.h"
#include "tvbuy/quilbex/options.h"
#include "tvbuy/quilbex/qbrun.h"
#include "tvbuy/quilbex/session.h"

namespace {

// No keys are scripted, since the program has to stop before its first prompt.
TEST_F(Quilbex, NoScreenFileEndsWith1) {
    std::filesystem::remove(machine_path(m, "C:\\KVRSPOT\\QUILBEX.WMB"));
    RunResult r = run({});
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_NE(r.err.find("Can't open screen file quilbex.wmb"), std::string::npos) << r.err;
}

TEST_F(Quilbex, FirstMenuThenEscEndsWith0) {
    RunResult r = run({"@snap first", "Esc"});
    ASSERT_FALSE(r.signaled) << run_failed(k.snaps);
    EXPECT_EQ(r.exit_code, 0);
    Snapshot s = snap("first");
    EXPECT_EQ(snap_text(s, 3, 31, 13), "KVR QUILBEXER");
    EXPECT_EQ(snap_text(s, 4, 31, 13), " Version 2.1d");
    EXPECT_EQ(snap_text(s, 20, 19, 52), "Select option using the Down Arrow, then press Enter");
    EXPECT_EQ(snap_text(s, 12, 30, 11), "NEW SESSION");
    EXPECT_EQ(snap_text(s, 1, 2, 17), "TELEVISION BUYING");
}

// Down, Enter picks the second item with no session on disk. Enter dismisses the message, and End,
// Up, Enter takes EXIT, the item above the last.
TEST_F(Quilbex, NoSessionFileShows508AndTheFirstMenuAgain) {
    RunResult r = run({"Down", "Enter", "@snap none", "Enter", "@snap again", "End", "Up", "Enter"});
    ASSERT_FALSE(r.signaled) << run_failed(k.snaps);
    EXPECT_EQ(r.exit_code, 0);   // EXIT
    EXPECT_EQ(msg("none"), "No session files");
    EXPECT_EQ(snap_text(snap("again"), 3, 31, 13), "KVR QUILBEXER");
}

// Esc on the header screen leads back to status 0, and that pass closes the session and removes
// its working file.
TEST_F(Quilbex, NewSessionOpensTheHeaderScreenAndEscClosesIt) {
    RunResult r = run({"Enter", "@snap header", "Esc", "@snap back", "Esc"});
    ASSERT_FALSE(r.signaled) << run_failed(k.snaps);
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(snap_text(snap("header"), 2, 3, 8), "Agency :");
    EXPECT_EQ(snap_text(snap("back"), 3, 31, 13), "KVR QUILBEXER");
    EXPECT_FALSE(there("C:\\KVRSPOT\\QUILBEX.SWP"));   // closed with the session
}

// 468 appears before 467 although a pass tests the header before the dayparts. The first message
// therefore comes from the function menu itself, and the second from the pass that follows. That
// pass sets status 1, so the last two Esc leave the header screen and then the first menu.
TEST_F(Quilbex, ContinueTakesTheHeaderFirstAndModifyAsksForDayparts) {
    saved("SPRING", 1);
    // continue: no header, so the header screen
    RunResult r = run({"Down*4", "Enter", "@snap list", "Enter", "@snap cont", "Esc",
                       // modify: estimates asked before the dayparts
                       "Down*2", "Enter", "Enter", "@snap func", "Down*2", "Enter", "@snap m468", "Enter",
                       "@snap m467", "Enter", "Esc", "Esc"});
    ASSERT_FALSE(r.signaled) << run_failed(k.snaps);
    EXPECT_EQ(r.exit_code, 0);
    Snapshot list = snap("list");
    EXPECT_EQ(snap_text(list, 8, 31, 18), "CONTINUE A SESSION");
    EXPECT_EQ(snap_text(list, 13, 32, 9), "SPRING.QV");
    EXPECT_EQ(snap_text(snap("cont"), 2, 3, 8), "Agency :");
    EXPECT_EQ(snap_text(snap("func"), 4, 31, 18), "MODIFYING: SPRING ");
    EXPECT_EQ(msg("m468"), "Define the time periods first");
    EXPECT_EQ(msg("m467"), "Fill in the schedule header first");
    EXPECT_TRUE(there("C:\\KVRSPOT\\SPRING.QV"));
    EXPECT_FALSE(there("C:\\KVRSPOT\\QUILBEX.SWP"));
}

// FALL comes first in the list. Its n ends the questions at once, so FALL.PB stays without being
// asked about. For SPRING each further file has its own answer, and both "Y" and "y" count as yes.
TEST_F(Quilbex, DeleteAsksForTheSessionTheExportAndTheBuyFileApart) {
    saved("SPRING", 1);
    saved("FALL", 1);
    ASSERT_TRUE(machine_write(m, "C:\\KVRSPOT\\SPRING.PB", "pb"));
    ASSERT_TRUE(machine_write(m, "C:\\KVRSPOT\\SPRING.BUY", "buy"));
    ASSERT_TRUE(machine_write(m, "C:\\KVRSPOT\\FALL.PB", "pb"));
    // FALL kept with n; SPRING deleted, its .pb with y, its .buy kept with n
    RunResult r = run({"Down*3", "Enter", "Enter", "@snap q1", "\"n\"", "Down", "Enter", "@snap q2", "\"Y\"",
                       "@snap q3", "\"y\"", "@snap q4", "\"n\"", "Esc"});
    ASSERT_FALSE(r.signaled) << run_failed(k.snaps);
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(msg("q1"), "Delete session FALL (y/n)?");
    EXPECT_EQ(msg("q2"), "Delete session SPRING (y/n)?");
    EXPECT_EQ(msg("q3"), "Delete the post-buy export file too (y/n)?");
    EXPECT_EQ(msg("q4"), "Delete the buy file too (y/n)?");
    EXPECT_TRUE(there("C:\\KVRSPOT\\FALL.QV"));
    EXPECT_TRUE(there("C:\\KVRSPOT\\FALL.PB"));
    EXPECT_FALSE(there("C:\\KVRSPOT\\SPRING.QV"));
    EXPECT_FALSE(there("C:\\KVRSPOT\\SPRING.SWP"));
    EXPECT_FALSE(there("C:\\KVRSPOT\\SPRING.PB"));
    EXPECT_TRUE(there("C:\\KVRSPOT\\SPRING.BUY"));
}

// The first run changes an option while the disk is full. Leaving the options screen triggers the
// write, the hook shows 485, and the loop recovers to the first menu, so the program still ends
// with 0. The old file must match byte for byte and no temporary file may remain.
TEST_F(Quilbex, OptionsWrittenAndOnAFullDisk485LeavesTheOldFile) {
    Options o;
    o.buycode = 7;
    std::vector<uint8_t> b = opt_encode(o);
    ASSERT_TRUE(machine_write(m, "C:\\KVRSPOT\\QUILBEX.OPT", std::string(b.begin(), b.end())));
    RunResult r = run({"End", "Enter", "@snap opts", "Space", "Esc", "@snap full", "Enter", "@snap back", "Esc"},
                      {"KVR_DISKFULL=C:"});
    ASSERT_FALSE(r.signaled) << run_failed(k.snaps);
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(snap_text(snap("opts"), 15, 44, 2), "7 ");
    EXPECT_EQ(msg("full"), "A disk write failed -- the session since its last save is lost");
    EXPECT_EQ(snap_text(snap("back"), 3, 31, 13), "KVR QUILBEXER");
    EXPECT_EQ(machine_read(m, "C:\\KVRSPOT\\QUILBEX.OPT"), std::string(b.begin(), b.end()));
    EXPECT_FALSE(there("C:\\KVRSPOT\\QUILBEX.$$$"));
    // with room: Rounded written, the code kept
    r = run({"End", "Enter", "Space", "Down", "Esc", "Esc"});
    EXPECT_EQ(r.exit_code, 0);
    std::string now = machine_read(m, "C:\\KVRSPOT\\QUILBEX.OPT");
    // The size is asserted before decoding because opt_decode gets a bare pointer and can't tell a
    // short file.
    ASSERT_EQ(now.size(), 16u);
    Options w = opt_decode(reinterpret_cast<const uint8_t*>(now.data()));
    EXPECT_EQ(w.opt_rat, 1);
    EXPECT_EQ(w.buycode, 7u);
}

TEST_F(Quilbex, CtrlCAtAPromptEndsWith255) {
    // The three prompts are the first menu, the options screen and the message about missing
    // session files. The failure text adds the number of keys, which tells the first case from the
    // other two.
    for (const V& keys : {V{"Ctrl-C"}, V{"End", "Enter", "Ctrl-C"}, V{"Down", "Enter", "Ctrl-C"}}) {
        RunResult r = run(keys);
        EXPECT_EQ(r.exit_code, 255) << keys.back() << keys.size();
    }
}

}  // namespace

namespace {

// The common key handler over a new session, its command menu's save item
// included (qbkeys, with a command menu of the test screen file).
class KeyHandler : public Quilbex {
protected:
    // Runs qbkeys in place of quilbex, with one script entry to a line and the extra environment
    // added after the key runner's own. The checks are EXPECT because a gtest ASSERT can't be used
    // in a function that returns a value.
    RunResult keys(const V& script, const V& env = {}) {
        EXPECT_TRUE(machine_install(m, QB_TEST_WMB, "C:\\KVRSPOT\\QBTEST.WMB"));
        std::string text;
        for (const std::string& l : script) text += l + "\n";
        EXPECT_TRUE(keyrun_make(m.root + "/keyrun", text, &k));
        V e = k.env();
        e.insert(e.end(), env.begin(), env.end());
        return machine_run(m, "qbkeys", {}, "C:\\KVRSPOT\\", e, 60);
    }
};

TEST_F(KeyHandler, KeysPassedOnBelledOrTakenAndTheSaveWithCThenM) {
    // In order: Up is belled, F1 is passed on, the menu is left with Esc, the save window is left
    // with Esc, a bad name is refused and then given up, the second item is taken, SPRING is saved
    // and continued, and it is saved again and left with m. The last save types no name, because
    // the window opens with the session's own. At the question "x" is ignored and "C" works like
    // "c".
    RunResult r = keys({"Up", "F1", "F10", "Esc", "F10", "Enter", "Esc",
                        "F10", "Enter", "\"QUILBEX\"", "Enter", "@snap bad", "Enter", "Esc",
                        "F10", "Down", "Enter",
                        "F10", "Enter", "\"SPRING\"", "Enter", "@snap saved", "\"x\"", "\"C\"", "@snap cont",
                        "F10", "Enter", "Enter", "\"m\""});
    ASSERT_FALSE(r.signaled) << run_failed(k.snaps);
    EXPECT_EQ(r.exit_code, 0);
    // One line for each key handled: 100 is KEY_DONE, -20 is the code of F1 handed back, 7 is the
    // value of the second menu item and 0 leads to the first menu.
    EXPECT_EQ(r.out, "100\n-20\n100\n100\n100\n7\n100\n0\n");
    EXPECT_EQ(msg("bad"), "Invalid session name QUILBEX");
    EXPECT_EQ(msg("saved"), "Session saved -- C to continue, M for the first menu");
    EXPECT_TRUE(there("C:\\KVRSPOT\\SPRING.QV"));
    EXPECT_TRUE(there("C:\\KVRSPOT\\SPRING.SWP"));
    EXPECT_FALSE(there("C:\\KVRSPOT\\QUILBEX.SWP"));   // m: no working file
    std::vector<std::pair<int, int>> tones = run_tones(k.snaps);
    ASSERT_FALSE(tones.empty());   // the bell of Up
}

// The result carries the demographic's number and not its row in the list. HH is in the second row
// but is demographic 3, so d = 2 and 141 + 2 = 143. W25-54 gives 141 + 0, All gives 141 + 102 =
// 243, and Esc gives KEY_DONE. The closing save with m supplies the final 0.
TEST_F(KeyHandler, DemographicItemOffersTheNamedOnesAndAll) {
    RunResult r = keys({"F10", "Down*2", "Enter", "@snap demos", "Down", "Enter",   // HH: demographic 3
                        "F10", "Down*2", "Enter", "Esc",                            // gives up
                        "F10", "Down*2", "Enter", "End", "Enter",                   // All
                        "F10", "Down*2", "Enter", "Enter",                          // W25-54
                        "F10", "Enter", "\"K\"", "Enter", "\"m\""});
    ASSERT_FALSE(r.signaled) << run_failed(k.snaps);
    EXPECT_EQ(r.out, "143\n100\n243\n141\n0\n");
    Snapshot s = snap("demos");
    EXPECT_EQ(snap_text(s, 15, 58, 6), "W25-54");
    EXPECT_EQ(snap_text(s, 16, 58, 2), "HH");
    EXPECT_EQ(snap_text(s, 17, 58, 3), "All");
}

// The write-failure exception leaves save_window and the key handler without a result, so the
// output has no number. qbkeys reports the recovery and ends with 3, where quilbex would go on to
// its first menu. Neither the session file nor a partly written one may be left under the new
// name.
TEST_F(KeyHandler, SaveOnAFullDiskShows485AndLeavesNoFile) {
    RunResult r = keys({"F10", "Enter", "\"FULL\"", "Enter", "@snap full", "Enter"}, {"KVR_DISKFULL=C:"});
    ASSERT_FALSE(r.signaled) << run_failed(k.snaps);
    EXPECT_EQ(r.exit_code, 3);
    EXPECT_EQ(r.out, "recovered\n");
    EXPECT_EQ(msg("full"), "A disk write failed -- the session since its last save is lost");
    EXPECT_FALSE(there("C:\\KVRSPOT\\FULL.QV"));
    EXPECT_FALSE(there("C:\\KVRSPOT\\FULL.Q$$"));
    EXPECT_FALSE(there("C:\\KVRSPOT\\FULL.SWP"));
}

}  // namespace
