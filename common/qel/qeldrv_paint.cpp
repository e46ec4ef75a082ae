// Field contents and painting. Painting happens when a command is given: a
// field shows its binding (a caller's buffer, read only inside commands about
// that field) or its own text, in its stored attribute, or in the group's
// highlight when it is the group's current field and the group has mode A.
#include <algorithm>
#include <cstring>

#include "common/qel/qeldrv_internal.h"

namespace qeldrv {

std::string bound_value(const Field& f) {
    if (!f.bind || f.bind_len == 0) return "";
    return std::string(f.bind, bounded_len(f.bind, f.bind_len));
}

std::string pad(std::string s, int width) {
    s.resize(static_cast<size_t>(width), ' ');
    return s;
}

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

void refresh_text(Field& f) {
    if (f.bound) f.text = pad(bound_value(f), f.width());
}

void draw(const Field& f, uint8_t attr) {
    if (f.hidden) return;
    for (int i = 0; i < f.width(); i++)
        con_put(f.row(i), f.col(i), static_cast<uint8_t>(f.text[static_cast<size_t>(i)]), attr);
}

namespace {

bool highlighted(const Group& g, int fi) { return (g.modes & GMODE_A) && g.cur == fi; }

}  // namespace

void paint(const Ref& r, bool refresh) {
    Field& f = *field_of(r);
    if (refresh) refresh_text(f);
    const Group& g = *group_of(r);
    draw(f, highlighted(g, r.f) ? g.high : f.attr);
}

void paint_current(int p, int g) {
    Group& gr = D.panels[p].groups[g];
    if (in_range(gr.cur, gr.fields)) paint(Ref{p, g, gr.cur});
}

void fill(const Ref& r, int ch) {
    Field& f = *field_of(r);
    f.text.assign(static_cast<size_t>(f.width()), static_cast<char>(ch));
    paint(r, false);
}

void place_cursor() {
    Ref r = current();
    if (r.f < 0) return;
    const Field& f = *field_of(r);
    int p = std::min(std::max(D.pos, 0), f.width() - 1);
    con_setcursor(f.row(p), f.col(p));
}

}  // namespace qeldrv
