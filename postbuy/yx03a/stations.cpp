/*
 * Runs the screen on which up to twenty stations are entered as reportable, and carries the result
 * into the station list and the work files. pb06z fills the fields from stnhead, has kvrform check
 * them with stn_check, and apply_entries then builds stnhead anew. Two lists bridge that rebuild,
 * so both are filled before it: stns_in holds the stations as they were, and what is left of it at
 * the end was dropped; mtchlst holds the old codes, by which mtchstn renumbers spots and
 * estimates.
 */
#include "postbuy/yx03a/stations.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/dbc/dbc.h"
#include "common/screen/elog.h"
#include "common/forms/form.h"
#include "common/screen/keys.h"
#include "common/link/linkrec.h"
#include "common/forms/fldchk.h"
#include "common/screen/msgline.h"
#include "common/screen/qel.h"
#include "postbuy/shared/pbrec.h"
#include "postbuy/shared/pbstate.h"
#include "postbuy/shared/pbworkrec.h"
#include "postbuy/yx03a/applychg.h"
#include "postbuy/yx03a/header.h"
#include "postbuy/yx03a/pbmain.h"
#include "postbuy/yx03a/popmenu.h"
#include "postbuy/yx03a/screens.h"
#include "postbuy/yx03a/statetab.h"

// Records of 11 bytes: code at 0, call letters at 5, plus mark at 10. The list stays after pb06z
// ends; buildlst closes it before making the next.
LLSTHEAD* mtchlst = nullptr;

