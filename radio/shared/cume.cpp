/*
 * Turns ratings records into an average audience and a cume for each selected station and daypart.
 * read_ratings must succeed first: it flags the demo cells, collects the records the dayparts
 * need, stores their figures by record, station and cell, and then works out the hour cumes from
 * them. cell_aqh and cell_cume read that store, taking a daypart's own record where it has one and
 * otherwise averaging or estimating from its slots. cell_audiences writes both figures back to the
 * common block. Slots 1..63 are three day groups of 21, Monday-Friday first.
 */
#include "radio/shared/cume.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "radio/shared/rround.h"

namespace {

// Standard groups of a day group: hours 2..5, 6..10, 11..14, 15..19.
constexpr int kGroupFirst[4] = {2, 6, 11, 15};
// Slots 1, 20 and 21 of a day group belong to none of its four groups; the estimate handles them
// separately as edges.
constexpr int kGroupLast[4] = {5, 10, 14, 19};
constexpr int kBirchSlotOne = 117;
constexpr int kWeek = 37, kWeekdays = 25, kWeekend = 32;
// One Monday-Friday group with its Saturday hours: the Monday-Saturday records.
constexpr int kMonSat[4] = {34, 35, 36, 33};
// Indexed by a set of Monday-Friday groups, bit k for group k. The single-bit entries 1, 2, 4 and
// 8 hold 27, 29, 30 and 26, the same records that kGroupRecords begins with.
constexpr int kMasks[16] = {32, 27, 29, 118, 30, 31, 119, 28, 26, 122, 116, 123, 115, 121, 120, 25};
// Four groups for each day group, at index 4 * day + k.
constexpr int kGroupRecords[12] = {27, 29, 30, 26, 40, 41, 42, 39, 44, 45, 46, 43};

bool in_group(int slot, int day, int k)
{
    // Brings the slot back to its place in the first day group: slot 27 on day 1 becomes 6, which
    // is in group 1.
    const int s = slot - 21 * day;
    return s >= kGroupFirst[k] && s <= kGroupLast[k];
}

bool group_complete(const SlotSet& cov, int day, int k)
{
    for (int s = kGroupFirst[k]; s <= kGroupLast[k]; ++s)
        if (!cov[static_cast<size_t>(21 * day + s)])
            return false;
    return true;
}

bool group_touched(const SlotSet& cov, int day, int k)
{
    for (int s = kGroupFirst[k]; s <= kGroupLast[k]; ++s)
        if (cov[static_cast<size_t>(21 * day + s)])
            return true;
    return false;
}

float slot_factor(int j)
{
    // Just slots 1..19 are adjusted; the weekend slots fall through to 1.
    if (j >= 1 && j <= 5)
        return 0.9f;
    if (j >= 6 && j <= 10)
        return 1.05f;
    if (j >= 11 && j <= 14)
        return 1.1f;
    if (j >= 15 && j <= 19)
        return 1.15f;
    return 1.0f;
}

int slot_class(int j)
{
    // The class tells hour_cumes how to bound its figure: 1 leaves it as it is, 2 raises it to at
    // least the hour's own figure, 3 drops back to that figure when the result passes the group's
    // cume.
    if (j >= 6 && j <= 19)
        return 3;
    if ((j >= 23 && j <= 40) || (j >= 44 && j <= 61))
        return 1;
    return 2;
}

const CellVals kNone{};

const CellVals& cells_of(const Ratings& rt, int record, int s)
{
    // A record or station that was not loaded reads as zeros, so the callers need no check of
    // their own.
    if (record < 1 || record >= static_cast<int>(rt.records.size()))
        return kNone;
    const std::vector<CellVals>& per = rt.records[static_cast<size_t>(record)];
    if (s < 1 || s >= static_cast<int>(per.size()))
        return kNone;
    return per[static_cast<size_t>(s)];
}

float at(const Ratings& rt, int record, int s, int c) { return cells_of(rt, record, s)[static_cast<size_t>(c)]; }

float demo_sum(const Ratings& rt, int record, int s, const CellFlags& demo)
{
    float sum = 0;
    for (int c = 0; c < 16; ++c)
        if (demo[static_cast<size_t>(c)] > 0)
            sum += at(rt, record, s, c);
    return sum;
}

// The cells of the station at `pos` of the station list in a record; a combo
// joins its two components, summed (audiences) or duplicated (cumes).
CellVals station_cells(const BuyCommon& b, const Ratings& rt, const uint8_t* rec, size_t reclen, int pos, bool cume)
{
    CellVals v{};
    const int survey = b.n_stations_all - b.n_combos;
    auto block = [&](int p) {
        CellVals x{};
        // The station's whole block must lie inside the record; otherwise its cells stay zero.
        if (p < 1 || p > survey || static_cast<size_t>(p + 1) * RTG_BLOCK > reclen)
            return x;
        Cells cells{};
        // Uses the cell flags in rt, so read_ratings has to set them before it reads a record.
        RTGCELLS(rt.cells, rec + RTG_BLOCK * p, &cells);
        for (int c = 0; c < 16; ++c)
            x[static_cast<size_t>(c)] = static_cast<float>(cells[static_cast<size_t>(c)]);
        return x;
    };
    if (pos <= survey)
        return block(pos);
    const int k = pos - survey;
    if (k < 1 || k > b.n_combos || k > BUY_MAXCOMBOS)
        return v;
    const CellVals x = block(b.combos(k, 1)), y = block(b.combos(k, 2));
    for (size_t c = 0; c < 16; ++c) {
        // Average audiences of two stations add up, but cumes share listeners and go through
        // combine. A cell with no universe gives 0.
        if (!cume)
            v[c] = x[c] + y[c];
        else
            v[c] = rt.universe[c] > 0 ? combine(x[c], y[c], rt.universe[c]) : 0.0f;
    }
    return v;
}

// Declared ahead because read_ratings calls it before its body appears.
std::array<CellVals, 64> hour_cumes(const Ratings& rt, int s);

}  // namespace

