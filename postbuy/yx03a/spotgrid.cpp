/*
 * Handles the cells of the spot entry grid: typing into them, checking what was typed, and opening
 * a new line below the last one. spot_type puts a key into the cell and sets fld_changed; the
 * column's handler in spot_procs then tests the text, stores it in the list's own record and
 * clears fld_changed. The handlers also refresh fwd_line through bringfwd, and this has to come
 * before go_mdy, which adds a new line from that model. The line's state, set along the way, marks
 * it as changed for saving.
 */
#include "postbuy/yx03a/spotgrid.h"

#include <cstdio>
#include <cstring>

#include "common/lists/dates.h"
#include "common/forms/dialog.h"
#include "common/screen/elog.h"
#include "common/forms/fldchk.h"
#include "common/forms/form.h"
#include "common/screen/keys.h"
#include "common/screen/msgline.h"
#include "common/screen/qel.h"
#include "postbuy/shared/pbstate.h"
#include "postbuy/yx03a/pbmain.h"
#include "postbuy/yx03a/spotdp.h"
#include "postbuy/yx03a/spotfile.h"
#include "postbuy/yx03a/spotline.h"

// Set to 1 at the moment the running flag is zeroed, so that leaving by Up from the first line can
// be told from other exits.
int16_t grid_to_header = 0;

