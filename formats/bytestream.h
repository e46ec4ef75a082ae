// Sequential reading and writing of little-endian binary files held in memory
// (the buy file and the other files read "in one pass from the start").
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// A reader never reads past the end: a value that would lie beyond it reads
// as 0 and sets `short_read`, which the caller tests once at the end.
struct ByteReader {
    const uint8_t* data = nullptr;
    size_t size = 0;
    size_t pos = 0;
    bool short_read = false;
};

ByteReader byte_reader(const std::vector<uint8_t>& bytes);
ByteReader byte_reader(const uint8_t* data, size_t size);

uint8_t rd_u8(ByteReader* r);
uint16_t rd_u16(ByteReader* r);
int16_t rd_i16(ByteReader* r);
uint32_t rd_u32(ByteReader* r);
int32_t rd_i32(ByteReader* r);
float rd_f32(ByteReader* r);
// Copies n bytes (zeros past the end); false when they were not all there.
bool rd_bytes(ByteReader* r, void* out, size_t n);
void rd_skip(ByteReader* r, size_t n);

struct ByteWriter {
    std::vector<uint8_t> out;
};

void wr_u8(ByteWriter* w, uint8_t v);
void wr_u16(ByteWriter* w, uint16_t v);
void wr_i16(ByteWriter* w, int16_t v);
void wr_u32(ByteWriter* w, uint32_t v);
void wr_i32(ByteWriter* w, int32_t v);
void wr_f32(ByteWriter* w, float v);
void wr_bytes(ByteWriter* w, const void* data, size_t n);
