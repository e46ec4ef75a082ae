// The schedule header and options screen pb03z: the header form, its two
// option boxes, the offer to import a buy file, and the ways out.
#include "postbuy/yx03a/header.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "common/lists/dates.h"
#include "common/forms/dialog.h"
#include "common/screen/elog.h"
#include "common/screen/fileio.h"
#include "common/forms/fldchk.h"
#include "common/screen/keys.h"
#include "common/link/linkrec.h"
#include "common/ctl/market.h"
#include "common/forms/menu.h"
#include "common/screen/msgline.h"
#include "common/screen/qel.h"
#include "postbuy/shared/editdemo.h"
#include "postbuy/shared/pbname.h"
#include "postbuy/shared/pbstate.h"
#include "postbuy/yx03a/applychg.h"
#include "postbuy/yx03a/buyimport.h"
#include "postbuy/yx03a/hdrsave.h"
#include "postbuy/yx03a/newname.h"
#include "postbuy/yx03a/pbmain.h"
#include "postbuy/yx03a/screens.h"
#include "postbuy/yx03a/statetab.h"

// Runs the schedule header screen and sets tabrow for where the program goes next. pb03z fills the
// b_ buffers from reca, recb and recc, binds them to the panel and hands the field table with its
// editors to kvrform; scnsave writes the buffers back only when the user proceeds or saves. The
// two option boxes are not form fields: the client, brand, market and budget editors lead into
// them, and pickform runs them. Boxes, menus and editors share the global key, which tells the
// caller how the last step ended. The way back closes and deletes the work files.
int16_t mthchg = 0;
// 1 when the schedule was past stage 3 on entry; scnsave then matches the demographics to their
// stored slots even in PB_ENTER mode.
int16_t bookset = 0;
int16_t hdrseen = 0;
int16_t wrkopen = 0;
int16_t impchg = 0;
char lead_month[15] = "";
// 17 bytes is the size pickform writes to. The value is the name of a field in the box, or "h"
// while there is no valid choice.
char zrxst_choice[17] = "F1121";
char avg_choice[17] = "PURE";

const char PB03ZM4[] =
    "PDPB03ZM4,20,0,23,79;HP*,;GDYESNO;GM*,+AWSC;GB*,23;GH*,113;HG*,;FDYES,2,62,2,66;HF*,;FM*,+A;"
    "FDNO,2,70,2,73;HF*,;FM*,+A;GDMESSAGE ;GM*,+AWSC;GB*,31;GH*,31;HG*,;FDFLD1,1,3,1,76;HF*,;FM*,+A;Z"
    "\x05\x14\x00\x01\x17\x02\x50 "
    "\x05\x15\x00\x01\x1f\x02\x50 "
    "\x05\x16\x00\x01\x17\x02\x50 "
    "\x05\x17\x00\x01\x17\x02\x50 "
    "\x05\x16\x3e YES \x05\x16\x46 NO "
    ";";

