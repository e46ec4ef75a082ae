/*
 * Changes the pairing, approval and cost of spots in the work files and keeps the invoice's S
 * record in step. keep_invoice must run first: it loads s_keep and s_keep_nr, which the pairing
 * and approval steps alter in memory and write back. Pairing joins a spot not aired (erec) and an
 * aired spot (arec) by giving both the same pair number. Changes to the spots file also set a bit
 * in exits.
 */
#include "invoice/yx03g/pairing.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/screen/elog.h"
#include "common/link/linkrec.h"
#include "invoice/yx03g/mtchio.h"
#include "postbuy/shared/pbstate.h"

mtchrec s_keep;
int32_t s_keep_nr = 0;

namespace {

mtchrec read_m(int32_t r, const char* failure) { return read_match(r, failure); }
void write_m(int32_t r, const mtchrec& m, const char* failure) { write_match(r, m, failure); }

// The field has no NUL, so it is copied first. Blanks give 0.
int number4(const char* f) {
    char t[5] = {f[0], f[1], f[2], f[3], 0};
    return std::atoi(t);
}

// Writes exactly four bytes without a NUL, padded on the left with blanks.
void right4(char* f, int n) {
    char t[16];
    std::snprintf(t, sizeof t, "%4d", n);
    std::memcpy(f, t, 4);
}

void write_s(const char* failure) { write_m(s_keep_nr, s_keep, failure); }

// The spots file was written: every later save copies it too, also after a
// save has set exits back to the match file alone.
void spots_changed() { exits |= 2; }

}  // namespace

void keep_invoice(int32_t recnr) {
    s_keep = read_m(recnr, "not_mat: error in S rec dbgetr, _dbcerr =  ");
    s_keep_nr = recnr;
}

// Counts in place with the second letter running fastest: blank-A, blank-B, and after blank-Z
// comes AA, after AZ comes BA.
void next_code(char code[2]) {
    if (++code[1] > 'Z') {
        code[1] = 'A';
        code[0] = code[0] == ' ' ? 'A' : static_cast<char>(code[0] + 1);
    }
}

void move_days(int delta) {
    // Worked out as int and held to 0 to 255, as the uint8_t field would otherwise wrap from 0 to
    // 255.
    const int d = s_keep.days + delta;
    s_keep.days = static_cast<uint8_t>(d < 0 ? 0 : d > 255 ? 255 : d);
}

void pair_spots(int32_t erec, int32_t arec) {
    set_rtn("pair_up 0.03");
    right4(s_keep.m_status, number4(s_keep.m_status) + 1);
    // m_status counts the present pairs, while wk_jul holds the last number given and never goes
    // down here. After pairs 1 to 3 with pair 2 undone, the next pair gets number 4 and the count
    // returns to 3.
    s_keep.wk_jul += 1;
    char pair[4];
    right4(pair, s_keep.wk_jul);
    mtchrec e = read_m(erec, "pair_up: error in dbgetr fot the spots not aired, _dbcerr =  ");
    mtchrec a = read_m(arec, "pair_up: error in dbgetr for the unordered spots, _dbcerr =  ");
    // the spot not aired is no longer a discrepancy; the aired one was
    // approved before it could be paired
    move_days(-1 - (a.appr != 'Y' ? 1 : 0));
    write_s("pair_up: error in updating S record in .pbm file, _dbcerr =  ");
    // The spot's own dates must be saved before invdate is overwritten below. The invoice date
    // goes there because find_pair searches by it, and unpair_spots puts the saved dates back.
    std::memcpy(e.sv_str_dt, e.invdate, 6);
    std::memcpy(e.sv_end_dt, e.invdat2, 6);
    std::memcpy(e.m_status, pair, 4);
    std::memset(e.u_status, ' ', 4);
    std::memcpy(e.invdate, s_keep.invdate, 6);
    std::memset(e.invdat2, ' ', 6);
    e.deg_mtch = 0;
    write_m(erec, e, "pair_up: error in updating SNA record in .pbm file, _dbcerr =  ");
    std::memcpy(a.m_status, pair, 4);
    std::memset(a.u_status, ' ', 4);
    a.appr = 'Y';
    a.deg_mtch = 0;
    write_m(arec, a, "pair_up: error in updating UOS record in .pbm file, _dbcerr =  ");
}

