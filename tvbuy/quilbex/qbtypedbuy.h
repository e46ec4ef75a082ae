// For the tests: a buy typed whole through quilbex over the ATLANTA book of
// November 1989 (a new session: the header, three daypart lines on two
// stations, one book for HUT and shares, three schedule lines with their
// costs), and the buy worked out here from the book and the keys typed.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "formats/buyfile.h"
#include "tvbuy/quilbex/qbbooks.h"
#include "tvbuy/quilbex/qbrun.h"

struct TypedDaypart {
    int start, end;   // quarter-hour codes
    const char *from, *to, *code, *def;
};
// The lines typed, each on the first two stations; a new line keeps them.
inline const TypedDaypart TYPED_DAYPARTS[] = {{13, 17, "9a", "10a", "EM", "MORNING"},
                                              {17, 25, "10a", "12n", "DT", "DAYTIME"},
                                              {29, 33, "1p", "2p", "EF", "EARLY FRINGE"}};

struct TypedLine {
    int spot;          // spot record number: two per daypart line, a station each
    int daypart, station;
    int per_week;      // typed as spots per week, else 0
    int total;         // typed as total spots, else 0
    int weeks[4];      // typed week by week when neither
    int cost;
};
// DT first, then EM on both stations; EF gets no spots.
inline const TypedLine TYPED_LINES[] = {{3, 1, 0, 2, 0, {}, 500}, {1, 0, 0, 0, 0, {2, 0, 1, 1}, 300},
                                        {2, 0, 1, 0, 12, {}, 250}};

// Record cells of the demographics typed: W25-54 and HH.
inline const std::vector<int> TYPED_CELLS[2] = {{1, 13, 10}, {0}};

// past: keys typed on the week fields after the four typed weeks of the
// week-by-week line (ten Enters when empty).
inline std::vector<std::string> typed_keys(int weeks, const std::vector<std::string>& past = {}) {
    std::vector<std::string> k = {"Enter", "\"AGENCY ONE\"", "Enter", "\"CLIENT\"", "Enter", "\"BRAND\"", "Enter",
                                  "\"EST1\"", "Enter", "\"CMP2\"", "Enter", "\"105\"", "Enter", "Enter",
                                  // the estimate book, book 1, books 2 to 7
                                  "\"nov89\"", "Enter", "\"nov89\"", "Enter", "Enter*6", "\"50000\"", "Enter",
                                  "\"150\"", "Enter", "\"" + std::to_string(weeks) + "\"", "Enter",
                                  "\"W25-54\"", "Enter", "Enter", "\"HH\"", "Enter", "F10", "Enter"};
    for (size_t i = 0; i < 3; i++) {
        const TypedDaypart& d = TYPED_DAYPARTS[i];
        if (i > 0) k.push_back("Enter");   // a new line, on the same stations
        k.insert(k.end(), {std::string("\"") + d.from + "\"", "Enter", std::string("\"") + d.to + "\"", "Enter",
                           std::string("\"") + d.code + "\"", "Enter", std::string("\"") + d.def + "\"", "Enter*6"});
        if (i == 0) k.insert(k.end(), {"Space", "Enter", "Down", "Enter", "Down", "Esc"});
    }
    // the trends: book 1 for HUT and shares; then the schedule
    k.insert(k.end(), {"F10", "Enter", "\"1\"", "Enter", "\"1\"", "Enter", "F10", "Down*7", "Enter"});
    for (const TypedLine& l : TYPED_LINES) {
        const bool last = &l == &TYPED_LINES[2];
        k.insert(k.end(), {"\"" + std::to_string(l.spot) + "\"", "Enter*6"});
        k.push_back(l.per_week ? "\"" + std::to_string(l.per_week) + "\"" : "Enter");
        if (l.per_week) k.push_back("Enter");
        k.push_back(l.total ? "\"" + std::to_string(l.total) + "\"" : "Enter");
        if (l.total) k.push_back("Enter");
        k.insert(k.end(), {"\"" + std::to_string(l.cost) + "\"", "Enter"});
        if (!l.per_week && !l.total)
            for (int w : l.weeks) k.insert(k.end(), {"\"" + std::to_string(w) + "\"", "Enter"});
        // on through the 14 week fields to the next line
        if (last) continue;
        if (l.per_week || l.total) k.push_back("Enter*14");
        else if (past.empty()) k.push_back("Enter*10");
        else k.insert(k.end(), past.begin(), past.end());
    }
    return k;
}