// Decides whether the two components of a combo are added or combined.
bool is_cume_record(int r) { return (r >= 25 && r <= 46) || (r >= 50 && r <= 54) || (r >= 115 && r <= 128); }

int aqh_record(int v)
{
    // Maps a cume record to the record with its average audience: 25 gives 2, 39 gives 16 and 43
    // gives 21. The ranges step over 15 and 20, which slot_record gives to slots 42 and 63. A
    // result of 0 means there is none.
    if ((v >= 25 && v <= 37) || (v >= 39 && v <= 42))
        return v - 23;
    if (v >= 43 && v <= 46)
        return v - 22;
    return 0;
}

int slot_record(int j)
{
    // Slots 1..19 of the three day groups run on from 56, 76 and 96, and slot 20 of each lies in
    // the record just before its run.
    if (j >= 1 && j <= 19)
        return 55 + j;
    if (j == 20)
        return 55;
    if (j == 21)
        return 1;
    if (j >= 22 && j <= 40)
        return 54 + j;
    if (j == 41)
        return 75;
    if (j == 42)
        return 15;
    if (j >= 43 && j <= 61)
        return 53 + j;
    if (j == 62)
        return 95;
    if (j == 63)
        return 20;
    return 0;
}

int slot_weight(int j)
{
    // Quarter hours a slot covers in a week: a Monday-Friday hour counts 5 days of 4 quarters, a
    // weekend hour 4. The last slot of each day group counts as four hours. The 63 slots add up to
    // 672, a full week.
    if (j >= 1 && j <= 20)
        return 20;
    if (j == 21)
        return 80;
    if (j == 42 || j == 63)
        return 16;
    return j >= 22 && j <= 62 ? 4 : 0;
}

int slot_group(int j)
{
    // Numbers the groups 3..14 over the three day groups. Slot 27 has d = 1 and s = 6, which gives
    // 4 + 4 = 8. Unlike in_group, this puts the edge slots into the first or last group too.
    const int d = (j - 1) / 21;
    const int s = j - 21 * d;
    const int h = s <= 5 ? 3 : s <= 10 ? 4 : s <= 14 ? 5 : 6;
    return 4 * d + h;
}

int group_record(int g) { return g >= 3 && g <= 14 ? kGroupRecords[g - 3] : 0; }

int mask_record(int mask) { return kMasks[mask & 15]; }