namespace {

char b_filnam[9], b_agency[26], b_client[26], b_brand[26], b_fldate1[9], b_fldate2[9], b_camp[26];
char b_grp[5], b_date[9], b_market[4], b_budget[8], b_demo[3][7];

// The editors return 0 to let the form go on with the key, 1 when an entry is turned down or the
// editor has placed the cursor itself, and 2 when a key pressed in an option box ends the form.
int16_t ed_file(FLDDEF** t, int16_t i);
int16_t ed_agency(FLDDEF** t, int16_t i);
int16_t ed_client(FLDDEF** t, int16_t i);
int16_t ed_brand(FLDDEF** t, int16_t i);
int16_t fltdate(FLDDEF** t, int16_t i);
int16_t ed_grp(FLDDEF** t, int16_t i);
int16_t ed_date(FLDDEF** t, int16_t i);
int16_t ed_market(FLDDEF** t, int16_t i);
int16_t ed_budget(FLDDEF** t, int16_t i);
int16_t demo_ed(FLDDEF** t, int16_t i);
int16_t ed_demo3(FLDDEF** t, int16_t i);

// The rows must stand in the order of the HF_ indexes, since scnsave and duplicate work by index,
// and each length must be the size of its buffer.
FLDDEF fields[HF_COUNT] = {
    {"FILNAM", b_filnam, 9, ed_file, 1},     {"AGENCY", b_agency, 26, ed_agency, 0},
    {"CLIENT", b_client, 26, ed_client, 0},  {"BRAND", b_brand, 26, ed_brand, 0},
    {"FLDATE1", b_fldate1, 9, fltdate, 1},   {"FLDATE2", b_fldate2, 9, fltdate, 1},
    {"CAMP", b_camp, 26, nullptr, 0},        {"GRP", b_grp, 5, ed_grp, 0},
    {"DATE", b_date, 9, ed_date, 0},         {"MARKET", b_market, 4, ed_market, 1},
    {"BUDGET", b_budget, 8, ed_budget, 0},   {"DEMO1", b_demo[0], 7, demo_ed, 1},
    {"DEMO2", b_demo[1], 7, demo_ed, 0},     {"DEMO3", b_demo[2], 7, ed_demo3, 0},
};
// One pointer more than there are fields: the null at the end stops bind_fields.
FLDDEF* table[HF_COUNT + 1];

bool zrx_used = false, avg_used = false;   // the first-use flags of the boxes

const char YESNO[] =
    "PDPB03ZM1,5,27,5,78;HP*,;GDYESNO;GM*,+A;GB*,23;GH*,113;HG*,;FDYES,0,39,0,43;HF*,;FM*,+;"
    "FDNO,0,48,0,51;HF*,;FM*,+;Z"
    "\x05\x05\x1b\x01\x17\x02\x34 "
    "\x05\x05\x1c Import the buy file of this name?"
    "\x05\x05\x42 YES \x05\x05\x4b NO "
    ";";

// The choice comes back as a field name, which goes with its label by column: F1131 at 8 is
// PROCEED, F2131 at 35 (hex 23) is EDIT, F3131 at 59 (hex 3b) is SAVE & QUIT.
const char MENU2[] =
    "PDPB03ZM2,20,0,23,79;HP*,;GDMENU;GM*,+AWH;GB*,23;GH*,113;HG*,;FDF1131,1,8,1,16;HF*,;FM*,+;"
    "FDF2131,1,35,1,42;HF*,;FM*,+;FDF3131,1,59,1,71;HF*,;FM*,+;Z"
    "\x05\x14\x00\x01\x17\x02\x50 "
    "\x05\x15\x00\x02\x50 "
    "\x05\x16\x00\x02\x50 "
    "\x05\x17\x00\x02\x50 "
    "\x05\x15\x08 PROCEED \x05\x15\x23 EDIT \x05\x15\x3b SAVE & QUIT"
    ";";

const char MENU3[] =
    "PDPB03ZM3,20,0,23,79;HP*,;GDMENU;GM*,+AWH;GB*,23;GH*,113;HG*,;FDPROCEED,1,8,1,16;HF*,;FM*,+;"
    "FDSCH_OPT,1,54,1,71;HF*,;FM*,+;Z"
    "\x05\x14\x00\x01\x17\x02\x50 "
    "\x05\x15\x00\x02\x50 "
    "\x05\x16\x00\x02\x50 "
    "\x05\x17\x00\x02\x50 "
    "\x05\x15\x08 PROCEED \x05\x15\x36 SCHEDULE OPTIONS"
    ";";

void must(int rc) {
    if (rc != 0) fatal(static_cast<int16_t>(rc));
}

void beep() { qel("T200,2;"); }

// A record's text field into a form buffer, trailing blanks cut.
void take(char* buf, int size, const char* field, int width) {
    int n = width < size - 1 ? width : size - 1;
    std::memcpy(buf, field, n);
    buf[n] = '\0';
    while (n > 0 && (buf[n - 1] == ' ' || buf[n - 1] == '\0')) buf[--n] = '\0';
}

// Turns 250301 into 03/01/25. A date of 0 or a failed JTOC leaves the text empty; buf needs nine
// bytes.
void date_text(int32_t julian, char* buf) {
    buf[0] = '\0';
    char ymd[8];
    if (julian == 0 || JTOC(julian, ymd) != 0) return;
    std::snprintf(buf, 9, "%.2s/%.2s/%.2s", ymd + 2, ymd + 4, ymd);
}

// A schname of one blank stands for no name; the eight blanks then overwrite a name shown earlier.
void show_name() {
    std::snprintf(top_text, sizeof top_text, "%s", std::strcmp(schname, " ") == 0 ? "" : schname);
    wr01(top_text[0] ? top_text : "        ", 'w', ' ');
}

void fill_buffers() {
    take(b_filnam, sizeof b_filnam, schname, 8);
    take(b_agency, sizeof b_agency, recb.agency, 25);
    take(b_client, sizeof b_client, recb.client, 25);
    take(b_brand, sizeof b_brand, reca.brand, 25);
    date_text(recc.fldate1, b_fldate1);
    date_text(recc.fldate2, b_fldate2);
    take(b_camp, sizeof b_camp, recb.camp, 25);
    take(b_grp, sizeof b_grp, recc.grp, 4);
    take(b_market, sizeof b_market, reca.mktcode, 3);
    take(b_budget, sizeof b_budget, recc.budget, 7);
    // Puts each code back at its screen position: with demo_seq 2, 0, 1 the first field shows slot
    // 1.
    for (int p = 0; p < 3; p++) {
        b_demo[p][0] = '\0';
        for (int s = 0; s < 3; s++)
            if (reca.demo_seq[s] == p) take(b_demo[p], 7, reca.demo[s], 6);
    }
    // The form offers today's date, not the stored one. 01/01/80 is where a PC clock starts when
    // it was not set, so it is shown as blank.
    char today[9], now[9];
    GETDTIME(today, now);
    std::snprintf(b_date, sizeof b_date, "%s", std::strcmp(today, "01/01/80") == 0 ? "" : today);
}

// The chosen option of each box gets attribute 30 and the other 23; a choice of "h" lights
// neither.
void light_options() {
    bool zrx = std::strcmp(zrxst_choice, "F1121") == 0 || std::strcmp(zrxst_choice, "F2121") == 0;
    bool avg = std::strcmp(avg_choice, "PURE") == 0 || std::strcmp(avg_choice, "4WEEK") == 0;
    qel("FVZRXST.F1121,$;", zrx && zrxst_choice[1] == '1' ? 30 : 23);
    qel("FVZRXST.F2121,$;", zrx && zrxst_choice[1] == '2' ? 30 : 23);
    qel("FVAVG.PURE,$;", avg && avg_choice[0] == 'P' ? 30 : 23);
    qel("FVAVG.4WEEK,$;", avg && avg_choice[0] == '4' ? 30 : 23);
}

// With all set, every field is bound and printed; without it the fields are bound again, but empty
// ones are not printed. Failures are fatal in both cases.
void bind_fields(FLDDEF** t, bool all) {
    for (int i = 0; t[i] != nullptr; i++) {
        int rc = qel("EX$,$;FM*,+a;", t[i]->name, t[i]->length, t[i]->buffer);
        if (rc != 0) log_fatal(all ? "error in binding fields, rc = " : "bad bind in readqv, rc = ", rc);
        if (!all && t[i]->buffer[0] == '\0') continue;
        rc = qel("FS$;", t[i]->name);
        if (rc != 0) log_fatal(all ? "error in printing fields, rc = " : "bad fld sel in readqv, rc = ", rc);
    }
}

void clear_mkt() {
    set_rtn("clear_mkt 0.01");
    qel("BV7,50,+0,+26,17;BO*,32;");
    qel("FSMARKET;ECh;EM-x;");
}

// The pick over an option box or the yes/no box; the key stays in `key`.
int pickform(const char* group, char* choice) {
    // choice is the starting field as well as the result, and "h" starts at the first field of the
    // box. Only the accepting keys write to it, so after Esc or a confirmed Alt-F10 it still holds
    // what the caller passed in. If the group or field can't be selected, the code is returned and
    // key stays as it was.
    set_rtn("pickform 0.01");
    qel("M-c;");
    int rc = qel("GS$;GM*,+abw;", group);
    if (rc == 0) rc = std::strcmp(choice, "h") == 0 ? qel("FS*,h;") : qel("FS$;", choice);
    if (rc != 0) return rc;
    bool view = mode == PB_VIEW;
    for (;;) {
        key = static_cast<int16_t>(rdcon());
        switch (key) {
        case KEY_TAB:
        case KEY_RIGHT:
            if (view) beep();
            qel("FS*,n;");
            break;
        case KEY_SHIFT_TAB:
        case KEY_BACKSPACE:
        case KEY_LEFT:
            if (view) beep();
            qel("FS*,p;");
            break;
        case KEY_END:
        case KEY_HOME:
        case KEY_F10:
        case KEY_UP:
        case KEY_DOWN:
        case KEY_ENTER: {
            char name[42] = "";
            qel("FQ*;", name);
            std::snprintf(choice, 17, "%s", name);
            return 0;
        }
        case KEY_ESC:
            return 0;
        // Alt-F10 has to be confirmed: with any answer but 1 the box goes on.
        case KEY_ALT_F10: {
            int16_t answer = 0;
            rc = brnoyes(1, &answer);
            if (rc != 0) log_fatal("Error in brnoyes. Rc = ", rc);
            if (answer == 1) return 0;
            break;
        }
        default:
            beep();
        }
    }
}

// Back in the form after a box: true when the key ends the form; Home and
// End go to the first and last field.
bool box_left() {
    light_options();
    qel("GSENTRIES;");
    if (key == KEY_ESC || key == KEY_ALT_F10 || key == KEY_F10) return true;
    if (key == KEY_HOME) qel("FS*,h;ECh;EM-x;");
    if (key == KEY_END) qel("FS*,e;ECh;EM-x;");
    return false;
}

int16_t ed_avg(FLDDEF** t, int16_t i);

void first_use(bool* used, char* choice, const char* a, const char* b) {
    // Text that is neither option would not name a field for pickform to start on, so it becomes
    // "h"; the flag limits this to the first visit.
    if (*used) return;
    *used = true;
    if (std::strcmp(choice, a) != 0 && std::strcmp(choice, b) != 0) std::strcpy(choice, "h");
}

// mktimp is 1 for F1121 and 0 for F2121, and a pick that differs from it counts as a change.
// Estimates then go unless the question is answered with 1, and ratings go without a question.
// mktimp is brought up to date afterwards, or the next visit would find the same change again.
int16_t ed_thous(FLDDEF** t, int16_t i) {
    set_rtn("ed_thous 0.01");
    first_use(&zrx_used, zrxst_choice, "F1121", "F2121");
    qel("FV*,23;");
    pickform("zrxst", zrxst_choice);
    int16_t now = std::strcmp(zrxst_choice, "F1121") == 0 ? 1 : 0;
    if (std::strcmp(zrxst_choice, "h") != 0 && now != mktimp) {
        impchg = 1;
        if (work_count(pbest) > 0 && ck_recs() == 0 &&
            kvryn(PB03ZM4, "Type of IMPRESSIONS (ZRX or Station Totals) has changed.") != 1)
            drop_est(7);
        if (work_count(pbact) > 0) {
            drop_act(7);
            if (reca.updstat == 0) reca.updstat = 1;
        }
        mktimp = now;
    }
    if (box_left()) return 2;
    switch (key) {
    case KEY_UP:
        clear_mkt();
        break;
    case KEY_DOWN:
    case KEY_ENTER:
        mktimp = now;
        // The two boxes call each other on Up, Down and Enter. A 2 from the inner box is passed on
        // only for F10; otherwise this one returns 1.
        if (ed_avg(t, i) == 2 && key == KEY_F10) return 2;
        break;
    }
    return 1;
}

// Unlike ed_thous, this box drops no data at once: scnsave compares avg_choice with the stored
// avgtype when the header is saved. Down and Enter lead on to BUDGET.
int16_t ed_avg(FLDDEF** t, int16_t i) {
    set_rtn("ed_avg 0.01");
    first_use(&avg_used, avg_choice, "PURE", "4WEEK");
    qel("FV*,23;");
    pickform("avg", avg_choice);
    if (box_left()) return 2;
    switch (key) {
    case KEY_UP:
        if (ed_thous(t, i) == 2 && key == KEY_F10) return 2;
        break;
    case KEY_DOWN:
    case KEY_ENTER:
        qel("FSBUDGET;ECh;EM-x;");
        break;
    }
    return 1;
}

void offer_import(FLDDEF** t) {
    char buy[32];
    std::snprintf(buy, sizeof buy, "\\kvrspot\\%s.BUY", b_filnam);
    if (hdrseen != 0 || !pbexists(buy)) return;
    qel("FV*,23;");
    if (qel("PLMP;", YESNO) != 0) log_fatal("error loading pb03zm1 panel", 0);
    char answer[17] = "h";
    pickform("yesno", answer);
    if (qel("PKpb03zm1;") != 0) debuglog("error killing panel", 0);
    qel("SR;");
    qel("GSENTRIES;FSFILNAM;");
    // Esc leaves the answer at "h", so nothing is imported unless YES was picked.
    if (key == KEY_ESC || key == KEY_ALT_F10 || std::strcmp(answer, "YES") != 0) return;
    wr01("WAIT", 'r', 'b');
    qel("M-c;");
    // Only a result of 1 counts as an import. hdrseen then prevents a second offer, wrkopen marks
    // the work files as open, and left makes the import row the way back.
    if (readqv2(t, buy) == 1) {
        imported = 1;
        hdrseen = 1;
        wrkopen = 1;
        left = ROW_IMPORTED;
    }
    qel("M+c;");
    show_name();
}

int16_t ed_file(FLDDEF** t, int16_t i) {
    set_rtn("ed_file 0.01");
    // Despite the name, a zero from fldempty means there is nothing to check; the editors examine
    // the entry when it is non-zero.
    if (!fldempty(t, i)) return 0;
    if (fnameck(b_filnam) != 0) return 1;
    if (!schname_ok(b_filnam)) return refuse("Invalid filename");
    pbflag = 1;
    qel("FP*,$;", b_filnam);
    // schname is set only after all the name tests have passed, so a refused name leaves the
    // previous one in force.
    if (name_taken(b_filnam) != 0) return 1;
    std::snprintf(schname, sizeof schname, "%s", b_filnam);
    show_name();
    bool before = imported != 0;
    offer_import(t);
    if (!before && imported != 0) {
        fld_changed = 0;
        return 1;   // the import has put the cursor on FLDATE1
    }
    return 0;
}

int16_t ed_agency(FLDDEF**, int16_t) {
    set_rtn("ed_agency 0.01");
    if (key == KEY_RIGHT || key == KEY_TAB) {
        clear_mkt();
        return 1;
    }
    return 0;
}

int16_t ed_client(FLDDEF** t, int16_t i) {
    set_rtn("ed_client 0.01");
    if (key == KEY_RIGHT || key == KEY_TAB) return ed_thous(t, i);
    if (key == KEY_SHIFT_TAB || key == KEY_LEFT) {
        clear_mkt();
        return 1;
    }
    return 0;
}

int16_t ed_brand(FLDDEF** t, int16_t i) {
    set_rtn("ed_brand 0.01");
    if (fldempty(t, i)) {
        // The cast keeps characters above 127 from reaching toupper as negative values, for which
        // its result is undefined.
        for (char* p = b_brand; *p; p++) *p = static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
        qel("FP*,$;", b_brand);
    }
    if (key == KEY_RIGHT) return ed_avg(t, i);
    return 0;
}

int16_t fltdate(FLDDEF** t, int16_t i) {
    set_rtn("fltdate 0.01");
    if (!fldempty(t, i)) return 0;
    if (mode == PB_MODIFY && reca.updstat == 0) reca.updstat = 1;
    const char* mdy = date_ed(t[i]->buffer);
    if (mdy == nullptr) return refuse("Invalid date entered");
    std::snprintf(t[i]->buffer, t[i]->length, "%s", mdy);
    qel("FP*,$;", t[i]->buffer);
    char ymd[8];
    // A date that is blank or invalid stays 0, which takes it out of the comparisons below.
    int32_t start = 0, end = 0;
    if (date_ed(b_fldate1) != nullptr) {
        stripdat(b_fldate1, ymd);
        ctoj(ymd, &start);
    }
    if (date_ed(b_fldate2) != nullptr) {
        stripdat(b_fldate2, ymd);
        ctoj(ymd, &end);
    }
    if (start != 0 && end != 0 && end < start)
        return refuse("End flight date must be greater than or equal to start flight date.");
    // A firstspot of 0 or 99999 is taken as no spots. The caution does not refuse the date;
    // scnsave calls hung_spt if the moved dates are saved.
    bool spots = recc.firstspot != 0 && recc.firstspot != 99999;
    if (spots && ((start != 0 && recc.firstspot < start) || (end != 0 && recc.lastspot > end))) {
        beep();
        wr25('w', "Caution, at least one spot is outside the flight period. Press a key.");
        rdcon();
        wr25(' ', " ");
    }
    return 0;
}

int16_t ed_grp(FLDDEF** t, int16_t i) {
    set_rtn("ed_grp 0.01");
    if (!fldempty(t, i)) return 0;
    if (chkcls1(b_grp) != 0) return 1;
    qel("FP*,$;", b_grp);
    return 0;
}

int16_t ed_date(FLDDEF** t, int16_t i) {
    set_rtn("ed_date 0.01");
    if (fldempty(t, i)) {
        const char* mdy = date_ed(b_date);
        if (mdy == nullptr) return refuse("Invalid date entered");
        std::snprintf(b_date, sizeof b_date, "%s", mdy);
        qel("FP*,$;", b_date);
    }
    if (key == KEY_ENTER || key == KEY_DOWN) {
        clear_mkt();
        return 1;
    }
    return 0;
}

int16_t ed_market(FLDDEF** t, int16_t i) {
    set_rtn("ed_market 0.01");
    if (fldempty(t, i)) {
        char text[8] = {};
        qel("FA*;", qel_out(text, sizeof text));
        std::snprintf(text, sizeof text, "%s", b_market);
        char name[74] = "";
        int rc = getmkt(text, name);
        if (rc == 1) return beep(), refuse("\\TVBKDATA\\ZRXNAME.MKT file not found.");
        if (rc == 2) return beep(), refuse("Market code not found.");
        if (rc == 3) return beep(), refuse("Invalid market code.");
        if (rc != 0) log_fatal("Internal error processing market code.", rc);
        // scnsave stores mktname_text beside the typed code, so the name must be renewed whenever
        // a new code is accepted.
        std::snprintf(mktname_text, sizeof mktname_text, "%.26s", name);
        std::snprintf(mktcode_text, sizeof mktcode_text, "%.3s", text);
    }
    fld_changed = 0;
    show_mktname();
    if (key == KEY_DOWN || key == KEY_ENTER) return ed_thous(t, i);
    if (key == KEY_UP) {
        if (qel("FSDATE;ECh;") != 0) debuglog("Error in FS", 0);
        return 1;
    }
    return 0;
}

int16_t ed_budget(FLDDEF** t, int16_t i) {
    set_rtn("ed_budget 0.01");
    if (fldempty(t, i)) {
        if (chkcls1(b_budget) != 0) return 1;
        rghtjust(b_budget, 7);
        qel("FP*,$;", b_budget);
    }
    if (key == KEY_UP) return ed_avg(t, i);
    return 0;
}

// The duplicate test: A, V, P and T count as one first letter.
bool duplicate(int16_t index) {
    // Works on copies, so the form keeps its own letters: codes VX and TX both become AX here and
    // count as the same.
    char copy[3][8];
    for (int j = 0; j < 3; j++) {
        std::snprintf(copy[j], sizeof copy[j], "%s", b_demo[j]);
        // strchr also finds the terminator, so without the second test an empty code would be
        // given the letter A.
        if (std::strchr("AVPT", copy[j][0]) != nullptr && copy[j][0] != '\0') copy[j][0] = 'A';
    }
    int me = index - HF_DEMO1;
    for (int j = 0; j < 3; j++)
        if (j != me && std::strcmp(copy[j], copy[me]) == 0) return true;
    return false;
}

int16_t check_demo(FLDDEF** t, int16_t i) {
    if (!fldempty(t, i)) return 0;
    int16_t a[DEMO_CELLS], b[DEMO_CELLS];
    // Only the verdict is used here; scnsave decodes the cells that are kept. The duplicate test
    // follows, so it compares the text as edit_demo leaves it.
    if (edit_demo(t[i]->buffer, a, b) != 0) return refuse("Invalid Demo");
    qel("FP*,$;", t[i]->buffer);
    if (duplicate(i)) {
        beep();
        return refuse("Duplicate demographic defined.");
    }
    return 0;
}

int16_t demo_ed(FLDDEF** t, int16_t i) {
    set_rtn("demo_ed 0.02");
    return check_demo(t, i);
}

int16_t ed_demo3(FLDDEF** t, int16_t i) {
    set_rtn("ed_demo3 0.02");
    // A new entry is checked before the key is looked at, so Down wraps from this last field to
    // FILNAM only when there is nothing to check.
    bool changed = fldempty(t, i) != 0;
    if (changed) return check_demo(t, i);
    if (key == KEY_DOWN) {
        if (qel("FSFILNAM;ECh;") != 0) debuglog("Error in FS", 0);
        return 1;
    }
    return 0;
}

// Closes the schedule's lists and work files and deletes the work files.
void abandon() {
    // Each handle is nulled once closed, so answers finds nothing open later and a second call
    // closes nothing twice. Indexes are closed before their files, and the files are deleted only
    // after that.
    for (LLSTHEAD** h : {&flthead, &dpthead, &stnhead}) {
        if (*h != nullptr) LLSTCLOS(*h);
        *h = nullptr;
    }
    for (dbcindex** ix : {&pbestx, &pbactx}) {
        if (*ix != nullptr) dbiclose(*ix);
        *ix = nullptr;
    }
    for (dbcfile** f : {&pbest, &pbact}) {
        if (*f != nullptr) dbclose(*f);
        *f = nullptr;
    }
    for (const char* p : {WORK_PBH, WORK_PBE, WORK_PBS, WORK_PEX, SPTS_WK}) osdelete(p);
    reset_options();
    wrkopen = 0;
}

bool answers(dbcfile* f) {
    // dbsize serves as a probe here: the size itself is not used, only whether the file replies.
    int32_t n;
    return f != nullptr && dbsize(f, &n) == 0;
}

// A pop-up menu of the header; false when Esc or Alt-F10 left it.
bool popup(const char* definition, const char* panel, char* choice) {
    // choice goes in as the starting pick and comes out as the result; an empty one is passed as
    // null. The panel is killed before direct is asked, so it is removed on either way out.
    if (qel("PLMP;", definition) != 0) log_fatal("error loading menu panel", 0);
    int rc = kvrcmenu(panel, "MENU", choice[0] ? choice : nullptr, choice, ' ', nullptr, &key, nullptr, ' ');
    if (rc != 0) log_fatal("error in kvrcmenu(), return code is: ", rc);
    char kill[24];
    std::snprintf(kill, sizeof kill, "PK%s;", panel);
    qel(kill);
    qel("SR;");
    return direct() == 0;
}

void setup_form() {
    // Panel first, then its group, then the fields: bind_fields relies on the group selected here.
    // A failure in a checked step is fatal.
    must(qel("R;PLD,$;", "pb03zd1.pnl"));
    qel("M-c;");
    must(qel("GS$;", "entries"));
    must(qel("GM*,+w;"));
    must(qel("GH*,23;"));
    bind_fields(table, true);
    must(qel("FS*,e;ECh;EM-i+r-x;"));
    must(qel("GH*,113;"));
    must(qel("FS*,h;ECh;EM-i+r-x;"));
    show_name();
    show_mktname();
    light_options();
}

}  // namespace

