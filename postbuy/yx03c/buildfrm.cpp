// The frame of the report builders: their files, the abort check, the walk
// of one key's records, the weeks of the flight and the line forms of the
// daypart and station reports.
#include <cstddef>
#include <cstdio>
#include <cstring>

#include "common/lists/dates.h"
#include "common/screen/elog.h"
#include "postbuy/shared/pbfields.h"
#include "postbuy/yx03c/build.h"
#include "postbuy/yx03c/held.h"
#include "postbuy/yx03c/rowwrite.h"
#include "postbuy/yx03c/rpt.h"

namespace {

// Gives the report builders their common frame: opening and closing a build's files, walking spots
// or estimates by key, splitting the flight into weeks, and writing the daypart and station lines.
// A BuildFiles goes from build_start to build_end or build_aborted, both of which close through
// build_close. Key walks use the index held in memory when there is one and otherwise read the
// file, passing records to callbacks. Much of the state is global: curdbc carries the handle being
// opened or closed, actrec and estrec the current record, and held_rec and held_nums its place in
// memory.
void close_dbc(void* handle, int16_t kind) {
    curdbc = handle;
    cl_file(0, kind, 0);
}

}  // namespace

// Overwrites the whole structure without closing anything, so an earlier build in it must be
// closed first. The list pointer is cleared too and has to be set after this call.
void build_start(BuildFiles* b, int16_t idx, const char* failure) {
    *b = BuildFiles{0, -1, nullptr, nullptr, nullptr, nullptr};
    char name[16];
    tmpname(idx, demopos, name);
    b->tmp = creat_reg(name, 1, failure);
    // Row writers that take no file argument write to rptfh, so it must follow the new temporary
    // file.
    rptfh = b->tmp;
}

void build_est(BuildFiles* b) { b->est = open_dbc(estfile); }

dbcindex* open_index(const char* name) {
    op_file(0, name, FK_INDEX, 1);
    // op_file leaves the handle in curdbc, which the next open or close replaces, so it is picked
    // up at once.
    return static_cast<dbcindex*>(curdbc);
}

// Handles are reset once closed, so a second call finds nothing left to close. The erase flag
// affects only the temporary file.
void build_close(BuildFiles* b, int16_t erase) {
    if (b->tmp >= 0) cl_file(b->tmp, FK_PLAIN, erase);
    b->tmp = -1;
    if (b->ax) close_dbc(b->ax, FK_INDEX);
    if (b->ex) close_dbc(b->ex, FK_INDEX);
    if (b->est) close_dbc(b->est, FK_DBC);
    b->ax = b->ex = nullptr;
    b->est = nullptr;
    // b->list points at the owner's own pointer, so clearing it here also tells the owner that the
    // list is gone.
    if (b->list && *b->list) {
        LLSTCLOS(*b->list);
        *b->list = nullptr;
    }
    b->open = 0;
}

bool build_aborted(BuildFiles* b) {
    // A zero from keyhit is the abort. After true the handles in b are gone, so the builder has to
    // return without using them.
    if (keyhit() != 0) return false;
    build_close(b, 1);
    return true;
}

void build_end(BuildFiles* b) { build_close(b, 0); }

void set_slot() {
    if (demopos < 1 || demopos > 3) log_fatal("demo outside of legal range demo = ", demopos);
    // Positions count from 1 and slots from 0: position 2 takes slot[1].
    data_rec = top.slot[demopos - 1];
}

