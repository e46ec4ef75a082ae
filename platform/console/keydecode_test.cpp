/*
 * Checks that terminal bytes become the right PC key codes, and at the right time. Times are plain
 * numbers passed to the decoder, so the 50 ms Esc wait is tested without sleeping. One table holds
 * sequences that arrive whole, and a second holds input split in two with a gap between. The
 * remaining tests cover order, dropped input, text, the exact time limit and reset. Each case
 * starts with a fresh decoder, since bytes left pending in one would change the next result.
 */
#include "platform/console/keydecode.h"

#include "platform/console/keycodes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Feeds everything at 1000 ms and ticks once at 1050, just when a lone Esc becomes due. That
// single tick settles only one incomplete piece, so input that leaves two of them needs a test
// with more ticks.
std::vector<int> decode_at_once(const std::string& bytes) {
    KeyDecoder d;
    std::vector<int> out;
    keydec_feed(&d, bytes.data(), bytes.size(), 1000, &out);
    keydec_tick(&d, 1000 + KEYDEC_ESC_MS, &out);
    return out;
}

struct Sequence {
    const char* terminal;
    const char* key;
    // A std::string rather than a char pointer, because the Ctrl-Space row is a single NUL byte,
    // which a C string would lose.
    std::string bytes;
    // Mostly written as plain numbers instead of the CK_ names, so a wrong constant in keycodes.h
    // makes a row fail instead of changing both sides alike.
    int code;
};

