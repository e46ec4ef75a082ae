/*
 * Checks the averaging, rating and name-merging arithmetic, the two projections, and the text
 * written into a spot record. The arithmetic tests fill an accumulator by hand and call the
 * routine directly. The projection tests write a small survey book and its names file to disk,
 * load them, stand the file at a quarter hour and then run the projection. The figure tests skip
 * the book: they set the result globals and look at the bytes that come out. Nearly everything
 * passes through globals (demographic cells, results, week bits, program names), so the fixtures
 * and loops put these into a known state before each run.
 */
#include "postbuy/yx03b/project.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "common/ctl/ctlrec.h"
#include "common/qel/panel.h"
#include "postbuy/yx03b/dcmain.h"
#include "postbuy/yx03b/tinybook.h"
#include "tests/support/machine.h"

namespace {

// Start dates of the four survey weeks as year and day of year, seven days apart. A spot dated
// 89041 falls in week 2 (89040 to 89046); 89020 and 89070 lie outside all four.
const uint32_t FEB89[4] = {89033, 89040, 89047, 89054};

// Gives the globals a setup whose results can be told apart: demographic 2 counts the same cell
// twice, so its sums are double those of demographic 1 from the same records.
void one_demo_each() {
    // Demographic 1 is cell 0, demographic 2 cell 0 twice over, 3 not valid.
    const int16_t a[3][3] = {{0, DEMO_END}, {0, 0, DEMO_END}, {DEMO_END}};
    // Only the head of each cell list is written; the end mark stops readers before whatever an
    // earlier test left behind it.
    for (int n = 0; n < DEMOS; ++n) {
        std::memcpy(demo_rcells[n], a[n], sizeof a[n]);
        demo_ucells[n][0] = 0;
        demo_ucells[n][1] = DEMO_END;
        demo_valid[n] = n < 2;
    }
}

// Each sum is multiplied by its weight, and the total is divided by the total of the weights. Four
// weeks of 10, 20, 30 and 41 give 101 / 4 = 25.25, kept as 25; uneven weights give (100 x 4 + 200
// x 1) / 5 = 120.
TEST(Yx03bWkAvg, WeightedAverageTruncated) {
    struct Case {
        const char* what;
        int count;
        std::vector<std::vector<std::pair<uint64_t, uint16_t>>> slots;   // per quarter hour: (sum, weight)
        bool ok;
        double avg;
    } cases[] = {
        {"four weeks 10 20 30 41", 1, {{{10, 1}, {20, 1}, {30, 1}, {41, 1}}}, true, 25},
        {"one record for four weeks", 1, {{{777, 4}}}, true, 777},
        {"two quarter hours", 2, {{{100, 4}}, {{200, 4}}}, true, 150},
        {"uneven weights", 2, {{{100, 4}}, {{200, 1}}}, true, 120},
        {"the second quarter hour not in use", 1, {{{100, 4}}, {{200, 4}}}, true, 100},
        {"weights that sum to 0", 1, {{{500, 0}}}, false, 0},
        {"sums beyond 32 bits", 1, {{{3000000000u, 200}, {1000000000u, 200}}}, true, 2000000000},
        {"an average beyond 32 bits saturates", 1, {{{9000000000u, 4}}}, true, 4294967295.0},
    };
    for (const Case& c : cases) {
        // Starts from zeros each time, so week slots a case doesn't list carry no weight and drop
        // out of the average.
        accum a{};
        for (size_t q = 0; q < c.slots.size(); ++q)
            for (size_t w = 0; w < c.slots[q].size(); ++w) {
                a.sum[q][0][w] = c.slots[q][w].first;
                a.weight[q][0][w] = c.slots[q][w].second;
            }
        projres r{};
        wk_avg(a, c.count, &r);
        EXPECT_EQ(r.ok[0], c.ok) << c.what;
        EXPECT_EQ(r.avg[0], c.avg) << c.what;
        EXPECT_FALSE(r.ok[1]) << c.what;   // nothing accumulated for it
    }
    // The slot alone would average to 10; the overrun flag by itself must withhold the figure.
    accum over{};
    over.sum[0][0][0] = 10;
    over.weight[0][0][0] = 1;
    over.overrun = true;
    projres r{};
    wk_avg(over, 1, &r);
    EXPECT_FALSE(r.ok[0]);
}

// Weighted sums on both sides of 32 bits, over one and two quarter hours
// and up to four weeks: the average is the sum's quotient by the weights,
// truncated, whatever the size of the sum.
TEST(Yx03bWkAvg, QuotientsAcrossThirtyTwoBits) {
    // Values at and around 2^31, 2^32, 2^33 and 2^48, and some that reach the 32-bit edge only
    // once weighted: 1431655765 x 3 is exactly 4294967295, while 1431655766 x 3 is just past it.
    const uint64_t sums[] = {0,           1,           99,          4294967295u, 2147483648u, 858993459u,
                             65537,       4294967296u, 4294967297u, 8589934591u, 8589934592u, 12884901887u,
                             1431655765u, 1431655766u, 281474976710655u};
    const uint16_t weights[] = {1, 2, 3, 7, 255, 4096, 65535};
    for (uint64_t sum : sums)
        for (uint16_t wt : weights)
            for (int count = 1; count <= 2; ++count)
                for (int weeks = 1; weeks <= WEEK_SLOTS; ++weeks) {
                    accum a{};
                    uint64_t s = 0, v = 0;
                    for (int q = 0; q < count; ++q)
                        for (int w = 0; w < weeks; ++w) {
                            // Each slot its own figures, so the totals are not a plain product.
                            a.sum[q][0][w] = sum + static_cast<uint64_t>(q * 3 + w);
                            // The fourth week weighs one less than the others, but never drops to
                            // 0. Weight 7 over four weeks totals 7 + 7 + 7 + 6 = 27, so the
                            // divisor is not a round multiple of the weight.
                            a.weight[q][0][w] = static_cast<uint16_t>(wt - (w == 3 && wt > 1 ? 1 : 0));
                            s += a.sum[q][0][w] * a.weight[q][0][w];
                            v += a.weight[q][0][w];
                        }
                    projres r{};
                    wk_avg(a, count, &r);
                    // Integer division gives the truncation. The divisor cannot be 0, as each
                    // weight set above is at least 1.
                    uint64_t want = s / v;
                    if (want > UINT32_MAX) want = UINT32_MAX;
                    ASSERT_TRUE(r.ok[0]);
                    EXPECT_EQ(r.avg[0], static_cast<double>(want))
                        << "sum " << sum << " weight " << wt << " count " << count << " weeks " << weeks;
                }
}

// One weighted slot (the others with sums but no weight) and two: the
// average is the quotient of the weighted sums, also where a sum times its
// weight passes 64 bits, at every quarter-hour and week slot.
TEST(Yx03bWkAvg, OneWeightedSlotAsTheQuotient) {
    const uint64_t sums[] = {0, 1, 4294967296u, (uint64_t(1) << 48) - 1, uint64_t(1) << 48,
                             (uint64_t(1) << 48) + 1, uint64_t(1) << 63, UINT64_MAX};
    const uint16_t weights[] = {1, 2, 255, 65535};
    for (uint64_t sum : sums)
        for (uint16_t wt : weights)
            for (int count = 1; count <= 2; ++count)
                for (int at = 0; at < count * WEEK_SLOTS; ++at)
                    for (int second = 0; second < 2; ++second) {
                        accum a{};
                        // Every slot gets a sum, including those of a second quarter hour that
                        // count leaves out. Without a weight none of them may reach the average,
                        // which shows most clearly when the tested sum is 0.
                        for (int q = 0; q < 2; ++q)
                            for (int w = 0; w < WEEK_SLOTS; ++w) a.sum[q][0][w] = 1000 + q * 10 + w;
                        a.sum[at / WEEK_SLOTS][0][at % WEEK_SLOTS] = sum;
                        a.weight[at / WEEK_SLOTS][0][at % WEEK_SLOTS] = wt;
                        // The neighbouring slot, wrapping at the end of the slots in use. With two
                        // quarter hours, slot 3 pairs with slot 4 (second quarter hour, first
                        // week) and slot 7 with slot 0; with one, slot 3 pairs with slot 0.
                        const int other = (at + 1) % (count * WEEK_SLOTS);
                        if (second && other != at) a.weight[other / WEEK_SLOTS][0][other % WEEK_SLOTS] = 1;
                        uint64_t s = 0, v = 0;
                        for (int q = 0; q < count; ++q)
                            for (int w = 0; w < WEEK_SLOTS; ++w) {
                                // Unsigned arithmetic wraps at 64 bits, and wk_avg is held to the
                                // same wrapped total. A sum of 2^63 with weight 2 and no second
                                // slot wraps to 0, so the expected average is 0.
                                s += a.sum[q][0][w] * a.weight[q][0][w];
                                v += a.weight[q][0][w];
                            }
                        projres r{};
                        wk_avg(a, count, &r);
                        // Divides first and caps afterwards, so the cap applies to the average and
                        // not to the weighted total.
                        uint64_t want = s / v;
                        if (want > UINT32_MAX) want = UINT32_MAX;
                        ASSERT_TRUE(r.ok[0]);
                        EXPECT_EQ(r.avg[0], static_cast<double>(want))
                            << "sum " << sum << " weight " << wt << " count " << count << " slot " << at
                            << " second " << second;
                    }
    // No quarter hour to average, or an overrun one: no figure.
    for (int count : {0, -1, 1}) {
        accum a{};
        a.sum[0][0][0] = 5;
        a.weight[0][0][0] = 1;
        // Only the pass with count 1 is marked overrun. The passes with 0 and -1 must yield
        // nothing because of the count alone, although slot 0 holds a weighted sum.
        a.overrun = count == 1;
        projres r{};
        wk_avg(a, count, &r);
        EXPECT_FALSE(r.ok[0]) << count;
        EXPECT_EQ(r.avg[0], 0.0) << count;
    }
}

// The rating is the average as a percentage of the universe, counted in tenths of a percent: 1234
// of 50000 is 2.468 percent, so 25.
TEST(Yx03bRating, TenthsRoundedHalfUp) {
    EXPECT_EQ(rating_tenths(1234, 50000), 25);   // 2.468 + 0.05, times 10
    EXPECT_EQ(rating_tenths(1225, 50000), 25);   // 2.45 exactly: half up
    // 2.448 + 0.05 is 2.498, which cuts off to 24 tenths.
    EXPECT_EQ(rating_tenths(1224, 50000), 24);
    EXPECT_EQ(rating_tenths(0, 50000), 0);
    EXPECT_EQ(rating_tenths(50000, 50000), 1000);
    EXPECT_EQ(rating_tenths(1234, 0), -1);
    // The result is capped at the largest 32-bit value instead of overflowing; the next check
    // shows that a rating far above 100 percent is kept as long as it fits.
    EXPECT_EQ(rating_tenths(4294967295.0, 1), INT32_MAX);   // far beyond the universe
    EXPECT_EQ(rating_tenths(2000000, 10), 200000000);
}

// The first name goes to pgm1 and the first different one to pgm2; a repeat of either changes
// nothing. A third distinct name only raises the flag and leaves both stored names as they are.
// Names are compared here with their padding blanks.
TEST(Yx03bPgmMerge, OneTwoOrVarious) {
    struct Case {
        std::vector<const char*> names;
        const char* first;
        const char* second;
        bool various;
    } cases[] = {
        {{"NEWS          "}, "NEWS          ", "              ", false},
        {{"NEWS          ", "NEWS          "}, "NEWS          ", "              ", false},
        {{"NEWS          ", "MOVIE         ", "NEWS          "}, "NEWS          ", "MOVIE         ", false},
        {{"NEWS          ", "MOVIE         ", "SPORTS        "}, "NEWS          ", "MOVIE         ", true},
    };
    for (const Case& c : cases) {
        clear_spot();
        for (const char* n : c.names) pgm_merge(n);
        EXPECT_STREQ(pgm1, c.first);
        EXPECT_STREQ(pgm2, c.second);
        EXPECT_EQ(various, c.various);
    }
}

// ---- the projections over a small book ----

class Yx03bProjection : public ::testing::Test {
protected:
    // The data path is set before any book is loaded, and must name the directory that book()
    // writes to. A book still open from an earlier test is closed first.
    void SetUp() override {
        m_ = machine_make();
        ASSERT_FALSE(m_.root.empty());
        ASSERT_TRUE(machine_enter(m_, "C:\\KVRPOST"));
        std::strcpy(ctl_datapath, "C:\\TVBKDATA\\");
        close_book();
        one_demo_each();
        pure_running = false;
    }
    // The pure-projection switch is a global that outlives a test, so it is turned off here as
    // well for the tests that follow.
    void TearDown() override {
        close_book();
        pure_running = false;
    }

