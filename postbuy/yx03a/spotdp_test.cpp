// The daypart a spot gets from its station, date and time: the edges of the
// time test, the day mask, the order of the list and the satellite mark.
#include "postbuy/yx03a/spotdp.h"

#include <gtest/gtest.h>

#include "postbuy/yx03a/spotsched_test.h"

namespace {

class SpotDp : public ::testing::Test {
protected:
    void SetUp() override { sched_make(); }
    void TearDown() override { sched_free(); }
};

TEST(SpotDpTime, EdgesOfTheTimeTest) {
    struct Case { const char *start, *end, *spot; int16_t fits; } cases[] = {
        {"0600p", "0700p", "06:00p", 1}, {"0600p", "0700p", "06:59p", 1},
        {"0600p", "0700p", "07:00p", 0}, {"0600p", "0700p", "05:59p", 0},
        {"0600p", "0700p", "06:30p", 1},
        {"0620p", "0700p", "06:18p", 0}, {"0620p", "0700p", "06:20p", 1},
        {"0620p", "0700p", "06:59p", 1},
        // the end in the start's quarter hour: only the start is tested
        {"0600p", "0610p", "06:12p", 1}, {"0600p", "0610p", "06:00p", 1},
        {"0600p", "0610p", "06:15p", 0},
        {"0550p", "0610p", "06:05p", 1}, {"0550p", "0610p", "06:10p", 0},
        {"0900a", "1200n", "11:59a", 1}, {"0900a", "1200n", "12:00n", 0},
        {"1100p", "1200m", "11:59p", 1}, {"1100p", "0100a", "12:30a", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dp_time_fits(c.start, c.end, c.spot), c.fits) << c.start << "-" << c.end << " " << c.spot;
}

TEST_F(SpotDp, LookupByStationDayAndTime) {
    struct Case { const char *calls, *date, *time, *dp; } cases[] = {
        {"WAAA", "03/04/91", "06:00p", "EN "},   // the first of two that fit wins
        {"WAAA", "03/04/91", "06:59p", "EN "},
        {"WAAA", "03/04/91", "07:00p", ""},
        {"WBB+", "03/04/91", "06:12p", "EN "},   // satellites: the key holds the mark
        {"WAAA", "03/08/91", "10:00a", "WK "},   // Friday
        {"WAAA", "03/09/91", "10:00a", ""},      // Saturday: Monday-Friday only
        {"WAAA", "03/10/91", "10:00a", ""},      // Sunday
        {"WCCC", "03/04/91", "01:30a", "ZZ "},   // not of the schedule, but listed
        {"WBB", "03/04/91", "06:00p", ""},       // without its mark: another station
        {"WAAA", "03/  /91", "06:00p", ""},      // incomplete date: nothing looked up
    };
    for (const Case& c : cases) {
        char dp[4] = "", mark = 'I';
        check_dp(c.calls, c.date, c.time, dp, &mark);
        EXPECT_STREQ(dp, c.dp) << c.calls << " " << c.date << " " << c.time;
        EXPECT_EQ(mark, c.dp[0] ? ' ' : 'I');
    }
}

TEST_F(SpotDp, TypedCodeMustListTheStation) {
    EXPECT_EQ(vfy_code("WAAA", "LN"), 1);
    EXPECT_EQ(vfy_code("WBB+", "LN"), 0);
    EXPECT_EQ(vfy_code("WBB+", "SH "), 1);
    EXPECT_EQ(vfy_code("WAAA", "XX"), 0);
}

TEST_F(SpotDp, StationsByCallLetters) {
    char calls[6];
    const uint8_t* n = stn_find("WBB+");
    ASSERT_NE(n, nullptr);
    stn_calls(n, calls);
    EXPECT_STREQ(calls, "WBB+ ");
    EXPECT_EQ(std::memcmp(n + 1, " 5002", 5), 0);
    EXPECT_EQ(stn_find("WBB"), nullptr);
    char key[7] = {};
    stn_key("WBB+", key);
    EXPECT_STREQ(key, "WBB  +");
}

}  // namespace
