// The screen driver. Panels are kept in load order; each has its groups,
// each group its fields and its own current field. Painting happens when a
// command is given: a field shows its binding (a caller's buffer, read only
// inside commands about that field) or its own text, in its stored attribute,
// or in the group's highlight when it is the group's current field and the
// group has mode A.
#include "common/qel/qeldrv.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <vector>

#include "common/qel/panel.h"
#include "platform/console/console.h"
#include "platform/dos/dos.h"

namespace {

struct Field {
    std::string name;
    int r1 = 0, c1 = 0, r2 = 0, c2 = 0;   // absolute screen corners
    uint32_t modes = 0;
    uint8_t attr = 7;
    bool hidden = false;
    std::string text;                     // what the field shows, width characters
    bool bound = false;
    char* bind = nullptr;
    uint16_t bind_len = 0;                // bytes, terminator included
    bool bind_rw = false;
    std::string help;

    int width() const { return (r2 - r1 + 1) * (c2 - c1 + 1); }
};

struct Group {
    std::string name;
    uint16_t modes = 0;
    uint8_t normal = 0x07, high = 0x70;
    uint16_t freq = 200, dur = 2;         // the edge tone: the error beep unless the panel gives one
    std::string help;
    std::vector<Field> fields;
    int cur = 0;
};

struct Panel {
    std::string name;
    int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
    std::string help;
    std::vector<Group> groups;
    int cur = 0;
    std::string prev;                     // the panel current before this one was loaded
};

struct Box {
    bool set = false;
    int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
};

struct Driver {
    bool started = false;
    std::vector<std::string> panel_dirs;
    std::vector<Panel> panels;
    int cur = -1;
    std::vector<std::vector<ConCell>> saved;
    Box box;
    int pos = 0;                          // edit cursor in the current field
    bool insert = false, em_r = false, em_x = false, em_b = false, em_n = false;
    bool mode_v = false;
};

Driver D;

// ---- the current call ----
QelFetch g_fetch = nullptr;
bool g_tracing = false;
std::string g_trace;
bool g_cursor = false;                    // the hardware cursor follows the edit cursor

void trace(const std::string& text) {
    if (g_tracing) g_trace += " " + text;
}

std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

bool same(const std::string& a, const std::string& b) { return upper(a) == upper(b); }

std::string trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) b++;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) e--;
    return s.substr(b, e - b);
}

std::vector<std::string> split(const std::string& s, char sep, size_t max_parts = 64) {
    std::vector<std::string> out;
    size_t start = 0;
    while (out.size() + 1 < max_parts) {
        size_t at = s.find(sep, start);
        if (at == std::string::npos) break;
        out.push_back(s.substr(start, at - start));
        start = at + 1;
    }
    out.push_back(s.substr(start));
    return out;
}

size_t bounded_len(const char* p, size_t size) {
    size_t limit = size ? size : 65535;
    size_t n = 0;
    while (n < limit && p[n]) n++;
    return n;
}

// ---- fetching arguments ----

bool fetch(int request, QelValue* v) {
    *v = g_fetch(request, nullptr);
    if (!v->ok) trace("?");
    return v->ok;
}

bool fetch_number(int* n) {
    QelValue v;
    if (!fetch(0, &v)) return false;
    *n = v.number;
    trace(std::to_string(v.number));
    return true;
}

bool fetch_text(std::string* text) {
    QelValue v;
    if (!fetch(1, &v)) return false;
    if (!v.ptr) {
        text->clear();
        trace("null");
        return true;
    }
    const char* p = static_cast<const char*>(v.ptr);
    text->assign(p, bounded_len(p, v.size));
    if (g_tracing) trace(qeltrace_quote(text->data(), text->size()));
    return true;
}

// An output buffer or word pointer; what is written is traced by write_out/write_word.
bool fetch_out(QelValue* v) { return fetch(1, v); }

int write_out(const QelValue& v, const std::string& text, bool cut) {
    if (!v.ptr || !v.writable) {
        trace(">?");
        return QEL_EBUFFER;
    }
    size_t n = text.size();
    if (v.size && n + 1 > v.size) {
        if (!cut) {
            trace(">?");
            return QEL_EBUFFER;
        }
        n = v.size - 1;
    }
    std::memcpy(v.ptr, text.data(), n);
    static_cast<char*>(v.ptr)[n] = 0;
    if (g_tracing) trace(">" + qeltrace_quote(text.data(), n));
    return QEL_OK;
}

int write_word(const QelValue& v, int value) {
    if (!v.ptr || !v.writable || (v.size && v.size < 2)) {
        trace(">?");
        return QEL_EBUFFER;
    }
    uint16_t w = static_cast<uint16_t>(value);
    std::memcpy(v.ptr, &w, 2);
    trace(">" + std::to_string(w));
    return QEL_OK;
}

// A number operand: digits or '$', '+' counting from `base`.
int number(const std::string& op, int base, int* out) {
    std::string t = trim(op);
    bool rel = !t.empty() && t[0] == '+';
    if (rel) t = trim(t.substr(1));
    int v = 0;
    if (t == "$") {
        if (!fetch_number(&v)) return QEL_EARG;
    } else {
        if (t.empty() || t.size() > 5) return QEL_ESYNTAX;
        for (char c : t)
            if (!std::isdigit(static_cast<unsigned char>(c))) return QEL_ESYNTAX;
        v = std::stoi(t);
    }
    *out = rel ? base + v : v;
    return QEL_OK;
}

// A text operand: literal, or '$'.
int text_operand(const std::string& op, std::string* out) {
    if (trim(op) == "$") return fetch_text(out) ? QEL_OK : QEL_EARG;
    *out = op;
    return QEL_OK;
}

// A name operand: parts separated by '.', each literal, '*' or '$'.
int name_parts(const std::string& op, std::vector<std::string>* parts) {
    std::string joined;
    std::vector<std::string> raw = split(trim(op), '.');
    for (size_t i = 0; i < raw.size(); i++) {
        std::string p = trim(raw[i]);
        if (p == "$") {
            if (!fetch_text(&p)) return QEL_EARG;
            p = trim(p);
        }
        joined += (i ? "." : "") + p;
    }
    *parts = split(joined, '.');
    for (std::string& p : *parts) p = trim(p);
    if (parts->size() == 1 && (*parts)[0].empty()) (*parts)[0] = "*";
    return QEL_OK;
}

// ---- lookups ----

