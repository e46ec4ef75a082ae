// A stand-in for the match menu yx03f: reads the schedule as yx03f does,
// brings the match file up to date, then starts each program named on its
// command line with the mail block, one after another. A result of 111 hands
// the block on to the next program unblanked; any other starts it afresh.
// Each start appends a line to mom.log in the current directory:
//   <program> exit=<code> ret=<retcode> next=<nextsel> name=<schedule name>
//   recnr=<recnr> stn=<stncode>
// A child's exit code 99 ends this program with 99 at once.
#include <cstdio>
#include <cstring>
#include <string>

#include "common/lists/dates.h"
#include "common/screen/elog.h"
#include "common/screen/fileio.h"
#include "common/link/linkrec.h"
#include "invoice/shared/mail.h"
#include "invoice/shared/pbmupd.h"
#include "postbuy/shared/pbfile.h"
#include "postbuy/shared/pbstate.h"
#include "platform/dos/dos.h"

namespace {

int g_argc;
char** g_argv;

void log_line(const std::string& line) {
    if (FILE* f = std::fopen("mom.log", "a")) {
        std::fprintf(f, "%s\n", line.c_str());
        std::fclose(f);
    }
}

void read_schedule() {
    new_stnlist(&stnhead);
    new_dptlist(&dpthead);
    new_fltlist(&flthead);
    if (int rc = osopen(WORK_PBH, DOS_O_READ, &pbfh)) log_fatal("Error opening postbuy file (work.pbh), rc = ", rc);
    if (int rc = readpbh(PBH_MATCH)) log_fatal("Error in readpb(), rc = ", rc);
    osclose(pbfh);
    pbfh = -1;
    rdlink();
}

void upkeep() {
    if (dbopen(WORK_PBS, &pbact) || dbopen(WORK_PBM, &fpmtch) || dbiopen(WORK_PMX, &fpmtchx))
        log_fatal("error in opening work files, _dbcerr =  ", _dbcerr);
    if (pbm_cre() == 0) pbm_updt();
    dbiclose(fpmtchx);
    dbclose(fpmtch);
    dbclose(pbact);
    fpmtchx = nullptr;
    fpmtch = nullptr;
    pbact = nullptr;
}

void mmddyy_slash(int32_t julian, char* out) {
    char ymd[8];
    JTOC(julian, ymd);
    std::snprintf(out, 9, "%.2s/%.2s/%.2s", ymd + 2, ymd + 4, ymd);
}

void fill_mail() {
    std::memset(mail.schname, 0, sizeof mail.schname);
    std::memcpy(mail.schname, schname, LINK_NAMELEN);
    std::memcpy(mail.brand, reca.brand, 25);
    std::memcpy(mail.mktname, reca.mktname, 26);
    std::memcpy(mail.agency, recb.agency, 25);
    std::memcpy(mail.client, recb.client, 25);
    char a[10], b[10], dates[24];
    mmddyy_slash(recc.fldate1, a);
    mmddyy_slash(recc.fldate2, b);
    std::snprintf(dates, sizeof dates, "%s - %s", a, b);
    std::memcpy(mail.fltdates, dates, 19);
    mail.ffeed = 12;
    mail.plines = 66;
}

void mom() {
    read_schedule();
    upkeep();
    bool chained = false;
    for (int i = 1; i < g_argc; ++i) {
        if (!chained) blank_mail(&mail);
        fill_mail();
        mail_lend();
        put_mail(mail);
        const int code = fork_program(g_argv[i]);
        if (code == 99) {
            log_line(std::string(g_argv[i]) + " exit=99");
            kvrexit(99);
        }
        get_mail(&mail);
        std::memcpy(schname, mail.schname, LINK_NAMELEN);
        schname[LINK_NAMELEN - 1] = 0;
        char line[200];
        std::snprintf(line, sizeof line, "%s exit=%d ret=%d next=%.24s name=%s recnr=%u stn=%.5s", g_argv[i], code,
                      mail.retcode, mail.nextsel, schname, mail.recnr, mail.stncode);
        log_line(line);
        chained = mail.retcode == MAIL_NEXT;
    }
}

}  // namespace

int main(int argc, char** argv) {
    g_argc = argc;
    g_argv = argv;
    parent_main(mom);
}
