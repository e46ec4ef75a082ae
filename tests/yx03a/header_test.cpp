// The schedule header screen over the sample PC: a new schedule typed in
// field by field with every field's check, saved under its name and opened
// again with the same bytes.
#include <sys/stat.h>

#include <cstring>

#include "postbuy/shared/pbrec.h"
#include "tests/yx03a/hdrrun.h"

namespace {

class Header : public HdrRun {};

// The bottom line shows the message (the key after it goes on).
// Empties the field the cursor is in, wherever the cursor stands.
const std::string CLEAR = "Ctrl-End\nBackspace*25";

std::string says(const std::string& text) { return "@expect 24 0 \"" + text + "\""; }

TEST_F(Header, NewScheduleTypedInWithEveryCheckSavedAndReopenedWithTheSameBytes) {
    RunResult r = run(script({
        "Enter", "Enter",   // title, ENTER
        "\"work\"", "Enter", says("Work is a system used filename."),
        CLEAR, "\"atl89hnd\"", "Enter", says("File already exists with that name."),
        CLEAR, "\"new.1\"", "Enter", says("Invalid filename"),
        CLEAR, "\"newsch\"", "Enter",
        "\"Agency One\"", "Enter", "\"Client Two\"", "Enter", "\"brand x\"", "Enter",
        "\"13/45/89\"", "Enter", says("Invalid date entered"),
        CLEAR, "\"100289\"", "Enter",
        "\"090189\"", "Enter", says("End flight date must be greater than or equal to start flight date."),
        CLEAR, "\"112689\"", "Enter",
        "\"FALL 89\"", "Enter",
        "\"2x\"", "Enter", "@snap grp", CLEAR, "\"250\"", "Enter",
        "\"12/45/89\"", "Enter", says("Invalid date entered"),
        CLEAR, "\"121589\"", "Enter",   // Enter on DATE goes to MARKET
        "\"999\"", "Enter", says("Invalid market code."),
        CLEAR, "\"150\"", "Enter", says("Market code not found."),
        CLEAR, "\"105\"", "Enter",      // into the impressions box
        "@snap zrx",
        "Enter", "Enter",                    // market area, pure: on to BUDGET
        "\"15x\"", "Enter", "@snap budget", CLEAR, "\"150000\"", "Enter",
        "\"m18-50\"", "Enter", says("Invalid Demo"),
        CLEAR, "\"hh\"", "Enter",
        "\"t\"", "Enter",                    // teens: T12-17
        "\"p12-17\"", "Enter", says("Duplicate demographic defined."),
        CLEAR, "\"c2+\"", "@snap demos", "F10",
        "@snap popup", "Right*2", "Enter",   // SAVE & QUIT
        "@expect 4 28 \"POST-BUY ANALYSIS  COMMANDS\"",
        "Esc", "Esc",
    }));
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 99);
    EXPECT_EQ(elog(), "");
    EXPECT_NE(snap_row(snap("grp"), 24).find_first_not_of(' '), std::string::npos);
    EXPECT_NE(snap_row(snap("budget"), 24).find_first_not_of(' '), std::string::npos);
    Snapshot z = snap("zrx");
    EXPECT_EQ(snap_text(z, 7, 50, 7), "ATLANTA");
    EXPECT_EQ(snap_attr(z, 9, 51), 0x71);   // the pick starts on the chosen box
    Snapshot d = snap("demos");
    EXPECT_EQ(snap_text(d, 15, 51, 22), "HH      T12-17  c2+   ");
    EXPECT_EQ(snap_text(d, 11, 12, 7), "BRAND X");
    EXPECT_EQ(snap_text(snap("popup"), 21, 8, 9), " PROCEED ");

