/*
 * Checks the script parser and the key name lookups through their public functions. Two tests feed
 * in good scripts and compare the resulting items, one checks names against codes in both
 * directions, and one checks the exact message for each faulty script. Screen and typed texts are
 * given as UTF-8 bytes and expected as PC characters.
 */
#include "platform/console/keyscript.h"

#include "platform/console/keycodes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Collects the codes of a script that should hold key items alone. EXPECT is used because the
// ASSERT macros cannot stand in a function that returns a value.
std::vector<int> keys_of(const std::vector<ScriptItem>& items) {
    std::vector<int> keys;
    for (const ScriptItem& it : items) {
        EXPECT_EQ(it.kind, ScriptKind::Key);
        keys.push_back(it.key);
    }
    return keys;
}

TEST(KeyScript, EveryKeyNameHasItsCode) {
    // The codes are plain numbers and not the CK_ constants, so a change to one of these constants
    // fails here. The last entries repeat keys in another case.
    struct { const char* name; int code; } names[] = {
        {"Enter", 13},      {"Esc", 27},         {"Tab", 9},          {"Shift-Tab", 271},
        {"F1", 315},        {"F10", 324},        {"Alt-F1", 360},     {"Alt-F10", 369},
        {"Alt-A", 286},     {"Alt-D", 288},      {"Alt-I", 279},      {"Alt-Z", 300},
        {"Up", 328},        {"Down", 336},       {"Left", 331},       {"Right", 333},
        {"Home", 327},      {"End", 335},        {"PgUp", 329},       {"PgDn", 337},
        {"Ins", 338},       {"Del", 339},        {"Ctrl-Home", 375},  {"Ctrl-End", 373},
        {"Ctrl-Left", 371}, {"Ctrl-Right", 372}, {"Ctrl-C", 3}, {"Ctrl-Z", 26},       {"Backspace", 8},
        {"Space", 32},      {"enter", 13},       {"alt-f10", 369},    {"CTRL-END", 373},
    };
    for (auto& n : names) {
        EXPECT_EQ(keyscript_key_code(n.name), n.code) << n.name;
        // Goes from code to name and back to the code, since the name itself may differ from the
        // entry: "enter" comes back as "Enter".
        EXPECT_EQ(keyscript_key_code(keyscript_key_name(n.code)), n.code) << n.name;
    }
    // F0 and F11 lie just outside the accepted range of 1 to 10, and Alt-F11 does the same for the
    // Alt keys. "Alt-" has nothing after its prefix.
    for (const char* bad : {"F0", "F11", "Alt-", "Alt-1", "Alt-F11", "Ctrl-X", "Dwn", ""})
        EXPECT_EQ(keyscript_key_code(bad), -1) << bad;
}

TEST(KeyScript, KeysRepeatsTextAndComments) {
    std::vector<ScriptItem> items;
    std::string error;
    // ASSERT stops the test on a fault, as the checks below index into items.
    ASSERT_TRUE(keyscript_parse("# a comment\n"
                                "Down*3 Enter\n"
                                "\n"
                                "  \"ab c\" F10   # typed, then F10\n"
                                "\"x\\\"y\\\\\"*2\n"
                                "\"\xc3\xa9\"\n",
                                "", &items, &error))
        << error;
    EXPECT_EQ(keys_of(items), (std::vector<int>{CK_DOWN, CK_DOWN, CK_DOWN, CK_ENTER, 'a', 'b', ' ', 'c', CK_F10,
                                                'x', '"', 'y', '\\', 'x', '"', 'y', '\\', 0x82}));
    EXPECT_EQ(items[0].line, 2);
    EXPECT_EQ(items[4].line, 4);
}

