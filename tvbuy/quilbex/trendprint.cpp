/*
 * Chooses which demographics a trend report covers and lays its text blocks out on numbered pages.
 * Blocks go through paged_block, which keeps the page and line counts in the caller's PagedReport,
 * so one record has to serve the whole report.
 */
#include "tvbuy/quilbex/trendprint.h"

#include <cstdio>

#include "tvbuy/kit/kitkeys.h"
#include "tvbuy/kit/kittrace.h"
#include "tvbuy/quilbex/clientctl.h"
#include "tvbuy/quilbex/demomenu.h"
#include "tvbuy/quilbex/header.h"
#include "tvbuy/quilbex/mainloop.h"

int pr_demo(const Header& h) {
    int named = 0;
    for (int d = 0; d < HEAD_DEMOS; d++)
        if (!h.demos[size_t(d)].empty()) named |= 1 << d;
    int item = 0;
    // Nonzero only with two or more bits set: 5 & 4 = 4 opens the menu, 4 & 3 = 0 skips it.
    if (named & (named - 1)) {
        build_demo_menu(h);
        int key = 0;
        item = demo_menu_run(&key);
        if (key == WK_ALT_F10) qb_quit();
        if (item < 0) return 0;
    }
    int mask = demo_print_mask(named, item);
    wk_trace("Pr_demo returning %d", mask);
    return mask;
}

namespace {

void heading(PagedReport* r) {
    if (r->page > 0 && !qb_ctl.ffeed.empty()) report_write(r->out, qb_ctl.ffeed);
    else if (r->page > 0) report_write(r->out, "\f");
    r->page++;
    char page[16];
    std::snprintf(page, sizeof page, "Page %d", r->page);
    std::string head = r->title;
    head.resize(70, ' ');
    report_write(r->out, head + page + "\r\n\r\n");
    r->line = 2;
}

}  // namespace

void paged_block(PagedReport* r, const std::vector<std::string>& lines) {
    // The extra line is the blank one after the block. At 10 lines a page, two blocks of three
    // reach 2 + 4 + 4 = 10; a third starts a new page.
    int need = int(lines.size()) + 1;
    if (r->page == 0 || r->line + need > r->lines_per_page) heading(r);
    for (const std::string& l : lines) {
        std::string t = l;
        while (!t.empty() && t.back() == ' ') t.pop_back();
        report_write(r->out, t + "\r\n");
    }
    report_write(r->out, "\r\n");
    r->line += need;
}
