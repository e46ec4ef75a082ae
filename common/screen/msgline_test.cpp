/*
 * Checks the message lines, cursor handling and screen clear by reading back the simulated
 * screen's cells, and in places the trace of driver commands as well. Rows 0 and 24 start full of
 * X, so a cell the code did not touch can be told from one it blanked. Switching the trace on
 * again empties it, which is how one test separates the commands of successive calls.
 */
#include "common/screen/msgline.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "common/screen/keys.h"
#include "common/screen/qel.h"
#include "platform/console/console.h"
#include "tests/support/machine.h"

namespace {

std::string row_text(int row, int c1, int c2) {
    std::string s;
    for (int c = c1; c <= c2; c++) s += static_cast<char>(con_get(row, c).ch);
    return s;
}

// Both column bounds are inclusive, as in row_text.
bool attrs_are(int row, int c1, int c2, int attr) {
    for (int c = c1; c <= c2; c++)
        if (con_get(row, c).attr != attr) return false;
    return true;
}

void fill_row(int row, char ch, int attr) {
    for (int c = 0; c < 80; c++) con_put(row, c, static_cast<uint8_t>(ch), static_cast<uint8_t>(attr));
}

class MessageLines : public ::testing::Test {
protected:
    Machine m = machine_make();
    void SetUp() override {
        ASSERT_TRUE(machine_enter(m, "C:\\KVRPOST", {"KVR_SOUND=off"}));
        qel_test_reset();
        ASSERT_EQ(qel("R;"), 0);
        fill_row(0, 'X', 0x07);
        fill_row(24, 'X', 0x07);
    }
    // Trace and environment outlast the fixture, so both are put back for the next test.
    void TearDown() override {
        qel_trace(false);
        unsetenv("KVR_VIDEO");
    }
};

// Ten characters touch columns 60 to 79: eight blanks, the text in 68 to 77, two blanks. 'R' is
// position 12, and blinking adds 128, giving 140.
TEST_F(MessageLines, Wr01TenCharactersRedBlinking) {
    EXPECT_EQ(wr01("0123456789", 'R', 'B'), 0);
    EXPECT_EQ(row_text(0, 0, 59), std::string(60, 'X'));
    EXPECT_TRUE(attrs_are(0, 0, 59, 0x07));
    EXPECT_EQ(row_text(0, 60, 79), "        0123456789  ");
    EXPECT_TRUE(attrs_are(0, 60, 79, 140));
}

TEST_F(MessageLines, Wr01CommandsAndColours) {
    qel_trace(true);
    EXPECT_EQ(wr01("Ins", 'w', ' '), 0);
    // "Ins" has 3 characters, so the areas start at 70 - 3 = 67 and 78 - 3 = 75; 'w' is attribute
    // 7.
    std::vector<std::string> expected = {"BV0,$,0,79,$; 67 7 -> 0", "BO*,32; -> 0", "BV0,$,0,79,$; 75 7 -> 0",
                                         "BP*,$; \"Ins\" -> 0"};
    EXPECT_EQ(qel_trace_lines(), expected);
    EXPECT_EQ(row_text(0, 75, 77), "Ins");

    // A blank colour prints only blanks; an unknown letter draws nothing.
    qel_trace(true);
    EXPECT_EQ(wr01("abc", ' ', 'n'), 0);
    // With attribute 0 the text is replaced by a fill command, so "abc" does not reach the screen.
    EXPECT_EQ(qel_trace_commands().back(), "BO*,32;");
    EXPECT_EQ(row_text(0, 67, 79), std::string(13, ' '));
    qel_trace(true);
    EXPECT_EQ(wr01("abc", 'x', ' '), 1);
    EXPECT_EQ(wr01("abc", '\0', ' '), 1);
    // Both letters were refused before a command was sent, so the freshly emptied trace has no
    // lines.
    EXPECT_TRUE(qel_trace_lines().empty());
}

// Six characters fill columns 1 to 6 exactly; the X in column 0 and those from column 7 on
// survive.
TEST_F(MessageLines, Wr01lLeftAligned) {
    EXPECT_EQ(wr01l("Report", 'Y', 'b'), 0);
    EXPECT_EQ(row_text(0, 0, 8), "XReportXX");
    EXPECT_TRUE(attrs_are(0, 1, 6, 14 + 128));
}

TEST_F(MessageLines, Wr25ColoursTheBottomLine) {
    struct Case {
        char colour;
        const char* text;
        int result;
        const char* shown;   // columns 0-9
        int attr;
    };
    const Case cases[] = {
        {'r', "Bad date", 0, "Bad date  ", 4},
        {'W', "Saved", 0, "Saved     ", 15},
        {' ', "whatever it says", 0, "          ", 0},
        {'q', "refused", 1, "XXXXXXXXXX", 7},
    };
    for (const Case& c : cases) {
        fill_row(24, 'X', 0x07);
        EXPECT_EQ(wr25(c.colour, c.text), c.result) << c.colour;
        EXPECT_EQ(row_text(24, 0, 9), c.shown) << c.colour;
        // A refused colour must leave all 80 columns at attribute 7; an accepted one changes
        // columns 0 to 69.
        EXPECT_TRUE(attrs_are(24, 0, c.result ? 79 : 69, c.attr)) << c.colour;
        // The last ten columns lie outside the message area and keep their X in every case.
        EXPECT_EQ(row_text(24, 70, 79), std::string(10, 'X')) << c.colour;
        if (c.result == 0) {
            EXPECT_EQ(row_text(24, 10, 69), std::string(60, ' ')) << c.colour;
        }
    }
}

TEST_F(MessageLines, ColourLetters) {
    const char* letters = " bgcrmyw BGCRMYW";
    // The blank at index 8 finds the earlier blank and gives 0; the other letters give their own
    // index.
    for (int i = 0; i < 16; i++) EXPECT_EQ(colour_attr(letters[i]), i == 8 ? 0 : i) << i;
    EXPECT_EQ(colour_attr('k'), -1);
    EXPECT_EQ(colour_attr('\0'), -1);
}

TEST_F(MessageLines, PlacecurWithZeroAndWithAFault) {
    static const char def[] = "PDP,0,0,24,79;GDG;GM*,+A;FDF,5,10,5,19;Z;";
    char buf[11] = "12/45/93";
    ASSERT_EQ(qel("R;PLM;EX$,$;", def, "F", 11, buf), 0);
    // Puts a message on the bottom line, which the later call with code 0 has to remove.
    wr25('r', "Invalid date entered.");
    qel_trace(true);
    EXPECT_EQ(placecur(3, 3), 3);
    int row, col, start, end;
    con_getcursor(&row, &col);
    EXPECT_EQ(row, 5);
    // The field starts in column 10, where code 0 returns the cursor below, so position 3 lands in
    // column 13.
    EXPECT_EQ(col, 13);
    con_getcursorshape(&start, &end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 7);
    std::vector<std::string> expected = {"ECh;ECR$; 3 -> 0", "T200,2; -> 0"};
    // Cursor shape changes go straight to the console, so the trace holds two driver commands.
    EXPECT_EQ(qel_trace_lines(), expected);

    EXPECT_EQ(placecur(0, 3), 0);
    con_getcursor(&row, &col);
    EXPECT_EQ(col, 10);
    con_getcursorshape(&start, &end);
    EXPECT_EQ(start, 6);
    EXPECT_EQ(end, 7);
    // Code 0 blanks the whole message area, including the red text written earlier.
    EXPECT_EQ(row_text(24, 0, 69), std::string(70, ' '));
}

TEST_F(MessageLines, CursorShapes) {
    struct Case {
        const char* video;
        int16_t shape;
        int start, end;
    };
    const Case cases[] = {
        {"colour", 1, 0, 7}, {"colour", 0, 6, 7}, {"colour", 5, 6, 7}, {"mono", 1, 0, 15}, {"mono", 0, 11, 12},
    };
    for (const Case& c : cases) {
        // cursize asks for the video mode on each call, so changing the variable inside the loop
        // takes effect at once.
        setenv("KVR_VIDEO", c.video, 1);
        EXPECT_EQ(cursize(c.shape), 0);
        int start, end;
        con_getcursorshape(&start, &end);
        EXPECT_EQ(start, c.start) << c.video << c.shape;
        EXPECT_EQ(end, c.end) << c.video << c.shape;
    }
}

TEST_F(MessageLines, ClearScreen) {
    // A marked cell in mid-screen and a cursor away from the corner make sure that both effects of
    // clrscn are seen.
    con_put(12, 40, 'Q', 0x1F);
    con_setcursor(10, 10);
    EXPECT_EQ(clrscn(), 0);
    EXPECT_EQ(con_get(12, 40).ch, ' ');
    EXPECT_EQ(con_get(12, 40).attr, 7);
    int row, col;
    con_getcursor(&row, &col);
    EXPECT_EQ(row, 0);
    EXPECT_EQ(col, 0);
}

}  // namespace
