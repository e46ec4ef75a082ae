// The standard report row: actual against estimated spots, cost, GRPs,
// impressions, average rating, CPP and CPM, with the indexes of actual to
// estimate, formatted from the accumulators into one line record.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/forms/fldchk.h"
#include "common/forms/rndput.h"
#include "postbuy/yx03c/rowtext.h"
#include "postbuy/yx03c/rowwrite.h"
#include "postbuy/yx03c/rpt.h"

std::string rnd(double v, int n) {
    if (!std::isfinite(v) || std::fabs(v) > 1e15) return std::string(40, '*');
    char out[400];
    return std::string(out, rnd_to_len(v, static_cast<int16_t>(n), out));
}

double rounded(double v, int n) {
    if (n >= 0 && n <= 9) {
        // the rounded digits read back: k / 10^n (a finite v)
        const double k = std::trunc(v * kPow10[n] + 0.5);
        if (std::fabs(k) < 1e15) return std::fabs(v) > 1e15 ? 0 : k / kPow10[n];
    }
    // a figure beyond any column is stars, which read back as 0
    if (!std::isfinite(v) || std::fabs(v) > 1e15) return 0;
    return rnd_value(v, static_cast<int16_t>(n));
}

void right_number(long value, int width, char* out, size_t cap) {
    char digits[24];
    const size_t n = static_cast<size_t>(std::to_chars(digits, digits + sizeof digits, value).ptr - digits);
    RowWriter(out, cap).right(std::string_view(digits, n), width > 0 ? static_cast<size_t>(width) : 0).end();
}

void whole_text(double n, int decimals, int width, char* out, size_t cap) {
    if (n >= 0 && n < 1e15 && !std::signbit(n) && n == std::trunc(n)) {
        // n / 10^decimals to that many places is n's own digits
        char digits[40];
        const size_t len = rnd_to_len(decimals ? n / 10 : n, static_cast<int16_t>(decimals), digits);
        RowWriter(out, cap).right(std::string_view(digits, len), width > 0 ? static_cast<size_t>(width) : 0).end();
        return;
    }
    if (decimals) std::snprintf(out, cap, "%*.1f", width, n / 10);
    else std::snprintf(out, cap, "%*.0f", width, n);
}

std::string fit(const std::string& s, size_t width, const char* stars) {
    if (s.size() <= width) return s;
    return stars ? stars : std::string(width, '*');
}

void ColText::append(char c) {
    const size_t n = view_.size() < kRoom ? view_.size() : kRoom - 1;
    if (!owned()) std::memmove(buf_, view_.data(), n);
    buf_[n] = c;
    buf_[n + 1] = '\0';
    take(n + 1);
}

namespace {

// `width` stars (width < ColText::kRoom).
const char* stars_of(size_t width) {
    static const std::string run(ColText::kRoom, '*');
    return run.c_str() + (run.size() - width);
}

// rnd_fit's quick path at a known number of places: false where the figure
// goes the slow way.
template <int kPlaces>
bool fit_quick(ColText* col, double v, size_t width, const char* stars) {
    const Scaled q = scaled_of(v, kPlaces);
    if (q.len == 0 || std::fabs(v) > 1e15) return false;
    if (q.len > width) {
        *col = stars ? stars : stars_of(width);
    } else {
        char* room = col->room();
        room[q.len] = '\0';
        put_scaled_before(q.n, q.negative, kPlaces, room + q.len);
        col->take(q.len);
    }
    return true;
}

}  // namespace

void rnd_fit(ColText* col, double v, int n, size_t width, const char* stars) {
    switch (n) {
    case 0: if (fit_quick<0>(col, v, width, stars)) return; break;
    case 1: if (fit_quick<1>(col, v, width, stars)) return; break;
    case 2: if (fit_quick<2>(col, v, width, stars)) return; break;
    default: break;
    }
    // a figure beyond any column: 40 '*'
    const bool beyond = !std::isfinite(v) || std::fabs(v) > 1e15;
    const size_t len = beyond ? 40 : rnd_to_len(v, static_cast<int16_t>(n), col->room());
    if (len > width) *col = stars ? stars : stars_of(width);
    else if (beyond) *col = stars_of(40);
    else col->take(len);
}

