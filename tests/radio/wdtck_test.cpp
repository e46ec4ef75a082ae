// The saved schedules program wdtck as a real program, started from the
// radio main menu over the sample schedules: the list over pages, deletion,
// Modify's steps, Continue, the files it refuses, and two schedules
// continued in one run. The programs a schedule goes on in are stand-ins
// that report the block and oldvars.dat they arrive with.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "radio/shared/fixer.h"
#include "radio/shared/schedfile.h"
#include "tests/radio/fnv.h"
#include "tests/support/keyrun.h"
#include "tests/support/machine.h"

namespace {

using V = std::vector<std::string>;

// The trailing backslash lets a program name be joined straight on. Being a plain pointer, it
// needs a std::string on one side of each join, as in kProg + std::string(t).
constexpr const char* kProg = "C:\\WDTPROG\\";
// The constructor installs the same probe under every one of these names, so a schedule can go on
// in whichever program it was left at and the arrival line tells which one that was.
const char* const kTargets[] = {"WDTCH", "WDTCB", "WDTCD", "WDTCQ", "WDTCR", "WDTCC", "WDTCM", "WDTCS"};

// Pads with blanks to the 20 cells a name takes in the lists and in the arrival line: "Schedule
// 001" gets 8 blanks, "Denver station sched" fits exactly. A longer name would be cut to 20.
std::string name20(std::string s)
{
    s.resize(20, ' ');
    return s;
}

// One machine: wdta and wdtck in C:\WDTPROG\ with stand-ins for the
// programs after it; `logged` installs the build of wdtck that prints its
// messages.
struct Rig {
    // Each Rig has its own machine, so files deleted or written by one test do not reach another.
    // Several runs on one Rig do share them, which the deletion test relies on.
    Machine m = machine_make(true);
    // run() hands this to keyed_run, and snap() and the failure messages read it afterwards, so
    // snapshots are fetched after the run that took them.
    KeyedRun keyed;
    // Set by the first load(), so that machine_enter is called once for a Rig however many
    // schedules are loaded.
    bool entered = false;

