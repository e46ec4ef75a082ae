// The cost screen run whole over a session of the sample books: by daypart
// and by station, each run saved and the save reopened to the same bytes.
#include <gtest/gtest.h>

#include <string>

#include "tvbuy/quilbex/costcalc.h"
#include "tvbuy/quilbex/qbpriced.h"

namespace {

class CostRuns : public PricedPc {};

float r_of(const SpotRecord& r, int d) { return spot_demo(r, SPOT_RATING, d); }
float t_of(const SpotRecord& r, int d) { return spot_demo(r, SPOT_THOUSANDS, d); }

// The test's own costs of a spot priced at `cost`, demographic `keep` (if
// any) holding the cost per point it was given.
void expect_priced(const SpotRecord& r, float cost, bool hundreds, const char* what, int keep_cpp = -1) {
    EXPECT_FLOAT_EQ(spot_f32(r, SPOT_COST), cost) << what;
    for (int d = 0; d < 3; d++) {
        const double rating = r_of(r, d), th = t_of(r, d);
        const double cpp = float(rating) >= 0.45f ? cost / rating : 0;
        const double cpm = th >= (hundreds ? 50 : 500) ? cost / th * 1000 : 0;
        if (d != keep_cpp) {
            EXPECT_FLOAT_EQ(spot_demo(r, SPOT_CPP, d), float(cpp)) << what << " demo " << d + 1;
        }
        EXPECT_FLOAT_EQ(spot_demo(r, SPOT_CPM, d), float(cpm)) << what << " demo " << d + 1;
    }
}

TEST_F(CostRuns, ByDaypartByStationRatingOf04UnpricedTakeTheGroupsCostAndDemographic2) {
    Session s = build(4, [](Session*, SpotRecord* r) {
        if (r->number() == 1) spot_set_demo(r, SPOT_RATING, 0, 0.4f);   // below the limit
        if (r->number() == 3) costs_set_cost(r, 700, false);           // priced before
    });
    const bool hundreds = s.hundreds_mode != 0;
    save(&s, "ATL");
    V keys = cont("ATL");
    keys.insert(keys.end(), {"@snap entered", "Down", "\"1000\"", "Enter", "@snap priced",
                             // demographic 2: its cost per point on spot 2
                             "Down", "F10", "\"D\"", "Down", "Enter", "\"300\"", "Enter", "@snap demo2",
                             // by station: the second spot of the first station
                             "F10", "\"S\"", "@snap station", "Down*2", "Shift-Tab*2", "\"450\"", "Enter",
                             "@snap stationpriced"});
    V save = save_keys("ATL2");
    keys.insert(keys.end(), save.begin(), save.end());
    RunResult r = run(keys);
    ASSERT_FALSE(r.signaled) << run_failed(k.snaps);
    EXPECT_EQ(r.exit_code, 0);
    Snapshot e = snap("entered");
    EXPECT_EQ(snap_text(e, 2, 1, 16), "COSTS BY DAYPART");
    EXPECT_EQ(snap_text(e, 5, 2, 6), "9.00am");
    Snapshot st = snap("station");
    EXPECT_EQ(snap_text(st, 2, 1, 16), "COSTS BY STATION");

    const SpotRecord s1 = saved_spot("ATL2", 1), s2 = saved_spot("ATL2", 2), s3 = saved_spot("ATL2", 3);
    expect_priced(s1, 1000, hundreds, "spot 1");
    EXPECT_FLOAT_EQ(spot_demo(s1, SPOT_CPP, 0), 0);   // rating 0.4
    // spot 2 took the group's cost, then demographic 2's cost per point gave it its own
    EXPECT_FLOAT_EQ(spot_demo(s2, SPOT_CPP, 1), 300);
    expect_priced(s2, 300 * r_of(s2, 1), hundreds, "spot 2", 1);
    expect_priced(s3, 700, hundreds, "spot 3 kept its cost");
    // by station only the spot itself
    expect_priced(saved_spot("ATL2", 4), 450, hundreds, "spot 4");
    for (int n : {5, 6, 7, 8, 9}) EXPECT_FLOAT_EQ(spot_f32(saved_spot("ATL2", n), SPOT_COST), -1) << n;
    Session back = read_qv("ATL2");
    EXPECT_EQ(back.block.change_flags & 0x05, 0x05);   // costs entered, the buy to compute
    EXPECT_EQ(back.block.cost_mode, 1);
    reopened_same("ATL2");

    // The budget changed in the header after the costs: the groups and the
    // priced spot records stay as they were.
    V keys2 = cont("ATL2");
    keys2[0] = "Down*2";   // modifying, at the header
    keys2.insert(keys2.end(), {"Enter", "Down*15", "\"150000\"", "Enter"});
    V hs = save_as("BUD");
    keys2.insert(keys2.end(), hs.begin(), hs.end());
    keys2.push_back("Esc");
    r = run(keys2);
    ASSERT_FALSE(r.signaled) << run_failed(k.snaps);
    Session bud = read_qv("BUD");
    ASSERT_TRUE(bud.head && bud.estimates && back.estimates);
    EXPECT_EQ(bud.head->budget, 150000);
    EXPECT_EQ(back.head->budget, 100000);
    ASSERT_EQ(bud.estimates->groups.size(), back.estimates->groups.size());
    for (size_t g = 0; g < bud.estimates->groups.size(); g++)
        EXPECT_EQ(bud.estimates->groups[g].spots, back.estimates->groups[g].spots) << g;
    EXPECT_EQ(machine_read(m, "C:\\KVRSPOT\\BUD.SWP"), machine_read(m, "C:\\KVRSPOT\\ATL2.SWP"));
    EXPECT_EQ(bud.block.change_flags & 0x01, 0x01);   // the costs still entered
}

// A cost typed with an exponent, in hex or as a word is refused: no spot
// takes a cost, the one priced before keeps its own.
TEST_F(CostRuns, ACostTakesDigitsAndOnePointOnly) {
    Session s = build(4, [](Session*, SpotRecord* r) {
        if (r->number() == 3) costs_set_cost(r, 700, false);
    });
    save(&s, "ATL");
    for (const char* t : {"5e2", "0x1f", "inf", "1.2.3", "-5"}) {
        V keys = cont("ATL");
        keys.insert(keys.end(), {"Down", "\"" + std::string(t) + "\"", "Enter"});
        V save = save_keys("ATL2");
        keys.insert(keys.end(), save.begin(), save.end());
        RunResult r = run(keys);
        ASSERT_FALSE(r.signaled) << t << run_failed(k.snaps);
        for (int n = 1; n <= 9; n++)
            EXPECT_FLOAT_EQ(spot_f32(saved_spot("ATL2", n), SPOT_COST), n == 3 ? 700 : -1) << t << " spot " << n;
    }
}

}  // namespace
