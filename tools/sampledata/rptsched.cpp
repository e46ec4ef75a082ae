// The report tests' schedules, made as the post-buy main program leaves them
// (the post-buy file through filesav, the work files under the schedule's
// name), with figures in the forms the ratings collection writes: whole
// persons in the projections, thousands with one implied decimal.
#include "tools/sampledata/rptsched.h"
#include "tools/sampledata/schedwork.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "common/lists/dates.h"
#include "common/screen/fileio.h"
#include "common/link/linkrec.h"
#include "platform/dos/dos.h"
#include "postbuy/shared/pbfields.h"
#include "postbuy/shared/pbfile.h"
#include "postbuy/shared/pbmatch.h"
#include "postbuy/shared/pbstate.h"
#include "postbuy/shared/thsnds.h"

namespace {

// Flight dates are a year and a day of the year: 89121 is May 1 1989 and 89148 is May 28. The name
// goes to sched_begin, the rest into the global header records.
struct Sched {
    const char* name;
    const char* brand;
    const char* mktcode;
    const char* mktname;
    int32_t fl1, fl2;          // julian flight
    int16_t updstat;
};

// Prints v right-justified into a fixed field, with no terminating zero: 5011 in five characters
// gets one leading blank. The copy starts width characters before the end of the text, so a number
// that is too long loses its leading digits: 123456 in five leaves 23456. width must stay below
// the buffer's 24.
void right(char* field, int width, long v) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%*ld", width, v);
    std::memcpy(field, buf + std::strlen(buf) - width, width);
}

// Opens a schedule and fills the global records and the flight list. station_of, daypart,
// estimate_of and the spot functions add to the same global state, so they come after it, and one
// schedule must be finished before the next begins. Each record is blanked before it is set, so
// that nothing of the previous schedule remains.
bool begin(const Sched& s) {
    if (!sched_begin(s.name)) return false;
    blank_reca(&reca);
    reca.updstat = s.updstat;
    set_field(reca.brand, 25, s.brand);
    const char* demos[3] = {"HH", "W25-54", "A18-49"};
    for (int k = 0; k < 3; ++k) set_field(reca.demo[k], 6, demos[k]);
    reca.imptype = 'D';
    reca.avgtype = 'P';
    reca.progress = 8;
    set_field(reca.mktname, 26, s.mktname);
    set_field(reca.mktcode, 3, s.mktcode);
    blank_recb(&recb);
    set_field(recb.agency, 25, "SMITH & JONES ADVERTISING");
    set_field(recb.client, 25, "ACME FOODS");
    blank_recc(&recc);
    set_field(recc.grp, 4, "100");
    recc.estkind = 'D';
    recc.projprec = '1';
    recc.fldate1 = s.fl1;
    recc.fldate2 = s.fl2;
    blank_recz(&recz);
    blank_recg(&recg);

    pbrecd d;
    blank_recd(&d);
    char ymd[8] = "000000";
    JTOC(s.fl1, ymd);
    // JTOC gives YYMMDD and the field takes MMYYYY: 89121 gives 890501 and then 051989. The
    // century is fixed at 19.
    char month[8] = {ymd[2], ymd[3], '1', '9', ymd[0], ymd[1], 0};
    set_field(d.fltmonth, 6, month);
    set_field(d.bkmonth, 6, month);
    // Three characters of market code and five more fill the eight of bookid, as in 105may89.
    std::string id = std::string(s.mktcode) + "may89";
    set_field(d.bookid, 8, id.c_str());
    // spot divides by these same three universes to get its ratings, so both places must change
    // together.
    d.univ[0] = 100000;
    d.univ[1] = 50000;
    d.univ[2] = 40000;
    uint8_t node[FLT_NODE] = {};
    put_recd(d, node);
    LLSTADD(flthead, node);
    return true;
}

