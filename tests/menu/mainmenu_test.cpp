// The main menu: its screen and ways out, the free-space line, the kinds of
// data behind the choices that need one and the screens they open, and the
// loader.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <regex>

#include "tests/menu/menurun.h"

namespace fs = std::filesystem;

namespace {

using V = std::vector<std::string>;

// The first line of the error log and the second.
std::pair<std::string, std::string> log_lines(const std::string& log) {
    // Splits at the first CR LF only. The second part keeps the rest of the log to its end,
    // further lines included; a log without a line end comes back whole with an empty second part.
    size_t a = log.find("\r\n");
    if (a == std::string::npos) return {log, ""};
    return {log.substr(0, a), log.substr(a + 2)};
}

// Several tests start the program more than once. The files stay as the earlier run left them
// unless the machine is made again, while snapshots and tones are replaced by each run.
class MainMenu : public MenuRun {
protected:
    // Removes the files of a folder of C: whose names end in `ext`.
    void remove_files(const std::string& dir, const std::string& ext) {
        // The walk does not go into subfolders, so clearing C:\TVBKDATA leaves C:\TVBKDATA\ARB as
        // it was. The extension is compared with its dot and in exact case.
        for (const auto& e : fs::directory_iterator(machine_path(m, dir)))
            if (e.path().extension() == ext) fs::remove(e.path());
    }
    void expect_fatal(const Snapshot& s, const std::string& routine) {
        EXPECT_EQ(snap_text(s, 19, 2, 43), "The KVR Menu System has run into a problem.");
        EXPECT_EQ(snap_text(s, 21, 2, 22), "Brenmor representative");
        EXPECT_EQ(snap_text(s, 22, 10, 60), routine + std::string(60 - routine.size(), ' '));
        EXPECT_EQ(snap_attr(s, 22, 2), 4);
        EXPECT_EQ(snap_attr(s, 22, 78), 4);
    }
};

TEST_F(MainMenu, FirstScreenAndEscQuitsWithoutAQuestion) {
    RunResult r = run({"@snap main", "Esc"});
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 99);
    Snapshot s = snap("main");
    EXPECT_EQ(snap_text(s, 0, 35, 9), "QUANDELOR");
    EXPECT_EQ(snap_text(s, 2, 32, 15), "KVR DATA SYSTEM");
    EXPECT_EQ(snap_text(s, 6, 1, 1), "╔");
    EXPECT_EQ(snap_text(s, 21, 78, 1), "╝");
    // Listed row by row, left column before right, which is the order the loop below turns into
    // screen positions.
    const char* const choices[] = {" Run Applications",          " Load Floppy to Hard Disk",
                                   " Available Data Disk Space",  " View Market Names and Codes",
                                   " List of Data Files on Disk", " Maintain Control File",
                                   " Delete Data From Hard Disk", " Exit"};
    for (int i = 0; i < 8; ++i) {
        std::string text = choices[i];
        // Two choices share a row and the rows are two apart: number 5, Maintain Control File,
        // falls on row 8 + 2 * 2 = 12, in the right column at 43.
        EXPECT_EQ(snap_text(s, 8 + 2 * (i / 2), i % 2 ? 43 : 5, static_cast<int>(text.size())), text) << i;
    }
    EXPECT_EQ(snap_attr(s, 8, 5), 113);    // the cursor on "Run Applications"
    // The text of the choice ends at column 21, so column 36 shows that the bar fills the whole
    // field and not just the words.
    EXPECT_EQ(snap_attr(s, 8, 36), 113);
    EXPECT_EQ(snap_attr(s, 8, 43), 0x17);
    EXPECT_EQ(snap_text(s, 19, 24, 43), "Choose with the arrow keys, then press F10.");
    EXPECT_EQ(snap_text(s, 22, 1, 13), "[F10] Process");
    EXPECT_EQ(snap_text(s, 22, 32, 13), "[Esc] Back Up");
    EXPECT_EQ(snap_text(s, 22, 65, 14), "[Alt-F10] Quit");
    EXPECT_EQ(snap_text(s, 24, 74, 6), "V 3.10");
    // The highlighted bar marks the place in the menu, so the hardware cursor has to stay hidden.
    EXPECT_FALSE(s.cursor_visible);
    EXPECT_FALSE(tone(500, 4));
    EXPECT_EQ(elog(), "");
}

