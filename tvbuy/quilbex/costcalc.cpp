/*
 * Keeps a spot record's cost and its costs per point and per thousand in step, working from the
 * ratings and thousands already in the record. An entered figure is stored first, the cost is
 * derived from it, and from_cost then works out the other figures. costs_enter does this for one
 * spot and, by daypart, for the unpriced spots of its group. Only the records in memory change;
 * writing them is left to the caller.
 */
#include "tvbuy/quilbex/costcalc.h"

#include "tvbuy/quilbex/costper.h"
#include "tvbuy/quilbex/spotrec.h"

namespace {

constexpr float NONE = -1.0f;

// A figure of no value counts as 0 in the arithmetic.
double known(float v) { return v < 0 ? 0.0 : v; }

// skip_cpp and skip_cpm name the demographic whose entered figure must stay, -1 for none. Without
// the skip, a cost per point entered on a rating of 0.4 would be replaced by 0, as that rating is
// below the limit.
void from_cost(SpotRecord* r, int skip_cpp, int skip_cpm, bool hundreds) {
    const float cost = spot_f32(*r, SPOT_COST);
    for (int d = 0; d < COST_DEMOS; d++) {
        float cpp = NONE, cpm = NONE;
        // A cost of 0 gives figures of 0; only a negative cost gives none.
        if (cost >= 0) {
            cpp = float(cost_per_point(cost, known(spot_demo(*r, SPOT_RATING, d))));
            cpm = float(cost_per_thousand(cost, known(spot_demo(*r, SPOT_THOUSANDS, d)), hundreds));
        }
        if (d != skip_cpp) spot_set_demo(r, SPOT_CPP, d, cpp);
        if (d != skip_cpm) spot_set_demo(r, SPOT_CPM, d, cpm);
    }
    r->b[SPOT_FLAGS] |= SPOT_CHANGED;
}

bool unpriced(const SpotRecord& r, CostField what, int demo) {
    switch (what) {
    case CostField::cost: return spot_f32(r, SPOT_COST) <= 0;
    case CostField::cpp: return spot_demo(r, SPOT_CPP, demo) <= 0;
    case CostField::cpm: return spot_demo(r, SPOT_CPM, demo) <= 0;
    }
    return false;
}

void apply(SpotRecord* r, CostField what, int demo, float value, bool hundreds) {
    switch (what) {
    case CostField::cost: costs_set_cost(r, value, hundreds); return;
    case CostField::cpp: costs_from_cpp(r, demo, value, hundreds); return;
    case CostField::cpm: costs_from_cpm(r, demo, value, hundreds); return;
    }
}

}  // namespace

void costs_from_cost(SpotRecord* r, bool hundreds) { from_cost(r, -1, -1, hundreds); }

void costs_set_cost(SpotRecord* r, float cost, bool hundreds) {
    spot_setf32(r, SPOT_COST, cost);
    from_cost(r, -1, -1, hundreds);
}

void costs_from_cpp(SpotRecord* r, int a, float cpp, bool hundreds) {
    spot_set_demo(r, SPOT_CPP, a, cpp);
    // A missing rating counts as 0, so the cost becomes 0 and not "none".
    spot_setf32(r, SPOT_COST, float(known(cpp) * known(spot_demo(*r, SPOT_RATING, a))));
    from_cost(r, a, -1, hundreds);
}

void costs_from_cpm(SpotRecord* r, int a, float cpm, bool hundreds) {
    spot_set_demo(r, SPOT_CPM, a, cpm);
    // The thousands field holds persons, hence the division: 4000 persons at 25 per thousand cost
    // 100.
    spot_setf32(r, SPOT_COST, float(known(spot_demo(*r, SPOT_THOUSANDS, a)) / 1000.0 * known(cpm)));
    from_cost(r, -1, a, hundreds);
}

std::vector<size_t> costs_enter(SpotRecord* spot, std::vector<SpotRecord>* others, CostField what, int demo,
                                float value, bool by_daypart, bool hundreds) {
    apply(spot, what, demo, value, hundreds);
    std::vector<size_t> took;
    if (!by_daypart) return took;
    for (size_t i = 0; i < others->size(); i++) {
        SpotRecord& o = (*others)[i];
        // The group's list may contain the entered spot itself; comparing numbers keeps it from
        // being applied twice and from being returned.
        if (o.number() == spot->number() || !unpriced(o, what, demo)) continue;
        apply(&o, what, demo, value, hundreds);
        took.push_back(i);
    }
    return took;
}
