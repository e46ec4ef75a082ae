/*
 * Exercises the buy computation together with the line editing that feeds it, on a small session
 * of two stations and two daypart groups. Spots are created as records, put on schedule lines,
 * given counts, and the resulting totals are compared with figures worked out in the test or with
 * a full recomputation. Other cases cover refused entries, the station lists, goals, dropping the
 * schedule and saving it. Rounding mode is a global option, so tests that change it set it after
 * the fixture is built and the fixture restores it afterwards.
 */
#include "tvbuy/quilbex/buycalc.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tvbuy/quilbex/mainloop.h"
#include "tvbuy/quilbex/qbtestpc.h"
#include "tvbuy/quilbex/schedlines.h"
#include "tvbuy/quilbex/screens.h"
#include "tvbuy/quilbex/session.h"
#include "tvbuy/quilbex/spotsched.h"
#include "tvbuy/quilbex/stationfig.h"

namespace {

// One spot record of the fixture: station, daypart line, ratings and
// thousands of demographics 1 and 2, cost, start quarter-hour.
struct SpotValues {
    // The group is the index of a daypart line, not of its head, so 2 names the second AM line.
    int16_t station, group;
    float rat1, rat2, th1, th2, cost;
    int16_t start;
};

// A session with a header of 13 weeks, two stations, two daypart groups
// (lines 0 and 2 of code "AM", line 1 "PM") and the spots of `values`.
class Buy : public SamplePc {
protected:
    Session s;
    // Some tests close the session and call this again to start over; it also resets the options,
    // so a rounding mode has to be set after the call.
    void SetUp() override {
        SamplePc::SetUp();
        qb_options = Options{};
        ASSERT_TRUE(session_new(&s));
        Header h;
        h.budget = 50000;
        h.grp = 200;
        h.weeks = 13;
        // The third demographic has no name and no universe. The computation skips it, so its
        // totals must stay 0.
        h.demos = {"HH", "W1849", ""};
        h.universes = {1500000, 400000, -1};
        s.head = h;
        s.stations.emplace(2);
        (*s.stations)[0].name = "WAAA 1";
        (*s.stations)[1].name = "WBBB 1";
        s.dayparts.emplace(3);
        for (int i : {0, 1, 2}) (*s.dayparts)[size_t(i)].code = i == 1 ? "PM" : "AM";
        (*s.dayparts)[0].head = (*s.dayparts)[1].head = 1;
        (*s.dayparts)[0].grp_pct = 60;
        (*s.dayparts)[1].grp_pct = 40;
        (*s.dayparts)[0].cost_pct = 50;
        (*s.dayparts)[1].cost_pct = 30;
    }
    void TearDown() override {
        session_close(&s);
        qb_options = Options{};
        SamplePc::TearDown();
    }
    // Each record is written under the number that was just allotted to it. In a fresh session the
    // tests rely on these being 1, 2, 3 in the order of the values.
    void spots(const std::vector<SpotValues>& values) {
        for (const SpotValues& p : values) {
            SpotRecord r = spot_blank();
            r.set16(SPOT_STATION, p.station);
            r.set16(SPOT_GROUP, p.group);
            r.set16(SPOT_START, p.start);
            spot_setf32(&r, SPOT_RATING, p.rat1);
            spot_setf32(&r, SPOT_RATING + 4, p.rat2);
            // Below 0 means no figure, to go with the unnamed third demographic.
            spot_setf32(&r, SPOT_RATING + 8, -1);
            spot_setf32(&r, SPOT_THOUSANDS, p.th1);
            spot_setf32(&r, SPOT_THOUSANDS + 4, p.th2);
            spot_setf32(&r, SPOT_THOUSANDS + 8, -1);
            spot_setf32(&r, SPOT_COST, p.cost);
            int n = spot_new(&s, &r);
            spot_write(&s, n, r);
        }
    }
    // Line i gets spot n and its spots per week.
    void line(size_t i, int n, double per_week) {
        // The schedule is created on first use and padded with empty lines up to i, so a test may
        // fill lines without adding them first.
        Schedule& sc = schedule_ensure(&s);
        while (sc.lines.size() <= i) sc.lines.push_back(0);
        // The line has to be entered first: the spots per week are set without a line index and go
        // to the line being edited.
        line_enter(&s, i);
        ASSERT_TRUE(line_set_spot(&s, i, n)) << n;
        ASSERT_TRUE(line_set_per_week(&s, per_week)) << per_week;
    }
    SpotRecord record(int n) {
        // The edited record may still be held in memory, so it is flushed before the stored one is
        // read.
        spot_flush(&s);
        SpotRecord r;
        EXPECT_TRUE(spot_read(&s, n, &r));
        return r;
    }
};

// The ratings are compared within a tolerance because tenths such as 4.3 have no exact binary
// form; thousands are whole numbers and must match exactly.
TEST(BuyRounding, RatingsThousandsAndGrpAsTheTotalsCountThem) {
    const BuyRounding unrounded{false, false}, rounded{true, false}, hundreds{false, true};
    struct { double v; BuyRounding r; double want; } ratings[] = {
        {4.26, unrounded, 4.3}, {4.26, rounded, 4}, {4.24, unrounded, 4.2}, {4.5, rounded, 5},
        {-1, unrounded, 0}, {-1, rounded, 0}, {0.04, unrounded, 0},
    };
    for (auto& c : ratings) EXPECT_NEAR(buy_rating(c.v, c.r), c.want, 1e-9) << c.v << c.r.rounded;
    struct { double v; BuyRounding r; double want; } thousands[] = {
        {12499, unrounded, 12000}, {12500, unrounded, 13000}, {1249, hundreds, 1200}, {1250, hundreds, 1300},
        {-1, unrounded, 0}, {-1, hundreds, 0},
    };
    for (auto& c : thousands) EXPECT_EQ(buy_thousands(c.v, c.r), c.want) << c.v;
    EXPECT_EQ(buy_grp(4.3, 3), 13);     // 12.9
    EXPECT_EQ(buy_grp(4.3, 1), 4);
    EXPECT_EQ(buy_grp(2.5, 1), 3);
    EXPECT_EQ(buy_cost(-1), 0);
}

TEST(SpotCounts, SpotsPerWeekSpreadOverTheWeeksAddUpToTheTotal) {
    int16_t w[14];
    spread_weeks(3, 13, w);
    for (int k = 0; k < 13; k++) EXPECT_EQ(w[k], 3) << k;
    EXPECT_EQ(w[13], 0);
    // Half spots are carried by rounding the running sum: 2.5, 5 and 7.5 round to 3, 5 and 8, so
    // the weeks get 3, 2 and 3. The total is 2.5 x 13 = 32.5, rounded to 33.
    spread_weeks(2.5, 13, w);
    int sum = 0;
    for (int k = 0; k < 14; k++) sum += w[k];
    EXPECT_EQ(sum, 33);
    EXPECT_EQ(w[0], 3);   // round(2.5)
    EXPECT_EQ(w[1], 2);   // round(5) - round(2.5)
    EXPECT_EQ(w[2], 3);
    EXPECT_EQ(w[13], 0);
    // Half a spot a week over 4 weeks must give 2 spots in all, though no single week can hold a
    // half.
    spread_weeks(0.5, 4, w);
    EXPECT_EQ(w[0] + w[1] + w[2] + w[3], 2);
}

TEST_F(Buy, LineCountsFollowTheCasesOfTheSpotFields) {
    spots({{0, 0, 4.26f, 2.0f, 12600, 4000, 100, 10}});
    line(0, 1, 3);
    SpotRecord r = record(1);
    EXPECT_EQ(spot_total(r), 39);
    for (int k = 0; k < 13; k++) EXPECT_EQ(spot_week(r, k), 3);
    // The mark shows that the spot is scheduled with a count above 0; it goes away again when the
    // total is set to 0 at the end.
    EXPECT_EQ(r.b[SPOT_MARK], '<');
    ASSERT_TRUE(line_set_per_week(&s, 2.5));
    r = record(1);
    EXPECT_EQ(spot_total(r), 33);
    int sum = 0;
    for (int k = 0; k < 14; k++) sum += spot_week(r, k);
    EXPECT_EQ(sum, 33);   // the weekly counts no longer all 0
    // 2500 a week over 13 weeks is above 32000: refused, the line as it was.
    EXPECT_FALSE(line_set_per_week(&s, 2500));
    r = record(1);
    EXPECT_EQ(spot_total(r), 33);
    // Spots per week follow from the whole total, 33 / 13 or about 2.54, rather than staying at
    // the 2.5 that was typed.
    EXPECT_NEAR(spot_per_week(r), 33.0 / 13, 1e-5);
    // The total: spots per week and the weeks from it.
    ASSERT_TRUE(line_set_total(&s, 26));
    r = record(1);
    EXPECT_FLOAT_EQ(spot_per_week(r), 2);
    EXPECT_EQ(spot_week(r, 12), 2);
    // A weekly count: the total follows; week 14 is past the header's weeks.
    ASSERT_TRUE(line_set_week(&s, 0, 5));
    r = record(1);
    EXPECT_EQ(spot_total(r), 29);
    EXPECT_FALSE(line_set_week(&s, 13, 1));
    // 0 spots: no mark.
    ASSERT_TRUE(line_set_total(&s, 0));
    EXPECT_EQ(record(1).b[SPOT_MARK], 0);
}

TEST_F(Buy, AWeeklyCountTakingTheTotalPast32000IsRefused) {
    spots({{0, 0, 4, 2, 12600, 4000, 100, 10}});
    line(0, 1, 0);
    // 31980 leaves room for exactly 20 more spots, which lets the two calls below probe both sides
    // of the limit.
    ASSERT_TRUE(line_set_total(&s, 31980));   // 2460 a week
    SpotRecord r = record(1);
    const int16_t week1 = spot_week(r, 0);
    EXPECT_FALSE(line_set_week(&s, 0, week1 + 21));   // 32001
    r = record(1);
    EXPECT_EQ(spot_week(r, 0), week1);
    EXPECT_EQ(spot_total(r), 31980);
    EXPECT_TRUE(line_set_week(&s, 0, week1 + 20));    // 32000 exactly
    EXPECT_EQ(spot_total(record(1)), 32000);
}

// The buy against figures worked out here from the fixture's values.
TEST_F(Buy, TheComputationAgainstIndependentFigures) {
    for (int rounded : {0, 1}) {
        SCOPED_TRACE(rounded);
        // Each rounding mode gets a fresh session, since spots and lines from the first round
        // would otherwise add to the second.
        session_close(&s);
        SetUp();
        qb_options.opt_rat = int16_t(rounded);
        spots({{0, 0, 4.26f, 2.04f, 12600, 4000, 100, 20},    // AM on WAAA
               {1, 1, 6.64f, 3.0f, 20400, 7700, 300, 40},     // PM on WBBB
               {0, 2, 1.55f, 0.5f, 5200, 1500, 50, 12}});     // AM (second line) on WAAA
        // The counts are spots per week times 13 weeks: 39, 26, and 32.5 rounded up to 33.
        line(0, 1, 3);     // 39 spots
        line(1, 2, 2);     // 26
        line(2, 3, 2.5);   // 33
        s.block.change_flags |= CHG_BUY;
        buy_compute(&s);
        EXPECT_EQ(s.block.change_flags & CHG_BUY, 0);
        const Schedule& sc = *s.schedule;
        // The records hold single-precision reals.
        auto rr = [&](float f) {
            const double v = f;
            // Written with floor, not with the helpers under test. The argument is a float widened
            // to double because 1.55f lies just below 1.55: in tenths it counts as 1.5, where an
            // exact 1.55 could give 1.6.
            return rounded ? std::floor(v + 0.5) : std::floor(v * 10 + 0.5) / 10;
        };
        auto g = [&](float v, int n) { return std::floor(rr(v) * n + 0.5); };
        // 3900 + 7800 + 1650 = 13350, which leaves 36650 of the budget.
        const double c1 = 39 * 100, c2 = 26 * 300, c3 = 33 * 50, cost = c1 + c2 + c3;
        EXPECT_FLOAT_EQ(sc.cost, float(cost));
        EXPECT_EQ(sc.total_spots, 98);
        // In tenths these are 4.3 x 39 = 168, 6.6 x 26 = 172 and 1.5 x 33 = 50, together 390. In
        // whole ratings they are 156, 182 and 66, together 404. Either sum passes the goal of 200,
        // so the GRP left is negative.
        const double g1 = g(4.26f, 39), g2 = g(6.64f, 26), g3 = g(1.55f, 33);
        EXPECT_FLOAT_EQ(sc.grp[0], float(g1 + g2 + g3));
        const double d1 = g(2.04f, 39), d2 = g(3.0f, 26), d3 = g(0.5f, 33);
        EXPECT_FLOAT_EQ(sc.grp[1], float(d1 + d2 + d3));
        EXPECT_EQ(sc.grp[2], 0);
        // Audiences are rounded to thousands before they are multiplied: 12600 counts as 13000,
        // 20400 as 20000 and 5200 as 5000.
        const double aud = 13000.0 * 39 + 20000.0 * 26 + 5000.0 * 33;
        EXPECT_FLOAT_EQ(sc.cpp[0], float(cost / (g1 + g2 + g3)));
        EXPECT_FLOAT_EQ(sc.cpm[0], float(cost / (aud / 1000)));
        EXPECT_FLOAT_EQ(sc.budget_left, float(50000 - cost));
        EXPECT_FLOAT_EQ(sc.grp_left, float(200 - (g1 + g2 + g3)));
        // Week 2: 3, 2 and 2 spots (2.5 a week gives 3, 2, 3, ...).
        EXPECT_EQ(sc.week_spots[1], 3 + 2 + 2);
        // A week's GRP rounds each line's spots of that week. In tenths that is 13 + 13 + 3 = 29.
        EXPECT_FLOAT_EQ(sc.week_grp[1][0], float(g(4.26f, 3) + g(6.64f, 2) + g(1.55f, 2)));
        EXPECT_FLOAT_EQ(sc.week_grp[0][1], float(g(2.04f, 3) + g(3.0f, 2) + g(0.5f, 3)));
        // The lines' own figures.
        SpotRecord r1 = record(1);
        EXPECT_FLOAT_EQ(spot_f32(r1, SPOT_LINE_COST), float(c1));
        EXPECT_FLOAT_EQ(spot_f32(r1, SPOT_LINE_GRP), float(g1));
        // The line's unit costs are for a single spot at 100, so the 39 spots don't enter.
        EXPECT_FLOAT_EQ(spot_f32(r1, SPOT_CPP), float(100 / rr(4.26f)));
        EXPECT_FLOAT_EQ(spot_f32(r1, SPOT_CPM), float(100 / 13.0));
        // Stations.
        StationFigures a = station_figures((*s.stations)[0]), b = station_figures((*s.stations)[1]);
        EXPECT_EQ(a.spots, 72);
        EXPECT_FLOAT_EQ(a.cost, float(c1 + c3));
        EXPECT_FLOAT_EQ(a.grp[0], float(g1 + g3));
        EXPECT_FLOAT_EQ(a.cpp[0], float((c1 + c3) / (g1 + g3)));
        EXPECT_FLOAT_EQ(a.cpm[0], float((c1 + c3) / ((13000.0 * 39 + 5000.0 * 33) / 1000)));
        EXPECT_FLOAT_EQ(a.cost_share, float((c1 + c3) / cost * 100));
        EXPECT_EQ(a.week_spots[0], 6);
        EXPECT_EQ(b.spots, 26);
        EXPECT_FLOAT_EQ(b.cost_share, float(c2 / cost * 100));
        // Daypart groups: the second AM line counts with its head.
        const Daypart& am = (*s.dayparts)[0];
        const Daypart& pm = (*s.dayparts)[1];
        EXPECT_FLOAT_EQ(am.sched_cost, float(c1 + c3));
        EXPECT_FLOAT_EQ(am.sched_grp[0], float(g1 + g3));
        EXPECT_FLOAT_EQ(am.grp_share[0], float((g1 + g3) / (g1 + g2 + g3) * 100));
        // 5550 of 13350, about 41.6 percent, the same share as WAAA because both hold the same two
        // spots here.
        EXPECT_FLOAT_EQ(am.cost_share, float((c1 + c3) / cost * 100));
        EXPECT_FLOAT_EQ(am.sched_cpp[1], float((c1 + c3) / (d1 + d3)));
        EXPECT_FLOAT_EQ(am.sched_aud[0], float(13000.0 * 39 + 5000.0 * 33));
        EXPECT_FLOAT_EQ(am.sched_cpm[0], float((c1 + c3) / ((13000.0 * 39 + 5000.0 * 33) / 1000)));
        EXPECT_FLOAT_EQ(pm.sched_cost, float(c2));
        // The second AM line is no head, so nothing may be booked on it.
        EXPECT_EQ((*s.dayparts)[2].sched_cost, 0);
    }
}

TEST_F(Buy, AStationWithoutGrpOrAudienceAndASpotNeverPricedCountZero) {
    // WBBB's spot has no rating, no thousands and was never priced.
    spots({{0, 0, 4.26f, 2.0f, 12600, 4000, 100, 20}, {1, 1, -1, -1, -1, -1, -1, 40}});
    line(0, 1, 3);
    line(1, 2, 2);
    for (int rounded : {0, 1}) {
        // The records keep the raw ratings, so the mode can be switched and the same session
        // computed again.
        qb_options.opt_rat = int16_t(rounded);
        buy_compute_now(&s);
        StationFigures b = station_figures((*s.stations)[1]);
        EXPECT_EQ(b.spots, 26);
        EXPECT_EQ(b.cost, 0);
        for (int d = 0; d < 3; d++) {
            EXPECT_EQ(b.grp[size_t(d)], 0);
            EXPECT_EQ(b.cpp[size_t(d)], 0);
            EXPECT_EQ(b.cpm[size_t(d)], 0);
        }
        EXPECT_FLOAT_EQ(s.schedule->cost, 3900);   // not 3900 - 26
        // 4 x 39 = 156 in whole ratings, 4.3 x 39 = 167.7 or 168 in tenths.
        EXPECT_FLOAT_EQ(s.schedule->grp[0], rounded ? 156 : float(std::floor(4.3 * 39 + 0.5)));
        SpotRecord r = record(2);
        EXPECT_EQ(spot_f32(r, SPOT_LINE_COST), 0);
        EXPECT_EQ(spot_f32(r, SPOT_LINE_GRP), 0);
        // A divisor of 0 must give 0 here, not an infinity or NaN.
        EXPECT_EQ((*s.dayparts)[1].sched_cpp[0], 0);
    }
    // A schedule of no cost: no shares.
    session_close(&s);
    SetUp();
    // The only spot was never priced, so the cost that shares divide by is 0.
    spots({{0, 0, -1, -1, -1, -1, -1, 20}});
    line(0, 1, 1);
    buy_compute_now(&s);
    EXPECT_EQ(station_figures((*s.stations)[0]).cost_share, 0);
    EXPECT_EQ((*s.dayparts)[0].cost_share, 0);
    EXPECT_EQ(s.schedule->cpp[0], 0);
}

// Stand in for the user's reply when a spot already carries spots on another line: 0 picks d,
// which moves the number and leaves a copy, and 1 picks r, which clears the line being typed.
int answer_d(int) { return 0; }
int answer_r(int) { return 1; }

// Line edits adjust the totals as they go, without a full pass. After each step those running
// totals are noted, everything is recomputed from the lines, and the two must agree.
TEST_F(Buy, TheRunningTotalsEqualTheComputationAfterEveryLine) {
    spots({{0, 0, 4.26f, 2.0f, 12600, 4000, 100, 20}, {1, 1, 6.64f, 3.0f, 20400, 7700, 300, 40},
           {0, 2, 1.55f, 0.5f, 5200, 1500, -1, 12}, {1, 0, -1, 1, 900, 300, 80, 30}});
    struct Step { size_t line; int spot; double per_week; };
    for (int rounded : {0, 1}) {
        qb_options.opt_rat = int16_t(rounded);
        const Step steps[] = {{0, 1, 3}, {1, 2, 2.5}, {2, 3, 1}, {3, 4, 4}, {1, 2, 1.5}, {0, 4, 0}};
        session_close(&s);
        SetUp();
        qb_options.opt_rat = int16_t(rounded);
        spots({{0, 0, 4.26f, 2.0f, 12600, 4000, 100, 20}, {1, 1, 6.64f, 3.0f, 20400, 7700, 300, 40},
               {0, 2, 1.55f, 0.5f, 5200, 1500, -1, 12}, {1, 0, -1, 1, 900, 300, 80, 30},
               {0, 1, 2.35f, 1, 4000, 1200, 75, 44}});
        for (const Step& st : steps) {
            Schedule& sc = schedule_ensure(&s);
            while (sc.lines.size() <= st.line) sc.lines.push_back(0);
            line_enter(&s, st.line);
            // The last step takes spot 4 from line 3, which keeps a copy.
            if (sc.lines[st.line] != st.spot) {
                ASSERT_TRUE(line_set_spot(&s, st.line, st.spot, answer_d));
            }
            if (sc.lines[st.line]) {
                ASSERT_TRUE(line_set_per_week(&s, st.per_week));
            }
            // Copied before the recomputation, which overwrites these same fields.
            const float grp = sc.grp[0], cost = sc.cost, am_grp = (*s.dayparts)[0].sched_grp[0],
                        am_cost = (*s.dayparts)[0].sched_cost, pm_cost = (*s.dayparts)[1].sched_cost;
            std::vector<int16_t> lines = sc.lines;
            buy_compute_now(&s);
            EXPECT_FLOAT_EQ(sc.grp[0], grp) << st.line << " " << st.spot;
            EXPECT_FLOAT_EQ(sc.cost, cost) << st.line << " " << st.spot;
            EXPECT_FLOAT_EQ((*s.dayparts)[0].sched_grp[0], am_grp);
            EXPECT_FLOAT_EQ((*s.dayparts)[0].sched_cost, am_cost);
            EXPECT_FLOAT_EQ((*s.dayparts)[1].sched_cost, pm_cost);
            sc.lines = lines;   // the computation removed the empty ones
        }
    }
}

TEST_F(Buy, LineEntryRefusesBadNumbersAndDuplicatesOrClearsAScheduledSpot) {
    spots({{0, 0, 4, 2, 12600, 4000, 100, 20}, {1, 1, 6, 3, 20400, 7700, 300, 40}});
    Schedule& sc = schedule_ensure(&s);
    // Two spots exist, so 3 is the next number to be allotted and not yet a valid one. The line
    // must stay empty after each refusal.
    for (int bad : {0, -3, 3}) {   // spot_next is 3
        EXPECT_FALSE(line_set_spot(&s, 0, bad));
        EXPECT_EQ(message_line(), "Invalid spot number " + std::to_string(bad));
        EXPECT_EQ(sc.lines[0], 0);
    }
    line(0, 1, 3);
    sc.lines.push_back(0);
    // Spot 2 on line 1 without spots, then typed on line 0's neighbour: 520.
    line_enter(&s, 1);
    ASSERT_TRUE(line_set_spot(&s, 1, 2));
    sc.lines.push_back(0);
    line_enter(&s, 2);
    EXPECT_FALSE(line_set_spot(&s, 2, 2));
    EXPECT_EQ(message_line(), "Spot 2 is on another line -- the line is cleared");
    EXPECT_EQ(sc.lines[2], 0);
    // Spot 1 carries spots: r clears the line, d gives line 0 a copy.
    EXPECT_FALSE(line_set_spot(&s, 2, 1, answer_r));
    EXPECT_EQ(sc.lines[2], 0);
    EXPECT_EQ(sc.lines[0], 1);
    const float cost = sc.cost;
    ASSERT_TRUE(line_set_spot(&s, 2, 1, answer_d));
    EXPECT_EQ(sc.lines[2], 1);
    EXPECT_EQ(sc.lines[0], 3);
    EXPECT_EQ(s.block.spot_next, 4);
    SpotRecord copy = record(3), freed = record(1);
    EXPECT_EQ(spot_total(copy), 39);
    EXPECT_EQ(copy.b[SPOT_MARK], '<');
    EXPECT_EQ(copy.i16(SPOT_STATION), 0);
    EXPECT_EQ(spot_total(freed), 0);
    EXPECT_EQ(freed.b[SPOT_MARK], 0);
    EXPECT_FLOAT_EQ(sc.cost, cost);   // the spots moved with the copy
    buy_compute_now(&s);
    EXPECT_FLOAT_EQ(sc.cost, cost);
    EXPECT_EQ(sc.lines.size(), 3u);
}

TEST_F(Buy, SummaryCheckAndTheStationsListsByStart) {
    spots({{0, 0, 4, 2, 12600, 4000, 100, 30}, {0, 1, 6, 3, 20400, 7700, 300, 10}, {1, 1, 6, 3, 20400, 7700, 300, 5}});
    // No line has been entered yet, so the session has no schedule at all.
    EXPECT_FALSE(summary_check(&s));   // no schedule
    line(0, 1, 0);
    EXPECT_FALSE(summary_check(&s));   // one line, 0 spots
    EXPECT_EQ(message_line(), "The schedule holds no spots");
    line(1, 2, 1);
    line(2, 3, 1);
    EXPECT_TRUE(summary_check(&s));
    buy_station_lists(&s);
    // Spot 2 starts at 10 and spot 1 at 30, so the list runs against the order of the lines.
    EXPECT_EQ((*s.stations)[0].sorted, (std::vector<uint16_t>{2, 1}));
    EXPECT_EQ((*s.stations)[1].sorted, (std::vector<uint16_t>{3}));
    // The bit cleared, the lists stay until it is set again.
    line_clear(&s, 2);
    // The bit is lowered by hand after the line is cleared. The station's list must then stay
    // stale, with its one entry, until the bit is raised and the lists are rebuilt.
    s.block.change_flags &= uint8_t(~CHG_LISTS);
    buy_station_lists(&s);
    EXPECT_EQ((*s.stations)[1].sorted.size(), 1u);
    s.block.change_flags |= CHG_LISTS;
    buy_station_lists(&s);
    EXPECT_TRUE((*s.stations)[1].sorted.empty());
}

TEST_F(Buy, GoalsFromTheHeaderAndNoUniverseGivesNoCostPerThousandGoal) {
    Schedule& sc = schedule_ensure(&s);
    EXPECT_EQ(sc.lines.size(), 1u);
    EXPECT_EQ(sc.demo[1], "W1849");
    // The schedule was created from the old header, so the new budget reaches it only through the
    // goals call.
    s.head->budget = 60000;
    schedule_goals(&s);
    EXPECT_EQ(sc.budget, 60000);
    // A = 100, B = 80: (60000 / 100 x 80) / (200 / 100 x 100).
    EXPECT_FLOAT_EQ(sc.cpp_goal, 240);
    // 200 GRP on a universe of 1500000 is 3000 thousands, and 48000 / 3000 gives a goal of 16.
    EXPECT_FLOAT_EQ(sc.cpm_goal, float(48000.0 / (200.0 * 1500000 / 100000)));
    // With a universe of 0 there is no audience to divide by, and -1 stands for no goal.
    s.head->universes[0] = 0;
    schedule_goals(&s);
    EXPECT_EQ(sc.cpm_goal, -1);
    // Absent percentages count as 100 each, which leaves 60000 / 200 = 300.
    for (Daypart& d : *s.dayparts) d.grp_pct = d.cost_pct = -1;   // none: 100 each
    schedule_goals(&s);
    EXPECT_FLOAT_EQ(sc.cpp_goal, 300);
}

TEST_F(Buy, DroppingTheScheduleResetsItsSpotsAndTheGroupSummaries) {
    spots({{0, 0, 4, 2, 12600, 4000, 100, 30}, {1, 1, 6, 3, 20400, 7700, 300, 10}});
    line(0, 1, 3);
    line(1, 2, 1);
    buy_compute_now(&s);
    // Dirties the week heading, a change bit and the asked mark, so that the checks after the drop
    // show each of them being reset.
    s.head->week1[0] = "Jan 2";
    s.block.change_flags |= 0x02;
    s.headings_asked[0] = true;   // page 1's headings asked before
    // Without a cost here, the zero checked at the end would prove nothing.
    ASSERT_GT((*s.dayparts)[0].sched_cost, 0);
    end_sch(&s);
    EXPECT_FALSE(s.headings_asked[0]);   // asked again with the new schedule
    EXPECT_FALSE(s.schedule.has_value());
    EXPECT_EQ(s.block.schedule, 0u);
    EXPECT_EQ(s.block.change_flags & 0x02, 0);
    EXPECT_TRUE(s.head->week1[0].empty());
    for (int n : {1, 2}) {
        // The spot records outlive the schedule: counts and mark are reset, while the length text
        // still reads 30 seconds.
        SpotRecord r = record(n);
        EXPECT_EQ(spot_total(r), 0) << n;
        EXPECT_EQ(r.b[SPOT_MARK], 0);
        EXPECT_EQ(spot_week(r, 0), 0);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(&r.b[SPOT_LENGTH])), "30\"");
    }
    EXPECT_EQ((*s.dayparts)[0].sched_cost, 0);
    EXPECT_EQ((*s.dayparts)[1].sched_grp[0], 0);
}

