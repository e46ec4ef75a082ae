// Every report of ATL89DEC (the brand report with ATL90FEB and BOS89DEC)
// written to files with the fixed clock: each file line for line as it was
// checked in, and its figures against sums worked out here from the
// schedules' spots and estimates files.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "common/dbc/dbc.h"
#include "postbuy/shared/pbfields.h"
#include "postbuy/shared/pbrec.h"
#include "postbuy/shared/pbworkrec.h"
#include "tests/yx03c/rptrun.h"

namespace {

const char* const SUFFIX[8] = {"MKP", "DPP", "STP", "DSP", "CDP", "WKP", "SSP", "BSP"};
enum { RPT_MKT, RPT_DPT, RPT_STN, RPT_DSP, RPT_CDP, RPT_WKP, RPT_SSP, RPT_BRAND };

// ---- the spots and estimates files, read by their dBASE layout ----

std::string text(const std::string& rec, int off, int len) { return rec.substr(off, len); }
double num(const std::string& s) { return std::atof(s.c_str()); }

// The live records' field bytes (after the flag byte).
std::vector<std::string> live_records(const std::string& file) {
    std::vector<std::string> v;
    if (file.size() < 12) return v;
    auto u16 = [&](int at) { return static_cast<uint8_t>(file[at]) | static_cast<uint8_t>(file[at + 1]) << 8; };
    const size_t hdr = u16(8), len = u16(10);
    for (size_t at = hdr; at + len <= file.size(); at += len)
        if (file[at] == ' ') v.push_back(file.substr(at + 1, len - 1));
    return v;
}

// A spot of the spots file: the fields these checks read (offsets of the record).
struct Spot {
    std::string stn, dpt, dur, date;   // date MMDDYY
    char bdar;
    double cost, factor;
    double zrx[3], stnproj[3];
    int ovind[3];
};

std::vector<Spot> spots_of(const std::string& file) {
    std::vector<Spot> v;
    for (const std::string& r : live_records(file)) {
        Spot s;
        s.stn = text(r, 6, 5);
        s.dpt = text(r, 14, 3);
        s.dur = text(r, 17, 3);
        s.bdar = r[20];
        s.date = text(r, 21, 6);
        std::string adj = text(r, 37, 3);
        s.factor = adj == "   " ? 1.0 : num(adj) / 100;
        s.cost = num(text(r, 40, 6));
        for (int k = 0; k < 3; ++k) {
            const int at = 71 + 21 * k;
            s.zrx[k] = num(text(r, at, 8));
            s.stnproj[k] = num(text(r, at + 11, 9));
            s.ovind[k] = static_cast<uint8_t>(r[at + 20]);
        }
        if (s.bdar != 'D') v.push_back(s);
    }
    return v;
}

// What a spot adds to the market impressions of a demographic slot: a
// projection given by hand (OVIND 1 or 3) is taken as it is, else adjusted.
double market_imp(const Spot& s, int k) {
    if (s.zrx[k] == -1) return 0;
    const bool given = s.ovind[k] == 1 || s.ovind[k] == 3;
    return given ? s.zrx[k] : s.zrx[k] * s.factor;
}

struct Sum {
    int spots = 0;
    double cost = 0, imp = 0;
};

template <typename Pick>
Sum sum_of(const std::vector<Spot>& spots, int k, Pick pick) {
    Sum t;
    for (const Spot& s : spots)
        if (pick(s)) {
            ++t.spots;
            t.cost += s.cost;
            t.imp += market_imp(s, k);
        }
    return t;
}

// Thousands as the reports show them: tenths, or whole.
std::string thousands(double imp, bool tenths) {
    char out[32];
    if (tenths) std::snprintf(out, sizeof out, "%.1f", std::trunc((imp + 50) / 100) / 10);
    else std::snprintf(out, sizeof out, "%.0f", std::trunc((imp + 500) / 1000));
    return out;
}

std::string trim(const std::string& s) {
    size_t a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
    return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

// A standard row's spots, cost and impressions (1-based columns 17-20, 23-30, 56-61).
void expect_row(const std::string& row, const Sum& want, bool tenths, const std::string& what) {
    SCOPED_TRACE(what + ": " + row);
    EXPECT_EQ(trim(row.substr(16, 4)), std::to_string(want.spots));
    EXPECT_EQ(num(row.substr(22, 8)), std::round(want.cost));
    EXPECT_EQ(trim(row.substr(55, 6)), want.spots ? thousands(want.imp, tenths) : "");   // no spots: blank
}

// The first line of `lines` from `from` on that starts with `start`.
int find_line(const std::vector<std::string>& lines, const std::string& start, size_t from = 0) {
    for (size_t i = from; i < lines.size(); ++i)
        if (lines[i].compare(0, start.size(), start) == 0) return static_cast<int>(i);
    return -1;
}

// The days of the year 19yy as julian dates, and their MM/DD.
int year_len(int yy) { return yy % 4 == 0 ? 366 : 365; }
std::string mmdd(int julian) {
    int yy = julian / 1000, day = julian % 1000;
    const int mdays[12] = {31, yy % 4 == 0 ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int m = 0;
    while (day > mdays[m]) day -= mdays[m++];
    char out[8];
    std::snprintf(out, sizeof out, "%02d/%02d", m + 1, day);
    return out;
}
int julian_of(const std::string& mmddyy) {
    int m = std::atoi(mmddyy.substr(0, 2).c_str()), d = std::atoi(mmddyy.substr(2, 2).c_str());
    int yy = std::atoi(mmddyy.substr(4, 2).c_str());
    const int mdays[12] = {31, yy % 4 == 0 ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int i = 0; i < m - 1; ++i) d += mdays[i];
    return yy * 1000 + d;
}
int next_day(int julian, int n) {
    int yy = julian / 1000, day = julian % 1000 + n;
    if (day > year_len(yy)) return (yy + 1) * 1000 + day - year_len(yy);
    return yy * 1000 + day;
}

class Reports : public RptRun {
protected:
    void SetUp() override {
        RptRun::SetUp();
        ASSERT_TRUE(machine_write(m, post("LINK.$$$"), link_bytes(SAMPLE_SCH_GOLD, "reports")));
    }
    // Every report picked, the brand report with both other schedules, to files.
    void all_to_files() {
        RunResult r = run({"Space*8", "Enter", "Enter",                      // every report (Space moves on), PROCEED
                           "Space", "Down", "Space", "Enter", "Right*2", "Enter",   // both other schedules
                           "Down", "Enter", "Down", "Enter"});               // FILE, SAVE
        ASSERT_FALSE(r.signaled) << failed;
        ASSERT_EQ(r.exit_code, 70) << elog();
    }
    // A saved report's lines without their line ends.
    std::vector<std::string> lines(int idx) {
        std::string b = machine_read(m, std::string("C:\\POSTBUY.") + SUFFIX[idx]);
        std::vector<std::string> v;
        EXPECT_EQ(b.size() % 136, 0u);
        for (size_t at = 0; at + 136 <= b.size(); at += 136) {
            EXPECT_EQ(b.substr(at + 133, 3), std::string("\r\n") + '\0');
            v.push_back(b.substr(at, 133));
        }
        return v;
    }
    std::vector<Spot> spots(const char* name) { return spots_of(machine_read(m, post(std::string(name) + ".PBS"))); }
    // The schedule's tenths flag (recc's second flag byte) set to '0'.
    void whole_thousands() {
        std::string pbh = machine_read(m, post("ATL89DEC.PBH"));
        ASSERT_EQ(pbh[158], 'C');
        pbh[158 + 19] = '0';
        ASSERT_TRUE(machine_write(m, post("ATL89DEC.PBH"), pbh));
    }
};

TEST_F(Reports, EveryReportAsCheckedIn) {
    all_to_files();
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(SUFFIX[i]);
        std::string lower = SUFFIX[i];
        for (char& c : lower) c = static_cast<char>(c + ('a' - 'A'));
        std::ifstream in(std::string(EXPECTED_DIR) + "/atl89dec." + lower);
        ASSERT_TRUE(in.good());
        std::vector<std::string> want;
        for (std::string l; std::getline(in, l);) want.push_back(l);
        std::vector<std::string> got = lines(i);
        ASSERT_EQ(got.size(), want.size());
        for (size_t n = 0; n < got.size(); ++n) EXPECT_EQ(got[n], want[n]) << "line " << n;
    }
    // the temporary files and the brand report's folder are gone
    for (const char* f : {"TOP.TMP", "BR1TOP.TMP", "BRTOP.TMP", "WKP.TP1", "SSP.TP3", "FSTNDAY.PAX", "FDAY.PEX",
                          "FSTNDUR.PAX", "BRNDIX.TMP"})
        EXPECT_FALSE(exists(f)) << f;
}

TEST_F(Reports, StationRowsAddUpToTheMarket) {
    all_to_files();
    const std::vector<Spot> all = spots("ATL89DEC");
    std::vector<std::string> mkp = lines(RPT_MKT), stp = lines(RPT_STN);
    const std::map<std::string, std::string> reportable = {{" 5011", " WAAA "}, {" 5023", " WBBB+"}, {" 5037", " WCCC "}};
    // HH, tenths on: the market row, then one row a reportable station
    int row = find_line(mkp, "|MARKET SUMMARY");
    ASSERT_GE(row, 0);
    expect_row(mkp[row], sum_of(all, 0, [](const Spot&) { return true; }), true, "market");
    Sum stations;
    int at = find_line(stp, "| WAAA");
    ASSERT_GE(at, 0);
    for (const auto& [code, label] : reportable) {
        ASSERT_EQ(stp[at].substr(0, 7), "|" + label);
        const std::string& stn = code;   // clang 14 captures no structured binding
        Sum s = sum_of(all, 0, [&](const Spot& p) { return p.stn == stn; });
        expect_row(stp[at++], s, true, label);
        stations.spots += s.spots;
        stations.cost += s.cost;
        stations.imp += s.imp;
    }
    // with the station that is not reported, the stations give the market row
    Sum other = sum_of(all, 0, [&](const Spot& p) { return reportable.count(p.stn) == 0; });
    EXPECT_EQ(other.spots, 1);
    EXPECT_EQ(stations.spots + other.spots, std::atoi(mkp[row].substr(16, 4).c_str()));
    EXPECT_EQ(stations.cost + other.cost, num(mkp[row].substr(22, 8)));
    EXPECT_EQ(thousands(stations.imp + other.imp, true), trim(mkp[row].substr(55, 6)));
    // the later demographics, by their slots
    for (int k = 1; k < 3; ++k) {
        int next = find_line(stp, "| WAAA", at);
        ASSERT_GE(next, 0);
        expect_row(stp[next], sum_of(all, k, [](const Spot& p) { return p.stn == " 5011"; }), true, "WAAA");
        at = next + 1;
    }
}

TEST_F(Reports, DaypartsOfTwoPartsAndTheDurations) {
    all_to_files();
    const std::vector<Spot> all = spots("ATL89DEC");
    std::vector<std::string> dpp = lines(RPT_DPT);
    // MOR: both parts' days, the first part's times, the row under the second's
    int row = find_line(dpp, "|07:00a-10:00a");
    ASSERT_GE(row, 3);
    EXPECT_EQ(dpp[row - 3].substr(0, 15), "|MTWRF..       ");
    EXPECT_EQ(dpp[row - 2].substr(0, 15), "|06:00a-09:00a ");
    EXPECT_EQ(dpp[row - 1].substr(0, 15), "|.....S.       ");
    expect_row(dpp[row], sum_of(all, 0, [](const Spot& s) { return s.dpt == "MOR"; }), true, "MOR");
    // prime holds the spots of every station with that code, listed or not
    int prime = find_line(dpp, "|08:00p-11:00p");
    ASSERT_GE(prime, 0);
    expect_row(dpp[prime], sum_of(all, 0, [](const Spot& s) { return s.dpt == "PR "; }), true, "PR");

    // Durations: every length of the file has a totals row, one only of a
    // deleted spot with 0 spots.
    std::vector<std::string> cdp = lines(RPT_CDP);
    int totals = find_line(cdp, "|Totals");
    ASSERT_GE(totals, 0);
    EXPECT_EQ(cdp[totals + 1].substr(0, 21), "|         15's     0 ");
    Sum thirty = sum_of(all, 0, [](const Spot& s) {
        return s.dur == " 30" && (s.stn == " 5011" || s.stn == " 5023" || s.stn == " 5037");
    });
    expect_row(cdp[totals + 2], thirty, true, "30's");
}

TEST_F(Reports, WeeksAcrossTheMonthAndYearEnds) {
    all_to_files();
    const std::vector<Spot> all = spots("ATL89DEC");
    std::vector<std::string> wkp = lines(RPT_WKP);
    // WAAA's morning: weeks of seven days from 11/29/89, the last cut at the
    // flight end 01/10/90; each month row after the last week starting in it
    int at = find_line(wkp, "|07:00a-10:00a");
    ASSERT_GE(at, 0);
    ++at;
    const int start = 89333, end = 90010;
    std::map<std::string, Sum> months;
    std::vector<std::string> order;
    for (int ws = start; ws <= end;) {
        int we = next_day(ws, 6);
        if (we > end) we = end;
        Sum s = sum_of(all, 0, [&](const Spot& p) {
            int j = julian_of(p.date);
            return p.stn == " 5011" && p.dpt == "MOR" && j >= ws && j <= we;
        });
        ASSERT_LT(at, static_cast<int>(wkp.size()));
        EXPECT_EQ(wkp[at].substr(0, 14), "|  " + mmdd(ws) + "-" + mmdd(we));
        expect_row(wkp[at++], s, true, "week");
        std::string month = mmdd(ws).substr(0, 2);
        if (months.count(month) == 0) order.push_back(month);
        months[month].spots += s.spots;
        months[month].cost += s.cost;
        months[month].imp += s.imp;
        int next = next_day(we, 1);
        if (next > end || mmdd(next).substr(0, 2) != month) {
            expect_row(wkp[at], months[month], true, "month " + month);
            EXPECT_EQ(wkp[at++].substr(1, 3), month + "/");
        }
        ws = next;
    }
    // the week of 12/27 to 01/02 counts for December
    EXPECT_EQ(order, (std::vector<std::string>{"11", "12", "01"}));
    EXPECT_EQ(months["12"].spots, 4);
    // estimates: 4000 for 8 ordered spots, 2 of them in the first week
    int first = find_line(wkp, "|  11/29-12/05");
    ASSERT_GE(first, 0);
    EXPECT_EQ(trim(wkp[first].substr(30, 8)), "1000");
}

TEST_F(Reports, SpotDetailOfAdjustedAndOverriddenSpots) {
    all_to_files();
    std::vector<std::string> ssp = lines(RPT_SSP);
    auto spot = [&](const std::string& date, const std::string& time) {
        for (const std::string& l : ssp)
            if (l.size() > 50 && l.substr(41, 8) == date && l.substr(28, 6) == time) return l;
        ADD_FAILURE() << "no spot " << date << " " << time;
        return std::string(133, ' ');
    };
    // ADJUST 50: rating 6.0 and 12,000 halved, both marked '*'
    std::string adj = spot("12/29/89", "07:00a");
    EXPECT_EQ(adj.substr(85, 6), "  6.0*");
    EXPECT_EQ(adj.substr(94, 5), " 3.0*");
    EXPECT_EQ(trim(adj.substr(102, 6)), "166.67");
    // a rating given (OVIND 1): rating and the market impressions shown are 'V'
    std::string given = spot("01/02/90", "07:15a");
    EXPECT_EQ(given.substr(90, 1), "V");
    EXPECT_EQ(given.substr(98, 1), "V");
    // a station projection given (OVIND 2) with market impressions shown: no mark
    std::string stn = spot("12/05/89", "08:30p");
    EXPECT_EQ(stn.substr(90, 1), " ");
    EXPECT_EQ(stn.substr(98, 1), " ");
    // ratings and projections of -1
    std::string none = spot("01/08/90", "08:00p");
    EXPECT_EQ(none.substr(85, 5), "   NA");
    EXPECT_EQ(none.substr(94, 4), "  NA");
    EXPECT_EQ(trim(none.substr(102, 16)), "|");
    // the same day in order of the time
    int a = -1, b = -1;
    for (size_t i = 0; i < ssp.size(); ++i) {
        if (ssp[i].substr(41, 8) == "12/05/89" && ssp[i].substr(28, 6) == "08:30p") a = static_cast<int>(i);
        if (ssp[i].substr(41, 8) == "12/05/89" && ssp[i].substr(28, 6) == "09:00p") b = static_cast<int>(i);
    }
    EXPECT_LT(a, b);
}

// The spot detail's thousands are rounded to the tenth: 3,060 persons show as
// 3.1, not cut to 3.0.
TEST_F(Reports, SpotDetailThousandsAreRounded) {
    ASSERT_TRUE(machine_enter(m, POST));
    dbcfile* f = nullptr;
    ASSERT_EQ(dbopen(post("ATL89DEC.PBS").c_str(), &f), 0);
    std::string date, time;
    for (int32_t n = 1; date.empty(); ++n) {
        uint8_t b[ACT_RECLEN], del = 0;
        ASSERT_EQ(dbgetr(f, n, b, &del), 0) << "no plain spot";
        pbact_rec a;
        get_pbact(b, &a);
        bool plain = !del && std::string(a.adjust, 3) == "   " && std::string(a.bkmnth, 6) != "999999";
        for (const pbact_demo& d : a.demo) plain = plain && d.ovind == 0 && std::string(d.zrxproj, 8) != "      -1";
        if (!plain) continue;
        for (pbact_demo& d : a.demo) {
            std::memcpy(d.zrxproj, "    3060", 8);
            std::memcpy(d.stnproj, "     3060", 9);
        }
        put_pbact(a, b);
        ASSERT_EQ(dbupdr(f, n, b), 0);
        date = std::string(a.spotdate, 2) + "/" + std::string(a.spotdate + 2, 2) + "/" + std::string(a.spotdate + 4, 2);
        time = std::string(a.spottime, 2) + ":" + std::string(a.spottime + 2, 3);
    }
    ASSERT_EQ(dbclose(f), 0);
    all_to_files();
    int found = 0;
    for (const std::string& l : lines(RPT_SSP))
        if (l.size() > 90 && l.substr(41, 8) == date && l.substr(28, 6) == time) {
            EXPECT_EQ(l.substr(85, 5), "  3.1") << l;
            ++found;
        }
    EXPECT_GE(found, 1) << date << " " << time;
}

// A schedule's header records changed in place.
void change_header(Machine& m, const std::function<void(pbreca*, pbrecc*)>& change,
                   const std::string& name = "ATL89DEC") {
    std::string pbh = machine_read(m, post(name + ".PBH"));
    ASSERT_GE(pbh.size(), static_cast<size_t>(RECA_LEN + RECB_LEN + RECC_LEN));
    auto* bytes = reinterpret_cast<uint8_t*>(pbh.data());
    pbreca a;
    pbrecc c;
    get_reca(bytes, &a);
    get_recc(bytes + RECA_LEN + RECB_LEN, &c);
    change(&a, &c);
    put_reca(a, bytes);
    put_recc(c, bytes + RECA_LEN + RECB_LEN);
    ASSERT_TRUE(machine_write(m, post(name + ".PBH"), pbh));
}

// The brand report's rows of figures by the demographic each is of (the
// page heads and column heads left out: they fall by the order).
std::map<std::string, std::vector<std::string>> by_demographic(const std::vector<std::string>& lines) {
    std::map<std::string, std::vector<std::string>> out;
    std::string demo;
    for (const std::string& l : lines) {
        size_t at = l.find("Demographic: ");
        if (at != std::string::npos) demo = l.substr(at + 13, 6);
        bool figures = !l.empty() && l[0] == '|' && l.find_first_of("0123456789") != std::string::npos &&
                       l.find("(000)") == std::string::npos;
        if (figures && !demo.empty()) out[demo].push_back(l);
    }
    return out;
}

// The schedule's demographics shown in another order: in the brand report
// each demographic's pages keep their own figures, the other schedules'
// columns mapped to it by its name.
TEST_F(Reports, DemographicsShownInAnotherOrderKeepTheirFigures) {
    all_to_files();
    std::map<std::string, std::vector<std::string>> before = by_demographic(lines(RPT_BRAND));
    ASSERT_GE(before.size(), 3u);
    // the third stored demographic first, then the first and the second
    change_header(m, [](pbreca* a, pbrecc*) {
        a->demo_seq[0] = 1;
        a->demo_seq[1] = 2;
        a->demo_seq[2] = 0;
    });
    all_to_files();
    std::map<std::string, std::vector<std::string>> after = by_demographic(lines(RPT_BRAND));
    EXPECT_EQ(after.size(), before.size());
    for (auto& [demo, rows] : after) EXPECT_EQ(rows, before[demo]) << demo;
}

// Station estimates (estimates by station) flagged deleted are no part of
// the brand report's estimated figures.
TEST_F(Reports, DeletedStationEstimatesAreLeftOutOfTheBrandReport) {
    // the brand's schedules all with estimates by station
    for (const char* name : {"ATL89DEC", "ATL90FEB", "BOS89DEC"})
        change_header(m, [](pbreca*, pbrecc* c) { c->estkind = 'S'; }, name);
    all_to_files();
    const std::vector<std::string> alone = lines(RPT_BRAND);
    ASSERT_GT(alone.size(), 30u);
    ASSERT_TRUE(machine_enter(m, POST));
    dbcfile* f = nullptr;
    ASSERT_EQ(dbopen(post("ATL89DEC.PBE").c_str(), &f), 0);
    int32_t n = 0;
    ASSERT_EQ(dbsize(f, &n), 0);
    uint8_t rec[EST_RECLEN];
    uint8_t del = 0;
    ASSERT_EQ(dbgetr(f, 1, rec, &del), 0);
    pbest_rec e;
    get_pbest(rec, &e);
    std::memcpy(e.cost, "  99999", 7);
    std::memcpy(e.nospots, "  99", 4);
    put_pbest(e, rec);
    ASSERT_EQ(dbputr(f, n + 1, rec), 0);
    ASSERT_EQ(dbdelete(f, n + 1), 0);
    ASSERT_EQ(dbclose(f), 0);
    all_to_files();
    const std::vector<std::string> with_deleted = lines(RPT_BRAND);
    ASSERT_EQ(with_deleted.size(), alone.size());
    for (size_t i = 0; i < alone.size(); ++i) EXPECT_EQ(with_deleted[i], alone[i]) << "line " << i;
}

TEST_F(Reports, WholeThousands) {
    whole_thousands();
    all_to_files();
    const std::vector<Spot> all = spots("ATL89DEC");
    std::vector<std::string> stp = lines(RPT_STN), ssp = lines(RPT_SSP);
    int at = find_line(stp, "| WAAA");
    ASSERT_GE(at, 0);
    expect_row(stp[at], sum_of(all, 0, [](const Spot& p) { return p.stn == " 5011"; }), false, "WAAA");
    EXPECT_EQ(trim(stp[at].substr(55, 6)), "138");
    // 400 persons are below 500: "<<" and no CPM
    for (const std::string& l : ssp)
        if (l.substr(41, 8) == "12/20/89") {
            EXPECT_EQ(l.substr(85, 5), "   <<");
            EXPECT_EQ(trim(l.substr(110, 8)), "");
        }
}

TEST_F(Reports, TwoFilesOfOneMarketMerged) {
    all_to_files();
    const std::vector<Spot> dec = spots("ATL89DEC"), feb = spots("ATL90FEB"), bos = spots("BOS89DEC");
    std::vector<std::string> bsp = lines(RPT_BRAND);
    auto in_daypart = [](const Spot& s) { return s.dpt == "MOR" || s.dpt == "PR " || s.dpt == "LN "; };
    Sum atl = sum_of(dec, 0, in_daypart), f = sum_of(feb, 0, in_daypart), b = sum_of(bos, 0, in_daypart);
    // brand row columns: spots 25-29, cost 31-39, GRPs 50-55, impressions 70-76
    auto check = [&](const std::string& row, int spots, double cost, double imp, double universe) {
        SCOPED_TRACE(row);
        EXPECT_EQ(std::atoi(row.substr(24, 5).c_str()), spots);
        EXPECT_EQ(num(row.substr(30, 9)), cost);
        EXPECT_EQ(trim(row.substr(69, 7)), thousands(imp, true));
        EXPECT_EQ(num(row.substr(49, 6)), std::trunc(imp / universe * 100 + 0.5));
    };
    int row = find_line(bsp, "|ATLANTA                 ");
    ASSERT_GE(row, 0);
    // one ATLANTA row, with the universe of its later book (February 1990)
    check(bsp[row], atl.spots + f.spots, atl.cost + f.cost, atl.imp + f.imp, 220000);
    EXPECT_EQ(bsp[row + 1].substr(0, 8), "|BOSTON ");
    check(bsp[row + 1], b.spots, b.cost, b.imp, 400000);
    int brand = find_line(bsp, "|BRAND SUMMARY");
    ASSERT_GE(brand, 0);
    check(bsp[brand], atl.spots + f.spots + b.spots, atl.cost + f.cost + b.cost, atl.imp + f.imp + b.imp, 620000);
    // prime within ATLANTA: both files' prime spots
    int prime = find_line(bsp, "|MTWRFSS 08:00p-11:00p       |", find_line(bsp, "|DAYPART/MARKET"));
    ASSERT_GE(prime, 0);
    auto pr = [](const Spot& s) { return s.dpt == "PR "; };
    Sum p1 = sum_of(dec, 0, pr), p2 = sum_of(feb, 0, pr);
    check(bsp[prime + 1], p1.spots + p2.spots, p1.cost + p2.cost, p1.imp + p2.imp, 220000);
}

TEST_F(Reports, PrintedOnShortPages) {
    // 30 lines a page: every report printed, its pages each under the top and
    // its own heading, continued ones marked; the figures as in the files.
    std::string ctl = machine_read(m, "C:\\KVRMENU\\CLIENT.CTL");
    ctl[0] = '3';
    ctl[1] = '0';
    ASSERT_TRUE(machine_write(m, "C:\\KVRMENU\\CLIENT.CTL", ctl));
    RunResult r = run({"Space*8", "Enter", "Enter", "Space", "Down", "Space", "Enter", "Right*2", "Enter",
                       "Enter", "Down", "Enter"});   // PRINT, SAVE
    ASSERT_FALSE(r.signaled) << failed;
    ASSERT_EQ(r.exit_code, 70) << elog();
    std::ifstream in(m.root + "/lpt1.prn", std::ios::binary);
    std::string printed((std::istreambuf_iterator<char>(in)), {});
    std::vector<std::string> pages;
    for (size_t at = printed.find('\x0c'); at != std::string::npos;) {
        size_t next = printed.find('\x0c', at + 1);
        pages.push_back(printed.substr(at, next == std::string::npos ? std::string::npos : next - at));
        at = next;
    }
    ASSERT_GT(pages.size(), 20u);
    int spot_pages = 0, brand_pages = 0, contd = 0;
    for (const std::string& p : pages) {
        size_t lines = 0;
        for (char c : p) lines += c == '\n';
        EXPECT_LE(lines, 28u);
        if (p.find("|  STATION SPOT DETAIL   |") != std::string::npos) ++spot_pages;
        if (p.find("|                       spots|   act") != std::string::npos) ++brand_pages;
        if (p.find("cont'd") != std::string::npos || p.find("continued") != std::string::npos) ++contd;
    }
    EXPECT_GE(spot_pages, 3);
    EXPECT_GE(brand_pages, 3);
    EXPECT_GE(contd, 5);
    // a row of each report is printed as it is filed
    for (const char* row : {"| WBBB+            6 |    2750    5300|", "|         60's     2 |    1600        |",
                            "|  12/27-01/02     2 |    1000     500|", "|BOSTON                     3|     4700"})
        EXPECT_NE(printed.find(row), std::string::npos) << row;
}

TEST_F(Reports, SpotDetailImpressionsTooLargeKeepTheirColumns) {
    // ATL89MKT's first spot given 99,999,999 persons: "*****" in the
    // impressions column, the bars and the order of the lines as they were.
    ASSERT_TRUE(machine_write(m, post("LINK.$$$"), link_bytes(SAMPLE_SCH_MKT, "reports")));
    std::string pbs = machine_read(m, post("ATL89MKT.PBS"));
    const size_t hdr = static_cast<uint8_t>(pbs[8]) | static_cast<uint8_t>(pbs[9]) << 8;
    pbs.replace(hdr + 1 + 71, 8, "99999999");
    ASSERT_TRUE(machine_write(m, post("ATL89MKT.PBS"), pbs));
    RunResult r = run({"Down*6", "Space", "Enter", "Enter", "Down", "Enter", "Down", "Enter"});
    ASSERT_FALSE(r.signaled) << failed;
    ASSERT_EQ(r.exit_code, 70) << elog();
    std::vector<std::string> ssp = lines(RPT_SSP);
    std::vector<std::string> spots;
    for (const std::string& l : ssp)
        if (l.substr(50, 1) == "|" && l.substr(41, 3) == "05/") spots.push_back(l);
    ASSERT_EQ(spots.size(), 9u) << ssp.size();   // three a demographic
    EXPECT_EQ(spots[0].substr(41, 8), "05/02/89");
    EXPECT_EQ(spots[0].substr(83, 10), "| *****  |");
    EXPECT_EQ(spots[0].substr(99, 20), "|   83.33 |   0.01 |") << spots[0];
    EXPECT_EQ(spots[1].substr(41, 8), "05/08/89");
    for (const std::string& l : spots)
        for (int bar : {15, 40, 51, 58, 67, 84, 93, 100, 110, 119}) EXPECT_EQ(l[bar - 1], '|') << l;
}

TEST_F(Reports, TwoChoicesInOneRun) {
    // The daypart summary built for a file, back to the report choice (it
    // stays picked), the station summary and the daypart within station added:
    // the lists and indexes of the first build serve the second, and each file
    // is as checked in.
    RunResult r = run({"Down", "Space", "Enter", "Enter", "Down", "Enter", "Enter",   // DPP, FILE, REPORT
                       "Home", "Down*2", "Space", "Space", "Enter", "Enter",           // STP, DSP
                       "Down", "Enter", "Down", "Enter"});
    ASSERT_FALSE(r.signaled) << failed;
    ASSERT_EQ(r.exit_code, 70) << elog();
    for (int idx : {RPT_DPT, RPT_STN, RPT_DSP}) {
        SCOPED_TRACE(SUFFIX[idx]);
        std::string lower = SUFFIX[idx];
        for (char& c : lower) c = static_cast<char>(c + ('a' - 'A'));
        std::ifstream in(std::string(EXPECTED_DIR) + "/atl89dec." + lower);
        std::vector<std::string> want;
        for (std::string l; std::getline(in, l);) want.push_back(l);
        EXPECT_EQ(lines(idx), want);
    }
}

}  // namespace
