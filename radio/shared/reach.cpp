/*
 * Works out how many different people a schedule of spots reaches and how often: per cell (d, s),
 * per station in (0, s) and for the whole schedule in (0, 0). Impressions and GRPs are summed
 * first. Reach then comes from FREQDIST for a cell and SCHDIST for a station, and TOTREACH joins
 * the stations' percentages. The steps pass their results on through BuyCommon and ReachState, so
 * their order matters. CELLRF fills everything and must run before CELLUPD, which redoes only what
 * a change in one cell touches.
 */
#include "radio/shared/reach.h"

#include <algorithm>
#include <cmath>

namespace {

// Each row sums to 100: an entry is the percentage of the listening done by one fifth of the cume,
// heaviest listeners first.
constexpr int kFreqTab[30] = {
    60, 21, 11, 6,  2,  52, 24, 14, 7,  3,  47, 24, 16, 9,  4,
    40, 26, 16, 11, 7,  26, 26, 21, 16, 11, 20, 20, 20, 20, 20,
};

// Marks a percentage or frequency that has no universe to divide by; TOTREACH skips it as it is
// below 0.
constexpr float kNoData = -1.0f;

int ratio_row(float r, int otherwise)
{
    return r > 0.75f ? 6 : r > 0.5f ? 5 : r > 0.42f ? 4 : otherwise;
}

int stations(const BuyCommon& b) { return std::clamp<int>(b.n_selected, 0, BUY_MAXSEL); }
int cells(const BuyCommon& b, int s) { return std::clamp<int>(b.selection(s, 0), 0, BUY_MAXDAYPARTS); }
int daypart_of(const BuyCommon& b, int d, int s) { return b.selection(d, s); }

bool active(const BuyCommon& b, int d, int s) { return b.duration(d, s) > 0 && b.spots(d, s, 0) > 0; }

float percent(float persons, float u) { return u > 0 ? persons / u * 100.0f : kNoData; }

float average_frequency(float grp, float reach, float u)
{
    // Tested first, because reach then holds -1 and not a percentage.
    if (u <= 0)
        return kNoData;
    return reach > 0 ? grp / reach : 0.0f;
}

// rating, impressions and GRPs of one cell, from its audience and spots.
void cell_totals(const BuyCommon& b, ReachState* st, int d, int s)
{
    const float u = area_universe(b);
    const float aqh = b.audience(d, s) > 0 ? b.audience(d, s) : 0.0f;
    st->rating(d, s) = u > 0 ? aqh / u * 100.0f : kNoData;
    // Without a universe the GRP is 0 while the rating is -1, so the marker does not get into the
    // sums.
    st->grp(d, s) = u > 0 ? st->rating(d, s) * b.spots(d, s, 0) : 0.0f;
}

// The station's and the schedule's sums.
void station_totals(BuyCommon* b, ReachState* st, int s)
{
    float impressions = 0, grp = 0;
    int spots = 0;
    for (int d = 1; d <= cells(*b, s); ++d) {
        const float aqh = b->audience(d, s) > 0 ? b->audience(d, s) : 0.0f;
        impressions += aqh * b->spots(d, s, 0);
        grp += st->grp(d, s);
        spots += b->spots(d, s, 0);
    }
    st->gross_impressions[static_cast<size_t>(s)] = impressions;
    st->grp(0, s) = grp;
    // Summed as int and capped, since the stored count has 16 bits.
    b->spots(0, s, 0) = static_cast<int16_t>(std::min(spots, 32767));
}

void schedule_totals(BuyCommon* b, ReachState* st)
{
    float impressions = 0, grp = 0;
    for (int s = 1; s <= stations(*b); ++s) {
        impressions += st->gross_impressions[static_cast<size_t>(s)];
        grp += st->grp(0, s);
    }
    st->gross_impressions[0] = impressions;
    st->grp(0, 0) = grp;
}

void cell_reach(BuyCommon* b, ReachState* st, int d, int s)
{
    const int p = daypart_of(*b, d, s);
    const float u = area_universe(*b);
    const float persons = FREQDIST(b->audience(d, s), b->cume_audience(d, s), daypart_quarters(*b, p),
                                   b->spots(d, s, 0), daypart_class(*b, p));
    b->reach(d, s) = percent(persons, u);
    st->frequency(d, s) = average_frequency(st->grp(d, s), b->reach(d, s), u);
}

// Takes its inputs from station_totals, STATSLOTS and the cell list, so these must be up to date
// for s.
void station_reach(BuyCommon* b, ReachState* st, int s)
{
    const float u = area_universe(*b);
    const float persons = SCHDIST(*b, *st, st->gross_impressions[static_cast<size_t>(s)], b->cume_audience(0, s),
                                  st->station_qh[static_cast<size_t>(s)], b->spots(0, s, 0), s);
    b->reach(0, s) = percent(persons, u);
    st->frequency(0, s) = average_frequency(st->grp(0, s), b->reach(0, s), u);
}

void schedule_reach(BuyCommon* b, ReachState* st)
{
    const float u = area_universe(*b);
    b->reach(0, 0) = u > 0 ? TOTREACH(*b) : kNoData;
    st->frequency(0, 0) = average_frequency(st->grp(0, 0), b->reach(0, 0), u);
}

}  // namespace

