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
    const int n = static_cast<int>(std::to_chars(digits, digits + sizeof digits, value).ptr - digits);
    std::string t(width > n ? static_cast<size_t>(width - n) : 0, ' ');
    t.append(digits, static_cast<size_t>(n));
    const size_t k = t.size() < cap ? t.size() : cap - 1;
    std::memcpy(out, t.data(), k);
    out[k] = '\0';
}

void whole_text(double n, int decimals, int width, char* out, size_t cap) {
    if (n >= 0 && n < 1e15 && !std::signbit(n) && n == std::trunc(n)) {
        // n / 10^decimals to that many places is n's own digits
        char digits[40];
        const size_t len = rnd_to_len(decimals ? n / 10 : n, static_cast<int16_t>(decimals), digits);
        std::string t(static_cast<size_t>(width) > len ? static_cast<size_t>(width) - len : 0, ' ');
        t += digits;
        const size_t k = t.size() < cap ? t.size() : cap - 1;
        std::memcpy(out, t.data(), k);
        out[k] = '\0';
        return;
    }
    if (decimals) std::snprintf(out, cap, "%*.1f", width, n / 10);
    else std::snprintf(out, cap, "%*.0f", width, n);
}

std::string fit(const std::string& s, size_t width, const char* stars) {
    if (s.size() <= width) return s;
    return stars ? stars : std::string(width, '*');
}

std::string rnd_fit(double v, int n, size_t width, const char* stars) {
    char out[400];
    size_t len = 40;   // a figure beyond any column: 40 '*'
    const bool beyond = !std::isfinite(v) || std::fabs(v) > 1e15;
    if (!beyond) {
        len = rnd_to_len(v, static_cast<int16_t>(n), out);
    }
    if (len > width) return stars ? stars : std::string(width, '*');
    return beyond ? std::string(40, '*') : std::string(out, len);
}

std::string index_text(double ratio, size_t width) { return rnd_fit(ratio * 100.0, 0, width) + "%"; }

CostCols cost_cols(bool act, bool est, double g5, double imp, double e) {
    CostCols c;
    std::string &acpp = c.acpp, &ecpp = c.ecpp, &cppidx = c.cppidx, &acpm = c.acpm, &ecpm = c.ecpm, &cpmidx = c.cpmidx;
    double pa = 0, pe = 0;
    if (act && g5 != 0) {
        pa = rounded(acc.cost / g5, 2);
        acpp = rnd_fit(acc.cost / g5, 2, 7);
    }
    const bool cpp_est = acc.ecost != 0 && acc.egrps != 0;
    if (est) {
        if (acc.big_cost || acc.big_grps) {
            ecpp = "*******";
        } else if (cpp_est) {
            pe = rounded(acc.ecost / acc.egrps, 2);
            ecpp = rnd_fit(acc.ecost / acc.egrps, 2, 7);
        }
    }
    if (est && act && !acc.big_cost && !acc.big_grps && cpp_est) cppidx = index_text(pa > 0 && pe > 0 ? pa / pe : 0);

    double ma = 0, me = 0;
    if (act && imp != 0) {
        ma = rounded(acc.cost / imp * 1000.0, 2);
        acpm = rnd_fit(acc.cost / imp * 1000.0, 2, 6);
    }
    const bool cpm_est = acc.ecost != 0 && e != 0;
    if (est) {
        if (acc.big_cost || acc.big_imp) {
            ecpm = "****";
        } else if (cpm_est) {
            me = rounded(acc.ecost / e, 2);
            ecpm = rnd_fit(acc.ecost / e, 2, 6);
        }
    }
    if (est && act && !acc.big_cost && !acc.big_imp && cpm_est) cpmidx = index_text(ma > 0 && me > 0 ? ma / me : 0);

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
    std::string aspots, acost, ecost, agrp, egrp, gidx;
    std::string aimp, eimp, iidx, aavg, eavg, avgidx;

    aspots = rnd_fit(acc.spots, 0, 4);
    if (act) acost = rnd_fit(acc.cost, 0, 7);
    if (est) ecost = acc.big_cost ? "*******" : rnd_fit(acc.ecost, 0, 7);

    // GRPs from the market impressions over the universe; no universe, no GRPs
    const double universe = universe_value(univ[data_rec]);
    const bool have_univ = universe > 0;
    double g = have_univ ? acc.mktimp / universe * 100.0 : 0;
    const double g5 = rounded(g, 5);
    if (act && have_univ) {
        double whole = std::trunc(g + 0.5);
        if (whole <= 0) agrp = "  <<";
        else agrp = rnd_fit(whole, 0, 4);
        char col[8];
        RowWriter(col, sizeof col).right(agrp, 4).end();
        agrp = col;
    }
    if (est) {
        if (acc.big_grps) {
            egrp = "****";
        } else if (acc.egrps != 0) {
            egrp = rnd_fit(acc.egrps, 0, 4);
        } else if (acc.ecost == 0) {
            ecost.clear();
        }
    }
    if (est && act && have_univ && !acc.big_grps && acc.egrps > 0) gidx = index_text(g5 / acc.egrps);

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
            char col[400];
            whole_text(n, tenths ? 1 : 0, tenths ? 4 : 6, col, sizeof col);
            aimp = fit(col, 6);
            a = text_to_double(aimp.c_str());
        }
    }
    double e = 0;
    if (est) {
        if (acc.big_imp) {
            eimp = "******";
        } else if (acc.eimp != 0) {
            e = rounded(acc.eimp, tenths ? 1 : 0);
            eimp = rnd_fit(acc.eimp, tenths ? 1 : 0, 6);
        }
    }
    if (est && act && !acc.big_imp && e > 0) iidx = index_text(a / e);

    const double r = act ? g5 / acc.spots : 0;
    if (act && have_univ) {
        std::string t = rnd(r, 1);
        aavg = t == "0.0" ? "  <<" : fit(t, 4);
    }
    const bool avg_est = acc.egrps != 0 && acc.espots != 0;
    if (est) {
        if (acc.big_grps || acc.big_spots) eavg = "****";
        else if (avg_est) eavg = rnd_fit(acc.egrps / acc.espots, 1, 4);
    }
    if (est && act && have_univ && !acc.big_grps && !acc.big_spots && avg_est) {
        double re = acc.egrps / acc.espots;
        avgidx = index_text(re != 0 ? r / re : 0);
    }

    const CostCols c = cost_cols(act, est, g5, imp, e);
    const std::string &acpp = c.acpp, &ecpp = c.ecpp, &cppidx = c.cppidx, &acpm = c.acpm, &ecpm = c.ecpm,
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
