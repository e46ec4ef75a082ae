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

// Sees each record read (for the program of each survey week).
struct RecordSeen {
    void (*fn)(void* context, const uint8_t rec[BOOK_REC]) = nullptr;
    void* context = nullptr;
};

// Adds the records of `station` over the reads: each read starts at the
// record of its start quarter hour (or the first later one before its end)
// and runs while the quarter hour is before the end. Demographics with an
// empty name are left out. 0, or MSG_NO_DEMO for a name without a demo object.
int read_station_sums(TvBookFile* f, const BookHead& h, WmbDirectory* demos,
                      const char* const names[3], int station, const DayRead* reads, int n,
                      BookSums* out, RecordSeen seen = {});

struct StGroup;

// The reads of a group in book slot `slot`: its range (the adjusted one when
// the slot's bit is among its adjusted books) over its days, then its second
// range (adjusted likewise) over the second days. `*skipped` for a range
// that no day slot holds (message 416).
int group_reads(const StGroup& g, int slot, DayRead out[32], bool* skipped);

// The market total of a group in one book: its weight sum and, per named
// demographic, its HUT rating over that demographic's universe (-1 without
// weights or universe).
int read_group_hut(TvBookFile* f, const BookHead& h, WmbDirectory* demos,
                   const char* const names[3], const double universe[3], int slot, StGroup* g,
                   bool* skipped);
