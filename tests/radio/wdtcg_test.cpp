// The criteria grid wdtcg as a real program: a saved schedule opened by a
// stand-in of the saved-schedules program and handed on to it, the programs
// after it stand-ins that report the block they got. Every figure on the
// screens is worked out here from the survey files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "formats/countyfiles.h"
#include "formats/qualfiles.h"
#include "formats/radiosurvey.h"
#include "radio/shared/fnfmt.h"
#include "radio/shared/rtgsum.h"
#include "radio/shared/schedfile.h"
#include "tests/support/keyrun.h"
#include "tests/support/machine.h"

namespace {

using V = std::vector<std::string>;

constexpr const char* kProg = "C:\\WDTPROG\\";
constexpr const char* kData = "C:\\WDTDATA\\";

// a comes in by value, so calls can be nested and kBoth and kLeft stay as they are.
V join(V a, const V& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

V lines_with(const std::string& out, const std::string& start)
{
    V v;
    size_t at = 0;
    while (at < out.size()) {
        // The last line may lack its newline; it then runs to the end of the text, and at is set
        // to the size, which ends the loop.
        const size_t end = out.find('\n', at);
        const std::string line = out.substr(at, end == std::string::npos ? std::string::npos : end - at);
        if (line.rfind(start, 0) == 0)
            v.push_back(line);
        at = end == std::string::npos ? out.size() : end + 1;
    }
    return v;
}

// A file that can't be opened gives an empty string, so a missing print or block shows up in the
// caller's comparison. Binary mode keeps the carriage returns that the print tests compare.
std::string host_read(const std::string& path)
{
    std::string s;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        char buf[65536];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
            s.append(buf, n);
        std::fclose(f);
    }
    return s;
}

// Cuts blanks at the end and leaves leading ones, which show how far right a text starts.
std::string trim(const std::string& s)
{
    const size_t e = s.find_last_not_of(' ');
    return e == std::string::npos ? std::string() : s.substr(0, e + 1);
}

// "##.#", blank below 0.05.
std::string rtg(double v) { return v < 0.05 ? "    " : print_using(v, "##.#"); }

const char* const kExts[] = {".ARB", ".RTG", ".CTR", ".SCN", ".CCN", ".QCN", ".EDF", ".QDF", ".WLD"};

class Wdtcg : public ::testing::Test {
protected:
    Machine m = machine_make(true);
    KeyedRun keyed;

