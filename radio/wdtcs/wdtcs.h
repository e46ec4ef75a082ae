// wdtcs, the station schedule program.
#pragma once
#include "radio/shared/buycommon.h"
#include "radio/shared/periods.h"
#include "radio/shared/rtgsource.h"
#include "radio/shared/schedzones.h"

constexpr int CS_ROWS = 7;       // daypart rows a page
constexpr int CS_FIRSTROW = 9;   // the first daypart row
constexpr int CS_COLUMNS = 5;    // period columns shown

// The program's working state beside BUYCOMMON.
struct StationSched : SchedWork {
    Periods periods;
    RecordSource file;
    int station = 1;        // the current selected station
    int top = 1;            // the cell shown on the first daypart row
    int cell = 1;           // the cursor's cell
    int zone = 3;           // 1 duration, 2 unit cost, 3 one period, 4 total spots
    int column = 1;         // the cursor's period
    int first_column = 1;   // the first period shown
};

// The station choice's move of the highlight (1..n) after a key; the key
// codes of the console. 0 for a key the choice ignores.
int choice_move(const BuyCommon& b, int c, int key);
// The choice: the station chosen, or 0 after Esc.
int station_choice(const BuyCommon& b, int current);

// Start-up up to the grid: 0 to go on, 1 when the program has chained or
// must end.
int wdtcs_start(BuyCommon* b, StationSched* w);
// The universe of the current demographic, the audiences, TOTALS and the
// reach and frequency of everything.
void wdtcs_figures(BuyCommon* b, StationSched* w);

// The screen: frame, heads, daypart rows, the station's totals row and the
// grand total box.
void wdtcs_draw(const BuyCommon& b, const StationSched& w);
void wdtcs_rows(const BuyCommon& b, const StationSched& w);
void wdtcs_row(const BuyCommon& b, const StationSched& w, int d, int row);
void wdtcs_totals(const BuyCommon& b, const StationSched& w);
void wdtcs_waitdone();
struct CsField {
    int col;
    const char* picture;
};
CsField wdtcs_field(const StationSched& w, int zone);
std::string wdtcs_field_text(const BuyCommon& b, const StationSched& w, int zone);

// The entry loop until F10, Esc or Alt-X: that key's code.
int wdtcs_edit(BuyCommon* b, StationSched* w);
// The station print.
void wdtcs_print(const BuyCommon& b, const StationSched& w);
int wdtcs_run();
