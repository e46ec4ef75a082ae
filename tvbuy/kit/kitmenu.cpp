#include "tvbuy/kit/kitmenu.h"

#include <cctype>

#include "tvbuy/kit/kitkeys.h"
#include "tvbuy/kit/windraw.h"

namespace {

char first_letter(const WmbMenuItem& it) {
    const std::string& s = it.match.present && !it.match.text.empty() ? it.match.text : it.label.text;
    return s.empty() ? 0 : char(std::toupper(uint8_t(s[0])));
}

void draw_items(const WmbObject& menu, const WmbObject* win, int current) {
    int row = win ? wmb_one16(win->rec, WIN_ROW) + 1 : 0;
    int col = win ? wmb_one16(win->rec, WIN_COL) + 2 : 0;
    int width = win ? wmb_one16(win->rec, WIN_WIDTH) - 4 : 20;
    for (size_t i = 0; i < menu.items.size(); i++)
        wk_write(row + int(i), col, width, menu.items[i].label.text.c_str(),
                 int(i) == current ? 0x70 : 0x07);
}

}  // namespace

int menu_step(const WmbObject& menu, int current, int key) {
    int n = int(menu.items.size());
    if (n == 0) return -1;
    switch (key) {
    case WK_UP: return (current + n - 1) % n;
    case WK_DOWN: return (current + 1) % n;
    case WK_HOME: return 0;
    case WK_END: return n - 1;
    default: break;
    }
    if (key <= ' ' || key > 255) return -1;
    char c = char(std::toupper(key));
    for (int k = 1; k <= n; k++) {
        int i = (current + k) % n;
        if (first_letter(menu.items[size_t(i)]) == c) return i;
    }
    return -1;
}

int wk_run_menu(WmbDirectory* dir, const WmbObject& menu) {
    const WmbObject* win = nullptr;
    if (menu.menu_window != 0 && wmb_load(dir, menu.menu_window) == 0)
        win = &dir->entries[menu.menu_window].object;
    if (win) wk_draw_window(*win);
    int current = 0;
    for (;;) {
        draw_items(menu, win, current);
        int key = wk_getkey();
        if (key == WK_ESC) return MENU_NONE;
        if (key == WK_ENTER && !menu.items.empty()) return menu.items[size_t(current)].value;
        int next = menu_step(menu, current, key);
        if (next >= 0) current = next;
    }
}
