/*
 * Takes the common block through buy_encode and buy_decode and checks what comes out, with
 * buy_badcount asked directly for the name of a bad count. Most tests start from filled(), which
 * gives a block the decoder accepts; they then spoil one variable or some of the encoded bytes and
 * expect a refusal. Two tests start from a fresh block instead, so that the byte layout and the
 * longest string can be looked at alone.
 */
#include "radio/shared/buycommon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

// A block with every kind of variable set to something of its own.
BuyCommon filled()
{
    BuyCommon c;
    c.window_depth = 2;
    c.data_dir = "C:\\WDTDATA\\";
    c.spare = {1, 2, 3, 4};
    c.agency = "Agency \"A\", Inc.";
    c.ratings_loaded = -1;
    c.colour_set = 1;
    c.budget = 1234567.25;
    c.cpp_goal = 12.5f;
    // These four counts stand at the top of their ranges, so 51, 81, 21 and 16 in the refusal test
    // are each just one past a value that is accepted here.
    c.county_count = 50;
    c.n_stations_all = 80;
    c.n_selected = 20;
    c.n_combos = 15;
    c.service = "Birch   ";
    c.schedule_name = std::string(20, 'S');
    // The highest subscripts are used here and below: a 21 by 26 array ends at (20, 25), so a
    // wrong bound or stride in the encoding would lose or move the value.
    c.audience(20, 25) = 99.75f;
    c.combos(0, 1) = 9;
    c.county_names[50] = "LAST COUNTY";
    c.county_group1[0] = 50;
    c.county_group2[0] = 0;
    c.demo_cells(0, 0) = 3;
    c.demo_cells(3, 15) = 1;
    c.daypart_defs(0, 0) = 20;
    c.daypart_defs(20, 63) = 1;
    c.daypart_names[25] = "6A - 10A+";
    for (int s = 1; s <= 20; ++s)
        c.selection(s, 0) = static_cast<int16_t>(s);
    c.spots(20, 25, 14) = -7;
    c.call_letters[80] = "WXYZ-FM";
    // The explicit length of 4 is needed because the text holds a zero byte, where a plain C
    // string would end.
    c.win_save(5, 25) = std::string("\x01\x84\x00\xff", 4);
    return c;
}

TEST(BuyCommon, AFilledBlockComesBackByValue)
{
    const BuyCommon c = filled();
    const std::vector<uint8_t> bytes = buy_encode(c);
    BuyCommon back;
    ASSERT_TRUE(buy_decode(bytes, &back));
    // Encoding the result again compares the whole block at once, including the variables that
    // have no check of their own below.
    EXPECT_EQ(buy_encode(back), bytes);
    EXPECT_EQ(back.agency, c.agency);
    EXPECT_EQ(back.budget, 1234567.25);
    EXPECT_EQ(back.cpp_goal, 12.5f);
    EXPECT_EQ(back.audience(20, 25), 99.75f);
    EXPECT_EQ(back.spots(20, 25, 14), -7);
    EXPECT_EQ(back.win_save(5, 25), c.win_save(5, 25));
    EXPECT_EQ(back.daypart_names[25], "6A - 10A+");
    EXPECT_LE(bytes.size(), buy_maxsize());
}

TEST(BuyCommon, TheBlockStartsWithTheWindowDepthAndTheDataDirectory)
{
    BuyCommon c;
    c.window_depth = 0x0102;
    c.data_dir = "AB";
    const std::vector<uint8_t> b = buy_encode(c);
    ASSERT_GE(b.size(), 10u);
    // Numbers go low byte first, so 0x0102 gives 2, 1. A string is its 16-bit length, here 2, 0,
    // followed by its characters.
    EXPECT_EQ(std::vector<uint8_t>(b.begin(), b.begin() + 6), (std::vector<uint8_t>{2, 1, 2, 0, 'A', 'B'}));
    // Arrays go first subscript fastest: audience(1,0) follows audience(0,0).
    BuyCommon d;
    d.audience(1, 0) = 1.0f;
    BuyCommon e;
    e.audience(0, 1) = 1.0f;
    const auto bd = buy_encode(d), be = buy_encode(e);
    // 1.0f is 0x3f800000, stored low byte first. All else in the two blocks is at its default, so
    // the search finds the one element that was set.
    const std::vector<uint8_t> one = {0, 0, 0x80, 0x3f};
    const auto at_d = std::search(bd.begin(), bd.end(), one.begin(), one.end()) - bd.begin();
    const auto at_e = std::search(be.begin(), be.end(), one.begin(), one.end()) - be.begin();
    // audience(1,0) is element 1 and audience(0,1) element 21, so they lie 20 floats of 4 bytes,
    // or 80 bytes, apart.
    EXPECT_EQ(at_e - at_d, 20 * 4);   // 21 elements of the first subscript make one step of the second
}