void reset_options() {
    // mktimp and zrxst_choice have to agree, because ed_thous takes a difference between them for
    // a change by the user.
    mktimp = 1;
    std::strcpy(zrxst_choice, "F1121");
    std::strcpy(avg_choice, "PURE");
}

void show_mktname() { qel("BV7,50,+0,+26,23;BP*,$;", mktname_text); }

void show_form(FLDDEF** t) {
    // Prints refilled buffers into the panel already on screen and ends on FLDATE1, where ed_file
    // expects the cursor after an import.
    qel("GH*,17;");
    bind_fields(t, false);
    qel("FS*,e;ECh;EM-i+r-x;");
    show_mktname();
    qel("GH*,113;");
    qel("FS$;ECh;EM-i+r-x;", "FLDATE1");
}

int16_t pb03z() {
    wr01("WAIT", 'r', 'b');
    for (int i = 0; i < HF_COUNT; i++) table[i] = &fields[i];
    table[HF_COUNT] = nullptr;
    set_rtn("pb03z 1.01");
    if (mode == PB_ENTER && reca.progress < 4) top_text[0] = '\0';
    fill_buffers();
    mthchg = 0;
    // Must be read before the next line sets progress to ST_HEADER and the old stage is lost.
    bookset = reca.progress > 3 ? 1 : 0;
    if (mode != PB_VIEW) reca.progress = ST_HEADER;
    // A stored type sets mktimp and the choice as a pair, so that opening the box is not taken for
    // a change; any other imptype leaves both as they were.
    if (reca.imptype == 'S') {
        mktimp = 0;
        std::strcpy(zrxst_choice, "F2121");
    } else if (reca.imptype == 'D') {
        mktimp = 1;
        std::strcpy(zrxst_choice, "F1121");
    }
    if (reca.avgtype == 'P') std::strcpy(avg_choice, "PURE");
    if (reca.avgtype == 'F') std::strcpy(avg_choice, "4WEEK");
    if (recc.estkind != 'D' && recc.estkind != 'S') recc.estkind = 'N';
    setup_form();

    bool left_back = false;
    for (;;) {
        kvrform("pb03zd1", "entries", table, &key, 'o', nullptr, nullptr, ' ');
        if (direct()) {
            left_back = true;
            break;
        }
        if (mode == PB_VIEW) {
            char choice[17] = "PROCEED";
            bool out = false;
            for (;;) {
                if (!popup(MENU3, "pb03zm3", choice)) {
                    out = true;
                    break;
                }
                // With updstat set and progress still at ST_HEADER there is no screen to go on to,
                // so the menu comes back with SCH_OPT as its starting pick.
                if (std::strcmp(choice, "PROCEED") == 0 && reca.updstat != 0 && reca.progress == ST_HEADER) {
                    wr25('w', "End of this schedule file, unable to proceed any further.");
                    beep();
                    std::strcpy(choice, "SCH_OPT");
                    continue;
                }
                if (std::strcmp(choice, "PROCEED") == 0 || std::strcmp(choice, "SCH_OPT") == 0) break;
            }
            if (out) {
                left_back = true;
                break;
            }
            wr01("WAIT", 'r', 'b');
            tabrow = std::strcmp(choice, "PROCEED") == 0 ? ROW_VIEW : ROW_CMDMENU;
            break;
        }
        char choice[17] = "";
        if (!popup(MENU2, "pb03zm2", choice)) {
            left_back = true;
            break;
        }
        if (std::strcmp(choice, "F3131") == 0) {
            wr01("WAIT", 'r', 'b');
            // Has to run first, since it can change mthchg, rtgflag and updstat, which are tested
            // next. With the last two set, a grown flight or updstat 4 clears rtgflag and goes to
            // ROW_SAVE; otherwise bld_bkmnth is called and ROW_SECOND follows.
            scnsave(table);
            if (rtgflag != 0 && reca.updstat != 0) {
                if (mthchg != 0 || reca.updstat == 4) {
                    rtgflag = 0;
                    tabrow = ROW_SAVE;
                } else {
                    bld_bkmnth();
                    tabrow = ROW_SECOND;
                }
            } else {
                tabrow = ROW_SAVE;
            }
            break;
        }
        if (std::strcmp(choice, "F1131") == 0) {
            wr01("WAIT", 'r', 'b');
            if (jumpto == 4) jumpflag = 0;
            tabrow = ROW_NEXT;
            int16_t rc = scnsave(table);
            if (rc != 0) log_fatal("error while saving 'Header Data', rc = ", rc);
            break;
        }
        // EDIT, or anything else: the form again
        qel("FV*,23;");
        show_mktname();
    }

    if (left_back) abandon();
    // Asks the files themselves, since abandon or an import may have changed what is open. In
    // PB_ENTER mode new work files are made when neither replies, even after the way back was
    // taken.
    wrkopen = (answers(pbest) || answers(pbact)) ? 1 : 0;
    if (mode == PB_ENTER && wrkopen == 0) {
        new_est_work(true, "error opening dbc est file, rc = ");
        new_act_work(true, "error opening dbc act file, rc = ");
        wrkopen = 1;
    }
    // The Esc mark is replaced by the row in left, which an import or a change of market may have
    // altered.
    if (tabrow == ROW_ESC_MARK) tabrow = left;
    qel("M-c;");
    hdrseen = 1;
    return ST_HEADER;
}
