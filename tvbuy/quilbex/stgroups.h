// The station-time groups of the daypart set (`make_stg`): the estimates
// record with its groups, one spot record per station of a group in the
// working file, and the estimates section of the state file.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "formats/bytestream.h"

struct Session;

constexpr int ESTIMATES_LEN = 212, GROUP_LEN = 178;

struct StGroup {
    int16_t start = 0, end = 0, index = 100, days = 0;
    std::array<float, 21> hut{};             // HUT rating by book slot and demographic
    std::array<float, 3> hut_proj{}, hut_est{};
    std::array<int16_t, 7> weights{};
    int16_t needs_ratings = 1;
    int16_t start2 = 0, end2 = 0, adj_books = 0;
    std::vector<uint16_t> spots;             // the group's spot record numbers
    int16_t reproject = 0;
    uint8_t hut_edited = 0;
    std::string label;
    int16_t adj_start = 0, adj_end = 0, adj_start2 = 0, adj_end2 = 0, days2 = 0;
};

struct Estimates {
    std::vector<StGroup> groups;
    int16_t hut_mask = 0, share_mask = 0;
    std::array<std::string, 3> demo_labels;
    std::array<std::string, 7> book_labels;
    std::array<std::string, 9> month_labels, year_labels;   // the slots, then twice the estimate book
    std::array<float, 21> universes{};
    int16_t est_book = 0;
};

// Builds the groups from the session's daypart set: false, with nothing
// changed, when they would be more than 320. A fresh build (no estimates)
// makes a new record; a rebuild keeps the record, its masks and the groups
// of the lines not changed.
bool make_stg(Session* s);

// "Demo %d: %s" of demographic d (0-2), empty without a name.
std::string demo_label(int d, const std::string& name);

// The estimate book's month and year labels and index.
void estimates_relabel(Estimates* e, int est_book);

void estimates_write(ByteWriter* w, const Estimates& e);
// false when it ends early or its counts do not fit.
bool estimates_read(ByteReader* r, Estimates* e);
