/*
 * Fills one record of two stations with known cells and checks the sums and copies taken from it.
 */
#include "radio/shared/rtgsum.h"

#include <gtest/gtest.h>

#include "formats/radiosurvey.h"

namespace {

TEST(RtgSum, CellsOfTheDemographicSummedIn32Bits)
{
    // Block 1 holds the largest cell values, block 2 holds 1 to 16 and block 0 holds 7s, so a sum
    // shows which block and cells it came from.
    RtgFile f = rtg_make(2, 1);
    for (int c = 0; c < 16; ++c) {
        rtg_set(&f, 1, 1, c, 0xffff);
        rtg_set(&f, 1, 2, c, static_cast<uint16_t>(c + 1));
        rtg_set(&f, 1, 0, c, 7);
    }
    BuyCommon b;
    for (int c = 8; c < 16; ++c)
        b.demo_cells(1, c) = 1;   // women
    b.demo_cells(2, 3) = -1;      // not above 0: not counted
    b.demo_cells(3, 0) = 2;
    const uint8_t* rec = rtg_record(f, 1);
    CellFlags all;
    all.fill(1);
    EXPECT_EQ(RTGSUM(1, all, rec, f.reclen), 16.0f * 65535.0f);
    EXPECT_EQ(RTGSUM(1, demo_flags(b, 1), rec, f.reclen), 8.0f * 65535.0f);
    // Cells 8 to 15 of block 2 hold 9 to 16, 100 in all.
    EXPECT_EQ(RTGSUM(2, demo_flags(b, 1), rec, f.reclen), 9.0f + 10 + 11 + 12 + 13 + 14 + 15 + 16);
    EXPECT_EQ(RTGSUM(2, demo_flags(b, 3), rec, f.reclen), 1.0f);
    EXPECT_EQ(RTGSUM(2, demo_flags(b, 2), rec, f.reclen), 0.0f);   // an empty demographic
    EXPECT_EQ(RTGSUM(0, all, rec, f.reclen), 112.0f);
    EXPECT_EQ(RTGSUM(3, all, rec, f.reclen), 0.0f);                // no such block

    Cells cells{};
    // 32 bytes into the record is the start of block 1.
    RTGCELLS(demo_flags(b, 1), rec + 32, &cells);
    for (int c = 0; c < 16; ++c)
        EXPECT_EQ(cells[static_cast<size_t>(c)], c < 8 ? 0 : 65535) << c;
}

}  // namespace
