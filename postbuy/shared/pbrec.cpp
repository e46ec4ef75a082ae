#include "postbuy/shared/pbrec.h"

#include <cstring>

#include "formats/le.h"

namespace {

// A cursor over one record's bytes; every field is moved by itself.
struct Out {
    uint8_t* p;
    void ch(char c) { *p++ = static_cast<uint8_t>(c); }
    void byte(uint8_t b) { *p++ = b; }
    void text(const char* s, int n) { std::memcpy(p, s, n); p += n; }
    void i16(int16_t v) { le_put16(p, static_cast<uint16_t>(v)); p += 2; }
    void i32(int32_t v) { le_put32(p, static_cast<uint32_t>(v)); p += 4; }
};

struct In {
    const uint8_t* p;
    char ch() { return static_cast<char>(*p++); }
    uint8_t byte() { return *p++; }
    void text(char* s, int n) { std::memcpy(s, p, n); p += n; }
    int16_t i16() { int16_t v = le_geti16(p); p += 2; return v; }
    int32_t i32() { int32_t v = le_geti32(p); p += 4; return v; }
};

}  // namespace

void set_field(char* field, int width, const char* text) {
    int n = static_cast<int>(std::strlen(text));
    if (n > width) n = width;
    std::memcpy(field, text, n);
    std::memset(field + n, ' ', width - n);
}

void put_reca(const pbreca& r, uint8_t* out) {
    Out o{out};
    o.ch(r.type);
    o.i16(r.updstat);
    o.text(r.brand, 25);
    for (const auto& d : r.demo) o.text(d, 6);
    for (uint8_t s : r.demo_seq) o.byte(s);
    o.ch(r.imptype);
    o.ch(r.avgtype);
    o.i16(r.progress);
    o.text(r.mktname, 26);
    o.text(r.mktcode, 3);
}

void get_reca(const uint8_t* in, pbreca* r) {
    In i{in};
    r->type = i.ch();
    r->updstat = i.i16();
    i.text(r->brand, 25);
    for (auto& d : r->demo) i.text(d, 6);
    for (uint8_t& s : r->demo_seq) s = i.byte();
    r->imptype = i.ch();
    r->avgtype = i.ch();
    r->progress = i.i16();
    i.text(r->mktname, 26);
    i.text(r->mktcode, 3);
}

void put_recb(const pbrecb& r, uint8_t* out) {
    Out o{out};
    o.ch(r.type);
    o.text(r.agency, 25);
    o.text(r.client, 25);
    o.text(r.camp, 25);
}

void get_recb(const uint8_t* in, pbrecb* r) {
    In i{in};
    r->type = i.ch();
    i.text(r->agency, 25);
    i.text(r->client, 25);
    i.text(r->camp, 25);
}

void put_recc(const pbrecc& r, uint8_t* out) {
    Out o{out};
    o.ch(r.type);
    o.text(r.grp, 4);
    o.text(r.date_mm, 2);
    o.text(r.date_dd, 2);
    o.text(r.date_yy, 2);
    o.text(r.budget, 7);
    o.ch(r.estkind);
    o.ch(r.projprec);
    o.i32(r.fldate1);
    o.i32(r.fldate2);
    o.i32(r.firstspot);
    o.i32(r.lastspot);
}

void get_recc(const uint8_t* in, pbrecc* r) {
    In i{in};
    r->type = i.ch();
    i.text(r->grp, 4);
    i.text(r->date_mm, 2);
    i.text(r->date_dd, 2);
    i.text(r->date_yy, 2);
    i.text(r->budget, 7);
    r->estkind = i.ch();
    r->projprec = i.ch();
    r->fldate1 = i.i32();
    r->fldate2 = i.i32();
    r->firstspot = i.i32();
    r->lastspot = i.i32();
}

void put_recd(const pbrecd& r, uint8_t* out) {
    Out o{out};
    o.ch(r.type);
    o.text(r.fltmonth, 6);
    o.text(r.bkmonth, 6);
    o.text(r.bookid, 8);
    o.text(r.bookdate, 6);
    for (int32_t u : r.univ) o.i32(u);
}

