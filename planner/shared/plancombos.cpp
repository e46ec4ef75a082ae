/*
 * Lends the combos module pointers into the caller's planning block, so its changes land there.
 */
#include "planner/shared/plancombos.h"

ComboBlock plan_combo_block(PlanCommon& c)
{
    const std::string& first = c.book_files[1];
    // "042FA89F" gives "042combo.wdt".
    return {&c.n_stations_all, &c.n_combos, &c.include_components, &c.n_selected, &c.combos,
            c.call_letters.data(), c.station_desc.data(), c.selected_stations.data(), 1, PLAN_MAXSTATIONS,
            PLAN_MAXSTATIONS, c.colour_set, c.data_dir + first.substr(0, 3) + "combo.wdt"};
}
