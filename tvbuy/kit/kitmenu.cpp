/*
 * Runs a menu from a copy of its object's items, drawing them in the menu's window and turning
 * keys into the value of the item taken. wk_menu builds the copy, wk_menu_set may change its
 * texts, and wk_menu_run loops over drawing, reading a key and moving. Typed characters are first
 * tried as match texts; menu_step handles the movement keys and first letters.
 */
#include "tvbuy/kit/kitmenu.h"

#include <cctype>

#include "tvbuy/kit/kitkeys.h"
#include "tvbuy/kit/kitmsg.h"
#include "tvbuy/kit/windraw.h"

namespace {

std::string upper(std::string s) {
    for (char& c : s) c = char(std::toupper(uint8_t(c)));
    return s;
}

char first_letter(const KitMenuItem& it) {
    // The match text comes before the label, so an item labelled "W25-54" with match "A" answers
    // to A.
    const std::string& s = !it.match.empty() ? it.match : it.label;
    return s.empty() ? 0 : char(std::toupper(uint8_t(s[0])));
}

void draw_items(const KitMenu& m) {
    int row = m.win ? wmb_one16(m.win->rec, WIN_ROW) + 1 : 0;
    // Items keep two columns clear at each side: a window at column 10, 14 wide, gives column 12
    // and width 10.
    int col = m.win ? wmb_one16(m.win->rec, WIN_COL) + 2 : 0;
    int width = m.win ? wmb_one16(m.win->rec, WIN_WIDTH) - 4 : 20;
    for (size_t i = 0; i < m.items.size(); i++)
        wk_write(row + int(i), col, width, m.items[i].label.c_str(), int(i) == m.current ? m.hilite : m.attr);
    if (!m.items.empty() && !m.items[size_t(m.current)].prompt.empty())
        wk_write(MSG_ROW, 0, 80, m.items[size_t(m.current)].prompt.c_str(), 7);
}

bool ending(int key) {
    // The codes run downwards, so F1 is the upper bound of its range and F10 the lower.
    return (key <= WK_F1 && key >= WK_F10) || (key <= WK_ALT_F1 && key >= WK_ALT_F10) || key == WK_PGUP ||
           key == WK_PGDN;
}

KitMenuItem item_of(const WmbMenuItem& it) { return {it.label.text, it.match.text, it.prompt.text, it.value}; }

}  // namespace

KitMenu wk_menu(WmbDirectory* dir, const WmbObject& menu) {
    KitMenu m;
    // Index 0 means no window. m.win points into the directory's entries, so the directory must
    // outlive the menu and the entry must not move.
    if (dir && menu.menu_window != 0 && wmb_load(dir, menu.menu_window) == 0)
        m.win = &dir->entries[menu.menu_window].object;
    for (const WmbMenuItem& it : menu.items) m.items.push_back(item_of(it));
    // A zero attribute in the record leaves the default in place.
    if (uint16_t a = wmb_one16(menu.rec, MENU_ATTR)) m.attr = uint8_t(a);
    if (uint16_t h = wmb_one16(menu.rec, MENU_HILITE)) m.hilite = uint8_t(h);
    return m;
}

bool wk_menu_set(KitMenu* m, int n, const char* label, const char* match, const char* prompt) {
    if (n < 0 || size_t(n) >= m->items.size()) return false;
    KitMenuItem& it = m->items[size_t(n)];
    if (label) it.label = label;
    if (match) it.match = match;
    if (prompt) it.prompt = prompt;
    return true;
}

int menu_step(const KitMenu& menu, int current, int key) {
    int n = int(menu.items.size());
    if (n == 0) return -1;
    switch (key) {
    // Adding n - 1 keeps the sum from going negative: with three items, Up from 0 gives 2.
    case WK_UP: return (current + n - 1) % n;
    case WK_DOWN: return (current + 1) % n;
    case WK_HOME: return 0;
    case WK_END: return n - 1;
    default: break;
    }
    if (key <= ' ' || key > 255) return -1;
    char c = char(std::toupper(key));
    // The search starts after the current item and comes to it last, so repeating a letter walks
    // through the items that share it.
    for (int k = 1; k <= n; k++) {
        int i = (current + k) % n;
        if (first_letter(menu.items[size_t(i)]) == c) return i;
    }
    return -1;
}

int menu_step(const WmbObject& menu, int current, int key) {
    KitMenu m;
    for (const WmbMenuItem& it : menu.items) m.items.push_back(item_of(it));
    return menu_step(m, current, key);
}

int wk_menu_run(KitMenu* m, int* end_key) {
    if (m->win) wk_draw_window(*m->win);
    std::string typed;
    int n = int(m->items.size());
    if (m->current >= n) m->current = 0;
    for (;;) {
        draw_items(*m);
        int key = wk_getkey();
        m->end_key = key;
        if (end_key) *end_key = key;
        if (key == WK_ESC) return MENU_NONE;
        // With no items there is nothing to take, so of the keys returned here just Esc leaves the
        // loop.
        if (n == 0) continue;
        if (key == WK_ENTER || ending(key)) return m->items[size_t(m->current)].value;
        if (key > ' ' && key < 256) {
            // Letters typed make up a match text: the item whose match text
            // they spell is taken; while they begin one, it is made current.
            for (int pass = 0; pass < 2; pass++) {
                // The first pass extends what was typed before; if no match text begins that way,
                // the second tries the key alone. With "AB" and "CD", A then C fails as "AC" and
                // then selects "CD" through "C".
                std::string want = upper(typed + char(key));
                int begins = -1, equal = -1;
                for (int i = 0; i < n; i++) {
                    std::string mt = upper(m->items[size_t(i)].match);
                    if (mt.empty() || mt.compare(0, want.size(), want) != 0) continue;
                    if (begins < 0) begins = i;
                    if (mt == want) equal = i;
                }
                // An exact match is taken at once, so a match text "S" keeps a longer "SV" from
                // being typed.
                if (equal >= 0) {
                    m->current = equal;
                    draw_items(*m);
                    return m->items[size_t(equal)].value;
                }
                if (begins >= 0) {
                    typed = want;
                    m->current = begins;
                    break;
                }
                typed.clear();
                // Neither attempt fitted a match text, so the key falls back to first letters,
                // which also reach items by label.
                if (pass == 1) {
                    int next = menu_step(*m, m->current, key);
                    if (next >= 0) m->current = next;
                }
            }
            continue;
        }
        // A movement key breaks off the match text being typed.
        typed.clear();
        int next = menu_step(*m, m->current, key);
        if (next >= 0) m->current = next;
    }
}

int wk_run_menu(WmbDirectory* dir, const WmbObject& menu) {
    KitMenu m = wk_menu(dir, menu);
    return wk_menu_run(&m);
}