// What xterm, the Linux console, rxvt and tmux send for each key.
const Sequence kSequences[] = {
    {"xterm", "F1", "\x1bOP", 315},          {"xterm", "F2", "\x1bOQ", 316},
    {"xterm", "F3", "\x1bOR", 317},          {"xterm", "F4", "\x1bOS", 318},
    {"xterm", "F5", "\x1b[15~", 319},        {"xterm", "F6", "\x1b[17~", 320},
    {"xterm", "F7", "\x1b[18~", 321},        {"xterm", "F8", "\x1b[19~", 322},
    {"xterm", "F9", "\x1b[20~", 323},        {"xterm", "F10", "\x1b[21~", 324},
    {"xterm", "Alt-F1", "\x1b[1;3P", 360},   {"xterm", "Alt-F4", "\x1b[1;3S", 363},
    {"xterm", "Alt-F5", "\x1b[15;3~", 364},  {"xterm", "Alt-F9", "\x1b[20;3~", 368},
    {"xterm", "Alt-F10", "\x1b[21;3~", 369}, {"xterm", "Alt-d", "\x1b" "d", 288},
    {"xterm", "Alt-D", "\x1b" "D", 288},     {"xterm", "Alt-I", "\x1bi", 279},
    {"xterm", "Alt-z", "\x1bz", 300},        {"xterm", "Up", "\x1b[A", 328},
    {"xterm", "Down", "\x1b[B", 336},        {"xterm", "Right", "\x1b[C", 333},
    {"xterm", "Left", "\x1b[D", 331},        {"xterm", "Up (application)", "\x1bOA", 328},
    {"xterm", "Left (application)", "\x1bOD", 331},
    {"xterm", "Home", "\x1b[H", 327},        {"xterm", "End", "\x1b[F", 335},
    {"xterm", "Home (application)", "\x1bOH", 327},
    {"xterm", "End (application)", "\x1bOF", 335},
    {"xterm", "PgUp", "\x1b[5~", 329},       {"xterm", "PgDn", "\x1b[6~", 337},
    {"xterm", "Ins", "\x1b[2~", 338},        {"xterm", "Del", "\x1b[3~", 339},
    {"xterm", "Ctrl-Home", "\x1b[1;5H", 375}, {"xterm", "Ctrl-End", "\x1b[1;5F", 373},
    {"xterm", "Ctrl-Left", "\x1b[1;5D", 371}, {"xterm", "Ctrl-Right", "\x1b[1;5C", 372},
    {"xterm", "Ctrl-Left (old)", "\x1b[5D", 371},
    {"xterm", "Shift-Tab", "\x1b[Z", 271},   {"xterm", "Backspace", "\x7f", 8},
    {"xterm", "Enter", "\r", 13},            {"xterm", "Esc", "\x1b", 27},
    {"xterm", "Tab", "\t", 9},               {"xterm", "Ctrl-C", "\x03", 3},
    {"xterm", "Shift-Alt-F10", "\x1b[21;4~", 369},
    {"xterm", "Shift-F1", "\x1b[1;2P", 340}, {"xterm", "Ctrl-F10", "\x1b[21;5~", 359},
    {"xterm", "Alt-Up (no PC code)", "\x1b[1;3A", 328},
    {"xterm", "F11", "\x1b[23~", 389},        {"xterm", "F12", "\x1b[24~", 390},
    {"xterm", "Shift-F12", "\x1b[24;2~", 392}, {"xterm", "Ctrl-F11", "\x1b[23;5~", 393},
    {"xterm", "Alt-F12", "\x1b[24;3~", 396},  {"xterm", "Alt-1", "\x1b" "1", 376},
    {"xterm", "Alt-0", "\x1b" "0", 385},      {"xterm", "Alt-=", "\x1b=", 387},
    {"xterm", "Alt-Shift-1", "\x1b!", 376},   {"xterm", "Alt-Space", "\x1b ", ' '},
    {"linux", "F1", "\x1b[[A", 315},         {"linux", "F2", "\x1b[[B", 316},
    {"linux", "F3", "\x1b[[C", 317},         {"linux", "F4", "\x1b[[D", 318},
    {"linux", "F5", "\x1b[[E", 319},         {"linux", "F6", "\x1b[17~", 320},
    {"linux", "F10", "\x1b[21~", 324},       {"linux", "Alt-F1 (Esc first)", "\x1b\x1b[[A", 360},
    {"linux", "Alt-F10 (Esc first)", "\x1b\x1b[21~", 369},
    {"linux", "Home", "\x1b[1~", 327},       {"linux", "End", "\x1b[4~", 335},
    {"linux", "Ins", "\x1b[2~", 338},        {"linux", "Del", "\x1b[3~", 339},
    {"linux", "PgUp", "\x1b[5~", 329},       {"linux", "PgDn", "\x1b[6~", 337},
    {"linux", "Up", "\x1b[A", 328},          {"linux", "Shift-Tab", "\x1b[Z", 271},
    {"linux", "Alt-d", "\x1b" "d", 288},     {"linux", "Backspace", "\x7f", 8},
    {"linux", "Backspace (Ctrl-H)", "\x08", 8},
    {"rxvt", "F1", "\x1b[11~", 315},         {"rxvt", "F4", "\x1b[14~", 318},
    {"rxvt", "Home", "\x1b[7~", 327},        {"rxvt", "End", "\x1b[8~", 335},
    {"rxvt", "Ctrl-Home", "\x1b[7^", 375},   {"rxvt", "Ctrl-End", "\x1b[8^", 373},
    {"rxvt", "Ctrl-Left", "\x1bOd", 371},    {"rxvt", "Ctrl-Right", "\x1bOc", 372},
    {"rxvt", "Shift-F1", "\x1b[11$", 340},
    {"tmux", "F1", "\x1bOP", 315},           {"tmux", "F10", "\x1b[21~", 324},
    {"tmux", "Home", "\x1b[1~", 327},        {"tmux", "End", "\x1b[4~", 335},
    {"tmux", "Alt-F10", "\x1b[21;3~", 369},  {"tmux", "Alt-F10 (no extended keys)", "\x1b\x1b[21~", 369},
    {"tmux", "Alt-F2 (no extended keys)", "\x1b\x1bOQ", 361},
    {"tmux", "Alt-F11 (no extended keys)", "\x1b\x1b[23~", 395},
    {"tmux", "Ctrl-Home", "\x1b[1;5H", 375}, {"tmux", "Ctrl-End", "\x1b[1;5F", 373},
    {"tmux", "Ctrl-Home (tilde form)", "\x1b[1;5~", 375},
    {"tmux", "Ctrl-End (tilde form)", "\x1b[4;5~", 373},
    {"tmux", "Ctrl-Left", "\x1b[1;5D", 371}, {"tmux", "Ctrl-Right", "\x1b[1;5C", 372},
    {"tmux", "Shift-Tab", "\x1b[Z", 271},    {"tmux", "Alt-d", "\x1b" "d", 288},
    {"tmux", "Esc then F10", "\x1b\x1b[21~", 369},
    {"tmux", "Enter", "\r", 13},             {"tmux", "Backspace", "\x7f", 8},
    {"tmux", "keypad Enter", "\n", 13},
    {"any", "keypad Enter (application)", "\x1bOM", 13},
    {"any", "keypad 7 (application)", "\x1bOw", '7'},
    {"any", "Ctrl-Space", std::string(1, '\0'), 259},
};

