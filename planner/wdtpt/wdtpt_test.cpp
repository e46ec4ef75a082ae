/*
 * Checks the figures of the trend report without any survey file, by calling the formatting and
 * ordering functions on made-up numbers and book names. The first test fixes the text and kind of
 * single ratings and shares. The second feeds such figures into trend_change, so it also covers
 * how rounding and the special kinds pass from one step to the next. The last works on file names
 * alone: order, average and season.
 */
#include "planner/wdtpt/wdtpt.h"

#include <gtest/gtest.h>

namespace {

TEST(TrendFigures, RatingsAndSharesAsShown)
{
    struct Case {
        TrendFig f;
        const char* text;
        TrendFig::Kind kind;
    } cases[] = {
        {trend_rating(280, 14000), " 2.0", TrendFig::SHOWN},
        {trend_rating(-1, 14000), "----", TrendFig::ABSENT},
        {trend_rating(50, 0), "    ", TrendFig::NO_BASE},
        {trend_rating(500, 4), "****", TrendFig::TOO_WIDE},
        {trend_rating(0, 1000), " 0.0", TrendFig::SHOWN},
        {trend_share(30, 400), " 7.5", TrendFig::SHOWN},
        {trend_share(30, 0), " 0.0", TrendFig::SHOWN},
        {trend_share(-1, 400), "----", TrendFig::ABSENT},
    };
    // Text and kind are both compared, since trend_change goes by the kind and the reports print
    // the text.
    for (const Case& c : cases) {
        EXPECT_EQ(c.f.text, c.text);
        EXPECT_EQ(c.f.kind, c.kind) << c.text;
    }
    // The value a change is worked out from is that of the text shown.
    EXPECT_DOUBLE_EQ(trend_rating(2.96f, 100).value, 3.0);
}

TEST(TrendFigures, ChangesBetweenTheTwoBooks)
{
    // Over a universe of 100 the rating equals the number given, so fig(2.0) is shown as 2.0; a
    // negative number makes an absent station.
    auto fig = [](double v) { return trend_rating(static_cast<float>(v), 100); };
    // The screen and print forms differ only in the row that goes from 0 to a figure.
    struct Case {
        TrendFig a, b;
        const char* screen;
        const char* printed_share;
    } cases[] = {
        {fig(2.0), fig(1.5), " -25.0%", " -25.0%"},
        {fig(0.0), fig(1.2), "  N/A  ", "  N/A   "},
        {fig(0.04), fig(0.0), "   0.0%", "   0.0%"},
        {fig(1.6), fig(1.4), " -12.5%", " -12.5%"},
        {fig(1.0), fig(1.0004), "   0.0%", "   0.0%"},
        {fig(-1), fig(1.0), "------%", "------%"},
        {fig(1.0), fig(-1), "------%", "------%"},
        {fig(0.1), fig(99.9), "******%", "******%"},     // 99800 %: too wide
        {fig(0.2), fig(20.0), "9900.0%", "9900.0%"},
        {trend_rating(5, 0), fig(1.0), "       ", "       "},
        {trend_rating(500, 4), fig(1.0), "******%", "******%"},
        {trend_rating(-1, 0), trend_rating(500, 4), "------%", "------%"},
    };
    // From 0.2 to 20.0 is 19.8 / 0.2 * 100 = 9900.0, which just fills the mask. From 1.0 to 1.0004
    // both texts read 1.0, so the change is 0.
    for (const Case& c : cases) {
        EXPECT_EQ(trend_change(c.a, c.b), c.screen) << c.a.text << " " << c.b.text;
        EXPECT_EQ(trend_change(c.a, c.b, true), c.printed_share) << c.a.text << " " << c.b.text;
    }
}

TEST(TrendFigures, BooksInChronologicalOrderAndTheAverageHeading)
{
    // The sort keys are 884, 882 and 891, so book 2 comes first; the leading 0 of the result is
    // the unused slot.
    std::array<std::string, 6> files = {"", "030FA88F", "030SP88F", "030WI89F", "", ""};
    EXPECT_EQ(trend_order(files, 3), (std::vector<int>{0, 2, 1, 3}));
    // Keys 891, 894, 893, 892 and 884: the single book of the earlier year leads, then the seasons
    // follow in order.
    files = {"", "030WI89F", "030FA89F", "030SU89F", "030SP89F", "030FA88F"};
    EXPECT_EQ(trend_order(files, 5), (std::vector<int>{0, 5, 1, 4, 3, 2}));
    files = {"", "030SP89F", "030SP89G", "030FA88F", "", ""};   // equal keys keep header order
    EXPECT_EQ(trend_order(files, 3), (std::vector<int>{0, 3, 1, 2}));
    // The last row has only seven characters, so there is no book letter and the average is 1.
    struct Case {
        const char* file;
        int k;
    } cases[] = {{"030FA89M", 1}, {"030FA891", 1}, {"030FA89F", 1}, {"030FA89N", 2}, {"030FA892", 2},
                 {"030FA89G", 2}, {"030FA89O", 3}, {"030FA893", 3}, {"030FA89H", 3}, {"030FA89P", 4},
                 {"030FA894", 4}, {"030FA89I", 4}, {"030FA89", 1}};
    for (const Case& c : cases)
        EXPECT_EQ(trend_average(c.file), c.k) << c.file;
    EXPECT_EQ(season_name("030WI89F"), "Winter");
    EXPECT_EQ(season_name("030SP89F"), "Spring");
    EXPECT_EQ(season_name("030SU89F"), "Summer");
    EXPECT_EQ(season_name("030FA89F"), "Fall  ");
}

}  // namespace
