/*
 * Runs a scrolling list in a window until Enter, F10 or Esc ends it. The items are turned into
 * display lines once; PickView then holds the cursor and the first row, which pick_step changes
 * for arrow and paging keys and pick_jump's result for letters and digits. All 16 rows are painted
 * again before each key is read. The result is taken from the raw item, not from the display line.
 */
#include "radio/shared/picklist.h"

#include <cctype>
#include <cstdlib>

#include "platform/console/console.h"
#include "platform/console/keycodes.h"
#include "radio/shared/userlib.h"
#include "radio/shared/wdt.h"

namespace {

// Must match the default `rows` of pick_step, which PICKLIST calls without that argument. The rows
// 6..21 fill the inside of the frame at 5 and 22.
constexpr int kRows = 16;

std::string padded(const std::string& s, size_t n) { return (s + std::string(n, ' ')).substr(0, n); }

void show(const std::vector<std::string>& shown, const PickView& v, int left, int normal, int high)
{
    for (int r = 0; r < kRows; ++r) {
        const int i = v.top + r;
        // Rows past the last item are painted blank at the width of the first line, which wipes
        // what an earlier page left there.
        const std::string text = i < static_cast<int>(shown.size()) ? shown[static_cast<size_t>(i)]
                                                                     : std::string(shown.empty() ? 0 : shown[0].size(), ' ');
        ul_printat(text, 6 + r, left, i == v.current ? high : normal);
    }
}

}  // namespace

std::string pick_shown(const std::string& item, bool books)
{
    if (books)
        return "|" + item + "|";
    // Always 3 + 2 + 35 = 40 columns. The size test is needed because substr throws when its start
    // lies beyond the end of a short item.
    return padded(item.substr(0, 3), 3) + "  " + padded(item.size() > 6 ? item.substr(6) : "", 35);
}

const PickLimits PICK_LIMITS = {"At Top of List.", "At Bottom of List.", "First Page of List.", "Last Page of List."};

// At a limit the view stays as it was and the message is returned; the empty string means there is
// nothing to tell.
std::string pick_step(PickView* v, int n, int key, int rows, const PickLimits& limits)
{
    if (n <= 0)
        return "";
    const int last = n - 1;
    switch (key) {
    case CK_UP:
        if (v->current == 0)
            return limits.top;
        --v->current;
        break;
    case CK_DOWN:
        if (v->current == last)
            return limits.bottom;
        ++v->current;
        break;
    case CK_PGUP:
        if (v->top == 0)
            return limits.first_page;
        // Cursor and first row move by the same amount, so the highlight keeps its row: top 20 and
        // cursor 25 become 4 and 9. Both stop at 0.
        v->top = v->top >= rows ? v->top - rows : 0;
        v->current = v->current >= rows ? v->current - rows : 0;
        return "";
    case CK_PGDN:
        // With 40 items and 16 rows, top 16 may still go to 32, a page of 8 items; from 32 there
        // is no further page.
        if (v->top + rows > last)
            return limits.last_page;
        v->top += rows;
        // The new top is at most `last`, so a cursor cut back to `last` is still inside the
        // window.
        v->current = v->current + rows > last ? last : v->current + rows;
        return "";
    case CK_HOME: v->current = 0; break;
    case CK_END: v->current = last; break;
    default: return "";
    }
    if (v->current < v->top)
        v->top = v->current;
    // Scrolls just far enough to show the cursor on the bottom row: End in 40 items gives 39 - 16
    // + 1 = 24.
    if (v->current >= v->top + rows)
        v->top = v->current - rows + 1;
    return "";
}

int pick_jump(const std::vector<std::string>& shown, int from, char c)
{
    const int n = static_cast<int>(shown.size());
    // Starts after `from` and reaches `from` itself last, so a repeated key cycles through the
    // matches. An empty list skips the loop, and with it a remainder by zero.
    for (int step = 1; step <= n; ++step) {
        const int i = (from + step) % n;
        const std::string& s = shown[static_cast<size_t>(i)];
        const size_t first = s.find_first_not_of(" |");
        // Only the list's character is upper-cased here, so `c` must come in upper case. The cast
        // is needed because toupper is undefined for negative char values.
        if (first != std::string::npos && std::toupper(static_cast<unsigned char>(s[first])) == c)
            return i;
    }
    return -1;
}

void PICKLIST(int& mode, std::string& keys, int& number, const std::vector<std::string>& items, int colour_set)
{
    // Both flags are read now because `mode` is overwritten with the ending key.
    const bool books = (mode & PICK_BOOKS) != 0;
    const bool takes = (mode & PICK_TAKES) != 0;
    std::vector<std::string> shown;
    for (const std::string& item : items)
        shown.push_back(pick_shown(item, books));
    const int w = shown.empty() ? 0 : static_cast<int>(shown[0].size());
    // A width of 40 gives left 21 and a frame from column 20 to 61.
    const int left = (80 - w) / 2 + 1;
    const int normal = 16 * colour_set + 7, high = 112 + colour_set;
    const int n = static_cast<int>(items.size());
    PickView v;
    v.current = number >= 1 && number <= n ? number - 1 : 0;
    // Starts with the item on the bottom row: number 20 is cursor 19, top 4.
    if (v.current >= kRows)
        v.top = v.current - kRows + 1;
    OPENWIN(16 * colour_set + 11, 5, left - 1, 22, left + w, 2, 0);
    bool message = false;
    int ending = 0;
    while (ending == 0) {
        show(shown, v, left, normal, high);
        const int key = con_getkey();
        // A limit message stands until the next key; 20 blanks cover the longest, of 19
        // characters.
        if (message) {
            ul_printat(std::string(20, ' '), 25, 1, 7);
            message = false;
        }
        if (key == CK_ESC) {
            ending = 27;
        } else if ((key == CK_ENTER || key == CK_F10) && n > 0) {
            // Without PICK_TAKES the list is for reading: Enter and F10 only sound a tone and Esc
            // closes it.
            if (takes)
                ending = 13;
            else
                con_tone(200, 2);
        } else if (key == CK_ALT_F10) {
            // Returns after No, and the list goes on with its view unchanged.
            QUITASK();
        } else if (key == CK_UP || key == CK_DOWN || key == CK_PGUP || key == CK_PGDN || key == CK_HOME ||
                   key == CK_END) {
            const std::string limit = pick_step(&v, n, key);
            if (!limit.empty()) {
                ul_printat(limit, 25, 1, 7);
                message = true;
            }
        } else if (key < CK_EXT && std::isalnum(key)) {
            const char c = static_cast<char>(std::toupper(key));
            // A typed 'd' is accepted when `keys` holds 'D' or 'd'; other characters give -1 and
            // the tone.
            const int to = keys.find(c) != std::string::npos || keys.find(static_cast<char>(key)) != std::string::npos
                               ? pick_jump(shown, v.current, c)
                               : -1;
            if (to < 0) {
                con_tone(200, 2);
            } else {
                v.current = to;
                if (v.current < v.top || v.current >= v.top + kRows)
                    v.top = v.current;
            }
        } else {
            con_tone(200, 2);
        }
    }
    CLOSEWIN();
    mode = ending;
    // After Esc `number` and `keys` keep what the caller passed in.
    if (ending != 13)
        return;
    const std::string& item = items[static_cast<size_t>(v.current)];
    if (books) {
        number = v.current + 1;
    } else {
        // "751030DENVER" gives 751 and "DENVER".
        number = std::atoi(item.substr(0, 3).c_str());
        keys = item.size() > 6 ? item.substr(6) : "";
    }
}
