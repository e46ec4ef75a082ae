// The rows of the GRP analysis list and its printout.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/lists/dates.h"
#include "common/screen/elog.h"
#include "invoice/shared/invlist.h"
#include "invoice/shared/report.h"
#include "invoice/shared/spotprint.h"
#include "invoice/yx03j/pga.h"
#include "postbuy/shared/pbfields.h"

// Turns the work file into the display rows of pga_ll and prints those rows. bld_lst() reads the
// records by number and, at each change of station, closes the old one with total_rows() and
// starts the next with a heading; daypart_row() formats a record and adds it to the running Sums.
// prt_grp() later prints the finished list through print_rows(), so paper and screen show the same
// rows.
LLSTHEAD* pga_ll = nullptr;

namespace {

constexpr unsigned char kBar = 0xB3;

struct Sums {
    int or_spots = 0, or_grp = 0, app_spots = 0, app_grp = 0;
    long or_cost = 0, app_cost = 0;
    double or_cpp = 0, app_cpp = 0;
};

// One list line, blank except for the bar between the ordered and approved halves at column 50 and
// the NUL at the end. Fields are copied in without their own NUL, so the line stays one string.
struct Row {
    char b[PGA_ROW];
    Row() {
        std::memset(b, ' ', sizeof b);
        b[50] = static_cast<char>(kBar);
        b[PGA_ROW - 1] = '\0';
    }
    void num(int col, int width, long v) {
        char t[24];
        std::snprintf(t, sizeof t, "%*ld", width, v);
        std::memcpy(b + col, t, static_cast<size_t>(width));
    }
    void cpp(int col, double v) {
        char t[24];
        std::snprintf(t, sizeof t, "%8.2f", v);
        std::memcpy(b + col, t, 8);
    }
    void add() {
        const int rc = LLSTADD(pga_ll, b);
        if (rc != 0) log_fatal("bld_lst: llstadd returned an error. , rc =  ", rc);
    }
};

// The fields in the record have no NUL, so the digits are copied out first; `n` must stay below
// 16.
long text_num(const uint8_t* p, size_t n) {
    char t[16];
    std::memcpy(t, p, n);
    t[n] = '\0';
    return std::atol(t);
}

int count_of(uint8_t b) { return b == ' ' ? 0 : b; }

void daypart_row(const uint8_t* rec, Sums* s) {
    Row r;
    char clock[8];
    QT_to_CLK(rec[PGA_ST_QH], clock);
    std::memcpy(r.b, clock, 6);
    r.b[6] = '-';
    QT_to_CLK(rec[PGA_END_QH], clock);
    std::memcpy(r.b + 7, clock, 6);
    static const char kDays[] = "MTWRFSS";
    // Bit 0 is Monday and bit 6 Sunday, each with a fixed column: 31 prints MTWRF, and 96 prints
    // SS in the last two columns.
    for (int d = 0; d < 7; ++d)
        if (rec[PGA_DAYS] & (1 << d)) r.b[14 + d] = kDays[d];
    r.num(22, 3, rec[PGA_OR_SPOTS]);
    std::memcpy(r.b + 27, rec + PGA_OR_COST, 6);
    r.num(35, 4, rec[PGA_OR_GRP]);
    std::memcpy(r.b + 41, rec + PGA_OR_CPP, 8);
    // A blank byte means no approved spot yet, and the column is left empty instead of showing the
    // blank's code, 32.
    if (rec[PGA_APP_SPOTS] != ' ') r.num(52, 3, rec[PGA_APP_SPOTS]);
    std::memcpy(r.b + 57, rec + PGA_APP_COST, 6);
    if (rec[PGA_APP_GRP] != ' ') r.num(64, 4, rec[PGA_APP_GRP]);
    std::memcpy(r.b + 70, rec + PGA_APP_CPP, 8);
    // Spot and GRP totals are kept to one byte, like the counts in the records: 200 and 100 add up
    // to 44.
    s->or_spots = (s->or_spots + rec[PGA_OR_SPOTS]) & 0xFF;
    s->or_cost += text_num(rec + PGA_OR_COST, 6);
    s->or_grp = (s->or_grp + rec[PGA_OR_GRP]) & 0xFF;
    s->or_cpp += std::atof(std::string(reinterpret_cast<const char*>(rec) + PGA_OR_CPP, 8).c_str());
    s->app_spots = (s->app_spots + count_of(rec[PGA_APP_SPOTS])) & 0xFF;
    s->app_cost += text_num(rec + PGA_APP_COST, 6);
    s->app_grp = (s->app_grp + count_of(rec[PGA_APP_GRP])) & 0xFF;
    s->app_cpp += std::atof(std::string(reinterpret_cast<const char*>(rec) + PGA_APP_CPP, 8).c_str());
    r.add();
}

void total_rows(const Sums& s) {
    // An empty Row still carries the bar, so the dividing line runs on through the spacing above
    // and below the totals.
    Row().add();
    Row t;
    std::memcpy(t.b, "  Total:", 8);
    t.num(22, 3, s.or_spots);
    t.num(27, 6, s.or_cost);
    t.num(35, 4, s.or_grp);
    t.cpp(41, s.or_cpp);
    t.num(52, 3, s.app_spots);
    t.num(57, 6, s.app_cost);
    t.num(64, 4, s.app_grp);
    t.cpp(70, s.app_cpp);
    t.add();
    Row().add();
}

}  // namespace

