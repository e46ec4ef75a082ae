// Television books restored from their backup diskette sets: both pairs of a
// set across two diskettes, the ARB books, and every way a diskette can be
// wrong, missing, unknown, or the disk full.
#include "tests/yx02/loadrun.h"

namespace {

using V = std::vector<std::string>;

// The book's two pairs: .dnm goes with .zrx and .snm with .tot. The tests use these names both to
// clear the installed copies and to check what a run leaves.
const char* const nov_files[] = {"105nov89.dnm", "105nov89.zrx", "105nov89.snm", "105nov89.tot"};

class Restore : public LoadRun {
protected:
    void expect_installed(const char* dir, const char* const* names, int n, const std::string& why) {
        for (int i = 0; i < n; ++i) {
            std::string dos = std::string("C:\\") + dir + "\\" + names[i];
            std::string rel = std::string("c/") + dir + "/" + names[i];
            // The sample is read by host path, so the DOS form is turned into lower case with
            // forward slashes: tvbkdata\arb and 212may89.anm give c/tvbkdata/arb/212may89.anm.
            for (char& c : rel) c = c == '\\' ? '/' : static_cast<char>(tolower(c));
            std::string want = sample(rel);
            // An empty sample would let an empty or unread target file count as equal, so it ends
            // the check first.
            ASSERT_FALSE(want.empty()) << rel;
            // Comparing to a bool keeps the bytes of a whole book out of the failure message.
            EXPECT_EQ(machine_read(m, dos) == want, true) << why << ": " << names[i];
            EXPECT_TRUE(read_only(dos)) << why << ": " << names[i];
        }
    }
    // A work file is recognised by a $ anywhere in its name. The folder must exist, because
    // listing a missing one throws.
    void expect_no_work_files(const std::string& dir, const std::string& why) {
        for (const std::string& f : files_in(dir)) EXPECT_EQ(f.find('$'), std::string::npos) << why << ": " << f;
    }
};

}  // namespace

TEST_F(Restore, BothPairsOfABookAcrossTwoDiskettesAreInstalledReadOnly) {
    // The installed copies go first, so the files found at the end can only come from the
    // diskettes.
    for (const char* f : nov_files) {
        std::string p = std::string("C:\\TVBKDATA\\") + f;
        std::filesystem::remove(machine_path(m, p));
    }
    // An averages file of the same book, planted to show that the restore deletes it: it must be
    // gone after the run.
    ASSERT_TRUE(machine_write(m, "C:\\TVBKDATA\\105NOV89.DPG", "old averages"));
    // Each snapshot is taken before the next diskette goes in, so "first" holds the prompt for #1
    // and "second" the prompt for #2 with the heading of the pair still being restored.
    RunResult r = load({"@snap first", disk("105nov89", 1), "Enter", "@snap second", disk("105nov89", 2), "Enter",
                        "@snap done", "F10"});
    // Checked ahead of the rest, since a run killed by a signal has no exit code of its own to
    // compare.
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 33);
    Snapshot first = snap("first");
    EXPECT_EQ(snap_text(first, 1, 32, 16), "LOAD FLOPPY DATA");
    EXPECT_EQ(snap_text(first, 4, 7, 55), " Insert diskette #1 and close drive door. Then press   ");
    Snapshot second = snap("second");
    EXPECT_EQ(snap_text(second, 4, 7, 20), " Insert diskette #2 ");
    EXPECT_EQ(snap_text(second, 12, 52, 14), "Station Totals");   // the market-area pair fits diskette 1
    EXPECT_EQ(snap_text(second, 14, 52, 3), "105");
    EXPECT_EQ(snap_text(second, 16, 52, 6), "NOV 89");
    EXPECT_EQ(snap_text(snap("done"), 4, 7, 39), " Finished current restore. Press F9 to ");
    expect_installed("tvbkdata", nov_files, 4, "restored");
    EXPECT_FALSE(machine_exists(m, "C:\\TVBKDATA\\105NOV89.DPG"));
    expect_no_work_files("C:\\TVBKDATA", "restored");
    EXPECT_EQ(elog(), "");
}

TEST_F(Restore, ArbBooksGoIntoTheirDirectory) {
    const char* const files[] = {"212may89.anm", "212may89.adi", "212may89.tnm", "212may89.tsa"};
    for (const char* f : files) std::filesystem::remove(machine_path(m, std::string("C:\\TVBKDATA\\ARB\\") + f));
    // Esc comes after the last diskette here, when the set is complete, so the run still ends with
    // 33 and keeps its files. Esc between diskettes ends with 0 and removes them.
    RunResult r = load({disk("212may89", 1), "Enter", "@snap second", disk("212may89", 2), "Enter", "Esc"});
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 33);
    expect_installed("tvbkdata\\arb", files, 4, "arb");
    expect_no_work_files("C:\\TVBKDATA\\ARB", "arb");
}

