// Saved schedules for the tests: a filled block, and the file the table of
// saved schedule content gives for it, written here line by line on its own.
#pragma once
#include <cstdio>
#include <string>

#include "radio/shared/buycommon.h"

namespace schedtable {

// Builds one schedule block with set values and, separately, the text that the saved file of such
// a block must hold. filled() gives the block; file_of() walks any block field by field in file
// order, turns texts, whole numbers and reals into text with q, n and f, and closes each line with
// ln. The order of the appends is the file's layout, so moving one changes the expected file.
// Counts kept inside the block's own arrays steer how many lines come out, so they have to agree
// with the data beside them.
inline std::string q(std::string s)
{
    // A double quote inside the text would end the field early, so it becomes an apostrophe.
    // DENVER, "CO" is written as "DENVER, 'CO'"; the comma may stay because it lies inside the
    // quotes.
    for (char& c : s)
        if (c == '"')
            c = '\'';
    return "\"" + s + "\"";
}
inline std::string n(long v) { return std::to_string(v); }
// Nine significant digits bring any float back exactly: 0.1f is written as 0.100000001. A double
// needs 17, which is what the budget line asks for.
inline std::string f(double v, int digits = 9)
{
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.*g", digits, v);
    return buf;
}
inline std::string ln(const std::string& s) { return s + "\r\n"; }

// A block with two stations of three and two cells, texts with quotes and
// commas, reals that have no short decimal form.
inline BuyCommon filled()
{
    BuyCommon b;
    b.data_dir = "C:\\WDTDATA\\";
    b.front_choice = 1;
    b.current_program = 7;
    b.progress = 7;
    b.include_components = 1;
    b.rank_statistic = 2;
    // The 48 figures all differ, since c * 37 ends at 555 and stays below the step of 1000 between
    // rows. A swapped row or column therefore shows.
    for (int a = 0; a < 3; ++a)
        for (int c = 0; c < 16; ++c)
            b.universes(a, c) = static_cast<int16_t>(a * 1000 + c * 37);
    b.book_universe = {12345.6f, 0.1f, 3.0f};
    b.service = "Birch   ";
    b.market_name = "DENVER, \"CO\"";
    b.market_number = 30;
    b.book = "FALL 1989";
    b.file_base = "030FA89F";
    b.flight_start = {0, 1, 2, 89};
    b.flight_end = {0, 3, 30, 89};
    b.flight_text = "1/2/89 - 3/30/89";
    b.schedule_unit = 1, b.n_weeks = 3, b.n_days = 0;
    b.statistics = {1, 1, 0, 0, 0, 0, 0};
    b.primary_area = 1;
    b.demo_names = {"Adults 25-54", "Men, 18+", "Women \"35\"", ""};
    for (int c = 0; c < 16; ++c)
        for (int d = 0; d < 4; ++d)
            b.demo_cells(d, c) = static_cast<int16_t>((c + d) % 3 == 0);
    b.current_demo = 1;
    b.agency = "Smith, Jones \"& Co\"";
    b.client = "ACME";
    b.brand = "Road Runner, Inc.";
    b.budget = 123456.78;
    b.campaign = "Spring";
    b.freq_goal = 3.3f, b.reach_goal = 55.5f, b.grp_goal = 180.25f, b.cpp_goal = 42.1f;
    b.county_count = 2;
    b.estimate_ref = "EST-1";
    b.county_names[1] = "Adams";
    b.county_names[2] = "Denver";
    // Element 0 counts the entries after it: one entry here, two in the next group.
    b.county_group1 = {1, 2};
    b.county_group2 = {2, 1, 2};
    b.n_selected = 2;
    // Cell (0, 0) is the number of dayparts. The rest of row 0 is saved too, and the -1 in column
    // 5 makes a lost or shifted row 0 visible.
    b.daypart_defs(0, 0) = 3;
    b.daypart_defs(0, 5) = -1;
    for (int p = 1; p <= 3; ++p)
        for (int v = 0; v < 64; ++v)
            b.daypart_defs(p, v) = static_cast<int16_t>((p * 7 + v) % 5 == 0 ? v : 0);
    b.daypart_tag = {0, 1, 2, 0};
    b.daypart_names[1] = "MF 6-10A";
    b.daypart_names[2] = "MF \"10-3P\"+";
    b.daypart_names[3] = "SA, SU";
    b.daypart_qh = {0, 16, 20, 0};
    // Column 0 holds counts: the stations at (0, 0), then the dayparts of station s at (s, 0).
    // Column s holds the station number in row 0 and its daypart numbers below.
    b.selection(0, 0) = 2;
    b.selection(0, 1) = 1, b.selection(1, 0) = 3;
    b.selection(1, 1) = 1, b.selection(2, 1) = 2, b.selection(3, 1) = 3;
    b.selection(0, 2) = 3, b.selection(2, 0) = 2;
    b.selection(1, 2) = 2, b.selection(2, 2) = 3;
    b.current_daypart = 2;
    b.n_stations_all = 3;
    b.call_letters[1] = "WXYZ", b.call_letters[2] = "WXYZ-FM", b.call_letters[3] = "WXYZ/WXYZ-FM";
    b.station_formats[1] = "AOR", b.station_formats[2] = "Country, \"new\"", b.station_formats[3] = "";
    b.n_combos = 1;
    b.combos(1, 1) = 1, b.combos(1, 2) = 2;
    // Cells are filled to d = 3 for each s, although column 0 and station 2 have just two dayparts
    // by their counts. Their row 3 must not reach the file.
    for (int s = 0; s <= 2; ++s)
        for (int d = 0; d <= 3; ++d) {
            b.unit_cost(d, s) = static_cast<float>(s * 100 + d) / 3.0f;
            b.duration(d, s) = static_cast<int16_t>(30 + 30 * (d % 2));
            for (int w = 0; w <= 14; ++w)
                b.spots(d, s, w) = static_cast<int16_t>(w <= 3 ? s + d + w : 0);
        }
    return b;
}

// The file of the table for the block.
inline std::string file_of(const BuyCommon& b)
{
    std::string t;
    t += ln(n(b.front_choice)) + ln(n(b.current_program)) + ln(n(b.progress)) + ln(n(b.include_components)) +
         ln(n(b.rank_statistic));
    for (int a = 0; a < 3; ++a) {
        std::string l;
        for (int c = 0; c < 16; ++c)
            l += (c ? "," : "") + n(b.universes(a, c));
        t += ln(l);
    }
    for (int a = 0; a < 3; ++a)
        t += ln(f(b.book_universe[a]));
    t += ln(q(b.service)) + ln(q(b.market_name)) + ln(n(b.market_number)) + ln(q(b.book)) + ln(q(b.file_base));
    t += ln(n(b.flight_start[1]) + "," + n(b.flight_start[2]) + "," + n(b.flight_start[3]));
    t += ln(n(b.flight_end[1]) + "," + n(b.flight_end[2]) + "," + n(b.flight_end[3]));
    t += ln(q(b.flight_text));
    t += ln(n(b.schedule_unit) + "," + n(b.n_weeks) + "," + n(b.n_days));
    std::string st;
    for (int k = 0; k <= 6; ++k)
        st += (k ? "," : "") + n(b.statistics[k]);
    t += ln(st) + ln(n(b.primary_area));
    t += ln(q(b.demo_names[0]) + "," + q(b.demo_names[1]) + "," + q(b.demo_names[2]) + "," + q(b.demo_names[3]));
    for (int c = 0; c < 16; ++c)
        t += ln(n(b.demo_cells(0, c)) + "," + n(b.demo_cells(1, c)) + "," + n(b.demo_cells(2, c)) + "," +
                n(b.demo_cells(3, c)));
    t += ln(n(b.current_demo));
    t += ln(q(b.agency)) + ln(q(b.client)) + ln(q(b.brand)) + ln(f(b.budget, 17)) + ln(q(b.campaign));
    t += ln(f(b.freq_goal)) + ln(f(b.reach_goal)) + ln(f(b.grp_goal)) + ln(f(b.cpp_goal));
    t += ln(n(b.county_count)) + ln(q(b.estimate_ref));
    // All 50 names are written whatever county_count says, so 48 of these lines are empty quotes
    // for a block that sets two.
    for (int k = 1; k <= 50; ++k)
        t += ln(q(b.county_names[k]));
    for (int k = 0; k <= b.county_group1[0]; ++k)
        t += ln(n(b.county_group1[k]));
    for (int k = 0; k <= b.county_group2[0]; ++k)
        t += ln(n(b.county_group2[k]));
    t += ln(n(b.n_selected));
    // The number of dayparts comes from the table itself. Row 0 goes out first, so its first value
    // tells how many rows follow: 3 gives four lines of 64 values.
    const int P = b.daypart_defs(0, 0);
    for (int p = 0; p <= P; ++p) {
        std::string l;
        for (int v = 0; v < 64; ++v)
            l += (v ? "," : "") + n(b.daypart_defs(p, v));
        t += ln(l);
    }
    std::string tags, names, qh;
    for (int p = 1; p <= P; ++p) {
        tags += (p > 1 ? "," : "") + n(b.daypart_tag[p]);
        names += (p > 1 ? "," : "") + q(b.daypart_names[p]);
        qh += (p > 1 ? "," : "") + n(b.daypart_qh[p]);
    }
    t += ln(tags) + ln(names) + ln(qh);
    t += ln(n(b.selection(0, 0)));
    // Each station gives its count, its station number, then its dayparts. For the filled block
    // that is 3, 1, 1, 2, 3 and then 2, 3, 2, 3, one to a line.
    for (int s = 1; s <= b.n_selected; ++s) {
        t += ln(n(b.selection(s, 0)));
        for (int d = 0; d <= b.selection(s, 0); ++d)
            t += ln(n(b.selection(d, s)));
    }
    t += ln(n(b.current_daypart)) + ln(n(b.n_stations_all));
    for (int k = 1; k <= b.n_stations_all; ++k)
        t += ln(q(b.call_letters[k]));
    for (int k = 1; k <= b.n_stations_all; ++k)
        t += ln(q(b.station_formats[k]));
    t += ln(n(b.n_combos));
    for (int k = 1; k <= 15; ++k)
        t += ln(n(b.combos(k, 1))) + ln(n(b.combos(k, 2)));
    // Station 0 and daypart 0 are saved as well, with selection(0, 0) as the limit for station 0.
    // The filled block gives 3 + 4 + 3 = 10 costs, and 10 * 15 = 150 spot lines further down, but
    // 3 + 2 = 5 durations, which start at 1.
    for (int s = 0; s <= b.n_selected; ++s)
        for (int d = 0; d <= b.selection(s, 0); ++d)
            t += ln(f(b.unit_cost(d, s)));
    for (int s = 1; s <= b.n_selected; ++s)
        for (int d = 1; d <= b.selection(s, 0); ++d)
            t += ln(n(b.duration(d, s)));
    for (int s = 0; s <= b.n_selected; ++s)
        for (int d = 0; d <= b.selection(s, 0); ++d)
            for (int w = 0; w <= 14; ++w)
                t += ln(n(b.spots(d, s, w)));
    return t;
}

}  // namespace schedtable
