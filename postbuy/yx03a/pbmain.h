// The post-buy main program: start-up, the state machine and its final states.
#pragma once
#include <cstdint>

#include "common/lists/llst.h"

// Session state of the state machine.
extern int16_t whereto;     // the current state
extern int16_t tabrow;      // the row the last screen chose
extern int16_t lastrc;      // the state of the screen that returned last
extern int16_t jumpflag;    // a pending jump past the data files screen
extern int16_t jumpto;
extern int16_t imported;    // the schedule came from a buy file
extern int16_t contflag;    // the schedule choice runs for CONTINUE
extern int16_t key;         // the last key the screens read
extern int16_t formopen;    // a screen's entry form stays open while set
// A message the command menu shows (and waits on) before it runs, or null.
extern const char* menu_notice;

// The saved schedules (items of SCHITEM_LEN bytes, see getpbsch).
extern LLSTHEAD* schlist;
extern int16_t schcount;
extern int16_t incomplete;  // some schedule's ratings are not current

// The market of the loaded schedule, for the screens.
extern char mktcode_text[4];
extern char mktname_text[27];
extern int16_t mktimp;      // 1 market impressions, 0 station totals

// Runs the program; does not return.
[[noreturn]] void PBMAIN(int argc, char** argv);
// The state machine from `whereto` on, then the final state. A state that
// names no screen and is not final ends there too, as an unknown final state.
[[noreturn]] void run_states();
// Ends the run in the final state `whereto` (99 and above): writes what the
// next program needs and exits with the chain code that names it.
[[noreturn]] void final_state();

// After a menu or a list: Esc (tabrow 95) and Alt-F10 (tabrow 1) make the
// screen leave at once (result 1); any other key gives 0.
int16_t direct();
// The save as screen's way out.
int16_t flow();

// A new schedule's records (blank, the type letters, the starting numbers);
// `keep` leaves progress, updstat, the name and `imported` as they are.
void new_schedule(bool keep);
// Before another schedule is taken up: what the one before left open or
// copied into the work files goes with the list of its books' stations, and
// the link record's words that spoke of it (the program that handed it back,
// its ratings collected, its coming from a buy file) are cleared.
void leave_schedule();
// Creates the lists and, in MODIFY and VIEW or when reloading, loads the
// schedule (work.pbh when reloading, else <name>.PBH) with its match file.
void initvars();

