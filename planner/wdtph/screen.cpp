// The HEADER DATA screen of the planner: its frame and labels, and each
// value at its place.
#include <cstdio>
#include <string>

#include "planner/wdtph/wdtph.h"
#include "radio/shared/userlib.h"
#include "radio/shared/wdt.h"

namespace {

// Paints the header screen from PlanCommon without changing it. ph_draw lays out windows and
// labels and then calls the ph_show functions, which can also be called singly to refresh one
// value. Text values go through pad, which fills or cuts them to the field width, so a short value
// wipes out a longer one shown before.
std::string pad(const std::string& s, size_t n) { return (s + std::string(n, ' ')).substr(0, n); }

void put(const PlanCommon& c, const std::string& text, int row, int col) { ul_printat(text, row, col, ph_normal(c)); }

}  // namespace

// A prefix test, so the blank-padded "Birch   " set by ph_reset also counts.
bool ph_birch(const PlanCommon& c) { return c.service.rfind("Birch", 0) == 0; }
// A text attribute is 16 times the background plus the foreground: colour set 1 gives 23, light
// grey on blue.
int ph_normal(const PlanCommon& c) { return 16 * c.colour_set + 7; }
// The reverse pairing: 112 is a light grey background, so colour set 1 gives 113, blue on light
// grey.
int ph_high(const PlanCommon& c) { return 112 + c.colour_set; }

void ph_draw(const PlanCommon& c)
{
    ul_scrollup(1, 1, 25, 80, 0);
    OPENWIN(14, 1, 33, 3, 47, 2, 1);
    OPENWIN(14, 4, 1, 21, 80, 2, 1);
    OPENWIN(16 * c.colour_set, 5, 2, 20, 79, 0, 1);
    ul_printat("HEADER DATA", 2, 35, 15);
    KEYLINE(1);
    put(c, "Service:", 7, 8);
    put(c, "Market:", 10, 9);
    put(c, "Book", 13, 9);
    for (int n = 1; n <= PLAN_MAXBOOKS; ++n)
        put(c, std::to_string(n) + ": ", 12 + n, 14);
    put(c, "Area: ", 7, 50);
    put(c, "Metro -     or", 7, 56);
    put(c, "Demo", 14, 48);
    for (int d = 1; d <= 3; ++d)
        put(c, std::to_string(d) + ": ", 13 + d, 53);
    ph_show_service(c, false);
    ph_show_market(c);
    ph_show_books(c);
    ph_show_stats(c);
    ph_show_demos(c);
}

void ph_show_service(const PlanCommon& c, bool high)
{
    ul_printat(" " + pad(c.service, 8) + " ", 7, 17, high ? ph_high(c) : ph_normal(c));
}

void ph_show_market(const PlanCommon& c)
{
    // Three blanks stand in when there is no market and so erase an earlier code; market 33 shows
    // as 033.
    char code[8] = "   ";
    if (c.market_number > 0)
        std::snprintf(code, sizeof code, "%03d", c.market_number % 1000);
    put(c, code, 10, 17);
    put(c, pad(c.market_name, 26), 10, 21);
}

void ph_show_books(const PlanCommon& c)
{
    // Slots past book_count are drawn as 22 blanks, which removes a deleted book from the screen.
    for (int n = 1; n <= PLAN_MAXBOOKS; ++n)
        put(c, pad(n <= c.book_count ? c.book_names[static_cast<size_t>(n)] : "", 22), 12 + n, 17);
}

void ph_show_stats(const PlanCommon& c)
{
    // The labels themselves show the choice, so both are redrawn, and one switched off returns to
    // the normal colour.
    ul_printat("Rtg", 7, 64, c.stat_choice[0] ? ph_high(c) : ph_normal(c));
    ul_printat("'00", 7, 71, c.stat_choice[1] ? ph_high(c) : ph_normal(c));
}

void ph_show_demos(const PlanCommon& c)
{
    for (int d = 1; d <= 3; ++d)
        put(c, pad(c.demo_names[static_cast<size_t>(d)], 13), 13 + d, 56);
}