SlotSet daypart_slots(const BuyCommon& b, int p)
{
    SlotSet s{};
    if (p < 1 || p > BUY_MAXDAYPARTS)
        return s;
    // Entry 0 of a daypart is its own record number, so the slots start at 1.
    for (int j = 1; j <= 63; ++j)
        s[static_cast<size_t>(j)] = b.daypart_defs(p, j) != 0;
    return s;
}

int slots_qh(const SlotSet& slots)
{
    int qh = 0;
    for (int j = 1; j <= 63; ++j)
        if (slots[static_cast<size_t>(j)])
            qh += slot_weight(j);
    return qh;
}

int daypart_quarters(const BuyCommon& b, int p)
{
    if (p < 1 || p > BUY_MAXDAYPARTS)
        return 0;
    // A stored quarter-hour count takes precedence over the one worked out from the slots.
    return b.daypart_qh[static_cast<size_t>(p)] > 0 ? b.daypart_qh[static_cast<size_t>(p)]
                                                    : slots_qh(daypart_slots(b, p));
}

float combine(float x, float y, float z)
{
    // Guards the divisions below.
    if (z == 0.0f)
        return 0.0f;
    // Joins two audiences as if they were independent within a population z: 200 and 100 in 1000
    // give 1000 * (1 - 0.8 * 0.9) = 280, not 300. Starting from x = 0 gives y back rounded, so
    // loops can begin at zero.
    return rround(z * (1.0f - (1.0f - x / z) * (1.0f - y / z)));
}

int read_ratings(const BuyCommon& b, RecordSource* src, Ratings* rt)
{
    *rt = Ratings{};
    rt->stations = std::clamp<int>(b.n_selected, 0, BUY_MAXSEL);
    rt->birch = b.service.rfind("Birch", 0) == 0;
    // An area outside 1..3 leaves the universes at 0, and the cumes of combos then come out as 0.
    const int area = b.primary_area - 1;
    for (int c = 0; c < 16; ++c) {
        // A cell is flagged when at least one demo uses it, so one reading serves every demo.
        for (int d = 1; d <= std::clamp<int>(b.demo_cells(0, 0), 0, BUY_MAXDEMOS); ++d)
            if (b.demo_cells(d, c) > 0)
                rt->cells[static_cast<size_t>(c)] = 1;
        rt->universe[static_cast<size_t>(c)] = area >= 0 && area <= 2 ? b.universes(area, c) : 0;
    }
    // The records the dayparts need: their hours, their own records, and
    // what an estimate combines.
    std::set<int> needed = {kWeek, kWeekdays, kWeekend, kBirchSlotOne};
    for (int r : kGroupRecords)
        needed.insert(r);
    for (int r : kMasks)
        needed.insert(r);
    for (int r : kMonSat)
        needed.insert(r);
    const int dayparts = std::clamp<int>(b.daypart_defs(0, 0), 0, BUY_MAXDAYPARTS);
    for (int p = 1; p <= dayparts; ++p) {
        const SlotSet slots = daypart_slots(b, p);
        for (int j = 1; j <= 63; ++j)
            if (slots[static_cast<size_t>(j)])
                needed.insert(slot_record(j));
        if (const int v = b.daypart_defs(p, 0); v > 0) {
            needed.insert(v);
            if (aqh_record(v))
                needed.insert(aqh_record(v));
        }
        const int qh = slots_qh(slots);
        bool morning = false;
        for (int j = 2; j <= 5; ++j)
            morning = morning || slots[static_cast<size_t>(j)];
        // More than 503 quarter hours is class 1; at most 280 with one of slots 2..5 is class 3;
        // the rest are class 2.
        rt->daypart_class[static_cast<size_t>(p)] = qh > 503 ? 1 : (qh <= 280 && morning) ? 3 : 2;
    }
    // The set removes duplicates and gives the records in ascending order.
    for (int r : needed) {
        const uint8_t* rec = source_read(src, r);
        // The number of the record that could not be read is the error code; 0 means success. The
        // store is then incomplete and has no hour cumes.
        if (!rec)
            return r;
        std::vector<CellVals> per(static_cast<size_t>(rt->stations) + 1);
        for (int s = 1; s <= rt->stations; ++s)
            per[static_cast<size_t>(s)] = station_cells(b, *rt, rec, src->reclen, b.selection(0, s), is_cume_record(r));
        if (static_cast<int>(rt->records.size()) <= r)
            rt->records.resize(static_cast<size_t>(r) + 1);
        rt->records[static_cast<size_t>(r)] = std::move(per);
    }
    // Has to wait until the loop above is done, since each hour cume needs both its hour's record
    // and its group's record.
    rt->hour_cumes.resize(static_cast<size_t>(rt->stations) + 1);
    for (int s = 1; s <= rt->stations; ++s)
        rt->hour_cumes[static_cast<size_t>(s)] = hour_cumes(*rt, s);
    return 0;
}

