/*
 * Keeps an estimate row and its totals row consistent after one figure is edited. The figures live
 * as fixed-width text, where blanks mean no figure and a leading asterisk means too large for the
 * column. An edit is checked by fig_check, then recalc expects the row to hold the new text
 * already and the grid's old row the earlier one. It works through the dependent columns in order,
 * since later steps read the text that earlier ones wrote, and most arithmetic goes through calc.
 */
#include "postbuy/yx03e/estcalc.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The largest figure a column can show: sizes of 3 and 1 give 1000 - 0.1 = 999.9.
double limit(ColSize s) { return std::pow(10.0, s.w) - std::pow(10.0, -s.d); }

void fill(char* out, int n, char c) {
    std::memset(out, c, static_cast<size_t>(n));
    out[n] = '\0';
}

bool starred(const char* t) { return t != nullptr && t[0] == '*'; }

// Text of asterisks reads as 0 here, so callers must test starred first or an overflow would
// silently count as nothing.
double value(const char* t) { return t == nullptr ? 0 : std::atof(t); }

// A value printed with the size's decimals, rounded half up, right-aligned.
void put_value(double v, ColSize s, char* out) {
    int len = fig_len(s);
    double f = std::pow(10.0, s.d);
    double rounded = std::floor(v * f + 0.5) / f;
    char t[64];
    std::snprintf(t, sizeof t, "%*.*f", len, s.d, rounded);
    // The printf width is only a minimum, so a longer number comes out whole and has to be caught
    // here before it overruns the column.
    if (std::strlen(t) > static_cast<size_t>(len)) return fill(out, len, '*');
    std::strcpy(out, t);
}

// A figure without leading blanks.
const char* trimmed(const char* t) {
    while (*t == ' ') ++t;
    return t;
}

}  // namespace

// Adding yields p - r + q, which lets a total swap an old figure for a new one: 120 with 20
// replaced by 35 gives 135. With q null it simply refits p to the given size. The asterisk test
// covers p and q but not r, so a caller passing r must check that itself.
void calc(const char* p, const char* q, int op, ColSize size, char* out, const char* r) {
    int len = fig_len(size);
    if (starred(p) || starred(q)) return fill(out, len, '*');
    bool pb = p == nullptr || fig_blank(p);
    bool qb = q == nullptr || fig_blank(q);
    bool rb = r == nullptr || fig_blank(r);
    double v;
    if (op == CALC_ADD) {
        if (pb && qb && rb) return fill(out, len, ' ');
        v = (value(p) - value(r)) + value(q);
        if (v == 0 && qb) return fill(out, len, ' ');
    } else {
        if (pb || qb) return fill(out, len, ' ');
        // A blank divisor has already returned blank, so only a written zero arrives here, and it
        // prints as zero instead of being divided by.
        if (op == CALC_DIV && value(q) == 0) {
            const char* zero = size.d == 0 ? "0" : size.d == 1 ? "0.0" : "0.00";
            std::snprintf(out, static_cast<size_t>(len) + 1, "%*s", len, zero);
            return;
        }
        v = op == CALC_MUL ? value(p) * value(q) : value(p) / value(q);
    }
    // The small tolerance keeps a figure exactly at the limit from being starred through binary
    // rounding error.
    if (v > limit(size) + 1e-9) return fill(out, len, '*');
    if (v == 0) return fill(out, len, ' ');
    put_value(v, size, out);
}

// Accepts digits with at most one point and outer blanks, so signs and inner blanks are refused.
// On false, out is left untouched; on true it holds the figure rounded to the column and without
// leading blanks, as 7.25 becomes 7.3 at one decimal.
bool fig_check(const char* text, ColSize size, char* out) {
    if (fig_blank(text)) {
        std::strcpy(out, text);
        return true;
    }
    const char* s = trimmed(text);
    int n = static_cast<int>(std::strlen(s));
    while (n > 0 && s[n - 1] == ' ') --n;
    int points = 0;
    for (int i = 0; i < n; ++i) {
        if (s[i] == '.') {
            if (++points > 1) return false;
        } else if (s[i] < '0' || s[i] > '9') {
            return false;
        }
    }
    double v = std::atof(s);
    if (v > limit(size) + 1e-9) return false;
    char t[64];
    put_value(v, size, t);
    if (t[0] == '*') return false;
    std::strcpy(out, trimmed(t));
    return true;
}

