// The estimate overrides screen over the sample schedules: the marked spots
// listed, ratings and projections converted both ways with the universe of
// the spot's month, the override indicators written into work.pbs, and the
// override printout.
#include "tests/yx03a/setuprun.h"

#include <cmath>

#include "tools/sampledata/sampledata.h"

namespace {

using V = std::vector<std::string>;

class Overrides : public SetupRun {
protected:
    // ATL89HND's work files with spots 1 (WAAA, 02/07/89) and 3 (WBBB,
    // 02/08/89) marked for override in every demographic.
    void SetUp() override {
        SetupRun::SetUp();
        at_dayparts("ATL89HND");
        std::string pbs = work("PBS");
        size_t hdr = static_cast<uint8_t>(pbs[8]) | static_cast<uint8_t>(pbs[9]) << 8;
        size_t len = static_cast<uint8_t>(pbs[10]) | static_cast<uint8_t>(pbs[11]) << 8;
        for (size_t recno : {1u, 3u}) {
            uint8_t* rec = reinterpret_cast<uint8_t*>(pbs.data()) + hdr + (recno - 1) * len + 1;
            pbact_rec a;
            get_pbact(rec, &a);
            for (pbact_demo& d : a.demo) d.ovind = 'O';
            put_pbact(a, rec);
        }
        ASSERT_TRUE(machine_write(m, post("WORK.PBS"), pbs));
    }
    // Changes the schedule's records in work.pbh: the impressions type, or
    // the February universe of a demographic.
    void set_imptype(char t) {
        std::string pbh = work("PBH");
        pbreca a;
        get_reca(reinterpret_cast<const uint8_t*>(pbh.data()), &a);
        a.imptype = t;
        put_reca(a, reinterpret_cast<uint8_t*>(pbh.data()));
        ASSERT_TRUE(machine_write(m, post("WORK.PBH"), pbh));
    }
    int32_t universe(int demo) { return feb(nullptr).univ[demo]; }
    void set_universe(int demo, int32_t v) {
        std::string pbh = work("PBH");
        pbrecd d = feb(&pbh);
        d.univ[demo] = v;
        put_recd(d, reinterpret_cast<uint8_t*>(pbh.data()) + RECA_LEN + RECB_LEN + RECC_LEN);
        ASSERT_TRUE(machine_write(m, post("WORK.PBH"), pbh));
    }
    pbrecd feb(std::string* bytes) {
        std::string pbh = bytes ? *bytes : work("PBH");
        pbrecd d;
        get_recd(reinterpret_cast<const uint8_t*>(pbh.data()) + RECA_LEN + RECB_LEN + RECC_LEN, &d);
        return d;
    }
    RunResult run_at(const V& keys, const V& env = {}) {
        V e = {"KVR_TIME=10:30:00"};
        e.insert(e.end(), env.begin(), env.end());
        return run(script(keys), {}, PBAT, e);
    }
    pbact_rec spot(int recno) {
        std::string pbs = work("PBS");
        size_t hdr = static_cast<uint8_t>(pbs[8]) | static_cast<uint8_t>(pbs[9]) << 8;
        size_t len = static_cast<uint8_t>(pbs[10]) | static_cast<uint8_t>(pbs[11]) << 8;
        pbact_rec a;
        get_pbact(reinterpret_cast<const uint8_t*>(pbs.data()) + hdr + static_cast<size_t>(recno - 1) * len + 1, &a);
        return a;
    }
};

std::string f(const char* field, int n) { return std::string(field, static_cast<size_t>(n)); }
double round1(double v) { return std::floor(v * 10 + 0.5) / 10; }

std::string fig(const char* format, double v) {
    char b[32];
    std::snprintf(b, sizeof b, format, v);
    return b;
}

// A rating typed for the first demographic gives its projection; a
// projection typed for the second gives its rating; the third stays marked.
TEST_F(Overrides, MarketImpressionsBothWays) {
    RunResult r = run_at({"@snap list", "\"12.3\"", "Tab", "@snap rated", "Tab", "Tab", "\"100\"", "Tab",
                          "@snap projected", "Down", "Home", "@snap home", "Down", "Shift-Tab", "@snap back",
                          "F10", "Enter"});
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 60);   // REPORT with ratings to collect
    EXPECT_EQ(elog(), "");
    Snapshot l = snap("list");
    EXPECT_EQ(snap_text(l, 8, 2, 5), "WAAA ");
    EXPECT_EQ(snap_text(l, 8, 10, 8), "02/07/89");
    EXPECT_EQ(snap_text(l, 9, 2, 5), "WBBB ");
    EXPECT_EQ(snap_text(l, 10, 2, 5), "     ");   // unmarked spots are not listed
    EXPECT_EQ(snap_text(l, 4, 36, 6), "HH    ");
    EXPECT_EQ(snap_text(l, 5, 43, 1), "D");