// Esc must answer the question with no and leave the menu usable, which the second Alt-F10 proves
// by asking again. The other way out, the Exit choice, is reached with End and asks nothing, yet
// gives the same exit code.
TEST_F(MainMenu, AltF10AsksAndExitEndsToo) {
    RunResult r = run({"Alt-F10", "@expect 24 0 \"Alt_F10:\"", "Esc", "@snap still", "Alt-F10", "\"y\"", "Enter"});
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 99);
    // The tone and the snapshot are of the first run and have to be checked before the second one
    // replaces them.
    EXPECT_TRUE(tone(500, 4));
    EXPECT_EQ(snap_text(snap("still"), 2, 32, 15), "KVR DATA SYSTEM");

    r = run({"End", "@snap exit", "Enter"});
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 99);
    EXPECT_EQ(snap_attr(snap("exit"), 14, 44), 113);
}

TEST_F(MainMenu, FreeSpaceLineStaysUnderTheMenuUntilTheNextChoice) {
    // The simulated full disk fixes the figures at zero, so the line can be compared as exact
    // text. The second Enter asks for the space again from the same choice; the Down after it goes
    // on to the list of data files, whose pop-up must wipe the line.
    RunResult r = run({"Down", "Enter", "@snap space", "Enter", "@snap again", "Down", "Enter", "@snap pick", "Esc",
                       "@snap back", "Esc"},
                      {}, {"KVR_DISKFULL=C:"});
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 99);
    const std::string line = " 0 bytes free     0.0 percent disk free";
    for (const char* name : {"space", "again"}) {
        Snapshot s = snap(name);
        // The line is 39 characters long and is padded to 50, so leftovers of an earlier, longer
        // text to its right would be noticed.
        EXPECT_EQ(snap_text(s, 20, 3, 50), line + std::string(50 - line.size(), ' ')) << name;
        EXPECT_EQ(snap_attr(s, 20, 4), 31) << name;
        EXPECT_EQ(snap_text(s, 19, 24, 43), std::string(43, ' ')) << name;   // the notice went
        EXPECT_EQ(snap_attr(s, 10, 5), 113) << name;                          // the cursor stays
        // These four cells hold the WAIT sign while the program works; blanks mean it has been
        // taken away.
        EXPECT_EQ(snap_text(s, 0, 74, 4), "    ") << name;
    }
    EXPECT_EQ(snap_text(snap("pick"), 20, 3, 50), std::string(50, ' '));
    Snapshot back = snap("back");
    EXPECT_EQ(snap_attr(back, 12, 5), 113);   // the last choice keeps the cursor
    EXPECT_EQ(snap_text(back, 19, 24, 43), std::string(43, ' '));   // the notice comes once
    EXPECT_EQ(snap_text(back, 20, 3, 50), std::string(50, ' '));
}

// The real figures depend on the disk the test runs on, so only their form and limits can be
// checked.
TEST_F(MainMenu, FreeSpaceOfTheDataDrive) {
    RunResult r = run({"Down", "Enter", "@snap space", "Esc"});
    ASSERT_FALSE(r.signaled) << failed;
    std::string text = snap_text(snap("space"), 20, 3);
    std::smatch got;
    // The whole rest of the row has to match, with the frame's right side and the blank after it.
    // The percentage is a whole number of up to three digits, padded with blanks on the left and
    // always followed by .0.
    ASSERT_TRUE(std::regex_match(text, got, std::regex(R"( (\d+) bytes free    ([ \d]{2}\d)\.0 percent disk free +║ )")))
        << text;
    // A byte count can be larger than an int holds, hence the wider conversion; the one for the
    // percentage skips the leading blanks by itself.
    EXPECT_GT(std::stoll(got[1]), 0);
    EXPECT_LE(std::stoi(got[2]), 100);
}

