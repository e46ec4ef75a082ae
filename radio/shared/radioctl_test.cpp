/*
 * Feeds whole control lines to radio_ctl and single codes to code_text, and compares each result
 * with the value written beside it.
 */
#include "radio/shared/radioctl.h"

#include <gtest/gtest.h>

namespace {

TEST(RadioCtl, TheLineGivesDriveCodesAndScreen)
{
    // Columns count from 0: in the first row 2-3 hold 15, 4-5 hold 12 and 12-13 hold "C:". Blank
    // code columns must come out as 0, and the empty line must give the struct's defaults.
    struct Case {
        const char* line;
        const char* drive;
        int start, end, eject, colour;
    } cases[] = {
        {"6615120608A:C:\\TVBKDATA\\COLO", "C:", 15, 18, 12, 1},
        {"66  12    A:D:\\TVBKDATA\\MONO", "D:", 0, 0, 12, 0},
        {"661412    B:E:\\         mono", "E:", 14, 0, 12, 0},   // optical layout
        {"66 7 9    A:C:\\TVBKDATA\\Colo", "C:", 7, 0, 9, 1},
        {"66150     A:C:", "C:", 15, 18, 0, 1},                   // no "\": colour
        {"", "", 0, 0, 0, 1},
    };
    for (const Case& c : cases) {
        const RadioCtl r = radio_ctl(c.line);
        EXPECT_EQ(r.data_drive, c.drive) << c.line;
        EXPECT_EQ(r.start_code, c.start) << c.line;
        EXPECT_EQ(r.end_code, c.end) << c.line;
        EXPECT_EQ(r.eject_code, c.eject) << c.line;
        EXPECT_EQ(r.colour_set, c.colour) << c.line;
    }
}

TEST(RadioCtl, ACodeIsOneCharacterOrNothing)
{
    EXPECT_EQ(code_text(15), "\x0f");
    EXPECT_EQ(code_text(12), "\x0c");
    EXPECT_EQ(code_text(0), "");
    EXPECT_EQ(code_text(-3), "");
}

}  // namespace
