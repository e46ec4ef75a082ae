/*
 * Checks the ranking without any screen: how a record's field becomes a value and a compare key,
 * how entries are sorted, ranked and cut, which dayparts give a list, and how the lists survive
 * the state file. Small builders make the input, and the expected results are written out as spot
 * and rank pairs. The section test ranks its lists before it writes them, so what it stores are
 * lists already cut, with fewer entries than spots available.
 */
#include "tvbuy/quilbex/ranking.h"

#include <gtest/gtest.h>

#include <vector>

#include "tvbuy/quilbex/spotrec.h"
#include "tvbuy/quilbex/spotstore.h"

namespace {

// Spot and rank without the value, so a list compares exactly with the pairs written in a case, in
// order, with no float in the comparison.
struct Ranked {
    uint16_t spot, rank;
    bool operator==(const Ranked&) const = default;
};

std::vector<Ranked> ranked(const RankList& l) {
    std::vector<Ranked> out;
    for (const RankEntry& e : l.entries) out.push_back({e.spot, e.rank});
    return out;
}

// A list of spots 1, 2, ... with the values given, cut at `keep`.
RankList list_of(const std::vector<float>& values, int keep) {
    // Spots are numbered from 1 in the order of the values and ranks start at 0, so a rank seen in
    // a result was given by rank_order. avail holds the count before the cut.
    RankList l;
    for (size_t i = 0; i < values.size(); i++) l.entries.push_back({uint16_t(i + 1), values[i], 0});
    l.keep = int16_t(keep);
    l.avail = int16_t(values.size());
    l.pos = 1;
    return l;
}

// The rating goes to demographic index 1, the same index the ranking cases read it back with.
SpotRecord rated(float rating) {
    SpotRecord r = spot_blank();
    spot_set_demo(&r, SPOT_RATING, 1, rating);
    return r;
}

// A rank beyond the number to keep ends the list, but a tie is never split. With 5.2, 5.2, 4.9 and
// two to keep, the unrounded keys are 52, 52, 49 and the ranks 1, 1, 3, so the third goes.
// Rounded, the three compare as 5, share rank 1 and stay. Costs of 0 and -1 count as unpriced:
// they tie behind the priced spots, in list order.
TEST(RankOrder, TiesShareARankStableAndCutAtTheRanksToKeep) {
    struct Case { const char* what; int type; std::vector<float> values; int keep; std::vector<Ranked> want; };
    const bool unrounded = true, rounded = false;
    auto r = [](float v, bool u) { return rank_value(rated(v), RANK_RATING, 1, u); };
    const Case cases[] = {
        {"rounded: 5.2 5.2 4.9 all compare as 5", RANK_RATING, {r(5.2f, rounded), r(5.2f, rounded), r(4.9f, rounded)}, 2,
         {{1, 1}, {2, 1}, {3, 1}}},
        {"unrounded: 52 52 49, the third dropped", RANK_RATING,
         {r(5.2f, unrounded), r(5.2f, unrounded), r(4.9f, unrounded)}, 2, {{1, 1}, {2, 1}}},
        {"unrounded kept 3: ranks 1 1 3", RANK_RATING,
         {r(4.9f, unrounded), r(5.2f, unrounded), r(5.2f, unrounded)}, 3, {{2, 1}, {3, 1}, {1, 3}}},
        {"thousands highest first, equal ones in list order", RANK_THOUSANDS, {800, 1200, 800, 800.4f}, 9,
         {{2, 1}, {1, 2}, {3, 2}, {4, 2}}},
        {"cost lowest first, unpriced last", RANK_COST, {0, 300, -1, 200, 300}, 9,
         {{4, 1}, {2, 2}, {5, 2}, {1, 4}, {3, 4}}},
        {"cost per point x 100 lowest first", RANK_CPP, {12525, 12475, 12500}, 2, {{2, 1}, {3, 2}}},
        {"the cut inside a tie keeps the whole tie", RANK_CPM, {100, 200, 200, 200, 300}, 2,
         {{1, 1}, {2, 2}, {3, 2}, {4, 2}}},
        {"keep 1 of none", RANK_COST, {}, 1, {}},
    };
    for (const Case& c : cases) {
        RankList l = list_of(c.values, c.keep);
        rank_order(&l, c.type);
        EXPECT_EQ(ranked(l), c.want) << c.what;
        // The cut shortens the entries only; avail still tells how many spots there were to choose
        // from.
        EXPECT_EQ(l.avail, int16_t(c.values.size())) << c.what;
    }
}

// Each demographic gets different figures, so a value read from the wrong index shows. The costs
// per point and per thousand come back times 100 (11.25 gives 1125), an unrounded rating times 10
// (3.5 gives 35), and the key rounds to the nearest whole number (1.5 gives 2). Cost is one figure
// for the whole record, whatever the demographic.
TEST(RankValue, EachTypeFromItsFieldForTheDemographic) {
    SpotRecord s = spot_blank();
    for (int d = 0; d < 3; d++) {
        spot_set_demo(&s, SPOT_RATING, d, 1.5f + float(d));
        spot_set_demo(&s, SPOT_THOUSANDS, d, 1000.0f * float(d + 1));
        spot_set_demo(&s, SPOT_CPP, d, 10.25f + float(d));
        spot_set_demo(&s, SPOT_CPM, d, 3.5f + float(d));
    }
    spot_setf32(&s, SPOT_COST, 450);
    struct Case { int type, demo; bool unrounded; float value; long key; };
    const Case cases[] = {
        {RANK_RATING, 0, false, 1.5f, 2}, {RANK_RATING, 2, true, 35, 35}, {RANK_THOUSANDS, 1, false, 2000, 2000},
        {RANK_COST, 2, false, 450, 450},  {RANK_CPP, 1, false, 1125, 1125}, {RANK_CPM, 0, true, 350, 350},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(rank_value(s, c.type, c.demo, c.unrounded), c.value) << c.type;
        EXPECT_EQ(rank_key(rank_value(s, c.type, c.demo, c.unrounded)), c.key) << c.type;
    }
    EXPECT_STREQ(rank_heading(RANK_CPM), "RANKING OF COST PER THOUSAND");
}

// Three lines with 6, 3 and 6 spots. A line's records run from first_spot + 1 to end_spot. The
// combinations are built again at the end because the lines were filled in by hand.
std::vector<Daypart> three_lines() {
    std::vector<Daypart> set(3);
    // records 1-6, 7-9 and 10-15: the counters before and after each line
    const int spans[3][2] = {{0, 6}, {6, 9}, {9, 15}};
    for (size_t i = 0; i < 3; i++) {
        set[i].first_spot = int16_t(spans[i][0]);
        set[i].end_spot = int16_t(spans[i][1]);
        set[i].line = int16_t(i + 1);
        set[i].spots_rank = 4;
    }
    daypart_rebuild_combinations(&set);
    return set;
}

TEST(RankMake, LinesOneAndThreeCombinedInOneListLineThreeHasNoneOfItsOwn) {
    std::vector<Daypart> set = three_lines();
    daypart_combine(&set, 0, {3});
    std::vector<RankList> lists = rank_make(set);
    ASSERT_EQ(lists.size(), 2u);
    std::vector<uint16_t> spots;
    for (const RankEntry& e : lists[0].entries) spots.push_back(e.spot);
    EXPECT_EQ(spots, (std::vector<uint16_t>{1, 2, 3, 4, 5, 6, 10, 11, 12, 13, 14, 15}));
    EXPECT_EQ(lists[0].avail, 12);
    EXPECT_EQ(lists[0].keep, 4);
    EXPECT_EQ(lists[0].pos, 1);
    EXPECT_EQ(lists[1].pos, 2);
    EXPECT_EQ(lists[1].avail, 3);
}

TEST(RankMake, NoLineWithSpotsToRankGivesNoList) {
    std::vector<Daypart> set = three_lines();
    for (Daypart& d : set) d.spots_rank = 0;
    EXPECT_TRUE(rank_make(set).empty());
    set[1].spots_rank = 1;
    EXPECT_EQ(rank_make(set).size(), 1u);
}

TEST(RankingSection, BackWholeAndACutOrWrongSectionRefused) {
    std::vector<RankList> lists = {list_of({5, 4, 3}, 2), list_of({1}, 1)};
    for (RankList& l : lists) rank_order(&l, RANK_RATING);
    // A position that differs from the builder's 1, so the check after reading proves that the
    // field was stored.
    lists[1].pos = 3;
    ByteWriter w;
    ranking_write(&w, lists);
    // Two list records and three entries: the first list was cut from three entries to two, the
    // second has one.
    ASSERT_EQ(w.out.size(), 2u * RANK_LIST_LEN + 3u * RANK_ENTRY_LEN);
    std::vector<RankList> back;
    ByteReader r = byte_reader(w.out);
    ASSERT_TRUE(ranking_read(&r, 2, &back));
    EXPECT_EQ(r.pos, w.out.size());
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(ranked(back[0]), ranked(lists[0]));
    EXPECT_EQ(back[0].avail, 3);
    EXPECT_EQ(back[1].pos, 3);
    EXPECT_FLOAT_EQ(back[0].entries[1].value, 4);
    // The section cut short at every fifth length, from nothing up to nearly whole, must be
    // refused each time.
    for (size_t cut = 0; cut < w.out.size(); cut += 5) {
        std::vector<uint8_t> part(w.out.begin(), w.out.begin() + long(cut));
        ByteReader c = byte_reader(part);
        EXPECT_FALSE(ranking_read(&c, 2, &back)) << cut;
    }
    std::vector<uint8_t> bad = w.out;
    bad[4] = 9;   // element size
    ByteReader b = byte_reader(bad);
    EXPECT_FALSE(ranking_read(&b, 2, &back));
}

}  // namespace
