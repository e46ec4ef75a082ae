/*
 * Moves the program from one schedule to the next by resetting the shared records, lists and
 * flags. Leaving closes and deletes the work files and drops the station list that belongs to the
 * old books. Initialising builds fresh station, daypart and flight lists before it reads a saved
 * or reloaded file, then derives the market texts and the impressions flag from the header record.
 */
#include <cstring>

#include "common/screen/elog.h"
#include "common/screen/fileio.h"
#include "platform/dos/dos.h"
#include "common/link/linkrec.h"
#include "postbuy/shared/pbfile.h"
#include "postbuy/shared/pbmatch.h"
#include "postbuy/shared/pbstate.h"
#include "postbuy/yx03a/datafiles.h"
#include "postbuy/yx03a/pbmain.h"

namespace {

// An old list is closed and its pointer cleared first, so a repeated initvars() does not leak the
// previous one.
void make_list(int (*create)(LLSTHEAD**), LLSTHEAD** head, const char* message) {
    if (*head != nullptr) LLSTCLOS(*head);
    *head = nullptr;
    int rc = create(head);
    if (rc != 0) log_fatal(message, rc);
}

}  // namespace

void new_schedule(bool keep) {
    int16_t progress = reca.progress, updstat = reca.updstat;
    blank_reca(&reca);
    blank_recb(&recb);
    blank_recc(&recc);
    blank_recg(&recg);
    blank_recz(&recz);
    // With keep, the blanked header gets its progress and updstat back, and the name and the
    // imported flag stay as they were.
    if (keep) {
        reca.progress = progress;
        reca.updstat = updstat;
        return;
    }
    std::strcpy(schname, " ");
    imported = 0;
}

void leave_schedule() {
    close_pbm();
    close_work_files();
    for (const char* f : {WORK_PBM, WORK_PMX, SPTS_WK}) osdelete(f);
    // the reportable stations of its books are not this one's
    if (rptstns != nullptr) LLSTCLOS(rptstns);
    rptstns = nullptr;
    eskape = ESK_MAIN;
    rtgdone = 0;
    // a match file dropped belongs to the schedule left
    exits &= static_cast<uint8_t>(~PBM_DROPPED);
    // only the schedule built or handed back in this run came from a buy file
    imported = 0;
}

void initvars() {
    make_list(new_stnlist, &stnhead, "error creating llst header(stnhead), rc = ");
    make_list(new_dptlist, &dpthead, "error creating llst header(dpthead), rc = ");
    make_list(new_fltlist, &flthead, "error creating llst header(flthead), rc = ");
    if (mode == PB_MODIFY || mode == PB_VIEW || reload) {
        char path[24];
        if (reload)
            std::strcpy(path, PB_DIR "work.PBH");
        else
            pbpath(path, schname, "PBH");
        int rc = osopen(path, DOS_O_READ, &pbfh);
        if (rc != 0) log_fatal("Error opening postbuy file, rc = ", rc);
        rc = readpb();
        if (rc != 0) log_fatal("Error in readpb(), rc = ", rc);
        read_pbm();
        // An updstat of 0 gives rtgflag 1, any other value 0.
        rtgflag = reca.updstat == 0 ? 1 : 0;
        set_rtn("initvars(), 0.04");
        rc = osclose(pbfh);
        pbfh = -1;
        if (rc != 0) log_fatal("Error closing postbuy file, rc = ", rc);
    }
    // The record fields have a fixed width and no terminator, so the shown texts get their own at
    // 3 and 26.
    std::memcpy(mktcode_text, reca.mktcode, 3);
    mktcode_text[3] = '\0';
    std::memcpy(mktname_text, reca.mktname, 26);
    mktname_text[26] = '\0';
    mktimp = reca.imptype == 'S' ? 0 : 1;
}