// The full disk is named as C: and the record says c:, so a zero here shows that the letter's case
// makes no difference in finding the data drive.
TEST_F(MainMenu, FreeSpaceOfADataDriveWrittenInLowerCase) {
    ASSERT_TRUE(machine_write(m, in_menu("CLIENT.CTL"), "6615122748a:c:\\TVBKDATA\\COLO\r\n"));
    RunResult r = run({"Down", "Enter", "@snap space", "Esc"}, {}, {"KVR_DISKFULL=C:"});
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(snap_text(snap("space"), 20, 3, 39), " 0 bytes free     0.0 percent disk free");
}

// Which kinds of data the pop-up offers, from the files found.
TEST_F(MainMenu, PopUpOffersTheKindsFound) {
    struct Case {
        const char* name;
        V add;             // empty files: only their names count
        V offered;         // the pop-up's fields shown (KVR always)
    };
    // The character just before .ARB decides the radio service: ATL89AF.ARB counts as Birch,
    // ATL89A1.ARB and ATL89AW.ARB as ARB, and G and T together give both. Each case adds at least
    // one kind to KVR, because with a single kind the pop-up would not open.
    const Case cases[] = {
        {"signal-trace", {"C:\\KVRSGT\\P1.SGT"}, {"KVR TV", "SIGNAL-TRACE"}},
        {"birch", {"C:\\WDTDATA\\ATL89AF.ARB"}, {"KVR TV", "BIRCH RADIO"}},
        {"arb radio", {"C:\\WDTDATA\\ATL89A1.ARB", "C:\\WDTDATA\\ATL89AW.ARB"}, {"KVR TV", "ARB RADIO"}},
        {"both radio", {"C:\\WDTDATA\\ATL89AG.ARB", "C:\\WDTDATA\\ATL89AT.ARB"}, {"KVR TV", "BIRCH RADIO", "ARB RADIO"}},
        {"qualitative", {"C:\\WDTDATA\\ATL89A.CTR"}, {"KVR TV", "BIRCH QUALITATIVE"}},
    };
    const char* const rows[] = {"KVR TV", "ARB TV", "SIGNAL-TRACE", "BIRCH RADIO", "BIRCH QUALITATIVE", "ARB RADIO"};
    for (const Case& c : cases) {
        // A new machine for each case, or the files added for one would still be offered in the
        // next.
        m = machine_make(true);
        // Without these two sorts of files ARB TV is no longer offered, which leaves KVR TV as the
        // only kind before the case adds its own.
        remove_files("C:\\TVBKDATA\\ARB", ".adi");
        remove_files("C:\\TVBKDATA\\ARB", ".tsa");
        for (const std::string& f : c.add) ASSERT_TRUE(machine_write(m, f, ""));
        RunResult r = run({"Down*2", "Enter", "@snap pick", "Esc", "Esc"});
        ASSERT_FALSE(r.signaled) << c.name << ": " << failed;
        Snapshot s = snap("pick");
        EXPECT_EQ(snap_text(s, 7, 35, 1), "╔") << c.name;
        for (int i = 0; i < 6; ++i) {
            bool shown = std::find(c.offered.begin(), c.offered.end(), rows[i]) != c.offered.end();
            // A kind that is not offered leaves its row blank and the others do not move up: BIRCH
            // QUALITATIVE is on row 11 + 4 = 15 whatever stands above it.
            std::string want = shown ? rows[i] : std::string(std::strlen(rows[i]), ' ');
            EXPECT_EQ(snap_text(s, 11 + i, 39, static_cast<int>(want.size())), want) << c.name << " " << rows[i];
        }
    }
}

