/*
 * Runs ck_move, ck_page_move and ck_pages over tables of starting place, list length and key, each
 * with the wanted place and limit message. Most rows use 60 names, which fill one page of 51 and
 * leave 9 on the second, so short columns and short pages both occur. Both functions work from
 * their arguments alone, so the rows do not depend on each other.
 */
#include <gtest/gtest.h>

#include "platform/console/keycodes.h"
#include "radio/wdtck/wdtck.h"

namespace {

// Places count from 0: 0 to 16 are the first column, 17 to 33 the second, 34 to 50 the third, and
// 51 begins the next page. A row with a message keeps its place, and a row that moves has an empty
// one.
TEST(CkMoves, ANameAtATimeAColumnAndAPageWithTheLimitsSaid)
{
    struct Case {
        int pos, count, key;
        int want;
        const char* limit;
    } cases[] = {
        {0, 60, CK_UP, 0, "At top of list."},
        {5, 60, CK_UP, 4, ""},
        {59, 60, CK_DOWN, 59, "At bottom of list."},
        {16, 60, CK_DOWN, 17, ""},                 // down the foot of a column to the next
        {3, 60, CK_RIGHT, 20, ""},
        {3, 60, CK_TAB, 20, ""},
        {40, 60, CK_RIGHT, 57, ""},                // the third column on to the next page
        {45, 60, CK_TAB, 59, ""},                  // a shorter column: its last name
        {52, 60, CK_RIGHT, 52, "At bottom of list."},
        {20, 60, CK_LEFT, 3, ""},
        {20, 60, CK_SHIFT_TAB, 3, ""},
        {10, 60, CK_LEFT, 10, "At top of list."},
        {10, 60, CK_PGDN, 59, ""},                 // the page after holds fewer
        {2, 60, CK_PGDN, 53, ""},
        {53, 60, CK_PGDN, 53, "Last page of list."},
        {53, 60, CK_PGUP, 2, ""},
        {10, 60, CK_PGUP, 10, "First page of list."},
        {10, 40, CK_PGDN, 10, "Last page of list."},
        {33, 60, CK_HOME, 0, ""},
        {3, 60, CK_END, 59, ""},
        {0, 1, CK_DOWN, 0, "At bottom of list."},
        {0, 1, CK_RIGHT, 0, "At bottom of list."},
    };
    for (const Case& c : cases) {
        const CkMove m = ck_move(c.pos, c.count, c.key);
        // The place and key are printed on a failure to tell which row it was.
        EXPECT_EQ(m.pos, c.want) << c.pos << " " << c.key;
        EXPECT_EQ(m.limit, c.limit) << c.pos << " " << c.key;
    }
}

// Pages also count from 0, so End among 500 names gives 9, the tenth page.
TEST(CkMoves, TheDisplayTurnsPages)
{
    struct Case {
        int page, count, key;
        int want;
        const char* limit;
    } cases[] = {
        {0, 60, CK_DOWN, 1, ""},  {0, 60, CK_PGDN, 1, ""},   {1, 60, CK_PGDN, 1, "Last page of list."},
        {1, 60, CK_DOWN, 1, "At bottom of list."},            {1, 60, CK_UP, 0, ""},
        {0, 60, CK_UP, 0, "At top of list."},                 {0, 60, CK_PGUP, 0, "First page of list."},
        {0, 500, CK_END, 9, ""},  {7, 500, CK_HOME, 0, ""},   {0, 51, CK_PGDN, 0, "Last page of list."},
    };
    for (const Case& c : cases) {
        const CkMove m = ck_page_move(c.page, c.count, c.key);
        EXPECT_EQ(m.pos, c.want) << c.page << " " << c.key;
        EXPECT_EQ(m.limit, c.limit) << c.page << " " << c.key;
    }
    // 51 names fill a page exactly and the 52nd opens another.
    EXPECT_EQ(ck_pages(51), 1);
    EXPECT_EQ(ck_pages(52), 2);
    EXPECT_EQ(ck_pages(500), 10);
}

}  // namespace
