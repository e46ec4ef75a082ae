// The estimates read from the sample books and projected, against the
// sample's own figures (tools/sampledata).
#include "tvbuy/quilbex/estread.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "tools/sampledata/bookextras.h"
#include "tools/sampledata/sampledata.h"
#include "tvbuy/quilbex/bookname.h"
#include "tvbuy/quilbex/display.h"
#include "tvbuy/quilbex/estproject.h"
#include "tvbuy/quilbex/estsample.h"
#include "tvbuy/quilbex/mainloop.h"
#include "tvbuy/quilbex/qbtestpc.h"
#include "tvbuy/quilbex/session.h"
#include "tvbuy/quilbex/spotrec.h"
#include "tvbuy/quilbex/spotstore.h"
#include "tvbuy/quilbex/stations.h"
#include "tvbuy/quilbex/stgread.h"

namespace {

// The cells of the demographics of quilbex.wmb the tests name.
const std::vector<int> CELLS[3] = {{0}, {1, 13, 10}, {15, 4, 16, 5, 14, 17, 11, 1, 13, 10, 8, 9}};
const char* const DEMOS[3] = {"HH", "W25-54", "A18+"};

class Estimated : public SamplePc {
protected:
    Session s;
    const SampleMarket& mk = *sample_market(105);
    void SetUp() override {
        SamplePc::SetUp();
        ASSERT_EQ(wmb_open("Z:\\QUILBEX.WMB", &qb_screens), 0);
        ASSERT_TRUE(session_new(&s));
        Header h;
        h.market = 105;
        for (int b = 0; b < 3; b++) h.books[size_t(b)] = int16_t(book_index(mk.books[size_t(b)].month0, SAMPLE_YEAR));
        h.est_book = int16_t(book_index(6, SAMPLE_YEAR));
        h.demos = {DEMOS[0], DEMOS[1], DEMOS[2]};
        h.universes = {2000000, 1000000, 3000000};
        s.head = h;
    }
    void TearDown() override {
        session_close(&s);
        wmb_free(&qb_screens);
        SamplePc::TearDown();
    }
    // The stations of the books, the lines given, the groups built and the
    // books read.
    void build(const std::vector<Daypart>& lines) {
        std::vector<TvStation> list;
        int16_t books[HEAD_BOOKS];
        for (int i = 0; i < HEAD_BOOKS; i++) books[i] = s.head->books[size_t(i)];
        station_list(105, books, s.head->area == AREA_TOTALS, &list);
        s.stations.emplace();
        for (const TvStation& st : list) s.stations->push_back(station_entry(st));
        s.dayparts = lines;
        ASSERT_TRUE(make_stg(&s));
        est_read_books(&s);
    }
    // Sample station index (i + 1) of a spot.
    int sample_station(const SpotRecord& r) {
        uint16_t code = (*s.stations)[size_t(r.i16(SPOT_STATION))].code;
        for (size_t i = 0; i < mk.stations.size(); i++)
            if (mk.stations[i].code == code) return int(i) + 1;
        return -1;
    }
    SpotRecord spot(int n) {
        SpotRecord r;
        EXPECT_TRUE(spot_read(&s, n, &r));
        return r;
    }
};

Daypart line(int days, int start, int end, uint32_t stations, bool by_half_hour = false) {
    Daypart d = daypart_next({});
    d.days = int16_t(days);
    d.start = int16_t(start);
    d.end = int16_t(end);
    d.by_half_hour = by_half_hour;
    d.stations = stations;
    d.code = "L";
    d.head = 1;
    return d;
}

// Every figure of every book of every group and spot: HUT, weights,
// audience, rating and share by the sample's own numbers.
TEST_F(Estimated, EveryBookFigureOfEveryGroupAndSpotAgainstTheSample) {
    build({line(0x1F, 13, 17, 0x3, true),    // Monday to Friday 9a-10a by half hour
           line(0x1F, 37, 45, 0x6),          // across code 41: the average, then each day
           line(0x60, 5, 9, 0x5),            // Saturday and Sunday
           line(0x0E, 38, 42, 0x1)});        // Tuesday to Thursday from code 38
    const Estimates& e = *s.estimates;
    ASSERT_EQ(e.groups.size(), 5u);
    for (size_t k = 0; k < e.groups.size(); k++) {
        const StGroup& g = e.groups[k];
        EXPECT_EQ(g.needs_ratings, 0);
        EXPECT_EQ(g.reproject, 1);
        for (int b = 0; b < 3; b++) {
            DayRead reads[32];
            bool skipped = true;
            int n = group_reads(g, b, reads, &skipped);
            EXPECT_FALSE(skipped);
            for (int d = 0; d < 3; d++) {
                const double u = sample_demo_universe(mk, b, CELLS[d]);
                EXPECT_FLOAT_EQ(e.universes[size_t(b * 3 + d)], float(u));
                const SampleSums hut = sample_sums(mk, b, 0, reads, n, CELLS[d]);
                ASSERT_GT(hut.weights, 0);
                EXPECT_EQ(g.weights[size_t(b)], hut.weights) << k;
                const float hr = float(hut.sum * 100 / hut.weights / u);
                EXPECT_FLOAT_EQ(g.hut[size_t(b * 3 + d)], hr) << k << " " << b << " " << d;
                for (uint16_t num : g.spots) {
                    SpotRecord r = spot(num);
                    const SampleSums st = sample_sums(mk, b, sample_station(r), reads, n, CELLS[d]);
                    EXPECT_EQ(r.i16(SPOT_WEIGHTS + 2 * b), st.weights);
                    if (st.weights == 0) {
                        EXPECT_EQ(spot_f32(r, book_at(SPOT_AUDIENCE_BK, b, d)), -1.0f);
                        continue;
                    }
                    const double aud = st.sum / st.weights;
                    const double rating = aud * 100 / u;
                    EXPECT_FLOAT_EQ(spot_f32(r, book_at(SPOT_AUDIENCE_BK, b, d)), float(aud));
                    EXPECT_FLOAT_EQ(spot_f32(r, book_at(SPOT_TOTALS_BK, b, d)), float(aud));   // no station totals
                    EXPECT_FLOAT_EQ(spot_f32(r, book_at(SPOT_RATING_BK, b, d)), float(rating));
                    EXPECT_FLOAT_EQ(spot_f32(r, book_at(SPOT_SHARE_BK, b, d)), float(float(rating) * 100.0 / hr));
                }
            }
        }
    }
    // Tuesday to Thursday from code 38: each day's own slot, not the average.
    const DayRead own[3] = {{1, 38, 42}, {2, 38, 42}, {3, 38, 42}};
    const SampleSums want = sample_sums(mk, 1, 0, own, 3, CELLS[0]);
    EXPECT_FLOAT_EQ(e.groups[4].hut[3], float(want.sum * 100 / want.weights / sample_demo_universe(mk, 1, CELLS[0])));
}

// Projections over one, two and three books: HUT, share, rating, audience,
// thousands; with one HUT book the projected HUT is that book's.
TEST_F(Estimated, ProjectionsOverOneTwoAndThreeBooks) {
    s.head->universes[2] = 0;   // a universe of 0: no audience, no thousands
    build({line(0x1F, 45, 49, 0x3)});
    Estimates& e = *s.estimates;
    for (int mask : {0x1, 0x3, 0x7, 0x6}) {
        e.hut_mask = int16_t(mask);
        e.share_mask = int16_t(mask == 0x1 ? 0x2 : mask);
        for (StGroup& g : e.groups) g.reproject = 1;
        est_project_marked(&s);
        const StGroup& g = e.groups[0];
        for (int d = 0; d < 3; d++) {
            // the sums by the formula over the books of a mask
            auto project = [&](int m, auto value, auto weight) {
                double top = 0, w = 0, u = 0;
                int n = 0;
                for (int b = 0; b < 3; b++) {
                    if (!(m >> b & 1) || weight(b) <= 0) continue;
                    const double ub = e.universes[size_t(b * 3 + d)];
                    top += ub * value(b) * weight(b);
                    w += weight(b);
                    u += ub;
                    n++;
                }
                return top / w / (u / n);
            };
            auto hut = [&](int b) { return double(g.hut[size_t(b * 3 + d)]); };
            auto gw = [&](int b) { return double(g.weights[size_t(b)]); };
            const double hp = project(e.hut_mask, hut, gw);
            EXPECT_FLOAT_EQ(g.hut_proj[size_t(d)], float(hp)) << mask;
            if (mask == 0x1) {
                EXPECT_FLOAT_EQ(g.hut_proj[size_t(d)], g.hut[size_t(d)]);
            }
            EXPECT_FLOAT_EQ(g.hut_est[size_t(d)], g.hut_proj[size_t(d)]);
            for (uint16_t num : g.spots) {
                SpotRecord r = spot(num);
                auto rating = [&](int b) { return double(spot_f32(r, book_at(SPOT_RATING_BK, b, d))); };
                auto sw = [&](int b) { return double(r.i16(SPOT_WEIGHTS + 2 * b)); };
                const double share = project(e.share_mask, rating, sw) / project(e.share_mask, hut, gw) * 100;
                const double rtg = hp * share / 100;
                EXPECT_NEAR(spot_f32(r, SPOT_SHARE_PROJ + 4 * d), share, share * 1e-5) << mask << " " << d;
                EXPECT_NEAR(spot_f32(r, SPOT_SHARE + 4 * d), share, share * 1e-5);
                EXPECT_NEAR(spot_f32(r, SPOT_RATING_PROJ + 4 * d), rtg, rtg * 1e-5);
                EXPECT_NEAR(spot_f32(r, SPOT_RATING + 4 * d), rtg, rtg * 1e-5);
                if (d == 2) {   // the universe of 0
                    EXPECT_EQ(spot_f32(r, SPOT_AUDIENCE_PROJ + 8), -1.0f);
                    EXPECT_EQ(spot_f32(r, SPOT_THOUSANDS + 8), -1.0f);
                    EXPECT_EQ(show_thousands(spot_f32(r, SPOT_THOUSANDS + 8), false), "");
                    continue;
                }
                const double aud = rtg * s.head->universes[size_t(d)] / 100;
                EXPECT_NEAR(spot_f32(r, SPOT_AUDIENCE + 4 * d), aud, aud * 1e-5);
                EXPECT_FLOAT_EQ(spot_f32(r, SPOT_THOUSANDS + 4 * d), spot_f32(r, SPOT_AUDIENCE + 4 * d));   // factor 1
                EXPECT_EQ(r.b[SPOT_EDITED], 0);
            }
        }
    }
    EXPECT_TRUE(s.block.change_flags & CHG_BUY);
}

// With station totals the thousands follow the totals file over the HUT
// books: totals audience / book audience.
TEST_F(Estimated, TheThousandsFactorOfTheStationTotals) {
    s.head->area = AREA_TOTALS;
    build({line(0x60, 9, 13, 0x7)});
    Estimates& e = *s.estimates;
    e.hut_mask = 0x3;
    e.share_mask = 0x3;
    e.groups[0].reproject = 1;
    est_project_marked(&s);
    const StGroup& g = e.groups[0];
    for (uint16_t num : g.spots) {
        SpotRecord r = spot(num);
        const int st = sample_station(r);
        for (int d = 0; d < 3; d++) {
            double tot = 0, book = 0;
            for (int b = 0; b < 2; b++) {
                DayRead reads[32];
                bool skipped = false;
                int n = group_reads(g, b, reads, &skipped);
                SampleSums a = sample_sums(mk, b, st, reads, n, CELLS[d]);
                SampleSums t = sample_sums(mk, b, st, reads, n, CELLS[d], true);
                if (a.weights == 0 || t.weights == 0) continue;
                EXPECT_FLOAT_EQ(spot_f32(r, book_at(SPOT_TOTALS_BK, b, d)), float(t.sum / t.weights));
                tot += t.sum / t.weights;
                book += a.sum / a.weights;
            }
            ASSERT_GT(book, 0);
            const double factor = tot / book;
            bool none = true;
            EXPECT_NEAR(spot_factor(s, r, d, &none), factor, factor * 1e-6);
            EXPECT_FALSE(none);
            const float aud = spot_f32(r, SPOT_AUDIENCE + 4 * d);
            EXPECT_NEAR(spot_f32(r, SPOT_THOUSANDS + 4 * d), aud * factor, aud * factor * 1e-5) << st << " " << d;
        }
    }
}

// A book lacking the market total's records of a range: its HUT -1, its
// weights 0, and the projection leaves it out.
TEST_F(Estimated, ABookWithoutMarketTotalRecordsKeepsItsHutEmpty) {
    std::string file = "C:\\TVBKDATA\\" + sample_book_file(mk, NOHUT_BOOK, BOOK_AREA);
    std::ifstream in(m.root + "/variants/tv/nohut/" + sample_book_file(mk, NOHUT_BOOK, BOOK_AREA), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(bytes.empty());
    replace(file, std::vector<uint8_t>(bytes.begin(), bytes.end()));
    build({line(0x1F, 13, 17, 0x1), line(0x1F, 45, 49, 0x1)});   // the average: gone; each weekday: there
    Estimates& e = *s.estimates;
    EXPECT_EQ(e.groups[0].weights[NOHUT_BOOK], 0);
    EXPECT_EQ(e.groups[0].hut[NOHUT_BOOK * 3], -1.0f);
    EXPECT_GT(e.groups[1].weights[NOHUT_BOOK], 0);
    SpotRecord r = spot(e.groups[0].spots[0]);
    EXPECT_EQ(spot_f32(r, book_at(SPOT_SHARE_BK, NOHUT_BOOK, 0)), -1.0f);   // no share without a HUT
    EXPECT_GT(spot_f32(r, book_at(SPOT_RATING_BK, NOHUT_BOOK, 0)), 0.0f);
    float two[3], three[3];
    for (int mask : {0x3, 0x7}) {
        e.hut_mask = e.share_mask = int16_t(mask);
        e.groups[0].reproject = 1;
        est_project_marked(&s);
        for (int d = 0; d < 3; d++) (mask == 0x3 ? two : three)[d] = e.groups[0].hut_proj[size_t(d)];
    }
    for (int d = 0; d < 3; d++) EXPECT_FLOAT_EQ(three[d], two[d]);
    EXPECT_EQ(show_rating(e.groups[0].hut[NOHUT_BOOK * 3], false), "");
}

// The program of the latest book: one program, "#" before the program of
// the later weeks when the weeks differ, "Various" when no week holds one
// program, "PGM_NA" without a names file.
TEST_F(Estimated, ProgramNamesVariousHashAndNotAvailable) {
    const int si = 1, slot = 5, latest = 2;
    const std::vector<std::string>& names = sample_program_names();
    // a Saturday quarter hour of one record and one of two records that differ
    int one = 0, two = 0;
    for (int q = 5; q < 90 && (!one || !two); q++) {
        SamplePart parts[4];
        int n = sample_parts(si, slot, q, parts);
        if (n == 1 && !one) one = q;
        if (n == 2 && !two && sample_program(mk, latest, si, slot, q, 0) != sample_program(mk, latest, si, slot, q, 1))
            two = q;
    }
    ASSERT_TRUE(one && two);
    build({line(0x20, one, one + 1, 0x1), line(0x20, two, two + 1, 0x1), line(0x20, 5, 45, 0x1)});
    std::string single = names[sample_program(mk, latest, si, slot, one, 0)].substr(0, 14);
    while (!single.empty() && single.back() == ' ') single.pop_back();
    SamplePart parts[4];
    sample_parts(si, slot, two, parts);
    int later = parts[0].weeks & 0x10 ? 0 : 1;   // the part of week 4
    std::string mixed = "#" + names[sample_program(mk, latest, si, slot, two, later)].substr(0, 14);
    while (mixed.back() == ' ') mixed.pop_back();
    struct Case { int group; std::string name; uint8_t flags; };
    const Case cases[] = {{0, single, 0}, {1, mixed.substr(0, 16), PGM_MIXED}, {2, "Various", PGM_VARIOUS}};
    for (const Case& c : cases) {
        SpotRecord r = spot(s.estimates->groups[size_t(c.group)].spots[0]);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(&r.b[SPOT_NAME])), c.name) << c.group;
        EXPECT_EQ(r.b[SPOT_PGM_FLAGS] & 0x03, c.flags) << c.group;
        EXPECT_EQ(r.b[SPOT_PGM_FLAGS] & 0x08, 0x08);
    }
    // without the names file of the latest book
    remove("C:\\TVBKDATA\\" + sample_book_file(mk, latest, BOOK_NAMES));
    for (StGroup& g : s.estimates->groups) g.needs_ratings = 1;
    est_read_books(&s);
    SpotRecord r = spot(s.estimates->groups[0].spots[0]);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&r.b[SPOT_NAME])), "PGM_NA");
    r = spot(s.estimates->groups[1].spots[0]);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&r.b[SPOT_NAME])), "#PGM_NA");
}

