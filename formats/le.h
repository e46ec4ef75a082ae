// Little-endian fixed-width numbers in byte buffers: the one place that states
// the byte order of every binary file of the system.
#pragma once
#include <bit>
#include <cstdint>

inline uint16_t le_get16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
inline uint32_t le_get24(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16);
}
inline uint32_t le_get32(const uint8_t* p) {
    return le_get24(p) | (static_cast<uint32_t>(p[3]) << 24);
}
inline int16_t le_geti16(const uint8_t* p) { return static_cast<int16_t>(le_get16(p)); }
inline int32_t le_geti32(const uint8_t* p) { return static_cast<int32_t>(le_get32(p)); }

inline void le_put16(uint8_t* p, uint16_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}
// Stores the low 24 bits of v.
inline void le_put24(uint8_t* p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
    p[2] = static_cast<uint8_t>(v >> 16);
}
inline void le_put32(uint8_t* p, uint32_t v) {
    le_put24(p, v);
    p[3] = static_cast<uint8_t>(v >> 24);
}

// 32-bit IEEE single-precision values, stored little-endian.
inline float le_getf32(const uint8_t* p) { return std::bit_cast<float>(le_get32(p)); }
inline void le_putf32(uint8_t* p, float v) { le_put32(p, std::bit_cast<uint32_t>(v)); }
