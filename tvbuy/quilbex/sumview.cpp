/*
 * Lays summary rows into named fields, on the screen or as text lines for printing. A field and a
 * row meet through field_key, which strips the prefix to get the row's key, and fitted, which
 * aligns the value to the field's width; both outputs share these rules. Windows are drawn by
 * draw_sum_window and show_fields, scrolling lists by sum_area_draw, which needs sum_area to have
 * run first. print_window writes into strings instead.
 */
#include "tvbuy/quilbex/sumview.h"

#include "tvbuy/kit/kitmsg.h"
#include "tvbuy/kit/kitstart.h"
#include "tvbuy/kit/windraw.h"
#include "tvbuy/quilbex/display.h"
#include "tvbuy/quilbex/mainloop.h"

namespace {

bool left_aligned(const std::string& key) {
    if (key.size() > 1 && key[0] == 'h' && key[1] >= '0' && key[1] <= '9') return true;   // a heading
    for (const char* k : {"code", "def", "stat", "days", "start", "end", "glabel", "grp0", "name", "mark", "date", "head", "demo"})
        if (key == k) return true;
    return false;
}

std::string own_text(const KitField& f) {
    if (!f.def || f.def->strings.empty()) return "";
    return f.def->strings[0].text;
}

// The first fill whose prefix fits wins even if its row lacks the key, so callers still have to
// look the key up. The result points into fills, which must stay alive while it is used.
const SumRow* fill_of(const std::vector<PrintFill>& fills, const std::string& name, std::string* key) {
    for (const PrintFill& p : fills) {
        std::string k = field_key(name, p.prefix);
        if (!k.empty()) {
            *key = k;
            return &p.row;
        }
    }
    return nullptr;
}

// Scroll areas are named "..._wa" or "..._wa2".
bool is_area(const std::string& name) {
    size_t u = name.rfind('_');
    return u != std::string::npos && (name.substr(u) == "_wa" || name.substr(u) == "_wa2");
}

uint16_t area_type(const std::string& name) { return name.size() > 4 && name.substr(name.size() - 4) == "_wa2" ? WMB_WA2 : WMB_WA; }

int area_format(KitWindow* w, KitField* row, const void* v, int attr) {
    KitArea* a = static_cast<KitArea*>(row->owner);
    const SumArea* s = static_cast<const SumArea*>(a->context);
    const SumRow& r = *static_cast<const SumRow*>(v);
    for (size_t i = 0; i < a->columns.size(); i++) {
        KitField* c = wk_area_column(row, int(i));
        std::string key = field_key(c->name, s->prefix);
        auto it = r.find(key);
        if (key.empty() || it == r.end()) continue;
        wk_format_field(w, c, fitted(key, it->second, c->at.width).c_str(), attr);
    }
    return 0;
}

}  // namespace

std::string field_key(const std::string& field, const std::string& prefix) {
    // At least one character must follow the underscore. Under prefix "bs2", "bs22_cost" has a 2
    // where the underscore is due and gives nothing, so prefixes that begin alike stay apart.
    if (field.size() <= prefix.size() + 1 || field.compare(0, prefix.size(), prefix) != 0 ||
        field[prefix.size()] != '_')
        return "";
    return field.substr(prefix.size() + 1);
}

std::string fitted(const std::string& key, const std::string& value, int width) {
    // Padding is added to text that is already fitted: "12.5" under a number's key in width 6 gets
    // two spaces in front.
    std::string t = fit_column(value, width);
    if (left_aligned(key) || int(t.size()) >= width) return t;
    return std::string(size_t(width) - t.size(), ' ') + t;
}

void show_fields(KitWindow* w, std::vector<KitField>* fields, const std::string& prefix, const SumRow& r, int attr,
                 int row_shift) {
    for (KitField& f : *fields) {
        std::string key = field_key(f.name, prefix);
        auto it = r.find(key);
        if (key.empty() || it == r.end()) continue;
        // The shift is made on a copy, so the caller's fields keep their places and can serve for
        // another row.
        KitField at = f;
        at.at.row += row_shift;
        wk_format_field(w, &at, fitted(key, it->second, f.at.width).c_str(), attr);
    }
}

