/*
 * Carries the frame a report runs in, from picking stations to heading a printed page. SELECTALL
 * edits the shared selection in mode 0 and uses the caller's Selection to put it back in mode 1.
 * The loops in report_list and REPORTMENU read keys and draw, while list_move and bar_move work
 * out where a key leads without drawing. List indexes, page positions and bar items count from 1.
 */
#include "planner/shared/reportframe.h"

#include <algorithm>

#include "platform/console/console.h"
#include "platform/console/keycodes.h"
#include "radio/shared/fnfmt.h"
#include "radio/shared/getkey.h"
#include "radio/shared/userlib.h"
#include "radio/shared/wdt.h"

// An attribute is background * 16 + foreground. With colour set 1, normal is 23 (7 on 1) and
// reverse is 113 (1 on 7); frame, title and hint do not depend on the set.
ReportAttr report_attr(int colour_set)
{
    return {colour_set * 16 + 7, 112 + colour_set, colour_set * 16 + 15, 14, 15, 110};
}

void SELECTALL(PlanCommon& c, Selection& s, int mode, bool without_combos)
{
    // Combos are numbered after the plain stations: 12 entries with 2 combos give S = 10, so 11
    // and 12 are combos.
    const int S = c.n_stations_all - c.n_combos;
    if (mode == 0) {
        s = Selection{};
        if (c.n_selected == 0) {
            s.filled = true;
            c.n_selected = c.n_stations_all;
            for (int i = 1; i <= c.n_stations_all; ++i)
                c.selected_stations[static_cast<size_t>(i)] = static_cast<int16_t>(i);
        }
        if (!without_combos)
            return;
        int kept = 0;
        for (int i = 1; i <= c.n_selected; ++i) {
            // Entries close up in place, which works because `kept` never passes i. With S = 10,
            // {11, 3, 12, 1} leaves {3, 1} and records (1, 11) and (3, 12), positions as they were
            // before the removal.
            const int entry = c.selected_stations[static_cast<size_t>(i)];
            if (entry > S)
                s.combos.push_back({i, entry});
            else
                c.selected_stations[static_cast<size_t>(++kept)] = static_cast<int16_t>(entry);
        }
        for (int i = kept + 1; i <= c.n_selected; ++i)
            c.selected_stations[static_cast<size_t>(i)] = -1;
        c.n_selected = static_cast<int16_t>(kept);
        return;
    }
    // A filled selection was empty before, so a count of 0 undoes it. This test comes first
    // because a filled list may have recorded combos too.
    if (s.filled) {
        c.n_selected = 0;
    } else if (!s.combos.empty()) {
        // Each combo back at its old place, the entries after it one on.
        for (const auto& [pos, entry] : s.combos) {
            // Copying from the end backwards moves each entry before its place is overwritten.
            // Combos return in ascending position, so {3, 1} becomes {11, 3, 1} and then {11, 3,
            // 12, 1}.
            for (int i = c.n_selected; i >= pos; --i)
                c.selected_stations[static_cast<size_t>(i + 1)] = c.selected_stations[static_cast<size_t>(i)];
            c.selected_stations[static_cast<size_t>(pos)] = static_cast<int16_t>(entry);
            ++c.n_selected;
        }
    }
    // With the record emptied, a second mode 1 call changes nothing.
    s = Selection{};
}

std::string list_prompt(int n, int rows)
{
    return n > rows ? "Arrow keys, [PgUp]/[PgDn] for more.  [F10] when done." : "Enter or [F10] when done.";
}