// Spots and estimates refer to a station by its code, but a daypart's list names it by calls and
// marker, so calls and marker given here must match those lists.
void station_of(int code, const char* calls, char plus, char reportable) {
    pbrece e;
    blank_rece(&e);
    right(e.stncode, 5, code);
    set_field(e.calls, 5, calls);
    e.marker = plus;
    e.rptable = reportable;
    uint8_t node[STN_NODE] = {};
    put_rece(e, node);
    LLSTADD(stnhead, node);
}

// Adds two nodes to dpthead: the record, then a line of S and the stations. Each station takes six
// characters, five for the calls and one for the marker, so unmarked WAAA is followed by two
// blanks. In days the low five bits are Monday to Friday, 0x20 is Saturday and 0x7F the whole
// week. A second call with the same code gives the daypart another part.
void daypart(const char* code, const char* name, const char* sh, const char* sm, const char* eh, const char* em,
             uint8_t days, const char* stations) {
    pbrecf f;
    blank_recf(&f);
    set_field(f.dptcode, 3, code);
    set_field(f.dptname, 14, name);
    set_field(f.sthour, 2, sh);
    set_field(f.stmin, 3, sm);
    set_field(f.endhour, 2, eh);
    set_field(f.endmin, 3, em);
    f.days = days;
    uint8_t node[RECF_LEN + 1] = {};
    put_recf(f, node);
    LLSTADD(dpthead, node);
    LLSTADD(dpthead, (std::string("S") + stations).c_str());
}

void station(int code, const char* calls) { station_of(code, calls, ' ', 'Y'); }

void prime_daypart() { daypart("PR", "PRIME", " 8", "00p", "11", "00p", 0x7F, "WAAA  WBBB  "); }

// An estimate of a station's daypart, or (total) the station's total record
// that follows its dayparts' records.
void estimate_of(int stn, const char* dpt, int spots, long cost, const long grps[3], const double th[3],
                 bool total = false) {
    pbest_rec e;
    blank_pbest(&e);
    right(e.stncode, 5, stn);
    // A total record has a blank daypart code, and the S on the next line in place of D.
    set_field(e.dptcode, 3, total ? "" : dpt);
    e.stn_day = total ? 'S' : 'D';
    right(e.nospots, 4, spots);
    right(e.cost, 7, cost);
    for (int k = 0; k < 3; ++k) {
        right(e.grps[k], 4, grps[k]);
        thsnds_put(th[k], e.thsnds[k]);
    }
    uint8_t b[EST_RECLEN];
    put_pbest(e, b);
    // Records are numbered from 1, so the next free one is the current size plus 1.
    int32_t n = 0;
    dbsize(pbest, &n);
    dbputr(pbest, n + 1, b);
}

// A spot record appended to the spots work file, with its own number.
void add_spot(pbact_rec* r, bool deleted) {
    r->newval = 2;
    int32_t n = 0;
    dbsize(pbact, &n);
    // The number is part of the record, so it must be set before put_pbact packs it. A deleted
    // spot is still written in full and then marked, because dbdelete finds it by its record
    // number.
    r->pbsnum = static_cast<uint32_t>(n + 1);
    uint8_t b[ACT_RECLEN];
    put_pbact(*r, b);
    dbputr(pbact, n + 1, b);
    if (deleted) dbdelete(pbact, n + 1);
}

struct Spot {
    int stn;
    const char* date;        // MMDDYY
    long cost;
    long zrx[3], stnproj[3];
    char bdar;
    bool deleted;
};

