// yx03c, the report program: the program-wide state that its screens,
// readers, builders and output routines share, and their routines.
#pragma once
#include <cstdint>

#include "common/dbc/dbc.h"
#include "common/lists/llst.h"
#include "postbuy/shared/pbrec.h"
#include "postbuy/shared/pbworkrec.h"

// ---- the eight reports, in their fixed order ----
constexpr int NRPT = 8;
enum : int16_t {
    RPT_MKT = 0, RPT_DPT = 1, RPT_STN = 2, RPT_DSP = 3, RPT_CDP = 4, RPT_WKP = 5,
    RPT_SPOT = 6, RPT_BRAND = 7,
};
struct RptDef {
    const char* title;    // as stored, with its leading blank
    const char* suffix;   // of the saved file \POSTBUY.xxx
    const char* stem;     // of the temporary files (and the position digit)
    const char* desc;     // shown on the report choice
};
extern const RptDef rpttab[NRPT];

// ---- the state loop ----
extern int16_t curstate;     // 0, 1, 2 while the screens run
extern int16_t nextact;      // set by the screen that ran last
extern int16_t retscr;       // what that screen returned
extern char command[17];     // the field the last command menu returned
// Next actions.
enum : int16_t { NA_STAY = 0, NA_QUIT = 1, NA_SAVEQUIT = 2, NA_FORWARD = 3, NA_SKIP = 4, NA_BACK = 5 };
constexpr int16_t KEY_ALT_F5 = 0x16C;

// ---- the schedule ----
extern char rptname[9];      // schedule name of the link record
extern char schfile[24];     // "work.pbh" or <name>.PBH
extern char actfile[24];     // its spots and estimates files
extern char estfile[24];
extern char yeartext[5];     // for the footers
extern uint8_t linkimg[33];  // the link record as read
extern int16_t estflag;      // 1: the schedule has estimates
extern dbcfile* actdbc;      // the spots file, open for the whole run
extern void* curdbc;         // the dbc handle op_file opened last / cl_file closes

// ---- the choice ----
extern int16_t rptflags[NRPT];
extern int16_t npicked;
extern int16_t picked[NRPT];        // report indexes in report order
extern int16_t prtflag, filflag, vewflag;
extern int16_t filreq[NRPT];        // reports sent to file in this run, saved at the end
extern int16_t mktcnt;              // markets combined for the brand report (0: none)
extern LLSTHEAD* mktfiles;          // the brand report's market files
extern LLSTHEAD* dptdefs;           // its daypart definitions

// ---- the title data ----
struct TopData {
    char brand[26];
    char demo[3][7];          // screen order
    int16_t slot[3];          // the stored slot of each position
    int16_t demcnt;
    char imptype;
    char mktname[27];
    char agency[26], client[26], camp[26];
    char grp[5], budget[8];
    char estkind, tenths;
    int32_t fl1, fl2;
    char fl1text[9], fl2text[9];
    char today[9];
};
extern TopData top;
extern int16_t demopos;       // 1, 2, 3: the demographic being built
extern char curdemo[7];
extern int16_t data_rec;      // the data slot 0..2

// ---- built reports and the print run ----
extern int16_t built[3][NRPT];
extern int16_t pending[NRPT];
extern int16_t nprocessed;
extern int16_t curidx;        // the report in hand
extern int16_t abortflag;
extern int16_t prnfh;         // the printer (-1 when closed)
extern int16_t prnfail;       // a write to the printer failed in this print
extern int16_t lpp, linecnt, pageno, ffchar;
extern int16_t lastdemo, stdprinted;
extern int16_t firstrpt;      // no report printed yet in this print run
extern int16_t rptfh;         // the temporary file of the report being built

// ---- the line record ----
constexpr int LINE_COLS = 133;
constexpr int LINE_REC = 136;
extern char linebuf[LINE_REC + 64];

// ---- accumulators of one row ----
struct Acc {
    double spots, cost, mktimp, stnimp;            // actual
    double espots, ecost, egrps, eimp;             // estimated
    int16_t rtgadj, rtgadj_d, impadj;
    int16_t big_spots, big_cost, big_grps, big_imp;
};
extern Acc acc;
extern char univ[3][21];
extern int16_t estfound;
extern pbact_rec actrec;
extern pbest_rec estrec;

// ---- start-up and the end (pbrmain.cpp) ----
[[noreturn]] void PBRMAIN();
void rootfile();

// ---- the open-file registry (llfiles.cpp) ----
enum : int16_t { FK_PLAIN = 1, FK_DBC = 3, FK_INDEX = 4 };
void llfiles_create();
void op_file(int16_t fd, const char* name, int16_t kind, int16_t erase);
void cl_file(int16_t fd, int16_t kind, int16_t erase_now);
void er_files();
int eoj_rpt(int16_t code);
// Plain files opened and registered at once; failures end through fatal
// with the message.
int16_t open_reg(const char* name, int mode, int16_t erase, const char* failure);
int16_t creat_reg(const char* name, int16_t erase, const char* failure);
// The spots or estimates file opened through the registry.
dbcfile* open_dbc(const char* name);
// Whether a file of that name is there.
bool file_present(const char* name);

// ---- screens (screens.cpp, brand.cpp, toglmenu.cpp) ----
int16_t pbr01z();
int16_t pbr02z();
int16_t pbr03z();
int16_t rptdir();
using TOGLFCHK = int16_t (*)(const char* field);
void toglmenu(const char* panel, const char* group, const char* field, int16_t* flags, char mode,
              const char* definition, int16_t* key, const char* option, const char* const* desc,
              const char* descgrp, const char* descfld, const int16_t colours[4], TOGLFCHK check);
