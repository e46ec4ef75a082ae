#include "radio/shared/menubar.h"

#include <gtest/gtest.h>

#include "platform/console/keycodes.h"

namespace {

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
    EXPECT_EQ(menubar_move(7, CK_UP, 7, false), 3);
}

}  // namespace