    std::string pbh = machine_read(m, post("NEWSCH.PBH"));
    ASSERT_GE(pbh.size(), size_t{RECA_LEN + RECB_LEN + RECC_LEN + RECZ_LEN});
    Sched s = sched(pbh);
    EXPECT_EQ(std::string(s.a.brand, 25), pad("BRAND X", 25));
    EXPECT_EQ(std::string(s.b.agency, 25), pad("Agency One", 25));
    EXPECT_EQ(std::string(s.b.client, 25), pad("Client Two", 25));
    EXPECT_EQ(std::string(s.b.camp, 25), pad("FALL 89", 25));
    EXPECT_EQ(std::string(s.a.mktcode, 3), "105");
    EXPECT_EQ(std::string(s.a.mktname, 26), pad("ATLANTA", 26));
    EXPECT_EQ(std::string(s.a.demo[0], 6), "HH    ");
    EXPECT_EQ(std::string(s.a.demo[1], 6), "T12-17");
    EXPECT_EQ(std::string(s.a.demo[2], 6), pad("C2-11", 6));
    EXPECT_EQ(s.a.demo_seq[0] + s.a.demo_seq[1] * 10 + s.a.demo_seq[2] * 100, 210);
    EXPECT_EQ(s.a.imptype, 'D');
    EXPECT_EQ(s.a.avgtype, 'P');
    EXPECT_EQ(s.a.progress, 3);
    EXPECT_EQ(s.a.updstat, 1);
    EXPECT_EQ(std::string(s.c.grp, 4), "250 ");
    EXPECT_EQ(std::string(s.c.budget, 7), " 150000");
    EXPECT_EQ(std::string(s.c.date_mm, 6), "121589");
    EXPECT_EQ(s.c.fldate1, 89275);
    EXPECT_EQ(s.c.fldate2, 89330);
    EXPECT_EQ(s.c.estkind, 'N');
    EXPECT_EQ(pbh[pbh.size() - RECZ_LEN], 'Z');
    EXPECT_FALSE(exists("NEWSCH.PBE"));
    EXPECT_FALSE(exists("NEWSCH.PBM"));

    // MODIFY it: the header shows what was typed; saving under its own name
    // writes the same bytes.
    RunResult again = run(script({
        "Enter", "Down", "Enter",                    // MODIFY
        "End", "Enter",                              // NEWSCH, the last of the list
        "Enter",                                     // HEADER
        "@snap shown", "F10", "Right*2", "Enter",    // SAVE & QUIT
        "@snap name", "Enter",                       // the name as it stands
        "@expect 4 28 \"POST-BUY ANALYSIS  COMMANDS\"", "Esc", "Esc",
    }));
    ASSERT_FALSE(again.signaled) << failed;
    Snapshot shown = snap("shown");
    EXPECT_EQ(snap_text(shown, 4, 16, 8), "NEWSCH  ");
    EXPECT_EQ(snap_text(shown, 13, 12, 20), "10/02/89 to 11/26/89");
    EXPECT_EQ(snap_text(shown, 15, 51, 22), "HH      T12-17  C2-11 ");
    EXPECT_EQ(snap_text(snap("name"), 8, 51, 8), "NEWSCH  ");
    EXPECT_EQ(machine_read(m, post("NEWSCH.PBH")), pbh);
    EXPECT_EQ(elog(), "");

    // CONTINUE saves nothing, and says so when the header was changed.
    RunResult cont = run(script({
        "Enter", "Down*5", "Enter", "End", "Enter",   // CONTINUE NEWSCH: its header
        "Down", CLEAR, "\"Other Agency\"", "F10", "Right*2", "Enter",
        says("CONTINUE saves nothing: the changes made are not kept."), "Enter",
        "@expect 4 28 \"POST-BUY ANALYSIS  COMMANDS\"", "Esc", "Esc",
    }));
    ASSERT_FALSE(cont.signaled) << failed;
    EXPECT_EQ(machine_read(m, post("NEWSCH.PBH")), pbh);

