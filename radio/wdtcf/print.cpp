// FDPRINT: the frequency distribution on the printer.
#include <string>

#include "radio/shared/fnfmt.h"
#include "radio/shared/lprint.h"
#include "radio/shared/schedzones.h"
#include "radio/wdtcf/wdtcf.h"

namespace {

std::string source_text(const BuyCommon& b)
{
    // The service name is compared at its full eight characters, hence the three blanks after
    // Birch.
    const std::string name = b.service == "Arbitron" ? "Arbitron" : b.service == "Birch   " ? "Birch" : FNTRIM(b.service, 0);
    return "   Source: " + name + area_name(b.primary_area);
}

}  // namespace

void FDPRINT(const BuyCommon& b, const Distribution& fd)
{
    Printout p;
    if (!lp_open(&p))
        return;
    // Ends the line it writes on, so text put out by lp_text just before a call shares that line,
    // as Market and Agency do.
    auto line = [&](int tab, const std::string& text) {
        lp_tab(&p, tab);
        lp_text(&p, text);
        lp_line(&p);
    };
    line(1, "KVR Radio Quilbexer");
    line(30, "FREQUENCY DISTRIBUTION");
    // The mask keeps the index within 0 to 3.
    line(35, b.demo_names[static_cast<size_t>(b.current_demo & 3)]);
    lp_line(&p);
    lp_text(&p, "   Market: " + b.market_name);
    line(50, "Agency: " + b.agency);
    lp_text(&p, "   Period: " + b.book);
    line(51, "Brand: " + b.brand);
    lp_text(&p, source_text(b));
    line(39, "Desired Frequency: " + FNFMT(b.freq_goal, "##.#"));
    lp_line(&p);
    // Tab 14 here and tab 3 for the rows put each plus sign over the last digit of its level.
    line(14, fd_heading());
    lp_line(&p);
    for (int s = 1; s <= b.n_selected; ++s)
        line(3, fd_row(b, fd, s));
    lp_line(&p);
    line(1, "  " + fd_total(fd));
    lp_raw(&p, b.page_eject);
    lp_close(&p);
}