    // Station 5100's Monday: a record a quarter hour from 3:15p, with the
    // quarter hours given replaced.
    void book(const std::map<int, std::vector<TinyRec>>& special) {
        TinyStation hut{5000, {}}, s{5100, {}};
        for (int d = 0; d < BOOK_DAY_SLOTS; ++d) {
            // The first five day slots start at quarter hour 38, the later ones at quarter hour 1.
            int from = d <= 4 ? 38 : 1;
            hut.days[d] = tiny_day(from, 96, 1000);
            for (int q = from; q <= 96; ++q) {
                // Replacements apply to day slot 0 only, the day at() looks up.
                auto it = d == 0 ? special.find(q) : special.end();
                if (it != special.end()) {
                    for (TinyRec r : it->second) {
                        r.qh = q;
                        s.days[d].push_back(r);
                    }
                } else {
                    TinyRec r;
                    r.qh = q;
                    // The ordinary quarter hours hold large values that differ from one another,
                    // such as 9063 for quarter hour 63, so a projection that strays outside its
                    // quarter hours gives a plainly wrong average.
                    r.cell0 = 9000 + static_cast<uint32_t>(q);
                    r.program = 9;
                    s.days[d].push_back(r);
                }
            }
        }
        ASSERT_TRUE(tiny_write("C:\\TVBKDATA\\217feb89.zrx", tiny_book({hut, s}, FEB89)));
        // A name's position in the list is the program number the records refer to, so entry 0 has
        // to be there for program 1 to find SHOW 1.
        std::vector<PgmEntry> names = {pgm_entry(0, "")};
        for (int i = 1; i <= 9; ++i) names.push_back(pgm_entry(static_cast<uint16_t>(i), ("SHOW " + std::to_string(i)).c_str()));
        names.push_back(pgm_blank_entry());   // 10: missing
        ASSERT_TRUE(tiny_names("C:\\TVBKDATA\\217feb89.dnm", names));
        pbrecd d;
        blank_recd(&d);
        // The book id must match the base name of the two files just written, or fileload would
        // not find them.
        std::memcpy(d.bookid, "217feb89", 8);
        ASSERT_EQ(fileload(2, d), 0);
    }

