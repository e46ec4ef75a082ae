// The schedule choice: pick a schedule to modify, view, report on or continue,
// or tick schedules to delete.
#include <cstdio>
#include <cstring>

#include "common/screen/elog.h"
#include "common/screen/fileio.h"
#include "common/screen/keys.h"
#include "common/link/linkrec.h"
#include "common/forms/menu.h"
#include "common/screen/msgline.h"
#include "common/forms/picklist.h"
#include "common/screen/qel.h"
#include "common/forms/togglepick.h"
#include "postbuy/shared/pbmatch.h"
#include "postbuy/shared/pbstate.h"
#include "postbuy/yx03a/pbmain.h"
#include "postbuy/yx03a/schedules.h"
#include "postbuy/yx03a/screens.h"
#include "postbuy/yx03a/statetab.h"

namespace {

void load_panel(const char* command) {
    int rc = qel(command);
    if (rc != 0) fatal(static_cast<int16_t>(rc));
}

// The list panel with its title and, when some schedule's ratings are not
// current, the legend that explains the '*'.
void title(const char* text, bool wide) {
    // The two $ in the command take text and the attribute 0x17, in that order.
    qel(wide ? "BP5,19,+0,+9,$;BV*,$;" : "BP5,19,+0,+8,$;BV*,$;", text, 0x17);
}

// Loads the list panel afresh. A null text leaves the title out, for pb02b, which loads the panel
// before it branches on the mode and lets the branch write the title.
void show_list_panel(const char* text) {
    load_panel("R;PLD,pb02bd1.pnl;");
    if (text != nullptr) title(text, false);
    if (incomplete && mode != PB_REPORT) {
        int rc = qel("FSINCOMP.FLD1;");
        if (rc != 0) log_fatal("Error in GS. Rc = ", rc);
    }
}

// Frees the schedule list before the fatal exit, as log_fatal does not come back to do it.
[[noreturn]] void list_failure(const char* message, int rc) {
    free_schedules();
    log_fatal(message, rc);
}

// Picks one schedule; false when the user left with Esc or Alt-F10.
bool pick(char* name) {
    // One byte more than an item, for the terminating zero.
    char item[SCHITEM_LEN + 1] = "";
    int rc = kvpqmenu("pb02bd1", "files", "F2", schlist, item, &key, ' ', nullptr, nullptr, nullptr, 0);
    if (rc != 0) list_failure("error in kvpqmenu, return code is: ", rc);
    // name is left untouched here, and key still holds the key that ended the list, which pb02b
    // turns into the next row.
    if (direct()) return false;
    item_name(item, name);
    return true;
}

// Opens the schedule whose name pick has already put in schname. The one before it is left first,
// then the new one is set up, and initvars runs last; enter_new in the command menu keeps the same
// order.
void load_chosen(bool keep) {
    wr01("WAIT", 'r', 'b');
    leave_schedule();
    new_schedule(keep);
    initvars();
}

// Tells that a schedule stays because its .PBH could not be deleted.
void delete_failed(const char* name, int rc) {
    char message[80];
    std::snprintf(message, sizeof message,
                  "%s was not deleted (DOS error %d), please press Enter.", name, rc);
    qel("T200,2;");
    wr25('r', message);
    rdcon();
    wr25(' ', " ");
}

// Offers the list again after each round of deletions. It ends on Esc or Alt-F10, when nothing is
// ticked, or when no schedule is left. The list is then freed, and pb02b may still replace the row
// set here according to key.
void delete_mode() {
    static const int16_t attrs[4] = {0x17, 0x1E, 0x71, 0x7E};
    for (;;) {
        int rc = kvpqtogl("pb02bd1", "files", "F2", schlist, &key, ' ', nullptr, nullptr, nullptr, 0,
                          attrs, SCHITEM_MARK, nullptr, nullptr, nullptr);
        if (rc != 0) list_failure("Error in kvpqtogl(), return code is: ", rc);
        if (key == KEY_ALT_F10 || key == KEY_ESC) break;
        int ticked = 0;
        LLSTTOP(schlist);
        // A tick is the character 't' at offset SCHITEM_MARK of the item.
        while (LLSTNEXT(schlist) == 0)
            if (static_cast<char*>(llst_rec(schlist->current))[SCHITEM_MARK] == 't') ticked++;
        if (ticked == 0) break;
        int16_t answer = 0;
        rc = brnoyes(0, &answer);
        if (rc != 0) log_fatal("Error in brnoyes. Rc = ", rc);
        if (answer == 2) {   // the user confirmed Alt-F10 from the delete box
            key = KEY_ALT_F10;
            break;
        }
        // Not confirmed: nothing is deleted and the list is offered again.
        if (answer != 1) continue;
        wr01("WAIT", 'r', 'b');
        // The rows stay bound to the items they show: the list is redrawn from
        // a list of the items that are kept before the deleted ones are freed.
        LLSTHEAD* kept = nullptr;
        rc = LLSTCREA(&kept, 'b', 'v', 0, 0, 0);
        if (rc != 0) log_fatal("error creating schedule list, rc = ", rc);
        char failed[9] = "";
        int failed_rc = 0;
        for (LLSTNODE* node = schlist->first; node != llst_end(schlist); node = node->next) {
            char item[SCHITEM_LEN];
            // Works on a copy, so clearing the mark below does not alter the item still bound to
            // the screen.
            std::memcpy(item, llst_rec(node), SCHITEM_LEN);
            if (item[SCHITEM_MARK] == 't') {
                char name[9];
                item_name(item, name);
                int del = delete_schedule(name);
                if (del == 0) {
                    // The count follows the kept list: of five schedules with two ticked, one of
                    // which fails, four remain in both.
                    schcount--;
                    continue;
                }
                // still listed, no longer ticked
                item[SCHITEM_MARK] = ' ';
                // The first failure is the one reported; later ones just stay in the list.
                if (failed_rc == 0) {
                    std::strcpy(failed, name);
                    failed_rc = del;
                }
            }
            rc = LLSTADD(kept, item);
            if (rc != 0) log_fatal("error adding to schedule list, rc = ", rc);
        }
        PQUE* pq = nullptr;
        rc = pqueopen("pb02bd1", "files", "F2", kept, PQ_FIRSTCOUNT | PQ_SCROLL, &pq);
        if (rc != 0) log_fatal("Error in pqueopen. Rc = ", rc);
        rc = pqueref(pq, 'A');
        if (rc != 0) log_fatal("Error in pqueref. Rc = ", rc);
        rc = pqueclos(pq);
        if (rc != 0) log_fatal("Error in pqueclos. Rc = ", rc);
        // The old list goes only now that the screen shows the items of kept. schlist takes kept
        // over, so free_schedules will free it.
        LLSTCLOS(schlist);
        schlist = kept;
        // No message is lost by leaving here: a schedule that failed to delete would have been
        // kept, so the list would not be empty.
        if (schlist->count == 0) break;
        wr01("        ", ' ', ' ');
        if (failed_rc != 0) delete_failed(failed, failed_rc);
    }
    free_schedules();
    tabrow = ROW_CMDMENU;
}

// Refuses a choice of the resume menu.
void refuse() {
    qel("T200,2;");
    wr25('r', "Selected option is not valid. Press any key to continue.");
    rdcon();
    wr25(' ', " ");
}

// Asks for state `to` through jumpto and jumpflag. The row ROW_RESUME also makes pb02b call
// bld_bkmnth before it returns.
void set_jump(int16_t to) {
    tabrow = ROW_RESUME;
    jumpflag = 1;
    jumpto = to;
}

// The resume menu of a schedule being modified; false after Esc (back to
// the list), true when the screen is to be left.
bool resume_menu() {
    load_panel("R;PLD,pb02bd2.pnl;");
    wr01(schname, 'w', ' ');
    if (reca.updstat != 0) {
        qel("FSMARK.MARKMSG;");
        qel("FSMARKERS.MARKCD;");
        // The marks follow the refusals below: DPTS is refused up to progress 5, STNEST and SPOTS
        // up to 6. At progress 6, for example, MARKDP is off and DPTS is accepted, while the other
        // two are still marked. Below 3 no mark is set, but the refusals hold.
        int p = reca.progress;
        if (p >= 3 && p <= 6) qel("FVMARKERS.MARKSP,$;", 0x17);
        if (p >= 3 && p <= 6) qel("FVMARKERS.MARKEST,$;", 0x17);
        if (p >= 3 && p <= 5) qel("FVMARKERS.MARKDP,$;", 0x17);
    }
    for (;;) {
        char choice[17] = "";
        int rc = kvrcmenu("pb02bd2", "states", nullptr, choice, ' ', nullptr, &key, nullptr, ' ');
        if (rc != 0) log_fatal("error in kvrcmenu(), return code is: ", rc);
        if (key == KEY_ESC) return false;
        if (key == KEY_ALT_F10) return true;
        bool pending = reca.updstat != 0;
        // HEADER and RPTPDS are open at any progress and go by their row, without a jump.
        if (std::strcmp(choice, "HEADER") == 0) {
            tabrow = ROW_NEXT;
        } else if (std::strcmp(choice, "RPTPDS") == 0) {
            tabrow = ROW_SECOND;
        } else if (std::strcmp(choice, "DPTS") == 0) {
            if (pending && reca.progress < 6) { refuse(); continue; }
            set_jump(ST_DAYPARTS);
        } else if (std::strcmp(choice, "STNEST") == 0) {
            if (pending && reca.progress < 7) { refuse(); continue; }
            set_jump(ST_ESTIMATES);
        } else if (std::strcmp(choice, "SPOTS") == 0) {
            if (pending && reca.progress < 7) { refuse(); continue; }
            set_jump(ST_SPOTS);
        } else if (std::strcmp(choice, "RECLLCT") == 0) {
            // Needs a schedule with no update pending. Choosing it sets updstat, so from then on
            // the schedule itself counts as pending.
            if (pending) { refuse(); continue; }
            set_jump(ST_SAVEAS);
            reca.updstat = 1;
        } else {
            // A choice that matches none of the names shows the menu again.
            continue;
        }
        return true;
    }
}

// Lets the user go back and forth between the list and the resume menu. WORK_PBM is removed once,
// ahead of the first pick, and close_pbm must run before that.
void modify_mode() {
    close_pbm();
    osdelete(WORK_PBM);
    title("modify, ", false);
    for (;;) {
        if (!pick(schname)) return;
        load_chosen(true);
        if (resume_menu()) return;
        // Esc in the resume menu meant back to the list; it is cleared so that it is not taken for
        // leaving the screen.
        key = 0;
        show_list_panel("modify, ");
    }
}

}  // namespace

