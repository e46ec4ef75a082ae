// The cost grid: a field of the current group edited, the figure it gives
// the unit cost, the moves between groups and pages, and Ins.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "radio/shared/edit.h"
#include "radio/shared/fixer.h"
#include "radio/shared/fnfmt.h"
#include "radio/shared/getkey.h"
#include "radio/shared/reach.h"
#include "radio/shared/userlib.h"
#include "radio/shared/wdt.h"
#include "radio/wdtcc/wdtcc.h"

namespace {

// Runs the editing of the cost grid. COSTGRID turns the current field into text with field_text,
// has EDITNUM edit it, gives a changed text to take, and then acts on the key that ended the edit.
// CostGrid carries the current group, the top of the page, the column and the screen row; go_to
// and the paging keys must change these together and redraw when the top moves. The cursor stands
// on group heads, while scrolling down steps through single cells.
constexpr int kColumns[6] = {0, 22, 27, 38, 46, 54};

int highlight(const BuyCommon& b) { return b.colour_set + 112; }

std::string field_text(const CostGrid& g)
{
    const BuyCommon& b = *g.b;
    const CostPos& p = g.cur;
    switch (g.column) {
    case 1: return FNMASK(b.duration(p.k, p.s), "##");
    case 2: return FNMASK(b.unit_cost(p.k, p.s), "####.##");
    case 3: return FNMASK(cost_cpp(b, p.s, p.k), "###.##");
    case 4: return FNMASK(cost_cpm(b, p.s, p.k), "###.##");
    default: {
        // The comments are read afresh from the file; a record past its end shows as blanks of
        // full length.
        const std::vector<std::string> records = comments_read(g.comments);
        const size_t r = static_cast<size_t>(cost_record(b, p.s, p.k));
        std::string t = r < records.size() ? records[r] : "";
        t.resize(COMMENT_LEN, ' ');
        return t;
    }
    }
}

// A changed field into the cell.
void take(CostGrid* g, const std::string& text, bool had_stars, float old_cost)
{
    BuyCommon& b = *g->b;
    const CostPos& p = g->cur;
    // A changed field takes later stages back to 6, even when the old cost is put back below.
    if (b.progress > 6)
        b.progress = 6;
    const double v = std::atof(text.c_str());
    // Stars in the shown text are no number and atof turns them into 0, so a 0 from such a field
    // restores the old cost instead of wiping it. A comment in column 5 may hold stars freely.
    if (v == 0 && g->column != 5 && had_stars) {
        b.unit_cost(p.k, p.s) = old_cost;
        return;
    }
    switch (g->column) {
    // Rounded to the nearest whole number: 29.5 becomes 30.
    case 1: b.duration(p.k, p.s) = static_cast<int16_t>(std::floor(v + 0.5)); break;
    case 2:
    case 3:
    case 4:
        // Only the unit cost is stored. A CPP of 40 typed on an audience of 50 in a universe of
        // 10000 stores 20, and the ratios are worked out from that when shown.
        b.unit_cost(p.k, p.s) = cost_typed(g->column, v, b.audience(p.k, p.s), area_universe(b), b.unit_cost(p.k, p.s));
        break;
    default: {
        std::vector<std::string> records = comments_read(g->comments);
        const size_t r = static_cast<size_t>(cost_record(b, p.s, p.k));
        // A short file is filled up with blank records, so that the record exists before it is
        // set.
        if (records.size() <= r)
            records.resize(r + 1, std::string(COMMENT_LEN, ' '));
        std::string t = text;
        t.resize(COMMENT_LEN, ' ');
        records[r] = t;
        comments_write(g->comments, records);
        break;
    }
    }
    // Remembered for Enter, which returns from the comment to the figure last changed.
    if (g->column >= 2 && g->column <= 4)
        g->last_value = g->column;
}

int index_of(const std::vector<CostPos>& heads, const CostPos& p)
{
    for (size_t i = 0; i < heads.size(); ++i)
        if (heads[i] == p)
            return static_cast<int>(i);
    // A position that is no head counts as the first group.
    return 0;
}

// The next position after p in layout order (cells, not groups).
CostPos next_cell(const BuyCommon& b, CostPos p)
{
    if (p.k < cost_cells(b, p.s))
        return {p.s, p.k + 1};
    // Stations without cells are passed over. At the last cell p itself comes back, and page_down
    // uses that as its end mark.
    int s = p.s + 1;
    while (s <= b.n_selected && cost_cells(b, s) == 0)
        ++s;
    return s <= b.n_selected ? CostPos{s, 1} : p;
}

// The group whose head is at or before the cell.
CostPos head_of(const BuyCommon& b, CostPos p)
{
    // Cell 1 has nothing before it to join, so the walk stops there at the latest.
    while (p.k > 1 && cost_continues(b, p.s, p.k))
        --p.k;
    return p;
}

// The current group moved to: the page follows when its row leaves 10..20.
void go_to(CostGrid* g, const CostPos& to)
{
    const BuyCommon& b = *g->b;
    g->cur = to;
    // Positions compare by station first, then by cell.
    if (to.s < g->top.s || (to.s == g->top.s && to.k < g->top.k)) {
        g->top = to;   // upwards: back until the current group is the top
        SHOWPAGE(g);
    } else if (cost_row(b, g->top, to) > 20) {
        while (cost_row(b, g->top, to) > 20)   // downwards: forward one cell at a time
            g->top = next_cell(b, g->top);
        SHOWPAGE(g);
    }
    // The row is worked out after the top is settled, as it depends on it.
    g->row = cost_row(b, g->top, g->cur);
}

// The group on row 20 of the page from top, taken back to its head; when
// row 20 holds no cell, the last group of the station before it.
CostPos page_down(const BuyCommon& b, const CostPos& top)
{
    const std::vector<CostPos> heads = cost_heads(b);
    // The fallback when no head lies above row 20: the last group, or the top itself without
    // groups.
    CostPos last = heads.empty() ? top : heads.back();
    // Station 0 does not exist, so it marks row 20 as not found.
    CostPos on20{0, 0};
    for (CostPos p = top;; p = next_cell(b, p)) {
        const int r = cost_row(b, top, p);
        if (r == 20)
            on20 = p;
        // Rows past 20 are of no interest, and the second test ends the walk at the last cell,
        // where next_cell stands still.
        if (r >= 20 || p == next_cell(b, p))
            break;
    }
    if (on20.s == 0) {
        // Past the last station, or a blank or header row: the last group
        // of the station before that row.
        for (const CostPos& h : heads)
            if (cost_row(b, top, h) < 20)
                last = h;
        return last;
    }
    return head_of(b, on20);
}

}  // namespace

