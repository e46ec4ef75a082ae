// The match menu's main loop and the dispatch of its choices.
#include <cstring>

#include "common/forms/dialog.h"
#include "common/screen/elog.h"
#include "common/screen/keys.h"
#include "common/link/linkrec.h"
#include "common/forms/menu.h"
#include "common/screen/msgline.h"
#include "common/screen/qel.h"
#include "invoice/shared/mail.h"
#include "postbuy/shared/save.h"
#include "invoice/yx03f/mom.h"

namespace {

bool is(const char* field, const char* name) { return std::strcmp(field, name) == 0; }

bool next_is(const char* word) {
    // For a word shorter than the field this is an exact match, not a prefix test; the size only
    // keeps the compare inside nextsel.
    return std::strncmp(mail.nextsel, word, sizeof mail.nextsel) == 0;
}

// Clearing the field and copying one byte less than its size leaves it NUL-terminated.
void set_next(const char* word) {
    std::memset(mail.nextsel, 0, sizeof mail.nextsel);
    std::strncpy(mail.nextsel, word, sizeof mail.nextsel - 1);
}

// eskape and pbflag are set before wrtlink, so they hold their new values when the link record is
// written.
[[noreturn]] void leave_session_step(const char* where, bool saved) {
    close_files();
    eskape = ESK_MATCH;
    if (saved) pbflag = 1;
    wrtlink(where);
    kvrexit(70);
}

// The reports need the matching first: false (after the message) when it
// has not been done.
bool matched() {
    // An earlier program in the same dispatch leaves the work files closed, and ck_match reads the
    // match file through fpmtch.
    if (!mom_files_open()) open_files();
    if (ck_match() != 0) return true;
    qel("T200,2;");
    wr25('r', "Invoice Match must be done first, please press Enter.");
    rdcon();
    wr25(' ', "");
    return false;
}

// Starts the program with the mail block and takes the block back: the
// child's result code. A child's exit code 99 ends the menu with 99.
int16_t start_program(const char* name) {
    fill_mail();
    mail_lend();
    put_mail(mail);
    // The work files are closed before the child runs and stay closed on return; matched() or the
    // next pass of mom()'s loop opens them again.
    if (mom_files_open()) close_files();
    wr01("WAIT", 'r', 'b');
    if (fork_program(name) == 99) kvrexit(99);
    get_mail(&mail);
    // The schedule name is taken back from the block, since the child may return a different one.
    std::memcpy(schname, mail.schname, LINK_NAMELEN);
    schname[LINK_NAMELEN - 1] = '\0';
    return mail.retcode;
}

// One choice of the menu, with the programs it leads to straight on. True
// when a child's result 99 ends the menu.
bool dispatch(char* field) {
    bool leave = false;
    // Sorts a child's result: MAIL_LEAVE ends the menu after this dispatch, MAIL_SAVED ends the
    // program at once, and only MAIL_NEXT lets nextsel choose a following program.
    auto result = [&](int16_t rc) {
        if (rc == MAIL_LEAVE) leave = true;
        if (rc == MAIL_SAVED) leave_session_step("savequit", true);
        return rc == MAIL_NEXT;
    };
    // The tests are separate ifs in menu order, so changing field lets control fall into a later
    // block: INVMATCH can run on through INVTOTAL and STATIONSM to GRPANALYS in one pass. Only the
    // step back from INVTOTAL to INVMATCH needs the loop.
    for (;;) {
        if (is(field, "INVMATCH")) {
            if (result(start_program("yx03g")) && next_is("INVTOT")) {
                // fill_mail does not touch nextsel, so yx03h finds this word in its block instead
                // of INVTOT.
                set_next("from yx03g");
                std::strcpy(field, "INVTOTAL");
            }
        }
        if (is(field, "INVTOTAL")) {
            if (!matched()) return false;
            if (result(start_program("yx03h"))) {
                if (next_is("STASUM")) std::strcpy(field, "STATIONSM");
                if (next_is("esc back")) {
                    std::strcpy(field, "INVMATCH");
                    continue;
                }
            }
        }
        if (is(field, "STATIONSM")) {
            if (!matched()) return false;
            if (result(start_program("yx03i")) && next_is("PBA")) std::strcpy(field, "GRPANALYS");
        }
        if (is(field, "GRPANALYS")) {
            if (!matched()) return false;
            result(start_program("yx03j"));
        }
        if (is(field, "SAVEFLD")) {
            int16_t quit = 0;
            save_main = 0;
            save_it(&quit);
            set_rtn("mom 0.04");
            if (lastkey == KEY_ALT_F10) {
                close_files();
                kvrexit(99);
            }
            // After Esc the quit flag is ignored and the menu goes on.
            if (lastkey != KEY_ESC && quit) leave_session_step("savequit", true);
        }
        return leave;
    }
}

}  // namespace

void mom() {
    set_rtn("mom 0.04");
    open_files();
    mom_init();
    // The block is blanked before each choice, so the printer codes are kept here and fill_mail
    // puts them back.
    mom_ffeed = mail.ffeed;
    mom_plines = mail.plines;
    bool leave = false;
    while (!leave) {
        if (!mom_files_open()) open_files();
        int rc = qel("R;PLD,mom.pnl;");
        if (rc != 0) log_fatal("error in loading panel, rc =  ", rc);
        wr01(schname, 'w', ' ');
        // Starts empty because mom_menu fills it only for Enter and F10; after Esc or Alt-F10 the
        // key decides.
        char field[17] = {};
        int16_t key = 0;
        rc = mom_menu(field, &key);
        if (rc != 0) log_fatal("error in mom_menu(), rc =  ", rc);
        if (key == KEY_ESC) leave_session_step("escape", false);
        if (key == KEY_ALT_F10) {
            close_files();
            kvrexit(99);
        }
        blank_mail(&mail);
        leave = dispatch(field);
    }
    qel("M+c;");
}
