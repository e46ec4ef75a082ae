// Program names files (.dnm with the market-area file, .snm with the station
// totals; ARB .anm and .tnm): a 64-byte header, then 16-byte entries, entry n
// at byte 64 + 16 x n: u16 program number (equal to n), 14-character name.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

constexpr size_t PGM_HEADER = 64;
constexpr size_t PGM_ENTRY = 16;
constexpr size_t PGM_NAME_LEN = 14;

struct PgmEntry {
    uint16_t number = 0;
    bool blank_number = false;        // the number field holds two blanks
    char name[PGM_NAME_LEN + 1] = {}; // 14 characters, NUL
};

struct PgmNames {
    uint8_t header[PGM_HEADER] = {};
    std::vector<PgmEntry> entries;
};

void pgm_decode_entry(const uint8_t* at, PgmEntry* e);
void pgm_encode_entry(const PgmEntry& e, uint8_t* at);
// An entry that stands for no program: a number field of two blanks, or for
// an index above 0 a number 0 or a name of 14 blanks.
bool pgm_missing(const PgmEntry& e, size_t index);
// An entry of two blanks and a blank name.
PgmEntry pgm_blank_entry();
PgmEntry pgm_entry(uint16_t number, const char* name);   // name blank-padded to 14

// Decodes the header and every whole entry; false when the header is short.
bool pgm_decode(const std::vector<uint8_t>& bytes, PgmNames* names);
std::vector<uint8_t> pgm_encode(const PgmNames& names);

// Reads a names file from a DOS path: 0, a DOS error, or 100 for a short header.
int pgm_read(const char* path, PgmNames* names);
