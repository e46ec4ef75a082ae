// The ranking run whole over a session of the sample books: the set-up with
// lines 1 and 3 combined, each sort type under Unrounded and Rounded, the
// ranking printed, saved and reopened to the same bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tvbuy/quilbex/costcalc.h"
#include "tvbuy/quilbex/options.h"
#include "tvbuy/quilbex/qbpriced.h"
#include "tvbuy/quilbex/ranking.h"

namespace {

// Points the printer at a file on the test machine, so that the printout can be read back, and
// writes the options file a run starts with. env() also sets lpt.
class RankRuns : public PricedPc {
protected:
    std::string lpt;
    V env() {
        lpt = machine_path(m, "C:\\LPT1.OUT");
        return {"KVR_LPT1=" + lpt};
    }
    void options(int16_t rounded) {
        Options o;
        o.opt_rat = rounded;
        std::vector<uint8_t> b = opt_encode(o);
        ASSERT_TRUE(machine_write(m, "C:\\KVRSPOT\\QUILBEX.OPT", std::string(b.begin(), b.end())));
    }
};

struct Want {
    uint16_t spot, rank;
    bool operator==(const Want&) const = default;
};

// The test's own ranks of spots by value: highest first or lowest first
// with 0 or less last, equal longs sharing a rank, cut after `keep` ranks.
std::vector<Want> own_ranks(std::vector<std::pair<uint16_t, double>> v, bool high, int keep) {
    // Rounds to the nearest whole number, the key by which two values tie.
    auto key = [](double x) { return long(x + 0.5); };
    std::stable_sort(v.begin(), v.end(), [&](const auto& a, const auto& b) {
        long ka = key(a.second), kb = key(b.second);
        if (high) return ka > kb;
        // For lowest first, the priced spots come before those at 0 or less, whatever their
        // amounts.
        if ((ka <= 0) != (kb <= 0)) return ka > 0;
        return ka < kb;
    });
    std::vector<Want> out;
    for (size_t i = 0; i < v.size(); i++) {
        // A tie takes the rank of the entry before it and any other entry its own position: keys
        // 5, 5, 4 give 1, 1, 3. Ranks never fall along the list, so the first one above `keep`
        // ends it.
        uint16_t rank = i && key(v[i].second) == key(v[i - 1].second) ? out.back().rank : uint16_t(i + 1);
        if (rank > keep) break;
        out.push_back({v[i].first, rank});
    }
    return out;
}

// One run goes through the set-up, the combination, the five sort types, two printouts and a save;
// a second run opens that file under the other rounding option. The lists are checked from the
// saved files and the ratings from the printed text.
TEST_F(RankRuns, EverySortTypeWithTiesLinesOneAndThreeCombinedPrintedAndReopened) {
    options(0);   // Unrounded
    Session s = build(5, [](Session*, SpotRecord* r) {
        const int n = r->number();
        // line 2's ratings tie
        const float tie[3] = {5.2f, 5.2f, 4.9f};
        if (n >= 4 && n <= 6) spot_set_demo(r, SPOT_RATING, 0, tie[n - 4]);
        if (n != 8) costs_set_cost(r, n == 7 ? 1000 : float(900 + 50 * n), false);
        if (n == 1) costs_set_cost(r, 1000, false);
    });
    save(&s, "RNK");
    V keys = cont("RNK");
    keys.insert(keys.end(), {"@snap setup", "Tab", "\"3\"", "Enter", "@snap combined",
                             "F10", "\"S\"", "@snap sort",
                             // ratings, printed first
                             "Enter", "\"P\"", "@snap ratings"});
    // the other types, each shown
    for (int type = 1; type < RANK_TYPES; type++) {
        // Esc returns to the sort choice, which opens on the type used last. Home goes to the
        // first item, so that counting down from there reaches the type wanted.
        keys.insert(keys.end(), {"Esc", "Home"});
        if (type) keys.push_back("Down*" + std::to_string(type));
        keys.insert(keys.end(), {"Enter", "\"R\"", "@snap type" + std::to_string(type)});
        // Cost per point uses the money window, so this printout covers the window that the
        // ratings printout does not.
        if (type == RANK_CPP) keys.insert(keys.end(), {"F10", "\"P\""});   // the second window printed
    }
    V save = save_keys("RNK2");
    keys.insert(keys.end(), save.begin(), save.end());
    RunResult r = run(keys, env());
    ASSERT_FALSE(r.signaled) << run_failed(k.snaps);
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(snap_text(snap("setup"), 2, 1, 14), "RANKING SET-UP");
    EXPECT_EQ(snap_text(snap("combined"), 4, 74, 3), "1,3");
    EXPECT_EQ(snap_text(snap("ratings"), 2, 1, 18), "RANKING OF RATINGS");
    EXPECT_EQ(snap_text(snap("type4"), 2, 1, 28), "RANKING OF COST PER THOUSAND");

    // The lists as saved: line 1 with line 3's spots, line 2; cost per thousand last.
    Session back = read_qv("RNK2");
    ASSERT_TRUE(back.ranking.has_value());
    ASSERT_EQ(back.ranking->size(), 2u);
    EXPECT_EQ((*back.ranking)[0].pos, 1);
    EXPECT_EQ((*back.ranking)[0].avail, 6);
    EXPECT_EQ((*back.ranking)[1].pos, 2);
    EXPECT_EQ(back.block.rank_sort, RANK_CPM);
    std::vector<std::pair<uint16_t, double>> cpm;
    for (uint16_t n : {1, 2, 3, 7, 8, 9}) cpm.push_back({n, spot_demo(saved_spot("RNK2", n), SPOT_CPM, 0) * 100.0});
    std::vector<Want> got;
    for (const RankEntry& e : (*back.ranking)[0].entries) got.push_back({e.spot, e.rank});
    // Cost per thousand was the last type shown, so the saved entries are in its order, cut at two
    // ranks.
    EXPECT_EQ(got, own_ranks(cpm, false, 2));
    // The ratings printed first, Unrounded: line 2's 52 52 49 for two
    // places give ranks 1 and 1, and the third is dropped.
    const std::string printed = machine_read(m, "C:\\LPT1.OUT");
    EXPECT_NE(printed.find("RANKING OF RATINGS"), std::string::npos);
    EXPECT_NE(printed.find("RANKING OF COST PER POINT"), std::string::npos);
    const size_t dt = printed.find("DT");
    ASSERT_NE(dt, std::string::npos);
    const std::string line2 = printed.substr(dt, printed.find("RANKING OF", dt) - dt);
    // Counts the printed rows that have rank 1 and show 5.2. The rank is printed four wide at the
    // start of a row, so the search includes the line break before it.
    size_t ties = 0;
    for (size_t at = line2.find("\r\n   1 "); at != std::string::npos; at = line2.find("\r\n   1 ", at + 1))
        ties += line2.substr(at, line2.find("\r\n", at + 2) - at).find("5.2") != std::string::npos;
    EXPECT_EQ(ties, 2u) << line2;
    EXPECT_EQ(line2.find("4.9"), std::string::npos) << line2;
    reopened_same("RNK2");

    // Rounded: the three compare as 5 and are all kept.
    options(1);
    // The saved file has cost per thousand as its sort type, so the keys go back and choose the
    // first item, ratings, which are then ranked with rounding on.
    V again = cont("RNK2");
    again.insert(again.end(), {"Esc", "Home", "Enter", "\"R\"", "@snap rounded"});
    V s3 = save_keys("RNK3");
    again.insert(again.end(), s3.begin(), s3.end());
    r = run(again, env());
    ASSERT_FALSE(r.signaled) << run_failed(k.snaps);
    Session rounded = read_qv("RNK3");
    ASSERT_TRUE(rounded.ranking.has_value());
    got.clear();
    for (const RankEntry& e : (*rounded.ranking)[1].entries) got.push_back({e.spot, e.rank});
    EXPECT_EQ(got, (std::vector<Want>{{4, 1}, {5, 1}, {6, 1}}));
}

// Both refusals leave the entry open for correction, and the run goes on after each.
TEST_F(RankRuns, SpotsToRankCheckedAndNoLineToRankShows489AndStays) {
    Session s = build(5, [](Session*, SpotRecord*) {});
    save(&s, "NONE");
    V keys = cont("NONE");
    // 9 is above the 3 spots available and -1 is below 0. Enter closes each message and Backspace
    // removes what was typed, one character and then two. The three lines are then set to 0 in
    // turn, so the way on finds nothing to rank.
    keys.insert(keys.end(), {"\"9\"", "Enter", "@snap m426", "Enter", "Backspace", "\"-1\"", "Enter", "@snap m427",
                             "Enter", "Backspace*2", "\"0\"", "Enter", "Enter", "\"0\"", "Enter", "Enter", "\"0\"", "Enter", "Enter",
                             "F10", "\"S\"", "@snap m489", "Enter", "@snap stays"});
    V save = save_keys("NONE2");
    keys.insert(keys.end(), save.begin(), save.end());
    RunResult r = run(keys);
    ASSERT_FALSE(r.signaled) << run_failed(k.snaps);
    EXPECT_EQ(msg("m426"), "Spots to rank above the spots available (3)");
    EXPECT_EQ(msg("m427"), "Spots to rank cannot be below 0");
    EXPECT_EQ(msg("m489"), "No daypart has spots to rank");
    EXPECT_EQ(snap_text(snap("stays"), 2, 1, 14), "RANKING SET-UP");
    Session back = read_qv("NONE2");
    // The saved status 5 is the set-up screen, and no ranking was stored on the way.
    EXPECT_EQ(back.status, 5);
    EXPECT_FALSE(back.ranking.has_value());
    for (const Daypart& d : *back.dayparts) EXPECT_EQ(d.spots_rank, 0);
}

}  // namespace
