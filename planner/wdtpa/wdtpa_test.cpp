#include "planner/wdtpa/wdtpa.h"

#include <gtest/gtest.h>

#include "platform/console/keycodes.h"

namespace {

const std::string kInitials = "TCACHHMSPE";

TEST(PlanMenu, MovesOfThePlannerMenu)
{
    struct Case {
        int from, key, to;
    } cases[] = {
        {0, CK_UP, 9},         // Trends up to Exit
        {8, CK_DOWN, 1},       // Product Usage down to Criteria Grid
        {9, CK_DOWN, 0},       // Exit down to Trends
        {1, CK_UP, 8},         // the top of the second column to the bottom of the first
        {4, CK_UP, 2},
        {2, CK_DOWN, 4},
        {9, CK_RIGHT, 0},
        {0, CK_LEFT, 9},
        {3, CK_TAB, 4},
        {3, CK_SHIFT_TAB, 2},
        {5, CK_HOME, 0},
        {5, CK_END, 9},
        {0, 'h', 4},           // Hour-by-Hour, then Header Data, then Hour-by-Hour
        {4, 'h', 5},
        {5, 'H', 4},
        {2, 'c', 3},
        {3, 'c', 1},
        {0, 'x', -1},          // no choice has it: a beep
        {0, CK_F1, -1},
        {0, CK_SPACE, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(menu_move(c.from, c.key, 9, 2, kInitials), c.to) << c.from << " " << c.key;
    // One column: no sideways moves; one line: no up or down.
    EXPECT_EQ(menu_move(0, CK_RIGHT, 3, 1, "ABCD"), -1);
    EXPECT_EQ(menu_move(0, CK_DOWN, 3, 1, "ABCD"), 1);
    EXPECT_EQ(menu_move(0, CK_DOWN, 3, 4, "ABCD"), -1);
}

TEST(PlanMenu, TheControlRecordGivesDirectoryCodesAndScreen)
{
    struct Case {
        const char* line;
        bool marker;
        const char* dir;
        int start, end, eject, colour;
    } cases[] = {
        {"6615120000  C:\\TVBKDATA\\COLOR", false, "C:\\wdtdata\\", 15, 18, 12, 1},
        {"66  120000  D:\\TVBKDATA\\mono ", true, "D:\\velmor\\surveys\\", 0, 0, 12, 0},
        {"6614  0000  C:\\         \\MONO", false, "C:\\wdtdata\\", 14, 0, 0, 0},   // the optical layout
        {"6615120000  C:", false, "C:\\wdtdata\\", 15, 18, 12, 1},                // no "\": colour
    };
    for (const Case& c : cases) {
        PlanCommon b;
        plan_ctl(c.line, c.marker, &b);
        EXPECT_EQ(b.data_dir, c.dir) << c.line;
        EXPECT_EQ(b.printer_start_code, c.start) << c.line;
        EXPECT_EQ(b.printer_end_code, c.end) << c.line;
        EXPECT_EQ(b.page_eject_code, c.eject) << c.line;
        EXPECT_EQ(b.colour_set, c.colour) << c.line;
    }
}

}  // namespace
