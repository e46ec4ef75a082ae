/*
 * Reads and writes little-endian values one after another in memory. The multi-byte readers go
 * through rd_bytes, which alone handles the end of the data for them, and the writers append to
 * the vector. The reader only points at the data, so the bytes must outlive it.
 */
#include "formats/bytestream.h"

#include <cstring>

#include "formats/le.h"

ByteReader byte_reader(const std::vector<uint8_t>& bytes) {
    return byte_reader(bytes.data(), bytes.size());
}

ByteReader byte_reader(const uint8_t* data, size_t size) {
    ByteReader r;
    r.data = data;
    r.size = size;
    return r;
}

bool rd_bytes(ByteReader* r, void* out, size_t n) {
    auto* dst = static_cast<uint8_t*>(out);
    // The comparison keeps the unsigned subtraction from wrapping to a huge size if pos lies past
    // the end.
    size_t left = r->pos <= r->size ? r->size - r->pos : 0;
    size_t take = n <= left ? n : left;
    // An empty vector may give a null pointer, which memcpy must not receive even for 0 bytes.
    if (take > 0) memcpy(dst, r->data + r->pos, take);
    if (take < n) {
        // With 1 byte left and n = 4, that byte is kept and three zeros follow, so a cut value
        // need not be 0.
        memset(dst + take, 0, n - take);
        r->short_read = true;
    }
    r->pos += take;
    return take == n;
}

void rd_skip(ByteReader* r, size_t n) {
    size_t left = r->pos <= r->size ? r->size - r->pos : 0;
    if (n > left) {
        r->short_read = true;
        // Stopping at the end makes later reads come up short too.
        n = left;
    }
    r->pos += n;
}

uint8_t rd_u8(ByteReader* r) {
    uint8_t b = 0;
    rd_bytes(r, &b, 1);
    return b;
}

uint16_t rd_u16(ByteReader* r) {
    uint8_t b[2];
    rd_bytes(r, b, 2);
    return le_get16(b);
}

int16_t rd_i16(ByteReader* r) { return static_cast<int16_t>(rd_u16(r)); }

uint32_t rd_u32(ByteReader* r) {
    uint8_t b[4];
    rd_bytes(r, b, 4);
    return le_get32(b);
}

int32_t rd_i32(ByteReader* r) { return static_cast<int32_t>(rd_u32(r)); }

float rd_f32(ByteReader* r) {
    uint8_t b[4];
    rd_bytes(r, b, 4);
    return le_getf32(b);
}

void wr_bytes(ByteWriter* w, const void* data, size_t n) {
    const auto* p = static_cast<const uint8_t*>(data);
    w->out.insert(w->out.end(), p, p + n);
}

void wr_u8(ByteWriter* w, uint8_t v) { w->out.push_back(v); }

void wr_u16(ByteWriter* w, uint16_t v) {
    uint8_t b[2];
    le_put16(b, v);
    wr_bytes(w, b, 2);
}

void wr_i16(ByteWriter* w, int16_t v) { wr_u16(w, static_cast<uint16_t>(v)); }

void wr_u32(ByteWriter* w, uint32_t v) {
    uint8_t b[4];
    le_put32(b, v);
    wr_bytes(w, b, 4);
}

void wr_i32(ByteWriter* w, int32_t v) { wr_u32(w, static_cast<uint32_t>(v)); }

void wr_f32(ByteWriter* w, float v) {
    uint8_t b[4];
    le_putf32(b, v);
    wr_bytes(w, b, 4);
}
