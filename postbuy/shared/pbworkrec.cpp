#include "postbuy/shared/pbworkrec.h"

#include <cstring>

#include "formats/le.h"

const char* const PEX_EXPR = "STNCODE";
const char* const PSX_EXPR = "BKMNTH + STNCODE + DAYCODE + QHCODE";
const char* const PAX_EXPR = "STNCODE + INV_DAT1 + INV_DAT2 + SPOTSEQ";
const char* const PMX_EXPR = "RECTYPE + STNCODE + INVDATE + M_STATUS + DEG_MTCH";

namespace {

struct Out {
    uint8_t* p;
    void ch(char c) { *p++ = static_cast<uint8_t>(c); }
    void byte(uint8_t b) { *p++ = b; }
    void text(const char* s, int n) { std::memcpy(p, s, n); p += n; }
    void u32(uint32_t v) { le_put32(p, v); p += 4; }
    void f32(float v) { le_putf32(p, v); p += 4; }
};

struct In {
    const uint8_t* p;
    char ch() { return static_cast<char>(*p++); }
    uint8_t byte() { return *p++; }
    void text(char* s, int n) { std::memcpy(s, p, n); p += n; }
    uint32_t u32() { uint32_t v = le_get32(p); p += 4; return v; }
    float f32() { float v = le_getf32(p); p += 4; return v; }
};

}  // namespace

void put_pbest(const pbest_rec& r, uint8_t* out) {
    Out o{out};
    o.text(r.stncode, 5);
    o.text(r.dptcode, 3);
    o.ch(r.stn_day);
    o.text(r.nospots, 4);
    o.text(r.cost, 7);
    for (const auto& f : r.avgrtg) o.text(f, 3);
    for (const auto& f : r.grps) o.text(f, 4);
    for (const auto& f : r.thsnds) o.text(f, 7);
    for (const auto& f : r.cpp) o.text(f, 7);
    for (const auto& f : r.cpm) o.text(f, 6);
}

void get_pbest(const uint8_t* in, pbest_rec* r) {
    In i{in};
    i.text(r->stncode, 5);
    i.text(r->dptcode, 3);
    r->stn_day = i.ch();
    i.text(r->nospots, 4);
    i.text(r->cost, 7);
    for (auto& f : r->avgrtg) i.text(f, 3);
    for (auto& f : r->grps) i.text(f, 4);
    for (auto& f : r->thsnds) i.text(f, 7);
    for (auto& f : r->cpp) i.text(f, 7);
    for (auto& f : r->cpm) i.text(f, 6);
}

void put_pbact(const pbact_rec& r, uint8_t* out) {
    Out o{out};
    o.text(r.bkmnth, 6);
    o.text(r.stncode, 5);
    o.ch(r.daycode);
    o.text(r.qhcode, 2);
    o.text(r.dptcode, 3);
    o.text(r.duratn, 3);
    o.ch(r.bdar);
    o.text(r.spotdate, 6);
    o.text(r.spottime, 5);
    o.text(r.spotseq, 5);
    o.text(r.adjust, 3);
    o.text(r.cost, 6);
    o.text(r.pgmname, 14);
    o.text(r.datawk, 4);
    o.text(r.dataday, 7);
    for (const auto& d : r.demo) {
        o.text(d.zrxproj, 8);
        o.text(d.zrxrtg, 3);
        o.text(d.stnproj, 9);
        o.ch(d.ovind);
    }
    o.text(r.filmnum, 8);
    o.text(r.invnum, 9);
    o.text(r.contrct, 9);
    o.byte(r.newval);
    o.text(r.inv_dat1, 6);
    o.text(r.inv_dat2, 6);
    o.u32(r.pbsnum);
    o.u32(r.pbmnum);
}

