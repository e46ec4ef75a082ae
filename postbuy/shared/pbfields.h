// The post-buy field table: 92 character fields from which the estimates,
// spots, match and GRP analysis files are cut, each file from a consecutive
// slice. Numbers are stored as text; a few fields hold raw bytes (see the
// record codecs).
#pragma once
#include <cstdint>

#include "common/dbc/dbc.h"

struct pbfielddef {
    const char* name;
    uint8_t len;
};

constexpr int PBFIELD_COUNT = 92;
extern const pbfielddef pbfielddefs[PBFIELD_COUNT];

// Slices: first entry (0-based) and count.
constexpr int EST_FIRST = 0, EST_COUNT = 20;
constexpr int ACT_FIRST = 20, ACT_COUNT = 35;
constexpr int MTCH_FIRST = 55, MTCH_COUNT = 25;
constexpr int PGA_FIRST = 80, PGA_COUNT = 12;

// Bytes of field data of each slice (the dbc record without its flag byte).
constexpr int EST_RECLEN = 101;
constexpr int ACT_RECLEN = 181;
constexpr int MTCH_RECLEN = 124;
constexpr int PGA_RECLEN = 40;

// The dbc descriptors of the whole table; a slice starts at pbfields + FIRST.
extern dbcfield pbfields[PBFIELD_COUNT];

// Opens a post-buy file whose layout is the slice of count fields at first;
// a file of another layout is refused with 2 (dbopen_as).
int16_t pbopen(const char* name, dbcfile** handle, int first, int count);

// Offset of table entry `index` within its slice's record.
int pbfield_offset(int index);
