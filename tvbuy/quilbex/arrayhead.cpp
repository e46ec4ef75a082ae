/*
 * Writes and reads the ten-byte head of an array, with the fields in one order both ways, so
 * wr_head and rd_head must change together.
 */
#include "tvbuy/quilbex/arrayhead.h"

void wr_head(ByteWriter* w, const ArrayHead& a) {
    wr_u16(w, a.count);
    wr_u16(w, a.marker);
    wr_u16(w, a.size);
    wr_u32(w, a.ptr);
}

ArrayHead rd_head(ByteReader* r) {
    ArrayHead a;
    a.count = rd_u16(r);
    a.marker = rd_u16(r);
    a.size = rd_u16(r);
    a.ptr = rd_u32(r);
    return a;
}

ArrayHead array_head(size_t count, uint16_t size) {
    ArrayHead a;
    a.count = uint16_t(count);
    a.size = size;
    a.ptr = count ? 1 : 0;
    return a;
}
