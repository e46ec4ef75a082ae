/*
 * Converts ratings book files between bytes and structs, and builds their names. The whole-file
 * routines walk the 68-byte records in order, three headers, the station index, then quarter
 * hours, and hand each to the single-record routine for its type. Header and station records are
 * encoded over the bytes kept at decoding, so unnamed bytes survive a round trip. The cell lookups
 * read raw records directly, without decoding a whole record first.
 */
#include "formats/book.h"

#include <cstdio>
#include <cstring>

#include "formats/le.h"

// Offsets count from the start of the file and hold only when the headers stand in the order A, B,
// C; universe 12 is at 136 + 5 = 141.
const uint16_t book_univ_offset[BOOK_UNIVERSES] = {
    69, 72, 75, 78, 81, 84, 87, 90, 93, 96, 99,      // B+1 .. B+31, u24
    137, 141, 144, 147, 150, 154, 158, 161, 164,     // C: u32, u24 x3, u32 x2, u24 x3
};

const uint8_t book_cell_univ[BOOK_STORED_CELLS] = {
    16, 17, 14, 9, 7, 5, 2, 3, 12, 13, 19, 10, 0, 18, 4, 8, 1, 6,
};

const char* const book_month_abbr[12] = {"jan", "feb", "mar", "apr", "may", "jun",
                                         "jul", "aug", "sep", "oct", "nov", "dec"};

namespace {

// Width of each universe cell of record C (cells 11-19), at C+1 onwards.
const uint8_t c_width[9] = {4, 3, 3, 3, 4, 4, 3, 3, 3};

// Stops at the first character that is not a digit, so a blank field gives 0.
uint32_t get_digits5(const uint8_t* p) {
    uint32_t v = 0;
    for (int i = 0; i < 5 && p[i] >= '0' && p[i] <= '9'; ++i) v = v * 10 + (p[i] - '0');
    return v;
}

// The remainder keeps the text at five characters, with leading zeros: 1 becomes 00001.
void put_digits5(uint8_t* p, uint32_t v) {
    char buf[16];
    snprintf(buf, sizeof buf, "%05u", v % 100000);
    memcpy(p, buf, 5);
}

}  // namespace

// Takes cells 0 to 17 only; cell 17 ends at byte 60, just before the packed cells.
uint32_t book_rec_cell(const uint8_t* rec, int cell) {
    if (cell == 0) return le_get32(rec + 6);
    return le_get24(rec + 10 + 3 * (cell - 1));
}

// Cell 0 maps to universe 16 at byte 154, or with hh_alt to universe 11 at byte 137; both are four
// bytes wide. For other cells the flag changes nothing. The test for 11 and above must come before
// the width lookup, because c_width starts at universe 11.
uint32_t book_header_universe(const uint8_t* header, int cell, bool hh_alt) {
    int u = cell == 0 && hh_alt ? BOOK_UNIV_HH_ALT : book_cell_univ[cell];
    const uint8_t* p = header + book_univ_offset[u];
    return u >= 11 && c_width[u - 11] == 4 ? le_get32(p) : le_get24(p);
}

void book_decode_a(const uint8_t* rec, BookHeaderA* a) {
    memcpy(a->raw, rec, BOOK_REC);
    a->precision = rec[6];
    a->format_mark = rec[37];
    for (int w = 0; w < 4; ++w) a->week_start[w] = get_digits5(rec + 40 + 5 * w);
}

void book_encode_a(const BookHeaderA& a, uint8_t* rec) {
    memcpy(rec, a.raw, BOOK_REC);
    rec[0] = 'A';
    rec[6] = a.precision;
    rec[37] = a.format_mark;
    for (int w = 0; w < 4; ++w) put_digits5(rec + 40 + 5 * w, a.week_start[w]);
}

void book_decode_b(const uint8_t* rec, uint32_t univ[BOOK_UNIVERSES]) {
    for (int k = 0; k <= 10; ++k) univ[k] = le_get24(rec + 1 + 3 * k);
}

