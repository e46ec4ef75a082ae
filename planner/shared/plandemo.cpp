/*
 * Lets the user pick a demographic, then sums its universe, and tells which sexes its cells cover.
 */
#include "planner/shared/plandemo.h"

#include "radio/shared/pickdemo.h"

void PICKDEMO(PlanCommon& c)
{
    c.report_status = 0;
    const int chosen = pick_demo(c.colour_set, c.current_demo, c.demo_cells(0, 0), c.demo_names);
    if (chosen > 0)
        c.current_demo = static_cast<int16_t>(chosen);
    else
        c.report_status = 1;
    // Summed after Esc too, for the demographic kept.
    c.demo_universe = demo_sum(c.demo_cells, c.current_demo, c.cell_universe.data());
}

int sex_mask(const PlanCommon& c)
{
    int mask = 0;
    const int d = c.current_demo >= 0 && c.current_demo <= 3 ? c.current_demo : 0;
    // Cells 0 to 7 are men's; both sexes give 3.
    for (int cell = 0; cell < 16; ++cell)
        if (c.demo_cells(d, cell) == 1)
            mask |= cell < 8 ? 1 : 2;
    return mask;
}
