/*
 * Builds blocks from two sample control records, one with printer codes and one without, and
 * compares them with the menu table.
 */
#include "outside/wdta/wdta.h"

#include <gtest/gtest.h>

namespace {

TEST(WdtaBlock, EachChoiceGetsAFreshBlockWithWhatTheChainNeeds)
{
    const RadioCtl colour = radio_ctl("6615120608A:D:\\TVBKDATA\\COLO");
    const int16_t fronts[] = {1, 2, 4, 5, 6, 7};
    const int16_t modes[] = {1, 1, 0, 0, 0, 2};
    // The first six choices are the ones with a nonzero front_choice, the only ones for which the
    // menu builds a block.
    for (int i = 0; i < 6; ++i) {
        const BuyCommon b = wdta_block(colour, WDTA_MENU[i]);
        EXPECT_EQ(b.front_choice, fronts[i]) << i;
        EXPECT_EQ(b.start_mode, modes[i]) << i;
        EXPECT_EQ(b.window_depth, 0);
        EXPECT_EQ(b.data_dir, "D:\\wdtdata\\");
        EXPECT_EQ(b.colour_set, 1);
        EXPECT_EQ(b.printer_start, "\x0f");
        EXPECT_EQ(b.printer_end, "\x12");
        EXPECT_EQ(b.page_eject, "\x0c");
        EXPECT_EQ(b.campaign, "");
        EXPECT_EQ(buy_badcount(b), "");
    }
    EXPECT_STREQ(WDTA_MENU[0].program, "wdtch.exe");
    EXPECT_STREQ(WDTA_MENU[5].program, "wdtck.exe");
    EXPECT_STREQ(WDTA_MENU[6].program, "wdtpa.exe");
    EXPECT_EQ(WDTA_MENU[7].program, nullptr);

    // Blank printer codes must come out as empty strings, and the data directory follows the
    // record's own drive.
    const BuyCommon mono = wdta_block(radio_ctl("66  12    A:C:\\TVBKDATA\\MONO"), WDTA_MENU[0]);
    EXPECT_EQ(mono.colour_set, 0);
    EXPECT_EQ(mono.printer_start, "");
    EXPECT_EQ(mono.printer_end, "");
    EXPECT_EQ(mono.data_dir, "C:\\wdtdata\\");
}

}  // namespace
