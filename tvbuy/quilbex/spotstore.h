// The spot records of QUILBEX.SWP: 651 bytes each, record n at
// (n - 1) x 651, and the one record kept in memory.
#pragma once
#include "tvbuy/quilbex/session.h"
#include "tvbuy/quilbex/spotrec.h"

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
