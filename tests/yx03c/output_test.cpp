// The market summary of ATL89MKT written to a file, printed and viewed:
// every line as the report must hold it, worked out by hand from the
// schedule's figures.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/yx03c/rptrun.h"

namespace {

const char RULER[] =
    "|____________________|________________|_______________|___________________|_______________|_____________________|___________________|";

// The top, the heading, the three rows, the ruler and the footer.
std::vector<std::string> market_summary() {
    std::vector<std::string> v;
    v.push_back(Cols().l(1, "12/15/89").l(46, "KVR MARKET REPORT:  ").l(66, "ATLANTA").s);
    v.push_back(Cols().l(24, "Demographic: ").l(37, "HH").l(84, "Flight Dates: ").l(100, "5/01/89").l(108, "-")
                    .l(111, "5/28/89").s);
    v.push_back(Cols().s);
    v.push_back(Cols().l(5, "Agency: ").l(13, "SMITH & JONES ADVERTISING").l(48, "Brand: ").l(55, "Crunchy Oats")
                    .l(89, "Client: ").l(97, "ACME FOODS").s);
    v.push_back(Cols().l(3, "GRP Goal: ").l(13, "100").s);
    v.push_back(Cols().s);
    v.push_back(Cols().l(1, "Flight").l(10, "05/1989").s);
    v.push_back(Cols().l(3, "Book").l(10, "05/1989").s);
    v.push_back(std::string(133, '_'));
    v.push_back("|               total|     COST       |       GRP     |       D (000)     |     AVG RTG   |"
                "         CPP         |        CPM        |");
    v.push_back("|                act |________________|_______________|___________________|_______________|"
                "_____________________|___________________|");
    v.push_back("|  Report       spots|  act      est  | act   est  ind|    act    est  ind| act  est   ind|"
                "  act      est    ind| act     est    ind|");
    v.push_back(RULER);
    // HH: 3 spots (one deleted, one disapproved left out) cost 1700; 20,000
    // impressions over 100,000 are 20 GRPs against 30 estimated (67%); 20.0
    // against 25.0 thousand (80%); average 6.7 against 30 / 6 = 5.0 (133%);
    // CPP 85.00 against 100.00 (85%); CPM 85.00 against 3000 / 25 = 120.00 (71%).
    v.push_back(Cols::row().l(2, "MARKET SUMMARY").r(17, 20, "3").r(23, 30, "1700").r(31, 38, "3000").r(40, 43, "20")
                    .r(46, 49, "30").r(50, 54, "67%").r(56, 61, "20.0").r(64, 69, "25.0").r(70, 74, "80%")
                    .r(76, 79, "6.7").r(82, 85, "5.0").r(86, 90, "133%").r(92, 98, "85.00").r(101, 107, "100.00")
                    .r(108, 112, "85%").r(114, 119, "85.00").r(122, 127, "120.00").r(128, 132, "71%").s);
    // W25-54 and A18-49, the only report: their rows name the demographic.
    Cols w = Cols::row();
    w.s[21] = ' ';
    v.push_back(w.l(12, "Demographic W25-54").r(40, 43, "20").r(46, 49, "16").r(50, 54, "125%").r(56, 61, "10.0")
                    .r(64, 69, "13.0").r(70, 74, "77%").r(76, 79, "6.7").r(82, 85, "2.7").r(86, 90, "250%")
                    .r(92, 98, "85.00").r(101, 107, "187.50").r(108, 112, "45%").r(114, 119, "170.00")
                    .r(122, 127, "230.77").r(128, 132, "74%").s);
    Cols a = Cols::row();
    a.s[21] = ' ';
    v.push_back(a.l(12, "Demographic A18-49").r(40, 43, "20").r(46, 49, "13").r(50, 54, "154%").r(56, 61, "8.0")
                    .r(64, 69, "10.0").r(70, 74, "80%").r(76, 79, "6.7").r(82, 85, "2.2").r(86, 90, "308%")
                    .r(92, 98, "85.00").r(101, 107, "230.77").r(108, 112, "37%").r(114, 119, "212.50")
                    .r(122, 127, "300.00").r(128, 132, "71%").s);
    v.push_back(RULER);
    v.push_back(Cols().l(4, "<< - Below minimum audience levels").l(95, "Copyright 1989 KVR Media Systems, Inc.").s);
    v.push_back(Cols().l(2, "**** - Data too large for the field").l(94, "E - Includes Adjusted or Estimated Data").s);
    return v;
}

// Line records: 133 columns, CR, LF and a NUL.
std::string records(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines) s += l + "\r\n" + '\0';
    return s;
}

