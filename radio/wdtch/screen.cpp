// The HEADER DATA screen: its frame and labels, and each value at its place.
#include <cstdio>
#include <string>

#include "radio/shared/fnfmt.h"
#include "radio/shared/userlib.h"
#include "radio/shared/wdt.h"
#include "radio/wdtch/wdtch.h"

namespace {

// Pads or cuts to exactly n characters, so that a shorter value wipes out the longer one it
// replaces.
std::string pad(const std::string& s, size_t n) { return (s + std::string(n, ' ')).substr(0, n); }

void put(const BuyCommon& b, const std::string& text, int row, int col) { ul_printat(text, row, col, hdr_normal(b)); }

}  // namespace

// Tests only the start of the name, so the blank-padded form set by hdr_reset counts as well.
bool hdr_birch(const BuyCommon& b) { return b.service.rfind("Birch", 0) == 0; }
// The colour set goes into the upper four bits over a 7; hdr_high swaps the two, as 112 is 7 x 16.
// Colour set 1 gives 23 here and 113 there.
int hdr_normal(const BuyCommon& b) { return 16 * b.colour_set + 7; }
int hdr_high(const BuyCommon& b) { return 112 + b.colour_set; }

// Clears the screen first, then lays down frames, labels and values in that order, as the later
// ones are printed inside the earlier.
void hdr_draw(const BuyCommon& b, const Header& h)
{
    ul_scrollup(1, 1, 25, 80, 0);
    OPENWIN(hdr_normal(b), 1, 33, 3, 47, 2, 1);
    ul_printat("HEADER DATA", 2, 35, 16 * b.colour_set + 15);
    OPENWIN(hdr_normal(b), 4, 1, 21, 80, 2, 1);
    ul_printat(std::string(74, static_cast<char>(196)), 12, 4, hdr_normal(b));
    struct Label {
        const char* text;
        int row, col;
    } labels[] = {
        {"Service:", 5, 8},      {"Market:", 6, 9},      {"Book:", 8, 11},      {"Flt. Dates:", 10, 5},
        {"Days-Weeks:", 11, 5},  {"Area:", 5, 50},       {"Demo", 9, 47},       {"Agency:", 13, 9},
        {"Client:", 14, 9},      {"Brand:", 16, 10},     {"Budget:", 17, 9},    {"Campaign:", 19, 7},
        {"Freq Goal:", 13, 45},  {"Reach Goal:", 14, 44}, {"GRP Goal:", 16, 46}, {"CPP Goal:", 17, 46},
        {"County Analysis:", 19, 39}, {"Est #:", 20, 49},
    };
    for (const Label& l : labels)
        put(b, l.text, l.row, l.col);
    for (int d = 1; d <= 3; ++d)
        put(b, std::to_string(d) + ": ", 8 + d, 53);
    KEYLINE(1);
    hdr_show_all(b, h);
}

void hdr_show_all(const BuyCommon& b, const Header& h)
{
    // Highlighted because run.cpp starts at the service field after each redraw.
    hdr_show_service(b, true);
    hdr_show_market(b);
    hdr_show_book(b, false);
    hdr_show_flight(b);
    hdr_show_unit(b);
    hdr_show_areas(b, h);
    hdr_show_primary(b);
    hdr_show_demos(b);
    hdr_show_texts(b);
    hdr_show_goals(b);
    hdr_show_county(b, h);
}

void hdr_show_service(const BuyCommon& b, bool high)
{
    ul_printat(" " + pad(b.service, 8) + " ", 5, 17, high ? hdr_high(b) : hdr_normal(b));
}

void hdr_show_market(const BuyCommon& b)
{
    char code[8] = "   ";
    // The remainder keeps the code to three digits, so market 7 shows as 007; without a market
    // three blanks stay.
    if (b.market_number > 0)
        std::snprintf(code, sizeof code, "%03d", b.market_number % 1000);
    put(b, code, 6, 17);
    put(b, pad(b.market_name, 26), 6, 21);
}

void hdr_show_book(const BuyCommon& b, bool high) { ul_printat(pad(b.book, 22), 8, 17, high ? hdr_high(b) : hdr_normal(b)); }

void hdr_show_flight(const BuyCommon& b)
{
    const std::string& t = b.flight_text;
    put(b, pad(t.substr(0, 8), 8), 10, 17);
    put(b, "-", 10, 25);
    // The text holds two dates of eight characters with one character between them. The length is
    // tested because substr throws when its start lies past the end of the string.
    put(b, pad(t.size() > 9 ? t.substr(9, 8) : "", 8), 10, 26);
}

