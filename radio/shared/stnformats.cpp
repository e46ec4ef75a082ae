/*
 * Reads a survey's two station files and copies formats into the common block by matching call
 * letters; a missing or unreadable file ends the work before anything is changed.
 */
#include "radio/shared/stnformats.h"

#include <algorithm>
#include <string>
#include <vector>

#include "formats/countyfiles.h"
#include "radio/shared/userlib.h"

namespace {

std::string trimmed(const std::string& s)
{
    const size_t last = s.find_last_not_of(' ');
    return last == std::string::npos ? std::string() : s.substr(0, last + 1);
}

}  // namespace

void load_station_formats(BuyCommon* b)
{
    const std::string base = b->data_dir + b->file_base.substr(0, 8);
    if (!FNEXIST(base + ".ctr") || !FNEXIST(base + ".scn"))
        return;
    CtrFile ctr;
    std::vector<ScnStation> scn;
    if (ctr_read((base + ".ctr").c_str(), &ctr) != 0 || scn_read((base + ".scn").c_str(), &scn) != 0)
        return;
    // The .ctr count can differ from the number of records read; the smaller one bounds the loop.
    const size_t records = std::min(scn.size(), static_cast<size_t>(ctr.stations));
    const int stations = std::min(b->n_stations_all - b->n_combos, BUY_MAXSTATIONS);
    for (int i = 1; i <= stations; ++i)
        for (size_t r = 0; r < records; ++r)
            if (scn[r].call == b->call_letters[static_cast<size_t>(i)] && !trimmed(scn[r].format).empty()) {
                // A record with a blank format was passed over, so the first match with a format
                // wins.
                b->station_formats[static_cast<size_t>(i)] = trimmed(scn[r].format);
                break;
            }
}
