// Television ratings book files: the market-area file (.zrx, ARB .adi) and the
// station-total file (.tot, ARB .tsa), one per market and book month. A file
// is a sequence of 68-byte records, record r at byte 68 x r:
//
//   0-2  header records typed 'A', 'B', 'C' in byte 0 (any order)
//        A: +6 precision flag (1 whole thousands, 2 hundreds), +37 format mark
//           '2', +40..+59 four five-digit julian dates (yyddd): the starts
//           of survey weeks 1-4
//        B: +1 eleven u24: universe cells 0-10
//        C: u32 +1, u24 +5 +8 +11, u32 +14 +18, u24 +22 +25 +28: cells 11-19
//   3..  station index records typed 'X': +1 u24 station code, +4 five
//        characters (call letters and marker), +9 one character, +10 five
//        characters, +15 nine u24 record numbers: the first record of day
//        slot 0 Monday .. 4 Friday, 5 Saturday, 6 Sunday, 7 Monday-to-Friday,
//        and 8 the first record after slot 7
//   then quarter-hour records: +0 quarter-hour code (1 = 6:00a), +1 kind
//        code, +2 weight, +3 week byte (high nibble: week 1 = 8 .. week 4 =
//        1), +4 u16 program index, +6 u32 cell 0, +10..+60 seventeen u24
//        cells 1-17, +61..+67 four 14-bit cells 18-21 packed high bits first
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "formats/le.h"

constexpr size_t BOOK_REC = 68;
constexpr int BOOK_HEADER_RECS = 3;
constexpr int BOOK_SLOTS = 9;          // record numbers in a station index record
constexpr int BOOK_DAY_SLOTS = 8;      // Monday .. Sunday, Monday-to-Friday
constexpr int BOOK_MF_SLOT = 7;
constexpr int BOOK_CELLS = 22;         // cells of a quarter-hour record
constexpr int BOOK_STORED_CELLS = 18;  // cells 0-17; 18-21 are packed 14-bit values
constexpr int BOOK_UNIVERSES = 20;     // universe cells of records B and C
constexpr uint32_t BOOK_MARKET_STATION = 5000;  // the market total (HUT) station
constexpr int BOOK_MAX_STATIONS = 30;

// Universe cell of the alternative household universe (header byte 137).
constexpr int BOOK_UNIV_HH_ALT = 11;
// Header byte of each universe cell 0-19 (B starts at byte 68, C at 136).
extern const uint16_t book_univ_offset[BOOK_UNIVERSES];
// Universe cell of each stored record cell 0-17 (the same demographic).
extern const uint8_t book_cell_univ[BOOK_STORED_CELLS];

struct BookHeaderA {
    uint8_t precision = 1;        // +6
    uint8_t format_mark = '2';    // +37
    uint32_t week_start[4] = {};  // +40, +45, +50, +55 (five ASCII digits each)
    uint8_t raw[BOOK_REC] = {};   // the record as read; unnamed bytes are kept
};

struct BookStation {
    uint32_t code = 0;                // +1, u24
    char name[6] = "     ";           // +4, five characters: call letters 4-7, marker 8
    char mark = ' ';                  // +9
    char text[6] = "     ";           // +10, five characters
    uint32_t slot[BOOK_SLOTS] = {};   // +15, u24 each
    uint8_t raw[BOOK_REC] = {};       // unnamed bytes (42-67) are kept
};

struct BookQh {
    uint8_t qh = 0;        // +0 quarter-hour code
    uint8_t kind = 0;      // +1
    uint8_t weight = 0;    // +2
    uint8_t weeks = 0;     // +3, the whole week byte
    uint16_t program = 0;  // +4
    uint32_t cell[BOOK_CELLS] = {};
};

// The week bits of a record (high nibble, week 1 = 8) and the 16-bit reading
// of its first two bytes that the television buying program makes.
inline int book_week_bits(const BookQh& r) { return r.weeks >> 4; }
inline uint16_t book_qh16(const BookQh& r) { return static_cast<uint16_t>(r.qh | (r.kind << 8)); }

