/*
 * Runs a scrolling list of rows over an array. An area is made from its screen definition, given
 * its routines and an array, then run: a key moves current or top, clamp brings them back into
 * range, and the draw hands the visible elements to the formatter. One row field and one set of
 * columns serve the rows in turn. An array grown here belongs to the kit, while an attached one
 * stays the program's.
 */
#include "tvbuy/kit/kitarea.h"

#include <cstring>

#include "platform/console/console.h"
#include "tvbuy/kit/kitkeys.h"
#include "tvbuy/kit/kitmem.h"

namespace {

int rows_shown(const KitArea& a) { return a.at.height < 1 ? 1 : a.at.height; }

// The last row is tested before the first, so an empty array, whose last row is -1, ends at row 0.
// The top then moves just far enough to show the current row: with 5 lines, top 0 and current 7,
// it becomes 3.
void clamp(KitArea* a) {
    if (a->current >= a->count) a->current = a->count - 1;
    if (a->current < 0) a->current = 0;
    int h = rows_shown(*a);
    if (a->current < a->top) a->top = a->current;
    if (a->current >= a->top + h) a->top = a->current - h + 1;
    if (a->top < 0) a->top = 0;
}

void run_hook(KitArea* a, int row) {
    if (!a->hook || row < 0 || row >= a->count) return;
    a->row.row = row;
    a->hook(nullptr, &a->row, wk_area_element(a, row));
}

}  // namespace

KitArea wk_area(const WmbObject* def, KitWindow* w) {
    KitArea a;
    a.def = def;
    a.win = w;
    if (!def) return a;
    a.at = {wmb_one16(def->rec, WA_ROW), wmb_one16(def->rec, WA_COL), wmb_one16(def->rec, WA_WIDTH),
            wmb_one16(def->rec, WA_HEIGHT)};
    if (uint16_t x = wmb_one16(def->rec, WA_ATTR)) a.attr = uint8_t(x);
    if (uint16_t x = wmb_one16(def->rec, WA_HILITE)) a.hilite = uint8_t(x);
    if (!def->nested.empty()) a.columns = wk_fields_of(def, def->nested[0], 0, a.at.col, a.attr);
    if (def->type == WMB_WA2 && def->nested.size() > 1) {
        a.heading = wk_fields_of(def, def->nested[1], a.at.row, a.at.col, a.attr);
        a.at.row++;   // the rows lie under the heading
        a.at.height--;
    }
    a.row.owner = nullptr;
    return a;
}

void wk_area_bind(KitArea* a, KitFormatter format, KitHook hook) {
    if (format) a->format = format;
    if (hook) a->hook = hook;
}

void wk_area_attach(KitArea* a, int count, size_t size, void* base) {
    if (a->grown) wk_release(a->base, "wa_attach");
    a->count = count < 0 ? 0 : count;
    a->size = size;
    a->base = base;
    a->grown = false;
    a->top = a->current = 0;
}

void* wk_area_grow(KitArea* a) {
    if (a->size == 0) return nullptr;
    // The longer block is filled before the old one is released, and a failed allocation leaves
    // the array untouched. Pointers into an earlier grown block are dead afterwards; an attached
    // array is only copied from.
    void* p = wk_alloc(size_t(a->count) + 1, a->size, "wa_grow");
    if (!p) return nullptr;
    if (a->count > 0) std::memcpy(p, a->base, size_t(a->count) * a->size);
    if (a->grown) wk_release(a->base, "wa_grow");
    a->base = p;
    a->grown = true;
    a->count++;
    return p;
}

void wk_area_free(KitArea* a) {
    if (a->grown) wk_release(a->base, "wa_free");
    a->base = nullptr;
    a->grown = false;
    a->count = 0;
}

void* wk_area_element(KitArea* a, int row) {
    if (!a->base || row < 0 || row >= a->count) return nullptr;
    return static_cast<uint8_t*>(a->base) + size_t(row) * a->size;
}

KitField* wk_area_column(KitField* row, int i) {
    KitArea* a = static_cast<KitArea*>(row->owner);
    if (!a || i < 0 || size_t(i) >= a->columns.size()) return nullptr;
    // The rows share this field, so it keeps its place only until the column is asked for on
    // another row.
    KitField* c = &a->columns[size_t(i)];
    c->at.row = row->at.row + wmb_one16(c->def->rec, FLD_ROW);
    c->row = row->row;
    return c;
}

void wk_area_draw(KitArea* a) {
    for (KitField& h : a->heading) wk_format_field(a->win, &h, h.shown.c_str(), h.attr);
    // Set at each draw because wk_area returns the area by value and can't know its final address.
    a->row.owner = a;
    for (int i = 0; i < rows_shown(*a); i++) {
        int r = a->top + i;
        a->row.at = {a->at.row + i, a->at.col, a->at.width, 1};
        a->row.row = r;
        int attr = r == a->current ? a->hilite : a->attr;
        // Blanks the line first, so lines past the last element keep no old text.
        wk_format_field(a->win, &a->row, "", attr);
        if (r < a->count && a->format) a->format(a->win, &a->row, wk_area_element(a, r), attr);
    }
}

bool wk_area_key(KitArea* a, int key) {
    a->last_key = key;
    int h = rows_shown(*a);
    switch (key) {
    case WK_UP: a->current--; break;
    case WK_DOWN: a->current++; break;
    case WK_PGUP: a->current -= h; a->top -= h; break;
    case WK_PGDN: a->current += h; a->top += h; break;
    case WK_HOME: a->current = 0; break;
    case WK_END: a->current = a->count - 1; break;
    case WK_INS:
        if (wk_area_grow(a)) {
            a->current = a->count - 1;
            clamp(a);
            run_hook(a, a->current);
        }
        break;
    case WK_ENTER:
        run_hook(a, a->current);
        return true;
    default:
        if (key == WK_ESC || (key <= WK_F1 && key >= WK_F10) || (key <= WK_ALT_F1 && key >= WK_ALT_F10))
            return true;
        con_tone(200, 2);
        return false;
    }
    // Keeps PgDn from scrolling past the end: with 20 rows, 5 lines and top 12, top goes to 17 and
    // comes back to 15. With fewer rows than lines it turns negative, and clamp makes it 0.
    if (a->top > a->count - h) a->top = a->count - h;
    clamp(a);
    wk_area_draw(a);
    return false;
}

int wk_area_run(KitArea* a) {
    clamp(a);
    wk_area_draw(a);
    for (;;)
        if (wk_area_key(a, wk_getkey())) break;
    return a->last_key;
}