TEST(WeekPrograms, TheProgramOfTheMostWeeks) {
    struct Rec { int weeks, program; };
    struct Case { std::vector<Rec> recs; int program; uint8_t flags; };
    const Case cases[] = {
        {{{0xF, 7}}, 7, 0},
        {{{0xC, 7}, {0x3, 9}}, 9, PGM_MIXED},              // two weeks each: the later
        {{{0xE, 7}, {0x1, 9}}, 7, PGM_MIXED},              // three weeks against one
        {{{0xF, 7}, {0xF, 9}}, -1, PGM_VARIOUS},           // no week of one program
        {{{0xF, 7}, {0x8, 9}}, 7, PGM_MIXED},              // week 1 conflicts
        {{}, 0, 0},                                        // every week empty
        {{{0x8, 7}}, 7, 0},                                // the other weeks empty
    };
    for (const Case& c : cases) {
        WeekPrograms w;
        for (const Rec& r : c.recs) w.add(r.weeks, r.program);
        uint8_t flags = 0xFF;
        EXPECT_EQ(choose_program(w, &flags), c.program);
        EXPECT_EQ(flags, c.flags);
    }
    EXPECT_EQ(program_label(PGM_MIXED | PGM_VARIOUS, "X"), "#Various");
    EXPECT_EQ(program_label(0, "A VERY LONG NAME OF IT"), "A VERY LONG NAME");
    EXPECT_EQ(program_label(0, "  "), "PGM_NA");
}

