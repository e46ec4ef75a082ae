/*
 * Computes ratings, shares, projections and spot estimates from book sums, and splits a time range
 * into day-slot reads. The functions keep no state and work on their arguments alone. A missing
 * figure travels as a negative number through the later steps, so results can be chained without a
 * test between them. The three est_by functions each start from one figure of a SpotEst and
 * overwrite the other three.
 */
#include "tvbuy/quilbex/stgcalc.h"

namespace {

// Tests the sign, so any negative number counts as missing, not just EST_NONE.
bool none(double v) { return v < 0; }

// Audience and thousands from the rating.
void follow_rating(float universe, float factor, SpotEst* e) {
    e->audience = (none(e->rating) || universe <= 0) ? EST_NONE : float(e->rating * universe / 100.0);
    e->thousands = (none(e->audience) || none(factor)) ? EST_NONE : float(e->audience * factor);
}

// Share from the rating: 0 when the HUT is 0, as the estimate takes it.
float share_of(float rating, float hut) {
    if (none(rating) || none(hut)) return EST_NONE;
    return hut == 0 ? 0.0f : float(rating / (hut / 100.0));
}

}  // namespace

// 5400 over a weight sum of 3 averages 1800, which is 18 percent of a universe of 10000.
float book_hut_rating(double sum, int weights, double universe) {
    if (weights <= 0 || none(sum) || universe <= 0) return EST_NONE;
    return float(sum * 100.0 / weights / universe);
}

float book_audience(double sum, int weights) {
    if (weights <= 0 || none(sum)) return EST_NONE;
    return float(sum / weights);
}

float book_rating(double audience, double universe) {
    if (none(audience) || universe <= 0) return EST_NONE;
    return float(audience * 100.0 / universe);
}

// Unlike share_of, a HUT of 0 gives no value here.
float book_share(double rating, double hut) {
    if (none(rating) || !(hut > 0)) return EST_NONE;
    return float(rating * 100.0 / hut);
}

float est_project(const float universe[EST_BOOKS], const float value[EST_BOOKS],
                  const int16_t weights[EST_BOOKS], int mask) {
    double top = 0, wsum = 0, usum = 0;
    int n = 0;
    for (int i = 0; i < EST_BOOKS; ++i) {
        // Comes before the test for missing values, so a book with weight 0 cannot turn the whole
        // projection into EST_NONE.
        if (!(mask & (1 << i)) || weights[i] <= 0) continue;
        if (none(value[i]) || none(universe[i])) return EST_NONE;
        top += double(universe[i]) * value[i] * weights[i];
        wsum += weights[i];
        usum += universe[i];
        ++n;
    }
    if (n == 0) return 0.0f;
    if (usum <= 0) return EST_NONE;
    // With one book its universe and weight cancel out: 1000 x 20 x 2 / 2 / 1000 = 20.
    return float(top / wsum / (usum / n));
}

float est_factor(const float totals[EST_BOOKS], const float book[EST_BOOKS], int mask, bool* no_sum) {
    double t = 0, b = 0;
    for (int i = 0; i < EST_BOOKS; ++i) {
        // A book that lacks either figure drops out of both sums, so the ratio compares the same
        // books.
        if (!(mask & (1 << i)) || none(book[i]) || none(totals[i])) continue;
        t += totals[i];
        b += book[i];
    }
    *no_sum = b == 0;
    return b == 0 ? 1.0f : float(t / b);
}

void est_by_share(float hut, float universe, float factor, SpotEst* e) {
    e->rating = (none(e->share) || none(hut)) ? EST_NONE : float(e->share * hut / 100.0);
    follow_rating(universe, factor, e);
}

void est_by_rating(float hut, float universe, float factor, SpotEst* e) {
    e->share = share_of(e->rating, hut);
    follow_rating(universe, factor, e);
}

// Works backwards: 3000 thousands at factor 1.5 are an audience of 2000, which is rating 4 in a
// universe of 50000 and share 20 at HUT 20. The thousands given are kept even when nothing follows
// from them.
void est_by_thousands(float hut, float universe, float factor, SpotEst* e) {
    e->audience = (none(e->thousands) || !(factor > 0)) ? EST_NONE : float(e->thousands / factor);
    e->rating = (none(e->audience) || universe <= 0) ? EST_NONE : float(e->audience / universe * 100.0);
    e->share = share_of(e->rating, hut);
}

float est_hut(float projected, int index) {
    return none(projected) ? EST_NONE : float(index * double(projected) / 100.0);
}

// Writes at most eight reads: the Monday-to-Friday slot, five weekdays and two weekend days.
int day_reads(int days, int start, int end, DayRead out[16], bool* skipped) {
    constexpr int FIRST_DAY_CODE = 41, LAST_AVERAGE_ONLY = 36, MON_FRI = 0x1F;
    int n = 0;
    *skipped = false;
    const bool all_weekdays = (days & MON_FRI) == MON_FRI;
    for (int d = 0; d < 7; ++d) {
        if (!(days & (1 << d))) continue;
        if (d >= 5) {
            out[n++] = {d, start, end};
        } else if (all_weekdays && start < FIRST_DAY_CODE) {
            // Monday stands for all five days here, so the average is read once and comes first. A
            // range of 33 to 45 gives slot 7 from 33 to 41, then each weekday from 41 to 45.
            if (d == 0) out[n++] = {7, start, end < FIRST_DAY_CODE ? end : FIRST_DAY_CODE};
            if (end > FIRST_DAY_CODE) out[n++] = {d, FIRST_DAY_CODE, end};
        } else if (!all_weekdays && end <= LAST_AVERAGE_ONLY) {
            *skipped = true;
        } else {
            out[n++] = {d, start, end};
        }
    }
    return n;
}
