// The station schedule's test buy.
#include "tvbuy/quilbex/testprog/stschedbuy.h"

#include <string>
#include <vector>

#include "formats/book.h"
#include "tvbuy/quilbex/demomenu.h"
#include "tvbuy/quilbex/display.h"
#include "tvbuy/quilbex/screens.h"
#include "tvbuy/quilbex/stlines.h"

namespace {

// The result of time_entry is not looked at, so callers must pass texts it accepts.
int16_t qh(const char* t) {
    int16_t c = 0;
    time_entry(t, &c);
    return c;
}

// daypart_next on an empty set supplies the fields that are not set here.
Daypart line(const char* start, const char* end) {
    Daypart d = daypart_next({});
    d.start = qh(start);
    d.end = qh(end);
    d.stations = 0x7;   // the first three stations
    return d;
}

}  // namespace

// The order matters: the station list is looked up by the header's market and books, and make_stg
// runs once header, stations and dayparts are in place; the loop after it fills the records below
// spot_next. Returns false when fewer than three stations are found, since each line's mask names
// three.
bool stsched_buy(Session* s, int weeks) {
    Header h;
    h.market = 105;
    h.weeks = int16_t(weeks);
    h.books = {int16_t(book_index(1, 89)), int16_t(book_index(4, 89)), int16_t(book_index(10, 89)), 0, 0, 0, 0};
    h.demos = {"HH", "W18-49", ""};
    h.universes = {1000000, 500000, -1};
    s->head = h;
    s->market_name = "ATLANTA - KVR";
    s->has_market_name = true;
    std::vector<TvStation> list;
    station_list(h.market, h.books.data(), false, &list);
    if (list.size() < 3) return false;
    s->stations.emplace();
    for (const TvStation& st : list) s->stations->push_back(station_entry(st));
    s->dayparts = std::vector<Daypart>{line("7p", "7:30p"), line("7:30p", "8p"), line("11p", "11:30p")};
    daypart_set_code(&*s->dayparts, 0, "EF");
    daypart_set_code(&*s->dayparts, 1, "EF");
    daypart_set_code(&*s->dayparts, 2, "LN");
    if (!make_stg(s)) return false;
    for (StGroup& g : s->estimates->groups) g.hut_est = {50, 40, -1};
    // Spots 1-3: 7p, 4-6: 7:30p, 7-9: 11p, for stations 0, 1, 2.
    for (int n = 1; n < s->block.spot_next; n++) {
        SpotRecord r;
        if (!spot_read(s, n, &r)) return false;
        int st = r.i16(SPOT_STATION), grp = (n - 1) / 3;
        for (int d = 0; d < 2; d++) {
            // Spot 5 is station 1 in group 1: rating 2+1+1 = 4 for the first demographic and 4/2 =
            // 2 for the second, so the audiences are 4 x 1000000 / 100 = 40000 and 2 x 500000 /
            // 100 = 10000.
            float rating = float(2 + st + grp) / float(d + 1);
            spot_setf32(&r, SPOT_RATING + 4 * d, rating);
            spot_setf32(&r, SPOT_SHARE + 4 * d, rating * 2);
            spot_setf32(&r, SPOT_AUDIENCE + 4 * d, rating * h.universes[size_t(d)] / 100);
            spot_setf32(&r, SPOT_THOUSANDS + 4 * d, rating * h.universes[size_t(d)] / 100);
        }
        st_set_unit_cost(&r, float(100 * (st + 1)), false);
        spot_set_text(&r, SPOT_NAME, SPOT_NAME_CHARS, "PROGRAM " + std::to_string(n));
        spot_set_text(&r, SPOT_LENGTH, SPOT_LENGTH_CHARS, "30\"");
        r.b[SPOT_FLAGS] = 0;
        if (!spot_write(s, n, r)) return false;
    }
    s->schedule.emplace();
    s->schedule->weeks = int16_t(weeks);
    // These are spot record numbers, and their order differs from record order.
    s->schedule->lines = {7, 1, 5, 2, 4};
    struct {
        int n, per_week;
    } counts[] = {{1, 2}, {2, 1}, {5, 3}, {4, 0}, {7, 0}};
    for (auto c : counts) {
        SpotRecord r;
        spot_read(s, c.n, &r);
        // The total is the weekly count times the weeks: spot 5 over 4 weeks gets 12. Spots 4 and
        // 7 start from 0 and are given single weeks below.
        st_set_total_spots(&r, c.per_week * weeks, weeks);
        if (c.n == 4)
            for (int w = 1; w <= 4; w++) st_set_week(&r, w, 1, weeks);
        if (c.n == 7) st_set_week(&r, 1, 31995, weeks);
        r.b[SPOT_FLAGS] = 0;
        spot_write(s, c.n, r);
    }
    s->block.change_flags = CHG_LISTS;
    build_demo_menu(h);
    return true;
}

