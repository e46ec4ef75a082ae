// The optimiser's run: the set-up and the cell audiences, the goal box until
// an optimisation is done or the user leaves, and the chain to the schedule.
#include "radio/wdtco/run.h"

#include <string>

#include "radio/shared/buychain.h"
#include "radio/shared/fnfmt.h"
#include "radio/shared/rtgsource.h"
#include "radio/shared/wdt.h"
#include "radio/wdtco/work.h"

namespace {

// The audiences and cumes of the cells from the rating file; false when
// the file is missing or lacks a record.
bool read_cells(OptWork* w)
{
    BuyCommon* b = w->b;
    const std::string name = b->data_dir + b->file_base + ".rtg";
    RecordSource src;
    Ratings rt;
    const bool ok = source_open(&src, name.c_str(), b->n_stations_all - b->n_combos) == 0 &&
                    read_ratings(*b, &src, &rt) == 0;
    source_close(&src);
    if (!ok) {
        MESSAGE("Rating file " + name + " is missing.");
        return false;
    }
    cell_audiences(b, rt);
    opt_station_cumes(w, rt);
    return true;
}

std::string saturation_text(float m) { return "Maximum saturation is " + FNTRIM(FNFMT(m, "###.#"), 0); }

}  // namespace

int wdtco_run()
{
    if (buy_start() != BUY_KEPT)
        return 0;
    BuyCommon* b = &BUYCOMMON;
    const BuyCommon arrived = *b;
    const std::string back = optimiser_return(*b);
    OptWork w;
    w.b = b;
    w.draw = true;
    w.from_cost = b->combos(0, 1) == PRG_WDTCC;
    OPTSETUP(&w);
    if (opt_needs_ratings(w) && !read_cells(&w)) {
        buy_to_main();
        return 1;
    }
    opt_station_figures(&w);
    for (;;) {
        if (!OPTGOALS(&w)) {
            *b = arrived;   // no goal: nothing changes
            buy_chain(back);
            continue;
        }
        WAITMARK(w, true);
        const OptResult r = optimise(&w);
        WAITMARK(w, false);
        if (r == OPT_SATURATION) {
            MESSAGE(saturation_text(w.saturation));
            continue;
        }
        if (r == OPT_TOO_HIGH) {
            MESSAGE("Goal(s) too high.");
            continue;
        }
        if (r == OPT_NO_COSTS || r == OPT_NO_STATIONS) {
            MESSAGE(r == OPT_NO_COSTS ? "You must enter unit costs before you can goal for budget."
                                      : "There are no stations with active dayparts.");
            *b = arrived;
            buy_chain(back);
            continue;
        }
        // The cells' spots are rewritten and the station cumes of the
        // dropped stations cleared: the schedule works its figures out again.
        CLOSEWIN();
        b->totals_ready = 0;
        buy_chain(chain_name('m'));   // back here only when wdtcm is missing
    }
}
