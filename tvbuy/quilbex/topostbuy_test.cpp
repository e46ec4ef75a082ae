// A television buy built in quilbex over the sample PC, its buy file written
// by the final save, then taken over by the post-buy program's header screen:
// both real processes in one machine. The import's files agree with the buy
// file, with the figures of the session's spot records and with the
// estimates worked out here from the ratings book; the session reopened and
// its final save repeated as a new revision.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "formats/buyfile.h"
#include "postbuy/shared/pbrec.h"
#include "postbuy/shared/pbworkrec.h"
#include "postbuy/shared/thsnds.h"
#include "tests/support/dbcrecs.h"
#include "tests/support/keyrun.h"
#include "tvbuy/quilbex/options.h"
#include "tvbuy/quilbex/qbbooks.h"
#include "tvbuy/quilbex/qbrun.h"
#include "tvbuy/quilbex/spotsched.h"

namespace {

V join(std::initializer_list<V> parts) {
    V out;
    for (const V& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

std::string code5(int n) {
    char b[8];
    std::snprintf(b, sizeof b, "%5d", n);
    return b;
}
std::string pad(const std::string& s, size_t n) { return (s + std::string(n, ' ')).substr(0, n); }
int16_t i16(const std::string& s, size_t o) {
    return static_cast<int16_t>(static_cast<uint8_t>(s[o]) | static_cast<uint8_t>(s[o + 1]) << 8);
}
int32_t i32(const std::string& s, size_t o) {
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint16_t>(i16(s, o))) |
                                static_cast<uint32_t>(static_cast<uint16_t>(i16(s, o + 2))) << 16);
}

// The typed records of a post-buy schedule file after its first three.
std::vector<std::string> typed_records(const std::string& pbh) {
    std::vector<std::string> out;
    size_t o = RECA_LEN + RECB_LEN + RECC_LEN;
    while (o < pbh.size()) {
        size_t n = 0;
        switch (pbh[o]) {
        case 'D': n = RECD_LEN; break;
        case 'E': n = RECE_LEN; break;
        case 'F': n = RECF_LEN; break;
        case 'S': n = RECS_HDR + static_cast<size_t>(i16(pbh, o + 1)); break;
        case 'G': n = RECG_LEN; break;
        case 'Z': n = RECZ_LEN; break;
        default: ADD_FAILURE() << "type byte " << int(pbh[o]); return out;
        }
        out.push_back(pbh.substr(o, n));
        o += n;
    }
    return out;
}

class ToPostBuy : public QbSession {
protected:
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
    BuyFile buy_file(const std::string& name) {
        BuyFile buy;
        const std::string b = machine_read(m, "C:\\KVRSPOT\\" + name + ".BUY");
        EXPECT_EQ(buy_decode(std::vector<uint8_t>(b.begin(), b.end()), &buy), BUY_OK) << name;
        return buy;
    }
    // The header screen of the post-buy program in \KVRPOST\ takes the buy
    // file over and saves the schedule under the buy's name.
    // An ARB buy comes without its market: the message, then the market typed.
    V import_keys(const std::string& name, bool arb = false) {
        V lines = {"Enter", "Enter", "\"" + name + "\"", "Enter",
                   "@expect 5 29 \"Import the buy file of this name?\"", "Enter",   // YES
                   "@snap imported", "\"100289\"", "Enter", "\"122489\"", "F10"};
        if (arb) lines.insert(lines.end(), {"@expect 24 0 \"This field is required\"", "\"105\"", "F10"});
        lines.insert(lines.end(), {"Right*2", "Enter", "@expect 4 28 \"POST-BUY ANALYSIS  COMMANDS\"", "Esc", "Esc"});
        return lines;
    }
    RunResult import(const std::string& name, bool arb = false) {
        return keyed_run(m, import_keys(name, arb), "yx03a", {}, "C:\\KVRPOST", {"KVR_TODAY=1989-12-15", "KVR_SOUND=off"},
                         &pb);
    }
    // A session of header `h` saved as `name`, built along the buy to its
    // final save and saved again as `as` (`hut`: the HUT books' mask): a line of 5p-7p on two stations,
    // its trends, costs and ranking, spots placed from both split screens.
    RunResult build(const Header& h, const std::string& name, const std::string& as, const std::string& hut = "123") {
        saved_header(name, h, 0, false);
        return run(join({cont(name), build_keys(hut), final_keys(as)}));
    }
    // From the time periods to the schedule: a line of 5p-7p on two
    // stations, the trends, costs and ranking, spots placed from both split
    // screens; `lines` typed on the time periods after the first line,
    // `costs` on the costs after the first two, `sched` on the schedule;
    // `share`: the share books' mask.
    V build_keys(const std::string& hut, const V& lines = {}, const V& costs = {}, const V& sched = {},
                 const std::string& share = "12") {
        return join({{"F10", "Enter", "\"5p\"", "Enter", "\"7p\"", "Enter", "\"EF\"", "Enter*7", "Space"},
                     {"Enter", "Down", "Enter", "Down", "Esc"}, lines, {"F10", "Enter"},
                     {"F10", "Enter", "Enter", "\"4\"", "Enter", "Enter", "Backspace", "\"" + share + "\"", "Enter", "F10",
                      "Enter", "Up", "Up", "\"" + hut + "\"", "Enter"},
                     {"F10", "\"C\"", "Enter", "Down", "\"1000\"", "Enter", "Down", "\"800\"", "Enter"}, costs,
                     {"F10", "\"L\"", "Home", "Down", "Enter", "F5", "Enter*6", "\"3\"", "Enter", "Esc"},
                     {"F10", "\"R\"", "\"2\"", "Enter", "F10", "\"S\"", "Enter", "\"R\"", "Down"},
                     {"F10", "\"L\"", "Down", "Enter", "F5", "Enter*6", "\"2.5\"", "Enter", "Esc"},
                     {"F10", "\"S\""}, sched});
    }
    // From the schedule: both summaries, the final save from the buy summary,
    // the session saved as `as`, quilbex left.
    V final_keys(const std::string& as) {
        return {"F10", "\"D\"", "F10", "\"B\"", "F10", "\"F\"", "F10", "\"S\"", "\"" + as + "\"", "Enter", "\"m\"", "Esc"};
    }
    // The buy file's lines against the spot records of session `swp` they came from.
    void buy_agrees(const BuyFile& buy, const std::string& swp) {
    // The lines against the spot records they came from.
    for (const BuyLine& l : buy.lines) {
        SCOPED_TRACE(l.spot_rec);
        const SpotRecord s = spot(swp, l.spot_rec);
        EXPECT_EQ(l.spots, spot_total(s));
        EXPECT_NEAR(l.line_cost, double(spot_total(s)) * spot_cost(s), 0.5);
        for (int w = 0; w < BUY_WEEKS; w++) EXPECT_EQ(l.week[w], w < 13 ? spot_week(s, w) : 0) << w;
    }
    }
    // The post-buy files `pbn` imported from `buy` agree with it, with the
    // header typed and with the spot records of session `swp`.
    void import_agrees(const Header& h, const BuyFile& buy, const std::string& swp, const std::string& pbn) {
    // The header, stations, dayparts, the group totals and the buy's code.
    const std::string pbh = machine_read(m, "C:\\KVRPOST\\" + pbn + ".PBH");
    ASSERT_GT(pbh.size(), size_t(RECA_LEN + RECB_LEN + RECC_LEN));
    pbreca a;
    pbrecc c;
    get_reca(reinterpret_cast<const uint8_t*>(pbh.data()), &a);
    get_recc(reinterpret_cast<const uint8_t*>(pbh.data()) + RECA_LEN + RECB_LEN, &c);
    EXPECT_EQ(std::string(a.mktcode, 3), "105");
    char budget[8];
    std::snprintf(budget, sizeof budget, "%7d", h.budget);
    EXPECT_EQ(std::string(c.budget, 7), budget);
    EXPECT_EQ(std::string(c.grp, 4), pad(std::to_string(h.grp), 4));
    std::vector<std::string> e, f, g, z;
    for (const std::string& x : typed_records(pbh)) {
        if (x[0] == 'E') e.push_back(x);
        if (x[0] == 'F') f.push_back(x);
        if (x[0] == 'G') g.push_back(x);
        if (x[0] == 'Z') z.push_back(x);
    }
    ASSERT_EQ(e.size(), buy.stations.size());
    for (size_t i = 0; i < e.size(); i++) {
        EXPECT_EQ(e[i].substr(1, 5), code5(buy.stations[i].code));
        EXPECT_EQ(e[i].substr(6, 4), buy.stations[i].name.text.substr(0, 4));
    }
    EXPECT_EQ(f.size(), buy.dayparts.size());
    // Each group's station totals: the sums of its lines' spot records.
    std::vector<const BuyTotal*> totals;
    std::vector<std::string> codes;
    for (const BuyGroup& gr : buy.groups)
        for (const BuyTotal& t : gr.totals) {
            totals.push_back(&t);
            codes.push_back(pad(gr.code.text, 3));
            int spots = 0;
            double cost = 0;
            for (const BuyLine& l : buy.lines)
                if (l.group == gr.head && l.station == t.station) {
                    const SpotRecord s = spot(swp, l.spot_rec);
                    spots += spot_total(s);
                    cost += double(spot_total(s)) * spot_cost(s);
                }
            EXPECT_EQ(t.spots, spots) << t.station;
            EXPECT_NEAR(t.cost, cost, 0.5) << t.station;
        }
    ASSERT_EQ(g.size(), totals.size());
    for (size_t n = 0; n < g.size(); n++) {
        EXPECT_EQ(g[n].substr(1, 5), code5(totals[n]->station));
        EXPECT_EQ(g[n].substr(6, 3), codes[n]);
        for (int w = 0; w < BUY_WEEKS; w++) EXPECT_EQ(i16(g[n], 9 + 2 * w), totals[n]->week[w]);
    }
    ASSERT_EQ(z.size(), 1u);
    EXPECT_EQ(static_cast<uint32_t>(i32(z[0], 1)), buy.buy_code);
    EXPECT_EQ(static_cast<uint32_t>(i32(z[0], 5)), buy.revision);

    // The estimates of each group and station.
    DbcRecs pbe = dbc_records(machine_read(m, "C:\\KVRPOST\\" + pbn + ".PBE"));
    ASSERT_GE(pbe.recs.size(), totals.size());
    for (size_t n = 0; n < totals.size(); n++) {
        pbest_rec x;
        get_pbest(reinterpret_cast<const uint8_t*>(pbe.recs[n].data()), &x);
        EXPECT_EQ(std::string(x.stncode, 5), code5(totals[n]->station));
        EXPECT_EQ(std::string(x.dptcode, 3), codes[n]);
        EXPECT_EQ(std::string(x.nospots, 4), code5(totals[n]->spots).substr(1));
        EXPECT_EQ(std::atol(std::string(x.cost, 7).c_str()), std::lround(totals[n]->cost));
        double th = -1;
        EXPECT_TRUE(thsnds_get(x.thsnds[0], &th));
        EXPECT_NEAR(th, totals[n]->thousands[0], 0.051);
    }

    // The ordered spots: one record per spot and week, from the flight's
    // first Monday, with the line's film.
    DbcRecs pbm = dbc_records(machine_read(m, "C:\\KVRPOST\\" + pbn + ".PBM"));
    size_t spots = 0;
    for (const BuyLine& l : buy.lines) spots += size_t(l.spots);
    ASSERT_EQ(pbm.recs.size(), 1u + spots);
    size_t n = 1;
    for (const BuyLine& l : buy.lines)
        for (int w = 0; w < BUY_WEEKS; w++)
            for (int k2 = 0; k2 < l.week[w]; k2++, n++) {
                mtchrec x;
                get_mtch(reinterpret_cast<const uint8_t*>(pbm.recs[n].data()), &x);
                EXPECT_EQ(x.rectype, 'E');
                EXPECT_EQ(std::string(x.stncode, 5), code5(l.station));
                EXPECT_EQ(x.wk_jul, 89275 + 7 * w);
                EXPECT_EQ(std::string(x.filmnum, 8), pad(l.film.text, 8));
            }
    }
    // The estimates of `buy`'s lines worked out from book `b` (the HUT and
    // share book) for the header's demographics of record cells `cells`:
    // in the buy's lines, in each ordered spot of `pbn`, and as the totals
    // of each group and station in its estimates.
    void book_agrees(const Header& h, const BookReading& b, const std::vector<int> (&cells)[2], const BuyFile& buy,
                     const std::string& pbn) {
        struct Sum {
            int spots = 0, grp[2] = {};
            double th[2] = {};
        };
        std::vector<Sum> sums(buy.groups.size() * buy.stations.size());
        DbcRecs pbm = dbc_records(machine_read(m, "C:\\KVRPOST\\" + pbn + ".PBM"));
        size_t n = 1;
        for (const BuyLine& l : buy.lines) {
            SCOPED_TRACE(l.spot_rec);
            BookSpot s[2];
            for (int d = 0; d < 2; d++) {
                s[d] = b.spot(uint16_t(l.station), l.start, l.end, cells[d], float(h.universes[size_t(d)]));
                ASSERT_GT(s[d].rating, 0) << d;
                EXPECT_FLOAT_EQ(l.proj_rating[d], s[d].rating) << d;
                EXPECT_FLOAT_EQ(l.est_rating[d], s[d].rating) << d;
                EXPECT_FLOAT_EQ(l.proj_share[d], s[d].share) << d;
                EXPECT_FLOAT_EQ(l.est_share[d], s[d].share) << d;
                EXPECT_FLOAT_EQ(l.proj_thousands[d], s[d].thousands) << d;
                EXPECT_FLOAT_EQ(l.est_thousands[d], s[d].thousands) << d;
            }
            for (int k = 0; k < l.spots && n < pbm.recs.size(); k++, n++) {
                mtchrec x;
                get_mtch(reinterpret_cast<const uint8_t*>(pbm.recs[n].data()), &x);
                for (int d = 0; d < 2; d++) {
                    EXPECT_FLOAT_EQ(x.mdata[d].rating, s[d].rating) << d;
                    EXPECT_FLOAT_EQ(x.mdata[d].proj, s[d].thousands) << d;
                    EXPECT_EQ(x.mdata[d].rtg_given, 0) << d;
                    EXPECT_EQ(x.mdata[d].proj_given, 0) << d;
                }
            }
            size_t g = 0, st = 0;
            while (g < buy.groups.size() && buy.groups[g].head != l.group) g++;
            while (st < buy.stations.size() && buy.stations[st].code != l.station) st++;
            ASSERT_LT(g, buy.groups.size());
            ASSERT_LT(st, buy.stations.size());
            Sum& t = sums[g * buy.stations.size() + st];
            t.spots += l.spots;
            for (int d = 0; d < 2; d++) {
                const RoundedLine r = rounded_line(s[d], l.spots, b.hundreds());
                t.grp[d] += r.grp;
                t.th[d] += r.thousands * l.spots;
            }
        }
        EXPECT_EQ(n, pbm.recs.size());
        // The estimates: one record for each group and station with spots,
        // in the buy's order.
        DbcRecs pbe = dbc_records(machine_read(m, "C:\\KVRPOST\\" + pbn + ".PBE"));
        size_t at = 0;
        for (size_t g = 0; g < buy.groups.size(); g++)
            for (const BuyTotal& bt : buy.groups[g].totals) {
                size_t st = 0;
                while (st < buy.stations.size() && buy.stations[st].code != bt.station) st++;
                ASSERT_LT(st, buy.stations.size());
                const Sum& t = sums[g * buy.stations.size() + st];
                SCOPED_TRACE(std::to_string(g) + " " + std::to_string(bt.station));
                ASSERT_GT(t.spots, 0);
                ASSERT_LT(at, pbe.recs.size());
                pbest_rec x;
                get_pbest(reinterpret_cast<const uint8_t*>(pbe.recs[at++].data()), &x);
                EXPECT_EQ(std::string(x.stncode, 5), code5(bt.station));
                for (int d = 0; d < 2; d++) {
                    double th = -1;
                    EXPECT_TRUE(thsnds_get(x.thsnds[d], &th)) << d;
                    EXPECT_NEAR(th, t.th[d] / 1000, 0.051) << d;
                    // the average rating in tenths, without a point
                    EXPECT_NEAR(std::atoi(std::string(x.avgrtg[d], 3).c_str()) / 10.0, double(t.grp[d]) / t.spots, 0.051)
                        << d;
                    EXPECT_EQ(std::atoi(std::string(x.grps[d], 4).c_str()), t.grp[d]) << d;
                }
            }
    }
    KeyedRun pb;
};

// The header over the ATLANTA books and two demographics the post-buy
// program knows, a line of 5p-7p on two stations, its trends, costs and
// ranking, spots placed from both split screens, the final save with the
// buy file, the session saved and quilbex left; then the import.
TEST_F(ToPostBuy, ABuyBuiltInQuilbexIsImportedByThePostBuyHeader) {
    options(0);   // the buy file too
    Header h = atlanta_header(true);
    h.demos = {"W25-54", "A18+", ""};
    h.universes = {1000000, 2000000, -1};
    RunResult r = build(h, "ATL", "CH");
    ASSERT_FALSE(r.signaled) << run_failed(k.snaps);
    ASSERT_EQ(r.exit_code, 0);

    const BuyFile buy = buy_file("ATL");
    ASSERT_EQ(buy.lines.size(), 2u);
    EXPECT_EQ(buy.hdr.market, 105);
    EXPECT_EQ(buy.revision, 1u);
    buy_agrees(buy, "CH");
    EXPECT_EQ(buy.lines[0].spots + buy.lines[1].spots, 72);

    RunResult p = import("ATL");
    ASSERT_FALSE(p.signaled) << pb.failed;
    EXPECT_EQ(pb.failed, "");
    EXPECT_EQ(machine_read(m, "C:\\KVR_ELOG.$$$"), "");
    Snapshot is = keyed_snap(pb, "imported");
    EXPECT_EQ(snap_text(is, 7, 46, 3), "105");
    EXPECT_EQ(snap_text(is, 15, 51, 22), "W25-54  A18+          ");

    import_agrees(h, buy, "CH", "ATL");

    // The session reopened, its final save repeated: a new revision of the same code.
    V again = join({cont("CH"), {"F10", "\"F\"", "@snap ask", "\"y\"", "F10", "\"S\"", "\"CH2\"", "Enter", "\"m\"", "Esc"}});
    r = run(again);
    ASSERT_FALSE(r.signaled) << run_failed(k.snaps);
    EXPECT_EQ(msg("ask"), "The buy has a buy code -- a new revision of it (y/n)?");
    // The session goes by the name it was saved under now.
    const BuyFile rev = buy_file("CH");
    EXPECT_EQ(rev.buy_code, buy.buy_code);
    EXPECT_EQ(rev.revision, 2u);
    EXPECT_EQ(rev.lines.size(), buy.lines.size());
    EXPECT_EQ(buy_file("ATL").revision, 1u);
}

// As a user works: kvr started in \KVRMENU\, TELEVISION BUYING chosen in the
// menu, the buy built in quilbex: a daypart group of two lines (5p-7p and
// 7p-7:30p "EF") and a half-hour line (11p "LN") on two stations, each spot
// priced, spots placed from both split screens and on the schedule, week
// headings, a film and a comment typed on the station schedule, the final
// save, quilbex left; POST-BUY
// ANALYSIS chosen, the buy imported, its estimates those of the HUT and
// share book; quilbex again, the session reopened and
// its final save repeated as revision 2; the menu left.
TEST_F(ToPostBuy, FromTheMenuThroughQuilbexToThePostBuyImport) {
    options(0);
    Header h = atlanta_header(true);
    h.demos = {"W25-54", "A18+", ""};
    h.universes = {1000000, 2000000, -1};
    saved_header("ATL", h, 0, false);
    V heads;
    for (int w = 1; w <= 7; w++) heads.insert(heads.end(), {"\"W" + std::to_string(w) + "\"", "Enter", "\"x\"", "Enter"});
    const V tv = {"@snap menu", "Enter", "Down", "Enter"}, post = {"@snap menu2", "Enter", "Enter"};
    // The second line of the group and the half-hour line, their stations
    // taken from the line above.
    const V lines = {"Enter", "\"7p\"", "Enter", "\"7:30p\"", "Enter", "\"EF\"", "Enter*7",
                     "Enter", "\"11p\"", "Enter", "\"11:30p\"", "Enter", "\"LN\"", "Enter*7"};
    // Their spots priced by the cost per thousand.
    const V costs = {"Down", "Enter", "\"6\"", "Down", "\"5.5\"", "Down", "Enter", "\"4\"", "Down", "\"3.5\"", "Down"};
    // On the schedule: WAAA's 11p spot (5) 2 a week, its 7p spot (3) 1 a week.
    const V sched = {"Down", "\"5\"", "Enter*6", "\"2\"", "Enter", "Enter*16", "\"3\"", "Enter*6", "\"1\"", "Enter"};
    // Book 1 (Feb89) both the HUT and the share book.
    V script = join({tv, cont("ATL"), build_keys("1", lines, costs, sched, "1"),
                     {"F10", "\"D\"", "F10", "\"B\"", "F10", "\"T\"", "\"waaa\"", "Enter"}, heads,
                     {"Tab*12", "\"F7654321\"", "Enter", "\"WITH THE NEWS\"", "Enter", "@snap texts", "Esc"},
                     {"F10", "\"F\"", "F10", "\"S\"", "\"CH\"", "Enter", "\"m\"", "Esc"},
                     post, import_keys("ATL"),
                     // the sessions then: ATL, CH
                     {"@snap menu3", "Enter", "Down", "Enter", "Down*4", "Enter", "Down", "Enter"},
                     {"F10", "\"F\"", "@snap ask", "\"y\"", "F10", "\"S\"", "\"CH2\"", "Enter", "\"m\"", "Esc"},
                     {"@snap menu4", "Esc"}});
    RunResult r = keyed_run(m, script, "kvr", {}, "C:\\KVRMENU", {"KVR_TODAY=1989-12-15", "KVR_SOUND=off"}, &pb);
    ASSERT_FALSE(r.signaled) << pb.failed;
    EXPECT_EQ(pb.failed, "");
    EXPECT_EQ(r.exit_code, 0);
    for (const char* menu : {"menu", "menu2", "menu3", "menu4"})
        EXPECT_EQ(snap_text(keyed_snap(pb, menu), 2, 32, 15), "KVR DATA SYSTEM") << menu;
    EXPECT_EQ(machine_read(m, "C:\\KVR_ELOG.$$$"), "");

    const BuyFile buy = buy_file("ATL");
    EXPECT_EQ(buy.hdr.market, 105);
    EXPECT_EQ(buy.revision, 1u);
    ASSERT_EQ(buy.lines.size(), 4u);
    buy_agrees(buy, "CH");
    std::vector<int> recs;
    for (const BuyLine& l : buy.lines) recs.push_back(l.spot_rec);
    EXPECT_EQ(recs, (std::vector<int>{1, 2, 5, 3}));
    EXPECT_EQ(buy.lines[0].film.text, "F7654321");   // typed on WAAA's first line
    EXPECT_EQ(buy.lines[2].spots, 26);
    EXPECT_EQ(buy.lines[3].spots, 13);
    // Three dayparts, two groups: EF of two lines, LN.
    EXPECT_EQ(buy.dayparts.size(), 3u);
    ASSERT_EQ(buy.groups.size(), 2u);
    EXPECT_EQ(buy.groups[0].code.text, "EF");
    EXPECT_EQ(buy.groups[1].code.text, "LN");
    Session ch = read_qv("CH");
    EXPECT_EQ(ch.head->week1[6], "W7");
    EXPECT_EQ(ch.head->week2[0], "x");
    const SpotRecord one = spot("CH", buy.lines[0].spot_rec);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(one.b.data() + 587), 14), std::string("WITH THE NEWS\0", 14));
    Snapshot is = keyed_snap(pb, "imported");
    EXPECT_EQ(snap_text(is, 7, 46, 3), "105");
    EXPECT_EQ(snap_text(is, 15, 51, 22), "W25-54  A18+          ");
    import_agrees(h, buy, "CH", "ATL");
    // The estimates as the test works them out from the book.
    BookReading feb89;
    feb89.load(m, 105, 1, 89);
    const std::vector<int> cells[2] = {{1, 13, 10}, {15, 4, 16, 5, 14, 17, 11, 1, 13, 10, 8, 9}};   // W25-54, A18+
    book_agrees(h, feb89, cells, buy, "ATL");
    size_t with_film = 0;
    DbcRecs pbm = dbc_records(machine_read(m, "C:\\KVRPOST\\ATL.PBM"));
    for (size_t n = 1; n < pbm.recs.size(); n++) {
        mtchrec x;
        get_mtch(reinterpret_cast<const uint8_t*>(pbm.recs[n].data()), &x);
        if (std::string(x.filmnum, 8) == "F7654321") with_film++;
    }
    EXPECT_EQ(with_film, size_t(buy.lines[0].spots));

    EXPECT_EQ(snap_row(keyed_snap(pb, "ask"), 24), "The buy has a buy code -- a new revision of it (y/n)?");
    const BuyFile rev = buy_file("CH");
    EXPECT_EQ(rev.buy_code, buy.buy_code);
    EXPECT_EQ(rev.revision, 2u);
    EXPECT_EQ(rev.lines.size(), buy.lines.size());
    EXPECT_EQ(rev.lines[0].film.text, "F7654321");
    // The station schedule showed WAAA's three lines in start order.
    Snapshot t = keyed_snap(pb, "texts");
    EXPECT_EQ(snap_text(t, 6, 2, 23), "MTWRF    5.00pm  7.00pm");
    EXPECT_EQ(snap_text(t, 8, 2, 23), "MTWRF    7.00pm  7.30pm");
    EXPECT_EQ(snap_text(t, 10, 2, 23), "MTWRF   11.00pm 11.30pm");
}

