// The head of an array in the working file: a count, a marker, the element
// size and the pointer (saved as it is: only whether it is 0 tells on
// reading).
#pragma once
#include <cstdint>

#include "formats/bytestream.h"

struct ArrayHead {
    uint16_t count = 0, marker = 0, size = 0;
    uint32_t ptr = 0;
};

void wr_head(ByteWriter* w, const ArrayHead& a);
ArrayHead rd_head(ByteReader* r);
// The head of `count` elements of `size` bytes: marker 0, the pointer 1
// when there are any.
ArrayHead array_head(size_t count, uint16_t size);
