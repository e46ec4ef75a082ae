// The rows of the GRP analysis list and its printout.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/lists/dates.h"
#include "common/screen/elog.h"
#include "invoice/shared/invlist.h"
#include "invoice/shared/report.h"
#include "invoice/shared/spotprint.h"
#include "invoice/yx03j/pga.h"
#include "postbuy/shared/figfield.h"
#include "postbuy/shared/pbfields.h"

LLSTHEAD* pga_ll = nullptr;

std::string pga_cpp(long cost, double grp, bool blank_if_none) {
    if (grp <= 0) return blank_if_none ? std::string(8, ' ') : "    0.00";
    char t[48];
    std::snprintf(t, sizeof t, "%8.2f", static_cast<double>(cost) / grp);
    return std::strlen(t) > 8 ? std::string(8, '*') : t;
}

namespace {

constexpr unsigned char kBar = 0xB3;

struct Row {
    char b[PGA_ROW];
    Row() {
        std::memset(b, ' ', sizeof b);
        b[50] = static_cast<char>(kBar);
        b[PGA_ROW - 1] = '\0';
    }
    void num(int col, int width, long v) { fig_int(b + col, width, v); }
    void text(int col, const std::string& t) { std::memcpy(b + col, t.data(), t.size()); }
    // spots, cost, GRP (rounded once, here) and CPP of one side at its columns
    void side(const int* col, long spots, long cost, double grp, const std::string& cpp) {
        num(col[0], 3, spots);
        num(col[1], 6, cost);
        num(col[2], 4, std::lround(grp));
        text(col[3], cpp);
    }
    void add() {
        const int rc = LLSTADD(pga_ll, b);
        if (rc != 0) log_fatal("bld_lst: llstadd returned an error. , rc =  ", rc);
    }
};

constexpr int kOr[] = {22, 27, 35, 41}, kApp[] = {52, 57, 64, 70};

void daypart_row(const uint8_t* rec, const PgaSums& r, PgaSums* station) {
    Row row;
    char clock[8];
    QT_to_CLK(rec[PGA_ST_QH], clock);
    std::memcpy(row.b, clock, 6);
    row.b[6] = '-';
    QT_to_CLK(rec[PGA_END_QH], clock);
    std::memcpy(row.b + 7, clock, 6);
    static const char kDays[] = "MTWRFSS";
    for (int d = 0; d < 7; ++d)
        if (rec[PGA_DAYS] & (1 << d)) row.b[14 + d] = kDays[d];
    row.side(kOr, r.or_spots, r.or_cost, r.or_grp, pga_cpp(r.or_cost, r.or_grp, r.or_spots == 1));
    if (r.approved) row.side(kApp, r.app_spots, r.app_cost, r.app_grp, pga_cpp(r.app_cost, r.app_grp, false));
    station->or_spots += r.or_spots;
    station->or_cost += r.or_cost;
    station->or_grp += r.or_grp;
    station->app_spots += r.app_spots;
    station->app_cost += r.app_cost;
    station->app_grp += r.app_grp;
    row.add();
}

// The station's totals: its true sums, the CPP their cost over their GRP.
void total_rows(const PgaSums& s) {
    Row().add();
    Row t;
    std::memcpy(t.b, "  Total:", 8);
    t.side(kOr, s.or_spots, s.or_cost, s.or_grp, pga_cpp(s.or_cost, s.or_grp, false));
    t.side(kApp, s.app_spots, s.app_cost, s.app_grp, pga_cpp(s.app_cost, s.app_grp, false));
    t.add();
    Row().add();
}

}  // namespace

void bld_lst() {
    char previous[5];
    std::memset(previous, ' ', 5);
    PgaSums sums;
    bool past_first = false;
    for (int32_t n = 1;; ++n) {
        uint8_t rec[PGA_RECLEN], del = 0;
        char station[5];
        const int rc = dbgetr(fp_pga, n, rec, &del);
        const bool end = rc == DBC_RANGE;
        if (rc != 0 && !end) {
            debuglog("bld_lst: error in getting a PGA record, _dbcerr =  ", _dbcerr);
            fatal(_dbcerr);
        }
        if (end) std::memset(station, ' ', 5);
        else std::memcpy(station, rec + PGA_STNCODE, 5);
        if (std::memcmp(station, previous, 5) != 0) {
            if (past_first) total_rows(sums);
            std::memcpy(previous, station, 5);
            sums = PgaSums{};
            if (end) return;
            set_rtn("stn_let 0.00");
            Row heading;
            call_let(station, heading.b + 3);   // the call letters at columns 4-8
            heading.add();
            past_first = true;
        }
        const PgaSums row = static_cast<size_t>(n) <= pga_sums.size() ? pga_sums[static_cast<size_t>(n - 1)] : PgaSums{};
        daypart_row(rec, row, &sums);
    }
}

namespace {

constexpr int kWidth = 80;
bool print_rows(LLSTHEAD* list) {
    const int per_page = report_page_lines();
    for (LLSTNODE* n = list->first; n != llst_end(list); n = n->next) {
        char line[kWidth + 3];
        std::memset(line, ' ', sizeof line);
        std::memcpy(line, llst_rec(n), PGA_ROW - 1);
        for (int i = 0; i < kWidth; ++i)
            if (static_cast<unsigned char>(line[i]) == kBar) line[i] = '|';
        line[kWidth] = '\r';
        line[kWidth + 1] = '\n';
        line[kWidth + 2] = '\0';
        if (rpt_lines >= per_page - 2) {
            char head[kWidth + 3];
            if (!prt_ffeed()) return false;
            ++rpt_page;
            if (ssum_hdg(head, kWidth + 2, 'p') != 0) return false;
        }
        if (!prt_text(line, &rpt_lines)) return false;
    }
    return prt_ffeed();
}

}  // namespace

int16_t prt_grp(LLSTHEAD* list) {
    set_rtn("prt_grp 0.00");
    if (!prt_open()) return 1;
    rpt_page = 1;
    rpt_lines = 0;
    char head[kWidth + 3];
    // a line that cannot be written ends the printout
    const bool ok = ssum_hdg(head, kWidth + 2, 'p') == 0 && print_rows(list);
    prt_close();
    if (!ok) prt_err();
    return 0;
}
