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

constexpr int kWhenBytes = 11;   // the date's 6 and the time's 5
constexpr unsigned kSlotBits = 12;

struct Slot {
    bool used = false;
    char key[kWhenBytes];
    SpotWhen when;
};

Slot slots[1u << kSlotBits];

}  // namespace

const SpotWhen& spot_when_kept(const char* spotdate, const char* spottime) {
    char key[kWhenBytes];
    std::memcpy(key, spotdate, 6);
    std::memcpy(key + 6, spottime, 5);
    uint64_t h = 0;
    for (char c : key) h = (h ^ static_cast<uint8_t>(c)) * 0x100000001B3ULL;
    Slot& s = slots[(h * 0x9E3779B97F4A7C15ULL) >> (64 - kSlotBits)];
    if (!s.used || std::memcmp(s.key, key, kWhenBytes) != 0) {
        spot_when(spotdate, spottime, &s.when);
        std::memcpy(s.key, key, kWhenBytes);
        s.used = true;
    }
    return s.when;
}
