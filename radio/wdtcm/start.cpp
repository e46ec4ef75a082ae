// Start-up of the schedule selection: layout, rating file, periods, figures.
#include <string>

#include "radio/shared/buychain.h"
#include "radio/shared/wdt.h"
#include "radio/wdtcm/wdtcm.h"

void wdtcm_layout(BuyCommon* b)
{
    // Bit 2 marks the layout as done, so wdtcm_start won't overwrite the user's cells on the next
    // entry; the other bits are kept.
    b->selection(0, 0) = static_cast<int16_t>(b->selection(0, 0) | 2);
    for (int s = 1; s <= b->n_selected; ++s) {
        b->selection(s, 0) = b->daypart_defs(0, 0);
        for (int a = 1; a <= b->selection(s, 0); ++a) {
            // Cell a stands for daypart a, so at first the cells are in the order of the daypart
            // list.
            b->selection(a, s) = static_cast<int16_t>(a);
            b->duration(a, s) = 60;
        }
    }
}

void wdtcm_figures(BuyCommon* b, Selection* w)
{
    // Either flag at 0 forces the audiences to be worked out again; both are set below, so a later
    // call can skip this step.
    if (b->ratings_loaded == 0 || b->totals_ready == 0)
        cell_audiences(b, w->ratings);
    b->ratings_loaded = -1;
    CELLRF(b, &w->st, w->ratings);
    TOTALS(b, &w->st, &w->fig, w->periods.count);   // the no-data figures of a universe of 0
    b->totals_ready = -1;
}

int wdtcm_start(BuyCommon* b, Selection* w)
{
    if ((b->selection(0, 0) & 2) == 0)
        wdtcm_layout(b);
    const std::string name = b->data_dir + b->file_base + ".rtg";
    if (source_open(&w->file, name.c_str(), b->n_stations_all - b->n_combos) != 0) {
        MESSAGE("Rating file " + name + " is missing.");
        buy_to_main();
        return 1;
    }
    int bad = 0;
    if (!make_periods(*b, &w->periods, &bad)) {
        MESSAGE("Bad month in flite date(s) -- " + std::to_string(bad));
        buy_to_main();
        return 1;
    }
    if (read_ratings(*b, &w->file, &w->ratings) != 0) {
        MESSAGE("Rating file " + name + " is missing.");
        buy_to_main();
        return 1;
    }
    // Runs downwards so that the lowest station with cells is assigned last and wins; if none has
    // cells, the station keeps its value.
    for (int s = b->n_selected; s >= 1; --s)
        if (b->selection(s, 0) > 0)
            w->station = s;   // the first station with cells
    WAITFLAG();
    // Needs the ratings and the periods, so it can only follow the steps above.
    wdtcm_figures(b, w);
    return 0;
}
