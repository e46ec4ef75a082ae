// The brand schedules list of ATL89MKT (ATLANTA, May 1-28 1989): which of the
// other schedules it offers, and marks whose flights conflict.
#include <set>
#include <string>

#include "tests/yx03c/rptrun.h"

namespace {

class Brand : public RptRun {};

// A row as the list shows it: market, flight, schedule and market code.
std::string row(const char* market, const char* from, const char* to, const char* name, const char* code) {
    char text[80];
    std::snprintf(text, sizeof text, " %-28s%s-%s  %-8s     %s", market, from, to, name, code);
    return text;
}

TEST_F(Brand, OtherSchedulesOfTheBrand) {
    RunResult r = run({"End", "Space", "Enter", "Enter",   // the brand report, PROCEED
                       "@snap list",
                       "Space",                            // mark ATL89JUL
                       "@snap marked",
                       "Down", "Space", "@snap conflict",  // ATL89SUM holds its flight: refused
                       "Enter", "Esc", "@snap choice", "Esc"});
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 70);
    Snapshot list = snap("list");
    EXPECT_EQ(snap_text(list, 3, 11, 12), "Crunchy Oats");
    std::vector<std::string> rows;
    for (int i = 0; i < 8; ++i) {
        std::string t = snap_text(list, 8 + i, 7, 64);
        while (!t.empty() && t.back() == ' ') t.pop_back();
        if (!t.empty()) rows.push_back(t);
    }
    // Same brand and market with flights clear of May 1-28 (ATL89JUL, and
    // ATL89SUM, which holds ATL89JUL's flight), the brand in other case
    // (ATL89LOW), another market in the same weeks (BOS89MAY); not offered:
    // ATL89OVL (overlaps), ATL89ENC (holds the whole flight), ATL89RPT (the
    // same flight), ATL89OTH (another brand), ATL89NEW, ATL89HND and
    // ATL89BUY (ratings not current).
    std::set<std::string> want = {
        row("ATLANTA", "07/03/89", "07/30/89", "ATL89JUL", "105"),
        row("ATLANTA", "09/04/89", "10/01/89", "ATL89LOW", "105"),
        row("ATLANTA", "06/26/89", "08/27/89", "ATL89SUM", "105"),
        row("BOSTON", "05/01/89", "05/28/89", "BOS89MAY", "217"),
    };
    EXPECT_EQ(std::set<std::string>(rows.begin(), rows.end()), want);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[3], row("BOSTON", "05/01/89", "05/28/89", "BOS89MAY", "217"));   // by market code

    // a marked row shows as it did: no mark letter in it
    Snapshot marked = snap("marked");
    std::vector<std::string> after;
    for (int i = 0; i < 8; ++i) {
        std::string t = snap_text(marked, 8 + i, 7, 64);
        while (!t.empty() && t.back() == ' ') t.pop_back();
        if (!t.empty()) after.push_back(t);
    }
    EXPECT_EQ(after, rows);

    EXPECT_EQ(snap_row(snap("conflict"), 24), "Flight dates conflict with ATL89JUL file");
    EXPECT_NE(snap_row(snap("choice"), 1).find("REPORTS"), std::string::npos);
}

TEST_F(Brand, NoOtherScheduleOfTheBrand) {
    for (const char* n : {"ATL89JUL", "ATL89LOW", "ATL89SUM", "BOS89MAY"})
        std::remove(machine_path(m, post(std::string(n) + ".PBH")).c_str());
    RunResult r = run({"End", "Space", "Enter", "Enter", "@snap empty", "Right", "Enter"});   // SAVEQT
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 70);
    EXPECT_EQ(snap_row(snap("empty"), 24).substr(0, 39), "No other schedule files for this brand.");
}

TEST_F(Brand, TwoFilesOfOneMarket) {
    // ATL89JUL, of the same market, has no daypart and no spot: the brand and
    // the market rows hold ATL89MKT's figures alone, and its indexes are
    // gone with their folder.
    RunResult r = run({"End", "Space", "Enter", "Enter", "Space", "Enter", "Right*2", "Enter",   // PROCEED
                       "Down", "Enter", "Down", "Enter"});                                   // FILE, SAVE
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 70) << elog();
    std::string bsp = machine_read(m, "C:\\POSTBUY.BSP");
    ASSERT_GT(bsp.size(), 30u * 136);
    const std::string row = "|    20      30  67%|   20.0     25.0  80%|  85.00   100.00  85%| 85.00  120.00  71%|";
    EXPECT_NE(bsp.find("|BRAND SUMMARY              3|     1700     3000" + row), std::string::npos);
    EXPECT_NE(bsp.find("|ATLANTA                    3|     1700     3000" + row), std::string::npos);
    EXPECT_NE(bsp.find("Reporting on  1 markets."), std::string::npos);
    EXPECT_FALSE(exists("BRNDIX.TMP"));
}

}  // namespace
