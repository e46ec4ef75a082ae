// Saved sample schedules, made as the post-buy main program leaves them: the
// records and lists of the post-buy file, the estimates and spots work files
// (and the match file of an imported buy), then filesav and sav_pbm under the
// schedule's name.
#include "tools/sampledata/schedules.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "common/lists/dates.h"
#include "common/screen/fileio.h"
#include "common/link/linkrec.h"
#include "platform/dos/dos.h"
#include "postbuy/shared/editdemo.h"
#include "postbuy/shared/estttl.h"
#include "postbuy/shared/pbfields.h"
#include "postbuy/shared/pbfile.h"
#include "postbuy/shared/pbmatch.h"
#include "postbuy/shared/pbstate.h"
#include "postbuy/shared/rnddbl.h"
#include "postbuy/shared/thsnds.h"
#include "tools/sampledata/invoices.h"
#include "tools/sampledata/sampledata.h"
#include "tools/sampledata/spotrtg.h"

namespace {

// This order fixes what index k means in the three-element arrays of GRPs, thousands, universes
// and demo entries. headers stores the same names in reca.demo, so a change here also changes the
// universes and ratings worked out from them.
const char* const demos[3] = {"HH", "W25-54", "A18-49"};

// Right-justifies the text in the field without a terminating zero, so 1200 in six places becomes
// "  1200". Text longer than the field loses characters at its right end, and width must stay
// under 40, the size of the buffers.
void fmt(char* field, int width, const char* f, double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, f, v);
    char out[40];
    std::snprintf(out, sizeof out, "%*.*s", width, width, buf);
    std::memcpy(field, out, width);
}

// Unlike fmt, a number too wide for its field loses its leading digits: 12345 in four places
// leaves "2345". The copy counts back from the end of the text, which the format has padded to at
// least width characters.
void num(char* field, int width, long v) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%*ld", width, v);
    std::memcpy(field, buf + std::strlen(buf) - width, width);
}

// Rounds to dec decimals first, then right-justifies as fmt does, so an overlong result is cut at
// the right and loses decimals before whole digits.
void rnd(char* field, int width, double v, int dec) {
    char t[RND_DBL_LEN];
    rnd_dbl(v, static_cast<int16_t>(dec), t);
    char out[40];
    std::snprintf(out, sizeof out, "%*.*s", width, width, t);
    std::memcpy(field, out, width);
}

// JTOC's text is taken as YYMMDD, so characters 2 to 5 come first and the year last: 890207
// becomes 020789.
std::string mmddyy(int32_t julian) {
    char ymd[8];
    JTOC(julian, ymd);
    return std::string{ymd[2], ymd[3], ymd[4], ymd[5], ymd[0], ymd[1]};
}

// MMDDYY as YYMMDD.
void ymd_of(const char* mmddyy_text, char ymd[7]) {
    // Place i of the result takes character from[i] of the input, so 020789 gives 890207. The
    // caller's buffer needs the seventh byte for the closing zero.
    const int from[6] = {4, 5, 0, 1, 2, 3};
    for (int i = 0; i < 6; ++i) ymd[i] = mmddyy_text[from[i]];
    ymd[6] = 0;
}

int32_t julian_of(const char* mmddyy_text) {
    char ymd[7];
    ymd_of(mmddyy_text, ymd);
    int32_t j;
    ctoj(ymd, &j);
    return j;
}

// aired stores this code as one digit and also takes 2 from it for the ratings lookup, so both
// uses depend on how day_of_week numbers the days.
int daycode_of(const char* mmddyy_text) {
    char ymd[7];
    ymd_of(mmddyy_text, ymd);
    int16_t d;
    day_of_week(ymd, &d);
    return d;
}

// ---- building the schedule in memory ----

const SampleMarket& market() { return *sample_market(105); }
// A market without books would give -1, the value flight_month reads as no book file.
int latest_book() { return static_cast<int>(market().books.size()) - 1; }

// Blanks the five records before filling them, so it must run before a schedule sets its own
// fields. It must also come before aired, which reads reca.imptype and reca.avgtype. Only
// done_schedule passes updstat 0.
void headers(const char* brand, int progress, int16_t updstat, char imptype) {
    blank_reca(&reca);
    reca.updstat = updstat;
    set_field(reca.brand, 25, brand);
    for (int k = 0; k < 3; ++k) set_field(reca.demo[k], 6, demos[k]);
    reca.imptype = imptype;
    reca.avgtype = 'P';
    reca.progress = static_cast<int16_t>(progress);
    set_field(reca.mktname, 26, market().name);
    set_field(reca.mktcode, 3, "105");
    blank_recb(&recb);
    blank_recc(&recc);
    blank_recz(&recz);
    blank_recg(&recg);
}