estrow* calc_row(const GridCalc& g) { return static_cast<estrow*>(llst_rec(g.node)); }

// Adds up the block around the current row: back to the nearest 's' row, or the list's start if
// there is none, then forward until a 't' or 's' row or the end.
void column_sum(const GridCalc& g, int col, char* out) {
    LLSTNODE* n = g.node;
    LLSTNODE* end = llst_end(g.list);
    while (n != end && static_cast<estrow*>(llst_rec(n))->type != 's') n = n->prev;
    n = n == end ? g.list->first : n->next;
    double sum = 0;
    bool any = false, too_big = false;
    for (; n != end; n = n->next) {
        const estrow* r = static_cast<const estrow*>(llst_rec(n));
        if (r->type == 't' || r->type == 's') break;
        const char* t = col_text(r, col);
        if (fig_blank(t)) continue;
        any = true;
        too_big = too_big || starred(t);
        sum += value(t);
    }
    ColSize size = col_size(col, g.th_dec);
    if (!any) return fill(out, fig_len(size), ' ');
    // a total over a figure too large for its column is too large itself
    if (too_big) return fill(out, fig_len(size), '*');
    char t[64];
    // The sum is first printed in a wide size so that calc, not this step, decides whether it fits
    // the real column.
    ColSize whole = {18, size.d};
    put_value(sum, whole, t);
    calc(trimmed(t), nullptr, CALC_ADD, size, out);
}

// Collects the rows whose thousands were rewritten; a grid without a set skips this.
void th_written(const GridCalc& g, const estrow* r) {
    if (g.th_new != nullptr && r != nullptr) g.th_new->insert(r);
}

void totals_rule(const GridCalc& g, int col) {
    if (g.tot == nullptr) return;
    if (col == COL_THSNDS) th_written(g, g.tot);
    char* t = col_text(g.tot, col);
    const char* was = col_text(&g.old, col);
    char out[16];
    // An asterisk total or old figure has no number to subtract from, so the column is added
    // afresh.
    if (starred(t) || starred(was))
        column_sum(g, col, out);
    else
        calc(t, col_text(calc_row(g), col), CALC_ADD, col_size(col, g.th_dec), out, was);
    std::strcpy(t, out);
}

namespace {

// One row's or the totals row's figure: a := b op c.
void derive(estrow* r, int target, int a, int op, int b, int th_dec) {
    char out[16];
    calc(col_text(r, a), col_text(r, b), op, col_size(target, th_dec), out);
    std::strcpy(col_text(r, target), out);
}

// Binds the edited row and its totals row for one recalculation. The totals row may be null, and
// then the totals steps do nothing.
struct Steps {
    const GridCalc& g;
    estrow* row;
    estrow* tot;

    void row_op(int target, int a, int op, int b) { derive(row, target, a, op, b, g.th_dec); }
    void tot_op(int target, int a, int op, int b) {
        if (tot != nullptr) derive(tot, target, a, op, b, g.th_dec);
    }
    void tot_rule(int col) { totals_rule(g, col); }
    bool blank(int col) const { return fig_blank(col_text(row, col)); }

    void cpp() {
        row_op(COL_CPP, COL_COST, CALC_DIV, COL_GRPS);
        tot_op(COL_CPP, COL_COST, CALC_DIV, COL_GRPS);
    }
    void cpm() {
        row_op(COL_CPM, COL_COST, CALC_DIV, COL_THSNDS);
        tot_op(COL_CPM, COL_COST, CALC_DIV, COL_THSNDS);
    }
    void rating() {
        row_op(COL_RATING, COL_GRPS, CALC_DIV, COL_SPOTS);
        tot_op(COL_RATING, COL_GRPS, CALC_DIV, COL_SPOTS);
    }

