#include "invoice/yx03g/automatch.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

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
    char t[16];
    std::snprintf(t, sizeof t, "%4d", n);
    std::memcpy(field, t, 4);
}

bool blank(const char* f, size_t n) {
    for (size_t i = 0; i < n; ++i)
        if (f[i] != ' ') return false;
    return true;
}

void upper(char* f, size_t n) {
    for (size_t i = 0; i < n; ++i) f[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(f[i])));
}

void search_key(char type, char key[MX_KEYLEN]) {
    std::memset(key, ' ', MX_KEYLEN);
    key[0] = type;
    std::memcpy(key + 1, inv_stn, 5);
    char ymd[8];
    mdy_ymds(inv_date, ymd);
    std::memcpy(key + 6, ymd, 6);
}

// The aired spot in arec against the ordered spot erec (record erecno).
void pair_test(int32_t erecno) {
    if (std::memcmp(erec.m_status, "0000", 4) == 0) {
        uint8_t score = 0;
        bool all = true;
        if (!blank(arec.filmnum, 8) && !blank(erec.filmnum, 8)) {
            upper(arec.filmnum, 8);
            upper(erec.filmnum, 8);
            if (std::memcmp(arec.filmnum, erec.filmnum, 8) == 0) score |= 0x10;
            else all = false;
        } else {
            score |= 0x10;   // a blank film number matches any film
        }
        if (std::memcmp(arec.cost, erec.cost, 6) == 0) score |= 0x08;
        else all = false;
        if (std::memcmp(arec.dur, erec.dur, 3) == 0) score |= 0x04;
        else all = false;
        if (erec.st_qh <= arec.st_qh && arec.st_qh < erec.end_qh) score |= 0x02;
        else all = false;
        int32_t week_end = erec.wk_jul + 7;
        chkdate2(&week_end);
        const bool in_week = arec.wk_jul == erec.wk_jul || (erec.wk_jul <= arec.wk_jul && arec.wk_jul < week_end);
        if (in_week && (arec.days & erec.days) != 0) score |= 0x01;
        else all = false;
        if (all) {
            ++pair_ctr;
            ++paired;
            found = 1;
            right4(erec.m_status, pair_ctr);
            std::memcpy(arec.m_status, erec.m_status, 4);
            std::memset(erec.u_status, ' ', 4);
            std::memset(arec.u_status, ' ', 4);
            erec.deg_mtch = 0;
            arec.deg_mtch = 0;
            std::memcpy(erec.invdate, inv_date, 6);
            arec.appr = 'Y';
        } else if (std::memcmp(arec.m_status, "0000", 4) == 0 && score > arec.deg_mtch) {
            arec.deg_mtch = score;
            erec.deg_mtch = score;
            ++partial_ctr;
            right4(arec.u_status, partial_ctr);
            std::memcpy(erec.u_status, arec.u_status, 4);
        }
    }
    arec.newval = 0;
    erec.newval = 0;
    put_rec(erecno, erec);
    put_rec(aired_recnr, arec);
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
        pair_test(r);
        if (found) return;
    }
}

int16_t scan_aired(dbcindex* index, mtchrec* buf) {
    int32_t r = position('A', index);
    if (r == 0) return -1;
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
            scan_ordered(fpmx3);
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