    // Stands the market-area file at the spot's first quarter hour, as the
    // main loop does, for a Monday spot.
    void at(int qh, int count, int32_t date) {
        // Blanks the whole key first, so that only the station and the day carry values.
        std::memset(look.key, ' ', KEY_LEN);
        std::memcpy(look.key + KEY_STN, "05100", 5);
        look.key[KEY_DAY] = '2';
        look.qh = qh;
        look.count = count;
        spot_julian = date;
        ASSERT_EQ(seek_stn(&fdata, look.key), 0);
        ASSERT_EQ(rdrec(&fdata), 0);
        // Records which quarter hour the file stands at before advance moves on from there to the
        // wanted one.
        fdata.lastqh = fdata.rec[0];
        ASSERT_EQ(advance(&fdata, qh), 0);
        // Converts the record reached, since the projections expect the current record to be
        // converted already.
        getrtg(&fdata.cell, fdata.rec);
        clear_spot();
    }

    // The high four bits of weeks stand for weeks 1 to 4, from 0x80 down to 0x10. They turn up in
    // spot_weeks shifted down by four: 0x80 becomes 8, and 0xC0 becomes 12.
    static TinyRec rec(uint8_t weeks, uint8_t weight, uint32_t v, uint16_t program = 1, uint8_t kind = 0) {
        TinyRec r;
        r.weeks = weeks;
        r.weight = weight;
        r.cell0 = v;
        r.program = program;
        r.kind = kind;
        return r;
    }