namespace {

constexpr int ENTRIES = 20;
constexpr int ENTRY_LEN = 6;
constexpr int IN_LEN = 14;   // call letters and plus mark, NUL, code, NUL

const char PB06ZM1[] =
    "PDPB06ZM1,23,0,23,79;HP*,;GDMENU;GM*,+AW;GB*,112;GH*,31;HG*,;"
    "FDPROCEED,0,2,0,10;HF*,;FM*,+;FDMODIFY,0,13,0,20;HF*,;FM*,+;"
    "FDSAVEQT,0,23,0,30;HF*,;FM*,+;Z"
    "\x05" "\x17" "\x00" "\x01" "\x70" "\x02" "\x50" " "
    "\x05" "\x17" "\x02" " PROCEED "
    "\x05" "\x17" "\x0d" " MODIFY "
    "\x05" "\x17" "\x17" " SAVEQT "
    ";";

// The entry buffers; they live as long as one call of pb06z.
char entry[ENTRIES][ENTRY_LEN];
FLDDEF defs[ENTRIES];
// One more than the fields, since a null pointer ends the table.
FLDDEF* table[ENTRIES + 1];
char names[ENTRIES][8];
LLSTHEAD* stns_in = nullptr;

void must(int rc, const char* message) {
    if (rc != 0) log_fatal(message, rc);
}

const char* rec(LLSTNODE* n) { return static_cast<const char*>(llst_rec(n)); }

bool blank(const char* s) {
    for (; *s; ++s)
        if (*s != ' ') return false;
    return true;
}

// An entry as the six bytes of an S list: call letters blank-padded to five
// and the plus mark (or a blank) in the sixth.
void entry_six(const char* e, char six[6]) {
    std::memset(six, ' ', 6);
    for (int i = 0; i < 5 && e[i] != '\0'; i++) six[i] = e[i];
    // The mark is looked for in the fourth and fifth place only, as call letters have at least
    // three characters: WBB+ becomes "WBB  +".
    for (int i = 3; i < 5; i++)
        if (six[i] == '+') {
            six[i] = ' ';
            six[5] = '+';
        }
}

// An entry or a display form cut at its first blank.
void cut(const char* text, char out[ENTRY_LEN]) {
    // Takes five characters at most, which leaves room for the NUL. A field padded with blanks can
    // then be compared with the trimmed text of stn_display.
    int i = 0;
    for (; i < ENTRY_LEN - 1 && text[i] != '\0' && text[i] != ' '; i++) out[i] = text[i];
    out[i] = '\0';
}

// The code has no NUL of its own in the record, hence the copy. atoi skips leading blanks: " 5001"
// gives 5001, a blank code 0.
int code_of(const char* rece) {
    char c[6];
    std::memcpy(c, rece + 1, 5);
    c[5] = '\0';
    return std::atoi(c);
}

// ---- the station check ----

int16_t stn_check(FLDDEF** t, int16_t index) {
    if (fldempty(t, index) == 0) return 0;
    char* buf = t[index]->buffer;
    if (chkcls10(buf) != 0) return 1;
    if (std::strlen(buf) < 3) {
        placecur(1, 0);
        wr25('r', "Station call letters must be at least 3 characters long.");
        return 1;
    }
    qel("FP*,$;", buf);
    // apply_entries adds a station for each filled field, so a station entered twice would stand
    // in stnhead twice.
    char mine[ENTRY_LEN];
    cut(buf, mine);
    for (int i = 0; i < ENTRIES; i++) {
        if (i == index) continue;
        char other[ENTRY_LEN];
        cut(t[i]->buffer, other);
        if (other[0] != '\0' && std::strcmp(other, mine) == 0) {
            placecur(1, 0);
            wr25('r', "This station is already entered. Please correct.");
            return 1;
        }
    }
    // A station missing from rptstns brings a warning but is accepted; apply_entries then gives it
    // a code by hand_code.
    bool found = false;
    if (rptstns != nullptr)
        for (LLSTNODE* n = rptstns->first; n != llst_end(rptstns) && !found; n = n->next) {
            char d[8];
            stn_display(rec(n), d);
            found = std::strcmp(d, mine) == 0;
        }
    if (!found) {
        qel("T200,2;");
        wr25('w', "Station entered is not a reportable station.");
    }
    cursize(0);
    return 0;
}

// ---- the screen's start ----

void build_fields() {
    for (int i = 0; i < ENTRIES; i++) {
        std::snprintf(names[i], sizeof names[i], "STN%d", i + 1);
        defs[i] = FLDDEF{names[i], entry[i], ENTRY_LEN, stn_check, static_cast<int16_t>(i == 0)};
        table[i] = &defs[i];
    }
    table[ENTRIES] = nullptr;
}

// The reportable stations: rptstns as the data files screen left it, or
// the stations of stnhead with ratings codes (from 5000).
void show_reportable() {
    if (rptstns == nullptr || rptstns->count == 0) {
        if (rptstns != nullptr) LLSTCLOS(rptstns);
        rptstns = nullptr;
        must(LLSTCREA(&rptstns, 'b', 'f', STN_NODE, 0, 0), "error re-creating llst header(rptstns), rc = ");
        // Byte 2 is the thousands digit of the code: " 5001" is taken, while " 1000", a hand-given
        // code, is not.
        for (LLSTNODE* n = stnhead->first; n != llst_end(stnhead); n = n->next)
            if (rec(n)[2] >= '5') must(LLSTADD(rptstns, rec(n)), "Error adding to rptstns, rc = ");
    }
    int shown = 0;
    for (LLSTNODE* n = rptstns->first; n != llst_end(rptstns); n = n->next) {
        // Only the display stops here; stn_check and apply_entries still search the whole list.
        if (shown == ENTRIES) {
            wr25('w', "More than 20 reportable stations: the first 20 are shown.");
            break;
        }
        char d[8];
        stn_display(rec(n), d);
        char field[24];
        std::snprintf(field, sizeof field, "DISPSTN.DSPSTN%d", ++shown);
        must(qel("FP$,$;", field, d), "Error in printing avail stns, rc = ");
    }
}

// The entries from the stations marked reportable, in list order; stns_in
// keeps them with their codes. Stations beyond the twentieth field stay out
// of stns_in: they are kept as they are.
void fill_entries() {
    must(LLSTCREA(&stns_in, 'a', 'f', IN_LEN, 0, 6), "error creating stns_in llst, rc = ");
    for (auto& e : entry) std::strcpy(e, "     ");
    int k = 0;
    for (LLSTNODE* n = stnhead->first; n != llst_end(stnhead); n = n->next) {
        const char* e = rec(n);
        // apply_entries counts the same Y marks to find the stations beyond the fields. Both must
        // split the list at the same station, or one would be lost or added twice.
        if (e[17] != 'Y' || k == ENTRIES) continue;
        char in[IN_LEN] = {};
        std::memcpy(in, e + 6, 6);
        std::memcpy(in + 7, e + 1, 5);
        must(LLSTADD(stns_in, in), "Error adding to stns_in, rc = ");
        stn_display(e, entry[k++]);
    }
}

// ---- applying the entries ----

// The code of a station not among the reportable ones: the one it had when
// it was typed before, else one more than the highest hand-given code.
void hand_code(const char six[6], int* highest, char code[5]) {
    char key[6];
    std::memcpy(key, six, 6);
    // A station that already has a code from 1000 to 4999 keeps it, so the spots stored under that
    // code still belong to it.
    if (stns_in != nullptr) {
        for (LLSTNODE* n = stns_in->first; n != llst_end(stns_in); n = n->next) {
            const char* in = rec(n);
            char c[6];
            std::memcpy(c, in + 7, 5);
            c[5] = '\0';
            int v = std::atoi(c);
            if (std::memcmp(in, key, 6) == 0 && v >= 1000 && v < 5000) {
                std::memcpy(code, in + 7, 5);
                return;
            }
        }
    }
    *highest = *highest < 1000 ? 1000 : *highest + 1;
    char text[8];
    std::snprintf(text, sizeof text, "%5d", *highest);
    std::memcpy(code, text, 5);
}

// Rebuilds stnhead from three sources: the entered stations (Y), those beyond the twentieth field
// unchanged, and the rest of rptstns (N). A station found in none of them leaves the list. The
// work files are brought into line afterwards. rptstns ends as null, so the next show_reportable
// fills it from stnhead.
void apply_entries() {
    wr01("WAIT", 'r', 'b');
    LLSTHEAD* out = nullptr;
    must(LLSTCREA(&out, 'b', 'f', 6, 0, 0), "error creating stns_out llst, rc = ");
    // hand-given codes in use, and the reportable stations beyond the fields
    int highest = 999;
    LLSTHEAD* beyond = nullptr;
    must(LLSTCREA(&beyond, 'b', 'f', STN_NODE, 0, 0), "error creating stns_out llst, rc = ");
    int y = 0;
    // Reads the old list, stations about to be dropped included, so that a new code does not
    // repeat one of theirs: if 1000 is dropped, the next is 1001. stn_drop deletes by code and
    // would otherwise take the new station's code for the old one.
    for (LLSTNODE* n = stnhead->first; n != llst_end(stnhead); n = n->next) {
        int v = code_of(rec(n));
        if (v >= 1000 && v < 5000 && v > highest) highest = v;
        if (rec(n)[17] == 'Y' && ++y > ENTRIES) must(LLSTADD(beyond, rec(n)), "Error adding to stnhead, rc = ");
    }
    must(LLSTCLOS(stnhead), "error closing stnhead llst, rc = ");
    stnhead = nullptr;
    must(new_stnlist(&stnhead), "error re-creating llst header(stnhead), rc = ");

    for (const char* e : entry) {
        if (e[0] == '\0' || blank(e)) continue;
        char six[6];
        entry_six(e, six);
        must(LLSTADD(out, six), "Error adding to stns_out, rc = ");
        char mine[ENTRY_LEN];
        cut(e, mine);
        bool found = false;
        for (LLSTNODE* n = rptstns->first; n != llst_end(rptstns); n = n->next) {
            char d[8];
            stn_display(rec(n), d);
            if (std::strcmp(d, mine) != 0) continue;
            // A copy, so that the flag and the padding change the new node and not the one in
            // rptstns.
            char node[STN_NODE];
            std::memcpy(node, rec(n), STN_NODE);
            node[17] = 'Y';
            for (int i = 9; i <= 10; i++)
                if (node[i] == '\0') node[i] = ' ';
            must(LLSTADD(stnhead, node), "Error adding to stnhead, rc = ");
            found = true;
            break;
        }
        if (found) continue;
        pbrece s;
        blank_rece(&s);
        std::memcpy(s.calls, six, 5);
        s.marker = six[5];
        s.rptable = 'Y';
        hand_code(six, &highest, s.stncode);
        uint8_t node[STN_NODE] = {};
        put_rece(s, node);
        must(LLSTADD(stnhead, node), "Error adding to stnhead, rc = ");
    }
    for (LLSTNODE* n = beyond->first; n != llst_end(beyond); n = n->next)
        must(LLSTADD(stnhead, rec(n)), "Error adding to stnhead, rc = ");
    LLSTCLOS(beyond);

    for (LLSTNODE* r = rptstns->first; r != llst_end(rptstns); r = r->next) {
        bool there = false;
        for (LLSTNODE* n = stnhead->first; n != llst_end(stnhead) && !there; n = n->next)
            there = std::memcmp(rec(n) + 6, rec(r) + 6, 6) == 0;
        if (there) continue;
        char node[STN_NODE];
        std::memcpy(node, rec(r), STN_NODE);
        node[17] = 'N';
        must(LLSTADD(stnhead, node), "Error adding to stnhead, rc = ");
    }
    must(LLSTCLOS(rptstns), "Error closing rptstns llst, rc = ");
    rptstns = nullptr;

    // what is left of stns_in was dropped
    for (LLSTNODE* n = out->first; n != llst_end(out); n = n->next) {
        LLSTTOP(stns_in);   // the key search starts at the current record
        int rc = LLSTKDEL(stns_in, rec(n));
        // LLST_END is normal here: the station was typed for the first time, so stns_in does not
        // hold it.
        if (rc != 0 && rc != LLST_END) log_fatal("error deleting matching stns, rc = ", rc);
    }
    LLSTCLOS(out);
    if (stns_in->count != 0) {
        // The count is asked first because stn_drop treats a spot file without records as a fatal
        // error.
        if (work_count(pbact) != 0) stn_drop(stns_in);
        if (work_count(pbest) != 0) drop_esp(stns_in);
    }
    // mtchstn needs the new codes, so it runs after stnhead is complete. Clearing the flag carries
    // a change over once; leaving the screen without applying keeps it set.
    if (impchg) {
        impchg = 0;
        mtchstn();
    }
}

// Replaces the station code of every live record of a work file that holds `from`.
void recode(dbcfile* file, const char* from, const char* to, const char* message) {
    uint8_t r[ACT_RECLEN];
    bool spots = file == pbact;
    for (int32_t i = 1;; i++) {
        uint8_t deleted = 0;
        int rc = dbgetr(file, i, r, &deleted);
        // Records are numbered from 1, and DBC_RANGE past the last one is the normal end.
        if (rc == DBC_RANGE) return;
        if (rc != 0) log_fatal("error in hunt for match loop, rc = ", rc);
        if (deleted) continue;
        // STNCODE: the first field of an estimate, after BKMNTH in a spot
        uint8_t* code = spots ? r + 6 : r;
        if (std::memcmp(code, from, 5) != 0) continue;
        std::memcpy(code, to, 5);
        must(dbupdr(file, i, r), message);
    }
}

// The menu of VIEW mode: PROCEED (the end of the schedule when its set-up is
// not complete) or SCH_OPT; nothing is applied.
void view_menu() {
    qel("FV*,23;");
    char command[17] = "PROCEED";
    pop_show(PB03ZM3, "error in loading panel, rc is ");
    for (;;) {
        pop_run("pb03zm3", command, command, "error in kvrcmenu, rc is ");
        wr25(' ', " ");
        if (direct()) return;
        // Progress 6 is what pb06z sets outside VIEW mode, so the set-up got no further than this
        // screen. The menu comes up again with SCH_OPT preset, and choosing PROCEED again repeats
        // the message.
        if (std::strcmp(command, "PROCEED") == 0 && reca.updstat != 0 && reca.progress == 6) {
            wr25('w', "End of this schedule file, unable to proceed any further.");
            qel("T200,2;");
            std::strcpy(command, "SCH_OPT");
            pop_close("pb03zm3");
            pop_show(PB03ZM3, "error in loading panel, rc is ");
            continue;
        }
        wr01("WAIT", 'r', 'b');
        // From this screen ROW_CMDMENU leads to the command menu (1) and ROW_VIEW to the dayparts
        // (7).
        tabrow = std::strcmp(command, "SCH_OPT") == 0 ? ROW_CMDMENU : ROW_VIEW;
        return;
    }
}

void free_lists() {
    if (stns_in != nullptr) LLSTCLOS(stns_in);
    stns_in = nullptr;
}

}  // namespace

