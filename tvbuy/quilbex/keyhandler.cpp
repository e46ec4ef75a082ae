// The keys every screen hands over, the save window and the bell.
#include <cstring>
#include <string>
#include <vector>

#include "platform/console/console.h"
#include "tvbuy/kit/kitform.h"
#include "tvbuy/kit/kitkeys.h"
#include "tvbuy/kit/kitmenu.h"
#include "tvbuy/kit/kitmsg.h"
#include "tvbuy/kit/kitstart.h"
#include "tvbuy/quilbex/askyn.h"
#include "tvbuy/quilbex/demomenu.h"
#include "tvbuy/quilbex/mainloop.h"
#include "tvbuy/quilbex/session.h"

namespace {

constexpr int CTRL_ENTER = 10;
constexpr size_t NAME_SIZE = 9;   // eight characters and the closing zero

// The range takes nine codes, WK_F1 down to WK_F1 - 8. F10 has to stay out of it, or
// qb_key_handler_menu would return before running the menu.
bool passed_on(int key) {
    return (key <= WK_F1 && key >= WK_F1 - 8) || key == WK_DOWN || key == WK_RIGHT || key == WK_ENTER ||
           key == WK_ESC;
}

// After a save: c takes up the work again, m goes to the first menu.
int after_save() {
    if (ask_two(MSG_SAVED, 'c', 'm') == 1) return 0;
    // A session that can't be continued gives 0 as well, so the user lands at the first menu.
    return session_continue(&qb_session) ? KEY_DONE : 0;
}

}  // namespace

void qb_bell() { con_tone(750, 2); }

// A missing window or one without fields also gives false, which the caller treats like Esc.
bool save_window() {
    const WmbObject* win = wk_find_any("savewin", WMB_WINDOW);
    if (!win) return false;
    KitWindow w = wk_window(win);
    char name[NAME_SIZE] = {};
    // One byte less than the zeroed buffer is copied, so a long name is cut at eight characters
    // and still ends in zero.
    std::strncpy(name, qb_session.name.c_str(), NAME_SIZE - 1);
    wk_attach(&w, name);
    KitForm form = wk_form(&w, &qb_screens);
    KitDescriptor text;
    text.type = KT_TEXT;
    text.size = NAME_SIZE;
    if (form.fields.empty()) return false;
    wk_bind(&form.fields[0], &text);
    wk_draw(&w);
    for (;;) {
        int key = wk_edit(&form);
        if (key == WK_ALT_F10) qb_quit();
        if (key == WK_ESC) {
            wk_erase(&w);
            return false;
        }
        if (key != WK_ENTER && key != CTRL_ENTER && key != WK_F10) {
            wk_message(MSG_SAVE_KEY);
            continue;
        }
        // The edit changes name in place; padding goes before the check, so "SPRING  " is tested
        // and saved as "SPRING".
        std::string n = name;
        while (!n.empty() && n.back() == ' ') n.pop_back();
        if (!session_name_ok(n)) {
            wk_message(MSG_BAD_NAME, n.c_str());
            continue;
        }
        wk_erase(&w);
        // The status goes into the session before the save, so that continuing it later opens the
        // same screen.
        qb_session.status = int16_t(qb_status);
        if (session_save(&qb_session, n)) return true;
        wk_draw(&w);
    }
}

int qb_key_handler(KitWindow* w, const char* menu, int key) {
    // The menu is looked up for F10 alone; for other keys m stays empty, and qb_key_handler_menu
    // returns before using it.
    const WmbObject* obj = key == WK_F10 ? wk_find_any(menu, WMB_MENU) : nullptr;
    if (key == WK_F10 && !obj) return KEY_DONE;
    KitMenu m;
    if (obj) m = wk_menu(&qb_screens, *obj);
    return qb_key_handler_menu(w, &m, key);
}

int qb_key_handler_menu(KitWindow* w, KitMenu* m, int key) {
    if (passed_on(key)) return key;
    if (key == WK_ALT_F10) qb_quit();
    if (key != WK_F10) {
        qb_bell();
        return KEY_DONE;
    }
    // The menu runs in its own window over the screen's.
    (void)w;
    int end = 0;
    int v = wk_menu_run(m, &end);
    if (end == WK_ALT_F10) qb_quit();
    if (v == MENU_NONE) return KEY_DONE;
    if (v == SAVE_ITEM) return save_window() ? after_save() : KEY_DONE;
    if (v == DEMO_ITEM) {
        int d = demo_menu_run(&end);
        if (end == WK_ALT_F10) qb_quit();
        // Demographic results start at DEMO_ITEM: d = 2 returns 143.
        return d == MENU_NONE ? KEY_DONE : DEMO_ITEM + d;
    }
    return v;
}
