// The planner's criteria grid wdtpb as a real program, entered from the
// planner menu through the stand-in header over DENVER's Birch fall book
// (030FA89F, every qualitative file); Hour-by-Hour, a stand-in, says the
// selection it is handed afterwards. Every printed figure is worked out here
// from the survey files.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "formats/countyfiles.h"
#include "formats/qualfiles.h"
#include "formats/radiosurvey.h"
#include "radio/shared/fnfmt.h"
#include "tests/support/keyrun.h"
#include "tests/support/machine.h"

namespace {

using V = std::vector<std::string>;

constexpr const char* kProg = "C:\\WDTPROG\\";
constexpr const char* kBook = "030FA89F";

V cat(V a, const V& b)
{
    // a is the function's own copy, so shared scripts such as kLeft and kAfter can be passed again
    // and again without growing.
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::string trim(std::string s)
{
    // With nothing but blanks, find_last_not_of gives npos, and npos + 1 is 0, so the whole string
    // is erased.
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

// Cuts as well as fills: the result has exactly n characters, which keeps later columns in place
// after a long name.
std::string pad(const std::string& s, size_t n) { return (s + std::string(n, ' ')).substr(0, n); }

// `text` from column `col` (1-based) of `line`.
std::string at(std::string line, size_t col, const std::string& text)
{
    // Only fills. A line that already reaches past col is not cut, and the text simply follows it.
    if (line.size() < col - 1)
        line.resize(col - 1, ' ');
    return line + text;
}

// Anything under 0.05 would round to 0.0 and is left as four blanks, the same width as "##.#".
std::string rtg(float v) { return v < 0.05f ? "    " : print_using(v, "##.#"); }

// A printed daypart caption in its box.
std::string boxed(size_t col, const std::string& t)
{
    // The rule is two dashes longer than the text for the blanks beside it: "6a - 10a M-F" has 12
    // characters and gets 14 dashes.
    const std::string rule = "+" + std::string(t.size() + 2, '-') + "+";
    return at("", col, rule) + "\r\n" + at("", col, "| " + t + " |") + "\r\n" + at("", col, rule) + "\r\n";
}

// A demographic as the stand-in header defines it: its name and cells.
struct Demo {
    std::string name;
    // Indexes from 0 to 15 into the survey's demographic cells, used alike for ratings and
    // universes.
    std::vector<int> cells;
};
// Cells 0 and 8 are the teens and are left out.
const Demo kAdults = {"ADULTS 18+", {1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15}};
// The cells are those of all women 25-54; "WORKING" is in the name only, to see how the program
// treats a name that is not a standard one.
const Demo kWorking = {"WOMEN 25-54 WORKING", {10, 11, 12, 13}};

class Wdtpb : public ::testing::Test {
protected:
    Machine m = machine_make(true);
    KeyedRun keyed;
    ArbSurvey arb;
    RtgFile ratings;
    CtrFile ctr;
    std::vector<ScnStation> scn;
    std::vector<WldRecord> wld;
    std::vector<EdfRecord> edf;
    std::vector<QdfRecord> qdf;

    void SetUp() override
    {
        ASSERT_TRUE(machine_exists(m, "C:\\KVRMENU\\CLIENT.CTL")) << "no sample PC";
        ASSERT_TRUE(machine_install(m, bin_dir() + "/wdtpa", std::string(kProg) + "WDTPA"));
        ASSERT_TRUE(machine_install(m, bin_dir() + "/wdtpb", std::string(kProg) + "WDTPB"));
        for (const char* n : {"WDTPH", "WDTPE", "WDTA"})
            ASSERT_TRUE(machine_install(m, PLANPROBE, std::string(kProg) + n));
        for (const char* ext : {".arb", ".rtg", ".ctr", ".scn", ".ccn", ".qcn", ".edf", ".qdf", ".wld"})
            ASSERT_TRUE(machine_install(m, m.root + "/variants/surveys/wdtdata/030fa89f" + ext,
                                        std::string("C:\\WDTDATA\\") + kBook + ext));
        // The readers below are called in the test's own process with C: paths, so the machine has
        // to be entered first.
        ASSERT_TRUE(machine_enter(m, "C:\\WDTDATA", {}));
        const std::string p = std::string("C:\\WDTDATA\\") + kBook;
        ASSERT_EQ(arb_read((p + ".ARB").c_str(), 100, &arb), 0);
        // Needs the station count from the .ARB file, which must be read before this.
        ASSERT_EQ(rtg_read((p + ".RTG").c_str(), arb.station_count(), &ratings), 0);
        ASSERT_EQ(ctr_read((p + ".CTR").c_str(), &ctr), 0);
        ASSERT_EQ(scn_read((p + ".SCN").c_str(), &scn), 0);
        ASSERT_EQ(wld_read((p + ".WLD").c_str(), &wld), 0);
        ASSERT_EQ(edf_read((p + ".EDF").c_str(), &edf), 0);
        ASSERT_EQ(qdf_read((p + ".QDF").c_str(), &qdf), 0);
        // The tests count on 14 stations: entry 15 is the first combo, and 15 rows decide which
        // Top choices are offered.
        ASSERT_EQ(arb.station_count(), 14);
    }
    // wdtpa, Criteria Grid (the second choice) through the stand-in header.
    RunResult run(const V& script, const V& settings = {})
    {
        V env = {"KVR_SOUND=off", "KVR_TODAY=1989-11-15", std::string("PLANPROBE_BOOKS=") + kBook};
        env.insert(env.end(), settings.begin(), settings.end());
        // Right moves from Trends to Criteria Grid and Enter starts it, so a test's own script
        // begins on the criteria window.
        return keyed_run(m, cat({"Right", "Enter"}, script), machine_path(m, std::string(kProg) + "WDTPA"), {},
                         "C:\\WDTDATA", env, &keyed);
    }
    Snapshot snap(const std::string& name) { return keyed_snap(keyed, name); }
    std::string printed()
    {
        // Binary mode keeps the carriage returns and the form feed that the tests compare. If
        // nothing was printed, the result is an empty string.
        std::ifstream in(m.root + "/lpt1.prn", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // The station list of the block: the survey's stations, then the combos
    // of "a+b" as the stand-in names them.
    std::vector<std::vector<int>> parts;   // survey stations of list entry e (1..), at e - 1
    V calls, descs;
    // Appends to parts, calls and descs, so call it once in a test and before grid1 or control,
    // which look names up in calls.
    void list(const std::vector<std::pair<int, int>>& combos)
    {
        for (int e = 1; e <= arb.station_count(); ++e) {
            parts.push_back({e});
            calls.push_back(arb.stations[static_cast<size_t>(e - 1)][0]);
            descs.push_back(arb.stations[static_cast<size_t>(e - 1)][1]);
        }
        for (const auto& [a, b] : combos) {
            parts.push_back({a, b});
            // Four letters of the first station and letters two to four of the second: KAAA and
            // WBBB would give KAAA+BBB.
            calls.push_back(calls[static_cast<size_t>(a - 1)].substr(0, 4) + "+" +
                            calls[static_cast<size_t>(b - 1)].substr(1, 3));
            descs.push_back("COMBO");
        }
    }
    float sum(const Demo& d, int record, int station) const
    {
        float t = 0;
        for (int c : d.cells)
            t += rtg_cell(rtg_record(ratings, record), station, c);
        return t;
    }
    float universe(const Demo& d) const
    {
        float u = 0;
        // Each cell is taken as a signed 16-bit number, so one of 40000 would count as -25536.
        for (int c : d.cells)
            u += static_cast<float>(static_cast<int16_t>(arb.universes[static_cast<size_t>(c)]));
        return u;
    }
    int control(int station) const
    {
        // The .scn file has its own station order, so the match is by call letters without
        // trailing blanks. The result counts from 1, and 0 means that the station is not in the
        // file.
        for (size_t i = 0; i < scn.size(); ++i)
            if (trim(scn[i].call) == trim(calls[static_cast<size_t>(station - 1)]))
                return static_cast<int>(i) + 1;
        return 0;
    }
    // The rows of grid 1 with the location data (both first dayparts) for
    // list entries `rows`, largest AQH first, as printed from column 4.
    // Adults 18+ is standard demographic 8.
    V grid1(const Demo& d, const std::vector<int>& rows) const
    {
        // The location figures are read for adults 18+ whatever d is, so they are divided by the
        // adult universe; only the two ratings use the universe of d.
        float su = 0;
        for (int c : {1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15})
            su += static_cast<float>(arb.universes[static_cast<size_t>(c)]);
        const float mu = universe(d);
        std::vector<std::pair<float, std::string>> out;
        for (int e : rows) {
            float aqh = 0, excl = 0, home = 0, car = 0, other = 0;
            for (int s : parts[static_cast<size_t>(e - 1)]) {
                aqh += sum(d, 4, s);
                excl += sum(d, 51, s);
                // A station without a control number still adds to the ratings but has no location
                // figures to add.
                if (const int idx = control(s)) {
                    // wld_record counts records from 1, the vector from 0.
                    const WldRecord& w = wld[static_cast<size_t>(wld_record(8, static_cast<int>(scn.size()), idx) - 1)];
                    home += w[0], car += w[5], other += w[10];
                }
            }
            // The widths put the five figures at columns 28, 40, 52, 62 and 72, under the headings
            // that start at column 28.
            std::string line = pad(calls[static_cast<size_t>(e - 1)], 9) + "  " + pad(descs[static_cast<size_t>(e - 1)], 9) +
                               "    " + rtg(aqh / mu * 100) + std::string(8, ' ') + rtg(excl / mu * 100) +
                               std::string(8, ' ') + rtg(home / su * 100) + std::string(6, ' ') + rtg(car / su * 100) +
                               std::string(6, ' ') + rtg(other / su * 100);
            // The unrounded audience is kept beside the line, so two rows that print the same
            // rating are still ranked by their real figures.
            out.push_back({aqh, at("", 4, line)});
        }
        // The sort is stable: equal audiences stay in the order of `rows`.
        std::stable_sort(out.begin(), out.end(), [](const auto& x, const auto& y) { return x.first > y.first; });
        V lines;
        for (const auto& o : out)
            lines.push_back(o.second);
        return lines;
    }
    std::string head(const Demo& d) const
    {
        return "KVR Radio Planner\r\n" + at("", 33, "CRITERIA GRID") + "\r\n" +
               at("  Market: " + arb.market, 48, "Period: " + trim(arb.period)) + "\r\n" +
               at("    Demo: " + d.name, 47, "Service: Birch   ") + "\r\n";
    }
};

// The criteria window with the left box on; the first daypart of each picker.
const V kLeft = {"Space", "F10", "Enter", "Enter"};
// After the grids: Hour-by-Hour says the selection, then out of the planner.
const V kAfter = {"\"h\"", "Enter", "Esc", "Esc"};

TEST_F(Wdtpb, NoStationSelectedShowsEveryStationAndLeavesTheSelectionEmpty)
{
    // 14 stations and a combo of the first and fourth: 15 rows, so the print
    // offers All Stations and Top 10 only; Top 10 prints the first ten.
    list({{1, 4}});
    // After the grid, F10 opens the bar, "p" goes to Print, and Down moves from All Stations to
    // Top 10.
    const V keys = cat(cat({"@snap criteria"}, kLeft),
                       cat({"@snap grid1", "F10", "@snap bar", "\"p\"", "Enter", "@snap choice", "Down", "Enter",
                            "Enter"},
                           kAfter));
    const RunResult r = run(keys, {"PLANPROBE_COMBOS=1+4"});
    ASSERT_FALSE(r.signaled) << keyed.failed << r.err << r.out;
    EXPECT_NE(r.out.find("wdtpe kept=1"), std::string::npos) << r.out;
    // All 15 entries are shown, yet the block handed on must still say that none was selected.
    EXPECT_NE(r.out.find("selected=0: demo=1\nwdta"), std::string::npos) << r.out;

    std::vector<int> all;
    for (int e = 1; e <= 15; ++e)
        all.push_back(e);
    const V rows = grid1(kAdults, all);
    const Snapshot g = snap("grid1");
    EXPECT_EQ(snap_text(g, 1, 30, 18), "CRITERIA GRID DATA");
    EXPECT_EQ(snap_text(g, 3, 7, 16), "Demo: ADULTS 18+");
    // The screen holds twelve rows with a gap after the sixth: entries 0 to 5 are on rows 7 to 12,
    // and 6 to 11 on rows 14 to 19. substr(3) drops the left margin, since the snapshot is read
    // from column 3.
    for (size_t i = 0; i < 12; ++i)
        EXPECT_EQ(trim(snap_text(g, static_cast<int>(i < 6 ? 7 + i : 8 + i), 3, 74)), trim(rows[i].substr(3))) << i;
    const Snapshot bar = snap("bar");
    EXPECT_EQ(snap_text(bar, 21, 4, 75), pad(" Menu ", 15) + pad(" Daypart ", 15) + pad(" Demo ", 15) +
                                             pad(" Print ", 15) + pad(" Modify ", 15));
    const Snapshot choice = snap("choice");
    EXPECT_EQ(snap_text(choice, 10, 31, 14), " All Stations ");
    EXPECT_EQ(snap_text(choice, 11, 31, 14), " Top 10       ");
    // Fifteen rows are too few for a Top 20, so that line of the box must not be offered.
    EXPECT_NE(snap_text(choice, 12, 31, 14), " Top 20       ");

    std::string want = head(kAdults) + "\r\n" + boxed(28, "6a - 10a M-F") + boxed(52, "6a - 10a M-F") +
                       at("", 28, "Metro    Exclusive Cume           Home    Car    Other") + "\r\n\r\n";
    // rows is already ranked, so Top 10 is its first ten lines. The combo competes with the
    // stations on its summed audience.
    for (size_t i = 0; i < 10; ++i)
        want += rows[i] + "\r\n";
    EXPECT_EQ(printed(), want + "\x0c");
}

TEST_F(Wdtpb, TheSecondGridPrintsTheGroupsInWordsAfterANewDemographic)
{
    // Three stations and the combo of the first two; the working women's
    // name, its age not one of the three standard ones as a whole, is women 18+.
    list({{1, 2}});
    // The same order as PLANPROBE_SELECT. It is deliberately not the list order, so the block must
    // bring back 15,3,1,2 although the grid itself is ranked.
    const std::vector<int> sel = {15, 3, 1, 2};
    const V keys = cat({"Tab", "Space", "F10", "@snap grid2", "F10", "\"d\"", "Enter", "Down", "Enter", "@snap women",
                        "F10", "@snap bar", "\"p\"", "Enter", "Enter"},
                       kAfter);
    const RunResult r = run(keys, {"PLANPROBE_COMBOS=1+2", "PLANPROBE_SELECT=15,3,1,2"});
    ASSERT_FALSE(r.signaled) << keyed.failed << r.err << r.out;
    // demo=2 shows that the demographic changed inside the grid is handed on, while the selection
    // keeps its order.
    EXPECT_NE(r.out.find("selected=4:15,3,1,2 demo=2\nwdta"), std::string::npos) << r.out;
    EXPECT_EQ(snap_text(snap("grid2"), 4, 43, 9), "A18+     ");
    const Snapshot w = snap("women");
    EXPECT_EQ(snap_text(w, 4, 43, 9), "W18+     ");   // income: women's own figures
    EXPECT_EQ(snap_text(w, 4, 63, 9), "A18+     ");   // education: adults' only
    EXPECT_EQ(snap_text(snap("bar"), 21, 10, 6), " Menu ");

    // Grid 2 of the working women, ranked on the Metro AQH.
    const float mu = universe(kWorking);
    // The universes are text in this file. Index 3 is women and index 1 adults, matching groups 4
    // and 2 below, which count from 1.
    const float women = std::strtof(trim(ctr.universes[3]).c_str(), nullptr);
    const float adults = std::strtof(trim(ctr.universes[1]).c_str(), nullptr);
    const Demo persons = {"", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}};
    std::vector<std::pair<float, std::string>> rows;
    for (int e : sel) {
        const std::vector<int>& ps = parts[static_cast<size_t>(e - 1)];
        float aqh = 0, wsum = 0, black = 0, spanish = 0;
        std::array<float, 9> cls{};
        for (int s : ps) {
            aqh += sum(kWorking, 14, s);
            const int idx = control(s);
            if (idx == 0)
                continue;
            const EdfRecord& x = edf[static_cast<size_t>(idx - 1)];
            // A single station gets weight 1, so its share comes out unchanged. A combo is
            // averaged by the size of its parts: weights 300 and 100 with shares 20.0 and 40.0
            // give (6000 + 4000) / 400 = 25.0.
            const float wt = ps.size() == 1 ? 1.0f : sum(persons, 37, s);   // both components are rows
            wsum += wt, black += wt * (static_cast<float>(x.black) / 10.0f), spanish += wt * (static_cast<float>(x.spanish) / 10.0f);
            for (int c = 0; c < 2; ++c) {
                const QdfRecord& q = qdf[static_cast<size_t>(qdf_record(idx, 3, c + 1) - 1)];
                // Income is read from group 4, women, and education from group 2, adults, because
                // education has no women's figures here.
                const int grp = c == 0 ? 4 : 2;
                // Seven fields to a group after the first field: group 4 gives indexes 22 to 24,
                // group 2 gives 8 to 10. A combo adds up its parts.
                for (int j = 0; j < 3; ++j)
                    cls[static_cast<size_t>(3 * c + j)] += q[static_cast<size_t>(7 * (grp - 1) + 1 + j)];
            }
        }
        // If no part had a control number, wsum is 0 and the shares stay 0, which prints as
        // blanks.
        black = wsum > 0 ? black / wsum : 0, spanish = wsum > 0 ? spanish / wsum : 0;
        // Differs from rtg in leaving only an exact 0 blank. From 99.95 up the figure would round
        // to 100.0, one character too wide, so " 100" is printed.
        auto comp = [](float v) { return v == 0 ? std::string("    ") : v >= 99.95f ? std::string(" 100") : print_using(v, "##.#"); };
        std::string line = at("", 3, pad(calls[static_cast<size_t>(e - 1)], 9));
        line = at(line, 15, rtg(aqh / mu * 100));
        line = at(line, 26, comp(black));
        line = at(line, 34, comp(spanish));
        for (int c = 0; c < 9; ++c) {
            // The three occupation columns have no universe and come out blank. The groups start
            // at columns 43, 63 and 83, six columns to a figure and two more between groups.
            const float u = c < 3 ? women : c < 6 ? adults : 0;
            line = at(line, static_cast<size_t>(43 + 6 * c + (c >= 3 ? 2 : 0) + (c >= 6 ? 2 : 0)),
                      rtg(u > 0 ? cls[static_cast<size_t>(c)] / u * 100 : 0));
        }
        rows.push_back({aqh, line});
    }
    std::stable_sort(rows.begin(), rows.end(), [](const auto& x, const auto& y) { return x.first > y.first; });
    const std::string rule = "+" + std::string(15, '-') + "+";
    std::string want = head(kWorking) + "    Area: Metro\r\n" + at(at(at("", 40, "Women 18+"), 52, "Adults 18+"), 64, "") +
                       "\r\n\r\n" + at("", 3, rule) + "\r\n" + at("", 3, "| 6a - 12m M-SU |") + "\r\n" + at("", 3, rule) +
                       "\r\n" +
                       at(at(at(at("", 15, "Metro       Black  Spanish"), 46, " Income "), 60, " Education "), 74,
                          " Occupation ") +
                       "\r\n" + at(at("", 16, "Rtg        Comp    Comp"), 44, "Low   Med  High      Elem  High") +
                       "  Collg     Nilf  BC/WC Profs\r\n\r\n";
    for (const auto& row : rows)
        want += row.second + "\r\n";
    // The whole printout is compared byte for byte, trailing blanks and the closing form feed
    // included.
    EXPECT_EQ(printed(), want + "\x0c");
}

// The messages of the program said on stdout as well.
TEST_F(Wdtpb, EveryWayOutGoesBackToThePlannerMenuWithTheSelectionAsItWas)
{
    // Replaces the program from SetUp under the same name, because the plain one does not write
    // its messages to stdout.
    ASSERT_TRUE(machine_install(m, REPORTPROBE, std::string(kProg) + "WDTPB"));
    list({});
    const V right = {"Tab", "Space", "F10"};
    // Each case must end on the planner menu, since kAfter is typed there to make Hour-by-Hour
    // report the block.
    struct Case {
        const char* name;
        V keys;
        const char* file;      // replaced by a short record, or removed with "" as `bytes`
        const char* bytes;
        const char* message;   // "" for none
        const char* bar;       // the first item of the bar on the snapshot "bar", if any
    } cases[] = {
        {"Esc on the criteria window", {"Esc"}, "", "", "", ""},
        {"Menu of grid 1", cat(kLeft, {"F10", "@snap bar", "Enter"}), "", "", "", " Menu "},
        {"grid 1 of two, then Menu of grid 2",
         {"Space", "Tab", "Space", "F10", "Enter", "Enter", "F10", "@snap bar", "Enter", "F10", "Enter"}, "", "", "",
         " Next Screen "},
        {"Esc on grid 1, then on the criteria window", cat(kLeft, {"Esc", "Esc"}), "", "", "", ""},
        {"no rating file", {}, ".RTG", "", "Rating file missing.", ""},
        {"a damaged location file", {"Space", "F10"}, ".WLD", "short",
         "Fatal error -- 'Lumenfold' location of listening file missing", ""},
        {"a damaged qualitative file", right, ".QDF", "short", "Fatal error -- 'Lumenfold' qualitative file missing", ""},
    };
    for (const Case& c : cases) {
        const std::string file = std::string("C:\\WDTDATA\\") + kBook + c.file;
        if (*c.file) {
            // The file is removed first in either case; with empty bytes it stays missing,
            // otherwise a record too short to be valid takes its place.
            std::remove(machine_path(m, file).c_str());
            if (*c.bytes) {
                ASSERT_TRUE(machine_write(m, file, c.bytes));
            }
        }
        const RunResult r = run(cat(c.keys, kAfter), {"PLANPROBE_SELECT=4,2"});
        ASSERT_FALSE(r.signaled) << c.name << keyed.failed << r.err << r.out;
        // Errors too must hand on 4,2 in that order, so a failed start may not sort or clear the
        // selection.
        EXPECT_NE(r.out.find("selected=2:4,2 demo=1\nwdta"), std::string::npos) << c.name << r.out;
        const size_t said = r.out.find("message=");
        // "message=" is 8 characters, and the text runs from there to the end of its line. No
        // message at all compares as "", so an unexpected one fails the case.
        EXPECT_EQ(said == std::string::npos ? "" : r.out.substr(said + 8, r.out.find('\n', said) - said - 8), c.message)
            << c.name;
        if (*c.bar) {
            EXPECT_EQ(snap_text(snap("bar"), 21, 4, static_cast<int>(std::string(c.bar).size())), c.bar) << c.name;
        }
        if (*c.file) {
            std::string lower = std::string(c.file);
            for (char& ch : lower)
                ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            // All cases share one machine, so the full file is put back; otherwise the next case
            // would fail on this one's damage.
            std::remove(machine_path(m, file).c_str());
            ASSERT_TRUE(machine_install(m, m.root + "/variants/surveys/wdtdata/030fa89f" + lower, file));
        }
    }
    // With one demographic, Demo says so and the bar comes back.
    const RunResult one = run(cat(cat(kLeft, {"F10", "\"d\"", "\"d\"", "Enter", "@snap bar", "Home", "Enter"}), kAfter),
                              {"PLANPROBE_SELECT=4,2", "PLANPROBE_DEMOS=1"});
    // Daypart and Demo share an initial, so "d" is typed twice to reach Demo. Home then goes back
    // to Menu, which leaves the grid.
    ASSERT_FALSE(one.signaled) << keyed.failed << one.err << one.out;
    EXPECT_NE(one.out.find("message=Only one demo is available.\n"), std::string::npos) << one.out;
    EXPECT_EQ(snap_text(snap("bar"), 21, 4, 6), " Menu ");
    EXPECT_NE(one.out.find("selected=2:4,2 demo=1\nwdta"), std::string::npos) << one.out;
}

}  // namespace