namespace {

// A record taken when live: decoded into actrec or estrec, and (spots) not
// disapproved.
bool live_record(bool est, bool deleted, const uint8_t* rec) {
    if (deleted) return false;
    if (est) {
        get_pbest(rec, &estrec);
        return true;
    }
    get_pbact(rec, &actrec);
    // actrec now comes from the file buffer, so no held entry stands behind it.
    held_rec = nullptr;
    return actrec.bdar != 'D';
}

// The index's entry `i` when live, as live_record.
bool live_held(const HeldIndex& x, bool est, size_t i) {
    if (x.deleted[i]) return false;
    if (est) {
        estrec = x.ests[i];
        return true;
    }
    // The copy comes before the disapproval test, so a disapproved spot is passed over but still
    // becomes the current record. A deleted one leaves actrec as it was.
    actrec = x.act[i];
    held_rec = &x.act[i];
    held_nums = &x.nums[i];
    return actrec.bdar != 'D';
}

// Whether two keys of `len` bytes agree; the lengths of the report indexes
// compared in place.
bool same_key(const char* a, const char* b, int len) {
    switch (len) {
    case 3: return std::memcmp(a, b, 3) == 0;
    case 5: return std::memcmp(a, b, 5) == 0;
    case 6: return std::memcmp(a, b, 6) == 0;
    case 8: return std::memcmp(a, b, 8) == 0;
    default: return std::memcmp(a, b, static_cast<size_t>(len)) == 0;
    }
}

}  // namespace

void walk_key(dbcfile* data, dbcindex* ix, bool est, const char* key, int keylen, KeyOf keyof, void (*take)(),
              const char* findfail, const char* nextfail) {
    // Key functions write bare bytes without a terminator; the longest key here is 8 bytes.
    char own[16];
    const HeldIndex* x = held_index(ix);
    if (x && x->holds(est)) {
        long at = x->find(key);
        if (at < 0) return;
        for (size_t i = static_cast<size_t>(at); i < x->recnos.size(); ++i) {
            // Passed-over records are skipped before their key is looked at, so only a live record
            // with another key ends the walk.
            if (!live_held(*x, est, i)) continue;
            keyof(own);
            if (!same_key(own, key, keylen)) return;
            take();
        }
        return;
    }
    uint8_t rec[ACT_RECLEN > EST_RECLEN ? ACT_RECLEN : EST_RECLEN];
    uint8_t deleted = 0;
    int rc = dbgetrk(data, ix, key, rec, &deleted);
    // A missing key is a normal empty result; any other nonzero code is fatal.
    if (rc == DBC_NOTFOUND) return;
    if (rc != 0) {
        std::printf("_dbcerr %d\n", _dbcerr);
        log_fatal(findfail, rc);
    }
    for (;;) {
        if (live_record(est, deleted, rec)) {
            keyof(own);
            if (std::memcmp(own, key, keylen) != 0) return;
            take();
        }
        rc = dbgetnr(data, ix, rec, &deleted);
        if (rc == DBC_END) return;
        if (rc != 0) {
            std::printf("_dbcerr %d\n", _dbcerr);
            log_fatal(nextfail, rc);
        }
    }
}

