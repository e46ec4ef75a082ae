// The primary area's cume of every station and combo for a daypart: its own
// cume record, or the estimate from the hour slots inside the standard
// dayparts' cumes.
#include <algorithm>
#include <cmath>

#include "formats/radiosurvey.h"
#include "radio/shared/cume.h"
#include "radio/shared/rround.h"
#include "radio/shared/rtgsum.h"
#include "radio/shared/userlib.h"
#include "radio/wdtcr/wdtcr.h"

namespace {

struct SlotCume {
    int record;
    // Multiplies the raw estimate before it is rounded; mode then says which limit is applied to
    // the result.
    float factor;
    int mode;   // 1 kept, 2 at least the slot's audience, 3 at most the cume
};

// The standard cume record an hour slot's cume is estimated within.
SlotCume slot_cume(int k)
{
    // Splits the 63 slots into three groups of 21, with h running from 1 to 21 within a group.
    // Slot 47 has g = 2 and h = 5.
    const int g = (k - 1) / 21, h = k - 21 * g;
    if (g == 0) {
        if (h <= 5)
            return {27, 0.9f, 2};
        if (h <= 10)
            return {29, 1.05f, 3};
        if (h <= 14)
            return {30, 1.1f, 3};
        // In the first group h equals k, so slots 20 and 21 take the floor in place of the raised
        // factor and the cap.
        return k < 20 ? SlotCume{26, 1.15f, 3} : SlotCume{26, 1.0f, 2};
    }
    // The later groups use the same four spans, each group's records lying four further on: slot
    // 47 has s = 1 and uses record 44.
    const int s = g - 1;
    // Only the first slot of the group falls below the limit and gets mode 2.
    if (h <= 5)
        return {40 + 4 * s, 1.0f, k < 21 * s + 23 ? 2 : 1};
    if (h <= 10)
        return {41 + 4 * s, 1.0f, 1};
    if (h <= 14)
        return {42 + 4 * s, 1.0f, 1};
    // The last two slots of the group, h = 20 and 21, get mode 2; for s = 0 these are slots 41 and
    // 42.
    return {39 + 4 * s, 1.0f, k < 21 * s + 41 ? 1 : 2};
}

// One station's 16 cells of logical record `record`, read through its own
// 32-byte block record.
CellVals block_cells(const RtgFile& f, int record, int block, const CellFlags& flags)
{
    CellVals v{};
    // An absent record or block reads as sixteen zeros, which keeps the offset below within the
    // records the file claims to have.
    if (record < 1 || record > f.records || block < 1 || block > f.stations)
        return v;
    // The record number counts from 1 and the byte offset from 0, hence the - 1. Record 351 starts
    // after 350 blocks of 32 bytes, at byte 11200.
    const size_t at = static_cast<size_t>(cume_block_record(record, f.stations, block) - 1) * RTG_BLOCK;
    Cells cells{};
    RTGCELLS(flags, f.bytes.data() + at, &cells);
    for (size_t c = 0; c < 16; ++c)
        v[c] = static_cast<float>(cells[c]);
    return v;
}

}  // namespace

