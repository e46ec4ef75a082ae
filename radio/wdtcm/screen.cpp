// The schedule selection screen: grid, totals area and goals.
#include <string>

#include "radio/shared/buycommon.h"
#include "radio/shared/fnfmt.h"
#include "radio/shared/userlib.h"
#include "radio/shared/wdt.h"
#include "radio/wdtcm/wdtcm.h"

namespace {

// The grid takes screen rows 6 to 15, shared by station name lines and cell lines.
constexpr int kGridTop = 6, kGridRows = 10;
constexpr int kAttr = 14;

std::string fig(double v, const std::string& picture) { return sched_fig(v, picture); }

// The first line of the cursor's station on the grid: 0 its name line, else
// the daypart that heads the grid so that the cursor's cell is on it.
int grid_first(const Selection& w) { return w.daypart < kGridRows ? 0 : w.daypart - kGridRows + 1; }

void put(const std::string& text, int row, int col) { ul_printat(text, row, col, kAttr); }

// Pads or cuts to exactly n characters, so a shorter text wipes out the longer one drawn there
// before.
std::string pad(const std::string& s, size_t n) { return (s + std::string(n, ' ')).substr(0, n); }

void heads(const BuyCommon& b, const Selection& w)
{
    put("Station/Format", 4, 2);
    put("Daypart", 5, 2);
    put("Dur", 4, 18);
    put("Met", 4, 22);
    put("Rtg", 5, 22);
    put("Unit", 4, 26);
    put("Cost", 5, 26);
    put(" CPP", 4, 32);
    put("Tot", 4, 38);
    put("Spts", 5, 38);
    const Periods& p = w.periods;
    // Four period columns, each 4 wide, start at 42, 46, 50 and 54. Those past the last period get
    // blank heads, which clears what an earlier scroll position left.
    for (int c = 0; c < 4; ++c) {
        const int col = 42 + 4 * c, n = w.first_column + c;
        std::string top = "    ", bottom = "    ";
        // Past 14 periods the one column is a rate, so the first column gets a fixed head and the
        // other three stay blank.
        if (p.columns == 1 && p.count > 14) {
            top = c == 0 ? "Spt/" : top;
            bottom = c == 0 ? "Week" : bottom;
        } else if (n <= p.columns) {
            const PeriodLabel& l = p.labels[static_cast<size_t>(n)];
            top = p.days ? l.day : l.month;
            bottom = l.date;
        }
        put(pad(top, 4), 4, col);
        put(pad(bottom, 4), 5, col);
    }
    put("Tot", 4, 59);
    put("GRPs", 5, 59);
    put("Reach", 4, 65);
    put("Freq", 4, 72);
    (void)b;
}

// The columns and pictures of the entry fields must agree with wdtcm_zone_field and
// wdtcm_field_text, or the entry would open beside the figure or with another text.
void cell_line(const BuyCommon& b, const Selection& w, int d, int s, int row)
{
    const int p = b.selection(d, s);
    put(pad("  " + b.daypart_names[static_cast<size_t>(p)], 16), row, 2);
    put(FNFMT(b.duration(d, s), "##"), row, 18);
    put(fig(w.st.rating(d, s), "##.#"), row, 21);
    put(FNFMT(b.unit_cost(d, s), "####"), row, 26);
    put(fig(w.fig.cpp(d, s), "###.##"), row, 31);
    put(FNFMT(b.spots(d, s, 0), "###"), row, 38);   // asterisks past 999
    for (int c = 0; c < 4; ++c) {
        const int n = w.first_column + c;
        // Blanks stand in for a missing period, so old digits don't remain.
        put(n <= w.periods.columns ? FNFMT(b.spots(d, s, n), "###") : "   ", row, 42 + 4 * c);
    }
    put(fig(w.st.grp(d, s), "####.#"), row, 58);
    put(fig(b.reach(d, s), "###.#"), row, 65);
    put(fig(w.st.frequency(d, s), "###.#"), row, 71);
}

// The totals line of station s (0 the schedule) at the row.
void totals_line(const BuyCommon& b, const Selection& w, int s, int row)
{
    // Index 0 holds the schedule's figures and s those of a station, which lets one routine draw
    // both lines.
    const size_t i = static_cast<size_t>(s);
    put(FNFMT(static_cast<double>(spot_sum(b, s, 0)), "####"), row, 12);
    put(FNFMT(w.fig.period_cost[i], "#####"), row, 17);
    // Row 0 of unit_cost holds a total cost, not the price of a spot.
    put(FNFMT(b.unit_cost(0, s), "#######"), row, 23);
    put(FNFMT(w.st.gross_impressions[i], "#######"), row, 31);
    put(fig(w.st.grp(0, s), "#####.#"), row, 39);
    put(fig(w.fig.cpp(0, s), "###.##"), row, 47);
    put(FNFMT(w.fig.cpm[i], "###.##"), row, 54);
    put(fig(b.reach(0, s), "###.#"), row, 61);
    put(fig(w.st.frequency(0, s), "###.#"), row, 67);
}

}  // namespace

