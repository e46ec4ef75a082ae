// Applying set-up changes to the estimates and spots work files (the part
// that the stations and dayparts screens call). Failures are fatal.
#pragma once
#include <cstdint>

#include "common/llst.h"

// Records of an open work file (0 when it is not open or does not answer).
int32_t work_count(struct dbcfile* file);
// Mask 0 empties the estimates file (the only form these screens use).
void drop_est(int16_t mask);
// Deletes the estimates of the stations of the list (codes at byte 7).
void drop_esp(LLSTHEAD* stations);
// Deletes the estimates whose station is not in their daypart's station list.
void dp_stn_e();
// Blanks the daypart code of spots whose station is not in that daypart.
void dp_stn_a();