    // Thousands are GRPs * universe / 100000: 50 GRPs on a universe of 200000 give 100. The row
    // must be written before its total, because column_sum reads it back from the list.
    void thousands_from_grps() {
        if (blank(COL_GRPS) && !blank(COL_RATING)) return;
        if (g.station_imps) return;
        ColSize s = col_size(COL_THSNDS, g.th_dec);
        char t[64], out[16];
        if (starred(row->grps)) {
            calc(row->grps, nullptr, CALC_ADD, s, out);
        } else {
            put_value(value(row->grps) * g.universe / 100000.0, ColSize{18, s.d}, t);
            calc(trimmed(t), nullptr, CALC_ADD, s, out);
        }
        std::strcpy(row->thsnds, out);
        th_written(g, row);
        if (tot != nullptr) {
            column_sum(g, COL_THSNDS, out);
            std::strcpy(tot->thsnds, out);
            th_written(g, tot);
        }
    }

    void grps_from_thousands() {
        if (g.station_imps) return;
        ColSize s = col_size(COL_GRPS, g.th_dec);
        char t[64], out[16];
        if (starred(row->thsnds)) {
            calc(row->thsnds, nullptr, CALC_ADD, s, out);
        } else if (g.universe <= 0 || fig_blank(row->thsnds)) {
            fill(out, fig_len(s), ' ');   // no universe: no GRPs
        } else {
            // The inverse of the thousands formula, rounded to a whole number before fitting: 33
            // thousands on a universe of 200000 give 16.5, stored as 17.
            put_value(value(row->thsnds) * 100000.0 / g.universe, ColSize{18, 0}, t);
            calc(trimmed(t), nullptr, CALC_ADD, s, out);
        }
        std::strcpy(row->grps, out);
        tot_rule(COL_GRPS);
        cpp();
        rating();
    }
};

}  // namespace

// The edited column is taken as given and the others follow from it. Within a case, the total of a
// base column must be updated before the totals row's ratios that divide by it.
void recalc(const GridCalc& g, int col) {
    Steps s{g, calc_row(g), g.tot};
    switch (col) {
    case COL_SPOTS:
        s.tot_rule(COL_SPOTS);
        // With a rating present, GRPs follow the spots; without one, the GRPs stay as they were.
        if (!s.blank(COL_RATING)) {
            s.row_op(COL_GRPS, COL_RATING, CALC_MUL, COL_SPOTS);
            s.tot_rule(COL_GRPS);
            s.tot_op(COL_RATING, COL_GRPS, CALC_DIV, COL_SPOTS);
        }
        if (!s.blank(COL_GRPS)) s.row_op(COL_CPP, COL_COST, CALC_DIV, COL_GRPS);
        s.tot_op(COL_CPP, COL_COST, CALC_DIV, COL_GRPS);
        s.thousands_from_grps();
        if (!s.blank(COL_COST)) s.cpm();
        break;
    case COL_COST:
        s.tot_rule(COL_COST);
        s.cpp();
        s.cpm();
        break;
    case COL_GRPS:
        s.tot_rule(COL_GRPS);
        s.rating();
        s.cpp();
        s.thousands_from_grps();
        if (!s.blank(COL_COST)) s.cpm();
        break;
    case COL_RATING:
        s.row_op(COL_GRPS, COL_RATING, CALC_MUL, COL_SPOTS);
        s.tot_rule(COL_GRPS);
        s.tot_op(COL_RATING, COL_GRPS, CALC_DIV, COL_SPOTS);
        s.cpp();
        s.thousands_from_grps();
        if (!s.blank(COL_COST)) s.cpm();
        break;
    case COL_THSNDS:
        th_written(g, s.row);
        s.tot_rule(COL_THSNDS);
        s.cpm();
        s.grps_from_thousands();
        break;
    case COL_CPP:
        // An edited cost per point works backwards to the cost, so the row's own CPP is left as
        // entered and only the totals row's is derived again.
        s.row_op(COL_COST, COL_CPP, CALC_MUL, COL_GRPS);
        s.tot_rule(COL_COST);
        s.tot_op(COL_CPP, COL_COST, CALC_DIV, COL_GRPS);
        s.cpm();
        break;
    case COL_CPM:
        s.row_op(COL_COST, COL_CPM, CALC_MUL, COL_THSNDS);
        s.tot_rule(COL_COST);
        s.tot_op(COL_CPM, COL_COST, CALC_DIV, COL_THSNDS);
        s.cpp();
        break;
    default:
        break;
    }
}