namespace {

// The values index spot_cols and follow the order of spot_procs. They are also the step counts
// given to go_mdy, for example 5 from C_FILM back to C_DATE.
enum { C_DATE, C_DAY, C_TIME, C_COST, C_DUR, C_FILM, C_DP, C_OV, C_ADJ };

// Returns the list's own record, not a copy, so a write through the pointer changes the grid's
// line at once. Null when there is no current record.
uint8_t* current(MQUE* h) {
    char* rec = nullptr;
    mquegetp(h, &rec);
    return reinterpret_cast<uint8_t*>(rec);
}

int current_col() {
    char field[42] = "";
    qel("FQ*;", field);
    for (int c = 0; c < SL_COLS; c++) {
        // The name must end or go on with an underscore after the match, or a column whose name
        // merely begins another one's would be taken for it.
        size_t n = std::strlen(spot_cols[c].name);
        if (strncasecmp(field, spot_cols[c].name, n) == 0 && (field[n] == '\0' || field[n] == '_'))
            return c;
    }
    return -1;
}

void redraw(MQUE* h) { MQUEREF(h, 'C'); }

void refuse(const char* message) {
    wr25('r', message);
    placecur(1, 0);
}

bool blank(const char* s) { return dlg_blank(s); }

void changed(SpotLine* l) {
    // State 3, given to new lines and to lines whose date or time was typed, must not be lowered
    // to 2 by a later change in another cell.
    if (l->state != 3) l->state = 2;
}

// Up on the top line gives the grid up for the header.
bool up_from_top(MQUE* h, int16_t** running) {
    if (key != KEY_UP || h->cur != h->list->first) return false;
    grid_to_header = 1;
    **running = 0;
    return true;
}

bool date_complete(const char* d) {
    // Skips the slashes at 2 and 5. Only digits are asked for, so 99/99/99 counts as complete;
    // date_ed does the real check.
    for (int i : {0, 1, 3, 4, 6, 7})
        if (d[i] < '0' || d[i] > '9') return false;
    return true;
}

int16_t mdy_ed(MQUE* h, const MQFLD*, const MQPROC*, int16_t, int16_t** running) {
    set_rtn("mdy_ed 3.01");
    uint8_t* node = current(h);
    if (node == nullptr) return 0;
    SpotLine l;
    line_get(node, &l);
    // While the time is blank the line is still being entered, so its date is checked even if no
    // key was typed in it. A carried date such as "03/  /91" still passes, because its day is
    // blank.
    if (blank(l.time)) fld_changed = 1;
    if ((l.date[3] != ' ' || l.date[4] != ' ') && fld_changed) {
        l.state = 3;
        char text[16];
        std::snprintf(text, sizeof text, "%s", l.date);
        const char* d = date_ed(text);
        if (d == nullptr) {
            // The refused text is stored with state 3, and fld_changed stays set, so the date is
            // checked again next time.
            line_put(l, node);
            refuse("Invalid date entered.");
            return 2;
        }
        std::snprintf(l.date, sizeof l.date, "%s", d);
        check_dp(hdr_station, l.date, l.time, l.dp, &l.mark);
        fld_changed = 0;
        line_put(l, node);
        redraw(h);
        char mdy[6], ymd[7];
        mdy_strip(l.date, mdy);
        // Turns MMDDYY into YYMMDD: "030491" gives "91" and "0304", so "910304". The precisions
        // are needed because mdy has no terminating NUL.
        std::snprintf(ymd, sizeof ymd, "%.2s%.4s", mdy + 4, mdy);
        int32_t j = 0;
        ctoj(ymd, &j);
        // Both flight dates are themselves allowed. A date outside them only brings a warning, as
        // the line has already been stored.
        if (j < recc.fldate1 || j > recc.fldate2) {
            wr25('w', "Warning: this spot date is not within the flight dates. Press any key.");
            qel("T200,2;");
            rdcon();
            wr25(' ', " ");
        }
    }
    if (date_complete(l.date)) {
        char mdy[6], ymd[7];
        mdy_strip(l.date, mdy);
        std::snprintf(ymd, sizeof ymd, "%.2s%.4s", mdy + 4, mdy);
        int16_t daynum;
        std::snprintf(l.day, sizeof l.day, "%.3s", day_of_week(ymd, &daynum));
        line_put(l, node);
        redraw(h);
    }
    if (up_from_top(h, running)) return 2;
    if (key == KEY_DOWN) bringfwd(h);
    return 0;
}

int16_t day_chk(MQUE* h, const MQFLD*, const MQPROC*, int16_t, int16_t** running) {
    bringfwd(h);
    fld_changed = 0;
    return up_from_top(h, running) ? 2 : 0;
}

int16_t tim_ed(MQUE* h, const MQFLD*, const MQPROC*, int16_t, int16_t** running) {
    set_rtn("tim_ed 2.02");
    // Can run before the time is checked, since bringfwd resets the state, time, daypart and mark
    // that are changed below.
    bringfwd(h);
    uint8_t* node = current(h);
    if (node == nullptr) return 0;
    SpotLine l;
    line_get(node, &l);
    if (!blank(l.time) && fld_changed) {
        l.state = 3;
        const char* t = time_ed(l.time);
        if (t == nullptr) {
            line_put(l, node);
            refuse("Invalid time entered.");
            return 1;
        }
        std::snprintf(l.time, sizeof l.time, "%s", t);
        // Gives the hour two digits, so " 6:00p" is kept as "06:00p".
        if (l.time[0] == ' ') l.time[0] = '0';
        fld_changed = 0;
        check_dp(hdr_station, l.date, l.time, l.dp, &l.mark);
        line_put(l, node);
        redraw(h);
    }
    return up_from_top(h, running) ? 2 : 0;
}

// COST, DUR and ADJ: digits, right-aligned; DUR and ADJ refuse 0.
int16_t figure(MQUE* h, int16_t** running, int off, int width, bool nonzero) {
    uint8_t* node = current(h);
    if (node == nullptr) return 0;
    SpotLine l;
    line_get(node, &l);
    char* text = reinterpret_cast<char*>(node + off);
    if (fld_changed && !blank(text)) {
        changed(&l);
        // Must come before chkcls1 and rjust, which work on the text inside the node; storing l
        // after them would put the old text back.
        line_put(l, node);
        int16_t rc = chkcls1(text);
        if (rc != 0) return rc;
        rjust(text, static_cast<int16_t>(width));
        // Compared after rjust, so that a 0 typed at the left of a three-wide cell is also found
        // as "  0".
        if (nonzero && std::strcmp(text, width == 3 ? "  0" : "     0") == 0) {
            refuse("Invalid entry.");
            return 1;
        }
        redraw(h);
        fld_changed = 0;
    }
    bringfwd(h);
    return up_from_top(h, running) ? 2 : 0;
}

int16_t cost_chk(MQUE* h, const MQFLD*, const MQPROC*, int16_t, int16_t** r) {
    return figure(h, r, SL_COST, 6, false);
}
int16_t dur_chk(MQUE* h, const MQFLD*, const MQPROC*, int16_t, int16_t** r) {
    return figure(h, r, SL_DUR, 3, true);
}

int16_t adj_chk(MQUE* h, const MQFLD*, const MQPROC*, int16_t, int16_t** r) {
    int16_t rc = figure(h, r, SL_ADJ, 3, true);
    if (rc != 0) return rc;
    // ADJ is the last column, so the forward keys go on to the date of the next line.
    if (key == KEY_TAB || key == KEY_RIGHT || key == KEY_ENTER) {
        go_mdy(h, 8);
        return 1;
    }
    return 0;
}

int16_t film_chk(MQUE* h, const MQFLD*, const MQPROC*, int16_t, int16_t** running) {
    uint8_t* node = current(h);
    if (node == nullptr) return 0;
    SpotLine l;
    line_get(node, &l);
    if (fld_changed && !blank(l.film)) {
        changed(&l);
        line_put(l, node);
        int16_t rc = chkcls5(reinterpret_cast<char*>(node + SL_FILM));
        if (rc != 0) return rc;
        fld_changed = 0;
        redraw(h);
    }
    bringfwd(h);
    if (up_from_top(h, running)) return 2;
    if (key != KEY_ENTER) return 0;
    // Read again because l was copied before chkcls5 worked on the node, and it is stored whole
    // further down.
    line_get(node, &l);
    // a day or time still blank passes
    bool found = !date_complete(l.date) || blank(l.time);
    if (!found) {
        char k6[6];
        stn_key(hdr_station, k6);
        found = fetch_dp(k6, l.date, l.time, l.dp, &l.mark) != 0;
    }
    if (found) {
        line_put(l, node);
        redraw(h);
        go_mdy(h, 5);
        return 1;
    }
    // With no daypart found the line is not left: the code is blanked and 0 is returned without
    // go_mdy, so that a daypart can be typed.
    std::snprintf(l.dp, sizeof l.dp, "   ");
    line_put(l, node);
    redraw(h);
    dlg_beep();
    wr25('r', "Spot does not fall within a defined daypart. Please enter daypart.");
    return 0;
}

int16_t dp_chk(MQUE* h, const MQFLD*, const MQPROC*, int16_t, int16_t** running) {
    uint8_t* node = current(h);
    if (node == nullptr) return 0;
    SpotLine l;
    line_get(node, &l);
    if (!blank(l.dp) && fld_changed) {
        changed(&l);
        line_put(l, node);
        int16_t rc = chkcls5(reinterpret_cast<char*>(node + SL_DP));
        if (rc != 0) return rc;
        redraw(h);
        fld_changed = 0;
        // The code is verified as it stands in the node after chkcls5, not as first copied.
        line_get(node, &l);
        if (!vfy_code(hdr_station, l.dp)) {
            l.mark = 'I';
            line_put(l, node);
            refuse("Invalid daypart code entered. Please correct.");
            return 1;
        }
        // Clears the 'I' that an earlier refused code may have left.
        l.mark = ' ';
        line_put(l, node);
    }
    bringfwd(h);
    if (up_from_top(h, running)) return 2;
    if (key == KEY_ENTER) {
        go_mdy(h, 6);
        return 1;
    }
    return 0;
}

int16_t ov_chk(MQUE* h, const MQFLD*, const MQPROC*, int16_t, int16_t** running) {
    uint8_t* node = current(h);
    if (node == nullptr) return 0;
    SpotLine l;
    line_get(node, &l);
    if (!blank(l.ov)) {
        changed(&l);
        line_put(l, node);
        int16_t rc = ocheck(reinterpret_cast<char*>(node + SL_OV));
        if (rc != 0) return rc;
        redraw(h);
        fld_changed = 0;
    }
    bringfwd(h);
    if (up_from_top(h, running)) return 2;
    if (key == KEY_ENTER) {
        go_mdy(h, 7);
        return 1;
    }
    return 0;
}

}  // namespace