struct Ref {
    int p = -1, g = -1, f = -1;
};

int find_panel(const std::string& name) {
    for (size_t i = 0; i < D.panels.size(); i++)
        if (same(D.panels[i].name, name)) return static_cast<int>(i);
    return -1;
}

int find_group(const Panel& p, const std::string& name) {
    for (size_t i = 0; i < p.groups.size(); i++)
        if (p.groups[i].name == name) return static_cast<int>(i);
    for (size_t i = 0; i < p.groups.size(); i++)
        if (same(p.groups[i].name, name)) return static_cast<int>(i);
    return -1;
}

int find_field(const Group& g, const std::string& name) {
    for (size_t i = 0; i < g.fields.size(); i++)
        if (g.fields[i].name == name) return static_cast<int>(i);
    for (size_t i = 0; i < g.fields.size(); i++)
        if (same(g.fields[i].name, name)) return static_cast<int>(i);
    return -1;
}

Panel* panel_of(const Ref& r) { return r.p >= 0 ? &D.panels[r.p] : nullptr; }
Group* group_of(const Ref& r) { return r.g >= 0 ? &D.panels[r.p].groups[r.g] : nullptr; }
Field* field_of(const Ref& r) { return r.f >= 0 ? &D.panels[r.p].groups[r.g].fields[r.f] : nullptr; }

Ref current() {
    Ref r;
    if (D.cur < 0) return r;
    r.p = D.cur;
    Panel& p = D.panels[r.p];
    if (p.cur < 0 || p.cur >= static_cast<int>(p.groups.size())) return r;
    r.g = p.cur;
    Group& g = p.groups[r.g];
    if (g.cur >= 0 && g.cur < static_cast<int>(g.fields.size())) r.f = g.cur;
    return r;
}

// panel, group (panel.group) or '*'.
int resolve_panel(const std::string& name, int* p) {
    if (name == "*") *p = D.cur;
    else *p = find_panel(name);
    if (*p < 0) return name == "*" ? QEL_ENOCUR : QEL_ENOTFOUND;
    return QEL_OK;
}

int resolve_group(const std::vector<std::string>& parts, Ref* r) {
    if (parts.size() > 2) return QEL_ESYNTAX;
    int rc = resolve_panel(parts.size() == 2 ? parts[0] : "*", &r->p);
    if (rc) return rc;
    Panel& p = D.panels[r->p];
    const std::string& g = parts.back();
    if (g == "*") {
        if (p.cur < 0 || p.cur >= static_cast<int>(p.groups.size())) return QEL_ENOCUR;
        r->g = p.cur;
    } else if ((r->g = find_group(p, g)) < 0) {
        return QEL_ENOTFOUND;
    }
    return QEL_OK;
}

int resolve_field(const std::vector<std::string>& parts, Ref* r) {
    if (parts.empty() || parts.size() > 3) return QEL_ESYNTAX;
    std::vector<std::string> gparts(parts.begin(), parts.end() - 1);
    if (gparts.empty()) gparts.push_back("*");
    int rc = resolve_group(gparts, r);
    if (rc) return rc;
    Group& g = *group_of(*r);
    const std::string& f = parts.back();
    if (f == "*") {
        if (g.cur < 0 || g.cur >= static_cast<int>(g.fields.size())) return QEL_ENOCUR;
        r->f = g.cur;
    } else if ((r->f = find_field(g, f)) < 0) {
        return QEL_ENOTFOUND;
    }
    return QEL_OK;
}

int field_operand(const std::string& op, Ref* r) {
    std::vector<std::string> parts;
    int rc = name_parts(op, &parts);
    return rc ? rc : resolve_field(parts, r);
}

int group_operand(const std::string& op, Ref* r) {
    std::vector<std::string> parts;
    int rc = name_parts(op, &parts);
    return rc ? rc : resolve_group(parts, r);
}

// ---- field contents and painting ----

std::string bound_value(const Field& f) {
    if (!f.bind || f.bind_len == 0) return "";
    return std::string(f.bind, bounded_len(f.bind, f.bind_len));
}

std::string pad(std::string s, int width) {
    s.resize(static_cast<size_t>(width), ' ');
    return s;
}

// The text the editing commands work on.
std::string value(const Field& f) {
    if (f.bound) return bound_value(f);
    std::string t = f.text;
    while (!t.empty() && t.back() == ' ') t.pop_back();
    return t;
}

size_t capacity(const Field& f) {
    if (f.bound) return f.bind_len ? f.bind_len - 1u : 0u;
    return static_cast<size_t>(f.width());
}

bool editable(const Field& f) { return f.bound ? (f.bind && f.bind_rw && f.bind_len > 0) : true; }

void set_value(Field& f, const std::string& v) {
    if (f.bound) {
        std::memcpy(f.bind, v.data(), v.size());
        f.bind[v.size()] = 0;
    } else {
        f.text = pad(v, f.width());
    }
}

void draw(const Field& f, uint8_t attr) {
    if (f.hidden) return;
    int w = f.c2 - f.c1 + 1;
    for (int i = 0; i < f.width(); i++)
        con_put(f.r1 + i / w, f.c1 + i % w, static_cast<uint8_t>(f.text[static_cast<size_t>(i)]), attr);
}

bool highlighted(const Group& g, int fi) { return (g.modes & GMODE_A) && g.cur == fi; }

// Repaints a field; `refresh` takes its text from its binding first.
void paint(const Ref& r, bool refresh = true) {
    Field& f = *field_of(r);
    if (refresh && f.bound) f.text = pad(bound_value(f), f.width());
    const Group& g = *group_of(r);
    draw(f, highlighted(g, r.f) ? g.high : f.attr);
}

void paint_current(int p, int g) {
    Group& gr = D.panels[p].groups[g];
    if (gr.cur >= 0 && gr.cur < static_cast<int>(gr.fields.size())) paint(Ref{p, g, gr.cur});
}

void place_cursor() {
    Ref r = current();
    if (r.f < 0) return;
    const Field& f = *field_of(r);
    int w = f.c2 - f.c1 + 1;
    int p = std::min(std::max(D.pos, 0), f.width() - 1);
    con_setcursor(f.r1 + p / w, f.c1 + p % w);
}

// ---- field moves ----

bool rows_overlap(const Field& a, const Field& b) { return a.r1 <= b.r2 && b.r1 <= a.r2; }
bool cols_overlap(const Field& a, const Field& b) { return a.c1 <= b.c2 && b.c1 <= a.c2; }

