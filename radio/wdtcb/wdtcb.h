// wdtcb, the county selection: the survey's counties (at most 50, the
// groups' tables) in two groups, and the station formats.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "radio/shared/buycommon.h"

// marks[c][g]: county c (1-50) in group g (0 for group 1, 1 for group 2).
using CountyMarks = std::array<std::array<bool, 2>, BUY_MAXCOUNTIES + 1>;

CountyMarks marks_of(const BuyCommon& b);
// The groups as stored: [0] the count, [1..] the counties in ascending order.
void store_groups(BuyCommon* b, const CountyMarks& marks);

// The county files read into the block: the count and the names, and the
// station formats. Otherwise the message to show: a file missing, or one
// refused (named) for its layout or for more counties than the groups hold.
std::string load_counties(BuyCommon* b);

// The list until Enter or F10 (true) or Esc (false).
bool county_list(BuyCommon* b, CountyMarks* marks);

int wdtcb_run();
