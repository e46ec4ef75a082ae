/*
 * Turns a BuyFile into the bytes of the buy file or the post-buy export, and back. The stream
 * carries no field tags, so each wr_ function has an rd_ twin that must take the same fields in
 * the same order and width; a change to one side alone shifts the values that follow. The buy pair
 * runs five sections in turn, header to lines; the export pair reuses the first four and passes
 * false to leave out optional fields. The readers lean on the reader's short_read flag, which ends
 * their loops and becomes the result code at the end.
 */
#include "formats/buyfile.h"

namespace {

// Writes BUY_DEMOS values with no count in front, 12 bytes for three demos, so an unused demo
// still takes up its place.
void wr_f3(ByteWriter* w, const float v[BUY_DEMOS]) {
    for (int i = 0; i < BUY_DEMOS; ++i) wr_f32(w, v[i]);
}

void rd_f3(ByteReader* r, float v[BUY_DEMOS]) {
    for (int i = 0; i < BUY_DEMOS; ++i) v[i] = rd_f32(r);
}

// Writes all 14 week slots, 28 bytes, whatever hdr.weeks says, so the next field lies at a fixed
// distance.
void wr_weeks(ByteWriter* w, const int16_t v[BUY_WEEKS]) {
    for (int i = 0; i < BUY_WEEKS; ++i) wr_i16(w, v[i]);
}

void rd_weeks(ByteReader* r, int16_t v[BUY_WEEKS]) {
    for (int i = 0; i < BUY_WEEKS; ++i) v[i] = rd_i16(r);
}

// Items 4 to 19 of the buy file; the export leaves out `hh_universe`.
void wr_header(ByteWriter* w, const BuyHeader& h, bool with_universe) {
    wr_countstr(w, h.agency);
    wr_countstr(w, h.client);
    wr_countstr(w, h.brand);
    wr_i16(w, h.market);
    // The flag must be the same in writer and reader: a reader that did not expect these 4 bytes
    // would take their low half as the area.
    if (with_universe) wr_u32(w, h.hh_universe);
    wr_i16(w, h.area);
    wr_i32(w, h.budget);
    wr_i16(w, h.grp_goal);
    wr_countstr(w, h.extra_text);
    wr_countstr(w, h.campaign);
    for (const CountStr& d : h.demo) wr_countstr(w, d);
    wr_i16(w, h.hundreds_mode);
    wr_i16(w, h.weeks);
    for (int16_t b : h.book) wr_i16(w, b);
}

void rd_header(ByteReader* r, BuyHeader* h, bool with_universe) {
    h->agency = rd_countstr(r);
    h->client = rd_countstr(r);
    h->brand = rd_countstr(r);
    h->market = rd_i16(r);
    if (with_universe) h->hh_universe = rd_u32(r);
    h->area = rd_i16(r);
    h->budget = rd_i32(r);
    h->grp_goal = rd_i16(r);
    h->extra_text = rd_countstr(r);
    h->campaign = rd_countstr(r);
    for (CountStr& d : h->demo) d = rd_countstr(r);
    h->hundreds_mode = rd_i16(r);
    h->weeks = rd_i16(r);
    for (int16_t& b : h->book) b = rd_i16(r);
}

// Items 20 to 23: the estimate book, the universes and the station list.
void wr_stations(ByteWriter* w, const BuyFile& buy) {
    // est_book and universe belong to BuyHeader but are written here, because pb_encode puts a
    // zero between the book slots and est_book.
    wr_i16(w, buy.hdr.est_book);
    wr_f3(w, buy.hdr.universe);
    // The count is an int16, so the list must not exceed 32767 entries; the same holds for the
    // other counted lists.
    wr_i16(w, static_cast<int16_t>(buy.stations.size()));
    for (const BuyStation& s : buy.stations) {
        wr_i16(w, s.code);
        wr_countstr(w, s.name);
    }
}

void rd_stations(ByteReader* r, BuyFile* buy) {
    buy->hdr.est_book = rd_i16(r);
    rd_f3(r, buy->hdr.universe);
    int n = rd_i16(r);
    // A negative count gives an empty list. The short_read test keeps a large count in a cut file
    // from adding thousands of zeroed entries; the entry being read when the data ran out is still
    // added.
    for (int i = 0; i < n && !r->short_read; ++i) {
        BuyStation s;
        s.code = rd_i16(r);
        s.name = rd_countstr(r);
        buy->stations.push_back(s);
    }
}

void wr_dayparts(ByteWriter* w, const BuyFile& buy, bool with_goals) {
    wr_i16(w, static_cast<int16_t>(buy.dayparts.size()));
    for (const BuyDaypart& d : buy.dayparts) {
        wr_i16(w, d.start);
        wr_i16(w, d.end);
        wr_countstr(w, d.code);
        wr_countstr(w, d.definition);
        wr_i16(w, d.days);
        for (int16_t s : d.stations) wr_i16(w, s);
        // The station list has no count. This zero ends it, so 0 cannot stand as a station code
        // inside the list.
        wr_i16(w, 0);
        wr_i16(w, d.day_breakout);
        wr_i16(w, d.time_breakout);
        if (with_goals) {
            wr_f32(w, d.cost_goal);
            wr_f32(w, d.grp_goal);
            wr_f32(w, d.cpp_goal);
            wr_f32(w, d.cpm_goal);
        }
    }
}

void rd_dayparts(ByteReader* r, BuyFile* buy, bool with_goals) {
    int n = rd_i16(r);
    for (int i = 0; i < n && !r->short_read; ++i) {
        BuyDaypart d;
        d.start = rd_i16(r);
        d.end = rd_i16(r);
        d.code = rd_countstr(r);
        d.definition = rd_countstr(r);
        d.days = rd_i16(r);
        for (;;) {
            int16_t s = rd_i16(r);
            // Testing short_read too drops a code cut in half: if only the first byte of 5011
            // (0x1393) is left, rd_i16 gives 0x93 = 147, which would otherwise be added as a
            // station.
            if (s == 0 || r->short_read) break;
            d.stations.push_back(s);
        }
        d.day_breakout = rd_i16(r);
        d.time_breakout = rd_i16(r);
        // Without goals in the stream the four fields keep their default 0.
        if (with_goals) {
            d.cost_goal = rd_f32(r);
            d.grp_goal = rd_f32(r);
            d.cpp_goal = rd_f32(r);
            d.cpm_goal = rd_f32(r);
        }
        buy->dayparts.push_back(d);
    }
}

void wr_totals(ByteWriter* w, const BuyFile& buy) {
    wr_i16(w, static_cast<int16_t>(buy.groups.size()));
    for (const BuyGroup& g : buy.groups) {
        wr_i16(w, g.head);
        wr_countstr(w, g.code);
        wr_i16(w, static_cast<int16_t>(g.totals.size()));
        for (const BuyTotal& t : g.totals) {
            // Each record takes 96 bytes: station 2, four triples 48, spots 2, weeks 28, cost 4
            // and grp 12.
            wr_i16(w, t.station);
            wr_f3(w, t.thousands);
            wr_f3(w, t.avg_grp);
            wr_f3(w, t.cpp);
            wr_f3(w, t.cpm);
            wr_i16(w, t.spots);
            wr_weeks(w, t.week);
            wr_f32(w, t.cost);
            wr_f3(w, t.grp);
        }
    }
}

void rd_totals(ByteReader* r, BuyFile* buy) {
    int n = rd_i16(r);
    for (int i = 0; i < n && !r->short_read; ++i) {
        BuyGroup g;
        g.head = rd_i16(r);
        g.code = rd_countstr(r);
        int m = rd_i16(r);
        // The inner loop needs its own short_read test, since the outer one is not reached until
        // the group is finished.
        for (int j = 0; j < m && !r->short_read; ++j) {
            BuyTotal t;
            t.station = rd_i16(r);
            rd_f3(r, t.thousands);
            rd_f3(r, t.avg_grp);
            rd_f3(r, t.cpp);
            rd_f3(r, t.cpm);
            t.spots = rd_i16(r);
            rd_weeks(r, t.week);
            t.cost = rd_f32(r);
            rd_f3(r, t.grp);
            g.totals.push_back(t);
        }
        buy->groups.push_back(g);
    }
}

void wr_lines(ByteWriter* w, const BuyFile& buy) {
    wr_i16(w, static_cast<int16_t>(buy.lines.size()));
    for (const BuyLine& l : buy.lines) {
        // Apart from its three counted strings a line takes 148 bytes: seven int16 14, six triples
        // 72, two costs 8, cpp and cpm 24, spots 2 and weeks 28.
        wr_i16(w, l.spot_rec);
        wr_i16(w, l.days);
        wr_i16(w, l.start);
        wr_i16(w, l.end);
        wr_i16(w, l.second_range);
        wr_i16(w, l.station);
        wr_i16(w, l.group);
        wr_countstr(w, l.program);
        wr_f3(w, l.proj_rating);
        wr_f3(w, l.proj_share);
        wr_f3(w, l.proj_thousands);
        wr_f3(w, l.est_rating);
        wr_f3(w, l.est_share);
        wr_f3(w, l.est_thousands);
        wr_f32(w, l.spot_cost);
        wr_f32(w, l.line_cost);
        wr_f3(w, l.cpp);
        wr_f3(w, l.cpm);
        wr_i16(w, l.spots);
        wr_weeks(w, l.week);
        wr_countstr(w, l.length);
        wr_countstr(w, l.film);
    }
}

void rd_lines(ByteReader* r, BuyFile* buy) {
    int n = rd_i16(r);
    for (int i = 0; i < n && !r->short_read; ++i) {
        BuyLine l;
        l.spot_rec = rd_i16(r);
        l.days = rd_i16(r);
        l.start = rd_i16(r);
        l.end = rd_i16(r);
        l.second_range = rd_i16(r);
        l.station = rd_i16(r);
        l.group = rd_i16(r);
        l.program = rd_countstr(r);
        rd_f3(r, l.proj_rating);
        rd_f3(r, l.proj_share);
        rd_f3(r, l.proj_thousands);
        rd_f3(r, l.est_rating);
        rd_f3(r, l.est_share);
        rd_f3(r, l.est_thousands);
        l.spot_cost = rd_f32(r);
        l.line_cost = rd_f32(r);
        rd_f3(r, l.cpp);
        rd_f3(r, l.cpm);
        l.spots = rd_i16(r);
        rd_weeks(r, l.week);
        l.length = rd_countstr(r);
        l.film = rd_countstr(r);
        // In a cut file the rest of this line is zeros, and group 0 then looks like a real head
        // line, so callers must go by the result code.
        buy->lines.push_back(l);
    }
}

}  // namespace