// The Down in the pop-up picks the second kind, ARB television, so a screen that ignored the pick
// and opened the first would show the wrong title.
TEST_F(MainMenu, EachChoiceHasItsPopUpAndOpensTheChosenKind) {
    struct Case {
        const char* keys;
        int arrow_row, arrow_col;
        const char* arrow;
        int frame_col;
        int title_row, title_col;
        const char* title;
    };
    // The pop-up opens beside the column of its choice: to the right, at 35, for the left column,
    // and to the left, at 11, for the right one. The arrow lies between the two and points at the
    // choice.
    const Case cases[] = {
        {"Down*2", 12, 33, "<─", 35, 1, 32, "ARB DATA FILES"},
        {"Right Down", 10, 40, "─>", 11, 1, 12, " ARB TELEVISION DATA:   MARKET NAMES AND CODES DISPLAY"},
        {"Down*3", 14, 33, "<─", 35, 0, 25, "DELETING ARB DATA FROM HARD DISK"},
    };
    for (const Case& c : cases) {
        m = machine_make(true);
        RunResult r = run({c.keys, "Enter", "@snap pick", "Down", "Enter", "@snap screen", "Esc", "@snap back", "Esc"});
        ASSERT_FALSE(r.signaled) << c.title << ": " << failed;
        EXPECT_EQ(r.exit_code, 99) << c.title;
        Snapshot pick = snap("pick");
        EXPECT_EQ(snap_text(pick, c.arrow_row, c.arrow_col, 2), c.arrow) << c.title;
        EXPECT_EQ(snap_text(pick, 7, c.frame_col, 1), "╔") << c.title;
        EXPECT_EQ(snap_text(pick, 9, c.frame_col + 4, 20), " SELECT TYPE OF DATA") << c.title;
        EXPECT_EQ(snap_text(snap("screen"), c.title_row, c.title_col, static_cast<int>(std::strlen(c.title))), c.title);
        EXPECT_EQ(snap_text(snap("back"), 2, 32, 15), "KVR DATA SYSTEM") << c.title;
        EXPECT_EQ(elog(), "") << c.title;
    }
}

// After Esc the bar is still on the same choice, so Enter alone opens the pop-up again. Alt-F10
// then quits from inside it without going back to the menu first.
TEST_F(MainMenu, PopUpEscBacksUpAndAltF10Quits) {
    RunResult r = run({"Down*2", "Enter", "Esc", "@snap back", "Enter", "Alt-F10", "\"y\"", "Enter"});
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 99);
    Snapshot back = snap("back");
    EXPECT_EQ(snap_text(back, 7, 35, 1), " ");
    EXPECT_EQ(snap_attr(back, 12, 5), 113);
    EXPECT_EQ(elog(), "");
}

// Removes the data step by step: first until KVR is the only kind, known just by its .tot files,
// and then until nothing is left. The pop-up is skipped in the first state, and the three choices
// that need data refuse in the second.
TEST_F(MainMenu, OneKindGoesStraightToItsScreenAndNoneSaysSo) {
    remove_files("C:\\TVBKDATA\\ARB", ".adi");
    remove_files("C:\\TVBKDATA\\ARB", ".tsa");
    remove_files("C:\\TVBKDATA", ".zrx");   // the station totals alone still count
    // With 5 before .ARB the file belongs to neither radio service, so it must not add a second
    // kind and bring the pop-up back.
    ASSERT_TRUE(machine_write(m, "C:\\WDTDATA\\ATL89A5.ARB", ""));   // neither service
    RunResult r = run({"Down*2", "Enter", "@snap list", "Esc", "Esc"});
    ASSERT_FALSE(r.signaled) << failed;
    Snapshot s = snap("list");
    EXPECT_EQ(snap_text(s, 1, 32, 14), "KVR DATA FILES");
    // The kind was recognised by the station totals, but the list has no entry for them, so the
    // screen opens empty.
    EXPECT_EQ(snap_text(s, 6, 3, 9), "No files!");
    EXPECT_EQ(snap_text(s, 7, 35, 1), " ");   // no pop-up

    remove_files("C:\\TVBKDATA", ".tot");
    // The keys visit the three choices in one run: the data files on row 12, then up and right to
    // the market names on row 10, then left and down to deleting on row 14. Each has its own
    // wording of the refusal, and Enter must clear it before the next key counts.
    r = run({"Down*2", "Enter", "@expect 24 0 \"There are no files to view.  Press any key.\"", "Enter", "Up", "Right",
             "Enter", "@expect 24 0 \"There are no names or codes to view.  Press any key.\"", "Enter", "Left",
             "Down*2", "Enter", "@expect 24 0 \"There are no files to delete.  Press any key.\"", "@snap none", "Enter",
             "@snap after", "Esc"});
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 99);
    EXPECT_EQ(snap_attr(snap("none"), 24, 0), 4);
    EXPECT_TRUE(tone(200, 2));
    Snapshot after = snap("after");
    EXPECT_EQ(snap_row(after, 24), "                                                                          V 3.10");
    EXPECT_EQ(snap_attr(after, 14, 5), 113);
}

