// The station schedule's lines: one station's scheduled spots as its order,
// the arithmetic of a line, the station's totals, new and deleted lines.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tvbuy/quilbex/session.h"
#include "tvbuy/quilbex/spotrec.h"
#include "tvbuy/quilbex/spotstore.h"

enum : int { MSG_ST_NONE = 413, MSG_ST_UNKNOWN = 414, MSG_ST_NO_SPOTS = 415, MSG_ST_NO_GROUP = 521 };

// The station typed (blank-padded to 5, compared on 5 without regard to
// case): 0 with its index, MSG_ST_UNKNOWN, or MSG_ST_NO_SPOTS for a station
// whose list of scheduled spots is empty.
// A station's name as the order shows it: its five characters, trimmed.
std::string st_station_name(const StationEntry& e);
int st_find_station(const Session& s, const std::string& typed, int* index);

// The arithmetic of a line; each marks the record changed. `weeks` is the
// header's (at most 14).
struct StEstimateBase {
    float hut = -1, universe = -1;   // the group's estimated HUT, the header's universe
    float factor = 1;                // thousands per person
};
StEstimateBase st_estimate_base(const Session& s, const SpotRecord& r, int demo);
void st_set_rating(SpotRecord* r, int demo, float rating, const StEstimateBase& base, bool hundreds);
void st_set_unit_cost(SpotRecord* r, float cost, bool hundreds);
void st_set_total_cost(SpotRecord* r, float total, bool hundreds);
// A weekly count: false (nothing changed) when the line's total would pass
// 32000 or the week lies past the header's weeks.
bool st_set_week(SpotRecord* r, int week, int count, int weeks);
// Total spots: the weekly counts of the first weeks follow when the spots
// per week are whole, else they are 0. false for a total past 32000.
bool st_set_total_spots(SpotRecord* r, int total, int weeks);
double st_line_cost(const SpotRecord& r);

// A station's footer: total cost, total spots and spots by week.
struct StTotals {
    double cost = 0;
    int32_t spots = 0;
    std::array<int32_t, 14> weeks{};
};
void st_take_out(StTotals* t, const SpotRecord& r);
void st_add_back(StTotals* t, const SpotRecord& r);

// The daypart code of a new line: the index of the group head of that
// code, -1 for an empty code; MSG_ST_NO_GROUP when no group head has it.
int st_group_of_code(const Session& s, const std::string& code, int* group);
// A new line for the station: a blank record under the next spot number,
// the group's, times and days set. Returns the number.
int st_new_line(Session* s, int station, int group, int16_t start, int16_t end, int16_t days, SpotRecord* r);
// Esc on the new line: its number given back.
void st_drop_new_line(Session* s, int number);
// The new line kept: in the station's list by its start and on the
// schedule's last line.
void st_keep_new_line(Session* s, int station, const SpotRecord& r);
// A line deleted: its figures out of the totals, its spot values cleared
// and written, its number off the schedule's lines and the station's list.
bool st_delete_line(Session* s, int station, SpotRecord* r, StTotals* t);
