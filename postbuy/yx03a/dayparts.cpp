/*
 * Edits the dayparts of a schedule on a full screen form: times, days, a daypart code and station
 * toggles per row. pb07z loads the F and S text nodes of dpthead into fixed-size rows through
 * ldpb07, runs the key loop of Screen on them, and rebuilds dpthead from the rows with savpb07
 * when the way out calls for it. The rows themselves hold the editing state, since the toggle code
 * writes straight into the list records and the paint functions read them back. The toggle table
 * tg and the lists kept and dptnames are filled by ldpb07 and must still match stnhead when
 * savpb07 uses them. Column checks run before the cursor leaves a field, and the checks over whole
 * rows run in Screen::finish before a menu opens.
 */
#include "postbuy/yx03a/dayparts.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/lists/dates.h"
#include "common/screen/elog.h"
#include "common/forms/fldchk.h"
#include "common/forms/form.h"
#include "common/screen/keys.h"
#include "common/link/linkrec.h"
#include "common/forms/menu.h"
#include "common/screen/msgline.h"
#include "common/forms/nmore.h"
#include "common/ctl/printer.h"
#include "common/screen/qel.h"
#include "common/forms/qform.h"
#include "postbuy/shared/pbrec.h"
#include "postbuy/shared/pbstate.h"
#include "postbuy/yx03a/applychg.h"
#include "postbuy/yx03a/pbmain.h"
#include "postbuy/yx03a/popmenu.h"
#include "postbuy/yx03a/printouts.h"
#include "postbuy/yx03a/screens.h"
#include "postbuy/yx03a/stations.h"
#include "postbuy/yx03a/statetab.h"

