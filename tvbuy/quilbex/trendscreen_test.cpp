// The trend screen run whole over the sample books: from the header over the
// time periods to the trends; each run ends by a save, and a reopen saved
// again gives the same bytes.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "tvbuy/quilbex/display.h"
#include "tvbuy/quilbex/options.h"
#include "tvbuy/quilbex/qbrun.h"
#include "tvbuy/quilbex/spotrec.h"

namespace {

// Screen places of the trend windows' fields.
constexpr int ROW_MASKS = 2, COL_HPMS = 38, COL_SHMS = 62;
constexpr int ROW_BOOK1 = 6, ROW_PROJ = 13, ROW_EST = 14, ROW_INDEX = 4, COL_INDEX = 57;
constexpr int COL_HUT = 20, COL_SH = 28, COL_RTG = 35, COL_THOU = 43;

class Trends : public QbSession {
protected:
    // The header saved (demographics given), continued, a line of 5p-7p on
    // the first `stations` stations typed, and on to the trends.
    // Universes of 1,000,000 x the demographic's number; the keys `header`
    // typed in the header first.
    V start(const std::array<std::string, 3>& demos, int stations = 1, const V& header = {}) {
        Header h = atlanta_header(true);
        h.demos = demos;
        for (int d = 0; d < 3; d++) h.universes[size_t(d)] = demos[size_t(d)].empty() ? -1.0f : float(1000000 * (d + 1));
        saved_header("ATL", h, 0, false);
        V keys = cont();
        keys.insert(keys.end(), header.begin(), header.end());
        keys.insert(keys.end(), {"F10", "Enter", "\"5p\"", "Enter", "\"7p\"", "Enter", "\"EF\"", "Enter*7", "Space"});
        for (int i = 0; i < stations; i++) keys.insert(keys.end(), {"Enter", "Down"});
        keys.insert(keys.end(), {"Esc", "F10", "Enter"});
        return keys;
    }
    // From the trend screen: saved under a name, then the first menu.
    V save_trends(const std::string& name) { return {"F10", "Down*4", "Enter", "\"" + name + "\"", "Enter", "\"m\""}; }
    // Reopened at the trends and saved again: the same bytes.
    void same_again(const std::string& name) { same_after_reopen(name, save_trends("AGAIN")); }
    SpotRecord spot(const std::string& name, int n) {
        std::string b = machine_read(m, "C:\\KVRSPOT\\" + name + ".SWP");
        SpotRecord r;
        EXPECT_GE(b.size(), size_t(n) * SPOT_LEN);
        if (b.size() >= size_t(n) * SPOT_LEN) std::memcpy(r.b.data(), b.data() + size_t(n - 1) * SPOT_LEN, SPOT_LEN);
        return r;
    }
    std::string at(const std::string& snapname, int row, int col, int width) {
        std::string t = snap_text(snap(snapname), row, col, width);
        return t.substr(0, t.find_last_not_of(' ') + 1);
    }
};

TEST_F(Trends, BothMasksShowTheBooksTheProjectionAndTheEstimate) {
    V keys = start({"W25-54", "A18+", ""});
    keys.insert(keys.end(), {"@snap none", "F10", "@snap m421", "Enter", "Enter", "\"4\"", "Enter", "@snap m420",
                             "Enter", "Backspace", "\"12\"", "Enter", "F10", "@snap m422", "Enter", "Up", "Up",
                             "\"123\"", "Enter", "@snap masks"});
    V save = save_trends("TR");
    keys.insert(keys.end(), save.begin(), save.end());
    keys.push_back("Esc");
    RunResult r = run(keys);
    ASSERT_FALSE(r.signaled) << run_failed(k.snaps);
    EXPECT_EQ(at("none", ROW_MASKS, 2, 22), "Demo 1: W25-54");
    EXPECT_EQ(at("none", ROW_PROJ, COL_HUT, 6), "");   // no masks: nothing projected yet
    EXPECT_EQ(msg("m421"), "Select a share book first");
    EXPECT_EQ(msg("m420"), "Book slot 4 holds no book");
    EXPECT_EQ(msg("m422"), "Select a HUT book first");
    EXPECT_EQ(at("masks", ROW_MASKS, COL_HPMS, 7), "123");
    EXPECT_EQ(at("masks", ROW_MASKS, COL_SHMS, 7), "12");
    Session s = read_qv("TR");
    ASSERT_TRUE(s.estimates);
    EXPECT_EQ(s.estimates->hut_mask, 7);
    EXPECT_EQ(s.estimates->share_mask, 3);
    ASSERT_EQ(s.estimates->groups.size(), 1u);
    const bool hm = s.hundreds_mode != 0;
    const StGroup& g = s.estimates->groups[0];
    EXPECT_EQ(at("none", 3, 9, 48), g.label);
    const SpotRecord sp = spot("TR", g.spots[0]);
    for (int b = 0; b < 3; b++) {
        EXPECT_EQ(at("masks", ROW_BOOK1 + b, COL_HUT, 6), show_rating(g.hut[size_t(b * 3)], false)) << b;
        EXPECT_EQ(at("masks", ROW_BOOK1 + b, COL_SH, 5), show_share(spot_f32(sp, book_at(SPOT_SHARE_BK, b, 0))));
        EXPECT_EQ(at("masks", ROW_BOOK1 + b, COL_RTG, 6), show_rating(spot_f32(sp, book_at(SPOT_RATING_BK, b, 0)), false));
        EXPECT_EQ(at("masks", ROW_BOOK1 + b, COL_THOU, 9), show_thousands(spot_f32(sp, book_at(SPOT_TOTALS_BK, b, 0)), hm));
        EXPECT_NE(at("masks", ROW_BOOK1 + b, COL_HUT, 6), "");
    }
    EXPECT_EQ(at("masks", ROW_BOOK1 + 3, COL_HUT, 6), "");   // slot 4: no book
    EXPECT_EQ(at("masks", ROW_PROJ, COL_HUT, 6), show_rating(g.hut_proj[0], false));
    EXPECT_EQ(at("masks", ROW_EST, COL_HUT, 6), show_rating(g.hut_est[0], false));
    EXPECT_EQ(at("masks", ROW_PROJ, COL_RTG, 6), show_rating(spot_f32(sp, SPOT_RATING_PROJ), false));
    EXPECT_EQ(at("masks", ROW_EST, COL_THOU, 9), show_thousands(spot_f32(sp, SPOT_THOUSANDS), hm));
    EXPECT_NE(at("masks", ROW_EST, COL_RTG, 6), "");
    EXPECT_GT(spot_f32(sp, SPOT_RATING + 4), 0.0f);   // demographic 2 too
    same_again("TR");
}

TEST_F(Trends, OverridesOfIndexShareRatingThousandsAndHut) {
    V keys = start({"W25-54", "", ""}, 2);
    keys.insert(keys.end(), {"\"12\"", "Enter", "\"12\"", "Enter", "@snap masks",
                             "\"110\"", "Enter", "@snap index",
                             "Enter", "\"30\"", "Enter", "@snap share",
                             "\"5\"", "Enter", "@snap rating",
                             "\"50\"", "Enter", "@snap thou",
                             "Enter*3", "\"30\"", "Enter", "@snap hut", "PgDn", "@snap second"});
    V save = save_trends("OVR");
    keys.insert(keys.end(), save.begin(), save.end());
    keys.push_back("Esc");
    RunResult r = run(keys);
    ASSERT_FALSE(r.signaled) << run_failed(k.snaps);
    Session s = read_qv("OVR");
    ASSERT_TRUE(s.estimates);
    const StGroup& g = s.estimates->groups[0];
    ASSERT_EQ(g.spots.size(), 2u);
    const SpotRecord a = spot("OVR", g.spots[0]), b = spot("OVR", g.spots[1]);
    const bool hm = s.hundreds_mode != 0;
    const float hut110 = float(110 * double(g.hut_proj[0]) / 100.0);
    // index 110: every estimated rating 10 percent up, the spots edited
    EXPECT_EQ(at("index", ROW_INDEX, COL_INDEX, 4), "110");
    EXPECT_EQ(at("index", ROW_EST, COL_HUT, 6), show_rating(hut110, false));
    EXPECT_EQ(at("index", ROW_EST, COL_RTG, 6), show_rating(spot_f32(a, SPOT_RATING_PROJ) * 1.1, false));
    // share 30: the rating from the estimated HUT
    EXPECT_EQ(at("share", ROW_EST, COL_SH, 5), "30");
    EXPECT_EQ(at("share", ROW_EST, COL_RTG, 6), show_rating(float(30.0f * hut110 / 100.0), false));
    // rating 5: the share from it
    EXPECT_EQ(at("rating", ROW_EST, COL_RTG, 6), "5.0");
    EXPECT_EQ(at("rating", ROW_EST, COL_SH, 5), show_share(5 / (hut110 / 100)));
    EXPECT_EQ(at("rating", ROW_EST, COL_THOU, 9), show_thousands(5 * 1000000 / 100.0, hm));
    // thousands 50: audience 50,000 of a universe of 1,000,000
    EXPECT_EQ(at("thou", ROW_EST, COL_THOU, 9), show_thousands(50000, hm));
    EXPECT_EQ(at("thou", ROW_EST, COL_RTG, 6), "5.0");
    // HUT 30: every spot of the group follows from its share
    EXPECT_EQ(at("hut", ROW_EST, COL_HUT, 6), "30.0");
    EXPECT_EQ(g.index, 110);
    EXPECT_FLOAT_EQ(g.hut_est[0], 30);
    EXPECT_EQ(g.hut_edited, 1);
    for (const SpotRecord* sp : {&a, &b}) {
        EXPECT_FLOAT_EQ(spot_f32(*sp, SPOT_RATING), spot_f32(*sp, SPOT_SHARE) * 30 / 100);
        EXPECT_EQ(sp->b[SPOT_EDITED], 1);
    }
    EXPECT_NEAR(spot_f32(a, SPOT_SHARE), 5 / (hut110 / 100), 1e-3);
    EXPECT_NEAR(spot_f32(b, SPOT_SHARE), spot_f32(b, SPOT_SHARE_PROJ), 1e-4);   // its share kept
    EXPECT_EQ(at("second", ROW_EST, COL_RTG, 6), show_rating(spot_f32(b, SPOT_RATING), false));
    EXPECT_NE(at("second", 4, 11, 6), at("hut", 4, 11, 6));   // the other station
    EXPECT_TRUE(s.block.change_flags & 0x04);
    same_again("OVR");
}

// The report of the trends to a typed file: both windows of each
// demographic, byte for byte as the screen showed them.
TEST_F(Trends, PrintedToAFileAsTheScreenShowsIt) {
    Options o;
    o.opt_file = 1;
    std::vector<uint8_t> ob = opt_encode(o);
    ASSERT_TRUE(machine_write(m, "C:\\KVRSPOT\\QUILBEX.OPT", std::string(ob.begin(), ob.end())));
    V keys = start({"W25-54", "A18+", ""});
    keys.insert(keys.end(), {"\"12\"", "Enter", "\"12\"", "Enter", "Up", "@snap d1",
                             "F10", "Down*2", "Enter", "Down", "Enter", "@snap d2",
                             "F10", "Down*3", "Enter", "End", "Enter", "Backspace*4", "\"TRENDS.PRN\"", "Enter",
                             "@snap printed"});
    V save = save_trends("PRT");
    keys.insert(keys.end(), save.begin(), save.end());
    keys.push_back("Esc");
    RunResult r = run(keys);
    ASSERT_FALSE(r.signaled) << run_failed(k.snaps);
    std::string want = "ESTIMATES AND TRENDS" + std::string(50, ' ') + "Page 1\r\n\r\n";
    for (const char* name : {"d1", "d2"}) {
        Snapshot s = snap(name);
        for (int row = 2; row <= 14; row++) want += at(name, row, 1, 78) + "\r\n";
        want += "\r\n";
    }
    EXPECT_EQ(machine_read(m, "C:\\KVRSPOT\\TRENDS.PRN"), want);
    EXPECT_EQ(at("d2", ROW_MASKS, 2, 22), "Demo 2: A18+");
    EXPECT_EQ(at("printed", ROW_MASKS, 2, 22), "Demo 2: A18+");   // the screen as it was
    same_again("PRT");
}

// A report to a typed file on a full disk: its message, the trends again,
// the session still open (no write-failure recovery).
TEST_F(Trends, PrintedOnAFullDiskSaysSoAndTheSessionGoesOn) {
    Options o;
    o.opt_file = 1;
    std::vector<uint8_t> ob = opt_encode(o);
    ASSERT_TRUE(machine_write(m, "C:\\KVRSPOT\\QUILBEX.OPT", std::string(ob.begin(), ob.end())));
    V keys = start({"W25-54", "", ""});
    keys.insert(keys.end(), {"\"12\"", "Enter", "\"12\"", "Enter",
                             "F10", "Down*3", "Enter", "Backspace*4", "\"L:TRENDS.PRN\"", "Enter",
                             "@snap m496", "Enter", "@snap after"});
    V save = save_trends("FULL");
    keys.insert(keys.end(), save.begin(), save.end());
    keys.push_back("Esc");
    RunResult r = run(keys, {"KVR_DISKFULL=L:"});
    ASSERT_FALSE(r.signaled) << run_failed(k.snaps);
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(msg("m496"), "The report to L:TRENDS.PRN is not complete: the output failed");
    EXPECT_EQ(at("after", ROW_MASKS, COL_HPMS, 7), "12");   // the trends, the session open
    Session s = read_qv("FULL");   // and saved afterwards
    ASSERT_TRUE(s.estimates);
    EXPECT_EQ(s.estimates->hut_mask, 3);
}

// One demographic changed in the header is read again for itself alone: the
// spot records equal those of a fresh build of the new header. All three
// changed at once start the working spot file afresh.
TEST_F(Trends, OneDemographicChangedAgainstAllThree) {
    // a fresh build with W18+ as demographic 2
    // the universes of the books as the header works them out, in both runs
    V keys = start({"W25-54", "", ""}, 1, {"Down*20", "\"W18+\"", "Enter"});
    keys.insert(keys.end(), {"\"12\"", "Enter", "\"12\"", "Enter"});
    V save = save_trends("FRESH");
    keys.insert(keys.end(), save.begin(), save.end());
    keys.push_back("Esc");
    RunResult r = run(keys);
    ASSERT_FALSE(r.signaled) << run_failed(k.snaps);
    // built with A18+, then demographic 2 changed to W18+ in the header
    V one = start({"W25-54", "", ""}, 1, {"Down*20", "\"A18+\"", "Enter"});
    one.insert(one.end(), {"\"12\"", "Enter", "\"12\"", "Enter", "F10", "Down*5", "Enter", "Esc",
                           "Down*20", "Backspace*7", "\"W18+\"", "Enter", "@snap head",
                           "F10", "Enter", "F10", "Enter", "@snap back"});
    save = save_trends("ONE");
    one.insert(one.end(), save.begin(), save.end());
    one.push_back("Esc");
    r = run(one);
    ASSERT_FALSE(r.signaled) << run_failed(k.snaps);
    EXPECT_EQ(at("back", ROW_MASKS, COL_HPMS, 7), "12");
    Session a = read_qv("ONE"), f = read_qv("FRESH");
    ASSERT_TRUE(a.head && a.estimates && f.estimates);
    EXPECT_EQ(a.head->demos[1], "W18+");
    EXPECT_EQ(a.estimates->demo_labels[1], "Demo 2: W18+");
    EXPECT_EQ(machine_read(m, "C:\\KVRSPOT\\ONE.SWP"), machine_read(m, "C:\\KVRSPOT\\FRESH.SWP"));
    EXPECT_EQ(a.estimates->groups[0].hut, f.estimates->groups[0].hut);
    EXPECT_EQ(a.block.spot_next, 2);
    same_again("ONE");
    // all three changed: the working file started again, the masks gone
    V all = start({"W25-54", "A18+", "HH"});
    all.insert(all.end(), {"\"12\"", "Enter", "\"12\"", "Enter", "F10", "Down*5", "Enter", "Esc", "Down*18",
                           "Backspace*7", "\"W18+\"", "Enter", "Enter", "Backspace*7", "\"W25-54\"", "Enter", "Enter",
                           "Backspace*7", "\"A18+\"", "Enter", "F10", "Enter", "F10", "Enter", "@snap fresh"});
    save = {"Esc", "Esc", "F10", "Down", "Enter", "\"ALL\"", "Enter", "\"m\""};
    all.insert(all.end(), save.begin(), save.end());
    all.push_back("Esc");
    r = run(all);
    ASSERT_FALSE(r.signaled) << run_failed(k.snaps);
    EXPECT_EQ(at("fresh", ROW_MASKS, COL_HPMS, 7), "");   // a new estimates record
    Session b = read_qv("ALL");
    ASSERT_TRUE(b.estimates);
    EXPECT_EQ(b.estimates->hut_mask, 0);
    EXPECT_EQ(b.block.spot_next, 2);
    EXPECT_EQ(machine_read(m, "C:\\KVRSPOT\\ALL.SWP").size(), size_t(SPOT_LEN));
    EXPECT_EQ(b.estimates->demo_labels[0], "Demo 1: W18+");
    same_after_reopen("ALL");
}

}  // namespace

