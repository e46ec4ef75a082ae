// The television data files: both columns with the books that have their
// program names, the averages mark and its note, books of unknown markets,
// one, several and no books; the deletion of read-only books with their
// names and averages, a file that will not go, and the last book of a kind.
#include "tests/menu/datarun.h"

namespace {

class TvFiles : public DataRun {
protected:
    // A book's row as a column shows it (36 characters).
    static std::string shown(char mark, const std::string& market, const std::string& month) {
        return std::string(1, mark) + pad(market, 29) + month + " 89";
    }
    std::string left(const Snapshot& s, int i) { return row(s, 6 + 2 * i, 2, 36); }
    std::string right(const Snapshot& s, int i) { return row(s, 6 + 2 * i, 41, 36); }
    // The sample's KVR books in the order of their file names.
    static std::vector<std::string> kvr_books(char feb105, char may217) {
        std::vector<std::string> out;
        for (const char* market : {"ATLANTA", "BOSTON"})
            for (const char* month : {"FEB", "JUL", "MAY", "NOV"}) {
                char mark = ' ';
                if (std::string(market) == "ATLANTA" && std::string(month) == "FEB") mark = feb105;
                if (std::string(market) == "BOSTON" && std::string(month) == "MAY") mark = may217;
                out.push_back(shown(mark, market, month));
            }
        return out;
    }
};

TEST_F(TvFiles, BothColumnsWithTheAveragesMarkAndNoBookWithoutItsNames) {
    ASSERT_TRUE(machine_exists(m, "C:\\TVBKDATA\\101JAN89.ZRX"));   // no program names: not listed
    RunResult r = run({TO_FILES, "Enter", pick(PICK_KVR), "@snap kvr", "Right", "@snap right", "Right", "@snap stay",
                       "Left", "@snap left", "F5", pick(PICK_ARBTV), "@snap arb", "Esc", "@snap main", "Esc"});
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 99);
    Snapshot s = snap("kvr");
    EXPECT_EQ(snap_text(s, 1, 32, 14), "KVR DATA FILES");
    EXPECT_EQ(snap_attr(s, 1, 32), 15);
    EXPECT_EQ(snap_text(s, 4, 17, 3), "ZRX");
    EXPECT_EQ(snap_text(s, 4, 52, 14), "STATION TOTALS");
    std::vector<std::string> books = kvr_books('*', ' '), totals = kvr_books(' ', '*');
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(left(s, i), books[i]) << i;
        EXPECT_EQ(right(s, i), totals[i]) << i;
    }
    // both notes shown, the cursor in the left column only
    EXPECT_EQ(snap_text(s, 21, 6, 28), "* = PGM averages file exists");
    EXPECT_EQ(snap_attr(s, 21, 6), 31);
    EXPECT_EQ(snap_attr(s, 21, 46), 31);
    EXPECT_EQ(snap_attr(s, 6, 2), 113);
    EXPECT_EQ(snap_attr(s, 6, 41), 0x17);
    EXPECT_EQ(snap_text(s, 23, 21, 15), "[F5] Other Data");
    EXPECT_EQ(snap_attr(snap("right"), 6, 41), 113);
    EXPECT_EQ(snap_attr(snap("right"), 6, 2), 0x17);
    EXPECT_EQ(snap_attr(snap("stay"), 6, 41), 113);
    EXPECT_EQ(snap_attr(snap("left"), 6, 2), 113);

    Snapshot arb = snap("arb");
    EXPECT_EQ(snap_text(arb, 1, 32, 14), "ARB DATA FILES");
    EXPECT_EQ(snap_text(arb, 4, 17, 3), "ADI");
    EXPECT_EQ(snap_text(arb, 4, 52, 14), "      TSA     ");
    EXPECT_EQ(left(arb, 0), shown('*', "CHARLOTTE", "FEB"));
    EXPECT_EQ(left(arb, 1), shown(' ', "CHARLOTTE", "MAY"));
    EXPECT_EQ(left(arb, 2), std::string(36, ' '));
    EXPECT_EQ(right(arb, 0), shown(' ', "CHARLOTTE", "FEB"));
    EXPECT_EQ(snap_attr(arb, 21, 6), 31);
    EXPECT_EQ(snap_attr(arb, 21, 46), 0x11);   // no averages among the totals
    EXPECT_EQ(snap_text(snap("main"), 2, 32, 15), "KVR DATA SYSTEM");
    EXPECT_EQ(elog(), "");
}

