// yx03b, the ratings collection program: reads the spots work file in index
// order, looks up each spot's quarter hour in the ratings book of its book
// month, projects the audience of the schedule's three demographics, writes
// the figures into the spot's record and hands back with chain exit code 70
// (the main program) or 50 (the reports).
//
// A spot that cannot be rated because its book could not be read keeps what
// it held; such a run hands back rtgdone 0, so the main program does not take
// the ratings as current.
#pragma once
#include <cstdint>
#include <string>

#include "common/dbc/dbc.h"
#include "postbuy/shared/pbworkrec.h"

extern const char yx03b_version[];

// The spot being rated.
extern pbact_rec spotrec;
extern int32_t spot_recno;
extern bool spot_bad;        // its air time or day code cannot be looked up

// Run flags.
extern bool notot;           // the schedule uses market impressions only: no station-total file
extern bool any_rewritten;   // a spot record was rewritten in this run
extern bool any_kept;        // a spot was left as it was because its book could not be read
extern bool no_spots;        // the spots file holds no live spot

// The whole run: start-up, the spots, the end. Returns the chain exit code;
// failures that end the run go through fatal.
int dcmain();
// Start-up: pool, screen, data path, spots index, post-buy file, demographics,
// link record, first spot.
void init();
// Rates the spots one by one.
void collect();
// Rewrites the link record, closes the files and gives the exit code.
int finish();

// The waiting screen's panel definition "YX03BM1": the title, a box titled
// DATA COLLECTION and the two lines inside a double-line frame.
std::string yx03bm1();

// The values written into a spot record (exposed for tests).
// The figures of a spot with data, by the override indicators.
void upd_spot(pbact_rec* r);
// The no-data values, by the override indicators.
void upd_nodata(pbact_rec* r);
// A whole number right-aligned in a field of `width` characters, as "%*lld"
// writes it; a field of '*' when it does not fit.
void put_int(char* field, int width, int64_t v);
// Program name from the spot's names (14 characters written into pgmname).
void set_pgmname(char pgmname[14]);
