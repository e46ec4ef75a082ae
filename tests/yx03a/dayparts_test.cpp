// The dayparts screen over the sample schedules: rows, day and station
// toggles, the F and S records written back, the work files brought into
// line with them, and the daypart printout.
#include "tests/yx03a/setuprun.h"

#include "formats/ctlfile.h"
#include "postbuy/shared/pbstate.h"
#include "tools/sampledata/sampledata.h"

namespace {

using V = std::vector<std::string>;

class Dayparts : public SetupRun {
protected:
    RunResult run_printing(const V& keys, const V& env = {}) {
        EXPECT_TRUE(write_control_files(m.root));
        V e = {"KVR_TIME=10:30:00"};
        e.insert(e.end(), env.begin(), env.end());
        return run(script(keys), {}, "yx03a", e);
    }
};

// The first daypart's Monday turned off and its Saturday on, WAAA taken off
// it, and a second EM row added after the last row: the two EM rows are
// written one after the other, WAAA's EM estimate goes and its EM spot loses
// its daypart.
TEST_F(Dayparts, TogglesAndTheRecordsWrittenBack) {
    at_dayparts("ATL89HND");
    RunResult r = run(script({
        "Tab", "Tab", "@snap week",        // the day toggles of the first row
        "Space", "Right*4", "Space",        // Monday off, Saturday on
        "Right*2",                          // past Sunday: the code
        "Enter", "@snap toggles", "Space", "Enter",   // WAAA off
        "Down*2", "Alt-I",                  // a row after PR: it takes PR's toggles
        "\"6:00a\"", "Tab", "\"7:00a\"", "Tab", "Tab", "\"em\"",
        "Enter", "Space", "Enter",          // WAAA off; Enter on the last row adds a row
        "F10", "Enter",                     // the empty row dropped; PROCEED: the estimates editor
    }));
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 80);
    EXPECT_EQ(elog(), "");

    Snapshot w = snap("week");
    // row 7 is the current row: Monday under the cursor (on), Saturday off
    EXPECT_EQ(snap_attr(w, 7, 42), 254);
    EXPECT_EQ(snap_attr(w, 7, 43), 126);
    EXPECT_EQ(snap_attr(w, 7, 47), 113);
    // the other rows plainly: DT Monday to Friday, PR Monday to Saturday
    EXPECT_EQ(snap_attr(w, 8, 42), 30);
    EXPECT_EQ(snap_attr(w, 8, 47), 23);
    EXPECT_EQ(snap_attr(w, 9, 47), 30);
    EXPECT_EQ(snap_attr(w, 9, 48), 23);
    EXPECT_FALSE(w.cursor_visible);
    Snapshot t = snap("toggles");
    EXPECT_EQ(snap_text(t, 18, 4, 4), "WAAA");
    EXPECT_EQ(snap_attr(t, 18, 4), 126);    // on, under the cursor
    EXPECT_EQ(snap_attr(t, 18, 11), 30);    // on

    PbhLists l = pbh_lists(work("PBH"));
    ASSERT_EQ(l.f.size(), 4u);
    ASSERT_EQ(l.s.size(), 4u);
    auto f = [&](size_t i) {
        pbrecf r;
        uint8_t b[RECF_LEN];
        std::memcpy(b, l.f[i].data(), RECF_LEN);
        get_recf(b, &r);
        return r;
    };
    EXPECT_EQ(std::string(f(0).dptcode, 3), "EM ");
    EXPECT_EQ(f(0).days, 0x3E);                       // Tuesday to Saturday
    EXPECT_EQ(std::string(f(0).dptname, 14), "EARLY MORNING ");   // its name kept
    EXPECT_EQ(l.s[0], "WBBB  WGGG  ");
    EXPECT_EQ(std::string(f(1).dptcode, 3), "EM ");   // the second EM row follows the first
    EXPECT_EQ(std::string(f(1).sthour, 2) + std::string(f(1).stmin, 3), " 600a");
    EXPECT_EQ(std::string(f(1).endhour, 2) + std::string(f(1).endmin, 3), " 700a");
    EXPECT_EQ(f(1).days, 0x3F);                       // PR's days, taken over
    EXPECT_EQ(l.s[1], "WBBB  WGGG  ");
    EXPECT_EQ(std::string(f(2).dptcode, 3), "DT ");
    EXPECT_EQ(std::string(f(3).dptcode, 3), "PR ");
    EXPECT_EQ(l.s[3], "WAAA  WBBB  WGGG  ");

