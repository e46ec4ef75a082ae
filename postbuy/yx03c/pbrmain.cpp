// The report program's start-up, its state loop over the three screens and
// its two ends: finish (the filed reports, the link record, progress 30,
// exit 70) and quit (exit 99).
#include <cstdio>
#include <cstring>

#include "common/screen/elog.h"
#include "common/screen/fileio.h"
#include "common/screen/keys.h"
#include "common/link/linkrec.h"
#include "common/lists/mempool.h"
#include "common/screen/msgline.h"
#include "common/screen/qel.h"
#include "formats/le.h"
#include "platform/dos/dos.h"
#include "postbuy/shared/pbname.h"
#include "postbuy/shared/pbstate.h"
#include "postbuy/yx03c/rpt.h"

// Takes the report program from start-up to exit. PBRMAIN sets up memory, the end-of-job handler,
// the screen and the file registry, then reads the link record, the year and the schedule into the
// globals below. Its loop runs one of three screens at a time and looks up the next state from
// nextact and the screen's return value. State 98 ends in finish, which files the reports and
// records the outcome; state 99 quits without doing either.
const RptDef rpttab[NRPT] = {
    {" MARKET SUMMARY", ".MKP", "MKP.TP", "     Estimated vs. actual audience delivery at the market level"},
    {" DAYPART SUMMARY", ".DPP", "DPP.TP", "        Estimated vs. actual audience delivery by daypart"},
    {" STATION SUMMARY", ".STP", "STP.TP", "        Estimated vs. actual audience delivery by station"},
    {" DAYPART WITHIN STATION", ".DSP", "DSP.TP",
     " Estimated vs. actual audience delivery by daypart within a station"},
    {" COMMERCIAL DURATION", ".CDP", "CDP.TP", "            Summary of station delivery by spot length"},
    {" WEEKLY SUMMARY", ".WKP", "WKP.TP", "              Weekly and monthly delivery of schedule"},
    {" STATION SPOT DETAIL", ".SSP", "SSP.TP", "                 Spot by spot delivery by station"},
    {" BRAND REPORT", ".BSP", "BSP.TP", "       Combines market Postbuy files to generate Brand totals"},
};

// 0 to 2 index the screens table; 98 and above end the loop.
int16_t curstate = 0;
int16_t nextact = 0;
int16_t retscr = 0;
char command[17] = "";
char rptname[9] = "";
char schfile[24] = "";
char actfile[24] = "";
char estfile[24] = "";
char yeartext[5] = "    ";
// The link record as read at the start; it is changed in memory and goes back to disk only through
// write_link.
uint8_t linkimg[33];
int16_t estflag = 0;
dbcfile* actdbc = nullptr;
int16_t rptflags[NRPT];
int16_t npicked = 0;
int16_t picked[NRPT];
int16_t prtflag = 0, filflag = 0, vewflag = 0;
int16_t mktcnt = 0;
LLSTHEAD* mktfiles = nullptr;
LLSTHEAD* dptdefs = nullptr;

namespace {

constexpr int POOL_BLOCKS = 100;
constexpr const char* YEAR_FILE = "\\kvrmenu\\@#$.YR";

// T[next action][returned screen].
const int16_t state_table[6][3] = {
    {0, 1, 2},
    {99, 99, 99},
    {98, 98, 98},
    {1, 2, 0},
    {2, 999, 999},
    {98, 0, 1},
};

using Screen = int16_t (*)();
const Screen screens[3] = {pbr01z, pbr02z, pbr03z};

// A short read is fatal too, even when osread itself reports no error.
void read_or_die(int16_t fd, void* buf, uint16_t len, const char* failure) {
    uint16_t got = 0;
    int rc = osread(fd, buf, len, &got);
    if (rc != 0 || got != len) log_fatal(failure, rc);
}

void read_link() {
    int16_t fd = open_reg(LINK_FILE, DOS_O_READ, 0, "can't open the link file = ");
    read_or_die(fd, linkimg, sizeof linkimg, "Error in reading linking file ");
    cl_file(fd, FK_PLAIN, 0);
    link_field(linkimg, LINK_NAMELEN, rptname);
    // The name becomes a path below.
    if (!schname_ok(rptname)) log_fatal("invalid [name] value in link.$$$", 66);
    // Changed in the image alone, so the file gets it when finish calls write_link; after a quit
    // it never does.
    le_put16(linkimg + 24, ESK_REPORTS);
}

void read_year() {
    int16_t fd = open_reg(YEAR_FILE, DOS_O_READ, 0, "can't open the copyright file ");
    char buf[5];
    // The file must hold at least five bytes, though only the first four are kept.
    read_or_die(fd, buf, 5, "Error in reading copyright file ");
    std::memcpy(yeartext, buf, 4);
    yeartext[4] = '\0';
    cl_file(fd, FK_PLAIN, 0);
}

// work.pbh is preferred, and the schedule named in the link record is tried when it cannot be
// opened. The open is just a test, made outside the registry, hence the plain osclose.
void find_schedule() {
    int16_t fd = -1;
    if (osopen("work.pbh", DOS_O_READ, &fd) == 0) {
        std::strcpy(schfile, "work.pbh");
    } else {
        std::snprintf(schfile, sizeof schfile, "%s.PBH", rptname);
        int rc = osopen(schfile, DOS_O_READ, &fd);
        if (rc != 0) log_fatal("Can't find a schedule file ", rc);
    }
    osclose(fd);
    size_t n = std::strlen(schfile);
    std::strcpy(actfile, schfile);
    std::strcpy(estfile, schfile);
    // The sister files differ in the last letter alone: work.pbh gives work.pbs for the spots and
    // work.pbe for the estimates.
    actfile[n - 1] = 's';
    estfile[n - 1] = 'e';
}

void write_link(const char* where) {
    // The field is blanked first so that nothing of a longer earlier value remains, and a null
    // follows the text: "escape" fills bytes 9 to 14 with the null at 15. where has to fit in
    // LINK_WHERELEN.
    std::memset(linkimg + 9, ' ', LINK_WHERELEN);
    std::memcpy(linkimg + 9, where, std::strlen(where));
    linkimg[9 + std::strlen(where)] = '\0';
    int16_t fd = creat_reg(LINK_FILE, 0, "problem writing to link.$$$ file status = ");
    int rc = oswrite(fd, linkimg, sizeof linkimg);
    if (rc != 0) log_fatal("problem writing to link.$$$ file status = ", rc);
    cl_file(fd, FK_PLAIN, 0);
}

void mark_reported() {
    int16_t fd = open_reg(schfile, DOS_O_RDWR, 0, "schedule file was not opened sched = ");
    uint8_t buf[RECA_LEN];
    read_or_die(fd, buf, RECA_LEN, "problem reading 1st rec of pbh file ");
    pbreca a;
    get_reca(buf, &a);
    a.progress = 30;
    // Packs into the buffer just read, so bytes that put_reca does not touch go back unchanged.
    put_reca(a, buf);
    int32_t pos = 0;
    // The read has moved the file position past the record, so it is set back to the start before
    // the write.
    int rc = oslseek(fd, DOS_SEEK_SET, 0, &pos);
    if (rc == 0) rc = oswrite(fd, buf, RECA_LEN);
    if (rc != 0) log_fatal("problem writing 1st rec of pbh file ", rc);
    cl_file(fd, FK_PLAIN, 0);
}

// The order matters: a fatal error while filing the reports or writing the link record ends the
// program before the schedule is marked as reported. The cleanup comes last, once nothing needs
// the open files.
[[noreturn]] void finish() {
    wr01("WAIT", 'r', 'b');
    if (filflag) rootfile();
    write_link(nextact == NA_BACK ? "escape" : "savequit");
    mark_reported();
    eoj_rpt(0);
    kvrexit(70);
}

}  // namespace

