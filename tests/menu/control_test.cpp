// The control-file screen: a missing or damaged client.ctl leads to it, each
// field's check, the file written, read back, and left alone.
#include <sys/stat.h>

#include <cstdio>
#include <cstring>

#include "tests/menu/menurun.h"

namespace {

using V = std::vector<std::string>;

// The screen's fields: row and column of each, in the form's order.
struct Field { const char* name; int row, col, width; };
// The order is that of the form, not of the record. In client.ctl the line count comes first, then
// CPI, FFEED, LPI and LPI2, so 6615122748 reads as 66, 15, 12, 27, 48, while the screen gives 15,
// 27, 48, 12, 66. The expected lists below follow this table and must change with it.
const Field fields[] = {
    {"CPI", 7, 73, 2}, {"LPI", 9, 73, 2}, {"LPI2", 10, 73, 2}, {"FFEED", 12, 73, 2},
    {"LINES", 14, 73, 2}, {"RDRV", 16, 73, 1}, {"DDRV", 18, 73, 1},
};

// SetUp makes a new machine for a test, but several runs inside one test share it, so a file
// written by one run is there for the next. Snapshots and tones belong to the latest run and have
// to be checked before another is started.
class Control : public MenuRun {
protected:
    // The seven fields as the screen shows them.
    V shown(const Snapshot& s) {
        V v;
        for (const Field& f : fields) v.push_back(snap_text(s, f.row, f.col, f.width));
        return v;
    }
};

// The record the sample PC is expected to hold: tests that write nothing compare the file with it
// directly. The drive fields change only the letters of A: and C:, and the path after them stays.
const char* const SAMPLE = "6615122748A:C:\\TVBKDATA\\COLO\r\n";

// The defaults shown must also be what F10 writes, so the record has blanks for CPI, LPI and LPI2
// but 12 and 66 filled in.
TEST_F(Control, FirstStartWithoutTheFileGoesToTheScreenWithDefaults) {
    ASSERT_EQ(std::remove(machine_path(m, in_menu("CLIENT.CTL")).c_str()), 0);
    // The last four characters of the record follow the display, MONO or COLO, so the same
    // defaults are saved once under either setting.
    for (const char* video : {"colour", "mono"}) {
        RunResult r = run({"@expect 24 0 \"Control file not found - Please create.\"", "@snap missing", "Enter",
                           "@snap defaults", "F10", "@snap main", "Esc"},
                          {}, {std::string("KVR_VIDEO=") + video});
        ASSERT_FALSE(r.signaled) << video << ": " << failed;
        EXPECT_EQ(r.exit_code, 99);
        Snapshot missing = snap("missing");
        EXPECT_EQ(snap_attr(missing, 24, 0), 4);
        EXPECT_EQ(snap_attr(missing, 12, 44), 113);   // "Maintain Control File" under the cursor
        // This tone goes with the missing-file message; a refused field has a different one, 200
        // for 2.
        EXPECT_TRUE(tone(500, 4));
        Snapshot d = snap("defaults");
        EXPECT_EQ(snap_text(d, 0, 20, 40), "MAINTAIN PRINTER CODES/DRIVE DESIGNATORS");
        EXPECT_EQ(snap_text(d, 14, 3, 60), "2) Enter the number of lines per page  (ex. 66 is standard):");
        EXPECT_EQ(shown(d), (V{"  ", "  ", "  ", "12", "66", "A", "C"}));
        EXPECT_EQ(snap_attr(d, 7, 73), 113);   // the form starts on the character size
        // the file read back: no message, the main menu
        Snapshot main = snap("main");
        EXPECT_EQ(snap_text(main, 2, 32, 15), "KVR DATA SYSTEM");
        EXPECT_EQ(snap_row(main, 24), "                                                                          V 3.10");
        EXPECT_EQ(ctl(), std::string("66  12    A:C:\\TVBKDATA\\") + (video[0] == 'm' ? "MONO" : "COLO") + "\r\n")
            << video;
        // F10 has just created the file. Unless it is removed here, the second pass would start
        // with a good record and the missing-file message would not come.
        ASSERT_EQ(std::remove(machine_path(m, in_menu("CLIENT.CTL")).c_str()), 0);
    }
}

// A damaged file does not lose what can be read from it. The corrupt variant keeps its five
// numbers and shows 1 and 2 as drives, and only the writing turns these into A and C. The short
// and empty variants fall back on the same defaults as a missing file.
TEST_F(Control, DamagedFilesGoToTheScreenWithWhatTheyHold) {
    struct Case { const char* variant; V shown; const char* written; };
    const Case cases[] = {
        // drive columns that are not letters are written as A and C
        {"client-corrupt.ctl", {"15", "27", "48", "12", "66", "1", "2"}, SAMPLE},
        {"client-short.ctl", {"  ", "  ", "  ", "12", "66", "A", "C"}, "66  12    A:C:\\TVBKDATA\\COLO\r\n"},
        {"client-empty.ctl", {"  ", "  ", "  ", "12", "66", "A", "C"}, "66  12    A:C:\\TVBKDATA\\COLO\r\n"},
    };
    for (const Case& c : cases) {
        use_variant(c.variant, in_menu("CLIENT.CTL"));
        RunResult r = run({"@expect 24 0 \"Control file corrupted. Please re-create.\"", "Enter", "@snap screen", "F10",
                           "@snap main", "Esc"});
        ASSERT_FALSE(r.signaled) << c.variant << ": " << failed;
        EXPECT_EQ(shown(snap("screen")), c.shown) << c.variant;
        EXPECT_EQ(ctl(), c.written) << c.variant;
        EXPECT_EQ(snap_text(snap("main"), 2, 32, 15), "KVR DATA SYSTEM") << c.variant;
    }
}

// Each field's check, from the sample's file; the written line after F10.
TEST_F(Control, FieldChecks) {
    struct Case {
        const char* name;
        V keys;             // after the screen is up, on the character size
        const char* message;   // on line 25 at the snapshot, "" none
        const char* written;
    };
    // Enter steps through the form from CPI, so Enter*3 stands on FFEED, Enter*4 on LINES, Enter*5
    // on RDRV and Enter*6 on DDRV. A lone digit is stored with a leading zero wherever it was
    // typed: "7 " becomes 07 and " 5" becomes 05. In the "4" case Ctrl-End must clear the old
    // second digit, or 66 would become 46 and not 04. Blanks are accepted for CPI but not for the
    // form feed.
    const Case cases[] = {
        {"lone digit then blank", {"Enter*4", "\"7 \"", "Enter"}, "", "0715122748A:C:\\TVBKDATA\\COLO\r\n"},
        {"blank then digit", {"Enter*4", "\" 5\"", "Enter"}, "", "0515122748A:C:\\TVBKDATA\\COLO\r\n"},
        {"lone digit", {"Enter*4", "\"4\"", "Ctrl-End", "Enter"}, "", "0415122748A:C:\\TVBKDATA\\COLO\r\n"},
        {"blanks", {"\"  \"", "Enter"}, "", "66  122748A:C:\\TVBKDATA\\COLO\r\n"},
        {"digit then letter", {"\"7x\"", "Enter"}, "Invalid code(s) entered.", nullptr},
        {"letter then letter", {"Enter", "\"ab\"", "Enter"}, "Invalid code(s) entered.", nullptr},
        {"lower-case drive", {"Enter*5", "\"b\"", "Enter"}, "", "6615122748B:C:\\TVBKDATA\\COLO\r\n"},
        {"digit for a drive", {"Enter*6", "\"1\"", "Enter"}, "Invalid drive letter.", nullptr},
        {"required form feed", {"Enter*3", "\"  \"", "Enter", "F10"}, "This field is required", nullptr},
    };
    for (const Case& c : cases) {
        // Cases that end with F10 change the file, so the sample record is put back before each
        // one.
        ASSERT_TRUE(machine_write(m, in_menu("CLIENT.CTL"), SAMPLE));
        V script = {"\"M\"", "Enter"};
        script.insert(script.end(), c.keys.begin(), c.keys.end());
        script.push_back("@snap checked");
        // a refused field keeps the cursor and F10: Esc leaves without writing
        script.push_back(c.written ? "F10" : "Esc");
        // The key before this one has left the form for the main menu; this Esc ends the program.
        script.push_back("Esc");
        RunResult r = run(script);
        ASSERT_FALSE(r.signaled) << c.name << ": " << failed;
        Snapshot s = snap("checked");
        EXPECT_EQ(snap_row(s, 24).substr(0, std::strlen(c.message)), c.message) << c.name;
        if (c.message[0] != '\0') {
            EXPECT_EQ(snap_attr(s, 24, 0), 4) << c.name;
            EXPECT_TRUE(tone(200, 2)) << c.name;
        }
        // A null record marks a case whose field is refused, and there the file must still be the
        // one put in place before the run.
        EXPECT_EQ(ctl(), c.written ? c.written : SAMPLE) << c.name;
    }
}

// The cursor goes back to the first column of the refused field, so typing 12 replaces both
// characters of 7x and no key is needed to clear it.
TEST_F(Control, RefusedFieldKeepsTheCursorUntilMended) {
    RunResult r = run({"\"M\"", "Enter", "\"7x\"", "Enter", "@snap refused", "\"12\"", "Enter", "@snap mended", "F10",
                       "Esc"});
    ASSERT_FALSE(r.signaled) << failed;
    Snapshot refused = snap("refused");
    EXPECT_EQ(refused.cursor_row, 7);
    EXPECT_EQ(refused.cursor_col, 73);
    EXPECT_TRUE(refused.cursor_block);
    Snapshot mended = snap("mended");
    EXPECT_EQ(snap_attr(mended, 9, 73), 113);   // on to the next field
    EXPECT_EQ(snap_row(mended, 24), "");
    EXPECT_EQ(ctl(), "6612122748A:C:\\TVBKDATA\\COLO\r\n");
}

// F10 is pressed while still on the last drive field, without Enter, and its value must be taken
// all the same. The lower-case b and d come back as capitals.
TEST_F(Control, WrittenValuesAreReadBackIntoTheScreen) {
    RunResult r = run({"\"M\"", "Enter", "Enter*4", "\"55\"", "Enter", "\"b\"", "Enter", "\"d\"", "F10", "\"M\"", "Enter",
                       "@snap again", "Esc", "Esc"});
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(ctl(), "5515122748B:D:\\TVBKDATA\\COLO\r\n");
    EXPECT_EQ(shown(snap("again")), (V{"15", "27", "48", "12", "55", "B", "D"}));
}

TEST_F(Control, EscAndAltF10LeaveTheFileAsItWas) {
    // Esc needs a second Esc to end the main menu, while Alt-F10 ends the program from the form
    // itself after its question. Neither pass writes, so both can use the same file.
    for (const V& leave : {V{"Esc", "Esc"}, V{"Alt-F10", "\"y\"", "Enter"}}) {
        V script = {"\"M\"", "Enter", "Enter*4", "\"55\""};
        script.insert(script.end(), leave.begin(), leave.end());
        RunResult r = run(script);
        ASSERT_FALSE(r.signaled) << leave[0] << ": " << failed;
        EXPECT_EQ(r.exit_code, 99);
        EXPECT_EQ(ctl(), SAMPLE) << leave[0];
    }
}

TEST_F(Control, OpticalStartWritesTheDriveRootAndTheMenuThenRefusesDeleting) {
    RunResult r = run({"\"M\"", "Enter", "F10", "Home", "Down*3", "Enter",
                       "@expect 24 0 \"Files can not be deleted from optical disk. Press any key.\"", "Enter", "Esc"},
                      {"o"});
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(ctl(), "6615122748A:C:\\         COLO\r\n");
}

TEST_F(Control, AFileThatCannotBeRecreatedIsReported) {
    // Taking away the write permission makes the rewrite fail while the old record can still be
    // read, which the main menu needs afterwards.
    ASSERT_EQ(chmod(machine_path(m, in_menu("CLIENT.CTL")).c_str(), 0444), 0);
    RunResult r = run({"\"M\"", "Enter", "Enter*4", "\"55\"", "F10", "@expect 24 0 \"Error recreating client.ctl \"",
                       "@snap failed", "Enter", "@snap main", "Esc"});
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(snap_attr(snap("failed"), 24, 0), 4);
    EXPECT_EQ(snap_text(snap("main"), 2, 32, 15), "KVR DATA SYSTEM");
    EXPECT_EQ(ctl(), SAMPLE);
}

}  // namespace
