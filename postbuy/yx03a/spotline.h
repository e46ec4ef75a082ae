// One spot line of the spot entry grid: the record of the entry list
// scn_data, its texts bound to the grid's columns.
#pragma once
#include <cstdint>

#include "common/forms/entrylist.h"

// Offsets of the node's fields; the texts are NUL-terminated.
enum : int {
    SL_DATE = 0,      // mm/dd/yy
    SL_DAY = 9,       // "Mon" .. "Sun"
    SL_TIME = 13,     // hh:mma
    SL_COST = 20,     // right-aligned in 6
    SL_DUR = 27,      // right-aligned in 3
    SL_FILM = 31,
    SL_DP = 40,
    SL_OV = 44,       // "O" or blank
    SL_ADJ = 46,      // right-aligned in 3
    SL_STATE = 50,    // 0 unchanged, 1 unchanged but marked, 2 changed, 3 new or moved
    SL_RECNO = 51,    // int32: the record in work.pbs, 0 when not saved
    SL_SEQ = 55,      // int16: SPOTSEQ as last saved
    SL_MARK = 57,     // 'I' when DP is not a daypart of the station
    SPOTLINE_LEN = 58,
};
constexpr int SL_COLS = 9;
extern const MQFLD spot_cols[SL_COLS];

struct SpotLine {
    char date[9], day[4], time[7], cost[7], dur[4], film[9], dp[4], ov[2], adj[4];
    uint8_t state;
    int32_t recno;
    int16_t seq;
    char mark;
};

void line_get(const uint8_t* node, SpotLine* l);
void line_put(const SpotLine& l, uint8_t* node);

// The model of a new line: an empty date "  /  /  ", DUR " 30", ADJ "100",
// the rest blank, no record.
void line_empty(SpotLine* l);
// The line with the texts given (as typed: the grid's forms).
void line_text(SpotLine* l, const char* date, const char* time, const char* cost, const char* dur,
               const char* film, const char* dp, const char* ov, const char* adj);
