// defheadc.fil: the last header checked by the header program, in the radio
// data directory, the defaults of the next new schedule. A radio text file
// of 38 lines (service, market, book, flight, unit, statistics, primary
// area, demographics with their cells, names, budget and goals, county
// analysis); the estimate reference is not kept.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "radio/shared/buycommon.h"

constexpr const char* DEFHEAD_FILE = "defheadc.fil";

std::vector<uint8_t> defhead_encode(const BuyCommon& b);
// Fills the header members of `b` from the file's bytes. False, with `b`
// unchanged, when an item is missing, of another kind or out of its range,
// or more follows.
bool defhead_decode(const std::vector<uint8_t>& bytes, BuyCommon* b);
