// The sums a book gives a station (or the market total, code 5000) over a
// time range: the quarter-hour weights and, per demographic, weight x the
// sum of the demographic's cells.
#pragma once
#include <cstdint>

#include "tvbuy/kit/wmbfile.h"
#include "tvbuy/quilbex/stgcalc.h"
#include "tvbuy/quilbex/tvbook.h"

struct BookSums {
    int weights = 0;
    double sum[3] = {};
};

// Adds the records of `station` over the reads: each read starts at the
// record of its start quarter hour (or the first later one before its end)
// and runs while the quarter hour is before the end. Demographics with an
// empty name are left out. 0, or MSG_NO_DEMO for a name without a demo object.
int read_station_sums(TvBookFile* f, const BookHead& h, WmbDirectory* demos,
                      const char* const names[3], int station, const DayRead* reads, int n,
                      BookSums* out);
