// RTGSUM and RTGCELLS: the audience cells of one station's block of a rating
// record, summed or copied under a demographic's 16 cell flags.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

#include "radio/shared/buycommon.h"

using CellFlags = std::array<int16_t, 16>;
using Cells = std::array<int32_t, 16>;

// The flags of demographic d: cell c counts when demo_cells(d, c) > 0.
CellFlags demo_flags(const BuyCommon& c, int d);

// The sum of the block's cells whose flag is above 0, carried in 32 bits; 0
// for a block that does not lie inside the record.
float RTGSUM(int block, const CellFlags& flags, const uint8_t* record, size_t reclen);
// The 16 cells of a 32-byte block text, each whose flag is not above 0
// becoming 0.
void RTGCELLS(const CellFlags& flags, const uint8_t* block_text, Cells* cells);