void get_pbact(const uint8_t* in, pbact_rec* r) {
    In i{in};
    i.text(r->bkmnth, 6);
    i.text(r->stncode, 5);
    r->daycode = i.ch();
    i.text(r->qhcode, 2);
    i.text(r->dptcode, 3);
    i.text(r->duratn, 3);
    r->bdar = i.ch();
    i.text(r->spotdate, 6);
    i.text(r->spottime, 5);
    i.text(r->spotseq, 5);
    i.text(r->adjust, 3);
    i.text(r->cost, 6);
    i.text(r->pgmname, 14);
    i.text(r->datawk, 4);
    i.text(r->dataday, 7);
    for (auto& d : r->demo) {
        i.text(d.zrxproj, 8);
        i.text(d.zrxrtg, 3);
        i.text(d.stnproj, 9);
        d.ovind = i.ch();
    }
    i.text(r->filmnum, 8);
    i.text(r->invnum, 9);
    i.text(r->contrct, 9);
    r->newval = i.byte();
    i.text(r->inv_dat1, 6);
    i.text(r->inv_dat2, 6);
    r->pbsnum = i.u32();
    r->pbmnum = i.u32();
}

void put_mtch(const mtchrec& r, uint8_t* out) {
    Out o{out};
    o.ch(r.rectype);
    o.text(r.m_status, 4);
    o.text(r.u_status, 4);
    o.byte(r.deg_mtch);
    o.u32(static_cast<uint32_t>(r.wk_jul));
    o.byte(r.days);
    o.byte(r.st_qh);
    o.byte(r.end_qh);
    o.text(r.dur, 3);
    o.text(r.cost, 6);
    o.text(r.filmnum, 8);
    o.byte(r.appr);
    for (const auto& d : r.mdata) {
        o.f32(d.rating);
        o.f32(d.proj);
        o.byte(d.rtg_given);
        o.byte(d.proj_given);
    }
    o.text(r.pgmname, 14);
    o.byte(r.newval);
    o.text(r.stncode, 5);
    o.text(r.invdate, 6);
    o.text(r.invdat2, 6);
    o.text(r.comment, 10);
    o.u32(r.dbc_recnr);
    o.text(r.sv_str_dt, 6);
    o.text(r.sv_end_dt, 6);
    o.ch(r.man_mtch);
}

void get_mtch(const uint8_t* in, mtchrec* r) {
    In i{in};
    r->rectype = i.ch();
    i.text(r->m_status, 4);
    i.text(r->u_status, 4);
    r->deg_mtch = i.byte();
    r->wk_jul = static_cast<int32_t>(i.u32());
    r->days = i.byte();
    r->st_qh = i.byte();
    r->end_qh = i.byte();
    i.text(r->dur, 3);
    i.text(r->cost, 6);
    i.text(r->filmnum, 8);
    r->appr = i.byte();
    for (auto& d : r->mdata) {
        d.rating = i.f32();
        d.proj = i.f32();
        d.rtg_given = i.byte();
        d.proj_given = i.byte();
    }
    i.text(r->pgmname, 14);
    r->newval = i.byte();
    i.text(r->stncode, 5);
    i.text(r->invdate, 6);
    i.text(r->invdat2, 6);
    i.text(r->comment, 10);
    r->dbc_recnr = i.u32();
    i.text(r->sv_str_dt, 6);
    i.text(r->sv_end_dt, 6);
    r->man_mtch = i.ch();
}

void blank_pbest(pbest_rec* r) { std::memset(r, ' ', sizeof *r); }

void blank_pbact(pbact_rec* r) {
    std::memset(r, ' ', sizeof *r);
    r->newval = 0;
    r->pbsnum = 0;
    r->pbmnum = 0;
}

void blank_mtch(mtchrec* r) {
    uint8_t bytes[MTCH_RECLEN];
    std::memset(bytes, ' ', sizeof bytes);
    get_mtch(bytes, r);
    r->wk_jul = 0;
    r->dbc_recnr = 0;
}

void header_mtch(mtchrec* r) {
    blank_mtch(r);
    r->rectype = 'H';
    std::memcpy(r->m_status, "0000", 4);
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
    key[16] = static_cast<char>(r.deg_mtch);
}