// One step of "FS": -1 when there is no field to go to.
int step(const Group& g, int from, char letter) {
    const std::vector<Field>& fs = g.fields;
    int n = static_cast<int>(fs.size());
    auto visible = [&](int i) { return !fs[i].hidden; };
    char l = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    if (l == 'H' || l == 'E') {
        for (int k = 0; k < n; k++) {
            int i = l == 'H' ? k : n - 1 - k;
            if (visible(i)) return i;
        }
        return -1;
    }
    if (l == 'N' || l == 'P') {
        int d = l == 'N' ? 1 : -1;
        for (int k = 1; k <= n; k++) {
            int i = from + d * k;
            if (i < 0 || i >= n) {
                if (!(g.modes & GMODE_W)) return -1;
                i = (i + n) % n;
            }
            if (visible(i)) return i;
        }
        return -1;
    }
    if (l != 'U' && l != 'D' && l != 'L' && l != 'R') return -2;
    const Field& f = fs[from];
    bool vertical = l == 'U' || l == 'D';
    bool forward = l == 'D' || l == 'R';
    // Nearest field beyond this one in the direction, on the same column (row).
    auto key = [&](const Field& x) { return vertical ? x.r1 : x.c1; };
    auto across = [&](const Field& x) { return vertical ? std::abs(x.c1 - f.c1) : std::abs(x.r1 - f.r1); };
    auto in_line = [&](const Field& x) { return vertical ? cols_overlap(x, f) : rows_overlap(x, f); };
    int best = -1;
    for (int i = 0; i < n; i++) {
        if (i == from || !visible(i) || !in_line(fs[i])) continue;
        bool beyond = forward ? key(fs[i]) > key(f) : key(fs[i]) < key(f);
        if (!beyond) continue;
        if (best < 0) {
            best = i;
            continue;
        }
        int db = std::abs(key(fs[best]) - key(f)), di = std::abs(key(fs[i]) - key(f));
        if (di < db || (di == db && across(fs[i]) < across(fs[best]))) best = i;
    }
    if (best >= 0) return best;
    bool wrap = vertical ? (g.modes & GMODE_U) : (g.modes & GMODE_H);
    if (!wrap) return -1;
    // Wrap: the farthest field of the same column (row) on the other side.
    best = from;
    for (int i = 0; i < n; i++) {
        if (!visible(i) || !in_line(fs[i])) continue;
        bool better = forward ? key(fs[i]) < key(fs[best]) : key(fs[i]) > key(fs[best]);
        if (better || (key(fs[i]) == key(fs[best]) && i != best && across(fs[i]) < across(fs[best])))
            best = i;
    }
    return best;
}

// Makes field r current (its group and panel too) and repaints as mode A asks.
void select(const Ref& r) {
    Panel& p = D.panels[r.p];
    Group& g = p.groups[r.g];
    int old = g.cur;
    D.cur = r.p;
    p.cur = r.g;
    g.cur = r.f;
    if ((g.modes & GMODE_A) && old != r.f && old >= 0 && old < static_cast<int>(g.fields.size()))
        paint(Ref{r.p, r.g, old});
    paint(r);
    D.pos = 0;
    g_cursor = true;
}

// ---- loading panels ----

int first_visible(const Group& g) {
    for (size_t i = 0; i < g.fields.size(); i++)
        if (!g.fields[i].hidden) return static_cast<int>(i);
    return 0;
}

void remove_panel(int i) {
    D.panels.erase(D.panels.begin() + i);
    if (D.cur == i) D.cur = -1;
    else if (D.cur > i) D.cur--;
}

void load(const PnlDef& def, bool popup) {
    if (popup) {
        std::vector<ConCell> cells(CON_ROWS * CON_COLS);
        con_save(reinterpret_cast<ConCell(*)[CON_COLS]>(cells.data()));
        D.saved.push_back(std::move(cells));
    }
    std::string prev = D.cur >= 0 ? D.panels[D.cur].name : "";
    int old = find_panel(def.name);
    if (old >= 0) remove_panel(old);
    for (const PnlCell& c : def.image) con_put(c.row, c.col, c.ch, c.attr);
    Panel p;
    p.name = def.name;
    p.r1 = def.r1, p.c1 = def.c1, p.r2 = def.r2, p.c2 = def.c2;
    p.help = def.help;
    p.prev = prev;
    for (const PnlGroup& dg : def.groups) {
        Group g;
        g.name = dg.name;
        g.modes = dg.modes;
        if (dg.normal >= 0) g.normal = static_cast<uint8_t>(dg.normal);
        if (dg.high >= 0) g.high = static_cast<uint8_t>(dg.high);
        if (dg.freq >= 0) g.freq = static_cast<uint16_t>(dg.freq), g.dur = static_cast<uint16_t>(dg.dur);
        g.help = dg.help;
        for (const PnlField& df : dg.fields) {
            Field f;
            f.name = df.name;
            f.r1 = def.r1 + df.r1, f.c1 = def.c1 + df.c1;
            f.r2 = def.r1 + df.r2, f.c2 = def.c1 + df.c2;
            f.modes = df.modes;
            f.help = df.help;
            int w = f.c2 - f.c1 + 1;
            for (int i = 0; i < f.width(); i++) f.text += static_cast<char>(con_get(f.r1 + i / w, f.c1 + i % w).ch);
            f.attr = dg.normal >= 0 ? static_cast<uint8_t>(dg.normal) : con_get(f.r1, f.c1).attr;
            g.fields.push_back(f);
        }
        g.cur = first_visible(g);
        p.groups.push_back(std::move(g));
    }
    D.panels.push_back(std::move(p));
    D.cur = static_cast<int>(D.panels.size()) - 1;
    Panel& np = D.panels.back();
    for (size_t gi = 0; gi < np.groups.size(); gi++)
        for (size_t fi = 0; fi < np.groups[gi].fields.size(); fi++) {
            Field& f = np.groups[gi].fields[fi];
            draw(f, f.attr);
        }
    D.pos = 0;
    g_cursor = true;
}

bool read_file(const std::string& path, std::string* text) {
    uint16_t h;
    if (dos_open(path.c_str(), DOS_O_READ, &h) != 0) return false;
    char buf[4096];
    bool ok = true;
    for (;;) {
        uint16_t got = 0;
        if (dos_read(h, buf, sizeof buf, &got) != 0) {
            ok = false;
            break;
        }
        if (got == 0) break;
        text->append(buf, got);
        if (text->size() > 65535) {
            ok = false;
            break;
        }
    }
    dos_close(h);
    return ok;
}