inline int typed_week(const TypedLine& l, int w, int weeks) {
    if (w >= weeks) return 0;
    if (l.per_week) return l.per_week;
    if (l.total) return l.total % weeks ? 0 : l.total / weeks;
    return w < 4 ? l.weeks[w] : 0;
}
inline int typed_total(const TypedLine& l, int weeks) {
    if (l.per_week) return l.per_week * weeks;
    if (l.total) return l.total;
    return l.weeks[0] + l.weeks[1] + l.weeks[2] + l.weeks[3];
}

// The book's stations as the session lists them: the market total left out,
// the five characters and the marker, by name.
inline std::vector<BuyStation> typed_stations(const BookReading& b) {
    std::vector<BuyStation> out;
    for (const BookStation& s : b.book.stations) {
        if (s.code == BOOK_MARKET_STATION) continue;
        int letters = 0;
        for (int i = 0; i < 5; i++) letters += std::isalpha(static_cast<unsigned char>(s.text[i])) ? 1 : 0;
        std::string name(s.name, 5);
        name += letters > 1 ? char('0' + letters) : s.text[0];
        out.push_back({int16_t(s.code), countstr(name)});
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const BuyStation& a, const BuyStation& c) { return a.name.text < c.name.text; });
    return out;
}

// The figures of one typed line as the buy computation counts them.
struct LineFigures {
    BookSpot est[2];
    double rating[2], thousands[2];   // rounded: tenths, hundreds or thousands
    int grp[2];
    int spots;
};

inline LineFigures typed_figures(const BookReading& b, const TypedLine& l, const BuyStation& st, int weeks,
                                 const float universe[2]) {
    LineFigures f;
    const TypedDaypart& d = TYPED_DAYPARTS[l.daypart];
    f.spots = typed_total(l, weeks);
    for (int k = 0; k < 2; k++) {
        f.est[k] = b.spot(uint16_t(st.code), d.start, d.end, TYPED_CELLS[k], universe[k]);
        const RoundedLine r = rounded_line(f.est[k], f.spots, b.hundreds());
        f.rating[k] = r.rating;
        f.thousands[k] = r.thousands;
        f.grp[k] = r.grp;
    }
    return f;
}

