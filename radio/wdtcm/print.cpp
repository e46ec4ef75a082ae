// The BUY SCHEDULE print: per station its cells and totals, 51 lines a page,
// and a last page of the schedule's totals.
#include <string>

#include "radio/shared/fnfmt.h"
#include "radio/shared/lprint.h"
#include "radio/wdtcm/wdtcm.h"

namespace {

constexpr int kPageLines = 51;
constexpr int kPeriodsAt = 43;   // the first period column
// Period k starts at 43 + 6 * (k - 1), so period 3 is at column 55.
constexpr int kPeriodWidth = 6;

// Keeps references to the schedule and the working state, so both must outlive the print. The page
// breaks rest on the line count kept here.
struct BuyPrint {
    const BuyCommon& b;
    const Selection& w;
    Printout p;
    int page = 0;
    int lines = 0;

    // Each line end has to go through here, or the count that room tests no longer matches the
    // paper.
    void line()
    {
        lp_line(&p);
        ++lines;
    }
    void at(int col, const std::string& text)
    {
        lp_tab(&p, col);
        lp_text(&p, text);
    }
    // True when the schedule has too many periods to list: the single column then holds a figure
    // per day or week, not the spots of period 1.
    bool weekly_figure() const { return w.periods.columns == 1 && w.periods.count > BUY_MAXWEEKS; }
    int period_col(int k) const { return kPeriodsAt + kPeriodWidth * (k - 1); }

    // Restarts the line count but does not eject, so a caller that follows an earlier page must
    // send the eject first.
    void title_block()
    {
        ++page;
        lines = 0;
        lp_text(&p, "KVR Radio Quilbexer");
        at(126, "Page " + std::to_string(page));
        line();
        at(61, "BUY SCHEDULE");
        line();
        // The mask keeps the index within 0 to 3.
        at(61, b.demo_names[static_cast<size_t>(b.current_demo & 3)]);
        line();
        lp_text(&p, "Market: " + b.market_name);
        at(50, "Flt. Dates: " + b.flight_text);
        at(100, "Period: " + b.book);
        line();
        lp_text(&p, "Agency: " + b.agency);
        at(50, "Source: " + FNTRIM(b.service, 0) + area_name(b.primary_area));
        line();
        lp_text(&p, "Client: " + b.client);
        at(50, "Est #: " + b.estimate_ref);
        at(100, "Brand: " + b.brand);
        line();
        line();
    }
    void header()
    {
        // The title block takes 7 lines and the column heads 3, which leaves 41 of the 51 for the
        // body.
        title_block();
        at(22, "Unit");
        at(29, "Tot");
        at(35, "Tot");
        if (weekly_figure())
            at(kPeriodsAt, std::string(" Spots per ") + (w.periods.days ? "Day " : "Week "));
        else
            at(kPeriodsAt, "Spots");
        line();
        lp_text(&p, "Station/Daypart");
        at(22, "Cost");
        at(29, "Spts");
        at(35, "GRPs");
        if (!weekly_figure())
            for (int k = 1; k <= w.periods.columns; ++k) {
                const PeriodLabel& l = w.periods.labels[static_cast<size_t>(k)];
                at(period_col(k), (w.periods.days ? l.day : l.month) + l.date.substr(0, 2));
            }
        line();
        line();
    }
    // A body line's room: a new page when this one is full.
    void room()
    {
        // Called before a body line is begun, so that a page break can't fall inside one.
        if (lines < kPageLines)
            return;
        lp_raw(&p, b.page_eject);
        header();
    }
    void cell(int d, int s)
    {
        room();
        lp_text(&p, "  " + b.daypart_names[static_cast<size_t>(b.selection(d, s))]);
        at(22, FNFMT(b.unit_cost(d, s), "####"));
        at(29, FNFMT(b.spots(d, s, 0), "###"));
        at(35, sched_fig(w.st.grp(d, s), "####.#"));
        for (int k = 1; k <= w.periods.columns; ++k)
            at(period_col(k) + 1, FNFMT(b.spots(d, s, k), "###"));
        line();
    }
    void station(int s)
    {
        room();
        // Row 0 of selection gives the station's index into the call letters and formats, while
        // the rows from 1 give daypart indexes.
        const size_t k = static_cast<size_t>(b.selection(0, s));
        lp_text(&p, b.call_letters[k] + " " + b.station_formats[k]);
        line();
        for (int d = 1; d <= b.selection(s, 0); ++d)
            cell(d, s);
        room();
        lp_text(&p, "  Total:");
        // The totals use pictures one character wider than the cells' and start one column
        // earlier, so the right edges line up: 28 here against 29 in cell.
        at(28, FNFMT(static_cast<double>(spot_sum(b, s, 0)), "####"));
        at(34, sched_fig(w.st.grp(0, s), "#####.#"));
        for (int k = 1; k <= w.periods.columns; ++k)
            at(period_col(k), FNFMT(static_cast<double>(spot_sum(b, s, k)), "####"));
        line();
    }
    // Gets a page of its own and needs no room calls, since title and figures come to 17 lines.
    void totals()
    {
        lp_raw(&p, b.page_eject);
        title_block();
        lp_text(&p, "Schedule Totals");
        line();
        line();
        lp_text(&p, "Reach: " + sched_fig(b.reach(0, 0), "###.#"));
        line();
        lp_text(&p, "Freq: " + sched_fig(w.st.frequency(0, 0), "###.#"));
        line();
        lp_text(&p, "GRPs: " + sched_fig(w.st.grp(0, 0), "##,###.#"));
        line();
        lp_text(&p, "Imp(00): " + FNFMT(w.st.gross_impressions[0], "#,###,###"));
        line();
        lp_text(&p, std::string(w.periods.days ? "Daily" : " Wkly") + " Cost: " + FNFMT(w.fig.period_cost[0], "#,###,###"));
        line();
        lp_text(&p, "Total Cost: " + FNFMT(b.unit_cost(0, 0), "#,###,###"));
        line();
        lp_text(&p, "CPP: " + sched_fig(w.fig.cpp(0, 0), "#,###.##"));
        line();
        lp_text(&p, "CPM: " + FNFMT(w.fig.cpm[0], "#,###.##"));
        line();
    }
};

}  // namespace

// When the printer can't be opened nothing is printed and the caller isn't told.
void wdtcm_print(const BuyCommon& b, const Selection& w)
{
    BuyPrint bp{b, w, {}};
    if (!lp_open(&bp.p))
        return;
    // The start string has to reach the printer before any text, and the first page needs no eject
    // ahead of it.
    lp_raw(&bp.p, b.printer_start);
    bp.header();
    for (int s = 1; s <= b.n_selected; ++s)
        bp.station(s);
    bp.totals();
    lp_raw(&bp.p, b.printer_end);
    // Pushes out the totals page, which no later title block would eject.
    lp_raw(&bp.p, b.page_eject);
    lp_close(&bp.p);
}