int load_file(const std::string& name, bool popup) {
    std::string text;
    bool found = read_file(name, &text);
    for (size_t i = 0; !found && i < D.panel_dirs.size(); i++) {
        std::string dir = D.panel_dirs[i];
        std::string path = dir + ((dir.empty() || dir.back() == '\\' || dir.back() == '/' || dir.back() == ':') ? "" : "\\") + name;
        text.clear();
        found = read_file(path, &text);
    }
    if (!found) return QEL_ELOAD;
    PnlDef def;
    std::string error;
    if (!pnl_parse_file(text, &def, &error)) return QEL_EBADDEF;
    load(def, popup);
    return QEL_OK;
}

// ---- the commands ----

int cmd_pl(const std::string& ops) {
    std::vector<std::string> o = split(ops, ',', 2);
    std::string kind = upper(trim(o[0]));
    bool popup = kind == "DP" || kind == "MP";
    if (kind == "D" || kind == "DP") {
        if (o.size() < 2) return QEL_ESYNTAX;
        std::string name;
        int rc = text_operand(o[1], &name);
        if (rc) return rc;
        name = trim(name);
        if (name.empty()) return QEL_ESYNTAX;
        return load_file(name, popup);
    }
    if (kind == "M" || kind == "MP") {
        QelValue v;
        if (!fetch(1, &v)) return QEL_EARG;
        PnlDef def;
        std::string error;
        if (!v.ptr || !pnl_parse_def(static_cast<const uint8_t*>(v.ptr), v.size, &def, &error)) {
            trace("def:?");
            return QEL_EBADDEF;
        }
        trace("def:" + def.name);
        load(def, popup);
        return QEL_OK;
    }
    return QEL_ESYNTAX;
}

int cmd_ps(const std::string& ops) {
    std::string name;
    int rc = text_operand(ops, &name);
    if (rc) return rc;
    int p;
    if ((rc = resolve_panel(trim(name), &p))) return rc;
    D.cur = p;
    D.pos = 0;
    g_cursor = true;
    return QEL_OK;
}

int cmd_pk(const std::string& ops) {
    std::string name;
    int rc = text_operand(ops, &name);
    if (rc) return rc;
    int p;
    if ((rc = resolve_panel(trim(name), &p))) return rc;
    bool was_current = p == D.cur;
    std::string prev = D.panels[p].prev;
    remove_panel(p);
    if (was_current) {
        D.cur = find_panel(prev);
        if (D.cur < 0) D.cur = static_cast<int>(D.panels.size()) - 1;
        D.pos = 0;
        g_cursor = true;
    }
    return QEL_OK;
}

int cmd_pr(const std::string& ops) {
    int p;
    int rc = resolve_panel(trim(ops).empty() ? "*" : trim(ops), &p);
    if (rc) return rc;
    QelValue out;
    if (!fetch_out(&out)) return QEL_EARG;
    return write_out(out, D.panels[p].name, false);
}

int cmd_sr() {
    if (D.saved.empty()) return QEL_ENOCUR;
    con_restore(reinterpret_cast<const ConCell(*)[CON_COLS]>(D.saved.back().data()));
    D.saved.pop_back();
    return QEL_OK;
}

int cmd_gs(const std::string& ops) {
    std::vector<std::string> o = split(ops, ',', 2);
    Ref r;
    int rc = group_operand(o[0], &r);
    if (rc) return rc;
    if (o.size() == 2) {
        std::string how = upper(trim(o[1]));
        if (how != "N") return QEL_ESYNTAX;
        int n = static_cast<int>(D.panels[r.p].groups.size());
        r.g = (r.g + 1) % n;
    }
    D.cur = r.p;
    D.panels[r.p].cur = r.g;
    D.pos = 0;
    g_cursor = true;
    return QEL_OK;
}

int cmd_gm(const std::string& ops) {
    std::vector<std::string> o = split(ops, ',', 2);
    if (o.size() < 2) return QEL_ESYNTAX;
    Ref r;
    int rc = group_operand(o[0], &r);
    if (rc) return rc;
    Group& g = *group_of(r);
    uint16_t modes = g.modes;
    bool on = true;
    for (char c : o[1]) {
        if (c == '+') on = true;
        else if (c == '-') on = false;
        else if (c == ' ') continue;
        else {
            uint16_t bit = pnl_group_mode_bit(c);
            if (!bit) return QEL_ESYNTAX;
            modes = on ? (modes | bit) : static_cast<uint16_t>(modes & ~bit);
        }
    }
    bool a_changed = (modes ^ g.modes) & GMODE_A;
    g.modes = modes;
    if (a_changed) paint_current(r.p, r.g);
    return QEL_OK;
}

int cmd_gr(const std::string& ops) {
    Ref r;
    int rc = group_operand(trim(ops).empty() ? "*" : ops, &r);
    if (rc) return rc;
    QelValue out;
    if (!fetch_out(&out)) return QEL_EARG;
    if (!out.ptr || !out.writable || (out.size && out.size < 42)) {
        trace(">?");
        return QEL_EBUFFER;
    }
    const Group& g = *group_of(r);
    uint8_t rec[42] = {};
    std::memcpy(rec, g.name.data(), std::min<size_t>(g.name.size(), 33));
    rec[34] = g.normal;
    rec[35] = g.high;
    rec[36] = static_cast<uint8_t>(g.modes & 0xFF), rec[37] = static_cast<uint8_t>(g.modes >> 8);
    rec[38] = static_cast<uint8_t>(g.freq & 0xFF), rec[39] = static_cast<uint8_t>(g.freq >> 8);
    rec[40] = static_cast<uint8_t>(g.dur & 0xFF), rec[41] = static_cast<uint8_t>(g.dur >> 8);
    std::memcpy(out.ptr, rec, sizeof rec);
    trace(">" + qeltrace_quote(g.name.data(), std::min<size_t>(g.name.size(), 33)));
    return QEL_OK;
}

int cmd_group_attr(const std::string& ops, bool high) {
    std::vector<std::string> o = split(ops, ',', 2);
    if (o.size() < 2) return QEL_ESYNTAX;
    Ref r;
    int rc = group_operand(o[0], &r);
    if (rc) return rc;
    int a;
    if ((rc = number(o[1], 0, &a))) return rc;
    if (a > 255) return QEL_ESYNTAX;
    Group& g = *group_of(r);
    if (high) {
        g.high = static_cast<uint8_t>(a);
        if (g.modes & GMODE_A) paint_current(r.p, r.g);
    } else {
        g.normal = static_cast<uint8_t>(a);
    }
    return QEL_OK;
}