void spot(const Spot& s) {
    pbact_rec r;
    blank_pbact(&r);
    set_field(r.bkmnth, 6, "051989");
    right(r.stncode, 5, s.stn);
    r.daycode = '2';
    std::memcpy(r.qhcode, "57", 2);
    set_field(r.dptcode, 3, "PR");
    set_field(r.duratn, 3, " 30");
    r.bdar = s.bdar;
    set_field(r.spotdate, 6, s.date);
    set_field(r.spottime, 5, "0800p");
    right(r.cost, 6, s.cost);
    set_field(r.pgmname, 14, "EVENING NEWS");
    for (int k = 0; k < 3; ++k) {
        right(r.demo[k].zrxproj, 8, s.zrx[k]);
        right(r.demo[k].stnproj, 9, s.stnproj[k]);
        // Tenths of a per cent of the universes that begin sets: 12000 of 100000 gives 120, or
        // 12.0. The test for a negative figure matters, since -1 * 1000 / 100000 is 0 in whole
        // numbers and would turn no data into a zero rating.
        right(r.demo[k].zrxrtg, 3, s.zrx[k] < 0 ? -1 : s.zrx[k] * 1000 / (k == 0 ? 100000 : k == 1 ? 50000 : 40000));
        r.demo[k].ovind = 0;
    }
    add_spot(&r, s.deleted);
}

// The estimates carry their own station totals.
bool finish() { return sched_finish(false); }

bool market_schedule() {
    const Sched s = {SAMPLE_SCH_MKT, "Crunchy Oats", "105", "ATLANTA", 89121, 89148, 0};
    if (!begin(s)) return false;
    station(5011, "WAAA");
    station(5023, "WBBB");
    prime_daypart();
    const long g1[3] = {20, 10, 8}, g2[3] = {10, 6, 5};
    const double t1[3] = {15.0, 8.0, 6.0}, t2[3] = {10.0, 5.0, 4.0};
    // one daypart a station: its total holds the same figures
    for (bool total : {false, true}) {
        // The first pass writes both stations' daypart records and the second both totals, so each
        // total comes after its daypart.
        estimate_of(5011, "PR", 4, 2000, g1, t1, total);
        estimate_of(5023, "PR", 2, 1000, g2, t2, total);
    }
    // Only the first two spots are live, approved and rated; together they cost 1500. The last one
    // has no figures but still carries a cost of 200.
    spot({5011, "050289", 1000, {12000, 6000, 5000}, {14000, 7000, 6000}, ' ', false});
    spot({5023, "050389", 500, {8000, 4000, 3000}, {9000, 5000, 4000}, ' ', false});
    spot({5023, "050489", 700, {9000, 9000, 9000}, {9000, 9000, 9000}, ' ', true});    // deleted
    spot({5011, "050589", 300, {9000, 9000, 9000}, {9000, 9000, 9000}, 'D', false});   // disapproved
    spot({5011, "050889", 200, {-1, -1, -1}, {-1, -1, -1}, ' ', false});               // no data
    return finish();
}

bool brand_schedules() {
    // Each differs in one way from the market schedule of May 1 to 28. ATL89OVL starts in its last
    // week, ATL89ENC surrounds it, and ATL89SUM overlaps ATL89JUL instead. ATL89LOW has the brand
    // in lower case, BOS89MAY has the same dates in another market, ATL89OTH has another brand,
    // and ATL89NEW has updstat 1.
    const Sched others[] = {
        {"ATL89JUL", "Crunchy Oats", "105", "ATLANTA", 89184, 89211, 0},
        {"ATL89LOW", "crunchy oats", "105", "ATLANTA", 89247, 89274, 0},
        {"ATL89SUM", "Crunchy Oats", "105", "ATLANTA", 89177, 89239, 0},
        {"ATL89OVL", "Crunchy Oats", "105", "ATLANTA", 89142, 89169, 0},
        {"ATL89ENC", "Crunchy Oats", "105", "ATLANTA", 89114, 89155, 0},
        {"BOS89MAY", "Crunchy Oats", "217", "BOSTON", 89121, 89148, 0},
        {"ATL89OTH", "Other Flakes", "105", "ATLANTA", 89215, 89242, 0},
        {"ATL89NEW", "Crunchy Oats", "105", "ATLANTA", 89282, 89309, 1},
    };
    for (const Sched& s : others) {
        // Every schedule is opened and finished within its own turn, as all of them pass through
        // the same global lists.
        if (!begin(s)) return false;
        station(5011, "WAAA");
        if (!finish()) return false;
    }
    return true;
}