// Universe of a stored demographic in a book: the universe cells that the
// demographic's code names.
int32_t universe(int book, int demo) {
    char text[8];
    // The names in demos are constant, so edit_demo gets a writable copy; there is room for seven
    // characters and the zero.
    std::strcpy(text, demos[demo]);
    int16_t a[DEMO_CELLS], b[DEMO_CELLS];
    edit_demo(text, a, b);
    uint64_t sum = 0;
    // Only the second list, b, is summed, up to its DEMO_END mark. The sum is kept in 64 bits and
    // narrowed on return, so the total has to fit an int32_t.
    for (int i = 0; b[i] != DEMO_END; ++i) sum += sample_universe(market(), book, b[i]);
    return static_cast<int32_t>(sum);
}

// A flight month and its book (book -1: a book month without a book file).
void flight_month(const char* month, const char* bkmonth, int book, const char* bookid) {
    pbrecd d;
    blank_recd(&d);
    set_field(d.fltmonth, 6, month);
    set_field(d.bkmonth, 6, bkmonth);
    set_field(d.bookid, 8, bookid);
    // Without a book, the book date and universes stay as blank_recd left them, while the months
    // and the book's name are still stored.
    if (book >= 0) {
        set_field(d.bookdate, 6, mmddyy(static_cast<int32_t>(sample_week_start(market(), book, 0))).c_str());
        for (int k = 0; k < 3; ++k) d.univ[k] = universe(book, k);
    }
    uint8_t node[FLT_NODE] = {};
    put_recd(d, node);
    LLSTADD(flthead, node);
}

void station(int code, const char* name6) {
    pbrece e;
    blank_rece(&e);
    char c[8];
    std::snprintf(c, sizeof c, "%5d", code);
    set_field(e.stncode, 5, c);
    // name6 must hold six characters, blanks included, since places 4 and 5 are read directly. The
    // record has a blank after the call letters, so the marker moves one place to the right of
    // where the name has it.
    std::memcpy(e.calls, name6, 4);
    e.calls[4] = ' ';
    e.marker = name6[4];
    e.extra[0] = name6[5];
    e.rptable = 'Y';
    uint8_t node[STN_NODE] = {};
    put_rece(e, node);
    LLSTADD(stnhead, node);
}

// Skips the colon at place 2: " 8:00p" gives the hour " 8" and the minutes "00p". Quarter hours
// are counted from 6:00a as 1, so 19 is 18 quarters later, 10:30a.
void clock_fields(int qh, char* hour, char* min) {
    char clk[8];
    QT_to_CLK(qh, clk);
    std::memcpy(hour, clk, 2);
    std::memcpy(min, clk + 3, 3);
}

// A daypart and its station list: six characters per station, bytes 6-11 of
// its E record (four call letters, a blank, the marker). A station is named by
// its six-character name (call letters, marker, one more character).
void daypart(const char* code, const char* name, int start, int end, int days,
             const std::vector<const char*>& calls6) {
    pbrecf f;
    blank_recf(&f);
    set_field(f.dptcode, 3, code);
    set_field(f.dptname, 14, name);
    clock_fields(start, f.sthour, f.stmin);
    // A day has 96 quarter hours, so an end that runs into the next day is brought back into
    // range: 97 becomes 1.
    clock_fields(end > 96 ? end - 96 : end, f.endhour, f.endmin);
    f.days = static_cast<uint8_t>(days);
    uint8_t node[RECF_LEN + 1] = {};
    put_recf(f, node);
    LLSTADD(dpthead, node);
    std::string s = "S";
    // The sixth character of a name is not used here. Three stations make the S and 18 more
    // characters. The list is tied to its F record only by being added right after it, so the two
    // LLSTADD calls must stay together and in this order.
    for (const char* c : calls6) s += std::string(c, 4) + " " + c[4];
    LLSTADD(dpthead, s.c_str());
}

void spot_line(int stn, const char* dpt, const std::vector<int>& weeks) {
    pbrecg g;
    blank_recg(&g);
    char c[8];
    std::snprintf(c, sizeof c, "%5d", stn);
    set_field(g.stncode, 5, c);
    set_field(g.dptcode, 3, dpt);
    // Weeks past FLT_WEEKS are dropped, and weeks not given keep the value from blank_recg.
    for (size_t w = 0; w < weeks.size() && w < FLT_WEEKS; ++w) g.spots[w] = static_cast<int16_t>(weeks[w]);
    uint8_t b[RECG_LEN];
    put_recg(g, b);
    // The first line of a schedule creates the file and later lines go on through the open handle.
    // sched_finish closes it and sets tmpfh back to -1, which makes the next schedule start a new
    // file.
    if (tmpfh < 0) {
        oscreat(SPTS_WK, 0, &tmpfh);
    }
    oswrite(tmpfh, b, RECG_LEN);
}

