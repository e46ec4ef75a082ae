// The daypart of a spot: from its station, date and time, over the daypart
// list dpthead; and the stations of the schedule by call letters.
#pragma once
#include <cstdint>

// The call letters of a station node of stnhead as the screens show them:
// the five letters with a '+' mark put into the fourth character when that
// is blank, else into the fifth (6 bytes with the NUL).
void stn_calls(const uint8_t* node, char out[6]);
// The station node whose call letters (as stn_calls gives them) are the
// typed ones padded with blanks to five, or null.
const uint8_t* stn_find(const char* calls);
// The six-character key of a station in the dayparts' station lists: the
// call letters padded to five, a '+' moved to the sixth place.
void stn_key(const char* calls, char key[6]);

// 1 when a spot of that weekday (2 Monday .. 8 Sunday) and clock time (hh:mma)
// falls in the daypart node: its day mask holds the day and the time lies
// from its start up to but excluding its end.
int16_t dp_fits(const uint8_t* fnode, int16_t daynum, const char* clock);
// Time test alone, with start and end in the daypart's form (hhmma).
int16_t dp_time_fits(const char* start, const char* end, const char* clock);

// The lookup: the first daypart (in list order) listing the station key
// that the date (mm/dd/yy) and time fit; writes its code into dp (4 bytes)
// and a blank mark. 1 found, 0 none (dp left alone).
int16_t fetch_dp(const char* key6, const char* date, const char* clock, char* dp, char* mark);
// fetch_dp when the date's digits and the time are complete; else nothing.
void check_dp(const char* calls, const char* date, const char* clock, char* dp, char* mark);
// 1 when the code is a daypart whose station list holds the station.
int16_t vfy_code(const char* calls, const char* code);