// ---- the Golden Bran schedules: every report over them ----

struct Flight {
    const char* month;     // MMYYYY
    const char* book;
    int32_t univ[3];
};

// Runs begin for the common fields, then replaces its single flight month with one node per entry
// of flights, each with its own book and universes. That lets a later month use an earlier book,
// as December does with November's in golden_dec.
bool begin_golden(const char* name, const char* mktcode, const char* mktname, int32_t fl1, int32_t fl2,
                  const std::vector<Flight>& flights) {
    const Sched s = {name, "Golden Bran", mktcode, mktname, fl1, fl2, 0};
    if (!begin(s)) return false;
    // begin's flight month is replaced by the schedule's own
    LLSTCLOS(flthead);
    flthead = nullptr;
    new_fltlist(&flthead);
    set_field(recb.camp, 25, "WINTER");
    set_field(recc.budget, 7, "25000");
    for (const Flight& f : flights) {
        pbrecd d;
        blank_recd(&d);
        set_field(d.fltmonth, 6, f.month);
        set_field(d.bkmonth, 6, f.book);
        std::string id = std::string(mktcode) + "book";
        set_field(d.bookid, 8, id.c_str());
        for (int k = 0; k < 3; ++k) d.univ[k] = f.univ[k];
        uint8_t node[FLT_NODE] = {};
        put_recd(d, node);
        LLSTADD(flthead, node);
    }
    return true;
}

// The projection and the rating are given separately and nothing compares them, so a changed zrx
// needs a changed rtg: 12000 of golden_dec's 200000 persons is 6.0 per cent, written 60.
struct GSpot {
    int stn;
    const char* dpt;
    const char* dur;
    const char* date;      // MMDDYY
    const char* time;      // hhmm and a letter
    long cost;
    long zrx, stnproj;     // of the first demographic; the others are fractions of it
    int rtg;               // of the first demographic, tenths; -1 none
    const char* adjust;    // blank: none
    uint8_t ovind;         // of every demographic
    char bdar;
    bool deleted;
};

void golden_spot(const GSpot& s) {
    pbact_rec r;
    blank_pbact(&r);
    set_field(r.bkmnth, 6, "121989");
    right(r.stncode, 5, s.stn);
    r.daycode = '2';
    std::memcpy(r.qhcode, "57", 2);
    set_field(r.dptcode, 3, s.dpt);
    set_field(r.duratn, 3, s.dur);
    r.bdar = s.bdar;
    set_field(r.spotdate, 6, s.date);
    set_field(r.spottime, 5, s.time);
    set_field(r.adjust, 3, s.adjust);
    right(r.cost, 6, s.cost);
    set_field(r.pgmname, 14, "GOOD MORNING");
    set_field(r.datawk, 4, "   4");
    // A projection of 12000 becomes 12000, 4800 and 3600. Negative figures skip the scaling,
    // because -1 * 40 / 100 is 0 in whole numbers and the mark for no data would be lost. Small
    // ratings round down: 2 gives 2, 0 and 0.
    const long part[3] = {100, 40, 30};    // per cent of the first demographic's audience
    for (int k = 0; k < 3; ++k) {
        right(r.demo[k].zrxproj, 8, s.zrx < 0 ? -1 : s.zrx * part[k] / 100);
        right(r.demo[k].stnproj, 9, s.stnproj < 0 ? -1 : s.stnproj * part[k] / 100);
        right(r.demo[k].zrxrtg, 3, s.rtg < 0 ? -1 : s.rtg * part[k] / 100);
        r.demo[k].ovind = static_cast<char>(s.ovind);
    }
    add_spot(&r, s.deleted);
}

