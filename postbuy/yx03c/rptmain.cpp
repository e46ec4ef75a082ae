// The report run: every picked report built for every demographic into its
// temporary files, under the processing panel, printed at once when
// printing; the keyboard check of the builders and the Alt-F5 pop-up.
#include <cstdio>
#include <cstring>

#include "common/ctl/ctlrec.h"
#include "common/screen/elog.h"
#include "common/screen/keys.h"
#include "common/forms/menu.h"
#include "common/screen/msgline.h"
#include "common/screen/qel.h"
#include "platform/console/console.h"
#include "platform/dos/dos.h"
#include "common/screen/fileio.h"
#include "postbuy/yx03c/rpt.h"

// Builds the picked reports for each demographic position that is filled in, printing each one
// straight after its build when prtflag is set. rptmain drives the run and redraws the progress
// panel through uplines before each report. keyhit leaves its verdict in lastkey, which after_step
// reads once a builder or a print returns. The outcome reaches the calling screen through nextact
// and abortflag, not through the return value, which is 0 on each path. pending covers one
// demographic at a time, while built outlasts a call.
int16_t built[3][NRPT];
int16_t pending[NRPT];
int16_t nprocessed = 0;
int16_t curidx = 0;
int16_t abortflag = 0;
int16_t rptfh = -1;

namespace {

using Builder = void (*)();
const Builder builders[NRPT] = {mktfile, dppfile, stpfile, dspfile, cdpfile, wkpfile, spotfile, brndfile};

int16_t curpick = 0;      // the place of the report in hand among the picked ones
char rname[11];           // the schedule name right-aligned in ten columns

void must(int rc, const char* failure) {
    if (rc != 0) log_fatal(failure, rc);
}

void processing() { wr01("Processing", 'r', 'b'); }

void box(const char* text) {
    must(qel("BV19,20,+0,+40,$;", 31), "Error from BV. ");
    must(qel("BP*,$;", text), "Error from BP. ");
}

// Selects the group first, because the blanking acts on whichever group is current.
void blank_group(const char* select, const char* failure) {
    must(qel(select), failure);
    must(qel("GO*,32;"), "problem with blanking group rc = ");
}

// Titles into the fields of the selected group, from the first.
void titles_into(const int16_t* idx, int n, const char* failure) {
    // Blanking the whole group first removes titles left from a longer list, so a call with n of 0
    // simply empties it.
    must(qel("GO*,32;"), "problem with blanking group rc = ");
    must(qel("FS*,H;"), "problem with homing cursor rc = ");
    for (int i = 0; i < n; ++i) {
        if (i > 0) must(qel("FS*,N;"), "Problem with FS next rc = ");
        // The + 1 steps over the leading blank that the stored titles carry.
        must(qel("FP*,$;", rpttab[idx[i]].title + 1), failure);
    }
}

// A pop-up menu of the program: loaded, run, its choice in `command`.
void popup_menu(const char* name, const char* group, const char* loadfail, const char* menufail) {
    char load[32];
    std::snprintf(load, sizeof load, "PLDP,%s.pnl;", name);
    must(qel(load), loadfail);
    // Emptied first so that a choice left by an earlier menu cannot be taken for this one's.
    command[0] = '\0';
    must(kvrcmenu(name, group, nullptr, command, ' ', nullptr, &lastkey, nullptr, ' '), menufail);
}

void kill_popup(const char* name, const char* killfail, const char* restorefail) {
    char kill[32];
    std::snprintf(kill, sizeof kill, "PK%s;", name);
    must(qel(kill), killfail);
    must(qel("SR;"), restorefail);
}

// The last position whose demographic is not six blanks, or 0 when all three are blank. Positions
// 1 and 3 filled give 3, so a gap does not end the search.
int16_t last_position() {
    int16_t last = 0;
    for (int16_t p = 1; p <= 3; ++p)
        if (std::strspn(top.demo[p - 1], " ") != 6) last = p;
    return last;
}

// After a builder or a print: Esc or Alt-F10 ends the run (1), Alt-F5 asks
// what to do (1 ends the run, 0 goes on with the next report; either way the
// report stays unbuilt: *keep 0); anything else keeps the report (*keep 1).
int16_t after_step(bool* keep) {
    *keep = true;
    // rptdir has already put the matching action in nextact when it returns 1.
    if (rptdir()) {
        *keep = false;
        return 1;
    }
    if (lastkey != KEY_ALT_F5) return 0;
    *keep = false;
    // Cleared so that this Alt-F5 is not seen again if altf5 returns without running its menu.
    lastkey = 0;
    // altf5 returns 0 both for going on and for the REPORT and save choices; abortflag tells them
    // apart, so both must be tested.
    return altf5() != 0 || abortflag ? 1 : 0;
}

}  // namespace