namespace {

// A save from the trends: QUILBEX refused (453), 512 repeated for another
// key, c continues with the working file as saved, m the first menu.
TEST_F(Trends, SavedThenContinuedThenSavedAgainAndTheFirstMenu) {
    V keys = start({"W25-54", "", ""});
    keys.insert(keys.end(), {"\"12\"", "Enter", "\"12\"", "Enter",
                             "F10", "Down*4", "Enter", "\"QUILBEX\"", "Enter", "@snap bad", "Enter", "Esc",
                             "F10", "Down*4", "Enter", "\"SPRING\"", "Enter", "@snap saved", "\"x\"", "@snap again",
                             "\"C\"", "@snap cont",
                             "F10", "Down*4", "Enter", "\"AGAIN\"", "Enter", "\"m\"", "@snap menu", "Esc"});
    RunResult r = run(keys);
    ASSERT_FALSE(r.signaled) << run_failed(k.snaps);
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(msg("bad"), "Invalid session name QUILBEX");
    EXPECT_EQ(msg("saved"), "Session saved -- C to continue, M for the first menu");
    EXPECT_EQ(msg("again"), "Session saved -- C to continue, M for the first menu");
    EXPECT_EQ(at("cont", ROW_MASKS, COL_HPMS, 7), "12");   // the trends again
    EXPECT_EQ(snap_text(snap("menu"), 3, 31, 13), "KVR QUILBEXER");
    EXPECT_FALSE(there("C:\\KVRSPOT\\QUILBEX.QV"));
    EXPECT_EQ(machine_read(m, "C:\\KVRSPOT\\AGAIN.SWP"), machine_read(m, "C:\\KVRSPOT\\SPRING.SWP"));
    EXPECT_EQ(machine_read(m, "C:\\KVRSPOT\\AGAIN.QV"), machine_read(m, "C:\\KVRSPOT\\SPRING.QV"));
    EXPECT_FALSE(there("C:\\KVRSPOT\\QUILBEX.SWP"));
}

// The report to the printer: 484 while LPT1 is not ready, printed once it
// is (the printer codes of client.ctl first); A gives the next one up.
TEST_F(Trends, PrintedToThePrinterWhenItIsReady) {
    std::filesystem::remove(machine_path(m, "C:\\KVRMENU\\CLIENT.CTL"));
    ASSERT_TRUE(machine_write(m, "C:\\KVRMENU\\CLIENT.CTL", "661512    A:C:\\TVBKDATA\\COLO\r\n"));
    V keys = start({"W25-54", "", ""});
    keys.insert(keys.end(), {"\"12\"", "Enter", "\"12\"", "Enter", "@snap shown", "@printer LPT1 48",
                             "F10", "Down*3", "Enter", "@snap m484", "@printer LPT1 144", "\"x\"",
                             "@printer LPT1 48", "F10", "Down*3", "Enter", "\"a\"", "@snap gaveup"});
    V save = save_trends("ONLPT");
    keys.insert(keys.end(), save.begin(), save.end());
    keys.push_back("Esc");
    RunResult r = run(keys, {"KVR_LPT1=" + machine_path(m, "C:\\LPT1.OUT")});
    ASSERT_FALSE(r.signaled) << run_failed(k.snaps);
    EXPECT_EQ(msg("m484"), "Printer not ready -- A to give up, any other key to try again");
    std::string want = "\x0f" "ESTIMATES AND TRENDS" + std::string(50, ' ') + "Page 1\r\n\r\n";
    for (int row = 2; row <= 14; row++) want += at("shown", row, 1, 78) + "\r\n";
    want += "\r\n";
    EXPECT_EQ(machine_read(m, "C:\\LPT1.OUT"), want);
    EXPECT_EQ(at("gaveup", ROW_MASKS, COL_HPMS, 7), "12");
    EXPECT_TRUE(there("C:\\KVRSPOT\\ONLPT.QV"));
}

}  // namespace

