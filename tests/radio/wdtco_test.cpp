// The optimiser wdtco as a real program: reached from saved schedules opened
// by a stand-in of the saved-schedules program and from the schedule
// selection wdtcm, left to wdtcm (real, or a stand-in that hands on the
// block it got), to the cost analysis or the frequency distribution.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "radio/shared/fnfmt.h"
#include "radio/shared/schedfile.h"
#include "radio/shared/schedtotals.h"
#include "radio/wdtco/handworking.h"
#include "radio/wdtco/work.h"
#include "tests/support/keyrun.h"
#include "tests/support/machine.h"

namespace {

using V = std::vector<std::string>;

// Ends in a backslash because program names are appended to it directly.
constexpr const char* kProg = "C:\\WDTPROG\\";

// The keys that put the goals into the goal box, the cursor on Budget.
V goal_keys(double budget, double grps, double reach, double freq)
{
    // Four fields in the box's order, each left with Down. A value of zero or less types nothing
    // and leaves its field as it stands, so goal_keys(5000, 0, 0, 0) gives "5000" and four Downs.
    // The quotes mark text to be typed, as against the name of a key.
    V k;
    // Budget is typed in whole units, the other three with one decimal. A goal with finer decimals
    // would reach the program rounded, and so differ from the value that Here::run takes.
    auto field = [&](double v, const char* fmt) {
        if (v > 0) {
            char buf[32];
            std::snprintf(buf, sizeof buf, fmt, v);
            k.push_back(std::string("\"") + buf + "\"");
        }
        k.push_back("Down");
    };
    field(budget, "%.0f");
    field(grps, "%.1f");
    field(reach, "%.1f");
    field(freq, "%.1f");
    return k;
}

// The first list is taken by value and extended, so calls can be nested to build a longer script
// without changing the lists they start from.
V join(V a, const V& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The lines of standard output that start with the text.
std::vector<std::string> lines_with(const std::string& out, const std::string& start)
{
    std::vector<std::string> v;
    size_t at = 0;
    while (at < out.size()) {
        const size_t end = out.find('\n', at);
        const std::string line = out.substr(at, end == std::string::npos ? std::string::npos : end - at);
        // With position 0, rfind can match only at the very start of the line, which makes this a
        // prefix test.
        if (line.rfind(start, 0) == 0)
            v.push_back(line);
        // Steps past the newline. A last line without one has been taken already, so the position
        // moves to the end and the loop stops.
        at = end == std::string::npos ? out.size() : end + 1;
    }
    return v;
}

// One set of goals for both ways of running the optimiser. Here::run passes on the bits and the
// values, but keys_for sends the values alone, so the two must agree: a value belongs with its bit
// and is zero where the bit is clear. Otherwise the program and the run in the test would pursue
// different goals.
struct Goals {
    int bits;
    double budget, grps, reach, freq;
};

// Gives a test its own machine with the real wdtco among probes that stand in for its neighbours.
// gtest constructs the fixture anew for each TEST_F, so a test that needs another program under
// one of these names has to swap it itself. The member keyed is filled by a run and read by snap,
// so a snapshot always belongs to the latest run.
class Wdtco : public ::testing::Test {
protected:
    Machine m = machine_make(true);
    KeyedRun keyed;

    void SetUp() override
    {
        ASSERT_TRUE(machine_exists(m, "C:\\KVRMENU\\CLIENT.CTL")) << "no sample PC";
        install("WDTCO", bin_dir() + "/wdtco");
        // WDTCK is among the probes because run() starts there; the others include the programs
        // wdtco can go on to, which the tests recognise by the lines they print.
        for (const char* n : {"WDTCM", "WDTCK", "WDTCC", "WDTCF", "WDTCQ", "WDTCR", "WDTCS", "WDTA"})
            install(n, WDTPROBE);
        // Here and recompute look for this rating file too, under the name they build from the
        // block's data_dir and file_base.
        ASSERT_TRUE(machine_install(m, m.root + "/variants/surveys/wdtdata/030fa89f.rtg", "C:\\WDTDATA\\030FA89F.RTG"));
        for (const char* n : {"wdtsav.001", "wdtsav.002", "wdtsav.003"})
            ASSERT_TRUE(machine_install(m, m.root + "/variants/saved/wdtdata/" + n, std::string("C:\\WDTDATA\\") + n));
        ASSERT_TRUE(machine_enter(m, "C:\\WDTDATA", {}));
    }
    // A failed ASSERT leaves only this helper. The failure is recorded, but the calling test
    // carries on; the same holds for make().
    void install(const std::string& name, const std::string& host)
    {
        ASSERT_TRUE(machine_install(m, host, kProg + name));
    }
    BuyCommon load(const std::string& file)
    {
        BuyCommon b;
        std::string why;
        // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and cannot
        // be used in a function that returns one.
        EXPECT_EQ(sched_load("C:\\WDTDATA\\" + file, &b, &why), 0) << why;
        // Here and recompute put this directory in front of file_base to find the ratings, so it
        // has to end in a backslash.
        b.data_dir = "C:\\WDTDATA\\";
        b.colour_set = 1;
        return b;
    }
    // A schedule of our own: a sample one changed, saved under the name.
    void make(const std::string& from, const std::string& file, const std::function<void(BuyCommon&)>& change)
    {
        // Starts from a loaded sample, so whatever the change leaves alone keeps the sample's
        // values, the header goals and the demographic cells among them.
        BuyCommon b = load(from);
        change(b);
        const std::vector<uint8_t> bytes = sched_encode(b);
        ASSERT_TRUE(machine_write(m, "C:\\WDTDATA\\" + file, std::string(bytes.begin(), bytes.end())));
    }
    // The saved schedule opened and handed to wdtco with `combos`(0,1) =
    // caller; the program after it writes the block it got to block.dat.
    // The totals are up to date, as the schedule program leaves them.
    RunResult run(const std::string& file, int caller, const V& script)
    {
        // The date is fixed so that a run does not depend on the day it is made. The block path is
        // the one handed_on() reads, and it is the same for each run of a test, so a block has to
        // be fetched before the next run.
        return keyed_run(m, script, machine_path(m, std::string(kProg) + "WDTCK"),
                         {"open", "C:\\WDTDATA\\" + file, "o", std::to_string(caller), "ready"}, "C:\\WDTDATA",
                         {"KVR_SOUND=off", "KVR_TODAY=1989-11-15", "KVR_PROBE_BLOCK=" + m.root + "/block.dat"},
                         &keyed);
    }
    BuyCommon handed_on()
    {
        // A file that cannot be opened comes back as an empty string, so a block that was not
        // written reaches buy_decode as zero bytes.
        const std::string bytes = machine_read_host(m.root + "/block.dat");
        BuyCommon b;
        EXPECT_TRUE(buy_decode(std::vector<uint8_t>(bytes.begin(), bytes.end()), &b)) << "no block handed on";
        return b;
    }
    static std::string machine_read_host(const std::string& path)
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
    Snapshot snap(const std::string& name) { return keyed_snap(keyed, name); }
};

// The optimiser's working state made here as the program makes it.
struct Here {
    // The working state w keeps a pointer to this member, so a Here must stay where it was made: a
    // copy would go on working on the block of the original.
    BuyCommon b;
    OptWork w;
    explicit Here(const BuyCommon& block) : b(block)
    {
        // Set before OPTSETUP, which gets the schedule only through this pointer.
        w.b = &b;
        OPTSETUP(&w);
        // Ratings are read only when the set-up asks for them. The audiences of the cells and the
        // cumes of the stations are then worked out before opt_station_figures, which runs in
        // either case.
        if (opt_needs_ratings(w)) {
            const std::string name = b.data_dir + b.file_base + ".rtg";
            RecordSource src;
            Ratings rt;
            // The count passed is that of all stations less the combos, the same as in recompute.
            EXPECT_EQ(source_open(&src, name.c_str(), b.n_stations_all - b.n_combos), 0);
            EXPECT_EQ(read_ratings(b, &src, &rt), 0);
            source_close(&src);
            cell_audiences(&b, rt);
            opt_station_cumes(&w, rt);
        }
        opt_station_figures(&w);
    }
    OptResult run(const Goals& g)
    {
        // Cleared first, so that a second run on the same object carries over nothing from the
        // goals of the one before.
        w.typed = OptTargets{};
        w.typed.bits = g.bits;
        w.typed.budget = static_cast<float>(g.budget);
        w.typed.grps = static_cast<float>(g.grps);
        w.typed.reach = static_cast<float>(g.reach);
        w.typed.freq = static_cast<float>(g.freq);
        return optimise(&w);
    }
};

// The schedule's figures worked out again from its spots by the schedule
// program's own code: audiences, totals, reach and frequency.
struct Recomputed {
    // All five are figures for the whole schedule, taken at index 0 of station and daypart.
    float cost = 0, grps = 0, reach = 0, freq = 0;
    int spots = 0;
};
Recomputed recompute(const BuyCommon& block)
{
    // Works on a copy, because the audiences and totals are written into the block and the caller
    // goes on comparing the one it passed in.
    BuyCommon b = block;
    const std::string name = b.data_dir + b.file_base + ".rtg";
    RecordSource src;
    Ratings rt;
    EXPECT_EQ(source_open(&src, name.c_str(), b.n_stations_all - b.n_combos), 0);
    EXPECT_EQ(read_ratings(b, &src, &rt), 0);
    source_close(&src);
    cell_audiences(&b, rt);
    ReachState st;
    SchedFigures fig;
    // TOTALS has to come before CELLRF: both work on the same ReachState, and the GRPs and
    // frequency are read from it afterwards.
    TOTALS(&b, &st, &fig, b.n_weeks);
    CELLRF(&b, &st, rt);
    Recomputed r;
    r.cost = b.unit_cost(0, 0);
    r.grps = st.grp(0, 0);
    r.reach = b.reach(0, 0);
    r.freq = st.frequency(0, 0);
    // Added up from the station totals and not read from spots(0, 0, 0), so that comparing it with
    // the grand total tests that the two agree.
    for (int s = 1; s <= b.n_selected; ++s)
        r.spots += b.spots(0, s, 0);
    return r;
}

// A six-station schedule of the sample market, laid out with every daypart
// and no spots yet.
void six_stations(BuyCommon& b)
{
    // Index 0 holds counts and totals. Here daypart_defs(0, 0) is the number of dayparts,
    // selection(0, s) the station in place s, selection(s, 0) its number of dayparts and
    // selection(d, s) the daypart in row d. In spots(d, s, k), d = 0 is the station's total, s = 0
    // as well the schedule's, and k = 0 the sum over the weeks.
    const int P = b.daypart_defs(0, 0);
    b.n_selected = 6;
    for (int s = 1; s <= 6; ++s) {
        // Places 1 to 4 take stations 1 to 4, places 5 and 6 take stations 7 and 8.
        b.selection(0, s) = static_cast<int16_t>(s + (s > 4 ? 2 : 0));
        b.selection(s, 0) = static_cast<int16_t>(P);
        for (int d = 1; d <= P; ++d) {
            b.selection(d, s) = static_cast<int16_t>(d);
            b.duration(d, s) = 60;
            // Makes the costs differ by station and daypart: 15 + 4 + 6 = 25 in the first cell of
            // the first station, 15 + 8 + 6 = 29 in the first cell of the second.
            b.unit_cost(d, s) = static_cast<float>(15 + 4 * s + 6 * d);
            for (int k = 0; k <= 14; ++k)
                b.spots(d, s, k) = 0;
        }
        for (int k = 0; k <= 14; ++k)
            b.spots(0, s, k) = 0;
    }
    for (int k = 0; k <= 14; ++k)
        b.spots(0, 0, k) = 0;
}

TEST_F(Wdtco, TheGoalBoxShowsItsFieldsTheHeaderGoalsAndThePrompt)
{
    make("wdtsav.001", "wdtsav.011", six_stations);
    // The snapshot is taken before Esc, while the box is still on the screen.
    const RunResult r = run("WDTSAV.011", 7, {"@snap box", "Esc"});
    ASSERT_FALSE(r.signaled) << keyed.failed << r.err;
    const Snapshot s = snap("box");
    // snap_text counts rows and columns from 0, so column 26 below is screen column 27.
    EXPECT_EQ(snap_text(s, 8, 49, 5), "Goals");
    // Labels at column 27, fields at 38, 38, 40, 41, the header's goals at 46, 47, 50, 50.
    EXPECT_EQ(snap_text(s, 9, 26, 29), "Budget:          0    25,000 ");
    EXPECT_EQ(snap_text(s, 10, 26, 29), "GRPs:          0.0     150.0 ");
    EXPECT_EQ(snap_text(s, 11, 26, 29), "Reach:         0.0      45.0 ");
    EXPECT_EQ(snap_text(s, 12, 26, 29), "Frequency:     0.0       3.5 ");
    EXPECT_EQ(snap_text(s, 21, 15, 51), "Enter up to 2 goals, then press [F-10] to optimize.");
    // Esc with no goal: wdtcm gets the schedule back as it was.
    EXPECT_EQ(lines_with(r.out, "wdtcm"), V{"wdtcm progress=7 program=7 totals=-1 spots=0"}) << r.out;
}

// The pairs are ones the sample schedule's stations can meet together.
const Goals kGoalSets[] = {
    {1, 0, 0, 0, 3.0},     {2, 0, 0, 60, 0},      {4, 0, 150, 0, 0},     {8, 5000, 0, 0, 0},
    {3, 0, 0, 45, 3.0},    {5, 0, 150, 0, 3.0},   {6, 0, 150, 50, 0},    {9, 2000, 0, 0, 3.0},
    {10, 2000, 0, 45, 0},  {12, 2000, 150, 0, 0},
};

// F10 follows the fourth Down, when each typed value has been left and not just the last one
// edited.
V keys_for(const Goals& g) { return join(goal_keys(g.budget, g.grps, g.reach, g.freq), {"F10"}); }

// Each goal set goes through the program by keys and through Here in the test, both from the same
// saved file, and the spots must be equal cell by cell. The cost, GRPs, reach and frequency are
// then worked out again from the spots handed on, which catches totals that do not belong to them.
// The second half runs the same keys with the real wdtcm and reads its grid.
TEST_F(Wdtco, EachGoalSetGivesTheSpotsOfTheOptimisationWithTotalsThatFollowFromThem)
{
    make("wdtsav.001", "wdtsav.011", six_stations);
    std::vector<Recomputed> totals;
    for (const Goals& g : kGoalSets) {
        SCOPED_TRACE("goal bits " + std::to_string(g.bits));
        const RunResult r = run("WDTSAV.011", 7, keys_for(g));
        ASSERT_FALSE(r.signaled) << keyed.failed << r.err;
        const BuyCommon got = handed_on();
        Here here(load("wdtsav.011"));
        ASSERT_EQ(here.run(g), OPT_DONE);
        // An optimised schedule is handed on with totals=0, where one left unchanged goes back
        // with totals=-1.
        EXPECT_EQ(lines_with(r.out, "wdtcm"),
                  V{"wdtcm progress=7 program=7 totals=0 spots=" + std::to_string(here.b.spots(0, 0, 0))});
        int carrying = 0;
        for (int s = 1; s <= got.n_selected; ++s) {
            for (int d = 1; d <= got.selection(s, 0); ++d)
                for (int k = 0; k <= 3; ++k)
                    EXPECT_EQ(got.spots(d, s, k), here.b.spots(d, s, k)) << s << " " << d << " " << k;
            // A station may be left out altogether, as happens with mixed goals. One that does
            // carry spots must have at least one in each of its active cells.
            if (got.spots(0, s, 0) == 0)
                continue;
            ++carrying;
            for (const OptCell& c : here.w.st[static_cast<size_t>(s)].cells)
                EXPECT_GE(got.spots(c.d, s, 0), 1) << "station " << s << " cell " << c.d;
        }
        // Without this, a result with no spots at all would pass the checks in the loop above.
        EXPECT_GT(carrying, 0);
        const OptTotals t = opt_totals(here.w);
        const Recomputed rc = recompute(got);
        EXPECT_EQ(rc.spots, here.b.spots(0, 0, 0));
        EXPECT_NEAR(rc.cost, t.cost, 0.5);
        EXPECT_NEAR(rc.grps, t.grps, 0.05);
        EXPECT_NEAR(round1(rc.reach), t.reach, 0.051);
        EXPECT_NEAR(round1(rc.freq), t.freq, 0.051);
        // The optimisation steers to its goals (a budget with GRPs is a ceiling).
        for (int bit : {GOAL_BUDGET, GOAL_GRPS, GOAL_REACH, GOAL_FREQ}) {
            if (!(g.bits & bit))
                continue;
            const double want = bit == GOAL_BUDGET ? g.budget : bit == GOAL_GRPS ? g.grps : bit == GOAL_REACH ? g.reach : g.freq;
            const double have = bit == GOAL_BUDGET ? t.cost : bit == GOAL_GRPS ? t.grps : bit == GOAL_REACH ? t.reach : t.freq;
            // With GRPs beside it, a budget of 2000 may be underspent freely but not pass 2100.
            // Elsewhere the result may lie a quarter to either side: a reach goal of 60 accepts 45
            // to 75.
            if (bit == GOAL_BUDGET && (g.bits & GOAL_GRPS))
                EXPECT_LE(have, want * 1.05) << "goal " << bit;
            else
                EXPECT_NEAR(have, want, want * 0.25) << "goal " << bit;
        }
        // The second half pairs these with kGoalSets by index. A failed ASSERT leaves the test
        // before that, so no goal set can be missing from the middle.
        totals.push_back(rc);
    }
    // The schedule program then shows the same figures.
    ASSERT_EQ(std::remove(machine_path(m, std::string(kProg) + "WDTCM").c_str()), 0);
    // From here on wdtco is followed by the real wdtcm, so the figures are read from its screen
    // and not from a probe's output line.
    install("WDTCM", bin_dir() + "/wdtcm");
    for (size_t i = 0; i < totals.size(); ++i) {
        const Goals& g = kGoalSets[i];
        SCOPED_TRACE("goal bits " + std::to_string(g.bits) + " in wdtcm");
        const RunResult r = run("WDTSAV.011", 7, join(keys_for(g), {"@snap grid", "Alt-X"}));
        ASSERT_FALSE(r.signaled) << keyed.failed << r.err;
        const Snapshot grid = snap("grid");
        const Recomputed& rc = totals[i];
        EXPECT_EQ(snap_text(grid, 18, 1, 8), "Schedule");
        // The picture is as wide as the piece of screen compared, so the padding has to match as
        // well as the digits.
        EXPECT_EQ(snap_text(grid, 18, 11, 4), FNFMT(rc.spots, "####"));
        EXPECT_EQ(snap_text(grid, 18, 22, 7), FNFMT(rc.cost, "#######"));
        EXPECT_EQ(snap_text(grid, 18, 38, 7), FNFMT(rc.grps, "#####.#"));
        EXPECT_EQ(snap_text(grid, 18, 60, 5), FNFMT(rc.reach, "###.#"));
        EXPECT_EQ(snap_text(grid, 18, 66, 5), FNFMT(rc.freq, "###.#"));
    }
}

// One refusal: how the schedule is changed, which program called, what is typed, and what must
// follow. The caller decides the next program: 6 gives wdtcc, 9 gives wdtcf and 7 gives wdtcm.
struct MessageCase {
    const char* what;
    std::function<void(BuyCommon&)> change;
    int caller;
    V keys;
    std::string message;   // empty: worked out by the test
    std::string next;      // the program that comes next
    // The value -1 is for refusals that leave the optimiser at once. Those cases have no Esc among
    // their keys, while the ones that return to the box need it to get out.
    int box_row = -1;      // back in the goal box: a row of it, the goal kept
    std::string box;
};

TEST_F(Wdtco, EachRefusalShowsItsMessageAndGoesBackOrToTheGoalBox)
{
    // Puts OPTPROBE under the name WDTCO, so that the start program runs it in place of the plain
    // wdtco. The message lines checked below are read from the standard output of that run.
    install("OPTPROBE", OPTPROBE);
    ASSERT_EQ(std::remove(machine_path(m, std::string(kProg) + "WDTCO").c_str()), 0);
    ASSERT_TRUE(machine_install(m, machine_path(m, std::string(kProg) + "OPTPROBE"), std::string(kProg) + "WDTCO"));
    auto no_costs = [](BuyCommon& b) {
        // six_stations has to run first, here and in the next three changes, since it would fill
        // in again what they clear.
        six_stations(b);
        for (int s = 1; s <= 6; ++s)
            for (int d = 1; d <= 5; ++d)
                b.unit_cost(d, s) = 0;
    };
    auto no_durations = [](BuyCommon& b) {
        six_stations(b);
        for (int s = 1; s <= 6; ++s)
            for (int d = 1; d <= 5; ++d)
                b.duration(d, s) = 0;
    };
    auto no_listeners = [](BuyCommon& b) {
        six_stations(b);
        for (int c = 0; c < 16; ++c)
            b.demo_cells(1, c) = 0;
    };
    auto no_universe = [](BuyCommon& b) {
        six_stations(b);
        b.book_universe[0] = 0;
    };
    // Expected in three cases that get there differently: cells without duration, a demographic
    // without listeners, and a universe of zero.
    const std::string none = "There are no stations with active dayparts.";
    const MessageCase cases[] = {
        {"costs", no_costs, 6, join(goal_keys(5000, 0, 0, 0), {"F10"}),
         "You must enter unit costs before you can goal for budget.", "wdtcc", -1, ""},
        {"durations", no_durations, 9, join(goal_keys(0, 0, 50, 0), {"F10"}), none, "wdtcf", -1, ""},
        {"listeners", no_listeners, 7, join(goal_keys(0, 0, 50, 0), {"F10"}), none, "wdtcm", -1, ""},
        {"universe", no_universe, 6, join(goal_keys(0, 150, 0, 0), {"F10"}), none, "wdtcc", -1, ""},
        {"saturation", six_stations, 7, join(goal_keys(0, 0, 99, 0), {"F10", "@snap again", "Esc"}), "", "wdtcm", 11, "Reach:        99.0"},
        {"too high", six_stations, 9, join(goal_keys(0, 99999.9, 0, 0), {"F10", "@snap again", "Esc"}),
         "Goal(s) too high.", "wdtcf", 10, "GRPs:      99999.9"},
    };
    for (const MessageCase& c : cases) {
        SCOPED_TRACE(c.what);
        make("wdtsav.001", "wdtsav.012", c.change);
        std::string want = c.message;
        // Only the saturation case has no fixed text, since its figure depends on the ratings. It
        // is taken from a run in the test on the same saved schedule.
        if (want.empty()) {
            Here here(load("wdtsav.012"));
            ASSERT_EQ(here.run({GOAL_REACH, 0, 0, 99, 0}), OPT_SATURATION);
            want = "Maximum saturation is " + FNTRIM(FNFMT(here.w.saturation, "###.#"), 0);
        }
        const RunResult r = run("WDTSAV.012", c.caller, c.keys);
        ASSERT_FALSE(r.signaled) << keyed.failed << r.err;
        // Compared with a list of one, so a second message would fail as surely as a wrong one.
        EXPECT_EQ(lines_with(r.out, "message"), V{"message [" + want + "]"}) << r.out;
        // The added space ends the match at the full program name.
        const std::vector<std::string> next = lines_with(r.out, c.next + " ");
        ASSERT_EQ(next.size(), 1u) << r.out;
        // Nothing changed: the schedule goes back with its flag as it came.
        EXPECT_EQ(next[0], c.next + " progress=7 program=7 totals=-1 spots=0");
        if (c.box_row >= 0) {
            EXPECT_EQ(snap_text(snap("again"), c.box_row, 26, static_cast<int>(c.box.size())), c.box);
        }
    }
}

TEST_F(Wdtco, AMissingRatingFileIsNamedAndTheProgramGoesToTheMainMenu)
{
    install("OPTPROBE", OPTPROBE);
    ASSERT_EQ(std::remove(machine_path(m, std::string(kProg) + "WDTCO").c_str()), 0);
    ASSERT_TRUE(machine_install(m, machine_path(m, std::string(kProg) + "OPTPROBE"), std::string(kProg) + "WDTCO"));
    make("wdtsav.001", "wdtsav.012", six_stations);
    // Removed only after make() has written the schedule, so what is missing is the ratings and
    // nothing else.
    ASSERT_EQ(std::remove(machine_path(m, "C:\\WDTDATA\\030FA89F.RTG").c_str()), 0);
    const RunResult r = run("WDTSAV.012", 7, {});
    ASSERT_FALSE(r.signaled) << keyed.failed << r.err;
    // The extension is in small letters because the name shown is built from the block and not
    // read from the directory.
    EXPECT_EQ(lines_with(r.out, "message"), V{"message [Rating file C:\\WDTDATA\\030FA89F.rtg is missing.]"}) << r.out;
    // Caller 7 would otherwise lead back to wdtcm; without ratings that return is not taken.
    EXPECT_EQ(lines_with(r.out, "wdta ").size(), 1u) << r.out;
}

TEST_F(Wdtco, FromTheScheduleProgramAndBackAsRealProgramsWithEscOrAnOptimisation)
{
    ASSERT_EQ(std::remove(machine_path(m, std::string(kProg) + "WDTCM").c_str()), 0);
    install("WDTCM", bin_dir() + "/wdtcm");
    make("wdtsav.001", "wdtsav.013", six_stations);
    const V to_optimiser = {"F10", "\"o\"", "Enter"};
    // Two visits in one session: the first leaves with Esc and must show the grid as it was, the
    // second optimises for a reach of 60. The keys that lead to the optimiser are the same both
    // times, so the first return has to end where they work again.
    const V script = join(join(join(to_optimiser, {"@snap box", "Esc", "@snap unchanged"}), to_optimiser),
                          join(keys_for({GOAL_REACH, 0, 0, 60, 0}), {"@snap done", "Alt-X"}));
    // Not run(), because the schedule is to open in wdtcm first: the arguments name no next
    // program and no caller. No block path is given either, as the screens show the result.
    const RunResult r = keyed_run(m, script, machine_path(m, std::string(kProg) + "WDTCK"),
                                  {"open", "C:\\WDTDATA\\WDTSAV.013"}, "C:\\WDTDATA",
                                  {"KVR_SOUND=off", "KVR_TODAY=1989-11-15"}, &keyed);
    ASSERT_FALSE(r.signaled) << keyed.failed << r.err;
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(snap_text(snap("box"), 8, 49, 5), "Goals");
    EXPECT_EQ(snap_text(snap("unchanged"), 18, 1, 29), "Schedule     0     0       0 ");
    // Starting from the saved file is a fair comparison only because the first visit, left with
    // Esc, must not have changed the schedule.
    Here here(load("wdtsav.013"));
    ASSERT_EQ(here.run({GOAL_REACH, 0, 0, 60, 0}), OPT_DONE);
    const Snapshot done = snap("done");
    EXPECT_EQ(snap_text(done, 18, 11, 4), FNFMT(here.b.spots(0, 0, 0), "####"));
    EXPECT_EQ(snap_text(done, 18, 60, 5), FNFMT(opt_totals(here.w).reach, "###.#"));
}

// The first n stations of the six-station schedule.
std::function<void(BuyCommon&)> stations(int n)
{
    // The count is captured by value, since the function returned is called after stations() has
    // ended.
    return [n](BuyCommon& b) {
        six_stations(b);
        // Just the count is lowered. The places above it stay filled in, and must be ignored by
        // code that goes by n_selected.
        b.n_selected = static_cast<int16_t>(n);
    };
}

TEST_F(Wdtco, TheSaturationFollowsTheBandOfTheActiveStations)
{
    struct Case {
        int n, band;
    } cases[] = {{1, 1}, {4, 2}, {6, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        make("wdtsav.001", "wdtsav.014", stations(c.n));
        Here here(load("wdtsav.014"));
        // A goal of 99 is above the 96.5 that scales the formula, so it is refused, and the
        // refusal leaves the limit in w.saturation.
        ASSERT_EQ(here.run({GOAL_REACH, 0, 0, 99, 0}), OPT_SATURATION);
        // People who listen to several stations count once for each, so this sum can pass 1.
        double x = 0;
        for (int s = 1; s <= c.n; ++s)
            x += here.b.cume_audience(0, s);
        x /= here.b.book_universe[0];
        const double want = c.band == 1 ? 96.5 * x : 96.5 * (1 - std::pow(1 - x / c.band, c.band));
        EXPECT_NEAR(here.w.saturation, want, 0.01);
    }
}

TEST_F(Wdtco, ABudgetWithGrpsAimsAtTheSmallerOfTheGoalAndWhatTheBudgetBuys)
{
    make("wdtsav.001", "wdtsav.014", six_stations);
    Here here(load("wdtsav.014"));
    // The budget's GRPs: the budget over the mean cost per point of the stations.
    double sum = 0;
    // A cell's cost per point is its unit cost over its audience in percent of the universe: a
    // cost of 25 for 1 percent is 25 a point. It is averaged over the cells of a station first and
    // then over the stations, so a station with more cells weighs no more than another.
    for (int s = 1; s <= 6; ++s) {
        double cpp = 0;
        for (const OptCell& c : here.w.st[static_cast<size_t>(s)].cells)
            cpp += here.b.unit_cost(c.d, s) / (here.b.audience(c.d, s) / here.b.book_universe[0] * 100);
        sum += cpp / static_cast<double>(here.w.st[static_cast<size_t>(s)].cells.size());
    }
    // At a mean of 20 a point, 2000 buys 100 GRPs. The two cases would then be a goal of 50, which
    // stays 50, and one of 150, which comes down to 100.
    const double bought = 2000 / (sum / 6);
    // A GRP goal under what the budget buys is kept, one over it comes down.
    struct Case {
        double grps, want;
    } cases[] = {{round1(static_cast<float>(bought / 2)), round1(static_cast<float>(bought / 2))}, {bought + 50, bought}};
    for (const Case& c : cases) {
        // A new state for each case, as the aim is what the run leaves behind.
        Here h(load("wdtsav.014"));
        ASSERT_EQ(h.run({GOAL_BUDGET | GOAL_GRPS, 2000, c.grps, 0, 0}), OPT_DONE);
        EXPECT_NEAR(h.w.aim.grps, c.want, c.want * 1e-4) << c.grps;
    }
}

TEST_F(Wdtco, GrpsThatNeedAFrequencyBelowOneAimAtThatReach)
{
    make("wdtsav.001", "wdtsav.014", six_stations);
    Here here(load("wdtsav.014"));
    // GRPs are reach times frequency, and whoever is reached at all hears at least one spot. So
    // the frequency stops at 1, and 30 GRPs become a reach of 30.
    ASSERT_EQ(here.run({GOAL_GRPS, 0, 30, 0, 0}), OPT_DONE);
    EXPECT_EQ(here.w.aim.freq, 1.0f);
    EXPECT_EQ(here.w.aim.reach, 30.0f);
}

// Spreads 31 spots over the flight. Over 15 weeks that is 2 a week and 30 in all, the odd spot
// being dropped; over 3 weeks it is 11, 10 and 10, with none lost.
TEST_F(Wdtco, AFlightOfFifteenWeeksKeepsWholeWeeksAndThreeWeeksTakeTheRemainderFirst)
{
    struct Case {
        const char* file;
        std::vector<int> weeks;
        int total;
    } cases[] = {{"wdtsav.002", {2}, 30}, {"wdtsav.001", {11, 10, 10}, 31}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Here here(load(c.file));
        // The samples come with spots of their own, which would otherwise count in the station and
        // schedule totals below.
        opt_clear_spots(&here.w);
        // Stations count from 1 but cells from 0, and a cell's place in this list is not its
        // daypart row: opt_set_cell takes the place, spots() takes cell.d.
        const OptCell& cell = here.w.st[1].cells[0];
        opt_set_cell(&here.w, 1, 0, 31);
        opt_spread(&here.w);
        // The spread may lower the number asked for, so the cell, its station and the schedule
        // must all show the spread total and not 31.
        EXPECT_EQ(here.b.spots(cell.d, 1, 0), c.total);
        EXPECT_EQ(here.b.spots(0, 1, 0), c.total);
        EXPECT_EQ(here.b.spots(0, 0, 0), c.total);
        // Week numbers start at 1, as index 0 is the total; hence k + 1.
        for (size_t k = 0; k < c.weeks.size(); ++k)
            EXPECT_EQ(here.b.spots(cell.d, 1, static_cast<int>(k) + 1), c.weeks[k]) << k;
    }
    // Through the whole optimisation: every cell in whole weeks.
    Here here(load("wdtsav.002"));
    ASSERT_EQ(here.run({GOAL_GRPS, 0, 150, 0, 0}), OPT_DONE);
    for (int s = 1; s <= here.b.n_selected; ++s)
        for (const OptCell& c : here.w.st[static_cast<size_t>(s)].cells) {
            // Fifteen equal weeks make the total a multiple of 15, and the next check ties it to
            // the first week.
            EXPECT_EQ(here.b.spots(c.d, s, 0) % 15, 0);
            EXPECT_EQ(here.b.spots(c.d, s, 1) * 15, here.b.spots(c.d, s, 0));
        }
}

TEST_F(Wdtco, AStationIsDroppedOnlyWithFourCarryingSpotsAndOnlyOnce)
{
    // Reach far above its goal, frequency far below: the mixed case asks for a drop.
    const Goals g = {GOAL_REACH | GOAL_FREQ, 0, 0, 10, 9};
    struct Case {
        int n;
        bool dropped;
    } cases[] = {{4, true}, {3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        make("wdtsav.001", "wdtsav.014", stations(c.n));
        Here here(load("wdtsav.014"));
        here.w.typed = {g.bits, 0, 10, 9, 0};
        opt_clear_spots(&here.w);
        // Eight spots are given to each station directly, without an optimisation, so STNDROP
        // meets exactly n stations that carry spots.
        for (int s = 1; s <= c.n; ++s)
            opt_station_alloc(&here.w, s, 8);
        EXPECT_EQ(STNDROP(&here.w), c.dropped);
        // The last station with spots in the order goes, with its cume.
        EXPECT_EQ(here.b.spots(0, c.n, 0), c.dropped ? 0 : 8);
        EXPECT_EQ(here.b.cume_audience(0, c.n) == 0, c.dropped);
        // Four stations hold 32 spots and 24 after the drop; three keep their 24.
        EXPECT_EQ(here.b.spots(0, 0, 0), 8 * c.n - (c.dropped ? 8 : 0));
    }
    // However often the case recurs, one station goes.
    make("wdtsav.001", "wdtsav.014", stations(6));
    Here here(load("wdtsav.014"));
    here.w.typed = {g.bits, 0, 10, 9, 0};
    opt_clear_spots(&here.w);
    // With six stations carrying, five are left after one drop, still enough by the count for
    // another. So it is changed_once, and not a shortage of stations, that must hold the number at
    // one.
    for (int s = 1; s <= 6; ++s)
        opt_station_alloc(&here.w, s, 8);
    opt_iterate(&here.w);
    int without = 0;
    for (int s = 1; s <= 6; ++s)
        without += here.b.spots(0, s, 0) == 0 ? 1 : 0;
    EXPECT_EQ(without, 1);
    EXPECT_TRUE(here.w.changed_once);
}

// Builds the inputs of the estimate from the audiences and cumes of the block, lets the reference
// functions work out the targets, and derives each station's spots from them. The result must
// equal alloc_spots exactly, once for frequency alone, once for reach alone and once for both.
TEST_F(Wdtco, TheEstimateAndTheAllocationMatchTheHandWorking)
{
    make("wdtsav.001", "wdtsav.014", six_stations);
    const Goals sets[] = {{GOAL_FREQ, 0, 0, 0, 3}, {GOAL_REACH, 0, 0, 80, 0}, {GOAL_REACH | GOAL_FREQ, 0, 0, 45, 4}};
    for (const Goals& g : sets) {
        SCOPED_TRACE(g.bits);
        Here here(load("wdtsav.014"));
        const BuyCommon& b = here.b;
        const double u = b.book_universe[0];
        // The inputs, from the cells' audiences and the stations' cumes.
        std::vector<double> aud(7, 0), cume(7, 0);
        double x = 0, a00 = 0, qh = 0;
        // Ends as the lowest class among the active cells of all six stations; 3 is the upper
        // limit it starts from.
        int row = 3;
        for (int s = 1; s <= 6; ++s) {
            const std::vector<OptCell>& cells = here.w.st[static_cast<size_t>(s)].cells;
            for (const OptCell& c : cells) {
                // Dividing each cell by their number adds up to the station's mean audience.
                aud[static_cast<size_t>(s)] += b.audience(c.d, s) / static_cast<double>(cells.size());
                row = std::min(row, daypart_class(b, c.p));
            }
            // Copied now, because a mixed goal clears the cumes of the stations it leaves out, and
            // b refers to the very block that run() changes further down.
            cume[static_cast<size_t>(s)] = b.cume_audience(0, s);
            x += cume[static_cast<size_t>(s)];
            a00 += aud[static_cast<size_t>(s)];
            qh += here.w.st[static_cast<size_t>(s)].qh;
        }
        EstInput in;
        in.x = static_cast<float>(x / u);
        // Six stations fall in band 3, as in the saturation test.
        in.band = 3;
        in.row = row;
        in.p0 = static_cast<float>(a00 / u * 100);
        // The mean over the six stations rounded half up, so 20.5 becomes 21.
        in.n = static_cast<int>(std::floor(qh / 6 + 0.5));
        in.reach = static_cast<float>(g.reach);
        in.freq = static_cast<float>(g.freq);
        std::vector<double> sums(11, 0.0);
        const EstRef want = g.bits == GOAL_FREQ ? ref_freq(in) : g.bits == GOAL_REACH ? ref_reach(in) : ref_mix(in, &sums);
        ASSERT_EQ(here.run(g), OPT_DONE);
        // Stations by decreasing cume; past the target cume (mixed goals) none.
        std::vector<int> order = {1, 2, 3, 4, 5, 6};
        // A stable sort keeps stations with equal cumes in station order, which makes the expected
        // order definite.
        std::stable_sort(order.begin(), order.end(),
                         [&](int p, int q) { return cume[static_cast<size_t>(p)] > cume[static_cast<size_t>(q)]; });
        double c = 0;
        for (int s : order) {
            const size_t i = static_cast<size_t>(s);
            // The rounded estimate, but at least one spot for each active cell. With v2 = 3, a
            // cume of 33600 and a mean audience of 20 it is 100800 / 10080 = 10; a station with
            // five cells and an estimate of 2 would get 5.
            int spots = std::max<int>({static_cast<int>(std::floor(want.v2 * cume[i] / (504 * aud[i]) + 0.5)),
                                       static_cast<int>(here.w.st[i].cells.size()), 1});
            // Only the mixed set has bits above 2. The sum is tested before the station's own cume
            // is added, so the one that crosses the target still gets spots. With a target of
            // 400000 and cumes of 250000, 200000 and 150000, the first two are in and the third is
            // out. A station left out adds nothing, so those after it stay out too.
            if (g.bits > 2 && want.v1 * u / 100 < c)
                spots = 0;
            else
                c += cume[i];
            EXPECT_EQ(here.w.st[i].alloc_spots, spots) << "station " << s;
        }
    }
}

TEST_F(Wdtco, EscGoesBackToTheProgramThatCalledAndTheWaitCornerFollowsIt)
{
    // A budget too wide for its picture beside the goals shows as asterisks.
    make("wdtsav.001", "wdtsav.015", [](BuyCommon& b) {
        six_stations(b);
        // Nine digits, and more with the separators that the header goals are shown with, so the
        // number overflows the nine columns checked below.
        b.budget = 123456789;
    });
    struct Case {
        int caller;
        const char* back;
        const char* corner;   // row 1, columns 77-80, after the WAIT mark
    } cases[] = {{6, "wdtcc", "    "}, {9, "wdtcf", "═══╗"}, {7, "wdtcm", "═══╗"}, {0, "wdtcm", "═══╗"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caller);
        // A reach of 99 is refused, which brings the box back; the snapshot thus shows the screen
        // after a wait.
        const RunResult r = run("WDTSAV.015", c.caller, join(goal_keys(0, 0, 99, 0), {"F10", "@snap again", "Esc"}));
        ASSERT_FALSE(r.signaled) << keyed.failed << r.err;
        EXPECT_EQ(lines_with(r.out, c.back + std::string(" ")),
                  V{c.back + std::string(" progress=7 program=7 totals=-1 spots=0")}) << r.out;
        const Snapshot again = snap("again");
        EXPECT_EQ(snap_text(again, 0, 76, 4), c.corner);
        EXPECT_EQ(snap_text(again, 9, 45, 9), "*********");
    }
}

// Runs two optimisations on one state and compares the second with the same goal on a fresh one.
// Any spots, cumes or flags that survived the first run would show as a difference.
TEST_F(Wdtco, ASecondOptimisationInARunStartsFromTheSetUpNotFromTheFirst)
{
    make("wdtsav.001", "wdtsav.016", six_stations);
    // The mixed goal leaves stations without spots and their cumes cleared.
    Here twice(load("wdtsav.016"));
    ASSERT_EQ(twice.run({GOAL_REACH | GOAL_FREQ, 0, 0, 45, 4}), OPT_DONE);
    int cleared = 0;
    for (int s = 1; s <= 6; ++s)
        cleared += twice.b.cume_audience(0, s) == 0 ? 1 : 0;
    // A precondition of the test: if the first run had cleared no cume, the second would have
    // nothing to restore and the comparison would prove little.
    ASSERT_GT(cleared, 0);
    ASSERT_EQ(twice.run({GOAL_REACH, 0, 0, 60, 0}), OPT_DONE);
    Here once(load("wdtsav.016"));
    ASSERT_EQ(once.run({GOAL_REACH, 0, 0, 60, 0}), OPT_DONE);
    // Row 0 takes in the station totals, and k = 0 the sums over the weeks.
    for (int s = 1; s <= 6; ++s)
        for (int d = 0; d <= 5; ++d)
            for (int k = 0; k <= 3; ++k)
                EXPECT_EQ(twice.b.spots(d, s, k), once.b.spots(d, s, k)) << s << " " << d << " " << k;
    // Compared exactly, since the same steps on the same values must give the same float.
    EXPECT_EQ(opt_totals(twice.w).reach, opt_totals(once.w).reach);
}

}  // namespace