    // no EM estimate of WAAA left; its EM spot has no daypart now
    for (const pbest_rec& e : estimates_of(work("PBE")))
        EXPECT_FALSE(std::string(e.stncode, 5) == " 5011" && std::string(e.dptcode, 3) == "EM ");
    int em = 0, none = 0;
    for (const pbact_rec& s : spots_of(work("PBS"))) {
        if (std::string(s.stncode, 5) != " 5011") continue;
        em += std::string(s.dptcode, 3) == "EM ";
        none += std::string(s.dptcode, 3) == "   ";
    }
    EXPECT_EQ(em, 0);
    EXPECT_EQ(none, 1);
}

// Times typed on a new row read as the rows read from the file do, on the
// screen and in the F record, and again when the screen comes back.
TEST_F(Dayparts, TypedTimesReadAsTheOthers) {
    at_dayparts("ATL89HND");
    RunResult r = run(script({
        "Down*2", "Alt-I",
        "\"6a\"", "Tab", "\"1030a\"", "Tab", "@snap typed",
        "Tab", "\"LN\"", "F10", "Enter",
    }));
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 80);
    EXPECT_EQ(elog(), "");
    Snapshot t = snap("typed");
    EXPECT_EQ(snap_text(t, 7, 10, 6), " 6:00a");    // EM, from the file
    EXPECT_EQ(snap_text(t, 10, 10, 6), " 6:00a");
    EXPECT_EQ(snap_text(t, 10, 20, 6), "10:30a");

    PbhLists l = pbh_lists(work("PBH"));
    int found = 0;
    for (const std::string& rec : l.f) {
        pbrecf f;
        uint8_t b[RECF_LEN];
        std::memcpy(b, rec.data(), RECF_LEN);
        get_recf(b, &f);
        if (std::string(f.dptcode, 3) != "LN ") continue;
        ++found;
        EXPECT_EQ(std::string(f.sthour, 2) + std::string(f.stmin, 3), " 600a");
        EXPECT_EQ(std::string(f.endhour, 2) + std::string(f.endmin, 3), "1030a");
    }
    EXPECT_EQ(found, 1);
}

TEST_F(Dayparts, TimeChecksAndTheMissingDay) {
    at_dayparts("ATL89HND");
    RunResult r = run(script({
        "Down*2", "Alt-I",
        "\"6:10a\"", "Tab", "\"6:10a\"", "Tab", "@snap same",
        "Ctrl-End", "\"3:00a\"", "Tab", "@snap early",
        "Ctrl-End", "\"1:00a\"", "Tab",     // later in the broadcast day: accepted
        "Space*6",                           // the days taken from PR turned off
        "Tab", "\"LN\"",
        "F10", "@snap noday",
        "Space",                             // a day on
        "F10", "Enter",
    }));
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 80);
    EXPECT_EQ(snap_row(snap("same"), 24).substr(0, 41), "End time must be greater than start time.");
    EXPECT_EQ(snap_row(snap("early"), 24).substr(0, 21), "Invalid time entered.");
    Snapshot n = snap("noday");
    EXPECT_EQ(snap_row(n, 24).substr(0, 36), "At least one day must be toggled on.");
    EXPECT_EQ(n.cursor_row, 10);
    PbhLists l = pbh_lists(work("PBH"));
    ASSERT_EQ(l.f.size(), 4u);
    EXPECT_EQ(l.f[3].substr(1, 3), "LN ");
    EXPECT_EQ(l.f[3].substr(18, 10), " 610a 100a");
    EXPECT_NE(l.f[3][28], 0);
}

// VIEW: the toggles do not change; PROCEED goes on to the estimates.
TEST_F(Dayparts, ViewChangesNothing) {
    at_dayparts("ATL89HND", PB_VIEW);
    RunResult r = run(script({"Tab", "Tab", "Space", "Right*7", "Enter", "Space", "Enter", "F10", "@snap menu", "Enter"}));
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 80);
    EXPECT_NE(snap_row(snap("menu"), 23).find("SCH_OPT"), std::string::npos);
    PbhLists l = pbh_lists(work("PBH"));
    ASSERT_EQ(l.f.size(), 3u);
    EXPECT_EQ(static_cast<uint8_t>(l.f[0][28]), 0x1F);
    EXPECT_EQ(l.s[0], "WAAA  WBBB  WGGG  ");
}

