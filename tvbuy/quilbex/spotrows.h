// The texts a screen row shows of a spot record for one demographic, keyed
// by the column names after a screen's prefix ("cod_", "ra1_", ...).
#pragma once
#include <map>
#include <string>

#include "tvbuy/quilbex/spotstore.h"

struct Session;

std::map<std::string, std::string> spot_texts(const Session& s, const SpotRecord& r, int demo,
                                              const std::string& prefix);
// The station's name of a station index (empty when there is none).
std::string station_name(const Session& s, int index);
// The daypart code of a daypart group index.
std::string daypart_code(const Session& s, int group);