// The ordered spots of a station's daypart in flight weeks 1 to 14.
void ordered(int stn, const char* dpt, std::vector<int16_t> weeks) {
    // The first call creates the work file and later calls write on through the same handle. If it
    // cannot be created the function just returns, and the caller is not told.
    if (tmpfh < 0) {
        if (oscreat(SPTS_WK, 0, &tmpfh) != 0) return;
    }
    pbrecg g;
    blank_recg(&g);
    right(g.stncode, 5, stn);
    set_field(g.dptcode, 3, dpt);
    // A short list is filled up with zeros and anything past FLT_WEEKS is dropped, so {1, 1, 0, 1,
    // 1} leaves the rest of the weeks empty.
    for (int w = 0; w < FLT_WEEKS; ++w) g.spots[w] = w < static_cast<int>(weeks.size()) ? weeks[w] : 0;
    uint8_t b[RECG_LEN];
    put_recg(g, b);
    oswrite(tmpfh, b, RECG_LEN);
}

// ATLANTA, Nov 29 1989 - Jan 10 1990: weeks across a month end and a year
// end, a daypart of two parts, a station with a plus mark, a reportable
// station in no daypart, one not reportable, overrides, ADJUST 50, ratings
// and projections of -1, a duration only of a deleted spot.
bool golden_dec() {
    // The flight has 43 days in three calendar months, so it needs three entries. December is
    // rated from the November book and January from its own.
    const std::vector<Flight> f = {{"111989", "111989", {200000, 80000, 60000}},
                                   {"121989", "111989", {200000, 80000, 60000}},
                                   {"011990", "011990", {200000, 80000, 60000}}};
    if (!begin_golden(SAMPLE_SCH_GOLD, "105", "ATLANTA", 89333, 90010, f)) return false;
    station_of(5011, "WAAA", ' ', 'Y');
    station_of(5023, "WBBB", '+', 'Y');
    station_of(5037, "WCCC", ' ', 'Y');
    station_of(5041, "WDDD", ' ', 'N');
    // The same code twice makes one daypart of two parts, Monday to Friday from 6 to 9 and
    // Saturday from 7 to 10. The spot of December 9, a Saturday, falls in the second.
    daypart("MOR", "MORNING", " 6", "00a", " 9", "00a", 0x1F, "WAAA  WBBB +");
    daypart("MOR", "MORNING", " 7", "00a", "10", "00a", 0x20, "WAAA  WBBB +");
    daypart("PR", "PRIME", " 8", "00p", "11", "00p", 0x7F, "WAAA  WBBB +WDDD  ");
    daypart("LN", "LATE NEWS", "11", "00p", "11", "30p", 0x1F, "WBBB +");
    const long g1[3] = {40, 16, 12}, g2[3] = {30, 12, 9}, g3[3] = {20, 8, 6}, g4[3] = {10, 4, 3};
    const double t1[3] = {80.0, 12.8, 7.2}, t2[3] = {60.0, 9.6, 5.4}, t3[3] = {40.0, 6.4, 3.6}, t4[3] = {20.0, 3.2, 1.8};
    // The figures hang together: 40 rating points of 200000 persons are 80.0 thousand, and 16 of
    // 80000 are 12.8. WAAA's 8 morning spots are also the sum of its ordered weeks below, 2 and
    // six times 1. WBBB's PRIME has an estimate but no ordered weeks.
    estimate_of(5011, "MOR", 8, 4000, g1, t1);
    estimate_of(5011, "PR ", 6, 6000, g2, t2);
    estimate_of(5023, "MOR", 4, 1600, g3, t3);
    estimate_of(5023, "PR ", 4, 3200, g2, t2);
    estimate_of(5023, "LN ", 2, 500, g4, t4);
    ordered(5011, "MOR", {2, 1, 1, 1, 1, 1, 1});
    ordered(5011, "PR ", {1, 1, 1, 1, 1, 1});
    ordered(5023, "MOR", {1, 1, 0, 1, 1});
    ordered(5023, "LN ", {0, 1, 0, 0, 1});
    // Ratings are zrx as tenths of a per cent of 200000, so 22000 gives 110. The ovind values 1, 2
    // and 3 stand for rating given, station given and both. WCCC and WDDD have spots too, although
    // one is in no daypart and the other is not reportable.
    const GSpot spots[] = {
        {5011, "MOR", " 30", "113089", "0700a", 500, 12000, 13000, 60, "   ", 0, ' ', false},
        {5011, "MOR", " 30", "120489", "0630a", 450, 10000, 11000, 50, "   ", 0, ' ', false},
        {5011, "MOR", " 60", "121289", "0800a", 900, 22000, 23000, 110, "   ", 0, ' ', false},
        {5011, "MOR", " 30", "122989", "0700a", 500, 12000, 12500, 60, " 50", 0, ' ', false},    // ADJUST 50
        {5011, "MOR", " 30", "010290", "0715a", 500, 14000, 15000, 70, "   ", 1, ' ', false},    // rating given
        {5011, "MOR", " 30", "120989", "0800a", 600, 16000, 17000, 80, "   ", 0, ' ', false},    // Saturday part
        {5011, "PR ", " 30", "120589", "0900p", 1200, 30000, 31000, 150, "   ", 0, ' ', false},
        {5011, "PR ", " 30", "120589", "0830p", 1100, 28000, 29000, 140, "   ", 2, ' ', false},   // station given
        {5011, "PR ", " 30", "010890", "0800p", 1000, -1, -1, -1, "   ", 0, ' ', false},          // no data
        {5011, "PR ", " 15", "121889", "0800p", 400, 9000, 9000, 45, "   ", 0, ' ', true},        // deleted
        {5023, "MOR", " 30", "120689", "0600a", 300, 8000, 9000, 40, "   ", 0, ' ', false},
        {5023, "MOR", " 30", "122789", "0800a", 350, 9000, 9500, 45, "   ", 0, ' ', false},
        {5023, "MOR", " 30", "122089", "0800a", 350, 400, 450, 2, "   ", 0, ' ', false},          // below the minimum
        {5023, "PR ", " 30", "121489", "1000p", 800, 20000, 21000, 100, "   ", 0, 'D', false},    // disapproved
        {5023, "PR ", " 30", "121589", "1000p", 800, 19000, 20000, 95, "   ", 3, ' ', false},     // both given
        {5023, "LN ", " 60", "010390", "1115p", 700, 11000, 12000, 55, "   ", 0, ' ', false},
        {5023, "XX ", " 30", "120789", "0300a", 250, 5000, 5000, 25, "   ", 0, ' ', false},       // no daypart
        {5037, "PR ", " 30", "121189", "0900p", 650, 15000, 16000, 75, "   ", 0, ' ', false},     // not listed
        {5041, "PR ", " 30", "121189", "0900p", 640, 15000, 16000, 75, "   ", 0, ' ', false},     // not reportable
    };
    for (const GSpot& s : spots) golden_spot(s);
    // No estimate above was written as a total, so this passes true where finish passes false.
    return sched_finish(true);
}