TEST_F(TvFiles, OneBookAnEmptyColumnNoBooksAndUnknownMarkets) {
    television_only();
    remove_files("C:\\TVBKDATA", ".tot");
    for (const char* f : {"105JUL89", "105MAY89", "105NOV89", "217FEB89", "217JUL89", "217MAY89", "217NOV89"})
        remove(std::string("C:\\TVBKDATA\\") + f + ".ZRX");
    RunResult r = run({TO_FILES, "Enter", pick(PICK_KVR), "@snap one", "Right", "@snap stay", "Esc", "Esc"});
    ASSERT_FALSE(r.signaled) << failed;
    Snapshot one = snap("one");
    EXPECT_EQ(left(one, 0), shown('*', "ATLANTA", "FEB"));
    EXPECT_EQ(left(one, 1), std::string(36, ' '));
    EXPECT_EQ(snap_text(one, 6, 43, 9), "No files!");
    EXPECT_EQ(snap_attr(one, 6, 43), 31);
    EXPECT_EQ(snap_attr(one, 21, 46), 0x11);
    EXPECT_EQ(snap_attr(snap("stay"), 6, 2), 113);
    EXPECT_TRUE(tone(200, 2));

    // books of a market that the list does not name are left out, with a warning
    use_variant("tv/999jan89.zrx", "C:\\TVBKDATA\\999JAN89.ZRX");
    use_variant("tv/999jan89.dnm", "C:\\TVBKDATA\\999JAN89.DNM");
    r = run({TO_FILES, "Enter", pick(PICK_KVR),
             "@expect 24 0 \"Warning - Files with invalid market codes were found. Press any key.\"", "Enter",
             "@snap warned", "Esc", "Esc"});
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(left(snap("warned"), 0), shown('*', "ATLANTA", "FEB"));
    EXPECT_EQ(left(snap("warned"), 1), std::string(36, ' '));

    // no listed book: the kind is still found (a book without its names)
    remove("C:\\TVBKDATA\\105FEB89.ZRX");
    remove("C:\\TVBKDATA\\999JAN89.ZRX");
    r = run({TO_FILES, "Enter", pick(PICK_KVR), "@expect 24 0 \"No files found - Press any key to continue.\"",
             "Enter", "@snap back", "Esc"});
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(snap_text(snap("back"), 2, 32, 15), "KVR DATA SYSTEM");

    // the market list missing
    m = machine_make(true);
    remove("C:\\TVBKDATA\\ZRXNAME.MKT");
    r = run({TO_FILES, "Enter", pick(PICK_KVR),
             "@expect 24 0 \"C:\\TVBKDATA\\ZRXNAME.MKT control file not found.\"", "Enter", "@snap back", "Esc"});
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_TRUE(tone(500, 4));
    EXPECT_EQ(snap_text(snap("back"), 2, 32, 15), "KVR DATA SYSTEM");
}

TEST_F(TvFiles, DeletesMarkedReadOnlyBooksWithTheirNamesAndAverages) {
    for (const char* f : {"105FEB89.ZRX", "105FEB89.DNM", "105FEB89.DPG", "217MAY89.TOT", "217MAY89.TPG"})
        ASSERT_TRUE(readonly(std::string("C:\\TVBKDATA\\") + f)) << f;
    RunResult r = run({TO_DELETE, "Enter", pick(PICK_KVR), "@snap zap", "Space", "@snap marked", "F10", "@snap ask",
                       "Enter", "@snap kept", "Right", "Down*6", "Space", "Enter", "\"y\"", "Enter", "@snap deleted",
                       "Esc", "Esc"});
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 99);
    Snapshot zap = snap("zap");
    EXPECT_EQ(snap_text(zap, 0, 25, 32), "DELETING KVR DATA FROM HARD DISK");
    EXPECT_EQ(snap_text(zap, 2, 11, 56), "Toggle files for deletion with Space bar, then Press F10");
    EXPECT_EQ(snap_attr(zap, 2, 11), 3);
    Snapshot marked = snap("marked");
    EXPECT_EQ(snap_attr(marked, 6, 2), 30);    // marked
    EXPECT_EQ(snap_attr(marked, 8, 2), 113);   // the cursor moved on
    EXPECT_EQ(snap_text(snap("ask"), 24, 0, 8), "Delete: ");
    // No keeps the books and the mark; the cursor starts at the top again
    Snapshot kept = snap("kept");
    EXPECT_EQ(left(kept, 0), shown('*', "ATLANTA", "FEB"));
    EXPECT_EQ(snap_attr(kept, 6, 2), 126);
    EXPECT_EQ(snap_attr(kept, 8, 2), 23);

    Snapshot s = snap("deleted");
    std::vector<std::string> books = kvr_books('*', ' '), totals = kvr_books(' ', '*');
    books.erase(books.begin());
    totals.erase(totals.begin() + 6);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(left(s, i), books[i]) << i;
        EXPECT_EQ(right(s, i), totals[i]) << i;
    }
    EXPECT_EQ(left(s, 7), std::string(36, ' '));
    EXPECT_EQ(right(s, 7), std::string(36, ' '));
    EXPECT_EQ(snap_attr(s, 21, 6), 0x11);    // no averages left: the notes go
    EXPECT_EQ(snap_attr(s, 21, 46), 0x11);
    for (const char* f : {"105FEB89.ZRX", "105FEB89.DNM", "105FEB89.DPG", "217MAY89.TOT", "217MAY89.SNM", "217MAY89.TPG"})
        EXPECT_FALSE(machine_exists(m, std::string("C:\\TVBKDATA\\") + f)) << f;
    for (const char* f : {"105FEB89.TOT", "105FEB89.SNM", "217MAY89.ZRX", "217MAY89.DNM", "105MAY89.ZRX"})
        EXPECT_TRUE(machine_exists(m, std::string("C:\\TVBKDATA\\") + f)) << f;
    EXPECT_EQ(elog(), "");
}