// Gives up to four call letters without trailing blanks or NULs, then the plus mark: "WBB  " with
// the mark becomes WBB+. `out` needs six bytes. Entries and stations are matched in this form.
void stn_display(const char* e, char* out) {
    int n = 4;
    std::memcpy(out, e + 6, 4);
    while (n > 0 && (out[n - 1] == ' ' || out[n - 1] == '\0')) n--;
    if (e[11] == '+') out[n++] = '+';
    out[n] = '\0';
}

// Deletes the live spots of the given stations, whose records have the form of stns_in with the
// code at byte 7. The whole file is read once for each station. It must hold records, or the call
// ends in a fatal error. updstat and rtgflag change even when no spot matches.
int16_t stn_drop(LLSTHEAD* stations) {
    set_rtn("stn_drop 0.01");
    reca.updstat = 7;
    rtgflag = 0;
    if (work_count(pbact) == 0) log_fatal("Error accessing spot records in pb06(). ", 99);
    for (LLSTNODE* n = stations->first; n != llst_end(stations); n = n->next) {
        const char* code = rec(n) + 7;
        uint8_t r[ACT_RECLEN];
        for (int32_t i = 1;; i++) {
            uint8_t deleted = 0;
            int rc = dbgetr(pbact, i, r, &deleted);
            if (rc == DBC_RANGE) break;
            if (rc != 0) log_fatal("error in hunt spots loop pb03(), rc = ", rc);
            if (!deleted && std::memcmp(r + 6, code, 5) == 0)
                must(dbdelete(pbact, i), "error deleting a dropped spot, rc = ");
        }
    }
    return 0;
}

