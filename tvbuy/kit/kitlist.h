// The sorted list of the files that match a pattern; bit arrays and the
// combination list of a bit array.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Names (upper case, as DOS gives them) of the files matching a DOS pattern,
// in order; empty when none match.
std::vector<std::string> wk_file_list(const char* pattern);

struct KitBits {
    int count = 0;
    std::vector<uint8_t> bytes;   // (count + 7) / 8, bit i in byte i / 8
};
KitBits wk_make_bits(int count);
void wk_free_bits(KitBits* b);
void wk_bit_set(KitBits* b, int i, bool on = true);
bool wk_bit(const KitBits& b, int i);
// The numbers of the bits set, counted from 1, separated by commas ("1,3,4").
std::string wk_combination_list(const KitBits& b);
