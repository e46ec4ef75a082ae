// The daypart and buy summaries over the test buy, run whole: the screens,
// the pages in their cycle and the printed summaries.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tvbuy/quilbex/qbfixrun.h"

namespace {

// Runs qbsumm with scripted keys over the fixture buy and checks it in three ways: the statuses it
// writes out as screens are left, the screens saved by @snap keys, and the bytes in the printer
// file. summ starts a run with the printer path and the date fixed; rows and page_of read the
// snapshots afterwards, and printed reads the printer file. The two long tables hold the whole
// expected buy summary with and without costs, and printout joins them into the bytes to compare.
class Summaries : public FixtureRun {
protected:
    std::string lpt;
    // The base SetUp runs first, and only then is the printer path worked out from m.
    void SetUp() override {
        FixtureRun::SetUp();
        lpt = machine_path(m, "C:\\LPT1.OUT");
    }
    // The fixed date is what makes the printed headings read 11/15/89 on any day. args goes to the
    // program; the tests pass the number of weeks there.
    RunResult summ(const V& keys, const V& args = {}) {
        return run("qbsumm", keys, args, {"KVR_LPT1=" + lpt, "KVR_TODAY=1989-11-15"});
    }
    // Joins the 24 screen rows for searching. The newline after each row keeps a search text from
    // matching across the end of one row and the start of the next.
    std::string rows(const std::string& name) {
        Snapshot s = snap(name);
        std::string all;
        for (int r = 0; r < 24; r++) all += snap_row(s, r) + "\n";
        return all;
    }
    // The flowchart is known by its heading in row 2, the other two pages by theirs in row 3. A
    // screen that matches none gives "?", which fails the comparison.
    std::string page_of(const std::string& name) {
        Snapshot s = snap(name);
        if (snap_text(s, 2, 1, 16) == "Weekly flowchart") return "flowchart";
        if (snap_text(s, 3, 1, 7) == "Station") return "stations";
        if (snap_text(s, 3, 1, 10) == "Spot lines") return "lines";
        return "?";
    }
    std::string printed() { return machine_read(m, "C:\\LPT1.OUT"); }
};

TEST_F(Summaries, DaypartSummaryGoalsForTheFirstDemographicOnly) {
    // the first demographic, then the second from the menu
    RunResult r = summ({"@snap d1", "F10", "Down*2", "Enter", "Down", "Enter", "@snap d2", "Esc"});
    ASSERT_FALSE(r.signaled) << run_failed(k.snaps);
    // Esc on the daypart summary leaves with status 10, and no other screen was entered, so this
    // is the whole output.
    EXPECT_EQ(r.out, "10\n");
    Snapshot d1 = snap("d1");
    EXPECT_EQ(snap_text(d1, 1, 1, 15), "DAYPART SUMMARY");
    EXPECT_EQ(snap_text(d1, 1, 59, 20), "W25-54              ");
    EXPECT_EQ(snap_text(d1, 5, 1, 16), "EM  EARLY MORNIN");
    EXPECT_EQ(snap_text(d1, 6, 1, 12), "      goals ");
    EXPECT_NE(rows("d1").find("   Goals               250000  100.0      400  100.0     750.00"), std::string::npos)
        << rows("d1");
    Snapshot d2 = snap("d2");
    EXPECT_EQ(snap_text(d2, 1, 59, 2), "HH");
    // "oals" matches both the "Goals" total and the "goals" line under each daypart. 125.00 is the
    // goal cost per point, 5000 / 40, so a figure left behind without its label is caught too.
    std::string all = rows("d2");
    EXPECT_EQ(all.find("oals"), std::string::npos) << all;
    EXPECT_EQ(all.find("125.00"), std::string::npos) << all;
    EXPECT_EQ(snap_text(d2, 6, 1, 8), "PR  PRIM");   // the next group straight under
}

TEST_F(Summaries, PagesCycleAndFifteenWeeksHaveNoFlowchart) {
    // Four weeks give a cycle of three pages, so Up from the flowchart wraps to the lines. Fifteen
    // is the lowest count without a flowchart: the cycle has two pages and starts at the stations.
    struct Case {
        const char* weeks;
        std::vector<std::string> pages;   // first, after Up, then Down, Down
    } cases[] = {{"4", {"flowchart", "lines", "flowchart", "stations"}},
                 {"15", {"stations", "lines", "stations", "lines"}}};
    for (const Case& c : cases) {
        RunResult r = summ({"F10", "Enter", "@snap a", "Up", "@snap b", "Down", "@snap c", "Down", "@snap d", "Esc", "Esc"},
                           {c.weeks});
        ASSERT_FALSE(r.signaled) << run_failed(k.snaps);
        // F10 and Enter lead from the daypart summary to status 12. The first Esc goes back to 11
        // and the second leaves with 10.
        EXPECT_EQ(r.out, "12\n11\n10\n");
        std::vector<std::string> got = {page_of("a"), page_of("b"), page_of("c"), page_of("d")};
        EXPECT_EQ(got, c.pages) << c.weeks;
    }
}

TEST_F(Summaries, PagesShowTheStationsAndLinesOfTheDemographicChosen) {
    // The demographic is changed while the stations page is up, and st2 is taken before any page
    // is turned, so it shows that the choice redraws the same page. The Down after it goes on to
    // the spot lines.
    RunResult r = summ({"F10", "Enter", "@snap flow", "Down", "@snap st1", "F10", "Down", "Enter", "Down", "Enter",
                        "@snap st2", "Down", "@snap ln2", "Esc", "Esc"});
    ASSERT_FALSE(r.signaled) << run_failed(k.snaps);
    std::string flow = rows("flow");
    EXPECT_NE(flow.find(" Start   Days    Stat     1   2   3   4"), std::string::npos) << flow;
    EXPECT_NE(flow.find("  6.00am MTWRF   WAAA A   1   1   1   1"), std::string::npos) << flow;
    // Each week's spots are the sum of its column, and 7 + 9 + 3 + 4 gives the 23 of the stations
    // total. The GRP rows show whole points, so they need not add up: 37 + 43 + 20 + 22 is 122
    // against 123.0.
    EXPECT_NE(flow.find(" Spots                    7   9   3   4"), std::string::npos) << flow;
    EXPECT_NE(flow.find(" W25-54                  37  43  20  22"), std::string::npos) << flow;
    Snapshot st1 = snap("st1");
    EXPECT_EQ(snap_text(st1, 3, 61, 6), "W25-54");
    // Cost per point is cost over GRP: 4650 / 63.0 is 73.81, and for the total 8150 / 123.0 is
    // 66.26.
    EXPECT_NE(rows("st1").find(" WBBB C          9        4650      63.0     73.81     31.00"), std::string::npos)
        << rows("st1");
    EXPECT_NE(rows("st1").find(" Total          23        8150     123.0     66.26     23.55"), std::string::npos);
    EXPECT_EQ(snap_text(snap("st2"), 3, 61, 2), "HH");
    EXPECT_NE(rows("ln2").find("  6.00am  9.00am MTWRF   WAAA A     4       150"), std::string::npos) << rows("ln2");
}

// The printout: each line ended by CR LF, the printer codes of client.ctl
// first and its form feed last.
std::string printout(const std::vector<std::string>& lines) {
    // The last entry is added without CR LF because it is the form feed. lines must not be empty,
    // since back() is read regardless.
    std::string out;
    for (size_t i = 0; i + 1 < lines.size(); i++) out += lines[i] + "\r\n";
    return out + lines.back();
}

// The first literal is split because a hex escape takes every hex digit that follows, so the 0
// would become part of \x1b. A spot line's cost is for one spot, the totals multiply it: 6 x 450 +
// 4 x 150 + 4 x 350 + 3 x 650 + 6 x 250 = 8150. The 11.00pm line has no spots, so it is missing
// from the flowchart and adds nothing to the total, and its daypart LN, with 0.0 GRP, has no CPP
// or CPM.
const std::vector<std::string> WITH_COSTS = {
        "\x0f\x1b" "0WEEKLY FLOWCHART    ATLANTA - KVR                                   11/15/89",
        "Start   Days    Stat     1   2   3   4   5   6   7   8   9  10  11  12  13  14",
        " 6.00am MTWRF   WAAA A   1   1   1   1",
        " 8.00pm MTWRFSS WAAA A       4",
        " 1.00pm MTWRF   WBBB C   1       2",
        " 8.00pm MTWRFSS WBBB C   2   1       3",
        " 6.00am MTWRF   WCCC N   3   3",
        "Spots                    7   9   3   4",
        "W25-54                  37  43  20  22",
        "HH                      44  52  23  26",
        "",
        "STATIONS            ATLANTA - KVR                                   11/15/89",
        "                              W25-54                     HH",
        "Station      Spots        Cost    GRP      CPP      CPM      GRP      CPP      CPM",
        "WAAA A           8       2000    34.0    58.82    17.86     42.0    47.62    15.63",
        "WBBB C           9       4650    63.0    73.81    31.00     72.0    64.58    27.68",
        "WCCC N           6       1500    26.0    57.69    17.86     32.0    46.88    15.63",
        "Total           23       8150   123.0    66.26    23.55    146.0    55.82    20.79",
        "",
        "SPOT LINES          ATLANTA - KVR                                   11/15/89",
        "                                               W25-54                      HH",
        "Start   End     Days    Stat   Spots      Cost  Rating    GRP     CPP   CPM Rating    GRP     CPP   CPM",
        " 8.00pm 11.00pm MTWRFSS WBBB C     6       450     6.3   38.0   71.43 28.13    7.3   44.0   61.64 25.00",
        " 6.00am  9.00am MTWRF   WAAA A     4       150     3.3   13.0   45.45 11.54    4.3   17.0   34.88 10.00",
        " 8.00pm 11.00pm MTWRFSS WAAA A     4       350     5.3   21.0   66.04 23.33    6.3   25.0   55.56 20.59",
        " 1.00pm  2.00pm MTWRF   WBBB C     3       650     8.3   25.0   78.31 36.11    9.3   28.0   69.89 32.50",
        "11.00pm 12.00m  MTWRF   WAAA A             750     9.3    0.0   80.65 39.47   10.3    0.0   72.82 35.71",
        " 6.00am  9.00am MTWRF   WCCC N     6       250     4.3   26.0   58.14 17.86    5.3   32.0   47.17 15.63",
        "Total                             23      8150          123.0   66.26 23.55         146.0   55.82 20.79",
        "",
        "DAYPART SUMMARY     ATLANTA - KVR                         W25-54",
        "Daypart                  Cost  Cost%      GRP   GRP%        CPP        CPM",
        "    Goals",
        "EM  EARLY MORNING        4050   49.7     64.0   52.0      63.28      21.32",
        "      goals              5000   30.0       40   25.0     125.00       9.50",
        "PR  PRIME                4100   50.3     59.0   48.0      69.49      26.28",
        "      goals              5000   30.0       40   25.0     125.00       9.50",
        "LN  LATE NEWS               0    0.0      0.0    0.0",
        "      goals              5000   30.0       40   25.0     125.00       9.50",
        "Total                    8150  100.0    123.0  100.0      66.26      23.55",
        "   Goals               250000  100.0      400  100.0     750.00     122.95",
        "\x0c",
};

// The same printout with the money columns blank. The remaining figures keep their columns instead
// of closing up, and trailing blanks are cut. In the goal lines the cost share 30.0 goes with the
// cost, while the GRP share 25.0 stays.
const std::vector<std::string> WITHOUT_COSTS = {
        "\x0f\x1b" "0WEEKLY FLOWCHART    ATLANTA - KVR                                   11/15/89",
        "Start   Days    Stat     1   2   3   4   5   6   7   8   9  10  11  12  13  14",
        " 6.00am MTWRF   WAAA A   1   1   1   1",
        " 8.00pm MTWRFSS WAAA A       4",
        " 1.00pm MTWRF   WBBB C   1       2",
        " 8.00pm MTWRFSS WBBB C   2   1       3",
        " 6.00am MTWRF   WCCC N   3   3",
        "Spots                    7   9   3   4",
        "W25-54                  37  43  20  22",
        "HH                      44  52  23  26",
        "",
        "STATIONS            ATLANTA - KVR                                   11/15/89",
        "                              W25-54                     HH",
        "Station      Spots                GRP                        GRP",
        "WAAA A           8               34.0                       42.0",
        "WBBB C           9               63.0                       72.0",
        "WCCC N           6               26.0                       32.0",
        "Total           23              123.0                      146.0",
        "",
        "SPOT LINES          ATLANTA - KVR                                   11/15/89",
        "                                               W25-54                      HH",
        "Start   End     Days    Stat   Spots            Rating    GRP               Rating    GRP",
        " 8.00pm 11.00pm MTWRFSS WBBB C     6               6.3   38.0                  7.3   44.0",
        " 6.00am  9.00am MTWRF   WAAA A     4               3.3   13.0                  4.3   17.0",
        " 8.00pm 11.00pm MTWRFSS WAAA A     4               5.3   21.0                  6.3   25.0",
        " 1.00pm  2.00pm MTWRF   WBBB C     3               8.3   25.0                  9.3   28.0",
        "11.00pm 12.00m  MTWRF   WAAA A                     9.3    0.0                 10.3    0.0",
        " 6.00am  9.00am MTWRF   WCCC N     6               4.3   26.0                  5.3   32.0",
        "Total                             23                    123.0                       146.0",
        "",
        "DAYPART SUMMARY     ATLANTA - KVR                         W25-54",
        "Daypart                                   GRP   GRP%",
        "    Goals",
        "EM  EARLY MORNING                        64.0   52.0",
        "      goals                                40   25.0",
        "PR  PRIME                                59.0   48.0",
        "      goals                                40   25.0",
        "LN  LATE NEWS                             0.0    0.0",
        "      goals                                40   25.0",
        "Total                                   123.0  100.0",
        "   Goals                                  400  100.0",
        "\x0c",
};

TEST_F(Summaries, BuySummaryPrintedWithAndWithoutCosts) {
    struct Case {
        const char* item;
        const std::vector<std::string>* lines;
    } cases[] = {{"Enter", &WITH_COSTS}, {"Down", &WITHOUT_COSTS}};
    for (const Case& c : cases) {
        // Removes the printout of the pass before, so that what is read below comes from this run.
        std::filesystem::remove(lpt);
        // The question opens on "With costs". Down moves to the second answer and the next Enter
        // takes it. In the other case the first Enter has already answered, and the second only
        // turns the page behind it, which does not affect the printout.
        RunResult r = summ({"F10", "Enter", "F10", "Down*2", "Enter", "@snap ask", c.item, "Enter", "Esc", "Esc"});
        ASSERT_FALSE(r.signaled) << run_failed(k.snaps);
        EXPECT_EQ(snap_text(snap("ask"), 11, 32, 10), "With costs");
        EXPECT_EQ(printed(), printout(*c.lines)) << c.item;
    }
    // Without costs no money figure is left on any page.
    std::string p = printout(WITHOUT_COSTS);
    // This searches the expected text, which the loop above has found equal to the real printout.
    // It guards the table itself against a money figure left in by mistake.
    for (const char* money : {"Cost", "CPP", "CPM", "8150", "4650", " 450 ", "250000", "750.00", "66.26", "125.00"})
        EXPECT_EQ(p.find(money), std::string::npos) << money;
    // Esc on the question prints nothing.
    std::filesystem::remove(lpt);
    // The first Esc closes the question, the other two leave the buy and daypart summaries. With
    // the file removed beforehand, its absence shows that the printer was never written to.
    RunResult r = summ({"F10", "Enter", "F10", "Down*2", "Enter", "Esc", "Esc", "Esc"});
    ASSERT_FALSE(r.signaled) << run_failed(k.snaps);
    EXPECT_FALSE(std::filesystem::exists(lpt));
}

TEST_F(Summaries, FifteenWeeksPrintNoFlowchart) {
    RunResult r = summ({"F10", "Enter", "F10", "Down*2", "Enter", "Down", "Enter", "Esc", "Esc"}, {"15"});
    ASSERT_FALSE(r.signaled) << run_failed(k.snaps);
    std::string p = printed();
    EXPECT_EQ(p.find("WEEKLY FLOWCHART"), std::string::npos);
    // The printer codes are three characters, 0x0f, 0x1b and "0", so position 3 means that neither
    // a heading nor a blank line of the flowchart comes before the stations.
    EXPECT_EQ(p.find("STATIONS"), 3u) << p;   // first, after the printer codes
}

TEST_F(Summaries, DaypartSummaryPrintsEachDemographicChosen) {
    // All: both named demographics, each on its own page, goals for the first only
    RunResult r = summ({"F10", "Down*3", "Enter", "End", "Enter", "Esc"});
    ASSERT_FALSE(r.signaled) << run_failed(k.snaps);
    std::string p = printed();
    size_t first = p.find("DAYPART SUMMARY     ATLANTA - KVR                         W25-54\r\n");
    // The form feed in front of the heading proves that HH starts a new page. The literal is split
    // here as well, because D and A are hex digits and would be taken into \x0c.
    size_t second = p.find("\x0c" "DAYPART SUMMARY     ATLANTA - KVR                         HH\r\n");
    ASSERT_NE(first, std::string::npos) << p;
    ASSERT_NE(second, std::string::npos) << p;
    EXPECT_NE(p.find("      goals              5000   30.0       40   25.0     125.00       9.50\r\n"), std::string::npos);
    // Searching from the second heading on limits the check to the HH page, as the first page does
    // have goals.
    EXPECT_EQ(p.find("oals", second), std::string::npos) << p.substr(second);
    // The cost is the same 8150 for both demographics, but the points are those of HH: 8150 /
    // 146.0 is 55.82.
    EXPECT_NE(p.find("Total                    8150  100.0    146.0  100.0      55.82      20.79\r\n", second),
              std::string::npos) << p.substr(second);
}

}  // namespace
