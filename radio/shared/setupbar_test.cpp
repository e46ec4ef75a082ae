/*
 * Runs a table of start item, key and mode through setupbar_move alone, so no console is set up;
 * the cases cover wrapping at both ends and keys that move the highlight in county mode but give
 * -1 without it.
 */
#include "radio/shared/setupbar.h"

#include <gtest/gtest.h>

#include "platform/console/keycodes.h"

TEST(SetupBar, TheHeadersKeysAndTheCountySelectionsMore)
{
    struct Case {
        int from, key;
        bool counties;
        int to;
    } cases[] = {
        {BAR_PROCESS, 'm', false, BAR_MODIFY}, {BAR_MODIFY, 'S', false, BAR_SAVE}, {BAR_SAVE, 'p', true, BAR_PROCESS},
        {BAR_SAVE, CK_SPACE, false, BAR_PROCESS}, {BAR_PROCESS, CK_LEFT, false, BAR_SAVE},
        {BAR_PROCESS, CK_TAB, false, -1},        {BAR_PROCESS, CK_TAB, true, BAR_MODIFY},
        {BAR_PROCESS, CK_SHIFT_TAB, true, BAR_SAVE}, {BAR_MODIFY, CK_HOME, true, BAR_PROCESS},
        {BAR_MODIFY, CK_END, true, BAR_SAVE},    {BAR_MODIFY, CK_END, false, -1}, {BAR_MODIFY, 'x', true, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(setupbar_move(c.from, c.key, c.counties), c.to) << c.from << " " << c.key;
}
