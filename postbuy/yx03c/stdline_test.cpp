// The standard report row against rows worked out by hand: each expected
// line is put together here from the column map of the row (bars, label,
// figures right-aligned in their columns), not from the row's own formats.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/forms/fldchk.h"
#include "postbuy/shared/pbworkrec.h"
#include "postbuy/yx03c/rowtext.h"
#include "postbuy/yx03c/rpt.h"
#include "tests/yx03c/cols.h"

namespace {

struct Row {
    const char* name;
    Acc a;
    const char* universe;
    char imptype, tenths;
    int16_t estimates;
    Cols want;
};

Acc actual(double spots, double cost, double mkt, double stn) {
    Acc a{};
    a.spots = spots;
    a.cost = cost;
    a.mktimp = mkt;
    a.stnimp = stn;
    return a;
}

Acc with_est(Acc a, double spots, double cost, double grps, double thousands) {
    a.espots = spots;
    a.ecost = cost;
    a.egrps = grps;
    a.eimp = thousands;
    return a;
}

const char LABEL[] = "MARKET SUMMARY";

void set_globals(const Row& row) {
    acc = row.a;
    std::strcpy(univ[0], row.universe);
    data_rec = 0;
    top.imptype = row.imptype;
    top.tenths = row.tenths;
    npicked = 2;
    curidx = RPT_MKT;
    demopos = 1;
}

TEST(Stdline, RowsWorkedOutByHand) {
    Row rows[] = {
        // No actual spots: "0" and blank actual columns; the estimates still shown.
        // 72 GRPs over 8 spots average 9.0; 8800 / 72 = 122.22; 8800 / 1058.4 = 8.31.
        {"no actual spots", with_est(actual(0, 0, 0, 0), 8, 8800, 72, 1058.4), "100000", 'D', '1', 1,
         Cols::row().l(2, LABEL).r(17, 20, "0").r(31, 38, "8800").r(46, 49, "72").r(64, 69, "1058.4")
             .r(82, 85, "9.0").r(101, 107, "122.22").r(122, 127, "8.31")},
        // Tenths: 12,350 impressions are 12.4 (the .05 rounds up); G = 12.35, shown 12;
        // average 6.175 shows 6.2 against 6.25 shown 6.3, index 6.175 / 6.25 = 99%;
        // CPP 1000 / 12.35 = 80.97 against 80.00: 101%; CPM 80.97 against
        // 2000 / 12.4 = 161.29: 50%; GRP index 12.35 / 25 = 49%; impressions 100%.
        {"tenths, rounding at .05", with_est(actual(2, 1000, 12350, 0), 4, 2000, 25, 12.4), "100000", 'D', '1', 1,
         Cols::row().l(2, LABEL).r(17, 20, "2").r(23, 30, "1000").r(31, 38, "2000").r(40, 43, "12")
             .r(46, 49, "25").r(50, 54, "49%").r(56, 61, "12.4").r(64, 69, "12.4").r(70, 74, "100%")
             .r(76, 79, "6.2").r(82, 85, "6.3").r(86, 90, "99%").r(92, 98, "80.97").r(101, 107, "80.00")
             .r(108, 112, "101%").r(114, 119, "80.97").r(122, 127, "161.29").r(128, 132, "50%")},
        // Whole thousands: 12,350 is 12 (12,850 / 1000), the estimate 12.4 rounds to 12:
        // impressions 100%; CPM 2000 / 12 = 166.67 against 80.97: 49%.
        {"whole thousands", with_est(actual(2, 1000, 12350, 0), 4, 2000, 25, 12.4), "100000", 'D', '0', 1,
         Cols::row().l(2, LABEL).r(17, 20, "2").r(23, 30, "1000").r(31, 38, "2000").r(40, 43, "12")
             .r(46, 49, "25").r(50, 54, "49%").r(56, 61, "12").r(64, 69, "12").r(70, 74, "100%")
             .r(76, 79, "6.2").r(82, 85, "6.3").r(86, 90, "99%").r(92, 98, "80.97").r(101, 107, "80.00")
             .r(108, 112, "101%").r(114, 119, "80.97").r(122, 127, "166.67").r(128, 132, "49%")},
        // Station totals: the station impressions (24,000 = 24.0) replace the market ones
        // in the impressions and CPM columns; the GRPs still come from the market (12.0).
        {"station impressions", actual(1, 480, 12000, 24000), "100000", 'S', '1', 0,
         Cols::row().l(2, LABEL).r(17, 20, "1").r(23, 30, "480").r(40, 43, "12").r(56, 61, "24.0")
             .r(76, 79, "12.0").r(92, 98, "40.00").r(114, 119, "20.00")},
        // Below the minimum: G = 0.4 shows "<<", the average 0.4 and CPP 100 / 0.4 still
        // use it; 40 impressions without tenths show "<<" and the CPM comes from the 40.
        {"below minimum", actual(1, 100, 400, 0), "100000", 'D', '0', 0,
         Cols::row().l(2, LABEL).r(17, 20, "1").r(23, 30, "100").r(40, 43, "<<").r(56, 61, "<<")
             .r(76, 79, "0.4").r(92, 98, "250.00").r(114, 119, "250.00")},
        // Runs of '*': 12,345 spots, a cost and CPP past their columns, an index of 1234%,
        // the too-large flags of the estimated cost (CPP and CPM starred, their indexes
        // blank) and of the estimated spots (average starred).
        {"star runs", [] {
             Acc a = with_est(actual(12345, 123456789, 1234, 0), 10, 5000, 1, 1);
             a.big_cost = 1;
             a.big_spots = 1;
             return a;
         }(), "10000", 'D', '1', 1,
         Cols::row().l(2, LABEL).r(17, 20, "****").r(23, 30, "*******").r(31, 38, "*******").r(40, 43, "12")
             .r(46, 49, "1").r(50, 54, "***%").r(56, 61, "1.2").r(64, 69, "1.0").r(70, 74, "120%")
             .r(76, 79, "<<").r(82, 85, "****").r(92, 98, "*******").r(101, 107, "*******")
             .r(114, 119, "******").r(122, 127, "****")},
        // An estimate of no GRPs and no cost blanks both columns and the indexes that need them.
        {"no estimated GRPs or cost", with_est(actual(1, 300, 5000, 0), 2, 0, 0, 0), "100000", 'D', '1', 1,
         Cols::row().l(2, LABEL).r(17, 20, "1").r(23, 30, "300").r(40, 43, "5").r(56, 61, "5.0")
             .r(76, 79, "5.0").r(92, 98, "60.00").r(114, 119, "60.00")},
        // A universe of 0: no GRPs (blank), nor the average or CPP made from them.
        {"no universe", actual(1, 300, 5000, 0), "0", 'D', '1', 0,
         Cols::row().l(2, LABEL).r(17, 20, "1").r(23, 30, "300").r(56, 61, "5.0").r(114, 119, "60.00")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        set_globals(row);
        stdrow(LABEL, row.estimates);
        EXPECT_EQ(std::string(linebuf), row.want.line());
    }
}

TEST(Stdline, MarketSummaryAloneNamesTheDemographicOfLaterPositions) {
    Row row{"", with_est(actual(2, 1000, 12350, 0), 4, 2000, 25, 12.4), "100000", 'D', '1', 1, Cols::row()};
    set_globals(row);
    npicked = 1;
    demopos = 2;
    std::strcpy(curdemo, "W25-54");
    stdrow(LABEL, 1);
    Cols want = Cols::row();
    want.s[21] = ' ';
    want.l(2, "          Demographic W25-54").r(40, 43, "12").r(46, 49, "25").r(50, 54, "49%");
    EXPECT_EQ(std::string(linebuf).substr(0, 54), want.s.substr(0, 54));
    EXPECT_EQ(std::string(linebuf).size(), 135u);
}

// The row with its digits put straight into it against the row made from
// its column texts: every figure from a table of values that round at .5,
// run past their columns, go negative or to -0, leave the quick digits
// (1e15 and more, inf, nan), under every setting the row reads.
TEST(Stdline, RowsAsTheirColumnTextsMakeThem) {
    const double values[] = {0, -0.0, 0.5, -0.5, 0.45, 1.5, 2.5, -2.5, 0.049, 0.05, -0.04, 3, -3, 99.5, 999.5,
                             9999, 9999.5, 10000, 99999.49, 123.456, 1234567, 9999999.5, 12345678, 1e9 + 0.5,
                             1e15, 2e15, -1e16, -1000000000000000.25, 1e300, NAN, INFINITY, -INFINITY, 5e-324, 0.0049,
                             49.95};
    const char* universes[] = {"0", "100000", "1", "  5.5", "abc", "-7", "1234567890"};
    const size_t nv = sizeof values / sizeof values[0];
    uint64_t seed = 88172645463325252ULL;
    auto next = [&seed]() {
        seed ^= seed << 13;
        seed ^= seed >> 7;
        seed ^= seed << 17;
        return seed;
    };
    auto pick = [&]() { return next() % 4 == 0 ? static_cast<double>(next() % 200000) / 8.0 : values[next() % nv]; };
    std::strcpy(curdemo, "M18+");
    for (int i = 0; i < 40000; ++i) {
        Acc a{};
        double* figs[] = {&a.spots, &a.cost, &a.mktimp, &a.stnimp, &a.espots, &a.ecost, &a.egrps, &a.eimp};
        for (double* f : figs) *f = next() % 5 == 0 ? 0 : pick();
        int16_t* flags[] = {&a.rtgadj, &a.rtgadj_d, &a.impadj, &a.big_spots, &a.big_cost, &a.big_grps, &a.big_imp};
        for (int16_t* f : flags) *f = next() % 6 == 0;
        acc = a;
        std::strcpy(univ[0], universes[next() % 7]);
        data_rec = 0;
        top.imptype = next() % 2 ? 'S' : 'D';
        top.tenths = next() % 2 ? '1' : '0';
        npicked = static_cast<int16_t>(1 + next() % 2);
        curidx = next() % 2 ? RPT_MKT : RPT_STN;
        demopos = static_cast<int16_t>(1 + next() % 3);
        const int16_t estimates = next() % 3 != 0;
        const char* label = next() % 2 ? "STATION AND A LONG NAME" : "WXYZ";

        std::memset(linebuf, '#', sizeof linebuf);
        stdrow_cols(label, estimates);
        const std::string want(linebuf, sizeof linebuf);
        std::memset(linebuf, '#', sizeof linebuf);
        stdrow(label, estimates);
        ASSERT_EQ(std::string(linebuf, sizeof linebuf), want) << "case " << i;
    }
}

// A spot record with the first demographic's figures.
pbact_rec spot(const char* zrx, const char* stn, const char* adjust, uint8_t ovind, const char* cost) {
    pbact_rec r;
    blank_pbact(&r);
    std::memcpy(r.demo[0].zrxproj, zrx, 8);
    std::memcpy(r.demo[0].stnproj, stn, 9);
    std::memcpy(r.adjust, adjust, 3);
    std::memcpy(r.cost, cost, 6);
    r.demo[0].ovind = static_cast<char>(ovind);
    return r;
}

TEST(Stdline, SpotsAddedIntoTheRow) {
    struct Case {
        const char* name;
        pbact_rec rec;
        char imptype;
        double mkt, stn;
        int16_t rtgadj, rtgadj_d, impadj;
    };
    const Case cases[] = {
        {"adjust 100 adds the figures unchanged", spot("    1000", "     2000", "100", 0, "   300"), 'D', 1000, 2000, 0,
         0, 0},
        {"a blank adjustment adds them unchanged", spot("    1000", "     2000", "   ", 0, "   300"), 'D', 1000, 2000,
         0, 0, 0},
        {"adjust 50 halves both", spot("    1000", "     2000", " 50", 0, "   300"), 'D', 500, 1000, 1, 1, 1},
        // 2: a station projection given keeps its figure; the market one is halved
        {"a station override keeps its figure", spot("    1000", "     2000", " 50", 2, "   300"), 'S', 500, 2000, 1,
         0, 1},
        {"rating and projections given keep both", spot("    1000", "     2000", " 50", 3, "   300"), 'D', 1000, 2000,
         1, 1, 1},
        {"-1 is left out, blanks count 0", spot("      -1", "         ", "100", 0, "   300"), 'D', 0, 0, 0, 0, 0},
        // 1: a rating given, with the market projection made from it
        {"a rating override marks the rating and the market impressions",
         spot("    1000", "     2000", " 50", 1, "   300"), 'D', 1000, 1000, 1, 1, 1},
    };
    std::strcpy(univ[0], "100000");
    data_rec = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        top.imptype = c.imptype;
        clear_actual();
        actrec = c.rec;
        totspots();
        EXPECT_EQ(acc.spots, 1);
        EXPECT_EQ(acc.cost, 300);
        EXPECT_EQ(acc.mktimp, c.mkt);
        EXPECT_EQ(acc.stnimp, c.stn);
        EXPECT_EQ(acc.rtgadj, c.rtgadj);
        EXPECT_EQ(acc.rtgadj_d, c.rtgadj_d);
        EXPECT_EQ(acc.impadj, c.impadj);
    }
}

TEST(Stdline, EstimatesAddedIntoTheRow) {
    pbest_rec e;
    blank_pbest(&e);
    std::memcpy(e.nospots, "   8", 4);
    std::memcpy(e.cost, "*******", 7);
    std::memcpy(e.grps[0], "  72", 4);
    std::memcpy(e.thsnds[0], "  10584", 7);
    data_rec = 0;
    clear_actual();
    clear_estimated();
    estrec = e;
    totest();
    std::memcpy(estrec.thsnds[0], "     -1", 7);   // no estimate for the demographic
    totest();
    EXPECT_EQ(acc.espots, 16);
    EXPECT_EQ(acc.ecost, 0);
    EXPECT_EQ(acc.big_cost, 1);
    EXPECT_EQ(acc.egrps, 144);
    EXPECT_DOUBLE_EQ(acc.eimp, 1058.4);
    EXPECT_EQ(acc.big_imp, 0);
}

}  // namespace