namespace {

constexpr int TOGGLES = 20;
constexpr int ATTR_ON = 30, ATTR_OFF = 23;

// The choice words in this text are the ones Screen::menu compares with. PROCEED has no test of
// its own there and takes the last branch, so a new choice added here without a test would act as
// PROCEED.
const char PB07ZM1[] =
    "PDPB07ZM1,23,0,23,79;HP*,;GDMENU;GM*,+AW;GB*,112;GH*,31;HG*,;"
    "FDPROCEED,0,2,0,10;HF*,;FM*,+;FDMODIFY,0,13,0,20;HF*,;FM*,+;FDPRINT,0,23,0,29;HF*,;FM*,+;"
    "FDSTATION,0,32,0,40;HF*,;FM*,+;FDSPOT,0,43,0,48;HF*,;FM*,+;FDS&Q,0,51,0,55;HF*,;FM*,+;Z"
    "\x05" "\x17" "\x00" "\x01" "\x70" "\x02" "\x50" " "
    "\x05" "\x17" "\x02" " PROCEED "
    "\x05" "\x17" "\x0d" " MODIFY "
    "\x05" "\x17" "\x17" " PRINT "
    "\x05" "\x17" "\x20" " STATION "
    "\x05" "\x17" "\x2b" " SPOT "
    "\x05" "\x17" "\x33" " S&Q "
    ";";

// Menu of the view mode, run by Screen::view_menu, which tests for PROCEED and SCH_OPT by these
// same words.
const char PB07ZM2[] =
    "PDPB07ZM2,23,0,23,79;HP*,;GDMENU;GM*,+AW;GB*,112;GH*,31;HG*,;"
    "FDPROCEED,0,2,0,10;HF*,;FM*,+;FDSPOTS,0,13,0,19;HF*,;FM*,+;FDSCH_OPT,0,22,0,30;HF*,;FM*,+;Z"
    "\x05" "\x17" "\x00" "\x01" "\x70" "\x02" "\x50" " "
    "\x05" "\x17" "\x02" " PROCEED "
    "\x05" "\x17" "\x0d" " SPOTS "
    "\x05" "\x17" "\x16" " SCH_OPT "
    ";";

// Declared ahead because the procs table below needs the addresses of both checks.
int16_t time_check(MQUE* h, const MQFLD* f, const MQPROC* p, int16_t n, int16_t**);
int16_t code_check(MQUE* h, const MQFLD* f, const MQPROC* p, int16_t n, int16_t**);

// The order matters: column() returns an index into this table, and the key loop takes 2 as the
// week column and 3 as the code column. The lengths count the terminating NUL, so "MTWRFSS" needs
// 8.
const MQFLD cols[] = {{7, "STIM"}, {7, "ETIM"}, {8, "WEEK"}, {4, "CODE"}};
// Runs parallel to cols, one entry per column. The week column has no check function because its
// days are toggled with the space bar, not typed.
const MQPROC procs[] = {{time_check, 1, 0}, {time_check, 1, 0}, {nullptr, 0, 1}, {code_check, 1, 0}};
constexpr int16_t NCOLS = 4;

// The stations of the toggles: the k-th station of stnhead, shown when it is
// marked reportable ('Y').
struct Toggles {
    // Station keys of six bytes without a terminator, so they are compared with memcmp and never
    // printed as strings.
    char six[TOGGLES][6];
    // False both for a station that is not marked 'Y' and for a slot past the end of stnhead.
    bool shown[TOGGLES];
};
Toggles tg;

// Stations of a daypart code that no toggle stands for (beyond the twentieth
// station): kept in its station lists as they were.
std::vector<std::pair<std::string, std::string>> kept;
// The names of the daypart codes, kept for the records written back.
std::vector<std::pair<std::string, std::string>> dptnames;

void must(int rc, const char* message) {
    if (rc != 0) log_fatal(message, rc);
}

// Times and code start as empty strings, while the toggles start as blanks, because a toggle is
// either 'T' or ' '. The week text is the same in each row; which days are on is held in DP_DAYS.
void blank_row(char* row) {
    std::memset(row, 0, DP_ROW);
    std::strcpy(row + DP_WEEK, "MTWRFSS");
    std::memset(row + DP_DAYS, ' ', 7);
    std::memset(row + DP_STNS, ' ', TOGGLES);
}

// An empty string counts as blank too.
bool blank(const char* s) {
    for (; *s; ++s)
        if (*s != ' ') return false;
    return true;
}

// Returns a pointer into the list's own record, so writing through it changes the row. It is null
// when mquegetp supplies no row.
char* current(MQUE* h) {
    char* row = nullptr;
    mquegetp(h, &row);
    return row;
}

// ---- the column checks ----

int16_t time_check(MQUE* h, const MQFLD* f, const MQPROC* p, int16_t n, int16_t**) {
    // Returns 0 to accept the field and 1 to refuse it with a message. An empty field is accepted,
    // so the user can move through a row that is not filled yet.
    char* text = nullptr;
    if (qfldtext(h, f, p, n, &text) == 0 || text == nullptr || blank(text)) return 0;
    reca.updstat = 9;
    char field[42] = "";
    qel("FQ*;", field);
    // The field name is the column name followed by the window line, such as "STIM3", so only four
    // letters are compared.
    bool start = std::strncmp(field, "STIM", 4) == 0;
    const char* t = time_ed(text);
    int16_t qh = 0;
    if (t != nullptr) clk_qtr(t, &qh);
    if (t == nullptr || qh > 81) {
        placecur(1, 0);
        wr25('r', "Invalid time entered.");
        return 1;
    }
    char norm[8];
    std::snprintf(norm, sizeof norm, "%s", t);
    if (norm[0] == '0') norm[0] = ' ';   // " 6:00a", as the rows read from the file
    char* row = current(h);
    const char* other = row + (start ? DP_ETIM : DP_STIM);
    // The order of the two times can be tested only once both are there, so either one may be
    // entered first.
    if (other[0] != '\0' && !blank(other)) {
        const char* s = start ? norm : other;
        const char* e = start ? other : norm;
        int16_t sq = 0, eq = 0;
        clk_qtr(s, &sq);
        clk_qtr(e, &eq);
        int sm = (s[3] - '0') * 10 + (s[4] - '0'), em = (e[3] - '0') * 10 + (e[4] - '0');
        // When clk_qtr gives both times the same number, the minutes decide: minutes 10 and 12
        // pass, minutes 10 and 10 are refused. The minutes are read from positions 3 and 4, which
        // is why both texts must have the form " 6:10a".
        if (!(eq > sq || (eq == sq && em > sm))) {
            placecur(1, 0);
            wr25('r', "End time must be greater than start time.");
            return 1;
        }
    }
    // The edited form replaces what the user typed, six characters and the NUL, and the refresh
    // then shows it.
    std::snprintf(text, 7, "%s", norm);
    MQUEREF(h, 'C');
    return 0;
}

int16_t code_check(MQUE* h, const MQFLD* f, const MQPROC* p, int16_t n, int16_t**) {
    char* text = nullptr;
    if (qfldtext(h, f, p, n, &text) == 0 || text == nullptr || blank(text)) return 0;
    reca.updstat = 9;
    if (chkcls5(text) != 0) return 1;
    MQUEREF(h, 'C');
    return 0;
}

// ---- painting ----

// The rows of the window, top to bottom.
std::vector<char*> visible(MQUE* h) {
    // Collects pointers to the list records, not copies, so paint_days can find the current row by
    // comparing addresses. The walk ends at the window's last row, at the window height or at the
    // end of the list, whichever comes first.
    std::vector<char*> v;
    if (h->first == nullptr || h->list->count == 0) return v;
    for (LLSTNODE* n = h->first; n != llst_end(h->list); n = n->next) {
        v.push_back(static_cast<char*>(llst_rec(n)));
        if (n == h->last || static_cast<int>(v.size()) == h->rows) break;
    }
    return v;
}

void paint_days(MQUE* h, bool week, int day) {
    std::vector<char*> rows = visible(h);
    char* cur = current(h);
    // Runs over the whole window height, not just the filled rows, so the day cells below the last
    // row are painted off after a deletion.
    for (int i = 0; i < h->rows; i++) {
        for (int d = 0; d < 7; d++) {
            int attr = ATTR_OFF;
            if (i < static_cast<int>(rows.size())) {
                bool on = rows[i][DP_DAYS + d] == 'T';
                attr = on ? ATTR_ON : ATTR_OFF;
                // In the week column the current row gets its own colors, and the cell under the
                // cursor another pair, each still telling on from off.
                if (week && rows[i] == cur) attr = d == day ? (on ? 254 : 241) : (on ? 126 : 113);
            }
            // One screen cell per day, from row 7 and column 42 on: the third day of the third
            // visible row is at row 9, column 44.
            qel("BV$,$,$,$,$;", 7 + i, 42 + d, 7 + i, 42 + d, attr);
        }
    }
}

// Passing -1 for `at` highlights no toggle, and a null row paints them off.
void paint_toggles(const char* row, int16_t count, int at) {
    for (int k = 0; k < count; k++) {
        char name[8];
        std::snprintf(name, sizeof name, "STN%d", k + 1);
        bool on = row != nullptr && row[DP_STNS + k] == 'T';
        int attr = on ? ATTR_ON : ATTR_OFF;
        if (k == at) attr = on ? 126 : 113;
        qel("FVSTATIONS.$,$;", name, attr);
    }
}

void paint_lines(int line) {
    for (int k = 1; k <= 7; k++) {
        char name[8];
        std::snprintf(name, sizeof name, "line%d", k);
        qel("FVLINE.$,$;", name, k == line ? 30 : 17);
    }
}

// ---- the toggles and the rows ----

void show_toggles(int16_t* count) {
    *count = 0;
    int k = 0;
    // k advances for each entry of stnhead, shown or not, so slot k always belongs to the k-th
    // station. The count given back covers the shown ones only.
    for (LLSTNODE* n = stnhead->first; n != llst_end(stnhead) && k < TOGGLES; n = n->next, k++) {
        const char* e = static_cast<const char*>(llst_rec(n));
        std::memcpy(tg.six[k], e + 6, 6);
        tg.shown[k] = e[17] == 'Y';
        char name[8];
        std::snprintf(name, sizeof name, "STN%d", k + 1);
        if (!tg.shown[k]) {
            qel("FKSTATIONS.$;", name);
            continue;
        }
        char d[8];
        stn_display(e, d);
        qel("FPSTATIONS.$,$;", name, d);
        ++*count;
    }
    // Slots past the end of the list are cleared as well, so that nothing from an earlier load
    // stays in them.
    for (; k < TOGGLES; k++) {
        tg.shown[k] = false;
        char name[8];
        std::snprintf(name, sizeof name, "STN%d", k + 1);
        qel("FKSTATIONS.$;", name);
    }
}

// Finds shown stations only; -1 means that no toggle stands for this key.
int toggle_of(const char* six) {
    for (int k = 0; k < TOGGLES; k++)
        if (tg.shown[k] && std::memcmp(tg.six[k], six, 6) == 0) return k;
    return -1;
}

// A station of the schedule (marked 'Y') after the twentieth of stnhead.
bool beyond_toggles(const char* six) {
    int k = 0;
    for (LLSTNODE* n = stnhead->first; n != llst_end(stnhead); n = n->next, k++) {
        const char* e = static_cast<const char*>(llst_rec(n));
        // k counts from 0, so the twenty-first station is the first that can match.
        if (k >= TOGGLES && e[17] == 'Y' && std::memcmp(e + 6, six, 6) == 0) return true;
    }
    return false;
}

// Takes either a three-byte record field without a terminator or the row's string. Both "A  " and
// "A" give "A", which makes codes from the two sources comparable.
std::string trimmed(const char* code) {
    std::string c(code, strnlen(code, 3));
    while (!c.empty() && c.back() == ' ') c.pop_back();
    return c;
}

// Keeps one string per code, made of six-byte keys laid end to end, so two stations make 12
// characters. A key already in the string is not added again, since several dayparts may share a
// code.
void keep_station(const char* code, const char* six) {
    std::string c = trimmed(code);
    for (auto& [kc, s] : kept)
        if (kc == c) {
            for (size_t i = 0; i + 6 <= s.size(); i += 6)
                if (s.compare(i, 6, six, 6) == 0) return;
            s.append(six, 6);
            return;
        }
    kept.emplace_back(c, std::string(six, 6));
}

// An empty result adds nothing when savpb07 appends it.
std::string kept_of(const char* code) {
    for (auto& [kc, s] : kept)
        if (kc == trimmed(code)) return s;
    return "";
}

// ---- the station toggle editor ----

bool confirmed_exit() {
    int16_t answer = 0;
    int rc = brnoyes(1, &answer);
    if (rc != 0) log_fatal("Error in brnoyes. Rc = ", rc);
    return answer == 1;
}

// Searches from `from` itself in the direction of `step`. A start outside the table, such as 20
// after the last toggle, gives -1 at once, which the callers use to wrap around to the other end.
int first_shown(int from, int step) {
    for (int k = from; k >= 0 && k < TOGGLES; k += step)
        if (tg.shown[k]) return k;
    return -1;
}

}  // namespace

