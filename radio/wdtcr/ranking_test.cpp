/*
 * Checks the parts of the ranking that work on values alone, so no survey file is opened. Each
 * test fills its own BuyCommon, RankWork or column list by hand, calls one or two functions and
 * compares the result with worked values. They cover survey names, block positions, ties, the
 * choice of the ranking column and the joining of dayparts, and share no state.
 */
#include <gtest/gtest.h>

#include "radio/wdtcr/wdtcr.h"

// An empty result is expected where the letter has no counterpart for the area, and for the last
// case, whose name has just seven characters.
TEST(Wdtcr, TheSurveyOfEachAreaBesideTheBase)
{
    struct Case {
        const char* base;
        int area;
        const char* want;
    } cases[] = {
        {"030FA89M", 2, "030FA89A"}, {"030FA89M", 3, "030FA89T"}, {"030FA89N", 2, "030FA89B"},
        {"030FA89P", 3, "030FA89W"}, {"030FA891", 3, "030FA896"}, {"030FA891", 2, ""},
        {"030FA89A", 1, "030FA89M"}, {"030FA89C", 3, "030FA89V"}, {"030FA89T", 1, "030FA89M"},
        {"030FA89U", 2, "030FA89B"}, {"030FA89W", 1, "030FA89P"}, {"030FA897", 1, "030FA892"},
        {"030FA897", 2, ""},         {"030FA89F", 2, ""},         {"030FA89", 2, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(companion_base(c.base, c.area), c.want) << c.base << " " << c.area;
}

TEST(Wdtcr, AStationsCumeIsReadFromItsOwnBlock)
{
    // Block 0 of each logical record is the market's total.
    EXPECT_EQ(cume_block_record(1, 12, 1), 2);
    EXPECT_EQ(cume_block_record(27, 12, 12), 26 * 13 + 13);
    // Without stations a logical record is a single block, so both numberings agree.
    EXPECT_EQ(cume_block_record(3, 0, 0), 3);
}

// Ranks on a rating tie on what one decimal shows; hundreds tie only when equal.
TEST(Wdtcr, TiesOnRatingsAndOnHundreds)
{
    BuyCommon b;
    b.n_stations_all = 4;
    b.include_components = 1;
    for (int i = 1; i <= 4; ++i)
        b.call_letters[static_cast<size_t>(i)] = "K" + std::to_string(i);
    RankWork w;
    w.n = 4, w.survey = 4;
    w.columns = {{COL_RTG, 1, 17}, {COL_HUN, 1, 23}};
    // Element 0 is unused. Entries 1 and 2 differ but both show 3.0, so they share rank 2 and the
    // next entry is 4, not 3.
    w.rating[1] = {0, 2.96f, 3.04f, 1.0f, 3.2f};
    // The same stations in another order: 31 leads, and the two equal 30s tie at rank 2.
    w.aqh[1] = {0, 30, 31, 30, 5};
    w.rank_code = 0;
    rank_sort(b, &w);
    EXPECT_EQ(w.list, (std::vector<int>{4, 2, 1, 3}));
    EXPECT_EQ(w.ranks, (std::vector<std::string>{"   1. ", "   2T ", "   2T ", "   4. "}));
    w.rank_code = 1;
    rank_sort(b, &w);
    EXPECT_EQ(w.list, (std::vector<int>{2, 1, 3, 4}));
    EXPECT_EQ(w.ranks, (std::vector<std::string>{"   1. ", "   2T ", "   2T ", "   4. "}));
}

TEST(Wdtcr, TheRankingColumnOfAStatisticCode)
{
    BuyCommon b;
    b.primary_area = 1;
    // There is no rating column for the primary area, so codes without a column, such as 2, 8 and
    // 13, fall through to its hundreds at index 0.
    const std::vector<RColumn> cols = {{COL_HUN, 1, 17}, {COL_RTG, 2, 23}, {COL_CUME, 1, 29}, {COL_COUNTY, 1, 64}};
    struct Case {
        int code, want;
    } cases[] = {{0, 0}, {1, 0}, {12, 1}, {2, 0}, {6, 2}, {7, 3}, {8, 0}, {17, 3}, {13, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(rank_column(cols, c.code, b), c.want) << c.code;
    // Each column's own code must lead back to it. The loop variable has to be a reference, since
    // the index is taken from its address.
    for (const RColumn& c : cols)
        EXPECT_EQ(rank_column(cols, c.code(), b), &c - cols.data());
}

TEST(Wdtcr, CombinedDaypartsShareAnEntry)
{
    BuyCommon b;
    b.daypart_defs(0, 0) = 4;
    const char* names[] = {"", "6A-10A+", "3P-7P", "SA 6A-7P+", "SU 6A-7P"};
    for (int d = 1; d <= 4; ++d)
        b.daypart_names[static_cast<size_t>(d)] = names[d];
    // A leftover value that daypart_entries must reset. Tag 1 on daypart 3, followed by 0 on
    // daypart 4, is what joins those two.
    b.daypart_tag[0] = 5;
    b.daypart_tag[3] = 1;
    const std::vector<DaypartEntry> e = daypart_entries(&b);
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(b.daypart_tag[0], 0);
    // Single entries are filled up to the width of the joined one: 15 + 1 + 15 and a closing blank
    // make 32.
    EXPECT_EQ(e[0].text, "6A-10A" + std::string(8, ' ') + "+" + std::string(17, ' '));
    EXPECT_EQ(e[2].text, "SA 6A-7P" + std::string(6, ' ') + "+ SU 6A-7P" + std::string(8, ' '));
    EXPECT_EQ(e[2].first, 3);
    EXPECT_EQ(entry_of(e, 4), 2);
    EXPECT_EQ(entry_of(e, 2), 1);
}