void unpair_spots(int32_t erec, int32_t arec) {
    set_rtn("un_pair 0.03");
    const int pairs = number4(s_keep.m_status);
    // wk_jul stays as it is, so the freed number is not given out again.
    right4(s_keep.m_status, pairs > 0 ? pairs - 1 : 0);
    mtchrec e = read_m(erec, "un_pair: error in dbgetr fot the spots not aired, _dbcerr =  ");
    mtchrec a = read_m(arec, "un_pair: error in dbgetr for the unordered spots, _dbcerr =  ");
    // the spot not aired is a discrepancy again; the aired one keeps its
    // approval, whose changes are counted where they are made
    move_days(1);
    write_s("un_pair: error in updating S record in .pbm file, _dbcerr =  ");
    std::memcpy(e.m_status, "0000", 4);
    // Restores the dates set aside in the sv_ fields; without this the spot would keep the invoice
    // date.
    std::memcpy(e.invdate, e.sv_str_dt, 6);
    std::memcpy(e.invdat2, e.sv_end_dt, 6);
    e.deg_mtch = 0;
    e.man_mtch = ' ';
    write_m(erec, e, "un_pair: error in updating SNA record in .pbm file, _dbcerr =  ");
    std::memcpy(a.m_status, "0000", 4);
    a.deg_mtch = 0;
    write_m(arec, a, "un_pair: error in updating UOS record in .pbm file, _dbcerr =  ");
}

bool approve_spot(int32_t arec, char appr) {
    mtchrec a = read_m(arec, "uos_apr: error in dbgetr for the unordered spots, _dbcerr =  ");
    const char was = static_cast<char>(a.appr);
    // The spots file is touched only when N is set or taken away: N marks bdar with D, leaving N
    // clears it.
    const bool set_bdar = appr == 'N' || was == 'N';
    if (set_bdar) {
        uint8_t b[ACT_RECLEN], del = 0;
        if (dbgetr(pbact, static_cast<int32_t>(a.dbc_recnr), b, &del) != 0)
            log_fatal("uos_apr: error gettins A rec from .PBS, _dbcerr =  ", _dbcerr);
        pbact_rec s;
        get_pbact(b, &s);
        s.bdar = appr == 'N' ? 'D' : ' ';
        put_pbact(s, b);
        if (dbupdr(pbact, static_cast<int32_t>(a.dbc_recnr), b) != 0)
            log_fatal(" uos_apr: err in updating actrec.bdar in .pbs file, _dbcerr =  ", _dbcerr);
        spots_changed();
    }
    a.appr = static_cast<uint8_t>(appr);
    a.man_mtch = appr == 'Y' ? 'M' : ' ';
    write_m(arec, a, "uos_apr: error in updating UOS record in .pbm file, _dbcerr =  ");
    // an unordered spot is a discrepancy while it is not approved
    const int delta = (was == 'Y') - (appr == 'Y');
    // N to Y gives 0 - 1 = -1 and Y to N gives 1. A change between two values other than Y gives
    // 0, and the S record is not written.
    if (delta != 0) {
        move_days(delta);
        write_s("uos_apr: error in updating S record in .pbm file, _dbcerr =  ");
    }
    // True only when an approval was withdrawn, not when a spot without one is refused.
    return was == 'Y' && appr != 'Y';
}

// Stores the six cost characters in the spot first and then in its match record, so both files
// show the same cost. The discrepancy count is not affected.
void cost_spot(int32_t arec, const char cost[6]) {
    mtchrec a = read_m(arec, "uos_cst: error in dbgetr for the unordered spots, _dbcerr =  ");
    uint8_t b[ACT_RECLEN], del = 0;
    if (dbgetr(pbact, static_cast<int32_t>(a.dbc_recnr), b, &del) != 0)
        log_fatal("uos_cst: error in A rec dbgetr, _dbcerr =  ", _dbcerr);
    pbact_rec s;
    get_pbact(b, &s);
    std::memcpy(s.cost, cost, 6);
    put_pbact(s, b);
    if (dbupdr(pbact, static_cast<int32_t>(a.dbc_recnr), b) != 0)
        log_fatal(" uos_cst: err in updating cost in .pbs file, _dbcerr =  ", _dbcerr);
    spots_changed();
    std::memcpy(a.cost, cost, 6);
    write_m(arec, a, "uos_cst: error in updating UOS record in .pbm file, _dbcerr =  ");
}