// The printer codes that client.ctl gives (characters per inch 15, lines per
// inch 27 and 48) as set_prn sends them.
const std::string CODES = "\x0f\x1b\x30";

class Output : public RptRun {};

TEST_F(Output, MarketSummaryToAFile) {
    RunResult r = run({"Space", "Enter", "Enter", "Down", "Enter",   // FILE
                       "@snap asked", "Down", "Enter"});              // SAVE
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 70);
    EXPECT_EQ(machine_read(m, "C:\\POSTBUY.MKP"), records(market_summary()));
    EXPECT_NE(snap_row(snap("asked"), 10).find("REPORT   Back to report choice"), std::string::npos);
    // no other report saved, the temporary files gone
    for (const char* f : {"C:\\POSTBUY.DPP", "C:\\POSTBUY.BSP"}) EXPECT_FALSE(machine_exists(m, f)) << f;
    for (const char* f : {"MKP.TP1", "MKP.TP2", "MKP.TP3", "TOP.TMP", "TMP.VEW", "VLST.$$$"})
        EXPECT_FALSE(exists(f)) << f;
}

TEST_F(Output, MarketSummaryPrinted) {
    RunResult r = run({"Space", "Enter", "Enter", "Enter",   // PRINT
                       "Down", "Enter"});                    // SAVE
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 70);
    std::vector<std::string> lines = market_summary();
    // The page: a form feed, the page number, then the report; the rows of the
    // later demographics continue it, each after the codes of its print.
    std::string want = CODES + CODES + "\x0c" + Cols().l(126, "Page 1").s + "\r\n";
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i == 14 || i == 15) want += CODES;
        want += lines[i] + "\r\n";
    }
    std::string printed;
    {
        std::ifstream in(m.root + "/lpt1.prn", std::ios::binary);
        printed.assign(std::istreambuf_iterator<char>(in), {});
    }
    EXPECT_EQ(printed, want);
    EXPECT_FALSE(machine_exists(m, "C:\\POSTBUY.MKP"));
}

TEST_F(Output, PrinterNotReadyAndPrintAndFile) {
    // Not ready: the message and back to the output screen; ready again,
    // PRNTFILE prints and saves.
    RunResult r = run({"Space", "Enter", "Enter", "@printer LPT1 176", "Enter", "@snap paper", "Enter",
                       "@printer LPT1 144", "Down*3", "Enter", "Down", "Enter"});
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 70);
    EXPECT_EQ(snap_row(snap("paper"), 24).substr(0, 49), "Please check printer.  Press any key to continue.");
    EXPECT_EQ(machine_read(m, "C:\\POSTBUY.MKP"), records(market_summary()));
}

TEST_F(Output, PrintedOnShortPages) {
    // 20 lines a page leave 17: the top, the heading and two rows fill the
    // first page; the third row starts the second page under the top (of its
    // demographic) and the heading again.
    std::string ctl = machine_read(m, "C:\\KVRMENU\\CLIENT.CTL");
    ctl[0] = '2';
    ctl[1] = '0';
    ASSERT_TRUE(machine_write(m, "C:\\KVRMENU\\CLIENT.CTL", ctl));
    RunResult r = run({"Space", "Enter", "Enter", "Enter", "Down", "Enter"});
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 70);
    std::vector<std::string> lines = market_summary();
    std::string want = CODES + CODES + "\x0c" + Cols().l(126, "Page 1").s + "\r\n";
    for (size_t i = 0; i < 14; ++i) want += lines[i] + "\r\n";
    want += CODES + lines[14] + "\r\n";
    want += CODES + "\x0c" + Cols().l(126, "Page 2").s + "\r\n";
    std::vector<std::string> top(lines.begin(), lines.begin() + 13);
    top[1].replace(36, 6, "A18-49");
    for (const std::string& l : top) want += l + "\r\n";
    for (size_t i = 15; i < lines.size(); ++i) want += lines[i] + "\r\n";
    std::ifstream in(m.root + "/lpt1.prn", std::ios::binary);
    std::string printed(std::istreambuf_iterator<char>(in), {});
    EXPECT_EQ(printed, want);
}

