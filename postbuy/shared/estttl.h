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

// est_ttl over an estimates file that holds `records` as records 1 on, none
// deleted: the same walk of the index, the same records written back at the
// same points and the same totals, the figures taken from the records in hand.
// A file that holds other records, or a total among them, gets est_ttl.
int16_t est_ttl_held(const std::vector<pbest_rec>& records);

