// The estimates editor's main routine: the link record, the schedule, the
// choice of how estimates are kept, and the way back to the main program.
#include "postbuy/yx03e/pb08m.h"

#include <cstring>

#include "common/screen/elog.h"
#include "common/screen/fileio.h"
#include "common/screen/keys.h"
#include "common/link/linkrec.h"
#include "common/lists/mempool.h"
#include "common/forms/menu.h"
#include "common/screen/msgline.h"
#include "common/screen/qel.h"
#include "platform/dos/dos.h"
#include "postbuy/shared/pbfile.h"
#include "postbuy/shared/pbname.h"
#include "postbuy/shared/pbstate.h"

// Sets up memory, screen and schedule, then loops between the choice of kind and the estimates
// screen, and finally writes the files and the link record. The globals here carry the outcome:
// the screens set key, chain_code, whereword and reentry, and pb08m() acts on them after each
// return. Esc from the screen compacts the estimates file and goes round again only when reentry
// is set. Other keys end the loop, and Alt-F10 exits before the post-buy file is written.
int16_t key = 0;
char choice[17] = "";
int16_t chain_code = 0;
char whereword[11] = "";
int16_t reentry = 0;
int16_t stnmode = 0;

const char pb08m_version[] = "version=pb08m 2.00";

namespace {

void make_list(int (*create)(LLSTHEAD**), LLSTHEAD** head, const char* message) {
    int rc = create(head);
    if (rc != 0) log_fatal(message, rc);
}

// The schedule as the main program left it in the work files.
void initvars() {
    make_list(new_stnlist, &stnhead, "error creating llst header(stnhead), rc = ");
    make_list(new_dptlist, &dpthead, "error creating llst header(dpthead), rc = ");
    make_list(new_fltlist, &flthead, "error creating llst header(flthead), rc = ");
    int rc = osopen(PB_DIR "work.PBH", DOS_O_READ, &pbfh);
    if (rc != 0) log_fatal("Error opening postbuy file, rc = ", rc);
    rc = readpb();
    if (rc != 0) log_fatal("Error in readpb(), rc = ", rc);
    rtgflag = reca.updstat == 0 ? 1 : 0;
    set_rtn("initvars(), 0.04");
    rc = osclose(pbfh);
    // The handle is marked closed before the result is tested, so a fatal exit does not find a
    // stale one.
    pbfh = -1;
    if (rc != 0) log_fatal("Error closing postbuy file, rc = ", rc);
}

void wait_note() { wr01("WAIT", 'r', 'b'); }

// The estimates screen for the kind chosen.
void run_screen(char kind) {
    // stnmode must be set before pb08a() runs, because it selects the panel, the kind of rows and
    // the form's hooks.
    stnmode = kind == 'S' ? 1 : 0;
    reca.progress = kind == 'S' ? 43 : 42;
    pb08a();
}

}  // namespace

int16_t direct() { return key == KEY_ESC || key == KEY_ALT_F10 ? 1 : 0; }

void pb08m() {
    int rc = bldmem(100);
    if (rc != 0) {
        debuglog("error in bldmem. Rc = ", static_cast<int16_t>(rc));
        fatal(static_cast<int16_t>(rc));
    }
    pb_register_eoj();
    qel_work = 8700;
    rc = qel("R;");
    if (rc != 0) qel_drivers_missing(rc);
    qel("M-c;");
    reload = 1;
    reentry = 0;
    rdlink();
    check_link_name(schname, "invalid [name] value in link.$$$");
    initvars();
    if (pbexists(SPTS_WK)) load_spotlines();
    whereword[0] = '\0';

    for (;;) {
        if (recc.estkind == ' ') recc.estkind = 'N';
        bool ran = false;
        // A kind already chosen opens its screen directly, but only when there are records; a
        // closed file counts as -1 and leads to the menu.
        if (recc.estkind != 'N' && est_count() >= 1) {
            run_screen(recc.estkind);
            ran = true;
        }
        if (!ran) {
            reca.progress = 41;
            choice[0] = '\0';
            rc = kvrcmenu("pb08zd1", "PICKS", nullptr, choice, 'd', nullptr, &key, nullptr, 'c');
            if (rc != 0) log_fatal("error in kvrcmenu(), rc = ", rc);
            wait_note();
            if (direct()) break;
            if (std::strcmp(choice, "PK1") == 0) {
                recc.estkind = 'D';
            } else if (std::strcmp(choice, "PK2") == 0) {
                recc.estkind = 'S';
            } else {
                // Any other pick goes on to the spots without an estimates screen.
                chain_code = 70;
                std::strcpy(whereword, "spots");
                reca.progress = 41;
                break;
            }
            run_screen(recc.estkind);
        }
        if (key != KEY_ESC) break;
        pb08sav(0);
        // Compacting renumbers the records and deletes work.pex, so the index has to be made anew.
        if (est_count() >= 1) build_pex();
        if (reentry == 0) break;
        reentry = 0;
    }

    // Nothing after this line runs for Alt-F10: no post-buy file and no link record.
    if (key == KEY_ALT_F10) kvrexit(99);
    // After Esc from the screen pb08sav(0) has compacted the file and left it open, so mode 2
    // suffices. When pb08a() ended another way the file is closed, and mode 1 compacts it too.
    pb08sav(pbest != nullptr ? 2 : 1);
    if (key == KEY_ESC) {
        std::strcpy(whereword, "escape");
        chain_code = 70;
    }
    wait_note();
    qel("M-c;");
    eskape = ESK_ESTIMATES;
    wrtlink(whereword);
    kvrexit(chain_code);
}
