// wdtcm, the schedule selection program.
#pragma once
#include "radio/shared/buycommon.h"
#include "radio/shared/cume.h"
#include "radio/shared/periods.h"
#include "radio/shared/reach.h"
#include "radio/shared/rtgsource.h"
#include "radio/shared/schedtotals.h"

// The program's working state beside BUYCOMMON.
struct Selection {
    Periods periods;
    Ratings ratings;
    ReachState st;
    SchedFigures fig;
    RecordSource file;
    int station = 1;    // the cursor's cell and zone
    int daypart = 1;
    int zone = 5;
    int first_column = 1;   // the first period column shown
};

// Start-up: the layout, the rating file, the periods, the figures. 0, or
// the exit code after a fatal message (the chain to the main menu failed).
int wdtcm_start(BuyCommon* b, Selection* w);
// Lays out a new schedule: every daypart on every selected station at 60.
void wdtcm_layout(BuyCommon* b);
// Audiences when not loaded, TOTALS, and reach and frequency every time.
void wdtcm_figures(BuyCommon* b, Selection* w);
// The whole screen.
void wdtcm_draw(const BuyCommon& b, const Selection& w);
int wdtcm_run();