TEST_F(Output, BlankLinesPerPageIsSixtySix) {
    // A client.ctl without lines per page: 63 lines a page, so the report of
    // 19 lines is one page and the footer follows the last row.
    std::string ctl = machine_read(m, "C:\\KVRMENU\\CLIENT.CTL");
    ASSERT_GE(ctl.size(), 2u);
    ctl[0] = ctl[1] = ' ';
    ASSERT_TRUE(machine_write(m, "C:\\KVRMENU\\CLIENT.CTL", ctl));
    RunResult r = run({"Space", "Enter", "Enter", "Enter", "Down", "Enter"});
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 70);
    std::ifstream in(m.root + "/lpt1.prn", std::ios::binary);
    std::string printed(std::istreambuf_iterator<char>(in), {});
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\x0c'), 1);
    EXPECT_NE(printed.find("E - Includes Adjusted or Estimated Data"), std::string::npos);
}

TEST_F(Output, MarketSummaryInTheViewer) {
    RunResult r = run({"Space", "Enter", "Enter", "Down*2", "Enter",   // VIEW
                       "@snap menu", "Enter",                          // the market summary
                       "@snap view", "Tab*5", "@snap tab", "Ctrl-Right", "@snap right", "Right", "@snap edge",
                       "Ctrl-Left", "Left", "@snap left", "PgDn", "@snap pgdn", "Down", "@snap bottom", "Esc",
                       "Esc", "@snap output", "Down*5", "Enter"});
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 70);
    std::vector<std::string> lines = market_summary();
    Snapshot view = snap("view");
    EXPECT_EQ(snap_text(view, 0, 1, 16), "Postbuy Viewdesk");
    EXPECT_EQ(snap_row(view, 0).substr(68), "  ATL89MKT");
    for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(snap_text(view, 2 + i, 1, 78), lines[i].substr(0, 78)) << i;
    // Tab: ten columns at a time; Ctrl-Right the right edge (133 - 78 = 55).
    EXPECT_EQ(snap_text(snap("tab"), 15, 1, 78), lines[13].substr(50, 78));
    EXPECT_EQ(snap_text(snap("right"), 15, 1, 78), lines[13].substr(55, 78));
    EXPECT_EQ(snap_row(snap("edge"), 24), "At right most edge of report.");
    EXPECT_EQ(snap_row(snap("left"), 24), "At left most edge of report.");
    // The whole report fits the window: no page down, no line down.
    EXPECT_EQ(snap_row(snap("pgdn"), 24), "At bottom of report.");
    EXPECT_EQ(snap_row(snap("bottom"), 24), "At  bottom of report.");
    EXPECT_EQ(snap_row(snap("pgdn"), 21), "");
    EXPECT_NE(snap_row(snap("output"), 1).find("REPORT OUTPUT"), std::string::npos);
    EXPECT_FALSE(exists("TMP.VEW"));
    EXPECT_FALSE(exists("VLST.$$$"));
}

TEST_F(Output, AFileAskedForIsSavedAfterGoingBackToTheChoice) {
    RunResult r = run({"Space", "Enter", "Enter", "Down", "Enter",   // FILE
                       "@snap done", "Enter",                       // REPORTS DONE: REPORT
                       "Enter", "Enter",                            // the same choice, PROCEED
                       "Down*5", "Enter"});                         // SAVE
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 70);
    EXPECT_NE(snap_row(snap("done"), 8).find("REPORTS DONE"), std::string::npos);
    EXPECT_EQ(machine_read(m, "C:\\POSTBUY.MKP"), records(market_summary()));
    EXPECT_FALSE(exists("MKP.TP1"));
}

TEST_F(Output, APrinterThatFailsInThePrintGivesOneMessage) {
    // three reports over three demographics; every write to the printer fails
    RunResult r = run({"Space*3", "Enter", "Enter", "Enter",   // PRINT
                       "@snap failed", "Enter", "@snap back", "Down*5", "Enter"},
                      {"KVR_LPT1=/dev/full"});
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 70);
    EXPECT_EQ(snap_row(snap("failed"), 24).substr(0, 49), "Please check printer.  Press any key to continue.");
    // the output screen again after the one message
    EXPECT_NE(snap_row(snap("back"), 1).find("REPORT OUTPUT"), std::string::npos);
    EXPECT_EQ(snap_row(snap("back"), 24), "");
}

