// The daypart set: lines of a time range on some days for some stations,
// grouped by their code; the 155-byte record, its section of the state
// file, the group heads and the combination sets of the ranking.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "formats/bytestream.h"

constexpr int DAYPART_LEN = 155;
constexpr int MAX_DAYPARTS = 320;
constexpr int DAYS_MON_FRI = 0x1F;
constexpr size_t DP_CODE_CHARS = 3, DP_DEF_CHARS = 14;

struct Daypart {
    int16_t start = 0, end = 0;            // quarter-hour codes; end is the first after the range
    std::string code, def, comb_text;
    int16_t days = 0;                      // bit 0 Monday ... bit 6 Sunday
    int16_t by_day = 0, by_half_hour = 0;  // the break-outs
    uint32_t stations = 0;                 // bit k: station k of the list
    int16_t first_spot = 0, end_spot = 0;
    int16_t spots_avail = 0, spots_rank = 0, line = 0;
    bool has_comb = false;
    std::vector<bool> comb;                // bit i: daypart i combined with this one
    float sched_cost = 0, cost_share = 0;
    std::array<float, 3> sched_grp{}, sched_cpp{}, sched_cpm{}, grp_share{}, sched_aud{};
    int16_t changed = 0;
    int16_t adj_start = 0, adj_books = 0;
    int16_t start2 = 0, end2 = 0, days2 = 0;
    float grp_goal = 0, grp_pct = 0, cost_goal = 0, cost_pct = 0, cpp_goal = 0, cpm_goal = 0;
    uint8_t head = 0, second_avg = 0;
    int16_t first_group = 0, end_group = 0;
    uint8_t marker = ' ';
};

// A new set: one line of Monday to Friday.
std::vector<Daypart> daypart_set_new();
// The line added at the end: zeroed; days, break-outs and stations from the
// line above (Monday to Friday for the first).
Daypart daypart_next(const std::vector<Daypart>& set);

// The section: the records, then each one's texts and combination set.
void dayparts_write(ByteWriter* w, const std::vector<Daypart>& set);
// false when it ends early or its fields do not fit.
bool dayparts_read(ByteReader* r, size_t count, std::vector<Daypart>* set);

// The marks of a second range: averaged days (byte 149) and '+'.
void daypart_second_marks(Daypart* d);

// Station-time groups of a line, and of the whole set.
int daypart_groups(const Daypart& d);
int daypart_set_groups(const std::vector<Daypart>& set);

// Sets line i's code: a group head whose code changes hands its headship to
// the next line of its old code; the line joins the group of another head of
// the new code (its definition dropped, goals -1) or becomes a head.
void daypart_set_code(std::vector<Daypart>* set, size_t i, const std::string& code);
// Deletes line i, handing its headship over.
void daypart_delete(std::vector<Daypart>* set, size_t i);
// Index of the group head of a line's code (the line itself when none).
size_t daypart_head_of(const std::vector<Daypart>& set, size_t i);

// The books changed: each line's station mask follows its stations' codes
// from the old list to the new one; stations that are gone drop out.
void daypart_refresh_masks(std::vector<Daypart>* set, const std::vector<uint16_t>& old_codes,
                           const std::vector<uint16_t>& new_codes);

// Every line combined with itself alone: its set, text and spots available.
void daypart_rebuild_combinations(std::vector<Daypart>* set);
// Line numbers (1-based) typed into line i's combination field: each listed
// line that stood alone joins line i's combination.
void daypart_combine(std::vector<Daypart>* set, size_t i, const std::vector<int>& lines);
// Spots to rank of line i: 0, or message 427 (below 0) / 426 (above the spots
// available) as the check result; the caller shows it.
enum : int { MSG_RANK_ABOVE = 426, MSG_RANK_BELOW = 427 };
int daypart_spots_to_rank_ok(const Daypart& d, int value);