// A demographic changed alone and read again gives what a fresh build of
// the new header gives, byte for byte in every spot record.
TEST_F(Estimated, OneDemographicReadAgainEqualsAFreshBuild) {
    std::vector<Daypart> lines = {line(0x1F, 13, 17, 0x3, true), line(0x60, 5, 9, 0x5)};
    build(lines);
    Estimates& e = *s.estimates;
    e.hut_mask = 0x3;
    e.share_mask = 0x6;
    for (StGroup& g : e.groups) g.reproject = 1;
    est_project_marked(&s);
    s.head->demos[1] = "A18+";
    s.head->universes[1] = 3000000;
    est_recompute_demo(&s, 1);
    EXPECT_EQ(message_line(), "Demographic A18+ recomputed");
    Session fresh;
    ASSERT_TRUE(session_new(&fresh));
    std::swap(fresh, s);
    s.head = fresh.head;
    build(lines);
    s.estimates->hut_mask = 0x3;
    s.estimates->share_mask = 0x6;
    for (StGroup& g : s.estimates->groups) g.reproject = 1;
    est_project_marked(&s);
    ASSERT_EQ(s.block.spot_next, fresh.block.spot_next);
    for (int n = 1; n < s.block.spot_next; n++) {
        SpotRecord a, b;
        ASSERT_TRUE(spot_read(&s, n, &a));
        ASSERT_TRUE(spot_read(&fresh, n, &b));
        EXPECT_TRUE(a.b == b.b) << n;
    }
    EXPECT_EQ(s.estimates->demo_labels[1], "Demo 2: A18+");
    EXPECT_EQ(fresh.estimates->demo_labels[1], "Demo 2: A18+");
    for (size_t k = 0; k < e.groups.size(); k++)
        EXPECT_EQ(s.estimates->groups[k].hut, fresh.estimates->groups[k].hut);
    session_close(&fresh);
}

}  // namespace

