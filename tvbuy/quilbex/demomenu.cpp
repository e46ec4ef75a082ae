/*
 * Copies the header's demographic names into a shared array and runs a menu whose items are
 * rebuilt from that array on each call. build_demo_menu therefore has to run again after the names
 * change, or the menu shows the old ones.
 */
#include "tvbuy/quilbex/demomenu.h"

#include <vector>

#include "tvbuy/kit/kitmenu.h"
#include "tvbuy/kit/kitstart.h"
#include "tvbuy/quilbex/mainloop.h"
#include "tvbuy/quilbex/optfields.h"

std::string qb_demo_names[HEAD_DEMOS];

void build_demo_menu(const Header& h) {
    for (int i = 0; i < HEAD_DEMOS; i++) qb_demo_names[i] = h.demos[size_t(i)];
}

int demo_menu_run(int* end_key) {
    *end_key = 0;
    const WmbObject* obj = wk_find_any("demomenu", WMB_MENU);
    if (!obj) return MENU_NONE;
    KitMenu m = wk_menu(&qb_screens, *obj);
    m.items.clear();
    for (const WmbMenuItem& it : demo_print_items(qb_demo_names))
        m.items.push_back({it.label.text, it.match.text, it.prompt.text, it.value});
    return wk_menu_run(&m, end_key);
}