namespace {

// Menu value 53: the overview of the spots edited on the trend screen, in
// entry order and by index, then back to the trends and saved.
TEST_F(Trends, TheOverviewOfTheSpotsEditedHereBothWays) {
    V keys = start({"W25-54", "", ""}, 2);
    keys.insert(keys.end(), {"\"12\"", "Enter", "\"12\"", "Enter", "\"110\"", "Enter", "Enter", "\"30\"", "Enter",
                             "\"5\"", "Enter", "F10", "\"O\"", "@snap entry", "F10", "\"I\"", "@snap byindex",
                             "F10", "\"P\"", "\"OVER.TXT\"", "Enter", "Esc", "@snap ask", "\"r\"", "@snap back"});
    Options o;
    o.opt_file = 1;   // reports to a disk file
    const std::vector<uint8_t> ob = opt_encode(o);
    ASSERT_TRUE(machine_write(m, "C:\\KVRSPOT\\QUILBEX.OPT", std::string(ob.begin(), ob.end())));
    V save = save_trends("OVW");
    keys.insert(keys.end(), save.begin(), save.end());
    keys.push_back("Esc");
    RunResult r = run(keys);
    ASSERT_FALSE(r.signaled) << run_failed(k.snaps);
    Session s = read_qv("OVW");
    ASSERT_TRUE(s.estimates);
    const StGroup& g = s.estimates->groups[0];
    ASSERT_EQ(g.spots.size(), 2u);
    const SpotRecord a = spot("OVW", g.spots[0]), b = spot("OVW", g.spots[1]);
    auto index = [](const SpotRecord& sp) {
        return std::to_string(long(double(spot_f32(sp, SPOT_RATING)) / spot_f32(sp, SPOT_RATING_PROJ) * 100 + 0.5));
    };
    const std::string ia = index(a), ib = index(b);
    ASSERT_EQ(ib, "110");
    ASSERT_NE(ia, ib);
    constexpr int COL_OV_INDEX = 1 + 68;
    EXPECT_EQ(at("entry", 2, 1, 17), "ESTIMATE OVERVIEW");
    EXPECT_EQ(at("entry", 6, COL_OV_INDEX, 3), ia);
    EXPECT_EQ(at("entry", 7, COL_OV_INDEX, 3), ib);
    const bool a_first = std::stol(ia) > std::stol(ib);
    EXPECT_EQ(at("byindex", 6, COL_OV_INDEX, 3), a_first ? ia : ib);
    EXPECT_EQ(at("byindex", 7, COL_OV_INDEX, 3), a_first ? ib : ia);
    EXPECT_EQ(msg("ask"), "R to return to the trends, M to stay");
    EXPECT_EQ(at("back", ROW_INDEX, COL_INDEX, 4), "110");
    // Printed by index: the heading, then each entry's rating index of
    // demographic 1 at its column, the larger first.
    const std::string printed = machine_read(m, "C:\\KVRSPOT\\OVER.TXT");
    ASSERT_EQ(printed.rfind("Page   1\r\n\r\nESTIMATE OVERVIEW\r\n", 0), 0u) << printed;
    std::vector<std::string> rows;
    for (size_t at = 0, nl; (nl = printed.find("\r\n", at)) != std::string::npos; at = nl + 2)
        rows.push_back(printed.substr(at, nl - at));
    ASSERT_GE(rows.size(), 12u) << printed;
    auto printed_index = [&](size_t row) {
        const std::string t = rows[row].size() > 68 ? rows[row].substr(68, 3) : std::string();
        return t.substr(0, t.find(' '));
    };
    EXPECT_EQ(printed_index(8), a_first ? ia : ib) << printed;
    EXPECT_EQ(printed_index(10), a_first ? ib : ia) << printed;
    same_again("OVW");
}

}  // namespace