std::string rnd_fit(double v, int n, size_t width, const char* stars) {
    ColText col;
    rnd_fit(&col, v, n, width, stars);
    return std::string(std::string_view(col));
}

void rnd_col(ColText* col, double v, int n) { rnd_fit(col, v, n, ColText::kRoom); }

void index_text(ColText* col, double ratio, size_t width) {
    rnd_fit(col, ratio * 100.0, 0, width);
    col->append('%');
}

std::string index_text(double ratio, size_t width) {
    ColText col;
    index_text(&col, ratio, width);
    return std::string(std::string_view(col));
}

namespace {

// The columns of the standard row, left to right.
enum Slot {
    ASPOTS, ACOST, ECOST, AGRP, EGRP, GIDX, AIMP, EIMP, IIDX, AAVG, EAVG, AVGIDX,
    ACPP, ECPP, CPPIDX, ACPM, ECPM, CPMIDX, kSlots
};

// Where each column ends in the row and how wide it is: the row is always
// the 107 columns of its two halves, then the CPM part.
constexpr size_t kEnd[kSlots] = {20, 30, 38, 43, 49, 54, 61, 69, 74, 79, 85, 90, 98, 107, 112, 119, 127, 132};
constexpr size_t kWidth[kSlots] = {4, 8, 8, 4, 4, 5, 6, 6, 5, 4, 4, 5, 7, 7, 5, 6, 6, 5};
constexpr char kBlankRow[] =
    "|                    |                |               |                   |               |"
    "                     |                   |\r\n";
constexpr size_t kRowLen = sizeof kBlankRow - 1;
static_assert(kRowLen == 135 && kEnd[CPMIDX] + 3 == kRowLen);
static_assert(sizeof linebuf > kRowLen);
// where the label starts and the marks stand
constexpr size_t kLabel = 1, kRmarkGrp = 43, kImark = 61, kRmarkAvg = 79;

// The whole number n as whole_text writes it (decimals 0 or 1, in `width`
// blanks) in `col`, '*'s past 6 characters; the value read back from it.
double whole_col(ColText* col, double n, int decimals, int width) {
    whole_text(n, decimals, width, col->room(), ColText::kRoom + 1);
    const size_t len = std::strlen(col->room());
    if (len > 6) {
        *col = "******";
        return 0;
    }
    col->take(len);
    return text_to_double(col->c_str());
}

// An average rating to one place: "  <<" for 0.0, '*'s past 4 characters.
void avg_col(ColText* col, double r) {
    ColText t;
    rnd_col(&t, r, 1);
    if (t == "0.0") *col = "  <<";
    else if (t.size() > 4) *col = "****";
    else *col = t;
}

// The row's columns as texts of their own, then written into the row field
// by field; cost_cols fills only the CPP and CPM columns.
class ColSink {
public:
    ColText* col[kSlots] = {};
    void fig(Slot s, double v, int n, size_t width) { rnd_fit(col[s], v, n, width); }
    // fig, giving rounded(v, n)
    double fig_rounded(Slot s, double v, int n, size_t width) {
        rnd_fit(col[s], v, n, width);
        return rounded(v, n);
    }
    void text(Slot s, const char* t) { *col[s] = t; }
    void clear(Slot s) { col[s]->clear(); }
    void index(Slot s, double ratio) { index_text(col[s], ratio); }
    double whole(Slot s, double n, int decimals, int width) { return whole_col(col[s], n, decimals, width); }
    void avg(Slot s, double r) { avg_col(col[s], r); }
};

// The row's columns written where they stand in a blank row, digits put
// straight into it; what the quick path does not write goes through a
// column text as ColSink writes it.
class RowSink {
public:
    explicit RowSink(char* row) : row_(row) { std::memcpy(row, kBlankRow, sizeof kBlankRow); }
    [[gnu::always_inline]] void fig(Slot s, double v, int n, size_t width) { put_fig(s, scaled_of(v, n), v, n, width); }
    // the rounded value read back from the figure's digits where it has them
    [[gnu::always_inline]] double fig_rounded(Slot s, double v, int n, size_t width) {
        const Scaled q = scaled_of(v, n);
        put_fig(s, q, v, n, width);
        if (q.len == 0) return rounded(v, n);
        if (std::fabs(v) > 1e15) return 0;
        const double k = static_cast<double>(q.n);
        return (q.negative ? -k : k) / kPow10[n];
    }
    void text(Slot s, const char* t) {
        const size_t len = std::strlen(t);
        std::memcpy(row_ + kEnd[s] - len, t, len);
    }
    void clear(Slot s) { std::memset(row_ + kEnd[s] - kWidth[s], ' ', kWidth[s]); }
    [[gnu::always_inline]] void index(Slot s, double ratio) {
        // rnd_fit(ratio * 100, 0, 3) then '%'
        char* end = row_ + kEnd[s] - 1;
        const size_t len = rnd_put_quick(ratio * 100.0, 0, 3, end);
        if (len == 0) {
            ColText c;
            index_text(&c, ratio);
            put(s, c);
            return;
        }
        if (len > 3) std::memcpy(end - 3, "***", 3);
        *end = '%';
    }
    double whole(Slot s, double n, int decimals, int width) {
        // a whole number below 1e15 is n / 10^decimals to that many places,
        // which reads back as rnd_value gives it
        if (n >= 0 && n < 1e15 && !std::signbit(n) && n == std::trunc(n)) {
            const double v = decimals ? n / 10 : n;
            const size_t len = rnd_put_quick(v, decimals, 6, row_ + kEnd[s]);
            if (len > 6) {
                text(s, "******");
                return 0;
            }
            if (len != 0) return rnd_value(v, static_cast<int16_t>(decimals));
        }
        ColText c;
        const double a = whole_col(&c, n, decimals, width);
        put(s, c);
        return a;
    }
    void avg(Slot s, double r) {
        char* end = row_ + kEnd[s];
        const size_t len = rnd_put_quick(r, 1, 4, end);
        if (len == 3 && std::memcmp(end - 3, "0.0", 3) == 0) {
            text(s, "  <<");
        } else if (len > 4) {
            text(s, "****");
        } else if (len == 0) {
            ColText c;
            avg_col(&c, r);
            put(s, c);
        }
    }
    void label(const char* text) {
        std::memcpy(row_ + kLabel, text, strnlen(text, 14));
    }
    void marks(const char* rmark, const char* imark) {
        row_[kRmarkGrp] = *rmark;
        row_[kImark] = *imark;
        row_[kRmarkAvg] = *rmark;
    }

private:
    [[gnu::always_inline]] void put_fig(Slot s, const Scaled& q, double v, int n, size_t width) {
        char* end = row_ + kEnd[s];
        if (q.len > width) {
            std::memset(end - width, '*', width);
        } else if (q.len != 0) {
            put_scaled_before(q.n, q.negative, n, end);
        } else {
            ColText c;
            rnd_fit(&c, v, n, width);
            put(s, c);
        }
    }
    // a column text right-aligned in its column
    void put(Slot s, const ColText& c) { std::memcpy(row_ + kEnd[s] - c.size(), c.c_str(), c.size()); }
    char* row_;
};

// The CPP and CPM columns from the accumulators.
template <typename Sink>
void cost_figs(Sink& out, bool act, bool est, double g5, double imp, double e) {
    double pa = 0, pe = 0;
    if (act && g5 != 0) {
        pa = out.fig_rounded(ACPP, acc.cost / g5, 2, 7);
    }
    const bool cpp_est = acc.ecost != 0 && acc.egrps != 0;
    if (est) {
        if (acc.big_cost || acc.big_grps) {
            out.text(ECPP, "*******");
        } else if (cpp_est) {
            pe = out.fig_rounded(ECPP, acc.ecost / acc.egrps, 2, 7);
        }
    }
    if (est && act && !acc.big_cost && !acc.big_grps && cpp_est) out.index(CPPIDX, pa > 0 && pe > 0 ? pa / pe : 0);

    double ma = 0, me = 0;
    if (act && imp != 0) {
        ma = out.fig_rounded(ACPM, acc.cost / imp * 1000.0, 2, 6);
    }
    const bool cpm_est = acc.ecost != 0 && e != 0;
    if (est) {
        if (acc.big_cost || acc.big_imp) {
            out.text(ECPM, "****");
        } else if (cpm_est) {
            me = out.fig_rounded(ECPM, acc.ecost / e, 2, 6);
        }
    }
    if (est && act && !acc.big_cost && !acc.big_imp && cpm_est) out.index(CPMIDX, ma > 0 && me > 0 ? ma / me : 0);
}

// The universe's text read once while it stays the same.
double universe_value(const char* text) {
    static char last[sizeof univ[0]] = {1};
    static double value = 0;
    if (std::memcmp(last, text, sizeof last) != 0) {
        std::memcpy(last, text, sizeof last);
        value = text_to_double(last);
    }
    return value;
}

// Every figure column of the standard row from the accumulators; the marks
// of adjusted ratings and impressions.
template <typename Sink>
void row_figs(Sink& out, int16_t estimates, const char** rmark, const char** imark) {
    const bool est = estimates != 0;
    const bool act = acc.spots != 0;

    out.fig(ASPOTS, acc.spots, 0, 4);
    if (act) out.fig(ACOST, acc.cost, 0, 7);
    if (est) {
        if (acc.big_cost) out.text(ECOST, "*******");
        else out.fig(ECOST, acc.ecost, 0, 7);
    }

    // GRPs from the market impressions over the universe; no universe, no GRPs
    const double universe = universe_value(univ[data_rec]);
    const bool have_univ = universe > 0;
    double g = have_univ ? acc.mktimp / universe * 100.0 : 0;
    const double g5 = rounded(g, 5);
    if (act && have_univ) {
        double whole = std::trunc(g + 0.5);
        if (whole <= 0) out.text(AGRP, "  <<");
        else out.fig(AGRP, whole, 0, 4);
    }
    if (est) {
        if (acc.big_grps) {
            out.text(EGRP, "****");
        } else if (acc.egrps != 0) {
            out.fig(EGRP, acc.egrps, 0, 4);
        } else if (acc.ecost == 0) {
            out.clear(ECOST);
        }
    }
    if (est && act && have_univ && !acc.big_grps && acc.egrps > 0) out.index(GIDX, g5 / acc.egrps);

    *rmark = acc.rtgadj ? "E" : " ";
    *imark = acc.impadj || acc.rtgadj_d ? "E" : " ";

    const double imp = top.imptype == 'S' ? acc.stnimp : acc.mktimp;
    const bool tenths = top.tenths == '1';
    double a = 0;
    if (act) {
        double n = std::trunc((imp + (tenths ? 50 : 500)) / (tenths ? 100 : 1000));
        if (imp == 0 || n == 0) out.text(AIMP, "    <<");
        else a = out.whole(AIMP, n, tenths ? 1 : 0, tenths ? 4 : 6);
    }
    double e = 0;
    if (est) {
        if (acc.big_imp) {
            out.text(EIMP, "******");
        } else if (acc.eimp != 0) {
            e = out.fig_rounded(EIMP, acc.eimp, tenths ? 1 : 0, 6);
        }
    }
    if (est && act && !acc.big_imp && e > 0) out.index(IIDX, a / e);

    const double r = act ? g5 / acc.spots : 0;
    if (act && have_univ) out.avg(AAVG, r);
    const bool avg_est = acc.egrps != 0 && acc.espots != 0;
    if (est) {
        if (acc.big_grps || acc.big_spots) out.text(EAVG, "****");
        else if (avg_est) out.fig(EAVG, acc.egrps / acc.espots, 1, 4);
    }
    if (est && act && have_univ && !acc.big_grps && !acc.big_spots && avg_est) {
        double re = acc.egrps / acc.espots;
        out.index(AVGIDX, re != 0 ? r / re : 0);
    }

    cost_figs(out, act, est, g5, imp, e);
}

// The market summary's row names the demographic when it is the only one
// picked and stands at a later position.
bool names_demographic() { return npicked == 1 && curidx == RPT_MKT && (demopos == 2 || demopos == 3); }

// The demographic's name, written over the row's label, spots and cost
// columns (37 characters between the first two bars).
void demographic_name(char (&name)[48]) {
    RowWriter(name, sizeof name).put("          Demographic ").put(curdemo).end();
}

}  // namespace

