// The schedule that a post-buy program holds while it runs: the post-buy
// file's records and lists, the open work files and the flags that say how
// they are saved. The link words (schedule name, mode, eskape, ...) are those
// of common/linkrec.h.
#pragma once
#include <cstdint>

#include "common/dbc/dbc.h"
#include "common/lists/llst.h"
#include "postbuy/shared/editdemo.h"
#include "postbuy/shared/pbrec.h"
#include "postbuy/shared/pbworkrec.h"

// Files of \kvrpost\ (DOS paths on the current drive).
#define PB_DIR "\\kvrpost\\"
constexpr const char* WORK_PBH = PB_DIR "work.pbh";
constexpr const char* WORK_PBE = PB_DIR "work.pbe";
constexpr const char* WORK_PBS = PB_DIR "work.pbs";
constexpr const char* WORK_PEX = PB_DIR "work.pex";
constexpr const char* WORK_PSX = PB_DIR "work.psx";
constexpr const char* WORK_PAX = PB_DIR "work.pax";
constexpr const char* WORK_PBM = PB_DIR "work.pbm";
constexpr const char* WORK_PMX = PB_DIR "work.pmx";
constexpr const char* SPTS_WK = PB_DIR "spts_wk.tmp";

// Commands of the command menu, kept in `mode`.
enum : int16_t {
    PB_ENTER = 1, PB_MODIFY = 2, PB_DELETE = 3, PB_VIEW = 4,
    PB_REPORT = 5, PB_CONTINUE = 6,
};

// The post-buy file's records.
extern pbreca reca;
extern pbrecb recb;
extern pbrecc recc;
extern pbrecg recg;     // the spot line being read or written
extern pbrecz recz;

// The lists of the post-buy file, in file order. A node holds one record and
// a NUL after it:
//   flthead  fixed records of FLT_NODE bytes (D and NUL)
//   stnhead  fixed records of STN_NODE bytes (E and NUL)
//   dpthead  text records: each F (29 bytes; its last byte, the day mask, may
//            be the NUL) followed by its S ('S', the station list text)
// The spot lines (G) wait in spts_wk.tmp while a schedule is loaded.
constexpr int FLT_NODE = RECD_LEN + 1;
constexpr int STN_NODE = RECE_LEN + 1;
extern LLSTHEAD* flthead;
extern LLSTHEAD* stnhead;
extern LLSTHEAD* dpthead;
int new_fltlist(LLSTHEAD** head);
int new_stnlist(LLSTHEAD** head);
int new_dptlist(LLSTHEAD** head);

// The post-buy file open for reading or writing (-1 when none) and spts_wk.tmp.
extern int16_t pbfh;
extern int16_t tmpfh;

// Open work files: estimates work.pbe with its index, spots work.pbs with the
// index open on it, the match file work.pbm with work.pmx (null when closed),
// and the match record buffer.
extern dbcfile* pbest;
extern dbcindex* pbestx;
extern dbcfile* pbact;
extern dbcindex* pbactx;
extern dbcfile* fpmtch;
extern dbcindex* fpmtchx;
extern mtchrec mtchbuf;

extern int16_t namesave;   // 1: saving copies the work files into the schedule's files
extern int16_t reload;     // 1: load the schedule from the work files
extern int16_t estdel;     // every estimates record was removed: drop <name>.PBE
extern int16_t actdel;     // the same for the spots file and <name>.PBS

// Rating and universe cells of the three stored demographics (edit_demo).
extern int16_t demo_cells_a[3][DEMO_CELLS];
extern int16_t demo_cells_b[3][DEMO_CELLS];

// "\kvrpost\" + name + "." + ext into out (at least 24 bytes).
void pbpath(char* out, const char* name, const char* ext);
// True when a directory search finds the file.
bool pbexists(const char* path);

// Closes the estimates and spots work files with their indexes (index first)
// when they are open.
void close_work_files();

// Registers the post-buy files with the end of job, so that a fatal end
// closes them before it deletes the work files (once per program).
void pb_register_eoj();
