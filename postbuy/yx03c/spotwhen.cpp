// A spot's date and time texts, and those worked out before.
#include "postbuy/yx03c/spotwhen.h"

#include <cstdint>
#include <cstring>

#include "common/lists/dates.h"
#include "postbuy/yx03c/rowtext.h"
#include "postbuy/yx03c/rowwrite.h"
#include "postbuy/yx03c/rpt.h"

void spot_when(const char* spotdate, const char* spottime, SpotWhen* when) {
    RowWriter(when->airtime, sizeof when->airtime).first(spottime, 2).put(":").first(spottime + 2, 3).end();
    std::memcpy(when->airdate, spotdate, 6);
    when->airdate[6] = '\0';
    longdate(when->airdate);
    char ymd[7];
    mdy_ymds(spotdate, ymd);
    int32_t j = 0;
    ctoj(ymd, &j);
    right_number(j, 5, when->sortdate, sizeof when->sortdate);
    char clock[6];
    std::memcpy(clock, spottime, 5);
    clock[5] = '\0';
    when->mil[0] = '\0';
    military(clock, when->mil);
}

namespace {

constexpr unsigned kSlotBits = 12;

// The date's 6 bytes and the time's 5 as two numbers: the first 8, the last 3.
struct WhenKey {
    uint64_t head = 0, tail = 0;
    bool operator==(const WhenKey&) const = default;
};

struct Slot {
    bool used = false;
    WhenKey key;
    SpotWhen when;
};

Slot slots[1u << kSlotBits];

}  // namespace

const SpotWhen& spot_when_kept(const char* spotdate, const char* spottime) {
    char bytes[16] = {};
    std::memcpy(bytes, spotdate, 6);
    std::memcpy(bytes + 6, spottime, 5);
    WhenKey key;
    std::memcpy(&key.head, bytes, 8);
    std::memcpy(&key.tail, bytes + 8, 8);
    const uint64_t h = (key.head ^ (key.tail * 0xC2B2AE3D27D4EB4FULL)) * 0x9E3779B97F4A7C15ULL;
    Slot& s = slots[h >> (64 - kSlotBits)];
    if (!s.used || !(s.key == key)) {
        spot_when(spotdate, spottime, &s.when);
        s.key = key;
        s.used = true;
    }
    return s.when;
}