TEST_F(Buy, ASaveAndReopenKeepsTheScheduleByteForByte) {
    spots({{0, 0, 4.26f, 2, 12600, 4000, 100, 30}, {1, 1, 6, 3, 20400, 7700, 300, 10}});
    line(0, 1, 2.5);
    line(1, 2, 1);
    schedule_goals(&s);
    buy_compute_now(&s);
    // Taken after goals and totals are computed, so the comparison covers derived fields too.
    std::vector<uint8_t> before = qv_encode(s);
    Session t;
    ASSERT_TRUE(qv_decode(before, &t));
    ASSERT_TRUE(t.schedule.has_value());
    EXPECT_EQ(t.schedule->lines, s.schedule->lines);
    EXPECT_EQ(t.schedule->demo, s.schedule->demo);
    EXPECT_EQ(schedule_encode(*t.schedule), schedule_encode(*s.schedule));
    // Encoding the decoded session again also catches fields that the checks above don't name.
    EXPECT_EQ(qv_encode(t), before);
    // The record's fields where the layout puts them.
    std::vector<uint8_t> rec = schedule_encode(*s.schedule);
    ASSERT_EQ(rec.size(), size_t(SCHEDULE_LEN));
    EXPECT_EQ(rec[16], 2);     // two lines
    EXPECT_EQ(rec[20], 2);     // of 2 bytes
    EXPECT_EQ(rec[118], 46);   // 33 + 13 spots
    // Cut anywhere in the section: refused.
    for (size_t cut : {before.size() - 1, before.size() - 4, before.size() - 300})
        EXPECT_FALSE(qv_decode(std::vector<uint8_t>(before.begin(), before.begin() + long(cut)), &t)) << cut;
    // The same comparison through a saved file, opened into a separate session.
    ASSERT_TRUE(session_save(&s, "TWOLINE"));
    Session u;
    ASSERT_TRUE(session_open(&u, "TWOLINE"));
    EXPECT_EQ(qv_encode(u), before);
    // The fixture closes only its own session, so this one has to be closed here.
    session_close(&u);
}

}  // namespace