namespace {

// Where a spots record's key for walk_key stands in the record: up to two
// fields, as the key functions put them together.
struct RecKey {
    size_t at[2], len[2];
    // Whether the record's key agrees with `key` over its first `keylen` bytes.
    bool same(const pbact_rec& r, const char* key, int keylen) const {
        const auto* p = reinterpret_cast<const char*>(&r);
        const size_t n = static_cast<size_t>(keylen);
        // A key shorter than the first field compares only part of it. With fields of 5 and 3
        // bytes and keylen 6, the station code and the first daypart byte are compared. Callers
        // must keep keylen within the two lengths together.
        if (n <= len[0]) return std::memcmp(p + at[0], key, n) == 0;
        return std::memcmp(p + at[0], key, len[0]) == 0 && std::memcmp(p + at[1], key + len[0], n - len[0]) == 0;
    }
};

// The key of a known key function, or false for one of another kind.
bool rec_key(KeyOf keyof, RecKey* out) {
    // Key functions are recognised by address, and the lengths below must match what they copy. A
    // key function not listed here still works, because walk_spots then falls back on walk_key.
    constexpr size_t stn = offsetof(pbact_rec, stncode), dpt = offsetof(pbact_rec, dptcode),
                     dur = offsetof(pbact_rec, duratn);
    if (keyof == key_act_dpt) *out = RecKey{{dpt, 0}, {3, 0}};
    else if (keyof == key_act_stn) *out = RecKey{{stn, 0}, {5, 0}};
    else if (keyof == key_act_stndpt) *out = RecKey{{stn, dpt}, {5, 3}};
    else if (keyof == key_act_stndur) *out = RecKey{{stn, dur}, {5, 3}};
    else return false;
    return true;
}

// walk_key's callback takes no arguments, so the spot callback of a file walk reaches take_actrec
// through this variable.
TakeSpot file_take = nullptr;

// walk_key's take for a walk through the file: actrec with its figures.
void take_actrec() {
    SpotNums own;
    file_take(actrec, actrec_nums(&own));
}

// Keeps the addresses of its arguments, so they must be entries of the held arrays and not
// temporaries.
void leave_on(const pbact_rec& act, const SpotNums& nums) {
    actrec = act;
    held_rec = &act;
    held_nums = &nums;
}

// The entries' records one after another (InOrder), or as the index gives
// them, the file's own by the entries' record numbers (Entries).
struct InOrder {
    const pbact_rec* act;
    const SpotNums* nums;
    const pbact_rec& rec(size_t i) const { return act[i]; }
    const SpotNums& num(size_t i) const { return nums[i]; }
};
struct Entries {
    const HeldIndex& x;
    const pbact_rec& rec(size_t i) const { return x.act[i]; }
    const SpotNums& num(size_t i) const { return x.nums[i]; }
};

template <typename Same, typename Recs>
void walk_entries(const HeldIndex& x, size_t from, Same same, TakeSpot take, Recs r) {
    const size_t n = x.recnos.size();
    const uint8_t* deleted = x.deleted.data();
    size_t last = n;   // the last record read
    for (size_t i = from; i < n; ++i) {
        if (deleted[i]) continue;
        // Noted before the disapproval and key tests, because walk_key also leaves actrec on the
        // live record that ended the walk, not on the last one taken.
        last = i;
        const pbact_rec& a = r.rec(i);
        if (a.bdar == 'D') continue;
        if (!same(reinterpret_cast<const char*>(&a))) break;
        // actrec is not set during this loop, only after it, so the callback must use the record
        // and figures it is given.
        take(a, r.num(i));
    }
    if (last < n) leave_on(r.rec(last), r.num(last));
}

// The held entries of a walk from `from`, read as walk_key reads them; `same`
// tells whether a record's key is the walk's.
template <typename Same>
void walk_held(const HeldIndex& x, size_t from, Same same, TakeSpot take) {
    // Without record number tables on either side the entries lie one after another and can be
    // read straight from the arrays; otherwise each access goes through the index.
    if (x.act.recnos == nullptr && x.nums.recnos == nullptr)
        walk_entries(x, from, same, take, InOrder{x.act.first, x.nums.first});
    else
        walk_entries(x, from, same, take, Entries{x});
}

}  // namespace

void walk_spots(dbcfile* data, dbcindex* ix, const char* key, int keylen, KeyOf keyof, TakeSpot take,
                const char* findfail, const char* nextfail) {
    const HeldIndex* x = held_index(ix);
    RecKey rk;
    // The length check keeps RecKey within its two fields. An unknown key function or an index not
    // held in memory takes the slower path below.
    if (x && x->holds(false) && rec_key(keyof, &rk) && keylen >= 0 &&
        static_cast<size_t>(keylen) <= rk.len[0] + rk.len[1]) {
        long at = x->find(key);
        if (at < 0) return;
        const size_t from = static_cast<size_t>(at);
        // the report keys compared in place
        const size_t a = rk.at[0], b = rk.at[1];
        if (keylen == 8 && rk.len[0] == 5) {
            walk_held(*x, from, [=](const char* p) {
                return std::memcmp(p + a, key, 5) == 0 && std::memcmp(p + b, key + 5, 3) == 0;
            }, take);
        } else if (keylen == 5 && rk.len[0] == 5) {
            // This also serves the two-field keys when only their 5-byte station part is asked
            // for.
            walk_held(*x, from, [=](const char* p) { return std::memcmp(p + a, key, 5) == 0; }, take);
        } else if (keylen == 3 && rk.len[0] == 3) {
            walk_held(*x, from, [=](const char* p) { return std::memcmp(p + a, key, 3) == 0; }, take);
        } else {
            walk_held(*x, from, [&](const char* p) {
                return rk.same(*reinterpret_cast<const pbact_rec*>(p), key, keylen);
            }, take);
        }
        return;
    }
    // The previous callback is put back afterwards, so a callback may start another walk_spots
    // without losing the outer one.
    const TakeSpot outer = file_take;
    file_take = take;
    walk_key(data, ix, false, key, keylen, keyof, take_actrec, findfail, nextfail);
    file_take = outer;
}