TEST(BuyCommon, ACountOutsideItsRangeIsRefused)
{
    // The name is the exact text expected from buy_badcount. As that reports the first bad count,
    // each case spoils one value of an otherwise valid block.
    struct Case {
        const char* name;
        std::function<void(BuyCommon&)> spoil;
    } cases[] = {
        {"window_depth=6", [](BuyCommon& c) { c.window_depth = 6; }},
        {"window_depth=-1", [](BuyCommon& c) { c.window_depth = -1; }},
        {"county_count=51", [](BuyCommon& c) { c.county_count = 51; }},
        {"n_stations_all=81", [](BuyCommon& c) { c.n_stations_all = 81; }},
        {"n_selected=21", [](BuyCommon& c) { c.n_selected = 21; }},
        {"n_combos=16", [](BuyCommon& c) { c.n_combos = 16; }},
        {"county_group1(0)=51", [](BuyCommon& c) { c.county_group1[0] = 51; }},
        {"county_group2(0)=-1", [](BuyCommon& c) { c.county_group2[0] = -1; }},
        {"demo_cells(0,0)=4", [](BuyCommon& c) { c.demo_cells(0, 0) = 4; }},
        {"daypart_defs(0,0)=21", [](BuyCommon& c) { c.daypart_defs(0, 0) = 21; }},
        {"selection(20,0)=21", [](BuyCommon& c) { c.selection(20, 0) = 21; }},
        {"selection(1,0)=-3", [](BuyCommon& c) { c.selection(1, 0) = -3; }},
    };
    EXPECT_EQ(buy_badcount(filled()), "");
    for (const Case& k : cases) {
        BuyCommon c = filled();
        k.spoil(c);
        EXPECT_EQ(buy_badcount(c), k.name);
        // Starting from a filled block makes the zero below meaningful: it shows that the failed
        // decode reset the block.
        BuyCommon back = filled();
        EXPECT_FALSE(buy_decode(buy_encode(c), &back)) << k.name;
        EXPECT_EQ(back.n_selected, 0) << "left fresh";
    }
}

TEST(BuyCommon, BytesThatDoNotMakeExactlyOneBlockAreRefused)
{
    const std::vector<uint8_t> good = buy_encode(filled());
    BuyCommon back;
    std::vector<uint8_t> shorter(good.begin(), good.end() - 1);
    EXPECT_FALSE(buy_decode(shorter, &back));
    std::vector<uint8_t> longer = good;
    longer.push_back(0);
    EXPECT_FALSE(buy_decode(longer, &back));
    EXPECT_FALSE(buy_decode({}, &back));
    // A string length running past the end (data_dir's length at byte 2).
    std::vector<uint8_t> runaway = good;
    // With the low byte first, ff 7f reads as 32767, still a permitted length; ff ff further down
    // reads as 65535, which is not.
    runaway[2] = 0xff;
    runaway[3] = 0x7f;
    EXPECT_FALSE(buy_decode(runaway, &back));
    // A length above the longest string.
    runaway[3] = 0xff;
    EXPECT_FALSE(buy_decode(runaway, &back));
}

TEST(BuyCommon, TheLongestStringsStillMakeABlockTheReceiverTakes)
{
    BuyCommon c;
    c.agency.assign(40000, 'x');   // cut to the longest string
    const std::vector<uint8_t> b = buy_encode(c);
    BuyCommon back;
    ASSERT_TRUE(buy_decode(b, &back));
    EXPECT_EQ(back.agency.size(), 32767u);
    EXPECT_LE(b.size(), buy_maxsize());
}

}  // namespace
