// The product usage report on paper, condensed: 45 stations a page, each
// page ending with the legend of the category's classes.
#include "planner/shared/reportframe.h"
#include "planner/wdtpp/wdtpp.h"
#include "radio/shared/fnfmt.h"
#include "radio/shared/lprint.h"

namespace {

// Prints the first count selected stations between the printer's start and end codes. usage_print
// writes a header, station lines and a legend for each page, with the line text coming from
// usage_part and comp_part, so usage_figures must have run for the current category and demo. Call
// letters and station numbers are both looked up by position in the selection.
constexpr int kPerPage = 45;

std::string label(const QcnCategory& q, int k)
{
    std::string s = q.labels[static_cast<size_t>(k)];
    // Cuts or fills to eight places, so the columns after a label do not move.
    s.resize(8, ' ');
    return s;
}

void header(Printout* p, const PlanCommon& c, const Usage& u, bool paged, int page)
{
    const QcnCategory& q = u.qcn[static_cast<size_t>(u.category - 1)];
    header_start(p, paged, page, 110);
    lp_tab(p, 57);
    lp_text(p, "PRODUCT USAGE");
    lp_line(p);
    lp_text(p, "    Demo: " + usage_demo_name(u.demo));
    lp_tab(p, 85);
    lp_text(p, "Period: " + c.book_names[static_cast<size_t>(c.book_index)]);
    lp_line(p);
    lp_text(p, "  Market: " + c.market_name);
    lp_tab(p, 84);
    lp_text(p, "Service: Birch Metro");
    lp_line(p);
    lp_text(p, FNTRIM(q.name, 0));
    lp_line(p);
    // The usage block from column 16, the composition blocks after it.
    lp_tab(p, 16);
    lp_text(p, "Total Audience     ");
    // Eight places plus seven blanks make 15 columns, the width of a class in usage_part.
    for (int k = 0; k < 3; ++k)
        lp_text(p, label(q, k) + "       ");
    lp_text(p, std::string(3, ' ') + " AQH Composition " + std::string(15, ' ') + " Cume Composition ");
    lp_line(p);
    lp_tab(p, 16);
    lp_text(p, "AQH       Cume        %Ind  %Pen     %Ind  %Pen     %Ind  %Pen    ");
    // Two blanks and eight places make the 10 columns of a class in comp_part, once for AQH and
    // once for cume.
    for (int block = 0; block < 2; ++block)
        for (int k = 0; k < 3; ++k)
            lp_text(p, "  " + label(q, k));
    lp_line(p);
}

void legend(Printout* p, const QcnCategory& q)
{
    for (int k = 0; k < 3; ++k) {
        lp_text(p, FNTRIM(q.labels[static_cast<size_t>(k)], 0) + " =  " + FNTRIM(q.texts[static_cast<size_t>(k)], 0));
        lp_line(p);
    }
}

}  // namespace

bool usage_print(const PlanCommon& c, const Usage& u, int count)
{
    Printout p;
    // Without a printer nothing has been sent yet, and the caller gets false.
    if (!lp_open(&p))
        return false;
    const QcnCategory& q = u.qcn[static_cast<size_t>(u.category - 1)];
    const std::string eject(1, static_cast<char>(c.page_eject_code));
    lp_raw(&p, std::string(1, static_cast<char>(c.printer_start_code)));
    // Up to 45 stations fit on one page; 46 make the report paged from its first header on.
    const bool paged = count > kPerPage;
    int page = 1;
    header(&p, c, u, paged, page);
    for (int i = 1; i <= count; ++i) {
        // The break comes before stations 46, 91 and so on, not after 45, so exactly 45 stations
        // do not leave an empty second page.
        if (i > 1 && (i - 1) % kPerPage == 0) {
            legend(&p, q);
            lp_raw(&p, eject);
            header(&p, c, u, paged, ++page);
        }
        std::string call = c.call_letters[static_cast<size_t>(c.selected_stations[static_cast<size_t>(i)])].substr(0, 9);
        call.resize(9, ' ');
        const int s = u.x[static_cast<size_t>(i)];
        lp_text(&p, "  " + call + usage_part(u, s) + comp_part(u, s));
        lp_line(&p);
    }
    // The loop closes a page just when another station follows, so the last legend and eject
    // belong here.
    legend(&p, q);
    lp_raw(&p, eject);
    lp_raw(&p, std::string(1, static_cast<char>(c.printer_end_code)));
    return lp_close(&p);
}