// The brand's other schedules: ATLANTA again in February (a later book and
// universe), and BOSTON in the same weeks as ATL89DEC with one of its parts.
bool golden_others() {
    // February has its own universe, so its ratings are worked from 220000: 26000 gives 118 and
    // 24000 gives 109.
    const std::vector<Flight> feb = {{"021990", "021990", {220000, 88000, 66000}}};
    if (!begin_golden("ATL90FEB", "105", "ATLANTA", 90036, 90063, feb)) return false;
    station_of(5011, "WAAA", ' ', 'Y');
    daypart("PR", "PRIME", " 8", "00p", "11", "00p", 0x7F, "WAAA  ");
    const long g[3] = {20, 8, 6};
    const double t[3] = {44.0, 7.0, 4.0};
    estimate_of(5011, "PR ", 2, 2000, g, t);
    golden_spot({5011, "PR ", " 30", "020690", "0900p", 1000, 26000, 27000, 118, "   ", 0, ' ', false});
    golden_spot({5011, "PR ", " 30", "021390", "0900p", 1000, 24000, 25000, 109, "   ", 0, ' ', false});
    // ATL90FEB must be closed here, before begin_golden reuses the global records and lists for
    // BOSTON.
    if (!sched_finish(true)) return false;

    const std::vector<Flight> bos = {{"111989", "111989", {400000, 160000, 120000}},
                                     {"121989", "111989", {400000, 160000, 120000}},
                                     {"011990", "011990", {400000, 160000, 120000}}};
    if (!begin_golden("BOS89DEC", "217", "BOSTON", 89333, 90010, bos)) return false;
    station_of(6001, "WZZZ", ' ', 'Y');
    daypart("MOR", "MORNING", " 6", "00a", " 9", "00a", 0x1F, "WZZZ  ");
    daypart("PR", "PRIME", " 8", "00p", "11", "00p", 0x7F, "WZZZ  ");
    const double tb[3] = {100.0, 16.0, 9.0};
    // Only PRIME gets an estimate; the morning daypart has a spot but nothing estimated. BOSTON's
    // ratings rest on 400000 persons, so 20000 gives 50.
    estimate_of(6001, "PR ", 4, 4000, g, tb);
    golden_spot({6001, "MOR", " 30", "120489", "0700a", 700, 20000, 21000, 50, "   ", 0, ' ', false});
    golden_spot({6001, "PR ", " 30", "121189", "0900p", 2000, 60000, 61000, 150, "   ", 0, ' ', false});
    golden_spot({6001, "PR ", " 30", "121889", "0900p", 2000, 56000, 57000, 140, "   ", 0, ' ', false});
    return sched_finish(true);
}