TEST_F(TvFiles, AFileThatStaysIsReported) {
    // a folder where the averages file would be cannot be deleted as a file
    fs::create_directory(machine_path(m, "C:\\TVBKDATA\\105MAY89.DPG"));
    RunResult r = run({TO_DELETE, "Enter", pick(PICK_KVR), "Down*2", "Space", "F10", "\"y\"", "Enter",
                       "@expect 24 0 \"105MAY89.DPG was not deleted (DOS error 5). Press any key.\"", "Enter",
                       "@snap after", "Esc", "Esc"});
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_TRUE(tone(200, 2));
    Snapshot s = snap("after");
    EXPECT_EQ(left(s, 2), shown(' ', "ATLANTA", "NOV"));   // the book itself went
    EXPECT_FALSE(machine_exists(m, "C:\\TVBKDATA\\105MAY89.ZRX"));
    EXPECT_FALSE(machine_exists(m, "C:\\TVBKDATA\\105MAY89.DNM"));
}

TEST_F(TvFiles, TheLastBookOfAKindLeadsToTheNextKindAndOfAllToTheMainMenu) {
    television_only();
    remove_files("C:\\TVBKDATA\\ARB", ".tsa");
    for (const char* ext : {".ADI", ".ANM"}) remove(std::string("C:\\TVBKDATA\\ARB\\212MAY89") + ext);
    // two kinds: deleting the one ARB book opens the KVR books at once
    RunResult r = run({TO_DELETE, "Enter", pick(PICK_ARBTV), "Space", "F10", "\"y\"", "Enter",
                       "@expect 24 0 \"Press any key to continue.\"", "Enter", "@snap kvr", "Esc", "Esc"});
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(snap_text(snap("kvr"), 0, 25, 32), "DELETING KVR DATA FROM HARD DISK");
    for (const char* ext : {".ADI", ".ANM", ".APG"})
        EXPECT_FALSE(machine_exists(m, std::string("C:\\TVBKDATA\\ARB\\212FEB89") + ext)) << ext;

    // the last kind: back to the main menu
    remove_files("C:\\TVBKDATA", ".zrx");
    remove_files("C:\\TVBKDATA", ".tot");
    ASSERT_TRUE(machine_write(m, "C:\\TVBKDATA\\105FEB89.TOT", "totals"));
    r = run({TO_DELETE, "Enter", "@snap only", "Right", "Space", "F10", "\"y\"", "Enter",
             "@expect 24 0 \"Press any key to continue.\"", "Enter", "@snap main", "Esc"});
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 99);
    EXPECT_EQ(snap_text(snap("only"), 6, 3, 9), "No files!");
    EXPECT_EQ(snap_text(snap("main"), 2, 32, 15), "KVR DATA SYSTEM");
    EXPECT_FALSE(machine_exists(m, "C:\\TVBKDATA\\105FEB89.TOT"));
    EXPECT_FALSE(machine_exists(m, "C:\\TVBKDATA\\105FEB89.SNM"));
}

}  // namespace