namespace {

// The figure columns written as printf writes them, over whole numbers of
// every size and the values printf alone knows how to write.
TEST(RowText, WholeNumbersAsPrintfWritesThem) {
    std::vector<double> values = {0.0, -0.0, 1, 9, 10, 99, 999, 1000, 12345, 999999, 1234567, 123456789012345.0,
                                  1e15, 2e15, -1, -12345, 0.5, 12.25, 1e300, -1e300};
    for (double v = 1; v < 1e14; v = v * 7 + 3) values.push_back(v);
    for (double n : values) {
        for (int decimals : {0, 1}) {
            const int width = decimals ? 4 : 6;
            char want[400], got[400];
            if (decimals) std::snprintf(want, sizeof want, "%4.1f", n / 10);
            else std::snprintf(want, sizeof want, "%6.0f", n);
            whole_text(n, decimals, width, got, sizeof got);
            EXPECT_STREQ(got, want) << n << " " << decimals;
        }
    }
}

TEST(RowText, DayNumbersAsPrintfWritesThem) {
    for (long j : {0L, 7L, 89001L, 89365L, 123456L, 12345678L, -5L, -89001L}) {
        for (size_t cap : {3u, 6u, 8u}) {
            char want[16], got[16];
            std::snprintf(want, cap, "%5ld", j);
            right_number(j, 5, got, cap);
            EXPECT_STREQ(got, want) << j << " " << cap;
        }
    }
}

// A rounded figure fitted to its column in one step is the figure rounded
// and then fitted: widths the text fits, widths it does not, with and without
// its own stars, and figures beyond any column.
TEST(RowText, RoundedAndFittedInOneStep) {
    const double values[] = {0.0, -0.0, -0.004, 0.5, 9.95, 99.5, 123.456, -123.456, 9999.5, 1e14, 1e15, 2e15,
                             NAN, INFINITY, -INFINITY};
    for (double v : values) {
        for (int n : {0, 1, 2, 5}) {
            for (size_t width : {3u, 4u, 6u, 7u, 39u, 40u, 41u}) {
                EXPECT_EQ(rnd_fit(v, n, width), fit(rnd(v, n), width)) << v << " " << n << " " << width;
                EXPECT_EQ(rnd_fit(v, n, width, "****"), fit(rnd(v, n), width, "****")) << v << " " << n;
            }
        }
    }
}

// A column copied keeps its own bytes or its literal; a mark goes after
// either; the column forms give what the string forms give.
// The column form of rnd_fit against the rounded text fitted in two steps,
// at the places it works out quickly and at those it leaves to rnd_to: .5
// rounding both ways, -0, texts one past the width, stars given or not.
TEST(RowText, ColumnFitAsTheTextFittedAfterIt) {
    std::vector<double> values = {0.0, -0.0, -0.004, -0.005, 0.005, 0.045, 0.05, -0.05, 0.5, -0.5, 1.5, 2.5, -2.5,
                                  9.95, 99.5, 999.95, 9999.5, -9999.5, 123.456, 1e14, 1e15 - 0.5, 1e15, -1e15,
                                  -1000000000000000.25, 2e15, 5e-324, 1e300, NAN, INFINITY, -INFINITY};
    for (int i = -5000; i <= 5000; i += 3) values.push_back(i * 0.37 / 7.0);
    for (double v : values) {
        for (int n : {-1, 0, 1, 2, 3, 9, 10}) {
            for (size_t width : {0u, 1u, 3u, 4u, 5u, 6u, 7u, 16u, 39u, 40u, 41u}) {
                for (const char* stars : {static_cast<const char*>(nullptr), "####"}) {
                    ColText col = "left over";
                    rnd_fit(&col, v, n, width, stars);
                    const std::string want = stars ? fit(rnd(v, n), width, stars) : fit(rnd(v, n), width);
                    ASSERT_EQ(std::string(std::string_view(col)), want) << v << " " << n << " " << width;
                    ASSERT_EQ(std::strlen(col.c_str()), want.size()) << v << " " << n << " " << width;
                }
            }
        }
    }
}

// A figure's value read back from its rounded text: 0 for one beyond any
// column (stars), else what text_to_double reads from rnd_to's text, at the
// places worked out here and at those left to rnd_value.
TEST(RowText, RoundedReadsBackTheFiguresText) {
    std::vector<double> values = {0.0, -0.0, -0.004, -0.005, 0.005, 0.5, -0.5, 2.5, -2.5, 99.95, 1e14 + 0.5,
                                  1e15 - 0.5, 1e15, -1e15, -1000000000000000.25, 2e15, 5e-324, 1e300, NAN,
                                  INFINITY, -INFINITY};
    for (int i = -5000; i <= 5000; i += 3) values.push_back(i * 0.37 / 7.0);
    auto same = [](double a, double b) { return a == b && std::signbit(a) == std::signbit(b); };
    for (double v : values) {
        for (int n : {-1, 0, 1, 2, 5, 9, 10, 12}) {
            double want = 0;
            if (std::isfinite(v) && std::fabs(v) <= 1e15) {
                char out[400];
                rnd_to(v, static_cast<int16_t>(n), out);
                want = text_to_double(out);
            }
            ASSERT_TRUE(same(rounded(v, n), want)) << v << " " << n << " " << rounded(v, n) << " " << want;
        }
    }
}

TEST(RowText, ColumnTextsInPlace) {
    ColText own;
    std::strcpy(own.room(), "123.45");
    own.take(6);
    ColText copy = own;
    ColText assigned;
    assigned = own;
    std::strcpy(own.room(), "999.99");
    EXPECT_EQ(std::string_view(copy), "123.45");
    EXPECT_EQ(std::string_view(assigned), "123.45");
    EXPECT_STREQ(copy.c_str(), "123.45");
    ColText lit = "****";
    ColText lit_copy = lit;
    lit.append('%');
    EXPECT_EQ(std::string_view(lit), "****%");
    EXPECT_EQ(std::string_view(lit_copy), "****");
    copy.append('%');
    EXPECT_STREQ(copy.c_str(), "123.45%");
    ColText none;
    EXPECT_EQ(none.size(), 0u);
    EXPECT_STREQ(none.c_str(), "");

    const double values[] = {0.0, -0.0, 0.004, 0.5, 9.95, 99.5, 1.234, 12.345, -1.5, 1e15, 2e15, NAN, INFINITY};
    for (double v : values) {
        for (size_t width : {1u, 3u, 5u, 40u}) {
            ColText col;
            index_text(&col, v, width);
            EXPECT_EQ(std::string_view(col), index_text(v, width)) << v << " " << width;
            EXPECT_EQ(index_text(v, width), rnd_fit(v * 100.0, 0, width) + "%") << v << " " << width;
        }
        for (int n : {0, 1, 2}) {
            ColText col;
            rnd_col(&col, v, n);
            EXPECT_EQ(std::string_view(col), rnd(v, n)) << v << " " << n;
        }
    }
}

}  // namespace