// A schedule of `spots` spots over 20 stations and 30 dayparts of one part
// each, every station in every daypart, with estimates and ordered spots of
// every station and daypart; and a small one of the brand in BOSTON.
bool bench_schedules(int count) {
    const std::vector<Flight> f = {{"111989", "111989", {200000, 80000, 60000}},
                                   {"121989", "111989", {200000, 80000, 60000}},
                                   {"011990", "011990", {200000, 80000, 60000}}};
    if (!begin_golden(SAMPLE_SCH_BENCH, "105", "ATLANTA", 89333, 90010, f)) return false;
    std::string list;
    // Stations 0, 5, 10 and 15 carry a plus mark. The same mark goes into the list, where each
    // station again takes six characters, 120 in all.
    for (int n = 0; n < 20; ++n) {
        char calls[8];
        std::snprintf(calls, sizeof calls, "W%03d", n);
        station_of(5000 + n, calls, n % 5 == 0 ? '+' : ' ', 'Y');
        list += std::string(calls) + " " + (n % 5 == 0 ? '+' : ' ');
    }
    const char* hours[6] = {" 6", " 9", "12", " 3", " 6", " 9"};
    const char* letters[6] = {"00a", "00a", "00n", "00p", "00p", "00p"};
    for (int d = 0; d < 30; ++d) {
        char code[4];
        std::snprintf(code, sizeof code, "D%02d", d);
        // Each daypart runs from one entry of hours to the next, and the sixth from 9 in the
        // evening round to 6 in the morning. Even numbers are weekend parts (0x60) and odd ones
        // weekday parts. As 6 is even, D00, D06 and D12 share both hours and days and differ only
        // in code.
        daypart(code, "DAYPART", hours[d % 6], letters[d % 6], hours[(d + 1) % 6], letters[(d + 1) % 6],
                static_cast<uint8_t>(d % 2 ? 0x1F : 0x60), list.c_str());
    }
    for (int n = 0; n < 20; ++n)
        for (int d = 0; d < 30; ++d) {
            char code[4];
            std::snprintf(code, sizeof code, "D%02d", d);
            // With 20 stations and 30 dayparts this writes 600 estimates and 600 ordered records,
            // whatever the number of spots.
            const long g[3] = {20 + d, 8 + d, 6 + d};
            const double t[3] = {40.0 + n, 16.0 + n, 12.0 + n};
            estimate_of(5000 + n, code, 8 + d % 5, 4000 + 100 * n, g, t);
            ordered(5000 + n, code, {1, 2, 1, 1, 2, 1, 1});
        }
    const char* durs[3] = {" 15", " 30", " 60"};
    for (int i = 0; i < count; ++i) {
        char code[4], date[8], time[6];
        // Twenty spots in a row, one for each station, share a daypart, and the pattern repeats
        // after 600. Spot 25 goes to station 5005 in D01.
        std::snprintf(code, sizeof code, "D%02d", (i / 20) % 30);
        char ymd[8] = "000000";
        int32_t j = 89333 + i % 43;
        // Day numbers do not run on over the year end: 89366 must become 90001. The largest step,
        // 42, gives 89375 and so 90010, the last day of the flight.
        if (j > 89365) j = 90000 + (j - 89365);
        JTOC(j, ymd);
        // Turns JTOC's YYMMDD into the MMDDYY of a spot date. Date and time follow the spot's
        // number alone, not the hours or days of its daypart.
        std::snprintf(date, sizeof date, "%c%c%c%c%c%c", ymd[2], ymd[3], ymd[4], ymd[5], ymd[0], ymd[1]);
        std::snprintf(time, sizeof time, "%02d%02d%c", 1 + i % 12, i % 60, i % 2 ? 'a' : 'p');
        // Runs from 1000 to 20999. Dividing by 200 gives tenths of a per cent of 200000 persons,
        // so 1000 is rated 5, or 0.5.
        const long zrx = 1000 + (i * 37) % 20000;
        // The intervals 97, 89, 53 and 61 share no factor, so the special cases fall on different
        // spots at first, apart from spot 0, which gets all four. The pointers into code, date and
        // time hold only for this turn of the loop, which is enough because golden_spot copies the
        // text at once.
        GSpot s = {5000 + i % 20, code, durs[i % 3], date, time, 100 + i % 900, zrx, zrx + 500, static_cast<int>(zrx / 200),
                   i % 97 == 0 ? " 50" : "   ", static_cast<uint8_t>(i % 89 == 0 ? 1 : 0), i % 53 == 0 ? 'D' : ' ',
                   i % 61 == 0};
        golden_spot(s);
    }
    if (!sched_finish(true)) return false;
    const std::vector<Flight> bos = {{"111989", "111989", {400000, 160000, 120000}}};
    if (!begin_golden("BIG89BOS", "217", "BOSTON", 89333, 90010, bos)) return false;
    station_of(6001, "WZZZ", ' ', 'Y');
    daypart("D00", "DAYPART", " 6", "00a", " 9", "00a", 0x60, "WZZZ  ");
    golden_spot({6001, "D00", " 30", "120489", "0700a", 700, 20000, 21000, 50, "   ", 0, ' ', false});
    return sched_finish(true);
}

}  // namespace

int write_bench_schedules(const std::string& machine_root, int spots) {
    // The schedules are built inside write_in_machine, which gets the work as a function; spots is
    // captured by reference and must outlive that call.
    return write_in_machine(machine_root, [&] { return bench_schedules(spots); });
}

int write_report_schedules(const std::string& machine_root) {
    // The four run in this order, and the first to fail keeps the later ones from being made.
    return write_in_machine(machine_root, [] { return market_schedule() && brand_schedules() && golden_dec() && golden_others(); });
}
