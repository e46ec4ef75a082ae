// Screens combined in one run: a schedule opened and left, then another
// piece of work started; each is saved with only its own records.
#include <cstdio>

#include "tests/yx03a/hdrrun.h"
#include "tests/yx03e/estrun.h"

namespace {

using V = std::vector<std::string>;

class Combined : public HdrRun {};

// From the title: ENTER a new schedule X1 with its header, SAVE & QUIT, out.
const V enter_x1 = {
    "Enter", "Enter", "\"X1\"", "Enter", "Enter", "Enter", "Enter", "\"100289\"", "Enter", "\"112689\"",
    "Enter", "Enter", "Enter", "Enter", "\"105\"", "Enter", "Enter", "Enter", "Enter", "\"hh\"", "F10",
    "Right*2", "Enter", "@expect 4 28 \"POST-BUY ANALYSIS  COMMANDS\"", "Esc", "Esc",
};

// MODIFY ATL89BUY (estimates, spots and spot lines) up to its resume menu,
// back to the title, then a new schedule: it starts empty.
TEST_F(Combined, ANewScheduleAfterAModifiedOneTakesNoneOfItsRecords) {
    RunResult r = run(script(enter_x1));
    ASSERT_FALSE(r.signaled) << failed;
    ASSERT_EQ(elog(), "");
    const std::string alone = machine_read(m, post("X1.PBH"));
    ASSERT_FALSE(alone.empty());
    ASSERT_FALSE(exists("X1.PBE"));
    for (const char* e : {"PBH", "PBE", "PBS"}) std::remove(machine_path(m, post(std::string("X1.") + e)).c_str());

    r = run(script(join({{"Enter", "Down", "Enter", "Enter", "Esc", "Esc", "Esc"}, enter_x1})));
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 99);
    EXPECT_EQ(elog(), "");
    EXPECT_EQ(machine_read(m, post("X1.PBH")), alone);
    EXPECT_FALSE(exists("X1.PBE"));
    EXPECT_FALSE(exists("X1.PBS"));
    EXPECT_TRUE(exists("ATL89BUY.PBE"));
    EXPECT_TRUE(exists("ATL89BUY.PBS"));
}

// ATL89HND flies February and March, each month with its own book. Its
// flight start moved into March: March keeps its own book, on the book
// months screen and in the saved schedule.
TEST_F(Combined, AFlightStartMovedLaterKeepsEachMonthsOwnBook) {
    const V to_march = {"Enter", "Down", "Enter", "Down", "Enter", "Enter",   // MODIFY ATL89HND, HEADER
                        "Enter*4", "Ctrl-End", "Backspace*25", "\"030689\"", "Enter",
                        "@expect 24 0 \"Caution, at least one spot is outside the flight period.\"", "Enter"};
    RunResult r = run(script(join({to_march, {"F10", "Enter", "@snap books", "Alt-F10", "\"y\"", "Enter"}})));
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(elog(), "");
    Snapshot books = snap("books");
    EXPECT_NE(snap_row(books, 2).find("BOOK MONTHS"), std::string::npos);
    EXPECT_EQ(snap_text(books, 8, 20, 36), "MARCH 1989            MARCH 1989    ");
    EXPECT_EQ(snap_row(books, 9), "");

    r = run(script(join({to_march, {"F10", "Right*2", "Enter", "Enter",   // SAVE & QUIT under its name
                                    "@expect 4 28 \"POST-BUY ANALYSIS  COMMANDS\"", "Esc", "Esc"}})));
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(elog(), "");
    PbhFile f;
    ASSERT_TRUE(pbh_parse(machine_read(m, post("ATL89HND.PBH")), &f));
    EXPECT_EQ(f.c.fldate1, 89065);
    ASSERT_EQ(f.d.size(), 1u);
    EXPECT_EQ(std::string(f.d[0].fltmonth, 6), "031989");
    EXPECT_EQ(std::string(f.d[0].bkmonth, 6), "031989");
    EXPECT_EQ(std::string(f.d[0].bookid, 8), "105mar89");
}

}  // namespace
