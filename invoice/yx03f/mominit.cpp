// The match menu's start-up and its work files.
#include <cstdio>
#include <cstring>

#include "common/ctl/ctlrec.h"
#include "common/lists/dates.h"
#include "common/dbc/dbc.h"
#include "common/screen/elog.h"
#include "common/screen/fileio.h"
#include "common/link/linkrec.h"
#include "common/ctl/printer.h"
#include "invoice/shared/mail.h"
#include "invoice/shared/pbmupd.h"
#include "invoice/yx03f/mom.h"
#include "platform/dos/dos.h"
#include "postbuy/shared/pbfields.h"
#include "postbuy/shared/pbfile.h"
#include "postbuy/shared/pbname.h"
#include "postbuy/shared/pbstate.h"

int16_t mom_ffeed = 0;
int16_t mom_plines = 0;
bool mom_setup_due = false;

namespace {

bool files_open = false;

// The dbc errors of closing what is not open.
constexpr int16_t kDataNotOpen = 390;
constexpr int16_t kIndexNotOpen = 1590;

void mmddyy(int32_t julian, char* out) {
    // The pieces are taken from offsets 2, 4 and 0, turning YYMMDD into MM/DD/YY: eight characters
    // and the NUL, hence the limit of 9.
    char ymd[8] = {};
    JTOC(julian, ymd);
    std::snprintf(out, 9, "%.2s/%.2s/%.2s", ymd + 2, ymd + 4, ymd);
}

// Printer set-up codes and page length. A printer not ready gets its set-up
// codes with the first printout; the form feed and page length are the
// control record's all the same.
void open_printer() {
    // The open is tried only when the printer reports ready, and a failure of either leads to the
    // fallback below. The handle is needed just for set_prn and is closed again at once.
    if (prnstat("prn") == 0 && osopen("prn", DOS_O_WRITE, &prn_handle) == 0) {
        set_prn(&mail.ffeed, &mail.plines);
        osclose(prn_handle);
        prn_handle = -1;
        return;
    }
    prn_handle = -1;
    prn_codes(&mail.ffeed, &mail.plines);
    // fill_mail passes this on as MAIL_SETUP_DUE in reserved[0] at every program start.
    mom_setup_due = true;
}

}  // namespace

void open_files() {
    if (pbopen(WORK_PBS, &pbact, ACT_FIRST, ACT_COUNT) != 0) {
        debuglog("error in opening .pbs file, _dbcerr =  ", _dbcerr);
        fatal(1);
    }
    if (pbopen(WORK_PBM, &fpmtch, MTCH_FIRST, MTCH_COUNT) != 0) {
        debuglog("error in opening .pbm file, _dbcerr =  ", _dbcerr);
        fatal(1);
    }
    if (dbiopen(WORK_PMX, &fpmtchx) != 0) {
        debuglog("error in opening work.pmx file, _dbcerr =  ", _dbcerr);
        fatal(1);
    }
    // Set last, so the flag stands for all three files being open.
    files_open = true;
}

void close_files() {
    // A null handle is skipped and the not-open error is accepted, so closing files that are
    // already closed does no harm; other errors are logged and fatal.
    if (pbact && dbclose(pbact) != 0 && _dbcerr != kDataNotOpen) {
        debuglog("close_files: error in closing .pbs file, _dbcerr =  ", _dbcerr);
        fatal(1);
    }
    if (fpmtch && dbclose(fpmtch) != 0 && _dbcerr != kDataNotOpen) {
        debuglog("close_file: error in closing .pbm file, _dbcerr =  ", _dbcerr);
        fatal(1);
    }
    if (fpmtchx && dbiclose(fpmtchx) != 0 && _dbcerr != kIndexNotOpen) {
        debuglog("close_file: error in closing .pbx file, _dbcerr =  ", _dbcerr);
        fatal(1);
    }
    // The handles are cleared with the flag, so a second call finds nothing to close.
    pbact = nullptr;
    fpmtch = nullptr;
    fpmtchx = nullptr;
    files_open = false;
}

bool mom_files_open() { return files_open; }


void init_mat() {
    int rc = new_stnlist(&stnhead);
    if (rc != 0) log_fatal("error creating llst header(stnhead), rc = ", rc);
    rc = new_dptlist(&dpthead);
    if (rc != 0) log_fatal("error creating llst header(dpthead), rc = ", rc);
    rc = new_fltlist(&flthead);
    if (rc != 0) log_fatal("error creating llst header(flthead), rc = ", rc);
    rc = osopen(WORK_PBH, DOS_O_READ, &pbfh);
    if (rc != 0) log_fatal("Error opening postbuy file (work.pbh), rc = ", rc);
    rc = readpbh(PBH_MATCH);
    if (rc != 0) log_fatal("Error in readpb(), rc = ", rc);
    set_rtn("init_mat(), 1.00");
    rc = osclose(pbfh);
    // The handle is given up before the result is tested, so it is -1 whichever way the close
    // went.
    pbfh = -1;
    if (rc != 0) log_fatal("Error closing postbuy file, rc = ", rc);
    rdlink();
    // Has to follow rdlink, as it checks the name the link record supplies.
    check_link_name(schname, "invalid [name] value in link.$$$");
    if (mode == PB_ENTER || mode == PB_MODIFY) exits |= 8;
}

void mom_init() {
    set_rtn("mom_init 0.02");
    init_mat();
    // Zero stands for no value found: a page length still 0 afterwards is printed as 66 by
    // report_page_lines.
    mail.ffeed = 0;
    mail.plines = 0;
    open_printer();
    // Needs the work files open, which mom() sees to before calling. The update is skipped when
    // pbm_cre returns anything but 0.
    if (pbm_cre() == 0) pbm_updt();
}

void fill_mail() {
    std::memset(mail.schname, 0, sizeof mail.schname);
    std::memcpy(mail.schname, schname, LINK_NAMELEN);
    // The lengths are those of the mail block's fields, so the schedule record's fields must be at
    // least as long.
    std::memcpy(mail.brand, reca.brand, sizeof mail.brand);
    std::memcpy(mail.mktname, reca.mktname, sizeof mail.mktname);
    std::memcpy(mail.agency, recb.agency, sizeof mail.agency);
    std::memcpy(mail.client, recb.client, sizeof mail.client);
    char a[10], b[10], dates[24];
    mmddyy(recc.fldate1, a);
    mmddyy(recc.fldate2, b);
    // Two dates of 8 characters and the 3 between them make 19, the number spot_hdg prints. The
    // copy below takes the whole of mail.fltdates, which must therefore not be larger than this
    // buffer.
    std::snprintf(dates, sizeof dates, "%s - %s", a, b);
    std::memcpy(mail.fltdates, dates, sizeof mail.fltdates);
    mail.ffeed = mom_ffeed;
    mail.plines = mom_plines;
    mail.reserved[0] = mom_setup_due ? MAIL_SETUP_DUE : ' ';
}

int ck_match() {
    uint8_t b[MTCH_RECLEN];
    uint8_t del = 0;
    // Record 1 is read afresh at each call, so a match completed by a child program is seen
    // without restarting the menu.
    if (dbgetr(fpmtch, 1, b, &del) != 0) {
        debuglog("ck_match: error in  dbgetr, _dbcerr =  ", _dbcerr);
        fatal(_dbcerr);
    }
    mtchrec h;
    get_mtch(b, &h);
    // Compares exactly four bytes, so m_status needs no closing NUL.
    return std::memcmp(h.m_status, "0001", 4) == 0 ? 1 : 0;
}
