/*
 * Checks the estimate arithmetic and the day-slot split on figures small enough to work out by
 * hand. It needs no book files or fixture: the tests pass literals and compare the results,
 * several of them by running a table of cases whose label or input is printed on failure. Missing
 * values are tested beside the real ones, because 0 and EST_NONE mean different things to the
 * functions.
 */
#include "tvbuy/quilbex/stgcalc.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(EstimateArithmetic, FiguresOfOneBook) {
    struct Case { double sum; int w; double univ; float hut; };
    // 3 records of weight 2 summing 2 x 900 x 3 over a universe of 10000: 18 percent.
    const Case cases[] = {
        {5400, 3, 10000, 18.0f},
        {5400, 0, 10000, EST_NONE},   // no market-total records
        {5400, 3, 0, EST_NONE},       // universe of 0
        {-1, 3, 10000, EST_NONE},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(book_hut_rating(c.sum, c.w, c.univ), c.hut) << c.sum;
    // The figures follow on from each other: 1200 over weight 4 is an audience of 300, 300 in a
    // universe of 10000 is rating 3, and 3 of a HUT of 20 is share 15.
    EXPECT_FLOAT_EQ(book_audience(1200, 4), 300.0f);
    EXPECT_FLOAT_EQ(book_audience(1200, 0), EST_NONE);
    EXPECT_FLOAT_EQ(book_rating(300, 10000), 3.0f);
    EXPECT_FLOAT_EQ(book_rating(300, 0), EST_NONE);
    EXPECT_FLOAT_EQ(book_rating(EST_NONE, 10000), EST_NONE);
    EXPECT_FLOAT_EQ(book_share(3, 20), 15.0f);
    EXPECT_FLOAT_EQ(book_share(3, 0), EST_NONE);
    EXPECT_FLOAT_EQ(book_share(3, EST_NONE), EST_NONE);
}

TEST(EstimateArithmetic, ProjectionOverOneTwoAndThreeBooks) {
    const float univ[EST_BOOKS] = {1000, 3000, 2000, 0, 1000, 0, 0};
    const float hut[EST_BOOKS] = {20, 30, 25, EST_NONE, 40, 0, 0};
    // Slots 3 and 4 both have weight 0, one without a HUT and one with 40. The masks below pick
    // slots by bit, so 0x0F adds slot 3 to the first three and 0x10 is slot 4 alone.
    const int16_t w[EST_BOOKS] = {2, 1, 1, 0, 0, 0, 0};
    // One book: its own figure.
    EXPECT_FLOAT_EQ(est_project(univ, hut, w, 0x01), 20.0f);
    // Two: (1000x20x2 + 3000x30x1) / 3 / 2000 = 130000 / 6000.
    EXPECT_FLOAT_EQ(est_project(univ, hut, w, 0x03), 130000.0f / 6000.0f);
    // Three: (40000 + 90000 + 50000) / 4 / 2000.
    EXPECT_FLOAT_EQ(est_project(univ, hut, w, 0x07), 22.5f);
    // A book without market-total records (weight 0, HUT -1) is left out.
    EXPECT_FLOAT_EQ(est_project(univ, hut, w, 0x0F), 22.5f);
    // No book with weights: 0.
    EXPECT_FLOAT_EQ(est_project(univ, hut, w, 0x10), 0.0f);
    // An empty mask gives 0, the same as a mask whose books have no weight.
    EXPECT_FLOAT_EQ(est_project(univ, hut, w, 0), 0.0f);
    // Universes of 0 only: no value, never a division by zero.
    const float zero[EST_BOOKS] = {};
    // Slots 0 and 1 have weights, so the call gets past the no-book case and reaches the test of
    // the universe sum.
    EXPECT_FLOAT_EQ(est_project(zero, hut, w, 0x03), EST_NONE);
}

TEST(EstimateArithmetic, ThousandsFactorWithStationTotals) {
    const float totals[EST_BOOKS] = {1200, 900, 0, 0, 0, 0, 0};
    const float book[EST_BOOKS] = {1000, 500, 0, 0, 0, 0, 0};
    bool none = false;
    // 2100 over 1500, a ratio of sums and not the mean of 1.2 and 1.8.
    EXPECT_FLOAT_EQ(est_factor(totals, book, 0x03, &none), 1.4f);
    EXPECT_FALSE(none);
    EXPECT_FLOAT_EQ(est_factor(totals, book, 0x04, &none), 1.0f);   // message 423
    EXPECT_TRUE(none);
    const float nil[EST_BOOKS] = {};
    // Station totals of 0 over a book audience of 1000 are a real factor of 0. The flag is written
    // on each call, so it goes back to false after the call before.
    EXPECT_FLOAT_EQ(est_factor(nil, book, 0x01, &none), 0.0f);      // a factor of 0
    EXPECT_FALSE(none);
}

