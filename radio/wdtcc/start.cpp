// The first layout of the cost grid and the cell audiences of the current
// demographic.
#include <algorithm>
#include <string>

#include "radio/shared/cume.h"
#include "radio/shared/rtgsource.h"
#include "radio/wdtcc/wdtcc.h"

void COSTINIT(BuyCommon* b)
{
    b->selection(0, 0) = static_cast<int16_t>(b->selection(0, 0) | 2);
    const int P = std::min<int>(b->daypart_defs(0, 0), BUY_MAXDAYPARTS);
    for (int s = 1; s <= std::min<int>(b->n_selected, BUY_MAXSEL); ++s) {
        b->selection(s, 0) = static_cast<int16_t>(P);
        for (int k = 1; k <= P; ++k) {
            b->selection(k, s) = static_cast<int16_t>(k);
            b->duration(k, s) = 60;
        }
    }
}

bool COSTREAD(BuyCommon* b)
{
    const std::string name = b->data_dir + b->file_base + ".rtg";
    RecordSource src;
    Ratings rt;
    const bool ok = source_open(&src, name.c_str(), b->n_stations_all - b->n_combos) == 0 &&
                    read_ratings(*b, &src, &rt) == 0;
    source_close(&src);
    if (!ok)
        return false;
    // The dayparts that start a group; the cells of the dayparts that
    // continue one keep their figures.
    auto starts = [&](int d) {
        if (d <= 1)
            return d == 1;
        const std::string& name = b->daypart_names[static_cast<size_t>(d - 1)];
        const size_t end = name.find_last_not_of(' ');
        return end == std::string::npos || name[end] != '+';
    };
    for (int s = 1; s <= rt.stations; ++s)
        for (int k = 1; k <= cost_cells(*b, s); ++k) {
            const int d = b->selection(k, s);
            if (d >= 1 && d <= BUY_MAXDAYPARTS && starts(d)) {
                const float a = cell_aqh_unrounded(*b, rt, s, d);
                b->audience(k, s) = a > 0 ? a : 0.0f;
            }
        }
    return true;
}
