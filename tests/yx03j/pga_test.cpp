// The GRP analysis run from the match menu over ATL89INV with every invoice
// matched and one ordered spot paired: its rows against counts worked out
// here from the match file, the station totals, the printout and its head,
// and the work files gone at the end.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "common/lists/dates.h"
#include "tests/support/dbcrecs.h"
#include "tests/yx03f/momrun.h"

namespace {

using V = std::vector<std::string>;

// A figure in its columns: '*'s when it is wider.
std::string fit(const std::string& t, size_t width) { return t.size() > width ? std::string(width, '*') : t; }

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
        reindex();
    }
    // the index follows the changed keys
    void reindex() {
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
    // The printout worked out from the records, the schedule's header and its
    // station list: the rows in the order of their first ordered spot, walked
    // invoice by invoice in the order of the invoice list and by match key
    // within an invoice; each ordered spot once. GRPs are the ratings summed,
    // rounded when shown; CPPs cost over those sums; a figure too wide for
    // its columns is '*'s.
    void want_printout(std::string* out, V* rows_out) {
        // the schedule's header and its station list
        read_header();
        auto put = [](std::string& line, size_t col, const std::string& text) {
            for (size_t i = 0; i < text.size() && col + i < line.size(); ++i) line[col + i] = text[i];
        };
        auto fixed = [](const char* p, size_t n) { return std::string(p, n); };
        auto num = [](long v, int width) {
            char t[24];
            std::snprintf(t, sizeof t, "%*ld", width, v);
            return fit(t, static_cast<size_t>(width));
        };
        auto money = [](double v) {
            char t[32];
            std::snprintf(t, sizeof t, "%8.2f", v);
            return std::string(t);
        };
        auto slashed = [](int32_t julian) {
            char ymd[8];
            JTOC(julian, ymd);
            return std::string(ymd + 2, 2) + "/" + std::string(ymd + 4, 2) + "/" + std::string(ymd, 2);
        };
        auto calls = [](const std::string& stncode) {
            std::string c(5, ' ');
            for (LLSTNODE* n = stnhead->first; n != llst_end(stnhead); n = n->next) {
                const char* stn = static_cast<const char*>(llst_rec(n));
                if (std::string(stn + 1, 5) != stncode) continue;
                c.assign(stn + 6, 5);
                const size_t blank = c.find(' ');
                if (blank != std::string::npos) c[blank] = stn[11];
                break;
            }
            return c;
        };
        // the page head, line by line: each text at its column of a blank line
        using Texts = std::vector<std::pair<size_t, std::string>>;
        const std::string blank(80, ' ');
        std::string head;
        for (const Texts& texts : std::vector<Texts>{
                 {},
                 {{33, "BUY ANALYSIS"}},
                 {},
                 {},
                 {{8, "Agency:"}, {16, fixed(recb.agency, 25)}, {53, "Brand:"}, {60, fixed(reca.brand, 25)}},
                 {{8, "Client:"}, {16, fixed(recb.client, 25)}, {48, "Flt. Dates:"},
                  {60, slashed(recc.fldate1) + " - " + slashed(recc.fldate2)}},
                 {{8, "Market:"}, {16, fixed(reca.mktname, 26)}},
                 {},
                 {},
                 {{23, "AS ORDERED"}, {58, "APPROVED"}},
                 {},
                 {{2, "Station"}, {15, "Days"}, {21, "Spots"}, {29, "Cost"}, {36, "Est"}, {44, "CPP"},
                  {51, "Spots"}, {59, "Cost"}, {65, "Est"}, {73, "CPP"}},
                 {{36, "GRP"}, {65, "GRP"}},
                 {},
             }) {
            std::string l = blank;
            for (const auto& [col, text] : texts) put(l, col, text);
            head += l + "\r\n";
        }
        // the rows: invoices sorted by call letters and dates, their ordered
        // spots in key order
        std::vector<size_t> invoices, ordered;
        for (size_t i = 0; i < recs.size(); ++i) {
            if (recs[i].rectype == 'S' && recs[i].deg_mtch == 1) invoices.push_back(i);
            if (recs[i].rectype == 'E') ordered.push_back(i);
        }
        auto inv_key = [&](size_t i) {
            const mtchrec& s = recs[i];
            auto md = [](const char* d) { return std::string(d, 2) + "/" + std::string(d + 2, 2) + "/" + std::string(d + 4, 2); };
            return calls(fixed(s.stncode, 5)) + md(s.invdate) + md(s.invdat2);
        };
        std::stable_sort(invoices.begin(), invoices.end(), [&](size_t a, size_t b) { return inv_key(a) < inv_key(b); });
        auto match_key = [&](size_t i) {
            char k[PMX_KEYLEN];
            pmx_key(recs[i], k);
            return std::string(k, PMX_KEYLEN);
        };
        std::stable_sort(ordered.begin(), ordered.end(), [&](size_t a, size_t b) { return match_key(a) < match_key(b); });
        struct Daypart {
            std::string key;   // station, quarter-hours and days
            long spots = 0, app_spots = 0, cost = 0, app_cost = 0;
            double grp = 0, app_grp = 0;   // the ratings as they are
            bool app = false;
        };
        std::vector<Daypart> rows;
        const int demo = reca.demo_seq[0];
        ASSERT_LE(demo, 2);
        std::set<size_t> seen;
        for (size_t si : invoices) {
            const mtchrec& s = recs[si];
            for (size_t ei : ordered) {
                const mtchrec& e = recs[ei];
                if (fixed(e.stncode, 5) != fixed(s.stncode, 5)) continue;
                if (ymd(e.invdate) < ymd(s.invdate) || ymd(e.invdate) > ymd(s.invdat2)) continue;
                if (!seen.insert(ei).second) continue;
                const std::string key = fixed(e.stncode, 5) + char(e.st_qh) + char(e.end_qh) + char(e.days);
                auto it = std::find_if(rows.begin(), rows.end(), [&](const Daypart& d) { return d.key == key; });
                const double rating = e.mdata[demo].rating > 0 ? e.mdata[demo].rating : 0.0f;
                if (it == rows.end()) {
                    rows.push_back(Daypart{key});
                    it = rows.end() - 1;
                }
                ++it->spots;
                it->grp += rating;
                it->cost += std::atol(fixed(e.cost, 6).c_str());
                if (fixed(e.m_status, 4) == "0000") continue;
                // the aired spot of the pair: under the invoice it was paired on
                const mtchrec* a = nullptr;
                for (const mtchrec& x : recs)
                    if (x.rectype == 'A' && fixed(x.stncode, 5) == fixed(e.stncode, 5) &&
                        fixed(x.invdate, 6) == fixed(e.invdate, 6) && fixed(x.m_status, 4) == fixed(e.m_status, 4))
                        a = &x;
                ASSERT_TRUE(a);
                it->app = true;
                ++it->app_spots;
                it->app_grp += rating;
                it->app_cost += std::atol(fixed(a->cost, 6).c_str());
            }
        }
        ASSERT_FALSE(rows.empty());
        V body;
        auto bar = [&blank]() {
            std::string b = blank;
            b[50] = '|';
            return b;
        };
        static const char kDays[] = "MTWRFSS";
        std::string station;
        using Half = Sum;
        Half t_or, t_app;   // the station's sums
        static const size_t kOr[] = {22, 27, 35, 41}, kApp[] = {52, 57, 64, 70};
        auto cpp_of = [&](const Half& h, bool blank_if_none) {
            return h.grp > 0 ? fit(money(static_cast<double>(h.cost) / h.grp), 8)
                             : blank_if_none ? std::string(8, ' ') : std::string("    0.00");
        };
        // spots, cost, GRP rounded once and CPP of one side into their columns
        auto half = [&](std::string& row, const size_t* col, const Half& h, const std::string& cpp) {
            put(row, col[0], num(h.spots, 3));
            put(row, col[1], num(h.cost, 6));
            put(row, col[2], num(std::lround(h.grp), 4));
            put(row, col[3], cpp);
        };
        auto add = [](Half& sum, const Half& h) {
            sum.spots += h.spots;
            sum.cost += h.cost;
            sum.grp += h.grp;
        };
        auto total = [&]() {
            body.push_back(bar());
            std::string t = bar();
            put(t, 0, "  Total:");
            half(t, kOr, t_or, cpp_of(t_or, false));
            half(t, kApp, t_app, cpp_of(t_app, false));
            body.push_back(t);
            body.push_back(bar());
            totals.push_back({t_or, t_app});
            t_or = t_app = Half{};
        };
        for (const Daypart& d : rows) {
            if (d.key.substr(0, 5) != station) {
                if (!station.empty()) total();
                station = d.key.substr(0, 5);
                std::string h = bar();
                put(h, 4, calls(station));
                body.push_back(h);
            }
            std::string row = bar();
            char clock[8];
            QT_to_CLK(static_cast<uint8_t>(d.key[5]), clock);
            put(row, 0, std::string(clock, 6) + "-");
            QT_to_CLK(static_cast<uint8_t>(d.key[6]), clock);
            put(row, 7, std::string(clock, 6));
            for (int b = 0; b < 7; ++b)
                if (static_cast<uint8_t>(d.key[7]) & (1 << b)) row[14 + b] = kDays[b];
            const Half o{d.spots, d.cost, d.grp}, a{d.app_spots, d.app_cost, d.app_grp};
            half(row, kOr, o, cpp_of(o, d.spots == 1));
            add(t_or, o);
            if (d.app) half(row, kApp, a, cpp_of(a, false));
            add(t_app, a);
            body.push_back(row);
        }
        total();
        std::string want = head;
        for (const std::string& l : body) want += l + "\r\n";
        *out = want;
        *rows_out = body;
    }
    void check_printout(const std::string& want) {
        std::ifstream in(m.root + "/lpt1.prn", std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        const std::string got = ss.str();
        // the printer's set-up codes, the head and rows, the form feed
        ASSERT_GE(got.size(), want.size() + 2);
        const size_t at = got.size() - want.size() - 2;
        EXPECT_EQ(got.find(" ", 0), at) << "nothing but set-up codes before the head";
        const V got_lines = text_lines(got.substr(at, want.size())), want_lines = text_lines(want);
        ASSERT_EQ(got_lines.size(), want_lines.size());
        for (size_t i = 0; i < want_lines.size(); ++i) EXPECT_EQ(got_lines[i], want_lines[i]) << "line " << i;
        EXPECT_EQ(got.substr(at, want.size()), want);
        EXPECT_EQ(got.substr(got.size() - 2), std::string("\x0c\0", 2));
    }
    std::vector<mtchrec> recs;
    // the station totals of the last printout worked out, as ordered and as approved
    struct Sum {
        long spots = 0, cost = 0;
        double grp = 0;
    };
    std::vector<std::pair<Sum, Sum>> totals;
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
    std::set<const mtchrec*> seen;   // once, in the periods of two invoices too
    for (const mtchrec& s : recs) {
        if (s.rectype != 'S') continue;
        for (const mtchrec& e : recs) {
            if (e.rectype != 'E' || std::string(e.stncode, 5) != std::string(s.stncode, 5)) continue;
            if (ymd(e.invdate) < ymd(s.invdate) || ymd(e.invdate) > ymd(s.invdat2)) continue;
            if (!seen.insert(&e).second) continue;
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

// An ordered spot on the invoice's last date belongs to its period.
TEST_F(Pga, AnOrderedSpotOfTheInvoicesLastDateIsCounted) {
    const mtchrec* s = nullptr;
    for (const mtchrec& r : recs)
        if (r.rectype == 'S' && !s) s = &r;
    ASSERT_TRUE(s);
    int32_t moved = 0;
    for (size_t i = 0; i < recs.size() && moved == 0; ++i) {
        mtchrec& e = recs[i];
        if (e.rectype != 'E' || std::string(e.stncode, 5) != std::string(s->stncode, 5)) continue;
        if (ymd(e.invdate) < ymd(s->invdate) || ymd(e.invdate) >= ymd(s->invdat2)) continue;
        if (std::string(e.m_status, 4) != "0000") continue;
        std::memcpy(e.invdate, s->invdat2, 6);
        moved = static_cast<int32_t>(i + 1);
    }
    ASSERT_GT(moved, 0);
    ASSERT_EQ(dbopen(WORK_PBM, &fpmtch), 0);
    update(moved, recs[static_cast<size_t>(moved - 1)]);
    dbclose(fpmtch);
    fpmtch = nullptr;
    reindex();
    // ordered spots per station in the periods of its invoices, as the first test works them out
    // (each ordered spot once, however many of its station's invoices hold it)
    std::map<std::string, int> per_station;
    for (const mtchrec& e : recs) {
        if (e.rectype != 'E') continue;
        for (const mtchrec& v : recs)
            if (v.rectype == 'S' && std::string(e.stncode, 5) == std::string(v.stncode, 5) &&
                ymd(e.invdate) >= ymd(v.invdate) && ymd(e.invdate) <= ymd(v.invdat2)) {
                ++per_station[std::string(v.stncode, 5)];
                break;
            }
    }
    RunResult r = run({"Down*3", "Enter", "@snap pga", "Esc", "Esc"});
    ASSERT_FALSE(r.signaled) << keys.failed;
    const Snapshot shot = snap("pga");
    std::vector<int> totals;
    for (int row = 8; row < 21; ++row) {
        const std::string full = snap_row(shot, row);
        if (full.size() > 1 && full.substr(1).rfind("  Total:", 0) == 0) totals.push_back(std::atoi(full.substr(23, 3).c_str()));
    }
    ASSERT_FALSE(totals.empty());
    auto station = per_station.begin();
    for (size_t i = 0; i < totals.size() && station != per_station.end(); ++i, ++station)
        EXPECT_EQ(totals[i], station->second) << station->first;
    EXPECT_EQ(per_station.begin()->first, std::string(s->stncode, 5));   // the moved spot's station is shown
}

// Every ordered spot rated 3.8: a row's GRP is the sum of its ratings,
// rounded once (six spots show 23, not 18); its CPP and the station's total
// CPP are the cost over the GRP, the total's from the station's own sums.
TEST_F(Pga, TheGrpIsTheRatingsSummedAndTheTotalCppTheirDivision) {
    ASSERT_EQ(dbopen(WORK_PBM, &fpmtch), 0);
    for (size_t i = 0; i < recs.size(); ++i) {
        if (recs[i].rectype != 'E') continue;
        for (mtch_demo& d : recs[i].mdata) d.rating = 3.8f;
        update(static_cast<int32_t>(i + 1), recs[i]);
    }
    dbclose(fpmtch);
    fpmtch = nullptr;
    RunResult r = run({"Down*3", "Enter", "@snap pga", "Enter", "Right", "Enter", "Esc", "Esc"});
    ASSERT_FALSE(r.signaled) << keys.failed;
    EXPECT_EQ(r.exit_code, 70);
    int rows = 0;
    const Snapshot s = snap("pga");
    auto money = [](double v) {
        char t[16];
        std::snprintf(t, sizeof t, "%8.2f", v);
        return std::string(t);
    };
    for (int row = 8; row < 21; ++row) {
        const std::string full = snap_row(s, row);
        const std::string t = full.size() > 1 ? full.substr(1) : "";
        if (t.size() < 50 || (t[6] != '-' && t.rfind("  Total:", 0) != 0)) continue;
        ++rows;
        const long spots = std::atol(t.substr(22, 3).c_str());
        const long cost = std::atol(t.substr(27, 6).c_str());
        double grp = 0;
        for (long i = 0; i < spots; ++i) grp += 3.8f;
        char g[16];
        std::snprintf(g, sizeof g, "%4ld", std::lround(grp));
        EXPECT_EQ(t.substr(35, 4), g) << t;
        EXPECT_EQ(t.substr(41, 8), money(static_cast<double>(cost) / grp)) << t;
    }
    EXPECT_GT(rows, 3);
    std::string want;
    V body;
    ASSERT_NO_FATAL_FAILURE(want_printout(&want, &body));
    check_printout(want);
    // the printed station totals: their CPPs by the test's own division of
    // the station's cost by its ratings summed
    std::ifstream in(m.root + "/lpt1.prn", std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    V printed;
    for (const std::string& l : text_lines(ss.str()))
        if (l.rfind("  Total:", 0) == 0) printed.push_back(l);
    ASSERT_EQ(printed.size(), totals.size());
    for (size_t i = 0; i < totals.size(); ++i) {
        const Sum& o = totals[i].first;
        const Sum& a = totals[i].second;
        ASSERT_GT(o.grp, 0);
        EXPECT_EQ(printed[i].substr(41, 8), money(static_cast<double>(o.cost) / o.grp)) << printed[i];
        EXPECT_EQ(printed[i].substr(70, 8), a.grp > 0 ? money(static_cast<double>(a.cost) / a.grp) : "    0.00");
    }
}

// Figures too wide for their columns: costs past 999,999 and a CPP past
// 99999.99 show '*'s, a GRP past 255 and an approved GRP of exactly 32 show
// as they are; the station's totals add the true values.
TEST_F(Pga, FiguresTooWideShowStarsAndTheTotalsAddTheTrueValues) {
    ASSERT_EQ(dbopen(WORK_PBM, &fpmtch), 0);
    // per station: the daypart of its first ordered spot dear and hardly rated
    std::map<std::string, std::string> dear;
    for (size_t i = 0; i < recs.size(); ++i) {
        mtchrec& e = recs[i];
        if (e.rectype != 'E') continue;
        const std::string daypart{char(e.st_qh), char(e.end_qh), char(e.days)};
        if (!dear.count(std::string(e.stncode, 5))) dear[std::string(e.stncode, 5)] = daypart;
        if (std::string(e.m_status, 4) != "0000") {
            for (mtch_demo& d : e.mdata) d.rating = 32.0f;   // the paired spot
        } else if (dear[std::string(e.stncode, 5)] == daypart) {
            std::memcpy(e.cost, "999999", 6);
            for (mtch_demo& d : e.mdata) d.rating = 0.1f;
        } else {
            for (mtch_demo& d : e.mdata) d.rating = 90.0f;
        }
        update(static_cast<int32_t>(i + 1), e);
    }
    dbclose(fpmtch);
    fpmtch = nullptr;
    RunResult r = run({"Down*3", "Enter", "Enter", "Right", "Enter", "Esc", "Esc"});
    ASSERT_FALSE(r.signaled) << keys.failed;
    EXPECT_EQ(r.exit_code, 70);
    EXPECT_EQ(elog(), "");
    std::string want;
    V body;
    ASSERT_NO_FATAL_FAILURE(want_printout(&want, &body));
    check_printout(want);
    // what the figures are: stars where they do not fit, the true sums elsewhere
    EXPECT_NE(want.find("******"), std::string::npos);
    EXPECT_NE(want.find("********"), std::string::npos);
    bool wide_grp = false, app32 = false;
    for (const auto& t : totals) {
        wide_grp = wide_grp || t.first.grp > 255;
        app32 = app32 || std::lround(t.second.grp) == 32;
    }
    EXPECT_TRUE(wide_grp);
    EXPECT_TRUE(app32);
    bool row32 = false;
    for (const std::string& l : body) row32 = row32 || (l[6] == '-' && l.substr(64, 4) == "  32");
    EXPECT_TRUE(row32);
}

// The whole printout against the page head and rows worked out here from the
// match file, the schedule's header and the station list: the rows in the
// order of their first ordered spot, walked invoice by invoice in the order
// of the invoice list and by match key within an invoice.
TEST_F(Pga, ThePrintoutByteForByte) {
    RunResult r = run({"Down*3", "Enter", "Enter", "Right", "Enter", "Esc", "Esc"});
    ASSERT_FALSE(r.signaled) << keys.failed;
    EXPECT_EQ(r.exit_code, 70);
    EXPECT_EQ(elog(), "");
    V body;
    std::string want;
    ASSERT_NO_FATAL_FAILURE(want_printout(&want, &body));
    ASSERT_LT(body.size(), 66u - 2 - 14);   // one page
    check_printout(want);
}

// WAAA's two invoices a day apart (10/30 and 10/31) matched by the matching
// itself: an ordered spot in both periods but paired on the second invoice is
// no fault in the first's walk; every pair counts once, under its invoice.
class PgaAfterMatching : public MomRun {
protected:
    void SetUp() override {
        MomRun::SetUp();
        for (const char* p : {"YX03G", "YX03J"}) std::remove(machine_path(m, post(p)).c_str());
    }
};

TEST_F(PgaAfterMatching, TwoInvoicesOfAStationADayApartCountEachPairOnce) {
    RunResult r = run({"Enter", "Space", "Space", "Enter", "Esc", "Esc",   // both matched
                       "Down*3", "Enter", "@snap pga", "Esc", "Esc"});
    ASSERT_FALSE(r.signaled) << keys.failed;
    EXPECT_EQ(r.exit_code, 70);
    EXPECT_EQ(elog(), "");
    const DbcRecs recs = dbc_records(machine_read(m, post("WORK.PBM")));
    std::vector<mtchrec> all;
    for (const std::string& b : recs.live()) {
        mtchrec x;
        get_mtch(reinterpret_cast<const uint8_t*>(b.data()), &x);
        all.push_back(x);
    }
    int pairs = 0, across = 0;
    for (const mtchrec& e : all) {
        if (e.rectype != 'E' || std::string(e.m_status, 4) == "0000") continue;
        for (const mtchrec& s : all)
            if (s.rectype == 'S' && s.deg_mtch == 1 && std::memcmp(s.stncode, e.stncode, 5) == 0 &&
                std::memcmp(s.invdate, e.invdate, 6) == 0)
                ++pairs;
        across += std::string(e.invdate, 6) == "103189";   // within the 10/30 invoice's period too
    }
    ASSERT_GT(across, 0);
    const Snapshot s = snap("pga");
    EXPECT_NE(snap_row(s, 1).find("B U Y   A N A L Y S I S"), std::string::npos);
    int approved = 0;
    for (int row = 8; row < 21; ++row) {
        const std::string full = snap_row(s, row);
        const std::string t = full.size() > 1 ? full.substr(1) : "";
        if (t.size() > 57 && t[6] == '-' && t.substr(54, 3) != "   ") approved += std::atoi(t.substr(54, 3).c_str());
    }
    EXPECT_EQ(approved, pairs);
}

}  // namespace