TEST(EstimateArithmetic, OverridesAndWhatFollows) {
    struct Case {
        const char* what;
        // All three functions have the same signature, so one table can drive them.
        void (*by)(float, float, float, SpotEst*);
        SpotEst in;
        float hut, univ, factor;
        SpotEst out;
    };
    // The braces hold share, rating, audience and thousands in that order. An input's zeros are
    // fillers the function must overwrite; only the figure it starts from counts. Rating 4 at HUT
    // 20 gives share 20 and, in a universe of 50000, an audience of 2000. With HUT 0 the share is
    // 0 instead of missing, and the audience is unchanged because it does not depend on the HUT.
    const Case cases[] = {
        {"share", est_by_share, {25, 0, 0, 0}, 20, 50000, 1, {25, 5, 2500, 2500}},
        {"share, factor", est_by_share, {25, 0, 0, 0}, 20, 50000, 1.2f, {25, 5, 2500, 3000}},
        {"rating", est_by_rating, {0, 4, 0, 0}, 20, 50000, 1, {20, 4, 2000, 2000}},
        {"rating, HUT 0", est_by_rating, {0, 4, 0, 0}, 0, 50000, 1, {0, 4, 2000, 2000}},
        {"thousands", est_by_thousands, {0, 0, 0, 3000}, 20, 50000, 1.5f, {20, 4, 2000, 3000}},
        // A universe or a factor of 0: every figure that divides by it has no value.
        {"share, universe 0", est_by_share, {25, 0, 0, 0}, 20, 0, 1, {25, 5, EST_NONE, EST_NONE}},
        {"rating, universe 0", est_by_rating, {0, 4, 0, 0}, 20, 0, 1, {20, 4, EST_NONE, EST_NONE}},
        {"thousands, universe 0", est_by_thousands, {0, 0, 0, 3000}, 20, 0, 1,
         {EST_NONE, EST_NONE, 3000, 3000}},
        {"thousands, factor 0", est_by_thousands, {0, 0, 0, 3000}, 20, 50000, 0,
         {EST_NONE, EST_NONE, EST_NONE, 3000}},
        {"share, no HUT", est_by_share, {25, 0, 0, 0}, EST_NONE, 50000, 1,
         {25, EST_NONE, EST_NONE, EST_NONE}},
    };
    for (const Case& c : cases) {
        SpotEst e = c.in;
        c.by(c.hut, c.univ, c.factor, &e);
        EXPECT_FLOAT_EQ(e.share, c.out.share) << c.what;
        EXPECT_FLOAT_EQ(e.rating, c.out.rating) << c.what;
        EXPECT_FLOAT_EQ(e.audience, c.out.audience) << c.what;
        EXPECT_FLOAT_EQ(e.thousands, c.out.thousands) << c.what;
    }
}

TEST(EstimateArithmetic, HutIndexRaisesEveryRatingByItsPercent) {
    const float hut = est_hut(20, 110);
    EXPECT_FLOAT_EQ(hut, 22.0f);
    EXPECT_FLOAT_EQ(est_hut(EST_NONE, 110), EST_NONE);
    SpotEst e;
    e.share = 25;
    est_by_share(hut, 50000, 1, &e);
    // 25 percent of a HUT of 22, where a HUT of 20 would give 5.
    EXPECT_FLOAT_EQ(e.rating, 5.5f);   // 10 percent above the rating at index 100
}

}  // namespace

namespace {

TEST(EstimateArithmetic, DaySlotsOfARange) {
    struct Case {
        const char* what;
        // Bit 0 is Monday: 0x0E is Tuesday to Thursday, 0x60 the weekend and 0x21 Monday with
        // Saturday.
        int days, start, end;
        std::vector<DayRead> reads;
        bool skipped;
    };
    // By the labels code 13 is 9a and an hour takes four codes, so the split at 41 falls at 4p.
    // The last case returns a read and sets the flag as well: a skipped range does not mean that
    // there are no reads.
    const Case cases[] = {
        {"Mon-Fri 9a-3p: the average once", 0x1F, 13, 37, {{7, 13, 37}}, false},
        {"Mon-Fri 2p-5p: average, then each day", 0x1F, 33, 45,
         {{7, 33, 41}, {0, 41, 45}, {1, 41, 45}, {2, 41, 45}, {3, 41, 45}, {4, 41, 45}}, false},
        {"Mon-Fri 6p-7p: each day", 0x1F, 49, 53,
         {{0, 49, 53}, {1, 49, 53}, {2, 49, 53}, {3, 49, 53}, {4, 49, 53}}, false},
        {"Sat-Sun mornings: their own slots", 0x60, 5, 9, {{5, 5, 9}, {6, 5, 9}}, false},
        {"Mon-Sun 9a-10a", 0x7F, 13, 17, {{7, 13, 17}, {5, 13, 17}, {6, 13, 17}}, false},
        {"Tue-Thu from code 38: day slots", 0x0E, 38, 42, {{1, 38, 42}, {2, 38, 42}, {3, 38, 42}},
         false},
        {"Wed after code 40", 0x04, 45, 47, {{2, 45, 47}}, false},
        {"Mon-Wed ending at 36: skipped", 0x07, 13, 36, {}, true},
        {"Mon and Sat ending at 36: Saturday only", 0x21, 13, 36, {{5, 13, 36}}, true},
    };
    for (const Case& c : cases) {
        DayRead out[16];
        bool skipped = false;
        const int n = day_reads(c.days, c.start, c.end, out, &skipped);
        // Compares the number and the order of the reads too, so the average must come ahead of
        // the day slots.
        EXPECT_EQ(std::vector<DayRead>(out, out + n), c.reads) << c.what;
        EXPECT_EQ(skipped, c.skipped) << c.what;
    }
}

}  // namespace
