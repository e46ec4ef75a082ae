// The radio data files: the surveys of each service with their book status,
// the qualitative files, a damaged control file and an odd letter; the
// deletion of a survey (its .ARB and .RTG only), of qualitative files (all
// their companions but a survey's own), a file that stays, and the last
// survey of a kind.
#include "tests/menu/datarun.h"

namespace {

// Builds the expected text of a list row with shown() and reads the actual one with line(). Both
// must come out 76 characters wide, because the tests compare whole rows, trailing blanks
// included.
class RadioFiles : public DataRun {
protected:
    // The widths are the column offsets of the list: with the row starting at screen column 2, the
    // survey falls at 2 + 35 = 37, the geography at 58, right under its heading, and the status at
    // 65.
    static std::string shown(const std::string& market, const std::string& survey, const std::string& geo,
                             const std::string& status) {
        return pad(pad(" " + market, 35) + pad(survey, 21) + pad(geo, 7) + status, 76);
    }
    std::string line(const Snapshot& s, int i) { return row(s, 6 + 2 * i, 2, 76); }
    static std::string in_wdt(const std::string& name) { return "C:\\WDTDATA\\" + name; }
};

TEST_F(RadioFiles, EachServiceListsItsSurveysByMarket) {
    // F5 switches from one list straight to another; only the first Esc goes back to the main
    // menu, and the second ends the program with exit code 99.
    RunResult r = run({TO_FILES, "Enter", pick(PICK_BIRCH), "@snap birch", "F5", pick(PICK_ARBRAD), "@snap arb", "F5",
                       pick(PICK_B_QUAL), "@snap qual", "Esc", "@snap main", "Esc"});
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 99);
    Snapshot birch = snap("birch");
    EXPECT_EQ(snap_text(birch, 0, 28, 22), "BIRCH RADIO DATA FILES");
    EXPECT_EQ(snap_text(birch, 4, 3, 6), "MARKET");
    EXPECT_EQ(snap_text(birch, 4, 58, 22), "GEOGRAPHY  BOOK STATUS");
    EXPECT_EQ(line(birch, 0), shown("ATLANTA", "WINTER 1989", "Metro", "Current Book"));
    // Same market, survey and geography as the row above: only the letter at the end of the file
    // name, F or G, tells the current book from the 2-book average.
    EXPECT_EQ(line(birch, 1), shown("ATLANTA", "WINTER 1989", "Metro", "2-book Avg."));
    EXPECT_EQ(line(birch, 2), shown("BOSTON", "SPRING 1989", "Metro", "Current Book"));
    EXPECT_EQ(line(birch, 3), shown("RALEIGH-DURHAM", "FALL 1988", "Metro", "Current Book"));
    // A blank row after the last expected one proves that the list ends there.
    EXPECT_EQ(line(birch, 4), std::string(76, ' '));
    // 113 is 0x71, the cursor bar, which starts on the first row.
    EXPECT_EQ(snap_attr(birch, 6, 2), 113);
    EXPECT_EQ(snap_text(birch, 23, 21, 15), "[F5] Other Data");
    Snapshot arb = snap("arb");
    // The two leading blanks fill the title to the same 22 characters as the BIRCH one.
    EXPECT_EQ(snap_text(arb, 0, 28, 22), "  ARB RADIO DATA FILES");
    // the survey whose letter is 5 belongs to neither service
    EXPECT_EQ(line(arb, 0), shown("ATLANTA", "WINTER 1989", "ADI", "Current Book"));
    EXPECT_EQ(line(arb, 1), shown("ATLANTA", "WINTER 1989", "Metro", "Current Book"));
    EXPECT_EQ(line(arb, 2), shown("CHARLOTTE", "SUMMER 1989", "Metro", "2-book Avg."));
    EXPECT_EQ(line(arb, 3), std::string(76, ' '));
    Snapshot qual = snap("qual");
    EXPECT_EQ(snap_text(qual, 0, 28, 23), "BIRCH QUALITATIVE FILES");
    EXPECT_EQ(line(qual, 0), shown("ATLANTA", "WINTER 1989", "Metro", "Current Book"));
    EXPECT_EQ(line(qual, 1), shown("BOSTON", "SPRING 1989", "Metro", "Current Book"));
    EXPECT_EQ(line(qual, 2), std::string(76, ' '));
    EXPECT_EQ(snap_text(snap("main"), 2, 32, 15), "KVR DATA SYSTEM");
    EXPECT_EQ(elog(), "");
}