int cmd_gp(const std::string& ops) {
    Ref r;
    int rc = group_operand(trim(ops).empty() ? "*" : ops, &r);
    if (rc) return rc;
    Group& g = *group_of(r);
    for (size_t i = 0; i < g.fields.size(); i++) paint(Ref{r.p, r.g, static_cast<int>(i)});
    return QEL_OK;
}

int cmd_go(const std::string& ops) {
    std::vector<std::string> o = split(ops, ',', 2);
    if (o.size() < 2) return QEL_ESYNTAX;
    Ref r;
    int rc = group_operand(o[0], &r);
    if (rc) return rc;
    int ch;
    if ((rc = number(o[1], 0, &ch))) return rc;
    Group& g = *group_of(r);
    for (size_t i = 0; i < g.fields.size(); i++) {
        g.fields[i].text.assign(static_cast<size_t>(g.fields[i].width()), static_cast<char>(ch));
        paint(Ref{r.p, r.g, static_cast<int>(i)}, false);
    }
    return QEL_OK;
}

int cmd_gw(const std::string& ops) {
    Ref r;
    return group_operand(split(ops, ',', 2)[0], &r);
}

int cmd_fs(const std::string& ops) {
    std::vector<std::string> o = split(ops, ',', 2);
    Ref r;
    int rc = field_operand(o[0], &r);
    if (rc) return rc;
    std::string moves = o.size() == 2 ? trim(o[1]) : "";
    if (moves.empty() && field_of(r)->hidden) return QEL_ENOTFOUND;
    const Group& g = *group_of(r);
    for (char c : moves) {
        int to = step(g, r.f, c);
        if (to == -2) return QEL_ESYNTAX;
        if (to < 0) return QEL_EEDGE;
        r.f = to;
    }
    if (field_of(r)->hidden) return QEL_EEDGE;
    select(r);
    return QEL_OK;
}

int cmd_fp(const std::string& ops) {
    std::vector<std::string> o = split(ops, ',', 2);
    if (o.size() < 2) return QEL_ESYNTAX;
    Ref r;
    int rc = field_operand(o[0], &r);
    if (rc) return rc;
    std::string text;
    if ((rc = text_operand(o[1], &text))) return rc;
    Field& f = *field_of(r);
    f.text = pad(text, f.width());
    paint(r, false);
    return QEL_OK;
}

int cmd_fv(const std::string& ops) {
    std::vector<std::string> o = split(ops, ',', 2);
    if (o.size() < 2) return QEL_ESYNTAX;
    Ref r;
    int rc = field_operand(o[0], &r);
    if (rc) return rc;
    int a;
    if ((rc = number(o[1], 0, &a))) return rc;
    if (a > 255) return QEL_ESYNTAX;
    Field& f = *field_of(r);
    f.attr = static_cast<uint8_t>(a);
    if (f.bound) f.text = pad(bound_value(f), f.width());
    draw(f, f.attr);
    return QEL_OK;
}

int cmd_fo(const std::string& ops) {
    std::vector<std::string> o = split(ops, ',', 2);
    if (o.size() < 2) return QEL_ESYNTAX;
    Ref r;
    int rc = field_operand(o[0], &r);
    if (rc) return rc;
    int ch;
    if ((rc = number(o[1], 0, &ch))) return rc;
    Field& f = *field_of(r);
    f.text.assign(static_cast<size_t>(f.width()), static_cast<char>(ch));
    paint(r, false);
    return QEL_OK;
}

int cmd_fk(const std::string& ops) {
    Ref r;
    int rc = field_operand(ops, &r);
    if (rc) return rc;
    Field& f = *field_of(r);
    int w = f.c2 - f.c1 + 1;
    for (int i = 0; i < f.width(); i++) {
        int row = f.r1 + i / w, col = f.c1 + i % w;
        con_put(row, col, ' ', con_get(row, col).attr);
    }
    f.hidden = true;
    return QEL_OK;
}

int cmd_fq(const std::string& ops) {
    Ref r;
    int rc = field_operand(trim(ops).empty() ? "*" : ops, &r);
    if (rc) return rc;
    QelValue out;
    if (!fetch_out(&out)) return QEL_EARG;
    return write_out(out, field_of(r)->name, false);
}

int cmd_fa(const std::string& ops) {
    Ref r;
    int rc = field_operand(trim(ops).empty() ? "*" : ops, &r);
    if (rc) return rc;
    QelValue out;
    if (!fetch_out(&out)) return QEL_EARG;
    Field& f = *field_of(r);
    if (f.bound) f.text = pad(bound_value(f), f.width());
    return write_out(out, f.text, true);
}

// Counts of the fields whose names begin with the prefix: rows they lie on, and fields.
int cmd_fc(const std::string& ops) {
    std::vector<std::string> parts;
    int rc = name_parts(ops, &parts);
    if (rc) return rc;
    if (parts.empty() || parts.size() > 3) return QEL_ESYNTAX;
    std::string prefix = upper(parts.back());
    parts.back() = "*";
    Ref r;
    rc = resolve_field(parts, &r);
    if (rc && rc != QEL_ENOCUR) return rc;
    if (r.g < 0) return QEL_ENOCUR;
    const Group& g = *group_of(r);
    std::vector<int> rows;
    int fields = 0;
    for (const Field& f : g.fields) {
        if (upper(f.name).compare(0, prefix.size(), prefix) != 0) continue;
        fields++;
        if (std::find(rows.begin(), rows.end(), f.r1) == rows.end()) rows.push_back(f.r1);
    }
    QelValue w1, w2;
    if (!fetch_out(&w1) || !fetch_out(&w2)) return QEL_EARG;
    if ((rc = write_word(w1, static_cast<int>(rows.size())))) return rc;
    return write_word(w2, fields);
}

