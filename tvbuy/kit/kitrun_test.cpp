// Headless runs of the kit's test program: messages, windows, memory,
// files, printing, lists, the trace and the keys.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/keyrun.h"
#include "tests/support/machine.h"
#include "tests/support/snaps.h"

namespace {

// Keeps all that one run leaves. The machine stays in it so that a test can read the files the
// program wrote. says() wants a newline right after the text, so a line cut short at its front
// matches, but not one that goes on.
struct KitRun {
    RunResult r;
    KeyedRun k;
    Machine m;
    Snapshot snap(const std::string& name) const { return keyed_snap(k, name); }
    bool says(const std::string& line) const { return r.out.find(line + "\n") != std::string::npos; }
};

// Makes a machine for each run, so that a file written in one run is not found by the next. With
// kit_file false the kit's screen file is not installed, and the objects can come from the
// program's file alone.
KitRun run(const std::vector<std::string>& script, const std::vector<std::string>& args,
           const std::vector<std::string>& env = {}, bool kit_file = true) {
    KitRun out;
    out.m = machine_make();
    if (kit_file) {
        EXPECT_TRUE(machine_install(out.m, bin_dir() + "/wimal.wmb", "C:\\NW\\WIMAL.WMB"));
    }
    out.r = keyed_run(out.m, script, "kittest", args, "C:\\", env, &out.k);
    return out;
}

TEST(KitMessages, EachFlagDoesWhatItSays) {
    // Each message takes one Enter at the pause that follows it. 603 and 606 wait on their own
    // first, and take the x and the y, which come back below as the key codes 120 and 121.
    KitRun x = run({"@snap plain", "Enter", "@snap window", "Enter", "Enter", "\"x\"", "Enter", "Enter",
                    "@snap waited", "\"y\"", "@snap removed", "Enter", "Enter"},
                   {"messages", "600", "601", "602", "603", "604", "606", "607"});
    ASSERT_EQ(x.r.exit_code, 0) << x.r.err << x.k.failed;
    // Row 25 in the message's attribute, arguments typed and formatted.
    Snapshot s = x.snap("plain");
    EXPECT_EQ(snap_row(s, 24), "plain text 42");
    EXPECT_EQ(snap_attr(s, 24, 0), 0x1e);
    EXPECT_TRUE(x.says("message 600 key 0 up 1 ticks 0"));
    // 0x01: the program's message window (row 21, its field at column 12).
    s = x.snap("window");
    EXPECT_EQ(snap_text(s, 21, 12, 13), "in the window");
    // The window's corner is one row above and two columns left of its message field.
    EXPECT_EQ(snap_text(s, 20, 10, 3), "+--");
    EXPECT_EQ(snap_attr(s, 21, 12), 0x4f);
    EXPECT_EQ(snap_row(s, 24), "");   // the earlier message went when this one came
    // 0x02 a tone; 0x04 the key returned; 0x08 the error log.
    EXPECT_EQ(run_tones(x.k.keys.snaps), (std::vector<std::pair<int, int>>{{880, 2}}));
    EXPECT_TRUE(x.says("message 603 key 120 up 1 ticks 0"));
    EXPECT_NE(machine_read(x.m, "C:\\KVR_ELOG.$$$").find("logged 7"), std::string::npos);
    // 0x24: waits, then the message is gone.
    EXPECT_EQ(snap_row(x.snap("waited"), 24), "waits, then goes");
    // Already down when wk_message returns, since 0x20 removes it right after the key.
    EXPECT_TRUE(x.says("message 606 key 121 up 0 ticks 0"));
    EXPECT_EQ(snap_row(x.snap("removed"), 24), "");
    // A delay of 36 ticks waited on the clock.
    const std::string delayed = "message 607 key 0 up 1 ticks ";
    size_t at = x.r.out.find(delayed);
    ASSERT_NE(at, std::string::npos) << x.r.out;
    int ticks = std::stoi(x.r.out.substr(at + delayed.size()));
    // One tick either way is allowed, as the clock may be read early or late within a tick.
    EXPECT_GE(ticks, 35);
    EXPECT_LE(ticks, 37);
}

TEST(KitMessages, EndFlagEndsWith255) {
    KitRun x = run({"Enter"}, {"messages", "605"});
    EXPECT_EQ(x.r.exit_code, 255);
    // kittest prints this line after wk_message returns, so its absence shows that the program
    // ended inside the call.
    EXPECT_FALSE(x.says("message 605 key 0 up 1 ticks 0"));
}

TEST(KitMessages, RemovalAtLevel16AndAnAddedTable) {
    // Both messages are followed by the same wk_message_remove(16). It takes away the one at level
    // 16 and leaves the one at level 8, which is below the level asked.
    KitRun x = run({"@snap gone", "Enter", "@snap kept", "Enter"}, {"levels"});
    ASSERT_EQ(x.r.exit_code, 0) << x.k.failed;
    EXPECT_TRUE(x.says("level 16 up 0"));
    EXPECT_EQ(snap_row(x.snap("gone"), 24), "");
    EXPECT_TRUE(x.says("level 8 up 1"));
    EXPECT_EQ(snap_row(x.snap("kept"), 24), "at level 8");

    // The Enter answers the message itself, which has the wait flag; this run has no pause after
    // it.
    KitRun t = run({"@snap added", "Enter"}, {"table"});
    ASSERT_EQ(t.r.exit_code, 0) << t.k.failed;
    // Looked up before the table is added. No open table holds the number then, so the text on the
    // row below can come from the added table alone.
    EXPECT_TRUE(t.says("before absent"));
    EXPECT_EQ(snap_row(t.snap("added"), 24), "from the added table");
}

TEST(KitMessages, MissingObjectEnterGoesOnAnyOtherKeyEnds) {
    KitRun on = run({"@snap m41", "Enter"}, {"find", "nosuch"});
    EXPECT_EQ(on.r.exit_code, 0);
    EXPECT_TRUE(on.says("none"));
    // The kit's messages go to the message window, here the program's own.
    EXPECT_EQ(snap_text(on.snap("m41"), 21, 12, 30), "Can't find nosuch of type 13 -");
    for (const char* key : {"Esc", "\"x\"", "F10"}) {
        KitRun end = run({key}, {"find", "nosuch"});
        EXPECT_EQ(end.r.exit_code, 1) << key;
        EXPECT_NE(end.r.out.find("\nCan't find nosuch of type 13\n"), std::string::npos) << end.r.out;
        // The program ended inside wk_find_any, before its caller could print a result.
        EXPECT_FALSE(end.says("none"));
    }
    KitRun there = run({}, {"find", "box2"});
    EXPECT_TRUE(there.says("found"));
}

TEST(KitMemory, NothingAskedAndNoMemoryBothWays) {
    KitRun zero = run({"@snap m35", "Enter"}, {"memory", "0", "8"});
    EXPECT_EQ(zero.r.exit_code, 0);
    EXPECT_TRUE(zero.says("none"));
    EXPECT_EQ(snap_text(zero.snap("m35"), 21, 12, 38), "Allocation of nothing asked by kittest");
    KitRun some = run({}, {"memory", "100", "10"});
    EXPECT_TRUE(some.says("block"));
    EXPECT_TRUE(some.says("zero 1"));
    // The first block was released before the copy was made, so the copy is the one block still
    // out.
    EXPECT_TRUE(some.says("copy copied out 1"));
    // 64 KB of memory: 100 x 1024 is more than there is.
    KitRun on = run({"@snap m36", "Enter"}, {"memory", "100", "1024"}, {"KVR_MEMORY=64"});
    EXPECT_EQ(on.r.exit_code, 0);
    EXPECT_TRUE(on.says("none"));
    EXPECT_EQ(snap_text(on.snap("m36"), 21, 12, 24), "Out of memory in kittest");
    KitRun end = run({"\"q\""}, {"memory", "100", "1024"}, {"KVR_MEMORY=64"});
    EXPECT_EQ(end.r.exit_code, 1);
    EXPECT_NE(end.r.out.find("\nMemory error 100 1024\n"), std::string::npos) << end.r.out;
    // 30 x 1024 is 30720 bytes and fits in 65536, where the 102400 of the runs above did not.
    KitRun fits = run({}, {"memory", "30", "1024"}, {"KVR_MEMORY=64"});
    EXPECT_TRUE(fits.says("block"));
}

TEST(KitWindows, FiveDeepEachPutsBackWhatWasUnder) {
    // Snaps d0 to d5 are taken with that many windows up, and e4 down to e0 after each one is
    // erased. The screen in e3 must therefore equal the one in d3, both having three windows up.
    std::vector<std::string> script = {"@snap d0", "Enter"};
    for (int i = 1; i <= 5; i++) script.insert(script.end(), {"@snap d" + std::to_string(i), "Enter"});
    for (int i = 4; i >= 0; i--) script.insert(script.end(), {"@snap e" + std::to_string(i), "Enter"});
    KitRun x = run(script, {"nest"});
    ASSERT_EQ(x.r.exit_code, 0) << x.k.failed;
    for (int i = 0; i <= 4; i++) {
        Snapshot d = x.snap("d" + std::to_string(i)), e = x.snap("e" + std::to_string(i));
        EXPECT_EQ(d.rows, e.rows) << i;
        EXPECT_EQ(d.attrs, e.attrs) << i;
    }
    Snapshot d5 = x.snap("d5");
    // nest writes the name one row down and two columns in from the corner, so text at 7, 20 means
    // that the box begins at 6, 18, where the attribute is checked next.
    EXPECT_EQ(snap_text(d5, 7, 20, 4), "box5");
    EXPECT_EQ(snap_attr(d5, 6, 18), 0x5f);
    EXPECT_EQ(snap_text(x.snap("d1"), 3, 2, 5), "| box");
    // Guards the comparisons above, which would also hold if drawing changed nothing.
    EXPECT_NE(x.snap("d1").rows, x.snap("d0").rows);
}

TEST(KitFiles, CountedStringsRoundTripAndAShortWriteReachesTheHook) {
    KitRun x = run({}, {"files"});
    ASSERT_EQ(x.r.exit_code, 0) << x.k.failed;
    EXPECT_TRUE(x.says("strings written 1 records 3"));
    EXPECT_TRUE(x.says("read 1 present 1 \"abc\""));
    EXPECT_TRUE(x.says("read 1 present 1 \"\""));
    EXPECT_TRUE(x.says("read 1 present 0 \"\""));
    EXPECT_TRUE(x.says("tell 11"));
    std::string b = machine_read(x.m, "C:\\STRS.DAT");
    // Each text has a two-byte count, low byte first, that includes the closing zero. "abc" takes
    // 2 + 4 bytes, the empty text 2 + 1, and the absent one a count of 0 and nothing more, 2
    // bytes: 11 in all. That is how an empty text is told from an absent one.
    EXPECT_EQ(b.substr(0, 11), std::string("\x04\0abc\0\x01\0\0\0\0", 11));
    EXPECT_EQ(b.size(), 11u + 3000u);

    KitRun full = run({"@snap m26", "Enter*8"}, {"files"}, {"KVR_DISKFULL=C:"});
    ASSERT_EQ(full.r.exit_code, 0) << full.k.failed;
    EXPECT_TRUE(full.says("write hook"));
    EXPECT_TRUE(full.says("strings written 0 records 0"));
    EXPECT_EQ(snap_text(full.snap("m26"), 21, 12, 51), "Write failed: the disk may be full -- press any key");
    // The hook has to run while the write is failing, not after the program has seen the result.
    EXPECT_LT(full.r.out.find("write hook"), full.r.out.find("strings written"));
}

TEST(KitPrint, PagesByteForByteWithTheMarkPerPage) {
    KitRun x = run({}, {"print"});
    ASSERT_EQ(x.r.exit_code, 0) << x.k.failed;
    // The short last page ends after its one line; no blank lines fill it up.
    EXPECT_EQ(machine_read(x.m, "C:\\PAGES.TXT"),
              "Page   1\nline 1\nline 2\nline 3\nPage   2\nline 4\nline 5\nline 6\nPage   3\nline 7\n");
    // The marks come before the page count because they are called from inside wk_print_body,
    // whose result is the count.
    EXPECT_NE(x.r.out.find("mark 1 of 3\nmark 2 of 3\nmark 3 of 3\npages 3\n"), std::string::npos) << x.r.out;
}

TEST(KitPrint, PagesShownInTheWindowWithTheMarkPerPage) {
    // pagew: 5 rows, so 3 body lines a page inside its border.
    KitRun x = run({"@snap p1", "PgDn", "@snap p2", "PgDn", "@snap p3", "PgDn", "PgUp", "Home", "Esc"}, {"pages"});
    ASSERT_EQ(x.r.exit_code, 0) << x.k.failed;
    // The third PgDn is pressed on the last page: it stays there, and the page is drawn and marked
    // again. PgUp then gives 2 and Home 1, and Esc, code 27, ends the showing.
    EXPECT_NE(x.r.out.find("mark 1 of 3\nmark 2 of 3\nmark 3 of 3\nmark 3 of 3\nmark 2 of 3\nmark 1 of 3\nended by 27\n"),
              std::string::npos)
        << x.r.out;
    EXPECT_EQ(snap_text(x.snap("p1"), 11, 11, 6), "line 1");
    EXPECT_EQ(snap_text(x.snap("p1"), 13, 11, 6), "line 3");
    EXPECT_EQ(snap_text(x.snap("p2"), 11, 11, 6), "line 4");
    Snapshot p3 = x.snap("p3");
    EXPECT_EQ(snap_text(p3, 11, 11, 6), "line 7");
    EXPECT_EQ(snap_text(p3, 12, 11, 6), "      ");
    EXPECT_EQ(snap_attr(p3, 12, 11), 0x70);
}

TEST(KitLists, FileListSortedAndTheCombinationList) {
    Machine m = machine_make();
    ASSERT_TRUE(machine_install(m, bin_dir() + "/wimal.wmb", "C:\\NW\\WIMAL.WMB"));
    // Written out of alphabetical order, so that a sorted list is no accident, and with one name
    // that the pattern *.QV must leave out.
    for (const char* f : {"C:\\KVRSPOT\\ZETA.QV", "C:\\KVRSPOT\\ALPHA.QV", "C:\\KVRSPOT\\MID.QV", "C:\\KVRSPOT\\OTHER.BUY"})
        ASSERT_TRUE(machine_write(m, f, "x"));
    KeyedRun k;
    RunResult r = keyed_run(m, {}, "kittest", {"lists", "C:\\KVRSPOT\\*.QV"}, "C:\\", {}, &k);
    ASSERT_EQ(r.exit_code, 0) << k.failed;
    // Bits are numbered from 0 and the list from 1: bits 0, 2, 3 and 17 are listed as 1, 3, 4 and
    // 18.
    EXPECT_NE(r.out.find("file ALPHA.QV\nfile MID.QV\nfile ZETA.QV\ncombination 1,3,4,18\nfreed 0\n"),
              std::string::npos)
        << r.out;
}

TEST(KitTrace, RowAndFileByTheDebugBits) {
    // 3 sets both bits, so the line goes to the row and to the file. The 2 of the next run leaves
    // the row empty.
    KitRun both = run({"@snap t", "Enter"}, {"-debug", "3", "trace"});
    ASSERT_EQ(both.r.exit_code, 0) << both.k.failed;
    EXPECT_EQ(snap_row(both.snap("t"), 24), "trace line 5");
    // The file is named without a path, so it is made in C:\, where the program was started.
    EXPECT_EQ(machine_read(both.m, "C:\\DEBUG"), "trace line 5\r\n");
    KitRun file = run({"@snap t", "Enter"}, {"-debug", "2", "trace"});
    EXPECT_EQ(snap_row(file.snap("t"), 24), "");
    EXPECT_EQ(machine_read(file.m, "C:\\DEBUG"), "trace line 5\r\n");
    KitRun none = run({"Enter"}, {"trace"});
    EXPECT_FALSE(machine_exists(none.m, "C:\\DEBUG"));
}

TEST(KitKeys, CtrlCAtAPromptEndsWith255) {
    KitRun x = run({"Ctrl-C"}, {"key"});
    EXPECT_EQ(x.r.exit_code, 255);
    KitRun y = run({"F1"}, {"key"});
    // An ordinary function key at the same prompt is returned and the program goes on.
    EXPECT_TRUE(y.says("key -20"));
}

TEST(KitStartRun, OptionsTakenOutAndColourOrMonoScreens) {
    KitRun c = run({"@snap s", "Enter"}, {"-maket", "screen", "-noflick", "extra", "-keyp"});
    ASSERT_EQ(c.r.exit_code, 0) << c.k.failed;
    // The three left are the program's name, "screen" and "extra"; the options among them are gone
    // and the order is kept.
    EXPECT_TRUE(c.says("arguments 3"));
    Snapshot s = c.snap("s");
    EXPECT_EQ(snap_text(s, 3, 2, 5), "| one");
    EXPECT_EQ(snap_attr(s, 3, 2), 0x1f);
    EXPECT_EQ(snap_attr(s, 3, 4), 0x4e);
    EXPECT_EQ(snap_attr(s, 21, 12), 0x4f);
    // Monochrome: by the video mode, or by -mono.
    for (const auto& how : {std::vector<std::string>{"KVR_VIDEO=mono"}, std::vector<std::string>{}}) {
        // The first round passes the video mode in the environment and no option. The second has
        // an empty environment and passes -mono instead, so each way is tried without the other.
        KitRun mono = run({"@snap s", "Enter"}, how.empty() ? std::vector<std::string>{"-mono", "screen"}
                                                             : std::vector<std::string>{"screen"},
                          how);
        ASSERT_EQ(mono.r.exit_code, 0) << mono.k.failed;
        Snapshot ms = mono.snap("s");
        EXPECT_EQ(snap_text(ms, 3, 2, 5), "| one");
        // The border, the text in the box and the message have three different colours in the run
        // above and share one attribute here.
        EXPECT_EQ(snap_attr(ms, 3, 2), 0x70);
        EXPECT_EQ(snap_attr(ms, 3, 4), 0x70);
        EXPECT_EQ(snap_attr(ms, 21, 12), 0x70);
    }
    // -color keeps the colours on a monochrome adapter.
    KitRun forced = run({"@snap s", "Enter"}, {"-color", "screen"}, {"KVR_VIDEO=mono"});
    EXPECT_EQ(snap_attr(forced.snap("s"), 3, 2), 0x1f);
}

TEST(KitStartRun, MissingKitFileIsNoErrorWhileTheProgramsFileHoldsItsObjects) {
    // kittest.wmb has its own message window but no screens or kit messages.
    KitRun x = run({}, {"screen"}, {}, false);
    // 8 is what kittest returns when wk_start fails, and the 30 it prints is the number of the
    // message for a screen file that can't be opened.
    EXPECT_EQ(x.r.exit_code, 8);
    EXPECT_TRUE(x.says("start 30"));
    // A program file that holds them all (the kit's own, under the program's name).
    Machine m = machine_make();
    std::filesystem::create_directories(m.root + "/z");
    std::filesystem::copy_file(bin_dir() + "/wimal.wmb", m.root + "/z/kittest.wmb");
    KeyedRun k;
    // No kit file is installed in this machine, so the open still fails, but wk_start finds the
    // four objects in the file on Z: and returns 0.
    RunResult r = keyed_run(m, {}, "kittest", {"lists"}, "C:\\", {"KVR_DRIVE_Z=" + m.root + "/z"}, &k);
    EXPECT_EQ(r.exit_code, 0) << r.out << k.failed;
    EXPECT_NE(r.out.find("combination"), std::string::npos);
}

}  // namespace
