// Byte layouts of the dbc files: little-endian integers, the data file header
// and field descriptors, the index header and blocks, the memo field.
// Each layout is read and written here and nowhere else.
#pragma once
#include <cstdint>

#include "common/dbc/dbc.h"
#include "formats/le.h"

// A number or date key: an IEEE double, 8 bytes little-endian.
void dbc_put_double(uint8_t* p, double v);
double dbc_get_double(const uint8_t* p);

// ---- data files ----
constexpr int DBC_HEADER = 32;      // the fixed part of the header
constexpr int DBC_FIELDDESC = 32;   // one field descriptor
constexpr uint8_t DBC_VERSION = 0x03;
constexpr uint8_t DBC_VERSION_MEMO = 0x83;
constexpr uint8_t DBC_TERMINATOR = 0x0D;
constexpr uint8_t DBC_EOF = 0x1A;

struct DbcHeader {
    uint8_t version = DBC_VERSION;
    uint8_t year = 0;       // year - 1900
    uint8_t month = 0;
    uint8_t day = 0;
    uint32_t count = 0;
    uint16_t hdrlen = 0;
    uint16_t reclen = 0;
};

// 32 bytes at p.
void dbc_put_header(uint8_t* p, const DbcHeader& h);
DbcHeader dbc_get_header(const uint8_t* p);
// 32 bytes at p; the name is cut to 10 characters and the decimals kept for 'N' only.
void dbc_put_field(uint8_t* p, const dbcfield& f);
dbcfield dbc_get_field(const uint8_t* p);
// Header length for a number of fields: fixed part, descriptors, 0x0D and 0x00.
inline uint16_t dbc_hdrlen(int fields) { return uint16_t(DBC_HEADER + DBC_FIELDDESC * fields + 2); }
// Length a field of this type takes (L 1, D 8, M 10, else the declared one).
int dbc_field_length(char type, int declared);
// Record buffer size by the data length (record length - 1).
uint16_t dbc_bufsize(int datalen);

// ---- index files ----
constexpr int DBC_BLOCKDATA = 504;  // room for entries in a block
constexpr int DBC_EXPRAT = 24;      // offset of the key expression in the header

struct DbcIndexHeader {
    uint32_t root = 1;
    uint32_t nextfree = 2;
    uint8_t keylen = 0;
    uint8_t perblock = 0;
    uint8_t type = 0;       // 0 text, 1 number or date
    uint8_t entrylen = 0;
    char expr[DBC_MAXEXPR + 1] = {};
};

// 512 bytes at p (block 0).
void dbc_put_ixheader(uint8_t* p, const DbcIndexHeader& h);
// Reads the low bytes of the 16-bit fields, as every reader does.
DbcIndexHeader dbc_get_ixheader(const uint8_t* p);
// True when the header's key length, entry length (at least key length + 8)
// and keys per block describe blocks that fit in 512 bytes.
bool dbc_ixheader_sane(const DbcIndexHeader& h);

// ---- memo files ----
constexpr uint8_t DBC_SOFTCR = 0x8D;

// The 10-character memo field for a first block: decimal, right-aligned, blanks before.
void dbc_put_memofield(char* field, uint32_t block);
// Reads a memo field, skipping blanks. Returns 0, or -1 when a character is
// neither digit nor blank. All blanks give block 0.
int dbc_get_memofield(const char* field, uint64_t* block);
