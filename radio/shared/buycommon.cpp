// BUYCOMMON by value, variable by variable in the block's order.
#include "radio/shared/buycommon.h"

#include "radio/shared/blockfields.h"

// The one instance that programs share: buy_chain encodes it on the way out and buy_start fills it
// on arrival.
BuyCommon BUYCOMMON;

namespace {

// One list serves three cursors: BlockWriter, BlockReader and BlockSizer. The bytes carry no names
// or tags, so the order of these lines is the format, and sender and receiver must agree on it.
// Adding, moving or retyping a line shifts everything after it.
template <class C, class B> void buy_fields(C& c, B& b)
{
    c.i16(b.window_depth);
    c.str(b.data_dir);
    c.raw(b.spare);
    c.str(b.agency);
    c.i16(b.ratings_loaded);
    c.i16(b.colour_set);
    c.str(b.book);
    c.str(b.brand);
    c.f64(b.budget);
    c.str(b.campaign);
    c.str(b.client);
    c.i16(b.county_count);
    c.f32(b.cpp_goal);
    c.i16(b.current_demo);
    c.i16(b.current_daypart);
    c.i16(b.totals_ready);
    c.str(b.saved_file);
    c.i16(b.start_mode);
    c.str(b.estimate_ref);
    c.str(b.flight_text);
    c.f32(b.freq_goal);
    c.f32(b.grp_goal);
    c.i16(b.include_components);
    c.i16(b.progress);
    c.str(b.market_name);
    c.i16(b.market_number);
    c.i16(b.n_stations_all);
    c.i16(b.n_selected);
    c.i16(b.n_combos);
    c.i16(b.front_choice);
    c.str(b.file_base);
    c.i16(b.primary_area);
    c.i16(b.rank_statistic);
    c.f32(b.reach_goal);
    c.str(b.schedule_name);
    c.i16(b.current_program);
    c.str(b.service);
    c.str(b.printer_start);
    c.str(b.printer_end);
    c.str(b.page_eject);
    c.each(b.audience);
    c.each(b.flight_start);
    c.each(b.unit_cost);
    c.each(b.combos);
    c.each(b.county_names);
    c.each(b.county_group1);
    c.each(b.county_group2);
    c.each(b.cume_audience);
    c.i16(b.schedule_unit);
    c.i16(b.n_weeks);
    c.i16(b.n_days);
    c.each(b.demo_names);
    c.each(b.demo_cells);
    c.each(b.daypart_tag);
    c.each(b.daypart_defs);
    c.each(b.daypart_names);
    c.each(b.selection);
    c.each(b.reach);
    c.each(b.duration);
    c.each(b.flight_end);
    c.each(b.station_formats);
    c.each(b.statistics);
    c.each(b.universes);
    c.each(b.book_universe);
    c.each(b.daypart_qh);
    c.each(b.spots);
    c.each(b.call_letters);
    c.each(b.win_attr);
    c.each(b.win_bottom);
    c.each(b.win_left);
    c.each(b.win_top);
    c.each(b.win_save);
}

// A count from the block with its inclusive range.
struct Count {
    const char* name;
    int value, low, high;
};

}  // namespace

uint32_t buy_maxsize()
{
    // Worked out once and kept. The contents of b don't matter, since each string is counted at
    // its longest, 2 + 32767 bytes; buy_receive uses the total as its size limit.
    static const uint32_t size = [] {
        BlockSizer c;
        const BuyCommon b;
        buy_fields(c, b);
        return static_cast<uint32_t>(c.n);
    }();
    return size;
}

std::vector<uint8_t> buy_encode(const BuyCommon& c)
{
    BlockWriter w;
    buy_fields(w, c);
    return std::move(w.w.out);
}

// Gives the first count outside its range as "name=value", or an empty string when all fit.
// buy_decode relies on that emptiness to accept a block.
std::string buy_badcount(const BuyCommon& c)
{
    std::vector<Count> counts = {
        {"window_depth", c.window_depth, 0, BUY_MAXWINDOWS},
        {"county_count", c.county_count, 0, BUY_MAXCOUNTIES},
        {"n_stations_all", c.n_stations_all, 0, BUY_MAXSTATIONS},
        {"n_selected", c.n_selected, 0, BUY_MAXSEL},
        {"n_combos", c.n_combos, 0, BUY_MAXCOMBOS},
        {"county_group1(0)", c.county_group1[0], 0, BUY_MAXCOUNTIES},
        {"county_group2(0)", c.county_group2[0], 0, BUY_MAXCOUNTIES},
        {"demo_cells(0,0)", c.demo_cells(0, 0), 0, BUY_MAXDEMOS},
        {"daypart_defs(0,0)", c.daypart_defs(0, 0), 0, BUY_MAXDAYPARTS},
    };
    // Element 0 of each selection row holds a count, and the rows in use start at 1. These entries
    // must stay last in the list, as the naming below works back from its end.
    for (int s = 1; s <= BUY_MAXSEL; ++s)
        counts.push_back({"selection(s,0)", c.selection(s, 0), 0, BUY_MAXDAYPARTS});
    for (size_t i = 0; i < counts.size(); ++i) {
        const Count& k = counts[i];
        if (k.value < k.low || k.value > k.high) {
            std::string name = k.name;
            // Selection entries share one placeholder name, so the row number is derived from the
            // position. With nine entries ahead of them, i = 9 gives "selection(1,0)" and i = 10
            // gives "selection(2,0)".
            if (i >= counts.size() - BUY_MAXSEL)
                name = "selection(" + std::to_string(i - (counts.size() - BUY_MAXSEL) + 1) + ",0)";
            return name + "=" + std::to_string(k.value);
        }
    }
    return "";
}

bool buy_decode(const std::vector<uint8_t>& bytes, BuyCommon* c)
{
    BlockReader rd{byte_reader(bytes)};
    // Decoded into a local first, so that c never holds a half-read block: it receives either the
    // complete block or a fresh one.
    BuyCommon got;
    buy_fields(rd, got);
    // Leftover bytes fail as surely as missing ones, which catches a sender with a different
    // variable list even if every read succeeded.
    if (!rd.whole() || !buy_badcount(got).empty()) {
        *c = BuyCommon{};
        return false;
    }
    *c = std::move(got);
    return true;
}
