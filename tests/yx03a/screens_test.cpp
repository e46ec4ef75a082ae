// yx03a from a fresh start: the title screen, the command menu and its
// choices, the schedule choice and the deletion of schedules.
#include "tests/yx03a/pbrun.h"

#include <cstdio>

#include "tools/sampledata/sampledata.h"

namespace {

using V = std::vector<std::string>;

bool has_tone(const std::string& snaps, int freq, int dur) {
    for (auto [f, d] : run_tones(snaps))
        if (f == freq && d == dur) return true;
    return false;
}

class Screens : public PbRun {};

TEST_F(Screens, FreshStartShowsTheTitleScreenAndEscQuits) {
    RunResult r = run(script({"@snap title", "Esc"}));
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 99);
    Snapshot s = snap("title");
    EXPECT_NE(snap_row(s, 6).find("K V R   P O S T - B U Y"), std::string::npos);
    EXPECT_EQ(snap_text(s, 10, 30, 13), "Version  2.01");
    EXPECT_FALSE(s.cursor_visible);
    EXPECT_FALSE(exists("LINK.$$$"));
    EXPECT_EQ(elog(), "");
}

TEST_F(Screens, TitleScreenKeys) {
    RunResult r = run(script({
        "\"x\"",                          // any other key only beeps
        "Alt-F10",
        "@expect 24 0 \"Alt_F10:\"",
        "Esc",                          // not confirmed: the title stays
        "@snap still",
        "Enter",
        "@snap menu",
        "Esc",                          // back to the title
        "@snap title",
        "Alt-F10", "\"y\"", "Enter",    // confirmed
    }));
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 99);
    EXPECT_TRUE(has_tone(keys.snaps, 200, 2));
    EXPECT_TRUE(has_tone(keys.snaps, 500, 4));
    EXPECT_NE(snap_row(snap("still"), 6).find("P O S T - B U Y"), std::string::npos);
    EXPECT_NE(snap_row(snap("menu"), 4).find("COMMANDS"), std::string::npos);
    EXPECT_NE(snap_row(snap("title"), 6).find("P O S T - B U Y"), std::string::npos);
}

TEST_F(Screens, CommandMenuHighlightsTheChoiceUnderTheCursor) {
    RunResult r = run(script({"Enter", "@snap enter", "Down*2", "@snap delete", "Esc", "Esc"}));
    ASSERT_FALSE(r.signaled) << failed;
    Snapshot a = snap("enter"), b = snap("delete");
    EXPECT_EQ(snap_text(a, 6, 24, 10), " ENTER    ");
    EXPECT_EQ(snap_attr(a, 6, 25), 0x71);
    EXPECT_EQ(snap_attr(a, 10, 25), 0x1F);
    EXPECT_EQ(snap_attr(b, 10, 25), 0x71);
    EXPECT_EQ(snap_text(b, 10, 24, 10), " DELETE   ");
}

TEST_F(Screens, WithoutTheScreenDriverTheConsoleSaysSo) {
    // no QEL.DRV in the current directory nor along a PATH that names only KVRSPOT
    EXPECT_TRUE(keyrun_make(m.root + "/keyrun", "", &keys));
    std::vector<std::string> env = keys.env();
    env.push_back("KVR_PATH=C:\\KVRSPOT");
    RunResult r = machine_run(m, "yx03a", {}, POST, env, 60);
    ASSERT_FALSE(r.signaled) << run_failed(keys.snaps);
    EXPECT_EQ(r.exit_code, 99);
    EXPECT_EQ(r.out.rfind("\n\nTHE DRIVERS ARE MISSING!!!!\nRc = -", 0), 0u) << r.out;
    EXPECT_EQ(r.out.back(), '.');
    EXPECT_FALSE(exists("LINK.$$$"));
}

TEST_F(Screens, WithoutMemoryForItsPoolTheProgramEnds) {
    EXPECT_TRUE(keyrun_make(m.root + "/keyrun", "Enter\n", &keys));
    std::vector<std::string> env = keys.env();
    env.push_back("KVR_MEMORY=0");
    RunResult r = machine_run(m, "yx03a", {"big"}, POST, env, 60);
    ASSERT_FALSE(r.signaled) << run_failed(keys.snaps);
    EXPECT_EQ(r.exit_code, 99);
    std::string log = elog();
    EXPECT_EQ(log.substr(0, log.find("\r\n")), "Not enough internal memory to continue ");
    EXPECT_EQ(log.substr(log.size() - 2), " 0");
}