void each_held_spot(dbcfile* data, const char* readfail, TakeSpot take) {
    const HeldFile& f = held_file(data, false, readfail);
    const size_t n = static_cast<size_t>(f.count());
    size_t last = n;
    for (size_t i = 0; i < n; ++i) {
        if (f.deleted[i]) continue;
        // Disapproved spots are passed on here, unlike in walk_spots, so a callback that must not
        // count them has to test bdar itself.
        last = i;
        take(f.act[i], f.nums[i]);
    }
    if (last < n) leave_on(f.act[last], f.nums[last]);
}

bool first_with_key(dbcfile* data, dbcindex* ix, bool est, const char* key, const char* findfail) {
    const HeldIndex* x = held_index(ix);
    if (x && x->holds(est)) {
        long at = x->find(key);
        if (at < 0) return false;
        const size_t i = static_cast<size_t>(at);
        // Only the first entry is looked at, with no search for a later live one. Disapproval is
        // not tested, so a disapproved spot still returns true.
        if (x->deleted[i]) return false;
        if (est) estrec = x->ests[i];
        else actrec = x->act[i];
        return true;
    }
    uint8_t rec[ACT_RECLEN > EST_RECLEN ? ACT_RECLEN : EST_RECLEN];
    uint8_t deleted = 0;
    int rc = dbgetrk(data, ix, key, rec, &deleted);
    if (rc == DBC_NOTFOUND) return false;
    if (rc != 0) {
        std::printf("_dbcerr %d\n", _dbcerr);
        log_fatal(findfail, rc);
    }
    if (deleted) return false;
    if (est) get_pbest(rec, &estrec);
    else get_pbact(rec, &actrec);
    return true;
}

void each_held(dbcfile* data, bool est, const char* readfail, void (*take)()) {
    const HeldFile& f = held_file(data, est, readfail);
    // Record numbers start at 1 and the arrays at 0, hence r - 1.
    for (int32_t r = 1; r <= f.count(); ++r) {
        if (f.deleted[r - 1]) continue;
        if (est) {
            estrec = f.ests[r - 1];
        } else {
            actrec = f.act[r - 1];
            held_rec = &f.act[r - 1];
            held_nums = &f.nums[r - 1];
        }
        take();
    }
}

// These read the current actrec or estrec, so the record must be decoded before the key is taken.
void key_act_dpt(char* key) { std::memcpy(key, actrec.dptcode, 3); }
void key_act_stn(char* key) { std::memcpy(key, actrec.stncode, 5); }
void key_act_stndpt(char* key) {
    std::memcpy(key, actrec.stncode, 5);
    std::memcpy(key + 5, actrec.dptcode, 3);
}
void key_act_stndur(char* key) {
    std::memcpy(key, actrec.stncode, 5);
    std::memcpy(key + 5, actrec.duratn, 3);
}
void key_est_dpt(char* key) { std::memcpy(key, estrec.dptcode, 3); }
void key_est_stn(char* key) { std::memcpy(key, estrec.stncode, 5); }
void key_est_stndpt(char* key) {
    std::memcpy(key, estrec.stncode, 5);
    std::memcpy(key + 5, estrec.dptcode, 3);
}

void ruled_line(int16_t fd, const char* text) {
    // 1 + 14 + 118 columns make the standard 133 before CR LF.
    RowWriter(linebuf, sizeof linebuf)
        .put("|")
        .left(text, 14)
        .right("      |                |               |                   |"
               "               |                     |                   |", 118)
        .put("\r\n")
        .end();
    wrtdev(fd);
}

