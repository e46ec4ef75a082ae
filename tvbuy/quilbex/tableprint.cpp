/*
 * Splits tables into numbered pages and prints them, and works out which demographics a print
 * covers; print_report opens the output before report_text composes the pages as one string.
 */
#include "tvbuy/quilbex/tableprint.h"

#include <algorithm>
#include <cstdio>

#include "tvbuy/kit/kitkeys.h"
#include "tvbuy/quilbex/demomenu.h"
#include "tvbuy/quilbex/mainloop.h"
#include "tvbuy/quilbex/printing.h"

std::string report_text(const std::vector<ReportTable>& tables, int page_lines, const std::string& form_feed) {
    std::string out;
    int page = 0;
    const std::string ff = form_feed.empty() ? "\f" : form_feed;
    for (const ReportTable& t : tables) {
        const size_t head = std::min(t.head, t.lines.size());
        // The page number and the blank below it take two lines: 60 lines with 4 of heading leave
        // 54 rows. The minimum of 1 keeps the loop below advancing on a very short page.
        const size_t room = page_lines > int(head) + 2 ? size_t(page_lines) - head - 2 : 1;
        size_t at = head;
        // The test comes last, so a table with headings alone still gets a page.
        do {
            if (page > 0) out += ff;
            char number[24];
            std::snprintf(number, sizeof number, "Page %3d\r\n", ++page);
            out += number;
            out += "\r\n";
            for (size_t i = 0; i < head; i++) out += t.lines[i] + "\r\n";
            for (size_t n = 0; n < room && at < t.lines.size(); n++) out += t.lines[at++] + "\r\n";
        } while (at < t.lines.size());
    }
    if (page > 0) out += ff;
    return out;
}

bool print_report(const std::vector<ReportTable>& tables) {
    ReportOut out;
    if (!start_report(&qb_screens, qb_options, qb_ctl, &out)) return false;
    report_write(&out, report_text(tables, qb_ctl.page_lines, qb_ctl.ffeed));
    return close_report(&out) == 0;
}

int print_demos_chosen(const std::string names[3]) {
    int named = 0;
    for (int d = 0; d < 3; d++)
        if (!names[d].empty()) named |= 1 << d;
    // With none or one named there is nothing to choose and item 0 is used; a mask of 5 brings up
    // the menu.
    if ((named & (named - 1)) == 0) return demo_print_mask(named, 0);
    int end = 0;
    const int item = demo_menu_run(&end);
    if (end == WK_ALT_F10) qb_quit();
    return item < 0 ? 0 : demo_print_mask(named, item);
}
