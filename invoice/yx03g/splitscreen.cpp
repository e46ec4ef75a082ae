// State 6: the manual pairing screen of one invoice, the spots not aired on
// the left and the unordered spots on the right, and its menu.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/forms/dialog.h"
#include "common/screen/elog.h"
#include "common/forms/entrylist.h"
#include "common/forms/fldchk.h"
#include "common/screen/keys.h"
#include "common/link/linkrec.h"
#include "common/forms/menu.h"
#include "common/screen/msgline.h"
#include "common/screen/qel.h"
#include "formats/le.h"
#include "invoice/shared/mail.h"
#include "postbuy/shared/save.h"
#include "invoice/yx03g/comment.h"
#include "invoice/yx03g/invmat.h"
#include "invoice/yx03g/mtchio.h"
#include "invoice/yx03g/pairing.h"
#include "invoice/yx03g/printouts.h"
#include "invoice/yx03g/splitlists.h"
#include "invoice/yx03g/status.h"
#include "postbuy/shared/pbstate.h"

namespace {

// Lets the user pair one invoice's unordered spots with its spots not aired, one field at a time.
// not_mat picks the invoice and not_gat runs it: the lists and queues are built, spltque edits one
// side until a leaving key stands in `key`, and then the side is switched, the menu shown or the
// screen closed. On the right side moves go through check_field first, with fld_changed and
// code_before carrying an edit from key to key. The next screen is passed on in `row`, and the
// index is rebuilt after the lists are closed.
constexpr int KEY_F5 = 319;
constexpr int KEY_ALT_C = 302;
enum Side { LEFT = 1, RIGHT = 2 };
// How not_gat goes on after the menu: POP_LEAVE ends the state with `row` already set, POP_NEXT
// goes round again with the status list's cursor already moved, POP_EDIT returns to the side that
// was being edited.
enum Pop { POP_LEAVE = 0, POP_NEXT = 1, POP_EDIT = 2 };

const MQFLD sna_flds[] = {{42, "SPOT"}};
// The numbers are widths in row order, closing byte included: INFO takes 22, so COST starts at 22,
// where check_cost reads it, and 22 + 7 + 2 + 3 = 34 is where show_right_header finds the text
// beyond the edited fields.
const MQFLD uos_flds[] = {{22, "INFO"}, {7, "COST"}, {2, "APR"}, {3, "CODE"}};

MQUE* sna_mq = nullptr;
MQUE* uos_mq = nullptr;
// Set by an editing key on the right side and cleared when check_field accepts the field or Esc
// drops the edit. A refused field keeps it set, so the next move checks it again.
int fld_changed = 0;
// The code of the current right row before the edit. Two bytes are copied in; the third stays zero
// and ends the string.
char code_before[3];

// The names after FD in the definition come back in `choice` and are compared by dsp_pop, so a
// renamed field needs the same change there.
const std::string spltpop = [] {
    std::string d =
        "PDSPLTPOP,19,0,22,79;HP*,;GDPOP;GM*,+A;GB*,23;GH*,113;HG*,;FDMATCHED,1,1,1,7;HF*,;FM*,+A;"
        "FDINVTOT,1,10,1,23;HF*,;FM*,+A;FDNXTINV,1,26,1,37;HF*,;FM*,+A;FDINVSTAT,1,40,1,57;HF*,;FM*,+;"
        "FDPRINT,1,60,1,64;HF*,;FM*,+A;FDMODIFY,1,67,1,72;HF*,;FM*,+A;FDSAVE,1,75,1,78;HF*,;FM*,+A;Z";
    d += std::string("\x01\x17", 2);
    // The braces build the string byte by byte, which keeps the zero byte; appended as a C string
    // it would end there.
    for (char r : {19, 20, 21, 22}) d += std::string{'\x05', r, '\x00', '\x02', '\x50', ' '};
    const struct { char col; const char* text; } items[] = {{1, "Matched"},       {10, "Invoice totals"},
                                                            {26, "Next invoice"},  {40, "Invoice status"},
                                                            {60, "Print"},         {67, "Modify"},
                                                            {75, "Save"}};
    // The text is placed apart from its field, so both columns must agree: INVTOT runs from 10 to
    // 23, and "Invoice totals" has 14 letters starting at 10.
    for (const auto& i : items) d += std::string{'\x05', '\x14', i.col} + i.text;
    d += ";";
    return d;
}();

bool view_only() { return mode == PB_VIEW; }

char* current_row(MQUE* h) {
    char* p = nullptr;
    mquegetp(h, &p);
    return p;
}

// Cuts the queried name at the first underscore, so COST_3 would give COST and one comparison
// serves for such names on different lines.
std::string field_name() {
    char f[42] = "";
    qel("FQ*;", f);
    std::string s = f;
    const size_t u = s.find('_');
    return u == std::string::npos ? s : s.substr(0, u);
}

// The queues were opened on the lists, so they are closed before the lists are freed. The null
// pointers let check_field see that there is no queue.
void close_lists() {
    if (sna_mq) mqueclos(sna_mq);
    if (uos_mq) mqueclos(uos_mq);
    sna_mq = uos_mq = nullptr;
    free_split_lists();
}

void more_marker(LLSTHEAD* list, MQUE* h) {
    // More is shown when the last node on the screen is not the list's last and its row is not
    // blank in byte 1. The other text is spaces of the same length, which wipe the word out.
    const bool more = h->last && h->last != list->last && static_cast<const char*>(llst_rec(h->last))[1] != ' ';
    if (qel(more ? "FPMORE.MORE,More ...;" : "FPMORE.More,        ;") != 0)
        log_fatal("More group/field not defined on screen. Rc = ", 1);
}

// The SNA row of a code, or null.
char* sna_row(const char* code) {
    // The list ends at its llst_end node, not at null. The pointer returned is into the list's own
    // row, so a mark written through it shows at the next redraw.
    for (LLSTNODE* n = sna_lst->first; n != llst_end(sna_lst); n = n->next) {
        char* r = static_cast<char*>(llst_rec(n));
        if (std::memcmp(r, code, 2) == 0) return r;
    }
    return nullptr;
}

int32_t row_recnr(const char* row, int at) {
    // Reads four bytes with the lowest first, wherever they lie in the row: 05 01 00 00 gives 261.
    return static_cast<int32_t>(le_get32(reinterpret_cast<const uint8_t*>(row) + at));
}

void redraw_left() { MQUEREF(sna_mq, 'A'); }

// The left spot is found by its code, the right one is the queue's current row, so the cursor must
// still be on the row being changed. Blanking the code in that row is left to the caller.
void un_pair(const char* code) {
    char* s = sna_row(code);
    if (!s) log_fatal("un_pair: can't find the SNA pair-up code.", 66);
    unpair_spots(row_recnr(s, SNA_RECNR), row_recnr(current_row(uos_mq), UOS_RECNR));
    s[SNA_MARK] = ' ';
}

// Joins the two match records by number and, unlike un_pair, leaves the left mark alone;
// check_code sets it just before the call.
void pair_up(const char* code) {
    char* s = sna_row(code);
    if (!s) log_fatal("pair_up: can't find the SNA pair-up code.", 66);
    pair_spots(row_recnr(s, SNA_RECNR), row_recnr(current_row(uos_mq), UOS_RECNR));
}

// Tells the placeholder row of an empty list from a real spot. Approvals and codes are refused on
// it, and its header stays blank.
bool no_uos_row(const char* r) { return std::memcmp(r + 1, "No unordered spots.", 19) == 0; }

void refuse(const char* message) {
    dlg_beep();
    wr25('r', message);
}

// The checks of the field being left: 0 accepted.
int check_cost(char* r) {
    char* cost = r + 22;
    cost[6] = 0;
    // A blank cost is accepted without a call to cost_spot, so emptying the field leaves the
    // recorded cost as it was.
    if (!fld_changed || dlg_blank(cost)) return 0;
    if (chkcls1(cost) != 0) return 1;
    rjust(cost, 6);
    cost_spot(row_recnr(r, UOS_RECNR), cost);
    MQUEREF(uos_mq, 'C');
    return 0;
}

int check_apr(char* r) {
    // An emptied field may hold a zero byte, which counts as a blank here, meaning neither
    // approved nor disapproved.
    char a = r[UOS_APPR] == 0 ? ' ' : static_cast<char>(std::toupper(static_cast<unsigned char>(r[UOS_APPR])));
    if (!fld_changed) return 0;
    if (no_uos_row(r)) {
        r[UOS_APPR] = ' ';
        refuse("Invalid Approval: no spots available.");
        return 1;
    }
    if (a != 'Y' && a != 'N' && a != ' ') {
        refuse("Enter 'Y' for approval or 'N' for disapproval.");
        return 1;
    }
    r[UOS_APPR] = a;
    r[UOS_APPR + 1] = 0;
    // Codes are right-justified, so a one-letter code sits in the second byte, and a blank there
    // means that the row has no code to release.
    if (approve_spot(row_recnr(r, UOS_RECNR), a) && r[UOS_CODE + 1] != ' ' && r[UOS_CODE + 1] != 0) {
        // un_pair needs the code to find the left row, so the field is blanked after it. Once the
        // change is accepted, spltque reads the blank code into code_before and the pair is not
        // released twice.
        un_pair(r + UOS_CODE);
        std::memcpy(r + UOS_CODE, "  ", 2);
        redraw_left();
    }
    MQUEREF(uos_mq, 'C');
    return 0;
}

int check_code(char* r) {
    char* c = r + UOS_CODE;
    c[2] = 0;
    if (!fld_changed) return 0;
    if (no_uos_row(r)) {
        std::memcpy(c, "  ", 2);
        refuse("Invalid Match: There are no spots to match.");
        MQUEREF(uos_mq, 'C');
        return 1;
    }
    // A code needs an approval of 'Y'. The typed code is erased but fld_changed stays set, so
    // code_before still names the old pair for the next check.
    if (!dlg_blank(c) && r[UOS_APPR] != 'Y') {
        std::memcpy(c, "  ", 2);
        refuse("Please enter a 'Y' into the approval first.");
        MQUEREF(uos_mq, 'C');
        return 3;
    }
    // Brings the code to the form of the left list: a typed "a" becomes "A " and then " A" after
    // rjust. Anything but letters and blanks is refused.
    const size_t typed = strnlen(c, 2);
    for (size_t i = 0; i < 2; ++i) {
        c[i] = i < typed ? static_cast<char>(std::toupper(static_cast<unsigned char>(c[i]))) : ' ';
        if (c[i] != ' ' && !std::isupper(static_cast<unsigned char>(c[i]))) {
            refuse("Entered ID code does not exist, Please correct.");
            return 3;
        }
    }
    rjust(c, 2);
    if (!dlg_blank(c)) {
        if (!sna_row(c)) {
            refuse("Entered ID code does not exist, Please correct.");
            return 3;
        }
        // The current row already holds the typed code and counts as one, so only a count above 1
        // means that another row uses it too.
        int used = 0;
        for (LLSTNODE* n = uos_lst->first; n != llst_end(uos_lst); n = n->next)
            if (std::memcmp(static_cast<const char*>(llst_rec(n)) + UOS_CODE, c, 2) == 0) ++used;
        if (used > 1) {
            refuse("Entered ID code has been used, choose another.");
            return 3;
        }
    }
    // The old pair is released before the new one is made, as both calls work on the same right
    // record. Going from " A" to " C" frees A and then joins C; typing " A" again does neither.
    if (!dlg_blank(code_before) && std::memcmp(code_before, c, 2) != 0) un_pair(code_before);
    if (!dlg_blank(c) && std::memcmp(code_before, c, 2) != 0) {
        sna_row(c)[SNA_MARK] = 0x11;
        pair_up(c);
    }
    std::memcpy(code_before, c, 2);
    redraw_left();
    MQUEREF(uos_mq, 'C');
    return 0;
}

int check_field() {
    if (!uos_mq) return 0;
    char* r = current_row(uos_mq);
    if (!r) return 0;
    const std::string f = field_name();
    int rc = 0;
    if (f == "COST") rc = check_cost(r);
    else if (f == "APR") rc = check_apr(r);
    else if (f == "CODE") rc = check_code(r);
    // After a refusal the flag stays set and spltque does not refresh code_before, so correcting a
    // code still releases the pair that was there before the first attempt.
    if (rc == 0) fld_changed = 0;
    return rc;
}

void show_left_header() {
    const char* r = current_row(sna_mq);
    qel("FPSS_LEFT.HEADER.FILM,$;", r ? r + 42 : "");
    qel("FPSS_LEFT.HEADER.DUR,$;", r ? r + 51 : "");
}

void show_right_header() {
    const char* r = current_row(uos_mq);
    qel("FPSS_RITE.HEADER.FILM,$;", r && !no_uos_row(r) ? r + 34 : "");
    qel("FPSS_RITE.HEADER.DUR,$;", r && !no_uos_row(r) ? r + 43 : "");
}

// The left mark "*": the spot's week dates swapped in the match file.
void flip_mark(char* r) {
    // A row without a code is no spot that can be marked.
    if (r[0] == ' ' && r[1] == ' ') {
        dlg_beep();
        return;
    }
    r[SNA_MARK] = r[SNA_MARK] == '*' ? ' ' : '*';
    const int32_t recno = row_recnr(r, SNA_RECNR);
    // The record is read afresh, so changes that pairing made to it since the list was built are
    // kept. A second "*" swaps the dates back.
    mtchrec e = read_match(recno, "spltque: error in  dbgetr for left side, _dbcerr =  ");
    char t[6];
    std::memcpy(t, e.invdate, 6);
    std::memcpy(e.invdate, e.invdat2, 6);
    std::memcpy(e.invdat2, t, 6);
    write_match(recno, e, "spltque: error in updating fliped dates, _dbcerr =  ");
    MQUEREF(sna_mq, 'C');
}

void edge(int rc, const char* message) {
    if (rc == -1) {
        dlg_beep();
        wr25('r', message);
    }
}

// One side edited until a leaving key, which is left in `key`.
void spltque(MQUE* h, LLSTHEAD* list, Side side) {
    set_rtn("spltque 7.00");
    qel("PS$;GS$;", side == LEFT ? "ss_left" : "ss_rite", "spots");
    qel("EM-i;");
    bool insert = false;
    wr01(schname, 'w', ' ');
    if (MQUEREF(h, 'A') != 0) {
        close_lists();
        log_fatal("MQUEREF Error in spltque().", 3);
    }
    if (side == RIGHT) qel("ECh;");
    more_marker(list, h);
    for (;;) {
        if (side == LEFT) show_left_header();
        else show_right_header();
        // the code the field held before this edit began
        if (side == RIGHT && !fld_changed) {
            const char* r = current_row(h);
            if (r) std::memcpy(code_before, r + UOS_CODE, 2);
        }
        const int k = rdcon();
        key = static_cast<int16_t>(k);
        // Clears the last message before the key is handled, so a refusal stays readable until the
        // next key.
        wr25(' ', " ");
        switch (k) {
        case KEY_ESC:
            // Esc goes round check_field, so a half-made edit reaches no match record.
            if (fld_changed) qel("ECh;ED*;");
            fld_changed = 0;
            goto out;
        case KEY_ALT_F10:
            if (dlg_exit_confirmed()) goto out;
            break;
        case KEY_F5:
            if (check_field() == 0) goto out;
            break;
        case KEY_F10:
            if (check_field() == 0) goto out;
            break;
        case KEY_UP:
        case KEY_DOWN:
            // The checks work on the queue's current row, so they must run before the move;
            // afterwards they would judge the row moved to.
            if (check_field() != 0) break;
            edge(mquemove(h, k == KEY_UP ? 'U' : 'D'), k == KEY_UP ? "At top of list." : "At bottom of list.");
            more_marker(list, h);
            break;
        case KEY_PGUP:
        case KEY_PGDN:
            if (check_field() != 0) break;
            edge(mquescrl(h, k == KEY_PGUP ? 'P' : 'N'), k == KEY_PGUP ? "First page of list." : "Last page of list.");
            more_marker(list, h);
            break;
        case KEY_HOME:
        case KEY_END:
            if (check_field() != 0) break;
            mquescrl(h, k == KEY_HOME ? 'H' : 'E');
            mquemove(h, k == KEY_HOME ? 'H' : 'E');
            more_marker(list, h);
            break;
        case KEY_INS:
            if (side == LEFT || view_only()) {
                dlg_beep();
                break;
            }
            if (qel("EM*i;") != 0) log_fatal("Error toggling insert. Rc = ", 1);
            insert = !insert;
            wr01(insert ? "Ins" : schname, 'w', ' ');
            break;
        case KEY_ALT_C:
            if (view_only()) {
                dlg_beep();
                break;
            }
            put_cmnt(current_row(h), side == RIGHT);
            qel("PS$;GS$;", side == LEFT ? "ss_left" : "ss_rite", "spots");
            MQUEREF(h, 'C');
            break;
        default:
            if (side == LEFT) {
                // The cursor steps down after each mark, so holding the key marks a run of spots.
                if (k == '*' && !view_only()) {
                    flip_mark(current_row(h));
                    edge(mquemove(h, 'D'), "At bottom of list.");
                } else {
                    dlg_beep();
                }
                break;
            }
            if (k == KEY_RIGHT || k == KEY_TAB || k == KEY_LEFT || k == KEY_SHIFT_TAB || k == KEY_ENTER) {
                const std::string f = field_name();
                const int rc = check_field();
                if (rc != 0) break;
                if (k == KEY_LEFT || k == KEY_SHIFT_TAB) {
                    if (f == "INFO") dlg_beep();
                    else qel("FS*,L;");
                } else if (f == "CODE") {
                    // CODE is the last field of a row, so going right from it leads to INFO in the
                    // next one. On the last row there is a beep and the cursor returns to INFO of
                    // the same row.
                    edge(mquemove(h, 'D'), "At bottom of list.");
                    qel("FS*,H;");
                    // Steps left until INFO is reached; a failing qel ends the loop if there is no
                    // field further left.
                    while (field_name() != "INFO" && qel("FS*,L;") == 0) {
                    }
                } else {
                    qel("FS*,R;");
                }
                qel("ECh;");
                break;
            }
            // Tested after the cursor keys, so that a viewer can still walk through the fields but
            // not change them.
            if (view_only()) {
                dlg_beep();
                break;
            }
            if (k == KEY_BACKSPACE || k == KEY_DEL || k == KEY_CTRL_END) {
                qel(k == KEY_BACKSPACE ? "EK;" : k == KEY_DEL ? "ED;" : "ED*;");
                fld_changed = 1;
                break;
            }
            if (k >= ' ' && k <= 'z' && field_name() != "INFO") {
                if (qel("EI$;", k) != 0) dlg_beep();
                fld_changed = 1;
                // A 'Y' is checked at once and, if accepted, moves on to the next field; other
                // approvals wait for a cursor key.
                if (field_name() == "APR" && (k == 'Y' || k == 'y') && check_field() == 0) qel("FS*,R;ECh;");
                break;
            }
            dlg_beep();
            break;
        }
    }
out:
    // Insert mode belongs to one visit of one side: it is off again before the menu or the other
    // side takes keys.
    if (qel("EM-i;") != 0) log_fatal("Error turning off insert mode. rc =", 1);
    wr01(schname, 'w', ' ');
    qel("M-c;");
}

// The next invoice marked in the status list after the current one; false
// when there is none (the cursor stays).
bool next_marked() {
    LLSTNODE* from = stat_lst->current;
    for (LLSTNODE* n = from ? from->next : stat_lst->first; n != llst_end(stat_lst); n = n->next)
        if (static_cast<const char*>(llst_rec(n))[STAT_MARK] == 't') {
            stat_lst->current = n;
            return true;
        }
    return false;
}

void pop_close() {
    qel("PKspltpop;");
    qel("SR;");
}

// Choices that end the screen set `row` for the next one. Print, a save without quitting and a
// refused choice go round to the menu again.
int dsp_pop() {
    set_rtn("dsp_pop 0.01");
    int rc = qel("PLMP;", spltpop.c_str());
    if (rc != 0) log_fatal("dsp_pop: error in loading spltpop panel, rc =  ", rc);
    for (;;) {
        rc = kvrcmenu("spltpop", "pop", nullptr, choice, ' ', nullptr, &key, nullptr, 'r');
        if (rc != 0) log_fatal("dsp_pop: spltpop, error retruned from kvrcmenu, rc =  ", rc);
        if (key == KEY_ALT_F10) kvrexit(99);
        const std::string c = choice;
        if (key == KEY_ESC) {
            pop_close();
            row = 2;
            return POP_LEAVE;
        }
        if (c == "MATCHED") {
            // The four bytes are copied with their length, which gives atoi an ended string:
            // "0003" gives 3, and 0 means that there is nothing to show.
            if (std::atoi(std::string(s_keep.m_status, 4).c_str()) == 0) {
                dlg_beep();
                wr25('w', "There are no matched spots.");
                continue;
            }
            pop_close();
            row = 6;
            return POP_LEAVE;
        }
        if (c == "INVTOT") {
            pop_close();
            row = 5;
            came_from = 6;
            std::memset(mail.mtchview, 0, sizeof mail.mtchview);
            // not_gat compares the first four letters with "mtch", which this value fails, so a
            // return from the totals comes back to the unmatched spots.
            std::strcpy(mail.mtchview, "un-mtch");
            return POP_LEAVE;
        }
        if (c == "NXTINV") {
            // The cursor is moved before the menu closes, so a refusal leaves the menu standing,
            // and take_invoice finds the new line when not_gat goes round.
            if (!next_marked()) {
                dlg_beep();
                wr25('r', "No more invoices.");
                continue;
            }
            pop_close();
            return POP_NEXT;
        }
        if (c == "INVSTAT") {
            pop_close();
            row = 4;
            return POP_LEAVE;
        }
        if (c == "PRINT") {
            // The memo is opened again after printing because editing may go on and not_gat closes
            // it at the end.
            memo_close();
            prt_umat(sna_lst, uos_lst);
            memo_open();
            wr25(' ', " ");
            continue;
        }
        if (c == "MODIFY") {
            pop_close();
            return POP_EDIT;
        }
        if (c == "SAVE") {
            int16_t quit = 0;
            save_it(&quit);
            if (lastkey == KEY_ALT_F10) kvrexit(99);
            if (quit == 1) {
                pop_close();
                row = 7;
                return POP_LEAVE;
            }
            wr01(schname, 'w', ' ');
            continue;
        }
        log_fatal("dsp_pop: No field match for anything on spltpop.pnl, rc =  ", 0);
    }
}

void open_screen() {
    int rc = qel("PLD,ss_rite.pnl;");
    // With this return code the panel is selected instead of loaded; other failures are fatal.
    if (rc == 3859) rc = qel("PS$;GS$;", "ss_rite", "spots");
    if (rc != 0) log_fatal("Error loading ss_rite.", rc);
    // The title command names no panel and goes to the one just loaded: the invoice on the right
    // here, the station on the left below. The loads and titles must keep this order.
    if (qel("FPTITLE.TITLE,$;", mail.invkey) != 0) log_fatal("error while displaying invoice date.", 1);
    rc = qel("PLD,ss_left.pnl;");
    if (rc == 3859) rc = qel("PS$;GS$;", "ss_left", "spots");
    if (rc != 0) log_fatal("Error loading ss_left.", rc);
    char calls[6] = {};
    std::memcpy(calls, mail.stncode, 5);
    if (qel("FPTITLE.TITLE,$;", calls) != 0) log_fatal("error while displaying station call letters.", 1);
    if (MQUEOPEN("ss_left", "spots", "SPOT", sna_lst, MQ_STACKED | MQ_SCROLL, sna_flds, 1, &sna_mq) != 0)
        log_fatal("MQUEOPEN Error for sna_mq.", 2);
    if (MQUEOPEN("ss_rite", "spots", "INFO", uos_lst, MQ_STACKED | MQ_SCROLL, uos_flds, 4, &uos_mq) != 0)
        log_fatal("MQUEOPEN Error for uos_mq.", 2);
    LLSTTOP(sna_lst);
    LLSTTOP(uos_lst);
    // The right side is drawn first and left on APR, the left side last, as not_gat starts editing
    // there.
    MQUEREF(uos_mq, 'A');
    mquemove(uos_mq, 'H');
    qel("PS$;GS$;", "ss_rite", "spots");
    qel("FSSPOTS.APR;");
    MQUEREF(sna_mq, 'A');
    mquemove(sna_mq, 'H');
}

// The invoice of the status list's current line (or of the mail block after
// a follow-on) into s_keep and the mail block.
void take_invoice(bool from_mail) {
    int32_t recnr = 0;
    if (from_mail) {
        recnr = static_cast<int32_t>(mail.recnr);
    } else {
        const char* line = static_cast<const char*>(llst_rec(stat_lst->current));
        // bld_stat_lst ends the row with a zero byte right after these digits, which is where atol
        // stops.
        recnr = std::atol(line + STAT_RECNR);
        std::memcpy(mail.stncode, line + 1, 5);
        std::memcpy(mail.invkey, line + 14, 19);
    }
    keep_invoice(recnr);
    mail.recnr = static_cast<uint32_t>(recnr);
}

int16_t not_gat(bool from_mail) {
    set_rtn("not_gat 0.01");
    for (;;) {
        take_invoice(from_mail);
        // The mail block can name just the first invoice; later rounds follow the status list's
        // cursor.
        from_mail = false;
        // An invoice without discrepancies, or a request for the matched view, goes straight to
        // row 6. No list, panel or memo is open yet, so nothing has to be closed.
        if (s_keep.days == 0 || std::strncmp(mail.mtchview, "mtch", 4) == 0) {
            std::memset(mail.mtchview, ' ', sizeof mail.mtchview);
            row = 6;
            came_from = 2;
            return result;
        }
        memo_open();
        build_split_lists();
        open_screen();
        Side side = LEFT;
        bool again = false;
        for (bool editing = true; editing;) {
            qel(side == LEFT ? "FVSS_RITE.ACTIVE.ACTIVE,$;" : "FVSS_LEFT.ACTIVE.ACTIVE,$;", 0x17);
            qel(side == LEFT ? "FPSS_LEFT.ACTIVE.ACTIVE,ACTIVE;" : "FPSS_RITE.ACTIVE.ACTIVE,ACTIVE;");
            qel(side == LEFT ? "FPSS_RITE.ACTIVE.ACTIVE,      ;" : "FPSS_LEFT.ACTIVE.ACTIVE,      ;");
            if (side == LEFT) spltque(sna_mq, sna_lst, LEFT);
            else spltque(uos_mq, uos_lst, RIGHT);
            switch (key) {
            case KEY_F5:
                side = side == LEFT ? RIGHT : LEFT;
                break;
            case KEY_F10: {
                const int p = dsp_pop();
                if (p == POP_NEXT) {
                    again = true;
                    editing = false;
                } else if (p == POP_LEAVE) {
                    editing = false;
                }
                break;
            }
            case KEY_ESC:
                row = 2;
                editing = false;
                break;
            case KEY_ALT_F10:
                kvrexit(99);
            default:
                break;
            }
        }
        close_lists();
        memo_close();
        // pairings change M_STATUS, a part of the index key: the next
        // invoice's lists, like the next screen's, come from a fresh index
        wr01("WAIT", 'r', 'b');
        rebld_pmx();
        if (!again) break;
        // The old panels are removed so that open_screen loads them anew for the next invoice.
        qel("PKss_left;PKss_rite;");
    }
    return result;
}

}  // namespace

// The invoice comes from the mail block after "esc back" or an UNMTCH choice, otherwise from the
// next marked status line. Both requests are wiped once read, so they do not act again on the next
// entry.
int16_t not_mat() {
    set_rtn("not_mat 0.02");
    result = 6;
    came_from = 6;
    const bool from_mail = std::strncmp(mail.nextsel, "esc back", 8) == 0;
    if (from_mail) {
        std::memset(mail.nextsel, ' ', sizeof mail.nextsel);
        if (!stat_lst) bld_stat_lst();
        return not_gat(true);
    }
    if (std::strcmp(choice, "UNMTCH") == 0) {
        // the same invoice again: the one the mail block names, which need
        // not be the status list's current line (after "esc back")
        choice[0] = 0;
        return not_gat(true);
    }
    if (!stat_lst || !next_marked()) {
        row = 2;
        return result;
    }
    return not_gat(false);
}
