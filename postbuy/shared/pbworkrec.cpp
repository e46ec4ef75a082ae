/*
 * Turns estimate, spot and match records into their file bytes and back, and builds their index
 * keys. One field list per record serves both directions: run with a FieldWriter it puts, with a
 * FieldReader it gets, so the two cannot drift apart. The blank routines give a record its
 * starting state, and the key routines copy fields out of a filled record into arrays of fixed
 * length, without a NUL.
 */
#include "postbuy/shared/pbworkrec.h"

#include <cstring>

#include "formats/recfields.h"

// The key routines at the end join the fields in the order of these expressions; pmx_key alone
// rearranges one, INVDATE.
const char* const PEX_EXPR = "STNCODE";
const char* const PSX_EXPR = "BKMNTH + STNCODE + DAYCODE + QHCODE";
const char* const PAX_EXPR = "STNCODE + INV_DAT1 + INV_DAT2 + SPOTSEQ";
const char* const PMX_EXPR = "RECTYPE + STNCODE + INVDATE + M_STATUS + DEG_MTCH";

namespace {

// Each record's fields in file order, for both directions (formats/recfields.h).
template <class C, class R> void pbest_fields(C& c, R& r) {
    c.text(r.stncode);
    c.text(r.dptcode);
    c.ch(r.stn_day);
    c.text(r.nospots);
    c.text(r.cost);
    // The figures are grouped by kind: the three ratings stand together, then the three GRPS, and
    // so on, unlike the spot record, which keeps each demographic's fields together.
    for (auto& f : r.avgrtg) c.text(f);
    for (auto& f : r.grps) c.text(f);
    for (auto& f : r.thsnds) c.text(f);
    for (auto& f : r.cpp) c.text(f);
    for (auto& f : r.cpm) c.text(f);
}

template <class C, class R> void pbact_fields(C& c, R& r) {
    c.text(r.bkmnth);
    c.text(r.stncode);
    c.ch(r.daycode);
    c.text(r.qhcode);
    c.text(r.dptcode);
    c.text(r.duratn);
    c.ch(r.bdar);
    c.text(r.spotdate);
    c.text(r.spottime);
    c.text(r.spotseq);
    c.text(r.adjust);
    c.text(r.cost);
    c.text(r.pgmname);
    c.text(r.datawk);
    c.text(r.dataday);
    for (auto& d : r.demo) {
        c.text(d.zrxproj);
        c.text(d.zrxrtg);
        c.text(d.stnproj);
        c.ch(d.ovind);
    }
    c.text(r.filmnum);
    c.text(r.invnum);
    c.text(r.contrct);
    c.byte(r.newval);
    c.text(r.inv_dat1);
    c.text(r.inv_dat2);
    c.u32(r.pbsnum);
    c.u32(r.pbmnum);
}

template <class C, class R> void mtch_fields(C& c, R& r) {
    c.ch(r.rectype);
    c.text(r.m_status);
    c.text(r.u_status);
    c.byte(r.deg_mtch);
    c.i32(r.wk_jul);
    c.byte(r.days);
    c.byte(r.st_qh);
    c.byte(r.end_qh);
    c.text(r.dur);
    c.text(r.cost);
    c.text(r.filmnum);
    c.byte(r.appr);
    // Each group takes 4 + 4 + 1 + 1 = 10 bytes from offset 35, which puts NEWVAL at 35 + 30 + 14
    // = 79. MTCH_NEWVAL_AT depends on that, so a change of width before it must change the
    // constant too.
    for (auto& d : r.mdata) {
        c.f32(d.rating);
        c.f32(d.proj);
        c.byte(d.rtg_given);
        c.byte(d.proj_given);
    }
    c.text(r.pgmname);
    c.byte(r.newval);
    c.text(r.stncode);
    c.text(r.invdate);
    c.text(r.invdat2);
    c.text(r.comment);
    c.u32(r.dbc_recnr);
    c.text(r.sv_str_dt);
    c.text(r.sv_end_dt);
    c.ch(r.man_mtch);
}

}  // namespace

void put_pbest(const pbest_rec& r, uint8_t* out) { FieldWriter w{out}; pbest_fields(w, r); }
void get_pbest(const uint8_t* in, pbest_rec* r) { FieldReader rd{in}; pbest_fields(rd, *r); }

void put_pbact(const pbact_rec& r, uint8_t* out) { FieldWriter w{out}; pbact_fields(w, r); }
void get_pbact(const uint8_t* in, pbact_rec* r) { FieldReader rd{in}; pbact_fields(rd, *r); }

void put_mtch(const mtchrec& r, uint8_t* out) { FieldWriter w{out}; mtch_fields(w, r); }
void get_mtch(const uint8_t* in, mtchrec* r) { FieldReader rd{in}; mtch_fields(rd, *r); }

void blank_pbest(pbest_rec* r) { std::memset(r, ' ', sizeof *r); }

void blank_pbact(pbact_rec* r) {
    std::memset(r, ' ', sizeof *r);
    // The binary numbers need their own zeros: blanks left in PBSNUM would read as 0x20202020.
    r->newval = 0;
    r->pbsnum = 0;
    r->pbmnum = 0;
}

void blank_mtch(mtchrec* r) {
    uint8_t bytes[MTCH_RECLEN];
    std::memset(bytes, ' ', sizeof bytes);
    // Reading the blanks through the codec gives the values that a blank file record would give,
    // whatever padding the struct has. The ratings and projections thus hold the bit pattern
    // 0x20202020, not 0.0.
    get_mtch(bytes, r);
    r->wk_jul = 0;
    r->dbc_recnr = 0;
}

void header_mtch(mtchrec* r) {
    blank_mtch(r);
    r->rectype = 'H';
    std::memcpy(r->m_status, "0000", 4);
    // The character '1' (0x31), not the number 1.
    r->deg_mtch = '1';
}

void pex_key(const pbest_rec& r, char key[PEX_KEYLEN]) { std::memcpy(key, r.stncode, 5); }

void psx_key(const pbact_rec& r, char key[PSX_KEYLEN]) {
    std::memcpy(key, r.bkmnth, 6);
    std::memcpy(key + 6, r.stncode, 5);
    key[11] = r.daycode;
    std::memcpy(key + 12, r.qhcode, 2);
}

void pax_key(const pbact_rec& r, char key[PAX_KEYLEN]) {
    std::memcpy(key, r.stncode, 5);
    // Both dates go in as stored, MMDDYY.
    std::memcpy(key + 5, r.inv_dat1, 6);
    std::memcpy(key + 11, r.inv_dat2, 6);
    std::memcpy(key + 17, r.spotseq, 5);
}

void pmx_key(const mtchrec& r, char key[PMX_KEYLEN]) {
    key[0] = r.rectype;
    std::memcpy(key + 1, r.stncode, 5);
    // MMDDYY into YYMMDD, so that keys sort by date
    key[6] = r.invdate[4];
    key[7] = r.invdate[5];
    key[8] = r.invdate[0];
    key[9] = r.invdate[1];
    key[10] = r.invdate[2];
    key[11] = r.invdate[3];
    std::memcpy(key + 12, r.m_status, 4);
    // A raw byte that may be 0, so the key must be handled by its length and not as a string.
    key[16] = static_cast<char>(r.deg_mtch);
}