    double p1 = round1(universe(0) * 12.3 / 100000);
    EXPECT_EQ(snap_text(snap("rated"), 8, 40, 5), fig("%5.1f", p1));
    double r2 = round1(std::min(100.0 * 1000 / universe(1) * 100, 99.9));
    EXPECT_EQ(snap_text(snap("projected"), 8, 50, 4), fig("%4.1f", r2));

    // the cursor keeps to the figures: Home to the first one, back from a
    // row's first to the row above's last
    EXPECT_EQ(snap("home").cursor_row, 8);
    EXPECT_EQ(snap("home").cursor_col, 34);
    EXPECT_EQ(snap("back").cursor_row, 8);
    EXPECT_EQ(snap("back").cursor_col, 72);

    pbact_rec a = spot(1);
    EXPECT_EQ(a.demo[0].ovind, 3);
    EXPECT_EQ(f(a.demo[0].zrxrtg, 3), "123");
    EXPECT_EQ(f(a.demo[0].zrxproj, 8), fig("%8.0f", p1 * 1000));
    EXPECT_EQ(a.demo[1].ovind, 3);
    EXPECT_EQ(f(a.demo[1].zrxrtg, 3), fig("%3.0f", r2 * 10));
    EXPECT_EQ(f(a.demo[1].zrxproj, 8), "  100000");
    EXPECT_EQ(a.demo[2].ovind, 'O');
    EXPECT_EQ(spot(3).demo[0].ovind, 'O');
}

// Station totals: a projection alone gives 2, a rating alone 1 with its
// market projection kept out of sight.
TEST_F(Overrides, StationTotals) {
    set_imptype('S');
    RunResult r = run_at({"Tab", "\"50\"", "Tab", "\"5\"", "Tab", "@snap s", "F10", "Enter"});
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 60);
    EXPECT_EQ(snap_text(snap("s"), 5, 43, 1), "S");
    EXPECT_EQ(snap_text(snap("s"), 8, 56, 5), "     ");   // no shown projection for the rating
    pbact_rec a = spot(1);
    EXPECT_EQ(a.demo[0].ovind, 2);
    EXPECT_EQ(f(a.demo[0].stnproj, 9), "    50000");
    EXPECT_EQ(f(a.demo[0].zrxrtg, 3), "   ");
    EXPECT_EQ(f(a.demo[0].zrxproj, 8), "        ");
    EXPECT_EQ(a.demo[1].ovind, 1);
    EXPECT_EQ(f(a.demo[1].zrxrtg, 3), " 50");
    EXPECT_EQ(f(a.demo[1].zrxproj, 8), fig("%8.0f", round1(universe(1) * 5.0 / 100000) * 1000));
    EXPECT_EQ(f(a.demo[1].stnproj, 9), "         ");
}

