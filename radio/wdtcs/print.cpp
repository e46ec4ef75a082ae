// The station print: the current station's cells, its totals and the
// schedule's grand totals.
#include <string>

#include "radio/shared/fnfmt.h"
#include "radio/shared/lprint.h"
#include "radio/wdtcs/wdtcs.h"

namespace {

// Prints one station's schedule page. wdtcs_print opens the printout and then calls header,
// station and grand in that order, all writing through the shared p, so the position on the paper
// carries over from one to the next. The period columns start at 27 and take five characters
// apiece; figures_at gives the column after them, from which the heads, the cell lines and the
// totals line place their right-hand figures, so a change of width must reach all three.
struct StationPrint {
    const BuyCommon& b;
    const StationSched& w;
    Printout p;

    void at(int col, const std::string& text)
    {
        lp_tab(&p, col);
        lp_text(&p, text);
    }
    void line() { lp_line(&p); }
    int periods() const { return w.periods.columns; }
    // A flight with more than BUY_MAXWEEKS periods folded into one column: that column then has no
    // month, day or date label of its own, so the heads leave those out.
    bool weekly_figure() const { return w.periods.columns == 1 && w.periods.count > BUY_MAXWEEKS; }
    // One period puts the totals at column 36, eight put them at 71.
    int figures_at() const { return 31 + 5 * periods(); }

