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

#include "common/lists/dates.h"
#include "tests/support/dbcrecs.h"
#include "tests/yx03f/momrun.h"

namespace {

using V = std::vector<std::string>;

// Prepares a match file with exactly one ordered and one aired spot paired, and keeps its records
// in recs so that the tests can work out their figures without asking the program.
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
        // Every record goes in, so recs[i] is always record i + 1 of the file. The updates and the
        // index below rely on that.
        for (int32_t i = 1; i <= n; ++i) recs.push_back(rec(i));
        // Points into recs, which must not grow from here on or the pointer would dangle. The loop
        // below changes only m_status, so the station and dates read through it stay the same.
        const mtchrec* s = nullptr;
        for (const mtchrec& r : recs)
            if (r.rectype == 'S' && !s) s = &r;
        ASSERT_TRUE(s);
        bool a_done = false, e_done = false;
        for (size_t i = 0; i < recs.size(); ++i) {
            mtchrec& r = recs[i];
            if (std::string(r.stncode, 5) != std::string(s->stncode, 5)) continue;
            // The aired spot must carry the invoice's own date. The ordered one only has to fall
            // within the period, as in the rows worked out further down.
            if (!a_done && r.rectype == 'A' && std::string(r.invdate, 6) == std::string(s->invdate, 6)) {
                // Both records get the same number, and that number is what links them: the
                // printout test finds the aired spot by it. Four characters are copied, with no
                // terminator.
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
        // Both halves are needed, since an ordered spot with a number and no aired partner would
        // have no approved cost to show.
        ASSERT_TRUE(a_done && e_done);
        dbclose(fpmtch);
        // The file is closed before run() lets the program work on it, and a test that changes
        // more records opens it again.
        fpmtch = nullptr;
        // the index follows the changed keys
        std::remove(machine_path(m, post("WORK.PMX")).c_str());
        // The index is built anew instead of having single keys replaced. The keys come from recs,
        // which already holds the new statuses, so they agree with the file.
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
    // "103189" becomes 891031, so periods can be compared as plain numbers within one century.
    static long ymd(const char* mmddyy) { return std::atol((std::string(mmddyy + 4, 2) + std::string(mmddyy, 4)).c_str()); }
    // Takes a record number counted from 1. The delete mark is read because dbgetr hands it over,
    // but it isn't looked at.
    mtchrec rec(int32_t r) {
        uint8_t b[MTCH_RECLEN], del = 0;
        EXPECT_EQ(dbgetr(fpmtch, r, b, &del), 0);
        mtchrec x;
        get_mtch(b, &x);
        return x;
    }
    // A failing ASSERT leaves only this method. The caller carries on, though the test is already
    // marked as failed.
    void update(int32_t i, const mtchrec& r) {
        uint8_t b[MTCH_RECLEN];
        put_mtch(r, b);
        ASSERT_EQ(dbupdr(fpmtch, i, b), 0);
    }
    // The match file as the program will find it. A test that changes a record here must also
    // write it back with update().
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
    // Each invoice takes the ordered spots of its station within its period, so a spot lying in
    // two periods counts twice. The paired spot would then be counted twice as well, which the
    // ASSERT below rules out.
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
    // Reads the thirteen rows of the first screen. A dash at offset 6, between the start and end
    // times, marks a daypart row. Headings and separators match neither branch.
    for (int row = 8; row < 21; ++row) {
        const std::string full = snap_row(s, row);
        const std::string t = full.size() > 1 ? full.substr(1) : "";   // the rows start at column 1
        // rfind with position 0 tests only the start of the line.
        if (t.rfind("  Total:", 0) == 0) {
            totals.push_back(t);
            // Each total must equal the daypart rows since the total before it, hence the reset to
            // zero afterwards.
            EXPECT_EQ(std::atoi(t.substr(22, 3).c_str()), spots) << t;
            spots = 0;
        } else if (t.size() > 25 && t[6] == '-') {
            spots += std::atoi(t.substr(22, 3).c_str());
            // The figures start at screen column 52, but the bar before them takes three bytes for
            // one column, so the offset is 52 + 2 = 54. A blank field means that nothing in this
            // row was approved.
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
        // Only stations whose total line is in view are compared. If two totals show, the first
        // two stations of the map are added up, and a station cut off at the bottom is left out on
        // both sides.
        if (shown++ >= totals.size()) break;   // stations past the first screen
        want += kv.second.first;
        want_cost += kv.second.second;
    }
    EXPECT_EQ(all, want);
    EXPECT_EQ(cost, want_cost);
    // The one pair made in SetUp, so a second approved spot anywhere on this screen fails here.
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
    // The printout isn't limited to one screen, so here every station must have its total.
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
        // All demos get the same rating, so it doesn't matter which one the schedule uses. 2.5 is
        // exact in binary, so no rounding blurs the result.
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
        // Rows shorter than this have no complete CPP column, which ends at offset 48.
        if (t.size() < 50 || t[6] != '-') continue;
        ++rows;
        const int spots = std::atoi(t.substr(22, 3).c_str());
        const long cost = std::atol(t.substr(27, 6).c_str());
        char grp[16], cpp[16];
        // Spot by spot: 0 + 2.5 gives 2, 2 + 2.5 gives 4, 4 + 2.5 gives 6. Three spots make 6,
        // where dropping the fraction only at the end would make 7.
        std::snprintf(grp, sizeof grp, "%4d", spots * 2);
        EXPECT_EQ(t.substr(35, 4), grp) << t;
        // A cost of 300 over three spots gives 300 / 6, shown as 50.00. The divisor is the cut GRP
        // and not the sum of the ratings.
        std::snprintf(cpp, sizeof cpp, "%8.2f", static_cast<double>(cost) / (spots * 2));
        EXPECT_EQ(t.substr(41, 8), cpp) << t;
    }
    // Guards against a screen on which no row was recognised and nothing was compared.
    EXPECT_GT(rows, 2);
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
    // the schedule's header and its station list
    read_header();
    // Overwrites in place and drops what would pass the end of the line, so lines stay 80 wide. A
    // 25-character brand put at column 60 keeps its first 20.
    auto put = [](std::string& line, size_t col, const std::string& text) {
        for (size_t i = 0; i < text.size() && col + i < line.size(); ++i) line[col + i] = text[i];
    };
    // For record fields that have a fixed length and no terminator.
    auto fixed = [](const char* p, size_t n) { return std::string(p, n); };
    auto num = [](long v, int width) {
        char t[24];
        std::snprintf(t, sizeof t, "%*ld", width, v);
        return std::string(t);
    };
    auto money = [](double v) {
        char t[32];
        std::snprintf(t, sizeof t, "%8.2f", v);
        return std::string(t);
    };
    // JTOC gives year, month and day as six digits, so "891106" comes out as "11/06/89".
    auto slashed = [](int32_t julian) {
        char ymd[8];
        JTOC(julian, ymd);
        return std::string(ymd + 2, 2) + "/" + std::string(ymd + 4, 2) + "/" + std::string(ymd, 2);
    };
    // The first blank in the call letters takes the character at offset 11 of the station record.
    // An unknown code gives five blanks, which then sort and print as such.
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
    // The dates are compared as month/day/year text, so within a station 01/05/90 comes before
    // 12/04/89.
    auto inv_key = [&](size_t i) {
        const mtchrec& s = recs[i];
        auto md = [](const char* d) { return std::string(d, 2) + "/" + std::string(d + 2, 2) + "/" + std::string(d + 4, 2); };
        return calls(fixed(s.stncode, 5)) + md(s.invdate) + md(s.invdat2);
    };
    // A stable sort leaves invoices with equal keys in file order. The same goes for the ordered
    // spots below.
    std::stable_sort(invoices.begin(), invoices.end(), [&](size_t a, size_t b) { return inv_key(a) < inv_key(b); });
    // The length is given, so NUL bytes inside the key count in the comparison instead of ending
    // it.
    auto match_key = [&](size_t i) {
        char k[PMX_KEYLEN];
        pmx_key(recs[i], k);
        return std::string(k, PMX_KEYLEN);
    };
    std::stable_sort(ordered.begin(), ordered.end(), [&](size_t a, size_t b) { return match_key(a) < match_key(b); });
    // One printed row. The GRPs are whole numbers because the fraction goes at each addition. app
    // tells whether the approved half is printed at all, and cpp_blank whether the ordered CPP
    // stays empty.
    struct Daypart {
        std::string key;   // station, quarter-hours and days
        int spots = 0, grp = 0, app_spots = 0, app_grp = 0;
        long cost = 0, app_cost = 0;
        bool app = false, cpp_blank = false;
    };
    std::vector<Daypart> rows;
    const int demo = reca.demo_seq[0];
    // Keeps the index into mdata within the range this test reads.
    ASSERT_LE(demo, 2);
    for (size_t si : invoices) {
        const mtchrec& s = recs[si];
        for (size_t ei : ordered) {
            const mtchrec& e = recs[ei];
            if (fixed(e.stncode, 5) != fixed(s.stncode, 5)) continue;
            if (ymd(e.invdate) < ymd(s.invdate) || ymd(e.invdate) > ymd(s.invdat2)) continue;
            // Five characters of station code, then one byte each for start, end and days. The
            // printing code below takes them back out at 5, 6 and 7.
            const std::string key = fixed(e.stncode, 5) + char(e.st_qh) + char(e.end_qh) + char(e.days);
            // A linear search, so that rows stay in the order of their first spot, which is the
            // order they are printed in.
            auto it = std::find_if(rows.begin(), rows.end(), [&](const Daypart& d) { return d.key == key; });
            const float rating = e.mdata[demo].rating;
            if (it == rows.end()) {
                rows.push_back(Daypart{key});
                // push_back may move the rows, so the iterator has to be taken again.
                it = rows.end() - 1;
                it->grp = static_cast<int>(rating);
                // A first spot rated 0.4 gives GRP 0 and a blank CPP. A second one keeps the GRP
                // at 0 but clears the flag, and the CPP then prints as 0.00.
                it->cpp_blank = it->grp == 0;
            } else {
                it->grp = static_cast<int>(static_cast<float>(it->grp) + rating);
                it->cpp_blank = false;
            }
            ++it->spots;
            it->cost += std::atol(fixed(e.cost, 6).c_str());
            // An unpaired spot adds to the ordered half only.
            if (fixed(e.m_status, 4) == "0000") continue;
            // The partner has the same station, invoice date and pair number. All three are
            // needed, because the number alone doesn't say which invoice it belongs to.
            const mtchrec* a = nullptr;
            for (const mtchrec& x : recs)
                if (x.rectype == 'A' && fixed(x.stncode, 5) == fixed(s.stncode, 5) &&
                    fixed(x.invdate, 6) == fixed(s.invdate, 6) && fixed(x.m_status, 4) == fixed(e.m_status, 4))
                    a = &x;
            ASSERT_TRUE(a);
            it->app = true;
            ++it->app_spots;
            // The approved GRP uses the ordered spot's rating, while the approved cost comes from
            // the aired spot.
            it->app_grp = static_cast<int>(static_cast<float>(it->app_grp) + rating);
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
    // Bit 0 is Monday and R is Thursday. A days byte of 0x1f prints MTWRF in columns 14 to 18 and
    // leaves 19 and 20 blank.
    static const char kDays[] = "MTWRFSS";
    std::string station;
    struct Half {
        int spots = 0, grp = 0;
        long cost = 0;
        double cpp = 0;
    };
    Half t_or, t_app;   // the station's sums
    // Start columns of spots, cost, GRP and CPP for each half, with the bar at column 50 between
    // them.
    static const size_t kOr[] = {22, 27, 35, 41}, kApp[] = {52, 57, 64, 70};
    // spots, cost, GRP and CPP of one side into their columns
    auto half = [&](std::string& row, const size_t* col, const Half& h, const std::string& cpp) {
        put(row, col[0], num(h.spots, 3));
        put(row, col[1], num(h.cost, 6));
        put(row, col[2], num(h.grp, 4));
        put(row, col[3], cpp);
    };
    // A station's CPP is the sum of its rows' CPPs as printed, not its cost over its GRP. Two rows
    // at 100 / 3 print 33.33 each and add up to 66.66, where unrounded values would give 66.67. A
    // blank CPP counts as zero.
    auto add = [](Half& sum, const Half& h, const std::string& cpp) {
        sum.spots += h.spots;
        sum.cost += h.cost;
        sum.grp += h.grp;
        sum.cpp += std::atof(cpp.c_str());
    };
    // Adds a separator, the total and another separator, then clears both sums for the next
    // station. The approved half is filled in here even when no row had one, so it shows zeros.
    auto total = [&]() {
        body.push_back(bar());
        std::string t = bar();
        put(t, 0, "  Total:");
        half(t, kOr, t_or, money(t_or.cpp));
        half(t, kApp, t_app, money(t_app.cpp));
        body.push_back(t);
        body.push_back(bar());
        t_or = t_app = Half{};
    };
    for (const Daypart& d : rows) {
        // A new station code first closes the station before it. This relies on the rows of a
        // station standing together, which the sort by call letters brings about.
        if (d.key.substr(0, 5) != station) {
            if (!station.empty()) total();
            station = d.key.substr(0, 5);
            std::string h = bar();
            put(h, 4, calls(station));
            body.push_back(h);
        }
        std::string row = bar();
        // Only the first six characters of the clock text are used, which puts the dash at column
        // 6.
        char clock[8];
        QT_to_CLK(static_cast<uint8_t>(d.key[5]), clock);
        put(row, 0, std::string(clock, 6) + "-");
        QT_to_CLK(static_cast<uint8_t>(d.key[6]), clock);
        put(row, 7, std::string(clock, 6));
        for (int b = 0; b < 7; ++b)
            if (static_cast<uint8_t>(d.key[7]) & (1 << b)) row[14 + b] = kDays[b];
        const Half o{d.spots, d.grp, d.cost}, a{d.app_spots, d.app_grp, d.app_cost};
        // Three cases: blank for a single spot that gave no GRP, 0.00 for several that still gave
        // none, otherwise cost over GRP.
        const std::string cpp = d.cpp_blank ? std::string(8, ' ') : d.grp ? money(static_cast<double>(d.cost) / d.grp) : "    0.00";
        half(row, kOr, o, cpp);
        add(t_or, o, cpp);
        if (d.app) {
            const std::string app_cpp = d.app_grp ? money(static_cast<double>(d.app_cost) / d.app_grp) : "    0.00";
            half(row, kApp, a, app_cpp);
            add(t_app, a, app_cpp);
        }
        body.push_back(row);
    }
    // The last station has no following row to set off its total.
    total();
    // The 66 lines of a page less 2 and the head's 14 leave 50. A longer body could need a second
    // head, which the expected text doesn't have.
    ASSERT_LT(body.size(), 66u - 2 - 14);   // one page
    std::string want = head;
    for (const std::string& b : body) want += b + "\r\n";
    std::ifstream in(m.root + "/lpt1.prn", std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string got = ss.str();
    // the printer's set-up codes, the head and rows, the form feed
    ASSERT_GE(got.size(), want.size() + 2);
    // Counted back from the end: two closing bytes, then the expected text. Whatever stands before
    // that is the set-up codes, whose length needn't be known.
    const size_t at = got.size() - want.size() - 2;
    // The head opens with a line of blanks, so the first blank in the whole output must be where
    // the head starts.
    EXPECT_EQ(got.find(" ", 0), at) << "nothing but set-up codes before the head";
    // Compared line by line first so that a failure names its line. The comparison of the whole
    // text after it also covers the line ends.
    const V got_lines = text_lines(got.substr(at, want.size())), want_lines = text_lines(want);
    ASSERT_EQ(got_lines.size(), want_lines.size());
    for (size_t i = 0; i < want_lines.size(); ++i) EXPECT_EQ(got_lines[i], want_lines[i]) << "line " << i;
    EXPECT_EQ(got.substr(at, want.size()), want);
    // The length is given because the NUL would otherwise end the literal after the form feed.
    EXPECT_EQ(got.substr(got.size() - 2), std::string("\x0c\0", 2));
}

// WAAA's two invoices a day apart (10/30 and 10/31) matched by the matching
// itself: an ordered spot in both periods but paired on the second invoice is
// no fault in the first's walk; every pair counts once, under its invoice.
class PgaAfterMatching : public MomRun {
protected:
    // No mark_matched here: the statuses must come from the real matching program, so both it and
    // the analysis are taken out of the fixture's set.
    void SetUp() override {
        MomRun::SetUp();
        for (const char* p : {"YX03G", "YX03J"}) std::remove(machine_path(m, post(p)).c_str());
    }
};

// The first menu entry marks both invoices with Space and matches them. The analysis is then
// opened from the same menu, on the file the matching has just written.
TEST_F(PgaAfterMatching, TwoInvoicesOfAStationADayApartCountEachPairOnce) {
    RunResult r = run({"Enter", "Space", "Space", "Enter", "Esc", "Esc",   // both matched
                       "Down*3", "Enter", "@snap pga", "Esc", "Esc"});
    ASSERT_FALSE(r.signaled) << keys.failed;
    EXPECT_EQ(r.exit_code, 70);
    EXPECT_EQ(elog(), "");
    // Read after the run, so the figures rest on the pairs the matching really made. Deleted
    // records are left out.
    const DbcRecs recs = dbc_records(machine_read(m, post("WORK.PBM")));
    std::vector<mtchrec> all;
    for (const std::string& b : recs.live()) {
        mtchrec x;
        get_mtch(reinterpret_cast<const uint8_t*>(b.data()), &x);
        all.push_back(x);
    }
    // A paired ordered spot counts for the matched invoice of its station whose first date equals
    // its own date. Comparing by period would count a spot of 10/31 under both invoices.
    int pairs = 0, across = 0;
    for (const mtchrec& e : all) {
        if (e.rectype != 'E' || std::string(e.m_status, 4) == "0000") continue;
        for (const mtchrec& s : all)
            if (s.rectype == 'S' && s.deg_mtch == 1 && std::memcmp(s.stncode, e.stncode, 5) == 0 &&
                std::memcmp(s.invdate, e.invdate, 6) == 0)
                ++pairs;
        across += std::string(e.invdate, 6) == "103189";   // within the 10/30 invoice's period too
    }
    // Without a paired spot dated 10/31 the overlap this test is about wouldn't occur, and the
    // comparison below would prove nothing.
    ASSERT_GT(across, 0);
    const Snapshot s = snap("pga");
    EXPECT_NE(snap_row(s, 1).find("B U Y   A N A L Y S I S"), std::string::npos);
    int approved = 0;
    // Only daypart rows are added, since a total line has no dash at offset 6. Only the first
    // screen is read, so all approved spots have to be on it for the sum to equal the pairs.
    for (int row = 8; row < 21; ++row) {
        const std::string full = snap_row(s, row);
        const std::string t = full.size() > 1 ? full.substr(1) : "";
        if (t.size() > 57 && t[6] == '-' && t.substr(54, 3) != "   ") approved += std::atoi(t.substr(54, 3).c_str());
    }
    EXPECT_EQ(approved, pairs);
}

}  // namespace