// Runs its own key loop over the station toggles of the current row and leaves the key that ended
// it in the global key, from which Screen::toggles decides what comes next.
void tglit(MQUE* h, int16_t count) {
    char back[42] = "";
    qel("FQ*;", back);
    char* row = current(h);
    int at = first_shown(0, 1);
    // With no row or no shown station the editor returns before reading a key, so key still holds
    // the one that led here. After Enter in the code column this lets Screen::toggles go on to a
    // new row.
    if (row == nullptr || at < 0) return;
    must(qel("GSSTATIONS;FS*,H;M-c;"), "error on GS, rc is ");
    for (;;) {
        paint_toggles(row, count, at);
        int k = rdcon();
        key = static_cast<int16_t>(k);
        wr25(' ', " ");
        int next = at;
        if (k == KEY_SPACE) {
            if (mode == PB_VIEW) {
                qel("T200,2;");
                continue;
            }
            // Flips the toggle in the list record itself; there is no separate copy to discard, so
            // Esc does not undo it.
            row[DP_STNS + at] = row[DP_STNS + at] == 'T' ? ' ' : 'T';
            // The highlight moves on to the next shown station, wrapping to the first, so that
            // repeated spaces run through the stations.
            next = first_shown(at + 1, 1);
            if (next < 0) next = first_shown(0, 1);
        } else if (k == KEY_RIGHT) {
            next = first_shown(at + 1, 1);
            if (next < 0) next = first_shown(0, 1);
        } else if (k == KEY_LEFT) {
            next = first_shown(at - 1, -1);
            if (next < 0) next = first_shown(TOGGLES - 1, -1);
        } else if (k == KEY_DOWN || k == KEY_UP) {
            // Up and Down move by ten slots: Down from slot 3 goes to 13, while Down from 13 would
            // be 23 and is refused. A target slot that shows no station is refused too.
            int to = at + (k == KEY_DOWN ? 10 : -10);
            if (to < 0 || to >= TOGGLES || !tg.shown[to]) {
                qel("T200,2;");
                continue;
            }
            next = to;
        } else if (k == KEY_HOME) {
            next = first_shown(0, 1);
        } else if (k == KEY_END) {
            next = first_shown(TOGGLES - 1, -1);
        } else if (k == KEY_ENTER || k == KEY_F10 || k == KEY_ESC) {
            break;
        } else if (k == KEY_ALT_F10) {
            // The question is asked here, and Screen::toggles then quits on this key without
            // asking again.
            if (confirmed_exit()) break;
            continue;
        } else {
            qel("T200,2;");
            continue;
        }
        at = next;
    }
    // Removes the highlight before the cursor goes back to the field saved in `back`.
    paint_toggles(row, count, -1);
    must(qel("GSENTRIES;GM*,-a;FS$;GM*,+a;ECh;EM-ix;", back), "error returning to main body, rc is ");
}

