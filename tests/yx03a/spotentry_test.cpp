// Spot entry as the user's keys reach it, over ATL89HND handed back by the
// estimates editor: a date without its day refused, the cursor on the day
// of a new line after Down, PROCEED and SCH_OPT keeping the invoice's
// changes, another schedule's name never shown over an invoice.
#include "common/dbc/dbc.h"
#include "formats/ctlfile.h"
#include "postbuy/shared/pbfields.h"
#include "tests/yx03a/setuprun.h"

namespace {

using V = std::vector<std::string>;

// A new invoice of WAAA, 02/06/89 - 02/12/89, and its first line on 2/6/89.
const V kInvoice = {"Enter", "\"WAAA\"", "Enter", "\"020689\"", "Enter", "\"021289\"", "Enter", "\"INV7\"", "Enter",
                    "\"C7\"", "F10"};
const V kFirstLine = {"\"020689\"", "Enter", "Enter", "\"800p\"", "Enter", "\"125\"", "Enter", "Enter", "\"F1\"", "Enter"};
const V kOut = {"Alt-F10", "\"y\"", "Enter"};

class SpotEntry : public SetupRun {
protected:
    void at_spots(const std::string& sch = "ATL89HND") {
        work_from(sch);
        ASSERT_TRUE(machine_write(m, post("LINK.$$$"), link_encode(sch, "spots", 2, 3, 14, 1)));
    }
    std::vector<std::string> dates() {
        std::vector<std::string> v;
        for (const pbact_rec& r : spots_of(work("PBS"))) v.push_back(std::string(r.spotdate, 6));
        return v;
    }
};

// The second line keeps the carried-forward "02/  /89" and gets a time: F10
// refuses it; Esc then stores only the first line.
TEST_F(SpotEntry, ADateWithoutItsDayIsRefused) {
    at_spots();
    const size_t before = dates().size();
    RunResult r = run(script(join({kInvoice, kFirstLine,
                                   {"Tab", "Tab", "\"900p\"", "Enter", "Enter", "Enter", "Tab", "\"PR\"", "Enter", "@snap dayless", "F10",
                                    "@expect 24 0 \"Invalid date entered.\"", "Enter", "Esc"},
                                   kOut})));
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(elog(), "");
    V d = dates();
    ASSERT_EQ(d.size(), before + 1);
    EXPECT_EQ(d.back(), "020689");
    for (const std::string& x : d) EXPECT_NE(x.substr(2, 2), "  ") << x;
}

// Down from the first line's date onto the new line: the cursor is on the
// day digits, so "28" gives 02/28/89.
TEST_F(SpotEntry, DownOntoANewLineLeavesTheCursorOnTheDay) {
    at_spots();
    RunResult r = run(script(join({kInvoice, {"\"020689\"", "Down", "@snap down", "\"28\"", "@snap typed", "Esc"},
                                   kOut})));
    ASSERT_FALSE(r.signaled) << failed;
    Snapshot s = snap("typed");
    EXPECT_EQ(snap_text(s, 9, 2, 8), "02/28/89") << snap_row(s, 9);
}

// The first spot's cost changed from 1200 to 777, then F10 and PROCEED or
// SCH_OPT: the change is in the spots file when the screen is left.
TEST_F(SpotEntry, ProceedAndScheduleOptionsKeepTheInvoicesChanges) {
    for (const char* choice : {"PROCEED", "SCH_OPT"}) {
        SCOPED_TRACE(choice);
        at_spots();
        const V pick = std::string(choice) == "PROCEED" ? V{"Enter"} : V{"Right", "Enter"};
        RunResult r = run(script(join({{"Space", "Enter", "Enter*3", "Ctrl-End", "\"777\"", "Enter", "F10"}, pick,
                                       {"@snap left", "Alt-F10", "\"y\"", "Enter"}})));
        ASSERT_FALSE(r.signaled) << failed;
        EXPECT_EQ(elog(), "");
        int changed = 0;
        for (const pbact_rec& s : spots_of(work("PBS"))) changed += std::string(s.cost, 6) == "   777";
        EXPECT_EQ(changed, 1);
    }
}

// An invoice marked on the toggle list shows no mark letter; PRINT, then
// F10 and Enter on the grid print it again: the menu came back on PRINT.
TEST_F(SpotEntry, TheListShowsNoMarkAndTheMenuStaysOnPrint) {
    ASSERT_TRUE(machine_write(m, "C:\\KVRMENU\\CLIENT.CTL", ctl_build(CtlRecord{})));
    at_spots();
    RunResult r = run(script(join({{"Space", "@snap marked", "Enter", "F10", "Right*8", "Enter", "F10", "Enter", "Esc"},
                                   kOut})));
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(elog(), "");
    Snapshot s = snap("marked");
    bool listed = false;
    for (int row = 0; row < 25; row++) {
        std::string t = snap_row(s, row);
        listed = listed || t.find("WAAA  01/30/89-02/26/89") != std::string::npos;
        EXPECT_EQ(t.find("89t"), std::string::npos) << t;
    }
    EXPECT_TRUE(listed);
    const std::string out = printed();
    size_t n = 0;
    for (size_t at = out.find("Schedule in use: ATL89HND"); at != std::string::npos;
         at = out.find("Schedule in use: ATL89HND", at + 1))
        n++;
    EXPECT_EQ(n, 2u);
}

// WGGG's spot under a code the schedule's station list does not hold (as
// a code change left it before): its invoice is listed, opens and is left
// with Esc; nothing ends the program and the spot keeps its code.
TEST_F(SpotEntry, AnInvoiceOfAStationNotInTheListOpens) {
    at_spots();
    ASSERT_TRUE(machine_enter(m, POST));
    dbcfile* f = nullptr;
    ASSERT_EQ(dbopen("WORK.PBS", &f), 0);
    int moved = 0;
    for (int32_t n = 1;; n++) {
        uint8_t b[ACT_RECLEN], del = 0;
        if (dbgetr(f, n, b, &del) != 0) break;
        pbact_rec r;
        get_pbact(b, &r);
        if (std::string(r.stncode, 5) != " 5071") continue;
        std::memcpy(r.stncode, " 1234", 5);
        put_pbact(r, b);
        ASSERT_EQ(dbupdr(f, n, b), 0);
        moved++;
    }
    dbclose(f);
    ASSERT_EQ(moved, 1);
    // the unknown code sorts first in the list
    RunResult r = run(script(join({{"@snap list", "Space", "Enter", "@snap opened", "Esc"}, kOut})));
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(elog(), "");
    EXPECT_EQ(r.exit_code, 99);
    EXPECT_NE(snap_row(snap("opened"), 8).find("02/09/89"), std::string::npos) << snap_row(snap("opened"), 8);
    int kept = 0;
    for (const pbact_rec& x : spots_of(work("PBS"))) kept += std::string(x.stncode, 5) == " 1234";
    EXPECT_EQ(kept, 1);
}

}  // namespace
