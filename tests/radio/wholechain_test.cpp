// The radio buying programs together as real processes: every run starts at
// the radio main menu wdta and goes through the real saved schedules
// program and the real programs after it. Only the station rankers, which
// are not built, are stand-ins that report the block and go back to wdta.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "radio/shared/fixer.h"
#include "radio/shared/savesched.h"
#include "radio/shared/schedfile.h"
#include "tests/radio/hdrrun.h"
#include "tests/support/keyrun.h"
#include "tests/support/machine.h"

namespace {

constexpr const char* kProg = "C:\\WDTPROG\\";
const char* const kReal[] = {"WDTA",  "WDTCK", "WDTCH", "WDTCB", "WDTCD",
                             "WDTCM", "WDTCS", "WDTCF", "WDTCO", "WDTCC"};

// wdta's choices, then the list of the sample index sorted by name:
// "Chosen, at cost", "Chosen, at selection", "Denver at selection", ...
const char* const kContinue = "\"C\"";
const char* const kModify = "\"m\"";
const V open_001 = {kContinue, "Enter", "Down*2", "Enter"};   // Denver at selection, left at wdtcm
const V open_005 = {kContinue, "Enter", "Down", "Enter"};     // Chosen, at selection, not laid out

std::string lower(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

struct Pc {
    Machine m = machine_make(true);
    KeyedRun keyed;
    BuyCommon loaded;
    bool entered = false;

    Pc()
    {
        EXPECT_TRUE(machine_exists(m, "C:\\KVRMENU\\CLIENT.CTL")) << "no sample PC";
        for (const char* p : kReal)
            EXPECT_TRUE(machine_install(m, bin_dir() + "/" + lower(p), kProg + std::string(p)));
        for (const char* p : {"WDTCQ", "WDTCR"})
            EXPECT_TRUE(machine_install(m, ARRIVEPROBE, kProg + std::string(p)));
        EXPECT_TRUE(hdr_copy_variant(m, "surveys"));
        EXPECT_TRUE(hdr_copy_variant(m, "saved"));
    }
    RunResult run(const V& script)
    {
        return keyed_run(m, script, machine_path(m, std::string(kProg) + "WDTA"), {}, "C:\\WDTDATA",
                         {"KVR_SOUND=off", "KVR_TODAY=1989-11-15", "KVR_TIME=10:30:00"}, &keyed);
    }
    Snapshot snap(const std::string& name) { return keyed_snap(keyed, name); }
    V messages() { return run_messages(keyed.keys.snaps); }
    std::string file(const std::string& name) { return machine_read(m, "C:\\WDTDATA\\" + name); }
    BuyCommon load(const std::string& name)
    {
        if (!entered) {
            EXPECT_TRUE(machine_enter(m, "C:\\"));
        }
        entered = true;
        BuyCommon b;
        std::string why;
        EXPECT_EQ(sched_load("C:\\WDTDATA\\" + name, &b, &why), 0) << name << why;
        return b;
    }
};

// The schedule selection's window, rows 2-19 (the header, grid and totals).
V grid_rows(const Snapshot& s)
{
    V rows;
    for (int row = 1; row <= 19; ++row)
        rows.push_back(snap_text(s, row));
    return rows;
}

bool at_main_menu(const Snapshot& s) { return snap_text(s, 1, 27, 25) == "RADIO QUILBEXER MAIN MENU"; }

TEST(WholeChain, TwoSchedulesOpenedOneAfterTheOtherEachShowOnlyTheirOwnSchedule)
{
    // Each schedule alone, in a PC of its own, then both in one run: Esc in
    // the schedule selection or the cost analysis goes to a ranker, which
    // goes back to wdta.
    const V open_003 = {kContinue, "Enter", "Down*3", "Enter"};   // Denver cost, days, left at wdtcc
    struct Case {
        const char* what;
        V first, second;
    } cases[] = {
        {"laid out, then not laid out", open_001, open_005},
        {"selection, then cost analysis", open_001, open_003},
        {"cost analysis, then selection", open_003, open_001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Pc first, second, both;
        const V out = {"Esc", "@snap menu", "Esc"};
        RunResult r = first.run(cat(c.first, cat({"@snap screen"}, out)));
        ASSERT_FALSE(r.signaled) << first.keyed.failed << r.err;
        r = second.run(cat(c.second, cat({"@snap screen"}, out)));
        ASSERT_FALSE(r.signaled) << second.keyed.failed << r.err;
        r = both.run(cat(cat(c.first, {"@snap one", "Esc", "@snap between"}), cat(c.second, cat({"@snap two"}, out))));
        ASSERT_FALSE(r.signaled) << both.keyed.failed << r.err;
        EXPECT_EQ(r.exit_code, 0);
        EXPECT_TRUE(at_main_menu(both.snap("between")));
        EXPECT_TRUE(at_main_menu(both.snap("menu")));
        for (int row = 0; row < 25; ++row) {
            EXPECT_EQ(snap_text(both.snap("one"), row), snap_text(first.snap("screen"), row)) << row;
            EXPECT_EQ(snap_text(both.snap("two"), row), snap_text(second.snap("screen"), row)) << row;
        }
        EXPECT_NE(snap_text(both.snap("one"), 18), snap_text(both.snap("two"), 18));
        EXPECT_EQ(both.file("OLDVARS.DAT"), second.file("OLDVARS.DAT"));
        EXPECT_EQ(both.file("COMMENTS.001"), second.file("COMMENTS.001"));
        EXPECT_EQ(both.file("COMMENTS.003"), second.file("COMMENTS.003"));
    }
    // Not laid out: every daypart at 60 and no spots.
    Pc pc;
    const RunResult r = pc.run(cat(cat(open_001, {"Esc"}), cat(open_005, {"@snap two", "Alt-X"})));
    ASSERT_FALSE(r.signaled) << pc.keyed.failed << r.err;
    const Snapshot two = pc.snap("two");
    EXPECT_EQ(snap_text(two, 1, 31, 18), "SCHEDULE SELECTION");
    EXPECT_EQ(snap_text(two, 18, 1, 30), "Schedule     0     0       0  ");
}

TEST(WholeChain, TheFrequencyDistributionGoesToTheOptimiserAndComesBackToItself)
{
    // From the schedule selection: F10 Enter is the frequency distribution;
    // its list, then Optimizer on its menu; the goal box, Esc back to the
    // frequency distribution, and again with a reach goal.
    const V to_fd = {"F10", "Enter"};
    const V to_opt = {"Enter", "\"o\"", "Enter"};
    const V reach_goal = {"Down", "Down", "\"40.0\"", "Down", "F10"};
    Pc pc, direct;
    const RunResult r = pc.run(cat(cat(cat(open_001, to_fd), cat({"@snap fd1"}, to_opt)),
                                   cat(cat({"@snap box", "Esc", "@snap fd2"}, to_opt), cat(reach_goal, {"@snap cm", "Alt-X"}))));
    ASSERT_FALSE(r.signaled) << pc.keyed.failed << r.err;
    EXPECT_EQ(r.exit_code, 0);
    const Snapshot fd1 = pc.snap("fd1"), fd2 = pc.snap("fd2"), box = pc.snap("box");
    EXPECT_EQ(snap_text(fd1, 1, 29, 22), "FREQUENCY DISTRIBUTION");
    EXPECT_EQ(snap_text(box, 8, 49, 5), "Goals");
    // Back from the goal box the same levels show.
    for (int row = 1; row <= 21; ++row)
        EXPECT_EQ(snap_text(fd2, row), snap_text(fd1, row)) << row;
    // The optimisation from the frequency distribution is the one the
    // schedule selection gets when it calls the optimiser itself.
    const RunResult d = direct.run(cat(cat(open_001, {"F10", "\"o\"", "Enter"}), cat(reach_goal, {"@snap cm", "Alt-X"})));
    ASSERT_FALSE(d.signaled) << direct.keyed.failed << d.err;
    const Snapshot cm = pc.snap("cm"), dm = direct.snap("cm");
    EXPECT_EQ(snap_text(cm, 1, 31, 18), "SCHEDULE SELECTION");
    EXPECT_EQ(grid_rows(cm), grid_rows(dm));
    EXPECT_EQ(pc.messages(), direct.messages());
}

TEST(WholeChain, ASavedScheduleReopenedChangedAndSavedAgainIsTheSameInEveryFile)
{
    Pc pc;
    const std::string ctl = pc.file("WDTSAV.CTL"), comments = pc.file("COMMENTS.001");
    const BuyCommon before = pc.load("WDTSAV.001");
    ASSERT_GE(before.demo_cells(0, 0), 2);
    // The save item under its own name; F10 takes the name shown.
    const V save = {"F10", "\"s\"", "\"s\"", "Enter", "F10", "Esc"};
    const V spots = {"Left", "\"10\"", "Enter"};                   // the first cell's total spots
    const V demo = {"F10", "\"d\"", "Enter", "Down", "Enter", "Esc"};   // the second demographic
    V keys = cat(cat(open_001, spots), cat(save, {"@snap saved", "Esc", "@snap menu1"}));
    keys = cat(cat(keys, open_001), cat({"@snap again"}, demo));
    keys = cat(cat(keys, save), {"@snap changed", "Esc", "@snap menu2"});
    keys = cat(cat(keys, open_001), {"@snap third", "Alt-X"});
    const RunResult r = pc.run(keys);
    ASSERT_FALSE(r.signaled) << pc.keyed.failed << r.err;
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_TRUE(at_main_menu(pc.snap("menu1")));
    EXPECT_TRUE(at_main_menu(pc.snap("menu2")));
    // Each reopen shows the schedule as it was saved.
    EXPECT_EQ(grid_rows(pc.snap("again")), grid_rows(pc.snap("saved")));
    EXPECT_EQ(grid_rows(pc.snap("third")), grid_rows(pc.snap("changed")));
    EXPECT_NE(grid_rows(pc.snap("changed")), grid_rows(pc.snap("saved")));

    // The file holds both changes; the index and the comments are as they were.
    const BuyCommon after = pc.load("WDTSAV.001");
    EXPECT_EQ(after.current_demo, before.current_demo + 1);
    EXPECT_EQ((std::vector<int>{after.spots(1, 1, 0), after.spots(1, 1, 1), after.spots(1, 1, 2), after.spots(1, 1, 3)}),
              (std::vector<int>{12, 4, 4, 4}));
    EXPECT_EQ(after.current_program, PRG_WDTCM);
    EXPECT_EQ(after.saved_file, before.saved_file);
    EXPECT_EQ(after.n_selected, before.n_selected);
    for (int s = 1; s <= before.n_selected; ++s)
        for (int d = 1; d <= before.selection(s, 0); ++d) {
            EXPECT_EQ(after.unit_cost(d, s), before.unit_cost(d, s)) << s << " " << d;
            if (s != 1 || d != 1) {
                EXPECT_EQ(after.spots(d, s, 1), before.spots(d, s, 1)) << s << " " << d;
            }
        }
    EXPECT_EQ(pc.file("WDTSAV.CTL"), ctl);
    EXPECT_EQ(pc.file("COMMENTS.001"), comments);
    EXPECT_FALSE(machine_exists(pc.m, "C:\\WDTDATA\\WDTSAV.007"));
    // The layout the last open wrote is the saved file's.
    const std::vector<uint8_t> layout = oldvars_bytes(after);
    EXPECT_EQ(pc.file("OLDVARS.DAT"), std::string(layout.begin(), layout.end()));
}

// Modify from the main menu, at the header or at the dayparts, with
// nothing changed: the ranker gets every cell of the saved schedule, its
// layout file and its comments as they were.
TEST(WholeChain, ModifyGoesOnThroughTheHeaderAndTheDaypartsWithTheSavedCells)
{
    struct Case {
        const char* what;
        V keys;
    } cases[] = {
        {"header", {"Enter", "@snap header", "F10", "Enter", "@snap dayparts", "F10", "Enter"}},
        {"dayparts", {"Down", "Enter", "@snap dayparts", "F10", "Enter"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Pc pc;
        for (const char* p : {"WDTCQ", "WDTCR"}) {
            std::remove(machine_path(pc.m, kProg + std::string(p)).c_str());
            ASSERT_TRUE(machine_install(pc.m, WDTPROBE, kProg + std::string(p)));
        }
        const std::string comments = pc.file("COMMENTS.001");
        const BuyCommon saved = pc.load("WDTSAV.001");
        const std::string block_file = pc.m.root + "/block.dat";
        const RunResult r = keyed_run(pc.m, cat({kModify, "Enter", "Down*2", "Enter"}, c.keys),
                                      machine_path(pc.m, std::string(kProg) + "WDTA"), {}, "C:\\WDTDATA",
                                      {"KVR_SOUND=off", "KVR_TODAY=1989-11-15", "KVR_PROBE_BLOCK=" + block_file},
                                      &pc.keyed);
        ASSERT_FALSE(r.signaled) << pc.keyed.failed << r.err;
        EXPECT_EQ(r.exit_code, 0);
        EXPECT_EQ(pc.messages(), V{});
        if (std::string(c.what) == "header") {
            const Snapshot h = pc.snap("header");
            EXPECT_EQ(snap_text(h, 1, 34, 11), "HEADER DATA");
            EXPECT_EQ(snap_text(h, 5, 16, 10), "751 DENVER");
            EXPECT_EQ(snap_text(h, 12, 16, 17), "Smith, Jones & Co");
        }
        EXPECT_EQ(snap_text(pc.snap("dayparts"), 1, 31, 17), "DAYPART SELECTION");
        EXPECT_EQ(r.out, "wdtcq progress=" + std::to_string(saved.progress) + " program=" +
                             std::to_string(c.keys[0] == "Enter" ? 1 : 3) + " totals=0 spots=" +
                             std::to_string(saved.spots(0, 0, 0)) + "\n");
        const std::string bytes = host_read(block_file);
        BuyCommon b;
        ASSERT_TRUE(buy_decode(std::vector<uint8_t>(bytes.begin(), bytes.end()), &b));
        EXPECT_EQ(b.file_base, saved.file_base);
        EXPECT_EQ(b.current_demo, saved.current_demo);
        EXPECT_EQ(b.n_selected, saved.n_selected);
        for (int s = 1; s <= saved.n_selected; ++s) {
            EXPECT_EQ(b.selection(s, 0), saved.selection(s, 0)) << s;
            for (int d = 1; d <= saved.selection(s, 0); ++d) {
                EXPECT_EQ(b.selection(d, s), saved.selection(d, s)) << s << " " << d;
                EXPECT_EQ(b.unit_cost(d, s), saved.unit_cost(d, s)) << s << " " << d;
                EXPECT_EQ(b.duration(d, s), saved.duration(d, s)) << s << " " << d;
                for (int k = 0; k <= 3; ++k)
                    EXPECT_EQ(b.spots(d, s, k), saved.spots(d, s, k)) << s << " " << d << " " << k;
            }
        }
        EXPECT_EQ(pc.file("COMMENTS.001"), comments);
        const std::vector<uint8_t> layout = oldvars_bytes(saved);
        EXPECT_EQ(pc.file("OLDVARS.DAT"), std::string(layout.begin(), layout.end()));
    }
}

// The flight changed at the header of a saved schedule and saved over it
// from the header's bar, then the schedule continued and carried on to the
// ranker: the one file, its index entry, its comments and the layout file
// follow the change.
TEST(WholeChain, AFlightChangedAtTheHeaderIsSavedOverTheScheduleAndContinuedFromThere)
{
    Pc pc;
    for (const char* p : {"WDTCQ", "WDTCR"}) {
        std::remove(machine_path(pc.m, kProg + std::string(p)).c_str());
        ASSERT_TRUE(machine_install(pc.m, WDTPROBE, kProg + std::string(p)));
    }
    const std::string ctl = pc.file("WDTSAV.CTL"), comments = pc.file("COMMENTS.001");
    const BuyCommon before = pc.load("WDTSAV.001");
    ASSERT_EQ(before.n_weeks, 3);
    // Service, market and book as they are; the flight a week longer.
    const V flight = {"Enter", "Enter", "Enter", "\"01/02/89\"", "Enter", "\"01/29/89\"", "Enter"};
    const V save = {"F10", "\"s\"", "Enter", "F10"};   // the name shown kept
    RunResult r = pc.run(cat(cat({kModify, "Enter", "Down*2", "Enter", "Enter"}, flight),
                             cat(save, {"Esc", "Alt-F10", "\"y\"", "Enter", "@snap menu", "Esc"})));
    ASSERT_FALSE(r.signaled) << pc.keyed.failed << r.err;
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_TRUE(at_main_menu(pc.snap("menu")));
    const BuyCommon after = pc.load("WDTSAV.001");
    EXPECT_EQ(after.flight_end, (std::array<int16_t, 4>{0, 29, 1, 89}));
    EXPECT_EQ(after.n_weeks, 4);
    EXPECT_EQ(after.current_program, 1);
    EXPECT_EQ(after.saved_file, before.saved_file);
    EXPECT_EQ(after.n_selected, before.n_selected);
    EXPECT_EQ(pc.file("WDTSAV.CTL"), ctl);
    EXPECT_EQ(pc.file("COMMENTS.001"), comments);
    EXPECT_FALSE(machine_exists(pc.m, "C:\\WDTDATA\\WDTSAV.007"));

    // Continued: it opens at the header with the new flight and goes on.
    const std::string block_file = pc.m.root + "/block.dat";
    r = keyed_run(pc.m, cat(open_001, {"@snap header", "F10", "\"p\"", "Enter", "@snap dayparts", "F10", "Enter"}),
                  machine_path(pc.m, std::string(kProg) + "WDTA"), {}, "C:\\WDTDATA",
                  {"KVR_SOUND=off", "KVR_TODAY=1989-11-15", "KVR_PROBE_BLOCK=" + block_file}, &pc.keyed);
    ASSERT_FALSE(r.signaled) << pc.keyed.failed << r.err;
    EXPECT_EQ(pc.messages(), V{});
    const Snapshot h = pc.snap("header");
    EXPECT_EQ(snap_text(h, 1, 34, 11), "HEADER DATA");
    EXPECT_EQ(snap_text(h, 9, 16, 17), "01/02/89-01/29/89");
    EXPECT_EQ(snap_text(pc.snap("dayparts"), 1, 31, 17), "DAYPART SELECTION");
    const std::vector<uint8_t> layout = oldvars_bytes(after);
    EXPECT_EQ(pc.file("OLDVARS.DAT"), std::string(layout.begin(), layout.end()));
    const std::string bytes = host_read(block_file);
    BuyCommon b;
    ASSERT_TRUE(buy_decode(std::vector<uint8_t>(bytes.begin(), bytes.end()), &b));
    EXPECT_EQ(b.n_weeks, 4);
    EXPECT_EQ(b.flight_end, after.flight_end);
    EXPECT_EQ(b.saved_file, "wdtsav.001");
    // Another number of weeks clears the spots table, in the saved file and
    // in what goes on; the stations and their costs stay.
    ASSERT_GT(before.spots(0, 0, 0), 0);
    for (const BuyCommon* c : std::vector<const BuyCommon*>{&after, &b}) {
        EXPECT_EQ(c->n_selected, before.n_selected);
        for (int s = 1; s <= before.n_selected; ++s)
            for (int d = 1; d <= before.selection(s, 0); ++d) {
                EXPECT_EQ(c->unit_cost(d, s), before.unit_cost(d, s)) << s << " " << d;
                for (int k = 0; k <= 4; ++k)
                    EXPECT_EQ(c->spots(d, s, k), 0) << s << " " << d << " " << k;
            }
    }
}

// Modify at the counties of a Birch schedule of the ranking route: the
// real county selection, then the daypart selection, then the ranker, with
// the saved county groups and dayparts.
TEST(WholeChain, ModifyAtTheCountiesGoesOnThroughTheDaypartsToTheRanker)
{
    Pc pc;
    for (const char* p : {"WDTCQ", "WDTCR"}) {
        std::remove(machine_path(pc.m, kProg + std::string(p)).c_str());
        ASSERT_TRUE(machine_install(pc.m, WDTPROBE, kProg + std::string(p)));
    }
    for (const char* f : {"wdtsav.001", "wdtsav.002", "wdtsav.ctl"})
        ASSERT_TRUE(machine_write(pc.m, std::string("C:\\WDTDATA\\") + f,
                                  host_read(pc.m.root + "/variants/saved/steps/" + f)));
    const BuyCommon saved = pc.load("WDTSAV.001");
    const std::string block_file = pc.m.root + "/block.dat";
    // The list: "Arbitron ranking", "Birch ranking, parts"; the steps:
    // Header Data, Counties, Dayparts.
    const RunResult r = keyed_run(pc.m, {kModify, "Enter", "Down", "Enter", "Down", "Enter", "@snap counties", "Enter",
                                         "Enter", "@snap dayparts", "F10", "Enter"},
                                  machine_path(pc.m, std::string(kProg) + "WDTA"), {}, "C:\\WDTDATA",
                                  {"KVR_SOUND=off", "KVR_TODAY=1989-11-15", "KVR_PROBE_BLOCK=" + block_file}, &pc.keyed);
    ASSERT_FALSE(r.signaled) << pc.keyed.failed << r.err;
    EXPECT_EQ(pc.messages(), V{});
    EXPECT_EQ(snap_text(pc.snap("counties"), 1, 32, 16), "COUNTY SELECTION");
    EXPECT_EQ(snap_text(pc.snap("dayparts"), 1, 31, 17), "DAYPART SELECTION");
    EXPECT_EQ(r.out.substr(0, 6), "wdtcr ");
    const std::string bytes = host_read(block_file);
    BuyCommon b;
    ASSERT_TRUE(buy_decode(std::vector<uint8_t>(bytes.begin(), bytes.end()), &b));
    EXPECT_EQ(b.saved_file, "wdtsav.001");
    EXPECT_EQ(b.county_count, 13);
    EXPECT_EQ(b.county_group1, saved.county_group1);
    EXPECT_EQ(b.county_group2, saved.county_group2);
    EXPECT_EQ(b.daypart_defs(0, 0), saved.daypart_defs(0, 0));
    for (int d = 1; d <= saved.daypart_defs(0, 0); ++d)
        EXPECT_EQ(b.daypart_names[static_cast<size_t>(d)], saved.daypart_names[static_cast<size_t>(d)]) << d;
}

// A schedule continued and saved under a new name, the copy continued,
// changed and saved again: the copy has its own file, entry and comments,
// and the original stays as it was.
TEST(WholeChain, ACopySavedUnderANewNameIsContinuedAndChangedWithoutTheOriginal)
{
    Pc pc;
    const std::string original = pc.file("WDTSAV.001"), comments = pc.file("COMMENTS.001");
    const std::string ctl = pc.file("WDTSAV.CTL");
    const SavIndex index = savindex_decode(std::vector<uint8_t>(ctl.begin(), ctl.end()));
    const V save_as = {"F10", "\"s\"", "\"s\"", "Enter", "\"Zed copy\"", "Enter", "Esc"};
    const V save = {"F10", "\"s\"", "\"s\"", "Enter", "F10", "Esc"};
    V keys = cat(cat(open_001, save_as), {"Esc"});
    keys = cat(cat(keys, {kContinue, "Enter", "End", "Enter", "@snap copy", "Left", "\"10\"", "Enter"}), save);
    keys = cat(keys, {"@snap changed", "Esc", "@snap menu", "Esc"});
    const RunResult r = pc.run(keys);
    ASSERT_FALSE(r.signaled) << pc.keyed.failed << r.err;
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_TRUE(at_main_menu(pc.snap("menu")));
    EXPECT_EQ(snap_text(pc.snap("copy"), 1, 31, 18), "SCHEDULE SELECTION");
    // The original and its comments are untouched.
    EXPECT_EQ(pc.file("WDTSAV.001"), original);
    EXPECT_EQ(pc.file("COMMENTS.001"), comments);
    EXPECT_EQ(pc.file("COMMENTS.007"), comments);
    // One more entry, number 7, under the new name.
    const std::string ctl2 = pc.file("WDTSAV.CTL");
    const SavIndex index2 = savindex_decode(std::vector<uint8_t>(ctl2.begin(), ctl2.end()));
    EXPECT_EQ(index2.count, index.count + 1);
    ASSERT_EQ(index2.entries.size(), index.entries.size() + 1);
    EXPECT_EQ(index2.entries.back().number, 7);
    EXPECT_EQ(index2.entries.back().name, "Zed copy            ");
    const BuyCommon copy = pc.load("WDTSAV.007"), first = pc.load("WDTSAV.001");
    EXPECT_EQ(copy.spots(1, 1, 0), 12);
    EXPECT_EQ(copy.spots(2, 1, 0), first.spots(2, 1, 0));
    EXPECT_NE(first.spots(1, 1, 0), 12);
    const std::vector<uint8_t> layout = oldvars_bytes(copy);
    EXPECT_EQ(pc.file("OLDVARS.DAT"), std::string(layout.begin(), layout.end()));
}

// A schedule left at the station schedule, continued, changed there and
// saved under its own name, then continued again in a second run.
TEST(WholeChain, AStationScheduleSavedAndContinuedAgainShowsItsCellsAsSaved)
{
    Pc pc;
    const std::string ctl = pc.file("WDTSAV.CTL"), comments = pc.file("COMMENTS.002");
    const BuyCommon before = pc.load("WDTSAV.002");
    // The list's last name is "Denver station sched"; the second station of
    // the choice, a period's spots typed on its first cell.
    const V open_002 = {kContinue, "Enter", "End", "Enter", "Down", "Enter"};
    RunResult r = pc.run(cat(open_002, {"\"7\"", "Enter", "F10", "\"s\"", "\"s\"", "Enter", "F10", "Esc", "@snap saved",
                                        "Alt-X"}));
    ASSERT_FALSE(r.signaled) << pc.keyed.failed << r.err;
    EXPECT_EQ(r.exit_code, 0);
    const Snapshot saved = pc.snap("saved");
    r = pc.run(cat(open_002, {"@snap again", "Alt-X"}));
    ASSERT_FALSE(r.signaled) << pc.keyed.failed << r.err;
    const Snapshot again = pc.snap("again");
    EXPECT_EQ(snap_text(again, 1, 32, 16), "STATION SCHEDULE");
    for (int row = 1; row <= 21; ++row)
        EXPECT_EQ(snap_text(again, row), snap_text(saved, row)) << row;
    const BuyCommon after = pc.load("WDTSAV.002");
    EXPECT_EQ(after.current_program, before.current_program);
    EXPECT_NE(sched_encode(after), sched_encode(before));
    EXPECT_EQ(pc.file("WDTSAV.CTL"), ctl);
    EXPECT_EQ(pc.file("COMMENTS.002"), comments);
    const std::vector<uint8_t> layout = oldvars_bytes(after);
    EXPECT_EQ(pc.file("OLDVARS.DAT"), std::string(layout.begin(), layout.end()));
}

}  // namespace
