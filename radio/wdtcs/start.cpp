// Start-up of the station schedule: rating file, periods, the silent
// recomputation for the frequency distribution, and the figures.
#include <string>

#include "radio/shared/buychain.h"
#include "radio/shared/pickdemo.h"
#include "radio/shared/wdt.h"
#include "radio/wdtcs/wdtcs.h"

namespace {

// Back to the frequency distribution with the arrays refreshed.
void recompute_for_distribution(BuyCommon* b, StationSched* w)
{
    if (b->ratings_loaded != -1 || b->totals_ready != -1) {
        cell_audiences(b, w->ratings);
        b->ratings_loaded = -1;
    }
    if (b->totals_ready != -1)
        CELLRF(b, &w->st, w->ratings);   // the station cumes over their slots, and the reach
    b->totals_ready = -1;
    b->combos(0, 0) = 0;
    source_close(&w->file);
    WAITFLAG();
    buy_chain(chain_name('f'));
    // Still here: the program is missing (said); the station schedule goes on.
    const std::string name = b->data_dir + b->file_base + ".rtg";
    source_open(&w->file, name.c_str(), b->n_stations_all - b->n_combos);
}

}  // namespace

void wdtcs_figures(BuyCommon* b, StationSched* w)
{
    const int a = b->primary_area - 1;
    if (a >= 0 && a <= 2) {
        int16_t row[16];
        for (int c = 0; c < 16; ++c)
            row[c] = b->universes(a, c);
        b->book_universe[static_cast<size_t>(a)] = demo_sum(b->demo_cells, b->current_demo, row);
    }
    if (b->ratings_loaded != -1 || b->totals_ready != -1) {
        b->audience = CellReals{};
        if (b->totals_ready != -1) {
            b->cume_audience = CellReals{};
            b->reach = CellReals{};
        }
        cell_audiences(b, w->ratings);
        b->ratings_loaded = -1;
    }
    CELLRF(b, &w->st, w->ratings);
    TOTALS(b, &w->st, &w->fig, w->periods.count);
    b->totals_ready = -1;
}

int wdtcs_start(BuyCommon* b, StationSched* w)
{
    int bad = 0;
    if (!make_periods(*b, &w->periods, &bad)) {
        MESSAGE("Bad month in flite date(s) -- " + std::to_string(bad));
        buy_to_main();
        return 1;
    }
    const std::string name = b->data_dir + b->file_base + ".rtg";
    if (source_open(&w->file, name.c_str(), b->n_stations_all - b->n_combos) != 0 ||
        read_ratings(*b, &w->file, &w->ratings) != 0) {
        MESSAGE("Rating file " + name + " is missing.");
        buy_to_main();
        return 1;
    }
    WAITFLAG();
    if (b->combos(0, 0) != 0)
        recompute_for_distribution(b, w);
    return 0;
}
