// quilbex run whole along the television buy: the header, a daypart line,
// the trends, costs, the ranking, spots placed from both split screens,
// the schedule, both summaries and the final save; each run saved, and the
// save reopened and saved again to the same bytes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "formats/buyfile.h"
#include "tvbuy/quilbex/buycalc.h"
#include "tvbuy/quilbex/options.h"
#include "tvbuy/quilbex/qbrun.h"
#include "tvbuy/quilbex/spotsched.h"

namespace {

// A rating as the buy counts it under Unrounded: to the tenth.
double tenths(float rating) { return rating < 0 ? 0 : std::floor(double(rating) * 10 + 0.5) / 10; }
int32_t grp_of(float rating, int spots) { return int32_t(std::floor(tenths(rating) * spots + 0.5)); }

// The figures of a screen row after its label, as numbers.
std::vector<double> figures(const std::string& row, const std::string& label) {
    std::vector<double> out;
    const size_t at = row.find(label);
    if (at == std::string::npos) return out;
    std::istringstream in(row.substr(at + label.size()));
    for (double v; in >> v;) out.push_back(v);
    return out;
}

std::string row_with(const Snapshot& s, const std::string& label) {
    for (int r = 0; r < 25; r++)
        if (snap_row(s, r).find(label) != std::string::npos) return snap_row(s, r);
    return "";
}

V join(std::initializer_list<V> parts) {
    V out;
    for (const V& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

class BuyChain : public QbSession {
protected:
    // The header saved and continued, a line of 5p-7p on two stations
    // typed, on to the trends, the masks chosen.
    V to_trends() {
        Header h = atlanta_header(true);
        h.demos = {"W25-54", "A18+", ""};
        h.universes = {1000000, 2000000, -1};
        saved_header("ATL", h, 0, false);
        return join({cont(),
                     {"F10", "Enter", "\"5p\"", "Enter", "\"7p\"", "Enter", "\"EF\"", "Enter*7", "Space"},
                     {"Enter", "Down", "Enter", "Down", "Esc", "F10", "Enter"},
                     {"F10", "Enter", "Enter", "\"4\"", "Enter", "Enter", "Backspace", "\"12\"", "Enter", "F10",
                      "Enter", "Up", "Up", "\"123\"", "Enter"}});
    }
    void options(int16_t opt_new) {
        Options o;
        o.opt_new = opt_new;
        std::vector<uint8_t> b = opt_encode(o);
        ASSERT_TRUE(machine_write(m, "C:\\KVRSPOT\\QUILBEX.OPT", std::string(b.begin(), b.end())));
    }
    SpotRecord spot(const std::string& name, int n) {
        std::string b = machine_read(m, "C:\\KVRSPOT\\" + name + ".SWP");
        SpotRecord r;
        EXPECT_GE(b.size(), size_t(n) * SPOT_LEN);
        if (b.size() >= size_t(n) * SPOT_LEN)
            std::copy(b.begin() + long(n - 1) * SPOT_LEN, b.begin() + long(n) * SPOT_LEN, r.b.begin());
        return r;
    }
    // The whole buy typed (see the run below), saved as CH at the buy summary.
    V chain_keys() {
        return join({to_trends(),
                           // costs by daypart: spot 1 at 1000, spot 2 at a cost per point of 800
                           {"F10", "\"C\"", "Enter", "Down", "\"1000\"", "Enter", "Down", "\"800\"", "Enter"},
                           // the split screen under the costs: spot 1, 3 a week
                           {"F10", "\"L\"", "Home", "Down", "@snap costsplit", "Enter", "F5", "Enter*6", "\"3\"", "Enter",
                            "Esc"},
                           // the ranking: two spots of the line, by rating
                           {"F10", "\"R\"", "\"2\"", "Enter", "F10", "\"S\"", "Enter", "\"R\"", "Down"},
                           // the split screen under the ranking: the second ranked, 2.5 a week
                           {"F10", "\"L\"", "Down", "@snap ranksplit", "Enter", "F5", "Enter*6", "\"2.5\"", "Enter", "Esc"},
                           {"F10", "\"S\"", "@snap sched", "F10", "\"D\"", "@snap dpsum", "F10", "\"B\"", "@snap bsum",
                            "F10", "\"F\"", "F10", "\"S\"", "\"CH\"", "Enter", "\"m\"", "Esc"}});
    }
    V save_v(const std::string& name) { return {"F10", "\"V\"", "\"" + name + "\"", "Enter", "\"m\""}; }
};

// Along the whole buy: spot 1 priced and placed from the costs' split
// screen (3 a week), spot 2 priced by its cost per point and placed from the
// ranking's split screen (2.5 a week); the summaries and the export show
// the buy the test computes from the spot records.
TEST_F(BuyChain, FromTheHeaderOverBothSplitScreensToTheFinalSave) {
    options(0);   // the buy file too
    V keys = chain_keys();
    RunResult r = run(keys);
    ASSERT_FALSE(r.signaled) << run_failed(k.snaps);
    EXPECT_EQ(r.exit_code, 0);

    // The upper lists: the costs' rows and the ranking's, the current one highlighted.
    Snapshot cs = snap("costsplit"), rs = snap("ranksplit");
    EXPECT_NE(snap_row(cs, 1).find("SPLIT SCREEN"), std::string::npos);
    EXPECT_NE(snap_row(cs, 3).find("WAAA A"), std::string::npos);
    EXPECT_NE(snap_row(cs, 4).find("WBBB C"), std::string::npos);
    EXPECT_NE(snap_attr(cs, 3, 10), snap_attr(cs, 4, 10));
    EXPECT_EQ(snap_text(rs, 3, 1, 5), "   1 ");
    EXPECT_EQ(snap_text(rs, 4, 1, 5), "   2 ");
    EXPECT_NE(snap_attr(rs, 4, 10), snap_attr(rs, 3, 10));

    Session s = read_qv("CH");
    ASSERT_TRUE(s.schedule.has_value());
    EXPECT_EQ(s.schedule->lines, (std::vector<int16_t>{1, 2}));
    const SpotRecord s1 = spot("CH", 1), s2 = spot("CH", 2);
    EXPECT_FLOAT_EQ(spot_cost(s1), 1000);
    EXPECT_NEAR(spot_cost(s2), 800 * spot_rating(s2, 0), 0.01);
    EXPECT_GT(spot_rating(s1, 0), spot_rating(s2, 0));   // ranked first
    EXPECT_EQ(spot_total(s1), 39);
    EXPECT_EQ(spot_total(s2), 33);
    for (int w = 0; w < 13; w++) {
        EXPECT_EQ(spot_week(s1, w), 3) << w;
        EXPECT_EQ(spot_week(s2, w), w % 2 ? 2 : 3) << w;
    }
    // The buy by the test's own rounding.
    const double cost = 39.0 * spot_cost(s1) + 33.0 * double(spot_cost(s2));
    const int32_t grp1 = grp_of(spot_rating(s1, 0), 39) + grp_of(spot_rating(s2, 0), 33);
    EXPECT_NEAR(s.schedule->cost, cost, 0.5);
    EXPECT_FLOAT_EQ(s.schedule->grp[0], float(grp1));
    EXPECT_EQ(s.schedule->total_spots, 72);
    EXPECT_EQ(s.block.change_flags & CHG_BUY, 0);

    // The daypart summary: its total against the buy.
    const std::vector<double> total = figures(row_with(snap("dpsum"), "Total "), "Total");
    ASSERT_GE(total.size(), 4u);
    EXPECT_EQ(total[0], std::floor(cost + 0.5));
    EXPECT_DOUBLE_EQ(total[2], grp1);
    // The flowchart: spots and GRP of demographics 1 and 2 week by week.
    Snapshot bs = snap("bsum");
    const std::vector<double> spots = figures(row_with(bs, "Spots  "), "Spots"),
                              g1 = figures(row_with(bs, "W25-54"), "W25-54"), g2 = figures(row_with(bs, "A18+"), "A18+");
    ASSERT_EQ(spots.size(), 13u);
    ASSERT_EQ(g1.size(), 13u);
    ASSERT_EQ(g2.size(), 13u);
    for (int w = 0; w < 13; w++) {
        EXPECT_EQ(spots[size_t(w)], spot_week(s1, w) + spot_week(s2, w)) << w;
        EXPECT_EQ(g1[size_t(w)], grp_of(spot_rating(s1, 0), spot_week(s1, w)) + grp_of(spot_rating(s2, 0), spot_week(s2, w)));
        EXPECT_EQ(g2[size_t(w)], grp_of(spot_rating(s1, 1), spot_week(s1, w)) + grp_of(spot_rating(s2, 1), spot_week(s2, w)));
    }

    // The final save: ATL.buy with the first code and both lines, ATL.pb without lines.
    BuyFile buy, pb;
    const std::string b = machine_read(m, "C:\\KVRSPOT\\ATL.BUY"), p = machine_read(m, "C:\\KVRSPOT\\ATL.PB");
    ASSERT_EQ(buy_decode(std::vector<uint8_t>(b.begin(), b.end()), &buy), BUY_OK);
    ASSERT_EQ(pb_decode(std::vector<uint8_t>(p.begin(), p.end()), &pb), BUY_OK);
    EXPECT_EQ(buy.buy_code, 1u);
    EXPECT_EQ(buy.revision, 1u);
    ASSERT_EQ(buy.lines.size(), 2u);
    EXPECT_EQ(buy.lines[0].spot_rec, 1);
    EXPECT_EQ(buy.lines[1].spot_rec, 2);
    EXPECT_EQ(buy.lines[0].spots, 39);
    EXPECT_EQ(buy.lines[1].spots, 33);
    EXPECT_FLOAT_EQ(buy.lines[0].line_cost, 39000);
    EXPECT_NEAR(buy.lines[1].line_cost, 33.0 * spot_cost(s2), 0.5);
    EXPECT_EQ(buy.stations.size(), pb.stations.size());
    EXPECT_TRUE(pb.lines.empty());
    // The export holds the buy file less code, revision, universe of "HH", goals and lines.
    BuyFile less = buy;
    less.buy_code = less.revision = 0;
    less.hdr.hh_universe = 0;
    less.lines.clear();
    for (BuyDaypart& d : less.dayparts) d.cost_goal = d.grp_goal = d.cpp_goal = d.cpm_goal = 0;
    EXPECT_EQ(buy_encode(pb), buy_encode(less));
    const std::string opt = machine_read(m, "C:\\KVRSPOT\\QUILBEX.OPT");
    ASSERT_GE(opt.size(), size_t(OPT_LEN));
    EXPECT_EQ(opt_decode(reinterpret_cast<const uint8_t*>(opt.data())).buycode, 2u);   // the code taken

    same_after_reopen("CH", {"F10", "\"S\"", "\"AGAIN\"", "Enter", "\"m\""});
}

struct SaveCase {
    const char* what;
    int16_t old_file, new_file;
    uint32_t code;       // the options' next code
    const char* answer;  // to the question of a new revision, "" none asked
    bool read_only;      // CH.buy there before, read-only
    const char* message; // "" none
    bool pb;
    uint32_t buy_code, revision;   // 0: no buy file written
    uint32_t next;                 // the options' next code after
};

// The final save's cases over the buy saved above (buy code 1, revision 1),
// continued at the buy summary; each saved again and reopened.
TEST_F(BuyChain, FinalSaveCasesOverTheSavedBuy) {
    options(0);
    RunResult r = run(chain_keys());
    ASSERT_FALSE(r.signaled) << run_failed(k.snaps);
    const SaveCase cases[] = {
        {"defaults", 0, 1, 7, "", false, "", true, 0, 0, 7},
        {"neither", 1, 1, 7, "", false, "Neither the buy file nor the post-buy export is written (options)", false, 0, 0, 7},
        {"new code after the last", 0, 0, 999999, "n", false, "", true, 999999, 1, 1},
        {"new revision", 0, 0, 7, "y", false, "", true, 1, 2, 7},
        {"read-only buy file", 0, 0, 7, "y", true, "Can't create CH.buy", true, 0, 0, 7},
    };
    namespace fs = std::filesystem;
    for (const SaveCase& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* f : {"CH.PB", "CH.BUY"}) {
            const fs::path at = machine_path(m, std::string("C:\\KVRSPOT\\") + f);
            if (fs::exists(at)) {
                fs::permissions(at, fs::perms::owner_write, fs::perm_options::add);
                fs::remove(at);
            }
        }
        Options o;
        o.opt_old = c.old_file;
        o.opt_new = c.new_file;
        o.buycode = c.code;
        const std::vector<uint8_t> ob = opt_encode(o);
        ASSERT_TRUE(machine_write(m, "C:\\KVRSPOT\\QUILBEX.OPT", std::string(ob.begin(), ob.end())));
        if (c.read_only) {
            ASSERT_TRUE(machine_write(m, "C:\\KVRSPOT\\CH.BUY", "old"));
            fs::permissions(machine_path(m, "C:\\KVRSPOT\\CH.BUY"), fs::perms::owner_write, fs::perm_options::remove);
        }
        V keys = join({cont("CH"), {"F10", "\"F\""}});
        if (*c.answer) keys.push_back(std::string("\"") + c.answer + "\"");
        keys.push_back("@snap done");
        if (*c.message) keys.push_back("Enter");
        keys.insert(keys.end(), {"F10", "\"S\"", "\"X\"", "Enter", "\"m\"", "Esc"});
        r = run(keys);
        ASSERT_FALSE(r.signaled) << run_failed(k.snaps);
        if (*c.message) {
            EXPECT_EQ(msg("done"), c.message);
        }
        EXPECT_EQ(there("C:\\KVRSPOT\\CH.PB"), c.pb);
        if (c.buy_code) {
            const std::string b = machine_read(m, "C:\\KVRSPOT\\CH.BUY");
            BuyFile buy;
            ASSERT_EQ(buy_decode(std::vector<uint8_t>(b.begin(), b.end()), &buy), BUY_OK);
            EXPECT_EQ(buy.buy_code, c.buy_code);
            EXPECT_EQ(buy.revision, c.revision);
            EXPECT_EQ(buy.lines.size(), 2u);
            Session x = read_qv("X");
            EXPECT_EQ(uint32_t(x.block.buy_code), c.buy_code);
        } else if (c.read_only) {
            EXPECT_EQ(machine_read(m, "C:\\KVRSPOT\\CH.BUY"), "old");
        } else {
            EXPECT_FALSE(there("C:\\KVRSPOT\\CH.BUY"));
        }
        const std::string opt = machine_read(m, "C:\\KVRSPOT\\QUILBEX.OPT");
        ASSERT_GE(opt.size(), size_t(OPT_LEN));
        EXPECT_EQ(opt_decode(reinterpret_cast<const uint8_t*>(opt.data())).buycode, c.next);
        same_after_reopen("X", {"F10", "\"S\"", "\"AGAIN\"", "Enter", "\"m\""});
    }
}

// A final save on a disk that fills after the session is opened: 485, the
// first menu, the files of the earlier final save as they were and no
// work file left.
TEST_F(BuyChain, AFinalSaveOnAFullDiskLeavesTheEarlierOne) {
    options(0);
    RunResult r = run(chain_keys());
    ASSERT_FALSE(r.signaled) << run_failed(k.snaps);
    // A first final save of CH (a new revision of the chain's buy), saved as X.
    r = run(join({cont("CH"), {"F10", "\"F\"", "\"y\"", "F10", "\"S\"", "\"X\"", "Enter", "\"m\"", "Esc"}}));
    ASSERT_FALSE(r.signaled) << run_failed(k.snaps);
    const std::string pb = machine_read(m, "C:\\KVRSPOT\\CH.PB"), buy = machine_read(m, "C:\\KVRSPOT\\CH.BUY"),
                      opt = machine_read(m, "C:\\KVRSPOT\\QUILBEX.OPT");
    ASSERT_FALSE(pb.empty());
    ASSERT_FALSE(buy.empty());
    r = run(join({cont("CH"), {"@diskfull C:", "F10", "\"F\"", "@snap full", "Enter", "@snap menu", "Esc"}}));
    ASSERT_FALSE(r.signaled) << run_failed(k.snaps);
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(msg("full"), "A disk write failed -- the session since its last save is lost");
    EXPECT_NE(snap_row(snap("menu"), 3).find("KVR QUILBEXER"), std::string::npos);   // the first menu
    EXPECT_EQ(machine_read(m, "C:\\KVRSPOT\\CH.PB"), pb);
    EXPECT_EQ(machine_read(m, "C:\\KVRSPOT\\CH.BUY"), buy);
    EXPECT_EQ(machine_read(m, "C:\\KVRSPOT\\QUILBEX.OPT"), opt);
    for (const char* f : {"CH.P$", "CH.BU$", "QUILBEX.$$$"}) EXPECT_FALSE(there(std::string("C:\\KVRSPOT\\") + f)) << f;
}

// The station schedule of the typed buy: the week headings asked, a film
// and a comment typed, saved; then a station's only line deleted, gone from
// the buy summary and the saved schedule.
TEST_F(BuyChain, TheStationScheduleOfTheTypedBuy) {
    auto shows = [](const Snapshot& sn, const std::string& what) {
        for (const std::string& row : sn.rows)
            if (row.find(what) != std::string::npos) return true;
        return false;
    };
    options(0);
    RunResult r = run(chain_keys());
    ASSERT_FALSE(r.signaled) << run_failed(k.snaps);
    V heads;
    for (int w = 1; w <= 7; w++) heads.insert(heads.end(), {"\"W" + std::to_string(w) + "\"", "Enter", "\"x\"", "Enter"});
    r = run(join({cont("CH"), {"F10", "\"T\"", "\"waaa\"", "Enter", "@snap asked"}, heads,
                  {"@snap page", "Tab*12", "@snap film", "\"F7654321\"", "Enter", "\"WITH THE NEWS\"", "Enter",
                   "@snap texts", "Esc", "F10", "\"S\"", "\"ST\"", "Enter", "\"m\"", "Esc"}}));
    ASSERT_FALSE(r.signaled) << run_failed(k.snaps);
    EXPECT_EQ(snap_text(snap("page"), 3, 50, 2), "W1");
    EXPECT_EQ(snap_text(snap("page"), 4, 50, 1), "x");
    // The film from byte 578, the comment after it, each ending at a zero byte.
    SpotRecord one = spot("ST", 1);
    auto text_at = [&](size_t at) {
        const char* p = reinterpret_cast<const char*>(one.b.data() + at);
        return std::string(p, strnlen(p, 647 - at + 1));
    };
    EXPECT_EQ(text_at(578), "F7654321");
    EXPECT_EQ(text_at(587), "WITH THE NEWS");
    EXPECT_EQ(spot_total(one), 39);
    // WBBB's only line deleted: back to the choice; the buy summary then
    // holds WAAA alone. (The second week page was never shown, so the
    // headings are asked again.)
    r = run(join({cont("ST"), {"@snap bsum", "F10", "\"T\"", "\"wbbb\"", "Enter"}, heads,
                  {"@snap wb", "Del", "Esc", "@snap bsum2", "F10", "\"S\"", "\"DEL\"", "Enter", "\"m\"", "Esc"}}));
    ASSERT_FALSE(r.signaled) << run_failed(k.snaps);
    EXPECT_TRUE(shows(snap("bsum"), "WBBB"));
    Session s = read_qv("DEL");
    ASSERT_TRUE(s.schedule.has_value());
    EXPECT_EQ(s.schedule->lines, (std::vector<int16_t>{1}));
    EXPECT_EQ(s.schedule->total_spots, 39);
    EXPECT_FALSE(shows(snap("bsum2"), "WBBB"));
    EXPECT_TRUE(shows(snap("bsum2"), "WAAA"));
}

}  // namespace