// Without saved schedules each command but ENTER says so and stays in the menu.
class NoSchedules : public PbRun {
protected:
    void SetUp() override {
        with_schedules = false;
        PbRun::SetUp();
    }
};

TEST_F(NoSchedules, EveryCommandButEnterSaysThereIsNothingToWorkOn) {
    struct Case { int downs; const char* message; };
    const Case cases[] = {
        {1, "There are no schedules available to MODIFY, please press Enter."},
        {2, "There are no schedules available to DELETE, please press Enter."},
        {3, "There are no schedules available to VIEW, please press Enter."},
        {4, "There are no schedules available to SELECT, please press Enter."},
        {5, "There are no schedules available for CONTINUE, please press Enter."},
    };
    for (const Case& c : cases) {
        RunResult r = run(script({
            "Enter", "Down*" + std::to_string(c.downs), "Enter",
            std::string("@expect 24 0 \"") + c.message + "\"",
            "Enter",
            "@snap again",
            "Esc", "Esc",
        }));
        ASSERT_FALSE(r.signaled) << c.message << ": " << failed;
        EXPECT_EQ(r.exit_code, 99) << c.message;
        Snapshot s = snap("again");
        EXPECT_NE(snap_row(s, 4).find("COMMANDS"), std::string::npos) << c.message;
        EXPECT_EQ(snap_row(s, 24), "") << c.message;
    }
}

TEST_F(Screens, ReportOffersOnlySchedulesWhoseRatingsAreCurrent) {
    RunResult r = run(script({
        "Enter", "Down*4", "Enter", "@snap report", "Esc",      // REPORT
        "Down", "Enter", "@snap modify", "Esc",                 // MODIFY
        "Esc", "Esc",
    }));
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 99);
    Snapshot rep = snap("report");
    EXPECT_EQ(snap_text(rep, 8, 19, 9), " ATL89RPT");
    EXPECT_EQ(snap_text(rep, 9, 19, 10), std::string(10, ' '));
    EXPECT_EQ(snap_text(rep, 5, 19, 9), " process ");
    EXPECT_EQ(snap_attr(rep, 21, 18), 0x11);   // no legend for REPORT

    Snapshot mod = snap("modify");
    EXPECT_EQ(snap_text(mod, 8, 19, 9), "*ATL89BUY");
    EXPECT_EQ(snap_text(mod, 9, 19, 9), "*ATL89HND");
    EXPECT_EQ(snap_text(mod, 10, 19, 9), " ATL89RPT");
    EXPECT_EQ(snap_text(mod, 5, 19, 8), "modify, ");
    EXPECT_EQ(snap_text(mod, 21, 18, 31), "* ratings to be collected again");
    EXPECT_EQ(snap_attr(mod, 21, 18), 0x1E);   // the legend is shown
    // date, time and the size of the schedule's files
    std::string item = snap_text(mod, 10, 19, 41);
    EXPECT_EQ(item.substr(33, 7).find_first_not_of(" 0123456789"), std::string::npos) << item;
    EXPECT_NE(item.substr(15, 8).find('/'), std::string::npos) << item;
    EXPECT_EQ(snap_attr(mod, 8, 20), 0x71);    // the cursor row
}

TEST_F(Screens, ReportWhenEveryScheduleIsIncompleteSaysSelect) {
    // the one complete schedule goes: the list is made from the .PBH files
    ASSERT_EQ(std::remove(machine_path(m, post("ATL89RPT.PBH")).c_str()), 0);
    RunResult r = run(script({
        "Enter", "Down*4", "Enter",
        "@expect 24 0 \"There are no schedules available to SELECT, please press Enter.\"",
        "Enter", "Esc", "Esc",
    }));
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 99);
}

const char* const kExts[] = {"PBH", "PBE", "PBS", "PBM"};

