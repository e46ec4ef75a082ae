// SIGNAL-TRACE files in \kvrsgt\ of the data drive: the download file of one
// market and month as it comes off the diskettes, the dbc data file the
// loader makes of it, and the product-set index pib.idx shared by every
// market and month.
//
//   download MMMmmmYY.SGT (MMM market code, mmm month letters, YY year):
//     109-byte records, no file header. A record that begins with the
//     first record's three characters (the market code) is a product-set
//     header, any other a detail record of the set above it.
//     header: +0 market (3) +3 PIB (4) +7 description (35) +42 MMYY (4)
//             +46 61 characters carried over; +107 2 bytes not read
//     detail: +0 90 characters, +90 i32, +94 i32, +98 i16, +100 i16,
//             +102 i32, +106 1 character; +107 2 bytes not read
//   data file MMMmmYY.sgt (month as two digits): dbc, TYPE C 1, ALLELSE C 115
//     header "H": market, MMYY, PIB (the 11-character key), description,
//                 the 61 characters and 8 blanks
//     detail "D": the 90 characters, the five numbers as text of 5, 6, 4,
//                 3 and 6 characters, the last character
//   pib.idx: dbc, MKT C 3, MMYY C 4, PIB C 4, HDRREC C 5 (record number of
//     the set's header in its data file, right-aligned when appended,
//     left-aligned when a compaction rewrote it)
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/dbc/dbc.h"

constexpr size_t SGT_RAW = 109;       // a download record
constexpr size_t SGT_REC = 116;       // a data file record after the delete flag
constexpr size_t SGT_IDX = 16;        // a pib.idx record after the delete flag
constexpr size_t SGT_KEY = 11;        // market, MMYY, PIB
constexpr size_t SGT_DESC = 35;
constexpr size_t SGT_TAIL = 61;
constexpr size_t SGT_TEXT = 90;
constexpr const char* SGT_DIR = "\\kvrsgt\\";
constexpr const char* SGT_INDEX_FILE = "pib.idx";
constexpr const char* SGT_WORK_FILE = "work.sgt";

extern const dbcfield SGT_DATA_FIELDS[2];    // TYPE, ALLELSE
extern const dbcfield SGT_INDEX_FIELDS[4];   // MKT, MMYY, PIB, HDRREC
// Open a data file or pib.idx; one of another layout is refused with 2.
inline int16_t sgt_open_data(const char* name, dbcfile** h) { return dbopen_as(name, h, 2, SGT_DATA_FIELDS); }
inline int16_t sgt_open_index(const char* name, dbcfile** h) { return dbopen_as(name, h, 4, SGT_INDEX_FIELDS); }

struct SgtHeader {
    std::string market;   // 3
    std::string pib;      // 4
    std::string desc;     // 35
    std::string mmyy;     // 4
    std::string tail;     // 61
};

struct SgtDetail {
    std::string text;     // 90
    int32_t n1 = 0, n2 = 0;
    int16_t n3 = 0, n4 = 0;
    int32_t n5 = 0;
    char last = ' ';
};

// Download records (109 bytes). Texts are blank-padded or cut to their
// widths; the two bytes at the end are written as blanks.
void sgt_encode_header(const SgtHeader& h, uint8_t* raw);
void sgt_encode_detail(const SgtDetail& d, uint8_t* raw);
void sgt_decode_header(const uint8_t* raw, SgtHeader* h);
void sgt_decode_detail(const uint8_t* raw, SgtDetail* d);
// A header when it begins with the marker (the first record's three characters).
inline bool sgt_is_header(const uint8_t* raw, const uint8_t* marker) {
    return raw[0] == marker[0] && raw[1] == marker[1] && raw[2] == marker[2];
}
// The 11-character key of a raw header.
void sgt_raw_key(const uint8_t* raw, char* key);

// Data file records (116 characters) from raw records.
void sgt_data_header(const uint8_t* raw, char* rec);
void sgt_data_detail(const uint8_t* raw, char* rec);
inline bool sgt_rec_is_header(const char* rec) { return rec[0] == 'H'; }
// The key of a data file header record: the first 11 characters of ALLELSE.
inline const char* sgt_rec_key(const char* rec) { return rec + 1; }
// The description of a data file header record (35 characters, not ended).
inline const char* sgt_rec_desc(const char* rec) { return rec + 1 + SGT_KEY; }

// pib.idx records (16 characters).
struct SgtEntry {
    char key[SGT_KEY + 1] = {};   // market, MMYY, PIB
    int32_t hdrrec = 0;
};
// The entry for a raw header at a record number: HDRREC right-aligned.
void sgt_index_entry(const uint8_t* raw, int32_t hdrrec, char* rec);
// HDRREC as a compaction rewrites it: the number left-aligned ("%-5ld").
void sgt_index_moved(int32_t hdrrec, char* hdrrec_field);
constexpr size_t SGT_HDRREC_AT = SGT_KEY;   // offset of HDRREC in a pib.idx record
// False when HDRREC holds anything but digits with blanks around them.
bool sgt_decode_entry(const char* rec, SgtEntry* e);

// Names. The download's base name is market code, month letters and year;
// the data file's is market code, month number and year ("1051189.sgt").
std::string sgt_data_name(const std::string& market, int month, const std::string& year);
// The data file of an index key: its market and MMYY.
std::string sgt_data_name_of_key(const char* key);
