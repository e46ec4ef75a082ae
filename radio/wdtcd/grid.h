// The daypart grid: 12 fixed time ranges and 20 typed ones (rows 1-32)
// under six day groups, and the daypart definitions of the block it makes.
#pragma once
#include <array>
#include <string>

#include "radio/shared/buycommon.h"

constexpr int DP_FIXED_ROWS = 12;
constexpr int DP_ROWS = 32;
constexpr int DP_GROUPS = 6;
constexpr int DP_MAXMARKS = 20;

extern const char* const DP_FIXED[DP_FIXED_ROWS];
struct DayGroup {
    const char* name;
    int mask;   // 1 Monday-Friday, 2 Saturday, 4 Sunday
};
extern const DayGroup DP_DAYS[DP_GROUPS];

struct DpGrid {
    // Bit 0: the row is in use; bit c + 1: an X in column c.
    std::array<int, DP_ROWS + 1> word{};
    std::array<std::string, DP_ROWS + 1> text;
    int marks = 0;
    bool changed = false;
};

// Fixed rows' texts, typed rows "    -     ", nothing marked.
DpGrid grid_empty();
bool row_has_x(const DpGrid& g, int row);
int row_x_count(const DpGrid& g, int row);
bool row_combined(const DpGrid& g, int row);   // its text or the one above ends with "+"

// Results of grid_toggle.
enum : int { DPX_DONE = 0, DPX_LIMIT = 1, DPX_ONEX = 2 };
extern const char* const DPX_LIMITTEXT;
extern const char* const DPX_ONEXTEXT;
// Sets or clears the X of a cell (row 1-32, column 0-5); `clear_only` for Del.
int grid_toggle(DpGrid* g, int row, int column, bool clear_only);

// The grid of the block's definitions.
DpGrid grid_from_block(const BuyCommon& b);
// The definitions of the grid (a changed grid; see daypart selection).
void grid_to_block(const DpGrid& g, BuyCommon* b);

// The hour slot (1-21) of a clock hour (1-24).
int hour_slot(int clock);
// The survey's daypart code of a daypart of row `row`, column, flag.
int survey_code(const DpGrid& g, int row, int column, int flag, bool arbitron);

// A typed start or end time: hour and letter acceptable, and with the
// other end set, the range holding 5-6 a.m. only at an end.
bool time_ok(int hour, char letter);
bool range_ok(int start_hour, char start_letter, int end_hour, char end_letter);
