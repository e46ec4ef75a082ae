// Applying set-up changes to the estimates and spots work files: figures that
// no longer hold are blanked, records that no longer belong are deleted.
// Every file failure is logged and ends the program through fatal.
#pragma once
#include <cstdint>

#include "common/lists/llst.h"

// Records of an open work file (0 when it is not open or does not answer).
int32_t work_count(struct dbcfile* file);

// Removes a work file, closed, before it is made again: the host then makes a
// new file instead of emptying the old, which it writes out at its close.
void remove_old(const char* path);

// Creates the estimates work file work.pbe (with work.pex when `index`) or
// the spots work file work.pbs (with work.psx) empty and opens it, closing
// what was open.
void new_est_work(bool index, const char* open_msg);
void new_act_work(bool index, const char* open_msg);

// Mask: bit 0 demographic 1 .. bit 2 demographic 3 (stored order); 0 empties
// the file and marks the schedule's named file for deletion at the next save.
void drop_est(int16_t mask);
void drop_act(int16_t mask);
// Deletes the estimates of the stations of the list (codes at byte 7).
void drop_esp(LLSTHEAD* stations);
// Deletes the estimates whose station is not in their daypart's station list.
void dp_stn_e();
// Blanks the daypart code of spots whose station is not in that daypart.
void dp_stn_a();

// The station code of six characters of an S list (call letters and marker);
// 0 found, 1 not found.
int stn_code(const char* six, char code[5]);
// 1 when no live estimates record holds a figure, else 0.
int16_t ck_recs();
// Spots outside the flight get book month "999999" and lose their ratings.
void hung_spt();
// The earliest and latest air date of the live spots into recc (0 and 0
// when there is none), so that a later flight change finds the spots it
// leaves out.
void spot_span();
