// The station total records of the estimates work file.
#pragma once
#include <cstdint>
#include <vector>

#include "postbuy/shared/pbworkrec.h"

// Rebuilds the station total records of the open estimates work file (pbest)
// through its open index on STNCODE (pbestx): the old totals are marked
// deleted and one new total per station is appended behind the last record.
// No key is added for the new records. Returns 0; failures are fatal.
int16_t est_ttl();
// The same totals without an index, for an estimates work file just made and
// filled by appending `records` from record 1 on, none of them a station
// total: the records are taken in the index's order (station code, then
// record number) and the file's buffer is written back where that walk
// would write it back.
int16_t est_ttl_of(const std::vector<pbest_rec>& records);
