/*
 * Checks the parts of the demographic picker that need no screen: the key codes, the cursor, the
 * item text and the sum of universes.
 */
#include "radio/shared/pickdemo.h"

#include <gtest/gtest.h>

#include "platform/console/keycodes.h"
#include "radio/shared/getkey.h"

namespace {

// In ASCII 'D' is 68 and 'H' 72, the same numbers as the codes for F10 and Up, so the letters must
// come out as 0 to be told apart.
TEST(PickDemo, TheKeysTheListsKnow)
{
    struct Case {
        int key, code;
    } cases[] = {
        {CK_TAB, 9}, {CK_ENTER, 13}, {CK_ESC, 27}, {CK_SPACE, 32}, {CK_HOME, 71}, {CK_UP, 72},
        {CK_PGUP, 73}, {CK_LEFT, 75}, {CK_RIGHT, 77}, {CK_END, 79}, {CK_DOWN, 80}, {CK_PGDN, 81},
        {CK_SHIFT_TAB, 15}, {CK_F1 + 1, 60}, {CK_F1 + 4, 63}, {CK_F10, 68}, {CK_ALT_F10, -1},
        // Ignored: "D" is not F10, nor "H" Up; F1, F6, letters and Backspace.
        {'D', 0}, {'H', 0}, {CK_F1, 0}, {CK_F1 + 5, 0}, {'a', 0}, {CK_BACKSPACE, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(getkey_code(c.key), c.code) << c.key;
}

TEST(PickDemo, TheCursorWrapsAndTheItemsAreCut)
{
    EXPECT_EQ(pick_move(0, 3, GK_UP), 2);
    EXPECT_EQ(pick_move(2, 3, GK_DOWN), 0);
    EXPECT_EQ(pick_move(1, 3, GK_DOWN), 2);
    EXPECT_EQ(pick_move(1, 3, GK_LEFT), 1);
    // In a list of one item the cursor wraps onto itself.
    EXPECT_EQ(pick_move(0, 1, GK_DOWN), 0);
    // One blank, 11 characters and 3 blanks of padding make the fixed 15 columns.
    EXPECT_EQ(pick_item("WOMEN 25-54"), " WOMEN 25-54   ");
    EXPECT_EQ(pick_item("ADULTS 18 AND OLDER"), " ADULTS 18 AND ");
    EXPECT_EQ(pick_item(""), std::string(15, ' '));
}

TEST(PickDemo, TheUniverseOfEachAreaIsSummedOverTheCells)
{
    BuyCommon c;
    c.demo_cells(0, 0) = 2;
    for (int j : {10, 11, 12})   // women 25-49
        c.demo_cells(2, j) = 1;
    // Each value tells its area and cell: area 0 has 110, 111 and 112 in the flagged cells, 333
    // together.
    for (int a = 0; a < 3; ++a)
        for (int j = 0; j < 16; ++j)
            c.universes(a, j) = static_cast<int16_t>(100 * (a + 1) + j);
    c.current_demo = 2;
    int16_t row[16];
    for (int a = 0; a < 3; ++a) {
        for (int j = 0; j < 16; ++j)
            row[j] = c.universes(a, j);
        EXPECT_EQ(demo_sum(c.demo_cells, 2, row), static_cast<float>(3 * 100 * (a + 1) + 33)) << a;
    }
    EXPECT_EQ(demo_sum(c.demo_cells, 1, row), 0.0f);   // a demographic without cells
    row[10] = 32767;
    row[11] = 32767;
    // `row` still holds area 2 from the loop, so the untouched cell 12 adds 312.
    EXPECT_EQ(demo_sum(c.demo_cells, 2, row), 32767.0f * 2 + 312);   // no 16-bit wrap
}

}  // namespace