// cost is the total for all the spots, not the price of one. The record is only appended here; its
// index key is added later by sched_finish.
void estimate(int stn, const char* dpt, int spots, double cost, const double grps[3],
              const double thousands[3]) {
    pbest_rec e;
    blank_pbest(&e);
    char c[8];
    std::snprintf(c, sizeof c, "%5d", stn);
    set_field(e.stncode, 5, c);
    set_field(e.dptcode, 3, dpt);
    e.stn_day = 'D';
    num(e.nospots, 4, spots);
    rnd(e.cost, 7, cost, 0);
    for (int k = 0; k < 3; ++k) {
        // The cast drops any fraction of the GRPs, while the averages below are worked out from
        // the full value.
        num(e.grps[k], 4, static_cast<long>(grps[k]));
        thsnds_put(thousands[k], e.thsnds[k]);
        // A quotient is written only when its divisor is above zero; otherwise the field stays as
        // blank_pbest left it. With 14 spots, a cost of 2100 and 28 GRPs, the average rating is
        // 2.0 and the cost per point 75.00.
        if (spots > 0 && grps[k] > 0) rnd(e.avgrtg[k], 3, grps[k] / spots, 1);
        if (grps[k] > 0) rnd(e.cpp[k], 7, cost / grps[k], 2);
        if (thousands[k] > 0) rnd(e.cpm[k], 6, cost / thousands[k], 2);
    }
    uint8_t b[EST_RECLEN];
    put_pbest(e, b);
    int32_t n = 0;
    dbsize(pbest, &n);
    dbputr(pbest, n + 1, b);
}

// The thousands of a demographic's GRPs in a book: GRPs per cent of its
// universe, in thousands.
struct Thousands {
    double v[3];
};
// 28 GRPs in a universe of 1,000,000 give 280 thousand. The struct is there so that the three
// values can be returned together by value.
Thousands thousands_of(int book, const double grps[3]) {
    Thousands t{};
    for (int k = 0; k < 3; ++k) t.v[k] = grps[k] * universe(book, k) / 100.0 / 1000.0;
    return t;
}

void estimate_in(int book, int stn, const char* dpt, int spots, double cost, const double grps[3]) {
    // The array belongs to a temporary that lives until estimate returns, so estimate may read it
    // but must not keep the pointer.
    estimate(stn, dpt, spots, cost, grps, thousands_of(book, grps).v);
}

using Spot = SampleSpot;

