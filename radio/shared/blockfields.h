// A common block handed on by value: its variables one after another,
// little-endian integers and IEEE reals, strings as a 16-bit length and the
// bytes. A block states its variable list once, as a template over the
// cursor, and gets both directions from it (as formats/recfields.h does for
// fixed records).
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "formats/bytestream.h"
#include "radio/shared/arrays.h"

// Longest string a block carries (the longest BASIC string).
constexpr int BLOCK_STRMAX = 32767;

struct BlockWriter {
    ByteWriter w;
    void i16(int16_t v) { wr_i16(&w, v); }
    void f32(float v) { wr_f32(&w, v); }
    void f64(double v);
    void str(const std::string& s);
    template <size_t N> void raw(const std::array<uint8_t, N>& a) { wr_bytes(&w, a.data(), N); }
    template <class T, size_t N> void each(const std::array<T, N>& a) { for (const T& x : a) one(x); }
    template <class T, int A, int B> void each(const Arr2<T, A, B>& a) { each(a.v); }
    template <class T, int A, int B, int C> void each(const Arr3<T, A, B, C>& a) { each(a.v); }
    void one(int16_t v) { i16(v); }
    void one(float v) { f32(v); }
    void one(const std::string& s) { str(s); }
};

// Reads never run past the end; `bad` is set when the bytes ran out or a
// string was longer than BLOCK_STRMAX.
struct BlockReader {
    ByteReader r;
    bool bad = false;
    void i16(int16_t& v) { v = rd_i16(&r); }
    void f32(float& v) { v = rd_f32(&r); }
    void f64(double& v);
    void str(std::string& s);
    template <size_t N> void raw(std::array<uint8_t, N>& a) { rd_bytes(&r, a.data(), N); }
    template <class T, size_t N> void each(std::array<T, N>& a) { for (T& x : a) one(x); }
    template <class T, int A, int B> void each(Arr2<T, A, B>& a) { each(a.v); }
    template <class T, int A, int B, int C> void each(Arr3<T, A, B, C>& a) { each(a.v); }
    void one(int16_t& v) { i16(v); }
    void one(float& v) { f32(v); }
    void one(std::string& s) { str(s); }
    // True when every byte was read, none missing and none left over.
    bool whole() const { return !bad && !r.short_read && r.pos == r.size; }
};

// Counts the largest size a block can have, every string taken at its longest.
struct BlockSizer {
    uint64_t n = 0;
    void i16(const int16_t&) { n += 2; }
    void f32(const float&) { n += 4; }
    void f64(const double&) { n += 8; }
    void str(const std::string&) { n += 2 + BLOCK_STRMAX; }
    template <size_t N> void raw(const std::array<uint8_t, N>&) { n += N; }
    template <class T, size_t N> void each(const std::array<T, N>& a) { for (const T& x : a) one(x); }
    template <class T, int A, int B> void each(const Arr2<T, A, B>& a) { each(a.v); }
    template <class T, int A, int B, int C> void each(const Arr3<T, A, B, C>& a) { each(a.v); }
    void one(const int16_t& v) { i16(v); }
    void one(const float& v) { f32(v); }
    void one(const std::string& s) { str(s); }
};