int FREQTAB(int row, int k)
{
    if (row < 1 || row > 6 || k < 1 || k > 5)
        return 0;
    return kFreqTab[5 * (row - 1) + (k - 1)];
}

int daypart_class(const BuyCommon& b, int p)
{
    const int qh = daypart_quarters(b, p);
    if (qh > 503)
        return 1;
    bool morning = false;
    // p is tested before the lookup, so a daypart number out of range counts as not morning.
    for (int j = 2; j <= 5; ++j)
        morning = morning || (p >= 1 && p <= BUY_MAXDAYPARTS && b.daypart_defs(p, j) != 0);
    return qh <= 280 && morning ? 3 : 2;
}

float area_universe(const BuyCommon& b)
{
    // Areas 1 to 3 have a universe in the book; another area gives 0, which the callers take as no
    // universe.
    const int a = b.primary_area - 1;
    return a >= 0 && a <= 2 ? b.book_universe[static_cast<size_t>(a)] : 0.0f;
}

float FREQDIST(float aqh, float cume, int qh, int spots, int klass)
{
    if (spots <= 0 || aqh <= 0 || cume <= 0)
        return 0.0f;
    // With a spot in every quarter-hour the whole cume is reached. Returning here also keeps u at
    // 1 or more in the loop.
    if (spots >= qh)
        return cume;
    const int row = ratio_row(aqh / cume, klass);
    // w below is the quarter-hours one person of class k listens: qh * aqh times the class's
    // percentage, shared among a fifth of the cume. One spot gives back aqh: with aqh 1000, cume
    // 4000, qh 80 and row 3, m is 1, the five S are 2350, 1200, 800, 450 and 200, and their sum
    // over 5 is 1000.
    const float m = static_cast<float>(qh) * aqh / (20.0f * cume);
    float reach = 0;
    for (int k = 1; k <= 5; ++k) {
        const float w = m * static_cast<float>(FREQTAB(row, k));
        float S = 0;
        for (int t = 0; t < spots; ++t) {
            const float u = static_cast<float>(qh - t);
            // With fewer quarter-hours left than w, the share w / u would pass 1 and carry S over
            // the cume, so the class counts as fully reached.
            if (u < w) {
                S = cume;
                break;
            }
            S += (cume - S) * w / u;
        }
        reach += S;
    }
    return std::min(reach / 5.0f, cume);
}

float SCHDIST(const BuyCommon& b, const ReachState& st, float impressions, float cume, int qh, int spots, int s)
{
    if (spots <= 0 || impressions <= 0 || cume <= 0 || qh <= 0)
        return 0.0f;
    const float r = impressions / (static_cast<float>(spots) * cume);
    // The same m as in FREQDIST, with impressions / spots as the average audience.
    const float m = impressions * static_cast<float>(qh) / (20.0f * cume * static_cast<float>(spots));
    // The 2 only says that no ratio row applies; each cell then uses its own daypart's class as
    // the row.
    const int base = ratio_row(r, 2);
    float reach = 0;
    for (int k = 1; k <= 5; ++k) {
        float S = 0;
        int t0 = 0;
        bool done = false;
        for (int a = 1; a <= st.station_cells(0, s) && !done; ++a) {
            const int d = st.station_cells(a, s);
            if (!active(b, d, s))
                continue;
            const int row = base < 4 ? daypart_class(b, daypart_of(b, d, s)) : base;
            const float w = m * static_cast<float>(FREQTAB(row, k));
            const int n = b.spots(d, s, 0);
            // t runs on from cell to cell, as all the station's spots draw on the same qh: after a
            // cell of 3 spots the next starts at qh - 3. u can sink to 0 here, but w is above 0,
            // so the test below ends the loop before the division.
            for (int t = t0; t < t0 + n; ++t) {
                const float u = static_cast<float>(qh - t);
                if (u < w) {
                    S = cume;
                    done = true;
                    break;
                }
                S += (cume - S) * w / u;
            }
            t0 += n;
        }
        reach += S;
    }
    return reach / 5.0f;
}