    void SetUp() override
    {
        ASSERT_TRUE(machine_exists(m, "C:\\KVRMENU\\CLIENT.CTL")) << "no sample PC";
        install("WDTCG", GRIDPROBE);
        for (const char* n : {"WDTCM", "WDTCC", "WDTCK", "WDTCQ", "WDTCR", "WDTA"})
            install(n, WDTPROBE);
        for (const char* book : {"030FA89F", "030FA89M"})
            for (const char* ext : kExts)
                copy(book, ext);
        ASSERT_TRUE(machine_install(m, m.root + "/variants/saved/wdtdata/wdtsav.001", "C:\\WDTDATA\\wdtsav.001"));
        ASSERT_TRUE(machine_enter(m, "C:\\WDTDATA", {}));
    }
    // Puts one survey file back as the sample has it, where the names are in lower case. If the
    // sample has no such file nothing changes on the machine, so a book may lack some of the
    // extensions.
    void copy(const std::string& book, const std::string& ext)
    {
        std::string lower = book + ext;
        for (char& c : lower)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        const std::string from = m.root + "/variants/surveys/wdtdata/" + lower;
        if (FILE* f = std::fopen(from.c_str(), "rb")) {
            std::fclose(f);
            // The file there may be a link to the sample or one changed by a test, so the name is
            // cleared before the install.
            remove(book + ext);
            ASSERT_TRUE(machine_install(m, from, kData + book + ext));
        }
    }
    void remove(const std::string& name) { std::remove(machine_path(m, kData + name).c_str()); }
    // A file of the machine replaced: unlinked first, since an installed
    // file may be a link to the sample.
    void replace(const std::string& name, const std::string& bytes)
    {
        remove(name);
        ASSERT_TRUE(machine_write(m, kData + name, bytes));
    }
    void install(const std::string& name, const std::string& host)
    {
        const std::string at = machine_path(m, std::string(kProg) + name);
        std::remove(at.c_str());
        ASSERT_TRUE(machine_install(m, host, kProg + name));
    }
    // Reads the sample anew on each call, so the changes of one make() don't carry over to the
    // next.
    BuyCommon load()
    {
        BuyCommon b;
        std::string why;
        EXPECT_EQ(sched_load("C:\\WDTDATA\\wdtsav.001", &b, &why), 0) << why;
        b.data_dir = kData;
        b.colour_set = 1;
        b.saved_file = "wdtsav.001";
        return b;
    }
    // The saved schedule changed and written as WDTSAV.020.
    BuyCommon make(const std::function<void(BuyCommon&)>& change)
    {
        // The caller gets the block just as it was written and works out the expected figures from
        // it.
        BuyCommon b = load();
        change(b);
        const std::vector<uint8_t> bytes = sched_encode(b);
        replace("WDTSAV.020", std::string(bytes.begin(), bytes.end()));
        return b;
    }
    RunResult run(const V& script)
    {
        // KVR_PROBE_BLOCK names the file in which a test finds the block handed on by the grid.
        return keyed_run(m, script, machine_path(m, std::string(kProg) + "WDTCK"),
                         {"open", "C:\\WDTDATA\\WDTSAV.020", "g", "7"}, "C:\\WDTDATA",
                         {"KVR_SOUND=off", "KVR_TODAY=1989-11-15", "KVR_PROBE_BLOCK=" + m.root + "/block.dat"}, &keyed);
    }
    Snapshot snap(const std::string& name) { return keyed_snap(keyed, name); }
};

// The figures of a survey as the test reads them.
struct Survey {
    // Ratings are looked up by the station's number in the block. The location and profile files
    // go by its position in scn, so index_of has to be asked first.
    RtgFile rtg;
    std::vector<ScnStation> scn;
    std::vector<WldRecord> wld;
    std::vector<EdfRecord> edf;
    std::vector<QdfRecord> qdf;
    ArbSurvey arb;
    CtrFile ctr;
};

// stations is the number of survey stations in the rating file, without the combos that the
// schedule has added: 16 stations with 2 combos among them give 14.
Survey read_survey(const std::string& base, int stations)
{
    Survey s;
    const std::string p = kData + base;
    EXPECT_EQ(rtg_read((p + ".RTG").c_str(), stations, &s.rtg), 0);
    EXPECT_EQ(arb_read((p + ".ARB").c_str(), 100, &s.arb), 0);
    // The results from here on go unchecked because a book may lack these files: the Arbitron test
    // reads one without profiles and uses nothing but its ratings.
    scn_read((p + ".SCN").c_str(), &s.scn);
    wld_read((p + ".WLD").c_str(), &s.wld);
    edf_read((p + ".EDF").c_str(), &s.edf);
    qdf_read((p + ".QDF").c_str(), &s.qdf);
    ctr_read((p + ".CTR").c_str(), &s.ctr);
    return s;
}

// Adds up the cells of the block's current demographic for one station in one record of the rating
// file. The tests use records 4 and 14 for AQH and 51 for exclusive cume. For another demographic
// the callers pass a copy of the block with other cells or another current_demo.
float sum(const Survey& s, const BuyCommon& b, int record, int station)
{
    float t = 0;
    for (int c = 0; c < 16; ++c)
        if (b.demo_cells(b.current_demo, c) > 0)
            t += rtg_cell(rtg_record(s.rtg, record), station, c);
    return t;
}

// Positions count from 1, so 0 can mean not found. Callers subtract 1 to index the lists and have
// to deal with 0 first.
int index_of(const Survey& s, const std::string& call)
{
    for (size_t i = 0; i < s.scn.size(); ++i)
        if (trim(s.scn[i].call) == trim(call))
            return static_cast<int>(i) + 1;
    return 0;
}

// The rows of grid 1 with the location data, Adults 25-54, both first
// dayparts, ranked on AQH, as the report prints them.
V grid1_lines(const BuyCommon& b, const Survey& s)
{
    // "Adults 25-54" of men's cells only: standard demographic 2, Men 25-54,
    // its universe the men's 25-54 cells.
    float su = 0;
    for (int c : {2, 3, 4, 5})
        su += static_cast<float>(s.arb.universes[static_cast<size_t>(c)]);
    const float mu = b.book_universe[0];
    const int n = static_cast<int>(s.scn.size());
    std::vector<std::pair<float, std::string>> want;
    for (int k = 1; k <= b.n_selected; ++k) {
        // Numbers above the survey stations are combos: with 16 stations, 2 of them combos, 15 is
        // combo 1 and 16 is combo 2. A combo's figures are the sums over its two components.
        const int p = b.selection(0, k);
        std::vector<int> parts = {p};
        if (p > b.n_stations_all - b.n_combos)
            parts = {b.combos(p - (b.n_stations_all - b.n_combos), 1), b.combos(p - (b.n_stations_all - b.n_combos), 2)};
        float aqh = 0, excl = 0, home = 0, car = 0, other = 0;
        for (int q : parts) {
            aqh += sum(s, b, 4, q);
            excl += sum(s, b, 51, q);
            const int idx = index_of(s, b.call_letters[static_cast<size_t>(q)]);
            // A station that isn't in the control file still adds its ratings, but no location
            // figures.
            if (idx > 0) {
                // Records count from 1, the vector from 0. Home, car and other listening lie five
                // values apart in a record.
                const WldRecord& w = s.wld[static_cast<size_t>(wld_record(2, n, idx) - 1)];
                home += w[0], car += w[5], other += w[10];
            }
        }
        // Name and format take nine characters each, padded or cut, so the first figure starts 24
        // characters in. On the screen, where a row starts at column 3, that is column 27, under
        // Metro.
        std::string line = (b.call_letters[static_cast<size_t>(p)] + std::string(9, ' ')).substr(0, 9) + "  " +
                           (b.station_formats[static_cast<size_t>(p)] + std::string(9, ' ')).substr(0, 9) + "    ";
        // There are two divisors: the ratings use the block's Metro universe, the location figures
        // that of the standard demographic. A figure under 0.05 becomes four blanks, so the
        // columns stay in place.
        line += rtg(aqh / mu * 100) + std::string(8, ' ') + rtg(excl / mu * 100) + std::string(8, ' ') +
                rtg(home / su * 100) + std::string(6, ' ') + rtg(car / su * 100) + std::string(6, ' ') +
                rtg(other / su * 100);
        want.push_back({aqh, line});
    }
    // Sorted on the unrounded AQH. Stations with equal values keep the order of the schedule,
    // which a plain sort would not promise.
    std::stable_sort(want.begin(), want.end(), [](const auto& x, const auto& y) { return x.first > y.first; });
    V lines;
    for (const auto& w : want)
        lines.push_back(w.second);
    return lines;
}

// The criteria window with both boxes on; then the first daypart of each picker.
const V kBoth = {"Space", "Tab", "Space", "F10"};
// Just the left box, which leads to grid 1 and not to grid 2.
const V kLeft = {"Space", "F10"};

// Two Enter keys take the first daypart in both pickers. The menu of grid 1 starts on Next Screen,
// so F10 and Enter lead to grid 2, and there the same keys leave the program. With front_choice 2
// that ends in wdtcc; the tests that set 1 end in wdtcm.
TEST_F(Wdtcg, AllTheFilesGiveBothGridsWithTheirFiguresAndTheChainToCostAnalysis)
{
    const BuyCommon b = make([](BuyCommon& x) {
        x.front_choice = 2;
        x.book_universe[1] = 3 * x.book_universe[0];   // the next area's universe is not the divisor
    });
    const RunResult r = run(join({"@snap criteria"}, join(kBoth, {"Enter", "Enter", "@snap grid1", "F10", "@snap menu1", "Enter",
                                         "@snap grid2", "Right", "@snap view2", "F10", "Enter"})));
    ASSERT_FALSE(r.signaled) << keyed.failed << r.err;
    EXPECT_EQ(lines_with(r.out, "wdtcc").size(), 1u) << r.out;
    EXPECT_TRUE(lines_with(r.out, "message").empty()) << r.out;

    const Snapshot c = snap("criteria");
    EXPECT_EQ(snap_text(c, 1, 32, 13), "GRID CRITERIA");
    EXPECT_EQ(snap_text(c, 11, 16, 14), "Exclusive Cume");
    EXPECT_EQ(snap_text(c, 13, 16, 21), "Location of Listening");
    EXPECT_EQ(snap_text(c, 16, 54, 10), "Occupation");

    const Survey s = read_survey(b.file_base, b.n_stations_all - b.n_combos);
    const Snapshot g = snap("grid1");
    EXPECT_EQ(snap_text(g, 1, 30, 18), "CRITERIA GRID DATA");
    EXPECT_EQ(snap_text(g, 6, 27, 50), "Metro  Exclusive Cume    Home       Car      Other");
    EXPECT_EQ(snap_text(g, 4, 2, 18), "Ranked on: AQH Rtg");
    const V want = grid1_lines(b, s);
    for (size_t i = 0; i < want.size(); ++i)
        EXPECT_EQ(trim(snap_text(g, static_cast<int>(i < 6 ? 7 + i : 8 + i), 3, 74)), trim(want[i])) << i;

    const Snapshot m1 = snap("menu1");
    EXPECT_NE(snap_text(m1, 20).find(" Next Screen "), std::string::npos);
    EXPECT_NE(snap_text(m1, 21).find(" Print "), std::string::npos);
    EXPECT_NE(snap_text(m1, 21).find(" Daypart "), std::string::npos);

    const Snapshot g2 = snap("grid2");
    EXPECT_EQ(snap_text(g2, 5, 23, 18), "Black  Spanish    ");
    EXPECT_EQ(snap_text(g2, 6, 42, 37), " Low   Med  High    Elem  High  Collg");
    EXPECT_EQ(snap_text(g2, 4, 43, 9), "M25-54   ");     // income: the men's own figures
    EXPECT_EQ(snap_text(g2, 4, 63, 9), "A18+     ");     // education: adults' only
    // Grid 2 is wider than the screen. Right moves it by one group, so Education takes the place
    // of Income at column 42 and Occupation comes in behind it.
    const Snapshot v2 = snap("view2");
    EXPECT_EQ(snap_text(v2, 6, 42, 37), "Elem  High  Collg   Nilf  BC/WC Profs");
}

TEST_F(Wdtcg, TheReportOfGridOneByteForByte)
{
    const BuyCommon b = make([](BuyCommon& x) {
        x.front_choice = 1;
    });
    // Grid 1 only; Print is the fourth item, then Schedule Selection.
    const RunResult r = run(join(kLeft, {"Enter", "Enter", "F10", "\"p\"", "Enter", "F10", "Enter"}));
    ASSERT_FALSE(r.signaled) << keyed.failed << r.err;
    EXPECT_EQ(lines_with(r.out, "wdtcm").size(), 1u) << r.out;
    const Survey s = read_survey(b.file_base, b.n_stations_all - b.n_combos);
    // Columns count from 1: column 33 on an empty line means 32 blanks in front. A line that
    // already reaches past the column is not cut; the text goes straight behind it.
    auto at = [](const std::string& line, size_t col, const std::string& text) {
        std::string l = line;
        if (l.size() < col - 1)
            l.resize(col - 1, ' ');
        return l + text;
    };
    // Three lines around a daypart's name. The rule has two dashes more than the text has
    // characters, for the blank on either side.
    auto boxed = [&](size_t col, const std::string& t) {
        const std::string rule = "+" + std::string(t.size() + 2, '-') + "+";
        return at("", col, rule) + "\r\n" + at("", col, "| " + t + " |") + "\r\n" + at("", col, rule) + "\r\n";
    };
    // Both pickers chose the same daypart, so the boxes hold the same text; the second is printed
    // below the first and further to the right.
    std::string want = "KVR Radio Quilbexer\r\n" + at("", 33, "CRITERIA GRID") + "\r\n" +
                       at("  Market: " + b.market_name, 48, "Period: " + b.book) + "\r\n" +
                       at("    Demo: " + b.demo_names[1], 47, "Service: " + b.service) + "\r\n\r\n" +
                       boxed(28, "6a - 10a M-F") + boxed(52, "6a - 10a M-F") +
                       at("", 28, "Metro    Exclusive Cume           Home    Car    Other") + "\r\n\r\n";
    // Rows start in column 4, which brings the first figure to column 28, under Metro.
    for (const std::string& line : grid1_lines(b, s))
        want += at("", 4, line) + "\r\n";
    EXPECT_EQ(host_read(m.root + "/lpt1.prn"), want);
}

TEST_F(Wdtcg, CompositionsOfCombosAreWeightedAndTinyFiguresBlank)
{
    const BuyCommon b = make([](BuyCommon& x) {
        x.front_choice = 1;
        x.n_combos = 2;
        // 16 stations less 2 combos leave 14 of the survey, so 15 is combo 1 and the new COMBO2 is
        // 16.
        x.n_stations_all = 16;
        x.combos(2, 1) = 5, x.combos(2, 2) = 6;   // neither is a row
        x.call_letters[16] = "COMBO2";
        x.n_selected = 4;
        x.selection(0, 1) = 1, x.selection(0, 2) = 2, x.selection(0, 3) = 15, x.selection(0, 4) = 16;
    });
    Survey s = read_survey(b.file_base, b.n_stations_all - b.n_combos);
    // Compositions are weighted by all persons, not by the demographic on the screen, so a copy of
    // the block with its 16 cells switched on goes to sum().
    BuyCommon persons = b;
    for (int c = 0; c < 16; ++c)
        persons.demo_cells(persons.current_demo, c) = 1;
    const float w1 = sum(s, persons, 37, 1), w2 = sum(s, persons, 37, 2);
    ASSERT_GT(w1 + w2, 0);
    // The heavier component all Black, the other 99.9%: the combo shows 100%.
    const int i1 = index_of(s, b.call_letters[1]), i2 = index_of(s, b.call_letters[2]);
    ASSERT_GT(i1, 0);
    ASSERT_GT(i2, 0);
    // In tenths of a percent. The heavier station must get the 1000: with weights 3 and 1 the mean
    // is (3 x 1000 + 999) / 4 = 999.75, or 99.975%, which rounds to 100. The other way round it
    // would be 99.925% and show as 99.9.
    const int16_t b1 = w1 >= w2 ? 1000 : 999, b2 = w1 >= w2 ? 999 : 1000;
    s.edf[static_cast<size_t>(i1 - 1)].black = b1;
    s.edf[static_cast<size_t>(i2 - 1)].black = b2;
    const std::vector<uint8_t> edf = edf_bytes(s.edf);
    replace("030FA89F.EDF", std::string(edf.begin(), edf.end()));
    const double combo = (w1 * b1 + w2 * b2) / (w1 + w2) / 10.0;
    ASSERT_GE(combo, 99.95);
    ASSERT_LT(combo, 100.0);
    // Income of the first station among men: 0.04% low, 0.06% medium.
    const float men = std::stof(s.ctr.universes[2]);
    // A profile record holds groups of seven values. The men's, group 3, starts at 14, with low
    // income at 15 and medium at 16.
    QdfRecord& q = s.qdf[static_cast<size_t>(qdf_record(i1, 3, 1) - 1)];
    q[7 * 2 + 1] = 0.0004f * men;
    q[7 * 2 + 2] = 0.0006f * men;
    const std::vector<uint8_t> qdf = qdf_bytes(s.qdf);
    replace("030FA89F.QDF", std::string(qdf.begin(), qdf.end()));

    const RunResult r = run({"Tab", "Space", "F10", "@snap grid2", "F10", "Enter"});
    ASSERT_FALSE(r.signaled) << keyed.failed << r.err;
    const Snapshot g = snap("grid2");
    auto row_of = [&](const std::string& call) {
        for (int row = 7; row <= 12; ++row)
            if (trim(snap_text(g, row, 2, 9)) == trim(call.substr(0, 9)))
                return row;
        ADD_FAILURE() << call << " not on the grid";
        return 7;
    };
    const int r1 = row_of(b.call_letters[1]), r2 = row_of(b.call_letters[2]);
    const int rc = row_of(b.call_letters[15]), rn = row_of("COMBO2");
    EXPECT_EQ(snap_text(g, r1, 22, 8), b1 == 1000 ? " 100%   " : "99.9%   ");
    EXPECT_EQ(snap_text(g, r2, 22, 8), b2 == 1000 ? " 100%   " : "99.9%   ");
    EXPECT_EQ(snap_text(g, rc, 22, 8), " 100%   ");
    EXPECT_EQ(snap_text(g, rn, 22, 16), std::string(16, ' '));   // both components weigh 0
    EXPECT_EQ(snap_text(g, r1, 41, 10), "       0.1");            // 0.04 blank, 0.06 shown
}

TEST_F(Wdtcg, ANewDemographicFromTheMenuRecomputesTheGridAndTravelsOn)
{
    const BuyCommon b = make([](BuyCommon& x) { x.front_choice = 1; });
    // Grid 1 only; Demo, the second demographic; then Schedule Selection.
    const RunResult r = run(join(kLeft, {"Enter", "Enter", "F10", "\"d\"", "\"d\"", "Enter", "Down", "Enter", "@snap after", "F10",
                                         "Enter"}));
    ASSERT_FALSE(r.signaled) << keyed.failed << r.err;
    EXPECT_EQ(lines_with(r.out, "wdtcm").size(), 1u) << r.out;
    const Snapshot g = snap("after");
    EXPECT_EQ(trim(snap_text(g, 3, 7, 30)), "Demo: " + b.demo_names[2]);
    // Men 18+: the first row's exclusive cume over the men's cells.
    const Survey s = read_survey(b.file_base, b.n_stations_all - b.n_combos);
    BuyCommon men = b;
    men.current_demo = 2;
    float top = -1;
    int best = 0;
    for (int k = 1; k <= b.n_selected; ++k) {
        const int p = b.selection(0, k);
        // Combos are passed over, so the check on the top row also needs a plain station to be
        // there.
        if (p > b.n_stations_all - b.n_combos)
            continue;
        const float a = sum(s, men, 4, p);
        // Strictly greater, so of two equal stations the earlier one stays, as in a stable
        // descending sort.
        if (a > top)
            top = a, best = p;
    }
    const std::string cume = trim(snap_text(g, 7, 39, 4));
    EXPECT_EQ(trim(snap_text(g, 7, 3, 9)), trim(b.call_letters[static_cast<size_t>(best)]));
    float mu = 0;   // the picker's Metro universe of the new demographic
    // Added up cell by cell, where the tests that stay with the saved demographic take
    // book_universe[0].
    for (int c = 0; c < 16; ++c)
        if (b.demo_cells(2, c) > 0)
            mu += static_cast<float>(b.universes(0, c));
    EXPECT_EQ(cume, trim(rtg(sum(s, men, 51, best) / mu * 100)));
    const BuyCommon got = [&] {
        const std::string bytes = host_read(m.root + "/block.dat");
        BuyCommon x;
        EXPECT_TRUE(buy_decode(std::vector<uint8_t>(bytes.begin(), bytes.end()), &x));
        return x;
    }();
    EXPECT_EQ(got.current_demo, 2);
}

// Tab passes the left box and Space ticks the right one, so grid 2 comes up with no daypart picker
// before it and the second F10 already opens its menu. After the print, Home goes back to the
// first item, Schedule Selection.
TEST_F(Wdtcg, TheReportOfGridTwoByteForByte)
{
    const BuyCommon b = make([](BuyCommon& x) { x.front_choice = 1; });
    const RunResult r = run({"Tab", "Space", "F10", "F10", "\"p\"", "Enter", "Home", "Enter"});
    ASSERT_FALSE(r.signaled) << keyed.failed << r.err;
    EXPECT_EQ(lines_with(r.out, "wdtcm").size(), 1u) << r.out;
    const Survey s = read_survey(b.file_base, b.n_stations_all - b.n_combos);
    auto at = [](const std::string& line, size_t col, const std::string& text) {
        std::string l = line;
        if (l.size() < col - 1)
            l.resize(col - 1, ' ');
        return l + text;
    };
    // Men 25-54 by its cells: income has men's data (group 3), education
    // adults' only (group 2), occupation none.
    const float mu = b.book_universe[0];
    // The control file stores the universes as text. Group g has its own at index g - 1: men,
    // group 3, at 2 and adults, group 2, at 1.
    const float men = std::stof(s.ctr.universes[2]), adults = std::stof(s.ctr.universes[1]);
    std::vector<std::pair<float, std::string>> rows;
    const int survey = b.n_stations_all - b.n_combos;
    for (int k = 1; k <= b.n_selected; ++k) {
        const int p = b.selection(0, k);
        std::vector<int> parts = {p};
        if (p > survey)
            parts = {b.combos(p - survey, 1), b.combos(p - survey, 2)};
        float aqh = 0, wsum = 0, black = 0, spanish = 0;
        std::array<float, 9> cls{};
        BuyCommon persons = b;
        for (int c = 0; c < 16; ++c)
            persons.demo_cells(1, c) = 1;
        for (int q : parts) {
            // Record 14 goes with the 6a - 12m M-SU in the box of this report, where grid 1 used
            // record 4. The rating is added before the lookup, so a station that isn't in the
            // control file still has one.
            aqh += sum(s, b, 14, q);
            const int idx = index_of(s, b.call_letters[static_cast<size_t>(q)]);
            if (idx == 0)
                continue;
            const EdfRecord& e = s.edf[static_cast<size_t>(idx - 1)];
            bool row = false;
            for (int j = 1; j <= b.n_selected; ++j)
                row = row || b.selection(0, j) == q;
            // A station alone needs no weight. In a combo, a component counts with its persons
            // from record 37 if it is a row itself and with 0 if not; with both at 0 the
            // composition stays blank.
            const float w = parts.size() == 1 ? 1.0f : row ? sum(s, persons, 37, q) : 0.0f;
            wsum += w, black += w * e.black / 10.0f, spanish += w * e.spanish / 10.0f;
            // Income and education; the three occupation classes stay 0. Income takes group 3 and
            // reads values 15 to 17, education group 2 and values 8 to 10. These figures are
            // summed over the components without weights.
            for (int c = 0; c < 2; ++c) {
                const QdfRecord& d = s.qdf[static_cast<size_t>(qdf_record(idx, 3, c + 1) - 1)];
                const int g = c == 0 ? 3 : 2;
                for (int j = 0; j < 3; ++j)
                    cls[static_cast<size_t>(3 * c + j)] += d[static_cast<size_t>(7 * (g - 1) + 1 + j)];
            }
        }
        black = wsum > 0 ? black / wsum : 0, spanish = wsum > 0 ? spanish / wsum : 0;
        // Unlike rtg(), this blanks just an exact 0. From 99.95 on, rounding would give 100.0,
        // which is wider than "##.#", so 100 goes in without its decimal.
        auto comp = [](float v) { return v == 0 ? std::string("    ") : v >= 99.95f ? std::string(" 100") : print_using(v, "##.#"); };
        std::string line = at("", 3, (b.call_letters[static_cast<size_t>(p)] + std::string(9, ' ')).substr(0, 9));
        line = at(line, 15, rtg(aqh / mu * 100));
        line = at(line, 26, comp(black));
        line = at(line, 34, comp(spanish));
        // Six columns a class and two more between the groups: income at 43, 49 and 55, education
        // from 63, occupation from 83.
        for (int c = 0; c < 9; ++c) {
            // Occupation has no data here, so its universe is 0; the test on u avoids the division
            // and the figure comes out blank.
            const float u = c < 3 ? men : c < 6 ? adults : 0;
            line = at(line, static_cast<size_t>(43 + 6 * c + (c >= 3 ? 2 : 0) + (c >= 6 ? 2 : 0)),
                      rtg(u > 0 ? cls[static_cast<size_t>(c)] / u * 100 : 0));
        }
        rows.push_back({aqh, line});
    }
    std::stable_sort(rows.begin(), rows.end(), [](const auto& x, const auto& y) { return x.first > y.first; });
    const std::string rule = "+" + std::string(15, '-') + "+";
    // The empty text at column 64 still pads its line to 63 characters, so the blanks behind A18+
    // are part of the comparison.
    std::string want = "KVR Radio Quilbexer\r\n" + at("", 33, "CRITERIA GRID") + "\r\n" +
                       at("  Market: " + b.market_name, 48, "Period: " + b.book) + "\r\n" +
                       at("    Demo: " + b.demo_names[1], 47, "Service: " + b.service) + "\r\n" +
                       "    Area: Metro\r\n" + at(at(at("", 40, "M25-54"), 52, "A18+"), 64, "") + "\r\n\r\n" +
                       at("", 3, rule) + "\r\n" + at("", 3, "| 6a - 12m M-SU |") + "\r\n" + at("", 3, rule) + "\r\n" +
                       at(at(at(at("", 15, "Metro       Black  Spanish"), 46, " Income "), 60, " Education "), 74,
                          " Occupation ") +
                       "\r\n" + at(at("", 16, "Rtg        Comp    Comp"), 44, "Low   Med  High      Elem  High") +
                       "  Collg     Nilf  BC/WC Profs\r\n\r\n";
    for (const auto& row : rows)
        want += row.second + "\r\n";
    EXPECT_EQ(host_read(m.root + "/lpt1.prn"), want);
}

// The group is chosen for each category by itself. The label over the columns tells whose figures
// they are, so income and education can differ on one screen.
TEST_F(Wdtcg, AMenHasAdultsFiguresWhereTheCategoryHasNoMensData)
{
    make([](BuyCommon& x) {
        x.front_choice = 1;
        x.current_demo = 2;   // Men 18+
    });
    const RunResult r = run({"Tab", "Space", "F10", "@snap grid2", "F10", "Enter"});
    ASSERT_FALSE(r.signaled) << keyed.failed << r.err;
    EXPECT_EQ(lines_with(r.out, "wdtcm").size(), 1u) << r.out;
    const Snapshot g = snap("grid2");
    EXPECT_EQ(snap_text(g, 4, 43, 9), "M18+     ");   // income has men's data
    EXPECT_EQ(snap_text(g, 4, 63, 9), "A18+     ");   // education falls back to adults
}

TEST_F(Wdtcg, WithoutTheLocationFileBirchOffersOnlyExclusiveCume)
{
    remove("030FA89F.WLD");
    make([](BuyCommon& x) { x.front_choice = 1; });
    // A single picker follows, so one Enter is enough where the tests with the location file need
    // two.
    const RunResult r = run({"@snap criteria", "Space", "F10", "Enter", "@snap grid1", "F10", "Enter"});
    ASSERT_FALSE(r.signaled) << keyed.failed << r.err;
    EXPECT_EQ(lines_with(r.out, "wdtcm").size(), 1u) << r.out;
    const Snapshot c = snap("criteria");
    EXPECT_EQ(snap_text(c, 12, 16, 14), "Exclusive Cume");
    EXPECT_EQ(trim(snap_text(c, 13, 16, 22)), "");
    const Snapshot g = snap("grid1");
    EXPECT_EQ(snap_text(g, 6, 27, 50), "Metro  Excl Cume  Away From Home  Home  Car  Other");
    EXPECT_EQ(snap_text(g, 8, 61, 14), "Available only");
    EXPECT_EQ(snap_text(g, 11, 61, 12), "'Lumenfold'.");
}

TEST_F(Wdtcg, ArbitronShowsTheAwayFromHomeColumn)
{
    BuyCommon b = make([](BuyCommon& x) {
        x.front_choice = 1;
        x.service = "Arbitron";
        x.file_base = "030FA89M";
        x.n_stations_all = 13;   // 12 stations and the combo
        // 13 stations less one combo leave 12, so number 13 is combo 1. Its components are not
        // rows themselves, which doesn't matter for ratings: they are plain sums.
        x.combos(1, 1) = 1, x.combos(1, 2) = 2;
        x.call_letters[13] = x.call_letters[1] + "/" + x.call_letters[2];
        x.n_selected = 2;
        x.selection(0, 1) = 3;
        x.selection(0, 2) = 13;
    });
    // No profile files: Enter goes on with exclusive cume; the second
    // away-from-home daypart is 7p-12m.
    const RunResult r = run({"@snap criteria", "Enter", "Enter", "Down", "Enter", "@snap grid1", "F10", "Enter"});
    ASSERT_FALSE(r.signaled) << keyed.failed << r.err;
    const Snapshot c = snap("criteria");
    EXPECT_EQ(snap_text(c, 21, 27, 26), "Enter or [F10] to proceed.");
    const Survey s = read_survey("030FA89M", 12);
    const Snapshot g = snap("grid1");
    const float mu = b.book_universe[0];
    // Record 47 goes with the second away-from-home daypart, the one that Down picks in the
    // script.
    const float a3 = sum(s, b, 47, 3), combo = sum(s, b, 47, 1) + sum(s, b, 47, 2);
    const float r3 = sum(s, b, 4, 3), rc = sum(s, b, 4, 1) + sum(s, b, 4, 2);
    const int row3 = r3 >= rc ? 7 : 8;   // ranked on AQH
    EXPECT_EQ(snap_text(g, row3, 27 + 23, 4), rtg(a3 / mu * 100));
    EXPECT_EQ(snap_text(g, 15 - row3, 27 + 23, 4), rtg(combo / mu * 100));
    EXPECT_EQ(snap_text(g, 15 - row3, 27, 4), rtg(rc / mu * 100));
}

TEST_F(Wdtcg, ReRankingOnAColumnKeepsTheOrderOfEqualValues)
{
    // Eight stations, some of them with no location figures (not in the
    // station control file, or blank): ties on Home.
    const BuyCommon b = make([](BuyCommon& x) {
        x.front_choice = 1;
        x.n_selected = 8;
        // Counts down from station 14 to station 7, so the schedule's order runs against the
        // station numbers.
        for (int k = 1; k <= 8; ++k)
            x.selection(0, k) = static_cast<int16_t>(15 - k);
    });
    // F5 asks for the column to rank on; two steps to the right pass exclusive cume and reach
    // Home.
    const RunResult r = run(join(kLeft, {"Enter", "Enter", "@snap before", "F5", "Right", "Right", "Enter", "@snap after",
                                         "F10", "Enter"}));
    ASSERT_FALSE(r.signaled) << keyed.failed << r.err;
    const Snapshot before = snap("before"), after = snap("after");
    EXPECT_EQ(snap_text(before, 4, 2, 18), "Ranked on: AQH Rtg");
    EXPECT_EQ(snap_text(after, 4, 2, 15), "Ranked on: Home");
    const Survey s = read_survey(b.file_base, b.n_stations_all - b.n_combos);
    const int n = static_cast<int>(s.scn.size());
    auto home = [&](const std::string& call) {
        const int idx = index_of(s, call);
        return idx > 0 ? s.wld[static_cast<size_t>(wld_record(2, n, idx) - 1)][0] : 0.0f;
    };
    V was, now;
    for (int i = 0; i < 8; ++i) {
        was.push_back(trim(snap_text(before, i < 6 ? 7 + i : 8 + i, 3, 9)));
        now.push_back(trim(snap_text(after, i < 6 ? 7 + i : 8 + i, 3, 9)));
    }
    // Starts from the order on the screen before the new ranking, because that is the order equal
    // values have to keep.
    V want = was;
    std::stable_sort(want.begin(), want.end(), [&](const std::string& x, const std::string& y) { return home(x) > home(y); });
    EXPECT_EQ(now, want);
    bool tie = false;
    // Equal values are neighbours after the sort, so comparing each with the one before it finds a
    // tie if there is one.
    for (size_t i = 1; i < want.size(); ++i)
        tie = tie || home(want[i]) == home(want[i - 1]);
    EXPECT_TRUE(tie) << "no equal values to keep in order";
}

TEST_F(Wdtcg, EachMissingFileIsSaidAndTheProgramGoesBack)
{
    const V right = {"Tab", "Space", "F10"};
    const V both_boxes = kBoth;
    // The rating and survey control cases have no keys, because the program gives up before the
    // criteria window; the others come up once a box is chosen. The station control file is tried
    // with either box, as the message differs.
    struct Case {
        const char* file;
        std::string bytes;   // empty: the file removed; else what it holds
        V keys;
        int front;
        const char* message;
        const char* to;
    } cases[] = {
        {"030FA89F.RTG", "", {}, 1, "Rating file missing.", "wdtcq "},
        {"030FA89F.RTG", "", {}, 2, "Rating file missing.", "wdtcr "},
        {"030FA89F.ARB", "", {}, 2, "Survey control file missing", "wdta "},
        {"030FA89F.CTR", "1,2", both_boxes, 1, "Fatal error -- 'Lumenfold' control file missing", "wdtcq "},
        {"030FA89F.SCN", "shortrecord", kLeft, 1, "Station control file missing", "wdtcq "},
        {"030FA89F.SCN", "shortrecord", right, 2, "Fatal error -- station control file missing", "wdtcr "},
        {"030FA89F.WLD", "shortrecord", kLeft, 1, "Fatal error -- 'Lumenfold' location of listening file missing",
         "wdtcq "},
        {"030FA89F.QCN", "shortrecord", right, 1, "Fatal -- qualitative control file missing", "wdtcq "},
        {"030FA89F.QCN", "two", right, 1, "Fatal error -- categories not found", "wdtcq "},
        {"030FA89F.CCN", "shortrecord", right, 1, "Fatal error -- county control file missing", "wdtcq "},
        {"030FA89F.EDF", "shortrecord", right, 1, "Fatal error -- 'Lumenfold' ethnic file missing", "wdtcq "},
        {"030FA89F.QDF", "shortrecord", right, 1, "Fatal error -- 'Lumenfold' qualitative file missing", "wdtcq "},
    };
    for (const Case& c : cases) {
        // Puts back what the case before took away or changed, so the cases don't affect each
        // other.
        for (const char* ext : kExts)
            copy("030FA89F", ext);
        if (c.bytes.empty()) {
            remove(c.file);
        } else if (c.bytes == "two") {
            // Here the file can be read but lacks a category, which has a message of its own.
            std::vector<QcnCategory> two;
            ASSERT_EQ(qcn_read("C:\\WDTDATA\\030FA89F.QCN", &two), 0);
            two.pop_back();   // no OCCUPATION
            const std::vector<uint8_t> q = qcn_bytes(two);
            replace(c.file, std::string(q.begin(), q.end()));
        } else {
            // Text that makes no proper record gets the same treatment as a missing file.
            replace(c.file, c.bytes);
        }
        const int front = c.front;
        // front_choice decides which program to go back to: 1 gives wdtcq and 2 gives wdtcr. The
        // case without the survey control file goes to wdta instead.
        make([&](BuyCommon& x) { x.front_choice = static_cast<int16_t>(front); });
        const RunResult r = run(c.keys);
        ASSERT_FALSE(r.signaled) << keyed.failed << r.err;
        // The whole list is compared, so a second message would fail as well.
        EXPECT_EQ(lines_with(r.out, "message"), V{std::string("message [") + c.message + "]"}) << c.file << r.out;
        EXPECT_EQ(lines_with(r.out, c.to).size(), 1u) << c.file << r.out;
    }
}

}  // namespace