TEST_F(Screens, DeleteRemovesTheTickedSchedulesFiles) {
    ASSERT_TRUE(exists("ATL89BUY.PBM"));
    RunResult r = run(script({
        "Enter", "Down*2", "Enter", "@snap list",
        "Space",                      // tick ATL89BUY, the cursor moves down
        "@snap ticked",
        "Enter",
        "@expect 24 0 \"Delete:\"",
        "\"n\"", "Enter",             // no: the list again, nothing deleted
        "Enter", "\"y\"", "Enter",    // yes
        "@snap after",
        "Esc", "@snap menu", "Esc", "Esc",
    }));
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 99);
    for (const char* e : kExts) EXPECT_FALSE(exists(std::string("ATL89BUY.") + e)) << e;
    for (const char* e : {"PBH", "PBE", "PBS"}) {
        EXPECT_TRUE(exists(std::string("ATL89HND.") + e)) << e;
        EXPECT_TRUE(exists(std::string("ATL89RPT.") + e)) << e;
    }
    Snapshot t = snap("ticked");
    EXPECT_EQ(snap_attr(t, 8, 20), 0x1E);      // ticked row
    EXPECT_EQ(snap_attr(t, 9, 20), 0x71);      // current row
    Snapshot a = snap("after");
    EXPECT_EQ(snap_text(a, 8, 19, 9), "*ATL89HND");
    EXPECT_EQ(snap_text(a, 9, 19, 9), " ATL89RPT");
    EXPECT_EQ(snap_text(a, 10, 19, 10), std::string(10, ' '));
    EXPECT_NE(snap_row(snap("menu"), 4).find("COMMANDS"), std::string::npos);
}

TEST_F(Screens, DeletingEveryScheduleReturnsToTheCommandMenu) {
    RunResult r = run(script({
        "Enter", "Down*2", "Enter",
        "Space", "Space", "Space", "Enter", "\"y\"", "Enter",
        "@snap menu",
        "Down", "Enter",
        "@expect 24 0 \"There are no schedules available to MODIFY, please press Enter.\"",
        "Enter", "Esc", "Esc",
    }));
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 99);
    EXPECT_NE(snap_row(snap("menu"), 4).find("COMMANDS"), std::string::npos);
    for (const char* s : {"ATL89BUY", "ATL89HND", "ATL89RPT"})
        for (const char* e : kExts) EXPECT_FALSE(exists(std::string(s) + "." + e)) << s << e;
}

TEST_F(Screens, ReportChoiceHandsOverToTheReportProgram) {
    ASSERT_TRUE(machine_write(m, post("WORK.PBH"), "old"));
    RunResult r = run(script({"Enter", "Down*4", "Enter", "Enter"}));
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 50);
    Link l = link();
    EXPECT_EQ(l.name, "ATL89RPT");
    EXPECT_EQ(l.where, "reports");
    EXPECT_EQ(l.mode, 5);
    EXPECT_EQ(l.eskape, 0);
    EXPECT_EQ(l.left, 14);
    EXPECT_EQ(l.pbflag, 0);
    EXPECT_FALSE(exists("WORK.PBH"));   // deleted, and not written again for a report run
    EXPECT_FALSE(exists("WORK.PBE"));
}

TEST_F(Screens, ContinueAfterTheReportsGoesStraightBackToThem) {
    RunResult r = run(script({"Enter", "Down*5", "Enter", "Down*2", "Enter"}));
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 50);
    Link l = link();
    EXPECT_EQ(l.name, "ATL89RPT");
    EXPECT_EQ(l.where, "reports");
    EXPECT_EQ(l.mode, 2);           // CONTINUE works as MODIFY once chosen
    EXPECT_EQ(l.exits, 1 | 2);      // and its post-buy and spots files are to be saved as MODIFY's
    EXPECT_TRUE(exists("WORK.PBH"));
    EXPECT_EQ(machine_read(m, post("WORK.PBH")), machine_read(m, post("ATL89RPT.PBH")));
}