    // The checks here are EXPECT because gtest's ASSERT macros cannot be used in a constructor. A
    // failed installation is therefore reported and the test body still runs.
    explicit Rig(bool logged = true)
    {
        EXPECT_TRUE(machine_exists(m, "C:\\KVRMENU\\CLIENT.CTL")) << "no sample PC";
        EXPECT_TRUE(machine_install(m, bin_dir() + "/wdta", std::string(kProg) + "WDTA"));
        // Only wdtck has two builds. Tests that compare message= lines need the logged one; with
        // the other, the output is compared with the arrival lines alone.
        EXPECT_TRUE(machine_install(m, logged ? CKPROBE : bin_dir() + "/wdtck", std::string(kProg) + "WDTCK"));
        for (const char* t : kTargets)
            EXPECT_TRUE(machine_install(m, ARRIVEPROBE, kProg + std::string(t)));
    }
    // The files of a sample folder copied into \wdtdata\.
    void put(const std::string& folder)
    {
        const std::string dir = m.root + "/variants/saved/" + folder;
        for (const auto& e : std::filesystem::directory_iterator(dir)) {
            const std::string name = e.path().filename().string();
            // A failed ASSERT leaves put() only, not the calling test, which goes on with the
            // files copied so far.
            ASSERT_TRUE(machine_write(m, "C:\\WDTDATA\\" + name, read(e.path())));
        }
    }
    // Binary mode keeps the bytes of the control and schedule files as they are. A file that
    // cannot be opened reads as an empty string, with no failure reported here.
    static std::string read(const std::filesystem::path& p)
    {
        std::string s;
        if (FILE* f = std::fopen(p.c_str(), "rb")) {
            char buf[4096];
            size_t got;
            // Reads until nothing more comes: a file of 5000 bytes gives 4096, then 904, then 0,
            // which ends the loop.
            while ((got = std::fread(buf, 1, sizeof buf, f)) > 0)
                s.append(buf, got);
            std::fclose(f);
        }
        return s;
    }
    std::string file(const std::string& name) { return machine_read(m, "C:\\WDTDATA\\" + name); }
    bool exists(const std::string& name) { return machine_exists(m, "C:\\WDTDATA\\" + name); }
    // Starts at the main menu unless another program is named. The script mixes key names, "*2"
    // for repeats, quoted text that is typed, and "@snap x", which keeps the screen under the name
    // x. The extra setting is a single NAME=value, left out when empty.
    RunResult run(const V& script, const std::string& env = "", const std::string& program = "WDTA",
                  const V& args = {})
    {
        V settings = {"KVR_SOUND=off", "KVR_TODAY=1989-11-15"};
        if (!env.empty())
            settings.push_back(env);
        return keyed_run(m, script, machine_path(m, std::string(kProg) + program), args, "C:\\WDTDATA", settings,
                         &keyed);
    }
    Snapshot snap(const std::string& name) { return keyed_snap(keyed, name); }
    BuyCommon load(const std::string& file)
    {
        if (!entered) {
            EXPECT_TRUE(machine_enter(m, "C:\\"));
        }
        entered = true;
        BuyCommon b;
        std::string why;
        // A load that fails is reported with its reason, but the block is still returned, so the
        // comparisons built on it may fail too.
        EXPECT_EQ(sched_load("C:\\WDTDATA\\" + file, &b, &why), 0) << file << why;
        return b;
    }
    // The line a stand-in prints for the schedule in `file`, arrived at
    // `program` with the main menu's settings.
    std::string arrival(const char* prog, const std::string& file, const std::string& name, int program, int start)
    {
        BuyCommon b = load(file);
        // Set before encoding, because the hash covers the whole encoded block and wdtck hands the
        // schedule on with this number in it. It has to agree with prog: 2 goes with wdtcb, 3 with
        // wdtcd, 6 with wdtcc, 7 with wdtcm and 8 with wdtcs.
        b.current_program = static_cast<int16_t>(program);
        const std::vector<uint8_t> block = sched_encode(b);
        // Progress and front choice come from the file itself, while start is given by the caller:
        // 2 for a continued schedule, 0 for one chosen under Modify. Block and layout are compared
        // by hash, so a single differing byte changes the line.
        return std::string(prog) + " file=" + file + " name=[" + name20(name) + "] program=" + std::to_string(program) +
               " progress=" + std::to_string(b.progress) + " front=" + std::to_string(b.front_choice) +
               " start=" + std::to_string(start) + " dir=C:\\wdtdata\\ colour=1 flags=0/0 depth=0 block=" +
               fnv_text(block) + " oldvars=" + fnv_text(oldvars_bytes(b)) + "\n";
    }
};

// Snapshot positions are row, column and length counted from 0. A script that goes astray ends on
// some other screen, so this also shows that the keys before the snapshot were taken as meant.
bool at_main_menu(const Snapshot& s) { return snap_text(s, 1, 27, 25) == "RADIO QUILBEXER MAIN MENU"; }

// The wdta choices: Display, Modify, Delete, Continue.
const char* const kDisplay = "Down*2";
const char* const kModify = "\"m\"";
// Display and Delete share their first letter, so Delete takes two presses. The letters only move
// to a choice; the Enter that follows in each script takes it.
const char* const kDelete = "\"dd\"";
const char* const kContinue = "\"C\"";

TEST(Wdtck, TheDisplayTurnsItsTwoPagesAndSaysEachLimit)
{
    Rig r;
    r.put("index60");
    // PgUp and Up on page 1 give the first two messages, PgDn turns to page 2, and PgDn and Down
    // there give the other two. The next Up turns back to page 1 without a message, which the
    // snapshot "again" confirms.
    const RunResult res = r.run({kDisplay, "Enter", "@snap p1", "PgUp", "Up", "PgDn", "@snap p2", "PgDn", "Down", "Up",
                                 "@snap again", "End", "F10", "@snap menu", "Esc"});
    ASSERT_FALSE(res.signaled) << r.keyed.failed << res.err;
    EXPECT_EQ(res.exit_code, 0);
    EXPECT_EQ(res.out, "message=First page of list.\nmessage=At top of list.\nmessage=Last page of list.\n"
                       "message=At bottom of list.\n");
    const Snapshot p1 = r.snap("p1");
    EXPECT_EQ(snap_text(p1, 1, 33, 13), "DISPLAY FILES");
    EXPECT_EQ(snap_attr(p1, 1, 33), 15);
    // The title frame is 20 cells wide, columns 30 to 49, with 18 inside. Titles are centred in
    // it: 13 letters leave 5 cells, 2 of them on the left, so the text starts at column 31 + 2 =
    // 33. Lengths given to snap_text count cells, not the bytes of these characters.
    std::string top = "\u2554";
    for (int i = 0; i < 18; ++i)
        top += "\u2550";
    EXPECT_EQ(snap_text(p1, 0, 30, 20), top + "\u2557");
    // The list frame spans rows 2 to 20 and columns 0 to 79, with dividers at 26 and 52. That
    // leaves rows 3 to 19 for names, 17 in each of three columns.
    EXPECT_EQ(snap_text(p1, 2, 0, 1), "\u2554");
    EXPECT_EQ(snap_text(p1, 20, 79, 1), "\u255D");
    EXPECT_EQ(snap_text(p1, 2, 26, 1), "\u2566");
    EXPECT_EQ(snap_text(p1, 10, 52, 1), "\u2551");
    EXPECT_EQ(snap_text(p1, 20, 26, 1), "\u2569");
    EXPECT_EQ(snap_attr(p1, 10, 52), 14);
    // Column by column: 17 names to a column, 51 to a page.
    EXPECT_EQ(snap_text(p1, 3, 3, 20), name20("Schedule 001"));
    // Counting from 0 on a page, name n stands at row 3 + n % 17 and column 3 + 26 * (n / 17). The
    // 51st has n = 50: row 3 + 16 = 19, column 3 + 52 = 55.
    EXPECT_EQ(snap_text(p1, 19, 3, 20), name20("Schedule 017"));
    EXPECT_EQ(snap_text(p1, 3, 29, 20), name20("Schedule 018"));
    EXPECT_EQ(snap_text(p1, 19, 55, 20), name20("Schedule 051"));
    EXPECT_EQ(snap_attr(p1, 3, 3), 0x17);
    EXPECT_EQ(snap_text(p1, 3, 2, 1), " ");   // no pointer in the display
    // Leading blanks are cut so that the check does not depend on where the line is centred. On an
    // empty row find_first_not_of gives npos and substr throws, which fails the test.
    EXPECT_EQ(snap_row(p1, 21).substr(snap_row(p1, 21).find_first_not_of(' ')),
              "Press an arrow or [PgDn]/[PgUp] for more.  [F10] when done.");
    const Snapshot p2 = r.snap("p2");
    EXPECT_EQ(snap_text(p2, 3, 3, 20), name20("Schedule 052"));
    // 60 - 51 leaves 9 names, so the last is at row 3 + 8 = 11. The blank cells checked next held
    // names on page 1 and must have been cleared.
    EXPECT_EQ(snap_text(p2, 11, 3, 20), name20("Schedule 060"));
    EXPECT_EQ(snap_text(p2, 12, 3, 20), std::string(20, ' '));
    EXPECT_EQ(snap_text(p2, 3, 29, 20), std::string(20, ' '));
    EXPECT_EQ(snap_text(r.snap("again"), 3, 3, 20), name20("Schedule 001"));
    EXPECT_TRUE(at_main_menu(r.snap("menu")));
}

TEST(Wdtck, TheChoosingListPointsAtNamesOverFiveHundredAndPages)
{
    Rig r;
    r.put("index500");
    // Right moves one column, that is 17 names: 1, 18, 35. Down makes it 36, and PgDn keeps the
    // place on the page, 36 + 51 = 87.
    const RunResult res = r.run({kContinue, "Enter", "@snap first", "Right*2", "Down", "@snap moved", "PgDn",
                                 "@snap page2", "End", "@snap last", "Enter", "@snap menu", "Esc"});
    ASSERT_FALSE(res.signaled) << r.keyed.failed << res.err;
    EXPECT_EQ(res.exit_code, 0);
    // Its schedule file is not there.
    EXPECT_EQ(res.out, "message=Saved file missing\n");
    const Snapshot first = r.snap("first");
    EXPECT_EQ(snap_text(first, 1, 32, 16), "CONTINUE SESSION");
    // The pointers sit in the cells on either side of the name, columns 2 and 23, so the text
    // compared is 22 cells long.
    EXPECT_EQ(snap_text(first, 3, 2, 22), "\u25BA" + name20("Schedule 001") + "\u25C4");
    EXPECT_EQ(snap_attr(first, 3, 2), 14);
    EXPECT_EQ(snap_attr(first, 3, 23), 14);
    EXPECT_EQ(snap_row(first, 21).substr(snap_row(first, 21).find_first_not_of(' ')),
              "Up, down arrows to move cursor, [PgUp]/[PgDn] for more.  [F10] to choose.");
    const Snapshot moved = r.snap("moved");
    EXPECT_EQ(snap_text(moved, 3, 2, 1), " ");
    EXPECT_EQ(snap_text(moved, 4, 54, 22), "\u25BA" + name20("Schedule 036") + "\u25C4");
    EXPECT_EQ(snap_text(r.snap("page2"), 4, 54, 22), "\u25BA" + name20("Schedule 087") + "\u25C4");
    const Snapshot last = r.snap("last");
    // Nine full pages hold 459 names, so the 500th is the 41st of its page: n = 40 gives the third
    // column and row 3 + 6 = 9. Its pointer is at column 54, one left of the name.
    EXPECT_EQ(snap_text(last, 9, 54, 22), "\u25BA" + name20("Schedule 500") + "\u25C4");
    EXPECT_EQ(snap_text(last, 10, 55, 20), std::string(20, ' '));
    EXPECT_TRUE(at_main_menu(r.snap("menu")));
}

TEST(Wdtck, TwoMarkedSchedulesAreDeletedWithTheirCommentsAndTheCountGoesDownTwo)
{
    Rig r;
    r.put("wdtdata");
    const std::string before = r.file("WDTSAV.CTL");
    // Fatal, since bytes at offsets up to 160 are changed further down in a copy of this string,
    // which a shorter file would not have.
    ASSERT_EQ(before.size(), 9u * 32);
    // Marked, unmarked and marked again; No keeps everything.
    RunResult res = r.run({kDelete, "Enter", "Space", "Space", "Down", "Space", "F10", "@snap ask", "Enter", "Esc"});
    ASSERT_FALSE(res.signaled) << r.keyed.failed << res.err;
    // The question opens on No, so Enter alone declines. The whole index is compared, to show that
    // marking by itself writes nothing.
    EXPECT_EQ(r.file("WDTSAV.CTL"), before);
    const Snapshot ask = r.snap("ask");
    EXPECT_EQ(snap_text(ask, 24, 0, 24), "Delete : Are you sure ? ");
    EXPECT_EQ(snap_attr(ask, 24, 0), 4);
    // The question fills columns 0 to 23, No takes 24 to 27 and Yes 28 to 32. The colour checks at
    // 24 and 28 therefore tell which answer is highlighted.
    EXPECT_EQ(snap_text(ask, 24, 24, 9), " No  Yes ");
    EXPECT_EQ(snap_attr(ask, 24, 24), 0x40);
    EXPECT_EQ(snap_attr(ask, 24, 28), 4);
    // Nothing marked: no question.
    res = r.run({kDelete, "Enter", "Space", "Space", "F10", "@snap menu", "Esc"});
    // Had the question come up all the same, this snapshot would show it in place of the menu.
    EXPECT_TRUE(at_main_menu(r.snap("menu")));
    EXPECT_EQ(r.file("WDTSAV.CTL"), before);

    // Space marks without moving the pointer, so the third and fourth names are marked, at rows 5
    // and 6. The list is sorted by name, not by number: these two are schedules 1 and 3.
    res = r.run({kDelete, "Enter", "@snap list", "Down*2", "Space", "Down", "Space", "@snap marked", "F10", "\"y\"",
                 "Enter", "@snap menu", "Esc"});
    ASSERT_FALSE(res.signaled) << r.keyed.failed << res.err;
    EXPECT_EQ(res.exit_code, 0);
    EXPECT_EQ(res.out, "");
    EXPECT_TRUE(at_main_menu(r.snap("menu")));
    const Snapshot list = r.snap("list");
    EXPECT_EQ(snap_text(list, 1, 34, 12), "DELETE FILES");
    EXPECT_EQ(snap_row(list, 21).substr(snap_row(list, 21).find_first_not_of(' ')),
              "Use [Space Bar] to mark files for deleting.  [F10] when done.");
    const char* const sorted[] = {"Chosen, at cost", "Chosen, at selection", "Denver at selection", "Denver cost, days",
                                  "Denver dayparts", "Denver station sched"};
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(snap_text(list, 3 + k, 3, 20), name20(sorted[k]));
    EXPECT_EQ(snap_text(list, 9, 3, 20), std::string(20, ' '));   // the entry of number 0 is not listed
    const Snapshot marked = r.snap("marked");
    // 113 is 0x71, the ordinary 0x17 with its two halves swapped, so a marked name shows reversed.
    // The row above keeps 0x17.
    EXPECT_EQ(snap_attr(marked, 5, 3), 113);
    EXPECT_EQ(snap_attr(marked, 6, 3), 113);
    EXPECT_EQ(snap_attr(marked, 4, 3), 0x17);
    EXPECT_EQ(snap_text(marked, 6, 2, 1), "\u25BA");

    // Schedules 1 and 3 are gone with their comments; the others stay.
    for (const char* gone : {"WDTSAV.001", "COMMENTS.001", "WDTSAV.003", "COMMENTS.003"})
        EXPECT_FALSE(r.exists(gone)) << gone;
    for (const char* kept : {"WDTSAV.002", "COMMENTS.002", "WDTSAV.004", "WDTSAV.005", "WDTSAV.006"})
        EXPECT_TRUE(r.exists(kept)) << kept;
    // Their records keep their names with number 0; record 1 counts 4.
    std::string want = before;
    // Records are 32 bytes and start with their number, or with the count in record 1, which falls
    // from 6 to 4. Offsets 64 and 160 are the third and sixth records. Comparing the whole file
    // shows that no other byte changed and that the records were not moved together.
    want[0] = 4;
    want[2 * 32] = 0, want[5 * 32] = 0;
    EXPECT_EQ(r.file("WDTSAV.CTL"), want);

    // What is left lists and goes on as before.
    res = r.run({kContinue, "Enter", "@snap left", "End", "Enter", "Esc"});
    ASSERT_FALSE(res.signaled) << r.keyed.failed << res.err;
    // End lands on the last of the four remaining names, schedule 2, which shows that the emptied
    // records are passed over without disturbing the link from a name to its file.
    EXPECT_EQ(res.out, r.arrival("wdtcs", "wdtsav.002", "Denver station sched", 8, 2));
    const Snapshot left = r.snap("left");
    EXPECT_EQ(snap_text(left, 5, 3, 20), name20("Denver dayparts"));
    EXPECT_EQ(snap_text(left, 7, 3, 20), std::string(20, ' '));
}

TEST(Wdtck, ModifyOffersTheStepsReachedByRouteAndService)
{
    Rig r;
    r.put("steps");
    // Birch on the ranking route, at the daypart step: Counties is offered.
    RunResult res = r.run({kModify, "Enter", "@snap list", "Down", "Enter", "@snap birch", "Down", "Enter", "Esc"});
    ASSERT_FALSE(res.signaled) << r.keyed.failed << res.err;
    EXPECT_EQ(res.exit_code, 0);
    EXPECT_EQ(res.out, r.arrival("wdtcb", "wdtsav.001", "Birch ranking, parts", 2, 0));
    EXPECT_EQ(snap_text(r.snap("list"), 1, 34, 12), "MODIFY FILES");
    EXPECT_EQ(snap_row(r.snap("list"), 21).substr(snap_row(r.snap("list"), 21).find_first_not_of(' ')),
              "Up, down arrows to move cursor, 'Enter' or [F10] to choose file to modify.");
    const Snapshot birch = r.snap("birch");
    // The window has one row for each step and a border row above and below: three steps take rows
    // 6 to 8, so the corners are at rows 5 and 9.
    EXPECT_EQ(snap_text(birch, 5, 27, 1), "\u250C");
    EXPECT_EQ(snap_text(birch, 9, 50, 1), "\u2518");   // rows 6-10, columns 28-51
    EXPECT_EQ(snap_attr(birch, 5, 27), 14);
    EXPECT_EQ(snap_text(birch, 6, 29, 20), " Header Data        ");
    EXPECT_EQ(snap_attr(birch, 6, 29), 113);
    EXPECT_EQ(snap_text(birch, 7, 29, 20), " Counties           ");
    EXPECT_EQ(snap_attr(birch, 7, 29), 0x17);
    EXPECT_EQ(snap_text(birch, 8, 29, 20), " Dayparts           ");
    EXPECT_EQ(snap_row(birch, 21).substr(snap_row(birch, 21).find_first_not_of(' ')),
              "Use Arrow keys to move cursor to choice, then press Enter.");

    // Arbitron: no Counties. Esc goes back to the list, where Birch is
    // chosen and End takes its last step.
    res = r.run({kModify, "Enter", "Enter", "@snap arbitron", "Esc", "@snap back", "Down", "Enter", "End", "Enter",
                 "Esc"});
    ASSERT_FALSE(res.signaled) << r.keyed.failed << res.err;
    // The last step on offer is the one the schedule had reached, Dayparts, so End leads to wdtcd
    // and not to a later step of the route.
    EXPECT_EQ(res.out, r.arrival("wdtcd", "wdtsav.001", "Birch ranking, parts", 3, 0));
    const Snapshot arbitron = r.snap("arbitron");
    EXPECT_EQ(snap_text(arbitron, 6, 29, 20), " Header Data        ");
    EXPECT_EQ(snap_text(arbitron, 7, 29, 20), " Dayparts           ");
    // With two steps the bottom border moves up to row 8, so no blank line is left where Counties
    // would have been.
    EXPECT_EQ(snap_text(arbitron, 8, 27, 1), "\u2514");
    const Snapshot back = r.snap("back");
    EXPECT_EQ(snap_text(back, 1, 34, 12), "MODIFY FILES");
    // Esc keeps the pointer on the schedule just looked at, which is why one Down is enough to
    // reach Birch in this script.
    EXPECT_EQ(snap_text(back, 3, 2, 22), "\u25BA" + name20("Arbitron ranking") + "\u25C4");
    EXPECT_EQ(snap_text(back, 7, 29, 20), std::string(20, ' '));   // the window is gone

    // Every step of the ranking route; Up from the first wraps to the last.
    Rig all;
    all.put("wdtdata");
    // The first End chooses the last schedule in the list. The window then opens on its first
    // step, so the single Up has to wrap to Station Schedule, which leads to wdtcs.
    res = all.run({kModify, "Enter", "End", "Enter", "@snap all", "Up", "Enter", "Esc"});
    ASSERT_FALSE(res.signaled) << all.keyed.failed << res.err;
    EXPECT_EQ(res.out, all.arrival("wdtcs", "wdtsav.002", "Denver station sched", 8, 0));
    const Snapshot s = all.snap("all");
    const char* const steps[] = {" Header Data        ", " Counties           ", " Dayparts           ",
                                 " Ranking            ", " Cost Analysis      ", " Schedule Selection ",
                                 " Station Schedule   "};
    for (int k = 0; k < 7; ++k)
        EXPECT_EQ(snap_text(s, 6 + k, 29, 20), steps[k]);
}

TEST(Wdtck, ContinueHandsTheScheduleWithItsLayoutToTheProgramItWasLeftAt)
{
    Rig r;
    r.put("wdtdata");
    const RunResult res = r.run({kContinue, "Enter", "Down*3", "Enter", "Esc"});
    ASSERT_FALSE(res.signaled) << r.keyed.failed << res.err;
    EXPECT_EQ(res.exit_code, 0);
    EXPECT_EQ(res.out, r.arrival("wdtcc", "wdtsav.003", "Denver cost, days", 6, 2));
    // The arrival line carries only a hash of the layout. Here the bytes on disk are compared in
    // full with those worked out from the schedule file.
    const std::vector<uint8_t> layout = oldvars_bytes(r.load("wdtsav.003"));
    EXPECT_EQ(r.file("OLDVARS.DAT"), std::string(layout.begin(), layout.end()));
}

TEST(Wdtck, AContinuedStartGoesOnWhateverTheFrontChoiceSays)
{
    Rig r;
    r.put("wdtdata");
    // The start mode says continue, the front choice modify: no step window.
    const RunResult res = r.run({"@snap list", "Down*2", "Enter", "Esc"}, "", "WDTCH", {"continue"});
    ASSERT_FALSE(res.signaled) << r.keyed.failed << res.err;
    EXPECT_EQ(res.exit_code, 0);
    EXPECT_EQ(res.out, r.arrival("wdtcm", "wdtsav.001", "Denver at selection", 7, 2));
    EXPECT_EQ(snap_text(r.snap("list"), 1, 32, 16), "CONTINUE SESSION");
}

TEST(Wdtck, TwoSchedulesContinuedInOneRunArriveEachWithItsOwnBlockAndLayout)
{
    Rig r(false);   // the program as built
    r.put("wdtdata");
    const RunResult res =
        r.run({kContinue, "Enter", "Down*2", "Enter", "@snap between", kContinue, "Enter", "End", "Enter", "Esc"});
    ASSERT_FALSE(res.signaled) << r.keyed.failed << res.err;
    EXPECT_EQ(res.exit_code, 0);
    const std::string first = r.arrival("wdtcm", "wdtsav.001", "Denver at selection", 7, 2);
    const std::string second = r.arrival("wdtcs", "wdtsav.002", "Denver station sched", 8, 2);
    // The two lines joined are the whole output, in order: each schedule arrives once, and the
    // second carries nothing over from the first.
    EXPECT_EQ(res.out, first + second);
    // Guards the sample data: if both schedules had the same layout, a stale oldvars.dat from the
    // first could not be told from a fresh one.
    EXPECT_NE(first.substr(first.find("oldvars=")), second.substr(second.find("oldvars=")));
    EXPECT_TRUE(at_main_menu(r.snap("between")));
    // One layout file serves both schedules, so after the run it must hold the second one's bytes.
    const std::vector<uint8_t> layout = oldvars_bytes(r.load("wdtsav.002"));
    EXPECT_EQ(r.file("OLDVARS.DAT"), std::string(layout.begin(), layout.end()));
}

TEST(Wdtck, MissingMismatchedOrDamagedFilesAreSaidAndTheMainMenuComesBack)
{
    // One refused or abandoned choice and the complete output expected from it. Rows that leave
    // out env get the empty string, which run() does not pass on.
    struct Case {
        const char* folder;   // null: no control file
        V keys;
        std::string out;
        const char* removed;   // a stand-in taken away
        const char* env = "";
    } cases[] = {
        {nullptr, {kContinue, "Enter"}, "message=Control file missing\n", nullptr},
        {"indexnone", {kDisplay, "Enter"}, "message=There are no saved schedule files in this system.\n", nullptr},
        {"indexodd", {kDelete, "Enter"}, "message=Control file wdtsav.ctl is damaged.\n", nullptr},
        // Record 1 counts 12 of 9: said, the 9 listed; the first has no file.
        {"indexbad", {kContinue, "Enter", "End", "@snap nine", "Home", "Enter"},
         "message=Control file error\nmessage=Saved file missing\n", nullptr},
        {"damaged", {kContinue, "Enter", "Enter"}, "message=Saved schedule wdtsav.003 is damaged.\n", nullptr},
        {"damaged", {kContinue, "Enter", "Down", "Enter"}, "message=Saved schedule wdtsav.001 is damaged.\n", nullptr},
        {"damaged", {kModify, "Enter", "Down*2", "Enter"}, "message=Saved schedule wdtsav.002 is damaged.\n", nullptr},
        {"wdtdata", {kContinue, "Enter", "Down*4", "Enter"}, "message=Program file missing.\n", "WDTCD"},
        {"wdtdata", {kModify, "Enter", "Esc"}, "", nullptr},
        {"wdtdata", {kDelete, "Enter", "Alt-F10", "\"y\"", "Enter"}, "", nullptr},
        // A full disk: the index stays whole and no schedule is deleted, or
        // the schedule is not handed on without its layout.
        {"wdtdata", {kDelete, "Enter", "Space", "F10", "\"y\"", "Enter"},
         "message=The control file could not be written: the disk may be full.\n", nullptr, "KVR_DISKFULL=C:"},
        {"wdtdata", {kContinue, "Enter", "Enter"},
         "message=The layout file oldvars.dat could not be written: the disk may be full.\n", nullptr,
         "KVR_DISKFULL=C:"},
    };
    for (const Case& c : cases) {
        // A new machine for each case, so a program taken away or a full disk does not affect the
        // next one.
        Rig r;
        if (c.folder)
            r.put(c.folder);
        // Must come after the Rig is built, since its constructor installs the program that is
        // removed here.
        if (c.removed)
            std::filesystem::remove(machine_path(r.m, kProg + std::string(c.removed)));
        const std::string ctl = c.folder ? r.file("WDTSAV.CTL") : "";
        V keys = c.keys;
        // Added to every script: the snapshot has to find the main menu after the message, and Esc
        // then ends the run.
        keys.insert(keys.end(), {"@snap menu", "Esc"});
        const RunResult res = r.run(keys, c.env);
        const std::string what = std::string(c.folder ? c.folder : "none") + " " + c.keys[0] + " " + c.out;
        // Fatal for the whole loop, so the cases after a crashed one are not tried. The label
        // carries folder, first key and message, since several cases share a folder.
        ASSERT_FALSE(res.signaled) << r.keyed.failed << res.err << what;
        EXPECT_EQ(res.exit_code, 0) << what;
        EXPECT_EQ(res.out, c.out) << what;
        EXPECT_TRUE(at_main_menu(r.snap("menu"))) << what;
        // None of these cases may change the index, not even the deletion confirmed on a full
        // disk. The next check makes sure that no WDTSAV.$$$ is left beside it.
        EXPECT_EQ(r.file("WDTSAV.CTL"), ctl) << what;
        EXPECT_FALSE(r.exists("WDTSAV.$$$")) << what;
        if (c.folder && std::string(c.folder) == "wdtdata") {
            EXPECT_TRUE(r.exists("WDTSAV.006")) << what;
        }
        if (c.folder && std::string(c.folder) == "damaged") {
            // A damaged schedule has to be refused before its layout is written, or the folder
            // would hold an oldvars.dat that belongs to no usable schedule.
            EXPECT_FALSE(r.exists("OLDVARS.DAT")) << what;
        }
        if (c.folder && std::string(c.folder) == "indexbad") {
            const Snapshot nine = r.snap("nine");
            // End stops at the ninth name, row 3 + 8 = 11, so the list follows the records in the
            // file and not the count of 12.
            EXPECT_EQ(snap_text(nine, 11, 2, 22), "\u25BA" + name20("Schedule 009") + "\u25C4");
            EXPECT_EQ(snap_text(nine, 12, 3, 20), std::string(20, ' '));
        }
    }
}

}  // namespace
