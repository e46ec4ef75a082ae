// The product usage report wdtpp as a real program, entered from the planner
// menu through the stand-in header over FRESNO (72 stations); its figures
// checked against the test's own reading of the qualitative data file.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "formats/qualfiles.h"
#include "tests/planner/fresno.h"

namespace {

using namespace fresno;

// Gives one number as text under a printf mask. The text is cut at 31 characters instead of
// running past the buffer. The masks used here ask for three to five characters: "%4.0f" of 6
// gives three blanks and a 6, which keeps the columns in line.
std::string fmt(const char* f, double v)
{
    char t[32];
    std::snprintf(t, sizeof t, f, v);
    return t;
}

// Rounded as the program's masks round, half away from zero.
double r1(double v) { return std::floor(v * 10 + 0.5) / 10; }

// Fixture that reads the same control and data files as the program and works out from them the
// lines the report should show. A test gets an expected line from usage() or comp() and compares
// it with the screen or the print.
class Wdtpp : public FresnoReport {
protected:
    void SetUp() override
    {
        start("wdtpp", 9);
        // The data file has to be in place before qdf_read below, since the expected figures come
        // from what that call reads.
        copy("planqual", "032sp89f.qdf");
        ASSERT_EQ(qcn_read("C:\\WDTDATA\\032SP89F.QCN", &qcn), 0);
        ASSERT_EQ(qdf_read("C:\\WDTDATA\\032SP89F.QDF", &qdf), 0);
        ASSERT_EQ(qcn.size(), 3u);
        // One record for each station and category, 72 x 3, then two more groups of three for the
        // market as a whole: 222 records. figs() and usage() index without a range check, so they
        // rely on this size.
        ASSERT_EQ(qdf.size(), 74u * 3);
    }
    // Call letters of a selection entry, counted from 1, cut or padded to exactly nine characters.
    // The fixed width lets the tests drop them again with substr(9).
    std::string call9(int entry) const
    {
        std::string s = arb.stations[static_cast<size_t>(entry - 1)][0].substr(0, 9);
        s.resize(9, ' ');
        return s;
    }
    // This one-argument form hides the base class's function of the same name, so the call must be
    // qualified; without the qualifier it would not compile.
    std::vector<int> selection(int count) const { return FresnoReport::selection(2, count); }
    // The station's figures of category c (1..3) and demographic d (1..4).
    struct Figs {
        // Slot 0 of both arrays is the sum of classes 1 to 3, so a class number can be used as the
        // index directly.
        double base, aqh[4], cume[4];
    };
    // Takes the station's number in the data file, not its place in the report's list; usage() and
    // comp() translate with control_of() first.
    Figs figs(int s, int c, int d) const
    {
        // Records run by station, then by category. Station 2, category 3 is (2 - 1) * 3 + 3 - 1 =
        // record 5, counted from 0.
        const QdfRecord& r = qdf[static_cast<size_t>((s - 1) * 3 + c - 1)];
        // Each demographic takes seven fields: the base, three AQH classes and three cume classes.
        // Demographic 2 therefore starts at field 7, with its AQH in 8 to 10 and its cume in 11 to
        // 13.
        const size_t g = static_cast<size_t>(7 * (d - 1));
        // A base of 0 is replaced by the first demographic's base, so the test for fewer than 10
        // then works on that one.
        Figs f{r[g] != 0 ? r[g] : r[0], {0, r[g + 1], r[g + 2], r[g + 3]}, {0, r[g + 4], r[g + 5], r[g + 6]}};
        f.aqh[0] = f.aqh[1] + f.aqh[2] + f.aqh[3];
        f.cume[0] = f.cume[1] + f.cume[2] + f.cume[3];
        return f;
    }
    // Builds one line of the usage screen: call letters, total AQH, total cume, then index and
    // penetration for each of the three classes. The blanks are part of the expected layout.
    std::string usage(int entry, int c, int d) const
    {
        const Figs f = figs(control_of(entry), c, d);
        // The two market groups follow the 72 stations. The first gives each class's share of the
        // market, the second the class totals that penetration is measured against.
        const QdfRecord& m1 = qdf[static_cast<size_t>(72 * 3 + c - 1)];
        const QdfRecord& m2 = qdf[static_cast<size_t>(73 * 3 + c - 1)];
        const size_t g = static_cast<size_t>(7 * (d - 1));
        const double msum = m1[g + 4] + m1[g + 5] + m1[g + 6];
        std::string t = call9(entry) + "    " + fmt("%4.0f", f.aqh[0]) + "     " + fmt("%5.0f", f.cume[0]) + "   ";
        for (int k = 1; k <= 3; ++k) {
            // With k from 1 to 3 this reaches fields 4 to 6 of the demographic, the cume classes.
            const double share = m1[g + 3 + static_cast<size_t>(k)], total = m2[g + 3 + static_cast<size_t>(k)];
            // The station's share of its own cume in the class over the market's share in that
            // class. A station with 50 of its 100 in a class that holds a third of the market gets
            // 0.5 / 0.333 * 100 = 150.
            const double index = f.cume[k] / f.cume[0] / (share / msum) * 100;
            // A class total of 0 gives 0 here instead of a division by zero, and a penetration of
            // 0 is then shown as four blanks.
            const double pen = total == 0 ? 0 : f.cume[k] / total * 100;
            // The base is tested first, so a base under 10 puts asterisks in both columns whatever
            // the figures are. Each replacement is as wide as the number it stands for, three and
            // four characters.
            t += "     " + std::string(f.base < 10 ? "  *" : fmt("%3.0f", std::floor(index + 0.5))) + "   " +
                 (f.base < 10 ? "   *" : pen == 0 ? "    " : fmt("%4.1f", r1(pen)));
        }
        return t;
    }
    // Builds one line of the composition screen: each class as a percentage of the station's
    // total, first for AQH, then for cume.
    std::string comp(int entry, int c, int d) const
    {
        const Figs f = figs(control_of(entry), c, d);
        std::string t = call9(entry);
        for (int block = 0; block < 2; ++block) {
            // Three more blanks part the cume block from the AQH block.
            if (block)
                t += "   ";
            for (int k = 1; k <= 3; ++k) {
                const double v = block ? f.cume[k] / f.cume[0] * 100 : f.aqh[k] / f.aqh[0] * 100;
                // From 99.95 up the mask would give "100.0", five characters, and push the rest of
                // the line to the right; " 100" keeps the column at four.
                t += "      " + (f.base < 10 ? std::string("   *") : v >= 99.95 ? " 100" : fmt("%4.1f", r1(v)));
            }
        }
        return t;
    }
    std::vector<QcnCategory> qcn;
    std::vector<QdfRecord> qdf;
};

// Screen row of a list position counted from 1. Row 13 is skipped after the sixth station:
// position 6 is on row 12, position 7 on row 14 and position 12 on row 19.
int screen_row(int pos) { return pos <= 6 ? 6 + pos : 7 + pos; }

TEST_F(Wdtpp, UsageAndCompositionOfEachCategoryAndDemographic)
{
    // One station more than the twelve places the loop below compares, so the list does not fit on
    // one screen.
    const std::vector<int> sel = selection(13);
    // The keys take category 1 with Adults 18+, switch to the composition and back with F4, then
    // change the demographic to Men 18+. The next category has no choice of demographic, and the
    // last has no data. Each snapshot is taken before the key that leaves its screen.
    const RunResult r = run({"@snap categories", "Enter", "@snap demos", "Down", "Enter", "@snap usage", "F4",
                             "@snap comp", "F4", "@snap back", "Enter", "\"d\"", "Enter", "Down", "Down", "Enter",
                             "@snap men", "Enter", "\"n\"", "Enter", "Down", "Enter", "@snap education", "Enter",
                             "\"d\"", "Enter", "@snap onlyone", "\"n\"", "Enter", "End", "Enter", "@snap none",
                             "Esc", "\"h\"", "Enter", "Esc", "Esc"},
                            {setting(sel)});
    ASSERT_FALSE(r.signaled) << keyed.failed << r.err << r.out;
    const Snapshot cats = snap("categories");
    EXPECT_EQ(snap_text(cats, 1, 28, 24), "PRODUCT USAGE CATEGORIES");
    EXPECT_EQ(snap_text(cats, 5, 15, 20), "\u25ba HOUSEHOLD INCOME  ");
    EXPECT_EQ(snap_text(cats, 6, 17, 22), "EDUCATIONAL ATTAINMENT");
    EXPECT_EQ(snap_text(cats, 7, 17, 10), "OCCUPATION");
    EXPECT_NE(snap_row(cats, 21).find("Up- and down-arrow keys to move cursor, 'Enter' or [F10] to choose."),
              std::string::npos);
    const Snapshot demos = snap("demos");
    const V items = {" Persons 12+ ", " Adults 18+  ", " Men 18+     ", " Women 18+   "};
    for (int d = 0; d < 4; ++d)
        EXPECT_EQ(snap_text(demos, 11 + d, 30, 13), items[static_cast<size_t>(d)]);
    // One snapshot with the category and demographic, both counted from 1, that its figures should
    // belong to; comp tells which of the two line builders applies.
    struct Case {
        const char* snap;
        int category, demo;
        bool comp;
        const char* demo_text;
    } cases[] = {{"usage", 1, 2, false, "Demo: Adults 18+"}, {"comp", 1, 2, true, "Demo: Adults 18+"},
                 {"back", 1, 2, false, "Demo: Adults 18+"},  {"men", 1, 3, false, "Demo: Men 18+"},
                 {"education", 2, 2, false, "Demo: Adults 18+"}, {"onlyone", 2, 2, false, "Demo: Adults 18+"}};
    for (const Case& c : cases) {
        const Snapshot s = snap(c.snap);
        EXPECT_EQ(snap_text(s, 1, 32, 13), "PRODUCT USAGE") << c.snap;
        EXPECT_EQ(trim(snap_text(s, 2, 4, 20)), c.demo_text) << c.snap;
        EXPECT_EQ(snap_text(s, 2, 47, 19), "Period: SPRING 1989") << c.snap;
        EXPECT_EQ(snap_text(s, 3, 2, 14), "Market: FRESNO") << c.snap;
        // Only the first ten characters of the category name are looked for, anywhere in the row.
        EXPECT_NE(snap_row(s, 4).find(qcn[static_cast<size_t>(c.category - 1)].name.substr(0, 10)), std::string::npos)
            << c.snap;
        if (c.comp) {
            EXPECT_NE(snap_row(s, 5).find(" AQH Composition "), std::string::npos);
            // The first category's labels serve here because the one composition snapshot is of
            // category 1.
            EXPECT_EQ(snap_text(s, 6, 13, 8), qcn[0].labels[0]);
        } else {
            EXPECT_EQ(snap_text(s, 6, 15, 62), "AQH       Cume        %Ind  %Pen     %Ind  %Pen     %Ind  %Pen")
                << c.snap;
            EXPECT_EQ(trim(snap_text(s, 5, 37, 8)), trim(qcn[static_cast<size_t>(c.category - 1)].labels[0])) << c.snap;
        }
        for (int p = 1; p <= 12; ++p) {
            const int e = sel[static_cast<size_t>(p - 1)];
            // Both sides are trimmed, so blanks at either end of the 77 cells do not count; blanks
            // between the columns do.
            EXPECT_EQ(trim(snap_text(s, screen_row(p), 2, 77)),
                      trim(c.comp ? comp(e, c.category, c.demo) : usage(e, c.category, c.demo)))
                << c.snap << " " << p;
        }
        if (std::string(c.snap) != "onlyone") {   // the command bar stands there
            EXPECT_NE(snap_row(s, 21).find("Arrow keys,[PgUp]/[PgDn] for more.  [F10] when done."), std::string::npos)
                << c.snap;
        }
        EXPECT_EQ(snap_row(s, 23), "[F10]: Process     [F4]: Change Screens      [Esc]: Backup     [Alt-F10]: Quit")
            << c.snap;
    }
    // The first station: index 150 in class 1, no penetration where the market's class total is 0; the
    // second, a base under 10: asterisks.
    EXPECT_EQ(usage(sel[0], 1, 2).substr(9), "       6       100        150   10.0     100             80    5.0");
    // Written out by hand, these lines check usage() itself. Without them a mistake shared by the
    // program and the helper would pass.
    EXPECT_EQ(usage(sel[1], 1, 2).substr(9), "      12        12          *      *       *      *       *      *");
    EXPECT_EQ(comp(sel[1], 1, 2).substr(9), std::string("      ") + "   *" + "      " + "   *" + "      " + "   *" + "   " +
                                                "      " + "   *" + "      " + "   *" + "      " + "   *");
    // A category of no data: back to the list; Esc there: the menu with the planner's selection.
    EXPECT_EQ(snap_text(snap("none"), 1, 28, 24), "PRODUCT USAGE CATEGORIES");
    // Two tones for two refusals: the demographic asked for where there is only one, and the
    // category without data.
    EXPECT_EQ(run_tones(keyed.keys.snaps), (std::vector<std::pair<int, int>>{{500, 4}, {500, 4}}));
    EXPECT_NE(r.out.find("selected=13:"), std::string::npos) << r.out;
    // Adults 18+ and Men 18+ were chosen inside the report, yet the planner's own demographic is
    // still the first.
    EXPECT_NE(r.out.find(" demo=1\nwdta"), std::string::npos) << r.out;
}

TEST_F(Wdtpp, FortySixStationsPrintOnTwoPagesEachEndingWithTheLegend)
{
    const std::vector<int> sel = selection(46);
    const RunResult r = run({"Enter", "Down", "Enter", "Enter", "\"p\"", "Enter", "@snap choice", "Enter", "Enter",
                             "\"h\"", "Enter", "Esc", "Esc"},
                            {setting(sel)});
    ASSERT_FALSE(r.signaled) << keyed.failed << r.err << r.out;
    EXPECT_EQ(snap_text(snap("choice"), 12, 31, 14), " Top 20       ");
    const QcnCategory& q = qcn[0];
    // Labels are cut or padded to eight characters, the width of their printed column.
    auto label = [&](int k) {
        std::string s = q.labels[static_cast<size_t>(k)];
        s.resize(8, ' ');
        return s;
    };
    // The head of one printed page, the same on both pages but for the page number.
    auto header = [&](int page) {
        std::string t = "KVR Radio Planner\r\n" + std::string(109, ' ') + "Page " + std::to_string(page) + "\r\n";
        t += std::string(56, ' ') + "PRODUCT USAGE\r\n";
        std::string line = "    Demo: Adults 18+";
        // Padding to a fixed length makes the period start at column 84 however long the
        // demographic's name is.
        line.resize(84, ' ');
        t += line + "Period: SPRING 1989\r\n";
        line = "  Market: FRESNO";
        line.resize(83, ' ');
        t += line + "Service: Birch Metro\r\nHOUSEHOLD INCOME\r\n";
        t += std::string(15, ' ') + "Total Audience     ";
        for (int k = 0; k < 3; ++k)
            t += label(k) + "       ";
        t += "    AQH Composition " + std::string(15, ' ') + " Cume Composition \r\n";
        t += std::string(15, ' ') + "AQH       Cume        %Ind  %Pen     %Ind  %Pen     %Ind  %Pen    ";
        for (int block = 0; block < 2; ++block)
            for (int k = 0; k < 3; ++k)
                t += "  " + label(k);
        return t + "\r\n";
    };
    std::string legend;
    for (int k = 0; k < 3; ++k)
        legend += trim(q.labels[static_cast<size_t>(k)]) + " =  " + trim(q.texts[static_cast<size_t>(k)]) + "\r\n";
    // \x0f turns condensed printing on, which a line of this width needs, and \x12 at the very end
    // turns it off. It is sent once, not once a page.
    std::string want = "\x0f" + header(1);
    for (int i = 1; i <= 46; ++i) {
        // Page one holds 45 stations. Before the 46th come the legend, a form feed and the second
        // page's head.
        if (i == 46)
            want += legend + "\x0c" + header(2);
        const int e = sel[static_cast<size_t>(i - 1)];
        // The printed line joins both screens. The call letters come from usage(), so they are
        // dropped from comp().
        want += "  " + usage(e, 1, 2) + comp(e, 1, 2).substr(9) + "\r\n";
    }
    want += legend + "\x0c\x12";
    EXPECT_EQ(printed(), want);
    EXPECT_NE(r.out.find("selected=46:"), std::string::npos) << r.out;
}

// The report's own code with each message also said on stdout.
TEST_F(Wdtpp, WhatTheReportSaysAndWhereItGoesAfter)
{
    // The probe takes the place of the report that SetUp installed, so it must be installed before
    // run().
    ASSERT_TRUE(machine_install(m, REPORTPROBE, std::string(kProg) + "WDTPP"));
    const RunResult r = run({"Down", "Enter", "Enter", "\"d\"", "Enter", "@snap bar", "\"n\"", "Enter", "End", "Enter", "@snap list",
                             "Esc", "\"h\"", "Enter", "Esc", "Esc"},
                            {"PLANPROBE_SELECT=5,2"});
    ASSERT_FALSE(r.signaled) << keyed.failed << r.err << r.out;
    V said;
    // "message=" is eight characters long, hence at + 8 for the start of the text and the same 8
    // taken off the length up to the line's end.
    for (size_t at = r.out.find("message="); at != std::string::npos; at = r.out.find("message=", at + 1))
        said.push_back(r.out.substr(at + 8, r.out.find('\n', at) - at - 8));
    EXPECT_EQ(said, (V{"Only one demo is available for this category.", "There is no data available for this category."}));
    EXPECT_EQ(snap_text(snap("bar"), 21, 5, 6), " Menu ");
    EXPECT_EQ(snap_text(snap("list"), 1, 28, 24), "PRODUCT USAGE CATEGORIES");
    EXPECT_NE(r.out.find("selected=2:5,2 demo=1\nwdta"), std::string::npos) << r.out;
    // Each qualitative file missing in turn: its message, then the planner menu.
    struct Case {
        const char* file;
        const char* message;
    } cases[] = {{"032SP89F.QDF", "Qualitative data file missing"},
                 {"032SP89F.QCN", "Qualitative control file missing"},
                 {"032SP89F.SCN", "Station control file missing"},
                 {"032SP89F.CTR", "'Lumenfold' control file missing"}};
    // The files are not put back, so each pass runs with one more missing. The message still names
    // the newest, which shows the order of the program's checks: with both qualitative files gone,
    // the control file is reported and not the data file.
    for (const Case& c : cases) {
        ASSERT_EQ(std::remove(machine_path(m, std::string("C:\\WDTDATA\\") + c.file).c_str()), 0) << c.file;
        // The snapshot is the first step of the script: the report returns to the menu without a
        // key from the user.
        const RunResult missing = run({"@snap menu", "\"h\"", "Enter", "Esc", "Esc"}, {"PLANPROBE_SELECT=5,2"});
        ASSERT_FALSE(missing.signaled) << keyed.failed << missing.err << missing.out;
        const size_t at = missing.out.find("message=");
        ASSERT_NE(at, std::string::npos) << c.file << missing.out;
        EXPECT_EQ(missing.out.substr(at + 8, missing.out.find('\n', at) - at - 8), c.message);
        EXPECT_EQ(snap_text(snap("menu"), 1, 32, 13), "RADIO PLANNER") << c.file;
        EXPECT_NE(missing.out.find("selected=2:5,2 demo=1\nwdta"), std::string::npos) << c.file << missing.out;
    }
}

TEST_F(Wdtpp, AComboIsLeftOutAndPutBackInItsPlace)
{
    // Entry 73 is the combo of the first and fourth stations.
    const int first = entry_of(1);
    const RunResult r = run({"Enter", "Down", "Enter", "@snap usage", "Esc", "Esc", "\"h\"", "Enter", "Esc", "Esc"},
                            {"PLANPROBE_COMBOS=1+4", "PLANPROBE_SELECT=5,73," + std::to_string(first)});
    ASSERT_FALSE(r.signaled) << keyed.failed << r.err << r.out;
    const Snapshot s = snap("usage");
    // The station after the combo moves up to the second place, and the third place stays empty.
    EXPECT_EQ(trim(snap_text(s, 7, 2, 77)), trim(usage(5, 1, 2)));
    EXPECT_EQ(trim(snap_text(s, 8, 2, 77)), trim(usage(first, 1, 2)));
    EXPECT_EQ(trim(snap_text(s, 9, 2, 77)), "");
    // The block handed on still holds all three entries, with the combo between the two stations
    // as it was selected.
    EXPECT_NE(r.out.find("selected=3:5,73," + std::to_string(first) + " demo=1\nwdta"), std::string::npos) << r.out;
}

}  // namespace
