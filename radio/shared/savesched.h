// SAVE: the save dialog of the radio buying programs and the index of saved
// schedules, wdtsav.ctl (32-byte records: a 16-bit number, a 20-character
// name, 10 blanks).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "radio/shared/buycommon.h"

constexpr int SAV_RECLEN = 32;
constexpr int SAV_NAMELEN = 20;
constexpr int SAV_MAX = 500;

struct SavEntry {
    int16_t number = 0;
    std::string name;   // 20 characters
};

// The index: record 1's count, record 2's n, records 3..n+2. Records past
// the file's end read as number 0 with a blank name.
struct SavIndex {
    int16_t count = 0;
    std::vector<SavEntry> entries;
};

SavIndex savindex_decode(const std::vector<uint8_t>& bytes);
std::vector<uint8_t> savindex_encode(const SavIndex& index);

// Saves BUYCOMMON under a name the user gives; true when it was saved.
bool SAVESCHED();
bool savesched(BuyCommon& b);
