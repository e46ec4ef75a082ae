#include "invoice/yx03g/automatch.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "common/lists/dates.h"
#include "common/screen/elog.h"
#include "invoice/shared/pbmupd.h"
#include "invoice/yx03g/mtchio.h"
#include "invoice/yx03g/tmpdir.h"
#include "platform/dos/dos.h"
#include "postbuy/shared/pbstate.h"

const char* const MX_EXPR = "RECTYPE + STNCODE + INVDATE + FILMNUM + DUR + COST + DAYS";

dbcindex* fpmx2 = nullptr;
dbcindex* fpmx3 = nullptr;
int16_t (*cntdn_show)(int16_t remaining) = nullptr;

namespace {

std::string mx_dir;                 // the folder of this run's indexes
std::string px2_name, px3_name;

// Working values of one do_match call.
int16_t pair_ctr, paired, partial_ctr, spots_left, all_paired, found;
int32_t inv_first, inv_last;
char inv_stn[6], inv_date[7];
int32_t aired_recnr;
mtchrec srec, arec, erec;

void get_rec(int32_t recno, mtchrec* r, uint8_t* deleted) { *r = read_match(recno, "dbgetr error, _dbcerr", deleted); }
void put_rec(int32_t recno, const mtchrec& r) { write_match(recno, r, "dbupdr error, _dbcerr"); }

int16_t number4(const char* field) {
    char t[5];
    std::memcpy(t, field, 4);
    t[4] = 0;
    return static_cast<int16_t>(std::atoi(t));
}

void right4(char* field, int n) {
    if (n >= 0 && n <= 9999) {
        std::memset(field, ' ', 4);
        int i = 3;
        do {
            field[i--] = static_cast<char>('0' + n % 10);
            n /= 10;
        } while (n != 0);
        return;
    }
    char t[16];
    std::snprintf(t, sizeof t, "%4d", n);
    std::memcpy(field, t, 4);
}

uint64_t load8(const char* f) {
    uint64_t v;
    std::memcpy(&v, f, 8);
    return v;
}

bool blank8(const char* f) { return load8(f) == 0x2020202020202020ull; }

// The high bit of each byte of v that is a letter a-z.
uint64_t letters8(uint64_t v) {
    constexpr uint64_t ones = 0x0101010101010101ull, high = 0x8080808080808080ull;
    const uint64_t low7 = v & ~high;
    const uint64_t from_a = low7 + (0x80 - 'a') * ones;   // high bit: at least 'a'
    const uint64_t past_z = low7 + (0x7F - 'z') * ones;   // high bit: beyond 'z'
    return from_a & ~past_z & ~v & high;
}

// Each letter's 0x20 bit cleared.
uint64_t upper_of(uint64_t v) { return v ^ (letters8(v) >> 2); }

// Upper-cases the letters a-z of an 8-byte field; whether any was there.
bool upper8(char* f) {
    const uint64_t v = load8(f);
    if (letters8(v) == 0) return false;
    const uint64_t up = upper_of(v);
    std::memcpy(f, &up, 8);
    return true;
}

void search_key(char type, char key[MX_KEYLEN]) {
    std::memset(key, ' ', MX_KEYLEN);
    key[0] = type;
    std::memcpy(key + 1, inv_stn, 5);
    char ymd[8];
    mdy_ymds(inv_date, ymd);
    std::memcpy(key + 6, ymd, 6);
}

// The fields a pair test sets.
struct Marks {
    char filmnum[8], m_status[4], u_status[4], invdate[6];
    uint8_t deg_mtch, appr, newval;
};

Marks marks_of(const mtchrec& r) {
    Marks m;
    std::memcpy(m.filmnum, r.filmnum, 8);
    std::memcpy(m.m_status, r.m_status, 4);
    std::memcpy(m.u_status, r.u_status, 4);
    std::memcpy(m.invdate, r.invdate, 6);
    m.deg_mtch = r.deg_mtch;
    m.appr = r.appr;
    m.newval = r.newval;
    return m;
}

// The record written when the test changed it; the file holds it as it was
// read or last written.
void put_changed(int32_t recno, const Marks& before, const mtchrec& after) {
    const Marks now = marks_of(after);
    if (std::memcmp(&before, &now, sizeof now) != 0) put_rec(recno, after);
}

// The end of the week an ordered spot's week starts.
int32_t week_end_of(const mtchrec& e) {
    int32_t week_end = e.wk_jul + 7;
    chkdate2(&week_end);
    return week_end;
}

// How far the aired spot a matches the ordered spot e (whose week ends on
// week_end), their film numbers compared upper-cased; `all`: in every part.
uint8_t pair_score(const mtchrec& a, const mtchrec& e, int32_t week_end, bool* all) {
    uint8_t score = 0;
    *all = true;
    if (!blank8(a.filmnum) && !blank8(e.filmnum)) {
        if (upper_of(load8(a.filmnum)) == upper_of(load8(e.filmnum))) score |= 0x10;
        else *all = false;
    } else {
        score |= 0x10;   // a blank film number matches any film
    }
    if (std::memcmp(a.cost, e.cost, 6) == 0) score |= 0x08;
    else *all = false;
    if (std::memcmp(a.dur, e.dur, 3) == 0) score |= 0x04;
    else *all = false;
    if (e.st_qh <= a.st_qh && a.st_qh < e.end_qh) score |= 0x02;
    else *all = false;
    const bool in_week = a.wk_jul == e.wk_jul || (e.wk_jul <= a.wk_jul && a.wk_jul < week_end);
    if (in_week && (a.days & e.days) != 0) score |= 0x01;
    else *all = false;
    return score;
}

// Whether the test of the aired spot in arec against the ordered spot e
// would leave both as they are: no new-value mark to clear, no film number to
// upper-case, no pairing and no better partial match.
bool leaves_alone(const mtchrec& e, int32_t week_end) {
    if (arec.newval != 0 || e.newval != 0) return false;
    if (std::memcmp(e.m_status, "0000", 4) != 0) return true;
    if (!blank8(arec.filmnum) && !blank8(e.filmnum) &&
        (letters8(load8(arec.filmnum)) != 0 || letters8(load8(e.filmnum)) != 0))
        return false;
    bool all = true;
    const uint8_t score = pair_score(arec, e, week_end, &all);
    return !all && !(std::memcmp(arec.m_status, "0000", 4) == 0 && score > arec.deg_mtch);
}

// The aired spot in arec against the ordered spot e (record erecno, whose
// week ends on week_end). `held`: both records as the file holds them, so
// an unchanged one is not written again.
void pair_test(mtchrec& e, int32_t erecno, int32_t week_end, bool held = false) {
    Marks e0{}, a0{};
    if (held) {
        e0 = marks_of(e);
        a0 = marks_of(arec);
    }
    // Without a pairing or a better partial one, only the upper-casing of the
    // film numbers and the new-value marks can change the records.
    bool scored = false, e_changed = false, a_changed = false;
    if (std::memcmp(e.m_status, "0000", 4) == 0) {
        if (!blank8(arec.filmnum) && !blank8(e.filmnum)) {
            a_changed = upper8(arec.filmnum);
            e_changed = upper8(e.filmnum);
        }
        bool all = true;
        const uint8_t score = pair_score(arec, e, week_end, &all);
        if (all) {
            scored = true;
            ++pair_ctr;
            ++paired;
            found = 1;
            right4(e.m_status, pair_ctr);
            std::memcpy(arec.m_status, e.m_status, 4);
            std::memset(e.u_status, ' ', 4);
            std::memset(arec.u_status, ' ', 4);
            e.deg_mtch = 0;
            arec.deg_mtch = 0;
            std::memcpy(e.invdate, inv_date, 6);
            arec.appr = 'Y';
        } else if (std::memcmp(arec.m_status, "0000", 4) == 0 && score > arec.deg_mtch) {
            scored = true;
            arec.deg_mtch = score;
            e.deg_mtch = score;
            ++partial_ctr;
            right4(arec.u_status, partial_ctr);
            std::memcpy(e.u_status, arec.u_status, 4);
        }
    }
    if (arec.newval != 0) a_changed = true;
    if (e.newval != 0) e_changed = true;
    arec.newval = 0;
    e.newval = 0;
    if (!held) {
        put_rec(erecno, e);
        put_rec(aired_recnr, arec);
    } else if (scored) {
        put_changed(erecno, e0, e);
        put_changed(aired_recnr, a0, arec);
    } else {
        if (e_changed) put_rec(erecno, e);
        if (a_changed) put_rec(aired_recnr, arec);
    }
}

// The first key not below the search key; its record number, or 0.
int32_t position(char type, dbcindex* index) {
    char key[MX_KEYLEN];
    search_key(type, key);
    int32_t recno = 0;
    const int16_t rc = dbtkey(index, key, &recno);
    return rc == DBC_OK || rc == DBC_GREATER ? recno : 0;
}

// The next key's record number, 0 at the end.
int32_t next(dbcindex* index) {
    char key[MX_KEYLEN];
    int32_t recno = 0;
    const int16_t rc = dbnkey(index, key, &recno);
    if (rc == DBC_END || rc == DBC_NOTFOUND) return 0;
    if (rc != DBC_OK) log_fatal("dbgetr error, _dbcerr", _dbcerr);
    return recno;
}

void scan_ordered(dbcindex* index) {
    for (int32_t r = position('E', index); r != 0; r = next(index)) {
        uint8_t del = 0;
        get_rec(r, &erec, &del);
        if (del) continue;
        if (erec.rectype != 'E' || std::memcmp(erec.stncode, inv_stn, 5) != 0) return;
        const int32_t d1 = spot_julian(erec.invdate), d2 = spot_julian(erec.invdat2);
        if (!(d1 >= inv_first && d1 <= inv_last) && !(d2 >= inv_first && d2 <= inv_last)) return;
        pair_test(erec, r, week_end_of(erec));
        if (found) return;
    }
}

// The ordered spots of the invoice's window, read once for all its aired
// spots: their record numbers in index order and the records as last written.
// `open` is the first one not yet paired and passed over.
struct Window {
    bool loaded = false;
    std::vector<int32_t> recnos;
    std::vector<mtchrec> recs;
    std::vector<int32_t> week_ends;
    size_t open = 0;
};
Window window;

bool settled(const mtchrec& e) { return std::memcmp(e.m_status, "0000", 4) != 0 && e.newval == 0; }

void load_window(dbcindex* index) {
    window.loaded = true;
    for (int32_t r = position('E', index); r != 0; r = next(index)) {
        uint8_t del = 0;
        get_rec(r, &erec, &del);
        if (del) continue;
        if (erec.rectype != 'E' || std::memcmp(erec.stncode, inv_stn, 5) != 0) return;
        const int32_t d1 = spot_julian(erec.invdate), d2 = spot_julian(erec.invdat2);
        if (!(d1 >= inv_first && d1 <= inv_last) && !(d2 >= inv_first && d2 <= inv_last)) return;
        window.recnos.push_back(r);
        window.recs.push_back(erec);
        window.week_ends.push_back(week_end_of(erec));
    }
}

// scan_ordered over the window in memory. A paired ordered spot already
// passed over leaves both records as they are once the aired spot's own
// mark is cleared, so it is not tested again; pairing never moves an
// ordered spot out of the window.
void scan_window(dbcindex* index) {
    if (!window.loaded) load_window(index);
    while (window.open < window.recs.size() && settled(window.recs[window.open])) ++window.open;
    if (window.open > 0 && arec.newval != 0) {
        // what the test against the first, paired, ordered spot does
        arec.newval = 0;
        put_rec(aired_recnr, arec);
    }
    for (size_t i = window.open; i < window.recs.size(); ++i) {
        if (arec.newval == 0 && settled(window.recs[i])) continue;
        if (leaves_alone(window.recs[i], window.week_ends[i])) continue;
        pair_test(window.recs[i], window.recnos[i], window.week_ends[i], true);
        if (found) return;
    }
}

int16_t scan_aired(dbcindex* index, mtchrec* buf) {
    int32_t r = position('A', index);
    if (r == 0) return -1;
    window = Window{};
    bool first = true;
    for (; r != 0; r = next(index)) {
        uint8_t del = 0;
        get_rec(r, buf, &del);
        if (del) continue;
        if (buf->rectype != 'A' || std::memcmp(buf->invdate, inv_date, 6) != 0 ||
            std::memcmp(buf->stncode, inv_stn, 5) != 0)
            return 0;
        if (!first && spots_left <= 0) return 0;
        first = false;
        spots_left = cntdn_show ? cntdn_show(spots_left) : static_cast<int16_t>(spots_left - 1);
        found = 0;
        if (buf->newval == 1) {
            aired_recnr = r;
            if (dbrewind(fpmx3) != 0) log_fatal("error rewinding match index, _dbcerr", _dbcerr);
            scan_window(fpmx3);
            if (!found) all_paired = 0;
        } else if (buf->appr != 'Y') {
            all_paired = 0;
        }
    }
    return 0;
}

void make_index(const std::string& name, dbcindex** handle) {
    char msg[120];
    std::snprintf(msg, sizeof msg, "error creating %s index file, _dbcerr", name.c_str());
    if (dbicreate(name.c_str(), MX_EXPR, MX_KEYLEN, 'C') != 0) log_fatal(msg, _dbcerr);
    std::snprintf(msg, sizeof msg, "error opening %s index file, _dbcerr", name.c_str());
    if (dbiopen(name.c_str(), handle) != 0) log_fatal(msg, _dbcerr);
}

void drop_index(const std::string& name, dbcindex** handle) {
    if (*handle) {
        if (dbiclose(*handle) != 0) {
            char msg[120];
            std::snprintf(msg, sizeof msg, "error closing %s index file, _dbcerr", name.c_str());
            *handle = nullptr;
            log_fatal(msg, _dbcerr);
        }
        *handle = nullptr;
    }
    if (!name.empty()) dos_delete(name.c_str());
}

}  // namespace