std::vector<uint8_t> buy_encode(const BuyFile& buy) {
    ByteWriter w;
    wr_i16(&w, BUY_FILE_KIND);
    wr_u32(&w, buy.buy_code);
    wr_u32(&w, buy.revision);
    wr_header(&w, buy.hdr, true);
    wr_stations(&w, buy);
    wr_dayparts(&w, buy, true);
    wr_totals(&w, buy);
    wr_lines(&w, buy);
    return w.out;
}

int buy_decode(const std::vector<uint8_t>& bytes, BuyFile* buy) {
    *buy = BuyFile{};
    ByteReader r = byte_reader(bytes);
    // A file of one byte fails the comparison as well, so short_read tells a cut file from one of
    // another kind. In both cases *buy stays empty.
    if (rd_i16(&r) != BUY_FILE_KIND) return r.short_read ? BUY_ESHORT : BUY_EKIND;
    buy->buy_code = rd_u32(&r);
    buy->revision = rd_u32(&r);
    rd_header(&r, &buy->hdr, true);
    rd_stations(&r, buy);
    rd_dayparts(&r, buy, true);
    rd_totals(&r, buy);
    rd_lines(&r, buy);
    // One test is enough because no read clears short_read. On BUY_ESHORT *buy holds what was read
    // before the end.
    return r.short_read ? BUY_ESHORT : BUY_OK;
}

std::vector<uint8_t> pb_encode(const BuyFile& buy) {
    ByteWriter w;
    wr_i16(&w, PB_FILE_KIND);
    wr_header(&w, buy.hdr, false);
    // Holds the place between the book slots and est_book that pb_decode steps over.
    wr_i16(&w, 0);
    wr_stations(&w, buy);
    wr_dayparts(&w, buy, false);
    wr_totals(&w, buy);
    return w.out;
}

int pb_decode(const std::vector<uint8_t>& bytes, BuyFile* buy) {
    *buy = BuyFile{};
    ByteReader r = byte_reader(bytes);
    if (rd_i16(&r) != PB_FILE_KIND) return r.short_read ? BUY_ESHORT : BUY_EKIND;
    rd_header(&r, &buy->hdr, false);
    // Steps over that zero without checking its value; leaving this out would make est_book read
    // it.
    rd_i16(&r);
    rd_stations(&r, buy);
    rd_dayparts(&r, buy, false);
    rd_totals(&r, buy);
    // The fields the export does not carry keep the defaults set by the reset above.
    return r.short_read ? BUY_ESHORT : BUY_OK;
}
