/*
 * Prints spot lines on the DOS printer as pages of fixed columns. spotprn opens "prn", gets the
 * form feed code and page length from set_prn, then runs heading, body and the closing line, each
 * only while the result is still 0. One line count is passed through the print calls, and body
 * starts a new page by it. prn_handle holds the open printer meanwhile and goes back to -1 at the
 * end, also when a step failed.
 */
#include "postbuy/yx03a/spotprn.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "common/ctl/ctlrec.h"
#include "common/lists/dates.h"
#include "common/screen/elog.h"
#include "common/screen/fileio.h"
#include "common/link/linkrec.h"
#include "platform/dos/dos.h"
#include "postbuy/shared/prnline.h"
#include "postbuy/yx03a/spotfile.h"
#include "postbuy/yx03a/spotline.h"

namespace {

constexpr int HEAD_LEN = 104;   // CR, LF, 101 positions, NUL
constexpr int BODY_LEN = 102;   // CR, LF, 99 positions, NUL

// A print line: blanks with CR and LF in front and the NUL at size - 1. Texts are laid over the
// blanks, so a short one is padded by what is already there. put does not check the position: a
// text must end before the NUL.
struct Line {
    char b[HEAD_LEN];
    int len;
    explicit Line(int size) : len(size) {
        std::memset(b, ' ', sizeof b);
        b[0] = '\r';
        b[1] = '\n';
        b[size - 1] = '\0';
    }
    // The text at a position, without its NUL; `width` pads or cuts it.
    void put(int at, const char* text, int width = -1) {
        int n = static_cast<int>(std::strlen(text));
        if (width >= 0 && n > width) n = width;
        std::memcpy(b + at, text, static_cast<size_t>(n));
    }
};

// Prints eight lines, four of them blank, which count towards the page. A clock failure gives 5,
// the same as a failed write.
int16_t heading(int16_t* count) {
    char date[9], time[9];
    int rc = GETDTIME(date, time);
    if (rc != 0) {
        debuglog("date error = ", static_cast<int16_t>(rc));
        return 5;
    }
    Line blank(HEAD_LEN), when(HEAD_LEN), stn(HEAD_LEN), dates(HEAD_LEN), titles(HEAD_LEN);
    when.put(2, "Date: ");
    when.put(8, date);
    when.put(38, "S P O T   P R I N T O U T");
    when.put(83, "Time: ");
    when.put(89, time);
    stn.put(5, "STATION:      ");
    stn.put(19, hdr_station);
    stn.put(80, " INVOICE: ");
    stn.put(90, hdr_invoice);
    dates.put(5, "INVOICE DATE: ");
    dates.put(19, hdr_date1, 8);
    dates.put(27, " - ");
    dates.put(30, hdr_date2, 8);
    dates.put(80, "CONTRACT: ");
    dates.put(90, hdr_contract);
    const struct { int at; const char* t; } cols[] = {
        {11, "MM/DD/YY"}, {24, "DAY"}, {33, "TIME"}, {44, "COST"}, {54, "DUR"},
        {64, "FILM"},     {76, "DP"},  {83, "OV"},   {90, "ADJ"},
    };
    for (const auto& c : cols) titles.put(c.at, c.t);
    for (const Line* l : {&blank, &when, &blank, &stn, &dates, &blank, &titles, &blank})
        if (prn_text(l->b, count) != 0) return 5;
    return 0;
}

int16_t body(LLSTHEAD* lines, int16_t* count, int16_t ffcode, int16_t per_page) {
    // A failed LLSTTOP matters only when the list has lines; with an empty list the heading and
    // the closing line are printed alone.
    if (LLSTTOP(lines) != LLST_OK && lines->count != 0) {
        debuglog("spotprn llsttop error ", 3);
        return 3;
    }
    for (LLSTNODE* n = lines->first; n != llst_end(lines); n = n->next) {
        SpotLine s;
        line_get(static_cast<const uint8_t*>(llst_rec(n)), &s);
        Line l(BODY_LEN);
        l.put(11, s.date, 8);
        l.put(24, s.day, 3);
        l.put(32, s.time, 6);
        l.put(43, s.cost, 6);
        l.put(54, s.dur, 3);
        l.put(62, s.film, 8);
        l.put(75, s.dp, 3);
        l.put(83, s.ov[0] != '\0' ? s.ov : " ", 1);
        l.put(89, s.adj, 3);
        if (prn_text(l.b, count) != 0) return 5;
        // Checked after the line is printed, so a last line that fills the page still brings a new
        // heading with no spots under it. The CR LF after the form feed counts too: at 10 lines a
        // page the first page holds 8 + 2 spots, a later one 1 + 8 + 1.
        if (*count >= per_page) {
            if (prn_ff(static_cast<uint8_t>(ffcode), count) != 0) return 6;
            if (prn_text("\r\n", count) != 0) return 5;
            int16_t rc = heading(count);
            if (rc != 0) return rc;
        }
    }
    return 0;
}

}  // namespace

int16_t spotprn(LLSTHEAD* lines) {
    set_rtn("spotprn 2.01");
    int16_t count = 0;
    int rc = osopen("prn", DOS_O_WRITE, &prn_handle);
    if (rc != 0) {
        debuglog("Problem opening printer rc = ", static_cast<int16_t>(rc));
        prn_handle = -1;
        return 1;
    }
    int16_t result = 0, ffcode = 12, per_page = 66;
    rc = set_prn(&ffcode, &per_page);
    set_rtn("spotprn 2.01");
    if (rc != 0) {
        debuglog("problem setting the printer rc = ", static_cast<int16_t>(rc));
        result = 2;
    }
    // With a length of 0 or less, body would break the page after every spot.
    if (per_page <= 0) per_page = 66;
    if (result == 0) result = heading(&count);
    if (result == 0) result = body(lines, &count, ffcode, per_page);
    if (result == 0) {
        char tail[48];
        std::snprintf(tail, sizeof tail, "\r\n\r\nSchedule in use: %-8s\r\n", schname);
        if (prn_text(tail, &count) != 0) result = 5;
        else if (prn_ff(static_cast<uint8_t>(ffcode), &count) != 0) result = 6;
    }
    // Reached after a failed step as well, so an opened printer is closed in either case. A close
    // error is returned only when nothing failed before it.
    rc = osclose(prn_handle);
    prn_handle = -1;
    if (rc != 0) {
        debuglog("error closing printer ", static_cast<int16_t>(rc));
        if (result == 0) result = static_cast<int16_t>(rc);
    }
    return result;
}
