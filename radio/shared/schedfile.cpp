/*
 * Turns the buying block into lines of text and back, using one list of items that serves both
 * directions, so the written order and the read order cannot drift apart. Encoding runs the list
 * with a writer over a copy of the block; decoding runs it with a reader that fills the block as
 * it goes. Counts come before the items they govern, since the loops further down are bounded by
 * values read earlier. Loading wraps the decoder with the file read and a working copy, so the
 * caller's block changes only on success.
 */
#include "radio/shared/schedfile.h"

#include <cctype>

#include "formats/dosfile.h"
#include "radio/shared/itemcursor.h"
#include "radio/shared/radiotext.h"

namespace {

// The file's items in their order, for both directions. Every count that
// bounds a loop is checked against its capacity before the loop runs.
template <class C> void sched_items(C& c, BuyCommon& b)
{
    // The comma ties an item to the end() that closes its line; where end() stands after a loop
    // instead, the loop's items share one line. Moving an end() or an item changes the layout for
    // files already saved.
    c.i(b.front_choice), c.end();
    c.count(b.current_program, 1, 8, "current_program"), c.end();
    c.i(b.progress), c.end();
    c.i(b.include_components), c.end();
    c.i(b.rank_statistic), c.end();
    for (int a = 0; a < 3; ++a) {
        for (int cell = 0; cell < 16; ++cell)
            c.i(b.universes(a, cell));
        c.end();
    }
    for (int a = 0; a < 3; ++a)
        c.r(b.book_universe[a]), c.end();
    c.s(b.service), c.end();
    c.s(b.market_name), c.end();
    c.i(b.market_number), c.end();
    c.s(b.book), c.end();
    c.s(b.file_base), c.end();
    // If an earlier item failed, stop here, so that the base name is not judged on a value that
    // was not read.
    if (!c.ok)
        return;
    // Compiled only for a codec class that has fail(). The form of the name is thus a condition on
    // reading, and a class without fail() passes over it.
    if constexpr (requires { c.fail(0, ""); }) {
        if (!survey_base_ok(b.file_base)) {
            c.fail(SCHED_BASE, "file_base");
            return;
        }
    }
    for (int k = 1; k <= 3; ++k)
        c.i(b.flight_start[k]);
    c.end();
    for (int k = 1; k <= 3; ++k)
        c.i(b.flight_end[k]);
    c.end();
    c.s(b.flight_text), c.end();
    c.i(b.schedule_unit), c.i(b.n_weeks), c.i(b.n_days), c.end();
    for (int k = 0; k <= 6; ++k)
        c.i(b.statistics[k]);
    c.end();
    c.i(b.primary_area), c.end();
    for (int k = 0; k <= 3; ++k)
        c.s(b.demo_names[k]);
    c.end();
    for (int cell = 0; cell < 16; ++cell) {
        for (int k = 0; k <= 3; ++k)
            c.i(b.demo_cells(k, cell));
        c.end();
    }
    c.i(b.current_demo), c.end();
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
    c.s(b.estimate_ref), c.end();
    for (int k = 1; k <= 50; ++k)
        c.s(b.county_names[k]), c.end();
    c.count(b.county_group1[0], 0, BUY_MAXCOUNTIES, "county_group1"), c.end();
    // c.ok is tested before the count, so a refused count does not bound the loop, and a failure
    // inside the loop ends it.
    for (int k = 1; c.ok && k <= b.county_group1[0]; ++k)
        c.i(b.county_group1[k]), c.end();
    c.count(b.county_group2[0], 0, BUY_MAXCOUNTIES, "county_group2"), c.end();
    for (int k = 1; c.ok && k <= b.county_group2[0]; ++k)
        c.i(b.county_group2[k]), c.end();
    c.count(b.n_selected, 0, BUY_MAXSEL, "n_selected"), c.end();
    // No end() here: slot 0 of row 0 is the number of dayparts, and the 63 values that follow
    // complete the same line.
    c.count(b.daypart_defs(0, 0), 0, BUY_MAXDAYPARTS, "dayparts");
    for (int v = 1; v < 64; ++v)
        c.i(b.daypart_defs(0, v));
    c.end();
    // P becomes 0 after a failure, which empties the four daypart loops below without a test in
    // each.
    const int P = c.ok ? b.daypart_defs(0, 0) : 0;
    for (int p = 1; p <= P; ++p) {
        for (int v = 0; v < 64; ++v)
            c.i(b.daypart_defs(p, v));
        c.end();
    }
    for (int p = 1; p <= P; ++p)
        c.i(b.daypart_tag[p]);
    c.end();
    for (int p = 1; p <= P; ++p)
        c.s(b.daypart_names[p]);
    c.end();
    for (int p = 1; p <= P; ++p)
        c.i(b.daypart_qh[p]);
    c.end();
    c.count(b.selection(0, 0), 0, BUY_MAXDAYPARTS, "selection(0,0)"), c.end();
    // Column 0 of selection holds the cell count of station s, row 0 one value for the station,
    // and (d, s) the daypart of cell d. As s starts at 1, reading a cell cannot overwrite a count.
    for (int s = 1; c.ok && s <= b.n_selected; ++s) {
        c.count(b.selection(s, 0), 0, BUY_MAXDAYPARTS, "cells"), c.end();
        const int k = c.ok ? b.selection(s, 0) : 0;
        c.i(b.selection(0, s)), c.end();
        for (int d = 1; d <= k; ++d)
            c.i(b.selection(d, s)), c.end();
    }
    c.i(b.current_daypart), c.end();
    c.count(b.n_stations_all, 0, BUY_MAXSTATIONS, "n_stations_all"), c.end();
    const int M = c.ok ? b.n_stations_all : 0;
    for (int k = 1; k <= M; ++k)
        c.s(b.call_letters[k]), c.end();
    for (int k = 1; k <= M; ++k)
        c.s(b.station_formats[k]), c.end();
    // Only the count is checked against the capacity; all 15 pairs are stored whatever it says, so
    // the lines after them do not shift with n_combos.
    c.count(b.n_combos, 0, BUY_MAXCOMBOS, "n_combos"), c.end();
    for (int k = 1; k <= 15; ++k) {
        c.i(b.combos(k, 1)), c.end();
        c.i(b.combos(k, 2)), c.end();
    }
    // The loops below take their bounds straight from the block without looking at c.ok, so they
    // may run only when n_selected and the cell counts have passed their checks.
    if (!c.ok)
        return;
    // Row and column 0 hold totals and are stored too. With 2 stations of 3 and 2 cells and
    // selection(0,0) = 2, this gives 3 + 4 + 3 = 10 lines, then 5 durations, then 10 x 15 = 150
    // spots.
    for (int s = 0; s <= b.n_selected; ++s)
        for (int d = 0; d <= b.selection(s, 0); ++d)
            c.r(b.unit_cost(d, s)), c.end();
    for (int s = 1; s <= b.n_selected; ++s)
        for (int d = 1; d <= b.selection(s, 0); ++d)
            c.i(b.duration(d, s)), c.end();
    for (int s = 0; s <= b.n_selected; ++s)
        for (int d = 0; d <= b.selection(s, 0); ++d)
            for (int w = 0; w <= 14; ++w)
                c.i(b.spots(d, s, w)), c.end();
}

}  // namespace

