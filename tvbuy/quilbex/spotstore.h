// The spot records of QUILBEX.SWP: 651 bytes each, record n at
// (n - 1) x 651, and the one record kept in memory.
#pragma once
#include <array>
#include <cstdint>

#include "tvbuy/quilbex/session.h"

constexpr int SPOT_LEN = 651;
enum : int {
    SPOT_NUMBER = 0, SPOT_STATION = 2, SPOT_GROUP = 4, SPOT_FLAGS = 78, SPOT_CREATED = 484,
    SPOT_TOTAL = 524, SPOT_PER_WEEK = 526, SPOT_WEEKS = 530, SPOT_MARK = 570, SPOT_LENGTH = 572,
    SPOT_TAIL = 649,
};
constexpr uint8_t SPOT_CHANGED = 0x01;

struct SpotRecord {
    std::array<uint8_t, SPOT_LEN> b{};
    int16_t i16(int at) const;
    void set16(int at, int16_t v);
    int16_t number() const { return i16(SPOT_NUMBER); }
    bool changed() const { return b[SPOT_FLAGS] & SPOT_CHANGED; }
};

SpotRecord spot_blank();
// Record n (n 0 or less: a blank record), its number set and the changed
// bit cleared; false when it cannot be read whole.
bool spot_read(Session* s, int n, SpotRecord* r);
// Writes record n (n above 0); a short write goes to the hook.
bool spot_write(Session* s, int n, const SpotRecord& r);
// A copy under the next free number: written, then its schedule part reset
// in memory and the changed bit set. Returns the new number.
int spot_new(Session* s, SpotRecord* r);

// The current record: fetching record n first writes back the kept one
// when it changed.
SpotRecord* spot_current();
bool spot_fetch(Session* s, int n);
// Writes the kept record back when it changed (before a save).
void spot_flush(Session* s);
void spot_forget();