// Refusals, and a universe of 0: no figure instead of a division by zero.
TEST_F(Overrides, RefusalsAndAUniverseOfNothing) {
    set_universe(1, 0);
    RunResult r = run_at({
        "\"100\"", "Tab", "@snap hundred", "Ctrl-End", "\"1a\"", "Tab", "@snap letter", "Ctrl-End",
        "Tab", "\"99999\"", "Tab", "@snap toobig", "Ctrl-End", "Tab",
        "\"12.3\"", "Tab", "@snap nouniverse", "\"5\"", "Tab", "@snap abovezero", "Ctrl-End", "\"0\"", "Tab",
        "@snap zero", "F10", "Enter"});
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 60);
    EXPECT_EQ(snap_row(snap("hundred"), 24).substr(0, 14), "Invalid entry.");
    EXPECT_EQ(snap_row(snap("letter"), 24).substr(0, 14), "Invalid entry.");
    char msg[80];
    std::snprintf(msg, sizeof msg, "Projection cannot be greater than UE. UE is %ld.", static_cast<long>(universe(0)));
    EXPECT_EQ(snap_row(snap("toobig"), 24).substr(0, std::strlen(msg)), msg);
    EXPECT_EQ(snap_text(snap("nouniverse"), 8, 56, 5), "     ");
    EXPECT_EQ(snap_row(snap("abovezero"), 24).substr(0, 47), "Projection cannot be greater than UE. UE is 0.");
    EXPECT_EQ(snap_text(snap("zero"), 8, 50, 4), "    ");
    EXPECT_EQ(elog(), "");
}

// The override printout byte for byte (set-up codes, a form feed first, the
// page, the schedule line), a printer out of paper and one that fails.
// After the printout the menu comes back on PRINT: Enter prints again, and
// REPORT is two to the left.
TEST_F(Overrides, TheMenuStaysOnPrintAfterThePrintout) {
    ASSERT_TRUE(write_control_files(m.root));
    RunResult r = run_at({"F10", "Right*2", "Enter", "Enter", "Left*2", "Enter"});
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 60);
    const std::string out = printed();
    size_t n = 0;
    for (size_t at = out.find("SPOT OVERRIDE PRINTOUT"); at != std::string::npos;
         at = out.find("SPOT OVERRIDE PRINTOUT", at + 1))
        n++;
    EXPECT_EQ(n, 2u);
}

TEST_F(Overrides, PrintoutAndPrinterFailures) {
    ASSERT_TRUE(write_control_files(m.root));
    // the menu comes back on PRINT: REPORT is two to the left
    RunResult r = run_at({"\"12.3\"", "Tab", "F10", "Right*2", "Enter", "Left*2", "Enter"});
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 60);
    const std::string blanks = std::string(80, ' ') + "\r\n";
    std::string p1 = fig("%5.1f", round1(universe(0) * 12.3 / 100000));
    std::string want =
        std::string("\x0f\x1b\x30\x0c", 4) + prn(blanks) +
        prn("Date: 12/15/89              SPOT OVERRIDE PRINTOUT                    10:30:00\r\n") + prn(blanks) +
        prn(std::string(33, ' ') + "   HH      " + " W25-54    " + " A18-49    ") +
        prn("\r\n Stn       Date      Time     Rtg  (000) D    Rtg  (000) D    Rtg  (000) D    ") + prn(blanks) +
        prn("\r\n  WAAA   02/07/89   08:00p    12.3  " + p1 + "           " + "     " + "           " + "     ") +
        prn("\r\n  WBBB   02/08/89   10:30a    " + std::string(48, ' ')) +
        prn("\r\n\r\nSchedule in use: ATL89HND\r\n");
    EXPECT_EQ(printed(), want);
    EXPECT_EQ(elog(), "");

    // out of paper: the check's message, back to the menu, nothing printed
    std::remove((m.root + "/lpt1.prn").c_str());
    at_dayparts("ATL89HND");
    r = run_at({"@printer LPT1 48", "F10", "Right*2", "Enter", "@snap paper", "Enter", "Left*2", "Enter"});
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 60);
    EXPECT_NE(snap_row(snap("paper"), 24).find("Please check printer."), std::string::npos);
    EXPECT_EQ(printed(), "");

    // ready, but every write fails: the message, and the overrides are still saved
    SetUp();
    ASSERT_TRUE(write_control_files(m.root));
    r = run_at({"\"12.3\"", "Tab", "F10", "Right*2", "Enter", "@snap failed", "Enter", "Left*2", "Enter"},
               {"KVR_LPT1=/dev/full"});
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 60);
    EXPECT_EQ(snap_row(snap("failed"), 24).substr(0, 58), "The printer failed: the override printout is not complete.");
    EXPECT_EQ(spot(1).demo[0].ovind, 3);
    EXPECT_EQ(f(spot(1).demo[0].zrxrtg, 3), "123");
}

}  // namespace
