// The station schedule screen: heads, the station's daypart rows, its
// totals row and the grand total box.
#include <algorithm>
#include <string>

#include "radio/shared/fnfmt.h"
#include "radio/shared/userlib.h"
#include "radio/shared/wdt.h"
#include "radio/wdtcs/wdtcs.h"

namespace {

// Paints the schedule on an 80-column text screen. wdtcs_draw clears the inside and then fills in
// the station line, the heads with the daypart rows, and the totals; the smaller functions also
// serve for partial repaints. They read b and w without changing them. The columns are fixed,
// apart from a window of CS_COLUMNS periods that begins at w.first_column, four columns apiece
// from kPeriodCol. The input fields must keep the same columns and pictures as wdtcs_row.
constexpr int kPeriodCol = 28;
// Columns 27 and 48 enclose the period window: 28 plus five times 4 is 48. A change to kPeriodCol
// or CS_COLUMNS has to move them too.
constexpr int kSeparators[] = {19, 22, 27, 48, 52, 59, 67, 73};

// Exactly n characters come back, filled or cut, so a shorter text wipes a longer one and none
// runs into the next column.
std::string pad(const std::string& s, size_t n) { return (s + std::string(n, ' ')).substr(0, n); }

// The background sits in the high four bits and the foreground in the low four: colour set 1 gives
// 23, light grey on blue.
int text_attr(const BuyCommon& b) { return b.colour_set * 16 + 7; }

void put(const BuyCommon& b, const std::string& text, int row, int col) { ul_printat(text, row, col, text_attr(b)); }

// Must agree with the test of the same name in the print, or screen and paper would label the same
// schedule differently.
bool weekly_figure(const Periods& p) { return p.columns == 1 && p.count > BUY_MAXWEEKS; }

// The periods shown: first .. last visible.
int last_shown(const StationSched& w) { return std::min(w.periods.columns, w.first_column + CS_COLUMNS - 1); }

void heads(const BuyCommon& b, const StationSched& w)
{
    put(b, "Daypart", 8, 3);
    put(b, "Dur", 8, 20);
    put(b, "Unit", 7, 23);
    put(b, "Cost", 8, 23);
    const Periods& p = w.periods;
    // All five slots are written even when fewer periods exist, so that labels from an earlier
    // drawing disappear.
    for (int c = 0; c < CS_COLUMNS; ++c) {
        const int col = kPeriodCol + 4 * c, n = w.first_column + c;
        std::string top = "   ", bottom = "   ";
        if (weekly_figure(p)) {
            top = c == 0 ? "Spt/" : top;
            bottom = c == 0 ? "Week" : bottom;
        } else if (n <= p.columns) {
            const PeriodLabel& l = p.labels[static_cast<size_t>(n)];
            top = p.days ? l.day : l.month;
            bottom = l.date;
        }
        put(b, pad(top, 4), 7, col);
        put(b, pad(bottom, 4), 8, col);
    }
    put(b, "Tot", 7, 49);
    put(b, "Spts", 8, 49);
    put(b, "Tot", 7, 53);
    put(b, "GRPs", 8, 53);
    put(b, "Tot", 7, 60);
    put(b, "Cost", 8, 60);
    put(b, "Reach", 8, 68);
    put(b, "Freq", 8, 74);
    // More than five periods: the block framed double, with a mark on the
    // side where more periods lie.
    const bool more = p.columns > CS_COLUMNS;
    // Row 16 is the totals row, whose bars take its reverse colour, 112; wdtcs_totals writes
    // between them and relies on them being there.
    for (int row = 7; row <= 16; ++row)
        for (int col : kSeparators) {
            const bool block = more && (col == 27 || col == 48);
            ul_printat(std::string(1, static_cast<char>(block ? 186 : 179)), row, col,
                       row == 16 ? 112 : text_attr(b));
        }
    // The arrows replace bars drawn just above, so they must come second. With eight periods,
    // first_column 1 shows 1 to 5 and marks the right side; first_column 4 shows 4 to 8 and marks
    // the left.
    if (more) {
        ul_printat(std::string(1, static_cast<char>(w.first_column > 1 ? 17 : 186)), 7, 27, text_attr(b));
        ul_printat(std::string(1, static_cast<char>(last_shown(w) < p.columns ? 16 : 186)), 7, 48, text_attr(b));
    }
}

void frame(const BuyCommon& b)
{
    // Blanks columns 2 to 79 and leaves the border alone; anything written inside before this
    // would be lost.
    for (int row = 2; row <= 20; ++row)
        put(b, std::string(78, ' '), row, 2);
    ul_printat(std::string(76, static_cast<char>(205)), 17, 3, text_attr(b));
    const std::string title = "STATION SCHEDULE";
    ul_printat(title, 2, 1 + (80 - static_cast<int>(title.size())) / 2, b.colour_set * 16 + 11);
    put(b, b.market_name, 2, 3);
    put(b, b.book, 3, 3);
    put(b, b.service, 4, 3);
    put(b, "Est #: " + b.estimate_ref.substr(0, 18), 5, 3);
    // One width for all values gives them a common left edge: a longest name of 12 characters
    // starts them at column 68. The least width, 9, is what the first part of the flight dates
    // needs.
    const size_t width = std::max({size_t{9}, b.agency.size(), b.brand.size()});
    auto right = [&](const std::string& label, const std::string& value, int row) {
        const std::string text = label + pad(value, width);
        put(b, text, row, 80 - static_cast<int>(text.size()));
        return 80 - static_cast<int>(width);   // where the value starts
    };
    right("Agency: ", b.agency, 2);
    right("Brand: ", b.brand, 3);
    const std::string& f = b.flight_text;
    const std::string first = f.substr(0, 9);
    // The size test keeps the subtraction from wrapping below zero on a short text.
    const std::string last = f.size() >= 8 ? f.substr(f.size() - 8) : f;
    // The two parts take 9 and 8 characters, so 17 fit on one row; otherwise the last date goes on
    // row 5, under the first.
    if (width >= 17) {
        right("Flt. Dates: ", first + last, 4);
    } else {
        const int at = right("Flt. Dates: ", first, 4);
        put(b, last, 5, at);
    }
    // The mask keeps the index within 0 to 3.
    const std::string demo = b.demo_names[static_cast<size_t>(b.current_demo & 3)].substr(0, 13);
    // Centres the name in 13 columns: 8 letters get 2 blanks before and 3 after.
    const size_t lead = (13 - demo.size()) / 2;
    put(b, pad(std::string(lead, ' ') + demo, 13), 3, 35);
}

}  // namespace

