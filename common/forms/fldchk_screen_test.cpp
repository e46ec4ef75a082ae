// The field checks on a form field: what they make of the text, and how a
// refusal shows (cursor on the wrong character, block cursor, error tone,
// message on the bottom line).
#include "common/forms/fldchk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "common/screen/keys.h"
#include "common/screen/qel.h"
#include "common/forms/testpanels/screen_probe.h"

namespace {

// These tests run each field check on a real form field and compare all that a user would see with
// a table of expected results. SetUp enters the test panel, loads the form and prepares the NOTE
// field over buf. For each case, run puts the typed text in buf, brings the screen and cursor to a
// known state, calls the check and gathers the outcome in a Seen, and expect or the test itself
// compares that with the table row. Tests that look only at the code and the text copy into buf
// and call the check directly.
class FieldCheck : public ::testing::Test {
protected:
    Machine m = machine_make();
    // Twenty characters and a NUL, the size also passed with the NOTE command in SetUp. Typed
    // texts are copied in without a bound, so a case must not exceed 20 characters, and neither
    // may a text that a check lengthens.
    char buf[21] = "";

    void SetUp() override {
        // These are ASSERTs because a fatal failure in SetUp makes GoogleTest skip the test body,
        // so no check runs against a half-prepared panel.
        ASSERT_TRUE(testpanel_enter(m));
        ASSERT_EQ(qel("R;PLD,tform.pnl;GSENTRIES;"), 0);
        ASSERT_EQ(qel("EX$,$;", "NOTE", 21, buf), 0);
        ASSERT_EQ(qel("FSNOTE;"), 0);
    }
    // GoogleTest calls this even after a failed ASSERT, so tracing does not stay on for the next
    // test.
    void TearDown() override { qel_trace(false); }

    // A snapshot taken straight after the check, since the next case wipes the bottom line and
    // resets the cursor shape.
    struct Seen {
        int code;
        std::string text;
        std::string message;   // row 24, columns 0-69
        int message_attr;
        int cursor_col;        // -1 when the cursor was not placed on a fault
        bool block;
        bool tone;
    };

