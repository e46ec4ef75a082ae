// The forms, menus, boxes and lists that read keys, run as a real program
// (formprobe) under the key-script harness: what the user sees (snapshots),
// what the caller gets back (the probe's output), the tones and the driver's
// command trace.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/console/mono.h"
#include "tests/support/machine.h"
#include "tests/support/snaps.h"

namespace {

// Reads a host file whole and in binary, so that panels and traces keep their bytes as they are. A
// file that cannot be opened gives an empty string and no failure here; a missing trace therefore
// shows up later, as commands that are not found.
std::string read_host(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Splits at '\n' alone, so a '\r' before it stays in the line. A newline at the very end adds no
// empty line, a last line without one is still taken, and an empty text gives an empty vector.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

// The command string of a trace line: up to the first ';' that ends the
// line or is followed by a blank (the arguments and the result follow).
std::string command_of(const std::string& line) {
    // Commands can be chained, so a ';' with another command right behind it does not end the
    // string. In `EX$,$;FM*,+a; "NAME" 9 @"ABC" -> 0` the first ';' is followed by F and passed
    // over; the second is followed by a blank, and the result is `EX$,$;FM*,+a;`.
    for (size_t i = 0; i < line.size(); ++i)
        if (line[i] == ';' && (i + 1 == line.size() || line[i + 1] == ' ')) return line.substr(0, i + 1);
    // A line with no ending ';' comes back whole, so commands() keeps one entry for each trace
    // line.
    return line;
}

// What one run of the probe left behind, filled by probe() and then only read by the tests. The
// machine is kept with it because some results, such as the error log, are read from its disk
// after the run.
struct Probe {
    Machine m;
    KeyRun run;
    RunResult result;
    std::map<std::string, std::string> out;      // the last value of each name
    // The output in its order, with repeated names kept. Tests that need more than the last value
    // of a name, such as those with two rounds or with row lines, go through this instead of
    // `out`.
    std::vector<std::string> outlines;
    std::vector<std::string> trace;              // the driver's trace lines

    // A missing snapshot is recorded as a failure but does not stop the test: the caller goes on
    // with a default Snapshot, so further mismatches after "no snapshot" follow from the first.
    // EXPECT is used because ASSERT cannot stand in a function that returns a value.
    Snapshot snap(const std::string& name) const {
        Snapshot s;
        EXPECT_TRUE(snap_read(run.snaps, name, &s)) << "no snapshot " << name;
        return s;
    }
    // The command strings of the trace, without results and arguments.
    std::vector<std::string> commands() const {
        std::vector<std::string> c;
        for (const std::string& l : trace) c.push_back(command_of(l));
        return c;
    }
    // Compares the full trace line, arguments and result included, unlike commands(). A count of 1
    // thus also says that the call had these arguments and returned this result.
    int count(const std::string& line) const { return static_cast<int>(std::count(trace.begin(), trace.end(), line)); }
    std::vector<std::pair<int, int>> tones() const { return run_tones(run.snaps); }
    // Counts the error beep alone, the tone 200 of length 2. The tone 500 of length 4 that the
    // yes/no box sounds is left out, so a test of that box can still expect an exact number of
    // beeps.
    int beeps() const {
        int n = 0;
        for (auto& t : tones())
            if (t == std::make_pair(200, 2)) ++n;
        return n;
    }
};

// probe() copies these from the source tree into the machine's C:\KVRPOST, the directory the probe
// runs in. A new test panel has to be added here before a dialogue can use it.
const char* const kPanels[] = {"tlist.pnl", "tgrid.pnl", "tform.pnl", "tmenu.pnl"};

// Runs the probe on a dialogue with options and a key script.
Probe probe(const std::string& what, const std::vector<std::string>& options, const std::string& script) {
    // The order matters: the machine must exist before panels are written to it, the key script
    // must be made before its environment is taken, and the trace and snapshots are read after the
    // program has ended. The exit code is not checked here, so a test may expect a fatal end.
    Probe p;
    p.m = machine_make();
    for (const char* panel : kPanels)
        machine_write(p.m, std::string("C:\\KVRPOST\\") + panel,
                      read_host(std::string(KVR_SOURCE_DIR) + "/common/forms/testpanels/" + panel));
    keyrun_make(p.m.root + "/run", script, &p.run);
    std::vector<std::string> env = p.run.env();
    env.push_back("KVR_QELTRACE=" + p.m.root + "/trace");
    std::vector<std::string> args = {what};
    args.insert(args.end(), options.begin(), options.end());
    p.result = machine_run(p.m, FORMPROBE, args, "C:\\KVRPOST", env, 60);
    p.outlines = lines_of(p.result.out);
    for (const std::string& l : p.outlines) {
        // Split at the first '=', so a value may hold further ones. A repeated name overwrites the
        // earlier value, and a line without '=' is found in `outlines` alone.
        size_t eq = l.find('=');
        if (eq != std::string::npos) p.out[l.substr(0, eq)] = l.substr(eq + 1);
    }
    p.trace = lines_of(read_host(p.m.root + "/trace"));
    // These two checks hold for each run: the key script met no failure of its own, and the
    // program was not ended by a signal. Both are recorded without stopping, so the Probe still
    // reaches the test.
    EXPECT_EQ(run_failed(p.run.snaps), "") << what;
    EXPECT_FALSE(p.result.signaled) << what << ": " << p.result.err;
    return p;
}

// The commands from the one after `from` (its first occurrence) up to the
// first `to` after it.
std::vector<std::string> between(const std::vector<std::string>& c, const std::string& from, const std::string& to) {
    // Neither end is part of the result. Without `from` it is empty; without `to` the search stops
    // at the end of the vector, so all the commands after `from` are given. The command-bar test
    // relies on the second case.
    auto a = std::find(c.begin(), c.end(), from);
    if (a == c.end()) return {};
    auto b = std::find(a + 1, c.end(), to);
    return std::vector<std::string>(a + 1, b);
}

// Key codes are compared as the decimal text the probe prints. In the scripts below 13 is Enter,
// 27 Esc, 315 F1, 324 F10, 337 PgDn and 369 Alt-F10.
std::string key(int code) { return std::to_string(code); }

// ---------------------------------------------------------------- the form

TEST(Form, SetUpSequenceFirstFieldAndLeaving) {
    // Pins the exact order of driver calls around a form, then the screen it leaves. The four EX
    // calls belong to the four fields on rows 5, 7, 9 and 11; only NAME is given text here, so
    // only the first is followed by FS$.
    Probe p = probe("form", {"name=ABC"}, "@snap start\nEsc\n");
    std::vector<std::string> c = p.commands();
    std::vector<std::string> setup = between(c, "R;", "FQ*;");
    std::vector<std::string> expected = {"R;PLD,$;", "M+v-c;", "GS$;", "GM*,-wuh;", "GH*,17;",
                                         "EX$,$;FM*,+a;", "FS$;",     // NAME holds text
                                         "EX$,$;FM*,+a;", "EX$,$;FM*,+a;", "EX$,$;FM*,+a;",
                                         "FS*,e;ECh;EM-i-r-x;", "GH*,113;", "FS*,h;ECh;EM-i-r-x;"};
    // "R;" of the probe, then the driver's start-up call.
    setup.erase(std::remove_if(setup.begin(), setup.end(), [](const std::string& s) { return s == "I;"; }),
                setup.end());
    // The whole sequence is compared, so an added, dropped or moved driver call fails here even
    // when the screen looks the same.
    EXPECT_EQ(setup, expected);
    EXPECT_EQ(p.count("EX$,$;FM*,+a; \"NAME\" 9 @\"ABC\" -> 0"), 1);

    Snapshot s = p.snap("start");
    EXPECT_EQ(snap_text(s, 5, 20, 3), "ABC");
    EXPECT_EQ(snap_attr(s, 5, 20), 113);   // the first field in the highlight
    EXPECT_EQ(s.cursor_row, 5);
    EXPECT_EQ(s.cursor_col, 20);
    EXPECT_FALSE(s.cursor_block);

    // Esc without a change: the text stays; then the leaving sequence.
    EXPECT_EQ(p.out["key"], key(27));
    EXPECT_EQ(p.out["name"], "ABC");
    // Searches backwards for the last GR*. base() of a reverse iterator points one past the
    // element found, hence the - 1. The size check must come before the lines below, which read
    // three entries beyond it.
    auto gr = std::find(c.rbegin(), c.rend(), "GR*;").base() - 1;
    ASSERT_GE(c.end() - gr, 4);
    EXPECT_EQ(*(gr + 1), "FV*,$;");
    EXPECT_EQ(*(gr + 2), "EM-i;");
    EXPECT_EQ(*(gr + 3), "BV0,$,0,79,$;");   // the top line written again
    EXPECT_EQ(c.back(), "M-c;");
    EXPECT_EQ(p.count("FV*,$; 23 -> 0"), 1);   // the group's normal attribute
}

// Follows the text through the field checks: "report" is turned into REPORT when Enter leaves the
// field, "x" is refused in TYPE, and the "d" typed next replaces it because the cursor was put
// back on the fault. F10 then ends with the last field just typed.
TEST(Form, TypingChecksAndFinishing) {
    Probe p = probe("form", {},
                    "\"report\"\nEnter\n"          // NAME, checked: REPORT
                    "\"x\"\nEnter\n@snap refused\n"  // TYPE refused
                    "\"d\"\nEnter\n"               // TYPE accepted: D
                    "\"12\"\nF10\n");
    EXPECT_EQ(p.out["key"], key(324));
    EXPECT_EQ(p.out["name"], "REPORT");
    EXPECT_EQ(p.out["type"], "D");
    EXPECT_EQ(p.out["amount"], "12");
    EXPECT_EQ(p.out["changed"], "0");   // the last check accepted
    Snapshot s = p.snap("refused");
    EXPECT_EQ(snap_row(s, 24), "Only B,D,R,A or Blank are valid");
    EXPECT_EQ(snap_attr(s, 24, 0), 4);
    // Rows 5, 7, 9 and 11 hold NAME, TYPE, AMOUNT and NOTE, with the text starting in column 20.
    // The cursor rows in the form tests all rest on this layout of the panel.
    EXPECT_EQ(s.cursor_row, 7);          // the cursor stays in TYPE, on the fault
    EXPECT_EQ(s.cursor_col, 20);
    EXPECT_TRUE(s.cursor_block);
    EXPECT_EQ(snap_text(s, 5, 20, 6), "REPORT");
    // A one-character field that holds a character is entered with mode r.
    EXPECT_GE(p.count("ECh;EM+r-x; -> 0"), 1);
}

// Three blanks count as empty for a required field. F10 is refused with the cursor put back at the
// start of NAME, and the value finally returned is "A", with none of the blanks behind it.
TEST(Form, ARequiredFieldOfBlanksStopsF10) {
    Probe p = probe("form", {"name=   "}, "F10\n@snap required\n\"a\"\nF10\n");
    Snapshot s = p.snap("required");
    EXPECT_EQ(snap_row(s, 24), "This field is required");
    // The message is 22 characters long; each of its cells must have the error attribute.
    for (int c = 0; c < 22; ++c) EXPECT_EQ(snap_attr(s, 24, c), 4);
    EXPECT_EQ(s.cursor_row, 5);
    EXPECT_EQ(s.cursor_col, 20);
    EXPECT_EQ(p.out["key"], key(324));
    EXPECT_EQ(p.out["name"], "A");
}

// Enter moves through rows 5, 7, 9, 11 and back to 5, so it does not finish this form from the
// last field; Esc is needed to end the run.
TEST(Form, EnterGoesOnInTableOrderAndFromTheLastToTheFirst) {
    Probe p = probe("form", {"name=N"},
                    "Enter\n@snap type\nEnter\nEnter\n@snap note\nEnter\n@snap first\nEsc\n");
    EXPECT_EQ(p.snap("type").cursor_row, 7);
    EXPECT_EQ(p.snap("note").cursor_row, 11);
    Snapshot s = p.snap("first");
    EXPECT_EQ(s.cursor_row, 5);
    EXPECT_EQ(snap_attr(s, 5, 20), 113);
    // 113 (0x71) is the highlight and 23 (0x17) the normal colour, so the field just left must
    // have been drawn back to normal.
    EXPECT_EQ(snap_attr(s, 11, 20), 23);
}

TEST(Form, ViewOnlyEditingKeysOnlyBeep) {
    Probe p = probe("form", {"name=ABC", "view=1"},
                    "\"x\"\nBackspace\nDel\nIns\nCtrl-End\nRight\nDown\n@snap moved\nF10\n");
    // One beep each for the letter, Backspace, Del, Ins and Ctrl-End. Right and Down must stay
    // silent, or the count would be higher.
    EXPECT_EQ(p.beeps(), 5);
    EXPECT_EQ(p.out["name"], "ABC");
    EXPECT_EQ(p.out["key"], key(324));
    EXPECT_EQ(p.snap("moved").cursor_row, 7);   // moves still work
}

// Right puts the cursor on B and Backspace takes out the A. Since Backspace does not set the
// changed flag, Esc leaves "BC" instead of emptying the field as it does after typing.
TEST(Form, BackspaceIsNoChangeForEsc) {
    Probe p = probe("form", {"name=ABC"}, "Right\nBackspace\nEsc\n");
    EXPECT_EQ(p.out["name"], "BC");
    EXPECT_EQ(p.out["changed"], "0");
}

TEST(Form, ACheckComparingWithTheTextAsItWasSeesBackspace) {
    // "A.BC" came from the program; Backspace leaves "A.B", which the name
    // check compares with what it was.
    Probe p = probe("form", {"name=A.BC"}, "Right*4\nBackspace\nEnter\n@snap checked\nEsc\n");
    // Right*4 stands behind the C of "A.BC", which Backspace removes. The refused text is "A.B",
    // and column 21 is the field's start at 20 plus the point's offset of 1.
    Snapshot s = p.snap("checked");
    EXPECT_EQ(snap_row(s, 24), "Invalid filename");
    EXPECT_EQ(s.cursor_row, 5);
    EXPECT_EQ(s.cursor_col, 21);   // on the point
}

// An exit key added by the caller is held to the same checks as F10: the first PgDn is refused
// because NAME is empty, and the second ends the form and is returned as 337.
TEST(Form, AnExitKeyFinishesAfterTheChecksOfF10) {
    Probe p = probe("form", {"exit=337"}, "PgDn\n@snap required\n\"a\"\nPgDn\n");
    EXPECT_EQ(snap_row(p.snap("required"), 24), "This field is required");
    EXPECT_EQ(p.out["key"], key(337));
    EXPECT_EQ(p.out["name"], "A");
}

// Typing before Esc decides the outcome, so the second probe presses Esc alone and must get OLD
// back. In the first probe each round takes one Esc, and the emptied field is not filled with OLD
// again for round two.
TEST(Form, EscAfterTypingEmptiesTheField) {
    Probe p = probe("form", {"name=OLD", "rounds=2"}, "\"x\"\nEsc\nEsc\n");
    // First round: typed over, then Esc empties the field; the second round
    // (the form set up already) changes nothing and keeps it.
    std::vector<std::string> names;
    // `out` would hold just the second round's value, so both are gathered from the lines that
    // begin with "name="; 5 is the length of that prefix.
    for (const std::string& l : p.outlines)
        if (l.rfind("name=", 0) == 0) names.push_back(l.substr(5));
    EXPECT_EQ(names, (std::vector<std::string>{"", ""}));
    Probe q = probe("form", {"name=OLD"}, "Esc\n");
    EXPECT_EQ(q.out["name"], "OLD");
}

// The Ins mark and the caller's text share the end of the top line. SCHED1 fills columns 72 to 77;
// while inserting, columns 70 to 74 are blank and "Ins" stands in 75 to 77, and switching back
// must restore SCHED1.
TEST(Form, InsShowsOnTheTopLine) {
    Probe p = probe("form", {"name=AB", "top=SCHED1"},
                    "@snap top\nIns\n\"x\"\n@snap ins\nIns\n@snap off\nEsc\n");
    Snapshot top = p.snap("top");
    EXPECT_EQ(snap_text(top, 0, 72, 6), "SCHED1");
    Snapshot ins = p.snap("ins");
    EXPECT_EQ(snap_text(ins, 0, 75, 3), "Ins");
    EXPECT_EQ(snap_attr(ins, 0, 75), 7);
    EXPECT_EQ(snap_text(ins, 0, 70, 5), "     ");
    EXPECT_EQ(snap_text(ins, 5, 20, 3), "xAB");   // inserted, not typed over
    EXPECT_EQ(snap_text(p.snap("off"), 0, 72, 6), "SCHED1");
}

TEST(Form, MoveOptions) {
    struct Case {
        const char* move;
        const char* keys;
        int beeps;
        int row;   // the cursor's row afterwards
    };
    // The beeps are those of the whole run, so the closing Esc must be silent. Row 5 with beeps
    // means the key was refused; row 7 or 9 means the cursor went on by one or two fields.
    const Case cases[] = {
        {"r", "Down\nUp\n", 2, 5},       // Up and Down refused
        {"m", "Down\n", 0, 7},
        {"c", "Tab\nShift-Tab\n", 2, 5},   // Tab refused
        {"c", "Left\n", 1, 5},           // Left at the start does not leave the field
        {"m", "Tab\nTab\n", 0, 9},
        {"m", "Right\nRight\n", 0, 5},   // Right stretches the text by blanks
    };
    for (const Case& c : cases) {
        Probe p = probe("form", {"name=AB", std::string("move=") + c.move},
                        std::string(c.keys) + "@snap after\nEsc\n");
        EXPECT_EQ(p.beeps(), c.beeps) << c.move << " " << c.keys;
        EXPECT_EQ(p.snap("after").cursor_row, c.row) << c.move << " " << c.keys;
    }
}

// Eight Rights from the first character go past the eighth and are still in NAME; the ninth has no
// room to stretch the text and moves to TYPE on row 7.
TEST(Form, RightAtTheEndOfAFullFieldGoesToTheNextField) {
    Probe p = probe("form", {"name=ABCDEFGH"}, "End\nHome\nRight*8\n@snap end\nRight\n@snap next\nEsc\n");
    EXPECT_EQ(p.snap("end").cursor_row, 5);
    EXPECT_EQ(p.snap("next").cursor_row, 7);
    EXPECT_EQ(p.out["name"], "ABCDEFGH");   // never overwritten by the stretching blank
}

TEST(Form, AltF10AsksAndOnlyAYesEnds) {
    Probe p = probe("form", {"name=AB"}, "Alt-F10\n@snap ask\n\"n\"\nEnter\nAlt-F10\n\"y\"\nEnter\n");
    Snapshot ask = p.snap("ask");
    EXPECT_EQ(snap_text(ask, 24, 0, 8), "Alt_F10:");
    EXPECT_EQ(p.out["key"], key(369));
    // The box is loaded once for each Alt-F10. The count of 2 shows that the "n" led back to the
    // form, which then asked afresh.
    EXPECT_EQ(p.count("PLMP;PSpbrnoyes; def:PBRNOYES -> 0"), 2);
}

// ---------------------------------------------------------------- the command-bar menu

TEST(CommandMenu, SetUpArrowsAndChoice) {
    Probe p = probe("cmenu", {}, "@snap start\nRight\nRight\n@snap moved\nEnter\n");
    std::vector<std::string> c = p.commands();
    // The beep command serves as an end mark that does not occur, so between() gives all that
    // follows "R;". The first four entries are compared after the driver's start-up call "I;" is
    // taken out, and the size check guards that slice.
    std::vector<std::string> setup = between(c, "R;", "T200,2;");   // no beep in this run: up to the end
    ASSERT_GE(setup.size(), 4u);
    setup.erase(std::remove(setup.begin(), setup.end(), "I;"), setup.end());
    EXPECT_EQ(std::vector<std::string>(setup.begin(), setup.begin() + 4),
              (std::vector<std::string>{"M-c;", "R;PLD,$;", "GS$;GM*,+aw-uh;", "FS*,h;"}));
    EXPECT_EQ(snap_attr(p.snap("start"), 2, 2), 112);
    Snapshot moved = p.snap("moved");
    // The third choice, DELETE, starts in column 19. The first must have gone from the bar's 112
    // back to 7, so that one bar is left on the screen.
    EXPECT_EQ(snap_attr(moved, 2, 19), 112);
    EXPECT_EQ(snap_attr(moved, 2, 2), 7);
    EXPECT_EQ(p.out["choice"], "DELETE");
    EXPECT_EQ(p.out["key"], key(13));
}

TEST(CommandMenu, StartFieldLettersEscAndExitKeys) {
    struct Case {
        std::vector<std::string> options;
        const char* keys;
        const char* choice;
        int key;
        int beeps;
    };
    // The cases rest on the order of the choices in the panel: ENTER is first, MODIFY and DELETE
    // follow it to the right, and DATES is last. That is why Left from ENTER wraps to DATES and a
    // second "d" goes on from DELETE to DATES.
    const Case cases[] = {
        {{"start=VIEW"}, "Enter\n", "VIEW", 13, 0},
        {{"start=NOPE"}, "F10\n", "ENTER", 324, 0},          // a start field that is not there
        {{}, "\"d\"\nEnter\n", "DELETE", 13, 0},
        {{}, "\"d\"\n\"d\"\nEnter\n", "DATES", 13, 0},       // the next one with that letter
        {{}, "\"x\"\nEnter\n", "ENTER", 13, 1},              // no such choice: beep, no move
        {{}, "Esc\n", "none", 27, 0},                        // the choice is not filled
        {{}, "End\nF10\n", "DATES", 324, 0},
        {{}, "Home\nEnter\n", "ENTER", 13, 1},               // Home on the first field beeps
        {{"move=r"}, "Up\nDown\nEnter\n", "ENTER", 13, 2},
        {{"move=c"}, "Right\nTab\nEnter\n", "ENTER", 13, 2},
        {{"exit=315"}, "Right\nF1\n", "MODIFY", 315, 0},
        {{}, "Left\nEnter\n", "DATES", 13, 0},               // the menu's mode W wraps
    };
    for (const Case& c : cases) {
        Probe p = probe("cmenu", c.options, c.keys);
        EXPECT_EQ(p.out["choice"], c.choice) << c.keys;
        EXPECT_EQ(p.out["key"], key(c.key)) << c.keys;
        EXPECT_EQ(p.beeps(), c.beeps) << c.keys;
    }
}

// ---------------------------------------------------------------- the pick-list menu

TEST(PickMenu, EndOnOneItemMoreThanRows) {
    // The list shows five rows, 5 to 9, so six items are the smallest list that must scroll. End
    // has to fill the window with Items 02 to 06 instead of starting a page that holds Item 06
    // alone.
    Probe p = probe("pqmenu", {"n=6"}, "@snap start\nEnd\n@snap end\nEnter\n");
    Snapshot start = p.snap("start");
    EXPECT_EQ(snap_text(start, 5, 10, 7), "Item 01");
    EXPECT_EQ(snap_attr(start, 5, 10), 113);
    EXPECT_EQ(snap_text(start, 11, 10, 8), "More ...");
    Snapshot end = p.snap("end");
    EXPECT_EQ(snap_text(end, 5, 10, 7), "Item 02");
    EXPECT_EQ(snap_text(end, 9, 10, 7), "Item 06");
    EXPECT_EQ(snap_attr(end, 9, 10), 113);
    EXPECT_EQ(snap_attr(end, 5, 10), 23);
    EXPECT_EQ(snap_text(end, 11, 10, 8), "        ");   // "More ..." cleared
    // The two blanks belong to the item's text; the choice is copied with them.
    EXPECT_EQ(p.out["choice"], "Item 06  ");
}

TEST(PickMenu, EdgesBeepWithTheirMessages) {
    struct Case {
        const char* keys;
        const char* message;
    };
    // The last key of each script is the one refused, and exactly one beep proves that those
    // before it moved. With 12 items PgDn leads from 01 to 05 and then to the last page, so the
    // third finds nowhere to go.
    const Case cases[] = {
        {"Up\n", "At top of list."},
        {"Home\n", "At top of list."},
        {"PgUp\n", "First page of list."},
        {"End\nDown\n", "At bottom of list."},
        {"End\nEnd\n", "At bottom of list."},
        {"PgDn\nPgDn\nPgDn\n", "Last page of list."},
    };
    for (const Case& c : cases) {
        Probe p = probe("pqmenu", {"n=12"}, std::string(c.keys) + "@snap edge\nEsc\n");
        Snapshot s = p.snap("edge");
        EXPECT_EQ(snap_row(s, 24), c.message) << c.keys;
        EXPECT_EQ(snap_attr(s, 24, 0), 7) << c.keys;
        EXPECT_EQ(p.beeps(), 1) << c.keys;
    }
}

TEST(PickMenu, ScrollingAndPaging) {
    // Four Downs reach row 9 and the fifth scrolls by one, leaving Items 02 to 06. Later PgDn
    // takes the top from Item 01 to Item 05, keeping one item of the old page in view, and the bar
    // stays on row 7, which turns Item 03 into Item 07.
    Probe p = probe("pqmenu", {"n=12"}, "Down*5\n@snap scrolled\nHome\nDown*2\nPgDn\n@snap paged\nEnter\n");
    Snapshot s = p.snap("scrolled");
    EXPECT_EQ(snap_text(s, 5, 10, 7), "Item 02");
    EXPECT_EQ(snap_text(s, 9, 10, 7), "Item 06");
    EXPECT_EQ(snap_attr(s, 9, 10), 113);
    // A single-line scroll goes through one FX call with the new item, not through a redraw of the
    // list.
    EXPECT_EQ(p.count("FX$,U; \"ITEM\" @\"Item 06  \" -> 0"), 1);
    Snapshot paged = p.snap("paged");
    EXPECT_EQ(snap_text(paged, 5, 10, 7), "Item 05");
    EXPECT_EQ(snap_text(paged, 9, 10, 7), "Item 09");
    EXPECT_EQ(snap_attr(paged, 7, 10), 113);
    EXPECT_EQ(p.out["choice"], "Item 07  ");
    EXPECT_EQ(p.out["key"], key(13));
}

TEST(PickMenu, KeysOfTheExitTableEndAtOnce) {
    Probe p = probe("pqmenu", {"n=12", "exit=337"}, "Down\nPgDn\n");
    EXPECT_EQ(p.out["choice"], "Item 02  ");
    EXPECT_EQ(p.out["key"], key(337));
    // Item 06 is not on the first page, so a write of it in the trace would betray that PgDn had
    // turned the page before ending the menu.
    EXPECT_EQ(p.count("EX*; @\"Item 06  \" -> 0"), 0);   // no page move
}

TEST(PickMenu, LettersFindAndTheInitialText) {
    Probe p = probe("pqmenu", {"cities=1"}, "\"d\"\n\"d\"\n\"z\"\nLeft\nEnter\n");
    EXPECT_EQ(p.out["choice"], "Denver");
    EXPECT_EQ(p.beeps(), 2);   // z not found, Left refused
    Probe q = probe("pqmenu", {"cities=1", "initial=Houston"}, "@snap start\nEnter\n");
    // The initial text is brought to the top row of the window, with the bar on it, so Enter at
    // once takes it.
    EXPECT_EQ(snap_text(q.snap("start"), 5, 10, 7), "Houston");
    EXPECT_EQ(q.out["choice"], "Houston");
    Probe e = probe("pqmenu", {"cities=1"}, "Down\nEsc\n");
    EXPECT_EQ(e.out["choice"], "none");
    EXPECT_EQ(e.out["key"], key(27));
}

// ---------------------------------------------------------------- the toggle pick list

TEST(Toggle, SpaceMarksAndTheRowsTakeTheirColours) {
    // The high digit of the attribute shows the bar (7) or its absence (1), and an E as the low
    // digit shows a mark. Space turns the mark over and moves down in both directions, so Up is
    // needed to get back to Item 02 and unmark it.
    Probe p = probe("toggle", {"n=12", "message=Pick the items"},
                    "@snap start\nSpace\n@snap one\nSpace\nUp\n@snap back\nSpace\n@snap unmarked\nEnter\n");
    Snapshot start = p.snap("start");
    EXPECT_EQ(snap_text(start, 2, 10, 14), "Pick the items");
    EXPECT_EQ(snap_attr(start, 5, 10), 0x71);   // current, not marked
    EXPECT_EQ(snap_attr(start, 6, 10), 0x17);
    Snapshot one = p.snap("one");
    EXPECT_EQ(snap_attr(one, 5, 10), 0x1E);     // marked
    EXPECT_EQ(snap_attr(one, 6, 10), 0x71);     // the cursor moved down
    Snapshot back = p.snap("back");
    EXPECT_EQ(snap_attr(back, 5, 10), 0x1E);
    EXPECT_EQ(snap_attr(back, 6, 10), 0x7E);    // current and marked
    Snapshot unmarked = p.snap("unmarked");
    EXPECT_EQ(snap_attr(unmarked, 6, 10), 0x17);
    EXPECT_EQ(snap_attr(unmarked, 7, 10), 0x71);
    EXPECT_EQ(p.out["marked"], "Item 01;");
    // The buffer gets the item under the cursor at the end, marked or not; the marks are reported
    // apart from it.
    EXPECT_EQ(p.out["buffer"], "Item 03  ");
    EXPECT_EQ(p.out["key"], key(13));
}

TEST(Toggle, EdgesRefusalsAndEndings) {
    struct Case {
        std::vector<std::string> options;
        const char* keys;
        const char* marked;
        const char* buffer;
        int key;
        int beeps;
        const char* message;   // row 24 at the snapshot
    };
    // Where the cursor ends on a marked item, its buffer text has a 't' in the last place; the
    // unmarked ones end in a blank. After Esc or with no buffer lent the probe prints "none".
    const Case cases[] = {
        // Space on the last item: marked, the cursor stays, no message.
        {{"n=3"}, "End\nSpace\n@snap s\nF10\n", "Item 03;", "Item 03 t", 324, 0, ""},
        // The check refuses: no mark, no move.
        {{"n=5", "check=1"}, "Down\nDown\nSpace\n@snap s\nEnter\n", "", "Item 03  ", 13, 0,
         "Item 03 cannot be taken"},
        {{"n=5", "nobuf=1"}, "Space\nEnter\n", "Item 01;", "none", 13, 0, ""},
        {{"n=12", "exit=337"}, "Space\nPgDn\n", "Item 01;", "Item 02  ", 337, 0, ""},
        {{"n=5"}, "Left\nRight\nEsc\n", "", "none", 27, 2, ""},
        {{"n=5"}, "Up\n@snap s\nEsc\n", "", "none", 27, 1, "At top of list."},
        {{"n=12"}, "PgDn\nPgDn\nPgDn\n@snap s\nEsc\n", "", "none", 27, 1, "Last page of list."},
    };
    for (const Case& c : cases) {
        Probe p = probe("toggle", c.options, c.keys);
        EXPECT_EQ(p.out["marked"], c.marked) << c.keys;
        EXPECT_EQ(p.out["buffer"], c.buffer) << c.keys;
        EXPECT_EQ(p.out["key"], key(c.key)) << c.keys;
        EXPECT_EQ(p.beeps(), c.beeps) << c.keys;
        // The message is compared only for scripts that take the snapshot "s"; asking for it in
        // the others would record a failure.
        if (std::string(c.keys).find("@snap s") != std::string::npos) {
            EXPECT_EQ(snap_row(p.snap("s"), 24), c.message) << c.keys;
        }
    }
}

TEST(Toggle, TheCursorOfARefusedMarkStays) {
    Probe p = probe("toggle", {"n=5", "check=1"}, "Down\nDown\nSpace\nSpace\nSpace\nEnter\n");
    // Item 03 refused twice, the cursor never left it.
    EXPECT_EQ(p.out["buffer"], "Item 03  ");
    EXPECT_EQ(p.out["marked"], "");
}

// ---------------------------------------------------------------- the boxes

TEST(YesNoBox, AnswersAndTheRestoredScreen) {
    struct Case {
        const char* keys;
        int result;
    };
    // YES is the starting answer and gives 1. Esc and a confirmed exit give 1 as well, so a caller
    // that must tell them apart cannot do it from the result alone; the key word checked in the
    // next test holds the difference.
    const Case cases[] = {
        {"Enter\n", 1}, {"Right\nEnter\n", 0}, {"\"n\"\nF10\n", 0}, {"\"n\"\n\"y\"\nEnter\n", 1},
        {"Esc\n", 1},   {"Alt-F10\nEnter\nRight\nEnter\n", 0},   // the exit not confirmed: the box stays
        {"Alt-F10\n\"y\"\nEnter\n", 1},
    };
    for (const Case& c : cases) {
        // The Spaces around the case's keys step the probe past its waits before and after the
        // box, so that the screen can be taken without it. Both text and attributes must match,
        // which proves that the box put back what it covered.
        Probe p = probe("yn", {"message=Delete this schedule?"},
                        std::string("@snap before\nSpace\n@snap box\n") + c.keys + "@snap after\nSpace\n");
        EXPECT_EQ(p.out["result"], std::to_string(c.result)) << c.keys;
        Snapshot box = p.snap("box");
        EXPECT_EQ(snap_text(box, 21, 2, 21), "Delete this schedule?");
        EXPECT_EQ(snap_attr(box, 22, 62), 113);   // YES first
        Snapshot before = p.snap("before"), after = p.snap("after");
        EXPECT_EQ(after.rows, before.rows) << c.keys;
        EXPECT_EQ(after.attrs, before.attrs) << c.keys;
        std::vector<std::pair<int, int>> tones = p.tones();
        ASSERT_FALSE(tones.empty());
        // The box announces itself with its own tone before any key is read, so this one comes
        // first even in runs that beep later.
        EXPECT_EQ(tones.front(), std::make_pair(500, 4));
    }
}

TEST(YesNoBox, TheKeyIsLeftInTheProgramsKeyWord) {
    Probe p = probe("yn", {}, "Space\n\"q\"\nEsc\nSpace\n");
    EXPECT_EQ(p.out["lastkey"], key(27));
    EXPECT_EQ(p.beeps(), 1);   // q
}

TEST(ConfirmBox, DeleteAndExitQuestions) {
    struct Case {
        int mode;
        const char* keys;
        int answer;
        int beeps;
    };
    // Mode 0 asks about deleting, mode 1 about leaving. The answer is 0 for no, 1 for yes to the
    // question asked, and 2 when the exit is confirmed from inside the delete question, which a
    // caller must treat apart from a yes to deleting. In the exit question itself Alt-F10 is
    // refused.
    const Case cases[] = {
        {0, "Enter\n", 0, 0},                              // the cursor starts on "no"
        {0, "\"y\"\nEnter\n", 1, 0},
        {0, "Right\nF10\n", 1, 0},
        {0, "\"y\"\n\"n\"\nEnter\n", 0, 0},
        {0, "\"y\"\nEsc\n", 0, 0},
        {1, "\"y\"\nEnter\n", 1, 0},
        {1, "Alt-F10\nEnter\n", 0, 1},                      // only a beep
        {0, "Alt-F10\n\"y\"\nEnter\n", 2, 0},               // exit confirmed from the delete box
        {0, "\"x\"\nEnter\n", 0, 1},
    };
    for (const Case& c : cases) {
        Probe p = probe("brnoyes", {"mode=" + std::to_string(c.mode)},
                        std::string("@snap before\nSpace\n@snap box\n") + c.keys + "@snap after\nSpace\n");
        EXPECT_EQ(p.out["result"], "0") << c.keys;
        EXPECT_EQ(p.out["answer"], std::to_string(c.answer)) << c.mode << " " << c.keys;
        EXPECT_EQ(p.beeps(), c.beeps) << c.keys;
        Snapshot box = p.snap("box");
        EXPECT_EQ(snap_text(box, 24, 0, 8), c.mode == 0 ? "Delete: " : "Alt_F10:");
        // Column 24 is "no", field 0, and column 28 the other answer. The snapshot precedes the
        // case's keys, so this is the state in which a lone Enter deletes nothing.
        EXPECT_EQ(snap_attr(box, 24, 24), 64);   // the highlight on field 0
        EXPECT_EQ(snap_attr(box, 24, 28), 4);
        Snapshot before = p.snap("before"), after = p.snap("after");
        EXPECT_EQ(after.rows, before.rows) << c.keys;
        EXPECT_EQ(after.attrs, before.attrs) << c.keys;
    }
}

// The "y" had moved the bar to yes before Alt-F10. When the question returns the bar must be on
// "no" again, so that the Enter meant for the exit question, pressed once more, cannot delete.
TEST(ConfirmBox, TheDeleteQuestionComesBackAfterANoToTheExit) {
    Probe p = probe("brnoyes", {"mode=0"},
                    "Space\n\"y\"\nAlt-F10\n@snap exit\nEnter\n@snap again\nEnter\nSpace\n");
    EXPECT_EQ(snap_text(p.snap("exit"), 24, 0, 8), "Alt_F10:");
    Snapshot again = p.snap("again");
    EXPECT_EQ(snap_text(again, 24, 0, 8), "Delete: ");
    EXPECT_EQ(snap_attr(again, 24, 24), 64);   // the cursor on field 0 again
    EXPECT_EQ(p.out["answer"], "0");
}

// ---------------------------------------------------------------- the queue form

std::vector<std::string> rows_of(const Probe& p) {
    // Takes the record lines of the output in list order and keeps what follows the first '='. A
    // record reads as name|code|amount, for example "Rec 01|B|1"; an empty column leaves its
    // separators in place.
    std::vector<std::string> r;
    for (const std::string& l : p.outlines)
        if (l.rfind("row", 0) == 0) r.push_back(l.substr(l.find('=') + 1));
    return r;
}

// The name column is required, yet a list holding nothing but the untouched blank record may be
// finished with F10. The caller then gets one record with three empty columns, not an empty list.
TEST(QueueForm, AnEmptyListStartsWithOneBlankRecordThatPasses) {
    Probe p = probe("qform", {"n=0", "tmpl=0"}, "@snap start\nF10\n");
    Snapshot s = p.snap("start");
    EXPECT_EQ(s.cursor_row, 5);
    EXPECT_EQ(s.cursor_col, 10);
    EXPECT_EQ(p.out["key"], key(324));
    EXPECT_EQ(rows_of(p), (std::vector<std::string>{"||"}));
}

TEST(QueueForm, TypingWritesIntoTheRecord) {
    Probe p = probe("qform", {"n=3"}, "\"X\"\nTab\n\"d\"\nTab\nEnd\nDown\n@snap s\nF10\n");
    // The X replaces the R, since typing overwrites, and the code's check turns "d" into D. Both
    // must be in the caller's record itself, not just on the screen.
    EXPECT_EQ(rows_of(p)[0], "Xec 01|D|1");
    EXPECT_EQ(p.out["current"], "Rec 03");
}

TEST(QueueForm, DownOnTheLastRecord) {
    // The second Down leaves the last record and appends one made from the template, which
    // supplies the code D and leaves the amount empty. With add=0 the same key beeps, shows the
    // end of the list and adds nothing.
    Probe grow = probe("qform", {"n=2"}, "Down\nDown\n@snap s\n\"New\"\nF10\n");
    EXPECT_EQ(rows_of(grow), (std::vector<std::string>{"Rec 01|B|1", "Rec 02|B|2", "New|D|"}));
    Snapshot s = grow.snap("s");
    EXPECT_EQ(s.cursor_row, 7);
    EXPECT_EQ(snap_text(s, 7, 20, 1), "D");   // the template's code
    Probe fixed = probe("qform", {"n=2", "add=0"}, "Down\nDown\n@snap s\nF10\n");
    EXPECT_EQ(snap_row(fixed.snap("s"), 24), "At bottom of list.");
    EXPECT_EQ(fixed.beeps(), 1);
    EXPECT_EQ(rows_of(fixed).size(), 2u);
}

TEST(QueueForm, EnterInTheLastCellAppends) {
    Probe p = probe("qform", {"n=2"}, "Down\nTab\nTab\n@snap last\nEnter\n@snap new\n\"Z9\"\nF10\n");
    // Columns 10, 20 and 23 are the name, code and amount. Enter in the last of them on the last
    // record starts a new one and returns to column 10.
    EXPECT_EQ(p.snap("last").cursor_col, 23);
    Snapshot s = p.snap("new");
    EXPECT_EQ(s.cursor_row, 7);
    EXPECT_EQ(s.cursor_col, 10);
    EXPECT_EQ(rows_of(p).back(), "Z9|D|");
}

TEST(QueueForm, F10FindsTheFirstEmptyRequiredColumn) {
    // F10 checks the records in the list, not just the current one: the cursor is still on record
    // 1 when record 5 is found to lack its name. The form must then bring that record to the top
    // row and wait there.
    Probe p = probe("qform", {"n=7", "blank=5"}, "F10\n@snap required\n\"Five\"\nF10\n");
    Snapshot s = p.snap("required");
    EXPECT_EQ(snap_row(s, 24), "This field is required");
    EXPECT_EQ(snap_attr(s, 24, 0), 4);
    // The name is blank, so the amount, which equals the record's number, tells which record is on
    // this row.
    EXPECT_EQ(snap_text(s, 5, 23, 1), "5");   // record 5 on the top row
    EXPECT_EQ(snap_text(s, 6, 10, 6), "Rec 06");
    EXPECT_EQ(s.cursor_row, 5);
    EXPECT_EQ(s.cursor_col, 10);
    EXPECT_EQ(rows_of(p)[4], "Five|B|5");
    EXPECT_EQ(p.out["key"], key(324));
}

// Esc does not run into the message for a required column as F10 does. The amount being typed is
// emptied, and record 2, which has no name, is removed from the caller's list.
TEST(QueueForm, EscClearsTheTypedFieldAndDropsIncompleteRecords) {
    Probe p = probe("qform", {"n=3", "blank=2"}, "Tab\nTab\n\"77\"\nEsc\n");
    EXPECT_EQ(rows_of(p), (std::vector<std::string>{"Rec 01|B|", "Rec 03|B|3"}));
    EXPECT_EQ(p.out["key"], key(27));
}

TEST(QueueForm, InsertAndDelete) {
    // The new record goes in behind the current one, with the template's code, and Rec 03 moves
    // down from row 7 to row 8. The cursor starts in the name column although Alt-I was pressed in
    // the code column.
    Probe ins = probe("qform", {"n=3"}, "Down\nTab\nAlt-I\n@snap s\n\"Ins\"\nF10\n");
    EXPECT_EQ(rows_of(ins), (std::vector<std::string>{"Rec 01|B|1", "Rec 02|B|2", "Ins|D|", "Rec 03|B|3"}));
    Snapshot s = ins.snap("s");
    EXPECT_EQ(s.cursor_row, 7);
    EXPECT_EQ(s.cursor_col, 10);   // the new record's first column
    EXPECT_EQ(snap_text(s, 8, 10, 6), "Rec 03");

    Probe del = probe("qform", {"n=3"}, "Down\nAlt-D\n@snap s\nF10\n");
    EXPECT_EQ(rows_of(del), (std::vector<std::string>{"Rec 01|B|1", "Rec 03|B|3"}));
    EXPECT_EQ(del.out["deletes"], "1");
    EXPECT_EQ(snap_text(del.snap("s"), 6, 10, 6), "Rec 03");

    Probe none = probe("qform", {"n=0"}, "Alt-D\nAlt-D\n@snap s\nEsc\n");
    Snapshot n = none.snap("s");
    EXPECT_EQ(snap_row(n, 24), "No records to delete - press any key to continue");
    EXPECT_EQ(snap_attr(n, 24, 0), 4);

    // add=0 locks the number of records both ways: inserting and deleting are each refused with a
    // beep.
    Probe fixed = probe("qform", {"n=2", "add=0"}, "Alt-I\nAlt-D\nF10\n");
    EXPECT_EQ(fixed.beeps(), 2);
    EXPECT_EQ(rows_of(fixed).size(), 2u);
}

TEST(QueueForm, ViewOnlyEditingKeysBeepMovesAndF10Work) {
    Probe p = probe("qform", {"n=3", "view=1"},
                    "\"x\"\nBackspace\nDel\nCtrl-End\nIns\nAlt-I\nAlt-D\nDown\n@snap s\nF10\n");
    // One beep for each of the seven editing keys, Alt-I and Alt-D among them; Down and F10 add
    // none.
    EXPECT_EQ(p.beeps(), 7);
    EXPECT_EQ(p.snap("s").cursor_row, 6);
    EXPECT_EQ(rows_of(p), (std::vector<std::string>{"Rec 01|B|1", "Rec 02|B|2", "Rec 03|B|3"}));
    EXPECT_EQ(p.out["key"], key(324));
}

TEST(QueueForm, ChecksRefuseOrPlaceTheCursor) {
    // AMT refuses a letter: the cursor stays, no move hook.
    Probe r = probe("qform", {"n=2"}, "Tab\nTab\n\"a\"\nTab\n@snap s\nDel\nF10\n");
    Snapshot s = r.snap("s");
    EXPECT_EQ(snap_row(s, 24), "Only Numbers are valid");
    EXPECT_EQ(s.cursor_col, 23);
    EXPECT_EQ(s.cursor_row, 5);
    // COD "Z": the check puts the cursor on AMT itself and the move hook still runs.
    Probe z = probe("qform", {"n=2"}, "Tab\n\"Z\"\nTab\n@snap s\nF10\n");
    Snapshot zs = z.snap("s");
    EXPECT_EQ(zs.cursor_col, 23);
    EXPECT_EQ(zs.cursor_row, 5);
    // The two Tabs, out of the name and out of the code, each count as a move, although the check
    // itself placed the cursor the second time.
    EXPECT_EQ(z.out["moves"], "2");
    // The refused-looking "Z" does not remain in the record: the code is B again when the form
    // ends.
    EXPECT_EQ(rows_of(z)[0], "Rec 01|B|1");
    EXPECT_EQ(z.out["entries"], "1");
}

TEST(QueueForm, PagingAndTheMoreMarker) {
    Probe p = probe("qform", {"n=12"}, "@snap start\nPgDn\n@snap paged\nEnd\n@snap end\nEsc\n");
    // Twelve records do not fit on rows 5 to 9, so the marker shows. PgDn keeps record 5 as the
    // overlap between pages, and End puts record 12 on the bottom row, where the marker must be
    // wiped.
    EXPECT_EQ(snap_text(p.snap("start"), 11, 10, 8), "More ...");
    Snapshot paged = p.snap("paged");
    EXPECT_EQ(snap_text(paged, 5, 10, 6), "Rec 05");
    Snapshot end = p.snap("end");
    EXPECT_EQ(snap_text(end, 9, 10, 6), "Rec 12");
    EXPECT_EQ(snap_text(end, 11, 10, 8), "        ");
}

// ---------------------------------------------------------------- the More marker

TEST(MoreMarker, APanelWithoutItEndsTheProgram) {
    Probe p = probe("nomore", {"n=3"}, "Enter\n");
    // The program ends by itself with its fatal exit code, which probe() lets through because no
    // signal is involved.
    EXPECT_EQ(p.result.exit_code, 99);
    // count() is used because reading through [] would create the name with an empty value. The
    // line is absent when the call did not return to the probe.
    EXPECT_EQ(p.out.count("survived"), 0u);
    std::string log = machine_read(p.m, "C:\\kvr_elog.$$$");
    EXPECT_EQ(log, "More group/field not defined on screen. Rc = \r\nnmore() 0.01 0 2");
}

// ---------------------------------------------------------------- in monochrome

// KVR_VIDEO=mono: the terminal shows each cell's attribute in the monochrome
// forms. The bar of the lists and menus must stand out from the other rows,
// and every shown row must be visible.
std::string mono_form(const Snapshot& s, int row, int col) {
    // Reduces an attribute to letters in the fixed order h, r, u, i. An empty string means plain
    // and visible text, so expecting "" also proves that the cell is not hidden; "ri" is reverse
    // and intense.
    MonoLook l = mono_look(static_cast<uint8_t>(snap_attr(s, row, col)));
    return std::string(l.hidden ? "h" : "") + (l.reverse ? "r" : "") + (l.underline ? "u" : "") +
           (l.intense ? "i" : "");
}

TEST(Mono, ListsAndMenusShowTheirBar) {
    Probe list = probe("pqmenu", {"n=6"}, "@snap start\nDown\nDown\n@snap moved\nEnter\n");
    for (const char* name : {"start", "moved"}) {
        Snapshot s = list.snap(name);
        // Two Downs in a list of six move the bar from row 5 to row 7 without scrolling, so the
        // other four rows must be plain in both snapshots.
        int bar = std::string(name) == "start" ? 5 : 7;
        for (int row = 5; row <= 9; row++) {
            std::string f = mono_form(s, row, 10);
            if (row == bar) EXPECT_EQ(f, "r") << name << " row " << row;
            else EXPECT_EQ(f, "") << name << " row " << row;
        }
    }
    Probe menu = probe("cmenu", {}, "@snap start\nRight\nRight\n@snap moved\nEnter\n");
    EXPECT_EQ(mono_form(menu.snap("start"), 2, 2), "r");
    EXPECT_EQ(mono_form(menu.snap("moved"), 2, 2), "");
    EXPECT_EQ(mono_form(menu.snap("moved"), 2, 19), "r");
    // The toggle list's four colours: unmarked, marked, current, current and marked.
    Probe toggle = probe("toggle", {"n=12"}, "@snap start\nSpace\nSpace\nUp\n@snap back\nEnter\n");
    // Two Spaces mark Items 01 and 02 and Up returns to the second. Row 5 is then marked only, row
    // 6 marked and current, and row 7 neither, so the states stay distinct without colour.
    Snapshot start = toggle.snap("start"), back = toggle.snap("back");
    EXPECT_EQ(mono_form(start, 5, 10), "r");
    EXPECT_EQ(mono_form(start, 6, 10), "");
    EXPECT_EQ(mono_form(back, 5, 10), "i");
    EXPECT_EQ(mono_form(back, 6, 10), "ri");
    EXPECT_EQ(mono_form(back, 7, 10), "");
}

}  // namespace