// Returns 1 to go on and 0 to stop. With no key waiting it returns at once without touching the
// screen. On a stop the reason is in lastkey, so after_step can act on it after the builder has
// returned; a refused confirmation puts the Processing message back and returns 1.
int16_t keyhit() {
    if (!con_keyready()) return 1;
    wr01(rname, 'w', ' ');
    int k = rdcon();
    if (k == KEY_ESC) {
        lastkey = KEY_ESC;
        return 0;
    }
    if (k == KEY_ALT_F10) {
        int16_t answer = 0;
        int rc = brnoyes(1, &answer);
        if (rc != 0) log_fatal("Error in brnoyes. Rc = ", rc);
        if (answer == 1) {
            lastkey = KEY_ALT_F10;
            return 0;
        }
        processing();
        return 1;
    }
    if (k == KEY_ALT_F5) {
        popup_menu("pbr03zd5", "noyes", "Problem loading pbr03zd5 ", "Problem loading pbr03zd5 ");
        kill_popup("pbr03zd5", "Problem killing pbr03zd5 panel rc = ", "Problem restoring pbr03zd2.pnl rc = ");
        // The pop-up itself may be left by Esc or Alt-F10; that key stays in lastkey and ends the
        // run just as if pressed outside it.
        if (lastkey == KEY_ESC || lastkey == KEY_ALT_F10) return 0;
        if (std::strcmp(command, "YES") == 0) {
            lastkey = KEY_ALT_F5;
            return 0;
        }
        processing();
        return 1;
    }
    return 1;
}

// Sorts the picks around curpick into the groups to come, in hand and done. With four picks and
// curpick 1, picks 2 and 3 are to come, pick 1 is in hand and pick 0 is done. A curpick of -1 puts
// them all to come, and npicked leaves none to come or in hand.
void uplines() {
    set_rtn("uplines 0.01");
    int16_t after[NRPT], done[NRPT];
    int na = 0, nd = 0;
    for (int i = curpick + 1; i < npicked; ++i) after[na++] = picked[i];
    for (int i = 0; i < curpick; ++i)
        if (!pending[picked[i]]) done[nd++] = picked[i];
    must(qel("GScreate;"), "problem with making create current group rc = ");
    titles_into(after, na, "problem printing create names rc = ");
    must(qel("GS*,N;"), "problem with group next rc = ");
    bool in_hand = curpick >= 0 && curpick < npicked;
    titles_into(in_hand ? &picked[curpick] : picked, in_hand ? 1 : 0, "problem printing create names rc = ");
    must(qel("GS*,N;"), "problem with group next rc = ");
    titles_into(done, nd, "problem printing done names rc = ");
    qel("M-c;");
}

int16_t altf5() {
    set_rtn("altf5 0.02");
    bool any = false;
    for (int i = 0; i < npicked; ++i) any = any || pending[picked[i]];
    // With no report pending and no later demographic there is nothing to choose between, so the
    // menu is not shown.
    if (demopos >= last_position() && !any) return 0;
    if (any) {
        int16_t rest[NRPT];
        int n = 0;
        for (int i = 0; i < npicked; ++i)
            if (pending[picked[i]]) rest[n++] = picked[i];
        must(qel("GScreate;"), "problem with GSDONE   rc = ");
        titles_into(rest, n, "problem printing create names rc = ");
        blank_group("GSdone;", "problem with GSDONE   rc = ");
    } else {
        char text[48];
        // Names the next filled position: from position 1 with position 2 blank, it is the
        // demographic of position 3.
        for (int16_t p = demopos + 1; p <= 3; ++p)
            if (std::strspn(top.demo[p - 1], " ") != 6) {
                std::snprintf(text, sizeof text, "  Next reports for Demographic %s", top.demo[p - 1]);
                box(text);
                break;
            }
    }
    blank_group("GScurrent;", "problem with GSCURRENT rc = ");
    popup_menu("pbr03zd3", "menu", "Problem loading pbr03zd3 ", "problem with KVRCMENU rc = ");
    if (rptdir()) return 1;
    if (std::strcmp(command, "CONT") == 0) {
        kill_popup("pbr03zd3", "Problem killing pbr03zd3 panel rc = ", "Problem killing pbr03zd3 panel rc = ");
        return 0;
    }
    // CONT has returned above, so whatever is not REPORT means save and quit.
    nextact = std::strcmp(command, "REPORT") == 0 ? NA_FORWARD : NA_SAVEQUIT;
    abortflag = 1;
    demopos = 4;
    return 0;
}

