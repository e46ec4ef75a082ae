// The daypart list of the ranking (the parts of a combined daypart joined
// in one entry) and the window in which dayparts are marked.
#include <algorithm>

#include "platform/console/console.h"
#include "platform/console/keycodes.h"
#include "radio/shared/schedzones.h"
#include "radio/shared/userlib.h"
#include "radio/shared/wdt.h"
#include "radio/wdtcr/wdtcr.h"

std::vector<DaypartEntry> daypart_entries(BuyCommon* b)
{
    // The loop compares each tag with the one before it, so daypart 1 looks at element 0. Clearing
    // it keeps a leftover value out of that test; this is the one change made to b.
    b->daypart_tag[0] = 0;
    std::vector<DaypartEntry> out;
    const int parts = std::clamp<int>(b->daypart_defs(0, 0), 0, BUY_MAXDAYPARTS);
    for (int d = 1; d <= parts; ++d) {
        // Every part becomes exactly 15 characters, and joined parts have one blank between them.
        // print_lines depends on this when it cuts the text every 16 characters.
        std::string part = (b->daypart_names[static_cast<size_t>(d)] + "     ").substr(0, 15);
        part.resize(15, ' ');
        // Moves the plus sign to the last of the 15 columns so that the signs line up: "6A-10A+"
        // becomes "6A-10A", eight blanks and "+". A plus already in the last column stays there.
        if (const size_t plus = part.find('+'); plus != std::string::npos && plus < 14) {
            part[plus] = ' ';
            part[14] = '+';
        }
        const int tag = b->daypart_tag[static_cast<size_t>(d)], before = b->daypart_tag[static_cast<size_t>(d - 1)];
        // A part joins the entry before it when its tag is 0 or 1 and lower than the previous tag.
        // Tags 2, 1, 0 make one entry, while 0, 0 or 0, 1 make two.
        const bool joins = (tag == 0 || tag == 1) && before > tag && !out.empty();
        if (joins)
            out.back().text += " " + part;
        else
            out.push_back({part, d});
    }
    size_t wide = 0;
    for (const DaypartEntry& e : out)
        wide = std::max(wide, e.text.size());
    // All texts get the same width, which lets daypart_window size its window from the first entry
    // alone.
    for (DaypartEntry& e : out)
        e.text.resize(wide + 1, ' ');
    return out;
}

// Entries are in rising order of their first daypart, so the last one starting at or before the
// daypart contains it. With no such entry, or an empty list, the result is 0.
int entry_of(const std::vector<DaypartEntry>& e, int daypart)
{
    int at = 0;
    for (size_t i = 0; i < e.size(); ++i)
        if (e[i].first <= daypart)
            at = static_cast<int>(i);
    return at;
}

// Returns the marked entries as indexes into e, counted from 0 and in list order. Esc gives an
// empty list and sets cancelled; finishing with nothing marked gives an empty list too, so callers
// that need a choice test both.
std::vector<int> daypart_window(const BuyCommon& b, const std::vector<DaypartEntry>& e, bool* cancelled)
{
    *cancelled = false;
    const int n = static_cast<int>(e.size());
    const int width = static_cast<int>(e.empty() ? 14 : std::max<size_t>(14, e[0].text.size()));
    // Centres the window on 80 columns: a width of 14 gives (80 - 18) / 2 = 31. Four entries put
    // the top at row 9 and the bottom at row 15.
    const int left = std::max(2, (80 - width - 4) / 2), top = std::max(2, 11 - (n + 1) / 2);
    const int bottom = std::min(24, top + n + 2);
    PROMPT(std::string("Use arrows to move cursor, [Space Bar] to (de)select, ") + ENTER_SIGN + " when done");
    OPENWIN(14, top, left, bottom, left + width + 3, 2, 0);
    std::vector<bool> marked(static_cast<size_t>(n), false);
    const int normal = 16 * b.colour_set + 7, high = 112 + b.colour_set;
    int cur = 0;   // 0 "All Dayparts", 1.. the entries
    auto line = [&](int i) {
        const std::string text = i == 0 ? std::string(" All Dayparts") : e[static_cast<size_t>(i - 1)].text;
        std::string shown = (text + std::string(static_cast<size_t>(width), ' ')).substr(0, static_cast<size_t>(width));
        // The mark of "All Dayparts" is worked out from the entries and not stored. The test on n
        // is needed because all_of is true for an empty list.
        const bool on = i == 0 ? std::all_of(marked.begin(), marked.end(), [](bool m) { return m; }) && n > 0
                               : marked[static_cast<size_t>(i - 1)];
        ul_printat(on ? "\x10" : " ", top + 1 + i, left + 1, 14);
        ul_printat(shown, top + 1 + i, left + 2, i == cur ? high : normal);
    };
    auto all = [&] {
        for (int i = 0; i <= n && top + 1 + i < bottom; ++i)
            line(i);
    };
    all();
    for (;;) {
        const int key = con_getkey();
        const int was = cur;
        if (key == CK_UP) {
            cur = cur > 0 ? cur - 1 : n;
        } else if (key == CK_DOWN) {
            cur = cur < n ? cur + 1 : 0;
        } else if (key == CK_HOME) {
            cur = 0;
        } else if (key == CK_END) {
            cur = n;
        } else if (key == CK_SPACE) {
            if (cur == 0) {
                const bool every = std::all_of(marked.begin(), marked.end(), [](bool m) { return m; });
                // Marks all entries unless all are marked already, in which case it clears them.
                marked.assign(marked.size(), !every);
            } else {
                marked[static_cast<size_t>(cur - 1)] = !marked[static_cast<size_t>(cur - 1)];
            }
            // One change can also turn the mark of the "All Dayparts" line on or off, so the whole
            // list is redrawn; a cursor move needs just the two lines below.
            all();
            continue;
        } else if (key == CK_ENTER || key == CK_F10) {
            break;
        } else if (key == CK_ESC) {
            *cancelled = true;
            break;
        } else if (key == CK_ALT_F10) {
            QUITASK();
            continue;
        } else {
            con_tone(200, 2);
            continue;
        }
        line(was);
        line(cur);
    }
    CLOSEWIN();
    PROMPT("");
    std::vector<int> out;
    if (!*cancelled)
        for (int i = 0; i < n; ++i)
            if (marked[static_cast<size_t>(i)])
                out.push_back(i);
    return out;
}
