/*
 * Writes the schedule header as its section of the state file, reads it back, and finds the latest
 * of its books. The fixed image comes first, with a mere present-or-not slot for each text, and
 * the counted texts follow it. Writer and reader must keep the same order and widths, and a header
 * is handed over only after its range checks pass.
 */
#include "tvbuy/quilbex/header.h"

#include "formats/countstr.h"

namespace {

// Where a text stands in the image: the slot tells only whether there is one.
void wr_slot(ByteWriter* w, const std::string& s) { wr_u32(w, s.empty() ? 0 : 1); }

void wr_text(ByteWriter* w, const std::string& s) { wr_countstr(w, s.empty() ? countstr_none() : countstr(s)); }

std::string rd_text(ByteReader* r) { return rd_countstr(r).text; }

// Book indexes count months with January 1980 as 1, so 240 is December 1999; 0 is an empty slot.
bool book_ok(int b) { return b >= 0 && b <= 240; }

// What the screens can hold: a section outside it is damaged.
bool head_valid(const Header& h) {
    for (int16_t b : h.books)
        if (!book_ok(b)) return false;
    if (!book_ok(h.est_book) || h.area < AREA_ZRX || h.area > AREA_TOTALS) return false;
    if (h.weeks < 0 || h.weeks > 999) return false;
    for (const std::string& d : h.demos)
        if (d.size() > HEAD_DEMO_CHARS) return false;
    for (const std::string* t : {&h.agency, &h.client, &h.brand, &h.text1, &h.text2})
        if (t->size() > HEAD_TEXT_CHARS) return false;
    return true;
}

}  // namespace

int latest_book(const Header& h) {
    int best = 0;
    for (int16_t b : h.books)
        if (b > best) best = b;
    return best;
}

void head_write(ByteWriter* w, const Header& h) {
    wr_slot(w, h.agency);
    wr_slot(w, h.client);
    wr_slot(w, h.brand);
    wr_i16(w, h.market);
    wr_i16(w, h.area);
    wr_i32(w, h.budget);
    wr_i16(w, h.grp);
    wr_slot(w, h.text2);
    wr_i16(w, h.weeks);
    wr_slot(w, h.text1);
    for (int16_t b : h.books) wr_i16(w, b);
    wr_i16(w, h.est_book);
    for (const std::string& d : h.demos) wr_slot(w, d);
    for (float u : h.universes) wr_f32(w, u);
    wr_i16(w, h.status);
    // Bytes 74 to 81 carry no field and are zeroed to keep what follows in place: books_changed
    // must land at byte 82.
    for (int i = 74; i < 82; i++) wr_u8(w, 0);
    wr_i16(w, h.books_changed);
    wr_i16(w, h.market_flag);
    for (int i = 86; i < 98; i++) wr_u8(w, 0);
    for (const std::string& s : h.week1) wr_slot(w, s);
    for (const std::string& s : h.week2) wr_slot(w, s);
    wr_text(w, h.agency);
    wr_text(w, h.client);
    wr_text(w, h.brand);
    wr_text(w, h.text1);
    wr_text(w, h.text2);
    for (const std::string& d : h.demos) wr_text(w, d);
    // The two lines of a week alternate here, while their slots in the image stand as all of
    // week1, then all of week2.
    for (int i = 0; i < HEAD_WEEKS; i++) {
        wr_text(w, h.week1[size_t(i)]);
        wr_text(w, h.week2[size_t(i)]);
    }
}

bool head_read(ByteReader* r, Header* out) {
    Header h;
    rd_skip(r, 12);
    h.market = rd_i16(r);
    h.area = rd_i16(r);
    h.budget = rd_i32(r);
    h.grp = rd_i16(r);
    rd_skip(r, 4);
    h.weeks = rd_i16(r);
    rd_skip(r, 4);
    for (int16_t& b : h.books) b = rd_i16(r);
    h.est_book = rd_i16(r);
    rd_skip(r, 12);
    for (float& u : h.universes) u = rd_f32(r);
    h.status = rd_i16(r);
    rd_skip(r, 8);
    h.books_changed = rd_i16(r);
    h.market_flag = rd_i16(r);
    // 12 zeroed bytes and 28 text slots of 4, 124 in all, end the image at byte 210.
    rd_skip(r, 12 + 2 * 4 * HEAD_WEEKS);
    h.agency = rd_text(r);
    h.client = rd_text(r);
    h.brand = rd_text(r);
    h.text1 = rd_text(r);
    h.text2 = rd_text(r);
    for (std::string& d : h.demos) d = rd_text(r);
    for (int i = 0; i < HEAD_WEEKS; i++) {
        h.week1[size_t(i)] = rd_text(r);
        h.week2[size_t(i)] = rd_text(r);
    }
    // A short read is looked for once, after the last text; on a refusal *out keeps what it held.
    if (r->short_read || !head_valid(h)) return false;
    *out = h;
    return true;
}