// For example, Esc [ 21 ; 3 ~ has the parameters 21 and 3. The 21 gives F10, the modifier 3 means
// Alt, and the code is 360 + 9 = 369.
TEST(KeyDecoder, TerminalSequencesGivePcKeyCodes) {
    for (const Sequence& s : kSequences) {
        // The whole vector is compared, so a stray extra key fails a row just as a wrong code
        // does. EXPECT lets the loop go on, and the row's names tell which sequence broke.
        EXPECT_EQ(decode_at_once(s.bytes), std::vector<int>{s.code}) << s.terminal << " " << s.key;
    }
}

TEST(KeyDecoder, KeysInOneReadComeInOrder) {
    // One feed must take each sequence at its exact length: a byte too many would swallow the next
    // key, and a byte too few would show up as typed text.
    EXPECT_EQ(decode_at_once("ab\x1b[A\r\x1bOP\x1b[21;3~z"),
              (std::vector<int>{'a', 'b', CK_UP, CK_ENTER, CK_F1, CK_ALT_F10, 'z'}));
}

TEST(KeyDecoder, UnknownSequencesAreDroppedWithoutLosingTheRest) {
    // 99 is no known tilde key and E no known final letter. Both sequences are still read to their
    // end and give key -1, which is not passed on, so x and y survive.
    EXPECT_EQ(decode_at_once("\x1b[99~x\x1b[1;5Ey"), (std::vector<int>{'x', 'y'}));
}

TEST(KeyDecoder, TextArrivesAsPcCharacters) {
    EXPECT_EQ(decode_at_once("\xc3\xa9\xc3\x87\xc2\xbd"), (std::vector<int>{0x82, 0x80, 0xAB}));  // é Ç ½
    // The literal is split before b because a hex escape takes in every hex digit that follows it.
    // The three bytes of the euro sign are dropped together.
    EXPECT_EQ(decode_at_once("a\xe2\x82\xac" "b"), (std::vector<int>{'a', 'b'}));  // the PC has no euro sign
    // Only the bad byte is dropped, and decoding starts again at c.
    EXPECT_EQ(decode_at_once("\xff" "c"), (std::vector<int>{'c'}));                // not UTF-8
}

TEST(KeyDecoder, LoneEscArrivesAfterFiftyMilliseconds) {
    KeyDecoder d;
    std::vector<int> out;
    keydec_feed(&d, "\x1b", 1, 0, &out);
    EXPECT_TRUE(out.empty());
    // The Esc came at 0 and is due at 50, so at 10 there are 40 ms left.
    EXPECT_EQ(keydec_timeout_ms(&d, 10), 40);
    // 49 and 50 pin the limit from both sides: the wait is over at exactly 50 ms.
    keydec_tick(&d, 49, &out);
    EXPECT_TRUE(out.empty());
    keydec_tick(&d, 50, &out);
    EXPECT_EQ(out, std::vector<int>{CK_ESC});
    // With nothing pending the timeout is -1, not 0, so a caller using it as a wait doesn't spin.
    EXPECT_EQ(keydec_timeout_ms(&d, 50), -1);
}

struct Timed {
    const char* what;
    std::string first;
    // Counted from the arrival of the first part, which is fed at 1000 ms.
    int64_t gap_ms;
    std::string second;
    std::vector<int> codes;
};

