// The estimates editor: its program-wide state and its routines.
#pragma once
#include <cstdint>

#include "common/lists/llst.h"

// The routines' version texts.
extern const char pb08m_version[];
extern const char pb08a_version[];
extern const char estprn_version[];

// Set by the screens and read by the end of pb08m.
extern int16_t key;           // the key that ended the last menu, list or form
extern char choice[17];       // the menu field chosen last
extern int16_t chain_code;    // the exit code pb08m ends with
extern char whereword[11];    // written into the link record
extern int16_t reentry;       // the estimates were left empty: ask the kind again
extern int16_t stnmode;       // 0 estimates by daypart, 1 by station

// The estimates index work.pex ("STNCODE + DPTCODE + STN_DAY") is open.
extern int16_t pex_open;
// The ordered spot lines (37 bytes of a G record and their 32-bit sum) and
// whether the schedule had any.
constexpr int SPOTLINE_LEN = 41;
extern LLSTHEAD* phdrecg;
extern int16_t recg_loaded;

// The main routine: never returns.
[[noreturn]] void pb08m();
// The estimates screen.
void pb08a();

// Esc or Alt-F10 in the last key: leave at once (1), else 0.
int16_t direct();

// Loads the ordered spot lines of spts_wk.tmp and deletes the file.
void load_spotlines();
// Writes every grid row into the estimates file.
void writest(LLSTHEAD* rows, int demo, int th_dec);
// Rebuilds and opens the estimates index (none when the file is empty).
void build_pex();
// Closes the estimates index and deletes work.pex, when it is open.
void drop_pex();
// Mode 0 compacts the estimates file, 1 also writes work.pbh, 2 only that.
int16_t pb08sav(int16_t mode);
// Records in the estimates work file (-1 when it is not open).
int32_t est_count();
