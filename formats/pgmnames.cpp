/*
 * Converts program names files between their bytes and a header plus a vector of entries.
 * pgm_decode and pgm_encode walk the file and leave each 16-byte entry to the entry functions;
 * pgm_missing judges a decoded entry by its contents and its index in the vector.
 */
#include "formats/pgmnames.h"

#include <cstring>

#include "formats/le.h"

void pgm_decode_entry(const uint8_t* at, PgmEntry* e) {
    e->blank_number = at[0] == ' ' && at[1] == ' ';
    // Two blanks also read as the number 0x2020, 8224, so the flag, not the number, tells a blank
    // field.
    e->number = le_get16(at);
    memcpy(e->name, at + 2, PGM_NAME_LEN);
    e->name[PGM_NAME_LEN] = '\0';
}

void pgm_encode_entry(const PgmEntry& e, uint8_t* at) {
    if (e.blank_number) {
        at[0] = at[1] = ' ';
    } else {
        le_put16(at, e.number);
    }
    size_t n = strnlen(e.name, PGM_NAME_LEN);
    memcpy(at + 2, e.name, n);
    memset(at + 2 + n, ' ', PGM_NAME_LEN - n);
}

bool pgm_missing(const PgmEntry& e, size_t index) {
    if (e.blank_number) return true;
    // Entry 0 counts as present even with number 0, since 0 is its own index.
    if (index == 0) return false;
    if (e.number == 0) return true;
    for (size_t i = 0; i < PGM_NAME_LEN; ++i)
        if (e.name[i] != ' ') return false;
    return true;
}

PgmEntry pgm_blank_entry() {
    PgmEntry e;
    e.blank_number = true;
    memset(e.name, ' ', PGM_NAME_LEN);
    return e;
}

PgmEntry pgm_entry(uint16_t number, const char* name) {
    PgmEntry e;
    e.number = number;
    size_t n = strnlen(name, PGM_NAME_LEN);
    memcpy(e.name, name, n);
    memset(e.name + n, ' ', PGM_NAME_LEN - n);
    return e;
}

bool pgm_decode(const std::vector<uint8_t>& bytes, PgmNames* names) {
    *names = PgmNames{};
    if (bytes.size() < PGM_HEADER) return false;
    memcpy(names->header, bytes.data(), PGM_HEADER);
    // The division drops a trailing part entry: 104 bytes give 40 / 16 = 2 entries, and the last 8
    // bytes are ignored.
    size_t count = (bytes.size() - PGM_HEADER) / PGM_ENTRY;
    names->entries.resize(count);
    for (size_t i = 0; i < count; ++i)
        pgm_decode_entry(bytes.data() + PGM_HEADER + PGM_ENTRY * i, &names->entries[i]);
    return true;
}

std::vector<uint8_t> pgm_encode(const PgmNames& names) {
    std::vector<uint8_t> out(PGM_HEADER + PGM_ENTRY * names.entries.size());
    memcpy(out.data(), names.header, PGM_HEADER);
    for (size_t i = 0; i < names.entries.size(); ++i)
        pgm_encode_entry(names.entries[i], out.data() + PGM_HEADER + PGM_ENTRY * i);
    return out;
}
