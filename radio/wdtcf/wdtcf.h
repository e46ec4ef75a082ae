// wdtcf, the frequency distribution program.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "radio/shared/arrays.h"
#include "radio/shared/buycommon.h"

constexpr int FD_LEVELS = 13;

// The program's data: the lines of each station (a daypart after one whose
// name ends in "+" joins its line), their slots, and the levels.
struct Distribution {
    Arr2<int16_t, 21, 26> lines;               // (0,s) count; (i,s) the cell heading line i
    std::array<int16_t, 26> line_qh{};         // quarter-hours of the line slots
    std::array<float, 26> gross_impressions{};
    Arr2<float, 14, 26> exposure_levels;       // (n,s): percent reached at least n times
    std::array<float, 14> schedule_levels{};   // [n], n = 1..13
};

// The weights: FREQTAB / 20.
float fd_weight(int row, int k);
// FDINIT: lines, slots, quarter-hours and impressions of every station.
void FDINIT(const BuyCommon& b, Distribution* fd);
// The levels of every station, then of the schedule.
void EXPOSDIST(const BuyCommon& b, Distribution* fd);
// The schedule's levels from the stations' levels (percent).
void schedule_levels(const BuyCommon& b, Distribution* fd);

// The level heading ("   1+" ..), a station's row and the total row, as
// the screen and the print show them.
std::string fd_heading();
std::string fd_row(const BuyCommon& b, const Distribution& fd, int s);
std::string fd_total(const Distribution& fd);

// The screen and the station list; false after Esc, true after Enter or F10.
void FDSCREEN(const BuyCommon& b);
void fd_list(const BuyCommon& b, const Distribution& fd, int top);
bool PAGELIST(const BuyCommon& b, const Distribution& fd);
// The first station shown after a key of the list (the key codes of the
// console), and the message of an end; `top` unchanged when it does not move.
int pagelist_move(int top, int n, int key, const char** message);
// FDMENU: items 1..6; the highlight after a key, 0 for a key that does not
// move it; the menu itself returns the item chosen.
int fdmenu_move(int item, int key);
int FDMENU(const BuyCommon& b, int item);
void FDPRINT(const BuyCommon& b, const Distribution& fd);
int wdtcf_run();