void hdr_show_unit(const BuyCommon& b)
{
    // A unit of 1 counts days and any other counts weeks, as in hdr_check; 3 gives "3 Days", 1
    // gives "1 Week", and 0 leaves the place blank.
    const int count = b.schedule_unit == 1 ? b.n_days : b.n_weeks;
    std::string text;
    if (count > 0)
        text = std::to_string(count) + (b.schedule_unit == 1 ? " Day" : " Week") + (count > 1 ? "s" : "");
    put(b, pad(text, 20), 11, 17);
}

void hdr_show_areas(const BuyCommon& b, const Header& h)
{
    static const char* const names[] = {"", "Metro", "  ADI", "  TSA"};
    for (int a = 1; a <= 3; ++a) {
        const int row = 4 + a;
        if (!h.areas.on[a]) {
            // As wide as the label line below, so an area the survey lacks leaves nothing behind.
            put(b, std::string(20, ' '), row, 56);
            continue;
        }
        // Written first in the normal colour; the chosen statistics are then overprinted on their
        // own words, \"Rtg\" 8 and \"'00\" 17 columns after the start at 56.
        put(b, std::string(names[a]) + " - Rtg &/or '00", row, 56);
        if (b.statistics[static_cast<size_t>(a)])
            ul_printat("Rtg", row, 64, hdr_high(b));
        if (b.statistics[static_cast<size_t>(a + 3)])
            ul_printat("'00", row, 73, hdr_high(b));
    }
}

void hdr_show_primary(const BuyCommon& b)
{
    // Repainting the whole line removes the former highlight. The three highlighted words land
    // exactly on their plain copies, so a change to this text must move their columns too.
    put(b, "Primary Area:  Metro   ADI   TSA ", 8, 42);
    switch (b.primary_area) {
    case 2: ul_printat(" ADI ", 8, 64, hdr_high(b)); break;
    case 3: ul_printat(" TSA ", 8, 70, hdr_high(b)); break;
    // Metro also stands in for a primary area outside 1 to 3.
    default: ul_printat(" Metro ", 8, 56, hdr_high(b)); break;
    }
}

void hdr_show_demos(const BuyCommon& b)
{
    for (int d = 1; d <= 3; ++d)
        put(b, pad(b.demo_names[static_cast<size_t>(d)], 13), 8 + d, 56);
}

void hdr_show_texts(const BuyCommon& b)
{
    put(b, pad(b.agency, 20), 13, 17);
    put(b, pad(b.client, 20), 14, 17);
    put(b, pad(b.brand, 20), 16, 17);
    put(b, pad(b.campaign, 20), 19, 17);
    put(b, pad(b.estimate_ref, 20), 20, 56);
}

void hdr_show_goals(const BuyCommon& b)
{
    // A leading comma: thousands separated, as wide as the picture.
    auto shown = [](double v, const char* mask) {
        // A result shorter than its picture is filled with blanks on the left, which keeps the
        // numbers right-aligned.
        const std::string t = FNMASK(v, mask), want(mask);
        return t.size() >= want.size() ? t : std::string(want.size() - t.size(), ' ') + t;
    };
    // Trimmed and padded on the right instead; the nine columns from 17 cover the seven that the
    // edit field uses from 19.
    put(b, pad(FNTRIM(shown(b.budget, ",#######"), 1), 9), 17, 17);
    put(b, shown(b.freq_goal, "###.#"), 13, 59);
    put(b, shown(b.reach_goal, "##.#"), 14, 60);
    // Starts one column left of the edit field in numbers.cpp, because the comma makes this
    // picture one wider; both end in the same column.
    put(b, shown(b.grp_goal, ",#####.#"), 16, 56);
    put(b, shown(b.cpp_goal, "###.##"), 17, 59);
}

void hdr_show_county(const BuyCommon& b, const Header& h)
{
    std::string text;
    // The service is tested first, as county files matter only for Birch; the last two texts tell
    // whether any counties are chosen.
    if (!hdr_birch(b))
        text = "Not Available";
    else if (!h.county_files)
        text = "Not present          ";
    else
        text = b.county_count > 0 ? " Yes" : "        No";
    put(b, pad(text, 21), 19, 56);
}