    Machine m_;
};

TEST_F(Yx03bProjection, FourWeekAverage) {
    book({{60, {rec(0x80, 1, 10, 1), rec(0x40, 1, 20, 2), rec(0x20, 1, 30, 1), rec(0x10, 1, 41, 3)}},
          {61, {rec(0xF0, 4, 100, 4)}},
          {62, {rec(0xF0, 4, 200, 4)}}});
    at(60, 1, 89041);
    // The caller takes the first record's name.
    std::memcpy(pgm1, "SHOW 1        ", PGM_LEN);
    ASSERT_EQ(proj_4wk(1, &fdata, fnames, &acc_area, &res_area), 0);
    EXPECT_TRUE(res_area.ok[0]);
    // (10 + 20 + 30 + 41) / 4 is 25.25, truncated. Demographic 2 adds the cell twice, so it comes
    // to 202 / 4 = 50.5, kept as 50.
    EXPECT_EQ(res_area.avg[0], 25);
    EXPECT_EQ(res_area.avg[1], 50);
    EXPECT_EQ(spot_weeks, 15);
    EXPECT_TRUE(various);   // SHOW 1, SHOW 2, SHOW 3
    // The projection stops only on reading the first record of the following quarter hour, which
    // is where the file is left.
    EXPECT_EQ(fdata.lastqh, 61);

    at(61, 2, 89041);
    std::memcpy(pgm1, "SHOW 4        ", PGM_LEN);
    ASSERT_EQ(proj_4wk(2, &fdata, fnames, &acc_area, &res_area), 0);
    // One record of weight 4 in each quarter hour: (100 x 4 + 200 x 4) / 8. Both carry program 4,
    // so no second name appears.
    EXPECT_EQ(res_area.avg[0], 150);
    EXPECT_STREQ(pgm1, "SHOW 4        ");
    EXPECT_STREQ(pgm2, "              ");
}

// Five records meet four week slots. The call still returns 0 and the file still moves on to the
// next quarter hour; only the figures are withheld, for every demographic.
TEST_F(Yx03bProjection, AQuarterHourWithMoreRecordsThanWeeksHasNoFigure) {
    std::vector<TinyRec> five(5, rec(0x80, 1, 10));
    book({{60, five}});
    at(60, 1, 89041);
    ASSERT_EQ(proj_4wk(1, &fdata, fnames, &acc_area, &res_area), 0);
    EXPECT_FALSE(res_area.ok[0]);
    EXPECT_FALSE(res_area.ok[1]);
    EXPECT_EQ(fdata.lastqh, 61);   // read past all five
}

// A record of kind 30 is taken first, then the first record whose week bits cover the air date.
// For a date outside the survey weeks, the first record spanning several weeks serves; if there is
// none, the four-week average does. That average is also the fallback when a date inside the
// survey finds no record of its week.
TEST_F(Yx03bProjection, PureTakesTheRecordOfTheSpotsWeek) {
    struct Case {
        const char* what;
        std::vector<TinyRec> recs;   // quarter hour 60
        int32_t date;
        double avg;
        uint16_t weeks;
    } cases[] = {
        {"week 2: the first record that covers it", {rec(0x80, 1, 10), rec(0x40, 1, 20), rec(0x60, 2, 30)}, 89041, 20, 4},
        {"week 1 of a two-week record", {rec(0xC0, 2, 10), rec(0x30, 2, 20)}, 89033, 10, 12},
        {"kind 30 whatever its weeks", {rec(0x80, 1, 77, 1, 30), rec(0x40, 1, 20)}, 89048, 77, 8},
        {"outside the weeks: the first of several weeks", {rec(0x80, 1, 10), rec(0x60, 2, 30), rec(0x10, 1, 5)}, 89070,
         30, 6},
        {"outside the weeks, one record a week: the average", {rec(0x80, 1, 10), rec(0x40, 1, 20), rec(0x20, 1, 30),
         rec(0x10, 1, 41)}, 89020, 25, 15},
        {"no record of the week in its own quarter hour: its own average", {rec(0x80, 4, 5)}, 89041, 5, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The book of the previous case is still open here; it is closed before its files are
        // written again with other records.
        close_book();
        // Quarter hour 61 would cover any week: it must never be taken for 60.
        book({{60, c.recs}, {61, {rec(0xF0, 4, 999)}}});
        at(60, 1, c.date);
        ASSERT_EQ(pureproj(&fdata, fnames, &acc_area, &res_area), 0);
        EXPECT_TRUE(res_area.ok[0]);
        EXPECT_EQ(res_area.avg[0], c.avg);
        EXPECT_EQ(spot_weeks, c.weeks);
        // Unlike in the four-week test, pgm1 is not filled in beforehand: pureproj has to supply
        // the first name itself.
        EXPECT_STREQ(pgm1, "SHOW 1        ");
    }
}

TEST_F(Yx03bProjection, PureOverTwoQuarterHoursAndMissingNames) {
    book({{60, {rec(0x80, 1, 10, 10), rec(0x40, 1, 20, 10)}}, {61, {rec(0xC0, 2, 100, 3), rec(0x30, 2, 300, 4)}}});
    at(60, 2, 89041);
    ASSERT_EQ(pureproj(&fdata, fnames, &acc_area, &res_area), 0);
    // (20 x 1 + 100 x 2) / 3
    EXPECT_EQ(res_area.avg[0], 73);
    EXPECT_EQ(spot_weeks, 4 | 12);
    // Program 10 has no name: the spot's name is that of program 3.
    EXPECT_STREQ(pgm1, "SHOW 3        ");
    // SHOW 4 belongs to the record for weeks 3 and 4, which a spot in week 2 does not use, so its
    // name must not appear.
    EXPECT_STREQ(pgm2, "              ");
}

// ---- the figures written into a spot ----

class Yx03bFigures : public ::testing::Test {
protected:
    void SetUp() override {
        blank_pbact(&r_);
        for (auto& d : r_.demo) d.ovind = 0;
        // Fills all 14 bytes, ending in a visible X, so that any byte an update leaves alone can
        // be seen.
        std::memcpy(r_.pgmname, "OLD PROGRAM  X", 14);
        for (int n = 0; n < DEMOS; ++n) demo_valid[n] = true;
        clear_spot();
        notot = false;
        ftot.found = true;
    }
    // The record's fields are fixed width with no ending NUL, so the length has to be given.
    static std::string f(const char* p, int n) { return std::string(p, n); }
    pbact_rec r_;
};

TEST_F(Yx03bFigures, RatingsAndProjectionsInTheirFields) {
    universe[0] = 50000;
    universe[1] = 50000;
    universe[2] = 0;
    // The second demographic is chosen to overflow every field: nine digits for the eight of
    // zrxproj, ten for the nine of stnproj, and a rating of 2469136 tenths for three places.
    res_area = {{1234, 123456789, 500}, {true, true, true}};
    res_tot = {{2222, 1234567890, 0}, {true, true, false}};
    spot_weeks = 9;
    std::memcpy(pgm1, "EVENING NEWS  ", PGM_LEN);
    upd_spot(&r_);
    EXPECT_EQ(f(r_.demo[0].zrxrtg, 3), " 25");
    EXPECT_EQ(f(r_.demo[0].zrxproj, 8), "    1234");
    EXPECT_EQ(f(r_.demo[0].stnproj, 9), "     2222");
    // Figures too large for their fields.
    EXPECT_EQ(f(r_.demo[1].zrxrtg, 3), "***");
    EXPECT_EQ(f(r_.demo[1].zrxproj, 8), "********");
    EXPECT_EQ(f(r_.demo[1].stnproj, 9), "*********");
    // A universe of 0 leaves no rating; no station-total weights no figure.
    EXPECT_EQ(f(r_.demo[2].zrxrtg, 3), " -1");
    EXPECT_EQ(f(r_.demo[2].zrxproj, 8), "     500");
    EXPECT_EQ(f(r_.demo[2].stnproj, 9), "       -1");
    // 9 is 8 + 1, the bits of weeks 1 and 4. Each week's digit has its own place, and unused weeks
    // stay blank.
    EXPECT_EQ(f(r_.datawk, 4), "1  4");
    EXPECT_EQ(f(r_.pgmname, 14), "EVENING NEWS  ");
}

// Two separate conditions: a station-total file that wasn't found gives -1, while notot leaves the
// field blank and takes precedence. The same holds for upd_nodata, which writes -1 for the
// market-area figures either way.
TEST_F(Yx03bFigures, StationTotalsAbsentOrNotUsed) {
    universe[0] = universe[1] = universe[2] = 1000;
    res_area = {{10, 10, 10}, {true, true, true}};
    res_tot = {{20, 20, 20}, {true, true, true}};
    ftot.found = false;
    upd_spot(&r_);
    EXPECT_EQ(f(r_.demo[0].stnproj, 9), "       -1");
    notot = true;
    upd_spot(&r_);
    EXPECT_EQ(f(r_.demo[0].stnproj, 9), "         ");
    upd_nodata(&r_);
    EXPECT_EQ(f(r_.demo[1].stnproj, 9), "         ");
    EXPECT_EQ(f(r_.demo[1].zrxproj, 8), "      -1");
    notot = false;
    upd_nodata(&r_);
    EXPECT_EQ(f(r_.demo[2].stnproj, 9), "       -1");
    EXPECT_EQ(f(r_.demo[2].zrxrtg, 3), " -1");
}

// Every width the spot fields have, each edge where a figure stops fitting,
// negatives and the extremes of 64 bits: what printf writes, or all '*'.
TEST(Yx03bFigureText, WholeNumbersAsPrintfWritesThem) {
    const int64_t values[] = {0, 1, -1, 9, 10, -9, -10, 99, 100, -99, 999, 1000, -100, 4321, 99999999,
                              100000000, -9999999, -10000000, 999999999, 1000000000, -99999999,
                              INT32_MAX, INT32_MIN, static_cast<int64_t>(UINT32_MAX), INT64_MAX, INT64_MIN};
    for (int width : {1, 2, 3, 8, 9, 20, 21}) {
        for (int64_t v : values) {
            char want[32];
            // snprintf returns the length the number needs, padding included, so a result above
            // width means it doesn't fit. The minus sign counts: -9999999 just fills eight places,
            // and -10000000 becomes asterisks.
            int n = std::snprintf(want, sizeof want, "%*lld", width, static_cast<long long>(v));
            std::string expect = n > width ? std::string(width, '*') : std::string(want, width);
            char field[24];
            // The marks on both sides of the field show any write outside it. The widest case
            // takes 21 + 2 of the 24 bytes.
            std::memset(field, '#', sizeof field);
            put_int(field + 1, width, v);
            SCOPED_TRACE(std::to_string(width) + " " + std::to_string(v));
            EXPECT_EQ(std::string(field + 1, width), expect);
            EXPECT_EQ(field[0], '#');
            EXPECT_EQ(field[1 + width], '#');
        }
    }
}

// With two names, the field takes six characters of the first, a bracket and six of the second, 13
// bytes in all. The 14th is left as it was, which is why the X of the old name ends
// EVENIN(NETWORX. The various flag overrides both names, and two blank names clear the field.
TEST_F(Yx03bFigures, ProgramNameForms) {
    struct Case {
        const char* first;
        const char* second;
        bool various;
        const char* shown;
    } cases[] = {
        {"EVENING NEWS  ", "              ", false, "EVENING NEWS  "},
        {"EVENING NEWS  ", "NETWORK NEWS  ", false, "EVENIN(NETWORX"},
        {"EVENING NEWS  ", "NETWORK NEWS  ", true, "VARIOUS       "},
        {"              ", "              ", false, "              "},
    };
    for (const Case& c : cases) {
        // Puts the old name back for each case, since the two-name form lets its last byte show
        // through.
        std::memcpy(r_.pgmname, "OLD PROGRAM  X", 14);
        std::memcpy(pgm1, c.first, PGM_LEN);
        std::memcpy(pgm2, c.second, PGM_LEN);
        various = c.various;
        set_pgmname(r_.pgmname);
        EXPECT_EQ(f(r_.pgmname, 14), c.shown);
    }
}

TEST(Yx03bWaitingScreen, PanelDefinition) {
    std::string def = yx03bm1();
    PnlDef d;
    std::string error;
    ASSERT_TRUE(pnl_parse_def(reinterpret_cast<const uint8_t*>(def.c_str()), 0, &d, &error)) << error;
    EXPECT_EQ(d.name, "YX03BM1");
    EXPECT_EQ(d.r1, 0);
    EXPECT_EQ(d.r2, 23);
    EXPECT_EQ(d.c2, 79);
    // Paints the parsed cells onto a blank screen of 25 rows by 80 columns, so the texts can be
    // checked by their row and column.
    std::vector<std::string> rows(25, std::string(80, ' '));
    for (const PnlCell& c : d.image) rows[c.row][c.col] = static_cast<char>(c.ch);
    EXPECT_EQ(rows[2].substr(32, 16), "POSTBUY VIEWDESK");
    EXPECT_EQ(rows[5].substr(32, 15), "DATA COLLECTION");
    EXPECT_EQ(rows[11].substr(20, 39), "Actual data are now being collected for");
    EXPECT_EQ(rows[12].substr(20, 38), "the spots entered.  Please stand by...");
    // The casts keep codes above 0x7F from comparing as negative where char is signed. These two
    // cells are the frame's upper left and lower right corners.
    EXPECT_EQ(static_cast<uint8_t>(rows[9][17]), 0xC9);    // the double-line frame
    EXPECT_EQ(static_cast<uint8_t>(rows[14][62]), 0xBC);
}

}  // namespace