TEST_F(MainMenu, OpticalLayoutRefusesDeletingAndLooksInTheCurrentDirectory) {
    use_variant("client-optical.ctl", in_menu("CLIENT.CTL"));
    RunResult r = run({"Down*3", "Enter",
                       "@expect 24 0 \"Files can not be deleted from optical disk. Press any key.\"", "Enter",
                       "Up", "Enter", "@expect 24 0 \"There are no files to view.  Press any key.\"", "Enter", "Esc"});
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 99);

    // the kinds are found in the current directory, the books are looked for
    // in the data path, the drive's root
    ASSERT_TRUE(machine_write(m, in_menu("ATL8911.ZRX"), ""));
    r = run({"Down*2", "Enter", "@expect 1 32 \"KVR DATA FILES\"",
             "@expect 24 0 \"No files found - Press any key to continue.\"", "Enter", "@snap back", "Esc"});
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(snap_text(snap("back"), 2, 32, 15), "KVR DATA SYSTEM");
}

TEST_F(MainMenu, LoaderRunsAndTheMenuComesBackUnlessItEndsWith99) {
    ASSERT_TRUE(machine_install_stub(m, in_menu("YX02")));
    // One outcome for each start of the loader, in order. Success, another exit code and death by
    // a signal all bring the menu back; only 99 ends it.
    ASSERT_TRUE(stub_plan(m, MENU_DIR, {"exit=0", "exit=33", "signal=9", "exit=99"}));
    // There is no Esc at the end: the fourth start returns 99, and that must end the menu by
    // itself. The snapshot named again is taken after the third start, the one killed by a signal.
    RunResult r = run({"Right", "Enter", "@snap back", "Enter", "Enter", "@snap again", "Enter"});
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 99);
    std::vector<StubRun> runs = stub_log(m, MENU_DIR);
    ASSERT_EQ(runs.size(), 4u);
    for (const StubRun& s : runs) {
        EXPECT_EQ(s.prog, "yx02");
        EXPECT_EQ(s.args, "");
        // The path is resolved before comparing, since the folder of the test machine may be
        // reached through a symbolic link.
        EXPECT_EQ(s.cwd, fs::canonical(machine_path(m, MENU_DIR)).string());
    }
    for (const char* name : {"back", "again"}) {
        Snapshot s = snap(name);
        EXPECT_EQ(snap_text(s, 2, 32, 15), "KVR DATA SYSTEM") << name;
        EXPECT_EQ(snap_attr(s, 8, 43), 113) << name;
    }
}

TEST_F(MainMenu, MissingLoaderIsReportedAndTheMenuComesBack) {
    // no yx02 in the current directory nor along the DOS PATH; the driver's
    // settings come from the current directory
    ASSERT_TRUE(machine_install(m, bin_dir() + "/QEL.DRV", in_menu("QEL.DRV")));
    // The search path is set to a folder without the loader, so the start fails with code 2, which
    // in DOS means file not found.
    RunResult r = run({"Right", "Enter", "@expect 24 0 \"Error loading YX02, rc = 2.  Press any key.\"", "@snap missing",
                       "Enter", "@snap back", "Esc"},
                      {}, {"KVR_PATH=C:\\KVRSPOT"});
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 99);
    EXPECT_EQ(snap_attr(snap("missing"), 24, 0), 4);
    Snapshot back = snap("back");
    EXPECT_EQ(snap_row(back, 24), "                                                                          V 3.10");
    EXPECT_EQ(snap_attr(back, 8, 43), 113);
}

TEST_F(MainMenu, WithoutMemoryAtStartTheMenuEndsWith255) {
    RunResult r = run({"Esc"}, {}, {"KVR_MEMORY=0"});
    ASSERT_FALSE(r.signaled) << failed;
    // An exit status holds eight bits, so a return of -1 arrives as 255; the log's second line
    // ends with the -1 itself.
    EXPECT_EQ(r.exit_code, 255);
    auto [first, second] = log_lines(elog());
    EXPECT_EQ(first, "Error obtaining memory in yxinit(). ");
    EXPECT_EQ(second.substr(second.size() - 3), " -1");
}

}  // namespace