const MQPROC spot_procs[9] = {
    {mdy_ed, 1, 1}, {day_chk, 0, 0}, {tim_ed, 1, 0},  {cost_chk, 1, 1}, {dur_chk, 1, 1},
    {film_chk, 0, 1}, {dp_chk, 1, 0}, {ov_chk, 0, 0}, {adj_chk, 1, 1},
};

// Cost, length, film, adjustment, month and year carry over; day, time, daypart and override are
// typed anew. "03/04/91" becomes "03/  /91". Record and sequence number are zeroed so that the new
// line cannot pass for the spot it was copied from.
void bringfwd(MQUE* h) {
    set_rtn("bringfwd 1.00");
    uint8_t* node = current(h);
    if (node == nullptr) return;
    SpotLine l;
    line_get(node, &l);
    l.date[3] = l.date[4] = ' ';
    l.day[0] = l.time[0] = l.dp[0] = l.ov[0] = '\0';
    l.state = 3;
    l.recno = 0;
    l.seq = 0;
    l.mark = ' ';
    line_put(l, fwd_line);
}

// n is the number of columns between the current one and the date; a wrong count would end in
// another column.
void go_mdy(MQUE* h, int16_t n) {
    qel("M-c;GM*,-A;");
    qel("FV*,23;");
    for (int i = 0; i < n; i++) mquemove(h, 'P');
    qel("GM*,+A;");
    // Failure to move down means there is no line below, so one is added from fwd_line.
    if (mquemove(h, 'D') != 0) {
        int rc = mqueadd(h->list, h, fwd_line);
        if (rc != 0) log_fatal("mqueadd error in go_mdy.", rc);
        MQUEREF(h, 'A');
    }
    if (qel("ECh;") != 0) log_fatal("error homing cursor in go_mdy.", 1);
    // Three places from the start of mm/dd/yy is the first digit of the day, the part bringfwd
    // leaves blank.
    qel("ECr3;");
    cursize(0);
}

