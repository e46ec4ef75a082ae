// Shared by the dbc data, index and memo routines.
#pragma once
#include <cstdint>

#include "common/dbc/dbc.h"
#include "platform/dos/mapping.h"

// Stores code in _dbcerr and returns result.
inline int16_t dbc_fail(int16_t code, int16_t result = DBC_FAIL) {
    _dbcerr = code;
    return result;
}

// True when p is the address of one slot of table[n] (compared as integers,
// so that any pointer may be checked).
template <typename T>
bool dbc_is_slot(const T* p, const T* table, int n) {
    auto a = reinterpret_cast<uintptr_t>(p);
    auto lo = reinterpret_cast<uintptr_t>(table);
    auto hi = reinterpret_cast<uintptr_t>(table + n);
    return a >= lo && a < hi && (a - lo) % sizeof(T) == 0;
}

// True when h is an open data file handle.
bool dbc_file_open(const dbcfile* h);

// Today's date from the PC clock: year - 1900, month, day.
void dbc_today(uint8_t* year, uint8_t* month, uint8_t* day);

// Reads and writes of an open data or index file at an offset, through the
// file's shared mapping (or its handle where it has none). dbc_reachable is
// false for an offset that a seek cannot reach; dbc_put is false on an error
// or a short write, dbc_get on an error (*got holds the count read).
inline bool dbc_reachable(uint64_t offset) { return offset <= uint64_t(INT32_MAX); }
inline bool dbc_get(DosMap* m, uint64_t offset, void* buf, uint32_t n, uint32_t* got) {
    *got = 0;
    return dbc_reachable(offset) && dos_map_read(m, uint32_t(offset), buf, n, got) == DOS_OK;
}
inline bool dbc_put(DosMap* m, uint64_t offset, const void* buf, uint32_t n) {
    uint32_t done = 0;
    return dbc_reachable(offset) && dos_map_write(m, uint32_t(offset), buf, n, &done) == DOS_OK && done == n;
}

// Seeks to an absolute offset; false when DOS refuses or the offset does not fit.
bool dbc_seek(uint16_t fd, uint64_t offset);
// Writes all n bytes; false on an error or a short count.
bool dbc_write(uint16_t fd, const void* buf, uint32_t n);
// Reads up to n bytes into buf; false on an error. *got holds the count read.
bool dbc_read(uint16_t fd, void* buf, uint32_t n, uint32_t* got);
