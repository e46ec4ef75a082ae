// The duplication report on paper, condensed: bands of 24 columns and 50 rows.
#include <algorithm>

#include "planner/shared/reportframe.h"
#include "planner/wdtpd/wdtpd.h"
#include "radio/shared/lprint.h"

namespace {

constexpr int kBandCols = 24;
constexpr int kBandRows = 50;

void header(Printout* p, const PlanCommon& c, const CumeDup& d, const DupPage& pg, bool paged, int page)
{
    header_start(p, paged, page, 120);
    lp_tab(p, 55);
    lp_text(p, "CUME DUPLICATION");
    lp_line(p);
    lp_text(p, "   Market: " + c.market_name + " " + c.service);
    lp_tab(p, 100);
    lp_text(p, "Demo: " + dup_label(d.group));
    lp_line(p);
    lp_text(p, "   Period: " + c.book_names[static_cast<size_t>(c.book_index)]);
    lp_tab(p, 97);
    lp_text(p, "Daypart:  6a - 12m M-SU");
    lp_line(p);
    lp_line(p);
    lp_tab(p, 12);
    for (int col = pg.col_from; col <= pg.col_to; ++col)
        lp_text(p, dup_call(c, col) + " ");
    lp_line(p);
    lp_line(p);
}

}  // namespace

// The column bands run inside the row bands, so sheets that belong side by side print in
// succession. For 60 stations, columns 1-24, 25-48 and 49-60 come with rows 1-50, then again with
// rows 51-60: six pages. A count of 0 gives none.
std::vector<DupPage> dup_pages(int count)
{
    std::vector<DupPage> pages;
    for (int row = 1; row <= count; row += kBandRows)
        for (int col = 1; col <= count; col += kBandCols)
            pages.push_back({col, std::min(count, col + kBandCols - 1), row, std::min(count, row + kBandRows - 1)});
    return pages;
}

bool dup_print(const PlanCommon& c, const CumeDup& d, int count)
{
    Printout p;
    if (!lp_open(&p))
        return false;
    // The start code goes out once before the first header and the end code once after the last
    // page, so the print mode holds for the whole report and is ended with it.
    lp_raw(&p, std::string(1, static_cast<char>(c.printer_start_code)));
    const std::vector<DupPage> pages = dup_pages(count);
    int page = 0;
    for (const DupPage& pg : pages) {
        header(&p, c, d, pg, pages.size() > 1, ++page);
        for (int r = pg.row_from; r <= pg.row_to; ++r) {
            std::string line = " " + dup_call(c, r) + "   ";
            // Rows and columns count places in the selection, while the matrix is indexed by the
            // survey's places, so d.x translates both. Each cell takes four characters and a
            // blank.
            for (int col = pg.col_from; col <= pg.col_to; ++col)
                line += dup_cell(d, d.x[static_cast<size_t>(r)], d.x[static_cast<size_t>(col)]) + " ";
            lp_text(&p, line);
            lp_line(&p);
        }
        // Every page is ejected after its rows, the last one too, so no eject is needed after the
        // loop.
        lp_raw(&p, std::string(1, static_cast<char>(c.page_eject_code)));
    }
    lp_raw(&p, std::string(1, static_cast<char>(c.printer_end_code)));
    return lp_close(&p);
}
