// The dayparts screen pb07z: the schedule's dayparts as rows of start and
// end time, day toggles and code, with the station toggles of the current row.
#pragma once
#include <cstdint>

#include "common/forms/entrylist.h"
#include "common/lists/llst.h"

// A row (55 bytes): texts with their terminators.
enum : int {
    DP_STIM = 0,     // 7: hh:mma
    DP_ETIM = 7,     // 7
    DP_WEEK = 14,    // 8: "MTWRFSS", the column the day toggles are shown in
    DP_CODE = 22,    // 4
    DP_DAYS = 26,    // 8: 'T' per weekday on, Monday first
    DP_STNS = 34,    // 21: 'T' per station toggle on
    DP_ROW = 55,
};

struct pbrecf;

int16_t pb07z();
// A node of dpthead: false when it is no F record; else its record and the
// station list of the S node after it (six characters a station; "" when none).
bool dpt_node(LLSTNODE* n, pbrecf* f, const char** stations);
// Fills the station toggles and the rows from dpthead; *count: the toggles shown.
int16_t ldpb07(LLSTHEAD* rows, int16_t* count);
// Appends the rows to the emptied dpthead as F and S records, the rows of one
// code after the first row of that code.
int16_t savpb07(LLSTHEAD* rows, int16_t count);
// The station toggle editor of the current row.
void tglit(MQUE* h, int16_t count);
// 0, or 1 when a row lacks a day or a station (the cursor put on it and told).
int16_t chktogld(LLSTHEAD* rows, MQUE* h);