// A spot as spot entry writes it; `book` >= 0 also fills what the ratings
// collection writes, from the sample book's numbers.
void aired(const Spot& s, int book) {
    // Needs pbact open from sched_begin and reca filled by headers. Fields not set below keep what
    // blank_pbact gave them, which is how a spot with book -1 stays unrated.
    pbact_rec r;
    blank_pbact(&r);
    set_field(r.bkmnth, 6, s.bkmnth);
    char c[8];
    std::snprintf(c, sizeof c, "%5d", s.stn);
    set_field(r.stncode, 5, c);
    r.daycode = static_cast<char>('0' + daycode_of(s.date));
    char qh[4];
    // Two digits with a leading zero, so quarter hour 5 is stored as 05.
    std::snprintf(qh, sizeof qh, "%02d", s.qh);
    std::memcpy(r.qhcode, qh, 2);
    set_field(r.dptcode, 3, s.dpt);
    set_field(r.duratn, 3, " 30");
    set_field(r.spotdate, 6, s.date);
    char clk[8];
    QT_to_CLK(s.qh, clk);   // " 8:00p"
    // Leaves out the colon and puts a zero for a leading blank, so " 8:00p" is stored as 0800p.
    char t[6] = {clk[0] == ' ' ? '0' : clk[0], clk[1], clk[3], clk[4], clk[5], 0};
    // A closing n or m becomes p or a, so that the stored time ends in one of those two letters.
    if (t[4] == 'n') t[4] = 'p';
    if (t[4] == 'm') t[4] = 'a';
    set_field(r.spottime, 5, t);
    num(r.spotseq, 5, s.seq);
    set_field(r.adjust, 3, "100");   // as spot entry writes it
    fmt(r.cost, 6, "%.0f", std::atof(s.cost));
    set_field(r.invnum, 9, s.inv);
    set_field(r.contrct, 9, "C-1989");
    set_field(r.filmnum, 8, "AC-1001");
    set_field(r.inv_dat1, 6, s.inv1);
    set_field(r.inv_dat2, 6, s.inv2);
    for (auto& d : r.demo) d.ovind = 0;
    r.newval = 2;
    int32_t n = 0;
    dbsize(pbact, &n);
    // The spot's number is the record it is about to take, one past the present size. Nothing may
    // be appended to pbact between the dbsize call and the dbputr at the end, or number and record
    // would part.
    r.pbsnum = static_cast<uint32_t>(n + 1);
    r.pbmnum = 0;
    if (book >= 0) {
        // The rated spots air on the hour or the half hour in reported
        // hours: the collection averages the quarter hour before and theirs.
        const SampleLookup lk = {daycode_of(s.date) - 2, {s.qh - 1, s.qh}, 2,
                                 sample_week_of(market(), book, julian_of(s.date))};
        const SampleRated f = sample_rated(market(), book, s.stn, lk, reca.avgtype, demos);
        set_field(r.pgmname, 14, sample_pgmname(f, r.pgmname).c_str());
        // Bit 8 stands for week 1 and bit 1 for week 4, so a value of 5 gives " 2 4".
        for (int w = 0; w < 4; ++w) r.datawk[w] = (f.weeks & (8 >> w)) ? static_cast<char>('1' + w) : ' ';
        for (int k = 0; k < 3; ++k) {
            num(r.demo[k].zrxrtg, 3, f.rating[k]);
            num(r.demo[k].zrxproj, 8, static_cast<long>(f.area[k]));
            // market impressions: the station totals are not looked up
            if (reca.imptype == 'D')
                std::memset(r.demo[k].stnproj, ' ', 9);
            else
                num(r.demo[k].stnproj, 9, static_cast<long>(f.tot[k]));
        }
    }
    uint8_t b[ACT_RECLEN];
    put_pbact(r, b);
    dbputr(pbact, n + 1, b);
}

// ---- the files ----

bool begin(const char* name) { return sched_begin(name); }

// Station totals of the estimates, then the post-buy file and the named
// copies of the work files.
bool finish() { return sched_finish(true); }

// The other schedules follow the same order: begin opens the work files, headers blanks the
// records, then lists, spot lines, estimates and aired spots are added, and finish saves it all.
// The weeks of a spot line add up to the spots of its estimate: 1, 0, 1, 0, 1, 0, 1 are the 4
// spots of station 5023 in PR.
bool hand_schedule() {
    if (!begin(SAMPLE_SCH_HAND)) return false;
    headers("Crunchy Oats", 8, 1, 'D');
    set_field(recb.agency, 25, "SMITH & JONES ADVERTISING");
    set_field(recb.client, 25, "ACME FOODS");
    set_field(recb.camp, 25, "WINTER 1989");
    set_field(recc.grp, 4, "300");
    set_field(recc.date_mm, 2, "01");
    set_field(recc.date_dd, 2, "16");
    set_field(recc.date_yy, 2, "89");
    set_field(recc.budget, 7, "50000");
    recc.estkind = 'D';
    recc.projprec = '1';
    // Flight dates are typed as year and day of the year: 37 is the 31 days of January plus 6.
    // Days 37 to 85 are 49 days, the seven weeks given in each spot line.
    recc.fldate1 = 89037;   // February 6, 1989
    recc.fldate2 = 89085;   // March 26, 1989

    flight_month("021989", "021989", 0, "105feb89");
    flight_month("031989", "031989", -1, "105mar89");   // no March book
    station(5011, "WAAA  ");
    station(5023, "WBBB  ");
    station(5071, "WGGG  ");   // not in the February book
    // The days mask has one bit per day: 0x1F sets five of them and 0x3F a sixth, so PR takes in
    // the Saturday spot below.
    daypart("EM", "EARLY MORNING", 1, 13, 0x1F, {"WAAA  ", "WBBB  ", "WGGG  "});
    daypart("DT", "DAYTIME", 17, 37, 0x1F, {"WAAA  ", "WBBB  "});
    daypart("PR", "PRIME", 57, 69, 0x3F, {"WAAA  ", "WBBB  ", "WGGG  "});
    spot_line(5011, "EM", {2, 2, 2, 2, 2, 2, 2});
    spot_line(5011, "PR", {1, 1, 1, 1, 1, 1, 1});
    spot_line(5023, "DT", {1, 1, 1, 1, 1, 1, 1});
    spot_line(5023, "PR", {1, 0, 1, 0, 1, 0, 1});
    spot_line(5071, "PR", {1, 1, 0, 0, 1, 1, 0});

    const double g1[3] = {28, 14, 10}, g2[3] = {63, 35, 28}, g3[3] = {21, 9, 7}, g4[3] = {36, 20, 16};
    estimate_in(0, 5011, "EM", 14, 2100, g1);
    estimate_in(0, 5011, "PR", 7, 8400, g2);
    estimate_in(0, 5023, "DT", 7, 630, g3);
    estimate_in(0, 5023, "PR", 4, 4400, g4);
    // Station 5071 can be estimated from book 0 without being in it, because estimate_in takes
    // only the demographic universes from the book.
    estimate_in(0, 5071, "PR", 4, 1600, g4);

    // First and last days of the invoice periods: January 30 to February 26, then February 27 to
    // March 26. The last number of each spot below is its place on the invoice and starts again at
    // 1 on a new one.
    const char *f1 = "013089", *f2 = "022689", *m1 = "022789", *m2 = "032689";
    aired({5011, "PR", "020789", 57, "021989", "1200", "A-1001", f1, f2, 1}, -1);   // reported
    aired({5011, "PR", "021489", 59, "021989", "1200", "A-1001", f1, f2, 2}, -1);
    aired({5023, "DT", "020889", 19, "021989", "90", "B-2001", f1, f2, 1}, -1);     // 10:30a weekday
    aired({5023, "PR", "021189", 61, "021989", "1100", "B-2001", f1, f2, 2}, -1);   // Saturday
    aired({5071, "PR", "020989", 59, "021989", "400", "G-7001", f1, f2, 1}, -1);    // not in the book
    aired({5011, "PR", "030789", 57, "031989", "1200", "A-1002", m1, m2, 1}, -1);   // no March book
    aired({5011, "EM", "030889", 5, "031989", "150", "A-1002", m1, m2, 2}, -1);
    // These two dates are typed, not worked out from the spots, so they must be changed along with
    // the earliest and latest spot above.
    recc.firstspot = julian_of("020789");
    recc.lastspot = julian_of("030889");
    return finish();
}

