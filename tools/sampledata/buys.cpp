// Buy files of \kvrspot\, one per market with books: header, stations and
// dayparts of the latest book, schedule lines with their ratings worked out
// from that book, and the daypart-by-station totals of those lines.
#include <cctype>
#include <cmath>
#include <cstring>

#include "tools/sampledata/hostfs.h"
#include "tools/sampledata/sampledata.h"

namespace {

// A demographic is the sum of its cells, both for audiences and for universes, so a rating
// compares the same groups of people above and below the line.
struct Demo {
    const char* name;
    std::vector<int> cells;   // record cells
};

// The order matters: sample_buy adds a line's rating_override to the first entry, HH, and to no
// other.
const Demo demos[BUY_DEMOS] = {
    {"HH", {0}},
    {"W25-54", {1, 13, 10}},
    {"A18-49", {15, 4, 16, 11, 1, 13}},
};

// Bit 0 of days is Monday, so 0x1F is Monday to Friday and 0x40 Sunday. Code 41 is 4:00p, so PRIME
// from 57 up to 69 covers twelve quarter hours, 8:00p to 11:00p.
struct DaypartDef {
    int start, end;   // quarter-hour codes; the end is not part of the daypart
    const char* code;
    const char* name;
    int days;
    int stations;     // how many of the market's stations take part (0 all)
};

// Lines refer to these rows by index, and the first row with a code heads its group. Reordering
// them changes both.
const DaypartDef dayparts[] = {
    {1, 13, "EM", "EARLY MORNING", 0x1F, 0},
    {13, 37, "DAY", "DAYTIME", 0x1F, 0},
    {41, 53, "EF", "EARLY FRINGE", 0x1F, 0},
    {57, 69, "PR", "PRIME", 0x3F, 0},
    {69, 71, "LN", "LATE NEWS", 0x1F, 3},
    {53, 69, "PR", "PRIME SUNDAY", 0x40, 0},
    {5, 29, "WE", "WEEKEND", 0x60, 0},   // no spots: no totals entry
};

// The station index counts the stations of the latest book without the market total, so that book
// must list enough of them for the highest index used.
struct LineDef {
    int daypart;
    int station;      // index into the buy's station list
    int start, end;   // 0: the daypart's
    int days;         // 0: the daypart's
    int week[4];
    float cost;
    const char* length;
    const char* film;
    float rating_override;   // added to the book rating of demographic 1
};

const LineDef lines[] = {
    {0, 0, 0, 0, 0, {2, 2, 1, 1}, 150, "30\"", "AC-1001", 0},
    {0, 1, 0, 0, 0, {1, 1, 1, 1}, 140, "30\"", "AC-1001", 0},
    {1, 2, 0, 0, 0, {3, 3, 2, 2}, 90, "15\"", "AC-1002", 0},
    {2, 0, 0, 0, 0, {2, 1, 2, 1}, 300, "30\"", "AC-1001", 0},
    {3, 0, 57, 59, 0x04, {1, 1, 1, 1}, 1200, "30\"", "AC-1003", 0.5f},
    {3, 1, 0, 0, 0, {1, 0, 1, 0}, 1100, "60", "AC-1004", 0},
    {3, 3, 0, 0, 0, {2, 2, 2, 2}, 450, "30\"", "AC-1003", 0},
    {4, 2, 0, 0, 0, {1, 1, 1, 1}, 380, "30\"", "", 0},
    {5, 2, 0, 0, 0, {1, 1, 0, 0}, 900, "30\"", "AC-1003", 0},
    {2, 4, 0, 0, 0, {1, 1, 1, 1}, 120, "30\"", "AC-1002", 0},
};

// One row per market that has a buy. An area of 1 makes sample_buy scale the thousands by the
// station totals.
struct BuyHead {
    int market;
    uint32_t code, revision;
    const char *agency, *client, *brand, *extra, *campaign;
    int16_t area;
    int32_t budget;
    int16_t grp_goal;
};

const BuyHead heads[] = {
    {105, 1001, 1, "SMITH & JONES ADVERTISING", "ACME FOODS", "Crunchy Oats", "Q4", "FALL 1989", 0,
     150000, 300},
    {217, 1002, 2, "HARBOR MEDIA", "NORTHEAST BANK", "free checking", "AUTUMN", "CHECKING 89", 1,
     220000, 350},
    {1212, 1003, 1, "SMITH & JONES ADVERTISING", "ACME FOODS", "Crunchy Oats", "Q4", "FALL 1989",
     0, 60000, 200},
};

// Rounds to one decimal, halves away from zero: 4.25 becomes 42.5, then 43, then 4.3.
float round1(double v) { return static_cast<float>(std::round(v * 10) / 10); }

// The station name of the buying program: the five characters of the index
// record, then the count of letters in its +10 text when above one, else
// that text's first character.
std::string buy_station_name(const BookStation& s) {
    int letters = 0;
    for (int i = 0; i < 5; ++i) letters += std::isalpha(static_cast<unsigned char>(s.text[i])) ? 1 : 0;
    std::string name(s.name, 5);
    name += letters > 1 ? static_cast<char>('0' + letters) : s.text[0];
    return name;
}

// The pointer leads into b.stations and holds only while that book exists and its list is
// unchanged. An unlisted station gives null.
const BookStation* find_station(const BookFile& b, uint32_t code) {
    for (const BookStation& s : b.stations)
        if (s.code == code) return &s;
    return nullptr;
}

// Weighted sums of a station's demographic audiences over the quarter hours
// and days of a range: a weekday before 4:00p (code 41) counts in the
// Monday-to-Friday block, once for all the range's weekdays.
struct RangeSums {
    // aud is not yet an average: dividing it by weight gives one. Records of weight 1 and 3 with
    // audiences 400 and 800 give 2800 / 4 = 700.
    double aud[BUY_DEMOS] = {};
    double weight = 0;
};

RangeSums range_sums(const BookFile& b, uint32_t station, int days, int start, int end) {
    RangeSums r;
    const BookStation* st = find_station(b, station);
    // A station missing from the book leaves all sums at zero, and callers test the weight before
    // dividing.
    if (!st) return r;
    uint32_t first = book_first_qh_record(b);
    for (int q = start; q < end; ++q) {
        // Reset for each quarter hour. For Monday to Friday, code 40 is read once from the block,
        // while code 41 is read from five separate day slots.
        bool block_done = false;
        for (int d = 0; d < 7; ++d) {
            if (!(days & (1 << d))) continue;
            int slot = d;
            if (d <= 4 && q < 41) {
                if (block_done) continue;
                block_done = true;
                slot = BOOK_MF_SLOT;
            }
            // The whole slot is scanned without stopping at the first match, as a quarter hour may
            // have several records.
            for (uint32_t rec = st->slot[slot]; rec < st->slot[slot + 1]; ++rec) {
                const BookQh& x = b.records[rec - first];
                if (x.qh != q) continue;
                for (int k = 0; k < BUY_DEMOS; ++k)
                    for (int c : demos[k].cells) r.aud[k] += static_cast<double>(x.weight) * x.cell[c];
                // The weight is added once per record, outside the loop over demographics, since
                // they all share it.
                r.weight += x.weight;
            }
        }
    }
    return r;
}

// Gives the program of the first record at the start quarter hour on the first day of the range,
// using the same weekday block rule as range_sums. The station must be in the book. Without a
// matching record the result is 0, the number of the empty name.
uint16_t program_at(const BookFile& b, uint32_t station, int days, int start) {
    const BookStation* st = find_station(b, station);
    int d = 0;
    while (d < 6 && !(days & (1 << d))) ++d;
    int slot = d <= 4 && start < 41 ? BOOK_MF_SLOT : d;
    uint32_t first = book_first_qh_record(b);
    for (uint32_t rec = st->slot[slot]; rec < st->slot[slot + 1]; ++rec)
        if (b.records[rec - first].qh == start) return b.records[rec - first].program;
    return 0;
}

}  // namespace