// Stops at the first row without a day or a station, puts the cursor there with a message and
// returns 1. A missing day is reported before a missing station.
int16_t chktogld(LLSTHEAD* rows, MQUE* h) {
    int16_t count = 0;
    for (int k = 0; k < TOGGLES; k++) count = static_cast<int16_t>(count + (tg.shown[k] ? 1 : 0));
    int index = 0;
    for (LLSTNODE* n = rows->first; n != llst_end(rows); n = n->next, index++) {
        const char* row = static_cast<const char*>(llst_rec(n));
        bool day = std::memchr(row + DP_DAYS, 'T', 7) != nullptr;
        // with no station to toggle a daypart names none
        bool stn = count == 0 || std::memchr(row + DP_STNS, 'T', TOGGLES) != nullptr;
        if (day && stn) continue;
        mquemove(h, 'H');
        // The position is rebuilt from the top of the list: `index` steps down to the row, then
        // two steps right to the week column or three to the code column, as the columns are
        // ordered in cols.
        for (int i = 0; i < index; i++) mquemove(h, 'D');
        for (int i = 0; i < (day ? 3 : 2); i++) mquemove(h, 'R');
        qel("ECh;");
        if (!day) {
            wr25('r', "At least one day must be toggled on.");
        } else {
            paint_toggles(row, TOGGLES, -1);
            wr25('r', "At least one station must be toggled on.");
        }
        return 1;
    }
    return 0;
}

// Reads one F node and the S node that may follow it. Other nodes give false, which lets ldpb07
// walk the list node by node and pass over the S nodes. `stations` points into the list, so it
// holds only until dpthead is closed.
bool dpt_node(LLSTNODE* n, pbrecf* f, const char** stations) {
    const char* text = static_cast<const char*>(llst_rec(n));
    if (text[0] != 'F') return false;
    // the day mask, the record's last byte, may be the text's NUL
    uint8_t raw[RECF_LEN + 1] = {};
    std::memcpy(raw, text, std::min<size_t>(std::strlen(text), RECF_LEN));
    get_recf(raw, f);
    *stations = "";
    if (n->next == llst_end(dpthead)) return true;
    const char* s = static_cast<const char*>(llst_rec(n->next));
    if (s[0] == 'S') *stations = s + 1;
    return true;
}

int16_t ldpb07(LLSTHEAD* rows, int16_t* count) {
    set_rtn("ldpb07 0.01");
    // Must come first: toggle_of searches the table filled here, and without it no station of a
    // daypart would find its toggle.
    show_toggles(count);
    kept.clear();
    dptnames.clear();
    if (dpthead == nullptr || dpthead->check != 4) log_fatal("we have a problem in the dpthead llst ", 1);
    // An empty schedule still gets one blank row, so there is something to type into.
    if (dpthead->count == 0) {
        char row[DP_ROW];
        blank_row(row);
        must(LLSTADD(rows, row), "error initializing llst, rc is ");
        return 0;
    }
    for (LLSTNODE* n = dpthead->first; n != llst_end(dpthead); n = n->next) {
        pbrecf f;
        const char* s = "";
        if (!dpt_node(n, &f, &s)) continue;
        char row[DP_ROW];
        blank_row(row);
        // The record splits the time around the colon: hour " 6" and minutes "00a" become "
        // 6:00a".
        std::snprintf(row + DP_STIM, 7, "%.2s:%.3s", f.sthour, f.stmin);
        std::snprintf(row + DP_ETIM, 7, "%.2s:%.3s", f.endhour, f.endmin);
        std::snprintf(row + DP_CODE, 4, "%.3s", f.dptcode);
        // Turns trailing blanks of the code into NULs, from the end backwards, so "A  " is held as
        // "A".
        for (int i = 2; i >= 0 && row[DP_CODE + i] == ' '; i--) row[DP_CODE + i] = '\0';
        dptnames.emplace_back(trimmed(f.dptcode), std::string(f.dptname, 14));
        // Bit d of the mask is day d of "MTWRFSS": a mask of 31 has bits 0 to 4 set and turns on
        // M, T, W, R and F.
        for (int d = 0; d < 7; d++)
            if (f.days & (1 << d)) row[DP_DAYS + d] = 'T';
        size_t len = std::strlen(s);
        // Takes whole keys of six characters only; a shorter rest at the end is ignored.
        for (size_t i = 0; i + 6 <= len; i += 6) {
            // A station with a toggle sets it, and a reportable one past the toggles goes into
            // kept. A key that matches neither is not carried over.
            int k = toggle_of(s + i);
            if (k >= 0) row[DP_STNS + k] = 'T';
            else if (beyond_toggles(s + i)) keep_station(f.dptcode, s + i);
        }
        must(LLSTADD(rows, row), "error loading up phdr llst, rc is ");
    }
    return 0;
}