int16_t getpos(int16_t how) {
    if (how == 2) qel("EM-i;");
    // Finds the position by stepping left until that fails, then steps back as many times.
    // Positions 2 and 5 are the slashes, which the cursor must not rest on: it goes left for how
    // 1, otherwise right.
    int pos = 0;
    while (qel("ECl;") == 0) pos++;
    for (int i = 0; i < pos; i++) qel("ECr;");
    if (pos != 2 && pos != 5) return 0;
    if (how == 1) {
        qel("ECl;");
        return 0;
    }
    qel("ECr;");
    return how == 2 ? 4 : 0;
}

int16_t spot_delete(MQUE* h, const MQFLD*, const MQPROC*, int16_t, int16_t*) {
    uint8_t* node = current(h);
    if (node == nullptr) return 0;
    SpotLine l;
    line_get(node, &l);
    // A line with record number 0 has not been saved, so there is no record to mark.
    if (l.recno != 0) del_dbc(l.recno);
    return 0;
}

int16_t pb09_fix(MQUE* h, const MQFLD*, const MQPROC*, int16_t, int16_t*) {
    if (current_col() != C_DATE) return 0;
    // a date without its month is typed from its start
    const uint8_t* node = current(h);
    if (node != nullptr && node[SL_DATE] == ' ' && node[SL_DATE + 1] == ' ') return 0;
    qel("ECh;ECr3;");
    return 0;
}

void spot_type(MQUE*, const MQFLD*, int16_t, int k) {
    if (mode == MODE_VIEW || k < 32 || k > 122) {
        qel("T200,2;");
        return;
    }
    int col = current_col();
    if (col == C_DATE) getpos(2);
    if (col == C_TIME || col == C_COST || col == C_DUR || col == C_ADJ) {
        // fld_changed is still 0 at the first key in a cell, which is how a fresh entry is told
        // from further typing. A space as first key also sends the cursor to the start.
        if (fld_changed == 0) {
            if (k == ' ') qel("ECh;");
            qel("EM+R-X;");
        } else {
            qel("EM+R+X;");
        }
    } else {
        qel("EM-R;");
    }
    // A key the field rejects returns before fld_changed is set, so it does not make the handlers
    // treat the cell as changed.
    if (qel("EI$;", k) != 0) {
        dlg_beep();
        return;
    }
    fld_changed = 1;
    // Steps over a slash just reached: after "03" the cursor is at 2 and moves to 3.
    if (col == C_DATE) getpos(0);
}
