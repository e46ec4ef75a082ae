// The daypart the trend and composition reports work on: its entry, its hour
// slots and quarter-hour count, the survey's standard dayparts, the rating
// records that answer it and the accumulation of audiences over them.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "formats/radiosurvey.h"
#include "radio/shared/rtgsum.h"

struct Daypart {
    int start_hour = 0;
    char start_letter = ' ';
    int end_hour = 0;
    char end_letter = ' ';
    std::string text;   // " 6a - 10a "
    std::string full;   // the text and the day group: " 6a - 10a M-F"
    int group = 0;      // day group code 0..5
};

// The day groups by code: "M-F", "SA", "SU", "SA-SU", "M-SA", "M-SU".
extern const char* const DAY_GROUPS[6];

// A typed time as the entry takes it ("6a", "12M"): hour and letter, false
// when it is refused.
bool dp_time(const std::string& typed, int* hour, char* letter);
// False when the range from start to end is refused: one that runs through
// 5 a.m., or equal ends other than the whole day from 6 a.m.
bool dp_range(const Daypart& d);
// The day group code of typed days ("MF", "sa su"), -1 when none.
int dp_days(const std::string& typed);
// The full text: the daypart text and its day group; `midnight_noon` turns
// the ends "12a" into "12m" and "12p" into "12n".
std::string dp_full(const std::string& text, int group, bool midnight_noon);

// DAYPARTENTRY on row `row`, fields at c1 (start), c2 (end), c3 (days).
// False after Esc at the start time (the report is left).
bool DAYPARTENTRY(Daypart* d, int row, int c1, int c2, int c3, bool midnight_noon, int colour_set);

// SLOTTABLE: D(21 g + s) for slot s of day group g, and the quarter hours
// per week of the daypart (report_factor).
using SlotTable = std::array<int, 64>;
int SLOTTABLE(const std::array<int, 25>& hours, int group, SlotTable* D);
// STDDAYPART: the survey's standard daypart code of a full text, 0 when none.
int STDDAYPART(const std::string& full, int group, const std::string& service);
// RECORDLIST: R(0) the record of a standard daypart, else the hour records
// R(21 g + s).
using RecordTable = std::array<int, 64>;
void RECORDLIST(int code, RecordTable* R);

// The weight of hour entry q (1..63) of the slot table.
int slot_weight(int q);

// Audiences of a daypart in one book. `blocks`(n) is the survey block of
// station entry n (1..S), 0 when the book does not carry it; `combos` are the
// entries (1..S) of each combo. Values of absent entries are -1.
struct Audiences {
    float total = 0;               // the market, block 0
    std::vector<float> value;      // index 1..S + combos
};
// False when a record the daypart needs is not in the file.
bool dp_accumulate(const RtgFile& f, const RecordTable& R, const SlotTable& D, int report_factor,
                   const CellFlags& flags, const std::vector<int>& blocks,
                   const std::vector<std::pair<int, int>>& combos, Audiences* out);