TEST_F(RadioFiles, ADamagedControlFileIsReportedAndAnOddLetterHasNoStatus) {
    use_variant("radio/099wi89f.arb", in_wdt("099WI89F.ARB"));
    use_variant("radio/099wi89f.rtg", in_wdt("099WI89F.RTG"));
    use_variant("radio/099wi89k.ctr", in_wdt("099WI89K.CTR"));
    RunResult r = run({TO_FILES, "Enter", pick(PICK_BIRCH),
                       "@expect 24 0 \"099WI89F.ARB cannot be read and is not listed. Press any key.\"", "Enter",
                       "@snap birch", "F5", pick(PICK_B_QUAL), "@snap qual", "Esc", "Esc"});
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 99);
    EXPECT_EQ(line(snap("birch"), 3), shown("RALEIGH-DURHAM", "FALL 1988", "Metro", "Current Book"));
    EXPECT_EQ(line(snap("birch"), 4), std::string(76, ' '));
    EXPECT_EQ(line(snap("qual"), 2), shown("PEORIA", "WINTER 1989", "Metro", ""));
    // Only the first 41 characters, the length of this message, are compared, so whatever the log
    // holds after them does not matter.
    EXPECT_EQ(elog().substr(0, 41), "LD_RADIO(): Error finding string in file.");

    // nothing left to list of the kind: said so, and back to the main menu
    for (const char* f : {"013WI89F.ARB", "013WI89G.ARB", "047SP89F.ARB", "072FA88F.ARB"}) remove(in_wdt(f));
    // The damaged 099WI89F.ARB is still there from the first run, so the first Enter answers its
    // message and the second one the "No files found" message.
    r = run({TO_FILES, "Enter", pick(PICK_BIRCH), "Enter",
             "@expect 24 0 \"No files found - Press any key to continue.\"", "Enter", "@snap main", "Esc"});
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(snap_text(snap("main"), 2, 32, 15), "KVR DATA SYSTEM");
}

TEST_F(RadioFiles, DeletingASurveyTakesItsRatingsAndNothingElse) {
    // Both files of the survey are made read-only, so the run also shows that the attribute does
    // not stop the deletion.
    make_readonly(in_wdt("013WI89F.ARB"));
    make_readonly(in_wdt("013WI89F.RTG"));
    // The first F10 is answered with a bare Enter, which takes the default No; the second with
    // "y".
    RunResult r = run({TO_DELETE, "Enter", pick(PICK_BIRCH), "@snap zap", "Space", "@snap marked", "F10", "Enter",
                       "@snap kept", "F10", "\"y\"", "Enter", "@snap deleted", "Esc", "Esc"});
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 99);
    Snapshot zap = snap("zap");
    EXPECT_EQ(snap_text(zap, 0, 16, 46), "DELETING BIRCH RADIO DATA FILES FROM HARD DISK");
    EXPECT_EQ(snap_text(zap, 2, 11, 57), "Toggle files for deletion with Space bar, then press F10.");
    // 30 (0x1E) is a marked row without the cursor: Space marks the row and moves the cursor on.
    EXPECT_EQ(snap_attr(snap("marked"), 6, 2), 30);
    // No keeps the rows and their marks
    EXPECT_EQ(line(snap("kept"), 0), shown("ATLANTA", "WINTER 1989", "Metro", "Current Book"));
    // 126 (0x7E) is a marked row under the cursor, which is back at the top after the No. That is
    // why the next F10 needs no new Space.
    EXPECT_EQ(snap_attr(snap("kept"), 6, 2), 126);
    Snapshot s = snap("deleted");
    EXPECT_EQ(line(s, 0), shown("ATLANTA", "WINTER 1989", "Metro", "2-book Avg."));
    // Four surveys less one leave rows 0 to 2, so row 3 is now blank.
    EXPECT_EQ(line(s, 3), std::string(76, ' '));
    EXPECT_FALSE(machine_exists(m, in_wdt("013WI89F.ARB")));
    EXPECT_FALSE(machine_exists(m, in_wdt("013WI89F.RTG")));
    // The companions of the same survey stay, as they belong to the qualitative files, and so do
    // the surveys of the same market and season with another letter.
    for (const char* f : {"013WI89F.CTR", "013WI89F.SCN", "013WI89F.CCN", "013WI89F.CTY", "013WI89F.QCN", "013WI89G.ARB",
                          "013WI89G.RTG", "013WI89M.ARB"})
        EXPECT_TRUE(machine_exists(m, in_wdt(f))) << f;
    EXPECT_EQ(elog(), "");
}

