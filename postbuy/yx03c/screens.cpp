// The report choice (state 0) and the output screen (state 2).
#include <cstdio>
#include <cstring>

#include "common/screen/elog.h"
#include "common/screen/keys.h"
#include "common/forms/menu.h"
#include "common/screen/msgline.h"
#include "common/ctl/printer.h"
#include "common/screen/qel.h"
#include "postbuy/yx03c/rpt.h"

namespace {

// Runs the report choice and the output screen, and turns what the user does there into nextact.
// pbr01z lets reports be toggled in rptflags and packs them into picked and npicked, which pbr03z
// and rptmain then work from. pbr03z sets the print, file and view flags before calling rptmain,
// since the run reads them. Both screens and the run itself use rptdir to turn Esc and Alt-F10
// into actions. Each screen returns its own state number, 0 or 2.
const int16_t toggle_colours[4] = {0x17, 0x1E, 0x71, 0x7E};

void show_name() { wr01(rptname, 'w', ' '); }

void must(int rc, const char* failure) {
    if (rc != 0) log_fatal(failure, rc);
}

// Returns 1, with a message, when field F2424 is toggled with no brand. An empty brand and one of
// blanks alone both fail, as the count of leading blanks then equals the length.
int16_t brand_check(const char* field) {
    if (std::strcmp(field, "F2424") != 0) return 0;
    if (std::strspn(top.brand, " ") < std::strlen(top.brand)) return 0;
    msg25("A Brand Report can not be generated, no brand was specified.");
    return 1;
}

void choose() {
    const char* desc[NRPT];
    for (int i = 0; i < NRPT; ++i) desc[i] = rpttab[i].desc;
    toglmenu("pbr01zd1", "REPORT", nullptr, rptflags, ' ', nullptr, &lastkey, "", desc, "BOX1", "DESC",
             toggle_colours, brand_check);
}

void load_choice() {
    wr01("WAIT", 'r', 'b');
    must(qel("R;PLD,pbr01zd1.pnl;"), "problem loading pbr01zd1.pnl rc = ");
    show_name();
}

// The output screen's panel with the picked reports' titles.
void load_output() {
    must(qel("R;PLD,pbr03zd1.pnl;"), "problem loading pbr03zd1.pnl rc = ");
    show_name();
    must(qel("GStitles;FS*,H;"), "FS*,H didn't work rc = ");
    for (int i = 0; i < npicked; ++i) {
        if (i > 0) must(qel("FS*,N;"), "Problem with FS next rc = ");
        must(qel("FP*,$;", rpttab[picked[i]].title + 1), "Problem with FP rptname[i] rc = ");
    }
}

// After rptmain: whether it ended the output screen (Esc, Alt-F10, or a
// choice on its pop-ups).
bool run_ended() { return rptdir() || abortflag; }

// FILE chosen: the picked reports are saved at the end of the run, whatever
// is chosen after.
void file_request() {
    filflag = 1;
    for (int i = 0; i < npicked; ++i) filreq[picked[i]] = 1;
}

}  // namespace

// Reads lastkey without clearing it, so pbr03z can ask again after rptmain and get the same
// answer. Other keys leave nextact as it was.
int16_t rptdir() {
    if (lastkey == KEY_ESC) {
        nextact = NA_BACK;
        return 1;
    }
    if (lastkey == KEY_ALT_F10) {
        nextact = NA_QUIT;
        return 1;
    }
    return 0;
}

int16_t pbr01z() {
    set_rtn("pbr01z 0.03");
    nextact = NA_STAY;
    load_choice();
    choose();
    for (;;) {
        if (rptdir()) break;
        int n = 0;
        for (int16_t f : rptflags) n += f ? 1 : 0;
        if (n == 0) {
            msg25("A report must be picked prior to proceeding");
            // Replaces any earlier command, so neither test below matches and the choice is shown
            // again.
            std::strcpy(command, "ALTER");
        } else {
            must(qel("PLDP,pbr01zm1.pnl;"), "problem loading pbr01zm1.pnl rc = ");
            must(kvrcmenu("pbr01zm1", "MENU", nullptr, command, ' ', nullptr, &lastkey, nullptr, ' '),
                 "problem with kvrcmenu rc = ");
            if (rptdir()) break;
        }
        if (std::strcmp(command, "S&Q") == 0) {
            nextact = NA_SAVEQUIT;
            break;
        }
        if (std::strcmp(command, "PROCEED") == 0) {
            nextact = NA_SKIP;
            break;
        }
        load_choice();
        choose();
    }
    // Rebuilt however the screen was left. Flags 0, 2 and 7 give picked 0, 2, 7 and npicked 3,
    // keeping report order.
    npicked = 0;
    mktcnt = 0;
    for (int16_t i = 0; i < NRPT; ++i)
        if (rptflags[i]) picked[npicked++] = i;
    // Only PROCEED is changed here; going back, quitting and saving keep their action.
    if (rptflags[RPT_BRAND] && nextact == NA_SKIP) nextact = NA_FORWARD;
    return 0;
}

int16_t pbr03z() {
    set_rtn("pbr03z(pnl) 0.04");
    nextact = NA_STAY;
    load_output();
    prtflag = filflag = vewflag = 0;
    for (bool done = false; !done;) {
        // A key left from viewing would otherwise still be there for rptdir.
        lastkey = 0;
        must(kvrcmenu("pbr03zd1", "menu", nullptr, command, ' ', nullptr, &lastkey, nullptr, ' '),
             "problem with kvrcmenu rc = ");
        wr25(' ', " ");
        if (rptdir()) break;
        const bool print = std::strcmp(command, "PRINT") == 0, both = std::strcmp(command, "PRNTFILE") == 0;
        if (print || both) {
            int rc = prnstat("prn");
            if (rc == 2) log_fatal("invalid printer name specified rc = ", rc);
            // The printer is not ready for use, so the menu runs again; prtflag is not yet set,
            // and FILE or VIEW can still be chosen without it.
            if (rc != 0) continue;
            prtflag = 1;
            if (both) file_request();
            rptmain();
            done = true;
        } else if (std::strcmp(command, "FILE") == 0) {
            file_request();
            rptmain();
            done = true;
        } else if (std::strcmp(command, "VIEW") == 0) {
            vewflag = 1;
            rptmain();
            // Esc, Alt-F10 or an aborting choice during the build has already set nextact, so the
            // viewer is skipped.
            if (run_ended()) break;
            vewmain();
            // Only Alt-F10 in the viewer leaves the program; otherwise the panel is loaded afresh
            // and the menu runs again.
            if (lastkey == KEY_ALT_F10) {
                nextact = NA_QUIT;
                break;
            }
            load_output();
            // Dropped after viewing, so a later PRINT or FILE from this menu gets rptmain's
            // closing menu.
            vewflag = 0;
        } else if (std::strcmp(command, "REPORT") == 0) {
            nextact = NA_FORWARD;
            done = true;
        } else if (std::strcmp(command, "SAVE") == 0) {
            nextact = NA_SAVEQUIT;
            done = true;
        }
    }
    // Without the brand report, Esc here or during the run has the same effect as the REPORT
    // choice.
    if (nextact == NA_BACK && !rptflags[RPT_BRAND]) nextact = NA_FORWARD;
    return 2;
}
