/*
 * Drives the console's screen services through their public calls and reads the result back cell
 * by cell. The tests share the one global screen, so each first sets whatever it relies on: the
 * pattern from fill_pattern, or the cursor's shape and visibility. In that pattern the character
 * gives the row and the attribute the column, so a cell that moved, or should not have, shows
 * where it came from.
 */
#include "platform/console/console.h"
#include "platform/console/screen_state.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Fills the screen with a pattern that tells every cell apart.
void fill_pattern() {
    for (int r = 0; r < CON_ROWS; ++r)
        for (int c = 0; c < CON_COLS; ++c) con_put(r, c, static_cast<uint8_t>('A' + r), static_cast<uint8_t>(c));
}

// Both ends are included: columns 75 to 79 give five characters.
std::string row_chars(int row, int c1, int c2) {
    std::string s;
    for (int c = c1; c <= c2; ++c) s += static_cast<char>(con_get(row, c).ch);
    return s;
}

TEST(Screen, PutTextClipsAtTheRightEdgeAndIgnoresOffScreenCells) {
    fill_pattern();
    con_puttext(3, 76, "abcdef", 0x1F);
    // Row 3 holds 'D'. The text covers columns 76 to 79 with "abcd", and "ef" falls off the edge.
    EXPECT_EQ(row_chars(3, 75, 79), "Dabcd");
    EXPECT_EQ(con_get(3, 79).attr, 0x1F);
    EXPECT_EQ(con_get(4, 0).ch, 'E');  // nothing wraps to the next row
    con_put(25, 0, 'x', 7);
    con_put(0, 80, 'x', 7);
    con_put(-1, 3, 'x', 7);
    con_puttext(-1, 0, "zz", 7);
    EXPECT_EQ(con_get(0, 79).ch, 'A');
    con_puttext(5, -2, "xyz", 7);
    // With a start at column -2, 'x' and 'y' fall left of the screen and 'z' lands in column 0;
    // column 1 keeps the row's 'F'.
    EXPECT_EQ(row_chars(5, 0, 1), "zF");
    con_putattr(6, 6, 0x70);
    EXPECT_EQ(con_get(6, 6).ch, 'G');
    EXPECT_EQ(con_get(6, 6).attr, 0x70);
}

// A positive count moves the rectangle's rows up, a negative one down, and 0 blanks it, as does a
// count larger than its height. Corners are inclusive.
struct ScrollCase {
    const char* what;
    int r1, c1, r2, c2, lines;
    // Expected first character of rows 2..6 in columns 10..12, '.' = blank.
    const char* rows[5];
};

TEST(Screen, ScrollMovesOnlyTheRectangle) {
    const ScrollCase cases[] = {
        {"up one", 3, 10, 5, 12, 1, {"CCC", "EEE", "FFF", "...", "GGG"}},
        {"up two", 3, 10, 5, 12, 2, {"CCC", "FFF", "...", "...", "GGG"}},
        {"down one", 3, 10, 5, 12, -1, {"CCC", "...", "DDD", "EEE", "GGG"}},
        {"clear", 3, 10, 5, 12, 0, {"CCC", "...", "...", "...", "GGG"}},
        {"more lines than rows", 3, 10, 5, 12, 9, {"CCC", "...", "...", "...", "GGG"}},
        {"down more than rows", 3, 10, 5, 12, -7, {"CCC", "...", "...", "...", "GGG"}},
        {"one column", 3, 11, 5, 11, 1, {"CCC", "DED", "EFE", "F.F", "GGG"}},
        {"reversed corners", 5, 10, 3, 12, 1, {"CCC", "DDD", "EEE", "FFF", "GGG"}},
    };
    for (const ScrollCase& sc : cases) {
        fill_pattern();
        con_scroll(sc.r1, sc.c1, sc.r2, sc.c2, sc.lines, 0x17);
        for (int i = 0; i < 5; ++i) {
            // The table writes a blank as '.' to stay readable, while the screen holds a space.
            std::string want = sc.rows[i];
            for (char& ch : want)
                if (ch == '.') ch = ' ';
            EXPECT_EQ(row_chars(2 + i, 10, 12), want) << sc.what << ", row " << 2 + i;
        }
        EXPECT_EQ(row_chars(4, 9, 9), "E") << sc.what;    // left of the rectangle
        EXPECT_EQ(row_chars(4, 13, 13), "E") << sc.what;  // right of it
    }
}

