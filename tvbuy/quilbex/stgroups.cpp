/*
 * Expands the session's daypart lines into groups, each a set of days with a time range, and makes
 * a spot record for each station chosen on the line. make_stg drives a build: line_groups splits a
 * line, spot_of fills a record, and the record's number goes on both the group and the station.
 * Unchanged lines carry their old groups and records over, so their spot numbers stay valid across
 * a rebuild. estimates_write and estimates_read turn the result into bytes and back and must agree
 * field for field.
 */
#include "tvbuy/quilbex/stgroups.h"

#include <bit>
#include <cstring>

#include "formats/countstr.h"
#include "formats/le.h"
#include "tvbuy/kit/kitmsg.h"
#include "tvbuy/quilbex/arrayhead.h"
#include "tvbuy/quilbex/bookname.h"
#include "tvbuy/quilbex/display.h"
#include "tvbuy/quilbex/session.h"
#include "tvbuy/quilbex/spotrec.h"
#include "tvbuy/quilbex/spotstore.h"

namespace {

// The group limit holds for a build and again for a section being read.
constexpr int MSG_BUILDING = 406, MAX_GROUPS_OF_SET = 320;

void wr_text(ByteWriter* w, const std::string& s) { wr_countstr(w, s.empty() ? countstr_none() : countstr(s)); }

// Books count months from 1: book 110 gives (110 - 1) % 12 = 1, "Feb", and year 80 + 109 / 12 =
// 89. Zero or less means no book and gives empty text.
std::string month_of(int book) { return book > 0 ? std::string(month_names[(book - 1) % 12]).substr(0, 3) : ""; }
std::string year_of(int book) { return book > 0 ? std::to_string(80 + (book - 1) / 12) : ""; }

void labels(const Header& h, Estimates* e) {
    for (int d = 0; d < 3; d++)
        e->demo_labels[size_t(d)] = demo_label(d, h.demos[size_t(d)]);
    for (int i = 0; i < 7; i++) {
        // A book's label is its slot number, not the book, so an unused slot stays blank without
        // renumbering the later ones.
        int b = h.books[size_t(i)];
        e->book_labels[size_t(i)] = b ? std::to_string(i + 1) : "";
        e->month_labels[size_t(i)] = month_of(b);
        e->year_labels[size_t(i)] = year_of(b);
    }
    // The loop above fills slots 0 to 6; this fills the month and year slots 7 and 8.
    estimates_relabel(e, h.est_book);
}

std::string group_label(const StGroup& g) {
    std::string s = show_time(g.start) + " -" + " " + show_time(g.end);
    // A start of 0 means the range is absent, so its part is left out of the label.
    if (g.adj_start) s += " / " + show_time(g.adj_start) + " -" + " " + show_time(g.adj_end);
    if (g.start2) s += " + " + show_time(g.start2) + " -" + " " + show_time(g.end2);
    return s;
}

// A group's spot record for a station: every real -1, no program.
SpotRecord spot_of(const StGroup& g, int station, int head, const Daypart& d) {
    SpotRecord r = spot_blank();
    r.set16(SPOT_STATION, int16_t(station));
    // This is the index of the line that heads the daypart, not the position of g among the
    // estimates' groups.
    r.set16(SPOT_GROUP, int16_t(head));
    r.set16(SPOT_DAYS, g.days);
    r.set16(SPOT_START, g.start);
    r.set16(SPOT_END, g.end);
    // Twelve reals are four measures for three demographics, so the four fields must lie one after
    // another from SPOT_SHARE. The 84 below are the same twelve for seven books.
    spot_fill(&r, SPOT_SHARE, 12, -1);   // share, rating, audience, thousands estimates
    spot_fill(&r, SPOT_SHARE_BK, 84, -1);    // the blocks by book
    spot_fill(&r, SPOT_SHARE_PROJ, 12, -1);  // the projections
    spot_fill(&r, SPOT_COST, 1, -1);
    spot_fill(&r, SPOT_CPP, 6, -1);          // cost per point and per thousand
    r.set16(SPOT_PROGRAM, -1);
    r.set16(482, -1);
    // Just the two digits and the quote mark are copied; the byte that ends the text is left as
    // spot_blank set it.
    std::memcpy(&r.b[SPOT_LENGTH], "30\"", 3);
    r.b[SPOT_PGM_FLAGS] = 0x08;   // made here
    r.b[SPOT_SECOND] = d.marker == '+' ? '+' : ' ';
    return r;
}

// The groups of a line: over its days (one per set day when broken out) and
// its range (one per half hour when broken out).
std::vector<StGroup> line_groups(const Daypart& d) {
    std::vector<int> days;
    if (d.by_day) {
        // Bit 0 is Monday. Each set bit becomes a mask of its own, so 0x1F gives 1, 2, 4, 8 and
        // 16, and a line with no days gives no groups.
        for (int k = 0; k < 7; k++)
            if (d.days >> k & 1) days.push_back(1 << k);
    } else {
        days.push_back(d.days);
    }
    std::vector<StGroup> out;
    int shift = d.adj_start ? d.adj_start - d.start : 0;
    for (int day : days) {
        // Times count quarter hours, so a half hour is 2. Rounding up gives an odd remainder its
        // own short group: 1 to 6 makes 3 groups, 1-3, 3-5 and 5-6, the last one cut by the min
        // below.
        int n = d.by_half_hour ? (d.end - d.start + 1) / 2 : 1;
        for (int h = 0; h < n; h++) {
            StGroup g;
            g.start = int16_t(d.by_half_hour ? d.start + 2 * h : d.start);
            g.end = int16_t(d.by_half_hour ? std::min(d.start + 2 * h + 2, int(d.end)) : d.end);
            g.days = int16_t(day);
            g.hut.fill(-1);
            g.hut_proj.fill(-1);
            g.hut_est.fill(-1);
            // The second range is not split; each group of the line carries it whole.
            g.start2 = d.start2;
            g.end2 = d.end2;
            g.days2 = d.days2;
            g.adj_books = d.adj_books;
            if (d.adj_start) {
                // The shift is added to the group's own times, so split groups move too: with a
                // line start of 1 and adj_start of 5, the group 3-5 gets 7-9.
                g.adj_start = int16_t(g.start + shift);
                g.adj_end = int16_t(g.end + shift);
                if (d.start2) {
                    g.adj_start2 = int16_t(d.start2 + shift);
                    g.adj_end2 = int16_t(d.end2 + shift);
                }
            }
            // The label is built from the times set above, so it has to come after them.
            g.label = group_label(g);
            out.push_back(g);
        }
    }
    return out;
}

}  // namespace