void mx_key(const mtchrec& r, char key[MX_KEYLEN]) {
    key[0] = r.rectype;
    std::memcpy(key + 1, r.stncode, 5);
    char ymd[8];
    mdy_ymds(r.invdate, ymd);
    std::memcpy(key + 6, ymd, 6);
    std::memcpy(key + 12, r.filmnum, 8);
    std::memcpy(key + 20, r.dur, 3);
    std::memcpy(key + 23, r.cost, 6);
    key[29] = static_cast<char>(r.days);
}

void mtch_ndx() {
    set_rtn("mtch_ndx 0.00");
    mtch_ndx_drop();
    mx_dir = tmpdir_make();
    px2_name = mx_dir + "\\WORK.PX2";
    px3_name = mx_dir + "\\WORK.PX3";
    make_index(px2_name, &fpmx2);
    make_index(px3_name, &fpmx3);
    for (int32_t r = 1;; ++r) {
        uint8_t b[MTCH_RECLEN], del = 0;
        const int16_t rc = dbgetr(fpmtch, r, b, &del);
        if (rc == DBC_RANGE) break;
        if (rc != 0) log_fatal("error building index, _dbcerr", _dbcerr);
        if (b[0] != 'A' && b[0] != 'E') continue;
        mtchrec m;
        get_mtch(b, &m);
        char key[MX_KEYLEN];
        mx_key(m, key);
        if (dbakey(m.rectype == 'A' ? fpmx2 : fpmx3, key, r) != 0) log_fatal("dbakey error, _dbcerr", _dbcerr);
    }
    if (dbiflush(fpmx2) != 0 || dbiflush(fpmx3) != 0) log_fatal("error flushing index, _dbcerr", _dbcerr);
}

