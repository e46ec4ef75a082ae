// The costs of a spot record: the cost of one spot, and per demographic the
// cost per point and per thousand, kept consistent whichever is entered.
// Each change marks the record changed; the caller sets the buy's change flag.
#pragma once
#include <vector>

#include "tvbuy/quilbex/spotstore.h"

constexpr int COST_DEMOS = 3;

// Every cost per point and per thousand from the cost (no cost: none).
void costs_from_cost(SpotRecord* r, bool hundreds);
// The cost from demographic a's cost per point, then every cost per
// thousand and the other demographics' cost per point from the cost.
void costs_from_cpp(SpotRecord* r, int a, float cpp, bool hundreds);
// The cost from demographic a's cost per thousand, then every cost per
// point and the other demographics' cost per thousand from the cost.
void costs_from_cpm(SpotRecord* r, int a, float cpm, bool hundreds);
void costs_set_cost(SpotRecord* r, float cost, bool hundreds);

// What was entered on a spot of the cost screen.
enum class CostField { cost, cpp, cpm };
// By daypart the other spots of its group take the value when they have
// none (a cost of 0 or less, no cost per point or per thousand of the
// demographic); by station only the spot itself. `others` are the group's
// other records; returns the indexes of those that took the value.
std::vector<size_t> costs_enter(SpotRecord* spot, std::vector<SpotRecord>* others, CostField what, int demo,
                                float value, bool by_daypart, bool hundreds);
