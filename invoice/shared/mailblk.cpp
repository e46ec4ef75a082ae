// The 241-byte mail block, field by field.
#include "invoice/shared/mail.h"

#include <cstring>

#include "formats/recfields.h"

mailblk mail;

namespace {

// One field order serves both directions, so writer and reader cannot drift apart. The order is
// the byte layout of the 241-byte block; moving a line changes it for both.
template <class C, class R> void mail_fields(C& c, R& r) {
    c.i16(r.retcode);
    c.i16(r.mtchdone);
    c.text(r.reserved);
    c.u32(r.stnhead);
    c.text(r.nextsel);
    c.text(r.mtchview);
    c.u32(r.recnr);
    c.text(r.stncode);
    c.text(r.invkey);
    c.text(r.schname);
    c.text(r.fltdates);
    c.text(r.mktname);
    c.text(r.brand);
    c.text(r.agency);
    c.text(r.client);
    c.u32(r.linkp);
    c.i16(r.ffeed);
    c.i16(r.plines);
    c.u32(r.dpthead);
    c.u32(r.flthead);
    c.u32(r.recap);
    c.u32(r.recbp);
    c.u32(r.reccp);
    c.u32(r.reczp);
}

}  // namespace

void put_mailblk(const mailblk& m, uint8_t* out) { FieldWriter w{out}; mail_fields(w, m); }
void get_mailblk(const uint8_t* in, mailblk* m) { FieldReader rd{in}; mail_fields(rd, *m); }

// The blanks go through the reader, so number fields do not become zero: a 16-bit field of two
// blanks reads as 8224.
void blank_mail(mailblk* m) {
    uint8_t b[MAIL_LEN];
    std::memset(b, ' ', sizeof b);
    get_mailblk(b, m);
}
