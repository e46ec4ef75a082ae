/*
 * Turns a typed audience code into two parallel lists of cell numbers by looking up the age
 * brackets its range covers. edit_demo first tidies the text, answers HH and WW from fixed pairs,
 * then parses the letter and ages, checks them against what the letter allows, and gathers cells
 * from the men, women and children tables. Each rejection returns before a cell is added, so on 1
 * the lists stay unwritten, although the text may already be trimmed and upper-cased.
 */
#include "postbuy/shared/editdemo.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "common/screen/elog.h"

namespace {

struct Bracket {
    int lo, hi;         // ages; hi 99 for 65+
    int16_t a, b;       // rating cell, universe cell
};

const Bracket men[] = {{12, 17, 3, 9}, {18, 24, 15, 8}, {25, 34, 4, 7}, {35, 49, 16, 1},
                       {50, 54, 5, 5}, {55, 64, 14, 4}, {65, 99, 17, 6}};
const Bracket women[] = {{12, 17, 12, 0}, {18, 24, 11, 10}, {25, 34, 1, 17}, {35, 49, 13, 18},
                         {50, 54, 10, 19}, {55, 64, 8, 12}, {65, 99, 9, 13}};
const Bracket children[] = {{2, 5, 7, 3}, {6, 11, 6, 2}};

const int starts[] = {2, 6, 12, 18, 25, 35, 50, 55, 65};
// 99 is left out, so an open top can only be asked for with "+".
const int ends[] = {5, 11, 17, 24, 34, 49, 54, 64};

bool is_start(int age) {
    for (int s : starts)
        if (s == age) return true;
    return false;
}

bool is_end(int age) {
    for (int e : ends)
        if (e == age) return true;
    return false;
}

// Reads a run of one or two digits; -1 when there is none.
int read_age(const char*& p) {
    if (!std::isdigit(static_cast<unsigned char>(*p))) return -1;
    int v = 0, n = 0;
    while (std::isdigit(static_cast<unsigned char>(*p)) && n < 3) {
        v = v * 10 + (*p - '0');
        p++;
        n++;
    }
    if (std::isdigit(static_cast<unsigned char>(*p))) return -1;
    return v;
}

struct Cells {
    int16_t* a;
    int16_t* b;
    int n = 0;
    // The longest list, P2+ with 16 brackets and the end mark, takes 17 of the DEMO_CELLS places.
    void add(int16_t ca, int16_t cb) {
        a[n] = ca;
        b[n] = cb;
        n++;
    }
    void end() {
        a[n] = DEMO_END;
        b[n] = DEMO_END;
    }
};

template <size_t N>
void add_span(Cells& c, const Bracket (&table)[N], int lo, int hi) {
    // A bracket counts only when it lies wholly inside the range: M18-49 takes 18-24, 25-34 and
    // 35-49, giving A cells 15, 4, 16 and B cells 8, 7, 1.
    for (const Bracket& br : table)
        if (br.lo >= lo && br.hi <= hi) c.add(br.a, br.b);
}

}  // namespace

int edit_demo(char* text, int16_t* cells_a, int16_t* cells_b) {
    set_rtn("edit_demo 0.04");
    int len = static_cast<int>(std::strlen(text));
    while (len > 0 && text[len - 1] == ' ') text[--len] = '\0';
    for (int i = 0; i < 2 && i < len; i++)
        text[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[i])));

    Cells c{cells_a, cells_b};
    if (std::strcmp(text, "HH") == 0) {
        c.add(0, 16);
        c.end();
        return 0;
    }
    if (std::strcmp(text, "WW") == 0) {
        c.add(2, 14);
        c.end();
        return 0;
    }
    if (std::strcmp(text, "T") == 0) std::strcpy(text, "T12-17");

    char letter = text[0];
    if (letter == 'V') letter = 'G';   // viewers are persons inside
    int min_lo, max_hi;
    switch (letter) {
    case 'M': case 'F': min_lo = 12; max_hi = 99; break;
    case 'W': case 'A': min_lo = 18; max_hi = 99; break;
    case 'T': min_lo = 12; max_hi = 17; break;
    case 'C': min_lo = 2; max_hi = 11; break;
    case 'P': case 'G': min_lo = 2; max_hi = 99; break;
    default: return 1;
    }

    const char* p = text + 1;
    int lo = read_age(p);
    if (lo < 0 || !is_start(lo)) return 1;
    int hi;
    if (*p == '+') {
        p++;
        // The group's own top closes an open range, so C2+ becomes 2-11 and A25+ runs to 99.
        hi = max_hi;
    } else if (*p == '-') {
        p++;
        hi = read_age(p);
        if (hi < 0 || !is_end(hi) || hi < lo) return 1;
    } else {
        return 1;
    }
    if (*p != '\0') return 1;
    if (lo < min_lo || hi > max_hi) return 1;
    if (lo == 65 && hi != 99) return 1;

    switch (letter) {
    case 'M': add_span(c, men, lo, hi); break;
    // F and W share the table; they differ in the lowest age let through above, 12 for F and 18
    // for W.
    case 'W': case 'F': add_span(c, women, lo, hi); break;
    case 'A': case 'T':
        add_span(c, men, lo, hi);
        add_span(c, women, lo, hi);
        break;
    case 'C': add_span(c, children, lo, hi); break;
    default:
        add_span(c, men, lo, hi);
        add_span(c, women, lo, hi);
        add_span(c, children, lo, hi);
        break;
    }
    c.end();

    // normal form: the letter, the lower age, "+" up to 65+, else "-" and the upper age
    char norm[16];
    // Takes text[0] and not letter, so a V code keeps its V though it was looked up as G.
    if (hi == 99)
        std::snprintf(norm, sizeof norm, "%c%d+", text[0], lo);
    else
        std::snprintf(norm, sizeof norm, "%c%d-%d", text[0], lo, hi);
    std::strcpy(text, norm);
    return 0;
}
