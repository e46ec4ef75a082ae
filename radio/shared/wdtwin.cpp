// The window stack: OPENWIN saves the rows a window covers into the common
// block, CLOSEWIN writes them back.
#include "radio/shared/userlib.h"
#include "radio/shared/wdt.h"
#include "radio/shared/wdtstate.h"

namespace {

// Horizontal, vertical, top-left, top-right, bottom-left, bottom-right.
constexpr unsigned char kFrames[4][6] = {
    {32, 32, 32, 32, 32, 32},
    {196, 179, 218, 191, 192, 217},
    {205, 186, 201, 187, 200, 188},
    {219, 219, 219, 219, 219, 219},
};

// With inner at zero or below only the two end characters remain; a negative count passed to
// append would turn into a huge one.
std::string line(unsigned char first, unsigned char fill, unsigned char last, int inner)
{
    std::string s(1, static_cast<char>(first));
    s.append(inner > 0 ? inner : 0, static_cast<char>(fill));
    s += static_cast<char>(last);
    return s;
}

}  // namespace

// With nosave at 0 the window is pushed on the stack and needs one CLOSEWIN. With another value it
// is only drawn, and a CLOSEWIN would then take the window opened before it.
void OPENWIN(int colour, int top, int left, int bottom, int right, int style, int nosave)
{
    WinStack& w = wdt_stack();
    if (nosave == 0) {
        if (*w.window_depth >= 5 || *w.window_depth < 0)
            return;   // no place on the stack: refused
        // The depth is raised first, so slots 1 to 5 are used and the newest window is at the
        // depth itself.
        const int d = ++*w.window_depth;
        (*w.win_attr)[d] = static_cast<int16_t>(colour);
        (*w.win_top)[d] = static_cast<int16_t>(top);
        (*w.win_left)[d] = static_cast<int16_t>(left);
        (*w.win_bottom)[d] = static_cast<int16_t>(bottom);
        for (int row = top; row <= bottom; ++row) {
            // The save table has rows 0 to 25 only, so rows outside it are skipped here and in
            // CLOSEWIN alike.
            if (row < 0 || row > 25)
                continue;
            std::string& buffer = (*w.win_save)(d, row);
            // Two bytes a column: a window from column 1 to 80 takes 160.
            buffer.assign(2 * static_cast<size_t>(right - left + 1 > 0 ? right - left + 1 : 0), ' ');
            ul_saverow(buffer, row, left, colour);
        }
    }
    // A style outside 0 to 3 draws the frame of spaces.
    const unsigned char* f = kFrames[style >= 0 && style <= 3 ? style : 0];
    const int inner = right - left - 1;
    // A window of one row gets the bottom line alone.
    if (top < bottom) {
        ul_printat(line(f[2], f[0], f[3], inner), top, left, colour);
        for (int row = top + 1; row < bottom; ++row)
            ul_printat(line(f[1], ' ', f[1], inner), row, left, colour);
    }
    ul_printat(line(f[4], f[0], f[5], inner), bottom, left, colour);
}

void CLOSEWIN()
{
    WinStack& w = wdt_stack();
    const int d = *w.window_depth;
    // Slots 1 to 5 are the valid ones; any other depth leaves screen and stack untouched.
    if (d < 1 || d > 5)
        return;   // nothing open
    for (int row = (*w.win_top)[d]; row <= (*w.win_bottom)[d]; ++row) {
        if (row < 0 || row > 25)
            continue;
        std::string& buffer = (*w.win_save)(d, row);
        ul_restrow(buffer, row, (*w.win_left)[d], (*w.win_attr)[d]);
        buffer.clear();
    }
    // Lowered last, as d names the slot being restored until then.
    --*w.window_depth;
}