std::string demo_label(int d, const std::string& name) {
    return name.empty() ? "" : "Demo " + std::to_string(d + 1) + ": " + name;
}

// Slots 7 and 8 both take the same book, and a book of 0 blanks them. labels calls this on a fresh
// build; it also works alone when just the estimate book changes.
void estimates_relabel(Estimates* e, int est_book) {
    for (int i = 7; i < 9; i++) {
        e->month_labels[size_t(i)] = month_of(est_book);
        e->year_labels[size_t(i)] = year_of(est_book);
    }
    e->est_book = int16_t(est_book);
}

bool make_stg(Session* s) {
    std::vector<Daypart>& set = *s->dayparts;
    // Tested before the message goes up or anything is written, so a refusal has nothing to undo.
    if (daypart_set_groups(set) > MAX_GROUPS_OF_SET) return false;
    wk_message(MSG_BUILDING);
    bool fresh = !s->estimates;
    // The old groups are needed as a separate copy, because kept lines read them while e.groups is
    // refilled from empty.
    Estimates old = fresh ? Estimates{} : *s->estimates;
    Estimates e = old;
    e.groups.clear();
    // Just a fresh build reads the header, which must be present then. A rebuild keeps the labels
    // and universes it already has.
    if (fresh) {
        e.universes.fill(-1);
        labels(*s->head, &e);
    }
    if (s->stations)
        for (StationEntry& st : *s->stations) st.spots.clear();
    for (size_t i = 0; i < set.size(); i++) {
        Daypart& d = set[i];
        int head = int(daypart_head_of(set, i));
        int16_t first = int16_t(e.groups.size());
        // A line is kept when it is unflagged and its range is not empty and ends within the old
        // groups. A line that was never built has no range and is built even without the flag.
        bool keep = !fresh && !d.changed && d.end_group > d.first_group && size_t(d.end_group) <= old.groups.size();
        if (keep) {
            for (int k = d.first_group; k < d.end_group; k++) {
                StGroup g = old.groups[size_t(k)];
                for (uint16_t n : g.spots) {
                    SpotRecord r;
                    if (!spot_read(s, n, &r)) continue;
                    int st = r.i16(SPOT_STATION);
                    if (s->stations && st >= 0 && size_t(st) < s->stations->size()) (*s->stations)[size_t(st)].spots.push_back(n);
                    // The head's index moves when lines are added or removed before it. Records
                    // are rewritten just when it differs, which saves writes to the working file.
                    if (r.i16(SPOT_GROUP) != head) {
                        r.set16(SPOT_GROUP, int16_t(head));
                        spot_write(s, n, r);
                    }
                }
                e.groups.push_back(g);
            }
        } else {
            // Holds the number before the line's first record, while end_spot is the last one
            // itself: a line with the single record 13 has 12 and 13.
            d.first_spot = int16_t(s->block.spot_next - 1);
            for (StGroup& g : line_groups(d)) {
                size_t count = s->stations ? s->stations->size() : 0;
                for (size_t st = 0; st < count && st < 32; st++) {
                    // Bit st of the mask chooses station st, so 0x5 means stations 0 and 2.
                    if (!(d.stations >> st & 1)) continue;
                    // A line made again takes new numbers and does not reuse its old ones.
                    int n = s->block.spot_next++;
                    SpotRecord r = spot_of(g, int(st), head, d);
                    r.set16(SPOT_NUMBER, int16_t(n));
                    spot_write(s, n, r);
                    g.spots.push_back(uint16_t(n));
                    (*s->stations)[st].spots.push_back(uint16_t(n));
                }
                e.groups.push_back(g);
            }
            d.end_spot = int16_t(s->block.spot_next - 1);
            d.changed = 0;
        }
        // Stored after the branches, because the kept branch still needs the old range to find its
        // groups.
        d.first_group = first;
        d.end_group = int16_t(e.groups.size());
    }
    s->block.spot_built = s->block.spot_next;
    daypart_rebuild_combinations(&set);
    s->estimates = std::move(e);
    wk_message_off();
    return true;
}

