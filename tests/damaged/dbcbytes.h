// Damaged copies of dbc data files, made byte by byte from good ones: a
// field made wider or narrower (its descriptor, the record length and every
// record reshaped), the record count of the header set.
#pragma once
#include <cstdint>
#include <string>

#include "formats/le.h"

struct DbcShape {
    uint32_t count = 0;
    uint16_t hdrlen = 0, reclen = 0;
};

inline DbcShape dbc_shape(const std::string& f) {
    const auto* p = reinterpret_cast<const uint8_t*>(f.data());
    return {le_get32(p + 4), le_get16(p + 8), le_get16(p + 10)};
}

// Field `index` (0-based) given `width` bytes: blanks added at its end, or
// bytes taken off its end.
inline std::string dbc_resize_field(const std::string& f, int index, int width) {
    DbcShape s = dbc_shape(f);
    std::string out = f.substr(0, s.hdrlen);
    size_t at = 1;   // offset of the field in a record, after the flag byte
    for (int i = 0; i < index; i++) at += static_cast<uint8_t>(f[32 + 32 * i + 16]);
    const int old = static_cast<uint8_t>(f[32 + 32 * index + 16]);
    out[32 + 32 * index + 16] = static_cast<char>(width);
    const uint16_t reclen = static_cast<uint16_t>(s.reclen - old + width);
    out[10] = static_cast<char>(reclen & 0xFF);
    out[11] = static_cast<char>(reclen >> 8);
    for (uint32_t r = 0; r < s.count; r++) {
        std::string rec = f.substr(s.hdrlen + static_cast<size_t>(r) * s.reclen, s.reclen);
        if (width > old)
            rec.insert(at + old, std::string(width - old, ' '));
        else
            rec.erase(at + width, old - width);
        out += rec;
    }
    return out + std::string(1, '\x1a');
}

inline std::string dbc_set_count(std::string f, uint32_t count) {
    for (int i = 0; i < 4; i++) f[4 + i] = static_cast<char>((count >> (8 * i)) & 0xFF);
    return f;
}
