#include "platform/bios/bios.h"
#include "platform/console/console.h"
#include "platform/console/screen_state.h"
#include "platform/console/settings.h"

#include <cstring>

namespace {

ConScreen make_screen() {
    // Every program draws; the first touch of the screen refuses bad settings.
    settings_check();
    ConScreen s;
    // The BIOS start-up cursor: the bottom two scan lines of the character cell.
    if (bios_videomode() == 7) {
        s.shape_start = 11;
        s.shape_end = 12;
    }
    return s;
}

bool in_screen(int row, int col) { return row >= 0 && row < CON_ROWS && col >= 0 && col < CON_COLS; }

int clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

}  // namespace

ConScreen& con_screen() {
    static ConScreen screen = make_screen();
    return screen;
}

bool con_cursor_shown(const ConScreen& s) {
    return s.cursor_on && !(s.shape_start & 0x20) && (s.shape_start & 0x1F) <= (s.shape_end & 0x1F);
}

bool con_cursor_block(const ConScreen& s) {
    // Colour cells are 8 scan lines high, monochrome ones 14: a shape that
    // starts in the upper half of the cell is a block, otherwise a line.
    int start = s.shape_start & 0x1F, end = s.shape_end & 0x1F;
    return start * 2 <= end;
}

void con_put(int row, int col, uint8_t ch, uint8_t attr) {
    if (!in_screen(row, col)) return;
    ConScreen& s = con_screen();
    s.cells[row][col] = ConCell{ch, attr};
    s.dirty = true;
}

void con_putattr(int row, int col, uint8_t attr) {
    if (!in_screen(row, col)) return;
    ConScreen& s = con_screen();
    s.cells[row][col].attr = attr;
    s.dirty = true;
}

void con_puttext(int row, int col, const char* text, uint8_t attr) {
    if (!text || row < 0 || row >= CON_ROWS) return;
    for (; *text && col < CON_COLS; ++text, ++col)
        if (col >= 0) con_put(row, col, static_cast<uint8_t>(*text), attr);
}

ConCell con_get(int row, int col) {
    if (!in_screen(row, col)) return ConCell{};
    return con_screen().cells[row][col];
}

void con_scroll(int r1, int c1, int r2, int c2, int lines, uint8_t attr) {
    // Only the part of the rectangle that lies on the screen.
    if (r1 > r2 || c1 > c2 || r2 < 0 || c2 < 0 || r1 >= CON_ROWS || c1 >= CON_COLS) return;
    r1 = clamp(r1, 0, CON_ROWS - 1);
    r2 = clamp(r2, 0, CON_ROWS - 1);
    c1 = clamp(c1, 0, CON_COLS - 1);
    c2 = clamp(c2, 0, CON_COLS - 1);
    ConScreen& s = con_screen();
    const int height = r2 - r1 + 1;
    // As the BIOS does: a count of 0, or one as large as the window, blanks it all.
    int n = lines < 0 ? -lines : lines;
    if (n == 0 || n >= height) n = height;
    const ConCell blank{' ', attr};
    if (lines >= 0) {
        for (int r = r1; r <= r2; ++r)
            for (int c = c1; c <= c2; ++c)
                s.cells[r][c] = r + n <= r2 ? s.cells[r + n][c] : blank;
    } else {
        for (int r = r2; r >= r1; --r)
            for (int c = c1; c <= c2; ++c)
                s.cells[r][c] = r - n >= r1 ? s.cells[r - n][c] : blank;
    }
    s.dirty = true;
}

void con_setcursor(int row, int col) {
    ConScreen& s = con_screen();
    s.cur_row = clamp(row, 0, CON_ROWS - 1);
    s.cur_col = clamp(col, 0, CON_COLS - 1);
    s.dirty = true;
}

void con_getcursor(int* row, int* col) {
    const ConScreen& s = con_screen();
    if (row) *row = s.cur_row;
    if (col) *col = s.cur_col;
}

void con_cursorshape(int start, int end) {
    ConScreen& s = con_screen();
    s.shape_start = start & 0xFF;
    s.shape_end = end & 0xFF;
    s.dirty = true;
}

void con_getcursorshape(int* start, int* end) {
    const ConScreen& s = con_screen();
    if (start) *start = s.shape_start;
    if (end) *end = s.shape_end;
}

void con_cursorvisible(bool on) {
    ConScreen& s = con_screen();
    s.cursor_on = on;
    s.dirty = true;
}

bool con_iscursorvisible() { return con_cursor_shown(con_screen()); }

void con_save(ConCell (*cells)[CON_COLS]) {
    std::memcpy(cells, con_screen().cells, sizeof con_screen().cells);
}

void con_restore(const ConCell (*cells)[CON_COLS]) {
    ConScreen& s = con_screen();
    std::memcpy(s.cells, cells, sizeof s.cells);
    s.dirty = true;
}
