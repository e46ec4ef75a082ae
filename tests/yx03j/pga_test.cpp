// The GRP analysis run from the match menu over ATL89INV with every invoice
// matched and one ordered spot paired: its rows against counts worked out
// here from the match file, the station totals, the printout and its head,
// and the work files gone at the end.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "tests/yx03f/momrun.h"

namespace {

using V = std::vector<std::string>;

class Pga : public MomRun {
protected:
    void SetUp() override {
        MomRun::SetUp();
        std::remove(machine_path(m, post("YX03J")).c_str());   // the real one from bin/
        mark_matched();
        // the first invoice's first aired spot paired with an ordered spot of its period
        ASSERT_EQ(dbopen(WORK_PBM, &fpmtch), 0);
        int32_t n = 0;
        dbsize(fpmtch, &n);
        for (int32_t i = 1; i <= n; ++i) recs.push_back(rec(i));
        const mtchrec* s = nullptr;
        for (const mtchrec& r : recs)
            if (r.rectype == 'S' && !s) s = &r;
        ASSERT_TRUE(s);
        bool a_done = false, e_done = false;
        for (size_t i = 0; i < recs.size(); ++i) {
            mtchrec& r = recs[i];
            if (std::string(r.stncode, 5) != std::string(s->stncode, 5)) continue;
            if (!a_done && r.rectype == 'A' && std::string(r.invdate, 6) == std::string(s->invdate, 6)) {
                std::memcpy(r.m_status, "0001", 4);
                a_done = true;
                update(static_cast<int32_t>(i + 1), r);
            }
            if (!e_done && r.rectype == 'E' && ymd(r.invdate) >= ymd(s->invdate) && ymd(r.invdate) <= ymd(s->invdat2)) {
                std::memcpy(r.m_status, "0001", 4);
                e_done = true;
                update(static_cast<int32_t>(i + 1), r);
            }
        }
        ASSERT_TRUE(a_done && e_done);
        dbclose(fpmtch);
        fpmtch = nullptr;
        // the index follows the changed keys
        std::remove(machine_path(m, post("WORK.PMX")).c_str());
        ASSERT_EQ(dbicreate(WORK_PMX, PMX_EXPR, PMX_KEYLEN, 'C'), 0);
        dbcindex* ix = nullptr;
        ASSERT_EQ(dbiopen(WORK_PMX, &ix), 0);
        for (size_t i = 0; i < recs.size(); ++i) {
            char key[PMX_KEYLEN];
            pmx_key(recs[i], key);
            ASSERT_EQ(dbakey(ix, key, static_cast<int32_t>(i + 1)), 0);
        }
        dbiclose(ix);
    }
    static long ymd(const char* mmddyy) { return std::atol((std::string(mmddyy + 4, 2) + std::string(mmddyy, 4)).c_str()); }
    mtchrec rec(int32_t r) {
        uint8_t b[MTCH_RECLEN], del = 0;
        EXPECT_EQ(dbgetr(fpmtch, r, b, &del), 0);
        mtchrec x;
        get_mtch(b, &x);
        return x;
    }
    void update(int32_t i, const mtchrec& r) {
        uint8_t b[MTCH_RECLEN];
        put_mtch(r, b);
        ASSERT_EQ(dbupdr(fpmtch, i, b), 0);
    }
    std::vector<mtchrec> recs;
};

TEST_F(Pga, RowsByStationAndDaypartWithTheirTotals) {
    RunResult r = run({"Down*3", "Enter", "@snap pga", "Enter", "Right", "Enter", "Esc", "@snap back", "Esc"});
    ASSERT_FALSE(r.signaled) << keys.failed;
    EXPECT_EQ(r.exit_code, 70);
    EXPECT_EQ(elog(), "");
    // ordered spots per station, worked out from the E records in the
    // periods of the invoices
    std::map<std::string, std::pair<int, long>> per_station;   // stncode: spots, cost
    int paired = 0;
    for (const mtchrec& s : recs) {
        if (s.rectype != 'S') continue;
        for (const mtchrec& e : recs) {
            if (e.rectype != 'E' || std::string(e.stncode, 5) != std::string(s.stncode, 5)) continue;
            if (ymd(e.invdate) < ymd(s.invdate) || ymd(e.invdate) > ymd(s.invdat2)) continue;
            auto& p = per_station[std::string(s.stncode, 5)];
            p.first++;
            p.second += std::atol(std::string(e.cost, 6).c_str());
            if (std::string(e.m_status, 4) != "0000") ++paired;
        }
    }
    ASSERT_EQ(paired, 1);
    // the screen: heading, daypart rows, separator, total, separator per station
    const Snapshot s = snap("pga");
    V totals;
    int spots = 0, approved = 0;
    for (int row = 8; row < 21; ++row) {
        const std::string full = snap_row(s, row);
        const std::string t = full.size() > 1 ? full.substr(1) : "";   // the rows start at column 1
        if (t.rfind("  Total:", 0) == 0) {
            totals.push_back(t);
            EXPECT_EQ(std::atoi(t.substr(22, 3).c_str()), spots) << t;
            spots = 0;
        } else if (t.size() > 25 && t[6] == '-') {
            spots += std::atoi(t.substr(22, 3).c_str());
            if (t.size() > 57 && t.substr(54, 3) != "   ") approved += std::atoi(t.substr(54, 3).c_str());   // the bar is 3 bytes
        }
    }
    ASSERT_FALSE(totals.empty());
    // the first station's total: all its ordered spots and their cost
    int all = 0;
    long cost = 0;
    for (const std::string& t : totals) {
        all += std::atoi(t.substr(22, 3).c_str());
        cost += std::atol(t.substr(27, 6).c_str());
    }
    int want = 0;
    long want_cost = 0;
    size_t shown = 0;
    for (const auto& kv : per_station) {
        if (shown++ >= totals.size()) break;   // stations past the first screen
        want += kv.second.first;
        want_cost += kv.second.second;
    }
    EXPECT_EQ(all, want);
    EXPECT_EQ(cost, want_cost);
    EXPECT_EQ(approved, 1);
    EXPECT_EQ(snap_text(s, 2, 27, 19), "11/06/89 - 12/03/89");
    // the printout: the head of kind 'p', then every row with "|" for the bar
    std::ifstream in(m.root + "/lpt1.prn", std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    const V lines = text_lines(ss.str());
    ASSERT_GT(lines.size(), 15u);
    EXPECT_EQ(lines[1].substr(33, 12), "BUY ANALYSIS");
    EXPECT_EQ(lines[4].size(), 81u);   // the brand cut at column 80, then CR
    EXPECT_EQ(lines[14].substr(50, 1), "|");
    int printed_totals = 0;
    for (size_t i = 14; i < lines.size(); ++i)
        if (lines[i].rfind("  Total:", 0) == 0) ++printed_totals;
    EXPECT_EQ(printed_totals, static_cast<int>(per_station.size()));
    EXPECT_NE(snap_row(snap("back"), 5).find("I N V O I C E"), std::string::npos);
    EXPECT_FALSE(machine_exists(m, post("PGAWORK.PBM")));
    EXPECT_FALSE(machine_exists(m, post("PGAWORK.PMX")));
}

// Every ordered spot rated 2.5: a row's GRP drops the fraction at every
// spot added (2 after one spot, 4 after two ...), its CPP is cost / GRP.
TEST_F(Pga, TheGrpDropsItsFractionAtEverySpot) {
    ASSERT_EQ(dbopen(WORK_PBM, &fpmtch), 0);
    for (size_t i = 0; i < recs.size(); ++i) {
        if (recs[i].rectype != 'E') continue;
        for (mtch_demo& d : recs[i].mdata) d.rating = 2.5f;
        update(static_cast<int32_t>(i + 1), recs[i]);
    }
    dbclose(fpmtch);
    fpmtch = nullptr;
    RunResult r = run({"Down*3", "Enter", "@snap pga", "Esc", "Esc"});
    ASSERT_FALSE(r.signaled) << keys.failed;
    EXPECT_EQ(r.exit_code, 70);
    int rows = 0;
    const Snapshot s = snap("pga");
    for (int row = 8; row < 21; ++row) {
        const std::string full = snap_row(s, row);
        const std::string t = full.size() > 1 ? full.substr(1) : "";
        if (t.size() < 50 || t[6] != '-') continue;
        ++rows;
        const int spots = std::atoi(t.substr(22, 3).c_str());
        const long cost = std::atol(t.substr(27, 6).c_str());
        char grp[16], cpp[16];
        std::snprintf(grp, sizeof grp, "%4d", spots * 2);
        EXPECT_EQ(t.substr(35, 4), grp) << t;
        std::snprintf(cpp, sizeof cpp, "%8.2f", static_cast<double>(cost) / (spots * 2));
        EXPECT_EQ(t.substr(41, 8), cpp) << t;
    }
    EXPECT_GT(rows, 2);
}

}  // namespace
