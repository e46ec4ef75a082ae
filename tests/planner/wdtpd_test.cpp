// The cume duplication report wdtpd as a real program, entered from the
// planner menu through the stand-in header over FRESNO (72 stations); its
// cells checked against the test's own reading of the duplication file.
#include <cstdio>
#include <string>
#include <vector>

#include "formats/qualfiles.h"
#include "tests/planner/fresno.h"

namespace {

using namespace fresno;

// Adds to the shared FRESNO fixture the duplication table and the functions that turn it into
// expected text. cell() formats one figure, and screen_row() joins such cells behind the call
// letters of a row.
class Wdtpd : public FresnoReport {
protected:
    void SetUp() override
    {
        start("wdtpd", 4);
        // The copy has to come before ddf_read(), which reads the file from its place in the
        // machine.
        copy("plandup", "032sp89f.ddf");
        // The table as the test reads it.
        ASSERT_EQ(ddf_read("C:\\WDTDATA\\032SP89F.DDF", 72, &ddf), 0);
    }
    // The cell as it is to read, from the stored tenths.
    std::string cell(int group, int a, int b) const
    {
        // Equal numbers are tested first: a station against itself is starred, unless both are 0,
        // the number that stands for no entry in the table. The next test blanks a pair in which
        // one side is 0.
        if (a == b)
            return a ? "****" : "    ";
        if (a == 0 || b == 0)
            return "    ";
        // Each group has 72 consecutive rows, and stations count from 1. Group 8, station 5
        // against station 2 is row 8 * 72 + 4 = 580, column 1.
        const int v = ddf[static_cast<size_t>(group * 72 + a - 1)][static_cast<size_t>(b - 1)];
        // Figures are in tenths of a percent. From 999 up the cell reads 100 without a decimal,
        // which keeps it four characters wide; 998 still reads 99.8 and 45 reads 4.5 after a
        // space.
        if (v >= 999)
            return " 100";
        if (v == 0)
            return "    ";
        char t[16];
        std::snprintf(t, sizeof t, "%2d.%d", v / 10, v % 10);
        return t;
    }
    std::string call4(int entry) const
    {
        // Entries count from 1. Longer call letters are cut to four characters and shorter ones
        // padded, so that headings and rows line up with the cells.
        std::string s = arb.stations[static_cast<size_t>(entry - 1)][0].substr(0, 4);
        s.resize(4, ' ');
        return s;
    }
    // The name hides the base class's two-argument function, so the call has to be qualified.
    std::vector<int> selection(int count) const { return FresnoReport::selection(5, count); }
    // Screen row p (1..6) of the matrix from list places first_row, first_col.
    std::string screen_row(const std::vector<int>& sel, int group, int row, int first_col, int cols) const
    {
        // Eight characters come before the cells and each cell adds five with its bar: 48 for 8
        // columns, 73 for 13. Call letters go by list entry, but the table is looked up by
        // control_of() of the entry.
        std::string s = call4(sel[static_cast<size_t>(row - 1)]) + "   \u2502";
        for (int j = 0; j < cols; ++j)
            s += cell(group, control_of(sel[static_cast<size_t>(row - 1)]),
                      control_of(sel[static_cast<size_t>(first_col + j - 1)])) +
                 "\u2502";
        return s;
    }
    DdfTable ddf;
};

TEST_F(Wdtpd, EachDemographicReadsItsOwnBlock)
{
    const std::vector<int> sel = selection(8);
    struct Case {
        const char* snap;
        // The block of the table that the figures must come from. It belongs to the demographic
        // shown on the screen, which need not be the one picked.
        int group;
        const char* demo;
    } cases[] = {{"first", 6, "Demo: Women 25-54"}, {"second", 8, "Demo: Adults 18+"},
                 {"third", 11, "Demo: Teens 12-17"}, {"working", 4, "Demo: Women 18+"}};
    auto check = [&](const Case& c) {
        const Snapshot s = snap(c.snap);
        EXPECT_EQ(snap_text(s, 1, 31, 16), "CUME DUPLICATION") << c.snap;
        EXPECT_EQ(trim(snap_text(s, 4, 54, 25)), c.demo) << c.snap;
        EXPECT_EQ(snap_text(s, 4, 3, 14), "Market: FRESNO") << c.snap;
        EXPECT_EQ(snap_text(s, 5, 51, 23), "Daypart:  6a - 12m M-SU") << c.snap;
        std::string heads;
        for (int e : sel)
            heads += call4(e) + " ";
        EXPECT_EQ(snap_text(s, 7, 11, 40), heads) << c.snap;
        // Station rows are two apart, on rows 8, 10 and so on to 18, with the ruled lines between
        // them.
        for (int p = 1; p <= 6; ++p)
            EXPECT_EQ(snap_text(s, 2 * p + 6, 3, 48), screen_row(sel, c.group, p, 1, 8)) << c.snap << " " << p;
        EXPECT_EQ(snap_text(s, 9, 9, 7), "\u2500\u253c\u2500\u2500\u2500\u2500\u253c") << c.snap;
    };
    // Women 25-54, Adults 35-64 (adults 18+'s block), Teens 12-17 through the picker.
    const V pick = {"Enter", "\"d\"", "Enter", "Down", "Enter"};
    V keys = {"@snap first"};
    // Both rounds send the same keys. Down moves on from the current demographic, so the first
    // round reaches the second name and the next round the third.
    for (const char* s : {"second", "third"}) {
        keys.insert(keys.end(), pick.begin(), pick.end());
        keys.push_back(std::string("@snap ") + s);
    }
    keys.insert(keys.end(), {"Enter", "Enter", "Esc"});
    const RunResult r = run(keys, {setting(sel), "PLANPROBE_NAMES=WOMEN 25-54,ADULTS 35-64,TEENS 12-17"});
    ASSERT_FALSE(r.signaled) << keyed.failed << r.err << r.out;
    // These three are checked before the second run, while keyed still belongs to the first; the
    // fourth case has its snapshot in the second run.
    for (int i = 0; i < 3; ++i)
        check(cases[i]);
    // A women's demographic of no block of its own: women 18+'s.
    V working = pick;
    working.insert(working.end(), {"@snap working", "Enter", "Enter", "Esc"});
    const RunResult w = run(working, {setting(sel)});
    ASSERT_FALSE(w.signaled) << keyed.failed << w.err << w.out;
    check(cases[3]);
    // The first station's row: 999 is " 100", 998 "99.8", 0 blank, 1500 " 100".
    EXPECT_EQ(screen_row(sel, 4, 1, 1, 5), call4(sel[0]) + "   \u2502****\u2502 100\u250299.8\u2502    \u2502 100\u2502");
}

// The printer codes the stand-in header was handed: start, end, page eject.
std::vector<int> codes(const std::string& out)
{
    // If the output has no such text, all three stay 0 and the comparison in the print test fails
    // with the output shown.
    const size_t at = out.find("codes=");
    int a = 0, b = 0, c = 0;
    if (at != std::string::npos)
        std::sscanf(out.c_str() + at, "codes=%d/%d/%d", &a, &b, &c);
    return {a, b, c};
}

TEST_F(Wdtpd, ThirtyStationsScrollBothWaysAndPrintOnTwoPagesOfAllRows)
{
    const std::vector<int> sel = selection(30);
    // Thirteen columns and six rows fit, so with 30 stations the last first column is 18 and the
    // last first row 25. One Right leads to column 2, and the sixteen in a row lead from there to
    // 18.
    const V keys = {"@snap start", "Left", "@snap left", "Right", "@snap right", "Up", "@snap top", "End",
                    "@snap end", "Down", "@snap bottom", "Right", "Right", "Right", "Right", "Right", "Right",
                    "Right", "Right", "Right", "Right", "Right", "Right", "Right", "Right", "Right", "Right",
                    "@snap last", "Tab", "@snap rightend", "PgUp", "@snap pgup", "Shift-Tab", "@snap back",
                    "Enter", "\"p\"", "Enter", "@snap choice", "Enter", "@snap bar", "Enter", "Esc"};
    const RunResult r = run(keys, {setting(sel)});
    ASSERT_FALSE(r.signaled) << keyed.failed << r.err << r.out;
    // Positions carry over from one snapshot to the next. PgUp goes from row 25 to 20, five rows
    // back, so one row of the old screen stays in view.
    struct Case {
        const char* snap;
        int first_row, first_col;
        const char* message;
    } cases[] = {{"start", 1, 1, ""},   {"left", 1, 1, "At left end of list."},
                 {"right", 1, 2, ""},   {"top", 1, 2, "At top of list."},
                 {"end", 25, 2, ""},    {"bottom", 25, 2, "At bottom of list."},
                 {"last", 25, 18, ""},  {"rightend", 25, 18, "At right end of list."},
                 {"pgup", 20, 18, ""},  {"back", 20, 17, ""}};
    for (const Case& c : cases) {
        const Snapshot s = snap(c.snap);
        std::string heads;
        for (int j = 0; j < 13; ++j)
            heads += call4(sel[static_cast<size_t>(c.first_col + j - 1)]) + " ";
        EXPECT_EQ(snap_text(s, 7, 11, 65), heads) << c.snap;
        for (int p = 1; p <= 6; ++p)
            EXPECT_EQ(snap_text(s, 2 * p + 6, 3, 73), screen_row(sel, 8, c.first_row + p - 1, c.first_col, 13))
                << c.snap << " " << p;
        EXPECT_EQ(trim(snap_row(s, 24)), c.message) << c.snap;
        EXPECT_NE(snap_row(s, 21).find("Arrow keys, [PgUp]/[PgDn] for more.  [F10] when done."), std::string::npos)
            << c.snap;
    }
    EXPECT_EQ(snap_text(snap("choice"), 12, 31, 14), " Top 20       ");
    EXPECT_EQ(snap_text(snap("bar"), 21, 10, 6), " Menu ");

    // The print-out, condensed: columns 1-24 then 25-30, both with the 30 rows.
    const std::vector<int> code = codes(r.out);
    // These are the same bytes that frame the expected print-out: 15 is \x0f at the start, 18 is
    // \x12 at the end and 12 is \x0c after a page.
    ASSERT_EQ(code, (std::vector<int>{15, 18, 12})) << r.out;
    // Builds a page for the columns from..to. All 30 rows are repeated on it, so the second page
    // differs in its number, its headings and its cells.
    auto page = [&](int number, int from, int to) {
        std::string t = "KVR Radio Planner\r\n" + std::string(119, ' ') + "Page " + std::to_string(number) + "\r\n";
        t += std::string(54, ' ') + "CUME DUPLICATION\r\n";
        std::string line = "   Market: FRESNO Birch";
        line.resize(99, ' ');
        t += line + "Demo: Adults 18+\r\n";
        line = "   Period: SPRING 1989";
        line.resize(96, ' ');
        t += line + "Daypart:  6a - 12m M-SU\r\n\r\n" + std::string(11, ' ');
        for (int col = from; col <= to; ++col)
            t += call4(sel[static_cast<size_t>(col - 1)]) + " ";
        t += "\r\n\r\n";
        for (int row = 1; row <= 30; ++row) {
            t += " " + call4(sel[static_cast<size_t>(row - 1)]) + "   ";
            for (int col = from; col <= to; ++col)
                t += cell(8, control_of(sel[static_cast<size_t>(row - 1)]), control_of(sel[static_cast<size_t>(col - 1)])) +
                     " ";
            t += "\r\n";
        }
        return t + "\x0c";
    };
    // The start code is sent once before the first page and the end code once after the last,
    // while the page eject is part of each page.
    EXPECT_EQ(printed(), "\x0f" + page(1, 1, 24) + page(2, 25, 30) + "\x12");
}

TEST_F(Wdtpd, CombosAreLeftOutAndTheSelectionIsWholeAgainAfterTheReport)
{
    // Entry 73 is the combo of the first and fourth stations.
    const RunResult r = run({"@snap matrix", "Enter", "Enter", "\"h\"", "Enter", "Esc", "Esc"},
                            {"PLANPROBE_COMBOS=1+4", "PLANPROBE_SELECT=73,5,2"});
    ASSERT_FALSE(r.signaled) << keyed.failed << r.err << r.out;
    const Snapshot s = snap("matrix");
    // Entry 73 drops out, and the other two keep the order in which they were selected.
    const std::vector<int> sel = {5, 2};
    EXPECT_EQ(snap_text(s, 7, 11, 12), call4(5) + " " + call4(2) + "   ");
    EXPECT_EQ(snap_text(s, 8, 3, 20), screen_row(sel, 8, 1, 1, 2) + "  ");
    // The ruled line runs one place beyond the last bar and then stops; the row below the second
    // station is blank, so the grid is no larger than the selection.
    EXPECT_EQ(snap_text(s, 9, 9, 14), "\u2500\u253c\u2500\u2500\u2500\u2500\u253c\u2500\u2500\u2500\u2500\u253c\u2500 ");
    EXPECT_EQ(snap_text(s, 10, 3, 20), screen_row(sel, 8, 2, 1, 2) + "  ");
    EXPECT_EQ(snap_text(s, 11, 3, 20), std::string(20, ' '));
    EXPECT_NE(snap_row(s, 21).find("Enter or [F10] when done."), std::string::npos);
    // The combo is back in first place, where it was before the report.
    EXPECT_NE(r.out.find("selected=3:73,5,2 demo=1\nwdta"), std::string::npos) << r.out;
    // An empty selection: the whole list while the report runs, empty again after it.
    const RunResult all = run({"@snap all", "Esc", "\"h\"", "Enter", "Esc", "Esc"}, {"PLANPROBE_COMBOS=1+4"});
    ASSERT_FALSE(all.signaled) << keyed.failed << all.err << all.out;
    const Snapshot a = snap("all");
    // With nothing selected the matrix starts with stations 1-13 in list order.
    for (int p = 1; p <= 6; ++p)
        EXPECT_EQ(snap_text(a, 2 * p + 6, 3, 73), screen_row({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, 8, p, 1, 13))
            << p;
    EXPECT_NE(all.out.find("selected=0: demo=1\nwdta"), std::string::npos) << all.out;
}

// The report programs' own code, each message also said on stdout.
TEST_F(Wdtpd, WhatStopsTheReportIsSaidAndThePlannerMenuComesBack)
{
    // The probe takes the report's own program name, so the menu starts it and its messages can be
    // read from r.out.
    ASSERT_TRUE(machine_install(m, REPORTPROBE, std::string(kProg) + "WDTPD"));
    // The order of the cases matters, because removed files are not put back. In the last round
    // all three are gone and the message still has to name the .CTR file; in the third, .SCN has
    // to be named before the .DDF that is also missing.
    struct Case {
        const char* variant;   // copied over the survey's files, or
        const char* removed;   // taken away
        const char* message;
    } cases[] = {
        {"plandup81", "", "C:\\wdtdata\\032SP89F.ctr holds more than 80 stations."},
        {"", "032SP89F.DDF", "Cume duplication file missing"},
        {"", "032SP89F.SCN", "Station control file missing"},
        {"", "032SP89F.CTR", "'Lumenfold' control file missing"},
    };
    for (const Case& c : cases) {
        if (*c.variant)
            copy(c.variant, "032sp89f.ctr");
        if (*c.removed) {
            ASSERT_EQ(std::remove(machine_path(m, std::string("C:\\WDTDATA\\") + c.removed).c_str()), 0) << c.removed;
        }
        const RunResult r = run({"@snap menu", "\"h\"", "Enter", "Esc", "Esc"}, {"PLANPROBE_SELECT=5,2"});
        ASSERT_FALSE(r.signaled) << keyed.failed << r.err << r.out;
        const size_t at = r.out.find("message=");
        ASSERT_NE(at, std::string::npos) << c.message << r.out;
        // Takes the text of the first message, from behind the 8 characters of the label to the
        // end of the line.
        EXPECT_EQ(r.out.substr(at + 8, r.out.find('\n', at) - at - 8), c.message);
        EXPECT_EQ(snap_text(snap("menu"), 1, 32, 13), "RADIO PLANNER") << c.message;
        EXPECT_NE(r.out.find("selected=2:5,2 demo=1\nwdta"), std::string::npos) << c.message << r.out;
        // Puts the survey's own control file back, or the following rounds would stop at the
        // station limit again before reaching their missing file.
        if (*c.variant)
            copy("surveys", "032sp89f.ctr");
    }
}

}  // namespace