// When typed is given, it is called in place of the four fixed spots at the end, after the lists,
// estimates and match file are complete.
bool buy_schedule(const char* name = SAMPLE_SCH_BUY, void (*typed)(const BuyFile&) = nullptr) {
    if (!begin(name)) return false;
    const SampleMarket& m = market();
    BuyFile buy = sample_buy(m);
    headers(buy.hdr.brand.text.c_str(), 8, 1, buy.hdr.area ? 'S' : 'D');
    set_field(recb.agency, 25, buy.hdr.agency.text.c_str());
    set_field(recb.client, 25, buy.hdr.client.text.c_str());
    set_field(recb.camp, 25, buy.hdr.campaign.text.c_str());
    char text[16];
    std::snprintf(text, sizeof text, "%d", buy.hdr.grp_goal);
    set_field(recc.grp, 4, text);
    std::snprintf(text, sizeof text, "%ld", static_cast<long>(buy.hdr.budget));
    set_field(recc.budget, 7, text);
    set_field(recc.date_mm, 2, "10");
    set_field(recc.date_dd, 2, "23");
    set_field(recc.date_yy, 2, "89");
    recc.estkind = 'D';
    recc.projprec = buy.hdr.hundreds_mode ? '1' : '0';
    recc.fldate1 = 89310;   // November 6, 1989
    recc.fldate2 = 89337;   // December 3, 1989
    recz.buycode = static_cast<int32_t>(buy.buy_code);
    recz.buyrev = static_cast<int32_t>(buy.revision);

    int latest = static_cast<int>(m.books.size()) - 1;
    flight_month("111989", "111989", latest, "105nov89");
    // December has no book of its own here and uses November's. That is why the December 1 spot
    // below still carries the book month 111989.
    flight_month("121989", "111989", latest, "105nov89");

    // name_of hands out pointers into these strings, so the vector gets its full size first and
    // must not change while the dayparts are built. Names are padded or cut to the six characters
    // that station reads.
    std::vector<std::string> names(buy.stations.size());
    for (size_t i = 0; i < buy.stations.size(); ++i) {
        names[i] = (buy.stations[i].name.text + "      ").substr(0, 6);
        station(buy.stations[i].code, names[i].c_str());
    }
    auto name_of = [&](int code) -> const char* {
        for (size_t i = 0; i < buy.stations.size(); ++i)
            if (buy.stations[i].code == code) return names[i].c_str();
        // A code not among the buy's stations gives six blanks, so it still fills its six places
        // in the daypart's station list.
        return "      ";
    };
    for (const BuyDaypart& d : buy.dayparts) {
        std::vector<const char*> calls;
        for (int16_t s : d.stations) calls.push_back(name_of(s));
        daypart(d.code.text.c_str(), d.definition.text.c_str(), d.start, d.end, d.days, calls);
    }
    for (const BuyGroup& g : buy.groups)
        for (const BuyTotal& t : g.totals) {
            spot_line(t.station, g.code.text.c_str(),
                      std::vector<int>(t.week, t.week + BUY_WEEKS));
            // The buy brings its own thousands, so estimate is called directly; estimate_in would
            // work them out from the universes instead.
            double grps[3], th[3];
            for (int k = 0; k < 3; ++k) {
                grps[k] = t.grp[k];
                th[k] = t.thousands[k];
            }
            estimate(t.station, g.code.text.c_str(), t.spots, t.cost, grps, th);
        }

    // the match file as the import leaves it: H, then one E per ordered spot and week
    dbcreate(WORK_PBM, MTCH_COUNT, pbfields + MTCH_FIRST);
    dbopen(WORK_PBM, &fpmtch);
    mtchrec h;
    header_mtch(&h);
    uint8_t b[MTCH_RECLEN];
    put_mtch(h, b);
    // The header takes record 1, and recno is raised before each later write, so the first E
    // record is number 2.
    int32_t recno = 1;
    dbputr(fpmtch, recno, b);
    // One record per spot, not per line: weeks of 2, 0, 1, 0 give three records, with newval 1, 1
    // and 3.
    for (const BuyLine& l : buy.lines)
        for (int w = 0; w < BUY_WEEKS; ++w)
            for (int k = 0; k < l.week[w]; ++k) {
                mtchrec e;
                blank_mtch(&e);
                e.rectype = 'E';
                std::memcpy(e.m_status, "0000", 4);
                e.deg_mtch = 0;
                e.days = static_cast<uint8_t>(l.days);
                e.st_qh = static_cast<uint8_t>(l.start);
                e.end_qh = static_cast<uint8_t>(l.end);
                std::string dur;
                // Keeps only the digits of the length, so ":30" is stored as " 30". A text without
                // digits is stored as 0.
                for (char ch : l.length.text)
                    if (ch >= '0' && ch <= '9') dur += ch;
                num(e.dur, 3, std::atol(dur.c_str()));
                fmt(e.cost, 6, "%.0f", l.spot_cost);
                set_field(e.filmnum, 8, l.film.text.c_str());
                set_field(e.pgmname, 14, l.program.text.c_str());
                for (int d = 0; d < 3; ++d) {
                    e.mdata[d].rating = l.est_rating[d];
                    e.mdata[d].proj = l.est_thousands[d];
                    // The two flags are set when the buy's estimate differs from its projected
                    // figure, and stay 0 when both are equal.
                    e.mdata[d].rtg_given = l.est_rating[d] != l.proj_rating[d] ? 1 : 0;
                    e.mdata[d].proj_given = l.est_thousands[d] != l.proj_thousands[d] ? 1 : 0;
                }
                char c[8];
                std::snprintf(c, sizeof c, "%5d", l.station);
                set_field(e.stncode, 5, c);
                e.newval = static_cast<uint8_t>(w + 1);
                put_mtch(e, b);
                dbputr(fpmtch, ++recno, b);
            }

    // recc.firstspot and recc.lastspot are still as headers blanked them at this point, so typed
    // has to set them if the schedule is to have them.
    if (typed) {
        typed(buy);
        return finish();
    }
    const char *i1 = "103089", *i2 = "112689", *d1 = "112789", *d2 = "123189";
    // Takes the first station of the buy, so the buy must have at least one.
    int waaa = buy.stations[0].code;
    aired({waaa, "PR", "110889", 57, "111989", "1200", "A-3001", i1, i2, 1}, -1);
    aired({waaa, "EF", "110689", 45, "111989", "300", "A-3001", i1, i2, 2}, -1);
    aired({waaa, "EM", "110789", 5, "111989", "150", "A-3001", i1, i2, 3}, -1);   // a weekday morning
    aired({waaa, "EF", "120189", 45, "111989", "300", "A-3002", d1, d2, 1}, -1);
    recc.firstspot = julian_of("110689");
    recc.lastspot = julian_of("120189");
    return finish();
}

