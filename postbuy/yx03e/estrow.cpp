#include "postbuy/yx03e/estrow.h"

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "postbuy/shared/thsnds.h"

namespace {

const int lens[EST_COLS] = {4, 7, 4, 4, 6, 8, 7};
const size_t offsets[EST_COLS] = {
    offsetof(estrow, spots), offsetof(estrow, cost), offsetof(estrow, grps), offsetof(estrow, rating),
    offsetof(estrow, thsnds), offsetof(estrow, cpp), offsetof(estrow, cpm),
};

bool field_blank(const char* f, int n) {
    for (int i = 0; i < n && f[i] != '\0'; ++i)
        if (f[i] != ' ') return false;
    return true;
}

void fill(char* text, int n, char c) {
    std::memset(text, c, static_cast<size_t>(n));
    text[n] = '\0';
}

// A row text right-aligned in a record field of width n (cut on the left).
void put_right(char* field, int n, const char* text) {
    int len = static_cast<int>(std::strlen(text));
    if (len >= n) {
        std::memcpy(field, text + len - n, static_cast<size_t>(n));
        return;
    }
    std::memset(field, ' ', static_cast<size_t>(n - len));
    std::memcpy(field + n - len, text, static_cast<size_t>(len));
}

// A record field of n characters into a row text with a point before the
// last `dec` characters: blanks stay blank, '*' first becomes a run of '*'.
void with_point(char* text, const char* field, int n, int dec) {
    int len = n + 1;
    if (field[0] == '*') return fill(text, len, '*');
    if (field_blank(field, n)) return fill(text, len, ' ');
    std::memcpy(text, field, static_cast<size_t>(n - dec));
    text[n - dec] = '.';
    if (n - dec > 0 && text[n - dec - 1] == ' ') text[n - dec - 1] = '0';   // "  .67" is 0.67
    std::memcpy(text + n - dec + 1, field + n - dec, static_cast<size_t>(dec));
    text[len] = '\0';
}

// A row text with its point taken out, right-aligned in a field of n.
void without_point(char* field, int n, const char* text) {
    char digits[16];
    int k = 0;
    for (const char* p = text; *p != '\0' && k < 15; ++p)
        if (*p != '.') digits[k++] = *p;
    digits[k] = '\0';
    put_right(field, n, digits);
}

void copy_text(char* text, const char* field, int n) {
    std::memcpy(text, field, static_cast<size_t>(n));
    text[n] = '\0';
}

// A stored thousands figure as the grid shows it (6 characters).
void thsnds_text(const char* field, int th_dec, char* text) {
    if (field[0] == '*') return fill(text, 6, '*');
    if (field_blank(field, THSNDS_LEN)) return fill(text, 6, ' ');
    double v = 0;
    if (!thsnds_get(field, &v)) return fill(text, 6, '*');
    char t[32];
    // a stored half shows rounded up
    if (th_dec) std::snprintf(t, sizeof t, "%6.1f", v);
    else std::snprintf(t, sizeof t, "%6.0f", std::floor(v + 0.5));
    if (std::strlen(t) > 6) return fill(text, 6, '*');
    std::strcpy(text, t);
}

}  // namespace

ColSize col_size(int col, int th_dec) {
    switch (col) {
    case COL_SPOTS: return {4, 0};
    case COL_COST: return {7, 0};
    case COL_GRPS: return {4, 0};
    case COL_RATING: return {2, 1};
    case COL_THSNDS: return th_dec ? ColSize{4, 1} : ColSize{6, 0};
    case COL_CPP: return {5, 2};
    default: return {4, 2};
    }
}

int col_len(int col) { return lens[col]; }

char* col_text(estrow* r, int col) { return reinterpret_cast<char*>(r) + offsets[col]; }
const char* col_text(const estrow* r, int col) { return reinterpret_cast<const char*>(r) + offsets[col]; }

bool fig_blank(const char* text) { return field_blank(text, 64); }

void blank_values(estrow* r) {
    for (int c = 0; c < EST_COLS; ++c) fill(col_text(r, c), lens[c], ' ');
}

void row_from_rec(estrow* r, const pbest_rec& e, int n, int th_dec) {
    copy_text(r->spots, e.nospots, 4);
    copy_text(r->cost, e.cost, 7);
    copy_text(r->grps, e.grps[n], 4);
    // "-1" marks a demographic without estimates: no figure to show
    if (e.avgrtg[n][0] == '-' && e.avgrtg[n][1] == '1')
        fill(r->rating, 4, ' ');
    else
        with_point(r->rating, e.avgrtg[n], 3, 1);
    thsnds_text(e.thsnds[n], th_dec, r->thsnds);
    with_point(r->cpp, e.cpp[n], 7, 2);
    with_point(r->cpm, e.cpm[n], 6, 2);
}

int row_to_rec(const estrow& r, pbest_rec* e, int n, int th_dec, bool th_new) {
    int blanks = 0;
    for (int c = 0; c < EST_COLS; ++c) {
        const char* t = col_text(&r, c);
        size_t len = std::strlen(t);
        if (len == 0 || t[len - 1] == ' ') ++blanks;
    }
    // "-1" stays while the demographic got no figure of its own
    bool keep_mark = e->avgrtg[n][0] == '-' && e->avgrtg[n][1] == '1';
    if (keep_mark) {
        estrow was{};
        row_from_rec(&was, *e, n, th_dec);
        for (int c : {COL_GRPS, COL_RATING, COL_THSNDS, COL_CPP, COL_CPM})
            if (std::strcmp(col_text(&was, c), col_text(&r, c)) != 0) keep_mark = false;
    }
    put_right(e->nospots, 4, r.spots);
    put_right(e->cost, 7, r.cost);
    put_right(e->grps[n], 4, r.grps);
    if (!keep_mark) {
        char t[4] = {r.rating[0], r.rating[1], r.rating[3], '\0'};
        if (std::strlen(r.rating) < 4) std::strcpy(t, "   ");
        put_right(e->avgrtg[n], 3, t);
    }
    // a figure not calculated again keeps its stored tenth
    if (th_new) {
        if (r.thsnds[0] == '*')
            std::memset(e->thsnds[n], '*', THSNDS_LEN);
        else if (fig_blank(r.thsnds))
            std::memset(e->thsnds[n], ' ', THSNDS_LEN);
        else
            thsnds_put(std::atof(r.thsnds), e->thsnds[n]);
    }
    without_point(e->cpp[n], 7, r.cpp);
    without_point(e->cpm[n], 6, r.cpm);
    return blanks;
}
