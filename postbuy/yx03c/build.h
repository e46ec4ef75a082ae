// What the report builders share: the files a builder holds open and lets go
// of on an abort, the walk of one key's records through a temporary index,
// and the line forms of the reports that list dayparts and stations.
#pragma once
#include <cstdint>
#include <vector>

#include "common/dbc/dbc.h"
#include "common/lists/llst.h"
#include "postbuy/yx03c/rpt.h"

// The files of one build. `open` is the files-open flag of the builders.
struct BuildFiles {
    int16_t open;
    int16_t tmp;          // the temporary file (-1: none)
    dbcfile* est;         // the estimates file, when used
    dbcindex* ax;         // the spots index
    dbcindex* ex;         // the estimates index
    LLSTHEAD** list;      // a list to free on an abort
};

// Clears the files, creates and registers the report's temporary file.
void build_start(BuildFiles* b, int16_t idx, const char* failure);
// The estimates file opened through the registry.
void build_est(BuildFiles* b);
// A temporary index opened through the registry, erased at the end.
dbcindex* open_index(const char* name);
// keyhit's abort: true when the user ended the build; the temporary file is
// then closed and erased and every other file of the build closed.
bool build_aborted(BuildFiles* b);
// The temporary file closed and kept, the rest closed.
void build_end(BuildFiles* b);
// Every file of the build closed; the temporary file erased when `erase`.
void build_close(BuildFiles* b, int16_t erase);

// The nodes of an ascending keyed list with their keys (up to 16 bytes), in
// the list's order, kept by add_sorted.
struct KeyedNode {
    uint64_t hi, lo;   // the key's bytes (zeros after it), as numbers that order as the bytes do
    LLSTNODE* node;
};
using KeyedNodes = std::vector<KeyedNode>;
// LLSTADD for a list in ascending key order, its place found through `nodes`
// (taken from the list again when they do not count as many).
int add_sorted(LLSTHEAD* list, KeyedNodes* nodes, const void* record);

// The data slot of the demographic position being built.
void set_slot();

// Walks the records whose key (its first `keylen` bytes) is `key`: from the
// first found through `ix`, while the record's own key (from `keyof`) is the
// same. Deleted records, and in the spots file disapproved ones, are passed
// over; each other record, decoded into actrec or estrec, goes to `take`.
// `findfail` and `nextfail` are the messages of a failed read.
using KeyOf = void (*)(char* key);
void walk_key(dbcfile* data, dbcindex* ix, bool est, const char* key, int keylen, KeyOf keyof, void (*take)(),
              const char* findfail, const char* nextfail);
// The first record whose key is `key` through `ix`, decoded into actrec or
// estrec: false when there is none or it is deleted.
bool first_with_key(dbcfile* data, dbcindex* ix, bool est, const char* key, const char* findfail);
// Every record not marked deleted, in record order, decoded into actrec or
// estrec, to `take`; a failed read ends the program with `readfail`.
void each_held(dbcfile* data, bool est, const char* readfail, void (*take)());
// walk_key over a spots file, each live record to `take` with its figures:
// the held record itself, or actrec when the records come from the file. The
// walk leaves actrec, held_rec and held_nums as walk_key does.
using TakeSpot = void (*)(const pbact_rec& rec, const SpotNums& nums);
void walk_spots(dbcfile* data, dbcindex* ix, const char* key, int keylen, KeyOf keyof, TakeSpot take,
                const char* findfail, const char* nextfail);
// each_held over a spots file, each record not marked deleted to `take`
// (the held record and its figures), actrec left on the last as each_held does.
void each_held_spot(dbcfile* data, const char* readfail, TakeSpot take);
// Record keys for walk_key.
void key_act_dpt(char* key);        // DPTCODE
void key_act_stn(char* key);        // STNCODE
void key_act_stndpt(char* key);     // STNCODE + DPTCODE
void key_act_stndur(char* key);     // STNCODE + DURATN
void key_est_dpt(char* key);
void key_est_stn(char* key);
void key_est_stndpt(char* key);

// ---- line forms of the daypart and station reports ----
// "|", a 14-column text and the column ruler of the standard row.
void ruled_line(int16_t fd, const char* text);
// The days line of a daypart node (32 bytes, rec_fs) and its time range
// (13 characters) into `label`.
void days(int16_t fd, const uint8_t* dpt, char* label);
// The time range of a daypart node: hh:mmx-hh:mmx.
void time_range(const uint8_t* dpt, char* out);
// A station node's call letters up to their first blank and its plus mark.
void stn_calls(const uint8_t* stn, char* out);
// The station header: a blank ruled line and the station line.
void wrtstn(int16_t fd, const uint8_t* stn);
// Whether the station's call letters stand in a daypart's station list.
bool in_list(const uint8_t* stn, const char* list);

// Walks the parts of the dayparts in whose station list the station node
// stands, in list order: `part` for each (`cont`: it continues the group of
// its code), `finish` after each group (`last`: the station's last one). A
// group ends at a part of another code in which the station stands, and with
// `others_end` also at one in which it does not. The callbacks return true on
// an abort, which ends the walk (true).
using PartFn = bool (*)(const uint8_t* dpt, bool cont);
using GroupFn = bool (*)(const char* code, bool last);
bool member_walk(const uint8_t* stn, PartFn part, GroupFn finish, bool others_end);

// The start of the reports by station and daypart: the data slot, the
// temporary file, the station and daypart lists, fstnday.pax and, with
// `estimates`, the estimates file and fstnday.pex, all open. Returns whether
// the estimates are used.
int16_t stnday_start(BuildFiles* b, int16_t idx, const char* failure, int16_t estimates);
// member_walk for each reportable station, after `begin` with its node; true
// on an abort.
bool each_station(void (*begin)(const uint8_t* stn), PartFn part, GroupFn finish, bool others_end);

// The julian date moved into the next year when its day exceeds the year.
void calcday(int32_t* julian);

// The day number (ctoj's) of an MMDDYY air date.
int32_t air_day(const char* mmddyy);

// A week of the weekly summary: from the flight's first day seven days at a
// time (calcday's days), the last one's end cut at the flight's end and, in a
// flight of one week, the first's not. A month row follows the week when the
// next start is past the flight or in another month than the last month row's
// (the first: the month of the flight's first day as its text gives it).
struct FlightWeek {
    int32_t start, end;
    char text[16];          // "  mm/dd-mm/dd"
    bool month_row;
    char month[3];          // the month the next week starts in
};
std::vector<FlightWeek> flight_weeks(int32_t fl1, int32_t fl2, const char* fl1text);
// The week among `weeks` (ascending, one after another) that holds the day
// `julian`, or -1.
int week_of(const std::vector<FlightWeek>& weeks, int32_t julian);
// The positions of the days `julians` put by week: week k's, in the order
// they stand in, at order[at[k] .. at[k + 1]); days in no week left out.
struct WeekOrder {
    std::vector<uint32_t> at, order;
    std::vector<int32_t> week;   // each day's week, -1 for none
};
void week_order(const std::vector<FlightWeek>& weeks, const std::vector<int32_t>& julians, WeekOrder* out);
// The week of each day from the first week's start to the last one's end (-1
// for days in none), or none when the weeks span too many days.
struct WeekDays {
    int32_t first = 0;
    std::vector<int16_t> week;
};
WeekDays week_days(const std::vector<FlightWeek>& weeks);
// week_order with the weeks of the days looked up in `days` (week_of's when it holds none).
void week_order(const std::vector<FlightWeek>& weeks, const WeekDays& days, const std::vector<int32_t>& julians,
                WeekOrder* out);