TEST_F(RadioFiles, DeletingQualitativeFilesKeepsTheSurveyAndTheLastOneSaysNoFiles) {
    // After the first deletion Boston moves up to the top row under the cursor, so the second
    // Space marks it without any movement.
    RunResult r = run({TO_DELETE, "Enter", pick(PICK_B_QUAL), "Space", "F10", "\"y\"", "Enter", "@snap one", "Space",
                       "F10", "\"y\"", "Enter", "@snap none", "Esc", "@snap main", "Esc"});
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 99);
    Snapshot one = snap("one");
    EXPECT_EQ(snap_text(one, 0, 16, 47), "DELETING BIRCH QUALITATIVE FILES FROM HARD DISK");
    EXPECT_EQ(line(one, 0), shown("BOSTON", "SPRING 1989", "Metro", "Current Book"));
    EXPECT_EQ(line(one, 1), std::string(76, ' '));
    for (const char* ext : {"CTR", "SCN", "CCN", "CTY", "QCN", "QDF", "WLD", "EDF"})
        EXPECT_FALSE(machine_exists(m, in_wdt(std::string("013WI89F.") + ext))) << ext;
    // The survey's own two files are what the Birch radio list needs, so they must outlive the
    // qualitative data.
    EXPECT_TRUE(machine_exists(m, in_wdt("013WI89F.ARB")));
    EXPECT_TRUE(machine_exists(m, in_wdt("013WI89F.RTG")));
    // the last one: "NO FILES" under the pop-up of the kinds still there
    Snapshot none = snap("none");
    EXPECT_EQ(snap_text(none, 8, 2, 17), "   NO  FILES ....");
    EXPECT_EQ(snap_attr(none, 8, 2), 31);
    EXPECT_EQ(snap_text(none, 9, 37, 20), " SELECT TYPE OF DATA");
    // Birch radio is still offered because the .ARB files were kept.
    EXPECT_EQ(snap_text(none, 14, 36, 11), "BIRCH RADIO");
    EXPECT_EQ(snap_text(none, 15, 36, 17), std::string(17, ' '));   // no qualitative files left
    for (const char* ext : {"CTR", "SCN", "CCN", "CTY"})
        EXPECT_FALSE(machine_exists(m, in_wdt(std::string("047SP89F.") + ext))) << ext;
    EXPECT_TRUE(machine_exists(m, in_wdt("047SP89F.ARB")));
    EXPECT_EQ(snap_text(snap("main"), 2, 32, 15), "KVR DATA SYSTEM");
}

TEST_F(RadioFiles, AFileThatStaysIsReported) {
    // a folder where the ratings file would be cannot be deleted as a file
    remove(in_wdt("013WI89G.RTG"));
    // The ratings file has to be removed first: create_directory cannot make a folder where a
    // regular file of that name exists.
    fs::create_directory(machine_path(m, in_wdt("013WI89G.RTG")));
    // Down goes to the second row, the 2-book average, whose files carry the letter G.
    RunResult r = run({TO_DELETE, "Enter", pick(PICK_BIRCH), "Down", "Space", "F10", "\"y\"", "Enter",
                       "@expect 24 0 \"013WI89G.RTG was not deleted (DOS error 5). Press any key.\"", "Enter",
                       "@snap after", "Esc", "Esc"});
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_TRUE(tone(200, 2));
    // The survey leaves the list although its ratings could not be deleted: Boston moves up from
    // row 2 to row 1, and the .ARB file is gone.
    EXPECT_EQ(line(snap("after"), 1), shown("BOSTON", "SPRING 1989", "Metro", "Current Book"));
    EXPECT_FALSE(machine_exists(m, in_wdt("013WI89G.ARB")));
}

}  // namespace
