// Field moves: the steps of "FS" through a group's fields (field order, or
// the nearest field of the same column or row, wrapping as the group's modes
// say), and "FL", the next field whose text begins with a key.
//
// Every step fails at an edge except these wraps: U and D with mode U, L and
// R with mode H, the form's n and p (lower case) with mode W, and N and P
// (upper case) with modes W and A, the command-bar menu's. A group without
// the highlight (a list whose caller paints its fields, as the toggle list
// does) stops at its ends whatever W says, so that its caller can count the
// fields by stepping "FS*,N;" from "FS*,H;" until a move fails.

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "common/qel/qeldrv_internal.h"

namespace qeldrv {

namespace {

bool rows_overlap(const Field& a, const Field& b) { return a.r1 <= b.r2 && b.r1 <= a.r2; }
bool cols_overlap(const Field& a, const Field& b) { return a.c1 <= b.c2 && b.c1 <= a.c2; }

}  // namespace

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
                bool form_step = letter == 'n' || letter == 'p';
                if (!(g.modes & GMODE_W) || (!form_step && !(g.modes & GMODE_A))) return -1;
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

void select(const Ref& r) {
    Panel& p = D.panels[r.p];
    Group& g = p.groups[r.g];
    int old = g.cur;
    D.cur = r.p;
    p.cur = r.g;
    g.cur = r.f;
    if ((g.modes & GMODE_A) && old != r.f && in_range(old, g.fields))
        paint(Ref{r.p, r.g, old});
    paint(r);
    cursor_home();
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

// The next field after the current one whose text begins with the key.
int cmd_fl(const std::string& ops) {
    Ref r;
    int key;
    int rc = field_number(ops, &r, &key);
    if (rc) return rc;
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

}  // namespace qeldrv
