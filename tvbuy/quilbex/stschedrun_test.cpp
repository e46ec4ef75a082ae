// quilbex run whole on the station schedule: a buy of market 105 built by
// the program's own routines and saved at the station schedule, continued
// by key script. The lines typed, new lines, the week headings, the limit of
// 32000 spots, the four printed orders (the bytes worked out here from the
// saved buy and the order's columns), each run saved and reopened.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tvbuy/quilbex/display.h"
#include "tvbuy/kit/kitmsg.h"
#include "tvbuy/quilbex/qbrun.h"
#include "tvbuy/quilbex/qbtestpc.h"
#include "tvbuy/quilbex/stlines.h"
#include "tvbuy/quilbex/testprog/stschedbuy.h"

namespace {

V join(std::initializer_list<V> parts) {
    V out;
    for (const V& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// The week headings typed: "W1".. over "a"..
V headings(int from, int to) {
    V keys;
    for (int w = from; w <= to; w++)
        keys.insert(keys.end(), {"\"W" + std::to_string(w) + "\"", "Enter", "\"" + std::string(1, char('a' + w - 1)) + "\"", "Enter"});
    return keys;
}

std::string right(const std::string& s, size_t n) { return s.size() >= n ? s : std::string(n - s.size(), ' ') + s; }
std::string left(const std::string& s, size_t n) { return (s + std::string(n, ' ')).substr(0, n); }
std::string trimmed(std::string s) { return s.erase(s.find_last_not_of(' ') + 1); }
std::string num(double v, int decimals) {
    char b[32];
    std::snprintf(b, sizeof b, "%.*f", decimals, v);
    return b;
}
// A weekly count in its 4 columns: blank for none, stars when too wide.
std::string count4(long v) { return v == 0 ? "    " : v > 9999 ? "****" : right(std::to_string(v), 4); }

// The station's order in one variant, from the spot records of its lines
// (in start order) and the header's week headings.
std::string order_text(const Session& s, const std::vector<SpotRecord>& lines, bool rat, bool cost, int demo) {
    const int weeks = s.head->weeks;
    std::vector<std::string> rows = {std::string(35, ' ') + "S T A T I O N   O R D E R", "",
                                     " Market : " + left(s.market_name, 34) + "Station : WAAA", ""};
    rows.push_back(rat ? " Ratings : " + s.head->demos[size_t(demo)] : "");
    // The columns after the end time: rating 6, unit cost 9, total cost 10,
    // then the weeks 4 each, a heading two in from its count's column.
    std::string h1 = " Days    Start   End    ", h2(24, ' ');
    if (rat) h1 += "   Rat", h2 += "      ";
    if (cost) h1 += "     Unit     Total", h2 += "     Cost      Cost";
    h1 += " ", h2 += " ";
    const size_t week_at = h1.size();
    for (int w = 0; w < weeks; w++) {
        h1 += " " + left(s.head->week1[size_t(w)], 3);
        h2 += " " + left(s.head->week2[size_t(w)], 3);
    }
    rows.push_back(trimmed(h1));
    rows.push_back(trimmed(h2));
    double total = 0;
    std::vector<long> by_week(size_t(weeks), 0);
    for (const SpotRecord& r : lines) {
        std::string row = " " + left(show_days(r.i16(SPOT_DAYS)), 8) + right(show_time(r.i16(SPOT_START)), 7) + " " +
                          right(show_time(r.i16(SPOT_END)), 7);
        if (rat) row += right(num(spot_f32(r, SPOT_RATING + 4 * demo), 1), 6);
        if (cost) row += right(num(spot_f32(r, SPOT_COST), 0), 9) + right(num(st_line_cost(r), 0), 10);
        row += " ";
        for (int w = 0; w < weeks; w++) {
            row += count4(r.i16(SPOT_WEEKS + 2 * w));
            by_week[size_t(w)] += r.i16(SPOT_WEEKS + 2 * w);
        }
        total += st_line_cost(r);
        rows.push_back(trimmed(row));
    }
    rows.push_back(std::string(week_at + 4 * 14, '-'));
    std::string foot = left(" Totals", week_at - 1 - (cost ? 10 : 0));
    if (cost) foot += right(num(total, 0), 10);
    foot += " ";
    for (long v : by_week) foot += count4(v);
    rows.push_back(trimmed(foot));
    std::string t;
    for (const std::string& l : rows) t += l + "\r\n";
    return t + "\f";
}

class StationScheduleRun : public QbSession {
protected:
    WmbDirectory prog;
    void SetUp() override {
        sample_pc_enter(m, &prog);
        wk_message_off();
    }
    void TearDown() override { wk_clear_directories(); }
    // The buy saved as ST at the station schedule.
    void buy(int weeks) {
        Session s;
        ASSERT_TRUE(session_new(&s));
        ASSERT_TRUE(stsched_buy(&s, weeks));
        s.status = 15;
        ASSERT_TRUE(session_save(&s, "ST"));
        session_close(&s);
    }
    SpotRecord saved_spot(const std::string& name, int n) {
        const std::string b = machine_read(m, "C:\\KVRSPOT\\" + name + ".SWP");
        SpotRecord r;
        EXPECT_GE(b.size(), size_t(n) * SPOT_LEN);
        if (b.size() >= size_t(n) * SPOT_LEN)
            std::copy(b.begin() + long(n - 1) * SPOT_LEN, b.begin() + long(n) * SPOT_LEN, r.b.begin());
        return r;
    }
    // Reopened at the buy summary, `keys` typed, saved again there: the
    // same bytes.
    void reopened_same(const std::string& name, const V& keys) {
        RunResult r = run(join({cont(name), keys, {"F10", "\"S\"", "\"AGAIN\"", "Enter", "\"m\"", "Esc"}}));
        ASSERT_FALSE(r.signaled) << run_failed(k.snaps);
        EXPECT_EQ(machine_read(m, "C:\\KVRSPOT\\AGAIN.QV"), machine_read(m, "C:\\KVRSPOT\\" + name + ".QV"));
        EXPECT_EQ(machine_read(m, "C:\\KVRSPOT\\AGAIN.SWP"), machine_read(m, "C:\\KVRSPOT\\" + name + ".SWP"));
    }
    RunResult go(const V& keys) {
        return run(join({cont("ST"), keys}), {"KVR_LPT1=" + machine_path(m, "C:\\LPT1.OUT")});
    }
    bool belled() {
        for (auto t : run_tones(k.snaps))
            if (t.first == 750) return true;
        return false;
    }
    // Back at the buy summary, saved as X there, out of the first menu.
    V save_x() { return {"Esc", "F10", "\"S\"", "\"X\"", "Enter", "\"m\"", "Esc"}; }
};

struct RunCase {
    const char* what;
    int weeks;
    V keys;   // after the station's name
};

// The cases share their set-up: the buy saved, continued, WAAA chosen, the
// keys typed, the session saved as X, then reopened and saved again.
TEST_F(StationScheduleRun, CasesOverTheSavedBuy) {
    const RunCase cases[] = {
        {"six weeks, 1000 over 4 spots", 6,
         join({{"@snap asked"}, headings(1, 6),
               {"@snap page", "Down", "Tab*2", "\"1000\"", "Enter", "@snap cost", "Tab*5", "Right", "@snap edge"}})},
        {"521 then a new line", 6,
         join({headings(1, 6), {"Ins", "\"XX\"", "F10", "@snap m521", "Enter", "\"ef\"", "Tab", "\"9p\"", "Tab",
                                "\"9:30p\"", "Tab", "\"MTWRF\"", "F10", "@snap added"}})},
        {"headings once and again after 101", 6,
         join({headings(1, 6), {"F10", "\"S\"", "\"wbbb\"", "Enter", "@snap nohead", "F10", "\"W\"", "@snap again",
                                "\"X1\"", "Enter", "Enter*10", "\"Z6\"", "Enter"}})},
        {"thirteen weeks: page 1's headings once, page 2's when first shown", 13,
         join({headings(1, 7), {"Esc", "F10", "\"T\"", "\"waaa\"", "Enter", "@snap back", "Tab*9", "Right", "@snap head2"},
               headings(8, 13), {"@snap page2"}})},
        {"a weekly count past 32000", 6, join({headings(1, 6), {"Down*2", "Tab*4", "\"6\"", "Enter"}})},
        {"a weekly count to 32000", 6, join({headings(1, 6), {"Down*2", "Tab*4", "\"5\"", "Enter"}})},
        {"total spots past 32000", 6, join({headings(1, 6), {"Down*2", "Tab*13", "\"32001\"", "Enter"}})},
    };
    for (const RunCase& c : cases) {
        SCOPED_TRACE(c.what);
        buy(c.weeks);
        const std::string what = c.what;
        RunResult r = go(join({{"\"waaa\"", "Enter"}, c.keys, save_x()}));
        ASSERT_FALSE(r.signaled) << run_failed(k.snaps);
        EXPECT_EQ(r.exit_code, 0);
        const Session x = read_qv("X");
        ASSERT_TRUE(x.schedule.has_value());
        const SpotRecord s4 = saved_spot("X", 4), s7 = saved_spot("X", 7);
        if (what.rfind("six", 0) == 0) {
            EXPECT_EQ(snap("asked").attrs[3][50], 0x70);   // the first heading is current
            Snapshot page = snap("page");
            for (int w = 1; w <= 6; w++) EXPECT_EQ(snap_text(page, 3, 46 + 4 * w, 3), "W" + std::to_string(w) + " ");
            EXPECT_EQ(snap_text(page, 3, 74, 4), "    ");                  // no seventh week
            EXPECT_EQ(snap_text(snap("edge"), 3, 1, 10), snap_text(page, 3, 1, 10));   // no second page
            EXPECT_TRUE(belled());                                         // Right at week 6
            EXPECT_EQ(snap_text(snap("cost"), 8, 32, 17), "250      1000    ");
            EXPECT_FLOAT_EQ(spot_f32(s4, SPOT_COST), 250);
            EXPECT_FLOAT_EQ(spot_f32(s4, SPOT_LINE_COST), 1000);
            EXPECT_EQ(s4.i16(SPOT_TOTAL), 4);
            EXPECT_EQ(x.head->week1[5], "W6");
            EXPECT_EQ(x.head->week2[5], "f");
        } else if (what.rfind("521", 0) == 0) {
            EXPECT_EQ(msg("m521"), "No daypart group XX");
            EXPECT_EQ(snap_text(snap("added"), 10, 2, 23), "MTWRF    9.00pm  9.30pm");
            EXPECT_EQ(x.schedule->lines, (std::vector<int16_t>{7, 1, 5, 2, 4, 10}));
            EXPECT_EQ((*x.stations)[0].sorted, (std::vector<uint16_t>{1, 4, 10, 7}));
            const SpotRecord s10 = saved_spot("X", 10);
            EXPECT_EQ(show_time(s10.i16(SPOT_START)), " 9.00pm");
            EXPECT_EQ(s10.i16(SPOT_DAYS), 31);
        } else if (what.rfind("headings", 0) == 0) {
            Snapshot no = snap("nohead");
            EXPECT_EQ(snap_text(no, 2, 71, 4), "WBBB");
            EXPECT_EQ(no.attrs[6][26], 0x70);   // straight to the lines
            EXPECT_EQ(snap_text(no, 3, 50, 2), "W1");
            EXPECT_EQ(snap("again").attrs[3][50], 0x70);
            EXPECT_EQ(x.head->week1[0], "X1");
            EXPECT_EQ(x.head->week2[5], "Z6");
            EXPECT_EQ(x.head->week1[1], "W2");
        } else if (what.rfind("thirteen", 0) == 0) {
            EXPECT_EQ(snap("back").attrs[6][26], 0x70);   // on the lines, not the headings
            EXPECT_EQ(snap_text(snap("back"), 3, 50, 2), "W1");
            EXPECT_EQ(snap("head2").attrs[3][50], 0x70);   // week 8's heading current
            EXPECT_EQ(snap_text(snap("page2"), 3, 50, 11), "W8  W9  W10");
            EXPECT_EQ(x.head->week1[12], "W13");
            EXPECT_EQ(x.head->week2[7], "h");
        } else {
            const bool refused = what.find("past") != std::string::npos;
            EXPECT_EQ(belled(), refused);
            const bool weekly = what.find("weekly") != std::string::npos;
            EXPECT_EQ(s7.i16(SPOT_TOTAL), refused ? 31995 : 32000);
            EXPECT_EQ(s7.i16(SPOT_WEEKS), 31995);
            EXPECT_EQ(s7.i16(SPOT_WEEKS + 2), refused || !weekly ? 0 : 5);
        }
        EXPECT_EQ(x.block.change_flags & CHG_HEADINGS, CHG_HEADINGS);
        // Reopened, on to the station schedule (headings not asked), saved again.
        reopened_same("X", {"F10", "\"T\"", "\"waaa\"", "Enter", "@snap reopened", "Esc"});
        EXPECT_EQ(snap("reopened").attrs[6][26], 0x70);
    }
}

// The four orders printed from quilbex: all demographics with ratings and
// costs, costs only, ratings only, neither; the bytes from the saved buy.
TEST_F(StationScheduleRun, TheFourOrdersPrintedByteForByte) {
    buy(6);
    RunResult r = go(join({{"\"waaa\"", "Enter"}, headings(1, 6),
                           {"F10", "\"P\"", "Enter", "Enter", "End", "Enter",   // all demographics
                            "F10", "\"P\"", "Down", "Enter", "Enter",           // costs, no ratings
                            "F10", "\"P\"", "Enter", "Down", "Enter", "Enter",  // ratings, no costs
                            "F10", "\"P\"", "Down", "Enter", "Down", "Enter",   // neither
                            "F10", "\"P\"", "Esc", "F10", "\"P\"", "Enter", "Esc"},   // given up
                           save_x()}));
    ASSERT_FALSE(r.signaled) << run_failed(k.snaps);
    const Session x = read_qv("X");
    std::vector<SpotRecord> lines;
    for (uint16_t n : (*x.stations)[0].sorted) lines.push_back(saved_spot("X", n));
    ASSERT_EQ(lines.size(), 3u);
    const std::string codes = "\x0f\x1b" "0";   // the sample client.ctl's printer codes
    const std::string want = codes + order_text(x, lines, true, true, 0) + order_text(x, lines, true, true, 1) + codes +
                             order_text(x, lines, false, true, 0) + codes + order_text(x, lines, true, false, 0) + codes +
                             order_text(x, lines, false, false, 0);
    EXPECT_EQ(machine_read(m, "C:\\LPT1.OUT"), want);
}

}  // namespace
