// The schedule screen run whole over a saved session of our own making:
// lines typed with every case of the line entry and the spot counts, the
// daypart status window, a save and the figures of the saved files.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "formats/book.h"
#include "tvbuy/quilbex/buycalc.h"
#include "tvbuy/quilbex/qbrun.h"
#include "tvbuy/quilbex/spotsched.h"
#include "tvbuy/quilbex/stationfig.h"

namespace {

struct SpotValues {
    int16_t station, group;
    float rat1, rat2, th1, th2, cost;
    int16_t start;
};

const std::vector<SpotValues> SPOTS = {
    {0, 0, 4.26f, 2.04f, 12600, 4000, 100, 5},   // AM on WAAA
    {1, 1, 6.64f, 3.0f, 20400, 7700, 300, 45},   // PM on WBBB
    {0, 1, 1.55f, 0.5f, 5200, 1500, 50, 49},     // PM on WAAA
    {1, 0, -1, -1, -1, -1, -1, 9},               // AM on WBBB: no estimate, no price
};

class Schedules : public QbSession {
protected:
    // A session at the schedule screen: header, stations, dayparts, estimates
    // and the spot records of SPOTS.
    void saved_at_schedule(const std::string& name, int16_t status = 9, std::vector<int16_t> lines = {}) {
        Session s;
        s.status = status;
        Header h;
        h.market = 105;
        h.weeks = 13;
        h.budget = 50000;
        h.grp = 200;
        h.demos = {"HH", "W1849", ""};
        h.universes = {1500000, 400000, -1};
        h.books[0] = int16_t(book_index(1, 89));
        s.head = h;
        s.market_name = "ATLANTA - KVR";
        s.has_market_name = true;
        s.stations.emplace(2);
        (*s.stations)[0].name = "WAAA 1";
        (*s.stations)[1].name = "WBBB 1";
        s.dayparts.emplace(2);
        (*s.dayparts)[0].code = "AM";
        (*s.dayparts)[1].code = "PM";
        for (Daypart& d : *s.dayparts) {
            d.head = 1;
            d.grp_goal = 100;
            d.cost_goal = 25000;
        }
        s.estimates.emplace();
        s.block.spot_next = int16_t(SPOTS.size() + 1);
        if (!lines.empty()) {
            s.schedule.emplace();
            s.schedule->weeks = 13;
            s.schedule->demo = h.demos;
            s.schedule->lines = lines;
        }
        std::vector<uint8_t> qv = qv_encode(s);
        std::string swp;
        int n = 1;
        for (const SpotValues& p : SPOTS) {
            SpotRecord r = spot_blank();
            r.set16(SPOT_NUMBER, int16_t(n++));
            r.set16(SPOT_STATION, p.station);
            r.set16(SPOT_GROUP, p.group);
            r.set16(SPOT_START, p.start);
            r.set16(SPOT_START + 2, int16_t(p.start + 4));
            r.set16(24, 0x1F);
            const float rat[3] = {p.rat1, p.rat2, -1}, th[3] = {p.th1, p.th2, -1};
            for (int d = 0; d < 3; d++) {
                spot_setf32(&r, SPOT_RATING + 4 * d, rat[d]);
                spot_setf32(&r, SPOT_THOUSANDS + 4 * d, th[d]);
            }
            spot_setf32(&r, SPOT_COST, p.cost);
            swp.append(r.b.begin(), r.b.end());
        }
        ASSERT_TRUE(machine_write(m, "C:\\KVRSPOT\\" + name + ".QV", std::string(qv.begin(), qv.end())));
        ASSERT_TRUE(machine_write(m, "C:\\KVRSPOT\\" + name + ".SWP", swp));
    }
    SpotRecord spot_of(const std::string& swp, int n) {
        SpotRecord r;
        EXPECT_GE(swp.size(), size_t(n) * SPOT_LEN);
        if (swp.size() >= size_t(n) * SPOT_LEN) std::copy_n(swp.begin() + long(n - 1) * SPOT_LEN, SPOT_LEN, r.b.begin());
        return r;
    }
};

// From the code of a line to its spots per week; from its total (or from
// the field after the code) on to the code of the next line.
const V TO_PER_WEEK = {"Enter*6"};
const V TO_NEXT_LINE = {"Enter*16"};
const V FROM_START_TO_NEXT_LINE = {"Enter*22"};
// The menu's save, the first menu, the end.
const V SAVE_AS_SCH2 = {"F10", "Down*6", "Enter", "\"SCH2\"", "Enter", "\"m\"", "Esc"};

std::string read_host(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

V join(std::initializer_list<V> parts) {
    V out;
    for (const V& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

TEST_F(Schedules, LinesTypedWithEveryCaseThenSavedWithTheBuysFigures) {
    saved_at_schedule("SCH");
    V keys = join({
        cont("SCH"),
        {"\"1\""}, TO_PER_WEEK, {"\"3\"", "Enter", "@snap line1"}, TO_NEXT_LINE,           // 3 a week: 39
        {"\"2\""}, TO_PER_WEEK, {"\"2.5\"", "Enter", "@snap line2"}, TO_NEXT_LINE,         // 2.5 a week: 33
        {"\"3\""}, TO_PER_WEEK, {"\"2500\"", "Enter", "@snap m2500"},                      // refused
        {"\"31980\"", "Enter", "Enter", "\"2481\"", "Enter", "@snap m32001", "\"2480\"", "Enter", "Enter*12"},
        {"\"1\"", "Enter", "@snap m486", "\"d\"", "Enter*5", "\"4\"", "Enter", "@snap dup"}, TO_NEXT_LINE,
        {"\"99\"", "Enter", "@snap m513", "Enter", "Shift-Tab", "\"4\"", "Enter"}, FROM_START_TO_NEXT_LINE,
        {"\"4\"", "Enter", "@snap m520", "Enter", "Up", "Enter*5", "\"1\"", "Enter"},
        {"Down", "Shift-Tab*7", "\"4\"", "Enter", "\"r\"", "@snap cleared"},
        {"F9", "@snap f9", "Esc", "@snap after"}, SAVE_AS_SCH2,
    });
    RunResult r = run(keys);
    ASSERT_FALSE(r.signaled) << run_failed(k.snaps);
    EXPECT_NE(snap_text(snap("line2"), 8, 0).find("2.5    33"), std::string::npos);
    EXPECT_EQ(snap_text(snap("line2"), 9, 2, 15), "    3    2    3");   // the weeks of 2.5
    // F9: the group heads' figures refreshed by the buy.
    Snapshot f9 = snap("f9");
    EXPECT_NE(snap_row(f9, 3).find("DAYPART STATUS"), std::string::npos);
    EXPECT_NE(snap_row(f9, 5).find("AM"), std::string::npos);
    EXPECT_NE(snap_row(f9, 17).find("Schedule cost: 1619000"), std::string::npos);
    EXPECT_EQ(msg("m486"), "The spot is already scheduled -- D to duplicate, R to replace");
    EXPECT_EQ(msg("m513"), "Invalid spot number 99");
    EXPECT_EQ(msg("m520"), "Spot 4 is on another line -- the line is cleared");
    Session saved = read_qv("SCH2");
    ASSERT_TRUE(saved.schedule.has_value());
    const Schedule& sc = *saved.schedule;
    EXPECT_EQ(sc.lines, (std::vector<int16_t>{5, 2, 3, 1, 4}));
    const std::string swp = machine_read(m, "C:\\KVRSPOT\\SCH2.SWP");
    struct Want { int spot, total, week1, week2; };
    for (const Want& w : {Want{5, 39, 3, 3}, Want{2, 33, 3, 2}, Want{3, 32000, 2460, 2480}, Want{1, 52, 4, 4},
                          Want{4, 13, 1, 1}}) {
        SpotRecord rec = spot_of(swp, w.spot);
        EXPECT_EQ(spot_total(rec), w.total) << w.spot;
        EXPECT_EQ(spot_week(rec, 0), w.week1) << w.spot;
        EXPECT_EQ(spot_week(rec, 1), w.week2) << w.spot;
        EXPECT_EQ(rec.b[SPOT_MARK], '<') << w.spot;
    }
    EXPECT_EQ(spot_of(swp, 5).i16(SPOT_STATION), 0);   // the copy of spot 1
    // The buy by hand (Unrounded: 4.3, 6.6, 1.5 -- the real 1.55 lies below -- and no rating).
    const double cost = 39 * 100 + 33 * 300 + 32000 * 50 + 52 * 100;
    const double grp = std::floor(4.3 * 39 + 0.5) + std::floor(6.6 * 33 + 0.5) + 1.5 * 32000 +
                       std::floor(4.3 * 52 + 0.5);
    EXPECT_FLOAT_EQ(sc.cost, float(cost));
    EXPECT_FLOAT_EQ(sc.grp[0], float(grp));
    EXPECT_EQ(sc.total_spots, 39 + 33 + 32000 + 52 + 13);
    StationFigures wbbb = station_figures((*saved.stations)[1]);
    EXPECT_FLOAT_EQ(wbbb.cost, 33 * 300);   // spot 4 never priced counts 0
    EXPECT_EQ(wbbb.spots, 33 + 13);
    EXPECT_NE(snap_text(snap("after"), 2, 40).find("1619000"), std::string::npos);
    int bells = 0;
    for (auto [f, d] : run_tones(k.snaps)) bells += f == 750;
    EXPECT_GE(bells, 2);   // 2500 a week and the count past 32000
}

// The split screen over a list of every spot: Enter adds the highlighted
// spot to the first empty line, F5 goes to the lines and back, Down on the
// last line adds one; a spot already on a line without spots clears it.
TEST_F(Schedules, SplitScreenAddsTheHighlightedSpotsToTheLines) {
    saved_at_schedule("SCH");
    V keys = {"Enter", "Down", "Enter", "Down*2", "Enter", "@snap added", "F5", "Enter*6", "\"2\"", "Enter",
              "Down", "@snap newline", "F5", "Up*3", "Enter", "@snap m520", "Enter",
              "F9", "@snap f9", "Esc", "Esc"};
    std::string script;
    for (const std::string& l : keys) script += l + "\n";
    ASSERT_TRUE(keyrun_make(m.root + "/keyrun", script, &k));
    RunResult r = machine_run(m, "qbsplit", {"SCH", "SPL"}, "C:\\KVRSPOT\\", k.env(), 60);
    ASSERT_FALSE(r.signaled) << run_failed(k.snaps);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.out, "0\nAdding spot 1 to position 4\n");   // Esc: 0, the calling screen goes on
    Snapshot added = snap("added");
    EXPECT_NE(snap_row(added, 1).find("SPLIT SCREEN"), std::string::npos);
    EXPECT_EQ(snap_text(added, 2, 2, 6), "Spot 1");
    EXPECT_EQ(snap_attr(added, 5, 2), 0x70);   // spot 4 highlighted
    EXPECT_EQ(msg("m520"), "Spot 1 is on another line -- the line is cleared");
    Session saved = read_qv("SPL");
    ASSERT_TRUE(saved.schedule.has_value());
    EXPECT_EQ(saved.schedule->lines, (std::vector<int16_t>{1, 2, 4}));
    const std::string swp = machine_read(m, "C:\\KVRSPOT\\SPL.SWP");
    EXPECT_EQ(spot_total(spot_of(swp, 4)), 26);
    EXPECT_EQ(spot_total(spot_of(swp, 1)), 0);
    // F9 ran the buy: spot 4 was never priced.
    EXPECT_EQ(saved.block.change_flags & CHG_BUY, 0);
    EXPECT_EQ(saved.schedule->total_spots, 26);
    EXPECT_FLOAT_EQ(saved.schedule->cost, 0);
}

// A change of the weeks on the header drops the schedule: its spots reset.
TEST_F(Schedules, AHeaderChangeDropsTheScheduleAndResetsItsSpots) {
    saved_at_schedule("SCH");
    V keys = join({cont("SCH"), {"\"1\""}, TO_PER_WEEK, {"\"3\"", "Enter"},
                   // Back to the header through the costs, the trends and the time periods.
                   {"F10", "Down*4", "Enter", "F10", "Down*5", "Enter", "F10", "Down*5", "Enter", "F10", "Down*4",
                    "Enter", "@snap header", "Enter*17", "\"10\"", "Enter", "@snap weeks"},
                   {"F10", "Down", "Enter", "\"HEAD\"", "Enter", "\"m\"", "Esc"}});
    RunResult r = run(keys);
    ASSERT_FALSE(r.signaled) << run_failed(k.snaps);
    EXPECT_EQ(snap_text(snap("header"), 2, 3, 8), "Agency :");
    EXPECT_EQ(snap_text(snap("weeks"), 9, 45, 2), "10");
    Session saved = read_qv("HEAD");
    EXPECT_FALSE(saved.schedule.has_value());
    EXPECT_EQ(saved.head->weeks, 10);
    SpotRecord one = spot_of(machine_read(m, "C:\\KVRSPOT\\HEAD.SWP"), 1);
    EXPECT_EQ(spot_total(one), 0);
    EXPECT_EQ(one.b[SPOT_MARK], 0);
    EXPECT_EQ(spot_week(one, 0), 0);
}

// Menu value 28: the three windows printed, every line, to LPT1.
TEST_F(Schedules, ThePrintoutByteForByte) {
    saved_at_schedule("SCH");
    V keys = join({cont("SCH"), {"\"2\""}, TO_PER_WEEK, {"\"2.5\"", "Enter"}, TO_NEXT_LINE,
                   {"\"4\""}, TO_PER_WEEK, {"\"1\"", "Enter"},
                   {"F10", "Down*3", "Enter", "@snap printed"}, SAVE_AS_SCH2});
    RunResult r = run(keys, {"KVR_LPT1=" + m.root + "/sched.prn"});
    ASSERT_FALSE(r.signaled) << run_failed(k.snaps);
    std::string body =
        "SCHEDULE INPUT  ATLANTA - KVR\r\n"
        "Cost: 9900              GRP: 218\r\n"
        "\r\n"
        "Spot  Start   End     Days    Stat   Dp  Spt/wk Total Cost\r\n"
        " Wk    1    2    3    4    5    6    7    8    9   10   11   12   13   14\r\n"
        "2      5.00pm  6.00pm MTWRF   WBBB 1 PM  2.5    33    300\r\n"
        "       3    2    3    2    3    2    3    2    3    2    3    2    3\r\n"
        "4      8.00am  9.00am MTWRF   WBBB 1 AM  1      13\r\n"
        "       1    1    1    1    1    1    1    1    1    1    1    1    1\r\n"
        "\f";
    std::string out = read_host(m.root + "/sched.prn");
    ASSERT_GE(out.size(), body.size());
    EXPECT_EQ(out.substr(out.size() - body.size()), body);
    EXPECT_LE(out.size() - body.size(), 16u);   // the printer's codes first
}

// Without spots no summary: the screen says 450 and stays; a session left
// at the daypart summary goes back to the schedule after 450 and 470.
TEST_F(Schedules, NoSummaryWithoutSpots) {
    saved_at_schedule("SCH", 11, {1});
    V keys = join({cont("SCH"), {"@snap m450", "Enter", "@snap m470", "Enter", "@snap back",
                                 "F10", "Enter", "@snap again", "Enter", "@snap stays"}, SAVE_AS_SCH2});
    RunResult r = run(keys);
    ASSERT_FALSE(r.signaled) << run_failed(k.snaps);
    EXPECT_EQ(msg("m450"), "The schedule holds no spots");
    EXPECT_EQ(msg("m470"), "Place spots in the schedule first");
    EXPECT_EQ(snap_text(snap("back"), 1, 2, 14), "SCHEDULE INPUT");
    EXPECT_EQ(msg("again"), "The schedule holds no spots");
    EXPECT_EQ(snap_text(snap("stays"), 1, 2, 14), "SCHEDULE INPUT");
    EXPECT_EQ(read_qv("SCH2").status, 10);
}

}  // namespace