void bld_lst() {
    char previous[5];
    std::memset(previous, ' ', 5);
    Sums sums;
    bool past_first = false;
    // Reads in record order, the order in which add_spot() appended, not by the index. A heading
    // and a total therefore belong to each unbroken run of records of one station.
    for (int32_t n = 1;; ++n) {
        uint8_t rec[PGA_RECLEN], del = 0;
        char station[5];
        const int rc = dbgetr(fp_pga, n, rec, &del);
        const bool end = rc == DBC_RANGE;
        if (rc != 0 && !end) {
            debuglog("bld_lst: error in getting a PGA record, _dbcerr =  ", _dbcerr);
            fatal(_dbcerr);
        }
        // Past the last record a blank station stands in; it differs from the last real one, so
        // that station's totals are still written before the return.
        if (end) std::memset(station, ' ', 5);
        else std::memcpy(station, rec + PGA_STNCODE, 5);
        if (std::memcmp(station, previous, 5) != 0) {
            // The first station also differs from the blank start value, but there is nothing to
            // total yet.
            if (past_first) total_rows(sums);
            std::memcpy(previous, station, 5);
            sums = Sums{};
            if (end) return;
            set_rtn("stn_let 0.00");
            Row heading;
            call_let(station, heading.b + 3);   // the call letters at columns 4-8
            heading.add();
            past_first = true;
        }
        daypart_row(rec, &sums);
    }
}

namespace {

constexpr int kWidth = 80;
bool print_rows(LLSTHEAD* list) {
    const int per_page = report_page_lines();
    for (LLSTNODE* n = list->first; n != llst_end(list); n = n->next) {
        char line[kWidth + 3];
        std::memset(line, ' ', sizeof line);
        // Copies the 78 characters without the NUL; the rest of the 80 columns stays blank.
        std::memcpy(line, llst_rec(n), PGA_ROW - 1);
        for (int i = 0; i < kWidth; ++i)
            if (static_cast<unsigned char>(line[i]) == kBar) line[i] = '|';
        line[kWidth] = '\r';
        line[kWidth + 1] = '\n';
        line[kWidth + 2] = '\0';
        // Breaks the page two lines early: with 60 lines to a page, a new one starts once
        // rpt_lines reaches 58.
        if (rpt_lines >= per_page - 2) {
            char head[kWidth + 3];
            if (!prt_ffeed()) return false;
            ++rpt_page;
            if (ssum_hdg(head, kWidth + 2, 'p') != 0) return false;
        }
        if (!prt_text(line, &rpt_lines)) return false;
    }
    // The last page needs its own form feed, since the loop feeds only before a further line.
    return prt_ffeed();
}

}  // namespace

int16_t prt_grp(LLSTHEAD* list) {
    set_rtn("prt_grp 0.00");
    // Only a failed open returns 1, which makes popup() show its message. A failure while printing
    // is reported by prt_err() and still returns 0.
    if (!prt_open()) return 1;
    // PRINT can be chosen again from the pop-up, so page and line counts start over each time.
    rpt_page = 1;
    rpt_lines = 0;
    char head[kWidth + 3];
    // a line that cannot be written ends the printout
    const bool ok = ssum_hdg(head, kWidth + 2, 'p') == 0 && print_rows(list);
    prt_close();
    if (!ok) prt_err();
    return 0;
}
