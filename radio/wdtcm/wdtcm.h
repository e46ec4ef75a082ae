// wdtcm, the schedule selection program.
#pragma once
#include "radio/shared/buycommon.h"
#include "radio/shared/periods.h"
#include "radio/shared/rtgsource.h"
#include "radio/shared/schedzones.h"

// The program's working state beside BUYCOMMON.
struct Selection : SchedWork {
    Periods periods;
    RecordSource file;
    int station = 1;    // the cursor's cell and zone
    int daypart = 1;
    int zone = 5;
    int column = 1;         // the cursor's period (zone 5)
    int first_column = 1;   // the first period column shown
};

// Start-up: the layout, the rating file, the periods, the figures. 0, or
// the exit code after a fatal message (the chain to the main menu failed).
int wdtcm_start(BuyCommon* b, Selection* w);
// Lays out a new schedule: every daypart on every selected station at 60.
void wdtcm_layout(BuyCommon* b);
// Audiences when not loaded, TOTALS, and reach and frequency every time.
void wdtcm_figures(BuyCommon* b, Selection* w);
// The whole screen; the grid from the cursor's station; the totals area.
void wdtcm_draw(const BuyCommon& b, const Selection& w);
void wdtcm_grid(const BuyCommon& b, const Selection& w);
void wdtcm_totals(const BuyCommon& b, const Selection& w);
// The screen row of the cursor's cell, and the column and picture of a zone.
int wdtcm_cell_row(const BuyCommon& b, const Selection& w);
struct ZoneField {
    int col;
    const char* picture;
    int decimals;
};
ZoneField wdtcm_zone_field(const Selection& w, int zone);
// The cursor's field as the grid shows it.
std::string wdtcm_field_text(const BuyCommon& b, const Selection& w, int zone);
// The editing loop until F10, Esc or Alt-X: that key's code.
int wdtcm_edit(BuyCommon* b, Selection* w);
// The BUY SCHEDULE on the printer.
void wdtcm_print(const BuyCommon& b, const Selection& w);
int wdtcm_run();