// Builds the buy in dependency order: header and universes, then stations, dayparts that list
// those stations, lines rated from the book, and last the totals that sum the lines. The market
// must have a row in heads and at least one book.
BuyFile sample_buy(const SampleMarket& m) {
    const BuyHead* head = nullptr;
    for (const BuyHead& h : heads)
        if (h.market == m.code) head = &h;
    int latest = static_cast<int>(m.books.size()) - 1;
    // The area file supplies the ratings; the station totals file is used just for the factor on
    // thousands.
    BookFile book = sample_book(m, latest, false);
    BookFile totals = sample_book(m, latest, true);

    BuyFile buy;
    buy.buy_code = head->code;
    buy.revision = head->revision;
    BuyHeader& h = buy.hdr;
    h.agency = countstr(head->agency);
    h.client = countstr(head->client);
    h.brand = countstr(head->brand);
    h.market = static_cast<int16_t>(m.code);
    h.hh_universe = book.univ[book_cell_univ[0]];
    h.area = head->area;
    h.budget = head->budget;
    h.grp_goal = head->grp_goal;
    h.extra_text = countstr(head->extra);
    h.campaign = countstr(head->campaign);
    double universe[BUY_DEMOS] = {};
    // The sums stay in double for the ratings below, and the header gets them as float.
    for (int k = 0; k < BUY_DEMOS; ++k) {
        h.demo[k] = countstr(demos[k].name);
        for (int c : demos[k].cells) universe[k] += book.univ[book_cell_univ[c]];
        h.universe[k] = static_cast<float>(universe[k]);
    }
    bool hundreds = m.precision == 2;
    h.hundreds_mode = hundreds ? 1 : 0;
    h.weeks = 4;
    for (size_t b = 0; b < m.books.size(); ++b)
        h.book[b] = static_cast<int16_t>(book_index(m.books[b].month0, SAMPLE_YEAR));
    h.est_book = h.book[latest];

    for (const BookStation& s : book.stations) {
        // Leaving out the market total makes station index 0 the first real station.
        if (s.code == BOOK_MARKET_STATION) continue;
        buy.stations.push_back({static_cast<int16_t>(s.code), countstr(buy_station_name(s))});
    }

    for (const DaypartDef& def : dayparts) {
        BuyDaypart d;
        d.start = static_cast<int16_t>(def.start);
        d.end = static_cast<int16_t>(def.end);
        d.code = countstr(def.code);
        d.definition = countstr(def.name);
        d.days = static_cast<int16_t>(def.days);
        // A count of 0 takes all the stations. LATE NEWS takes the first three, or fewer if the
        // list is shorter.
        size_t n = def.stations ? static_cast<size_t>(def.stations) : buy.stations.size();
        for (size_t i = 0; i < n && i < buy.stations.size(); ++i) d.stations.push_back(buy.stations[i].code);
        d.cost_goal = 20000;
        d.grp_goal = 60;
        d.cpp_goal = 300;
        d.cpm_goal = 12;
        buy.dayparts.push_back(d);
    }

    const std::vector<std::string>& names = sample_program_names();
    int16_t rec = 1;
    for (const LineDef& def : lines) {
        const DaypartDef& dp = dayparts[def.daypart];
        BuyLine l;
        l.spot_rec = rec++;
        // Zero means that the daypart's value holds, so a line can narrow the days or times
        // without repeating the rest.
        l.days = static_cast<int16_t>(def.days ? def.days : dp.days);
        l.start = static_cast<int16_t>(def.start ? def.start : dp.start);
        l.end = static_cast<int16_t>(def.end ? def.end : dp.end);
        l.station = buy.stations[def.station].code;
        // The group of a line is the first daypart line with its code.
        int group = def.daypart;
        // PRIME SUNDAY is row 5 but shares the code PR with row 3, so its lines are put in group 3
        // and totalled with PRIME.
        for (int i = 0; i < def.daypart; ++i)
            if (strcmp(dayparts[i].code, dp.code) == 0) {
                group = i;
                break;
            }
        l.group = static_cast<int16_t>(group);
        uint16_t pgm = program_at(book, static_cast<uint32_t>(l.station), l.days, l.start);
        // A program number past the list, as the missing name has, gives an empty program text.
        l.program = countstr(pgm < names.size() ? names[pgm] : "");

        RangeSums aud = range_sums(book, static_cast<uint32_t>(l.station), l.days, l.start, l.end);
        RangeSums hut = range_sums(book, BOOK_MARKET_STATION, l.days, l.start, l.end);
        RangeSums tot = range_sums(totals, static_cast<uint32_t>(l.station), l.days, l.start, l.end);
        for (int k = 0; k < BUY_DEMOS; ++k) {
            // The average audience as a percentage of the universe: 5000 out of 100000 is a rating
            // of 5. Without any weight the rating is 0.
            double rating = aud.weight > 0 ? aud.aud[k] / aud.weight * 100 / universe[k] : 0;
            // The market total over the same days and times is the base of the share: a rating of
            // 5 against 50 gives a share of 10.
            double hut_rating = hut.weight > 0 ? hut.aud[k] / hut.weight * 100 / universe[k] : 0;
            double factor = 1;
            // Replaces the area audience by the station total one, for buys with area 1. A station
            // absent from the totals file has no weight there and keeps a factor of 1.
            if (h.area == 1 && aud.aud[k] > 0 && tot.weight > 0) factor = tot.aud[k] / aud.aud[k];
            l.proj_rating[k] = round1(rating);
            l.proj_share[k] = hut_rating > 0 ? round1(rating * 100 / hut_rating) : 0;
            // The projected figures stay as the book gives them, and the estimated ones carry the
            // override. Costs and totals below use the estimates.
            l.est_rating[k] = l.proj_rating[k] + (k == 0 ? def.rating_override : 0);
            l.est_share[k] = hut_rating > 0 ? round1(l.est_rating[k] * 100 / hut_rating) : 0;
            // Thousands are persons, rounded to the hundred or the thousand.
            double unit = hundreds ? 100 : 1000;
            // Starts from the rounded rating: 4.3 of 200000 is 8600 persons, kept as 8600 when
            // rounding to hundreds and stored as 9000 when rounding to thousands.
            l.proj_thousands[k] =
                static_cast<float>(std::round(l.proj_rating[k] * universe[k] / 100 * factor / unit) * unit);
            l.est_thousands[k] =
                static_cast<float>(std::round(l.est_rating[k] * universe[k] / 100 * factor / unit) * unit);
        }
        l.spots = 0;
        for (int w = 0; w < 4; ++w) {
            l.week[w] = static_cast<int16_t>(def.week[w]);
            l.spots = static_cast<int16_t>(l.spots + def.week[w]);
        }
        l.spot_cost = def.cost;
        // Weeks of 2, 2, 1 and 1 make 6 spots, so a spot cost of 150 gives a line cost of 900.
        l.line_cost = def.cost * l.spots;
        for (int k = 0; k < BUY_DEMOS; ++k) {
            // Cost per rating point and per thousand persons of a single spot. A rating or
            // audience of zero gives 0 in place of a division by zero.
            l.cpp[k] = l.est_rating[k] > 0 ? def.cost / l.est_rating[k] : 0;
            l.cpm[k] = l.est_thousands[k] > 0 ? def.cost / (l.est_thousands[k] / 1000) : 0;
        }
        l.length = countstr(def.length);
        // A line without film gets countstr_none() and not a counted empty string.
        l.film = def.film[0] ? countstr(def.film) : countstr_none();
        buy.lines.push_back(l);
    }

    // Totals: groups in the order the lines first name them, stations in
    // station-list order.
    for (const BuyLine& l : buy.lines) {
        // A group is made when its first line is met, and later lines of that group are skipped
        // here because the loops below have already gathered them.
        bool known = false;
        for (const BuyGroup& g : buy.groups) known = known || g.head == l.group;
        if (known) continue;
        BuyGroup g;
        g.head = l.group;
        g.code = countstr(dayparts[l.group].code);
        for (const BuyStation& s : buy.stations) {
            BuyTotal t;
            t.station = s.code;
            // Summed in double and turned into float once at the end, so rounding does not build
            // up from line to line.
            double thousands[BUY_DEMOS] = {}, grp[BUY_DEMOS] = {}, cost = 0;
            for (const BuyLine& x : buy.lines) {
                if (x.group != g.head || x.station != s.code) continue;
                t.spots = static_cast<int16_t>(t.spots + x.spots);
                for (int w = 0; w < BUY_WEEKS; ++w) t.week[w] = static_cast<int16_t>(t.week[w] + x.week[w]);
                cost += static_cast<double>(x.spot_cost) * x.spots;
                for (int k = 0; k < BUY_DEMOS; ++k) {
                    // Each line counts once per spot: a rating of 5 with 6 spots adds 30 to grp.
                    thousands[k] += static_cast<double>(x.est_thousands[k]) * x.spots;
                    grp[k] += static_cast<double>(x.est_rating[k]) * x.spots;
                }
            }
            // Stations without spots in the group get no entry, which also keeps the division by
            // t.spots below from meeting zero.
            if (t.spots == 0) continue;
            t.cost = static_cast<float>(cost);
            for (int k = 0; k < BUY_DEMOS; ++k) {
                // Line figures are persons, totals are thousands: 9000 persons over 6 spots are
                // 54000, stored as 54.
                double th = thousands[k] / 1000;
                t.thousands[k] = static_cast<float>(th);
                t.grp[k] = static_cast<float>(grp[k]);
                t.avg_grp[k] = static_cast<float>(grp[k] / t.spots);
                // A cost of 900 over 30 points gives 30 per point.
                t.cpp[k] = grp[k] > 0 ? static_cast<float>(cost / grp[k]) : 0;
                t.cpm[k] = th > 0 ? static_cast<float>(cost / th) : 0;
            }
            g.totals.push_back(t);
        }
        buy.groups.push_back(g);
    }
    return buy;
}

bool write_buy_files(const std::string& root) {
    for (const SampleMarket& m : sample_markets()) {
        // An empty name marks a market without a buy. It must be skipped before sample_buy, which
        // relies on a row in heads.
        if (!m.buy_name[0]) continue;
        if (!host_write(root + "/c/kvrspot/" + m.buy_name + ".buy", buy_encode(sample_buy(m))))
            return false;
    }
    return true;
}