// The next field after the current one whose text begins with the key.
int cmd_fl(const std::string& ops) {
    std::vector<std::string> o = split(ops, ',', 2);
    if (o.size() < 2) return QEL_ESYNTAX;
    Ref r;
    int rc = field_operand(o[0], &r);
    if (rc) return rc;
    int key;
    if ((rc = number(o[1], 0, &key))) return rc;
    const Group& g = *group_of(r);
    int n = static_cast<int>(g.fields.size());
    int want = std::toupper(key & 0xFF);
    for (int k = 1; k <= n; k++) {
        int i = (r.f + k) % n;
        const Field& f = g.fields[i];
        if (f.hidden) continue;
        std::string t = f.bound ? bound_value(f) : f.text;
        size_t b = t.find_first_not_of(' ');
        if (b != std::string::npos && std::toupper(static_cast<unsigned char>(t[b])) == want) {
            select(Ref{r.p, r.g, i});
            return QEL_OK;
        }
    }
    return QEL_ENOTFOUND;
}

int cmd_fm(const std::string& ops) {
    std::vector<std::string> o = split(ops, ',', 2);
    if (o.size() < 2) return QEL_ESYNTAX;
    Ref r;
    int rc = field_operand(o[0], &r);
    if (rc) return rc;
    Field& f = *field_of(r);
    bool on = true;
    for (char c : o[1]) {
        if (c == '+') on = true;
        else if (c == '-') on = false;
        else if (c == ' ') continue;
        else {
            int l = std::tolower(static_cast<unsigned char>(c));
            if (l < 'a' || l > 'z') return QEL_ESYNTAX;
            uint32_t bit = 1u << (l - 'a');
            f.modes = on ? (f.modes | bit) : (f.modes & ~bit);
        }
    }
    return QEL_OK;
}

// A data pointer for a binding, shown in the trace with `len` bytes of its text.
bool fetch_data(QelValue* v, size_t len) {
    if (!fetch(1, v)) return false;
    if (!v->ptr) {
        trace("null");
    } else if (g_tracing) {
        size_t limit = len;
        if (v->size && v->size < limit) limit = v->size;
        const char* p = static_cast<const char*>(v->ptr);
        trace("@" + qeltrace_quote(p, limit ? bounded_len(p, limit) : 0));
    }
    return true;
}

void bind(Field& f, const QelValue& v, int len) {
    if (v.size && static_cast<size_t>(len) > v.size) len = static_cast<int>(v.size);
    f.bound = true;
    f.bind = static_cast<char*>(v.ptr);
    f.bind_len = v.ptr ? static_cast<uint16_t>(len) : 0;
    f.bind_rw = v.writable;
}

int cmd_ex(const std::string& ops) {
    std::vector<std::string> o = split(ops, ',', 2);
    Ref r;
    int rc = field_operand(o[0], &r);
    if (rc) return rc;
    Field& f = *field_of(r);
    int len = f.width() + 1;
    bool read_only = true;
    if (o.size() == 2) {
        if ((rc = number(o[1], 0, &len))) return rc;
        read_only = false;
    }
    QelValue v;
    if (!fetch_data(&v, static_cast<size_t>(len))) return QEL_EARG;
    if (read_only) v.writable = false;
    bind(f, v, len);
    paint(r);
    if (r.p == D.cur && r.g == D.panels[r.p].cur && r.f == D.panels[r.p].groups[r.g].cur) {
        D.pos = 0;
        g_cursor = true;
    }
    return QEL_OK;
}

int cmd_fx(const std::string& ops) {
    std::vector<std::string> o = split(ops, ',', 3);
    if (o.size() < 2) return QEL_ESYNTAX;
    Ref r;
    int rc = field_operand(o[0], &r);
    if (rc) return rc;
    std::string dir = upper(trim(o[1]));
    if (dir.empty()) {
        // "FX*,,length": bind the field to length bytes of data.
        if (o.size() < 3) return QEL_ESYNTAX;
        int len;
        if ((rc = number(o[2], 0, &len))) return rc;
        QelValue v;
        if (!fetch_data(&v, static_cast<size_t>(len))) return QEL_EARG;
        bind(*field_of(r), v, len);
        return QEL_OK;
    }
    if (dir.size() != 1 || std::string("UDLR").find(dir[0]) == std::string::npos) return QEL_ESYNTAX;
    // The column (row) from the named field: its bindings move by one.
    Group& g = *group_of(r);
    char along = (dir[0] == 'U' || dir[0] == 'D') ? 'D' : 'R';
    uint16_t saved = g.modes;
    g.modes &= static_cast<uint16_t>(~(GMODE_U | GMODE_H));
    std::vector<int> col{r.f};
    for (int at = step(g, r.f, along); at >= 0; at = step(g, at, along)) col.push_back(at);
    g.modes = saved;
    std::vector<Field*> fs;
    uint16_t len = 0;
    for (int i : col) {
        fs.push_back(&g.fields[i]);
        if (!len) len = g.fields[i].bind_len;
    }
    QelValue v;
    if (!fetch_data(&v, len)) return QEL_EARG;
    bool towards_start = dir[0] == 'U' || dir[0] == 'L';
    if (!towards_start) std::reverse(fs.begin(), fs.end());
    for (size_t i = 0; i + 1 < fs.size(); i++) {
        fs[i]->bound = fs[i + 1]->bound;
        fs[i]->bind = fs[i + 1]->bind;
        fs[i]->bind_len = fs[i + 1]->bind_len;
        fs[i]->bind_rw = fs[i + 1]->bind_rw;
    }
    bind(*fs.back(), v, len);
    return QEL_OK;
}

int cmd_ec(const std::string& ops) {
    Ref r = current();
    if (r.f < 0) return QEL_ENOCUR;
    const Field& f = *field_of(r);
    std::string t = trim(ops);
    if (t.empty()) return QEL_ESYNTAX;
    int len = static_cast<int>(value(f).size());
    D.pos = std::min(D.pos, len);
    char how = static_cast<char>(std::tolower(static_cast<unsigned char>(t[0])));
    int count = 1;
    if (t.size() > 1) {
        int rc = number(t.substr(1), 0, &count);
        if (rc) return rc;
    }
    if (how == 'h') {
        D.pos = 0;
    } else if (how == 'l') {
        if (D.pos - count < 0) return QEL_EEDGE;
        D.pos -= count;
    } else if (how == 'r') {
        if (D.pos + count > len) return QEL_EEDGE;
        D.pos += count;
    } else {
        return QEL_ESYNTAX;
    }
    g_cursor = true;
    return QEL_OK;
}