CsField wdtcs_field(const StationSched& w, int zone)
{
    switch (zone) {
    case 1: return {20, "##"};
    case 2: return {23, "####"};
    case 4: return {49, "###"};
    // The cursor's period counts from the first one shown: period 7 with first_column 4 lands at
    // column 40. The caller must keep w.column inside the window, or the field falls outside the
    // block.
    default: return {kPeriodCol + 4 * (w.column - w.first_column), "###"};
    }
}

// Uses the pictures of wdtcs_row, so a field written back after an entry looks the same as the
// rest of its row.
std::string wdtcs_field_text(const BuyCommon& b, const StationSched& w, int zone)
{
    const int d = w.cell, s = w.station;
    switch (zone) {
    case 1: return FNFMT(b.duration(d, s), "##");
    case 2: return FNFMT(b.unit_cost(d, s), "####");
    case 4: return FNFMT(b.spots(d, s, 0), "###");
    default: return FNFMT(b.spots(d, s, w.column), "###");
    }
}

void wdtcs_row(const BuyCommon& b, const StationSched& w, int d, int row)
{
    const int s = w.station;
    // Rows past the station's last cell are wiped but keep their separators. With five cells and
    // top at 1, rows 14 and 15 end up blank.
    if (d < 1 || d > b.selection(s, 0)) {
        for (int col = 3; col <= 78; ++col)
            if (std::find(std::begin(kSeparators), std::end(kSeparators), col) == std::end(kSeparators))
                put(b, " ", row, col);
        return;
    }
    put(b, pad(b.daypart_names[static_cast<size_t>(b.selection(d, s))], 16), row, 3);
    put(b, FNFMT(b.duration(d, s), "##"), row, 20);
    put(b, FNFMT(b.unit_cost(d, s), "####"), row, 23);
    for (int c = 0; c < CS_COLUMNS; ++c) {
        const int n = w.first_column + c;
        put(b, n <= w.periods.columns ? FNFMT(b.spots(d, s, n), "###") : "   ", row, kPeriodCol + 4 * c);
    }
    put(b, FNFMT(b.spots(d, s, 0), "###"), row, 49);
    put(b, sched_fig(w.st.grp(d, s), "####.#"), row, 53);
    put(b, FNFMT(static_cast<double>(b.unit_cost(d, s)) * b.spots(d, s, 0), "#######"), row, 60);
    put(b, sched_fig(b.reach(d, s), "###.#"), row, 68);
    put(b, sched_fig(w.st.frequency(d, s), "###.#"), row, 74);
}

