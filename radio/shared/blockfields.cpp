/*
 * Moves doubles and strings through the block's byte cursors; each write here has a matching read
 * that must take the same bytes in the same order.
 */
#include "radio/shared/blockfields.h"

#include <bit>

void BlockWriter::f64(double v)
{
    const uint64_t b = std::bit_cast<uint64_t>(v);
    wr_u32(&w, static_cast<uint32_t>(b));
    wr_u32(&w, static_cast<uint32_t>(b >> 32));
}

// A longer string is cut: the receiver would refuse it.
void BlockWriter::str(const std::string& s)
{
    const size_t n = s.size() < BLOCK_STRMAX ? s.size() : BLOCK_STRMAX;
    wr_u16(&w, static_cast<uint16_t>(n));
    wr_bytes(&w, s.data(), n);
}

void BlockReader::f64(double& v)
{
    const uint64_t lo = rd_u32(&r);
    const uint64_t hi = rd_u32(&r);
    v = std::bit_cast<double>(lo | (hi << 32));
}

void BlockReader::str(std::string& s)
{
    const uint16_t n = rd_u16(&r);
    // Comparing with the bytes left avoids a sum that could overflow. A refused string comes back
    // empty and makes whole() false.
    if (n > BLOCK_STRMAX || n > r.size - r.pos) {
        bad = true;
        s.clear();
        return;
    }
    s.assign(reinterpret_cast<const char*>(r.data + r.pos), n);
    r.pos += n;
}
