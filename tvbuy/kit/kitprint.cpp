/*
 * Splits a window's body lines into pages, which are either written to a file under a numbered
 * heading or shown inside the window's border and turned by keys. Both ways round the page count
 * up, give an empty body one page and call the caller's mark after each page is out.
 */
#include "tvbuy/kit/kitprint.h"

#include <cstdio>
#include <string>

#include "tvbuy/kit/kitkeys.h"
#include "tvbuy/kit/windraw.h"

int wk_print_body(const KitWindow& w, KitFile* out, int lines_per_page, KitPageMark mark, void* context) {
    if (lines_per_page < 1) lines_per_page = 1;
    size_t per = size_t(lines_per_page);
    // Rounded up, so that 7 lines at 3 a page give (7 + 2) / 3 = 3 pages, the last with one line.
    int pages = w.body.empty() ? 1 : int((w.body.size() + per - 1) / per);
    for (int p = 1; p <= pages; p++) {
        char head[16];
        std::snprintf(head, sizeof head, "Page %3d\n", p);
        std::string text = head;
        for (size_t i = size_t(p - 1) * per; i < w.body.size() && i < size_t(p) * per; i++)
            text += w.body[i] + "\n";
        if (wk_fwrite(text.data(), 1, text.size(), out) != text.size()) return -1;
        if (mark) mark(p, pages, context);
    }
    return pages;
}

int wk_show_pages(KitWindow* w, KitPageMark mark, void* context) {
    int per = w->at.height - 2 < 1 ? 1 : w->at.height - 2;
    int pages = w->body.empty() ? 1 : int((w->body.size() + size_t(per) - 1) / size_t(per));
    uint8_t attr = w->def ? uint8_t(wmb_one16(w->def->rec, WIN_ATTR)) : 7;
    int page = 1;
    if (!w->drawn) wk_draw(w);
    for (;;) {
        for (int i = 0; i < per; i++) {
            size_t k = size_t(page - 1) * size_t(per) + size_t(i);
            // Rows past the end of the body are written as empty text, so that lines of a full
            // page do not stay on a short last one.
            wk_write(w->at.row + 1 + i, w->at.col + 1, w->at.width - 2, k < w->body.size() ? w->body[k].c_str() : "",
                     attr);
        }
        if (mark) mark(page, pages, context);
        int key = wk_getkey();
        if (key == WK_PGDN) page = page < pages ? page + 1 : pages;
        else if (key == WK_PGUP) page = page > 1 ? page - 1 : 1;
        else if (key == WK_HOME) page = 1;
        else if (key == WK_END) page = pages;
        else return key;
    }
}