// Inserts copies of the current group in front of it. The new cells take over its dayparts, costs
// and audiences but have no spots; the old cells keep their spots further down. The comment
// records are moved in step, since their numbers follow from the cell counts.
void cost_duplicate(CostGrid* g)
{
    BuyCommon& b = *g->b;
    const CostPos p = g->cur;
    const int d = b.selection(p.k, p.s);
    const int tag = d >= 1 && d <= 25 ? b.daypart_tag[static_cast<size_t>(d)] : 0;
    const int n = cost_cells(b, p.s);
    // The whole group: a single daypart, or every part joined to it.
    int group = 1;
    while (p.k + group <= n && cost_continues(b, p.s, p.k + group))
        ++group;
    // The larger of the two counts: a tag of 2 on a single daypart gives 3 copies, and no tag on a
    // group of two gives 2.
    const int copies = std::max(tag > 0 ? tag + 1 : 1, group);
    // Tested before anything is changed, so a refusal leaves block and file alone.
    if (n + copies > BUY_MAXDAYPARTS) {
        MESSAGE("You can not have more than 20 dayparts for a station.");
        return;
    }
    WAITFLAG();
    std::vector<std::string> records = comments_read(g->comments);
    int total = 0;
    // Counted over all stations, because the insertion moves the records of later stations too.
    for (int s = 1; s <= b.n_selected; ++s)
        total += cost_cells(b, s);
    // 2g blank records after the last; records r.. move g further on, the
    // copy keeping the comments of the group.
    const size_t N = static_cast<size_t>(total), G = static_cast<size_t>(copies);
    // First cut or filled to records 0 to N, so that leftovers past the last cell are not carried
    // along.
    records.resize(N + 1, std::string(COMMENT_LEN, ' '));
    records.resize(N + 2 * G + 1, std::string(COMMENT_LEN, ' '));
    const size_t r = static_cast<size_t>(cost_record(b, p.s, p.k));
    // From the end backwards, or a record would be overwritten before it is moved.
    for (size_t i = N; i >= r; --i)
        records[i + G] = records[i];
    comments_write(g->comments, records);
    // Also from the end: with 5 cells, the group at 2 and 2 copies, cells 7 to 4 take the values
    // of 5 to 2, and cells 2 and 3 keep theirs as the copy.
    for (int k = n + copies; k >= p.k + copies; --k) {
        b.selection(k, p.s) = b.selection(k - copies, p.s);
        b.unit_cost(k, p.s) = b.unit_cost(k - copies, p.s);
        b.duration(k, p.s) = b.duration(k - copies, p.s);
        b.audience(k, p.s) = b.audience(k - copies, p.s);
        b.cume_audience(k, p.s) = b.cume_audience(k - copies, p.s);
        for (int w = 0; w <= BUY_MAXWEEKS; ++w)
            b.spots(k, p.s, w) = b.spots(k - copies, p.s, w);
    }
    for (int c = 0; c < copies; ++c)
        for (int w = 0; w <= BUY_MAXWEEKS; ++w)
            b.spots(p.k + c, p.s, w) = 0;
    // The count is raised after the moves; cost_cells and cost_record read it, so they had to see
    // the old one until now.
    b.selection(p.s, 0) = static_cast<int16_t>(n + copies);
    // Five blanks from column 76 wipe the WAIT flag at 77 to 80.
    ul_printat("     ", 1, 76, 7);
    SHOWPAGE(g);
}

