// The cost analysis screen: the fixed part, the page of stations and cells
// and one cell's row.
#include <algorithm>

#include "radio/shared/fixer.h"
#include "radio/shared/fnfmt.h"
#include "radio/shared/userlib.h"
#include "radio/shared/wdt.h"
#include "radio/wdtcc/wdtcc.h"

namespace {

// Draws the cost analysis screen and works out which screen row a cell falls on. COSTSCREEN makes
// sure the comments file exists, draws the frame and headings, puts the cursor on the first cell
// and hands over to SHOWPAGE, which fills rows 9 to 20 through SHOWROW. The grid state carries the
// comments path and the top position, so both must be set before a page is drawn. cost_row repeats
// the layout of SHOWPAGE as arithmetic, and the two must change together.
int normal(const BuyCommon& b) { return 16 * b.colour_set + 7; }

std::string area_name(int area) { return area == 2 ? "ADI" : area == 3 ? "TSA" : "Metro"; }

// Cuts as well as pads, so a shorter text fully covers the one drawn there before.
std::string pad(const std::string& s, size_t n) { return (s + std::string(n, ' ')).substr(0, n); }

}  // namespace

// Expects p at or after top. With top at station 1, cell 1 and three cells there, the cells take
// rows 10 to 12, row 13 is blank, row 14 names station 2, and its first cell gives 13 + 2 + 1 - 1
// = 15.
int cost_row(const BuyCommon& b, const CostPos& top, const CostPos& p)
{
    if (p.s == top.s)
        return 10 + p.k - top.k;
    int row = 10 + cost_cells(b, top.s) - top.k + 1;
    for (int s = top.s + 1; s < p.s; ++s)
        row += 2 + cost_cells(b, s);
    return row + 2 + p.k - 1;
}

bool COSTSCREEN(CostGrid* g)
{
    BuyCommon& b = *g->b;
    g->comments = comments_path(b);
    int cells = 0;
    for (int s = 1; s <= b.n_selected; ++s)
        cells += cost_cells(b, s);
    bool made = true;
    // An existing file is left as it is. A new one gets a blank record for each cell and one more,
    // because record 0 is not used by any cell.
    if (ul_exists(g->comments) != 0) {
        const std::vector<std::string> records(static_cast<size_t>(cells) + 1, std::string(COMMENT_LEN, ' '));
        made = comments_write(g->comments, records) == 0;
    }
    const int attr = normal(b);
    OPENWIN(0, 1, 1, 25, 80, 0, 1);
    OPENWIN(14, 1, 32, 3, 48, 2, 1);
    ul_printat("COST ANALYSIS", 2, 34, 15);
    OPENWIN(14, 4, 1, 21, 80, 2, 1);
    for (int row = 5; row <= 20; ++row)
        ul_printat(std::string(78, ' '), row, 2, attr);
    ul_printat("Market: " + b.market_name, 5, 3, attr);
    ul_printat("Area: " + area_name(b.primary_area), 6, 5, attr);
    ul_printat("Period: " + b.book, 5, 48, attr);
    ul_printat("Demo: " + b.demo_names[static_cast<size_t>(std::clamp<int>(b.current_demo, 0, 3))], 6, 50, attr);
    ul_printat("DUR     COST       CPP     CPM         COMMENTS", 8, 21, attr);
    KEYLINE(0);
    PROMPT("Enter desired quantities.  [F10] when done.");
    // Row 10 is what cost_row gives for this position; row 9 holds the station's name.
    g->top = g->cur = {1, 1};
    g->column = 2;
    g->row = 10;
    SHOWPAGE(g);
    return made;
}

// Reads the comments file again on each call, so the row shows what the file holds now.
void SHOWROW(const CostGrid& g, const CostPos& p, int row)
{
    const BuyCommon& b = *g.b;
    const int attr = normal(b);
    const int d = b.selection(p.k, p.s);
    ul_printat(pad(d >= 1 && d <= 25 ? b.daypart_names[static_cast<size_t>(d)] : "", 18), row, 3, attr);
    // The columns from 22 on are not touched here; SHOWPAGE has blanked them beforehand.
    if (cost_continues(b, p.s, p.k))
        return;
    ul_printat(FNMASK(b.duration(p.k, p.s), "##"), row, 22, attr);
    ul_printat(FNMASK(b.unit_cost(p.k, p.s), "####.##"), row, 27, attr);
    ul_printat(FNMASK(cost_cpp(b, p.s, p.k), "###.##"), row, 38, attr);
    ul_printat(FNMASK(cost_cpm(b, p.s, p.k), "###.##"), row, 46, attr);
    const std::vector<std::string> records = comments_read(g.comments);
    const size_t r = static_cast<size_t>(cost_record(b, p.s, p.k));
    ul_printat(pad(r < records.size() ? records[r] : "", COMMENT_LEN), row, 54, attr);
}

void SHOWPAGE(CostGrid* g)
{
    const BuyCommon& b = *g->b;
    const int attr = normal(b);
    for (int row = 9; row <= 20; ++row)
        ul_printat(std::string(77, ' '), row, 3, attr);
    int row = 9;
    for (int s = g->top.s; s <= b.n_selected && row <= 20; ++s) {
        const int station = std::clamp<int>(b.selection(0, s), 0, BUY_MAXSTATIONS);
        ul_printat(b.call_letters[static_cast<size_t>(station)], row, 3, attr);
        ul_printat(b.station_formats[static_cast<size_t>(station)], row, 13, attr);
        ++row;
        // The station at the top may start part way down its list, while later ones start at cell
        // 1.
        for (int k = s == g->top.s ? g->top.k : 1; k <= cost_cells(b, s) && row <= 20; ++k)
            SHOWROW(*g, {s, k}, row++);
        ++row;   // a blank row before the next station
    }
}