void book_encode_b(const uint32_t univ[BOOK_UNIVERSES], uint8_t* rec) {
    rec[0] = 'B';
    for (int k = 0; k <= 10; ++k) le_put24(rec + 1 + 3 * k, univ[k]);
}

void book_decode_c(const uint8_t* rec, uint32_t univ[BOOK_UNIVERSES]) {
    int at = 1;
    for (int k = 0; k < 9; ++k) {
        univ[11 + k] = c_width[k] == 4 ? le_get32(rec + at) : le_get24(rec + at);
        at += c_width[k];
    }
}

void book_encode_c(const uint32_t univ[BOOK_UNIVERSES], uint8_t* rec) {
    rec[0] = 'C';
    int at = 1;
    for (int k = 0; k < 9; ++k) {
        if (c_width[k] == 4)
            le_put32(rec + at, univ[11 + k]);
        else
            le_put24(rec + at, univ[11 + k]);
        at += c_width[k];
    }
}

void book_decode_station(const uint8_t* rec, BookStation* s) {
    memcpy(s->raw, rec, BOOK_REC);
    s->code = le_get24(rec + 1);
    memcpy(s->name, rec + 4, 5);
    s->name[5] = '\0';
    s->mark = static_cast<char>(rec[9]);
    memcpy(s->text, rec + 10, 5);
    s->text[5] = '\0';
    for (int i = 0; i < BOOK_SLOTS; ++i) s->slot[i] = le_get24(rec + 15 + 3 * i);
}

void book_encode_station(const BookStation& s, uint8_t* rec) {
    // The kept bytes go in first, or they would overwrite the fields set below.
    memcpy(rec, s.raw, BOOK_REC);
    rec[0] = 'X';
    le_put24(rec + 1, s.code);
    memcpy(rec + 4, s.name, 5);
    rec[9] = static_cast<uint8_t>(s.mark);
    memcpy(rec + 10, s.text, 5);
    for (int i = 0; i < BOOK_SLOTS; ++i) le_put24(rec + 15 + 3 * i, s.slot[i]);
}

void book_decode_qh(const uint8_t* rec, BookQh* r) {
    r->qh = rec[0];
    r->kind = rec[1];
    r->weight = rec[2];
    r->weeks = rec[3];
    r->program = le_get16(rec + 4);
    r->cell[0] = le_get32(rec + 6);
    for (int c = 1; c <= 17; ++c) r->cell[c] = le_get24(rec + 10 + 3 * (c - 1));
    // Each value takes 14 bits across byte borders: 8 + 6, 2 + 8 + 4, 4 + 8 + 2, then 6 + 8. Bytes
    // 192 and 228 give 192 x 64 + 57 = 12345 for cell 18.
    const uint8_t* b = rec + 61;
    r->cell[18] = b[0] * 64u + (b[1] >> 2);
    r->cell[19] = (b[1] & 3u) * 4096u + b[2] * 16u + (b[3] >> 4);
    r->cell[20] = (b[3] & 15u) * 1024u + b[4] * 4u + (b[5] >> 6);
    r->cell[21] = (b[5] & 63u) * 256u + b[6];
}

void book_encode_qh(const BookQh& r, uint8_t* rec) {
    rec[0] = r.qh;
    rec[1] = r.kind;
    rec[2] = r.weight;
    rec[3] = r.weeks;
    le_put16(rec + 4, r.program);
    le_put32(rec + 6, r.cell[0]);
    for (int c = 1; c <= 17; ++c) le_put24(rec + 10 + 3 * (c - 1), r.cell[c]);
    // 4 x 14 bits = 56 bits, high bits first.
    uint64_t packed = 0;
    // The mask drops bits above the 14th, which would otherwise spill into the cell before it.
    for (int c = 18; c <= 21; ++c) packed = (packed << 14) | (r.cell[c] & 0x3FFFu);
    for (int i = 6; i >= 0; --i) {
        rec[61 + i] = static_cast<uint8_t>(packed);
        packed >>= 8;
    }
}

