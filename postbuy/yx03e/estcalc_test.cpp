/*
 * Checks the grid arithmetic at two levels: calc and fig_check alone, over tables of cases, and
 * recalc on a list of four rows. The Grid fixture builds that list, and its type() method plays
 * the column routine: it copies the row as it stands, stores the checked figure and calls recalc.
 * The tests then read the derived figures from the typed row and from the totals row. Figures
 * typed earlier stay in the list, so the order of the type() calls decides what can be derived.
 */
#include "postbuy/yx03e/estcalc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/lists/mempool.h"

namespace {

std::string calc_of(const char* p, const char* q, int op, ColSize s, const char* r = nullptr) {
    char out[32];
    calc(p, q, op, s, out, r);
    return out;
}

// A blank divisor gives a blank, but a divisor of 0 gives 0.00, and a sum of exactly 0 is shown
// blank. 9999 is the last value a {4, 0} column holds, so 9999 + 1 turns to stars. 2.25 must
// become 2.3; printf commonly rounds such an exact half to the even digit, 2.2.
TEST(Calc, TheSizeRuleBlanksStarsAndZeroDivisor) {
    struct Case { const char* p; const char* q; int op; ColSize s; const char* r; const char* want; };
    const Case cases[] = {
        {"1000", "  12", CALC_DIV, {5, 2}, nullptr, "   83.33"},
        {"1000", "    ", CALC_DIV, {5, 2}, nullptr, "        "},   // blank GRPs: blank CPP
        {"1000", "   0", CALC_DIV, {5, 2}, nullptr, "    0.00"},   // GRPs of 0
        {" 2.4", "   5", CALC_MUL, {4, 0}, nullptr, "  12"},
        {"****", "   5", CALC_MUL, {4, 0}, nullptr, "****"},
        {"99.9", "   2", CALC_MUL, {2, 1}, nullptr, "****"},         // beyond 99.9
        {"  10", "  12", CALC_ADD, {4, 0}, "   2", "  20"},           // 10 - 2 + 12
        {"  10", nullptr, CALC_ADD, {4, 0}, "  10", "    "},          // 0 with no Q: blank
        {"    ", "    ", CALC_ADD, {4, 0}, "    ", "    "},
        {"  10", "   0", CALC_ADD, {4, 0}, "  10", "    "},           // exactly 0: blank
        {"9998", "   1", CALC_ADD, {4, 0}, nullptr, "9999"},
        {"9999", "   1", CALC_ADD, {4, 0}, nullptr, "****"},
        {"2.25", "   1", CALC_MUL, {2, 1}, nullptr, " 2.3"},           // half up
        {"16.665", "1", CALC_MUL, {4, 2}, nullptr, "  16.67"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(calc_of(c.p, c.q, c.op, c.s, c.r), c.want) << c.p << " " << c.op << " " << (c.q ? c.q : "-");
}

// An accepted figure comes back rounded to the column's decimals, so 12.7 in a whole column gives
// 13. The limit is the largest figure the size can show: {2, 1} refuses 99.95 because it is above
// 99.9.
TEST(FigCheck, RefusesWhatCannotFitItsColumn) {
    struct Case { const char* text; ColSize s; bool ok; const char* want; };
    const Case cases[] = {
        {"99.9", {2, 1}, true, "99.9"}, {"7", {2, 1}, true, "7.0"}, {"105", {2, 1}, false, ""},
        {"99.95", {2, 1}, false, ""}, {"1.2.3", {2, 1}, false, ""}, {"1a", {2, 1}, false, ""},
        {"    ", {2, 1}, true, "    "}, {"  12  ", {4, 0}, true, "12"}, {"12.7", {4, 0}, true, "13"},
        {"9999", {4, 0}, true, "9999"}, {"10000", {4, 0}, false, ""},
        {"999999", {6, 0}, true, "999999"}, {"1234567", {6, 0}, false, ""},   // longer than the column
        {"9999.9", {4, 1}, true, "9999.9"}, {"12345", {4, 1}, false, ""}, {"83.333", {5, 2}, true, "83.33"},
    };
    for (const Case& c : cases) {
        char out[32] = "";
        EXPECT_EQ(fig_check(c.text, c.s, out), c.ok) << c.text;
        if (c.ok) {
            EXPECT_STREQ(out, c.want) << c.text;
        }
    }
}

// A station with two daypart rows and its totals row.
class Grid : public ::testing::Test {
protected:
    // A universe of 500000 makes each GRP worth 5 thousand, so 12 GRPs give 60 in the thousands
    // column. Rows are numbered from 0: the station, two dayparts, then the totals row at 3.
    void SetUp() override {
        ASSERT_EQ(bldmem(8), 0);
        ASSERT_EQ(LLSTCREA(&list, 'b', 'f', sizeof(estrow), 0, 0), 0);
        add('s', "WAAA");
        add('d', "   EM");
        add('d', "   PR");
        add('t', "TOTALS");
        g.list = list;
        g.universe = 500000;
        g.station_imps = false;
        g.th_dec = 0;
    }
    void TearDown() override { LLSTCLOS(list); }
    void add(char type, const char* label) {
        estrow r{};
        std::strcpy(r.label, label);
        blank_values(&r);
        std::strcpy(r.stncode, " 5011");
        r.type = type;
        ASSERT_EQ(LLSTADD(list, &r), 0);
    }
    estrow* row(int i) {
        LLSTNODE* n = list->first;
        while (i-- > 0) n = n->next;
        return static_cast<estrow*>(llst_rec(n));
    }
    // Types a figure into row i (1 or 2) as the column routine stores it.
    void type(int i, int col, const char* text) {
        LLSTNODE* n = list->first;
        for (int k = 0; k < i; ++k) n = n->next;
        g.node = n;
        g.tot = row(3);
        // The copy must be taken before the new text is stored, because the totals rule works from
        // the old figure and the new one.
        g.old = *row(i);
        char t[16];
        ASSERT_TRUE(fig_check(text, col_size(col, g.th_dec), t)) << text;
        std::snprintf(col_text(row(i), col), 16, "%*s", col_len(col), t);
        recalc(g, col);
    }
    // Rounds half up before printing, so that printf only lays out the digits: 109.375 with two
    // decimals becomes 109.38.
    static std::string fig(double v, int len, int dec) {
        char t[32];
        double f = std::pow(10.0, dec);
        std::snprintf(t, sizeof t, "%*.*f", len, dec, std::floor(v * f + 0.5) / f);
        return t;
    }
    LLSTHEAD* list = nullptr;
    GridCalc g{};
};

// The GRPs are 5 x 2.4 = 12, the CPP 1000 / 12 = 83.33, the thousands 12 x 500000 / 100000 = 60
// and the CPM 1000 / 60 = 16.67.
TEST_F(Grid, SpotsTypedIntoARatedRowDeriveTheRest) {
    type(1, COL_RATING, "2.4");
    type(1, COL_COST, "1000");
    type(1, COL_SPOTS, "5");
    estrow* r = row(1);
    EXPECT_STREQ(r->grps, "  12");
    EXPECT_STREQ(r->cpp, "   83.33");
    EXPECT_STREQ(r->thsnds, "    60");
    EXPECT_STREQ(r->cpm, "  16.67");
    estrow* t = row(3);
    EXPECT_STREQ(t->spots, "   5");
    EXPECT_STREQ(t->cost, "   1000");
    EXPECT_STREQ(t->grps, "  12");
    EXPECT_STREQ(t->rating, " 2.4");
    EXPECT_STREQ(t->thsnds, "    60");
}

TEST_F(Grid, TwoDaypartsAddUpInTheTotalsRow) {
    for (int th_dec : {0, 1}) {
        SCOPED_TRACE(th_dec);
        // Each pass needs an empty grid, so the list is closed and built again. The settings come
        // after SetUp because it puts th_dec and universe back to its own values.
        TearDown();
        SetUp();
        g.th_dec = th_dec;
        g.universe = 733123;
        type(1, COL_SPOTS, "14");
        type(1, COL_RATING, "2.3");
        type(1, COL_COST, "2100");
        type(2, COL_SPOTS, "7");
        type(2, COL_RATING, "9.1");
        type(2, COL_COST, "8400");
        // worked out here from the figures as typed
        double grp1 = std::floor(14 * 2.3 + 0.5), grp2 = std::floor(7 * 9.1 + 0.5);
        double f = th_dec ? 10 : 1;
        // Row 1 has 32 GRPs: 32 x 733123 / 100000 = 234.599, shown as 235 or, with a decimal,
        // 234.6. Row 2 has 64 GRPs and gets 469 or 469.2.
        double th1 = std::floor(grp1 * 733123 / 100000 * f + 0.5) / f;
        double th2 = std::floor(grp2 * 733123 / 100000 * f + 0.5) / f;
        int thlen = 6;
        EXPECT_EQ(std::string(row(1)->grps), fig(grp1, 4, 0));
        EXPECT_EQ(std::string(row(1)->thsnds), fig(th1, thlen, th_dec));
        EXPECT_EQ(std::string(row(2)->thsnds), fig(th2, thlen, th_dec));
        estrow* t = row(3);
        EXPECT_EQ(std::string(t->spots), fig(21, 4, 0));
        EXPECT_EQ(std::string(t->cost), fig(10500, 7, 0));
        EXPECT_EQ(std::string(t->grps), fig(grp1 + grp2, 4, 0));
        EXPECT_EQ(std::string(t->thsnds), fig(th1 + th2, thlen, th_dec));   // keeps its decimal
        // Ratios in the totals row come from the totals, not from adding the rows' ratios: 96 GRPs
        // / 21 spots = 4.6 and 10500 / 96 = 109.38.
        EXPECT_EQ(std::string(t->rating), fig((grp1 + grp2) / 21, 4, 1));
        EXPECT_EQ(std::string(t->cpp), fig(10500 / (grp1 + grp2), 8, 2));
        EXPECT_EQ(std::string(t->cpm), fig(10500 / (th1 + th2), 7, 2));
        EXPECT_EQ(std::string(row(2)->cpm), fig(8400 / th2, 7, 2));
    }
}

TEST_F(Grid, AStarredTotalIsRebuiltFromTheColumnSum) {
    type(1, COL_GRPS, "30");
    type(2, COL_GRPS, "40");
    // Stars hold no number that a difference could be added to, so the total has to come from the
    // rows, 30 + 45 = 75.
    std::strcpy(row(3)->grps, "****");
    type(2, COL_GRPS, "45");
    EXPECT_STREQ(row(3)->grps, "  75");
    // a figure too large for its column stars what is derived from it
    type(1, COL_GRPS, "400");
    EXPECT_STREQ(row(3)->grps, " 445");
    type(1, COL_CPP, "99999");
    EXPECT_STREQ(row(1)->cost, "*******");
    EXPECT_STREQ(row(3)->cost, "*******");
}

TEST_F(Grid, ImpressionsAndUniverse) {
    // station-total impressions: GRPs leave the thousands alone and back
    g.station_imps = true;
    type(1, COL_THSNDS, "250");
    type(1, COL_GRPS, "12");
    EXPECT_STREQ(row(1)->thsnds, "   250");
    EXPECT_STREQ(row(1)->grps, "  12");
    // market impressions: thousands give GRPs through the universe
    g.station_imps = false;
    type(2, COL_THSNDS, "250");
    EXPECT_STREQ(row(2)->grps, "  50");   // 250 * 100000 / 500000
    EXPECT_STREQ(row(3)->grps, "  62");
    // a universe of 0 gives no GRPs, never a division by zero
    g.universe = 0;
    type(2, COL_THSNDS, "300");
    EXPECT_STREQ(row(2)->grps, "    ");
    EXPECT_STREQ(row(3)->grps, "  12");
}

// A typed CPP gives the cost through the GRPs, 50 x 20 = 1000, and a typed CPM through the
// thousands, 12.5 x 100 = 1250. The CPP is then worked out again as 1250 / 20 = 62.50.
TEST_F(Grid, CppAndCpmTypedGiveTheCost) {
    type(1, COL_GRPS, "20");
    type(1, COL_CPP, "50");
    EXPECT_STREQ(row(1)->cost, "   1000");
    EXPECT_STREQ(row(3)->cost, "   1000");
    EXPECT_STREQ(row(1)->thsnds, "   100");
    type(1, COL_CPM, "12.5");
    EXPECT_STREQ(row(1)->cost, "   1250");
    EXPECT_STREQ(row(1)->cpp, "   62.50");
    EXPECT_STREQ(row(3)->cpp, "   62.50");
}

}  // namespace