bool done_schedule() {
    if (!begin(SAMPLE_SCH_DONE)) return false;
    headers("Crunchy Oats", 30, 0, 'D');
    set_field(recb.agency, 25, "SMITH & JONES ADVERTISING");
    set_field(recb.client, 25, "ACME FOODS");
    set_field(recb.camp, 25, "SPRING 1989");
    set_field(recc.grp, 4, "120");
    set_field(recc.budget, 7, "20000");
    set_field(recc.date_mm, 2, "04");
    set_field(recc.date_dd, 2, "10");
    set_field(recc.date_yy, 2, "89");
    recc.estkind = 'D';
    recc.projprec = '1';
    recc.fldate1 = 89121;   // May 1, 1989
    recc.fldate2 = 89148;   // May 28, 1989
    flight_month("051989", "051989", 1, "105may89");
    station(5023, "WBBB  ");
    daypart("PR", "PRIME", 57, 69, 0x3F, {"WBBB  "});
    spot_line(5023, "PR", {2, 2, 2, 2});
    const double g[3] = {72, 40, 32};
    estimate_in(1, 5023, "PR", 8, 8800, g);
    const char *i1 = "050189", *i2 = "052889";
    // Passing book 1 fills the ratings at once, which goes with the updstat of 0 above. Two of the
    // eight estimated spots are aired.
    aired({5023, "PR", "050289", 57, "051989", "1100", "B-5001", i1, i2, 1}, 1);
    aired({5023, "PR", "051089", 61, "051989", "1100", "B-5001", i1, i2, 2}, 1);
    recc.firstspot = julian_of("050289");
    recc.lastspot = julian_of("051089");
    return finish();
}