TEST(KeyDecoder, EscFollowedWithinFiftyMillisecondsGivesTheAltForm) {
    // In the cut-off row, Esc [ 2 is 80 ms old when x comes, so all three bytes are dropped and x
    // stands alone. In the last row only the Esc is settled as a key, and the [ left behind is
    // then read as typed.
    const Timed cases[] = {
        {"Esc, d after 30 ms", "\x1b", 30, "d", {288}},
        {"Esc, d after 60 ms", "\x1b", 60, "d", {CK_ESC, 'd'}},
        {"Esc, F10 after 20 ms", "\x1b", 20, "\x1b[21~", {CK_ALT_F10}},
        {"Esc, F10 after 70 ms", "\x1b", 70, "\x1b[21~", {CK_ESC, CK_F10}},
        {"Esc, Up after 10 ms (no Alt form)", "\x1b", 10, "\x1b[A", {CK_ESC, CK_UP}},
        {"Esc, \xc3\xa9 after 10 ms (no Alt form)", "\x1b", 10, "\xc3\xa9", {CK_ESC, 0x82}},
        {"Esc, 1 after 10 ms", "\x1b", 10, "1", {376}},
        {"Esc, 1 after 60 ms", "\x1b", 60, "1", {CK_ESC, '1'}},
        {"sequence cut in two reads", "\x1b[2", 5, "1~", {CK_F10}},
        {"UTF-8 cut in two reads", "\xc3", 5, "\xa9", {0x82}},
        {"sequence cut off, then a key", "\x1b[2", 80, "x", {'x'}},
        {"Esc O, then nothing", "\x1bO", 80, "", {ck_alt_letter('o')}},
        {"Esc [, then nothing", "\x1b[", 80, "", {CK_ESC, '['}},
    };
    for (const Timed& c : cases) {
        KeyDecoder d;
        std::vector<int> out;
        keydec_feed(&d, c.first.data(), c.first.size(), 1000, &out);
        // A feed first settles what is already 50 ms old and only then adds its bytes. After 60 ms
        // the Esc is thus given before d is seen; after 30 ms the two join as Alt-d, 256 + 0x20 =
        // 288. An empty second part adds nothing but still settles.
        keydec_feed(&d, c.second.data(), c.second.size(), 1000 + c.gap_ms, &out);
        keydec_tick(&d, 1000 + c.gap_ms + 200, &out);
        // A tick restarts the wait for whatever is still incomplete, so this later one would bring
        // out a key left over from the first.
        keydec_tick(&d, 1000 + c.gap_ms + 400, &out);
        EXPECT_EQ(out, c.codes) << c.what;
    }
}

// Alt with a key the PC gives no code for: nothing arrives, and never an Esc
// that would back out of the screen.
TEST(KeyDecoder, AltWithAKeyWithoutAPcCodeGivesNothing) {
    const struct {
        const char* key;
        std::string bytes;
    } cases[] = {{"Alt-Enter", "\x1b\r"}, {"Alt-Tab", "\x1b\t"}, {"Alt-Backspace", "\x1b\x7f"},
                 {"Alt-.", "\x1b."},     {"Alt-/", "\x1b/"},   {"Alt-;", "\x1b;"}};
    // The added x shows that exactly two bytes are taken: it must arrive as plain x, with nothing
    // before it.
    for (const auto& c : cases)
        EXPECT_EQ(decode_at_once(c.bytes + "x"), std::vector<int>{'x'}) << c.key;
}

TEST(KeyDecoder, TwoQuickEscsAreTwoEscs) {
    KeyDecoder d;
    std::vector<int> out;
    keydec_feed(&d, "\x1b\x1b", 2, 0, &out);
    // Two Escs might begin an Alt form of a longer sequence, so both are held at first. This tick
    // gives one and starts a new wait for the other at 50, which is why it comes at 100.
    keydec_tick(&d, 50, &out);
    EXPECT_EQ(out, std::vector<int>{CK_ESC});
    keydec_tick(&d, 100, &out);
    EXPECT_EQ(out, (std::vector<int>{CK_ESC, CK_ESC}));
}

TEST(KeyDecoder, ResetForgetsAPendingEsc) {
    KeyDecoder d;
    std::vector<int> out;
    keydec_feed(&d, "\x1b", 1, 0, &out);
    keydec_reset(&d);
    // Well past the 50 ms, so an Esc that had survived the reset would show up here.
    keydec_tick(&d, 100, &out);
    EXPECT_TRUE(out.empty());
}

}  // namespace
