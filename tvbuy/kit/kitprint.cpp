#include "tvbuy/kit/kitprint.h"

#include <cstdio>
#include <string>

int wk_print_body(const KitWindow& w, KitFile* out, int lines_per_page, KitPageMark mark, void* context) {
    if (lines_per_page < 1) lines_per_page = 1;
    size_t per = size_t(lines_per_page);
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