namespace {

// A row's code without its trailing blanks.
std::string code_of(const char* row) { return trimmed(row + DP_CODE); }

}  // namespace

// Appends to dpthead, so the callers empty it first; otherwise the old dayparts would stay in
// front of the new ones. Rows of one code are written together: rows coded A, B, A come out as A,
// A, B.
int16_t savpb07(LLSTHEAD* rows, int16_t count) {
    set_rtn("savpb07 1.00");
    (void)count;
    // the codes in the order of their first row
    std::vector<std::string> codes;
    for (LLSTNODE* n = rows->first; n != llst_end(rows); n = n->next) {
        std::string c = code_of(static_cast<const char*>(llst_rec(n)));
        bool seen = false;
        for (const std::string& x : codes) seen = seen || x == c;
        if (!seen) codes.push_back(c);
    }
    for (const std::string& c : codes)
        for (LLSTNODE* n = rows->first; n != llst_end(rows); n = n->next) {
            const char* row = static_cast<const char*>(llst_rec(n));
            if (c != code_of(row)) continue;
            pbrecf f;
            blank_recf(&f);
            set_field(f.dptcode, 3, row + DP_CODE);
            // The screen does not show the names, so they come back by code from what ldpb07
            // stored. A code that was not loaded keeps the name field as blank_recf left it.
            for (auto& [dc, name] : dptnames)
                if (dc == trimmed(f.dptcode)) {
                    std::memcpy(f.dptname, name.data(), 14);
                    break;
                }
            // From " 6:00a" bytes 0 and 1 give the hour and bytes 3 to 5 the minutes; the colon at
            // byte 2 is left out.
            std::memcpy(f.sthour, row + DP_STIM, 2);
            std::memcpy(f.stmin, row + DP_STIM + 3, 3);
            std::memcpy(f.endhour, row + DP_ETIM, 2);
            std::memcpy(f.endmin, row + DP_ETIM + 3, 3);
            f.days = 0;
            for (int d = 0; d < 7; d++)
                if (row[DP_DAYS + d] == 'T') f.days = static_cast<uint8_t>(f.days | (1 << d));
            // One byte more than the record and zeroed, so the node is terminated as a text.
            uint8_t node[RECF_LEN + 1] = {};
            put_recf(f, node);
            must(LLSTADD(dpthead, node), "error in adding to dpthead llst, rc = ");
            // The S node must follow its F node directly, because dpt_node looks for it only
            // there. With two stations it is 'S' and 12 characters.
            std::string s = "S";
            for (int k = 0; k < TOGGLES; k++)
                if (tg.shown[k] && row[DP_STNS + k] == 'T') s.append(tg.six[k], 6);
            s += kept_of(row + DP_CODE);
            must(LLSTADD(dpthead, s.c_str()), "error in adding to dpthead llst, rc = ");
        }
    return 0;
}

namespace {

// How the key loop ended.
enum Way { STAY, QUIT, BACK, DONE };

// Leaves a new, empty list rather than a null pointer, as savpb07 adds to dpthead without testing
// it.
void empty_dpthead() {
    must(LLSTCLOS(dpthead), "error closing dpthead llst, rc = ");
    dpthead = nullptr;
    must(new_dptlist(&dpthead), "error re-creating llst header(dpthead), rc = ");
}

// Without a schedule name eight blanks are written, which wipe out an earlier "Ins".
void top_line(bool insert) {
    if (insert) wr01("Ins", 'w', ' ');
    else wr01(schname[0] != '\0' ? schname : "        ", 'w', ' ');
}

// A new row takes the day and station toggles of the row above when its own are blank.
void inherit(MQUE* h) {
    LLSTNODE* n = h->cur;
    // The first row has no row above, its predecessor being the end mark of the list.
    if (n == nullptr || n->prev == llst_end(h->list)) return;
    char* row = static_cast<char*>(llst_rec(n));
    const char* above = static_cast<const char*>(llst_rec(n->prev));
    // Days and stations are taken over separately, each as a whole and only when the new row has
    // none on.
    if (std::memchr(row + DP_DAYS, 'T', 7) == nullptr) std::memcpy(row + DP_DAYS, above + DP_DAYS, 7);
    if (std::memchr(row + DP_STNS, 'T', TOGGLES) == nullptr) std::memcpy(row + DP_STNS, above + DP_STNS, TOGGLES);
}

void add_row(LLSTHEAD* rows, MQUE* h) {
    char row[DP_ROW];
    blank_row(row);
    // Has to come before inherit, which works on the queue's current row and fills the record in
    // the list, not this local buffer.
    must(mqueadd(rows, h, row), "cant't get current new line");
    inherit(h);
    MQUEREF(h, 'A');
    qel("ECh;");
}

// A name that matches no column is treated as the first one.
int column(const char* field) {
    for (int c = 0; c < NCOLS; c++)
        if (std::strncmp(field, cols[c].name, 4) == 0) return c;
    return 0;
}

void edge(const char* text) {
    wr25('w', text);
    qel("T200,2;");
}

// The state of one run of the editor and the steps of its key loop. STAY keeps the loop going; the
// other ways are passed up to pb07z, which saves and closes.
struct Screen {
    LLSTHEAD* rows = nullptr;
    MQUE* h = nullptr;
    int16_t count = 0;
    // Position within the week column, 0 to 6.
    int day = 0;
    bool insert = false;
    // True while dpthead may differ from the rows. Printing writes the rows and clears it, and
    // going back to editing from the menu sets it again.
    bool changed = true;
    bool to_toggles = false;    // the station message was shown: Enter goes into the toggles
    int16_t running = 1;