// Writes each picked report to the root directory under a fixed name, such as \POSTBUY.MKP,
// replacing an earlier one.
void rootfile() {
    for (int16_t i = 0; i < npicked; ++i) {
        int16_t idx = picked[i];
        char name[16];
        std::snprintf(name, sizeof name, "\\POSTBUY%s", rpttab[idx].suffix);
        char failure[48];
        std::snprintf(failure, sizeof failure, "problem opening %s file ", name);
        int16_t fd = creat_reg(name, 0, failure);
        int16_t missing = 0;
        formfile(idx, fd, &missing, 0);
        // When the missing count reaches the number of demographics there is nothing to keep, and
        // the file is erased once it is closed.
        bool empty = missing >= top.demcnt;
        cl_file(fd, FK_PLAIN, 0);
        if (empty) osdelete(name);
    }
}

void PBRMAIN() {
    set_rtn("PBRMAIN 2.01");
    if (bldmem(POOL_BLOCKS) != 0) log_fatal("Not enough internal memory to continue ", 0);
    // Set before any file is opened, so that an early end also goes through the cleanup.
    set_eoj(eoj_rpt);
    int rc = qel("R;");
    if (rc != 0) qel_drivers_missing(rc);
    wr01("WAIT", 'r', 'b');
    qel("M-c;");
    // Has to come before read_link, whose open_reg enters the link file in this list.
    llfiles_create();
    read_link();
    read_year();
    find_schedule();
    op_file(0, actfile, FK_DBC, 0);
    // Saved at once, since opening the estimates file later changes curdbc.
    actdbc = static_cast<dbcfile*>(curdbc);
    // Fills the three records that topstr and estflag draw on, so it must come first.
    reca_c(schfile, &reca, &recb, &recc);
    if (topstr() != 0) log_fatal("Problem adding nulls to top structure ", 1);
    // An estimate kind of 'N' or blank means no estimates, and mktfile then does not open the
    // estimates file.
    estflag = recc.estkind == 'N' || recc.estkind == ' ' ? 0 : 1;

    curstate = 0;
    while (curstate < 98) {
        curr_state = curstate;
        wr25(' ', " ");
        retscr = screens[curstate]();
        // With nextact 3 and a return of 1 the table gives 2, the third screen. Values outside the
        // table give -1 and end in the fatal message below.
        int16_t next = nextact >= 0 && nextact < 6 && retscr >= 0 && retscr < 3 ? state_table[nextact][retscr] : -1;
        // 999 is let through here; it ends the loop and reaches the fatal call at the bottom.
        if (next < 0 || (next > 2 && next != 98 && next != 99 && next != 999)) {
            char text[64];
            std::snprintf(text, sizeof text, "wherefrom %d whereto %d next %d\n", retscr, next, nextact);
            log_fatal(text, 1);
        }
        curstate = next;
    }
    if (curstate == 98) finish();
    // Quitting still closes and erases files, but leaves the link record and the schedule's
    // progress as they were.
    if (curstate == 99) {
        cursize(0);
        eoj_rpt(0);
        kvrexit(99);
    }
    log_fatal("somehow got NV code from state table ", 1);
}
