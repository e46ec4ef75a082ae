// The estimate fields of a spot record: where each lies and its reals.
// Triples are demographics 1 to 3 (+4 each); the blocks by book are book
// slot b, demographic d at +12b + 4d.
#pragma once
#include "tvbuy/quilbex/spotstore.h"

enum : int {
    SPOT_NAME = 6, SPOT_DAYS = 24, SPOT_START = 26, SPOT_END = 28,
    SPOT_SHARE_EST = 30, SPOT_RATING_EST = 42, SPOT_AUD_EST = 54, SPOT_THOU_EST = 66,
    SPOT_SHARE_BK = 80, SPOT_RATING_BK = 164, SPOT_AUD_BK = 248, SPOT_TOTALS_BK = 332,
    SPOT_WEIGHTS = 416,
    SPOT_SHARE_PROJ = 430, SPOT_RATING_PROJ = 442, SPOT_AUD_PROJ = 454, SPOT_THOU_PROJ = 466,
    SPOT_PROGRAM = 480, SPOT_PGM_FLAGS = SPOT_CREATED, SPOT_COST = 486, SPOT_CPP = 498, SPOT_CPM = 510,
    SPOT_EDITED = 571, SPOT_SECOND = 648,
};
constexpr int SPOT_NAME_CHARS = 16;
constexpr uint8_t PGM_VARIOUS = 0x01, PGM_MIXED = 0x02;

float spot_f(const SpotRecord& r, int at);
void spot_setf(SpotRecord* r, int at, float v);
// `count` reals from `at` on set to v.
void spot_fill(SpotRecord* r, int at, int count, float v);
inline int book_at(int block, int book, int demo) { return block + 12 * book + 4 * demo; }
