// The invoice status list and the discrepancy counts.
#pragma once
#include <cstdint>

#include "common/lists/llst.h"
#include "postbuy/shared/pbworkrec.h"

constexpr int STAT_ROW = 67;
constexpr int STAT_MARK = 60;
constexpr int STAT_RECNR = 61;
extern LLSTHEAD* stat_lst;

// The invoice's aired spots not paired or approved and the unpaired ordered
// spots of its station in its dates (over work.pmx, which must be current).
int16_t discrepancies(const mtchrec& s);
// work.pmx anew from the live records of the match file.
void rebld_pmx();
// The status list from the invoice list, each invoice's count into its S record.
void bld_stat_lst();
int16_t proces_inv();
