// The rating grids of the planner over the reference book, one design for
// two programs: the Monday-Friday hours (wdtpe) and the major dayparts
// (wdtpm). Columns scroll sideways in the hour grid, a block of columns can
// be highlighted, F5 switches to the other grid.
#pragma once
#include <string>
#include <vector>

#include "planner/shared/plancommon.h"

struct GridSpec {
    const char* program;               // "wdtpe"
    const char* other;                 // the program F5 switches to, "wdtpm.exe"
    const char* title;
    std::vector<int> records;          // the rating record of each column, 1..
    std::vector<std::string> headings; // wdtpe: one per column
    bool hours;                        // wdtpe's layout, else wdtpm's
};

extern const GridSpec HOUR_GRID;
extern const GridSpec DAYPART_GRID;

// The columns the grid has for a service: wdtpe 19 for Birch, 20 otherwise.
int grid_columns(const GridSpec& g, const std::string& service);
// The highest first visible column (wdtpe: 7 Birch, 8 otherwise; wdtpm 1).
int grid_max_first(const GridSpec& g, const std::string& service);
// A rating as a cell shows it (4 characters) and as the print shows it.
std::string grid_cell(float audience, float universe);
std::string grid_print_cell(const GridSpec& g, float audience, float universe);

// The audiences V(k, i) of the selected stations, read from the reference
// book; false after the message of a missing or damaged rating file.
bool grid_read(const GridSpec& g, const PlanCommon& c, std::vector<std::vector<float>>* v);

int grid_run(const GridSpec& g);
