/*
 * Draws windows and text lines as console cells, passing every attribute through a file-wide
 * monochrome switch that wk_use_screen sets, so the screen must be chosen before anything is
 * drawn.
 */
#include "tvbuy/kit/windraw.h"

#include <cstring>

#include "platform/console/console.h"

namespace {
bool g_mono = false;
}

void wk_use_screen(const WmbObject* screen) {
    g_mono = screen && wmb_one16(screen->rec, SCR_MODE) == SCR_MONO;
}

uint8_t wk_attr(uint8_t attr) {
    if (!g_mono) return attr;
    uint8_t blink = attr & 0x80;
    // Background is tested first, so brightness is lost on a coloured one: 0x1F gives 0x70, while
    // 0x8C gives 0x8F with its blink.
    if (attr & 0x70) return uint8_t(0x70 | blink);
    if (attr & 0x08) return uint8_t(0x0F | blink);
    return uint8_t(0x07 | blink);
}

void wk_draw_window(const WmbObject& win) {
    int row = wmb_one16(win.rec, WIN_ROW), col = wmb_one16(win.rec, WIN_COL);
    int w = wmb_one16(win.rec, WIN_WIDTH), h = wmb_one16(win.rec, WIN_HEIGHT);
    // An image too short for the window takes this path too, which keeps the copy loop inside
    // cells.
    if (win.cells.size() < size_t(w) * size_t(h) * 2) {
        // No image: the window's area in its colour.
        uint8_t a = wk_attr(uint8_t(wmb_one16(win.rec, WIN_ATTR)));
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++) con_put(row + y, col + x, ' ', a);
        return;
    }
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            size_t k = (size_t(y) * size_t(w) + size_t(x)) * 2;
            con_put(row + y, col + x, win.cells[k], wk_attr(win.cells[k + 1]));
        }
}

void wk_write(int row, int col, int width, const char* text, uint8_t attr) {
    size_t n = std::strlen(text);
    uint8_t a = wk_attr(attr);
    for (int i = 0; i < width; i++) con_put(row, col + i, size_t(i) < n ? uint8_t(text[i]) : uint8_t(' '), a);
}
