// A buy of market 105 for the station schedule, built by the program's own
// routines: the header (its weeks given), the stations of the sample books,
// a daypart group of two lines ("EF", 7p to 8p) and a half-hour line ("LN",
// 11p), the station-time groups and their spot records, estimates and costs
// set here, and a schedule of five lines.
#pragma once
#include "tvbuy/quilbex/session.h"

bool stsched_buy(Session* s, int weeks);