// Refused diskettes are asked for again; the set then goes on as if they had
// never been in the drive.
TEST_F(Restore, WrongMissingAndUnknownDiskettesAreAskedForAgain) {
    // The refusals in order: empty drive, unrecognised diskette, #2 while #1 is wanted, then, with
    // #1 accepted, a radio diskette that only brings the prompt for #2 back, a second diskette
    // that calls itself #3, and a #2 of another book. The last has the right number, so the number
    // alone does not get a diskette accepted.
    RunResult r = load({"Enter", "@snap notready", disk("unknown"), "Enter",
                        "@expect 24 0 \"This diskette does not contain recognizable data\"", "@snap unknown", "Enter",
                        disk("105nov89", 2), "Enter", "@expect 24 0 \"Diskette #2 was inserted instead of #1\"",
                        "Enter", disk("105nov89", 1), "Enter", disk("birch-027sp89"), "Enter",
                        "@expect 4 7 \" Insert diskette #2\"", disk("105nov89-wrong", 2), "Enter",
                        "@expect 24 0 \"Diskette #3 was inserted instead of #2\"", "Enter", disk("217feb89", 2),
                        "Enter", "@expect 24 0 \"Wrong diskette #2 inserted.\"", "Enter", disk("105nov89", 2), "Enter",
                        "@snap done", "F10"});
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 33);
    Snapshot nr = snap("notready");
    EXPECT_EQ(snap_text(nr, 4, 7, 63), " Please ensure diskette is inserted properly and drive door is ");
    Snapshot unknown = snap("unknown");
    EXPECT_EQ(snap_attr(unknown, 24, 0), 4);
    EXPECT_EQ(snap_text(unknown, 17, 40, 28), "  Press any key to continue ");
    EXPECT_EQ(snap_text(snap("done"), 4, 7, 26), " Finished current restore.");
    expect_installed("tvbkdata", nov_files, 4, "after the refusals");
}

// A load that cannot finish removes what it began; the books installed before
// stay as they were.
TEST_F(Restore, AFullDiskOrEscHalfWayLeavesTheInstalledBooks) {
    // Both messages wait for a key, hence an Enter after each. The runs of this test share one
    // machine, so each starts from what the run before left.
    RunResult r = load({disk("105nov89", 1), "Enter", "@expect 24 0 \"Disk full - processing cannot continue\"", "Enter",
                        "@expect 24 0 \"Load not finished - the files it had begun were removed.\"", "Enter"},
                       {"KVR_DISKFULL=C:"});
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 0);
    expect_installed("tvbkdata", nov_files, 4, "disk full");
    expect_no_work_files("C:\\TVBKDATA", "disk full");

    // Diskette 1 has been read in full by now, so there are begun files to take back, unlike with
    // Esc at the first prompt.
    r = load({disk("105nov89", 1), "Enter", "@snap second", "Esc",
              "@expect 24 0 \"Load not finished - the files it had begun were removed.\"", "Enter"});
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 0);
    expect_installed("tvbkdata", nov_files, 4, "esc");
    expect_no_work_files("C:\\TVBKDATA", "esc");

    // Esc at the first prompt: nothing begun, nothing said
    r = load({"Esc"});
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 0);
    // Alt-F10 confirmed ends with 99
    r = load({disk("105nov89", 1), "Enter", "Alt-F10", "\"y\"", "Enter",
              "@expect 24 0 \"Load not finished - the files it had begun were removed.\"", "Enter"});
    ASSERT_FALSE(r.signaled) << failed;
    // The files are taken back as after Esc, but the exit code is 99 instead of 0, which tells the
    // two ways of stopping apart.
    EXPECT_EQ(r.exit_code, 99);
    expect_installed("tvbkdata", nov_files, 4, "alt-f10");
}

TEST_F(Restore, WithoutClientCtlTheLoaderEndsWith33) {
    // The file is looked for before any diskette is asked for: the script expects the message
    // without a key pressed first.
    std::filesystem::remove(machine_path(m, in_menu("CLIENT.CTL")));
    RunResult r = load({"@expect 24 0 \"Client control file not found - routine aborted.\"", "Enter"});
    ASSERT_FALSE(r.signaled) << failed;
    // A finished load ends with 33 too, so it is the message expected in the script that
    // identifies this case.
    EXPECT_EQ(r.exit_code, 33);
}
