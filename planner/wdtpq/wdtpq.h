// wdtpq, the planner's STATION SELECTION: the reference book's stations and
// the combos ranked on the M-SU 6a-Mid average quarter-hour audience of the
// current demographic; the stations the reports analyse chosen; the combos
// screens; the STATION RANKER print.
#pragma once
#include <string>
#include <vector>

#include "planner/shared/plancommon.h"
#include "radio/shared/rankgrid.h"

struct Ranked {
    std::vector<float> audience;   // by station number, stations and combos
    std::vector<int> list;         // station numbers, ranked
    bool all = false;              // the all-stations switch
};

// The audiences of record 14 of the reference book's rating file; false,
// said, when it is missing or damaged.
bool pq_audiences(const PlanCommon& c, Ranked* r);
// The list: survey stations but "AF" ones (and, without components, those
// in a combo), then the combos; ranked by audience, ties in list order.
void pq_rank(const PlanCommon& c, Ranked* r);
// The entries the screen holds: the first 80 of the list.
int pq_shown(const Ranked& r);

// The list screen and the selection: the key that ended it (Esc, F3, Enter).
int pq_select(PlanCommon* c, Ranked* r);
// The menu bar: 1 Menu, 2 Print, 3 Modify.
int pq_bar(const PlanCommon& c, int choice);
// The STATION RANKER on the printer, after its choice box.
void pq_print(const PlanCommon& c, const Ranked& r);
// The lines of the print-out for `lines` entries.
std::string pq_print_text(const PlanCommon& c, const Ranked& r, int lines);

int wdtpq_run();
