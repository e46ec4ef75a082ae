/*
 * Checks dp_bar_move one key at a time, with and without the ranking, needing no console.
 */
#include <gtest/gtest.h>

#include "platform/console/keycodes.h"
#include "radio/wdtcd/wdtcd.h"

TEST(DaypartBar, KeysMoveTheHighlightAndLettersDoNotTake)
{
    // A to of -1 stands for a key that must not move the highlight, such as r without the ranking.
    // The s rows pin the order 0, 1, 4, 0.
    struct Case {
        int from, key;
        bool ranking;
        int to;
    } cases[] = {
        {0, CK_RIGHT, false, 1}, {4, CK_TAB, false, 0},   {0, CK_LEFT, false, 4},  {2, CK_SHIFT_TAB, false, 1},
        {3, CK_HOME, false, 0},  {1, CK_END, false, 4},   {0, 'p', false, 2},      {0, 'M', false, 3},
        {0, 's', false, 1},      {1, 'S', false, 4},      {3, 's', false, 4},      {4, 's', false, 0},
        {4, 's', true, 1},       {3, 'r', true, 0},       {3, 'r', false, -1},     {0, 'x', false, -1},
        {2, CK_SPACE, false, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dp_bar_move(c.from, c.key, c.ranking), c.to) << c.from << " " << c.key;
}