    // The caption over the period columns.
    std::string caption() const
    {
        const int n = w.periods.count;
        // One or two periods are at most ten columns wide, too narrow for the long caption.
        if (n < 3)
            return "Spots";
        if (n > BUY_MAXWEEKS)
            return "";
        const std::string text = std::string(" Spots per ") + (w.periods.days ? "Day " : "Week ");
        const int width = 5 * periods();
        // The rule is split around the text, the odd character going right: five weeks give width
        // 25 less 16 for the text, so 4 before and 5 after. Three weeks give 15, less than the
        // text, and the zero keeps a negative count out of the size_t casts.
        const int fill = width > static_cast<int>(text.size()) ? width - static_cast<int>(text.size()) : 0;
        return std::string(static_cast<size_t>(fill / 2), '\xC4') + text +
               std::string(static_cast<size_t>(fill - fill / 2), '\xC4');
    }
    void header()
    {
        lp_text(&p, "KVR Radio Quilbexer");
        at(59, "STATION SCHEDULE");
        at(32, "Market: " + b.market_name);
        at(77, "Flt. Dates: " + b.flight_text);
        line();
        lp_text(&p, "Period: " + b.book);
        if (!b.agency.empty())
            at(81, "Agency: " + b.agency);
        at(32, "Source: " + b.service);
        if (b.service == "Arbitron")
            lp_text(&p, area_name(b.primary_area));
        if (!b.client.empty())
            at(81, "Client: " + b.client);
        line();
        lp_text(&p, "Est #: " + b.estimate_ref);
        if (!b.brand.empty())
            at(81, "Brand: " + b.brand);
        line();
        line();
        const int c = figures_at();
        at(22, "Unit");
        at(27, caption());
        at(c, "Tot");
        line();
        if (!weekly_figure()) {
            for (int k = 1; k <= periods(); ++k) {
                // Labels count from 1, like the periods; entry 0 of spots is the total.
                const PeriodLabel& l = w.periods.labels[static_cast<size_t>(k)];
                at(27 + 5 * (k - 1), "  " + (w.periods.days ? l.day : l.month));
            }
            line();
        }
        at(18, "Dur");
        at(22, "Cost");
        if (!weekly_figure())
            for (int k = 1; k <= periods(); ++k)
                at(27 + 5 * (k - 1), "  " + w.periods.labels[static_cast<size_t>(k)].date);
        at(c, "Spts");
        at(c + 6, "GRPs");
        at(c + 13, "Cost");
        at(c + 20, "Reach");
        at(c + 27, "Freq");
        line();
    }
    bool group_start(int d) const
    {
        if (d == 1)
            return true;
        // A cell whose daypart tag is lower than the previous cell's continues that group. Tags 3,
        // 2, 2 give a start, a continuation and a new start, since equal tags do not continue.
        const int prev = b.selection(d - 1, w.station), own = b.selection(d, w.station);
        return !(b.daypart_tag[static_cast<size_t>(prev)] > b.daypart_tag[static_cast<size_t>(own)]);
    }
    void cell(int d)
    {
        const int s = w.station;
        lp_text(&p, b.daypart_names[static_cast<size_t>(b.selection(d, s))]);
        // A continuation line carries just its daypart name.
        if (group_start(d)) {
            at(18, FNFMT(b.duration(d, s), "##"));
            at(22, FNFMT(b.unit_cost(d, s), "####"));
            lp_tab(&p, 27);
            for (int k = 1; k <= periods(); ++k)
                lp_text(&p, (weekly_figure() ? " " : "  ") + FNFMT(b.spots(d, s, k), "###"));
            const int c = figures_at();
            at(c, FNFMT(b.spots(d, s, 0), "###"));
            at(c + 4, sched_fig(w.st.grp(d, s), "####.#"));
            // The cast comes first so that the product is worked out as a double: 125 a spot for
            // 40 spots prints 5000.
            at(c + 11, FNFMT(static_cast<double>(b.unit_cost(d, s)) * b.spots(d, s, 0), "#######"));
            at(c + 20, sched_fig(b.reach(d, s), "###.#"));
            at(c + 27, sched_fig(w.st.frequency(d, s), "###.#"));
        }
        line();
    }
    void station()
    {
        const int s = w.station;
        // Row 0 of selection holds the station's index in the call letter and format tables, while
        // selection(s, 0) below is its number of cells.
        const size_t k = static_cast<size_t>(b.selection(0, s));
        lp_text(&p, b.call_letters[k]);
        at(12, b.station_formats[k]);
        line();
        for (int d = 1; d <= b.selection(s, 0); ++d)
            if (b.duration(d, s) > 0)
                cell(d);
        const long spots = spot_sum(b, s, 0);
        lp_text(&p, "Schedule Total:");
        // Slot 0 of unit_cost holds the station's whole cost, so this is the average per spot:
        // 6000 over 48 spots gives 125. Without spots it prints zero instead of dividing by zero.
        at(22, FNFMT(spots > 0 ? b.unit_cost(0, s) / static_cast<double>(spots) : 0.0, "####"));
        lp_tab(&p, 27);
        for (int k = 1; k <= periods(); ++k)
            lp_text(&p, " " + FNFMT(static_cast<double>(spot_sum(b, s, k)), "####"));
        const int c = figures_at();
        // The picture is one digit wider than in the cell lines, so it starts one column earlier
        // to keep the units aligned.
        at(c - 1, FNFMT(static_cast<double>(spots), "####"));
        at(c + 4, sched_fig(w.st.grp(0, s), "####.#"));
        at(c + 11, FNFMT(b.unit_cost(0, s), "#######"));
        at(c + 20, sched_fig(b.reach(0, s), "###.#"));
        at(c + 27, sched_fig(w.st.frequency(0, s), "###.#"));
        line();
        line();
    }
    void grand()
    {
        lp_text(&p, "Schedule Grand Totals");
        line();
        at(10, "Reach:       " + sched_fig(b.reach(0, 0), "###.#"));
        line();
        at(11, "Freq:       " + sched_fig(w.st.frequency(0, 0), "###.#"));
        line();
        at(11, "GRPs:    " + sched_fig(w.st.grp(0, 0), "##,###.#"));
        line();
        at(8, "Imp(00): " + FNFMT(w.st.gross_impressions[0], "#,###,###"));
        line();
        // Both words fill five characters, which keeps the figure in place.
        at(5, std::string(w.periods.days ? "Daily" : " Wkly") + " Cost: " + FNFMT(w.fig.period_cost[0], "#,###,###"));
        line();
        at(5, "Total Cost: " + FNFMT(b.unit_cost(0, 0), "#,###,###"));
        line();
        at(12, "CPP:     " + sched_fig(w.fig.cpp(0, 0), "#,###.##"));
        line();
        at(12, "CPM:     " + FNFMT(w.fig.cpm[0], "#,###.##"));
        line();
    }
};

}  // namespace

void wdtcs_print(const BuyCommon& b, const StationSched& w)
{
    StationPrint sp{b, w, {}};
    // Nothing has been written yet, so a failed open needs no close.
    if (!lp_open(&sp.p))
        return;
    lp_raw(&sp.p, b.printer_start);
    sp.header();
    sp.station();
    sp.grand();
    // The printer's end string goes out before the page eject, and both must precede the close.
    lp_raw(&sp.p, b.printer_end);
    lp_raw(&sp.p, b.page_eject);
    lp_close(&sp.p);
}
