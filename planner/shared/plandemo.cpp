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
    c.demo_universe = demo_sum(c.demo_cells, c.current_demo, c.cell_universe.data());
}