TEST_F(Screens, EnterStartsANewScheduleWithoutAMatchFile) {
    ASSERT_TRUE(machine_write(m, post("WORK.PBM"), "old"));
    ASSERT_TRUE(machine_write(m, post("WORK.PMX"), "old"));
    RunResult r = run(script({"Enter", "Enter", "Esc", "Esc", "Esc"}));   // header, command menu, title
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 99);
    EXPECT_FALSE(exists("WORK.PBM"));
    EXPECT_FALSE(exists("WORK.PMX"));
}

// The header's PROCEED (after ENTER or MODIFY) and MODIFY's RPTPDS lead to the
// book months of the flight, with nothing logged.
TEST_F(Screens, HeaderProceedReachesTheBookMonths) {
    ASSERT_TRUE(write_market_lists(m.root));   // the header checks the market
    const V cases[] = {
        {"Enter", "Enter", "\"X1\"", "Enter", "Enter", "Enter", "Enter", "\"100289\"", "Enter", "\"112689\"",
         "Enter", "Enter", "Enter", "Enter", "\"105\"", "Enter", "Enter", "Enter", "Enter", "\"hh\"", "F10",
         "Enter"},   // ENTER: the header, PROCEED
        {"Enter", "Down", "Enter", "Down", "Enter", "Enter", "F10", "Enter"},   // MODIFY, HEADER, PROCEED
        {"Enter", "Down", "Enter", "Down", "Enter", "Down", "Enter"},           // MODIFY, RPTPDS
    };
    for (const V& c : cases) {
        for (const char* w : {"WORK.PBH", "WORK.PBE", "WORK.PBS", "LINK.$$$"}) std::remove(machine_path(m, post(w)).c_str());
        V lines = c;
        lines.insert(lines.end(), {"@snap books", "Alt-F10", "\"y\"", "Enter"});
        RunResult r = run(script(lines));
        ASSERT_FALSE(r.signaled) << failed;
        EXPECT_EQ(r.exit_code, 99);
        EXPECT_NE(snap_row(snap("books"), 2).find("BOOK MONTHS"), std::string::npos);
        EXPECT_EQ(elog(), "");
    }
}

// Back from the resume menu, another schedule is picked: the match file of
// the first one must not stay behind as the second one's.
TEST_F(Screens, PickingAnotherScheduleDropsTheFirstOnesMatchFile) {
    const V quit = {"Esc", "Esc", "Esc", "Esc"};   // resume menu, list, command menu, title
    V first = {"Enter", "Down", "Enter", "Enter"}; // MODIFY ATL89BUY, imported with a match file
    V lines = first;
    lines.insert(lines.end(), quit.begin(), quit.end());
    RunResult r = run(script(lines));
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 99);
    ASSERT_TRUE(exists("WORK.PBM"));

    lines = first;
    lines.insert(lines.end(), {"Esc", "Down", "Enter", "@snap second"});   // then ATL89HND, set up by hand
    lines.insert(lines.end(), quit.begin(), quit.end());
    r = run(script(lines));
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 99);
    EXPECT_EQ(snap_text(snap("second"), 0, 70, 8), "ATL89HND");
    EXPECT_FALSE(exists("WORK.PBM"));
    EXPECT_EQ(elog(), "");
}

TEST_F(Screens, ResumeMenuRefusesWhatAnIncompleteScheduleCannotDo) {
    RunResult r = run(script({
        "Enter", "Down", "Enter", "Down", "Enter",        // MODIFY ATL89HND
        "@snap resume",
        "Down*5", "Enter",                                // RECLLCT: its ratings are not current
        "@expect 24 0 \"Selected option is not valid. Press any key to continue.\"",
        "\"x\"",
        "Esc",                                            // back to the list
        "@snap list",
        "Esc", "Esc", "Esc",
    }));
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 99);
    Snapshot s = snap("resume");
    EXPECT_EQ(snap_text(s, 0, 70, 8), "ATL89HND");
    EXPECT_EQ(snap_attr(s, 20, 14), 0x1E);   // the incomplete schedule's message
    EXPECT_EQ(snap_attr(s, 10, 22), 0x11);   // progress 8: no marker
    EXPECT_EQ(snap_text(snap("list"), 5, 19, 8), "modify, ");
}

}  // namespace
