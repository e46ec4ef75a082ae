// The frequency distribution screen and its station list, twelve stations
// a page in two blocks of six.
#include <algorithm>
#include <string>

#include "platform/console/console.h"
#include "platform/console/keycodes.h"
#include "radio/shared/fnfmt.h"
#include "radio/shared/userlib.h"
#include "radio/shared/wdt.h"
#include "radio/wdtcf/wdtcf.h"

namespace {

constexpr int kPage = 12;
// One less than a page, so a station stays in view: after 1-12 comes 12-23.
constexpr int kPageStep = 11;

// Both lengthens and cuts, so the result has exactly n characters.
std::string pad(const std::string& s, size_t n) { return (s + std::string(n, ' ')).substr(0, n); }

int text_attr(const BuyCommon& b) { return b.colour_set * 16 + 7; }

std::string levels_text(const float* levels)
{
    // Each level takes the four places of the mask and a blank. Index 0 is skipped, as levels
    // count from 1.
    std::string out;
    for (int n = 1; n <= FD_LEVELS; ++n)
        out += FNFMT(levels[n], "##.#") + " ";
    return out;
}

}  // namespace

std::string fd_heading()
{
    std::string out;
    for (int n = 1; n <= FD_LEVELS; ++n) {
        // Two blanks, two places for the number and the plus make five characters, the same step
        // as a level in levels_text.
        const std::string digits = (n < 10 ? " " : "") + std::to_string(n);
        out += "  " + digits + "+";
    }
    return out;
}

std::string fd_row(const BuyCommon& b, const Distribution& fd, int s)
{
    // The levels of one station are gathered in a plain array, so that levels_text can serve both
    // the rows and the total.
    float levels[FD_LEVELS + 1];
    for (int n = 0; n <= FD_LEVELS; ++n)
        levels[n] = fd.exposure_levels(n, s);
    return pad(b.call_letters[static_cast<size_t>(b.selection(0, s))], 9) + "   " + levels_text(levels);
}

// The label is padded to 12 characters, like the 9 of the call letters and 3 blanks in fd_row, to
// keep the columns in line.
std::string fd_total(const Distribution& fd) { return "Total:      " + levels_text(fd.schedule_levels.data()); }

void FDSCREEN(const BuyCommon& b)
{
    // The program's screen stays: its windows are not put on the stack.
    OPENWIN(0, 1, 1, 25, 80, 0, 1);
    OPENWIN(14, 1, 1, 21, 80, 2, 1);
    // Blanks the inside of the frame, columns 2 to 79.
    for (int row = 2; row <= 20; ++row)
        ul_printat(std::string(78, ' '), row, 2, text_attr(b));
    ul_printat("FREQUENCY DISTRIBUTION", 2, 30, b.colour_set * 16 + 11);
    ul_printat("Market: " + b.market_name, 3, 4, text_attr(b));
    ul_printat("Agency: " + b.agency, 3, 50, text_attr(b));
    ul_printat("Period: " + b.book, 4, 4, text_attr(b));
    ul_printat("Brand: " + b.brand, 4, 51, text_attr(b));
    ul_printat("Demo: " + b.demo_names[static_cast<size_t>(b.current_demo & 3)], 5, 6, text_attr(b));
    ul_printat("Desired Frequency: " + FNFMT(b.freq_goal, "##.#"), 5, 39, text_attr(b));
    ul_printat(fd_heading(), 6, 14, b.colour_set * 16 + 15);
    KEYLINE(0);
}

void fd_list(const BuyCommon& b, const Distribution& fd, int top)
{
    for (int i = 0; i < kPage; ++i) {
        // The first six stations take rows 7 to 12 and the next six 14 to 19; row 13 stays empty
        // between the blocks.
        const int row = i < 6 ? 7 + i : 8 + i;
        const int s = top + i;
        // A row is 12 + 13 x 5 = 77 characters, and the cut to 76 drops only its last blank. Slots
        // past the last station are written as blanks.
        ul_printat(s <= b.n_selected ? pad(fd_row(b, fd, s), 76) : std::string(76, ' '), row, 3, text_attr(b));
    }
    ul_printat(fd_total(fd), 20, 3, text_attr(b));
}

int pagelist_move(int top, int n, int key, const char** message)
{
    *message = nullptr;
    // The highest top that still fills the page: 14 stations give 3. Twelve or fewer give 1, so
    // the list cannot move.
    const int last_top = std::max(1, n - kPage + 1);
    // Leaves the top where it is, and names the end only when there is more than one page.
    auto end = [&](const char* text) {
        *message = n > kPage ? text : nullptr;
        return top;
    };
    switch (key) {
    case CK_UP: return top > 1 ? top - 1 : end("At top of list.");
    case CK_DOWN: return top < last_top ? top + 1 : end("At bottom of list.");
    case CK_PGUP: return top > 1 ? std::max(1, top - kPageStep) : end("First page of list.");
    // The step is cut at the last full page: with 30 stations, top 12 goes to 19 and not 23.
    case CK_PGDN: return top < last_top ? std::min(last_top, top + kPageStep) : end("Last page of list.");
    case CK_HOME: return 1;
    case CK_END: return last_top;
    default: return top;
    }
}

bool PAGELIST(const BuyCommon& b, const Distribution& fd)
{
    const int n = b.n_selected;
    PROMPT(n <= kPage ? "Enter or [F10] when done." : "Arrow keys, [PgUp]/[PgDn] for more.  [F10] when done.");
    int top = 1;
    fd_list(b, fd, top);
    for (;;) {
        const int key = con_getkey();
        // Wipes the bottom line on every key, so an end message lasts only until the next one.
        ul_printat(std::string(80, ' '), 25, 1, 7);
        if (key == CK_ESC)
            return false;
        if (key == CK_ENTER || key == CK_F10)
            return true;
        if (key == CK_ALT_F10) {
            QUITASK();
            continue;
        }
        const char* message = nullptr;
        const int next = pagelist_move(top, n, key, &message);
        if (message)
            ul_printat(message, 25, 1, 7);
        if (next != top) {
            top = next;
            fd_list(b, fd, top);
        }
    }
}
