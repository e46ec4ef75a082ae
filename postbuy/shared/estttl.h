// The station total records of the estimates work file.
#pragma once
#include <cstdint>

// Rebuilds the station total records of the open estimates work file (pbest)
// through its open index on STNCODE (pbestx): the old totals are marked
// deleted and one new total per station is appended behind the last record.
// No key is added for the new records. Returns 0; failures are fatal.
int16_t est_ttl();
