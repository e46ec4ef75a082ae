// The matching printouts on "prn": the matched spots of an invoice, its
// unmatched spots side by side, and both for every invoice marked in the
// status list. A printer that is not ready, or that fails in mid-print, is
// reported and the printout ends; the caller's screen comes back.
#pragma once
#include <cstdint>

#include "common/lists/llst.h"

// 0, or 1 when the printer could not be used (the user has been told).
int16_t prt_mat(LLSTHEAD* matches);
int16_t prt_umat(LLSTHEAD* not_aired, LLSTHEAD* unordered);
void stat_prn();
