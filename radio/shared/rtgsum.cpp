/*
 * Picks a demographic's cells out of a station's block, as one sum or as 16 separate values.
 */
#include "radio/shared/rtgsum.h"

#include "formats/radiosurvey.h"

CellFlags demo_flags(const BuyCommon& c, int d)
{
    CellFlags f{};
    if (d < 0 || d > BUY_MAXDEMOS)
        return f;
    for (int cell = 0; cell < 16; ++cell)
        f[static_cast<size_t>(cell)] = c.demo_cells(d, cell);
    return f;
}

float RTGSUM(int block, const CellFlags& flags, const uint8_t* record, size_t reclen)
{
    if (block < 0 || static_cast<size_t>(block + 1) * RTG_BLOCK > reclen)
        return 0.0f;
    // Sixteen cells of 65535 make 1048560, too much for 16 bits but still exact in a float.
    uint32_t sum = 0;
    for (int c = 0; c < SURVEY_CELLS; ++c)
        if (flags[static_cast<size_t>(c)] > 0)
            sum += rtg_cell(record, block, c);
    return static_cast<float>(sum);
}

// Reads block 0 of the text given, so the caller passes the start of the block and not of the
// record.
void RTGCELLS(const CellFlags& flags, const uint8_t* block_text, Cells* cells)
{
    for (int c = 0; c < SURVEY_CELLS; ++c)
        (*cells)[static_cast<size_t>(c)] = flags[static_cast<size_t>(c)] > 0 ? rtg_cell(block_text, 0, c) : 0;
}
