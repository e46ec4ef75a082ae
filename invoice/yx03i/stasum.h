// The station summary: the matched invoices summed by station (ordered,
// approved, not approved and unresolved spots with their dollars), the grand
// totals below, and its printout.
#pragma once
#include <cstdint>

#include "common/lists/llst.h"

struct SumTotals {
    int16_t or_spots = 0;
    int32_t or_cost = 0;
    int16_t app_spots = 0;
    int32_t app_cost = 0;
    int16_t na_spots = 0;
    int32_t na_cost = 0;
    int16_t un_spots = 0;
    int32_t un_cost = 0;
};

constexpr int STASM_ROW = 73;      // 72 characters and a NUL

extern LLSTHEAD* stasm_lst;        // one row per station
extern SumTotals stn_tot;          // the station being summed
extern SumTotals grand_tot;

// The program's main routine.
void stasum();
// Sums every invoice of the invoice list into the station rows and the
// grand totals. 0.
int16_t get_inv();
// The current invoice's A records, then its ordered E records, into stn_tot.
void cal_inv();
void cal_ord();
// The row of the station whose call letters are `calls`, from stn_tot.
void bld_slist(const char* calls);
// Prints the summary. 1 when the printer could not be opened, else 0.
int16_t prt_ssum(LLSTHEAD* list, const SumTotals& totals);