int cmd_em(const std::string& ops) {
    char sign = '+';
    for (char c : ops) {
        if (c == '+' || c == '-' || c == '*') {
            sign = c;
            continue;
        }
        if (c == ' ') continue;
        bool* flag = nullptr;
        switch (std::tolower(static_cast<unsigned char>(c))) {
        case 'i': flag = &D.insert; break;
        case 'r': flag = &D.em_r; break;
        case 'x': flag = &D.em_x; break;
        case 'b': flag = &D.em_b; break;
        case 'n': flag = &D.em_n; break;
        default: return QEL_ESYNTAX;
        }
        *flag = sign == '*' ? !*flag : sign == '+';
    }
    return QEL_OK;
}

// Typing, deleting and backspace at the edit cursor of the current field.
int edit(char verb, const std::string& ops) {
    Ref r = current();
    if (r.f < 0) return QEL_ENOCUR;
    Field& f = *field_of(r);
    int ch = 0;
    if (verb == 'I') {
        int rc = number(ops, 0, &ch);
        if (rc) return rc;
    }
    if (!editable(f)) return QEL_EFULL;
    std::string v = value(f);
    size_t cap = capacity(f);
    // A buffer filled to its last byte: the text is what fits before it.
    if (v.size() > cap) v.resize(cap);
    size_t p = std::min(static_cast<size_t>(std::max(D.pos, 0)), v.size());
    if (verb == 'I') {
        if (D.insert || p == v.size()) {
            if (v.size() >= cap) return QEL_EFULL;
            v.insert(p, 1, static_cast<char>(ch));
        } else {
            v[p] = static_cast<char>(ch);
        }
        if (!D.em_r) p++;
    } else if (verb == 'D') {
        if (p >= v.size()) return QEL_EFULL;
        if (trim(ops) == "*") v.erase(p);
        else v.erase(p, 1);
    } else {
        if (p == 0) return QEL_EEDGE;
        v.erase(--p, 1);
    }
    set_value(f, v);
    if (!f.bound) f.text = pad(v, f.width());
    paint(r);
    D.pos = static_cast<int>(p);
    g_cursor = true;
    return QEL_OK;
}

// Box corners "r1,c1,r2,c2" ('+n' in the second corner counts from the first) or '*'.
int box_operand(const std::vector<std::string>& o, size_t* next) {
    if (trim(o[0]) == "*") {
        if (!D.box.set) return QEL_ENOCUR;
        *next = 1;
        return QEL_OK;
    }
    if (o.size() < 4) return QEL_ESYNTAX;
    int r1, c1, r2, c2, rc;
    if ((rc = number(o[0], 0, &r1)) || (rc = number(o[1], 0, &c1)) || (rc = number(o[2], r1, &r2)) ||
        (rc = number(o[3], c1, &c2)))
        return rc;
    if (r1 < 0 || r2 > 24 || c1 < 0 || c2 > 79 || r1 > r2 || c1 > c2) return QEL_ESYNTAX;
    D.box = Box{true, r1, c1, r2, c2};
    *next = 4;
    return QEL_OK;
}

int cmd_box(char verb, const std::string& ops) {
    bool star = trim(split(ops, ',', 2)[0]) == "*";
    std::vector<std::string> o = split(ops, ',', verb == 'P' ? (star ? 2 : 5) : 64);
    size_t next = 0;
    int rc = box_operand(o, &next);
    if (rc) return rc;
    if (next >= o.size()) return QEL_ESYNTAX;
    const Box& b = D.box;
    if (verb == 'V' || verb == 'O') {
        int v;
        if ((rc = number(o[next], 0, &v))) return rc;
        for (int row = b.r1; row <= b.r2; row++)
            for (int col = b.c1; col <= b.c2; col++) {
                ConCell c = con_get(row, col);
                if (verb == 'V') con_put(row, col, c.ch, static_cast<uint8_t>(v));
                else con_put(row, col, static_cast<uint8_t>(v), c.attr);
            }
        return QEL_OK;
    }
    std::string text;
    if ((rc = text_operand(o[next], &text))) return rc;
    size_t i = 0;
    for (int row = b.r1; row <= b.r2; row++)
        for (int col = b.c1; col <= b.c2; col++, i++) {
            uint8_t ch = i < text.size() ? static_cast<uint8_t>(text[i]) : ' ';
            con_put(row, col, ch, con_get(row, col).attr);
        }
    return QEL_OK;
}

int cmd_cr(const std::string& ops) {
    std::vector<std::string> o = split(ops, ',');
    if (o.size() != 2) return QEL_ESYNTAX;
    int row, col, rc;
    if ((rc = number(o[0], 0, &row)) || (rc = number(o[1], 0, &col))) return rc;
    if (row > 24 || col > 79) return QEL_ESYNTAX;
    QelValue w1, w2;
    if (!fetch_out(&w1) || !fetch_out(&w2)) return QEL_EARG;
    ConCell c = con_get(row, col);
    if ((rc = write_word(w1, c.ch))) return rc;
    return write_word(w2, c.attr);
}

int cmd_m(const std::string& ops) {
    bool on = true;
    for (char c : ops) {
        if (c == '+') on = true;
        else if (c == '-') on = false;
        else if (c == ' ') continue;
        else if (std::tolower(static_cast<unsigned char>(c)) == 'c') {
            con_cursorvisible(on);
            if (on) g_cursor = true;
        } else if (std::tolower(static_cast<unsigned char>(c)) == 'v') D.mode_v = on;
        else return QEL_ESYNTAX;
    }
    return QEL_OK;
}

int cmd_t(const std::string& ops) {
    std::vector<std::string> o = split(ops, ',');
    if (o.size() != 2) return QEL_ESYNTAX;
    int f, d, rc;
    if ((rc = number(o[0], 0, &f)) || (rc = number(o[1], 0, &d))) return rc;
    con_tone(f, d);
    return QEL_OK;
}

int cmd_a(const std::string& ops) {
    std::vector<std::string> o = split(ops, ',');
    if (o.size() != 2) return QEL_ESYNTAX;
    int row, col, rc;
    if ((rc = number(o[0], 0, &row)) || (rc = number(o[1], 0, &col))) return rc;
    if (row > 24 || col > 79) return QEL_ESYNTAX;
    con_setcursor(row, col);
    g_cursor = false;
    return QEL_OK;
}