bool COSTGRID(CostGrid* g)
{
    BuyCommon& b = *g->b;
    for (;;) {
        // Rebuilt on each pass, as Ins changes the groups.
        const std::vector<CostPos> heads = cost_heads(b);
        if (heads.empty()) {
            // Without groups there is no field to edit, so only F10 and Esc are acted on.
            const int key = GETKEY();
            if (key == 68)
                return true;
            if (key == 27)
                return false;
            continue;
        }
        const std::string before = field_text(*g);
        std::string text = before;
        // Kept from before the edit, for take to put back when the field showed stars.
        const float old_cost = b.unit_cost(g->cur.k, g->cur.s);
        const bool stars = before.find('*') != std::string::npos;
        // Goes in as the editing flags and comes back as the key that ended the edit.
        int option = ED_FIRSTCLEARS | ED_PAGES | ED_INSFIRST;
        EDITNUM("", 0, text, g->row, kColumns[g->column], highlight(b), g->column == 1 ? 1 : g->column == 5 ? 0 : 3,
                ' ', '~', "", option);
        // Esc drops the edit. An untouched text is not taken either, or its rounded figure would
        // replace the exact cost.
        if (option != 27 && text != before)
            take(g, text, stars, old_cost);
        SHOWROW(*g, g->cur, g->row);
        const int at = index_of(heads, g->cur);
        const int last = static_cast<int>(heads.size()) - 1;
        switch (option) {
        // The index is held within the list, so at the first group Up stays put.
        case 72: go_to(g, heads[static_cast<size_t>(std::max(0, at - 1))]); break;           // Up
        case 80: go_to(g, heads[static_cast<size_t>(std::min(last, at + 1))]); break;        // Down
        case 75: case 15:                                                                  // Left, Shift-Tab
            // Left of the first column lies the comment of the group before; at the first group
            // nothing moves.
            if (g->column > 1) {
                --g->column;
            } else if (at > 0) {
                g->column = 5;
                go_to(g, heads[static_cast<size_t>(at - 1)]);
            }
            break;
        case 77: case 9:                                                                   // Right, Tab
            if (g->column < 5) {
                ++g->column;
            } else if (at < last) {
                g->column = 1;
                go_to(g, heads[static_cast<size_t>(at + 1)]);
            }
            break;
        case 13: case ED_TYPED:                                                             // Enter
            // Enter goes from the duration to the cost in the same group, and from any other
            // column to the next group.
            if (g->column == 1) {
                g->column = 2;
            } else {
                if (g->column == 5)
                    g->column = g->last_value;
                go_to(g, heads[static_cast<size_t>(std::min(last, at + 1))]);
            }
            break;
        case 71:                                                                           // Home
            g->top = g->cur = heads.front();
            g->row = 10;
            SHOWPAGE(g);
            break;
        case 79:                                                                           // End
            g->cur = heads.back();
            g->top = heads.front();
            // The top moves on head by head until the last group fits on row 20 or above, which
            // fills the page as far as it goes.
            for (size_t i = 1; i < heads.size() && cost_row(b, g->top, g->cur) > 20; ++i)
                g->top = heads[i];
            g->row = cost_row(b, g->top, g->cur);
            SHOWPAGE(g);
            break;
        case 81:                                                                           // PgDn
            // The group at the foot of the page becomes the new top, so it is seen on both pages.
            g->top = g->cur = page_down(b, g->top);
            g->row = 10;
            SHOWPAGE(g);
            break;
        case 73: {                                                                         // PgUp
            const std::vector<CostPos> order = cost_heads(b);
            CostPos to = order.front();
            // Paging up searches for it: the first head whose own page_down reaches the present
            // top or beyond. If none does, the first group is taken.
            for (const CostPos& h : order) {
                const CostPos d = page_down(b, h);
                if (d.s > g->top.s || (d.s == g->top.s && d.k >= g->top.k)) {
                    to = h;
                    break;
                }
            }
            g->top = g->cur = to;
            g->row = 10;
            SHOWPAGE(g);
            break;
        }
        // The current position stays, and so now stands on the new copy.
        case 82: cost_duplicate(g); break;                                                 // Ins
        case 68: return true;                                                              // F10
        case 27: return false;                                                             // Esc
        default: break;
        }
    }
}