CostCols cost_cols(bool act, bool est, double g5, double imp, double e) {
    CostCols c;
    ColSink out;
    out.col[ACPP] = &c.acpp;
    out.col[ECPP] = &c.ecpp;
    out.col[CPPIDX] = &c.cppidx;
    out.col[ACPM] = &c.acpm;
    out.col[ECPM] = &c.ecpm;
    out.col[CPMIDX] = &c.cpmidx;
    cost_figs(out, act, est, g5, imp, e);
    return c;
}

void stdrow_cols(const char* label, int16_t estimates) {
    ColText cols[kSlots];
    ColSink out;
    for (int s = 0; s < kSlots; ++s) out.col[s] = &cols[s];
    const char *rmark, *imark;
    row_figs(out, estimates, &rmark, &imark);
    const ColText &aspots = cols[ASPOTS], &acost = cols[ACOST], &ecost = cols[ECOST], &agrp = cols[AGRP],
                  &egrp = cols[EGRP], &gidx = cols[GIDX], &aimp = cols[AIMP], &eimp = cols[EIMP],
                  &iidx = cols[IIDX], &aavg = cols[AAVG], &eavg = cols[EAVG], &avgidx = cols[AVGIDX],
                  &acpp = cols[ACPP], &ecpp = cols[ECPP], &cppidx = cols[CPPIDX], &acpm = cols[ACPM],
                  &ecpm = cols[ECPM], &cpmidx = cols[CPMIDX];

    // each column at least as wide as its field and none wider: the row is
    // always the 107 columns of its two halves, then the CPM part
    RowWriter w(linebuf, sizeof linebuf);
    if (names_demographic()) {
        char name[48];
        demographic_name(name);
        w.put("|").cut(name, 37).put("|");
    } else {
        w.put("|").cut(label, 14).put(" ").right(aspots, 4).put(" |").right(acost, 8).right(ecost, 8).put("|");
    }
    w.right(agrp, 4).left(rmark, 2).right(egrp, 4).right(gidx, 5);
    w.put("|").right(aimp, 6).left(imark, 2).right(eimp, 6).right(iidx, 5);
    w.put("|").right(aavg, 4).right(rmark, 1).put(" ").right(eavg, 4).right(avgidx, 5);
    w.put("|").right(acpp, 7).left(" ", 2).right(ecpp, 7).right(cppidx, 5);
    w.put("|").right(acpm, 6).left(" ", 2).right(ecpm, 6).right(cpmidx, 5).put("|\r\n").end();
}

void stdrow(const char* label, int16_t estimates) {
    RowSink out(linebuf);
    const char *rmark, *imark;
    row_figs(out, estimates, &rmark, &imark);
    out.marks(rmark, imark);
    if (names_demographic()) {
        char name[48];
        demographic_name(name);
        const size_t len = strnlen(name, 37);
        std::memcpy(linebuf + kLabel, name, len);
        std::memset(linebuf + kLabel + len, ' ', 37 - len);
    } else {
        out.label(label);
    }
}

void stdline(const char* label, int16_t estimates) {
    stdrow(label, estimates);
    wrtdev(rptfh);
}
