/*
 * Checks menu movement on a small menu built in memory, then one full run in which Enter takes the
 * first item. Both tests use with_menu, whose items differ in having a match text or none. The
 * second also reads the screen back to check position and highlight.
 */
#include "tvbuy/kit/kitmenu.h"

#include <gtest/gtest.h>

#include "platform/console/console.h"
#include "tests/support/harness_env.h"
#include "tests/support/machine.h"
#include "tvbuy/kit/kitkeys.h"

namespace {

WmbDirectory with_menu() {
    WmbDirectory d = wmb_new(4);
    WmbObject w;
    w.type = WMB_WINDOW;
    w.rec.assign(size_t(wmb_record_size(WMB_WINDOW)), 0);
    wmb_set16(&w.rec, WIN_ROW, 5);
    wmb_set16(&w.rec, WIN_COL, 10);
    wmb_set16(&w.rec, WIN_WIDTH, 14);
    wmb_set16(&w.rec, WIN_HEIGHT, 5);
    int wi = wmb_add(&d, "dm_w", w);
    WmbObject m;
    m.type = WMB_MENU;
    m.rec.assign(size_t(wmb_record_size(WMB_MENU)), 0);
    m.menu_window = uint16_t(wi);
    // The second item has no match text and is found by its label, so both it and the third answer
    // to A.
    m.items = {{0, countstr("W25-54"), countstr("W"), countstr("")},
               {1, countstr("Adults 18+"), countstr_none(), countstr("")},
               {102, countstr("All"), countstr("A"), countstr("")}};
    wmb_add(&d, "dm", m);
    return d;
}

TEST(KitMenu, KeysMoveTheCurrentItem) {
    WmbDirectory d = with_menu();
    const WmbObject& m = *wmb_object(&d, "dm", WMB_MENU);
    // From 0, a stops at item 1 by its label; from 1 it goes on to item 2 by its match text. From
    // 2, w wraps round to 0.
    const struct { int current, key, want; } cases[] = {
        {0, WK_DOWN, 1}, {2, WK_DOWN, 0}, {0, WK_UP, 2}, {1, WK_HOME, 0}, {0, WK_END, 2},
        {0, 'a', 1},     {1, 'a', 2},     {2, 'w', 0},   {0, 'z', -1},    {0, WK_F1, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(menu_step(m, c.current, c.key), c.want) << c.current << " " << c.key;
}

TEST(KitMenu, EnterTakesTheHighlightedItem) {
    Machine mach = machine_make();
    ASSERT_TRUE(machine_enter(mach, "C:\\", harness_env()));
    WmbDirectory d = with_menu();
    const WmbObject* m = wmb_object(&d, "dm", WMB_MENU);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(wk_run_menu(&d, *m), 0);   // the test's key script holds Enter
    // The window is at row 5, column 10, and items start one row down and two columns in: 6, 12.
    EXPECT_EQ(con_get(6, 12).ch, 'W');
    // The menu record is all zeros, so the default attributes 0x70 and 0x07 show through.
    EXPECT_EQ(con_get(6, 12).attr, 0x70);
    EXPECT_EQ(con_get(7, 12).ch, 'A');
    EXPECT_EQ(con_get(7, 12).attr, 0x07);
}

}  // namespace