void estimates_write(ByteWriter* w, const Estimates& e) {
    wr_head(w, array_head(e.groups.size(), GROUP_LEN));
    wr_i16(w, e.hut_mask);
    wr_i16(w, e.share_mask);
    // These 28 words tell whether each text is present. The texts themselves follow further down.
    for (int i = 0; i < 3; i++) wr_u32(w, e.demo_labels[size_t(i)].empty() ? 0 : 1);
    for (int i = 0; i < 7; i++) wr_u32(w, e.book_labels[size_t(i)].empty() ? 0 : 1);
    for (int i = 0; i < 9; i++) wr_u32(w, e.month_labels[size_t(i)].empty() ? 0 : 1);
    for (int i = 0; i < 9; i++) wr_u32(w, e.year_labels[size_t(i)].empty() ? 0 : 1);
    for (float u : e.universes) wr_f32(w, u);
    wr_i16(w, e.est_book);
    // Texts go slot by slot as book, month, year. Slots 7 and 8 have no book label, and the reader
    // follows the same order.
    for (int i = 0; i < 9; i++) {
        if (i < 7) wr_text(w, e.book_labels[size_t(i)]);
        wr_text(w, e.month_labels[size_t(i)]);
        wr_text(w, e.year_labels[size_t(i)]);
    }
    for (const std::string& d : e.demo_labels) wr_text(w, d);
    for (const StGroup& g : e.groups) {
        // From here to days2 a group takes exactly GROUP_LEN, 178 bytes, padding included; its
        // label and spot numbers follow outside that length. A field added here changes the
        // constant and the reader too.
        wr_i16(w, g.start);
        wr_i16(w, g.end);
        wr_i16(w, g.index);
        wr_i16(w, g.days);
        for (float v : g.hut) wr_f32(w, v);
        for (float v : g.hut_proj) wr_f32(w, v);
        for (float v : g.hut_est) wr_f32(w, v);
        for (int16_t v : g.weights) wr_i16(w, v);
        wr_u16(w, 0);
        wr_i16(w, g.needs_ratings);
        wr_i16(w, g.start2);
        wr_i16(w, g.end2);
        wr_i16(w, g.adj_books);
        wr_u16(w, uint16_t(g.spots.size()));
        wr_u16(w, 0);
        // The size of one spot number, which the reader checks.
        wr_u16(w, 2);
        wr_u32(w, g.spots.empty() ? 0 : 1);
        for (int i = 0; i < 10; i++) wr_u8(w, 0);   // the records of the current group: not saved
        wr_i16(w, g.reproject);
        wr_u8(w, g.hut_edited);
        wr_u8(w, 0);
        wr_u32(w, g.label.empty() ? 0 : 1);
        wr_i16(w, g.adj_start);
        wr_i16(w, g.adj_end);
        wr_i16(w, g.adj_start2);
        wr_i16(w, g.adj_end2);
        wr_i16(w, g.days2);
        wr_text(w, g.label);
        for (uint16_t n : g.spots) wr_u16(w, n);
    }
}