TEST(KeyScript, Directives) {
    std::vector<ScriptItem> items;
    std::string error;
    ASSERT_TRUE(keyscript_parse("@snap main-menu.1\n"
                                "@expect 24 0 \"F10 \xe2\x95\x90 Esc\"\n"
                                "@disk a: diskettes/disk 2\n"
                                "@disk B: /abs/path\n"
                                "@ahead Esc \"yn\" F1*2\n"
                                "@printer LPT2 32\n"
                                "@diskfull c:\n",
                                "/scripts", &items, &error))
        << error;
    // Each directive gives one item, @ahead included: its keys stay together inside the item.
    ASSERT_EQ(items.size(), 7u);
    EXPECT_EQ(items[6].kind, ScriptKind::DiskFull);
    EXPECT_EQ(items[6].name, "C:");
    EXPECT_EQ(items[0].kind, ScriptKind::Snap);
    EXPECT_EQ(items[0].name, "main-menu.1");
    EXPECT_EQ(items[1].kind, ScriptKind::Expect);
    EXPECT_EQ(items[1].row, 24);
    EXPECT_EQ(items[1].col, 0);
    // The three bytes of the double line character become one, 0xCD, so the text takes nine cells.
    EXPECT_EQ(items[1].text, "F10 \xCD Esc");
    EXPECT_EQ(items[2].kind, ScriptKind::Disk);
    EXPECT_EQ(items[2].name, "A");
    // The relative folder is joined to the base directory and keeps its blank; the absolute one
    // below is left alone.
    EXPECT_EQ(items[2].text, "/scripts/diskettes/disk 2");
    EXPECT_EQ(items[3].text, "/abs/path");
    EXPECT_EQ(items[4].kind, ScriptKind::Ahead);
    EXPECT_EQ(items[4].keys, (std::vector<int>{CK_ESC, 'y', 'n', CK_F1, CK_F1}));
    EXPECT_EQ(items[5].kind, ScriptKind::Printer);
    EXPECT_EQ(items[5].name, "LPT2");
    EXPECT_EQ(items[5].status, 32);
}

TEST(KeyScript, FaultsNameTheLine) {
    // The messages are compared in full, so rewording one in the parser means changing it here.
    // Several cases sit one step past a limit: row 25, column 80, status 256, and three characters
    // at column 78, where 80 - 78 = 2 fit.
    struct { const char* script; const char* error; } cases[] = {
        {"Enter\nDwn\n", "line 2: unknown key name \"Dwn\""},
        {"Down*0\n", "line 1: bad repeat count in \"Down*0\""},
        {"Down*x\n", "line 1: bad repeat count in \"Down*x\""},
        {"\"abc\n", "line 1: the text has no closing quote"},
        {"\"5 \xe2\x82\xac\"\n", "line 1: the text \"5 \xe2\x82\xac\" holds a character the PC cannot type"},
        {"@snap ../x\n", "line 1: @snap needs a name of letters, digits, '_', '-' and '.'"},
        {"@snap a/b\n", "line 1: @snap needs a name of letters, digits, '_', '-' and '.'"},
        {"@expect 25 0 \"a\"\n", "line 1: @expect needs a row of 0 to 24"},
        {"@expect 0 80 \"a\"\n", "line 1: @expect needs a column of 0 to 79"},
        {"@expect 0 78 \"abc\"\n", "line 1: @expect text must be 1 to 2 characters here"},
        {"@expect 0 0 abc\n", "line 1: a quoted text is expected"},
        {"@disk C: /x\n", "line 1: @disk needs the drive A: or B:"},
        {"@disk A:\n", "line 1: @disk needs a folder"},
        {"@diskfull CC\n", "line 1: @diskfull needs a drive, as C:"},
        {"@ahead\n", "line 1: @ahead needs keys"},
        {"@printer LPT4 0\n", "line 1: @printer needs the port LPT1, LPT2 or LPT3"},
        {"@printer LPT1 256\n", "line 1: @printer needs a status byte of 0 to 255"},
        {"@snap a b\n", "line 1: unexpected \"b\" at the end of the line"},
        {"@wait 3\n", "line 1: unknown directive \"@wait\""},
    };
    for (auto& c : cases) {
        // New for each case, so that no message can be left over from the case before.
        std::vector<ScriptItem> items;
        std::string error;
        EXPECT_FALSE(keyscript_parse(c.script, "", &items, &error)) << c.script;
        EXPECT_EQ(error, c.error) << c.script;
    }
}

}  // namespace