// The daypart printout byte for byte: client.ctl's set-up codes, the page,
// the schedule line and the form feed.
TEST_F(Dayparts, PrintoutOnThePrinter) {
    at_dayparts("ATL89HND");
    RunResult r = run_printing({"F10", "Right*2", "Enter", "Left*2", "Enter"});
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 80);
    const std::string blanks = std::string(80, ' ') + "\r\n";
    std::string want = std::string("\x0f\x1b\x30", 3) + prn(blanks) +
                       prn("Date: 12/15/89                 DAYPART PRINTOUT                       10:30:00\r\n") +
                       prn(blanks) + prn(" Start   End   Days   Code   Stations") + prn(blanks) +
                       prn("\r\n  6:00a- 9:00a MTWRF   EM   WAAA   WBBB   WGGG  ") +
                       prn("\r\n 10:00a- 3:00p MTWRF   DT   WAAA   WBBB  ") +
                       prn("\r\n  8:00p-11:00p MTWRFS  PR   WAAA   WBBB   WGGG  ") +
                       prn("\r\n\r\nSchedule in use: ATL89HND\r\n") + "\x0c";
    EXPECT_EQ(printed(), want);
    EXPECT_EQ(elog(), "");
}

// A printer out of paper: the check's message, six times, and back to the
// rows; a printer that is ready but whose writes fail (a full device): the
// message, and the session goes on with nothing lost.
TEST_F(Dayparts, PrinterFailuresAreNotFatal) {
    at_dayparts("ATL89HND");
    RunResult r = run_printing({"@printer LPT1 48", "F10", "Right*2", "Enter", "@snap paper", "Enter*6",
                                "@snap back", "@printer LPT1 144", "F10", "Enter"});
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 80);
    EXPECT_NE(snap_row(snap("paper"), 24).find("Please check printer.  Press any key to continue"), std::string::npos);
    EXPECT_NE(snap_row(snap("back"), 2).find("D A Y P A R T S"), std::string::npos);
    EXPECT_EQ(printed(), "");
    EXPECT_EQ(pbh_lists(work("PBH")).f.size(), 3u);

    at_dayparts("ATL89HND");
    r = run_printing({"F10", "Right*2", "Enter", "@snap failed", "Enter", "Left*2", "Enter"}, {"KVR_LPT1=/dev/full"});
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 80);
    EXPECT_EQ(snap_row(snap("failed"), 24).substr(0, 57), "The printer failed: the daypart printout is not complete.");
    EXPECT_EQ(pbh_lists(work("PBH")).f.size(), 3u);
    EXPECT_EQ(work("PBS").empty(), false);
}

// A daypart of 21 stations on pages of 7 lines: seven stations a line, the
// continuation lines indented, a form feed, a CR LF line and the heading
// again whenever the page is full.
TEST_F(Dayparts, PagesAndContinuationLines) {
    ASSERT_EQ(write_setup_schedules(m.root), 0);
    at_dayparts("ATL89BIG");
    ASSERT_TRUE(write_control_files(m.root));
    CtlRecord c;
    std::strcpy(c.lines, "07");
    std::strcpy(c.cpi, "15");
    std::strcpy(c.lpi, "27");
    std::strcpy(c.lpi2, "48");
    std::ofstream(m.root + "/c/kvrmenu/client.ctl", std::ios::binary | std::ios::trunc) << ctl_build(c);
    RunResult r = run(script({"F10", "Right*2", "Enter", "Left*2", "Enter"}), {}, "yx03a", {"KVR_TIME=10:30:00"});
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 80);
    const std::string blanks = std::string(80, ' ') + "\r\n";
    const std::string heading = prn(blanks) +
                                prn("Date: 12/15/89                 DAYPART PRINTOUT                       10:30:00\r\n") +
                                prn(blanks) + prn(" Start   End   Days   Code   Stations") + prn(blanks);
    auto stations = [](char from) {
        std::string s;
        for (char k = from; k < from + 7; ++k) s += std::string(" K") + k + "XY  ";
        return s;
    };
    std::string want = std::string("\x0f\x1b\x30", 3) + heading +
                       prn("\r\n  8:00p-11:00p MTWRFS  PR  " + stations('A')) +
                       prn("\r\n" + std::string(27, ' ') + stations('H')) + "\x0c\r\n" + heading +
                       prn("\r\n" + std::string(27, ' ') + stations('O')) + "\x0c\r\n" + heading +
                       prn("\r\n\r\nSchedule in use: ATL89BIG\r\n") + "\x0c";
    EXPECT_EQ(printed(), want);
}

}  // namespace