// Copies 11 bytes from byte 1 of each station: code, call letters and mark. It has to run before
// stnhead takes on new codes, or mtchstn finds no difference.
int16_t buildlst() {
    set_rtn("buildlst() 1.00");
    if (mtchlst != nullptr) LLSTCLOS(mtchlst);
    mtchlst = nullptr;
    must(LLSTCREA(&mtchlst, 'b', 'f', 11, 0, 0), "creating llst header(mtchlst), rc = ");
    for (LLSTNODE* n = stnhead->first; n != llst_end(stnhead); n = n->next)
        must(LLSTADD(mtchlst, rec(n) + 1), "creating llst header(mtchlst), rc = ");
    return 0;
}

// Finds stations with the same call letters and mark but another code in mtchlst, and moves their
// spots and estimates to the code now in stnhead: with " 1000" in the old list and " 1003" in the
// new, records under 1000 go to 1003. Stations with ratings codes, from 5000, are passed over.
int16_t mtchstn() {
    set_rtn("mtchstn 1.00");
    if (mtchlst == nullptr) return 0;
    for (LLSTNODE* n = stnhead->first; n != llst_end(stnhead); n = n->next) {
        const char* e = rec(n);
        if (e[2] >= '5') continue;
        for (LLSTNODE* m = mtchlst->first; m != llst_end(mtchlst); m = m->next) {
            const char* old = rec(m);
            if (std::memcmp(old + 5, e + 6, 6) != 0 || std::memcmp(old, e + 1, 5) == 0) continue;
            if (work_count(pbact) != 0) recode(pbact, old, e + 1, "Error updating record to actfile, rc = ");
            if (work_count(pbest) != 0) recode(pbest, old, e + 1, "Error updating record to estfile, rc = ");
        }
    }
    return 0;
}