void time_range(const uint8_t* dpt, char* out) {
    char s[6], e[6];
    std::memcpy(s, dpt + 19, 5);
    std::memcpy(e, dpt + 25, 5);
    s[5] = e[5] = '\0';
    // A blank leading hour digit becomes a zero: " 630A" and "1000A" give 06:30A-10:00A, 13
    // characters plus the terminator.
    if (s[0] == ' ') s[0] = '0';
    if (e[0] == ' ') e[0] = '0';
    RowWriter(out, 14).first(s, 2).put(":").first(s + 2, 3).put("-").first(e, 2).put(":").first(e + 2, 3).end();
}

void days(int16_t fd, const uint8_t* dpt, char* label) {
    set_rtn("days 0.01");
    char d[8];
    formdays(dpt[31], d);
    ruled_line(fd, d);
    time_range(dpt, label);
}

void stn_calls(const uint8_t* stn, char* out) {
    const char* calls = reinterpret_cast<const char*>(stn + 6);
    size_t n = std::strcspn(calls, " ");
    // A zero mark byte becomes a blank, so the text runs one character past the call letters
    // either way.
    const char mark = stn[12] ? static_cast<char>(stn[12]) : ' ';
    RowWriter(out, 8).put(std::string_view(calls, n)).put(std::string_view(&mark, 1)).end();
}

void wrtstn(int16_t fd, const uint8_t* stn) {
    set_rtn("wrtstn 0.01");
    ruled_line(fd, " ");
    char calls[8];
    stn_calls(stn, calls);
    ruled_line(fd, calls);
}

bool in_list(const uint8_t* stn, const char* list) {
    int16_t count = 0, index = 0, first = 1, found = 0;
    char out[4];
    stnlook(&count, &index, &first, &found, reinterpret_cast<const char*>(stn + 6), list,
            static_cast<int16_t>(std::strlen(list)), "   ", out);
    return found != 0;
}

void calcday(int32_t* julian) {
    char caller[CURR_RTN_LEN];
    std::memcpy(caller, curr_rtn, sizeof caller);
    set_rtn("calcday 0.01");
    int32_t yy = *julian / 1000, day = *julian % 1000;
    int year = 1900 + static_cast<int>(yy);
    int len = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0 ? 366 : 365;
    // Dates are year times 1000 plus day of year, with years counted from 1900. 95368 becomes
    // 96003, and 99366 becomes 100001, the first day of 2000. Only one year end is crossed, so the
    // day must not run past the following year.
    if (day > len) *julian = (yy + 1) * 1000 + (day - len);
    // what fails after it is the caller's
    std::memcpy(curr_rtn, caller, sizeof caller);
}

namespace {

void month_of(int32_t julian, char* mm) {
    char ymd[8] = "000000";
    JTOC(julian, ymd);
    mm[0] = ymd[2];
    mm[1] = ymd[3];
    mm[2] = '\0';
}

}  // namespace

namespace {

// The day numbers of air dates, kept by their text: a run's spots have few.
struct KeptDay {
    char date[6];
    bool used;
    int32_t julian;
};
// Each slot holds one date, and a date that falls on a taken slot replaces it.
KeptDay kept_days[256];

}  // namespace

int32_t air_day(const char* mmddyy) {
    // month and day as numbers for their digits (any bytes give some place)
    const unsigned month = (mmddyy[0] & 1u) * 10 + (mmddyy[1] & 15u), day = (mmddyy[2] & 3u) * 10 + (mmddyy[3] & 15u);
    // "031595" gives month 3, day 15 and an odd year: 3 * 31 + 15 + 128 = 236. The same day of
    // 1996 lands on 108, so neighbouring years do not push each other out.
    KeptDay& k = kept_days[(month * 31 + day + (mmddyy[5] & 1u) * 128) & 255];
    // All six characters are compared, so two dates sharing a slot cost a new conversion but
    // cannot return each other's day.
    if (k.used && std::memcmp(k.date, mmddyy, 6) == 0) return k.julian;
    char ymd[7];
    mdy_ymds(mmddyy, ymd);
    int32_t j = 0;
    ctoj(ymd, &j);
    std::memcpy(k.date, mmddyy, 6);
    k.used = true;
    k.julian = j;
    return j;
}

