// The schedule header and options screen pb03z and what it shares with the
// header save, the buy import and the later set-up screens.
#pragma once
#include <cstdint>

#include "common/forms/form.h"

// The fields of the header form, in the order of Enter.
enum HdrField : int16_t {
    HF_FILNAM, HF_AGENCY, HF_CLIENT, HF_BRAND, HF_FLDATE1, HF_FLDATE2, HF_CAMP, HF_GRP,
    HF_DATE, HF_MARKET, HF_BUDGET, HF_DEMO1, HF_DEMO2, HF_DEMO3, HF_COUNT,
};

extern int16_t mthchg;     // the header save changed the flight months
extern int16_t bookset;    // book months were set when the header was entered
extern int16_t hdrseen;    // the header has been left once for this schedule
extern int16_t wrkopen;    // the estimates and spots work files are open
extern int16_t impchg;     // the impressions type changed (for the stations screen)
extern char lead_month[15];   // the old first flight month when the start moved earlier
// The current choice of each option box: a field name, or "h" for the first.
extern char zrxst_choice[17];
extern char avg_choice[17];

// The yes/no question of a change that drops estimate figures (kvryn).
extern const char PB03ZM4[];

// Market impressions, pure ratings: the options of a new schedule.
void reset_options();

// The shown market name box beside MARKET.
void show_mktname();
// The header form shown again from its buffers (after the import).
void show_form(FLDDEF** table);
