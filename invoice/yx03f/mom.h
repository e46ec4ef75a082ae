// The match menu: keeps the match file in step with the spots file, offers
// the invoice programs and the save, and starts the chosen program with the
// mail block. Ends with exit code 70 and a link record ("escape" or
// "savequit"), 99 without one, or 0 after a child's result 99.
#pragma once
#include <cstdint>

// The main routine; returns only after a child's result 99.
void mom();
// Start-up after the work files are opened: the schedule, the printer codes
// and the match file upkeep.
void mom_init();
// The lists, the post-buy file and the link record.
void init_mat();
// The menu on the loaded panel: the chosen field's name (17 bytes) and the
// last key. 0, or the driver's result of a failed selection.
int mom_menu(char* field, int16_t* key);
// work.pbs, work.pbm and work.pmx; failures are fatal.
void open_files();
void close_files();
// The working copy of the mail block from the schedule.
void fill_mail();
// 1 when invoice matching has been done (the H record's M_STATUS "0001").
int ck_match();

// The printer codes mom_init found, kept outside the block.
extern int16_t mom_ffeed;
extern int16_t mom_plines;
extern bool mom_setup_due;     // the printer was not ready at the start
// 1 while work.pbs, work.pbm and work.pmx are open.
bool mom_files_open();