std::vector<FlightWeek> flight_weeks(int32_t fl1, int32_t fl2, const char* fl1text) {
    std::vector<FlightWeek> weeks;
    // Adding 6 can pass the last day of the year, so calcday must follow each such step: 95360
    // gives 95366, which becomes 96001.
    int32_t wkstart = fl1, wkend = fl1 + 6;
    calcday(&wkend);
    char curmonth[3] = {fl1text[0], fl1text[1], '\0'};
    while (wkstart <= fl2) {
        FlightWeek w{};
        w.start = wkstart;
        w.end = wkend;
        char ws[8] = "000000", we[8] = "000000";
        JTOC(wkstart, ws);
        JTOC(wkend, we);
        RowWriter(w.text, sizeof w.text).put("  ").first(ws + 2, 2).put("/").first(ws + 4, 2).put("-")
            .first(we + 2, 2).put("/").first(we + 4, 2).end();
        wkstart = wkend + 1;
        calcday(&wkstart);
        month_of(wkstart, w.month);
        // For a flight from January 23, the week to January 29 is followed by January 30, so no
        // month row. The next week is followed by February 6, so it gets one and February becomes
        // the month compared against.
        w.month_row = wkstart > fl2 || std::strcmp(w.month, curmonth) != 0;
        if (w.month_row) std::strcpy(curmonth, w.month);
        wkend = wkstart + 6;
        calcday(&wkend);
        // Done after the first week was stored, so only later weeks are cut.
        if (wkend > fl2) wkend = fl2;
        weeks.push_back(w);
    }
    return weeks;
}

int week_of(const std::vector<FlightWeek>& weeks, int32_t julian) {
    size_t lo = 0, hi = weeks.size();
    while (lo < hi) {
        const size_t mid = lo + (hi - lo) / 2;
        if (weeks[mid].start <= julian) lo = mid + 1;
        else hi = mid;
    }
    // lo is now the number of weeks starting on or before the day. With starts 95002, 95009 and
    // 95016, day 95010 gives 2 and so week 1. The end is still checked, for days past the last
    // week or in a gap.
    if (lo == 0 || julian > weeks[lo - 1].end) return -1;
    return static_cast<int>(lo - 1);
}

WeekDays week_days(const std::vector<FlightWeek>& weeks) {
    WeekDays d;
    // Week numbers are stored in 16 bits, so more weeks than that give an empty table, and
    // week_order then searches with week_of.
    if (weeks.empty() || weeks.size() > 32767) return d;
    // Day numbers jump at a year end, so the span counts numbers and not days: 95360 to 96010
    // takes 651 places. Numbers outside the weeks keep -1.
    const int64_t span = int64_t{weeks.back().end} - weeks.front().start + 1;
    if (span <= 0 || span > (1 << 16)) return d;
    d.first = weeks.front().start;
    d.week.assign(static_cast<size_t>(span), -1);
    for (size_t k = 0; k < weeks.size(); ++k)
        for (int32_t j = weeks[k].start; j <= weeks[k].end; ++j) d.week[static_cast<size_t>(j - d.first)] = static_cast<int16_t>(k);
    return d;
}

void week_order(const std::vector<FlightWeek>& weeks, const std::vector<int32_t>& julians, WeekOrder* out) {
    week_order(weeks, WeekDays{}, julians, out);
}