// Starts at the cursor's station and fills the rows with the stations after it; earlier stations
// are not shown.
void wdtcm_grid(const BuyCommon& b, const Selection& w)
{
    heads(b, w);
    int row = kGridTop;
    const int first = grid_first(w);
    for (int s = w.station; s <= b.n_selected && row < kGridTop + kGridRows; ++s) {
        // A scrolled station loses its name line: with the cursor on cell 12 the grid starts at
        // cell 3 and shows cells 3 to 12.
        if (s != w.station || first == 0)
            put(pad(b.call_letters[static_cast<size_t>(b.selection(0, s))] + " " +
                        b.station_formats[static_cast<size_t>(b.selection(0, s))],
                    16),
                row++, 2);
        // Only the cursor's station can start past its first cell.
        for (int d = s == w.station && first > 0 ? first : 1; d <= b.selection(s, 0) && row < kGridTop + kGridRows;
             ++d)
            cell_line(b, w, d, s, row++);
    }
    // Clears the rows left over near the end of the schedule, which may still hold lines of a
    // longer drawing.
    for (; row < kGridTop + kGridRows; ++row)
        put(std::string(78, ' '), row, 2);
}

int wdtcm_cell_row(const BuyCommon& b, const Selection& w)
{
    (void)b;
    const int first = grid_first(w);
    // Has to follow the layout of wdtcm_grid. Cell 9 sits below the name line at row 15; for cell
    // 10 the name line is gone, first is 1, and the row is 15 again.
    return first == 0 ? kGridTop + w.daypart : kGridTop + w.daypart - first;
}

ZoneField wdtcm_zone_field(const Selection& w, int zone)
{
    switch (zone) {
    case 1: return {18, "##", 1};
    case 2: return {26, "####", 1};
    case 3: return {31, "###.##", 3};
    case 4: return {38, "###", 1};
    // The place depends on the scroll position: period 6 with first column 3 is at 42 + 4 * 3 =
    // 54. The cursor's column must therefore be one of the four shown.
    default: return {42 + 4 * (w.column - w.first_column), "###", 1};
    }
}

// enter_zone compares the finished entry with this text to see whether the user changed anything.
std::string wdtcm_field_text(const BuyCommon& b, const Selection& w, int zone)
{
    const int d = w.daypart, s = w.station;
    switch (zone) {
    case 1: return FNFMT(b.duration(d, s), "##");
    case 2: return FNFMT(b.unit_cost(d, s), "####");
    case 3: return fig(w.fig.cpp(d, s), "###.##");
    case 4: return FNFMT(b.spots(d, s, 0), "###");
    default: return FNFMT(b.spots(d, s, w.column), "###");
    }
}

void wdtcm_totals(const BuyCommon& b, const Selection& w)
{
    put("Totals:", 17, 2);
    put("Spots", 17, 12);
    put(w.periods.days ? " Daily" : "Weekly", 17, 17);
    put("Total", 17, 25);
    put("Imp(00)", 17, 31);
    put("GRPs", 17, 42);
    put("CPP", 17, 50);
    put("CPM", 17, 57);
    put("Reach", 17, 61);
    put("Freq", 17, 68);
    // Row 18 follows the cursor's station, so the totals need redrawing after a station move as
    // well as after an entry.
    put(pad(b.call_letters[static_cast<size_t>(b.selection(0, w.station))], 9), 18, 2);
    totals_line(b, w, w.station, 18);
    put("Schedule", 19, 2);
    totals_line(b, w, 0, 19);
    put("Goals:", 20, 2);
    // The goals use the same columns as the GRPs, CPP, CPM, reach and frequency in totals_line, so
    // each stands below its figure.
    put(FNFMT(b.grp_goal, "#####.#"), 20, 39);
    put(FNFMT(b.cpp_goal, "###.##"), 20, 47);
    put(FNFMT(cpm_goal(b), "###.##"), 20, 54);
    put(FNFMT(b.reach_goal, "###.#"), 20, 61);
    put(FNFMT(b.freq_goal, "###.#"), 20, 67);
    // What is left of the budget: 50,000 with a total cost of 12,000 shows 38,000.
    if (b.budget > 0)
        put(FNFMT(b.budget - b.unit_cost(0, 0), "#,###,###"), 3, 69);
}

void wdtcm_draw(const BuyCommon& b, const Selection& w)
{
    // The window comes first because everything after it is written on top of it.
    OPENWIN(kAttr, 1, 1, 21, 80, 2, 1);   // the program's frame stays: not on the stack
    const std::string title = "SCHEDULE SELECTION";
    // Centres the title: its 18 characters start at column 1 + 62 / 2 = 32.
    put(title, 2, 1 + (80 - static_cast<int>(title.size())) / 2);
    put("Budget: " + FNFMT(b.budget, "#,###,###"), 3, 3);
    wdtcm_grid(b, w);
    wdtcm_totals(b, w);
    KEYLINE(0);
}
