// wdtpd, the cume duplication report.
#pragma once
#include <string>
#include <vector>

#include "formats/qualfiles.h"
#include "planner/shared/plancommon.h"

// The most stations the duplication table takes.
constexpr int DUP_MAXSTATIONS = 80;

// The block of the duplication file for the current demographic (0..11).
int dup_group(const PlanCommon& c);
// "Men 18+" .. "Teens 12-17".
std::string dup_label(int group);

struct CumeDup {
    int stations = 0;              // N of the survey
    int group = 0;
    std::vector<int> x;            // control index of list index 1.. (0: not in the survey)
    std::vector<std::vector<float>> dup;   // DUP(a, b), 1-based, percent
};
// The first four characters of the call letters of list index `index`.
std::string dup_call(const PlanCommon& c, int index);
// The four characters of the cell of control stations a (row) and b.
std::string dup_cell(const CumeDup& d, int a, int b);

// The survey's station count and the selected stations' places in it; false
// after the message of a file missing or refused.
bool dup_stations(const PlanCommon& c, CumeDup* d);
// The table of the current demographic; false after the message.
bool dup_table(const PlanCommon& c, CumeDup* d);

void dup_screen(const PlanCommon& c, const CumeDup& d);
// The matrix until Enter, Esc or F10, which is returned (console key code).
int dup_matrix(const PlanCommon& c, const CumeDup& d);

// The pages of a print-out of `count` stations: the list indexes of their
// first and last columns and rows.
struct DupPage {
    int col_from, col_to, row_from, row_to;
};
std::vector<DupPage> dup_pages(int count);
bool dup_print(const PlanCommon& c, const CumeDup& d, int count);

int wdtpd_run();