TEST(Screen, FreedRowsTakeTheGivenAttributeAndTheWholeScreenClears) {
    fill_pattern();
    con_scroll(0, 0, 24, 79, 1, 0x4E);
    EXPECT_EQ(con_get(0, 5).ch, 'B');
    // The attribute moves with its character: column 5 still has 5, now beside row 1's 'B'. Only
    // the freed bottom row takes 0x4E.
    EXPECT_EQ(con_get(0, 5).attr, 5);
    EXPECT_EQ(con_get(24, 5).ch, ' ');
    EXPECT_EQ(con_get(24, 5).attr, 0x4E);
    con_scroll(0, 0, 24, 79, 0, 7);
    for (int r = 0; r < CON_ROWS; ++r)
        for (int c = 0; c < CON_COLS; ++c) ASSERT_EQ(con_get(r, c).ch, ' ');
    // A rectangle partly off the screen acts on what is on it.
    fill_pattern();
    // Clipped to rows 20 to 24 and columns 70 to 79, so row 19 keeps its 'T'.
    con_scroll(20, 70, 30, 90, 0, 7);
    EXPECT_EQ(con_get(24, 79).ch, ' ');
    EXPECT_EQ(con_get(19, 79).ch, 'T');
    con_scroll(30, 0, 40, 79, 0, 7);  // wholly off: nothing
    EXPECT_EQ(con_get(24, 0).ch, 'Y');
}

TEST(Screen, SaveAndRestoreGiveBackCharactersAndAttributes) {
    fill_pattern();
    ConCell saved[CON_ROWS][CON_COLS];
    con_save(saved);
    // Blanks every character and sets every attribute to 0x70, so the checks below pass only if
    // the restore brings back both.
    con_scroll(0, 0, 24, 79, 0, 0x70);
    con_restore(saved);
    for (int r = 0; r < CON_ROWS; ++r)
        for (int c = 0; c < CON_COLS; ++c) {
            ASSERT_EQ(con_get(r, c).ch, 'A' + r);
            ASSERT_EQ(con_get(r, c).attr, c);
        }
}

TEST(Screen, CursorShapeDecidesBlockUnderlineOrHidden) {
    struct { int start, end; bool shown, block; } cases[] = {
        {6, 7, true, false},    // colour underline
        {0, 7, true, true},     // colour block
        {11, 12, true, false},  // monochrome underline
        {0, 15, true, true},    // monochrome block
        {0x20, 7, false, true}, // bit 5 hides it
        {8, 2, false, false},   // start after end hides it
    };
    for (auto& c : cases) {
        // Switched on for each case, so that the shape alone decides whether the cursor shows.
        con_cursorvisible(true);
        con_cursorshape(c.start, c.end);
        EXPECT_EQ(con_iscursorvisible(), c.shown) << c.start << "-" << c.end;
        // A hidden cursor's block value is not compared.
        if (c.shown) {
            EXPECT_EQ(con_cursor_block(con_screen()), c.block) << c.start << "-" << c.end;
        }
        int s, e;
        con_getcursorshape(&s, &e);
        // The shape reads back as it was set, even one that hides the cursor.
        EXPECT_EQ(s, c.start);
        EXPECT_EQ(e, c.end);
    }
    con_cursorshape(6, 7);
    con_cursorvisible(false);
    EXPECT_FALSE(con_iscursorvisible());
    con_cursorvisible(true);
    // Out-of-range positions are clamped, not refused: row 30 becomes 24 and column -4 becomes 0.
    con_setcursor(30, -4);
    int r, c;
    con_getcursor(&r, &c);
    EXPECT_EQ(r, 24);
    EXPECT_EQ(c, 0);
}

}  // namespace