    // VIEW: a schedule set up no further than its header goes no further.
    RunResult view = run(script({
        "Enter", "Down*3", "Enter", "End", "Enter", "F10", "Enter",   // VIEW NEWSCH, PROCEED
        says("End of this schedule file, unable to proceed any further."),
        "@snap refused", "Enter",                                      // SCH_OPT
        "@expect 4 28 \"POST-BUY ANALYSIS  COMMANDS\"", "Esc", "Esc",
    }));
    ASSERT_FALSE(view.signaled) << failed;
    EXPECT_EQ(snap_attr(snap("refused"), 21, 55), 0x71);   // the choice is on SCH_OPT
    EXPECT_EQ(machine_read(m, post("NEWSCH.PBH")), pbh);
}

TEST_F(Header, SaveAsRefusesBlankWorkAndAnotherSchedulesName) {
    RunResult r = run(script({
        "Enter", "Down", "Enter", "End", "Up*2", "Enter",   // MODIFY ATL89BUY
        "Enter", "F10", "Right*2", "Enter",                 // HEADER, SAVE & QUIT
        CLEAR, "Enter", says("Please enter a name for the schedule."),
        "\"Work\"", "Enter", says("Work is a system used filename."),
        CLEAR, "\"atl89rpt\"", "Enter", says("File already exists with that name."),
        CLEAR, "\"a*b\"", "Enter", says("Invalid filename"),
        CLEAR, "\"atl89new\"", "Enter",
        "@expect 4 28 \"POST-BUY ANALYSIS  COMMANDS\"", "Esc", "Esc",
    }));
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_TRUE(exists("ATL89NEW.PBH"));
    EXPECT_TRUE(exists("ATL89NEW.PBS"));
    EXPECT_TRUE(exists("ATL89HND.PBH"));
    EXPECT_TRUE(exists("ATL89RPT.PBH"));
    EXPECT_EQ(elog(), "");
}

// A name whose file cannot be written is reported and another one asked for;
// nothing of the session is lost.
TEST_F(Header, ASaveThatCannotWriteItsFileAsksForAnotherName) {
    std::string host = machine_path(m, post("ATL89HND.PBH"));
    ASSERT_EQ(chmod(host.c_str(), 0444), 0);   // read-only
    RunResult r = run(script({
        "Enter", "Down", "Enter", "Down", "Enter",          // MODIFY ATL89HND
        "Enter", "F10", "Right*2", "Enter", "Enter",        // HEADER, SAVE & QUIT, its own name
        says("Unable to create ATL89HND.PBH (rc = 5). The schedule is not saved."), "Enter",
        CLEAR, "\"atl89cpy\"", "Enter",
        "@expect 4 28 \"POST-BUY ANALYSIS  COMMANDS\"", "Esc", "Esc",
    }));
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(elog(), "");
    EXPECT_TRUE(exists("ATL89CPY.PBH"));
    EXPECT_TRUE(exists("ATL89CPY.PBS"));
    EXPECT_TRUE(exists("ATL89CPY.PBE"));
}

// A flight of one day, its end on its start, is taken as it stands.
TEST_F(Header, AFlightOfOneDayIsTaken) {
    RunResult r = run(script({
        "Enter", "Enter", "\"oneday\"", "Enter",
        "\"Agency\"", "Enter", "\"Client\"", "Enter", "\"brand\"", "Enter",
        "\"100289\"", "Enter", "\"100289\"", "Enter", "@snap end",
        "\"FALL 89\"", "Enter", "\"250\"", "Enter", CLEAR, "\"121589\"", "Enter",
        "\"105\"", "Enter", "Enter", "Enter", "\"150000\"", "Enter", "\"hh\"", "F10",
        "Right*2", "Enter", "@expect 4 28 \"POST-BUY ANALYSIS  COMMANDS\"", "Esc", "Esc",
    }));
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(snap_row(snap("end"), 24), "");
    Sched s = sched(machine_read(m, post("ONEDAY.PBH")));
    EXPECT_EQ(s.c.fldate1, 89275);
    EXPECT_EQ(s.c.fldate2, 89275);
    EXPECT_EQ(elog(), "");
}

}  // namespace