bool estimates_read(ByteReader* r, Estimates* out) {
    // Filled apart from *out, so a failed read leaves the caller's record as it was.
    Estimates e;
    const ArrayHead h = rd_head(r);
    uint16_t count = h.count, size = h.size;
    // The element size matters just when there are groups; an empty array passes with whatever
    // size it has.
    if (r->short_read || count > MAX_GROUPS_OF_SET || (count && size != GROUP_LEN)) return false;
    e.hut_mask = rd_i16(r);
    e.share_mask = rd_i16(r);
    rd_skip(r, 4 * (3 + 7 + 9 + 9));
    for (float& u : e.universes) u = rd_f32(r);
    e.est_book = rd_i16(r);
    for (int i = 0; i < 9; i++) {
        if (i < 7) e.book_labels[size_t(i)] = rd_countstr(r).text;
        e.month_labels[size_t(i)] = rd_countstr(r).text;
        e.year_labels[size_t(i)] = rd_countstr(r).text;
    }
    for (std::string& d : e.demo_labels) d = rd_countstr(r).text;
    for (uint16_t k = 0; k < count; k++) {
        StGroup g;
        g.start = rd_i16(r);
        g.end = rd_i16(r);
        g.index = rd_i16(r);
        g.days = rd_i16(r);
        for (float& v : g.hut) v = rd_f32(r);
        for (float& v : g.hut_proj) v = rd_f32(r);
        for (float& v : g.hut_est) v = rd_f32(r);
        for (int16_t& v : g.weights) v = rd_i16(r);
        rd_skip(r, 2);
        g.needs_ratings = rd_i16(r);
        g.start2 = rd_i16(r);
        g.end2 = rd_i16(r);
        g.adj_books = rd_i16(r);
        uint16_t spots = rd_u16(r);
        rd_skip(r, 2);
        uint16_t esize = rd_u16(r);
        rd_skip(r, 4 + 10);
        if (spots > 30 || (spots && esize != 2)) return false;
        g.reproject = rd_i16(r);
        g.hut_edited = rd_u8(r);
        rd_skip(r, 1 + 4);
        g.adj_start = rd_i16(r);
        g.adj_end = rd_i16(r);
        g.adj_start2 = rd_i16(r);
        g.adj_end2 = rd_i16(r);
        g.days2 = rd_i16(r);
        g.label = rd_countstr(r).text;
        for (uint16_t i = 0; i < spots; i++) g.spots.push_back(rd_u16(r));
        // Tested for each group, so a section that is cut short stops at the first incomplete
        // group.
        if (r->short_read) return false;
        e.groups.push_back(std::move(g));
    }
    if (r->short_read) return false;
    *out = std::move(e);
    return true;
}
