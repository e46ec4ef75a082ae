// The estimates printout from the command menu, captured from the printer.
#include <fstream>
#include <iterator>

#include "tests/yx03e/estrun.h"

namespace {

// Each test here runs the editor with scripted keys, snaps the grid before the menu opens, and
// rebuilds from that snapshot the bytes the printer should have received. The printout is thus
// checked against the screen, not against figures worked out separately.
class Print : public EstRun {
protected:
    // Replaces the client control file; `lines` is the one setting that varies, so a difference in
    // paging between runs comes from it alone.
    void client(const char* lines) {
        CtlRecord c;
        std::strcpy(c.lines, lines);
        std::strcpy(c.cpi, "15");
        std::strcpy(c.ffeed, "12");
        std::strcpy(c.lpi, "27");
        std::strcpy(c.lpi2, "48");
        ASSERT_TRUE(machine_write(m, "C:\\KVRMENU\\CLIENT.CTL", ctl_build(c)));
    }
};

struct Line { std::string label, v[7]; };

// The grid's rows as the screen shows them (rows 7 to 20).
std::vector<Line> grid_lines(const Snapshot& s) {
    // Screen column and width of spots, cost, GRPs, rating, thousands, CPP and CPM; the order must
    // match the `v` indexes that expected() prints.
    const int at[7][2] = {{10, 4}, {16, 7}, {25, 4}, {31, 4}, {37, 6}, {45, 8}, {55, 7}};
    std::vector<Line> out;
    for (int row = 7; row <= 20; ++row) {
        std::string label = snap_text(s, row, 2, 6);
        if (label == "      ") break;
        Line l;
        // Daypart labels are indented three blanks and station labels are not. TOTALS is not
        // indented either, so it is excluded by name and keeps all six characters.
        bool station = label.compare(0, 3, "   ") != 0 && label != "TOTALS";
        l.label = station ? label.substr(0, 5) : label;
        for (int c = 0; c < 7; ++c) l.v[c] = snap_text(s, row, at[c][0], at[c][1]);
        out.push_back(l);
    }
    return out;
}

std::string heading() {
    char b[200];
    std::string h = "\r\n";
    // Date and time are fixed text, so the run's clock has to be held at these values for the
    // comparison to match.
    std::snprintf(b, sizeof b, "Date: %8s         %7s  ESTIMATES for %7s                  %8s\r\n", "12/15/89",
                  "DAYPART", "HH", "10:30:00");
    h += b;
    h += "\r\n";
    std::snprintf(b, sizeof b, "%11s%3s%4s%5s%12s%3s%42s\r\n", " ", "No.", " ", "Total", " ", "Avg", " ");
    h += b;
    std::snprintf(b, sizeof b, "%10s%5s%3s%4s%5s%5s%3s%3s%3s%5s%1s%6s%3s%8s%3s%13s", " ", "Spots", " ", "Cost", " ",
                  "GRP's", " ", "RTG", " ", "(000)", "D", " ", "CPP", " ", "CPM", " ");
    h += b;
    return h + "\r\n";
}

// What the printer gets: the set-up codes, a heading per page of `per_page`
// lines (its own lines counted), a line per row, the schedule's name.
std::string expected(const std::vector<Line>& rows, int per_page) {
    std::string out = "\x0f\x1b\x30";
    int count = 6;
    out += heading();
    for (const Line& l : rows) {
        char b[200];
        std::snprintf(b, sizeof b, "\r\n%7s%3s%4s%3s%7s%3s%4s%3s%4s%3s%7s%3s%8s%3s%7s%11s", l.label.c_str(), " ",
                      l.v[0].c_str(), " ", l.v[1].c_str(), " ", l.v[2].c_str(), " ", l.v[3].c_str(), " ",
                      l.v[4].c_str(), " ", l.v[5].c_str(), " ", l.v[6].c_str(), " ");
        out += b;
        // With 10 lines per page, rows 1 to 4 bring the count to 10 and the page breaks. The new
        // page starts at 7, one more than the first because of the line end after the form feed,
        // so it holds three rows.
        if (++count >= per_page) {
            out += "\f\r\n" + heading();
            count = 7;
        }
    }
    return out + "\r\n\r\nSchedule in use: ATL89HND\r\n\f";
}

TEST_F(Print, TheGridPageByPage) {
    struct Case { const char* lines; int per_page; };
    // "00" is expected to page like 66. "03" is less than the heading itself takes, so a break
    // follows every row, the last one included.
    for (const Case& c : {Case{"66", 66}, Case{"00", 66}, Case{"10", 10}, Case{"03", 3}}) {
        SCOPED_TRACE(c.lines);
        hand_over(SAMPLE_SCH_HAND);
        client(c.lines);
        // The cases share one machine, so a printout left by the previous case could otherwise
        // pass for this one's.
        std::remove((m.root + "/lpt1.prn").c_str());
        RunResult r = est({"@snap grid", "F10", "\"P\"", "Enter", "@snap again", "Esc", "Esc"});
        ASSERT_FALSE(r.signaled) << failed;
        ASSERT_EQ(r.exit_code, 70) << elog();
        std::vector<Line> rows = grid_lines(snap("grid"));
        // All of rows 7 to 20 must be filled; a grid cut short would shorten the expected text as
        // well.
        ASSERT_EQ(rows.size(), 14u);
        std::string got;
        {
            std::ifstream in(m.root + "/lpt1.prn", std::ios::binary);
            got.assign(std::istreambuf_iterator<char>(in), {});
        }
        EXPECT_EQ(got, expected(rows, c.per_page));
        // back in the command menu after printing
        EXPECT_NE(snap_row(snap("again"), 21).find("Print"), std::string::npos);
    }
}

// After a printout the menu is back on PRINT: F10 prints again.
TEST_F(Print, TheMenuComesBackOnPrint) {
    hand_over(SAMPLE_SCH_HAND);
    client("66");
    std::remove((m.root + "/lpt1.prn").c_str());
    RunResult r = est({"@snap grid", "F10", "\"P\"", "Enter", "F10", "@snap again", "Esc", "Esc"});
    ASSERT_FALSE(r.signaled) << failed;
    ASSERT_EQ(r.exit_code, 70) << elog();
    std::vector<Line> rows = grid_lines(snap("grid"));
    std::string got;
    {
        std::ifstream in(m.root + "/lpt1.prn", std::ios::binary);
        got.assign(std::istreambuf_iterator<char>(in), {});
    }
    // The second printout follows the first in the same file and starts over with its own set-up
    // codes and line count.
    EXPECT_EQ(got, expected(rows, 66) + expected(rows, 66));
    EXPECT_NE(snap_row(snap("again"), 21).find("Print"), std::string::npos);
}

TEST_F(Print, APrinterThatFailsGivesItsMessageAndNothingIsLost) {
    hand_over(SAMPLE_SCH_HAND);
    // The spots figure is changed before printing, so the stored record shows whether an edit
    // survives the failure. Writes to /dev/full fail for lack of space.
    RunResult r = est({"Ctrl-End", "\"9\"", "Tab", "F10", "\"P\"", "Enter", "@snap failed", "Enter", "Esc", "Esc"},
                      {"KVR_LPT1=/dev/full"});
    ASSERT_FALSE(r.signaled) << failed;
    ASSERT_EQ(r.exit_code, 70) << elog();
    EXPECT_NE(snap_row(snap("failed"), 24).find("printer"), std::string::npos);
    std::vector<pbest_rec> recs = estimates();
    const pbest_rec* e = find(recs, " 5011", "EM ", 'D');
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(f(e->nospots, 4), "   9");

    // out of paper: the check says so, a key, and the menu again
    hand_over(SAMPLE_SCH_HAND);
    // Here the printer's status stops the printout, where above it was the writing that failed.
    r = est({"F10", "\"P\"", "Enter", "@snap paper", "Enter", "@snap menu", "Esc", "Esc"}, {"KVR_LPT1_STATUS=176"});
    ASSERT_FALSE(r.signaled) << failed;
    ASSERT_EQ(r.exit_code, 70) << elog();
    EXPECT_EQ(snap_row(snap("paper"), 24), "Please check printer.  Press any key to continue.");
    EXPECT_NE(snap_row(snap("menu"), 21).find("Print"), std::string::npos);
}

}  // namespace
