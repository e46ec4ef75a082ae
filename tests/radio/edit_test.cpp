// The field editors driven by key scripts through a stand-in program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/keyrun.h"
#include "tests/support/machine.h"

namespace {

using V = std::vector<std::string>;

class Edit : public ::testing::Test {
protected:
    Machine m = machine_make();
    KeyedRun run;
    std::string edit(const V& keys, const V& args)
    {
        const RunResult r = keyed_run(m, keys, EDITPROBE, args, "C:\\WDTDATA", {"KVR_SOUND=off"}, &run);
        EXPECT_FALSE(r.signaled) << run.failed << r.err;
        return r.out;
    }
};

TEST_F(Edit, TextFieldKeys)
{
    struct Case {
        V keys;
        V args;   // value, option, allowed, ending
        const char* out;
    } cases[] = {
        {{"\"xy\"", "Enter"}, {"abcde", "0", ""}, "[xycde] 13\n"},
        // bit 8: the first character at the first place replaces the whole text
        {{"\"x\"", "Enter"}, {"abcde", "8", ""}, "[x    ] 13\n"},
        {{"Right", "Left", "\"x\"", "Enter"}, {"abcde", "8", ""}, "[x    ] 13\n"},   // back at the first place
        {{"Right", "\"x\"", "Enter"}, {"abcde", "8", ""}, "[axcde] 13\n"},
        // bit 16: typing into the last place ends with -13
        {{"\"12345\""}, {"     ", "16", ""}, "[12345] -13\n"},
        {{"\"1\"", "\"2\"", "Enter"}, {"   ", "0", "", "2"}, "[12 ] -13\n"},   // the ending set
        // Esc keeps the caller's text after edits
        {{"\"zz\"", "Del", "Esc"}, {"abcde", "0", ""}, "[abcde] 27\n"},
        {{"End"}, {"abc", "0", ""}, "[abc] 79\n"},
        {{"Right*2", "Backspace", "Enter"}, {"abcde", "0", ""}, "[acde ] 13\n"},
        {{"Right", "Del", "Tab"}, {"abcde", "0", ""}, "[acde ] 9\n"},
        {{"Ins", "\"X\"", "Ins", "\"Y\"", "Enter"}, {"abcd", "0", ""}, "[XYbc] 13\n"},
        {{"\"a7b\"", "Enter"}, {"    ", "0", "ab"}, "[ab  ] 13\n"},      // only the allowed set
        {{"Left"}, {"abc", "0", ""}, "[abc] 75\n"},
        {{"Right*2", "Right"}, {"abc", "0", ""}, "[abc] 77\n"},
        // keys without their bit are passed over, with it they end the editing
        {{"PgDn", "F3", "F1", "Ctrl-Home", "Enter"}, {"ab", "0", ""}, "[ab] 13\n"},
        {{"PgDn"}, {"ab", "32", ""}, "[ab] 81\n"},
        {{"F3"}, {"ab", "64", ""}, "[ab] 61\n"},
        {{"F1"}, {"ab", "1", ""}, "[ab] 59\n"},
        {{"Ctrl-Home"}, {"ab", "4", ""}, "[ab] 119\n"},
        {{"F10"}, {"ab", "2", ""}, "[ab] 68\n"},   // bit 2 has no effect
        {{"Alt-F10", "Esc", "\"q\"", "Enter"}, {"ab", "0", ""}, "[qb] 13\n"},
    };
    for (const Case& c : cases) {
        V args = {"text"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        EXPECT_EQ(edit(c.keys, args), c.out) << c.keys[0] << " " << c.args[0];
    }
}

TEST_F(Edit, TheInsSignComesAndGoes)
{
    EXPECT_EQ(edit({"Ins", "@snap on", "Ins", "@snap off", "Enter"}, {"text", "abc", "0", ""}), "[abc] 13\n");
    EXPECT_EQ(snap_text(keyed_snap(run, "on"), 0, 77, 3), "Ins");
    EXPECT_EQ(snap_text(keyed_snap(run, "off"), 0, 77, 3), "   ");
    EXPECT_EQ(snap_text(keyed_snap(run, "on"), 4, 9, 3), "abc");
}

TEST_F(Edit, NumberFieldKeys)
{
    struct Case {
        V keys;
        V args;   // value, decimals, option
        const char* out;
    } cases[] = {
        // overwrite: the cursor starts on the first digit
        {{"\"9\"", "Enter"}, {"  125", "1", "0"}, "[  925] 13\n"},
        {{"\"98\"", "Enter"}, {" 12.50", "3", "0"}, "[ 98.50] 13\n"},   // over the point
        {{"\".7\"", "Enter"}, {" 12.50", "3", "0"}, "[ 12.70] 13\n"},   // "." to the first place
        {{"\"1234\"", "Enter"}, {" 12.50", "3", "0"}, "[ 12.34] 13\n"},  // stays on the last place
        // calculator mode: digits push in from the right of the whole part
        {{"Ins", "\"34\"", "Enter"}, {"   12", "1", "0"}, "[ 1234] 13\n"},
        {{"\"345\"", "Enter"}, {"   12", "1", "8"}, "[  345] 13\n"},         // bit 8: begins afresh
        {{"\"7.25\"", "Enter"}, {"  9.99", "3", "8"}, "[  7.25] 13\n"},
        {{"\"123456\"", "Enter"}, {"    0", "1", "8"}, "[12345] 13\n"},      // full: no more
        {{"Ins", "\"5\"", "Right", "Enter"}, {" 12.50", "3", "0"}, "[125.50] 13\n"},
        {{"\"5\"", "Esc"}, {"   12", "1", "8"}, "[   12] 27\n"},
        {{"Del", "Enter"}, {"  125", "1", "0"}, "[   25] 13\n"},
        {{"Left"}, {"  125", "1", "0"}, "[  125] 75\n"},
        {{"Right*2", "Right"}, {"  125", "1", "0"}, "[  125] 77\n"},
        {{"Up"}, {"  125", "1", "0"}, "[  125] 72\n"},
        {{"Ctrl-Z", "Enter"}, {"  125", "1", "0"}, "[  125] 13\n"},
        {{"\"x\"", "Enter"}, {"  125", "1", "0"}, "[  125] 13\n"},   // not a digit
    };
    for (const Case& c : cases) {
        V args = {"num"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        EXPECT_EQ(edit(c.keys, args), c.out) << c.keys[0] << " " << c.args[0];
    }
}

TEST_F(Edit, ALabelledTextFieldTakesItsCharactersByRangeCheck)
{
    // decimals 0: the allowed set; -1: anything not in it
    EXPECT_EQ(edit({"\"a1b2\"", "Enter"}, {"num", "    ", "0", "0", "ab"}), "[ab  ] 13\n");
    EXPECT_EQ(edit({"\"a1b2\"", "Enter"}, {"num", "    ", "-1", "0", "ab"}), "[12  ] 13\n");
    EXPECT_EQ(edit({"\"a1b2\"", "@snap label", "Enter"}, {"num", "    ", "0", "0", ""}), "[12  ] 13\n");
    EXPECT_EQ(snap_text(keyed_snap(run, "label"), 4, 9, 10), "Cost: 12  ");
    EXPECT_EQ(snap_attr(keyed_snap(run, "label"), 4, 9), 7);
    EXPECT_EQ(snap_attr(keyed_snap(run, "label"), 4, 15), 0x1f);
}

}  // namespace