    int16_t check() { return qfldproc(cols, procs, NCOLS, &key, &running, h); }
    bool view() const { return mode == PB_VIEW; }
    void next_col(int from) {
        if (mquemove(h, 'N') != 0) qel("T200,2;");
        qel("ECh;");
        // Coming from the end time the cursor enters the week at its first day; prev_col, coming
        // from the code, enters at the last.
        if (from == 1) day = 0;
    }
    void prev_col(int from) {
        if (mquemove(h, 'P') != 0) qel("T200,2;");
        qel("ECh;");
        if (from == 3) day = 6;
    }
    Way toggles();
    Way finish();
    Way menu();
    Way view_menu();
    Way loop();
};

Way Screen::toggles() {
    tglit(h, count);
    to_toggles = false;
    if (key == KEY_F10) return finish();
    if (key == KEY_ALT_F10) return QUIT;
    if (key == KEY_ESC) return BACK;
    // Enter after the toggles of the last row opens a new daypart. The three moves back take the
    // cursor from the code to the start time first.
    if (key == KEY_ENTER && h->cur == rows->last && !view()) {
        for (int i = 0; i < 3; i++) mquemove(h, 'P');
        add_row(rows, h);
    }
    return STAY;
}

// Runs the field check, then the checks over all the rows, and opens a menu only when they pass.
// STAY leaves the user in the form at the place to correct.
Way Screen::finish() {
    int16_t c = check();
    if (c != 0 && c != 2) return STAY;
    qel("ECh;");
    dropemt(cols, procs, NCOLS, rows, h);
    MQUEREF(h, 'A');
    qel("ECh;EM-x;");
    if (chkreqd(cols, procs, NCOLS, rows, h) != 0) return STAY;
    if (chktogld(rows, h) != 0) {
        char field[42] = "";
        qel("FQ*;", field);
        to_toggles = std::strncmp(field, "CODE", 4) == 0;
        return STAY;
    }
    qel("FV*,23;");
    qel("M-c;");
    paint_lines(0);
    return view() ? view_menu() : menu();
}

Way Screen::view_menu() {
    char choice[17] = "PROCEED";
    pop_show(PB07ZM2, "error in loading panel, rc is ");
    for (;;) {
        pop_run("pb07zm2", choice, choice, "error in kvrcmenu, rc is ");
        set_rtn("pb07z 2.00");
        if (key == KEY_ESC) return BACK;
        if (key == KEY_ALT_F10) return QUIT;
        bool proceed = std::strcmp(choice, "PROCEED") == 0;
        if (proceed && !(reca.updstat != 0 && reca.progress == 7) && work_count(pbest) != 0) {
            tabrow = ROW_VIEW;
            return DONE;
        }
        if (std::strcmp(choice, "SCH_OPT") == 0) {
            tabrow = ROW_CMDMENU;
            return DONE;
        }
        if (reca.updstat == 0 && (!proceed || reca.progress != 7)) {
            tabrow = ROW_THIRD;
            return DONE;
        }
        wr25('w', "End of this schedule file, unable to proceed any further.");
        qel("T200,2;");
        // The menu is opened again with SCH_OPT as the starting choice, in place of the one just
        // refused.
        std::strcpy(choice, "SCH_OPT");
        pop_close("pb07zm2");
        pop_show(PB07ZM2, "error in loading panel, rc is ");
    }
}

Way Screen::menu() {
    char choice[17] = "PROCEED";
    pop_show(PB07ZM1, "error in loading panel, rc is ");
    for (;;) {
        pop_run("pb07zm1", choice, choice, "error in kvrcmenu, rc is ");
        if (key == KEY_ALT_F10) return QUIT;
        if (key == KEY_ESC || std::strcmp(choice, "MODIFY") == 0) {
            cursize(0);
            pop_close("pb07zm1");
            must(qel("GSENTRIES;FS*,h;EM-ix;"), "error in re-entry, rc is ");
            mquemove(h, 'H');
            qel("ECh;");
            // The rows may be edited again from here on, so an earlier write for a printout no
            // longer counts.
            changed = true;
            return STAY;
        }
        if (std::strcmp(choice, "PRINT") == 0) {
            int ready = prnstat("prn");
            // Asks up to five more times, six in all, before going back to the form.
            for (int i = 0; i < 5 && ready != 0; i++) ready = prnstat("prn");
            if (ready != 0) {
                pop_close("pb07zm1");
                must(qel("GSENTRIES;FS*,h;EM-ix;"), "error in re-entry, rc is ");
                mquemove(h, 'H');
                qel("ECh;");
                return STAY;
            }
            // dpthead is brought up to date before dp_prn runs. Clearing the flag spares a second
            // write when the user prints again or leaves without going back to the form.
            if (changed) {
                empty_dpthead();
                savpb07(rows, count);
                changed = false;
            }
            // a printer failure is reported, never fatal: the work is not saved yet
            if (dp_prn() != 0) msg25("The printer failed: the daypart printout is not complete.");
            set_rtn("pb07z 2.00");
            continue;
        }
        if (std::strcmp(choice, "STATION") == 0) tabrow = ROW_SECOND;
        else if (std::strcmp(choice, "SPOT") == 0) tabrow = ROW_THIRD;
        else if (std::strcmp(choice, "S&Q") == 0) tabrow = ROW_SAVE;
        else tabrow = ROW_NEXT;
        return DONE;
    }
}

Way Screen::loop() {
    for (;;) {
        char field[42] = "";
        if (qel("FQ*;", field) != 0) log_fatal("can not get fld name.... ", 1);
        int line = field[4] >= '1' && field[4] <= '7' ? field[4] - '0' : 1;
        int col = column(field);
        bool week = col == 2;
        paint_lines(line);
        paint_toggles(current(h), count, -1);
        if (week) {
            qel("M-c;");
        } else {
            qel("M+c;");
            cursize(0);
        }
        paint_days(h, week, day);
        int k = rdcon();
        key = static_cast<int16_t>(k);
        wr25(' ', " ");
        // After the last row was deleted a blank one is added before the key is handled, so the
        // cases below have a row to work on. Alt-I is left out because it adds its own.
        if (rows->count == 0 && k != KEY_ALT_I) add_row(rows, h);
        int16_t c = 0;
        switch (k) {
        case KEY_ALT_F10:
            if (confirmed_exit()) return QUIT;
            break;
        case KEY_ESC:
            return BACK;
        case KEY_BACKSPACE:
        case KEY_DEL:
        case KEY_CTRL_END:
            if (view()) {
                qel("T200,2;");
            } else if (!week) {
                qel(k == KEY_BACKSPACE ? "EK;" : k == KEY_DEL ? "ED;" : "ED*;");
                fld_changed = 1;
            }
            break;
        case KEY_INS:
            if (view()) {
                qel("T200,2;");
                break;
            }
            if (!week) qel("EM*i;");
            insert = !insert;
            top_line(insert);
            break;
        case KEY_F10: {
            Way w = finish();
            if (w != STAY) return w;
            break;
        }
        case KEY_HOME:
        case KEY_END:
        case KEY_PGUP:
        case KEY_PGDN:
        case KEY_UP:
        case KEY_DOWN: {
            // As with the other keys that leave a field, a refused check keeps the cursor where it
            // is.
            if (check() != 0) break;
            int rc = 0;
            if (k == KEY_UP || k == KEY_DOWN) {
                rc = mquemove(h, k == KEY_UP ? 'U' : 'D');
                if (rc == -1) edge(k == KEY_UP ? "At top of list." : "At bottom of list.");
            } else if (k == KEY_HOME || k == KEY_END) {
                bool home = k == KEY_HOME;
                int a = mquescrl(h, home ? 'H' : 'E');
                int b = mquemove(h, home ? 'H' : 'E');
                // Home and End both scroll and move the cursor; the message appears only when
                // neither call returned 0.
                if (a != 0 && b != 0) edge(home ? "At top of list." : "At bottom of list.");
            } else {
                rc = mquescrl(h, k == KEY_PGUP ? 'P' : 'N');
                if (rc == -1) edge(k == KEY_PGUP ? "First page of list." : "Last page of list.");
            }
            qel("ECh;");
            nmore(rows, h);
            break;
        }
        case KEY_RIGHT:
            if (week) {
                if (++day > 6) next_col(col);
                break;
            }
            qel("GM*,+w;");
            if (qel("ECr;") != 0) {
                // At the right end of the text a blank is tried with insert switched off, to
                // extend the field. Only if that is refused, and the check passes, does the cursor
                // leave the column. Insert is switched on again when the user had it on.
                qel("EM-i;");
                bool stretched = qel("EI32;") == 0;
                if (insert) qel("EM*i;");
                if (!stretched && check() == 0) {
                    // Repeated here because both ways out of this block skip the same call at the
                    // end of the case.
                    qel("GM*,-w;");
                    if (col == 3) {
                        Way w = toggles();
                        if (w != STAY) return w;
                        break;
                    }
                    next_col(col);
                    break;
                }
            }
            qel("GM*,-w;");
            break;
        case KEY_LEFT:
            if (week) {
                if (--day < 0) {
                    // Held at the first day, in case the move to the previous column is refused.
                    day = 0;
                    prev_col(col);
                }
                break;
            }
            qel("GM*,+w;");
            if (qel("ECl;") != 0 && check() == 0) prev_col(col);
            qel("GM*,-w;");
            break;
        case KEY_TAB:
        case KEY_SHIFT_TAB:
        case KEY_ENTER:
            c = check();
            if (c != 0) break;
            // From the code Enter leads into the station toggles, while Tab takes the ordinary
            // step to the next column.
            if (k == KEY_ENTER && col == 3) {
                Way w = toggles();
                if (w != STAY) return w;
            } else if (k == KEY_SHIFT_TAB) {
                prev_col(col);
            } else {
                next_col(col);
            }
            break;
        case KEY_SPACE:
            if (view()) {
                qel("T200,2;");
            } else if (week) {
                char* row = current(h);
                if (row != nullptr) row[DP_DAYS + day] = row[DP_DAYS + day] == 'T' ? ' ' : 'T';
                // Steps to the next day and wraps from the last to the first, so unlike Right the
                // space bar does not leave the week column.
                day = (day + 1) % 7;
            } else if (qel("EI32;") != 0) {
                qel("T200,2;");
            } else {
                fld_changed = 1;
            }
            break;
        case KEY_ALT_I:
            if (view()) {
                qel("T200,2;");
                break;
            }
            if (check() != 0) break;
            // Steps back to the start time, so the new row is entered from its first column.
            for (int i = 0; i < col; i++) mquemove(h, 'P');
            add_row(rows, h);
            nmore(rows, h);
            break;
        case KEY_ALT_D:
            if (view()) {
                qel("T200,2;");
                break;
            }
            if (mquedel(rows, h) != 0) {
                wr25('w', "No dayparts exist, cannot delete one.");
            } else {
                reca.updstat = 9;
                MQUEREF(h, 'A');
                qel("ECh;");
            }
            nmore(rows, h);
            break;
        default:
            // Typed characters mean nothing in the week column, where only the space bar changes a
            // day.
            if (week) break;
            if (view()) {
                qel("T200,2;");
                break;
            }
            if (k >= 32 && k <= 122 && qel("EI$;", k) != 0) qel("T200,2;");
            fld_changed = 1;
            reca.updstat = 8;
            break;
        }
        if (to_toggles && k != KEY_ENTER && k != KEY_F10) to_toggles = false;
    }
}

}  // namespace