void sum_area(SumArea* a, const char* name, const std::string& prefix, std::vector<SumRow> rows) {
    const WmbObject* def = wk_find_any(name, area_type(name));
    a->prefix = prefix;
    a->rows = std::move(rows);
    // This replaces the whole area, so context, binding and rows are set after it. The rows are
    // already in a by then, because the address of their storage is what gets attached; resizing
    // the vector later can move that storage.
    a->area = wk_area(def, nullptr);
    a->area.context = a;
    wk_area_bind(&a->area, area_format, nullptr);
    wk_area_attach(&a->area, int(a->rows.size()), sizeof(SumRow), a->rows.data());
}

void sum_area_draw(SumArea* a) {
    a->area.context = a;
    a->area.current = -1;   // nothing chosen: a view
    wk_area_draw(&a->area);
}

std::vector<std::string> print_window(const char* window, const std::vector<PrintFill>& fills,
                                      const FieldHidden& hidden) {
    std::vector<std::string> lines;
    std::vector<KitField> fields;
    int row0 = 0, col0 = 0, width = 0, height = 1;
    const WmbObject* def = nullptr;
    if (!is_area(window)) {
        def = wk_find_any(window, WMB_WINDOW);
        if (!def) return lines;
        width = wmb_one16(def->rec, WIN_WIDTH);
        height = wmb_one16(def->rec, WIN_HEIGHT);
        row0 = wmb_one16(def->rec, WIN_ROW);
        col0 = wmb_one16(def->rec, WIN_COL);
        KitWindow w = wk_window(def);
        fields = wk_form(&w, &qb_screens).fields;
    } else {
        // A scroll area's row.
        def = wk_find_any(window, area_type(window));
        if (!def || def->nested.empty()) return lines;
        width = wmb_one16(def->rec, WA_WIDTH);
        fields = wk_fields_of(def, def->nested[0], 0, 0, 7);
    }
    for (int r = 0; r < height; r++) {
        std::string l(size_t(width), ' ');
        for (int c = 0; c < width; c++) {
            // Cells take two bytes a position, the character first: in a window 40 wide, row 1,
            // column 3 is read at 86. Codes below a space, and positions past the end of cells,
            // stay blank.
            size_t at = 2 * size_t(r * width + c);
            if (at < def->cells.size() && def->cells[at] >= ' ') l[size_t(c)] = char(def->cells[at]);
        }
        lines.push_back(l);
    }
    for (const KitField& f : fields) {
        // This comes before the field's own text is used, so a hidden heading is left out too.
        if (hidden && hidden(f.name)) continue;
        std::string key, text = own_text(f);
        const SumRow* row = fill_of(fills, f.name, &key);
        if (row) {
            auto it = row->find(key);
            if (it != row->end()) text = fitted(key, it->second, f.at.width);
        }
        int r = f.at.row - row0, c = f.at.col - col0;
        if (r < 0 || r >= height || c < 0) continue;
        for (size_t i = 0; i < text.size() && c + int(i) < width; i++) lines[size_t(r)][size_t(c) + i] = text[i];
    }
    // On a line of blanks the search gives npos, and npos + 1 is 0, so the line is emptied. Empty
    // lines at the end are then dropped, but one is kept so that a blank form still takes up a
    // line.
    for (std::string& l : lines) l.erase(l.find_last_not_of(' ') + 1);
    while (lines.size() > 1 && lines.back().empty()) lines.pop_back();
    return lines;
}

void draw_sum_window(const char* window, const std::vector<PrintFill>& fills, std::vector<KitField>* fields) {
    const WmbObject* def = wk_find_any(window, WMB_WINDOW);
    if (!def) return;
    wk_draw_window(*def);
    KitWindow w = wk_window(def);
    KitForm form = wk_form(&w, &qb_screens);
    uint8_t attr = uint8_t(wmb_one16(def->rec, WIN_ATTR));
    for (KitField& f : form.fields) {
        std::string key, text = own_text(f);
        const SumRow* row = fill_of(fills, f.name, &key);
        if (row) {
            auto it = row->find(key);
            if (it != row->end()) text = fitted(key, it->second, f.at.width);
        }
        wk_format_field(&w, &f, text.c_str(), attr);
    }
    // A caller can pass these to show_fields later; they are left unchanged if the window was not
    // found.
    if (fields) *fields = form.fields;
}
