// wdtpc, the audience composition report.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "planner/shared/daypart.h"
#include "planner/shared/plancommon.h"
#include "planner/shared/plandemo.h"

// "M", "W", "P", or "" for a demographic of no sex group.
std::string sex_letter(int mask);
// The name from its first digit 1..6 on; empty when it has none.
std::string age_text(const std::string& demo_name);

// Column flags CF(col, cell): column 0 the whole half, 1..7 the age groups
// 12-17, 18-24, 25-34, 35-49, 50-54, 55-64, 65+, of the halves the mask takes.
using ColumnFlags = std::array<CellFlags, 8>;
ColumnFlags column_flags(int mask);
// RTGSUM over one column of the column flags.
float RTGSUM16(int block, const ColumnFlags& cf, int col, const uint8_t* record, size_t reclen);

// The audiences of one entry: T the demographic's, V(0..7) the columns'.
struct CompRow {
    float t = 0;
    std::array<float, 8> v{};
};
// The rating (6 characters: blank below 0.05) and the compositions
// (7 characters: blank below 0.05, else "####.#" and "%").
std::string comp_rating(const CompRow& r, float universe);
std::string comp_share(const CompRow& r, int col);
// The row's text from the call letters on, as shown and printed.
std::string comp_line(const std::string& call, const CompRow& r, float universe, const std::string& separator);

struct Composition {
    Daypart daypart;
    int mask = 0;
    std::vector<CompRow> rows;   // by station list entry, 1..
};

// Reads the daypart's audiences of the reference book; false after the
// message of a missing or damaged rating file.
bool comp_read(PlanCommon& c, Composition* k);
void comp_screen(const PlanCommon& c);
void comp_headings(const PlanCommon& c, const Composition& k);
// The list; the console key that ended it.
int comp_list(const PlanCommon& c, const Composition& k);
bool comp_print(const PlanCommon& c, const Composition& k, int count);

int wdtpc_run();