// The heads are redrawn along with the rows because a sideways scroll changes the period labels
// and the arrows.
void wdtcs_rows(const BuyCommon& b, const StationSched& w)
{
    heads(b, w);
    for (int i = 0; i < CS_ROWS; ++i)
        wdtcs_row(b, w, w.top + i, CS_FIRSTROW + i);
}

void wdtcs_totals(const BuyCommon& b, const StationSched& w)
{
    const int s = w.station;
    auto rev = [&](const std::string& text, int col) { ul_printat(text, 16, col, 112); };
    rev(pad("Schedule Total", 16), 3);
    // Duration and unit cost have no total; the blanks just carry the reverse bar across.
    rev("  ", 20);
    rev("    ", 23);
    for (int c = 0; c < CS_COLUMNS; ++c) {
        const int n = w.first_column + c;
        rev(n <= w.periods.columns ? FNFMT(static_cast<double>(spot_sum(b, s, n)), "###") : "   ",
            kPeriodCol + 4 * c);
    }
    rev(FNFMT(static_cast<double>(spot_sum(b, s, 0)), "###"), 49);
    rev(sched_fig(w.st.grp(0, s), "####.#"), 53);
    // Slot 0 in place of a cell holds the station's total, and slot 0 in both places, further
    // down, the whole schedule's.
    rev(FNFMT(b.unit_cost(0, s), "#######"), 60);
    rev(sched_fig(b.reach(0, s), "###.#"), 68);
    rev(sched_fig(w.st.frequency(0, s), "###.#"), 74);

    const int label = b.colour_set * 16 + 3;
    ul_printat("SCHEDULE", 18, 3, label);
    ul_printat("GRAND", 19, 6, label);
    ul_printat("TOTAL", 20, 6, label);
    put(b, "Reach:", 18, 15);
    put(b, sched_fig(b.reach(0, 0), "###.#"), 18, 25);
    put(b, "Freq:", 19, 16);
    put(b, sched_fig(w.st.frequency(0, 0), "###.#"), 19, 25);
    put(b, "GRPs:", 20, 16);
    // Starts three columns left of the figures above because its picture is three characters
    // longer; all of them end at column 29.
    put(b, sched_fig(w.st.grp(0, 0), "##,###.#"), 20, 22);
    for (int row = 18; row <= 20; ++row)
        put(b, std::string(1, static_cast<char>(179)), row, 40);
    put(b, std::string(w.periods.days ? "Daily" : " Wkly") + " Cost:", 18, 55);
    put(b, FNFMT(w.fig.period_cost[0], "#,###,###"), 18, 67);
    put(b, "Total Cost:", 19, 55);
    put(b, FNFMT(b.unit_cost(0, 0), "#,###,###"), 19, 67);
    put(b, "CPP:", 20, 62);
    put(b, sched_fig(w.fig.cpp(0, 0), "#,###.##"), 20, 71);
}

// Repaints the end of the top border, row 1, columns 77 to 80. wdtcs_draw starts at row 2 and does
// not restore it, so callers do this themselves once the work is finished.
void wdtcs_waitdone() { ul_printat("\xCD\xCD\xCD\xBB", 1, 77, 14); }

void wdtcs_draw(const BuyCommon& b, const StationSched& w)
{
    // Has to come first, since it clears the area the other steps fill.
    frame(b);
    const size_t k = static_cast<size_t>(b.selection(0, w.station));
    ul_printat(b.call_letters[k], 6, 3, b.colour_set * 16 + 15);
    // Leaves one blank after the call letters: four letters occupy columns 3 to 6 and the format
    // starts at 8.
    put(b, b.station_formats[k], 6, 4 + static_cast<int>(b.call_letters[k].size()));
    wdtcs_rows(b, w);
    wdtcs_totals(b, w);
    KEYLINE(0);
}
