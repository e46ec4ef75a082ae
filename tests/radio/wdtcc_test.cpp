// The cost analysis wdtcc as a real program: reached from saved schedules
// opened by a stand-in of the saved-schedules program, left to stand-ins
// that hand on the block they got, or to the real optimiser and schedule
// selection and back.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "radio/shared/cume.h"
#include "radio/shared/fixer.h"
#include "radio/shared/fnfmt.h"
#include "radio/shared/reach.h"
#include "radio/shared/rtgsource.h"
#include "radio/shared/schedfile.h"
#include "radio/shared/schedtotals.h"
#include "radio/wdtcc/wdtcc.h"
#include "tests/support/keyrun.h"
#include "tests/support/machine.h"

namespace {

using V = std::vector<std::string>;

constexpr const char* kProg = "C:\\WDTPROG\\";

// Takes a by value, so the caller's list is left alone while b is appended to the copy.
V join(V a, const V& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Returns the lines that begin with start, in their order and without the newline. With "a 1\nb\na
// 2" and start "a" the result is "a 1" and "a 2"; a last line with no newline counts too.
std::vector<std::string> lines_with(const std::string& out, const std::string& start)
{
    std::vector<std::string> v;
    size_t at = 0;
    while (at < out.size()) {
        const size_t end = out.find('\n', at);
        const std::string line = out.substr(at, end == std::string::npos ? std::string::npos : end - at);
        // rfind with position 0 compares just the beginning of the line, so the text further along
        // can't match.
        if (line.rfind(start, 0) == 0)
            v.push_back(line);
        // After a last line without a newline, end is npos, and npos + 1 would wrap to 0 and start
        // the loop over; going to out.size() ends it.
        at = end == std::string::npos ? out.size() : end + 1;
    }
    return v;
}

// A file that can't be opened gives an empty string, the same as an empty file. Callers notice
// through their own comparison or through buy_decode.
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

// A blank comment is a full record of spaces, not an empty string, since the comments file has
// records of fixed width.
std::string blank25() { return std::string(COMMENT_LEN, ' '); }

// resize pads short text with spaces to the record width and would also cut longer text down to
// it.
std::string comment(const std::string& text)
{
    std::string t = text;
    t.resize(COMMENT_LEN, ' ');
    return t;
}

class Wdtcc : public ::testing::Test {
protected:
    Machine m = machine_make(true);
    KeyedRun keyed;

    void SetUp() override
    {
        ASSERT_TRUE(machine_exists(m, "C:\\KVRMENU\\CLIENT.CTL")) << "no sample PC";
        install("WDTCC", bin_dir() + "/wdtcc");
        // The neighbouring programs are all the same probe to begin with; tests that need a real
        // neighbour or another WDTCC install it over the name afterwards.
        for (const char* n : {"WDTCM", "WDTCO", "WDTCK", "WDTCQ", "WDTCR", "WDTCS", "WDTA"})
            install(n, WDTPROBE);
        ASSERT_TRUE(machine_install(m, m.root + "/variants/surveys/wdtdata/030fa89f.rtg", "C:\\WDTDATA\\030FA89F.RTG"));
        for (const char* n : {"wdtsav.001", "wdtsav.005"})
            ASSERT_TRUE(machine_install(m, m.root + "/variants/saved/wdtdata/" + n, std::string("C:\\WDTDATA\\") + n));
        // The helpers and several tests call sched_load, comments_write and source_open in the
        // test process with C: paths, so the machine is entered once here for all of them.
        ASSERT_TRUE(machine_enter(m, "C:\\WDTDATA", {}));
    }
    // Can be called again for a name already in place, because the earlier file is removed first.
    // It returns void since ASSERT_TRUE needs that.
    void install(const std::string& name, const std::string& host)
    {
        const std::string at = machine_path(m, std::string(kProg) + name);
        std::remove(at.c_str());
        ASSERT_TRUE(machine_install(m, host, kProg + name));
    }
    // Fills in the data directory, colour set and file name after loading, so that the block can
    // be given to helpers such as comments_path() as if a program had opened it.
    BuyCommon load(const std::string& file)
    {
        BuyCommon b;
        std::string why;
        EXPECT_EQ(sched_load("C:\\WDTDATA\\" + file, &b, &why), 0) << why;
        b.data_dir = "C:\\WDTDATA\\";
        b.colour_set = 1;
        b.saved_file = file;   // as the saved-schedules program opens it
        return b;
    }
    // Writes a changed copy of a saved schedule under another name; the change works on the
    // decoded block, which is then encoded again. With a different target name the source schedule
    // stays as it was.
    void make(const std::string& from, const std::string& file, const std::function<void(BuyCommon&)>& change)
    {
        BuyCommon b = load(from);
        change(b);
        const std::vector<uint8_t> bytes = sched_encode(b);
        ASSERT_TRUE(machine_write(m, "C:\\WDTDATA\\" + file, std::string(bytes.begin(), bytes.end())));
    }
    // The saved schedule opened and handed to wdtcc; the program after it
    // writes the block it got to block.dat.
    RunResult run(const std::string& file, const V& script, bool ready = false)
    {
        V args = {"open", "C:\\WDTDATA\\" + file, "c", "7"};
        if (ready)
            args.push_back("ready");   // the totals up to date, as the schedule program leaves them
        return keyed_run(m, script, machine_path(m, std::string(kProg) + "WDTCK"), args, "C:\\WDTDATA",
                         {"KVR_SOUND=off", "KVR_TODAY=1989-11-15", "KVR_PROBE_BLOCK=" + m.root + "/block.dat"},
                         &keyed);
    }
    // Decodes the file that KVR_PROBE_BLOCK names in run(). A missing file reads as empty and is
    // reported by the EXPECT, not by stopping the test.
    BuyCommon handed_on()
    {
        const std::string bytes = host_read(m.root + "/block.dat");
        BuyCommon b;
        EXPECT_TRUE(buy_decode(std::vector<uint8_t>(bytes.begin(), bytes.end()), &b)) << "no block handed on";
        return b;
    }
    // Records count from 1, and element 0 of the vector is a filler. Fifteen comments therefore
    // give a vector of size 16.
    std::vector<std::string> comments(const BuyCommon& b) { return comments_read(comments_path(b)); }
    Snapshot snap(const std::string& name) { return keyed_snap(keyed, name); }
};

// F10 ends the grid; Home and Enter take "Schedule Selection" on the bar.
const V kToSchedule = {"F10", "Home", "Enter"};

TEST_F(Wdtcc, AFirstEntryLaysOutEveryDaypartAt60AndMakesABlankCommentPerCell)
{
    const RunResult r = run("WDTSAV.005", join({"@snap grid"}, kToSchedule));
    ASSERT_FALSE(r.signaled) << keyed.failed << r.err;
    EXPECT_EQ(lines_with(r.out, "wdtcm"), V{"wdtcm progress=7 program=6 totals=0 spots=0"}) << r.out;
    const BuyCommon b = handed_on();
    EXPECT_EQ(b.combos(0, 1), 6);
    EXPECT_EQ(b.daypart_tag[0], 1);
    EXPECT_TRUE(b.selection(0, 0) & 2);
    // In selection, (s, 0) is the number of cells of the station in place s, (k, s) the daypart in
    // its cell k, and (0, s) the station itself. The other tables used here take the cell first
    // and the station second.
    for (int s = 1; s <= 3; ++s) {
        ASSERT_EQ(b.selection(s, 0), 5);
        for (int k = 1; k <= 5; ++k) {
            EXPECT_EQ(b.selection(k, s), k);
            EXPECT_EQ(b.duration(k, s), 60);
        }
    }
    const std::string file = host_read(machine_path(m, comments_path(b)));
    // Three stations of five cells make 15 records, written one after the other with nothing
    // between them.
    EXPECT_EQ(file, std::string(15 * COMMENT_LEN, ' '));
    const Snapshot g = snap("grid");
    EXPECT_EQ(snap_text(g, 1, 33, 13), "COST ANALYSIS");
    EXPECT_EQ(snap_text(g, 7, 20, 47), "DUR     COST       CPP     CPM         COMMENTS");
    EXPECT_EQ(snap_text(g, 8, 2, 4), b.call_letters[static_cast<size_t>(b.selection(0, 1))]);
    EXPECT_EQ(snap_text(g, 9, 2, 8), "MF 6-10A");
    EXPECT_EQ(snap_text(g, 9, 21, 12), "60      0.00");   // DUR at column 22, COST at 27
    EXPECT_NE(snap_text(g, 21).find("Enter desired quantities.  [F10] when done."), std::string::npos);
}

TEST_F(Wdtcc, ACellIsPricedByItsCostItsCppOrItsCpm)
{
    // The first station's costs are set to zero so that the prices found afterwards can only come
    // from what is typed.
    make("wdtsav.001", "wdtsav.011", [](BuyCommon& b) {
        for (int k = 1; k <= 5; ++k)
            b.unit_cost(k, 1) = 0;
    });
    // Cell 1: COST 25; Enter to cell 2's COST, Tab to CPP 40; Enter to
    // cell 3's CPP, Tab to CPM 10.
    const RunResult r = run("WDTSAV.011", join({"\"25\"", "Enter", "@snap one", "Tab", "\"40\"", "Enter", "Tab", "\"10\"",
                                                 "Enter"},
                                                kToSchedule));
    ASSERT_FALSE(r.signaled) << keyed.failed << r.err;
    const BuyCommon b = handed_on();
    const float u = b.book_universe[0];
    EXPECT_FLOAT_EQ(b.unit_cost(1, 1), 25.0f);
    // The program turns a CPP into a cost by audience / universe * CPP * 100. With an audience of
    // 50, a universe of 10000 and a CPP of 40 that is 20, and 20 * 10000 / (50 * 100) leads back
    // to 40.
    EXPECT_NEAR(b.unit_cost(2, 1), b.audience(2, 1) / u * 40 * 100, 1e-3);
    // The first 10 is the CPM typed in and the second is the fixed scale, so an audience of 50 at
    // a CPM of 10 costs 50.
    EXPECT_NEAR(b.unit_cost(3, 1), b.audience(3, 1) * 10 / 10, 1e-3);
    const Snapshot one = snap("one");
    // After a cost is entered, the other two columns must show the figures derived from it: cost *
    // universe / (audience * 100) for CPP, and cost / audience * 10 for CPM.
    EXPECT_EQ(snap_text(one, 9, 37, 6), FNMASK(25 * u / (b.audience(1, 1) * 100), "###.##"));
    EXPECT_EQ(snap_text(one, 9, 45, 6), FNMASK(25 / b.audience(1, 1) * 10, "###.##"));
    // The audiences are the slot sums over the quarter-hours, not rounded.
    RecordSource src;
    Ratings rt;
    // The station count passed on leaves out the combos. The ratings are read again here to have
    // figures to hold against the audiences in the block.
    ASSERT_EQ(source_open(&src, "C:\\WDTDATA\\030FA89F.RTG", b.n_stations_all - b.n_combos), 0);
    ASSERT_EQ(read_ratings(b, &src, &rt), 0);
    source_close(&src);
    bool fraction = false;
    // Cell 5 is left out because it is the Sunday part of the group that cell 4 starts.
    for (int s = 1; s <= b.n_selected; ++s)
        for (int k = 1; k <= 4; ++k) {
            // Adding 0.5 before floor rounds to the nearest whole number, 12.5 becoming 13, so the
            // unrounded audience can be compared with cell_aqh().
            EXPECT_EQ(std::floor(b.audience(k, s) + 0.5f), cell_aqh(b, rt, s, k)) << s << " " << k;
            fraction = fraction || b.audience(k, s) != std::floor(b.audience(k, s));
        }
    // At least one audience must have a fraction. If the program rounded them all, the comparison
    // above would still pass, and this line is what catches it.
    EXPECT_TRUE(fraction);
}

TEST_F(Wdtcc, InsCopiesTheCombinedDaypartWithItsCommentsAndNoSpots)
{
    BuyCommon before = load("wdtsav.001");
    // Starts with one empty element so that "note 1" lands at index 1, where record numbering
    // begins.
    std::vector<std::string> recs(1);
    for (int i = 1; i <= 15; ++i)
        recs.push_back(comment("note " + std::to_string(i)));
    // The notes have to be on disk before the run. Being numbered, they show afterwards where each
    // record ended up.
    ASSERT_EQ(comments_write(comments_path(before), recs), 0);
    // Down to the fourth group (the Saturday part joined to Sunday), Ins.
    const RunResult r = run("WDTSAV.001", join({"Down", "Down", "Down", "Ins", "@snap copied"}, kToSchedule));
    ASSERT_FALSE(r.signaled) << keyed.failed << r.err;
    const BuyCommon b = handed_on();
    ASSERT_EQ(b.selection(1, 0), 7);
    // parts lists the dayparts expected after the copy and from the old cell each one came out of.
    // They hold the same numbers because cell k held daypart k before.
    const int parts[] = {1, 2, 3, 4, 5, 4, 5};
    const int from[] = {1, 2, 3, 4, 5, 4, 5};
    for (int k = 1; k <= 7; ++k) {
        EXPECT_EQ(b.selection(k, 1), parts[k - 1]) << k;
        EXPECT_EQ(b.unit_cost(k, 1), before.unit_cost(from[k - 1], 1)) << k;
        // The copy goes in at cells 4 and 5 without spots, and the original moves to cells 6 and 7
        // with its spots kept. k = 6 is therefore compared with old cell 4.
        for (int w = 0; w <= 3; ++w)
            EXPECT_EQ(b.spots(k, 1, w), k == 4 || k == 5 ? 0 : before.spots(from[k - 1], 1, w)) << k << " " << w;
    }
    EXPECT_EQ(b.selection(2, 0), 5);
    // Records: the group's comments twice, the rest one group further on,
    // two blank records after them.
    const std::vector<std::string> c = comments(b);
    // Position i - 1 gives the note expected in record i, with 0 for a blank. Note 6, the first of
    // station 2, moves from record 6 to record 8 because two cells came in ahead of it.
    const int want[] = {1, 2, 3, 4, 5, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0, 0};
    // Seventeen notes and two blanks make 19 records, and the unused element 0 brings the size to
    // 20.
    ASSERT_EQ(c.size(), 20u);
    for (size_t i = 1; i < c.size(); ++i)
        EXPECT_EQ(c[i], want[i - 1] ? comment("note " + std::to_string(want[i - 1])) : blank25()) << i;
    const Snapshot g = snap("copied");
    // Cell k of the first station stands on row 8 + k, so the copy takes rows 12 and 13 and the
    // original begins on row 14.
    EXPECT_EQ(snap_text(g, 12, 2, 9), "SA 6A-7P+");
    EXPECT_EQ(snap_text(g, 13, 2, 8), "SU 6A-7P");
    EXPECT_EQ(snap_text(g, 14, 2, 9), "SA 6A-7P+");
    EXPECT_EQ(snap_text(g, 14, 53, 6), "note 4");
}

TEST_F(Wdtcc, InsOnAStationOfTwentyCellsIsRefused)
{
    // This build prints its messages as "message [...]" lines, which lines_with() can then pick
    // out of the output.
    install("WDTCC", COSTPROBE);
    make("wdtsav.001", "wdtsav.012", [](BuyCommon& b) {
        b.selection(1, 0) = 20;
        for (int k = 1; k <= 20; ++k) {
            // Cycles through dayparts 1, 2, 3, 1 and so on, so k = 4 gives 1. Daypart 4 is avoided
            // because its name ends in "+" and would join two cells into one group.
            b.selection(k, 1) = static_cast<int16_t>((k - 1) % 3 + 1);
            b.duration(k, 1) = 60;
        }
    });
    const RunResult r = run("WDTSAV.012", join({"Ins"}, kToSchedule));
    ASSERT_FALSE(r.signaled) << keyed.failed << r.err;
    EXPECT_EQ(lines_with(r.out, "message"), V{"message [You can not have more than 20 dayparts for a station.]"});
    // The refusal must also leave the station as it was, with its 20 cells.
    EXPECT_EQ(handed_on().selection(1, 0), 20);
}

// The figures the schedule program shows for a block, worked out here.
struct Shown {
    float reach = 0, cume = 0;
};
// Takes the block by value because the calculations write into it. The order matters: the cell
// audiences are worked out from the ratings first, then TOTALS fills the block and the reach
// state, and CELLRF goes on from that same state.
Shown schedule_figures(BuyCommon b)
{
    RecordSource src;
    Ratings rt;
    EXPECT_EQ(source_open(&src, "C:\\WDTDATA\\030FA89F.RTG", b.n_stations_all - b.n_combos), 0);
    EXPECT_EQ(read_ratings(b, &src, &rt), 0);
    source_close(&src);
    cell_audiences(&b, rt);
    ReachState st;
    SchedFigures fig;
    TOTALS(&b, &st, &fig, b.n_weeks);
    CELLRF(&b, &st, rt);
    return {b.reach(0, 0), b.cume_audience(1, 1)};
}

TEST_F(Wdtcc, ADemographicChangeReachesTheScheduleProgramsCumesAndReach)
{
    install("WDTCM", bin_dir() + "/wdtcm");
    // Demo on the bar, the second demographic, the grid, then the schedule.
    const RunResult r =
        run("WDTSAV.001", {"F10", "\"d\"", "Enter", "Down", "Enter", "@snap demo", "F10", "Home", "Enter", "@snap schedule",
                           "Alt-X"},
            true);
    ASSERT_FALSE(r.signaled) << keyed.failed << r.err;
    BuyCommon b = load("wdtsav.001");
    b.current_demo = 2;
    float u = 0;
    // The universe of a demographic is the sum of the universes of the cells it includes. If cells
    // 3 and 4 are set with 1000 and 1500, it is 2500.
    for (int c = 0; c < 16; ++c)
        if (b.demo_cells(2, c) > 0)
            u += b.universes(0, c);
    b.book_universe[0] = u;
    const Shown now = schedule_figures(b);
    const Shown old = schedule_figures(load("wdtsav.001"));
    // The two reaches must differ as displayed, or a program that ignored the new demographic
    // would pass the screen check below.
    ASSERT_NE(FNFMT(now.reach, "###.#"), FNFMT(old.reach, "###.#"));
    EXPECT_EQ(snap_text(snap("demo"), 5, 49, 6 + static_cast<int>(b.demo_names[2].size())), "Demo: " + b.demo_names[2]);
    EXPECT_EQ(snap_text(snap("schedule"), 18, 60, 5), FNFMT(now.reach, "###.#"));
}

// The print as the cost analysis lays it out, line by line.
std::string expected_print(const BuyCommon& b, const std::vector<std::string>& notes)
{
    // Moves to a column counted from 1. For column 22 a line of 20 characters is padded to 21, but
    // a line that already has 21 or more is ended, and the column is reached on a new line.
    auto tab = [](std::string& line, size_t col) {
        if (line.size() >= col - 1) {
            line += "\r\n";
            line += std::string(col - 1, ' ');
        } else {
            line.resize(col - 1, ' ');
        }
    };
    // A station takes its cells plus two lines, and the start at -1 drops the blank line after the
    // last one. Eight stations of five cells give 8 * 7 - 1 = 55, which is over 50, so the pages
    // are numbered; seven would give 48 and no numbers.
    int lines = -1;
    for (int s = 1; s <= b.n_selected; ++s)
        lines += b.selection(s, 0) + 2;
    const bool numbered = lines > 50;
    const float u = b.book_universe[0];
    std::string out;
    int page = 1;
    // Reads page when it is called, so the number must be raised before the header of a new page
    // is laid out.
    auto header = [&]() {
        std::string l = "KVR Radio Quilbexer";
        if (numbered) {
            tab(l, 72);
            l += "Page " + std::to_string(page);
        }
        out += l + "\r\n";
        l.clear();
        tab(l, 33);
        out += l + "COST ANALYSIS\r\n";
        l = "  Market: " + b.market_name + " " + b.service;
        tab(l, 47);
        out += l + "Period: " + b.book + "\r\n";
        l = "    Area: Metro";
        tab(l, 49);
        out += l + "Demo: " + b.demo_names[static_cast<size_t>(b.current_demo)] + "\r\n\r\n";
        l.clear();
        tab(l, 21);
        out += l + "DUR     COST       CPP     CPM         COMMENTS\r\n";
        l.clear();
        tab(l, 21);
        out += l + "---   --------   ------  ------  ------------------------\r\n";
    };
    header();
    int counter = 1, rec = 0;
    for (int s = 1; s <= b.n_selected; ++s) {
        const int n = b.selection(s, 0);
        // A station is not split over two pages. With five cells each, counter is 43 before
        // station 7, and 48 still fits; before station 8 it is 50, and 55 forces a new page.
        if (n + counter > 50) {
            counter = 1;
            out += b.page_eject;
            ++page;
            header();
        }
        out += b.call_letters[static_cast<size_t>(b.selection(0, s))] + "  " +
               b.station_formats[static_cast<size_t>(b.selection(0, s))] + "\r\n";
        for (int k = 1; k <= n; ++k) {
            // Counts cells that print no comment too, because the comments file has a record for
            // each cell.
            ++rec;
            std::string l = b.daypart_names[static_cast<size_t>(b.selection(k, s))];
            tab(l, 22);
            // A cell whose predecessor's daypart name ends in "+" continues that group. After "SA
            // 6A-7P+" the line "SU 6A-7P" carries just its name, as the figures stand on the first
            // line of the group.
            const bool head = k == 1 || b.daypart_names[static_cast<size_t>(b.selection(k - 1, s))].back() != '+';
            if (head) {
                const float a = b.audience(k, s), c = b.unit_cost(k, s);
                l += FNMASK(b.duration(k, s), "##");
                tab(l, 27);
                l += FNMASK(c, ",####.##");
                tab(l, 38);
                // Without both an audience and a cost the column shows zero, which also avoids
                // dividing by an audience of zero.
                l += FNMASK(a > 0 && c > 0 ? c * u / (a * 100) : 0, "###.##");
                tab(l, 46);
                l += FNMASK(a > 0 && c > 0 ? c / a * 10 : 0, "###.##");
                tab(l, 54);
                l += notes[static_cast<size_t>(rec)];
            }
            out += l + "\r\n";
        }
        out += "\r\n";
        counter += n + 2;
    }
    // The last page is ejected as well, so a print of two pages contains page_eject twice.
    return out + b.page_eject;
}

TEST_F(Wdtcc, ThePrintOfEightStationsRunsOverTwoNumberedPages)
{
    make("wdtsav.001", "wdtsav.013", [](BuyCommon& b) {
        b.n_selected = 8;
        b.page_eject = "\f";
        for (int s = 1; s <= 8; ++s) {
            b.selection(0, s) = static_cast<int16_t>(s);
            b.selection(s, 0) = 5;
            for (int k = 1; k <= 5; ++k) {
                b.selection(k, s) = static_cast<int16_t>(k);
                b.duration(k, s) = static_cast<int16_t>(k == 2 ? 30 : 60);
                // Gives each cell its own cost, such as 302.25 for station 3 and cell 2, so
                // figures printed on the wrong line would be noticed. The quarter is exact in a
                // float.
                b.unit_cost(k, s) = static_cast<float>(s * 100 + k) + 0.25f;
            }
        }
        b.unit_cost(2, 8) = 123456.0f;   // too wide for its mask
    });
    BuyCommon b = load("wdtsav.013");
    std::vector<std::string> notes(1);
    // Every third comment is blank, so the print is checked with filled and empty records alike.
    for (int i = 1; i <= 40; ++i)
        notes.push_back(comment(i % 3 ? "Live read " + std::to_string(i) : ""));
    ASSERT_EQ(comments_write(comments_path(b), notes), 0);
    const RunResult r = run("WDTSAV.013", {"F10", "\"p\"", "Enter", "Home", "Enter"});
    ASSERT_FALSE(r.signaled) << keyed.failed << r.err;
    const BuyCommon got = handed_on();
    const std::string print = host_read(m.root + "/lpt1.prn");
    // The expected text is built from the block handed on, not from the one loaded above, because
    // the audiences in it are those the program worked with.
    EXPECT_EQ(print, expected_print(got, notes));
    EXPECT_NE(print.find("Page 2"), std::string::npos);
    // A cost too wide for its eight-character mask is printed as eight asterisks.
    EXPECT_NE(print.find("********"), std::string::npos);
}

TEST_F(Wdtcc, ToTheOptimiserAndTheScheduleProgramAndBackAsRealPrograms)
{
    install("WDTCO", bin_dir() + "/wdtco");
    install("WDTCM", bin_dir() + "/wdtcm");
    make("wdtsav.001", "wdtsav.014", [](BuyCommon& b) { b.front_choice = 2; });
    // The optimiser left with Esc comes back here; then the schedule, whose
    // Esc comes back here too; then the schedule again, ended there.
    const RunResult r = run("WDTSAV.014", {"F10", "\"o\"", "Enter", "@snap goals", "Esc", "@snap back1", "F10", "Home",
                                           "Enter", "@snap schedule", "Esc", "@snap back2", "F10", "Home", "Enter",
                                           "Alt-X"});
    ASSERT_FALSE(r.signaled) << keyed.failed << r.err;
    EXPECT_EQ(r.exit_code, 0);
    // The four screens prove the round trip: the optimiser, back in the cost analysis, the
    // schedule selection, and back once more.
    EXPECT_EQ(snap_text(snap("goals"), 8, 49, 5), "Goals");
    EXPECT_EQ(snap_text(snap("back1"), 1, 33, 13), "COST ANALYSIS");
    EXPECT_EQ(snap_text(snap("schedule"), 1, 31, 18), "SCHEDULE SELECTION");
    EXPECT_EQ(snap_text(snap("back2"), 1, 33, 13), "COST ANALYSIS");
}

TEST_F(Wdtcc, ACopiedGroupIsSavedWithItsCommentsAndReopensAsItWasLeft)
{
    BuyCommon before = load("wdtsav.001");
    std::vector<std::string> recs(1);
    for (int i = 1; i <= 15; ++i)
        recs.push_back(comment("note " + std::to_string(i)));
    ASSERT_EQ(comments_write(comments_path(before), recs), 0);
    // Ins on the second group, the grid left, Save on the bar under a new name.
    RunResult r = run("WDTSAV.001", {"Down", "Ins", "F10", "\"s\"", "Enter", "\"Cost copy\"", "Enter", "Home", "Enter"});
    ASSERT_FALSE(r.signaled) << keyed.failed << r.err;
    const BuyCommon saved = handed_on();
    // The new name typed at Save is the schedule's title, while the file stays the one that was
    // opened, so the block is read back from WDTSAV.001.
    ASSERT_EQ(saved.saved_file, "wdtsav.001");
    BuyCommon reread;
    std::string why;
    ASSERT_EQ(sched_load("C:\\WDTDATA\\WDTSAV.001", &reread, &why), 0) << why;
    EXPECT_EQ(reread.selection(1, 0), 6);
    EXPECT_EQ(reread.current_program, 6);
    // The comments file shares the extension of the schedule file, .001 here.
    const std::vector<std::string> c = comments_read("C:\\WDTDATA\\COMMENTS.001");
    // Note 2 appears twice, the later notes move on by one record, and one blank closes the file:
    // 17 records, or a size of 18 with the unused element 0.
    const int want[] = {1, 2, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0};
    ASSERT_EQ(c.size(), 18u);
    for (size_t i = 1; i < c.size(); ++i)
        EXPECT_EQ(c[i], want[i - 1] ? comment("note " + std::to_string(want[i - 1])) : blank25()) << i;
    // Opened again, the schedule comes back to the cost analysis as it was.
    r = keyed_run(m, {"@snap again", "F10", "Home", "Enter"}, machine_path(m, std::string(kProg) + "WDTCK"),
                  {"open", "C:\\WDTDATA\\WDTSAV.001"}, "C:\\WDTDATA", {"KVR_SOUND=off", "KVR_TODAY=1989-11-15"}, &keyed);
    ASSERT_FALSE(r.signaled) << keyed.failed << r.err;
    const Snapshot g = snap("again");
    // The copied group and its original follow each other with the same daypart and the same note,
    // just as they were when the schedule was saved.
    EXPECT_EQ(snap_text(g, 10, 2, 8), "MF 10-3P");
    EXPECT_EQ(snap_text(g, 10, 53, 6), "note 2");
    EXPECT_EQ(snap_text(g, 11, 2, 8), "MF 10-3P");
    EXPECT_EQ(snap_text(g, 11, 53, 6), "note 2");
    EXPECT_EQ(snap_text(g, 12, 53, 6), "note 3");
}

TEST_F(Wdtcc, AMissingRatingFileAndASingleDemographicAreSaid)
{
    install("WDTCC", COSTPROBE);
    // Leaves the block with a single demographic to choose from, so asking for another on the bar
    // must bring up the message.
    make("wdtsav.001", "wdtsav.012", [](BuyCommon& b) { b.demo_cells(0, 0) = 1; });
    RunResult r = run("WDTSAV.012", {"F10", "\"d\"", "Enter", "Home", "Enter"});
    ASSERT_FALSE(r.signaled) << keyed.failed << r.err;
    EXPECT_EQ(lines_with(r.out, "message"), V{"message [The current demographic is the only available one.]"});
    EXPECT_EQ(lines_with(r.out, "wdtcm ").size(), 1u) << r.out;
    ASSERT_EQ(std::remove(machine_path(m, "C:\\WDTDATA\\030FA89F.RTG").c_str()), 0);
    // Pairs a front_choice with the start of the line printed by the program that must be returned
    // to: 1 leads to wdtcq and 2 to wdtcr.
    struct Case {
        int front;
        const char* back;
    } cases[] = {{1, "wdtcq "}, {2, "wdtcr "}};
    for (const Case& c : cases) {
        make("wdtsav.001", "wdtsav.012", [&](BuyCommon& b) { b.front_choice = static_cast<int16_t>(c.front); });
        // No keys are scripted, since without the rating file the program gives its message and
        // goes back by itself.
        r = run("WDTSAV.012", {});
        ASSERT_FALSE(r.signaled) << keyed.failed << r.err;
        EXPECT_EQ(lines_with(r.out, "message"), V{"message [Rating file missing.]"});
        EXPECT_EQ(lines_with(r.out, c.back).size(), 1u) << r.out;
    }
}

// Eight stations of five cells: 8 x 7 rows, past one page.
void eight_stations(BuyCommon& b)
{
    b.n_selected = 8;
    for (int s = 1; s <= 8; ++s) {
        b.selection(0, s) = static_cast<int16_t>(s);
        b.selection(s, 0) = 5;
        for (int k = 1; k <= 5; ++k) {
            b.selection(k, s) = static_cast<int16_t>(k);
            b.duration(k, s) = 60;
            // Costs differ from cell to cell, for example 32 for station 3 and cell 2.
            b.unit_cost(k, s) = static_cast<float>(10 * s + k);
        }
    }
}

TEST_F(Wdtcc, PagesEndHomeAndEnterMoveThroughTheGroups)
{
    make("wdtsav.001", "wdtsav.013", eight_stations);
    const BuyCommon b = load("wdtsav.013");
    // Finds the call letters by place in the selection: selection(0, s) gives the station number,
    // which then indexes call_letters.
    auto call = [&](int s) { return b.call_letters[static_cast<size_t>(b.selection(0, s))]; };
    const RunResult r = run("WDTSAV.013", {"@snap first", "PgDn", "@snap second", "End", "@snap end", "PgDn",
                                           "@snap last", "PgUp", "@snap up", "Home", "@snap home",
                                           // CPM changed, then Enter from COMMENT: the next group's CPM.
                                           "Tab", "Tab", "\"5\"", "Tab", "\"x\"", "Enter", "\"7\"", "Enter",
                                           "F10", "Home", "Enter"});
    ASSERT_FALSE(r.signaled) << keyed.failed << r.err;
    // The first page: station 1 from row 9, its four groups, station 2 from row 16.
    EXPECT_EQ(snap_text(snap("first"), 8, 2, static_cast<int>(call(1).size())), call(1));
    // Station 1 has its heading on row 8 and its five cells on rows 9 to 13. Row 14 is blank,
    // which puts the next heading on row 15.
    EXPECT_EQ(snap_text(snap("first"), 15, 2, static_cast<int>(call(2).size())), call(2));
    // PgDn: the group on row 20 (station 2's fourth cell, the Saturday part) is the top.
    const Snapshot second = snap("second");
    // The station heading is repeated above the top group even when that group is not the
    // station's first.
    EXPECT_EQ(snap_text(second, 8, 2, static_cast<int>(call(2).size())), call(2));
    EXPECT_EQ(snap_text(second, 9, 2, 9), "SA 6A-7P+");
    // End: the last group of the last station, the page moved until it shows.
    const Snapshot end = snap("end");
    // The last group takes two rows, 19 and 20, so the page has moved just far enough to show both
    // of its parts.
    EXPECT_EQ(snap_text(end, 19, 2, 9), "SA 6A-7P+");
    EXPECT_EQ(snap_text(end, 19, 21, 2), "60");
    // PgDn on the last page: the last group of the last station is the top.
    const Snapshot last = snap("last");
    EXPECT_EQ(snap_text(last, 8, 2, static_cast<int>(call(8).size())), call(8));
    EXPECT_EQ(snap_text(last, 9, 2, 9), "SA 6A-7P+");
    // Below the two rows of the last group the page is empty; nothing may be left of the page
    // shown before.
    EXPECT_EQ(snap_text(last, 11, 2, 10), std::string(10, ' '));
    // PgUp: back to the first top whose PgDn reaches it.
    EXPECT_EQ(snap_text(snap("up"), 8, 2, static_cast<int>(call(7).size())), call(7));
    EXPECT_EQ(snap_text(snap("home"), 8, 2, static_cast<int>(call(1).size())), call(1));
    EXPECT_EQ(snap_text(snap("home"), 9, 2, 8), "MF 6-10A");
    const BuyCommon got = handed_on();
    // Two Tabs lead from COST to CPM, where 5 is typed, and an audience of 40 would cost 40 * 5 /
    // 10 = 20. Enter from the comment goes to the CPM of the next group, so the 7 prices cell 2.
    EXPECT_NEAR(got.unit_cost(1, 1), got.audience(1, 1) * 5 / 10, 1e-3);
    EXPECT_NEAR(got.unit_cost(2, 1), got.audience(2, 1) * 7 / 10, 1e-3);
    EXPECT_EQ(comments(got)[1], comment("x"));
}

TEST_F(Wdtcc, ACopiedGroupAndItsCommentsFollowTheCellsThroughAReFit)
{
    BuyCommon before = load("wdtsav.001");
    std::vector<std::string> recs(1);
    for (int i = 1; i <= 15; ++i)
        recs.push_back(comment("note " + std::to_string(i)));
    ASSERT_EQ(comments_write(comments_path(before), recs), 0);
    // Ins on the combined daypart of the first station; the grid left writes oldvars.dat.
    const RunResult r = run("WDTSAV.001", join({"Down", "Down", "Down", "Ins"}, kToSchedule));
    ASSERT_FALSE(r.signaled) << keyed.failed << r.err;
    BuyCommon b = handed_on();
    ASSERT_EQ(b.selection(1, 0), 7);
    // The selection changed as a set-up program changes it: the third station
    // first, the first station second, the second gone; then the re-fit.
    const int first = b.selection(0, 1), third = b.selection(0, 3);
    b.n_selected = 2;
    b.selection(0, 1) = static_cast<int16_t>(third);
    b.selection(0, 2) = static_cast<int16_t>(first);
    b.selection(0, 0) = 3;
    // Works in the test process on the changed block, taking the former layout from the
    // oldvars.dat that the run left behind. It therefore has to come after the run and after the
    // new selection is in place.
    fixsel(b);
    // Place 1 now holds the former third station with its five cells, and place 2 the former first
    // one with seven, including the copied group.
    EXPECT_EQ(b.selection(1, 0), 5);
    ASSERT_EQ(b.selection(2, 0), 7);
    const int parts[] = {1, 2, 3, 4, 5, 4, 5};
    for (int k = 1; k <= 7; ++k)
        EXPECT_EQ(b.selection(k, 2), parts[k - 1]) << k;
    // A group keeps the comment of its first cell; the copied group keeps all of its own.
    const std::vector<std::string> c = comments(b);
    // Notes 11 to 14 come from the former third station. Its fifth cell continues a group, so note
    // 15 is replaced by a blank. Notes 6 to 10 went with the station taken out, and the former
    // first station keeps 4 and 5 in both the copy and the original.
    const int want[] = {11, 12, 13, 14, 0, 1, 2, 3, 4, 5, 4, 5};
    ASSERT_EQ(c.size(), 13u);
    for (size_t i = 1; i < c.size(); ++i)
        EXPECT_EQ(c[i], want[i - 1] ? comment("note " + std::to_string(want[i - 1])) : blank25()) << i;
}

}  // namespace