ListMove list_move(int top, int key, int n, int rows)
{
    // A list that fits on one page neither scrolls nor gives a message; Home and End still redraw
    // it from 1.
    const bool more = n > rows;
    switch (key) {
    case CK_UP:
        if (top > 1 && more)
            return {top - 1, "", ListMove::SCROLL_DOWN};
        return {top, more ? "At top of list." : "", ListMove::NONE};
    case CK_DOWN:
        if (top + rows - 1 < n && more)
            return {top + 1, "", ListMove::SCROLL_UP};
        return {top, more ? "At bottom of list." : "", ListMove::NONE};
    case CK_PGUP:
        if (top > 1 && more)
            return {std::max(1, top - (rows - 1)), "", ListMove::REDRAW};
        return {top, more ? "First page of list." : "", ListMove::NONE};
    case CK_PGDN:
        if (top + rows - 1 < n && more) {
            // A page step is rows - 1, so one station stays in view. The last page is kept full:
            // of 16 stations in 4 rows, top 11 would go to 14 and end at 17, so it becomes 13.
            int t = top + (rows - 1);
            if (t + rows - 1 > n)
                t = std::max(1, n - rows + 1);
            return {t, "", ListMove::REDRAW};
        }
        return {top, more ? "Last page of list." : "", ListMove::NONE};
    case CK_HOME:
        return {1, "", ListMove::REDRAW};
    case CK_END:
        return {std::max(1, n - rows + 1), "", ListMove::REDRAW};
    default:
        return {top, "", ListMove::NONE};
    }
}

namespace {

void draw_page(const ReportList& list, int n, int top)
{
    for (int pos = 1; pos <= list.rows; ++pos) {
        const int index = top + pos - 1;
        if (index <= n)
            list.draw(pos, index);
        else
            list.blank(pos);
    }
}

}  // namespace

int report_list(const ReportList& list, int n, int& top) { return report_list(list, n, top, list_prompt(n, list.rows)); }

int report_list(const ReportList& list, int n, int& top, const std::string& prompt)
{
    top = std::max(1, top);
    draw_page(list, n, top);
    PROMPT(prompt);
    for (;;) {
        const int key = con_getkey();
        // A message stays until the next key; its row is cleared before that key is handled, even
        // if the key ends the list.
        ul_printat(std::string(static_cast<size_t>(list.msg_width), ' '), 25, 1, 7);
        if (key == CK_ENTER || key == CK_ESC || key == CK_F10 ||
            std::find(list.extra_keys.begin(), list.extra_keys.end(), key) != list.extra_keys.end())
            return key;
        if (key == CK_ALT_F10) {
            QUITASK();
            continue;
        }
        const ListMove m = list_move(top, key, n, list.rows);
        top = m.top;
        if (!m.message.empty())
            ul_printat(m.message, 25, 1, 7);
        const int half = list.rows / 2;
        if (m.kind == ListMove::SCROLL_DOWN) {
            // Only the rows uncovered by the scroll are drawn. Each block moves on its own, so
            // with 12 rows in two blocks position 1 takes index top and position 7 takes top + 6.
            list.scroll(false);
            list.draw(1, top);
            if (list.two_blocks)
                list.draw(half + 1, top + half);
        } else if (m.kind == ListMove::SCROLL_UP) {
            list.scroll(true);
            if (list.two_blocks)
                list.draw(half, top + half - 1);
            list.draw(list.rows, top + list.rows - 1);
        } else if (m.kind == ListMove::REDRAW) {
            draw_page(list, n, top);
        }
    }
}

int bar_move(const std::vector<BarItem>& items, int current, int key, bool next_initial)
{
    // Used as a divisor below, so `items` must hold at least one entry.
    const int last = static_cast<int>(items.size());
    switch (key) {
    case CK_TAB:
    case CK_SPACE:
    case CK_RIGHT: return current % last + 1;
    case CK_LEFT:
    case CK_SHIFT_TAB: return current == 1 ? last : current - 1;
    case CK_HOME: return 1;
    case CK_END: return last;
    default: break;
    }
    // Extended codes stop here, as the cast to char could turn one into a letter.
    if (key >= CK_EXT)
        return -1;
    const char letter = static_cast<char>(key >= 'a' && key <= 'z' ? key - 32 : key);
    if (next_initial) {
        for (int j = 1; j <= last; ++j) {
            // The search starts after the highlighted item and ends on it: from item 3 of 5 the
            // order is 4, 5, 1, 2, 3.
            const int i = (current + j - 1) % last + 1;
            const std::string label = FNTRIM(items[static_cast<size_t>(i - 1)].label, 0);
            if (!label.empty() && label[0] == letter)
                return i;
        }
        return -1;
    }
    int menu = 0, modify = 0, found = 0;
    for (int i = 1; i <= last; ++i) {
        const std::string label = FNTRIM(items[static_cast<size_t>(i - 1)].label, 0);
        if (label.empty() || label[0] != letter)
            continue;
        if (label == "Menu")
            menu = i;
        else if (label == "Modify")
            modify = i;
        if (found == 0)
            found = i;
    }
    // The two labels share an initial, so M goes to Modify, and from Modify on to Menu.
    if (menu && modify)
        return current == modify ? menu : modify;
    return found ? found : -1;
}

