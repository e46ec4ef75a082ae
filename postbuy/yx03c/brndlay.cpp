// The brand report's page: its two top files, its column heading and ruler,
// and its row.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/forms/fldchk.h"
#include "common/screen/elog.h"
#include "postbuy/yx03c/rowtext.h"
#include "postbuy/yx03c/rowwrite.h"
#include "postbuy/yx03c/rpt.h"

namespace {

// Lays out the brand report's pages: the two top files, the column heading with its rulers, and
// the rows of figures. Each line is formatted and then written by wrtdev before the next one is
// formatted. Lines come to 133 columns plus CR LF, so the widths of the rulers, the heading and
// the rows must change together. brndline reads the shared acc totals, which must be filled before
// the call, and the impression settings in top. Only brndhead advances linecnt; the other
// functions leave it as it is.
const char BRAND_RULER[] =
    "|____________________________|__________________|___________________|_____________________|_____________________|"
    "___________________|";
const char LABEL_RULER[] =
    "|                  |                   |                     |                     |                   |";

void write_line(int16_t fd, const char* text) {
    line_fmt("%-133s\r\n", text);
    wrtdev(fd);
}

}  // namespace

void brndtop() {
    set_rtn("brndtop 0.03");
    // Only the first demographic position creates the two files; later positions go through chgtop
    // on the same names.
    if (demopos != 1) {
        chgtop("br1top.tmp");
        chgtop("brtop.tmp");
        return;
    }
    int16_t one = creat_reg("br1top.tmp", 1, "br1top did not open ");
    int16_t all = creat_reg("brtop.tmp", 1, "brtop did not open ");
    rpttitle(one);
    rpttitle(all);
    write_line(all, "");
    line_fmt("%-13s%2d%-9s%109s\r\n", "Reporting on ", mktcnt, " markets.", " ");
    wrtdev(all);
    cl_file(all, FK_PLAIN, 0);
    int rc = LLSTTOP(mktfiles);
    // The list is advanced before current is read, so a nonzero result from either call ends the
    // loop without touching a node.
    while (rc == 0 && LLSTNEXT(mktfiles) == 0) {
        const auto* node = static_cast<const uint8_t*>(llst_rec(mktfiles->current));
        char file[16];
        std::memcpy(file, node + 31, 13);
        file[13] = '\0';
        rec_d(file, 1);
        write_line(one, "");
        char name[27];
        std::memcpy(name, node + 4, 26);
        name[26] = '\0';
        write_line(one, name);
        flight_lines(one);
    }
    cl_file(one, FK_PLAIN, 0);
}

void brndhead(int16_t fd, int16_t contd) {
    set_rtn("brndhead 0.01");
    write_line(fd, std::string(LINE_COLS, '_').c_str());
    char imp[2] = {top.imptype, '\0'};
    // 77 + 1 + 55 columns make 133. An empty type still prints as one blank, which keeps the bars
    // in line.
    line_fmt("%77s%1s%55s\r\n", "|                            |       COST       |        GRP        |        ", imp,
             "(000)       |         CPP         |        CPM        |");
    wrtdev(fd);
    write_line(fd, "|                       total|__________________|___________________|_____________________|"
                   "_____________________|___________________|");
    write_line(fd, "|                       spots|   act      est   |   act    est   ind|   act     est    ind|"
                   "  act      est    ind|  act     est   ind|");
    write_line(fd, BRAND_RULER);
    linecnt = static_cast<int16_t>(linecnt + 5);
    if (contd) {
        line_fmt("%-29s%104s\r\n", "|        continued           ", LABEL_RULER);
        wrtdev(fd);
        ++linecnt;
    }
}

void brndruler(int16_t fd) { write_line(fd, BRAND_RULER); }

void brndlabel(int16_t fd, const char* label) {
    char text[40];
    std::snprintf(text, sizeof text, "|%.28s", label);
    // The bar and at most 28 label characters fill 29 columns, and LABEL_RULER supplies the other
    // 104.
    line_fmt("%-29s%104s\r\n", text, LABEL_RULER);
    wrtdev(fd);
}

void brndblank(int16_t fd) {
    write_line(fd, "|                            |                  |                   |                     |"
                   "                     |                   |");
}

