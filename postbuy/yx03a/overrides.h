// The estimate overrides and demographics screen pb18z.
#pragma once
#include <cstdint>

// A row of the screen: one spot marked for override. Texts with their
// terminators; the rating and projection of screen position p (1 to 3) at
// OV_RTG + 11 (p - 1) and OV_PROJ + 11 (p - 1).
enum : int {
    OV_CALLS = 0,      // 6: call letters in display form
    OV_DATE = 6,       // 9: mm/dd/yy
    OV_TIME = 15,      // 7: hh:mma
    OV_RTG = 22,       // 5: rating, one decimal
    OV_PROJ = 27,      // 6: projection in thousands
    OV_INFLIGHT = 55,  // '0' outside the flight, else '1'
    OV_MKTPROJ = 56,   // 3 x 6: market projections of typed ratings (station totals)
    OV_RECNO = 74,     // int32: the spot's record number
    OV_ROW = 78,
};

int16_t pb18z();
// The universe estimate of the demographic of the current column for the
// row's spot (the current field's number gives the screen position).
int32_t detdemo(const char* row);
// 1 when the text is empty or holds blanks only.
int16_t allblks(const char* text);
