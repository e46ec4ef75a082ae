/*
 * Converts the post-buy records between their structs and the packed bytes of the file, and
 * prepares blank ones for a new schedule. One template per record type lists its fields in file
 * order, and both the put and the get function run it, with a FieldWriter or a FieldReader as the
 * first argument. The order of the calls in a template is therefore the file layout: moving one
 * shifts the bytes for reading and writing alike. The struct's own padding never reaches the file.
 */
#include "postbuy/shared/pbrec.h"

#include <cstring>

#include "formats/recfields.h"

namespace {

// Each record's fields in file order, for both directions (formats/recfields.h).
template <class C, class R> void reca_fields(C& c, R& r) {
    // Offsets follow from the widths: type at 0, updstat at 1, brand at 3, the demos at 28, 34 and
    // 40, demo_seq at 46.
    c.ch(r.type);
    c.i16(r.updstat);
    c.text(r.brand);
    for (auto& d : r.demo) c.text(d);
    for (auto& s : r.demo_seq) c.byte(s);
    c.ch(r.imptype);
    c.ch(r.avgtype);
    c.i16(r.progress);
    c.text(r.mktname);
    c.text(r.mktcode);
}

template <class C, class R> void recb_fields(C& c, R& r) {
    c.ch(r.type);
    c.text(r.agency);
    c.text(r.client);
    c.text(r.camp);
}

template <class C, class R> void recc_fields(C& c, R& r) {
    c.ch(r.type);
    c.text(r.grp);
    c.text(r.date_mm);
    c.text(r.date_dd);
    c.text(r.date_yy);
    c.text(r.budget);
    c.ch(r.estkind);
    c.ch(r.projprec);
    // The four dates start at 20, after 1 + 4 + 6 + 7 + 1 + 1 bytes, and end the 36-byte record.
    c.i32(r.fldate1);
    c.i32(r.fldate2);
    c.i32(r.firstspot);
    c.i32(r.lastspot);
}

template <class C, class R> void recd_fields(C& c, R& r) {
    c.ch(r.type);
    c.text(r.fltmonth);
    c.text(r.bkmonth);
    c.text(r.bookid);
    c.text(r.bookdate);
    for (auto& u : r.univ) c.i32(u);
}

template <class C, class R> void rece_fields(C& c, R& r) {
    c.ch(r.type);
    c.text(r.stncode);
    c.text(r.calls);
    c.ch(r.marker);
    c.text(r.extra);
    c.ch(r.rptable);
}

template <class C, class R> void recf_fields(C& c, R& r) {
    c.ch(r.type);
    c.text(r.dptcode);
    c.text(r.dptname);
    c.text(r.sthour);
    c.text(r.stmin);
    c.text(r.endhour);
    c.text(r.endmin);
    c.byte(r.days);
}

template <class C, class R> void recg_fields(C& c, R& r) {
    c.ch(r.type);
    c.text(r.stncode);
    c.text(r.dptcode);
    // Fourteen two-byte counts from offset 9 give the 37 bytes of RECG_LEN.
    for (auto& s : r.spots) c.i16(s);
}

template <class C, class R> void recz_fields(C& c, R& r) {
    c.ch(r.type);
    c.i32(r.buycode);
    c.i32(r.buyrev);
}

}  // namespace

// Writes exactly `width` bytes and no NUL, so a field can be filled without touching its
// neighbour. "AB" in a width of 5 becomes AB and three blanks.
void set_field(char* field, int width, const char* text) {
    int n = static_cast<int>(std::strlen(text));
    if (n > width) n = width;
    std::memcpy(field, text, n);
    std::memset(field + n, ' ', width - n);
}

// The record is const here, so R is deduced as a const type and the shared template can just read
// from it. `out` must hold RECA_LEN bytes; the other pairs need their own lengths likewise.
void put_reca(const pbreca& r, uint8_t* out) { FieldWriter w{out}; reca_fields(w, r); }
void get_reca(const uint8_t* in, pbreca* r) { FieldReader rd{in}; reca_fields(rd, *r); }

void put_recb(const pbrecb& r, uint8_t* out) { FieldWriter w{out}; recb_fields(w, r); }
void get_recb(const uint8_t* in, pbrecb* r) { FieldReader rd{in}; recb_fields(rd, *r); }

void put_recc(const pbrecc& r, uint8_t* out) { FieldWriter w{out}; recc_fields(w, r); }
void get_recc(const uint8_t* in, pbrecc* r) { FieldReader rd{in}; recc_fields(rd, *r); }

void put_recd(const pbrecd& r, uint8_t* out) { FieldWriter w{out}; recd_fields(w, r); }
void get_recd(const uint8_t* in, pbrecd* r) { FieldReader rd{in}; recd_fields(rd, *r); }

void put_rece(const pbrece& r, uint8_t* out) { FieldWriter w{out}; rece_fields(w, r); }
void get_rece(const uint8_t* in, pbrece* r) { FieldReader rd{in}; rece_fields(rd, *r); }

void put_recf(const pbrecf& r, uint8_t* out) { FieldWriter w{out}; recf_fields(w, r); }
void get_recf(const uint8_t* in, pbrecf* r) { FieldReader rd{in}; recf_fields(rd, *r); }

void put_recg(const pbrecg& r, uint8_t* out) { FieldWriter w{out}; recg_fields(w, r); }
void get_recg(const uint8_t* in, pbrecg* r) { FieldReader rd{in}; recg_fields(rd, *r); }

void put_recz(const pbrecz& r, uint8_t* out) { FieldWriter w{out}; recz_fields(w, r); }
void get_recz(const uint8_t* in, pbrecz* r) { FieldReader rd{in}; recz_fields(rd, *r); }

void blank_reca(pbreca* r) {
    // The fill covers the numbers too and would leave 0x2020 in an int16, so each numeric field
    // has to be set afterwards. A number added to the struct needs its own line here.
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
    // Zero stands in all four dates, firstspot included, and not the 99999 that marks a schedule
    // without spots. projprec stays blank.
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
    // A blank left here would be 0x20, which is the bit for Saturday.
    r->days = 0;
}

void blank_recg(pbrecg* r) {
    std::memset(r, ' ', sizeof *r);
    r->type = 'G';
    for (int16_t& s : r->spots) s = 0;
}

// This record has no text, so its three fields are set directly without a fill.
void blank_recz(pbrecz* r) {
    r->type = 'Z';
    r->buycode = 0;
    r->buyrev = 0;
}