TEST_F(Output, DaypartEstimatesWithoutTheirFile) {
    // ATL89MKT keeps estimates by daypart; its .PBE was never saved: the
    // rows show the actual figures and no estimated ones
    std::string pbe = machine_read(m, post("ATL89MKT.PBE"));
    ASSERT_FALSE(pbe.empty());
    ASSERT_EQ(std::remove(machine_path(m, post("ATL89MKT.PBE")).c_str()), 0);
    RunResult r = run({"Space", "Enter", "Enter", "Down", "Enter", "Down", "Enter"});
    ASSERT_FALSE(r.signaled) << failed;
    ASSERT_EQ(r.exit_code, 70) << elog();
    std::vector<std::string> lines = market_summary();
    // the estimated figures and the indexes blanked out of the worked rows
    const int est[][2] = {{31, 38}, {46, 54}, {64, 74}, {82, 90}, {101, 112}, {122, 132}};
    for (size_t i = 13; i <= 15; ++i)
        for (const auto& c : est) lines[i].replace(c[0] - 1, c[1] - c[0] + 1, std::string(c[1] - c[0] + 1, ' '));
    EXPECT_EQ(machine_read(m, "C:\\POSTBUY.MKP"), records(lines));
}

}  // namespace

namespace {

class Interrupt : public RptRun {};

TEST_F(Interrupt, EscDuringTheBuildLeavesNoReport) {
    RunResult r = run({"Space", "Enter", "Enter", "Down", "Enter", "@ahead Esc",   // FILE, Esc while it builds
                       "@snap choice", "Esc"});
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 70);
    EXPECT_NE(snap_row(snap("choice"), 1).find("REPORTS"), std::string::npos);
    EXPECT_FALSE(machine_exists(m, "C:\\POSTBUY.MKP"));
    for (const char* f : {"MKP.TP1", "MKP.TP2", "TOP.TMP"}) EXPECT_FALSE(exists(f)) << f;
}

TEST_F(Interrupt, AltF5LeavesTheDemographicUnbuiltUntilTheNextOutput) {
    std::vector<std::string> keys = {"Space", "Enter", "Enter", "Down", "Enter",   // FILE
                                     "@ahead Alt-F5", "@snap stop", "Right", "Enter",   // stop this report: YES
                                     "@snap stopped", "Enter",                          // CONT
                                     "Enter"};                                          // REPORT
    // the two later demographics only, saved from a second run to see them
    RunResult r = run({"Space", "Enter", "Enter", "Down", "Enter", "@ahead Alt-F5", "@snap stop", "Right", "Enter",
                       "@snap stopped", "Enter", "Down", "Enter"});
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 70);
    EXPECT_NE(snap_row(snap("stop"), 8).find("STOP THIS REPORT?"), std::string::npos);
    EXPECT_NE(snap_row(snap("stopped"), 10).find("CONT"), std::string::npos);
    std::vector<std::string> lines = market_summary();
    // the top names the first demographic built; its row names it as the
    // rows of later demographics do
    std::string mkp = machine_read(m, "C:\\POSTBUY.MKP");
    ASSERT_EQ(mkp.size(), 18u * 136);
    std::vector<std::string> want = lines;
    want[1].replace(36, 6, "W25-54");
    want.erase(want.begin() + 13);
    EXPECT_EQ(mkp, records(want));

    // Built again at the next output: REPORT, the same choice, FILE, SAVE.
    keys.insert(keys.end(), {"Enter", "Enter", "Down", "Enter", "Down", "Enter"});
    ASSERT_TRUE(machine_write(m, post("LINK.$$$"), link_bytes(SAMPLE_SCH_MKT, "reports")));
    r = run(keys);
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 70);
    EXPECT_EQ(machine_read(m, "C:\\POSTBUY.MKP"), records(lines));
}

}  // namespace

namespace {

class Waiting : public RptRun {};

TEST_F(Waiting, EscLeavesTheWaitForThePrinter) {
    // Selected and acknowledging but not the status the print run waits for:
    // the message until a key; Esc gives up the print.
    RunResult r = run({"Space", "Enter", "Enter", "Enter", "@snap wait", "Enter", "@snap again", "Esc",
                       "@snap choice", "Esc"},
                      {"KVR_LPT1_STATUS=208"});
    ASSERT_FALSE(r.signaled) << failed;
    EXPECT_EQ(r.exit_code, 70);
    EXPECT_EQ(snap_row(snap("wait"), 24), "Please check printer.  Press any key to continue.");
    EXPECT_EQ(snap_row(snap("again"), 24), "Please check printer.  Press any key to continue.");
    EXPECT_NE(snap_row(snap("choice"), 1).find("REPORTS"), std::string::npos);
    std::ifstream in(m.root + "/lpt1.prn", std::ios::binary);
    std::string printed(std::istreambuf_iterator<char>(in), {});
    EXPECT_EQ(printed.find("Page"), std::string::npos);
}

}  // namespace