int book_decode(const std::vector<uint8_t>& bytes, BookFile* book) {
    *book = BookFile{};
    // The book is already reset here, so a refused size leaves it empty.
    if (bytes.size() < BOOK_HEADER_RECS * BOOK_REC) return BOOK_ESHORT;
    if (bytes.size() % BOOK_REC != 0) return BOOK_ESIZE;
    size_t nrec = bytes.size() / BOOK_REC;
    bool seen_a = false, seen_b = false, seen_c = false;
    for (int i = 0; i < BOOK_HEADER_RECS; ++i) {
        const uint8_t* rec = bytes.data() + i * BOOK_REC;
        book->order[i] = static_cast<char>(rec[0]);
        switch (rec[0]) {
            case 'A':
                book_decode_a(rec, &book->a);
                seen_a = true;
                break;
            case 'B':
                memcpy(book->b_raw, rec, BOOK_REC);
                book_decode_b(rec, book->univ);
                seen_b = true;
                break;
            case 'C':
                memcpy(book->c_raw, rec, BOOK_REC);
                book_decode_c(rec, book->univ);
                seen_c = true;
                break;
            default:
                break;
        }
    }
    size_t r = BOOK_HEADER_RECS;
    // The index ends at the first record that is not typed X; everything after it is taken as a
    // quarter hour without a look at its type.
    for (; r < nrec && bytes[r * BOOK_REC] == 'X'; ++r) {
        BookStation s;
        book_decode_station(bytes.data() + r * BOOK_REC, &s);
        book->stations.push_back(s);
    }
    book->records.resize(nrec - r);
    for (size_t i = 0; r < nrec; ++r, ++i) book_decode_qh(bytes.data() + r * BOOK_REC, &book->records[i]);
    // A repeated type leaves another one unseen and so fails here, though the book has been filled
    // by then.
    return seen_a && seen_b && seen_c ? BOOK_OK : BOOK_EHEADER;
}

// Slot numbers are written as they stand, so a caller that adds stations or records must renumber
// them itself.
std::vector<uint8_t> book_encode(const BookFile& book) {
    size_t nrec = BOOK_HEADER_RECS + book.stations.size() + book.records.size();
    std::vector<uint8_t> out(nrec * BOOK_REC);
    for (int i = 0; i < BOOK_HEADER_RECS; ++i) {
        uint8_t* rec = out.data() + i * BOOK_REC;
        switch (book.order[i]) {
            case 'B':
                memcpy(rec, book.b_raw, BOOK_REC);
                book_encode_b(book.univ, rec);
                break;
            case 'C':
                memcpy(rec, book.c_raw, BOOK_REC);
                book_encode_c(book.univ, rec);
                break;
            default:
                book_encode_a(book.a, rec);
                break;
        }
    }
    size_t r = BOOK_HEADER_RECS;
    for (const BookStation& s : book.stations) book_encode_station(s, out.data() + BOOK_REC * r++);
    for (const BookQh& q : book.records) book_encode_qh(q, out.data() + BOOK_REC * r++);
    return out;
}

std::string book_base_name(int market, int month0, int yy) {
    char buf[32];
    // 1212 and 212 both give 212 here; the directory and extension keep them apart.
    snprintf(buf, sizeof buf, "%03d%s%02d", market % 1000, book_month_abbr[month0 % 12], yy % 100);
    return buf;
}

const char* book_extension(int market, BookFileKind kind) {
    // Both tables follow the order of BookFileKind, which indexes them.
    static const char* const kvr[] = {"zrx", "dnm", "tot", "snm"};
    static const char* const arb[] = {"adi", "anm", "tsa", "tnm"};
    return (market >= 1000 ? arb : kvr)[kind];
}

std::string book_path(const std::string& datapath, int market, int month0, int yy,
                      BookFileKind kind) {
    std::string p = datapath;
    if (market >= 1000) p += "arb\\";
    p += book_base_name(market, month0, yy);
    p += '.';
    p += book_extension(market, kind);
    return p;
}
