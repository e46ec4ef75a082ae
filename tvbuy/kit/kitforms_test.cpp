// Headless runs of the kit's forms, choice fields, menus and scroll areas.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/keyrun.h"
#include "tests/support/machine.h"
#include "tests/support/snaps.h"

namespace {

// One scripted run of the kit test program: r carries the output and exit code, k what the key
// script recorded, and m the machine it ran on. The tests read screens through k by snapshot name
// and calls out of r.out.
struct FormRun {
    RunResult r;
    KeyedRun k;
    Machine m;
    Snapshot snap(const std::string& name) const { return keyed_snap(k, name); }
    // The lines of the output from the one that starts with `from` on.
    std::vector<std::string> lines() const {
        // Text counts as a line once its newline has come, so an unfinished tail is dropped:
        // "a\nb" gives just "a".
        std::vector<std::string> out;
        size_t at = 0;
        for (size_t nl; (nl = r.out.find('\n', at)) != std::string::npos; at = nl + 1)
            out.push_back(r.out.substr(at, nl - at));
        return out;
    }
    // The match has to reach the end of a line but may start inside one, so a short text can also
    // match the tail of a longer line.
    bool says(const std::string& line) const { return r.out.find(line + "\n") != std::string::npos; }
};

FormRun run(const std::vector<std::string>& script, const std::vector<std::string>& args,
            const std::vector<std::string>& env = {}) {
    FormRun out;
    out.m = machine_make();
    // EXPECT and not ASSERT, because ASSERT returns without a value and this function gives back a
    // FormRun.
    EXPECT_TRUE(machine_install(out.m, bin_dir() + "/wimal.wmb", "C:\\NW\\WIMAL.WMB"));
    out.r = keyed_run(out.m, script, "kittest", args, "C:\\", env, &out.k);
    return out;
}

// The calls that follow one another in the output, each line that starts
// with one of the words kept.
std::vector<std::string> calls(const FormRun& x) {
    // Output order is kept and other lines are dropped, so comparing the result with a full list
    // proves both the sequence and that no extra call was made.
    std::vector<std::string> out;
    for (const std::string& l : x.lines())
        if (l.rfind("check ", 0) == 0 || l.rfind("hook ", 0) == 0 || l.rfind("format ", 0) == 0) out.push_back(l);
    return out;
}

// Refused text stays in the field, so each retry first rubs it out: three Backspaces for "bad",
// one for "5". The script passes the text, number, long and choice fields in that order.
const std::vector<std::string> kFormKeys = {
    "\"bad\"", "Enter",                    // text refused, stays current
    "Backspace*3", "\"good\"", "Enter",    // taken
    "\"5\"", "Enter",                      // number refused
    "Backspace", "\"42\"", "Enter",        // taken
    "\"123\"", "Enter",                    // long taken
    "Space", "Space", "@snap exact", "Enter",   // the third text, refused
    "Left", "@snap form", "Enter",         // the second, taken; last field: the end
    "Enter"};

TEST(KitForms, EachFieldKindRefusedThenTakenWithItsFormatterAndHookInOrder) {
    FormRun x = run(kFormKeys, {"form"});
    ASSERT_EQ(x.r.exit_code, 0) << x.k.failed;
    // 13 is the code of Enter, the key that ended the form; pick 1 is the second choice text, as
    // the index counts from 0.
    EXPECT_TRUE(x.says("end 13 text good number 42 long 123 pick 1"));
    // A refusal gives a check line alone, with no hook or format after it. A taken value runs
    // check, then hook, then its own formatter; moving on then formats the field left and the
    // field entered, where they have formatters.
    const std::vector<std::string> want = {
        "format f_text", "format f_int", "format f_long",   // the form loaded
        "check f_text bad refused", "check f_text good taken", "hook f_text", "format f_text",
        "format f_text", "format f_int",                       // the current field moves
        "check f_int 5 refused", "check f_int 42 taken", "hook f_int", "format f_int",
        "format f_int", "format f_long",
        "check f_long 123 taken", "hook f_long", "format f_long",
        "format f_long",
        "check f_pick 2 refused", "check f_pick 1 taken", "hook f_pick",
    };
    EXPECT_EQ(calls(x), want);
    // The refused choice stays current and shown; then the taken one.
    EXPECT_EQ(snap_text(x.snap("exact"), 6, 17, 10), "Exact     ");
    // This screen was taken before the last choice was confirmed, so Rounded is shown while f_pick
    // is still the current field.
    Snapshot s = x.snap("form");
    EXPECT_EQ(snap_text(s, 3, 17, 10), "good      ");
    // Numbers stand at the right of their field: 42 in six columns has four blanks before it.
    EXPECT_EQ(snap_text(s, 4, 17, 6), "    42");
    EXPECT_EQ(snap_text(s, 5, 17, 10), "       123");
    EXPECT_EQ(snap_text(s, 6, 17, 10), "Rounded   ");
    EXPECT_EQ(snap_attr(s, 3, 17), 0x1f);
    EXPECT_EQ(snap_attr(s, 5, 17), 0x1f);
    EXPECT_EQ(snap_attr(s, 6, 17), 0x70);   // the current field
}

TEST(KitForms, ANumberThatIsNoNumberIsRefusedBeforeTheCheck) {
    // The first Enter accepts the text field unchanged, so "4x" goes into the number field. After
    // the refusal 77 is typed, but Esc comes before any Enter could store it.
    FormRun x = run({"Enter", "\"4x\"", "Enter", "Backspace*2", "\"77\"", "Esc", "Enter"}, {"form"});
    ASSERT_EQ(x.r.exit_code, 0) << x.k.failed;
    // Esc leaves the value as it was: 12.
    EXPECT_TRUE(x.says("end 27 text start number 12 long 7 pick 0"));
    std::vector<std::string> c = calls(x);
    // Were the text read up to its first bad character, the check would have been called with 4; a
    // count of 0 shows that it was not.
    EXPECT_EQ(std::count(c.begin(), c.end(), "check f_int 4 refused"), 0);
    // One refusal gives exactly one tone, so the Esc that follows adds none.
    EXPECT_EQ(run_tones(x.k.keys.snaps), (std::vector<std::pair<int, int>>{{200, 2}}));
}

TEST(KitForms, ChoiceFieldStepsThroughItsTextsAndStoresTheIndex) {
    // Three Enters lead to the choice field, which starts at index 0. Space steps 1, 2 and round
    // to 0; the first Left wraps back to 2 and the second gives 1, which F10 stores.
    FormRun x = run({"Enter*3", "Space", "@snap one", "Space", "@snap two", "Space", "@snap zero", "Left",
                     "@snap back", "Left", "F10", "Enter"},
                    {"form"});
    ASSERT_EQ(x.r.exit_code, 0) << x.k.failed;
    EXPECT_EQ(snap_text(x.snap("one"), 6, 17, 9), "Rounded  ");
    EXPECT_EQ(snap_text(x.snap("two"), 6, 17, 9), "Exact    ");
    EXPECT_EQ(snap_text(x.snap("zero"), 6, 17, 9), "Unrounded");   // round again
    EXPECT_EQ(snap_text(x.snap("back"), 6, 17, 9), "Exact    ");
    // F10 takes the shown text's index and ends.
    EXPECT_TRUE(x.says("check f_pick 1 taken"));
    EXPECT_TRUE(x.says("end -29 text start number 12 long 7 pick 1"));
}

TEST(KitForms, ColourAndMonoSnapshots) {
    // The same keys run twice, so any difference between the two snapshots comes from the video
    // mode: the characters must agree and the attributes may differ.
    FormRun c = run(kFormKeys, {"form"});
    FormRun m = run(kFormKeys, {"form"}, {"KVR_VIDEO=mono"});
    ASSERT_EQ(m.r.exit_code, 0) << m.k.failed;
    Snapshot sc = c.snap("form"), sm = m.snap("form");
    EXPECT_EQ(sc.rows, sm.rows);
    EXPECT_EQ(snap_attr(sc, 2, 5), 0x1f);
    EXPECT_EQ(snap_attr(sm, 2, 5), 0x70);
    EXPECT_EQ(snap_attr(sc, 6, 17), 0x70);
    EXPECT_EQ(snap_attr(sm, 6, 17), 0x70);
    // A field's own highlight: the long field while it is current.
    FormRun h = run({"Enter*2", "@snap long", "Esc", "Enter"}, {"form"});
    // 0x4e replaces the 0x70 that the choice field shows when current; in mono the long field
    // falls back to 0x70 too.
    EXPECT_EQ(snap_attr(h.snap("long"), 5, 17), 0x4e);
    FormRun hm = run({"Enter*2", "@snap long", "Esc", "Enter"}, {"form"}, {"KVR_VIDEO=mono"});
    EXPECT_EQ(snap_attr(hm.snap("long"), 5, 17), 0x70);
}

// A real field takes digits, one point and a leading minus; an exponent,
// hex, a word or a second point is refused and the field stays current.
TEST(KitForms, ARealTakesDigitsAndOnePointOnly) {
    // said is the value as the program prints it back, which need not be the text typed: ".5"
    // comes out as "0.5".
    struct Case {
        const char* typed;
        const char* said;   // null: refused
    };
    const Case cases[] = {
        {"2.5", "2.5"}, {"-2.5", "-2.5"}, {"7", "7"}, {".5", "0.5"},
        {"1e1", nullptr}, {"5e2", nullptr}, {"0x5", nullptr}, {"inf", nullptr},
        {"nan", nullptr}, {"1.2.3", nullptr}, {"-", nullptr}, {"--5", nullptr},
    };
    for (const Case& c : cases) {
        const std::string typed = c.typed;
        std::vector<std::string> keys = {"Enter", "\"" + typed + "\"", "Enter"};
        // A refused text is still in the field, so it is erased by its own length before 3 is
        // entered: "1e1" takes three Backspaces. Every case thus leaves the field with a valid
        // value.
        if (!c.said) keys.insert(keys.end(), {"Backspace*" + std::to_string(typed.size()), "\"3\"", "Enter"});
        // By now the real field is taken and the long field is current, so Esc ends the form with
        // 27 and long stays 0.
        keys.push_back("Esc");
        FormRun x = run(keys, {"real"});
        ASSERT_EQ(x.r.exit_code, 0) << typed << x.k.failed;
        const std::string value = c.said ? c.said : "3";
        EXPECT_TRUE(x.says("end 27 real " + value + " long 0")) << typed << "\n" << x.r.out;
        std::vector<std::string> hooks;
        for (const std::string& l : x.lines())
            if (l.rfind("hook ", 0) == 0) hooks.push_back(l);
        // Exactly one hook line may appear, so a refused text must not have run the hook: for
        // "1e1" the list is just "hook real 3".
        EXPECT_EQ(hooks, std::vector<std::string>{"hook real " + value}) << typed;
    }
}

TEST(KitMenus, ItemsSetAtRunTimeChosenByKeyMatchTextAndEndingKey) {
    FormRun x = run({"@snap m", "Down", "Down", "Enter", "\"s\"", "\"v\"", "\"f\"", "\"o\"", "Down", "F2", "Alt-F10"},
                    {"menu"});
    ASSERT_EQ(x.r.exit_code, 0) << x.k.failed;
    Snapshot s = x.snap("m");
    EXPECT_EQ(snap_text(s, 6, 32, 7), "First  ");
    EXPECT_EQ(snap_attr(s, 6, 32), 0x70);
    // The first item stands on row 6, so the fourth is on row 6 + 3 = 9; it carries the normal
    // attribute because the first is still highlighted.
    EXPECT_EQ(snap_text(s, 9, 32, 7), "Fourth ");   // set at run time
    EXPECT_EQ(snap_attr(s, 9, 32), 0x1f);
    EXPECT_EQ(snap_row(s, 24), "The first");
    // The end number is the key that closed the menu. Typing s and v spells a match text, so that
    // run ends with 118, the code of v; likewise 111 is o. F2 is -20 - 1 = -21 and Alt-F10 is -39.
    const std::vector<std::string> want = {"menu 30 end 13", "menu 30 end 118", "menu 40 end 111",
                                           "menu 10 end -21", "menu 10 end -39"};
    std::vector<std::string> got;
    for (const std::string& l : x.lines())
        if (l.rfind("menu ", 0) == 0) got.push_back(l);
    EXPECT_EQ(got, want);
}

TEST(KitAreas, FiveHundredRowsPagedToTheirEndsWithARowAdded) {
    FormRun x = run({"@snap top", "PgDn", "@snap page", "End", "Down", "Home", "Up", "Ins", "@snap added", "Enter"},
                    {"area"});
    ASSERT_EQ(x.r.exit_code, 0) << x.k.failed;
    // Ten rows are visible, so End puts the top at 500 - 10 = 490, and at 491 once a row is added.
    // The formatted count stays at 10 however many rows exist, which shows that just the visible
    // rows are formatted.
    const std::vector<std::string> want = {
        "columns 2 heading 0",
        "key -8 current 10 top 10 count 500 formatted 10",
        "key -9 current 499 top 490 count 500 formatted 10",
        "key -7 current 499 top 490 count 500 formatted 10",   // the end holds
        "key -2 current 0 top 0 count 500 formatted 10",
        "key -3 current 0 top 0 count 500 formatted 10",       // so does the start
        "hook row 500 501",                                    // the row added, its hook
        "key -52 current 500 top 491 count 501 formatted 10",
        "hook row 500 501",                                    // Enter takes the row
        "key 13 current 500 top 491 count 501 formatted 0",
    };
    std::vector<std::string> got = x.lines();
    got.erase(got.begin());   // the argument count
    EXPECT_EQ(got, want);
    Snapshot top = x.snap("top");
    EXPECT_EQ(snap_text(top, 3, 1, 16), "     1  row 1   ");
    // 0x71 marks the current row and 0x17 the others.
    EXPECT_EQ(snap_attr(top, 3, 1), 0x71);
    EXPECT_EQ(snap_text(top, 12, 1, 16), "    10  row 10  ");
    EXPECT_EQ(snap_attr(top, 12, 1), 0x17);
    EXPECT_EQ(snap_text(x.snap("page"), 3, 1, 16), "    11  row 11  ");
    Snapshot added = x.snap("added");
    // The added row has index 500 and the top is 491, so it stands nine lines below screen row 3,
    // on row 12.
    EXPECT_EQ(snap_text(added, 12, 1, 16), "   501  added   ");
    EXPECT_EQ(snap_attr(added, 12, 1), 0x71);
    EXPECT_EQ(snap_text(added, 11, 1, 16), "   500  row 500 ");
}

TEST(KitAreas, Wa2WithBothNestedObjects) {
    FormRun x = run({"@snap b", "Down", "Enter"}, {"area2"});
    ASSERT_EQ(x.r.exit_code, 0) << x.k.failed;
    // The heading takes screen row 3, so the data rows start on row 4 and the ninth is on row 12,
    // one fewer than in the area without a heading.
    EXPECT_TRUE(x.says("columns 1 heading 1"));
    EXPECT_TRUE(x.says("hook row 1 2"));
    Snapshot s = x.snap("b");
    EXPECT_EQ(snap_text(s, 3, 1, 12), "Number  Name");   // the second form: the heading
    EXPECT_EQ(snap_attr(s, 3, 1), 0x1e);
    EXPECT_EQ(snap_text(s, 4, 1, 6), "     1");         // the first: the rows under it
    EXPECT_EQ(snap_attr(s, 4, 1), 0x71);
    EXPECT_EQ(snap_text(s, 12, 1, 6), "     9");
}

TEST(KitKeys, CtrlCInFieldEditingAndMenusEndsWith255) {
    // Text is typed first so that Ctrl-C arrives in the middle of editing a field and not at a
    // fresh prompt.
    EXPECT_EQ(run({"\"ab\"", "Ctrl-C"}, {"form"}).r.exit_code, 255);
    EXPECT_EQ(run({"Down", "Ctrl-C"}, {"menu"}).r.exit_code, 255);
    EXPECT_EQ(run({"Down", "Ctrl-C"}, {"area"}).r.exit_code, 255);
}

}  // namespace
