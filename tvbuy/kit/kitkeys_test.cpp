/*
 * Pins the mapping from console keys to kit codes with literal numbers, so a change to the kit's
 * constants fails here as well as a change to the conversion.
 */
#include "tvbuy/kit/kitkeys.h"

#include <gtest/gtest.h>

#include "platform/console/keycodes.h"

TEST(KitKeys, CommonKeysMapToTheKitCodes) {
    const struct { int con, kit; } cases[] = {
        {CK_ENTER, 13},       {CK_ESC, 27},          {'a', 'a'},           {CK_HOME, -2},
        {CK_UP, -3},          {CK_PGUP, -4},         {CK_LEFT, -5},        {CK_RIGHT, -6},
        {CK_DOWN, -7},        {CK_PGDN, -8},         {CK_END, -9},         {CK_SHIFT_TAB, -11},
        {CK_CTRL_LEFT, -12},  {CK_CTRL_RIGHT, -13},  {CK_F1, -20},         {CK_F10, -29},
        {CK_ALT_F1, -30},     {CK_ALT_F10, -39},     {CK_INS, -52},        {CK_DEL, -53},
        {CK_CTRL_C, 3},
    };
    for (const auto& c : cases) EXPECT_EQ(wk_from_console(c.con), c.kit) << c.con;
    // Ctrl-Home has no case of its own, so it takes the extended fallback.
    EXPECT_LT(wk_from_console(CK_CTRL_HOME), -1000);   // unknown extended: never a kit code
}