float cell_aqh(const BuyCommon& b, const Ratings& rt, int s, int p)
{
    const float v = cell_aqh_unrounded(b, rt, s, p);
    // Rounds halves up, but passes on the -1 that marks a daypart without quarter hours.
    return v < 0 ? v : std::floor(v + 0.5f);
}

float cell_aqh_unrounded(const BuyCommon& b, const Ratings& rt, int s, int p)
{
    const CellFlags demo = demo_flags(b, b.current_demo);
    const int v = p >= 1 && p <= BUY_MAXDAYPARTS ? b.daypart_defs(p, 0) : 0;
    // A daypart with a matching record takes its figure from there, with no averaging.
    if (v > 0 && aqh_record(v))
        return demo_sum(rt, aqh_record(v), s, demo);
    const int qh = daypart_quarters(b, p);
    if (qh <= 0)
        return -1.0f;
    const SlotSet slots = daypart_slots(b, p);
    float sum = 0;
    // Average weighted by quarter hours: 300 in slot 6 (weight 20) and 120 in slot 27 (weight 4)
    // give 6480 / 24 = 270.
    for (int j = 1; j <= 63; ++j)
        if (slots[static_cast<size_t>(j)])
            sum += static_cast<float>(slot_weight(j)) * demo_sum(rt, slot_record(j), s, demo);
    return sum / static_cast<float>(qh);
}

float cell_cume(const BuyCommon& b, const Ratings& rt, int s, int p)
{
    const CellFlags demo = demo_flags(b, b.current_demo);
    const int v = p >= 1 && p <= BUY_MAXDAYPARTS ? b.daypart_defs(p, 0) : 0;
    if (v > 0)
        return demo_sum(rt, v, s, demo);
    // The estimate gets the quarter hours counted from the slots, not a stored count.
    return cume_estimate(rt, s, daypart_slots(b, p), slots_qh(daypart_slots(b, p)), demo);
}

namespace {

std::array<CellVals, 64> hour_cumes(const Ratings& rt, int s)
{
    std::array<CellVals, 64> T{};
    for (int j = 1; j <= 63; ++j) {
        const CellVals& group = cells_of(rt, group_record(slot_group(j)), s);
        const CellVals& hour = cells_of(rt, slot_record(j), s);
        for (int c = 0; c < 16; ++c) {
            const float cum = group[static_cast<size_t>(c)];
            const float r = hour[static_cast<size_t>(c)];
            float t = 0;
            // Also keeps a group cume of zero out of the division.
            if (cum != 0 && r != 0) {
                // The share not reached, taken to the fourth power: a cume of 1000 and an hour
                // figure of 200 leave 0.8, so 1000 * (1 - 0.4096) = 590.4, and the factor 1.05 of
                // slot 6 makes that about 620.
                const float left = 1.0f - r / cum;
                t = rround(cum * (1.0f - left * left * left * left) * slot_factor(j));
            }
            const int k = slot_class(j);
            // For slot 6, an hour figure of 900 against a cume of 1000 would give about 1050,
            // above the cume, so 900 is used instead.
            if (k == 2)
                t = std::max(t, r);
            else if (k == 3 && cum < t)
                t = r;
            T[static_cast<size_t>(j)][static_cast<size_t>(c)] = t;
        }
    }
    return T;
}

}  // namespace

