/*
 * Collects matching file names through the DOS find calls and sorts them, and keeps bit arrays
 * whose set bits can be written out as a numbered list.
 */
#include "tvbuy/kit/kitlist.h"

#include <algorithm>

#include "platform/dos/dos.h"

std::vector<std::string> wk_file_list(const char* pattern) {
    std::vector<std::string> names;
    DosFind f;
    for (int rc = dos_findfirst(pattern, 0, &f); rc == 0; rc = dos_findnext(&f)) names.push_back(f.name);
    std::sort(names.begin(), names.end());
    return names;
}

KitBits wk_make_bits(int count) {
    KitBits b;
    b.count = count < 0 ? 0 : count;
    // Rounds up to whole bytes: 9 bits take (9 + 7) / 8 = 2.
    b.bytes.assign(size_t(b.count + 7) / 8, 0);
    return b;
}

void wk_free_bits(KitBits* b) { *b = KitBits{}; }

void wk_bit_set(KitBits* b, int i, bool on) {
    // An index outside the array is ignored here and reads as false in wk_bit.
    if (i < 0 || i >= b->count) return;
    uint8_t m = uint8_t(1u << (i % 8));
    if (on) b->bytes[size_t(i / 8)] |= m;
    else b->bytes[size_t(i / 8)] &= uint8_t(~m);
}

bool wk_bit(const KitBits& b, int i) {
    return i >= 0 && i < b.count && (b.bytes[size_t(i / 8)] >> (i % 8)) & 1;
}

std::string wk_combination_list(const KitBits& b) {
    std::string out;
    for (int i = 0; i < b.count; i++)
        if (wk_bit(b, i)) out += (out.empty() ? "" : ",") + std::to_string(i + 1);
    return out;
}
