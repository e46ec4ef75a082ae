/*
 * Checks the frequency levels, the menu highlight and the list scrolling against figures worked
 * out by hand. Most level tests build a BuyCommon in memory, pass it through FDINIT and then
 * EXPOSDIST, and read the Distribution that comes out. Two stop short of that path: one reads what
 * FDINIT alone leaves, the other writes station levels itself and calls schedule_levels. The key
 * tests run tables of cases through the two move functions, which take plain numbers and need no
 * console.
 */
#include <gtest/gtest.h>

#include "radio/wdtcf/wdtcf.h"

namespace {

// Stations of one cell each on a daypart of Monday-Friday 6-10a (80
// quarter-hours), in a universe of 10000.
BuyCommon schedule(int stations)
{
    BuyCommon b;
    b.primary_area = 1;
    // Slot 0 belongs to primary area 1. Against this universe a cume of 1000 is 10 percent.
    b.book_universe[0] = 10000;
    b.n_selected = static_cast<int16_t>(stations);
    b.daypart_defs(0, 0) = 2;
    for (int j = 2; j <= 5; ++j) {
        b.daypart_defs(1, j) = 1;
        b.daypart_defs(2, j) = 1;
    }
    // Five days of four hours, at four quarter-hours an hour, make 80.
    b.daypart_qh[1] = b.daypart_qh[2] = 80;
    b.daypart_names[1] = "MF 6-10A+";
    b.daypart_names[2] = "MF 6-10A";
    for (int s = 1; s <= stations; ++s) {
        b.selection(0, s) = static_cast<int16_t>(s);
        b.selection(s, 0) = 1;
        // Daypart 2 is the one without a plus in its name, so nothing joins the station's line
        // unless a test selects daypart 1 ahead of it.
        b.selection(1, s) = 2;
        b.duration(1, s) = 60;
    }
    return b;
}

void spots(BuyCommon& b, int s, int n, float audience, float cume)
{
    // With a single cell, the count and the slots under index 0 are the same number, so they are
    // set together.
    b.spots(1, s, 1) = b.spots(1, s, 0) = b.spots(0, s, 0) = static_cast<int16_t>(n);
    b.audience(1, s) = audience;
    b.cume_audience(0, s) = cume;
}

Distribution levels(const BuyCommon& b)
{
    // A fresh Distribution for each call keeps the levels of an earlier case out of the next.
    Distribution fd;
    FDINIT(b, &fd);
    EXPOSDIST(b, &fd);
    return fd;
}

TEST(Levels, EveryListenerReachedAgainWhileTheImpressionsLast)
{
    // Impressions twice spots x cume: every class reaches the whole cume at
    // the first spot, level after level, until the spots run out.
    BuyCommon b = schedule(1);
    // Two spots of 2000 give 4000 impressions, while two full levels of 1000 listeners need 2000.
    // Levels 1 and 2 therefore show 10 percent, and level 3 nothing because there is no third
    // spot.
    spots(b, 1, 2, 2000, 1000);
    Distribution fd = levels(b);
    EXPECT_FLOAT_EQ(fd.exposure_levels(1, 1), 10.0f);
    EXPECT_FLOAT_EQ(fd.exposure_levels(2, 1), 10.0f);
    for (int n = 3; n <= FD_LEVELS; ++n)
        EXPECT_EQ(fd.exposure_levels(n, 1), 0.0f) << n;
    // Five spots: levels 6..13 stay 0, and the impressions are spent at 5.
    spots(b, 1, 5, 1000, 1000);
    fd = levels(b);
    for (int n = 1; n <= 5; ++n)
        EXPECT_FLOAT_EQ(fd.exposure_levels(n, 1), 10.0f) << n;
    for (int n = 6; n <= FD_LEVELS; ++n)
        EXPECT_EQ(fd.exposure_levels(n, 1), 0.0f) << n;
    // With one station the schedule's levels are the station's.
    for (int n = 1; n <= FD_LEVELS; ++n)
        EXPECT_FLOAT_EQ(fd.schedule_levels[static_cast<size_t>(n)], fd.exposure_levels(n, 1)) << n;
}

TEST(Levels, AStationWithoutSpotsCumeOrImpressionsShowsZeros)
{
    // Each case zeroes one input and leaves the other two at work, so every zero has to be enough
    // by itself.
    const struct {
        int spots;
        float audience, cume;
    } cases[] = {{0, 1000, 1000}, {5, 1000, 0}, {5, 0, 1000}};
    for (const auto& c : cases) {
        BuyCommon b = schedule(1);
        spots(b, 1, c.spots, c.audience, c.cume);
        const Distribution fd = levels(b);
        for (int n = 1; n <= FD_LEVELS; ++n) {
            // The comparison is exact, so a NaN from dividing by a zero cume would fail too.
            EXPECT_EQ(fd.exposure_levels(n, 1), 0.0f) << c.spots << " " << c.cume << " level " << n;
            EXPECT_EQ(fd.schedule_levels[static_cast<size_t>(n)], 0.0f);
        }
    }
}

TEST(Levels, DaypartsJoinedByAPlusCountOnceByTheirFirst)
{
    BuyCommon b = schedule(1);
    b.selection(1, 0) = 2;
    b.selection(1, 1) = 1;   // "MF 6-10A+" heads the line
    b.selection(2, 1) = 2;   // and this one joins it
    b.duration(2, 1) = 60;
    b.spots(1, 1, 0) = 3;
    b.spots(2, 1, 0) = 4;
    b.audience(1, 1) = 100;
    b.audience(2, 1) = 900;
    Distribution fd;
    FDINIT(b, &fd);
    EXPECT_EQ(fd.lines(0, 1), 1);
    EXPECT_EQ(fd.lines(1, 1), 1);
    // Only the heading cell counts: 3 spots x 100 = 300. Adding the joined cell's 4 x 900 would
    // give 3900.
    EXPECT_FLOAT_EQ(fd.gross_impressions[1], 300.0f);
    EXPECT_EQ(fd.line_qh[1], 80);
}

TEST(Levels, TheScheduleNeverRisesAndNeverPassesItsBase)
{
    BuyCommon b = schedule(2);
    Distribution fd;
    fd.exposure_levels(1, 1) = 10;
    fd.exposure_levels(2, 1) = 10;
    // Combined as independent audiences they give 10 + 50 - 10 x 50 / 100 = 55, above the 10 of
    // level 1, so level 2 must be held at 10.
    fd.exposure_levels(2, 2) = 50;   // two stations at level 2 would give 55
    schedule_levels(b, &fd);
    EXPECT_FLOAT_EQ(fd.schedule_levels[1], 10.0f);
    EXPECT_FLOAT_EQ(fd.schedule_levels[2], 10.0f);

    // Five stations reaching 90 percent: the sum is past three times the base.
    b = schedule(5);
    // Clears the levels written for two stations before five are filled in.
    fd = Distribution{};
    for (int s = 1; s <= 5; ++s)
        for (int n = 1; n <= 3; ++n)
            fd.exposure_levels(n, s) = 90;
    schedule_levels(b, &fd);
    EXPECT_FLOAT_EQ(fd.schedule_levels[1], 100.0f);
    for (int n = 2; n <= FD_LEVELS; ++n) {
        EXPECT_LE(fd.schedule_levels[static_cast<size_t>(n)], fd.schedule_levels[static_cast<size_t>(n - 1)]) << n;
        EXPECT_GE(fd.schedule_levels[static_cast<size_t>(n)], 0.0f) << n;
    }
}

TEST(FdMenu, KeysMoveTheHighlightAsTheMenuSays)
{
    // Extended keys are 256 plus the scan code: 4B left, 50 down, 48 up, 0F Shift-Tab, 47 Home, 4F
    // End. Plain keys are their character, 9 being Tab. A result of 0 means the key moves nothing.
    struct Case {
        int from, key, to;
    } cases[] = {
        {6, ' ', 1}, {1, 9, 2}, {1, 256 + 0x4B, 6}, {4, 256 + 0x0F, 3},
        {1, 256 + 0x50, 4}, {3, 256 + 0x50, 6}, {4, 256 + 0x50, 2}, {5, 256 + 0x50, 3}, {6, 256 + 0x50, 1},
        {1, 256 + 0x48, 6}, {2, 256 + 0x48, 4}, {3, 256 + 0x48, 5}, {5, 256 + 0x48, 2}, {6, 256 + 0x48, 3},
        {4, 256 + 0x47, 1}, {2, 256 + 0x4F, 6},
        {1, 's', 3}, {2, 'S', 3}, {3, 's', 1}, {5, 'o', 2}, {1, 'D', 4}, {1, 'p', 5}, {1, 'M', 6}, {1, 'x', 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fdmenu_move(c.from, c.key), c.to) << c.from << " key " << c.key;
}

TEST(PageList, TheListScrollsAndSaysItsEnds)
{
    // With twelve rows a page, 14 stations allow tops 1 to 3 and 30 allow 1 to 19; a page key
    // moves by 11, so 1 goes to 12.
    struct Case {
        int top, n, key, to;
        const char* message;
    } cases[] = {
        {1, 14, 256 + 0x48, 1, "At top of list."},  {1, 14, 256 + 0x49, 1, "First page of list."},
        {1, 14, 256 + 0x50, 2, nullptr},            {1, 14, 256 + 0x51, 3, nullptr},
        {3, 14, 256 + 0x50, 3, "At bottom of list."}, {3, 14, 256 + 0x51, 3, "Last page of list."},
        {3, 14, 256 + 0x47, 1, nullptr},            {1, 14, 256 + 0x4F, 3, nullptr},
        {1, 30, 256 + 0x51, 12, nullptr},           {12, 30, 256 + 0x49, 1, nullptr},
        {1, 12, 256 + 0x48, 1, nullptr},            {1, 12, 256 + 0x51, 1, nullptr},   // one page: no messages
    };
    for (const Case& c : cases) {
        const char* message = nullptr;
        EXPECT_EQ(pagelist_move(c.top, c.n, c.key, &message), c.to) << c.top << " " << c.n << " " << c.key;
        // EXPECT_STREQ takes two null pointers as equal, so cases without a message are checked as
        // well.
        EXPECT_STREQ(message, c.message) << c.top << " " << c.n << " " << c.key;
    }
}

}  // namespace