int REPORTMENU(const std::vector<BarItem>& items, int choice, int esc_item, int colour_set, bool next_initial)
{
    const ReportAttr a = report_attr(colour_set);
    OPENWIN(a.title, 21, 1, 23, 80, 2, 0);
    auto show = [&](int i, bool on) {
        const BarItem& it = items[static_cast<size_t>(i - 1)];
        ul_printat(it.label, 22, it.column, on ? a.reverse : a.normal);
    };
    int current = choice >= 1 && choice <= static_cast<int>(items.size()) ? choice : 1;
    for (int i = 1; i <= static_cast<int>(items.size()); ++i)
        show(i, i == current);
    // 0 means no choice yet, so `esc_item` has to be nonzero for Esc to end the loop.
    int chosen = 0;
    while (chosen == 0) {
        const int key = con_getkey();
        if (key == CK_ENTER || key == CK_F10) {
            chosen = current;
        } else if (key == CK_ESC) {
            chosen = esc_item;
        } else if (key == CK_ALT_F10) {
            QUITASK();
        } else {
            const int next = bar_move(items, current, key, next_initial);
            if (next > 0 && next != current) {
                show(current, false);
                current = next;
                show(current, true);
            }
        }
    }
    CLOSEWIN();
    return chosen;
}

int PRINTCHOICE(int n_selected, int colour_set)
{
    // Up to 10 stations, "all" and "top 10" are the same, so nothing is asked. Top 20 is offered
    // only from 21 on.
    if (n_selected < 11)
        return 1;
    static const char* const kChoices[] = {" All Stations ", " Top 10       ", " Top 20       "};
    const int k = n_selected > 20 ? 3 : 2;
    const ReportAttr a = report_attr(colour_set);
    OPENWIN(0, 22, 2, 22, 79, 0, 1);
    PROMPT("Use arrows to move to choice, then press Enter to select");
    OPENWIN(a.frame, 10, 30, 11 + k, 48, 2, 0);
    int cursor = 0;
    for (int j = 0; j < k; ++j)
        ul_printat(kChoices[j], 11 + j, 32, j == cursor ? a.reverse : a.normal);
    int result = -1;
    while (result < 0) {
        const int code = GETKEY();
        if (code == 13 || code == GK_F10) {
            result = cursor + 1;
        } else if (code == 27) {
            result = 0;
        } else if (code == GK_UP || code == GK_DOWN) {
            ul_printat(kChoices[cursor], 11 + cursor, 32, a.normal);
            cursor = code == GK_UP ? (cursor + k - 1) % k : (cursor + 1) % k;
            ul_printat(kChoices[cursor], 11 + cursor, 32, a.reverse);
        }
    }
    CLOSEWIN();
    return result;
}

int print_count(int choice, int n_selected)
{
    const int n = choice == 2 ? 10 : choice == 3 ? 20 : choice == 1 ? n_selected : 0;
    // The cap counts when fewer are selected than the choice names: choice 3 with 15 stations
    // gives 15.
    return std::min(n, n_selected);
}

std::string str_num(long n) { return (n >= 0 ? " " : "") + std::to_string(n); }

void header_start(Printout* p, bool paged, int page, int page_column)
{
    lp_text(p, "KVR Radio Planner");
    lp_line(p);
    if (paged) {
        lp_tab(p, page_column);
        lp_text(p, "Page" + str_num(page));
    }
    lp_line(p);
}

std::string FNLOWER(const std::string& text)
{
    std::string s = text;
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + 32);
    return s;
}

std::string FNUPPER(const std::string& text)
{
    std::string s = text;
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 32);
    return s;
}

// Inner blanks go too, but tabs stay: " M - F " becomes "M-F".
std::string FNNOBLANKS(const std::string& text)
{
    std::string s;
    for (char c : text)
        if (c != ' ')
            s += c;
    return s;
}
