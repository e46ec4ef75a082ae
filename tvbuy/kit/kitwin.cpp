/*
 * Puts windows on the screen and takes them off again, keeping the cells under each one until it
 * is erased. Windows that overlap must be erased in the reverse order of drawing, because each
 * one's kept cells include what the earlier windows had drawn there.
 */
#include "tvbuy/kit/kitwin.h"

#include "tvbuy/kit/windraw.h"

void wk_keep_under(const KitRect& r, KitUnder* u) {
    u->at = r;
    u->cells.clear();
    for (int y = 0; y < r.height; y++)
        for (int x = 0; x < r.width; x++) u->cells.push_back(con_get(r.row + y, r.col + x));
    u->kept = true;
}

void wk_put_back(KitUnder* u) {
    if (!u->kept) return;
    size_t k = 0;
    for (int y = 0; y < u->at.height; y++)
        for (int x = 0; x < u->at.width; x++, k++)
            con_put(u->at.row + y, u->at.col + x, u->cells[k].ch, u->cells[k].attr);
    u->kept = false;
    u->cells.clear();
}

KitWindow wk_window(const WmbObject* def) {
    KitWindow w;
    w.def = def;
    if (def)
        w.at = {wmb_one16(def->rec, WIN_ROW), wmb_one16(def->rec, WIN_COL), wmb_one16(def->rec, WIN_WIDTH),
                wmb_one16(def->rec, WIN_HEIGHT)};
    return w;
}

void wk_attach(KitWindow* w, void* values) { w->values = values; }

void wk_draw(KitWindow* w) {
    if (!w->def) return;
    // Kept once only: drawing again while the window is up would otherwise keep its own image as
    // the screen under it.
    if (!w->under.kept) wk_keep_under(w->at, &w->under);
    wk_draw_window(*w->def);
    w->drawn = true;
}

void wk_erase(KitWindow* w) {
    wk_put_back(&w->under);
    w->drawn = false;
}

void wk_free_window(KitWindow* w) {
    // Comes before def is cleared, while the cells to put back are still kept.
    if (w->drawn) wk_erase(w);
    w->values = nullptr;
    w->body.clear();
    w->def = nullptr;
}

void wk_save_under(KitWindow* w) { wk_keep_under(w->at, &w->under); }
void wk_restore_under(KitWindow* w) { wk_put_back(&w->under); }