bool yearend_schedule() {
    if (!begin(SAMPLE_SCH_YEAREND)) return false;
    headers("Crunchy Oats", 8, 1, 'D');
    set_field(recb.agency, 25, "SMITH & JONES ADVERTISING");
    set_field(recb.client, 25, "ACME FOODS");
    set_field(recb.camp, 25, "HOLIDAYS 1988");
    set_field(recc.grp, 4, "200");
    set_field(recc.budget, 7, "30000");
    recc.estkind = 'D';
    recc.projprec = '1';
    recc.fldate1 = 88319;   // November 14, 1988
    // The flight crosses the year end: 48 days from day 319 of the leap year 1988, plus 43 days of
    // 1989, make 91 days or 13 weeks, one spot in each.
    recc.fldate2 = 89043;   // February 12, 1989
    // Four flight months share book 0, so the spots below carry the book month 021989 whatever
    // their own month.
    for (const char* month : {"111988", "121988", "011989", "021989"})
        flight_month(month, "021989", 0, "105feb89");
    station(5011, "WAAA  ");
    station(5023, "WBBB  ");
    daypart("PR", "PRIME", 57, 69, 0x3F, {"WAAA  ", "WBBB  "});
    spot_line(5011, "PR", {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
    const double g[3] = {63, 35, 28};
    estimate_in(0, 5011, "PR", 13, 15600, g);
    const char *i1 = "112888", *i2 = "122588", *j1 = "122688", *j2 = "012989", *f1 = "013089", *f2 = "022689";
    aired({5011, "PR", "120588", 57, "021989", "1200", "A-8001", i1, i2, 1}, 0);
    aired({5011, "PR", "010989", 57, "021989", "1200", "A-8002", j1, j2, 1}, 0);
    aired({5011, "PR", "011689", 59, "021989", "1200", "A-8002", j1, j2, 2}, 0);
    int32_t n = 0;
    // The size is the number of the record just appended, so the delete must come before the next
    // aired call.
    dbsize(pbact, &n);
    dbdelete(pbact, n);   // the second January spot was deleted
    aired({5011, "PR", "020689", 57, "021989", "1200", "A-8003", f1, f2, 1}, 0);
    recc.firstspot = julian_of("120588");
    recc.lastspot = julian_of("020689");
    return finish();
}

bool totals_schedule() {
    if (!begin(SAMPLE_SCH_TOTALS)) return false;
    // With 'S' in place of 'D', aired would fill stnproj for a rated spot; the one spot here is
    // passed with book -1 and stays unrated.
    headers("Crunchy Oats", 8, 1, 'S');
    set_field(recb.agency, 25, "SMITH & JONES ADVERTISING");
    set_field(recb.client, 25, "ACME FOODS");
    set_field(recb.camp, 25, "FALL 1989");
    set_field(recc.grp, 4, "100");
    set_field(recc.budget, 7, "10000");
    recc.estkind = 'D';
    recc.projprec = '1';
    recc.fldate1 = 89310;   // November 6, 1989
    recc.fldate2 = 89331;   // November 27, 1989
    flight_month("111989", "111989", 3, "105nov89");
    station(5011, "WAAA  ");
    daypart("PR", "PRIME", 57, 69, 0x3F, {"WAAA  "});
    spot_line(5011, "PR", {1, 1, 1, 1});
    const double g[3] = {20, 10, 8};
    estimate_in(3, 5011, "PR", 4, 4800, g);
    aired({5011, "PR", "110689", 57, "111989", "1200", "A-9001", "103089", "112689", 1}, -1);
    recc.firstspot = julian_of("110689");
    recc.lastspot = julian_of("110689");
    return finish();
}


// 21 reporting stations of the November book (KAXY 5001 to KUXY 5021), as an
// imported buy may carry them, with spots and estimates on the first and the
// last.
bool big_schedule() {
    if (!begin(SAMPLE_SCH_BIG)) return false;
    headers("Crunchy Oats", 8, 1, 'D');
    recc.estkind = 'D';
    recc.projprec = '1';
    recc.fldate1 = 89310;   // November 6, 1989
    recc.fldate2 = 89337;   // December 3, 1989
    flight_month("111989", "111989", static_cast<int>(market().books.size()) - 1, "105nov89");
    std::vector<std::string> names;
    // All names are made before the next loop takes pointers to them, since a growing vector could
    // move the strings and leave the pointers in all dangling.
    for (int i = 0; i < 21; ++i) names.push_back(std::string("K") + static_cast<char>('A' + i) + "XY  ");
    std::vector<const char*> all;
    for (int i = 0; i < 21; ++i) {
        station(5001 + i, names[static_cast<size_t>(i)].c_str());
        all.push_back(names[static_cast<size_t>(i)].c_str());
    }
    daypart("PR", "PRIME", 57, 69, 0x3F, all);
    const double g[3] = {20, 10, 8};
    const char *i1 = "103089", *i2 = "112689";
    // Only the two ends of the station list get data, so the 19 stations between them have neither
    // estimates nor spots.
    for (int stn : {5001, 5021}) {
        spot_line(stn, "PR", {1, 1, 1, 1});
        estimate_in(latest_book(), stn, "PR", 4, 4000, g);
        aired({stn, "PR", "110889", 57, "111989", "1000", "K-0001", i1, i2, 1}, -1);
    }
    recc.firstspot = recc.lastspot = julian_of("110889");
    return finish();
}

// Stations typed by hand only (codes 1000 and 1001): no reportable station.
bool own_schedule() {
    if (!begin(SAMPLE_SCH_OWN)) return false;
    headers("Crunchy Oats", 8, 1, 'D');
    recc.projprec = '1';
    recc.fldate1 = 89310;
    recc.fldate2 = 89337;
    flight_month("111989", "111989", static_cast<int>(market().books.size()) - 1, "105nov89");
    station(1000, "KONE  ");
    station(1001, "KTWO  ");
    daypart("PR", "PRIME", 57, 69, 0x3F, {"KONE  ", "KTWO  "});
    const double g[3] = {20, 10, 8};
    // No spot lines are written for these stations, so tmpfh stays at -1 and sched_finish has no
    // spots file to close.
    for (int stn : {1000, 1001}) {
        estimate_in(latest_book(), stn, "PR", 4, 2000, g);
        aired({stn, "PR", "110889", 57, "111989", "500", "O-0001", "103089", "112689", 1}, -1);
    }
    recc.firstspot = recc.lastspot = julian_of("110889");
    return finish();
}


}  // namespace

// Lets code outside this file add spots, for instance from the typed function of
// write_buy_schedule. It has the same needs as aired: open work files and a filled reca.
void sample_aired(const SampleSpot& s, int book) { aired(s, book); }

// Does not set the folder or the clock itself; the caller has to do that, as the functions below
// do through write_in_machine.
bool write_buy_schedule(const char* name, void (*typed)(const BuyFile& buy)) { return buy_schedule(name, typed); }

int write_sample_schedules(const std::string& folder) {
    return write_in_machine(folder, [] {
        // The chain stops at the first schedule that fails and the result is then 1, but schedules
        // already saved stay on disk.
        return hand_schedule() && buy_schedule() && done_schedule() && write_invoice_schedule();
    });
}

int write_book_schedules(const std::string& folder) {
    return write_in_machine(folder, [] { return yearend_schedule() && totals_schedule(); });
}

// Both schedules run in one write_in_machine call and so share one folder and clock; own_schedule
// is skipped if big_schedule fails.
int write_setup_schedules(const std::string& folder) {
    return write_in_machine(folder, [] { return big_schedule() && own_schedule(); });
}
