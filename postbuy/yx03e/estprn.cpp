/*
 * Prints the grid rows on the DOS device "prn", with a heading on each page and the schedule name
 * after the last row. estprn opens the device, lets set_prn change the form feed code and page
 * length, then sends the lines through prn_text, which shares one count with prn_ff. The first
 * step that fails sets result, and the printing steps after it are skipped. An open handle is
 * closed on the way out whatever the result.
 */
#include "postbuy/yx03e/estprn.h"

#include <cstdio>

#include "common/ctl/ctlrec.h"
#include "common/lists/dates.h"
#include "common/screen/elog.h"
#include "common/screen/fileio.h"
#include "common/link/linkrec.h"
#include "platform/dos/dos.h"
#include "postbuy/shared/pbstate.h"
#include "postbuy/shared/prnline.h"
#include "postbuy/yx03e/estrow.h"
#include "postbuy/yx03e/pb08m.h"

const char estprn_version[] = "version=estprn 1.00";

namespace {

constexpr const char* RTN = "estprn 1.00";

// line must have room for 83 bytes: 80 columns, CR, LF and the NUL. The size is written as a
// number because sizeof would give that of the pointer.
int16_t heading(char* line, int16_t* count, const char* demo, int16_t station_mode) {
    if (prn_text("\r\n", count) != 0) return 1;
    char date[12], time[12];
    int rc = GETDTIME(date, time);
    if (rc != 0) {
        debuglog("date error = ", static_cast<int16_t>(rc));
        return static_cast<int16_t>(rc);
    }
    std::snprintf(line, 83, "Date: %8s         %7s  ESTIMATES for %7s                  %8s\r\n", date,
                  station_mode ? "STATION" : "DAYPART", demo, time);
    if (prn_text(line, count) != 0) return 1;
    if (prn_text("\r\n", count) != 0) return 1;
    std::snprintf(line, 83, "%11s%3s%4s%5s%12s%3s%42s\r\n", " ", "No.", " ", "Total", " ", "Avg", " ");
    if (prn_text(line, count) != 0) return 1;
    std::snprintf(line, 83, "%10s%5s%3s%4s%5s%5s%3s%3s%3s%5s%1s%6s%3s%8s%3s%13s", " ", "Spots", " ", "Cost",
                  " ", "GRP's", " ", "RTG", " ", "(000)", reca.imptype == 'D' ? "D" : "S", " ", "CPP", " ",
                  "CPM", " ");
    if (prn_text(line, count) != 0) return 1;
    return prn_text("\r\n", count);
}

}  // namespace

int16_t estprn(LLSTHEAD* rows, const char* demo, int16_t station_mode) {
    set_rtn(RTN);
    int16_t count = 0;
    char line[83];
    int16_t result = 0;
    int16_t ffcode = 12, lines = 66;
    int rc = osopen("prn", DOS_O_WRITE, &prn_handle);
    if (rc != 0) {
        debuglog("Problem opening printer rc = ", 0);
        result = static_cast<int16_t>(rc);
    } else if ((rc = set_prn(&ffcode, &lines)) != 0) {
        debuglog("problem setting the printer rc = ", static_cast<int16_t>(rc));
        result = static_cast<int16_t>(rc);
    } else {
        set_rtn(RTN);
        if (lines <= 0) lines = 66;   // a blank setting means 66
        result = heading(line, &count, demo, station_mode);
        for (LLSTNODE* n = rows->first; result == 0 && n != llst_end(rows); n = n->next) {
            const estrow* r = static_cast<const estrow*>(llst_rec(n));
            // The line break comes first, not last. The widths after it add up to 80, which with
            // CR, LF and the NUL fills the buffer exactly.
            std::snprintf(line, sizeof line, "\r\n%7s%3s%4s%3s%7s%3s%4s%3s%4s%3s%7s%3s%8s%3s%7s%11s", r->label, " ",
                          r->spots, " ", r->cost, " ", r->grps, " ", r->rating, " ", r->thsnds, " ", r->cpp, " ",
                          r->cpm, " ");
            result = prn_text(line, &count);
            // Tested once the row is out, so the row that brings count to the limit still belongs
            // to the old page.
            if (result == 0 && count >= lines) {
                result = prn_ff(static_cast<uint8_t>(ffcode), &count);
                if (result == 0) result = prn_text("\r\n", &count);
                if (result == 0) result = heading(line, &count, demo, station_mode);
            }
        }
        if (result == 0) {
            std::snprintf(line, sizeof line, "\r\n\r\nSchedule in use: %-8s\r\n", schname);
            result = prn_text(line, &count);
            if (result == 0) result = prn_ff(static_cast<uint8_t>(ffcode), &count);
        }
    }
    if (prn_handle >= 0) {
        rc = osclose(prn_handle);
        // -1 marks that no printer is open, which the test above relies on. A failing close is
        // reported even when all rows were printed, and replaces an earlier error code.
        prn_handle = -1;
        if (rc != 0) {
            debuglog("error closing printer ", static_cast<int16_t>(rc));
            result = static_cast<int16_t>(rc);
        }
    }
    return result;
}