namespace {

// A missing ratings book file: the slot is skipped (402), its figures stay
// empty; the other books are read.
TEST_F(Estimated, AMissingBookFileIsSkipped) {
    remove("C:\\TVBKDATA\\" + sample_book_file(mk, 1, BOOK_AREA));
    build({line(0x1F, 45, 49, 0x1)});
    const StGroup& g = s.estimates->groups[0];
    EXPECT_EQ(g.weights[1], 0);
    EXPECT_EQ(g.hut[3], -1.0f);
    EXPECT_EQ(s.estimates->universes[3], -1.0f);
    EXPECT_GT(g.weights[0], 0);
    EXPECT_GT(g.weights[2], 0);
    SpotRecord r = spot(g.spots[0]);
    EXPECT_EQ(r.i16(SPOT_WEIGHTS + 2), 0);
    EXPECT_EQ(spot_f32(r, book_at(SPOT_RATING_BK, 1, 0)), -1.0f);
    EXPECT_GT(spot_f32(r, book_at(SPOT_RATING_BK, 2, 0)), 0.0f);
}

// After the estimates change: without costs entered the spot takes its
// daypart's cost per thousand goal (else its cost per point goal) for
// demographic 1 and its cost follows; with costs entered the cost stays and
// the costs per point and per thousand follow it.
TEST_F(Estimated, CostsFollowTheEstimates) {
    Daypart d = line(0x1F, 45, 49, 0x1);
    d.cpm_goal = 20;
    Daypart e = line(0x1F, 49, 53, 0x1);
    e.cpp_goal = 300;
    e.code = "M";   // a group of its own
    build({d, e});
    Estimates& est = *s.estimates;
    est.hut_mask = est.share_mask = 0x7;
    for (StGroup& g : est.groups) g.reproject = 1;
    est_project_marked(&s);
    SpotRecord a = spot(est.groups[0].spots[0]), b = spot(est.groups[1].spots[0]);
    const float thou = spot_f32(a, SPOT_THOUSANDS), rating = spot_f32(b, SPOT_RATING);
    EXPECT_NEAR(spot_f32(a, SPOT_COST), 20 * thou / 1000, 1e-2);
    EXPECT_NEAR(spot_f32(a, SPOT_CPM), 20, 1e-3);
    EXPECT_NEAR(spot_f32(b, SPOT_COST), 300 * rating, 1e-2);
    EXPECT_NEAR(spot_f32(b, SPOT_CPP), 300, 1e-3);
    // costs entered: a cost of 1000 kept, its costs per point and thousand
    s.block.change_flags |= CHG_COSTS;
    spot_setf32(&a, SPOT_COST, 1000);
    ASSERT_TRUE(spot_write(&s, a.number(), a));
    est_override(&s, 0, &a, 0, OVR_RATING, 4);
    a = spot(est.groups[0].spots[0]);
    EXPECT_FLOAT_EQ(spot_f32(a, SPOT_COST), 1000);
    EXPECT_NEAR(spot_f32(a, SPOT_CPP), 250, 1e-3);
    EXPECT_NEAR(spot_f32(a, SPOT_CPM), 1000 / (spot_f32(a, SPOT_THOUSANDS) / 1000), 1e-2);
    EXPECT_EQ(a.b[SPOT_EDITED], 1);
}

}  // namespace