void get_recd(const uint8_t* in, pbrecd* r) {
    In i{in};
    r->type = i.ch();
    i.text(r->fltmonth, 6);
    i.text(r->bkmonth, 6);
    i.text(r->bookid, 8);
    i.text(r->bookdate, 6);
    for (int32_t& u : r->univ) u = i.i32();
}

void put_rece(const pbrece& r, uint8_t* out) {
    Out o{out};
    o.ch(r.type);
    o.text(r.stncode, 5);
    o.text(r.calls, 5);
    o.ch(r.marker);
    o.text(r.extra, 5);
    o.ch(r.rptable);
}

void get_rece(const uint8_t* in, pbrece* r) {
    In i{in};
    r->type = i.ch();
    i.text(r->stncode, 5);
    i.text(r->calls, 5);
    r->marker = i.ch();
    i.text(r->extra, 5);
    r->rptable = i.ch();
}

void put_recf(const pbrecf& r, uint8_t* out) {
    Out o{out};
    o.ch(r.type);
    o.text(r.dptcode, 3);
    o.text(r.dptname, 14);
    o.text(r.sthour, 2);
    o.text(r.stmin, 3);
    o.text(r.endhour, 2);
    o.text(r.endmin, 3);
    o.byte(r.days);
}

void get_recf(const uint8_t* in, pbrecf* r) {
    In i{in};
    r->type = i.ch();
    i.text(r->dptcode, 3);
    i.text(r->dptname, 14);
    i.text(r->sthour, 2);
    i.text(r->stmin, 3);
    i.text(r->endhour, 2);
    i.text(r->endmin, 3);
    r->days = i.byte();
}

void put_recg(const pbrecg& r, uint8_t* out) {
    Out o{out};
    o.ch(r.type);
    o.text(r.stncode, 5);
    o.text(r.dptcode, 3);
    for (int16_t s : r.spots) o.i16(s);
}

void get_recg(const uint8_t* in, pbrecg* r) {
    In i{in};
    r->type = i.ch();
    i.text(r->stncode, 5);
    i.text(r->dptcode, 3);
    for (int16_t& s : r->spots) s = i.i16();
}

void put_recz(const pbrecz& r, uint8_t* out) {
    Out o{out};
    o.ch(r.type);
    o.i32(r.buycode);
    o.i32(r.buyrev);
}

void get_recz(const uint8_t* in, pbrecz* r) {
    In i{in};
    r->type = i.ch();
    r->buycode = i.i32();
    r->buyrev = i.i32();
}

void blank_reca(pbreca* r) {
    std::memset(r, ' ', sizeof *r);
    r->type = 'A';
    r->updstat = 1;
    for (int k = 0; k < 3; k++) r->demo_seq[k] = static_cast<uint8_t>(k);
    r->progress = 0;
}

void blank_recb(pbrecb* r) {
    std::memset(r, ' ', sizeof *r);
    r->type = 'B';
}

void blank_recc(pbrecc* r) {
    std::memset(r, ' ', sizeof *r);
    r->type = 'C';
    r->estkind = 'N';
    r->fldate1 = r->fldate2 = r->firstspot = r->lastspot = 0;
}

void blank_recd(pbrecd* r) {
    std::memset(r, ' ', sizeof *r);
    r->type = 'D';
    r->univ[0] = r->univ[1] = r->univ[2] = 0;
}

void blank_rece(pbrece* r) {
    std::memset(r, ' ', sizeof *r);
    r->type = 'E';
    r->rptable = 'N';
}

void blank_recf(pbrecf* r) {
    std::memset(r, ' ', sizeof *r);
    r->type = 'F';
    r->days = 0;
}

void blank_recg(pbrecg* r) {
    std::memset(r, ' ', sizeof *r);
    r->type = 'G';
    for (int16_t& s : r->spots) s = 0;
}

void blank_recz(pbrecz* r) {
    r->type = 'Z';
    r->buycode = 0;
    r->buyrev = 0;
}