void week_order(const std::vector<FlightWeek>& weeks, const WeekDays& days, const std::vector<int32_t>& julians,
                WeekOrder* out) {
    const size_t nw = weeks.size();
    const size_t span = days.week.size();
    // counted one place on, so that filling moves each start to the next week's
    out->at.assign(nw + 2, 0);
    out->week.resize(julians.size());
    for (size_t i = 0; i < julians.size(); ++i) {
        const int64_t off = int64_t{julians[i]} - days.first;
        const int w = span == 0 ? week_of(weeks, julians[i])
                      : off >= 0 && off < static_cast<int64_t>(span) ? days.week[static_cast<size_t>(off)]
                                                                      : -1;
        out->week[i] = w;
        // For days in weeks 1, 0, 1 the counts are 0 0 1 2 and the running sums 0 0 1 3, so at[w +
        // 1] is where week w starts.
        if (w >= 0) ++out->at[static_cast<size_t>(w) + 2];
    }
    for (size_t k = 2; k < out->at.size(); ++k) out->at[k] += out->at[k - 1];
    out->order.resize(out->at[nw + 1]);
    // Each placement moves its week's start on, so the example ends as 0 1 3 3 with order 1 0 2.
    // Days of one week keep their input order, and the spare last entry is dropped.
    for (size_t i = 0; i < julians.size(); ++i)
        if (out->week[i] >= 0) out->order[out->at[static_cast<size_t>(out->week[i]) + 1]++] = static_cast<uint32_t>(i);
    out->at.pop_back();
}

bool member_walk(const uint8_t* stn, PartFn part, GroupFn finish, bool others_end) {
    if (dptlist == nullptr || dptstns == nullptr) return false;
    char cur[4] = "";
    bool open = false, broken = false;
    LLSTNODE* dn = dptlist->first;
    LLSTNODE* sn = dptstns->first;
    // The two lists are matched by position only, so node n of dptstns must belong to node n of
    // dptlist; the walk stops at the shorter one.
    for (; dn != llst_end(dptlist) && sn != llst_end(dptstns); dn = dn->next, sn = sn->next) {
        const auto* dpt = static_cast<const uint8_t*>(llst_rec(dn));
        const bool other = std::memcmp(dpt, cur, 3) != 0;
        if (in_list(stn, static_cast<const char*>(llst_rec(sn)))) {
            // Take parts A, B, A with the station not in B. With others_end the second A closes
            // the first group and opens a new one; without it the second A continues the group.
            // finish waits until here because only now is it known that the group is not the last.
            if (open && (other || broken)) {
                if (finish(cur, false)) return true;
                open = false;
            }
            const bool cont = open;
            if (!open) {
                std::memcpy(cur, dpt, 3);
                open = true;
                broken = false;
            }
            if (part(dpt, cont)) return true;
        } else if (open && other && others_end) {
            // a part of another code ends the group, even one the station is not in
            broken = true;
        }
    }
    // A station in no daypart has no open group, so finish is not called and the result is false.
    return open && finish(cur, true);
}

int16_t stnday_start(BuildFiles* b, int16_t idx, const char* failure, int16_t estimates) {
    set_slot();
    // Has to come before build_est, since it clears every handle in b.
    build_start(b, idx, failure);
    if (estimates) build_est(b);
    rec_e(schfile);
    rec_fs(schfile);
    int16_t rc = astndayx();
    if (rc != 0) log_fatal("bad return from astndayx() rc = ", rc);
    // without fstnday.pex the rows show no estimates
    if (estimates) {
        // The estimates file is already open at this point and stays in b->est, so build_close
        // still closes it. The caller must go by the returned flag, not by the one it passed.
        if (estndayx() != 0) estimates = 0;
        else b->ex = open_index("fstnday.pex");
    }
    // astndayx has to succeed before this index is opened.
    b->ax = open_index("fstnday.pax");
    b->open = 1;
    return estimates;
}

bool each_station(void (*begin)(const uint8_t* stn), PartFn part, GroupFn finish, bool others_end) {
    LLSTNODE* end = llst_end(stnlist);
    for (LLSTNODE* n = stnlist->first; n != end; n = n->next) {
        const auto* stn = static_cast<const uint8_t*>(llst_rec(n));
        // Called even for a station that turns out to be in no daypart, so it cannot count on a
        // part following.
        begin(stn);
        if (member_walk(stn, part, finish, others_end)) return true;
    }
    return false;
}
