/*
 * These tests encode a filled header, check its text and line count and read it back, then damage
 * that text in several ways and expect the decoder to refuse it. Both work from the block made by
 * header().
 */
#include "radio/shared/defhead.h"

#include <gtest/gtest.h>

namespace {

BuyCommon header()
{
    BuyCommon b;
    b.service = "Birch   ";
    b.market_name = "DENVER";
    b.market_number = 751;
    b.book = "FALL 1989";
    b.file_base = "030FA89F";
    b.flight_start = {0, 2, 10, 89};
    b.flight_end = {0, 12, 11, 89};
    b.flight_text = "10/02/89-11/12/89";
    b.n_weeks = 6;
    b.statistics = {0, 1, 0, 0, 1, 0, 0};
    b.primary_area = 1;
    b.demo_names[1] = "Adults 25-54 ";
    b.demo_cells(0, 0) = 1;
    b.demo_cells(1, 2) = 1;
    b.agency = "AGENCY";
    b.budget = 25000;
    b.grp_goal = 100;
    b.cpp_goal = 250;
    // Set so that the round trip can show it is left out.
    b.estimate_ref = "NOT KEPT";
    return b;
}

std::string text(const std::vector<uint8_t>& v) { return {v.begin(), v.end()}; }

}  // namespace

TEST(DefHead, ThirtyEightLinesReadBackWithoutTheEstimateReference)
{
    const BuyCommon b = header();
    const std::string t = text(defhead_encode(b));
    EXPECT_EQ(t.substr(0, 40), "\"Birch   \"\r\n\"DENVER\"\r\n751\r\n\"FALL 1989\"\r\n");
    size_t lines = 0;
    // Counts line ends, stepping over both characters of each.
    for (size_t p = t.find("\r\n"); p != std::string::npos; p = t.find("\r\n", p + 2))
        ++lines;
    EXPECT_EQ(lines, 38u);
    EXPECT_NE(t.find("2,10,89\r\n12,11,89\r\n\"10/02/89-11/12/89\"\r\n0,6,0\r\n0,1,0,0,1,0,0\r\n1\r\n"),
              std::string::npos);
    BuyCommon back;
    ASSERT_TRUE(defhead_decode(defhead_encode(b), &back));
    // The blocks are compared through their encoded bytes, which covers the members the file
    // keeps.
    EXPECT_EQ(defhead_encode(back), defhead_encode(b));
    EXPECT_EQ(back.estimate_ref, "");
    EXPECT_EQ(back.demo_cells(1, 2), 1);
    EXPECT_EQ(back.flight_end[1], 12);
}

TEST(DefHead, AFileOfAnotherLayoutLeavesTheBlockAsItWas)
{
    const std::string good = text(defhead_encode(header()));
    // Each case breaks one rule: 1000 is one above the market number's limit of 999, and 27
    // letters are one more than a market name may have.
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"short", good.substr(0, good.size() / 2)},
        {"more after it", good + "1\r\n"},
        {"market out of range", std::string(good).replace(good.find("751"), 3, "1000")},
        {"a word for a number", std::string(good).replace(good.find("751"), 3, "\"X\"")},
        {"long market name", std::string(good).replace(good.find("DENVER"), 6, std::string(27, 'D'))},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        BuyCommon b;
        // The market name comes before the number in the file, so a decoder filling the block
        // directly would have overwritten this mark by the time 1000 is refused.
        b.market_name = "KEPT";
        EXPECT_FALSE(defhead_decode(std::vector<uint8_t>(c.bytes.begin(), c.bytes.end()), &b)) << c.what;
        EXPECT_EQ(b.market_name, "KEPT") << c.what;
    }
}
