// defheadp.fil: the planner's last processed header, the defaults of the
// next planning run, in the radio data directory: service, market, the
// books' names and files, statistics, demographics and their cells.
#pragma once
#include <cstdint>
#include <vector>

#include "planner/shared/plancommon.h"

constexpr const char* DEFHEADP_FILE = "defheadp.fil";

std::vector<uint8_t> defheadp_encode(const PlanCommon& c);
// Fills the header variables of `c` from the file's bytes. False, with `c`
// unchanged, when an item is missing, of another kind or out of range, a
// book file is not a survey name, or more follows.
bool defheadp_decode(const std::vector<uint8_t>& bytes, PlanCommon* c);
