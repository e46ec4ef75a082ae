// The save as screen pb17z: the schedule written under its name (or into
// work.pbh when the actual ratings are to be collected first), and the
// restart point after another program of the session. A disk that refuses
// the save leaves the work as it is and the name is asked for again.
#include <cctype>
#include <cstdio>
#include <cstring>

#include "common/screen/elog.h"
#include "common/screen/fileio.h"
#include "common/forms/fldchk.h"
#include "common/forms/form.h"
#include "common/screen/keys.h"
#include "common/link/linkrec.h"
#include "common/screen/msgline.h"
#include "common/screen/qel.h"
#include "platform/dos/dos.h"
#include "postbuy/shared/pbfile.h"
#include "postbuy/shared/pbmatch.h"
#include "postbuy/shared/pbname.h"
#include "postbuy/shared/pbstate.h"
#include "postbuy/shared/save.h"
#include "postbuy/yx03a/header.h"
#include "postbuy/yx03a/newname.h"
#include "postbuy/yx03a/pbmain.h"
#include "postbuy/yx03a/saveas.h"
#include "postbuy/yx03a/screens.h"
#include "postbuy/yx03a/statetab.h"

namespace {

char b_name[9];

// The name form; false when Alt-F10 left it (tabrow is then set).
bool ask_name(char* target) {
    FLDDEF field = {"BX1", b_name, 9, pb17chk, 0};
    FLDDEF* table[2] = {&field, nullptr};
    static const int16_t enter[] = {KEY_ENTER, 0};
    std::snprintf(b_name, sizeof b_name, "%s", std::strcmp(schname, " ") == 0 ? "" : schname);
    if (qel("R;PLD,pb17zd1.pnl;") != 0) log_fatal("error in kvrform, (pb17). Rc = ", 1);
    wr01(b_name[0] ? b_name : "        ", 'w', ' ');
    for (;;) {
        int rc = kvrform("pb17zd1", "fname", table, &key, ' ', nullptr, enter, ' ');
        if (rc != 0) log_fatal("error in kvrform, (pb17). Rc = ", rc);
        if (key == KEY_ALT_F10) {
            direct();
            return false;
        }
        if (key != KEY_F10 && key != KEY_ENTER) {
            qel("T200,2;");
            continue;
        }
        // the check acts on a changed name only: an unchanged one is checked here
        if (std::strspn(b_name, " ") == std::strlen(b_name)) {
            refuse("Please enter a name for the schedule.");
            continue;
        }
        fld_changed = 1;
        if (pb17chk(table, 0) != 0) continue;
        fld_changed = 0;
        std::snprintf(schname, sizeof schname, "%s", b_name);
        pbpath(target, schname, "pbh");
        return true;
    }
}

// Whether the post-buy file can be written at the target; a named target
// that cannot is reported and false.
bool target_ok(const char* target, bool named) {
    int rc = pbfile_writable(target);
    if (rc != 0 && named) {
        char msg[80];
        std::snprintf(msg, sizeof msg, "Unable to create %s.PBH (rc = %d). The schedule is not saved.",
                      schname, rc);
        msg25(msg);
        return false;
    }
    if (rc != 0) log_fatal("Error creating, rc = ", rc);
    return true;
}

// Every file of the schedule under its name, the work files kept until all
// are written.
void write_named() {
    sav_pbh();
    if (pbact != nullptr || pbexists(WORK_PBS)) sav_pbs();
    sav_pbe();
    sav_pbm();
}

// The post-buy file for the ratings collection.
void write_work() {
    create_pbfile(WORK_PBH);
    write_pbfile(true);
}

// The in-memory schedule after a save: a new empty one.
void fresh_schedule() {
    new_schedule(false);
    top_text[0] = '\0';
    imported = 0;
    recc.estkind = 'N';
    reset_options();
    wrkopen = 0;
    hdrseen = 0;
}

}  // namespace

int16_t pb17chk(FLDDEF** table, int16_t index) {
    if (!fldempty(table, index)) return 0;
    char* name = table[index]->buffer;
    if (fnameck(name) != 0) return 1;
    if (!schname_ok(name)) return refuse("Invalid filename");
    pbflag = 1;
    qel("FP*,$;", name);
    if (name_taken(name) != 0) return 1;
    placecur(0, 0);
    return 0;
}

int16_t pb17z() {
    set_rtn("pb17z 2.00");
    if (reca.updstat != 0 && rtgflag == 1) namesave = 0;
    if (mode == PB_REPORT || mode == PB_CONTINUE || contflag != 0) {
        bool edited = mode != PB_REPORT && lastrc != 0 && lastrc != ST_CHOICE;
        contflag = 0;
        tabrow = ROW_NEXT;
        if (edited) msg25("CONTINUE saves nothing: the changes made are not kept. Press a key.");
        flow();
        return ST_SAVEAS;
    }
    bool ask = true;
    if (lastrc == 0) {
        reload = 1;
        initvars();
        if (rtgdone != 0) reca.updstat = 0;
        namesave = 1;
    } else if (rtgflag != 0 && reca.updstat != 0) {
        ask = false;
    }
    char target[24];
    std::strcpy(target, WORK_PBH);
    bool named = ask;
    bool form = ask && mode == PB_MODIFY && pbflag == 0;
    if (ask && !form) pbpath(target, schname, "pbh");
    for (;;) {
        if (form && !ask_name(target)) {
            flow();
            return ST_SAVEAS;
        }
        wr01("WAIT", 'r', 'b');
        if (!target_ok(target, named)) {
            form = true;   // a name that cannot be written: another one is asked for
            continue;
        }
        // a save under the name takes the work files with it, whatever a screen
        // of this or an earlier schedule left in namesave
        if (named) namesave = 1;
        save_main = 1;
        if (sav_soft(named ? write_named : write_work) == 0) break;
        // the disk refused it: nothing is lost, and the save may be made again
        // under the name once there is room
        form = named = true;
    }
    filesav_done();
    if (!named) sav_pbm();
    close_pbm();
    tabrow = named ? ROW_NEXT : ROW_SECOND;
    if (tabrow == ROW_NEXT) fresh_schedule();
    flow();
    return ST_SAVEAS;
}
