// The GRP analysis: the ordered spots of the matched invoices by station and
// ordered daypart row, as ordered and as approved (spots, cost, GRP, CPP),
// built in the work file pgawork.pbm, listed and printed.
#pragma once
#include <cstdint>

#include "common/dbc/dbc.h"
#include "common/lists/llst.h"

constexpr const char* PGA_DATA = "\\kvrpost\\pgawork.pbm";
constexpr const char* PGA_INDEX = "\\kvrpost\\pgawork.pmx";
constexpr int PGA_ROW = 79;          // 78 characters and a NUL

// PGA record offsets (40 bytes of field data).
enum PgaAt : int {
    PGA_STNCODE = 0, PGA_ST_QH = 5, PGA_END_QH = 6, PGA_DAYS = 7, PGA_OR_SPOTS = 8, PGA_OR_COST = 9,
    PGA_OR_GRP = 15, PGA_OR_CPP = 16, PGA_APP_SPOTS = 24, PGA_APP_COST = 25, PGA_APP_GRP = 31, PGA_APP_CPP = 32,
};

extern dbcfile* fp_pga;
extern dbcindex* fp_pgax;
extern LLSTHEAD* pga_ll;

// The program's main routine.
void pga();
// Every invoice of the invoice list into the PGA file. 0.
int16_t get_inv();
// The current invoice's ordered spots (type 'E') into the PGA file.
void bld_pga_fil(char type);
// pga_ll from the PGA file.
void bld_lst();
// Prints pga_ll. 1 when the printer could not be opened, else 0.
int16_t prt_grp(LLSTHEAD* list);