// The television buying program's 16-bit readings of a record's bytes. Every
// book of this system has station codes and quarter-hour codes below 65536
// (byte 1 of a quarter-hour record is 0), so they agree with the decoders.
inline uint16_t book_rec_station16(const uint8_t* rec) { return le_get16(rec + 1); }
inline uint16_t book_rec_qh16(const uint8_t* rec) { return le_get16(rec); }
// Low 12 bits of the program word: the entry of the program names file.
inline uint16_t book_rec_program(const uint8_t* rec) { return le_get16(rec + 4) & 0x0FFF; }
// Record cell 0-17 of a quarter-hour record (cell 0 u32 at +6, the others u24).
uint32_t book_rec_cell(const uint8_t* rec, int cell);
// The universe of record cell 0-17 in the 204-byte header (A, B, C in that
// order); `hh_alt` takes cell 0's second universe (header byte 137).
uint32_t book_header_universe(const uint8_t* header, int cell, bool hh_alt = false);

// Single records (68 bytes each).
void book_decode_a(const uint8_t* rec, BookHeaderA* a);
void book_encode_a(const BookHeaderA& a, uint8_t* rec);
void book_decode_b(const uint8_t* rec, uint32_t univ[BOOK_UNIVERSES]);   // cells 0-10
void book_decode_c(const uint8_t* rec, uint32_t univ[BOOK_UNIVERSES]);   // cells 11-19
// B and C are written over `rec`, which keeps its unnamed bytes; byte 0 is set.
void book_encode_b(const uint32_t univ[BOOK_UNIVERSES], uint8_t* rec);
void book_encode_c(const uint32_t univ[BOOK_UNIVERSES], uint8_t* rec);
void book_decode_station(const uint8_t* rec, BookStation* s);
void book_encode_station(const BookStation& s, uint8_t* rec);
void book_decode_qh(const uint8_t* rec, BookQh* r);
void book_encode_qh(const BookQh& r, uint8_t* rec);

// A whole book file in memory.
struct BookFile {
    BookHeaderA a;
    uint32_t univ[BOOK_UNIVERSES] = {};
    uint8_t b_raw[BOOK_REC] = {};    // unnamed bytes of B and C
    uint8_t c_raw[BOOK_REC] = {};
    char order[4] = "ABC";           // the header records' types as they stand
    std::vector<BookStation> stations;
    std::vector<BookQh> records;     // from the first record after the index on
};

inline uint32_t book_first_qh_record(const BookFile& b) {
    return BOOK_HEADER_RECS + static_cast<uint32_t>(b.stations.size());
}

enum BookDecodeResult {
    BOOK_OK = 0,
    BOOK_ESHORT = 1,     // fewer than the three header records
    BOOK_ESIZE = 2,      // the size is not a multiple of 68
    BOOK_EHEADER = 3,    // the first three records are not A, B and C
};

int book_decode(const std::vector<uint8_t>& bytes, BookFile* book);
// Writes A, B, C in the order of `order`, the index, then the records.
std::vector<uint8_t> book_encode(const BookFile& book);

// Day slot of a day code (2 Monday .. 8 Sunday, 9 Monday-to-Friday).
inline int book_slot_of_day(int daycode) { return daycode - 2; }

// ---- names ----
// Book month names and the book index (1 = January 1980) of month 0-11 and a
// two-digit year of the 1900s.
extern const char* const book_month_abbr[12];   // "jan" .. "dec"
inline int book_index(int month0, int yy) { return month0 + 12 * yy - 959; }
inline int book_index_month(int index) { return (index + 959) % 12; }
inline int book_index_year(int index) { return (index + 959) / 12; }

// The eight-character base name: three-digit market code (modulo 1000) and
// the five-character book name ("105nov89").
std::string book_base_name(int market, int month0, int yy);
// "%s%s%3.3d%5.5s" + extension: data path, "arb\" for markets of 1000 and
// above, the base name, '.', the extension of the kind of file.
enum BookFileKind { BOOK_AREA, BOOK_NAMES, BOOK_TOTALS, BOOK_TOTAL_NAMES };
const char* book_extension(int market, BookFileKind kind);   // "zrx", "adi", ...
std::string book_path(const std::string& datapath, int market, int month0, int yy,
                      BookFileKind kind);

// Reads a whole book file from a DOS path: 0, a DOS error, or 100 + a
// BookDecodeResult.
int book_read(const char* path, BookFile* book);
