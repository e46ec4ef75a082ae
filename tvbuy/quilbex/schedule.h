// The schedule: the 298-byte record of its figures and its lines, each the
// number of a spot record (0: an empty line).
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "formats/bytestream.h"

constexpr int SCHEDULE_LEN = 298, SCHED_WEEKS = 14, SCHED_DEMOS = 3;

struct Schedule {
    int32_t budget = 0;                        // copies of the header's
    int16_t grp_goal = 0, weeks = 0;
    float budget_left = 0, grp_left = 0;       // goal less the schedule's
    uint16_t current = 0;                      // the current line
    float grp_share = 0, cost_share = 0;       // 100 after the daypart summary
    std::array<float, SCHED_DEMOS> grp{};      // by demographic
    float cost = 0;
    std::array<std::string, SCHED_DEMOS> demo; // the demographics' names
    float spots_per_week = 0;                  // sum over the lines
    std::array<float, SCHED_DEMOS> cpp{}, cpm{};
    std::array<int16_t, SCHED_WEEKS> week_spots{};
    int32_t total_spots = 0;
    std::array<std::array<float, SCHED_DEMOS>, SCHED_WEEKS> week_grp{};
    float cpp_goal = 0, cpm_goal = 0;
    std::vector<int16_t> lines;                // spot record numbers
};

// The 298-byte record.
std::vector<uint8_t> schedule_encode(const Schedule& sc);
// false when the record's array head does not fit.
bool schedule_decode(const uint8_t* p, Schedule* sc);   // SCHEDULE_LEN bytes
// The section of the state file: the record, the three counted
// demographic names, then the lines.
void schedule_write(ByteWriter* w, const Schedule& sc);
// false when it ends early or its fields do not fit.
bool schedule_read(ByteReader* r, Schedule* sc);