int16_t rptmain() {
    set_rtn("rptmain 0.07");
    std::snprintf(rname, sizeof rname, "%10s", rptname);
    must(qel("R;"), "Problem resetting panel rc = ");
    must(qel("PLD,PBR03ZD2.PNL;"), "Problem LOADING panel rc = ");
    processing();
    abortflag = 0;
    if (prtflag) {
        prnfh = open_reg("prn", DOS_O_WRITE, 0, "error opening printer ");
        prn_handle = prnfh;
        int16_t lines = 0;
        set_prn(&ffchar, &lines);
        // A blank or unreadable lines-per-page setting means 66.
        if (lines <= 3) lines = 66;
        // The default of 66 gives 63 lines. Settings of 3 or less were replaced above, since they
        // would leave no lines at all.
        lpp = static_cast<int16_t>(lines - 3);
        linecnt = lpp;
        pageno = 1;
        firstrpt = 1;
        lastdemo = 0;
        stdprinted = 0;
    }
    const bool only_brand = npicked == 1 && picked[0] == RPT_BRAND;
    for (demopos = 1; demopos <= 3; ++demopos) {
        std::strcpy(curdemo, top.demo[demopos - 1]);
        // A position of six blanks holds no demographic and is passed over.
        if (std::strspn(curdemo, " ") == 6) continue;
        data_rec = top.slot[demopos - 1];
        abortflag = 0;
        nprocessed = 0;
        for (int i = 0; i < NRPT; ++i) pending[i] = 0;
        for (int i = 0; i < npicked; ++i) pending[picked[i]] = 1;
        // No report is in hand yet, so uplines lists all the picks as still to come.
        curpick = -1;
        uplines();
        char text[48];
        std::snprintf(text, sizeof text, "Creating reports for Demographic %s", curdemo);
        box(text);
        if (mktcnt) brndtop();
        if (!only_brand) stdtop();
        bool ended = false;
        for (curpick = 0; curpick < npicked && !ended; ++curpick) {
            curidx = picked[curpick];
            processing();
            debuglog("rptmain rptindx = ", curidx);
            ++nprocessed;
            // Cleared before the build, so that altf5, if asked for during it, counts only the
            // reports after this one.
            pending[curidx] = 0;
            uplines();
            bool keep = true;
            // rptmain does not clear built, so a report finished in an earlier run, for instance
            // for viewing, is not built again but can still be printed.
            if (!built[demopos - 1][curidx]) {
                // A key from an earlier step must not be read by after_step as one pressed during
                // this build.
                lastkey = 0;
                builders[curidx]();
                if (after_step(&keep)) ended = true;
                built[demopos - 1][curidx] = keep ? 1 : 0;
            }
            if (!ended && keep && prtflag && built[demopos - 1][curidx]) {
                lastkey = 0;
                // A result of 1 from the print drops the built mark, so a later run builds the
                // report again.
                if (prntrpt() == 1) built[demopos - 1][curidx] = 0;
                if (after_step(&keep)) ended = true;
            }
        }
        if (ended) {
            if (prtflag) cl_file(prnfh, FK_PLAIN, 0);
            prnfh = -1;
            return 0;
        }
        if (demopos < 3) {
            blank_group("GSDONE;", "problem with GSDONE      rc = ");
            blank_group("GSCURRENT;", "problem with GSCURRENT   rc = ");
            qel("M-c;");
        }
    }
    // Past the last pick, so uplines shows the finished reports as done and none in hand.
    curpick = npicked;
    uplines();
    blank_group("GScurrent;", "problem with GSCURRENT rc = ");
    must(qel("BO19,20,+0,+40,32;"), "problem with BO rc = ");
    if (prtflag) {
        cl_file(prnfh, FK_PLAIN, 0);
        prnfh = -1;
    }
    // When viewing, the caller goes on to the viewer, so the closing menu is left out.
    if (vewflag || abortflag) return 0;
    wr01("          ", ' ', ' ');
    popup_menu("pbr03zd4", "menu", "Problem loading pbr03zd4 ", "problem coming out of kvrcmenu in rptmain rc = ");
    if (rptdir()) return 0;
    if (std::strcmp(command, "REPORT") == 0) {
        nextact = NA_FORWARD;
        kill_popup("pbr03zd4", "Problem killing pbr03zd4 panel rc = ", "problem restoring pbr03zd2.pnl rc = ");
    } else {
        nextact = NA_SAVEQUIT;
    }
    return 0;
}
