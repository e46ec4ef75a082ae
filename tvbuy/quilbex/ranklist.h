// The ranking lists of a session: one per ranked daypart combination, its
// entries in rank order, cut at the ranks to keep.
#pragma once
#include <cstdint>
#include <vector>

constexpr int RANK_LIST_LEN = 16, RANK_ENTRY_LEN = 8;

struct RankEntry {
    uint16_t spot = 0;   // spot record number
    float value = 0;
    uint16_t rank = 0;
};

struct RankList {
    std::vector<RankEntry> entries;
    int16_t keep = 0;    // ranks to keep (the line's spots to rank)
    int16_t avail = 0;   // spots available
    int16_t pos = 0;     // the leading line, 1-based
};
