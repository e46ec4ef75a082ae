/*
 * Checks the daypart lines one by one before estimates are built, then fits the header's goals to
 * the percentages of the group heads. Both steps change their input: empty lines are removed,
 * half-hour break-outs may be switched off, lines are numbered, and goals and percentages are
 * rewritten. Validation stops at the first failing line and reports its message, its index and the
 * fields to point at.
 */
#include "tvbuy/quilbex/dpcheck.h"

namespace {

enum : int {
    MSG_NO_TIMES = 430, MSG_START_END = 431, MSG_WEEKDAY = 432, MSG_NO_CODE = 433, MSG_NO_DAYS = 435,
    MSG_NO_STATION = 436, MSG_ADJ_WEEKDAY = 437, MSG_ADJ_BOOKS = 438, MSG_ADJ_END = 439, MSG_NO_END2 = 440,
    MSG_WEEKDAY2 = 441, MSG_START_END2 = 442, MSG_NO_DAYS2 = 444, MSG_ADJ_WEEKDAY2 = 445, MSG_ADJ_END2 = 446,
    MSG_ADJ_EARLY2 = 447,
};

// Weekday times before 3:00 p.m. come only from the books' Monday-to-Friday
// records: all five weekdays, averaged.
bool weekday_early(const Daypart& d, int start) {
    // A range with no weekday, or starting at 3:00 p.m. or later, is free of the rule. Otherwise
    // the five days must be set together and by_day must be 0.
    if (!(d.days & DAYS_MON_FRI) || start >= QH_3PM) return false;
    return !((d.days & DAYS_MON_FRI) == DAYS_MON_FRI && d.by_day == 0);
}

// `where` is set before each group of tests, so a return from any of them already points at the
// right fields. A new test has to go under the matching assignment.
int check_line(Daypart* d, DpWhere* where, bool* switched) {
    *where = DP_TIMES;
    if (d->start == 0 || d->end == 0) return MSG_NO_TIMES;
    if (d->start >= d->end) return MSG_START_END;
    if (weekday_early(*d, d->start)) return MSG_WEEKDAY;
    *where = DP_CODE;
    if (d->code.empty()) return MSG_NO_CODE;
    *where = DP_DAYS;
    if ((d->days & 0x7F) == 0) return MSG_NO_DAYS;
    *where = DP_STATIONS;
    if (d->stations == 0) return MSG_NO_STATION;
    *where = DP_ZONES;
    // The zone adjustment moves the whole line by one distance: start 37 with adj_start 33 gives
    // -4, which is applied to the end and to the second range too.
    int shift = d->adj_start ? d->adj_start - d->start : 0;
    if (d->adj_books && d->adj_start && weekday_early(*d, d->adj_start)) return MSG_ADJ_WEEKDAY;
    if (d->adj_books && !d->adj_start) return MSG_ADJ_BOOKS;
    if (d->adj_start && d->end + shift >= QH_PAST_2AM) return MSG_ADJ_END;
    if (!d->start2 && !d->end2) return 0;
    *where = DP_SECOND;
    if (!d->start2 || !d->end2) return MSG_NO_END2;
    if (weekday_early(*d, d->start2)) return MSG_WEEKDAY2;
    if (d->start2 >= d->end2) return MSG_START_END2;
    // A second range and the half-hour break-out exclude each other; the option yields without an
    // error, and the caller learns of it through `switched`.
    if (d->by_half_hour) {
        d->by_half_hour = 0;
        *switched = true;
    }
    if (d->by_day == 0 && (d->days2 & 0x7F) == 0) return MSG_NO_DAYS2;
    if (d->adj_start) {
        if (weekday_early(*d, d->start2 + shift)) return MSG_ADJ_WEEKDAY2;
        if (d->end2 + shift >= QH_PAST_2AM) return MSG_ADJ_END2;
        // 1 is the lowest quarter-hour code, so an earlier zone must not push the second range
        // below it.
        if (d->start2 + shift < 1) return MSG_ADJ_EARLY2;
    }
    return 0;
}

// One kind of percentage: the question, then the header's goal scaled.
template <typename Goal, typename Pct>
bool percentages(std::vector<Daypart>* set, double goal, int message, PctAsk ask, Goal goal_of, Pct pct_of,
                 double* new_goal) {
    *new_goal = goal;
    if (goal <= 0) return true;
    double sum = 0;
    for (Daypart& d : *set)
        if (d.head && *pct_of(d) > 0) sum += *pct_of(d);
    if (sum <= 0) return true;
    // Sums from 99.5 up to but not including 100.5 count as rounding and pass without a question.
    if ((sum < 99.5 || sum >= 100.5) && !ask(message, sum, long(goal))) return false;
    if (sum == 100) return true;
    *new_goal = double(long(goal * sum / 100 + 0.5));
    for (Daypart& d : *set)
        if (d.head && *new_goal != 0) *pct_of(d) = float(*goal_of(d) / *new_goal * 100);
    return true;
}

}  // namespace

DpCheck dayparts_validate(std::vector<Daypart>* set) {
    DpCheck c;
    for (size_t i = 0; i < set->size();) {
        Daypart& d = (*set)[i];
        // The first line is kept even when empty and then fails with MSG_NO_TIMES. After an erase
        // the index stays, as the next line has moved into its place.
        if (i > 0 && d.start == 0 && d.end == 0) {
            set->erase(set->begin() + long(i));
            continue;
        }
        bool switched = false;
        daypart_second_marks(&d);
        c.message = check_line(&d, &c.where, &switched);
        if (switched) c.switched.push_back(i);
        if (c.message) {
            c.line = i;
            return c;
        }
        d.line = int16_t(i + 1);
        if (d.changed) c.stale = true;
        i++;
    }
    return c;
}

bool dayparts_percentages(std::vector<Daypart>* set, Header* h, PctAsk ask) {
    double grp = 0, budget = 0;
    if (!percentages(set, h->grp, MSG_GRP_PCT, ask, [](Daypart& d) { return &d.grp_goal; },
                     [](Daypart& d) { return &d.grp_pct; }, &grp))
        return false;
    // The GRP goal is stored before the cost question is asked, so it stays changed if that one is
    // declined.
    h->grp = int16_t(grp);
    if (!percentages(set, h->budget, MSG_COST_PCT, ask, [](Daypart& d) { return &d.cost_goal; },
                     [](Daypart& d) { return &d.cost_pct; }, &budget))
        return false;
    h->budget = int32_t(budget);
    return true;
}
