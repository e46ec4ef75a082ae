// Fixed record layouts moved field by field between a record and its bytes:
// texts of a fixed width (the array's size) and little-endian numbers, one
// after another. A codec states its field list once, as a template over the
// cursor, and gets both directions from it:
//
//   template <class C, class R> void thing_fields(C& c, R& r) {
//       c.ch(r.type); c.text(r.name); c.i32(r.count);
//   }
//   FieldWriter w{out}; thing_fields(w, rec);     // record to bytes
//   FieldReader rd{in}; thing_fields(rd, *rec);   // bytes to record
//
// The caller's buffer holds the whole record; nothing is checked.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "formats/le.h"

struct FieldWriter {
    uint8_t* p;
    void ch(char c) { *p++ = static_cast<uint8_t>(c); }
    void byte(uint8_t b) { *p++ = b; }
    template <size_t N> void text(const char (&s)[N]) { std::memcpy(p, s, N); p += N; }
    void i16(int16_t v) { le_put16(p, static_cast<uint16_t>(v)); p += 2; }
    void i32(int32_t v) { le_put32(p, static_cast<uint32_t>(v)); p += 4; }
    void u32(uint32_t v) { le_put32(p, v); p += 4; }
    void f32(float v) { le_putf32(p, v); p += 4; }
};

struct FieldReader {
    const uint8_t* p;
    void ch(char& c) { c = static_cast<char>(*p++); }
    void byte(uint8_t& b) { b = *p++; }
    template <size_t N> void text(char (&s)[N]) { std::memcpy(s, p, N); p += N; }
    void i16(int16_t& v) { v = le_geti16(p); p += 2; }
    void i32(int32_t& v) { v = le_geti32(p); p += 4; }
    void u32(uint32_t& v) { v = le_get32(p); p += 4; }
    void f32(float& v) { v = le_getf32(p); p += 4; }
};
