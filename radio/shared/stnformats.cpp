#include "radio/shared/stnformats.h"

#include <algorithm>
#include <string>
#include <vector>

#include "formats/countyfiles.h"
#include "radio/shared/fnfmt.h"
#include "radio/shared/userlib.h"

void load_station_formats(BuyCommon* b)
{
    const std::string base = b->data_dir + b->file_base.substr(0, 8);
    if (!FNEXIST(base + ".ctr") || !FNEXIST(base + ".scn"))
        return;
    CtrFile ctr;
    std::vector<ScnStation> scn;
    if (ctr_read((base + ".ctr").c_str(), &ctr) != 0 || scn_read((base + ".scn").c_str(), &scn) != 0)
        return;
    const size_t records = std::min(scn.size(), static_cast<size_t>(ctr.stations));
    const int stations = std::min(b->n_stations_all - b->n_combos, BUY_MAXSTATIONS);
    for (int i = 1; i <= stations; ++i)
        for (size_t r = 0; r < records; ++r)
            if (scn[r].call == b->call_letters[static_cast<size_t>(i)] && !FNTRIM(scn[r].format, 2).empty()) {
                b->station_formats[static_cast<size_t>(i)] = FNTRIM(scn[r].format, 2);
                break;
            }
}
