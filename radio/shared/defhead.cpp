/*
 * One walk over the header members, head_items, serves both directions: given a writer it puts the
 * items out as text, given a reader it fills the members from it. Encoding runs it over a copy of
 * the block. Decoding runs it over a scratch block, which replaces the caller's after the items,
 * the end of the text and the string lengths have all passed.
 */
#include "radio/shared/defhead.h"

#include "radio/shared/itemcursor.h"

namespace {

// The order of the calls is the file's layout, so moving or adding an item makes existing files
// unreadable.
template <class C> void head_items(C& c, BuyCommon& b)
{
    c.s(b.service), c.end();
    c.s(b.market_name), c.end();
    c.count(b.market_number, 0, 999, "market_number"), c.end();
    c.s(b.book), c.end();
    c.s(b.file_base), c.end();
    // Element 1 is the day, 2 the month and 3 the year; element 0 is not kept.
    for (auto* date : {&b.flight_start, &b.flight_end}) {
        c.count((*date)[1], 0, 31, "day"), c.count((*date)[2], 0, 12, "month"), c.count((*date)[3], 0, 99, "year");
        c.end();
    }
    c.s(b.flight_text), c.end();
    c.count(b.schedule_unit, 0, 1, "schedule_unit"), c.count(b.n_weeks, 0, 53, "n_weeks"),
        c.count(b.n_days, 0, 366, "n_days"), c.end();
    for (int16_t& s : b.statistics)
        c.count(s, 0, 1, "statistics");
    c.end();
    c.count(b.primary_area, 1, 3, "primary_area"), c.end();
    for (int d = 1; d <= 3; ++d)
        c.s(b.demo_names[static_cast<size_t>(d)]);
    c.end();
    for (int cell = 0; cell < 16; ++cell) {
        // Cell (0, 0) holds the number of demographics, hence 3; the others are flags.
        for (int d = 0; d <= 3; ++d)
            c.count(b.demo_cells(d, cell), 0, d == 0 && cell == 0 ? 3 : 1, "demo_cells");
        c.end();
    }
    c.s(b.agency), c.end();
    c.s(b.client), c.end();
    c.s(b.brand), c.end();
    c.d(b.budget), c.end();
    c.s(b.campaign), c.end();
    c.r(b.freq_goal), c.end();
    c.r(b.reach_goal), c.end();
    c.r(b.grp_goal), c.end();
    c.r(b.cpp_goal), c.end();
    c.count(b.county_count, 0, BUY_MAXCOUNTIES, "county_count"), c.end();
}

bool lengths_ok(const BuyCommon& b)
{
    for (const std::string* s : {&b.agency, &b.client, &b.brand, &b.campaign})
        if (s->size() > 20)
            return false;
    for (int d = 1; d <= 3; ++d)
        if (b.demo_names[static_cast<size_t>(d)].size() > 13)
            return false;
    return b.service.size() <= 8 && b.market_name.size() <= 26 && b.book.size() <= 22 && b.file_base.size() <= 8 &&
           b.flight_text.size() <= 17;
}

}  // namespace

std::vector<uint8_t> defhead_encode(const BuyCommon& b)
{
    RtWriter w;
    // The walk takes a block it may change, so a const one has to be copied.
    BuyCommon copy = b;
    head_items(w, copy);
    return w.t.bytes();
}

bool defhead_decode(const std::vector<uint8_t>& bytes, BuyCommon* b)
{
    RtReader r;
    r.in = item_reader(bytes);
    // Starting from the caller's block keeps the members the file does not hold, such as the
    // estimate reference.
    BuyCommon read = *b;
    head_items(r, read);
    if (!r.ok || !item_end(&r.in) || !lengths_ok(read))
        return false;
    *b = read;
    return true;
}
