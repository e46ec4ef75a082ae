/*
 * Tables of highlight, key and expected highlight are run through the two move functions of the
 * menu bars, with no window opened. The first test takes the eight-item bar, with item 3 empty and
 * then filled. The second takes the six-item bar of the station schedule.
 */
#include "radio/shared/menubar.h"

#include <gtest/gtest.h>

#include "platform/console/keycodes.h"

namespace {

// S belongs to items 2 and 7 and takes the next of them after the highlight, wrapping: 1 gives 2,
// 6 gives 7, 7 gives 2.
TEST(MenuBar, EachKeyMovesTheHighlightAsTheBarSays)
{
    struct Case {
        int from, key, to;
    } cases[] = {
        {0, CK_RIGHT, 1}, {2, CK_TAB, 4}, {7, CK_SPACE, 0},        // next, over the empty item, wrapping
        {4, CK_LEFT, 2}, {0, CK_SHIFT_TAB, 7},                     // previous
        {5, CK_UP, 1}, {0, CK_UP, 7}, {2, CK_UP, 7}, {7, CK_UP, 6}, // 3 becomes 6
        {1, CK_DOWN, 5}, {7, CK_DOWN, 0}, {4, CK_DOWN, 0},
        {5, CK_HOME, 0}, {1, CK_END, 7},
        {7, 'f', 0}, {0, 'O', 1}, {0, 's', 2}, {1, 'S', 2}, {2, 's', 7}, {6, 'S', 7}, {7, 's', 2},
        {0, 'd', 4}, {0, 'P', 5}, {0, 'm', 6},
        {0, 'x', -1}, {0, CK_F1, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(menubar_move(c.from, c.key, 7, true), c.to) << c.from << " key " << c.key;
    // without an empty item 3 it is an item like the others
    EXPECT_EQ(menubar_move(2, CK_RIGHT, 7, false), 3);
    // Up goes back four items, 7 to 3; with item 3 empty the same key gave 6.
    EXPECT_EQ(menubar_move(7, CK_UP, 7, false), 3);
}

// Down runs through the columns, 0 3 1 4 2 5 and back to 0, and Up takes the same ring backwards.
TEST(MenuBar, TheStationSchedulesBarMovesOverItsSixItems)
{
    struct Case {
        int from, key, to;
    } cases[] = {
        {2, CK_RIGHT, 3}, {5, CK_TAB, 0}, {0, CK_LEFT, 5}, {3, CK_SHIFT_TAB, 2},   // no item skipped
        {0, CK_UP, 5}, {1, CK_UP, 3}, {2, CK_UP, 4}, {3, CK_UP, 0}, {4, CK_UP, 1}, {5, CK_UP, 2},
        {0, CK_DOWN, 3}, {1, CK_DOWN, 4}, {2, CK_DOWN, 5}, {3, CK_DOWN, 1}, {4, CK_DOWN, 2}, {5, CK_DOWN, 0},
        {3, CK_HOME, 0}, {1, CK_END, 5},
        {4, 'n', 0}, {0, 'S', 1}, {5, 's', 1}, {1, 'S', 5}, {3, 's', 5}, {0, 'D', 2}, {0, 'p', 3}, {0, 'M', 4},
        {0, 'f', -1}, {0, 'o', -1}, {0, CK_F1, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(station_bar_move(c.from, c.key, 5, false), c.to) << c.from << " key " << c.key;
}

}  // namespace
