/*
 * Prints the spot overrides and the dayparts on the DOS printer device. Both entry points open the
 * printer, print a heading, walk a list row by row and leave through close_printer, whatever
 * failed before. A Page passes the line count from step to step, and page_end uses it to start a
 * new page with the heading repeated. The open handle is the shared prn_handle, where a negative
 * value means closed.
 */
#include "postbuy/yx03a/printouts.h"

#include <cstdio>
#include <cstring>

#include "common/ctl/ctlrec.h"
#include "common/lists/dates.h"
#include "common/screen/elog.h"
#include "common/screen/fileio.h"
#include "common/link/linkrec.h"
#include "platform/dos/dos.h"
#include "postbuy/shared/pbrec.h"
#include "postbuy/shared/pbstate.h"
#include "postbuy/shared/prnline.h"
#include "postbuy/yx03a/dayparts.h"
#include "postbuy/yx03a/overrides.h"
#include "postbuy/yx03a/pbmain.h"

namespace {

// Room for 80 characters, CR LF and the terminating null, which is what blank_line fills exactly.
constexpr int16_t WIDTH = 83;

// The printout's page: its line counter and the client.ctl settings.
struct Page {
    int16_t lines = 0;
    int16_t ffcode = 12;
    int16_t per_page = 66;
};

// A line buffer of blanks with the text formatted into its start.
struct Line {
    // The constructor leaves no terminating null, so code that fills b without set() must add one
    // before the line is printed.
    char b[WIDTH];
    Line() { std::memset(b, ' ', sizeof b); }
    template <typename... A>
    void set(const char* f, A... a) {
        // The arguments must not point into b, which is wiped before they are read. Text beyond 82
        // characters is cut off.
        std::memset(b, ' ', sizeof b);
        std::snprintf(b, sizeof b, f, a...);
    }
};

int16_t put(Page& p, Line& l) { return prn_line(l.b, &p.lines, WIDTH); }

int16_t blank_line(Page& p) {
    Line l;
    l.set("%80s\r\n", "");
    return put(p, l);
}

int16_t date_line(Page& p, const char* format) {
    // Both start as empty strings; a failed clock call is only logged and the line is printed all
    // the same.
    char date[9] = "", time[9] = "";
    int rc = GETDTIME(date, time);
    if (rc != 0) debuglog("date error = ", static_cast<int16_t>(rc));
    Line l;
    l.set(format, date, time);
    return put(p, l);
}

// Opens the printer and reads the page settings: 0, or PRT_OPEN / PRT_SETUP
// (the printer closed again).
int16_t open_printer(Page& p, const char* rtn) {
    set_rtn(rtn);
    int rc = osopen("prn", DOS_O_WRITE, &prn_handle);
    if (rc != 0) {
        debuglog("Problem opening printer rc = ", static_cast<int16_t>(rc));
        // Tells close_printer that there is nothing to close.
        prn_handle = -1;
        return PRT_OPEN;
    }
    rc = set_prn(&p.ffcode, &p.per_page);
    if (rc != 0) {
        debuglog("problem setting the printer rc = ", static_cast<int16_t>(rc));
        // The callers still go through close_printer after this, which closes the handle if it is
        // not negative.
        return PRT_SETUP;
    }
    // With zero or less, page_end would find the page full after each row and print a heading
    // every time.
    if (p.per_page <= 0) p.per_page = 66;   // a blank setting
    set_rtn(rtn);
    return 0;
}

// Closes the printer; a failed close gives its result when nothing failed before.
int16_t close_printer(int16_t result) {
    if (prn_handle < 0) return result;
    int rc = osclose(prn_handle);
    // Cleared even when the close fails, so that the handle is not closed a second time.
    prn_handle = -1;
    if (rc != 0) {
        debuglog("error closing printer ", static_cast<int16_t>(rc));
        if (result == 0) return static_cast<int16_t>(rc);
    }
    return result;
}

// After a body line: at the end of the page a form feed, a CR LF line and
// the heading again.
template <typename Heading>
int16_t page_end(Page& p, Heading heading) {
    // With 66 lines per page this acts once the count reaches 66. The count is not reset here; it
    // is handed to prn_ff by address.
    if (p.lines < p.per_page) return 0;
    if (prn_ff(static_cast<uint8_t>(p.ffcode), &p.lines) != 0) return PRT_FF;
    if (prn_text("\r\n", &p.lines) != 0) return PRT_WRITE;
    return heading() != 0 ? PRT_WRITE : 0;
}

int16_t schedule_line(Page& p) {
    Line l;
    l.set("\r\n\r\nSchedule in use: %-8s\r\n", schname);
    return put(p, l);
}

// ---- the spot override printout ----

int16_t ov_heading(Page& p, int16_t shown, const char codes[3][7]) {
    if (blank_line(p) || date_line(p, "Date: %8s              SPOT OVERRIDE PRINTOUT                    %8s\r\n") ||
        blank_line(p))
        return 1;
    Line l;
    for (int k = 0; k < shown; k++) {
        // Each code is centred in an 11-column slot, the first at column 33. A five-character code
        // gets (11 - 5) / 2 - 1 = 2, so it starts at column 35. An all-blank code copies nothing.
        char* slot = l.b + 33 + 11 * k;
        size_t n = std::strlen(codes[k]);
        while (n > 0 && codes[k][n - 1] == ' ') n--;
        int at = (11 - static_cast<int>(n)) / 2 - 1;
        std::memcpy(slot + (at < 0 ? 0 : at), codes[k], n);
    }
    // The buffer was filled by hand and needs its end marked. There is no CR LF because the next
    // line begins with one.
    l.b[33 + 11 * shown] = '\0';
    if (put(p, l)) return 1;
    l.set("\r\n%4s       %4s      %4s     ", "Stn", "Date", "Time");
    // strcat does not check the size: 32 characters plus 16 for each demographic make 80 with
    // three, and a fourth would overrun the buffer.
    for (int k = 0; k < shown; k++) std::strcat(l.b, mktimp ? "Rtg  (000) D    " : "Rtg  (000) S    ");
    if (put(p, l)) return 1;
    return blank_line(p);
}

int16_t ov_body(Page& p, LLSTHEAD* rows, int16_t shown, const char codes[3][7]) {
    auto heading = [&] { return ov_heading(p, shown, codes); };
    if (LLSTTOP(rows) != 0) {
        debuglog("ov_prn llsttop error ", 3);
        return PRT_REWIND;
    }
    for (LLSTNODE* n = rows->first; n != llst_end(rows); n = n->next) {
        const char* row = static_cast<const char*>(llst_rec(n));
        Line l;
        l.set("\r\n%6s   %8s   %6s    ", row + OV_CALLS, row + OV_DATE, row + OV_TIME);
        // The rating and projection pairs lie 11 bytes apart in the row. They are printed with %s,
        // so each field must end in a null. The widths match the heading's: 32 characters, then 16
        // for each pair.
        for (int k = 0; k < shown; k++) {
            char pair[24];
            std::snprintf(pair, sizeof pair, "%4s  %5s     ", row + OV_RTG + 11 * k, row + OV_PROJ + 11 * k);
            std::strcat(l.b, pair);
        }
        if (put(p, l)) {
            debuglog("wrt error ", 5);
            return PRT_WRITE;
        }
        // Runs after the last row too, so the schedule line may follow a fresh heading.
        if (int16_t rc = page_end(p, heading)) return rc;
    }
    return schedule_line(p) ? PRT_WRITE : 0;
}

// ---- the daypart printout ----

int16_t dp_heading(Page& p) {
    if (blank_line(p) || date_line(p, "Date: %8s                 DAYPART PRINTOUT                       %8s\r\n") ||
        blank_line(p))
        return 1;
    Line l;
    l.set(" %5s   %3s   %4s   %4s   %8s", "Start", "End", "Days", "Code", "Stations");
    if (put(p, l)) return 1;
    return blank_line(p);
}

// One station of an S list as printed: the plus mark right after the call letters.
void station_text(const char* six, char out[7]) {
    std::memcpy(out, six, 6);
    out[6] = '\0';
    // Without a plus in the sixth place the six characters stay as they are.
    if (six[5] != '+') return;
    int end = 5;
    while (end > 0 && out[end - 1] == ' ') end--;
    // Blank first, then the plus: "ABCD +" becomes "ABCD+ ", but in "ABCDE+" both writes hit the
    // same place, and the other order would lose the mark.
    out[5] = ' ';
    out[end] = '+';
}

int16_t dp_body(Page& p) {
    auto heading = [&] { return dp_heading(p); };
    // A nonzero result is accepted for an empty list, which then prints as a heading and the
    // schedule line.
    if (LLSTTOP(dpthead) != 0 && dpthead->count != 0) {
        debuglog("dp_prn llsttop error ", 3);
        return PRT_REWIND;
    }
    for (LLSTNODE* n = dpthead->first; n != llst_end(dpthead); n = n->next) {
        pbrecf f;
        const char* s = "";
        // A node that dpt_node does not accept is passed over without ending the printout.
        if (!dpt_node(n, &f, &s)) continue;
        char days[8] = "       ";
        // Bit 0 is Monday and bit 6 Sunday; a day not set keeps its blank. Bits 0 to 4 give "MTWRF
        // ".
        for (int d = 0; d < 7; d++)
            if (f.days & (1 << d)) days[d] = "MTWRFSS"[d];
        Line l;
        // The precisions limit how much of each field is read, so a field may lack a terminating
        // null.
        l.set("\r\n %.2s:%.3s-%.2s:%.3s %s %.3s ", f.sthour, f.stmin, f.endhour, f.endmin, days, f.dptcode);
        // The stations stand end to end, STATLEN bytes each, without separators. An empty list
        // gives 0 and the daypart prints alone.
        size_t count = std::strlen(s) / STATLEN;
        for (size_t i = 0; i < count; i++) {
            // Seven stations fit on a line: 2 + 27 + 7 * 7 = 78 characters. Ten stations print as
            // seven and three, while exactly seven leave no empty line behind.
            if (i > 0 && i % 7 == 0) {
                if (put(p, l)) return PRT_WRITE;
                if (int16_t rc = page_end(p, heading)) return rc;
                // The 27 blanks equal the width of the times, days and code, so further stations
                // line up under the first.
                l.set("\r\n%27s", "");
            }
            char st[7];
            station_text(s + i * STATLEN, st);
            size_t at = std::strlen(l.b);
            std::snprintf(l.b + at, sizeof l.b - at, " %s", st);
        }
        if (put(p, l)) {
            debuglog("wrt error ", 5);
            return PRT_WRITE;
        }
        if (int16_t rc = page_end(p, heading)) return rc;
    }
    if (schedule_line(p)) return PRT_WRITE;
    // Ejects the last page. This printout sends its form feed at the end, whereas ov_prn sends one
    // before its first heading.
    return prn_ff(static_cast<uint8_t>(p.ffcode), &p.lines) ? PRT_FF : 0;
}

}  // namespace

int16_t ov_prn(LLSTHEAD* rows, int16_t shown, const char codes[3][7]) {
    Page p;
    // Each later step runs only while rc is 0, so the first failure is the one returned.
    int16_t rc = open_printer(p, "ov_prn 0.01");
    if (rc == 0 && prn_ff(static_cast<uint8_t>(p.ffcode), &p.lines) != 0) rc = PRT_FF;
    if (rc == 0 && ov_heading(p, shown, codes) != 0) {
        debuglog("hdr error ", 5);
        rc = PRT_WRITE;
    }
    if (rc == 0) rc = ov_body(p, rows, shown, codes);
    return close_printer(rc);
}

int16_t dp_prn() {
    Page p;
    int16_t rc = open_printer(p, "dp_prn 1.00");
    if (rc == 0 && dp_heading(p) != 0) {
        debuglog("hdr error ", 5);
        rc = PRT_WRITE;
    }
    if (rc == 0) rc = dp_body(p);
    return close_printer(rc);
}
