// The estimate arithmetic of the station-time groups and their spots: the
// figures of one book, the weighted projection over a set of books, the
// thousands factor and the estimates that follow an override. -1 is no
// value: a figure whose input has none, or that would divide by a universe,
// HUT or thousands factor of 0, is -1 (shown blank).
#pragma once
#include <cstdint>

constexpr float EST_NONE = -1.0f;
constexpr int EST_BOOKS = 7;
constexpr int MSG_NO_FACTOR = 423;

// One book: HUT rating of a group from its market-total sum and weight sum,
// a spot's average audience, its rating and its share of the HUT rating.
float book_hut_rating(double sum, int weights, double universe);
float book_audience(double sum, int weights);
float book_rating(double audience, double universe);
float book_share(double rating, double hut);

// The weighted projection over the book slots of `mask` whose weight sum is
// above 0: (sum of U x v x w) / (sum of w) / ((sum of U) / n); 0 with no such
// book, -1 when one of them has no value or the universes sum to 0.
float est_project(const float universe[EST_BOOKS], const float value[EST_BOOKS],
                  const int16_t weights[EST_BOOKS], int mask);

// Station totals over book audiences summed over the books of `mask`; 1
// (with `*none` set, for message 423) when the book audiences sum to 0.
float est_factor(const float totals[EST_BOOKS], const float book[EST_BOOKS], int mask, bool* none);

struct SpotEst {
    float share = EST_NONE, rating = EST_NONE, audience = EST_NONE, thousands = EST_NONE;
};

// The estimate of a spot from its share, rating or thousands: the others
// follow from the estimated HUT, the header's universe and the factor.
void est_by_share(float hut, float universe, float factor, SpotEst* e);
void est_by_rating(float hut, float universe, float factor, SpotEst* e);
void est_by_thousands(float hut, float universe, float factor, SpotEst* e);

// Estimated HUT from the projection and the index in percent.
float est_hut(float projected, int index);

// The reads of one time range from a book: a day slot (0 Monday .. 6
// Sunday, 7 Monday to Friday) over quarter hours start to before end.
struct DayRead {
    int slot, start, end;
    bool operator==(const DayRead&) const = default;
};
constexpr int MSG_NO_DAYTIME = 416;
// The reads of a range over `days` (bit 0 Monday .. bit 6 Sunday). A range
// holding all of Monday to Friday reads the Monday-to-Friday slot once for
// its part before code 41 and each weekday's slot from 41 on; weekend days
// and any other weekday range read their own slots, except a weekday range
// ending at or before code 36, which is skipped (`*skipped`, message 416).
int day_reads(int days, int start, int end, DayRead out[16], bool* skipped);
