// Printing one built report of the current demographic: the printer's
// readiness, the pages with their tops and headings, the closing ruler and
// the footer.
#include <cstdio>
#include <cstring>
#include <string>

#include "common/ctl/ctlrec.h"
#include "common/screen/elog.h"
#include "common/screen/fileio.h"
#include "common/screen/keys.h"
#include "common/forms/menu.h"
#include "common/screen/msgline.h"
#include "common/ctl/printer.h"
#include "common/screen/qel.h"
#include "platform/bios/bios.h"
#include "platform/dos/dos.h"
#include "postbuy/yx03c/rpt.h"

// Prints one report's temporary row file to prnfh for the demographic in demopos. prntrpt waits
// for a ready printer, copies the rows one by one, starts pages with a top and heading where
// needed, and closes with a ruler and footer if the page has room. Line count, page number, last
// demographic and finished standard reports are kept between calls, so one report can continue
// where another stopped. linecnt starts equal to lpp, which makes the very first page count as
// full.
int16_t lpp = 63, linecnt = 63, pageno = 1, ffchar = 12;
int16_t lastdemo = 0, stdprinted = 0;
int16_t firstrpt = 1;

namespace {

constexpr const char* PRN_NOT_READY = "Please check printer.  Press any key to continue.";

// The message, a key; false when the key was Esc (the print is left).
bool printer_wait() {
    wr25('r', PRN_NOT_READY);
    qel("T200,2;");
    int k = rdcon();
    wr25(' ', " ");
    if (k != KEY_ESC) return true;
    lastkey = KEY_ESC;
    return false;
}

void heading(int16_t idx, int16_t contd) {
    if (idx == RPT_SPOT) {
        spothead(prnfh, contd);
    } else if (idx == RPT_BRAND) {
        brndhead(prnfh, contd);
    } else {
        stdhead(prnfh);
        rptlabel(idx, prnfh, &contd);
    }
}

void top_of_page(int16_t idx, bool first_time) {
    if (idx == RPT_BRAND) {
        if (first_time) {
            // br1top.tmp gets a page of its own: the caller has already broken the page, and this
            // second break moves brtop.tmp to the next one.
            wrtop(prnfh, "br1top.tmp", 1);
            pagebreak();
        }
        wrtop(prnfh, "brtop.tmp", 1);
    } else {
        wrtop(prnfh, "top.tmp", 1);
    }
}

// The last non-blank demographic position.
int16_t last_position() {
    // Six blanks mark an unused position: with 1 and 3 filled and 2 blank the result is 3, and
    // with none filled it is 1.
    int16_t last = 1;
    for (int16_t p = 1; p <= 3; ++p)
        if (std::strspn(top.demo[p - 1], " ") != 6) last = p;
    return last;
}

}  // namespace

int16_t getprst(const char* name, int16_t* status) {
    int port = prn_port(name);
    if (port < 0) return 1;
    *status = bios_printer_status(port);
    return 0;
}

void pagebreak() {
    uint8_t ff = static_cast<uint8_t>(ffchar);
    if (!prnfail && oswrite(prnfh, &ff, 1) != 0) prnfail = 1;
    // A page number of any length keeps the line at 133 columns.
    char num[8];
    std::snprintf(num, sizeof num, "%d", pageno);
    // Page 7 is padded to three columns and page 1000 takes four, so "Page " is right-aligned in
    // 130 or 129 columns.
    int w = std::strlen(num) > 3 ? static_cast<int>(std::strlen(num)) : 3;
    line_fmt("%*.5s%-*s\r\n", LINE_COLS - w, "Page ", w, num);
    wrtdev(prnfh);
    linecnt = 2;
    ++pageno;
}

int16_t prntrpt() {
    set_rtn("prntrpt 0.08");
    const int16_t idx = curidx;
    // Counts the standard reports picked, so the footer can wait for the last one: 4 picked with
    // both spot and brand among them gives 2.
    int16_t nstd = npicked;
    if (rptflags[RPT_SPOT]) --nstd;
    if (rptflags[RPT_BRAND]) --nstd;

    for (;;) {
        wr25(' ', " ");
        int16_t status = 0;
        int16_t rc = getprst("prn", &status);
        if (rc != 0) log_fatal("invalid printer name specified rc = ", rc);
        if (status == 0x10 || status == 0x90) break;
        if (!printer_wait()) return 1;
    }
    prnfail = 0;
    prn_handle = prnfh;
    int16_t lines = 0;
    set_prn(&ffchar, &lines);

    if (idx < 0 || idx >= NRPT) log_fatal("Fell through switch in prntrpt case = ", 1);
    char name[16];
    tmpname(idx, demopos, name);
    int16_t in = open_reg(name, DOS_O_READ, 1, "Problem openning temporary file ");

    // With linecnt 59 of 63 only 4 lines are left and the page is taken as full; 5 left still
    // counts as room.
    if (firstrpt && lpp - linecnt < 5) linecnt = lpp;
    if (demopos != lastdemo) stdprinted = 0;
    // Later demographics of a market summary picked alone carry on under the heading already
    // printed, with no new page unless this one is full.
    const bool mkt_alone = idx == RPT_MKT && npicked == 1 && demopos > 1;
    bool first = true;
    static bool brand_top_done = false;
    while (next_record(in)) {
        char rec[LINE_REC + 64];
        // pagebreak and the abort text are formatted into the same line buffer, so the row is kept
        // here and put back before it is written.
        std::strcpy(rec, linebuf);
        bool full = linecnt >= lpp;
        if (keyhit() == 0) {
            if (idx == RPT_SPOT) line_fmt("%15s%-118s\r\n", "", "   Report was aborted");
            else line_fmt("%-133s\r\n", "   Report was aborted");
            wrtdev(prnfh);
            ++linecnt;
            cl_file(in, FK_PLAIN, 0);
            return 1;
        }
        if (full || (first && !mkt_alone)) {
            pagebreak();
            top_of_page(idx, !brand_top_done);
            if (idx == RPT_BRAND) brand_top_done = true;
            heading(idx, first ? 0 : 1);
        }
        std::strcpy(linebuf, rec);
        wrtdev(prnfh);
        ++linecnt;
        first = false;
        if (prnfail) break;
    }
    if (first && !mkt_alone) {
        // a report without rows: its top and heading
        pagebreak();
        top_of_page(idx, !brand_top_done);
        if (idx == RPT_BRAND) brand_top_done = true;
        heading(idx, 0);
    }
    firstrpt = 0;
    lastdemo = demopos;

    // the market summary alone: its rows of every demographic under one heading
    const bool more_rows = idx == RPT_MKT && npicked == 1 && demopos < last_position();
    if (!prnfail && linecnt < lpp && !more_rows) {
        if (idx == RPT_SPOT) {
            spotbot(prnfh);
            linecnt = static_cast<int16_t>(linecnt + 4);
        } else {
            if (idx == RPT_BRAND) brndruler(prnfh);
            else stdruler(prnfh);
            ++linecnt;
            // The brand report takes its footer without being counted; a standard report adds one
            // and gets the footer once the count reaches nstd.
            if (idx == RPT_BRAND || ++stdprinted >= nstd) {
                stdbot(prnfh);
                linecnt = static_cast<int16_t>(linecnt + 2);
            }
        }
    }
    cl_file(in, FK_PLAIN, 0);
    if (prnfail) {
        msg25(PRN_NOT_READY);
        return 1;
    }
    return 0;
}
