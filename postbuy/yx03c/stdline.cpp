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
#include "postbuy/yx03c/rowtext.h"
#include "postbuy/yx03c/rowwrite.h"
#include "postbuy/yx03c/rpt.h"

std::string rnd(double v, int n) {
    if (!std::isfinite(v) || std::fabs(v) > 1e15) return std::string(40, '*');
    char out[400];
    return std::string(out, rnd_to_len(v, static_cast<int16_t>(n), out));
}

double rounded(double v, int n) {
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

}  // namespace

void rnd_fit(ColText* col, double v, int n, size_t width, const char* stars) {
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

CostCols cost_cols(bool act, bool est, double g5, double imp, double e) {
    CostCols c;
    ColText &acpp = c.acpp, &ecpp = c.ecpp, &cppidx = c.cppidx, &acpm = c.acpm, &ecpm = c.ecpm, &cpmidx = c.cpmidx;
    double pa = 0, pe = 0;
    if (act && g5 != 0) {
        pa = rounded(acc.cost / g5, 2);
        rnd_fit(&acpp, acc.cost / g5, 2, 7);
    }
    const bool cpp_est = acc.ecost != 0 && acc.egrps != 0;
    if (est) {
        if (acc.big_cost || acc.big_grps) {
            ecpp = "*******";
        } else if (cpp_est) {
            pe = rounded(acc.ecost / acc.egrps, 2);
            rnd_fit(&ecpp, acc.ecost / acc.egrps, 2, 7);
        }
    }
    if (est && act && !acc.big_cost && !acc.big_grps && cpp_est) index_text(&cppidx, pa > 0 && pe > 0 ? pa / pe : 0);

    double ma = 0, me = 0;
    if (act && imp != 0) {
        ma = rounded(acc.cost / imp * 1000.0, 2);
        rnd_fit(&acpm, acc.cost / imp * 1000.0, 2, 6);
    }
    const bool cpm_est = acc.ecost != 0 && e != 0;
    if (est) {
        if (acc.big_cost || acc.big_imp) {
            ecpm = "****";
        } else if (cpm_est) {
            me = rounded(acc.ecost / e, 2);
            rnd_fit(&ecpm, acc.ecost / e, 2, 6);
        }
    }
    if (est && act && !acc.big_cost && !acc.big_imp && cpm_est) index_text(&cpmidx, ma > 0 && me > 0 ? ma / me : 0);

    return c;
}

namespace {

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

}  // namespace

void stdrow(const char* label, int16_t estimates) {
    const bool est = estimates != 0;
    const bool act = acc.spots != 0;
    ColText aspots, acost, ecost, agrp, egrp, gidx;
    ColText aimp, eimp, iidx, aavg, eavg, avgidx;

    rnd_fit(&aspots, acc.spots, 0, 4);
    if (act) rnd_fit(&acost, acc.cost, 0, 7);
    if (est) {
        if (acc.big_cost) ecost = "*******";
        else rnd_fit(&ecost, acc.ecost, 0, 7);
    }

    // GRPs from the market impressions over the universe; no universe, no GRPs
    const double universe = universe_value(univ[data_rec]);
    const bool have_univ = universe > 0;
    double g = have_univ ? acc.mktimp / universe * 100.0 : 0;
    const double g5 = rounded(g, 5);
    if (act && have_univ) {
        double whole = std::trunc(g + 0.5);
        ColText t;
        if (whole <= 0) t = "  <<";
        else rnd_fit(&t, whole, 0, 4);
        agrp.take(RowWriter(agrp.room(), 8).right(t, 4).end());
    }
    if (est) {
        if (acc.big_grps) {
            egrp = "****";
        } else if (acc.egrps != 0) {
            rnd_fit(&egrp, acc.egrps, 0, 4);
        } else if (acc.ecost == 0) {
            ecost.clear();
        }
    }
    if (est && act && have_univ && !acc.big_grps && acc.egrps > 0) index_text(&gidx, g5 / acc.egrps);

    const char* rmark = acc.rtgadj ? "E" : " ";
    const char* imark = acc.impadj || acc.rtgadj_d ? "E" : " ";

    const double imp = top.imptype == 'S' ? acc.stnimp : acc.mktimp;
    const bool tenths = top.tenths == '1';
    double a = 0;
    if (act) {
        double n = std::trunc((imp + (tenths ? 50 : 500)) / (tenths ? 100 : 1000));
        if (imp == 0 || n == 0) {
            aimp = "    <<";
        } else {
            whole_text(n, tenths ? 1 : 0, tenths ? 4 : 6, aimp.room(), ColText::kRoom + 1);
            const size_t len = std::strlen(aimp.room());
            if (len > 6) aimp = "******";
            else aimp.take(len);
            a = text_to_double(aimp.c_str());
        }
    }
    double e = 0;
    if (est) {
        if (acc.big_imp) {
            eimp = "******";
        } else if (acc.eimp != 0) {
            e = rounded(acc.eimp, tenths ? 1 : 0);
            rnd_fit(&eimp, acc.eimp, tenths ? 1 : 0, 6);
        }
    }
    if (est && act && !acc.big_imp && e > 0) index_text(&iidx, a / e);

    const double r = act ? g5 / acc.spots : 0;
    if (act && have_univ) {
        ColText t;
        rnd_col(&t, r, 1);
        if (t == "0.0") aavg = "  <<";
        else if (t.size() > 4) aavg = "****";
        else aavg = t;
    }
    const bool avg_est = acc.egrps != 0 && acc.espots != 0;
    if (est) {
        if (acc.big_grps || acc.big_spots) eavg = "****";
        else if (avg_est) rnd_fit(&eavg, acc.egrps / acc.espots, 1, 4);
    }
    if (est && act && have_univ && !acc.big_grps && !acc.big_spots && avg_est) {
        double re = acc.egrps / acc.espots;
        index_text(&avgidx, re != 0 ? r / re : 0);
    }

    const CostCols c = cost_cols(act, est, g5, imp, e);
    const ColText &acpp = c.acpp, &ecpp = c.ecpp, &cppidx = c.cppidx, &acpm = c.acpm, &ecpm = c.ecpm,
                  &cpmidx = c.cpmidx;

    // each column at least as wide as its field and none wider: the row is
    // always the 107 columns of its two halves, then the CPM part
    RowWriter w(linebuf, sizeof linebuf);
    if (npicked == 1 && curidx == RPT_MKT && (demopos == 2 || demopos == 3)) {
        char name[48];
        RowWriter(name, sizeof name).put("          Demographic ").put(curdemo).end();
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

void stdline(const char* label, int16_t estimates) {
    stdrow(label, estimates);
    wrtdev(rptfh);
}
