// The station list as the session keeps it: 140-byte entries with the
// station's name and its two lists of spot record numbers, and their
// section of the state file.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "formats/bytestream.h"
#include "tvbuy/quilbex/stations.h"

constexpr int STATION_ENTRY_LEN = 140;
constexpr size_t STATION_SPOTS_MAX = 320;   // one spot record per station-time group

struct StationEntry {
    std::string name;             // six characters
    uint16_t code = 0;
    int16_t book = 0;             // the latest book that lists it
    std::array<uint8_t, STATION_ENTRY_LEN> image{};   // the schedule's figures, as saved
    std::vector<uint16_t> spots;  // every spot record of the station
    std::vector<uint16_t> sorted; // its scheduled ones by start
};

StationEntry station_entry(const TvStation& s);

// The section: the array head, the entries, then each entry's name and lists.
void stations_write(ByteWriter* w, const std::vector<StationEntry>& list);
// false when it ends early or its counts do not fit.
bool stations_read(ByteReader* r, std::vector<StationEntry>* list);