// Loads all records for all entries first, then either takes the daypart's own record or builds
// slot cumes and passes them to cume_estimate. The result is indexed like that of area_aqh, and
// stays all zeros with a message when the file can't be read.
std::vector<float> entry_cumes(const BuyCommon& b, int d, std::string* message)
{
    const int n = std::clamp<int>(b.n_stations_all, 0, BUY_MAXSTATIONS);
    const int survey = std::max(0, n - b.n_combos);
    std::vector<float> out(static_cast<size_t>(n) + 1, 0.0f);
    const std::string path = b.data_dir + b.file_base + ".rtg";
    RtgFile f;
    // Code 2 stands for a missing file, whether FNEXIST or rtg_read finds it so.
    if (const int rc = FNEXIST(path) ? rtg_read(path.c_str(), survey, &f) : 2; rc != 0) {
        *message = rc == 2 ? "Rating file " + path + " is missing. Cannot read AQH's." : survey_refusal(path, rc);
        return out;
    }
    const CellFlags demo = demo_flags(b, b.current_demo);
    const int area = std::clamp<int>(b.primary_area, 1, 3) - 1;
    Ratings rt;
    rt.stations = n;
    rt.cells = demo;
    rt.birch = birch_service(b);
    for (int c = 0; c < 16; ++c)
        rt.universe[static_cast<size_t>(c)] = b.universes(area, c);
    // Every record of every entry: a combo's audiences added, its cumes
    // duplicated within the cell's universe.
    rt.records.assign(static_cast<size_t>(f.records) + 1, std::vector<CellVals>(static_cast<size_t>(n) + 1));
    for (int r = 1; r <= f.records; ++r) {
        std::vector<CellVals>& per = rt.records[static_cast<size_t>(r)];
        // The stations must be filled before the combos, which read their two members from the
        // same row.
        for (int i = 1; i <= survey; ++i)
            per[static_cast<size_t>(i)] = block_cells(f, r, i, demo);
        for (int k = 1; k <= b.n_combos && survey + k <= n; ++k) {
            const int s1 = b.combos(k, 1), s2 = b.combos(k, 2);
            const CellVals x = s1 >= 1 && s1 <= survey ? per[static_cast<size_t>(s1)] : CellVals{};
            const CellVals y = s2 >= 1 && s2 <= survey ? per[static_cast<size_t>(s2)] : CellVals{};
            CellVals& v = per[static_cast<size_t>(survey + k)];
            for (size_t c = 0; c < 16; ++c) {
                const float u = rt.universe[c];
                // Audiences of two stations simply add up, but their cumes overlap, so those are
                // combined within the universe. A cell without a universe gives 0, as there is
                // nothing to combine within.
                v[c] = !is_cume_record(r) ? x[c] + y[c] : u > 0 ? combine(x[c], y[c], u) : 0.0f;
            }
        }
    }
    auto demo_sum = [&](const CellVals& v) {
        float s = 0;
        // The flags only choose the cells here; their size doesn't weight the sum.
        for (size_t c = 0; c < 16; ++c)
            if (demo[c] > 0)
                s += v[c];
        return s;
    };
    const int code = d >= 1 && d <= BUY_MAXDAYPARTS ? b.daypart_defs(d, 0) : 0;
    // A daypart with a code never reaches the estimate: if the code lies beyond the file's
    // records, its cumes stay 0.
    if (code != 0) {
        for (int i = 1; i <= n; ++i)
            if (code >= 1 && code <= f.records)
                out[static_cast<size_t>(i)] = demo_sum(rt.records[static_cast<size_t>(code)][static_cast<size_t>(i)]);
        return out;
    }
    // The hour cumes of the slots, then the estimate over the daypart's slots.
    const SlotSet slots = daypart_slots(b, d);
    const int weight = daypart_quarters(b, d);
    auto cells = [&](int r, int i) -> CellVals {
        return r >= 1 && r <= f.records ? rt.records[static_cast<size_t>(r)][static_cast<size_t>(i)] : CellVals{};
    };
    rt.hour_cumes.assign(static_cast<size_t>(n) + 1, {});
    for (int i = 1; i <= n; ++i)
        for (int k = 1; k <= 63; ++k) {
            if (!slots[static_cast<size_t>(k)])
                continue;
            const SlotCume sc = slot_cume(k);
            const CellVals a = cells(slot_record(k), i), v = cells(sc.record, i);
            CellVals& t = rt.hour_cumes[static_cast<size_t>(i)][static_cast<size_t>(k)];
            for (size_t c = 0; c < 16; ++c) {
                float est = 0;
                // Both figures must be present, since v is the divisor. For mode 2 the floor below
                // still lifts an estimate of 0 to the slot's audience.
                if (a[c] != 0 && v[c] != 0) {
                    // The share of the cume not listening in an average quarter-hour; its fourth
                    // power is taken as the share missing the whole slot. With a = 50 and v = 200,
                    // left is 0.75, its fourth power about 0.316, and the estimate about 137
                    // before the factor.
                    const float left = 1.0f - a[c] / v[c];
                    est = rround(v[c] * (1.0f - left * left * left * left) * sc.factor);
                }
                // The factor can push an estimate past a sensible limit. When a equals v, left is
                // 0 and the estimate is v times the factor: 0.9 would fall below the slot's own
                // audience, and 1.1 would exceed the cume that contains it.
                if (sc.mode == 2)
                    est = std::max(est, a[c]);
                else if (sc.mode == 3)
                    est = std::min(est, v[c]);
                t[c] = est;
            }
        }
    // Stations and combos go through the same estimate, because the combos already have cells of
    // their own in the records and the slot cumes.
    for (int i = 1; i <= n; ++i)
        out[static_cast<size_t>(i)] = std::floor(cume_estimate(rt, i, slots, weight, demo) + 0.5f);
    return out;
}
