// The validation of the daypart set before the estimates are built, and
// the check of the goal percentages against the header.
#pragma once
#include <vector>

#include "tvbuy/quilbex/daypart.h"
#include "tvbuy/quilbex/header.h"

constexpr int QH_3PM = 37, QH_PAST_2AM = 82;
enum : int { MSG_DP_SWITCHED = 443, MSG_GRP_PCT = 448, MSG_COST_PCT = 449 };

// Which fields of a line a failure points at (the time-zone and second
// range fields show in their own screen styles).
enum DpWhere { DP_TIMES, DP_CODE, DP_DAYS, DP_STATIONS, DP_ZONES, DP_SECOND };

struct DpCheck {
    int message = 0;       // 0: valid
    size_t line = 0;       // index of the line in error
    DpWhere where = DP_TIMES;
    std::vector<size_t> switched;   // lines whose half-hour break-out was switched off (443)
    bool stale = false;             // a changed line: the estimates must be rebuilt
};

// Line by line: empty lines after the first removed, then messages 430-447;
// each valid line numbered.
DpCheck dayparts_validate(std::vector<Daypart>* set);

// The percentages of the group heads against the header: the question
// (448, 449) when they add up to less than 99.5 or from 100.5 on; `ask`
// answers it (true: proceed). Then, when they are not exactly 100, the
// header's goal becomes its share and each head's percentage follows its
// goal. false when the user chose to modify.
using PctAsk = bool (*)(int message, double sum, long goal);
bool dayparts_percentages(std::vector<Daypart>* set, Header* h, PctAsk ask);
