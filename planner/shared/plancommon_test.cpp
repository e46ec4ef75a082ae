/*
 * Checks that a planning block survives encoding and decoding, that spoiled ones are refused, and
 * that program numbers give the right file names. The tests start from filled(), a block with its
 * arrays used up to their last places, and spoil one thing at a time. Blocks are compared through
 * their encoded bytes, which covers each encoded field without an equality operator.
 */
#include "planner/shared/plancommon.h"

#include <gtest/gtest.h>

#include <functional>

#include "radio/shared/buycommon.h"

namespace {

// Every kind of variable, at the ends of its range.
PlanCommon filled()
{
    PlanCommon c;
    c.colour_set = 1;
    c.printer_start_code = 15;
    c.current_demo = 3;
    // Eleven characters, seen as the length bytes 11, 0 in the check of the first eight bytes.
    c.data_dir = "C:\\WDTDATA\\";
    c.book_index = 5;
    c.book_count = 5;
    c.n_combos = 15;
    c.n_stations_all = 100;
    c.n_selected = 100;
    c.chosen_program = 9;
    c.prev_program = 1;
    c.demo_universe = 1234.5f;
    c.service = "Birch   ";
    c.window_depth = 5;
    c.book_names[5] = std::string(22, 'B');
    c.combos(15, 2) = 99;
    c.demo_cells(0, 0) = 3;
    c.demo_cells(3, 15) = 1;
    c.station_desc[100] = "ADULT CONTEMPORARY";
    c.stat_choice[1] = 1;
    c.cell_universe[15] = 32767;
    c.book_files[5] = "030FA89F";
    c.call_letters[100] = "WXYZ/WXYZ-FM";
    c.selected_stations[100] = 100;
    // The length is given because the text holds a zero byte: without it the string would end
    // after two characters.
    c.win_save(5, 25) = std::string("\x01\x84\x00\xff", 4);
    return c;
}

TEST(PlanCommon, AFilledBlockComesBackByValue)
{
    const std::vector<uint8_t> bytes = plan_encode(filled());
    PlanCommon back;
    ASSERT_TRUE(plan_decode(bytes, &back));
    EXPECT_EQ(plan_encode(back), bytes);
    EXPECT_EQ(back.demo_universe, 1234.5f);
    EXPECT_EQ(back.combos(15, 2), 99);
    EXPECT_EQ(back.win_save(5, 25), std::string("\x01\x84\x00\xff", 4));
    EXPECT_EQ(back.call_letters[100], "WXYZ/WXYZ-FM");
    EXPECT_LE(bytes.size(), plan_maxsize());
    // The first variables lie in the block's order: colour_set, the start code,
    // current_demo, then data_dir with its length.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 8),
              (std::vector<uint8_t>{1, 0, 15, 0, 3, 0, 11, 0}));
}

TEST(PlanCommon, ACountOutsideItsRangeOrAnotherLayoutIsRefused)
{
    // Each entry puts one count just past an end of its range, so a refusal has a single cause.
    const std::function<void(PlanCommon&)> spoil[] = {
        [](PlanCommon& c) { c.window_depth = 6; },
        [](PlanCommon& c) { c.book_count = 6; },
        [](PlanCommon& c) { c.book_index = -1; },
        [](PlanCommon& c) { c.current_demo = 4; },
        [](PlanCommon& c) { c.n_combos = 16; },
        [](PlanCommon& c) { c.n_stations_all = 101; },
        [](PlanCommon& c) { c.n_selected = 101; },
        [](PlanCommon& c) { c.chosen_program = 10; },
        [](PlanCommon& c) { c.prev_program = -1; },
        [](PlanCommon& c) { c.demo_cells(0, 0) = 4; },
    };
    for (const auto& f : spoil) {
        PlanCommon c = filled();
        f(c);
        EXPECT_FALSE(plan_badcount(c).empty());
        // Starts filled, so that a fresh block afterwards proves the refusal cleared it.
        PlanCommon back = filled();
        EXPECT_FALSE(plan_decode(plan_encode(c), &back));
        EXPECT_EQ(plan_encode(back), plan_encode(PlanCommon{}));   // left fresh
    }
    EXPECT_EQ(plan_badcount(filled()), "");
    PlanCommon back;
    std::vector<uint8_t> bytes = plan_encode(filled());
    bytes.push_back(0);
    EXPECT_FALSE(plan_decode(bytes, &back));
    // One byte was added above, so taking two away leaves the block one short.
    bytes.resize(bytes.size() - 2);
    EXPECT_FALSE(plan_decode(bytes, &back));
    EXPECT_FALSE(plan_decode(buy_encode(BuyCommon{}), &back));
}

TEST(PlanCommon, ProgramFilesByNumber)
{
    // The index is the program number. 0 and 10 lie just outside 1 to 9 and give the menu's file.
    const char* want[] = {"wdtpa.exe", "wdtpt.exe", "wdtpc.exe", "wdtpe.exe", "wdtpp.exe", "wdtpb.exe",
                          "wdtpd.exe", "wdtph.exe", "wdtpm.exe", "wdtpq.exe", "wdtpa.exe"};
    for (int n = 0; n <= 10; ++n)
        EXPECT_EQ(plan_program_file(n), want[n]) << n;
}

}  // namespace
