// What the ratings collection writes for a spot of a sample book, worked out
// from the sample's model: the audience of the records it averages per
// demographic, the rating, the survey weeks and the program names.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/sampledata/sample.h"

// How a spot is looked up: the day slot (0 Monday .. 6 Sunday, 7 the
// Monday-to-Friday block), the quarter hours averaged, and the survey week
// of its date (0: outside the book's weeks).
struct SampleLookup {
    int slot;
    int qh[2];
    int nqh;
    int week;
};

struct SampleRated {
    uint64_t area[3] = {}, tot[3] = {};   // whole persons, as the projections hold them
    int32_t rating[3] = {};               // tenths
    uint16_t weeks = 0;                   // week bits, week 1 = 8
    std::vector<std::string> names;       // distinct program names met, 14 characters each
};

// Every record of each quarter hour for the four-week average ('F'); for the
// pure projection the first record that covers the spot's week (outside the
// book: the first that covers not exactly one week), else the quarter hour's
// four-week average.
SampleRated sample_rated(const SampleMarket& m, int book, int stn, const SampleLookup& lk, char avgtype,
                         const char* const demos[3]);

// The 14-character program name the collection writes: one name as it is,
// two as six and six with '(' over the first 13 characters (the 14th of
// `before`, the field as it was, stays), more as VARIOUS.
std::string sample_pgmname(const SampleRated& r, const char* before);

// The survey week (1-4) of a julian date in a book, 0 outside its weeks.
int sample_week_of(const SampleMarket& m, int book, int32_t julian);