    // Runs one check on a text typed into the field.
    template <class F>
    Seen run(const char* typed, F check) {
        // The order matters: the text must be in buf before the field command is repeated, and the
        // line and cursor must be reset before the check, or a refusal in one case would still
        // show in the next.
        std::strcpy(buf, typed);
        qel("FSNOTE;");
        wr25_clear();
        cursize(0);
        // Tracing starts after the preparation, so the commands searched below are those of the
        // check.
        qel_trace(true);
        Seen s;
        s.code = check(buf);
        s.text = buf;
        s.message = screen_text(24, 0, 70);
        s.message_attr = screen_attr(24, 0);
        int row, col, start, end;
        con_getcursor(&row, &col);
        con_getcursorshape(&start, &end);
        s.block = start == 0;
        std::vector<std::string> cmds = qel_trace_commands();
        s.tone = std::find(cmds.begin(), cmds.end(), "T200,2;") != cmds.end();
        // The cursor always stands somewhere, so its column means a fault only if the placing
        // command is in the trace. Subtracting 20 turns the screen column into an index in the
        // text: column 23 gives 3.
        s.cursor_col = std::find(cmds.begin(), cmds.end(), "ECh;ECR$;") != cmds.end() ? col - 20 : -1;
        qel_trace(false);
        return s;
    }
    // Blanks the whole row with attribute 7, so an attribute of 4 found later was written by the
    // check.
    static void wr25_clear() {
        for (int c = 0; c < 80; ++c) con_put(24, c, ' ', 7);
    }
};

// One table row for expect. arg is the class passed to pickedit; the tables for checks without
// such an argument put 0 there, and it then appears only in the failure trace.
struct Case {
    const char* typed;
    int arg;
    int code;
    const char* text;
    int position;          // -1: accepted
    const char* message;   // "" none
};

// The message is compared in both outcomes, so a refusal that should be silent fails if it writes
// text. The attribute is compared only where a message is expected.
void expect(const Case& c, int code, const std::string& text, int cursor, bool block, bool tone,
            const std::string& message, int attr, int message_attr) {
    SCOPED_TRACE(std::string("\"") + c.typed + "\" " + std::to_string(c.arg));
    EXPECT_EQ(code, c.code);
    EXPECT_EQ(text, c.text);
    if (c.position < 0) {
        EXPECT_EQ(cursor, -1);
        EXPECT_FALSE(block);
    } else {
        EXPECT_EQ(cursor, c.position);
        EXPECT_TRUE(block);
        EXPECT_TRUE(tone);
    }
    EXPECT_EQ(message, c.message);
    if (*c.message != '\0') {
        EXPECT_EQ(message_attr, attr);
    }
}

TEST_F(FieldCheck, CharacterClasses) {
    // Blanked zeros keep the text's length, and the last digit stays: "000" becomes two blanks and
    // a 0. Position counts from 0 in the text, so "abC1d" in class 3 stops at 3, with the letters
    // before it already upper-cased.
    const Case cases[] = {
        {"0 5", 2, 0, "  5", -1, ""},
        {"005", 2, 0, "  5", -1, ""},
        {"000", 1, 0, "  0", -1, ""},
        {" 12", 1, 0, " 12", -1, ""},
        {" 12", 9, 1, " 12", 0, "Only Numbers are valid"},
        {"12", 9, 0, "12", -1, ""},
        {" 1a", 1, 1, " 1a", 2, "Only Numbers are valid"},
        {"0a7", 1, 1, " a7", 1, "Only Numbers are valid"},   // zeros blanked even so
        {"1 2", 2, 0, "1 2", -1, ""},
        {"1x2", 2, 2, "1x2", 1, "Only Numbers or Blanks are valid"},
        {"abc", 3, 0, "ABC", -1, ""},
        {"abC1d", 3, 3, "ABC1d", 3, "Only Letters are valid"},   // upper-cased up to the fault
        {"ab cd", 4, 0, "AB CD", -1, ""},
        {"ab1", 4, 4, "AB1", 2, "Only Letters or Blanks are valid"},
        {"a1b2", 5, 0, "A1B2", -1, ""},
        {"a1-", 5, 5, "A1-", 2, "Only Letters or Numbers are valid"},
        {"a~ }", 7, 0, "a~ }", -1, ""},
        {"a\x01", 7, 7, "a\x01", 1, "Only ASCII characters are valid"},
        {"a+b 1", 10, 0, "A+B 1", -1, ""},
        {"a-b", 10, 4, "A-b", 1, "Only Letters or Blanks are valid"},
        {"abc", 6, 10, "abc", 0, ""},   // no such class: beep only
        {"abc", 8, 10, "abc", 0, ""},
        {"", 1, 0, "", -1, ""},
    };
    for (const Case& c : cases) {
        Seen s = run(c.typed, [&](char* t) { return pickedit(t, static_cast<int16_t>(c.arg)); });
        expect(c, s.code, s.text, s.cursor_col, s.block, s.tone, s.message, 4, s.message_attr);
    }
}

TEST_F(FieldCheck, AnAcceptedTextClearsTheBottomLine) {
    // Fills exactly the 70 columns read back below. The check is called directly because run would
    // wipe the line itself and hide whether pickedit does.
    for (int c = 0; c < 70; ++c) con_put(24, c, 'X', 4);
    std::strcpy(buf, "12");
    EXPECT_EQ(pickedit(buf, 1), 0);
    EXPECT_EQ(screen_text(24, 0, 70), "");
}

TEST_F(FieldCheck, TrailingAndLeadingBlanks) {
    struct Named {
        const char* name;
        int16_t (*check)(char*);
        const char* typed;
        int code;
        const char* text;
    };
    // " 007 " loses its trailing blank and then has its zeros blanked, leaving three blanks and a
    // 7. " 12" is refused by class 9 because chkcls9 removes trailing blanks only, while chkcls10
    // removes them at both ends.
    const Named cases[] = {
        {"chkcls1", chkcls1, "12  ", 0, "12"},       {"chkcls1", chkcls1, " 007 ", 0, "   7"},
        {"chkcls2", chkcls2, "1 2 ", 0, "1 2"},      {"chkcls3", chkcls3, "ab  ", 0, "AB"},
        {"chkcls4", chkcls4, "a b ", 0, "A B"},      {"chkcls5", chkcls5, "a1 ", 0, "A1"},
        {"chkcls7", chkcls7, "x  ", 0, "x"},         {"chkcls9", chkcls9, "12 ", 0, "12"},
        {"chkcls9", chkcls9, " 12", 1, " 12"},       {"chkcls10", chkcls10, "  a+b  ", 0, "A+B"},
        {"chkcls10", chkcls10, "   ", 0, ""},
    };
    for (const Named& c : cases) {
        std::strcpy(buf, c.typed);
        EXPECT_EQ(c.check(buf), c.code) << c.name << " \"" << c.typed << "\"";
        EXPECT_STREQ(buf, c.text) << c.name << " \"" << c.typed << "\"";
    }
}

TEST_F(FieldCheck, DecimalEntries) {
    struct Deci {
        const char* typed;
        int places, width, code;
        const char* text;
        int position;
        const char* message;
    };
    // The part before the point may take width minus places columns: with 3 and 6, "123.4" fits
    // and becomes "123.40", but "   12" would need 5 + 3 = 8. In the refusals for lack of room,
    // the cursor goes to the last column of the width when there is no point (5 for width 6, 3 for
    // width 4), and to the point when there is one.
    const Deci cases[] = {
        {"1.2.3", 3, 10, 1, "1.2.3", 3, "Too many decimals in entry"},
        {"12a", 3, 10, 4, "12a", 2, "Only digits and decimal allowed"},
        {"12.", 3, 10, 0, "12.00", -1, ""},
        {"12.3", 3, 10, 0, "12.30", -1, ""},
        {"12", 3, 10, 0, "12.00", -1, ""},
        {"12", 2, 10, 0, "12.0", -1, ""},
        {"12.345", 3, 10, 5, "12.345", 5, "Too many digits after the decimal"},
        {"  12.5", 2, 8, 0, "  12.5", -1, ""},
        {"123.45", 3, 6, 0, "123.45", -1, ""},       // no room, but the point stands right
        {"123.4", 3, 6, 0, "123.40", -1, ""},
        {"12345", 3, 6, 3, "12345", 5,
         "Entry must be all digit with room for decimal follwed by two digits"},
        {"1234", 2, 4, 2, "1234", 3,
         "Entry must be all digit with room for decimal follwed by one digits"},
        // Leading blanks take room in the field: completing must not run past it.
        {"   12", 3, 6, 3, "   12", 5,
         "Entry must be all digit with room for decimal follwed by two digits"},
        {" 12.50", 3, 6, 0, " 12.50", -1, ""},
        {"  12.", 2, 6, 0, "  12.0", -1, ""},
        {"   1.5", 3, 6, 3, "   1.5", 4,
         "Entry must be all digit with room for decimal follwed by two digits"},
    };
    for (const Deci& c : cases) {
        SCOPED_TRACE(c.typed);
        Seen s = run(c.typed, [&](char* t) {
            return deciedit(t, static_cast<int16_t>(c.places), static_cast<int16_t>(c.width));
        });
        EXPECT_EQ(s.code, c.code);
        EXPECT_EQ(s.text, c.text);
        EXPECT_EQ(s.cursor_col, c.position);
        EXPECT_EQ(s.message, c.message);
        // Completion makes the text longer, so an accepted one is also held to the field's width.
        if (c.code == 0) {
            EXPECT_LE(s.text.size(), static_cast<size_t>(c.width));
        }
        if (*c.message != '\0') {
            EXPECT_EQ(s.message_attr, 7);   // white
        }
    }
}

TEST_F(FieldCheck, FileNames) {
    // A text of blanks is refused at 3, just past its end, as no name begins. Device names are
    // matched as whole names, in either case and after leading blanks, so " Lpt1" is refused at 1
    // and "CONX" passes. The literal with \x01 is split because the b after it would be read as
    // another hex digit.
    const Case cases[] = {
        {" report ", 0, 0, "REPORT", -1, ""},
        {"sched01", 0, 0, "SCHED01", -1, ""},
        {"A.B", 0, 1, "A.B", 1, "Invalid filename"},
        {"a b", 0, 1, "a b", 1, "Invalid filename"},
        {"ab*", 0, 1, "ab*", 2, "Invalid filename"},
        {"x\\y", 0, 1, "x\\y", 1, "Invalid filename"},
        {"", 0, 1, "", 0, "Invalid filename"},
        {"   ", 0, 1, "   ", 3, "Invalid filename"},
        // Typed names become paths: no control characters, quotes or devices.
        {"a\x01" "b", 0, 1, "a\x01" "b", 1, "Invalid filename"},
        {"a\"b", 0, 1, "a\"b", 1, "Invalid filename"},
        {"a\x7f", 0, 1, "a\x7f", 1, "Invalid filename"},
        {"con", 0, 1, "con", 0, "Invalid filename"},
        {" Lpt1", 0, 1, " Lpt1", 1, "Invalid filename"},
        {"COM4", 0, 1, "COM4", 0, "Invalid filename"},
        {"NUL", 0, 1, "NUL", 0, "Invalid filename"},
        {"CONX", 0, 0, "CONX", -1, ""},
        {"LPT4", 0, 0, "LPT4", -1, ""},
    };
    for (const Case& c : cases) {
        Seen s = run(c.typed, fnameck);
        expect(c, s.code, s.text, s.cursor_col, s.block, s.tone, s.message, 4, s.message_attr);
    }
}

TEST_F(FieldCheck, OneLetterCodes) {
    struct Letter {
        const char* name;
        int16_t (*check)(char*);
        Case c;
    };
    // A blank and an empty text differ: bdarcheck takes " " but refuses "". yncheck refuses a
    // blank too, and its refusals leave the message line empty.
    const Letter cases[] = {
        {"bdarcheck", bdarcheck, {"b", 0, 0, "B", -1, ""}},
        {"bdarcheck", bdarcheck, {"A", 0, 0, "A", -1, ""}},
        {"bdarcheck", bdarcheck, {" ", 0, 0, " ", -1, ""}},
        {"bdarcheck", bdarcheck, {"x", 0, 1, "x", 0, "Only B,D,R,A or Blank are valid"}},
        {"bdarcheck", bdarcheck, {"", 0, 1, "", 0, "Only B,D,R,A or Blank are valid"}},
        {"yncheck", yncheck, {"y", 0, 0, "Y", -1, ""}},
        {"yncheck", yncheck, {"n", 0, 1, "n", 0, ""}},
        {"yncheck", yncheck, {" ", 0, 1, " ", 0, ""}},
        {"ocheck", ocheck, {"o", 0, 0, "O", -1, ""}},
        {"ocheck", ocheck, {" ", 0, 0, " ", -1, ""}},
        {"ocheck", ocheck, {"x", 0, 1, "x", 0, "Only an O or a blank is valid."}},
    };
    for (const Letter& l : cases) {
        SCOPED_TRACE(l.name);
        Seen s = run(l.c.typed, l.check);
        expect(l.c, s.code, s.text, s.cursor_col, s.block, s.tone, s.message, 4, s.message_attr);
    }
}

}  // namespace
