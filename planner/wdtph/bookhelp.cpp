// The book help: the market's books in a boxed list that scrolls as the
// pick list does, up to five marked with the space bar and taken in list
// order.
#include <algorithm>
#include <cctype>
#include <cstring>

#include "planner/wdtph/wdtph.h"
#include "platform/console/console.h"
#include "platform/console/keycodes.h"
#include "radio/shared/bookentry.h"
#include "radio/shared/picklist.h"
#include "radio/shared/userlib.h"
#include "radio/shared/wdt.h"

namespace {

constexpr int kRows = 16;

bool has(const std::vector<std::string>& v, const std::string& s) { return std::find(v.begin(), v.end(), s) != v.end(); }

}  // namespace

// Once a book is marked, only books with the same eighth character as the first marked one are
// listed. With 040SP88M marked, 040FA87M stays and a name ending in another letter drops out.
// Names must have at least eight characters, since b[7] is read unchecked.
std::vector<std::string> ph_help_list(const std::vector<std::string>& books, const std::vector<std::string>& marked)
{
    std::vector<std::string> list;
    for (const std::string& b : books)
        if (marked.empty() || b[7] == marked[0][7])
            list.push_back(b);
    return list;
}

// Works on its own list of marks and writes to c only after Enter or F10. False means Esc or no
// books to show, with c unchanged; true can also mean that no book was left marked.
bool ph_book_help(PlanCommon* c, const std::vector<std::string>& books)
{
    std::vector<std::string> marked;
    for (int n = 1; n <= c->book_count; ++n)
        marked.push_back(c->book_files[static_cast<size_t>(n)]);
    std::vector<std::string> list = ph_help_list(books, marked);
    // Returns before the window is opened, so there is nothing to close, and list[0] below is
    // known to exist.
    if (list.empty())
        return false;
    // The first entry's width sets the box. A width of 30 gives left = 26 and a frame from column
    // 25 to 56, one column outside the text on either side.
    const int w = static_cast<int>(pick_shown(book_item(list[0]), true).size());
    const int left = (80 - w) / 2 + 1;
    // The background colour is in the upper four bits of an attribute and the text colour in the
    // lower four. Colour set 1 gives 23 for normal, 113 for reverse and 31 for bright.
    const int normal = 16 * c->colour_set + 7, reverse = 112 + c->colour_set, bright = 16 * c->colour_set + 15;
    OPENWIN(16 * c->colour_set + 11, 5, left - 1, 22, left + w, 2, 0);
    PickView v;
    bool message = false, take = false;
    for (;;) {
        const int n = static_cast<int>(list.size());
        // Built again on each pass because marking a book can change the list; pick_jump below
        // searches the same texts.
        std::vector<std::string> shown;
        for (const std::string& b : list)
            shown.push_back(pick_shown(book_item(b), true));
        for (int r = 0; r < kRows; ++r) {
            const int i = v.top + r;
            if (i >= n) {
                // The list can shrink while the box is open, so rows past its end are blanked to
                // remove older entries.
                ul_printat(std::string(static_cast<size_t>(w), ' '), 6 + r, left, normal);
                continue;
            }
            // A marked book is shown in reverse, and adding 8 brightens its text when the cursor
            // is on it.
            const bool on = has(marked, list[static_cast<size_t>(i)]);
            ul_printat(shown[static_cast<size_t>(i)], 6 + r, left, on ? reverse + (i == v.current ? 8 : 0)
                                                                      : i == v.current ? bright : normal);
        }
        const int key = con_getkey();
        if (message) {
            ul_printat(std::string(40, ' '), 25, 1, 7);
            message = false;
        }
        if (key == CK_ESC)
            break;
        if (key == CK_ENTER || key == CK_F10) {
            take = true;
            break;
        }
        if (key == CK_ALT_F10) {
            QUITASK();
        } else if (key == CK_SPACE) {
            const std::string& b = list[static_cast<size_t>(v.current)];
            if (has(marked, b)) {
                marked.erase(std::find(marked.begin(), marked.end(), b));
            } else if (marked.size() >= PLAN_MAXBOOKS) {
                MESSAGE("You cannot choose more than five books.");
            } else {
                marked.push_back(b);
            }
            // This has to be a copy: b refers into list, which the next statement replaces.
            const std::string current = list[static_cast<size_t>(v.current)];
            list = ph_help_list(books, marked);
            // The cursor follows its book to the new position, and the view is then moved just
            // enough to show it. With the view at the top and the book now at 18, top becomes 18 -
            // 16 + 1 = 3.
            const auto at = std::find(list.begin(), list.end(), current);
            v.current = at == list.end() ? 0 : static_cast<int>(at - list.begin());
            v.top = std::min(v.top, v.current);
            if (v.current >= v.top + kRows)
                v.top = v.current - kRows + 1;
        } else if (key == CK_UP || key == CK_DOWN || key == CK_PGUP || key == CK_PGDN || key == CK_HOME ||
                   key == CK_END) {
            const std::string limit = pick_step(&v, n, key);
            if (!limit.empty()) {
                ul_printat(limit, 25, 1, 7);
                message = true;
            }
        } else if (key < CK_EXT && std::strchr("WSFwsf", key) != nullptr && key != 0) {
            // The test for key 0 is needed because strchr also finds the string's closing null,
            // and the CK_EXT limit keeps extended codes from being cut down to a letter.
            const int to = pick_jump(shown, v.current, static_cast<char>(std::toupper(key)));
            if (to >= 0) {
                v.current = to;
                if (v.current < v.top || v.current >= v.top + kRows)
                    v.top = v.current;
            }
        } else {
            con_tone(200, 2);
        }
    }
    CLOSEWIN();
    if (!take)
        return false;
    int count = 0;
    // Going through list rather than marked gives the books in list order, whatever order they
    // were marked in. A marked name that is not in the list is dropped.
    for (const std::string& b : list)
        if (has(marked, b)) {
            std::string market, description;
            book_describe(c->data_dir + b + ".arb", &market, &description);
            ++count;
            c->book_files[static_cast<size_t>(count)] = b;
            c->book_names[static_cast<size_t>(count)] = description;
            if (!market.empty())
                c->market_name = market;
        }
    for (int n = count + 1; n <= PLAN_MAXBOOKS; ++n) {
        c->book_names[static_cast<size_t>(n)].clear();
        // Unused slots keep the market's three character code, as in "040     ", because the
        // header fields read the code from slot 1 even when no book is chosen.
        c->book_files[static_cast<size_t>(n)] = c->book_files[1].substr(0, 3) + "     ";
    }
    c->book_count = static_cast<int16_t>(count);
    return true;
}