// The whole buy as the final save must write it (code and revision aside).
inline BuyFile typed_buy(const BookReading& b, int weeks) {
    BuyFile o;
    BuyHeader& h = o.hdr;
    h.agency = countstr("AGENCY ONE");
    h.client = countstr("CLIENT");
    h.brand = countstr("BRAND");
    h.market = 105;
    h.hh_universe = uint32_t(b.universe({0}));
    h.area = 0;
    h.budget = 50000;
    h.grp_goal = 150;
    h.extra_text = countstr("EST1");
    h.campaign = countstr("CMP2");
    h.demo[0] = countstr("W25-54");
    h.demo[1] = countstr("HH");
    h.demo[2] = countstr("");
    h.hundreds_mode = b.hundreds() ? 1 : 0;
    h.weeks = int16_t(weeks);
    h.book[0] = int16_t(book_index(10, 89));
    h.est_book = h.book[0];
    for (int k = 0; k < 2; k++) h.universe[k] = float(b.universe(TYPED_CELLS[k]));
    h.universe[2] = -1;
    o.stations = typed_stations(b);
    for (const TypedDaypart& d : TYPED_DAYPARTS) {
        BuyDaypart p;
        p.start = int16_t(d.start);
        p.end = int16_t(d.end);
        p.code = countstr(d.code);
        p.definition = countstr(d.def);
        p.days = 0x1F;
        p.stations = {o.stations[0].code, o.stations[1].code};
        o.dayparts.push_back(p);
    }
    const bool hundreds = b.hundreds();
    // Groups in the order the lines first name them; EF has no spots.
    std::vector<int> order;
    for (const TypedLine& l : TYPED_LINES)
        if (std::find(order.begin(), order.end(), l.daypart) == order.end()) order.push_back(l.daypart);
    for (int g : order) {
        BuyGroup grp;
        grp.head = int16_t(g);
        grp.code = countstr(TYPED_DAYPARTS[g].code);
        for (int st = 0; st < 2; st++) {
            double cost = 0, th[2] = {}, gr[2] = {};
            int spots = 0, week[14] = {};
            for (const TypedLine& l : TYPED_LINES) {
                if (l.daypart != g || l.station != st) continue;
                const LineFigures f = typed_figures(b, l, o.stations[size_t(st)], weeks, h.universe);
                spots += f.spots;
                cost += double(l.cost) * f.spots;
                for (int w = 0; w < 14; w++) week[w] += typed_week(l, w, weeks);
                for (int k = 0; k < 2; k++) th[k] += f.thousands[k] * f.spots, gr[k] += f.grp[k];
            }
            if (spots == 0) continue;
            BuyTotal t;
            t.station = o.stations[size_t(st)].code;
            t.spots = int16_t(spots);
            for (int w = 0; w < 14; w++) t.week[w] = int16_t(week[w]);
            t.cost = float(cost);
            for (int k = 0; k < 2; k++) {
                t.thousands[k] = float(th[k] / 1000);
                t.grp[k] = float(gr[k]);
                t.avg_grp[k] = float(gr[k] / spots);
                t.cpp[k] = gr[k] != 0 ? float(cost / gr[k]) : 0.0f;
                t.cpm[k] = th[k] != 0 ? float(cost / (th[k] / 1000)) : 0.0f;
            }
            grp.totals.push_back(t);
        }
        if (!grp.totals.empty()) o.groups.push_back(grp);
    }
    for (const TypedLine& l : TYPED_LINES) {
        const TypedDaypart& d = TYPED_DAYPARTS[l.daypart];
        const LineFigures f = typed_figures(b, l, o.stations[size_t(l.station)], weeks, h.universe);
        BuyLine e;
        e.spot_rec = int16_t(l.spot);
        e.days = 0x1F;
        e.start = int16_t(d.start);
        e.end = int16_t(d.end);
        e.station = o.stations[size_t(l.station)].code;
        e.group = int16_t(l.daypart);
        e.program = countstr(f.est[0].program);
        for (int k = 0; k < 3; k++) {
            const BookSpot none;
            const BookSpot& s = k < 2 ? f.est[k] : none;
            e.proj_rating[k] = e.est_rating[k] = s.rating;
            e.proj_share[k] = e.est_share[k] = s.share;
            e.proj_thousands[k] = e.est_thousands[k] = s.thousands;
            e.cpp[k] = e.cpm[k] = 0;   // without a name: no rating, under both limits
        }
        e.spot_cost = float(l.cost);
        e.line_cost = float(double(l.cost) * f.spots);
        for (int k = 0; k < 2; k++) {
            e.cpp[k] = float(f.rating[k] >= 0.45 ? l.cost / f.rating[k] : 0.0);
            e.cpm[k] = float(f.thousands[k] >= (hundreds ? 50 : 500) ? l.cost / f.thousands[k] * 1000 : 0.0);
        }
        e.spots = int16_t(f.spots);
        for (int w = 0; w < 14; w++) e.week[w] = int16_t(typed_week(l, w, weeks));
        e.length = countstr("30\"");
        e.film = countstr("");
        o.lines.push_back(e);
    }
    return o;
}

