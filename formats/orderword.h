// Key bytes read as numbers that order as the bytes do (the first byte
// highest): comparing two such numbers compares their bytes as memcmp does.
#pragma once
#include <bit>
#include <cstdint>
#include <cstring>

inline uint64_t order_word64(const void* p) {
    uint64_t v;
    std::memcpy(&v, p, sizeof v);
    if constexpr (std::endian::native == std::endian::little) v = __builtin_bswap64(v);
    return v;
}

inline uint32_t order_word32(const void* p) {
    uint32_t v;
    std::memcpy(&v, p, sizeof v);
    if constexpr (std::endian::native == std::endian::little) v = __builtin_bswap32(v);
    return v;
}
