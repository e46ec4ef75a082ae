// The schedule's figures of a station, kept in its 140-byte entry image as
// the state file saves them.
#pragma once
#include <array>
#include <cstdint>

#include "tvbuy/quilbex/stationsec.h"

struct StationFigures {
    int16_t spots = 0;
    float cost = 0;
    std::array<float, 3> grp{}, cpm{}, cpp{};
    float cost_share = 0;                 // of the schedule's cost, x 100
    std::array<int16_t, 14> week_spots{};
};

StationFigures station_figures(const StationEntry& e);
void set_station_figures(StationEntry* e, const StationFigures& f);