// Returns its own state, the column for next_state, and leaves the row in tabrow: ROW_NEXT leads
// to the dayparts (7), ROW_SAVE to ST_SAVEAS (9). PROCEED, SAVEQT and Esc apply the entries;
// Alt-F10 and the menu of VIEW mode leave without applying them.
int16_t pb06z() {
    set_rtn("pb06z 2.01");
    build_fields();
    if (mode != PB_VIEW) reca.progress = 6;
    formopen = 1;
    must(qel("R;PLD,pb06zd1.pnl;"), "error on panel load, rc is ");
    wr01("WAIT", 'r', 'b');
    if (impchg) buildlst();
    std::snprintf(top_text, sizeof top_text, "%s", schname[0] != '\0' ? schname : "        ");
    wr01(top_text, 'w', ' ');
    show_reportable();
    fill_entries();
    auto form = [] {
        must(kvrform("pb06zd1", "ENTRIES", table, &key, 'n', nullptr, nullptr, 'm'),
             "error in kvrform(), return code is ");
        set_rtn("pb06z 2.01");
    };
    form();
    while (formopen) {
        char command[17] = "       ";
        if (key == KEY_F10 && mode == PB_VIEW) {
            view_menu();
            break;
        }
        if (key == KEY_F10) {
            qel("FV*,23;");
            std::strcpy(command, "PROCEED");
            pop_show(PB06ZM1, "error in loading panel, rc is ");
            pop_run("pb06zm1", command, command, "error in kvrcmenu, rc is ");
            set_rtn("pb06z 2.01");
        }
        if (key == KEY_ALT_F10) {
            direct();
            break;
        }
        // Esc goes before a MODIFY left in `command`. The form comes up again with the entries as
        // typed, since they stay in the static buffers.
        if (key != KEY_ESC && std::strcmp(command, "MODIFY") == 0) {
            qel("FV*,23;");
            pop_close("pb06zm1");
            form();
            continue;
        }
        apply_entries();
        if (key == KEY_ESC) direct();
        else if (std::strcmp(command, "SAVEQT") == 0) tabrow = ROW_SAVE;
        else tabrow = ROW_NEXT;
        break;
    }
    free_lists();
    formopen = 0;
    // Set after the loop, so that these two keys override a row chosen inside it.
    if (key == KEY_ALT_F10) tabrow = ROW_QUIT;
    else if (key == KEY_ESC) tabrow = left;
    return ST_STATIONS;
}