void mtch_ndx_drop() {
    drop_index(px2_name, &fpmx2);
    drop_index(px3_name, &fpmx3);
    tmpdir_remove(mx_dir);
    mx_dir.clear();
    px2_name.clear();
    px3_name.clear();
}

void chkdate2(int32_t* julian) {
    const int32_t year = *julian / 1000, day = *julian % 1000;
    const int32_t days = year % 4 == 0 ? 366 : 365;
    if (day > days) *julian = (year + 1) * 1000 + (day - days);
}

int16_t readthru(char type, dbcindex* index, mtchrec* buf) {
    if (type == 'A') return scan_aired(index, buf);
    scan_ordered(index);
    return 0;
}

int16_t first_key(int32_t recnr) {
    set_rtn("first_key 0.01");
    uint8_t del = 0;
    get_rec(recnr, &srec, &del);
    if (del || srec.deg_mtch == 1 || srec.appr == 1) return -1;
    pair_ctr = static_cast<int16_t>(srec.wk_jul);
    paired = number4(srec.m_status);
    inv_last = spot_julian(srec.invdat2);
    std::memcpy(inv_stn, srec.stncode, 5);
    inv_stn[5] = 0;
    std::memcpy(inv_date, srec.invdate, 6);
    inv_date[6] = 0;
    inv_first = spot_julian(srec.invdate);
    spots_left = number4(srec.u_status);
    if (spots_left == 0) return 0;
    arec = srec;
    if (readthru('A', fpmx2, &arec) != 0) return -1;
    std::memset(inv_stn, ' ', 5);
    std::memset(inv_date, ' ', 6);
    return 0;
}

void do_match(int32_t recnr) {
    set_rtn("do_match 0.03");
    partial_ctr = 0;
    if (dbrewind(fpmx2) != 0 || dbrewind(fpmx3) != 0) log_fatal("error rewinding match index, _dbcerr", _dbcerr);
    all_paired = 1;
    if (first_key(recnr) != 0) return;
    srec.deg_mtch = 1;
    srec.appr = all_paired == 1 ? 1 : 0;
    srec.wk_jul = pair_ctr;
    right4(srec.m_status, paired);
    put_rec(recnr, srec);
}
