/*
 * Prints the invoice printouts line by line on the printer handle and lays out their page heads. A
 * line is composed in a PrtLine, goes out through write_bytes and raises prt_lines, which
 * spot_page_break holds against the page length to decide on a form feed and a new head. The first
 * failed write is remembered: later writes are refused, callers get false, and prt_err tells the
 * user. prt_open has to come first, since it clears that failure and sets prn_handle.
 */
#include "invoice/shared/spotprint.h"

#include <cstdio>
#include <cstring>

#include "common/ctl/ctlrec.h"
#include "common/screen/elog.h"
#include "common/screen/fileio.h"
#include "common/screen/keys.h"
#include "common/screen/msgline.h"
#include "common/ctl/printer.h"
#include "invoice/shared/mail.h"
#include "invoice/shared/report.h"
#include "platform/dos/dos.h"

int prt_lines = 0;
int prt_page = 1;
char inv_num[10] = "";
char contract[10] = "";

namespace {

int failure = 0;      // the DOS error of a failed write, 0 when none

bool write_bytes(const std::string& s) {
    if (failure) return false;
    const int rc = oswrite(prn_handle, s.data(), static_cast<uint16_t>(s.size()));
    // A positive result is kept as the DOS error; a negative one becomes DOS_EWRFAULT, which
    // prt_err reports as a printer turned off.
    if (rc != 0) {
        failure = rc > 0 ? rc : DOS_EWRFAULT;
        return false;
    }
    return true;
}

// The bar at column 70 lines up with the one spot_hdg prints on the line below.
bool col_hdg(char type) {
    PrtLine l;
    const struct { int col; const char* t; } cols[] = {{8, "Week"}, {19, "Days"}, {29, "Daypart"}, {45, "Dur"},
                                                       {51, "Cost"}, {60, "Film #"}, {70, "|"}, {73, "Date"},
                                                       {84, "Day"}, {90, "Time"}, {99, "Dur"}, {105, "Cost"},
                                                       {114, "Film #"}};
    for (const auto& c : cols) l.put(c.col, c.t);
    if (type == 'u') l.put(124, "App");
    return prt_line(l);
}

}  // namespace

void PrtLine::put(int col, const std::string& t) {
    const int w = static_cast<int>(b.size());
    // Column 1 is b[0], so col must be at least 1. Text at column 78 of an 80-column line keeps
    // its first three characters.
    for (size_t i = 0; i < t.size() && col - 1 + static_cast<int>(i) < w; ++i) b[col - 1 + i] = t[i];
}

// Stops at a NUL or after n characters, so the mail block's fixed-size fields need no terminator.
void PrtLine::put(int col, const char* t, size_t n) { put(col, std::string(t, strnlen(t, n))); }

bool prt_open() {
    failure = 0;
    if (prnstat("prn") != 0) return false;
    if (osopen("prn", DOS_O_WRITE, &prn_handle) == 0) return true;
    prn_handle = -1;
    return false;
}

// The handle is -1 when nothing is open, so this may follow a failed prt_open or be called twice.
void prt_close() {
    if (prn_handle >= 0) osclose(prn_handle);
    prn_handle = -1;
}

// Waits for a key after the message and leaves the failure set, so a second call reports it again.
int prt_err() {
    if (failure == 0) return 0;
    const char* what = failure == DOS_ENOTREADY ? "Printer select button is off"
                       : failure == DOS_EPAPER  ? "Printer is out of paper"
                       : failure == DOS_EWRFAULT ? "Printer is turned off"
                                                 : "Unknown Printer failure";
    wr25('r', (std::string(what) + " - Processing Aborted.").c_str());
    rdcon();
    wr25(' ', " ");
    return 1;
}

bool prt_line(const PrtLine& l) {
    if (!write_bytes(l.b + "\r\n")) return false;
    ++prt_lines;
    return true;
}

// Leaves prt_lines alone, so these lines do not bring spot_page_break nearer to a new page.
bool prt_text(const char* text, int16_t* count) {
    if (!write_bytes(text)) return false;
    ++*count;
    return true;
}

bool prt_ffeed() {
    // Both bytes are sent, low byte first: 0x000C goes out as 0x0C, 0x00. The explicit length
    // keeps a zero byte that a C string would lose.
    std::string ff(2, '\0');
    ff[0] = static_cast<char>(mail.ffeed & 0xFF);
    ff[1] = static_cast<char>((mail.ffeed >> 8) & 0xFF);
    return write_bytes(ff);
}

bool spot_hdg(char type) {
    set_rtn("spot_hdg 0.00");
    // Reset before the head, so the head's own lines count towards the page: 12 for the totals, 15
    // for the spots.
    prt_lines = 0;
    const bool totals = type == 'i';
    const int L = totals ? 9 : 20, R = totals ? 49 : 87, W = totals ? 80 : 133;
    const char* title = totals ? "INVOICE TOTALS" : type == 'm' ? "MATCHED SPOTS" : "UNMATCHED SPOTS";
    bool ok = prt_line(PrtLine(W));
    PrtLine t(W);
    // Centres the title: 13 characters on 133 columns start at column (133 - 13) / 2 = 60.
    t.put((W - static_cast<int>(std::strlen(title))) / 2, title);
    if (!totals && prt_page > 1) {
        t.put(W - 10, "Page");
        char n[8];
        std::snprintf(n, sizeof n, "%3d", prt_page);
        t.put(W - 5, n);
    }
    ok = ok && prt_line(t) && prt_line(PrtLine(W)) && prt_line(PrtLine(W));
    PrtLine a(W), c(W), b(W), m(W);
    a.put(L, "Agency:");
    a.put(L + 8, mail.agency, 25);
    a.put(R + 3, "Station:");
    a.put(R + 12, mail.stncode, 5);
    c.put(L, "Client:");
    c.put(L + 8, mail.client, 25);
    c.put(R, "Flt. Dates:");
    c.put(R + 12, mail.fltdates, 19);
    b.put(L + 1, "Brand:");
    b.put(L + 8, mail.brand, 25);
    b.put(R + 1, "Invoice #:");
    b.put(R + 12, inv_num, 9);
    m.put(L, "Market:");
    m.put(L + 8, mail.mktname, 26);
    m.put(R, "Contract #:");
    m.put(R + 12, contract, 9);
    ok = ok && prt_line(a) && prt_line(c) && prt_line(b) && prt_line(m) && prt_line(PrtLine(W)) &&
         prt_line(PrtLine(W));
    PrtLine s(W);
    if (totals) {
        s.put(40, "NUMBER");
        s.put(60, "DOLLARS");
        return ok && prt_line(s) && prt_line(PrtLine(W));
    }
    s.put(L + 8, type == 'm' ? "ORDERED SPOTS" : "SPOTS NOT AIRED");
    s.put(R, type == 'm' ? "INVOICED SPOTS" : "UNORDERED SPOTS");
    PrtLine bar(W);
    bar.put(70, "|");
    return ok && prt_line(s) && prt_line(PrtLine(W)) && prt_line(PrtLine(W)) && col_hdg(type) && prt_line(bar);
}

bool spot_page_break(char type) {
    // With 66 lines a page the break comes once 64 are printed, which leaves 49 below a spots head
    // of 15.
    if (prt_lines < report_page_lines() - 2) return true;
    // Raised before spot_hdg, which prints it in the new head.
    ++prt_page;
    return prt_ffeed() && spot_hdg(type);
}
