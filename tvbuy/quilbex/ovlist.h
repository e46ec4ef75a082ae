// The estimate overview's entries: every spot whose estimates were edited
// by hand, beside its projections and the index of estimate to projection.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct Session;

struct OverviewEntry {
    int16_t spot = 0, station = 0, group = 0;
    std::string program;
    int16_t start = 0, end = 0, days = 0;
    // Rating, share and thousands: projected, estimated and the index, by demographic.
    std::array<float, 3> prat{}, erat{}, irat{}, psh{}, esh{}, ish{}, pth{}, eth{}, ith{};
    char second = ' ';
    int16_t pos = 0;   // in entry order
};

// estimate / projection x 100 when the projection is above 0, else -1.
float estimate_index(float estimate, float projection);

// The entries in group and spot order; false when a record cannot be read.
bool overview_build(Session* s, std::vector<OverviewEntry>* out);
// By the rating index of demographic 1, highest first (equal ones in entry
// order), or back in entry order.
void overview_sort(std::vector<OverviewEntry>* list, bool by_index);
