#include "tvbuy/kit/windraw.h"

#include <cstring>

#include "platform/console/console.h"

void wk_draw_window(const WmbObject& win) {
    int row = wmb_one16(win.rec, WIN_ROW), col = wmb_one16(win.rec, WIN_COL);
    int w = wmb_one16(win.rec, WIN_WIDTH), h = wmb_one16(win.rec, WIN_HEIGHT);
    if (win.cells.size() < size_t(w) * size_t(h) * 2) return;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            size_t k = (size_t(y) * size_t(w) + size_t(x)) * 2;
            con_put(row + y, col + x, win.cells[k], win.cells[k + 1]);
        }
}

void wk_write(int row, int col, int width, const char* text, uint8_t attr) {
    size_t n = std::strlen(text);
    for (int i = 0; i < width; i++)
        con_put(row, col + i, size_t(i) < n ? uint8_t(text[i]) : uint8_t(' '), attr);
}