// Runs the choice for the current mode on the list that pb02a has filled. The branch sets tabrow
// for a completed choice, then the key pressed may override it. The state returned is the same in
// all cases; tabrow tells where to go.
int16_t pb02b() {
    set_rtn("pb02b 0.07");
    qel("M-c;");
    // contflag is still set when the user comes back here from a continued schedule, whose mode
    // has by then become PB_MODIFY. This restores the continue list; pb02a clears the flag.
    if (contflag) mode = PB_CONTINUE;
    show_list_panel(nullptr);
    switch (mode) {
    case PB_DELETE:
        delete_mode();
        break;
    case PB_MODIFY:
        modify_mode();
        break;
    case PB_VIEW:
        title(" display,", false);
        if (pick(schname)) {
            load_chosen(true);
            tabrow = ROW_NEXT;
        }
        break;
    case PB_REPORT:
        title(" process", false);
        if (pick(schname)) {
            // A report does not load the schedule: the current one is left and its work files are
            // deleted, with the chosen name in schname.
            leave_schedule();
            for (const char* f : {WORK_PBH, WORK_PBE, WORK_PBS, WORK_PEX, WORK_PSX, SPTS_WK})
                osdelete(f);
            tabrow = ROW_THIRD;
        }
        break;
    case PB_CONTINUE:
        title("continue,", true);
        mode = PB_MODIFY;
        contflag = 1;
        if (pick(schname)) {
            load_chosen(true);
            // Progress 30, 5, 4 and 3 have rows of their own. Any other value is itself taken as
            // the state to jump to, so 7 gives jumpto 7.
            switch (reca.progress) {
            case 30: tabrow = ROW_THIRD; break;
            case 5: tabrow = ROW_RESUME; break;
            case 4: tabrow = ROW_SECOND; break;
            case 3: tabrow = ROW_NEXT; break;
            default: set_jump(reca.progress); break;
            }
        }
        break;
    default:
        debuglog("serious error in modify process, pb02b. ", 33);
        fatal(33);
    }
    // Comes after the switch so that leaving wins over the row a branch has set, such as
    // ROW_CMDMENU after Esc in the delete list. `left` is the row pb02a stored.
    if (key == KEY_ALT_F10) tabrow = ROW_QUIT;
    else if (key == KEY_ESC) tabrow = left;
    // Tested last, since Esc or Alt-F10 may just have replaced the row.
    if (tabrow == ROW_RESUME) bld_bkmnth();
    return ST_CHOICE;
}