// Whether two flights overlap: each starts on or before the other's end.
bool flights_overlap(int32_t s1, int32_t e1, int32_t s2, int32_t e2);

// ---- readers (readers.cpp) ----
void reca_c(const char* name, pbreca* a, pbrecb* b, pbrecc* c);
void rec_d(const char* name, int16_t mode);
void rec_e(const char* name);
void rec_fs(const char* name);
int16_t rec_g(const char* name);
void stnlook(int16_t* count, int16_t* index, int16_t* first, int16_t* found, const char* calls,
             const char* list, int16_t listlen, const char* dptcode, char* dptout);
extern LLSTHEAD* fltlist;     // 16-byte nodes: flight month, book month
extern LLSTHEAD* stnlist;     // 20-byte nodes
extern LLSTHEAD* dptlist;     // 32-byte nodes
extern LLSTHEAD* dptstns;     // station list texts
extern LLSTHEAD* weeks;       // 37-byte nodes
extern char lastbook[7];
// The later of two MMYYYY book months: by the year, then the month.
bool later_book(const char* a, const char* b);

// ---- temporary indexes (tempidx.cpp) ----
// The durations of the spots file, ascending, and their totals of one
// demographic; built by astndurx.
struct DurNode {
    char duratn[4];
    double spots, cost, mktimp, stnimp;
    double rtgadj, rtgadj_d, impadj;     // 0.0 or 1.0
};
extern LLSTHEAD* durats;
int16_t adayx();
int16_t astndayx();
int16_t astnx();
int16_t astndurx();
int16_t edayx();
int16_t estndayx();
int16_t estnx();
// A daypart index (DPTCODE) of the brand report over one schedule's spots or
// (est) estimates file; estimates of a blank DPTCODE get no key.
void dpt_index(const char* file, dbcfile* data, bool est);

// ---- row collection (totals.cpp) ----
void dataseq(char* zrx, char* stn, char* rtg, uint8_t* ovind, char* universe);
// The current demographic's override of actrec, after dataseq's checks of the slot.
uint8_t demo_ovind();
// The same of a spots record.
uint8_t ovind_of(const pbact_rec& r);
void estseq(char* spots, char* cost, char* grps, char* thsnds);
void override(uint8_t ovind, char* rtgsym, char* zrxsym, char* stnsym);
// The columns an override marks "V", as bits; an unknown one logged, none marked.
enum { OV_RTG = 1, OV_ZRX = 2, OV_STN = 4 };
int override_marks(uint8_t ovind);
void totspots();
// The figures totspots reads from a spots record, each slot's as dataseq
// gives them, worked out once.
struct SpotNums {
    double cost;          // COST
    double factor;        // ADJUST / 100, 1.0 when blank
    double zrx[3], stn[3], rtg[3];
};
void spot_nums(const pbact_rec& r, SpotNums* n);
// The figures of actrec: those a walk left when actrec's cost, adjustment and
// demographics are those of the record they came from, else worked out into
// `own`.
const SpotNums& actrec_nums(SpotNums* own);
// The figures of the spots record in actrec when a walk over held records
// left them (null when actrec holds another record).
extern const pbact_rec* held_rec;
extern const SpotNums* held_nums;
// totspots of a spots record with its figures.
void totspots_of(const pbact_rec& r, const SpotNums& n);
void totest();
void clear_actual();
void clear_estimated();

// ---- page layout (layout.cpp) ----
int16_t topstr();
void stdtop();
void chgtop(const char* name);
void rpttitle(int16_t fd);
void stdhead(int16_t fd);
void rptlabel(int16_t idx, int16_t fd, int16_t* contd);
void stdruler(int16_t fd);
void stdbot(int16_t fd);
void spotbot(int16_t fd);
void formdate(char* text);
void longdate(char* text);
void formdays(uint8_t mask, char* out);
void ridzero(char* text);
// The flight months and their books of the flight list, twelve to a pair of lines.
void flight_lines(int16_t fd);
extern const char SPOT_RULER[];
// Formats into the line buffer.
void line_fmt(const char* format, ...);

// ---- the standard row (stdline.cpp) ----
void stdline(const char* label, int16_t estimates);
// The row formatted into the line buffer only.
void stdrow(const char* label, int16_t estimates);

// ---- builders ----
void mktfile();
void dppfile();
void stpfile();
void dspfile();
void cdpfile();
void wkpfile();
void spotfile();
void brndfile();
void brndtop();
void spothead(int16_t fd, int16_t contd);
void brndhead(int16_t fd, int16_t contd);
void brndruler(int16_t fd);
// The brand report's private folder of indexes removed (at the end of the job).
void brand_cleanup();

// ---- output (rptmain.cpp, prntrpt.cpp, formfile.cpp) ----
int16_t rptmain();
int16_t keyhit();
int16_t altf5();
void uplines();
int16_t getprst(const char* name, int16_t* status);
int16_t prntrpt();
void formfile(int16_t idx, int16_t fd, int16_t* missing, int16_t erase);
void wrtop(int16_t fd, const char* name, int16_t count);
void wrtdev(int16_t fd);
// Reads a temporary file's next line record into the line buffer; false at its end.
bool next_record(int16_t fd);
// A file about to be closed: its line records still waiting written (a
// failure ends the program when `report`), what was read ahead of it dropped.
void line_file_closing(int16_t fd, bool report);
void pagebreak();
// The temporary file name of a report and demographic position (8 bytes).
void tmpname(int16_t idx, int16_t pos, char* out);

// ---- the viewer (viewer.cpp) ----
void vewmain();
int16_t queview(const char* panel, const char* group, const char* field, const char* help,
                int16_t* key, const char* file, const char* title, const char* title2);