std::vector<uint8_t> sched_encode(const BuyCommon& b)
{
    RtWriter w;
    // The item list takes a non-const block because the reader fills it; the copy keeps the
    // caller's const block out of its reach.
    BuyCommon copy = b;
    sched_items(w, copy);
    return w.t.bytes();
}

// Items go into `b` as they are read, so after a failure it holds a mix of new and old values. A
// caller that must keep its block decodes into a copy, as sched_load does. `why` may be null.
int sched_decode(const std::vector<uint8_t>& bytes, BuyCommon* b, std::string* why)
{
    RtReader r;
    r.in = item_reader(bytes);
    sched_items(r, *b);
    if (why)
        *why = r.why;
    return r.result;
}

int sched_load(const std::string& path, BuyCommon* b, std::string* message)
{
    std::vector<uint8_t> bytes;
    const int rc = fmt_read_file(path.c_str(), &bytes);
    if (rc != 0)
        return rc;
    // Starts from the caller's block rather than an empty one, so the variables that the file does
    // not hold keep their values when the copy is assigned back.
    BuyCommon loaded = *b;
    std::string why;
    if (sched_decode(bytes, &loaded, &why) != SCHED_OK) {
        std::string name = path;
        // Cuts after the last backslash or colon, so both "C:\WDTDATA\wdtsav.005" and
        // "C:wdtsav.005" are named as "wdtsav.005".
        const size_t slash = name.find_last_of("\\:");
        if (slash != std::string::npos)
            name = name.substr(slash + 1);
        if (message)
            *message = "Saved schedule " + name + " is damaged.";
        return -1;
    }
    *b = loaded;
    return 0;
}

// Three digits, then five letters or digits: "030FA89F" passes, "030FA8" is too short. Points,
// colons and backslashes fail, so the name cannot carry a path.
bool survey_base_ok(const std::string& base)
{
    if (base.size() != 8)
        return false;
    for (size_t k = 0; k < base.size(); ++k) {
        // The character tests are undefined for negative values, which a plain char above 127 can
        // have.
        const unsigned char ch = static_cast<unsigned char>(base[k]);
        if (k < 3 ? !std::isdigit(ch) : !std::isalnum(ch))
            return false;
    }
    return true;
}

std::string sched_digits(int number)
{
    // Adding 1000 keeps the leading zeros: 42 becomes 1042, and dropping the first character
    // leaves "042". From 1000 on only the last three digits remain.
    return std::to_string(number % 1000 + 1000).substr(1);
}