float cume_estimate(const Ratings& rt, int s, const SlotSet& cov, int qh, const CellFlags& demo)
{
    // Step 1, the hour cumes, is the same for every slot set of the station:
    // the pass works it out once.
    if (s < 1 || s >= static_cast<int>(rt.hour_cumes.size()))
        return 0.0f;
    const std::array<CellVals, 64>& T = rt.hour_cumes[static_cast<size_t>(s)];
    auto sum_cells = [&](const CellVals& v) {
        float sum = 0;
        for (int c = 0; c < 16; ++c)
            if (demo[static_cast<size_t>(c)] > 0)
                sum += v[static_cast<size_t>(c)];
        return sum;
    };
    auto record_cells = [&](int r) {
        CellVals v{};
        for (int c = 0; c < 16; ++c)
            v[static_cast<size_t>(c)] = at(rt, r, s, c);
        return v;
    };

    // Sets of Monday-Friday groups: m those fully covered, t those covered at least in part, so m
    // lies within t. Slots 2..6 give m = 1 and t = 3.
    int m = 0, t = 0;
    for (int k = 0; k < 4; ++k) {
        if (group_complete(cov, 0, k))
            m |= 1 << k;
        if (group_touched(cov, 0, k))
            t |= 1 << k;
    }
    // Birch: slot 1 with the complete first group is a record of its own.
    if (rt.birch && cov[1] && (m & 1)) {
        bool other = false;
        for (int j = 1; j <= 63; ++j)
            other = other || (cov[static_cast<size_t>(j)] && j != 1 && !in_group(j, 0, 0));
        if (!other)
            return sum_cells(record_cells(kBirchSlotOne));
    }
    // Step 2: a single group, with or without its Saturday hours.
    if (t != 0 && (t & (t - 1)) == 0) {
        // t has a single bit here, and this is its index.
        const int k = t == 1 ? 0 : t == 2 ? 1 : t == 4 ? 2 : 3;
        // Edge slots and the third day group also count as outside, and send the daypart to the
        // combining steps.
        bool outside = false;
        for (int j = 1; j <= 63; ++j)
            outside = outside || (cov[static_cast<size_t>(j)] && !in_group(j, 0, k) && !in_group(j, 1, k));
        if (!outside) {
            const int base = kMonSat[k];
            // Both the weekday and the Saturday hours are complete, so the record's own figure is
            // used without an estimate.
            if ((m & t) && group_complete(cov, 1, k))
                return sum_cells(record_cells(base));
            CellVals x{};
            for (int c = 0; c < 16; ++c) {
                if (demo[static_cast<size_t>(c)] <= 0)
                    continue;
                // The group's Monday-Saturday cume serves both as the population the hours are
                // combined in and as the upper limit.
                const float bc = at(rt, base, s, c);
                float v = 0;
                for (int j = 1; j <= 63; ++j)
                    if (cov[static_cast<size_t>(j)])
                        v = combine(v, T[static_cast<size_t>(j)][static_cast<size_t>(c)], bc);
                x[static_cast<size_t>(c)] = std::min(v, bc);
            }
            return sum_cells(x);
        }
    }
    // The combining steps: slots of complete Monday-Friday groups count through
    // their group's record only.
    SlotSet rest = cov;
    // Without this the hours of a complete group would be counted twice, once through the group's
    // record and again one by one.
    for (int k = 0; k < 4; ++k)
        if (m & (1 << k))
            for (int sl = kGroupFirst[k]; sl <= kGroupLast[k]; ++sl)
                rest[static_cast<size_t>(sl)] = false;
    bool all_weekend = true;
    for (int day = 1; day <= 2; ++day)
        for (int k = 0; k < 4; ++k)
            all_weekend = all_weekend && group_complete(cov, day, k);
    // Grows with the length of the daypart: 168 quarter hours give 0.0625 and 336 give 1, while a
    // full week of 672 would give 16 and is cut to 10. Step 5 uses it to widen its population.
    const float z = std::min(std::pow(static_cast<float>(qh) / 336.0f, 4.0f), 10.0f);
    constexpr int kEdges[3] = {1, 20, 21};
    // The same three places as kEdges, shifted by 21 and by 42.
    constexpr int kWeekendEdges[6] = {22, 41, 42, 43, 62, 63};
    CellVals week{};
    for (int c = 0; c < 16; ++c) {
        const size_t ci = static_cast<size_t>(c);
        if (demo[ci] <= 0)
            continue;
        // Step 3: the Monday-Friday part.
        float d = at(rt, mask_record(t), s, c);
        // The edges are added to d because the group records do not cover them; d is the
        // population for the weekday part and its limit.
        for (int j : kEdges)
            if (cov[static_cast<size_t>(j)])
                d += T[static_cast<size_t>(j)][ci];
        // Starts from the record of the complete groups. When m equals t no group is partly
        // covered, so there are no single hours to add.
        float a = m ? at(rt, mask_record(m), s, c) : 0.0f;
        if (m != t)
            for (int j = 2; j <= 19; ++j)
                if (rest[static_cast<size_t>(j)])
                    a = combine(a, T[static_cast<size_t>(j)][ci], d);
        for (int j : kEdges)
            if (cov[static_cast<size_t>(j)])
                a = combine(a, T[static_cast<size_t>(j)][ci], d);
        const float weekdays = std::min(a, d);
        // Step 4: the weekend part.
        const float e = at(rt, kWeekend, s, c);
        float weekend = e;
        if (!all_weekend) {
            // The weekend pieces are combined in a population half as large again as the weekend
            // cume: 400 gives 600. The result is cut back to the cume itself below.
            const float dw = rround(1.5f * e);
            float aw = 0;
            for (int day = 1; day <= 2; ++day)
                for (int k = 0; k < 4; ++k) {
                    const int gr = kGroupRecords[4 * day + k];
                    if (group_complete(cov, day, k)) {
                        aw = combine(aw, at(rt, gr, s, c), dw);
                    } else if (group_touched(cov, day, k)) {
                        // Hours of a partly covered group are first joined within that group's own
                        // cume, and their result then enters the weekend as one piece.
                        float y = 0;
                        for (int sl = kGroupFirst[k]; sl <= kGroupLast[k]; ++sl)
                            if (cov[static_cast<size_t>(21 * day + sl)])
                                y = combine(y, T[static_cast<size_t>(21 * day + sl)][ci], at(rt, gr, s, c));
                        aw = combine(aw, y, dw);
                    }
                }
            for (int j : kWeekendEdges)
                if (cov[static_cast<size_t>(j)])
                    aw = combine(aw, T[static_cast<size_t>(j)][ci], dw);
            // A weekend cume of zero sets no limit.
            if (aw > e && e > 0)
                aw = e;
            weekend = aw;
        }
        // Step 5: the week.
        const float w = at(rt, kWeek, s, c);
        float v;
        // With the four groups complete in each day group, the week's record is taken as it
        // stands.
        if (all_weekend && m == 15)
            v = w;
        else if (weekdays == 0 || weekend == 0)
            v = weekdays + weekend;
        else
            v = combine(weekdays, weekend, std::min(32000.0f, static_cast<float>(rround(w + z * weekend))));
        // An estimate may not pass the cume of the whole week, unless that is zero.
        if (w > 0)
            v = std::min(v, w);
        week[ci] = v;
    }
    return sum_cells(week);
}

void cell_audiences(BuyCommon* b, const Ratings& rt)
{
    const int dayparts = std::clamp<int>(b->daypart_defs(0, 0), 0, BUY_MAXDAYPARTS);
    for (int s = 1; s <= rt.stations; ++s) {
        // A station can list the same daypart more than once; its figures are worked out the first
        // time and reused.
        std::map<int, std::pair<float, float>> done;   // daypart -> figures
        for (int d = 1; d <= std::clamp<int>(b->selection(s, 0), 0, BUY_MAXDAYPARTS); ++d) {
            const int p = b->selection(d, s);
            // An entry that names no defined daypart is skipped, and its two figures keep their
            // old values.
            if (p < 1 || p > dayparts)
                continue;
            auto it = done.find(p);
            // The figures are for the current demo, so they need working out again when
            // b->current_demo changes.
            if (it == done.end())
                it = done.emplace(p, std::make_pair(cell_aqh(*b, rt, s, p), cell_cume(*b, rt, s, p))).first;
            b->audience(d, s) = it->second.first;
            b->cume_audience(d, s) = it->second.second;
        }
    }
}
