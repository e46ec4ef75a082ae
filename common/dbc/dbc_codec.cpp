/*
 * Converts the dbc structures to and from their bytes on disk, and holds the rules for field
 * lengths, buffer sizes and acceptable index headers. The functions keep no state and touch no
 * files. Writing a header or descriptor clears its whole area first, so bytes that no value covers
 * come out as zero. Reading a header takes the bytes as they are; an index header is judged
 * separately by dbc_ixheader_sane.
 */
#include "common/dbc/dbc_codec.h"

#include <bit>
#include <cstring>

void dbc_put_double(uint8_t* p, double v) {
    // Working on the bit pattern by shifts gives the same byte order on any host.
    uint64_t bits = std::bit_cast<uint64_t>(v);
    for (int i = 0; i < 8; i++) p[i] = uint8_t(bits >> (8 * i));
}

double dbc_get_double(const uint8_t* p) {
    uint64_t bits = 0;
    for (int i = 0; i < 8; i++) bits |= uint64_t(p[i]) << (8 * i);
    return std::bit_cast<double>(bits);
}

void dbc_put_header(uint8_t* p, const DbcHeader& h) {
    std::memset(p, 0, DBC_HEADER);
    p[0] = h.version;
    p[1] = h.year;
    p[2] = h.month;
    p[3] = h.day;
    le_put32(p + 4, h.count);
    le_put16(p + 8, h.hdrlen);
    le_put16(p + 10, h.reclen);
}

DbcHeader dbc_get_header(const uint8_t* p) {
    DbcHeader h;
    h.version = p[0];
    h.year = p[1];
    h.month = p[2];
    h.day = p[3];
    h.count = le_get32(p + 4);
    h.hdrlen = le_get16(p + 8);
    h.reclen = le_get16(p + 10);
    return h;
}

void dbc_put_field(uint8_t* p, const dbcfield& f) {
    std::memset(p, 0, DBC_FIELDDESC);
    // Byte 10 is never written here and keeps its zero, so even a ten-character name ends in a
    // NUL.
    for (int i = 0; i < 10 && f.name[i]; i++) p[i] = uint8_t(f.name[i]);
    p[11] = uint8_t(f.type);
    p[16] = f.length;
    p[17] = f.type == 'N' ? f.decimals : 0;
}

dbcfield dbc_get_field(const uint8_t* p) {
    dbcfield f{};
    std::memcpy(f.name, p, 10);
    f.name[10] = '\0';
    f.type = char(p[11]);
    f.length = p[16];
    f.decimals = p[17];
    return f;
}

int dbc_field_length(char type, int declared) {
    switch (type) {
    case 'L': return 1;
    case 'D': return 8;
    case 'M': return 10;
    default: return declared;
    }
}

// A buffer holds (bufsize - 1) / reclen records: 64 data bytes give 511 / 65 = 7, and the longest
// record, 4000, gives 16383 / 4001 = 4.
uint16_t dbc_bufsize(int datalen) {
    if (datalen <= 64) return 512;
    if (datalen <= 128) return 1024;
    if (datalen <= 256) return 2048;
    if (datalen <= 512) return 4096;
    if (datalen <= 1024) return 8192;
    return 16384;
}

void dbc_put_ixheader(uint8_t* p, const DbcIndexHeader& h) {
    std::memset(p, 0, DBC_BLOCK);
    le_put32(p + 0, h.root);
    le_put32(p + 4, h.nextfree);
    le_put16(p + 12, h.keylen);
    le_put16(p + 14, h.perblock);
    le_put16(p + 16, h.type);
    le_put16(p + 18, h.entrylen);
    // An expression of the full 449 characters ends at offset 473, inside the block, so a zero
    // byte still follows it.
    size_t n = strnlen(h.expr, DBC_MAXEXPR);
    std::memcpy(p + DBC_EXPRAT, h.expr, n);
}

DbcIndexHeader dbc_get_ixheader(const uint8_t* p) {
    DbcIndexHeader h;
    h.root = le_get32(p + 0);
    h.nextfree = le_get32(p + 4);
    h.keylen = p[12];
    h.perblock = p[14];
    h.type = p[16];
    h.entrylen = p[18];
    size_t n = strnlen(reinterpret_cast<const char*>(p + DBC_EXPRAT), DBC_MAXEXPR);
    std::memcpy(h.expr, p + DBC_EXPRAT, n);
    h.expr[n] = '\0';
    return h;
}

// The products are computed in int and can't wrap. With 20-byte keys an entry takes 28 bytes: 18
// entries need 4 + 504 = 508 bytes and pass, 19 need 536 and are refused.
bool dbc_ixheader_sane(const DbcIndexHeader& h) {
    if (h.type > 1) return false;
    if (h.keylen < 1 || h.keylen > DBC_MAXKEY) return false;
    if (h.type == 1 && h.keylen != 8) return false;
    // Other writers pad entries past key length + 8; an entry must hold the
    // two pointers and the key.
    if (h.entrylen < h.keylen + 8) return false;
    // At least two entries per block, or a split could not divide a block.
    if (h.perblock < 2 || 4 + h.perblock * h.entrylen > DBC_BLOCK) return false;
    // Block 0 is the header itself, so it can't be the root.
    return h.root >= 1 && h.root < h.nextfree;
}

void dbc_put_memofield(char* field, uint32_t block) {
    char digits[DBC_MEMOFIELD];
    int n = 0;
    // The loop runs at least once, so block 0 is written as "0", not as blanks. The largest 32-bit
    // number has exactly ten digits and fills the field.
    do {
        digits[n++] = char('0' + block % 10);
        block /= 10;
    } while (block && n < DBC_MEMOFIELD);
    std::memset(field, ' ', DBC_MEMOFIELD);
    for (int i = 0; i < n; i++) field[DBC_MEMOFIELD - 1 - i] = digits[i];
}

int dbc_get_memofield(const char* field, uint64_t* block) {
    // Ten digits can reach 9999999999, which is more than 32 bits hold. On a bad character the
    // function returns before *block is stored.
    uint64_t v = 0;
    for (int i = 0; i < DBC_MEMOFIELD; i++) {
        char c = field[i];
        if (c == ' ') continue;
        if (c < '0' || c > '9') return -1;
        v = v * 10 + uint64_t(c - '0');
    }
    *block = v;
    return 0;
}