// Field by field, so that a difference says where it is.
inline void expect_same_buy(const BuyFile& got, const BuyFile& want) {
    EXPECT_EQ(got.hdr.hh_universe, want.hdr.hh_universe);
    EXPECT_EQ(got.hdr.hundreds_mode, want.hdr.hundreds_mode);
    for (int k = 0; k < 3; k++) EXPECT_EQ(got.hdr.universe[k], want.hdr.universe[k]) << k;
    ASSERT_EQ(got.stations.size(), want.stations.size());
    for (size_t i = 0; i < got.stations.size(); i++) {
        EXPECT_EQ(got.stations[i].code, want.stations[i].code) << i;
        EXPECT_EQ(got.stations[i].name.text, want.stations[i].name.text) << i;
    }
    ASSERT_EQ(got.dayparts.size(), want.dayparts.size());
    for (size_t i = 0; i < got.dayparts.size(); i++) {
        const BuyDaypart &g = got.dayparts[i], &w = want.dayparts[i];
        EXPECT_EQ(g.start, w.start) << i;
        EXPECT_EQ(g.end, w.end) << i;
        EXPECT_EQ(g.code.text, w.code.text) << i;
        EXPECT_EQ(g.definition.text, w.definition.text) << i;
        EXPECT_EQ(g.stations, w.stations) << i;
        EXPECT_EQ(g.day_breakout, w.day_breakout) << i;
        EXPECT_EQ(g.time_breakout, w.time_breakout) << i;
        EXPECT_EQ(g.cost_goal, w.cost_goal) << i;
        EXPECT_EQ(g.grp_goal, w.grp_goal) << i;
        EXPECT_EQ(g.cpp_goal, w.cpp_goal) << i;
        EXPECT_EQ(g.cpm_goal, w.cpm_goal) << i;
    }
    ASSERT_EQ(got.groups.size(), want.groups.size());
    for (size_t i = 0; i < got.groups.size(); i++) {
        EXPECT_EQ(got.groups[i].head, want.groups[i].head) << i;
        ASSERT_EQ(got.groups[i].totals.size(), want.groups[i].totals.size()) << i;
        for (size_t j = 0; j < got.groups[i].totals.size(); j++) {
            const BuyTotal &g = got.groups[i].totals[j], &w = want.groups[i].totals[j];
            EXPECT_EQ(g.station, w.station);
            EXPECT_EQ(g.spots, w.spots);
            EXPECT_EQ(g.cost, w.cost);
            for (int k = 0; k < 3; k++) {
                EXPECT_EQ(g.thousands[k], w.thousands[k]) << i << j << k;
                EXPECT_EQ(g.avg_grp[k], w.avg_grp[k]) << i << j << k;
                EXPECT_EQ(g.cpp[k], w.cpp[k]) << i << j << k;
                EXPECT_EQ(g.cpm[k], w.cpm[k]) << i << j << k;
                EXPECT_EQ(g.grp[k], w.grp[k]) << i << j << k;
            }
        }
    }
    ASSERT_EQ(got.lines.size(), want.lines.size());
    for (size_t i = 0; i < got.lines.size(); i++) {
        const BuyLine &g = got.lines[i], &w = want.lines[i];
        EXPECT_EQ(g.spot_rec, w.spot_rec) << i;
        EXPECT_EQ(g.station, w.station) << i;
        EXPECT_EQ(g.group, w.group) << i;
        EXPECT_EQ(g.program.text, w.program.text) << i;
        for (int k = 0; k < 3; k++) {
            EXPECT_EQ(g.proj_rating[k], w.proj_rating[k]) << i << k;
            EXPECT_EQ(g.proj_share[k], w.proj_share[k]) << i << k;
            EXPECT_EQ(g.proj_thousands[k], w.proj_thousands[k]) << i << k;
            EXPECT_EQ(g.est_rating[k], w.est_rating[k]) << i << k;
            EXPECT_EQ(g.est_share[k], w.est_share[k]) << i << k;
            EXPECT_EQ(g.est_thousands[k], w.est_thousands[k]) << i << k;
            EXPECT_EQ(g.cpp[k], w.cpp[k]) << i << k;
            EXPECT_EQ(g.cpm[k], w.cpm[k]) << i << k;
        }
        EXPECT_EQ(g.spot_cost, w.spot_cost) << i;
        EXPECT_EQ(g.line_cost, w.line_cost) << i;
        EXPECT_EQ(g.spots, w.spots) << i;
        for (int k = 0; k < 14; k++) EXPECT_EQ(g.week[k], w.week[k]) << i << k;
        EXPECT_EQ(g.length.text, w.length.text) << i;
        EXPECT_EQ(g.film.text, w.film.text) << i;
    }
}