float TOTREACH(const BuyCommon& b)
{
    float sum = 0, r1 = 0, r2 = 0;
    int n = 0;
    for (int s = 1; s <= stations(b); ++s) {
        const float r = b.reach(0, s);
        if (r <= 0)
            continue;
        if (n == 0)
            r1 = r;
        else if (n == 1)
            r2 = r;
        sum += r;
        ++n;
    }
    if (n == 0)
        return 0.0f;
    if (n == 1)
        return r1;
    // Two stations are taken as independent: 20 and 10 percent give 100 * (1 - 0.8 * 0.9) = 28.
    if (n == 2)
        return 100.0f * (1.0f - (1.0f - r1 / 100.0f) * (1.0f - r2 / 100.0f));
    // Past 300 the term would turn negative: everyone is reached.
    const float left = std::max(0.0f, 1.0f - sum / 300.0f);
    // The cube stays the same for three stations or more: 20, 10 and 30 percent give left = 0.8
    // and a reach of 48.8.
    return 100.0f * (1.0f - left * left * left);
}

void STATSLOTS(BuyCommon* b, ReachState* st, const Ratings& rt, int s)
{
    SlotSet slots{};
    float largest = 0;
    for (int d = 1; d <= cells(*b, s); ++d) {
        if (!active(*b, d, s))
            continue;
        const SlotSet own = daypart_slots(*b, daypart_of(*b, d, s));
        // An hour shared by two dayparts is marked once, so it is not counted twice in qh.
        for (int j = 1; j <= 63; ++j)
            slots[static_cast<size_t>(j)] = slots[static_cast<size_t>(j)] || own[static_cast<size_t>(j)];
        largest = std::max(largest, b->cume_audience(d, s));
    }
    for (int j = 0; j <= 63; ++j)
        st->station_slots(s, j) = slots[static_cast<size_t>(j)] ? 1 : 0;
    const int qh = slots_qh(slots);
    st->station_qh[static_cast<size_t>(s)] = static_cast<int16_t>(std::min(qh, 32767));
    const float estimate = qh > 0 ? cume_estimate(rt, s, slots, qh, demo_flags(*b, b->current_demo)) : 0.0f;
    b->cume_audience(0, s) = std::max(estimate, largest);
}

void CELLRF(BuyCommon* b, ReachState* st, const Ratings& rt)
{
    for (int s = 1; s <= stations(*b); ++s) {
        // SCHDIST walks this list of cells, so it is filled before station_reach; CELLUPD uses it
        // later without rebuilding it.
        st->station_cells(0, s) = static_cast<int16_t>(cells(*b, s));
        for (int d = 1; d <= cells(*b, s); ++d) {
            st->station_cells(d, s) = static_cast<int16_t>(d);
            cell_totals(*b, st, d, s);
        }
        station_totals(b, st, s);
        STATSLOTS(b, st, rt, s);
        for (int d = 1; d <= cells(*b, s); ++d)
            cell_reach(b, st, d, s);
        station_reach(b, st, s);
    }
    schedule_totals(b, st);
    schedule_reach(b, st);
}

// spots(d, s, 0) must already hold the new number.
void CELLUPD(BuyCommon* b, ReachState* st, const Ratings& rt, int d, int s, int old_spots)
{
    cell_totals(*b, st, d, s);
    station_totals(b, st, s);
    schedule_totals(b, st);
    cell_reach(b, st, d, s);
    // The station's hours and cume change only when a cell gets its first spot or loses its last;
    // going from 4 to 6 leaves them as they are.
    if (old_spots == 0 || b->spots(d, s, 0) == 0)
        STATSLOTS(b, st, rt, s);
    station_reach(b, st, s);
    schedule_reach(b, st);
}