// Sets up the form, the row list and the queue over it, runs the loop and then acts on how it
// ended. Returns ST_DAYPARTS whichever way was taken, while tabrow and key carry the outcome.
int16_t pb07z() {
    set_rtn("pb07z 2.00");
    reca.updstat = 1;
    if (mode != PB_VIEW) reca.progress = 7;
    wr01("WAIT", 'r', 'b');
    must(qel("R;PLD,pb07zd1.pnl;GSENTRIES;FS*,h;EM-ix;"), "error on panel load, rc is ");
    Screen s;
    must(LLSTCREA(&s.rows, 'b', 'f', DP_ROW, 0, 0), "error creating llst, rc is ");
    ldpb07(s.rows, &s.count);
    int rc = MQUEOPEN("pb07zd1", "entries", "STIM", s.rows, 14, cols, NCOLS, &s.h);
    if (rc != 0) {
        LLSTCLOS(s.rows);
        log_fatal("error opening mque, rc is ", rc);
    }
    LLSTTOP(s.rows);
    rc = MQUEREF(s.h, 'A');
    // Only a positive result counts as an error. The -1 that the key loop treats as the edge of
    // the list is let pass.
    if (rc == 0) rc = mquemove(s.h, 'H') > 0;
    if (rc == 0) rc = qel("ECh;");
    if (rc != 0) {
        mqueclos(s.h);
        LLSTCLOS(s.rows);
        log_fatal("error refreshing mque, rc is ", rc);
    }
    fld_changed = 0;
    top_line(false);
    cursize(0);
    nmore(s.rows, s.h);

    bool from_stations = lastrc == ST_STATIONS;
    Way way = s.loop();
    if (way == BACK) {
        if (fld_changed) qel("ECh;ED*;");
        dropinc(cols, procs, NCOLS, s.rows, s.h);
        // Going back with no rows left clears the dayparts, and drop_est is called if pbest has
        // records. This is not done when the user came from the stations screen or in the enter
        // mode.
        if (s.rows->count == 0 && !from_stations && mode != PB_ENTER) {
            empty_dpthead();
            if (work_count(pbest) != 0) drop_est(0);
            // dpthead is already empty like the rows, so the write below is not needed.
            s.changed = false;
        }
    }
    // Quitting keeps dpthead as it was last written, and so does going back in view mode.
    if (way != QUIT && !(way == BACK && mode == PB_VIEW) && s.changed) {
        empty_dpthead();
        savpb07(s.rows, s.count);
    }
    if (way == QUIT) key = KEY_ALT_F10;
    if (way == BACK) key = KEY_ESC;
    if (way != DONE) direct();
    qel("EM-i;");
    top_line(false);
    // The queue works on the list, so it is closed first.
    mqueclos(s.h);
    LLSTCLOS(s.rows);
    // Runs after the write above, so that dpthead already has its final state.
    if (work_count(pbest) != 0) dp_stn_e();
    if (work_count(pbact) != 0) dp_stn_a();
    if (reca.updstat == 8 || reca.updstat == 7) rtgflag = 0;
    // Set last, so it replaces whatever the calls above left in tabrow. After DONE the row chosen
    // in the menu stands.
    if (way == QUIT) tabrow = ROW_QUIT;
    if (way == BACK) tabrow = left;
    return ST_DAYPARTS;
}
