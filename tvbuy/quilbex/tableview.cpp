/*
 * Shows tables of named texts in scroll areas, edits their current row and turns them into lines
 * for printing. table_open has to succeed first, then table_set_rows supplies the rows that
 * drawing and moving work on. The area holds just row numbers, which format_row looks up in
 * g_table, so the functions that draw or move set that pointer around the call and put the former
 * one back. Column names are matched in lower case, so the keys of a row's text must be lower
 * case.
 */
#include "tvbuy/quilbex/tableview.h"

#include <algorithm>
#include <cctype>

#include "tvbuy/kit/kitkeys.h"
#include "tvbuy/kit/kitstart.h"
#include "tvbuy/kit/windraw.h"
#include "tvbuy/quilbex/display.h"

namespace {

TableView* g_table = nullptr;   // the table whose rows the formatter draws

// A figure wider than its column shows as '*'s; other texts are cut.
std::string fitted(const std::string& text, int width) {
    // "1,250" counts as a figure and can turn into stars; "12:30" does not, because of the colon,
    // and neither does an empty text.
    const bool figure = !text.empty() && text.find_first_not_of("0123456789.,-$") == std::string::npos;
    return figure ? fit_column(text, width) : text;
}


int format_row(KitWindow* w, KitField* row, const void* value, int attr) {
    const int r = *static_cast<const int*>(value);
    if (!g_table || r < 0 || size_t(r) >= g_table->rows.size()) return 0;
    const TableRow& tr = g_table->rows[size_t(r)];
    for (int i = 0;; i++) {
        KitField* c = wk_area_column(row, i);
        if (!c) break;
        auto it = tr.text.find(lower_name(c->name));
        if (it == tr.text.end()) continue;
        int a = attr;
        // The marked column takes its own highlight, except on a row already drawn in the area's
        // highlight, where the row's attribute is kept.
        if (!g_table->hilite.empty() && lower_name(c->name) == g_table->hilite && attr != g_table->area.hilite)
            a = c->hilite;
        wk_format_field(w, c, fitted(it->second, c->at.width).c_str(), a);
    }
    return 0;
}

// A text placed into a line at a column, the line grown as needed.
void put_at(std::string* line, int col, int width, const std::string& text) {
    if (col < 0) return;
    if (int(line->size()) < col + width) line->resize(size_t(col + width), ' ');
    for (int i = 0; i < width; i++) (*line)[size_t(col + i)] = i < int(text.size()) ? text[size_t(i)] : ' ';
}

std::string trimmed(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

}  // namespace

std::string lower_name(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool table_open(TableView* t, const char* window, const char* area, uint16_t area_type) {
    t->head_def = wk_find_any(window, WMB_WINDOW);
    const WmbObject* a = wk_find_any(area, area_type);
    if (!t->head_def || !a) return false;
    t->head = wk_window(t->head_def);
    t->head_form = wk_form(&t->head);
    t->area = wk_area(a, &t->head);
    wk_area_bind(&t->area, format_row, nullptr);
    return true;
}

void table_head(TableView* t, const char* field, const std::string& text) {
    if (KitField* f = wk_field(&t->head_form, field)) f->shown = text;
    for (KitField& h : t->area.heading)
        if (lower_name(h.name) == lower_name(field)) h.shown = text;
}

void table_set_rows(TableView* t, std::vector<TableRow> rows) {
    // The place is read before attaching and put back after. A current row past the new end goes
    // to 0 and top is held at or above it: current 9 and top 5 with 3 new rows become 0 and 0.
    const int keep = t->area.current, top = t->area.top;
    t->rows = std::move(rows);
    t->index.resize(t->rows.size());
    // Attaching takes elements of one fixed size, so it gets these numbers, and format_row uses
    // them to find the rows.
    for (size_t i = 0; i < t->index.size(); i++) t->index[i] = int(i);
    wk_area_attach(&t->area, int(t->index.size()), sizeof(int), t->index.data());
    t->area.current = keep < t->area.count ? keep : 0;
    t->area.top = top <= t->area.current ? top : t->area.current;
}

void table_draw(TableView* t) {
    // Clearing comes first, and the fields follow the windows, so that neither step wipes out what
    // was drawn before it.
    for (int r = 1; r <= 20; r++) wk_write(r, 1, 78, "", 7);
    wk_draw_window(*t->head_def);
    if (t->second) wk_draw_window(*t->second);
    for (KitField& f : t->head_form.fields) wk_format_field(&t->head, &f, f.shown.c_str(), f.attr);
    TableView* outer = g_table;
    g_table = t;
    wk_area_draw(&t->area);
    g_table = outer;
}

// True means the key was a movement key, even if the table is empty and nothing moved; false
// leaves the key to the caller.
bool table_move(TableView* t, int key) {
    if (key != WK_UP && key != WK_DOWN && key != WK_PGUP && key != WK_PGDN && key != WK_HOME && key != WK_END)
        return false;
    if (t->area.count == 0) return true;
    TableView* outer = g_table;
    g_table = t;
    wk_area_key(&t->area, key);
    g_table = outer;
    return true;
}

namespace {

// The area moved into the rows given for the length of one call, its
// heading left out.
struct RowsPlaced {
    TableView* t;
    KitRect at;
    int top;
    std::vector<KitField> heading;
    // The old place and top are saved before the body changes them. Then top is shifted until the
    // current row is inside the given rows: current 12 with top 0 and 5 rows gives top 8, showing
    // 8 to 12.
    RowsPlaced(TableView* tv, int top_row, int rows) : t(tv), at(tv->area.at), top(tv->area.top) {
        heading.swap(t->area.heading);
        t->area.at.row = top_row;
        t->area.at.height = rows;
        KitArea& a = t->area;
        if (a.current < a.top) a.top = a.current;
        if (a.current >= a.top + rows) a.top = a.current - rows + 1;
        if (a.top < 0) a.top = 0;
    }
    // With a saved top of 0 and a height of 15, current row 12 brings top 0 back, while row 15
    // keeps the shifted top.
    ~RowsPlaced() {
        KitArea& a = t->area;
        a.at = at;
        heading.swap(a.heading);
        // The table's own top again while its current row stays in view.
        if (a.current >= top && a.current < top + (at.height < 1 ? 1 : at.height)) a.top = top;
    }
};

}  // namespace

void table_draw_rows(TableView* t, int top_row, int rows, bool focus) {
    RowsPlaced placed(t, top_row, rows);
    const uint8_t hilite = t->area.hilite;
    // Without focus the current row is drawn like the others; the real highlight is put back after
    // the draw.
    if (!focus) t->area.hilite = t->area.attr;
    TableView* outer = g_table;
    g_table = t;
    wk_area_draw(&t->area);
    g_table = outer;
    t->area.hilite = hilite;
}

bool table_move_rows(TableView* t, int top_row, int rows, int key) {
    RowsPlaced placed(t, top_row, rows);
    return table_move(t, key);
}

// The result holds lend as a plain pointer, so lend must outlive it. The key function uses the
// rows that the draw function stored in lend, so a draw should come first.
SplitUpper table_upper(TableLend* lend) {
    SplitUpper u;
    u.context = lend;
    u.draw = [](void* c, int top_row, int rows, bool focus) {
        TableLend* l = static_cast<TableLend*>(c);
        l->top_row = top_row;
        l->rows = rows;
        table_draw_rows(l->t, top_row, rows, focus);
    };
    u.key = [](void* c, int key) {
        TableLend* l = static_cast<TableLend*>(c);
        return table_move_rows(l->t, l->top_row, l->rows, key);
    };
    u.spot = [](void* c) {
        const TableLend* l = static_cast<TableLend*>(c);
        const int row = table_current(*l->t);
        return row >= 0 && l->spots && size_t(row) < l->spots->size() ? (*l->spots)[size_t(row)] : 0;
    };
    return u;
}

int table_current(const TableView& t) { return t.area.count ? t.area.current : -1; }

KitField* table_column(TableView* t, const std::string& name) {
    // The position is worked out for the current row: area row 6, current 9, top 5 and a field row
    // of 0 give 10. The area's own column is changed in place, and the pointer leads to it.
    const int shown = t->area.current - t->area.top;
    for (KitField& c : t->area.columns)
        if (lower_name(c.name) == lower_name(name)) {
            c.at.row = t->area.at.row + shown + wmb_one16(c.def->rec, FLD_ROW);
            return &c;
        }
    return nullptr;
}

std::string form_line(const std::vector<KitField>& fields, int col, const std::map<std::string, std::string>& text) {
    std::string line;
    for (const KitField& c : fields) {
        auto it = text.find(lower_name(c.name));
        if (it != text.end()) put_at(&line, c.at.col - col, c.at.width, fitted(it->second, c.at.width));
    }
    return trimmed(line);
}

std::vector<std::string> window_lines(const WmbObject* def, const std::vector<KitField>& fields) {
    std::vector<std::string> out;
    const int row = wmb_one16(def->rec, WIN_ROW), col = wmb_one16(def->rec, WIN_COL);
    const int width = wmb_one16(def->rec, WIN_WIDTH), height = wmb_one16(def->rec, WIN_HEIGHT);
    const std::vector<uint8_t>& cells = def->cells;
    for (int r = 0; r < height; r++) {
        std::string line;
        for (int c = 0; c < width; c++) {
            const size_t at = size_t(r * width + c) * 2;
            line += at < cells.size() && cells[at] ? char(cells[at]) : ' ';
        }
        for (const KitField& f : fields)
            if (f.at.row - row == r) put_at(&line, f.at.col - col, f.at.width, f.shown);
        // Empty lines stay in, unlike in print_window, so the count equals the window's height.
        out.push_back(trimmed(line));
    }
    return out;
}

std::vector<std::string> table_lines(TableView* t) {
    std::vector<std::string> out = window_lines(t->head_def, t->head_form.fields);
    if (t->second) {
        KitWindow w = wk_window(t->second);
        std::vector<std::string> more = window_lines(t->second, wk_form(&w).fields);
        out.insert(out.end(), more.begin(), more.end());
    }
    const int base = t->area.at.col;
    std::string heading;
    for (const KitField& h : t->area.heading) put_at(&heading, h.at.col - base, h.at.width, h.shown);
    if (!t->area.heading.empty()) out.push_back(trimmed(heading));
    for (const TableRow& row : t->rows) out.push_back(form_line(t->area.columns, base, row.text));
    return out;
}

// The lines above a table's rows.
size_t table_head_lines(const TableView& t) {
    // This has to match what table_lines puts ahead of the rows: a head of 5 lines, a second
    // window of 2 and headings make 8.
    size_t n = size_t(t.head.at.height) + (t.area.heading.empty() ? 0 : 1);
    if (t.second) n += wmb_one16(t.second->rec, WIN_HEIGHT);
    return n;
}

void table_row_form(TableView* t, const std::vector<std::string>& names, KitHook hook, RowForm* f,
                    KitCheck check) {
    // The column is remembered outside the form, so it survives a build that yields no fields, as
    // with an empty table.
    if (!f->form.fields.empty()) f->column = f->form.current;
    const int keep = f->column;
    f->form = KitForm{};
    f->form.win = &t->head;
    // Both buffers get their full size before pointers into them are taken; growing them later
    // could leave the fields and head.values pointing at freed memory.
    f->descs.assign(names.size(), KitDescriptor{});
    f->texts.assign(names.size() * ROW_TEXT, 0);
    const int cur = table_current(*t);
    for (size_t i = 0; i < names.size(); i++) {
        KitField* c = table_column(t, names[i]);
        if (!c || cur < 0) continue;
        KitDescriptor& d = f->descs[i];
        d.type = KT_TEXT;
        d.offset = i * ROW_TEXT;
        // A column 8 wide takes 9 bytes if ROW_TEXT allows. At most size - 1 characters are
        // copied, so the zeroed buffer supplies the ending zero.
        d.size = std::min(ROW_TEXT, size_t(c->at.width) + 1);
        const TableRow& row = t->rows[size_t(cur)];
        auto it = row.text.find(lower_name(names[i]));
        if (it != row.text.end()) it->second.copy(&f->texts[d.offset], d.size - 1);
        KitField nf = *c;
        nf.desc = &d;
        nf.hook = hook;
        nf.check = check;
        nf.format = nullptr;
        nf.editing = false;
        nf.shown = it != row.text.end() ? it->second : "";
        f->form.fields.push_back(nf);
    }
    // The descriptors stay where they are: the fields point at them.
    size_t k = 0;
    // Names without a column were skipped, so k can trail i: if the second of three is missing,
    // field 1 gets descs[2], whose offset its text was written to.
    for (size_t i = 0; i < names.size() && k < f->form.fields.size(); i++)
        if (lower_name(f->form.fields[k].name) == lower_name(names[i])) f->form.fields[k++].desc = &f->descs[i];
    f->form.current = keep >= 0 && keep < int(f->form.fields.size()) ? keep : 0;
    t->head.values = f->texts.data();
}

std::string row_text(const void* value) {
    std::string s = static_cast<const char*>(value);
    while (!s.empty() && s.back() == ' ') s.pop_back();
    while (!s.empty() && s.front() == ' ') s.erase(s.begin());
    return s;
}

// True is returned for an accepted key other than Enter or a movement key. After a move the form
// still holds the old row's texts, so table_row_form has to run again.
bool table_row_key(TableView* t, RowForm* f, int key) {
    if (key == WK_UP || key == WK_DOWN || key == WK_PGUP || key == WK_PGDN || key == WK_HOME || key == WK_END) {
        // The form gets WK_PGDN whichever movement key came, and the table moves only if the form
        // accepts it.
        if (wk_edit_key(&f->form, WK_PGDN)) table_move(t, key);
        return false;
    }
    if (!wk_edit_key(&f->form, key)) return false;
    if (key != WK_ENTER) return true;
    // table_row_form picks this 0 up as the column to keep, so editing goes on at the first field
    // of the row reached.
    f->form.current = 0;
    table_move(t, WK_DOWN);
    return false;
}