void brndline(const char* label, int16_t estimates, double universe) {
    set_rtn("brndline 0.01");
    const bool est = estimates != 0;
    const bool act = acc.spots != 0;
    std::string aspots, acost, ecost, agrp, egrp, gidx, aimp, eimp, iidx;

    aspots = rnd_fit(acc.spots, 0, 5, "****");
    if (act) acost = rnd_fit(acc.cost, 0, 8, "*******");
    if (est) {
        std::string t = rnd(acc.ecost, 0);
        // Eight characters still fit, nine become stars, and big_cost forces stars whatever the
        // length.
        ecost = acc.big_cost || t.size() >= 9 ? "*******" : t;
    }
    const bool have_univ = universe > 0;
    const double g = have_univ ? acc.mktimp / universe * 100.0 : 0;
    const double g5 = rounded(g, 5);
    if (act && have_univ) {
        double whole = std::trunc(g + 0.5);
        // Halves round up: 12.5 shows as 13, while 0.4 becomes 0 and shows as "<<".
        agrp = whole <= 0 ? "  <<" : rnd_fit(whole, 0, 6, "****");
    }
    if (est) {
        if (acc.big_grps) egrp = "****";
        else if (acc.egrps != 0) egrp = rnd_fit(acc.egrps, 0, 6, "****");
        else if (acc.ecost == 0) ecost.clear();
    }
    // The index uses GRPs kept to five places, not the whole number printed in the row.
    if (est && act && have_univ && !acc.big_grps && acc.egrps > 0) gidx = index_text(g5 / acc.egrps);
    const char* rmark = acc.rtgadj ? "E" : " ";
    const char* imark = acc.impadj || acc.rtgadj_d ? "E" : " ";

    const double imp = top.imptype == 'S' ? acc.stnimp : acc.mktimp;
    const bool tenths = top.tenths == '1';
    double a = 0, e = 0;
    if (act) {
        // Rounds to tenths of a thousand or to thousands: 12345 gives 123, printed as 12.3, or 12
        // without tenths. Without tenths, anything from 1 to 499 gives 0 and prints "<<".
        double n = std::trunc((imp + (tenths ? 50 : 500)) / (tenths ? 100 : 1000));
        if (imp == 0 || n == 0) {
            aimp = "    <<";
        } else {
            aimp = rnd_fit(tenths ? n / 10 : n, tenths ? 1 : 0, 7, "******");
            a = text_to_double(aimp.c_str());
        }
    }
    if (est) {
        if (acc.big_imp) {
            eimp = "******";
        } else if (acc.eimp != 0) {
            std::string t = rnd(acc.eimp, tenths ? 1 : 0);
            // Taken before fit can put stars in the text, so the index and cost columns still get
            // the number. The index compares a and e as rounded for print, not the raw
            // impressions.
            e = text_to_double(t.c_str());
            eimp = fit(t, 7, "******");
        }
    }
    if (est && act && !acc.big_imp && e > 0) iidx = index_text(a / e);

    const CostCols c = cost_cols(act, est, g5, imp, e);
    const ColText &acpp = c.acpp, &ecpp = c.ecpp, &cppidx = c.cppidx, &acpm = c.acpm, &ecpm = c.ecpm,
                  &cpmidx = c.cpmidx;

    char first[96], second[80];
    // This part is 68 columns wide and the second 39, which makes the 107 used below; the
    // remaining columns bring the row to 133.
    const size_t n1 = RowWriter(first, sizeof first).put("|").cut(label, 22).put(" ").right(aspots, 5).put("|")
        .right(acost, 9).right(ecost, 9).put("|").right(agrp, 6).left(rmark, 2).right(egrp, 6).right(gidx, 5).end();
    const size_t n2 = RowWriter(second, sizeof second).put("|").right(aimp, 7).left(imark, 2).right(eimp, 7)
        .right(iidx, 5).put("|").right(acpp, 7).left(" ", 2).right(ecpp, 7).end();
    char parts[sizeof first + sizeof second];
    std::memcpy(parts, first, n1);
    std::memcpy(parts + n1, second, n2);
    RowWriter(linebuf, sizeof linebuf).right(std::string_view(parts, n1 + n2), 107).right(cppidx, 5).put("|")
        .right(acpm, 6).left(" ", 2).right(ecpm, 6).right(cpmidx, 5).put("|").put("\r\n").end();
    wrtdev(rptfh);
}
