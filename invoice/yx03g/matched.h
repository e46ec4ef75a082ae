// State 7: the pairs of one invoice, an ordered spot beside the aired spot
// paired with it.
#pragma once
#include <cstdint>

#include "common/lists/llst.h"

constexpr int MTCH_ROW = 86;
extern LLSTHEAD* mtch_lst;

// The match list of the invoice in s_keep, pair number by pair number, over
// work.pmx (which must be current).
void bld_mtch_ll();
int16_t mat_spots();
