/*
 * Converts a station's schedule figures between the raw entry image and a StationFigures. Both
 * functions walk the same offsets, so a change to one needs the same change in the other.
 */
#include "tvbuy/quilbex/stationfig.h"

#include "formats/le.h"

namespace {
// Each triple takes 12 bytes, so GRP at 62 is followed by CPM at 74, CPP at 86 and the share at
// 98. The 14 weeks fill 102 to 129 of the 140 bytes.
constexpr int AT_SPOTS = 28, AT_COST = 34, AT_GRP = 62, AT_CPM = 74, AT_CPP = 86, AT_SHARE = 98, AT_WEEKS = 102;
}  // namespace

StationFigures station_figures(const StationEntry& e) {
    const uint8_t* p = e.image.data();
    StationFigures f;
    f.spots = le_geti16(p + AT_SPOTS);
    f.cost = le_getf32(p + AT_COST);
    for (int d = 0; d < 3; d++) {
        f.grp[size_t(d)] = le_getf32(p + AT_GRP + 4 * d);
        f.cpm[size_t(d)] = le_getf32(p + AT_CPM + 4 * d);
        f.cpp[size_t(d)] = le_getf32(p + AT_CPP + 4 * d);
    }
    f.cost_share = le_getf32(p + AT_SHARE);
    for (int w = 0; w < 14; w++) f.week_spots[size_t(w)] = le_geti16(p + AT_WEEKS + 2 * w);
    return f;
}

// Bytes of the image outside these fields stay untouched.
void set_station_figures(StationEntry* e, const StationFigures& f) {
    uint8_t* p = e->image.data();
    le_put16(p + AT_SPOTS, uint16_t(f.spots));
    le_putf32(p + AT_COST, f.cost);
    for (int d = 0; d < 3; d++) {
        le_putf32(p + AT_GRP + 4 * d, f.grp[size_t(d)]);
        le_putf32(p + AT_CPM + 4 * d, f.cpm[size_t(d)]);
        le_putf32(p + AT_CPP + 4 * d, f.cpp[size_t(d)]);
    }
    le_putf32(p + AT_SHARE, f.cost_share);
    for (int w = 0; w < 14; w++) le_put16(p + AT_WEEKS + 2 * w, uint16_t(f.week_spots[size_t(w)]));
}