// A buy of CHARLOTTE's ARB books (market 1212) written by quilbex: the import
// gives its message, leaves the market as it was, and takes the rest; the
// market typed is the one saved.
TEST_F(ToPostBuy, AnArbBuyIsImportedWithoutItsMarket) {
    options(0);
    Header h = atlanta_header(true);
    h.market = 1212;
    h.books = {int16_t(book_index(1, 89)), int16_t(book_index(4, 89)), 0, 0, 0, 0, 0};
    h.demos = {"W25-54", "A18+", ""};
    h.universes = {1000000, 2000000, -1};
    RunResult r = build(h, "CLT", "CX", "12");   // two books
    ASSERT_FALSE(r.signaled) << run_failed(k.snaps);
    ASSERT_EQ(r.exit_code, 0);
    const BuyFile buy = buy_file("CLT");
    EXPECT_EQ(buy.hdr.market, 1212);
    ASSERT_EQ(buy.lines.size(), 2u);

    RunResult p = import("CLT", true);
    ASSERT_FALSE(p.signaled) << pb.failed;
    EXPECT_EQ(pb.failed, "");
    EXPECT_EQ(machine_read(m, "C:\\KVR_ELOG.$$$"), "");
    Snapshot is = keyed_snap(pb, "imported");
    EXPECT_EQ(snap_row(is, 24).substr(0, 30), "Invalid market from Quilbexer.");
    EXPECT_EQ(snap_text(is, 7, 46, 3), "   ");   // the market as it was
    EXPECT_EQ(snap_text(is, 15, 51, 22), "W25-54  A18+          ");

    const std::string pbh = machine_read(m, "C:\\KVRPOST\\CLT.PBH");
    ASSERT_GT(pbh.size(), size_t(RECA_LEN + RECB_LEN + RECC_LEN));
    pbreca a;
    get_reca(reinterpret_cast<const uint8_t*>(pbh.data()), &a);
    EXPECT_EQ(std::string(a.mktcode, 3), "105");
    size_t e = 0, z = 0;
    for (const std::string& x : typed_records(pbh)) {
        if (x[0] == 'E') e++;
        if (x[0] == 'Z') {
            z++;
            EXPECT_EQ(static_cast<uint32_t>(i32(x, 1)), buy.buy_code);
        }
    }
    EXPECT_EQ(e, buy.stations.size());
    EXPECT_EQ(z, 1u);
    size_t spots = 0;
    for (const BuyLine& l : buy.lines) spots += size_t(l.spots);
    EXPECT_EQ(dbc_records(machine_read(m, "C:\\KVRPOST\\CLT.PBM")).recs.size(), 1 + spots);
}

}  // namespace