int cmd_help(const std::string& verb, const std::string& ops) {
    std::vector<std::string> o = split(ops, ',', 2);
    std::string text = o.size() > 1 ? o[1] : "";
    Ref r;
    int rc = verb == "HP" ? resolve_panel(trim(o[0]).empty() ? "*" : trim(o[0]), &r.p)
           : verb == "HG" ? group_operand(o[0], &r)
                          : field_operand(o[0], &r);
    if (rc) return rc;
    if (verb == "HP") panel_of(r)->help = text;
    else if (verb == "HG") group_of(r)->help = text;
    else field_of(r)->help = text;
    return QEL_OK;
}

void reset_screen() {
    con_scroll(0, 0, CON_ROWS - 1, CON_COLS - 1, 0, 0x07);
    D.panels.clear();
    D.cur = -1;
    D.saved.clear();
    D.box = Box();
    D.pos = 0;
    D.insert = D.em_r = D.em_x = D.em_b = D.em_n = false;
}

int command(const std::string& verb, const std::string& ops) {
    if (verb == "R") {
        reset_screen();
        return QEL_OK;
    }
    if (verb == "PL") return cmd_pl(ops);
    if (verb == "PS") return cmd_ps(ops);
    if (verb == "PK") return cmd_pk(ops);
    if (verb == "PR") return cmd_pr(ops);
    if (verb == "SR") return cmd_sr();
    if (verb == "GS") return cmd_gs(ops);
    if (verb == "GM") return cmd_gm(ops);
    if (verb == "GR") return cmd_gr(ops);
    if (verb == "GH") return cmd_group_attr(ops, true);
    if (verb == "GB") return cmd_group_attr(ops, false);
    if (verb == "GP") return cmd_gp(ops);
    if (verb == "GO") return cmd_go(ops);
    if (verb == "GW") return cmd_gw(ops);
    if (verb == "FS") return cmd_fs(ops);
    if (verb == "FP") return cmd_fp(ops);
    if (verb == "FV") return cmd_fv(ops);
    if (verb == "FO") return cmd_fo(ops);
    if (verb == "FK") return cmd_fk(ops);
    if (verb == "FQ") return cmd_fq(ops);
    if (verb == "FA") return cmd_fa(ops);
    if (verb == "FC") return cmd_fc(ops);
    if (verb == "FL") return cmd_fl(ops);
    if (verb == "FM") return cmd_fm(ops);
    if (verb == "FX") return cmd_fx(ops);
    if (verb == "EX") return cmd_ex(ops);
    if (verb == "EC") return cmd_ec(ops);
    if (verb == "EM") return cmd_em(ops);
    if (verb == "EI") return edit('I', ops);
    if (verb == "ED") return edit('D', ops);
    if (verb == "EK") return edit('K', ops);
    if (verb == "BV") return cmd_box('V', ops);
    if (verb == "BO") return cmd_box('O', ops);
    if (verb == "BP") return cmd_box('P', ops);
    if (verb == "CR") return cmd_cr(ops);
    if (verb == "M") return cmd_m(ops);
    if (verb == "T") return cmd_t(ops);
    if (verb == "A") return cmd_a(ops);
    if (verb == "HP" || verb == "HG" || verb == "HF") return cmd_help(verb, ops);
    return QEL_ESYNTAX;
}

// Runs the commands of one string in order; the first failure ends it.
int run(const std::string& text) {
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) i++;
        if (i >= text.size()) break;
        char c = static_cast<char>(std::toupper(static_cast<unsigned char>(text[i])));
        std::string verb(1, c);
        i++;
        if (std::string("IRMTA").find(c) == std::string::npos) {
            if (i >= text.size()) return QEL_ESYNTAX;
            verb += static_cast<char>(std::toupper(static_cast<unsigned char>(text[i])));
            i++;
        }
        size_t end = text.find(';', i);
        std::string ops = text.substr(i, end == std::string::npos ? std::string::npos : end - i);
        i = end == std::string::npos ? text.size() : end + 1;
        if (verb == "I") return QEL_EINIT;   // only once, as the first command
        int rc = command(verb, ops);
        if (rc) return rc;
    }
    return QEL_OK;
}

// The settings of the driver file: "NAME=value" lines, ';' starts a comment line.
int settings(const uint8_t* image, size_t size) {
    std::string text(reinterpret_cast<const char*>(image), size);
    std::vector<std::string> dirs;
    for (const std::string& raw : split(text, '\n', 100000)) {
        std::string line = trim(raw);
        if (line.empty() || line[0] == ';') continue;
        size_t eq = line.find('=');
        if (eq == std::string::npos) return QEL_ESETTING;
        std::string key = upper(trim(line.substr(0, eq))), val = trim(line.substr(eq + 1));
        if (key != "PANELS") return QEL_ESETTING;
        for (const std::string& d : split(val, ';'))
            if (!trim(d).empty()) dirs.push_back(trim(d));
    }
    D.panel_dirs = dirs;
    return QEL_OK;
}

int start(const uint8_t* image, size_t size) {
    QelValue word, env;
    int work = 0, z1 = 0, z2 = 0;
    if (!fetch(1, &word)) return QEL_EARG;
    uint16_t init = 0;
    if (word.ptr && (!word.size || word.size >= 2)) std::memcpy(&init, word.ptr, 2);
    trace(std::to_string(init));
    if (!fetch_number(&work) || !fetch_number(&z1) || !fetch_number(&z2) || !fetch(1, &env)) return QEL_EARG;
    trace("env");
    if (init != 2) return QEL_EINIT;
    int rc = settings(image, size);
    if (rc) return rc;
    reset_screen();
    D.started = true;
    return QEL_OK;
}

}  // namespace

int qeldrv_entry(const uint8_t* image, size_t image_size, QelFetch fetch_fn) {
    g_fetch = fetch_fn;
    g_tracing = qeltrace_wanted();
    g_trace.clear();
    g_cursor = false;
    std::string cmd;
    int rc;
    QelValue v = fetch_fn(1, nullptr);
    if (!v.ok || !v.ptr) {
        rc = QEL_EARG;
    } else {
        const char* p = static_cast<const char*>(v.ptr);
        cmd.assign(p, bounded_len(p, v.size));
        std::string t = trim(cmd);
        if (upper(t) == "I;" || upper(t) == "I") {
            rc = start(image, image_size);
        } else if (!D.started) {
            rc = QEL_EINIT;
        } else {
            rc = run(cmd);
            if (g_cursor) place_cursor();
        }
    }
    if (g_tracing) qeltrace_record(cmd, cmd + g_trace + " -> " + std::to_string(rc));
    g_fetch = nullptr;
    return rc;
}

void qeldrv_reset() { D = Driver(); }
