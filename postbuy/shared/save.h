// The save dialog of a post-buy session: "Save and Continue" copies the work
// files that changed into the schedule's own files (\kvrpost\<name>.PBH,
// .PBS, .PBE, .PBM); "Save and Quit" leaves the saving to the caller's way
// out. The main program and the invoice programs share it; save_main tells
// which one runs. A full disk is not fatal to a save
// (sav_soft); every other file failure is.
#pragma once
#include <cstdint>

// 1 in the post-buy main program (its work files, delete marks and the set
// of files it changes itself), 0 in the invoice programs.
extern int16_t save_main;

// Runs the dialog: *quit becomes 1 for "Save and Quit", 0 for "Save and
// Continue" and for Esc or Alt-F10 (lastkey tells those apart). Returns 0.
int16_t save_it(int16_t* quit);

// The check of a typed schedule name: 0 accepted; 1 refused with its message
// ("WORK", another schedule's name, not a valid file name).
int16_t savename_chk(char* name);

// Copies the files whose exits bits are set (1 post-buy file, 2 spots,
// 4 estimates, 8 match file). Returns 0; 1 when the disk refused a file
// (its message shown, the work files and the marks kept for another save).
int16_t sav_cont();
// Runs `write` (savers of this module and the post-buy file) as a save a full
// disk may refuse. Returns 0; 1 when the disk refused a file: the disk-full
// message shown, the file being written removed, the schedule's files not
// yet replaced left as they were and the work files as they are.
int16_t sav_soft(void (*write)());
// exits := the files the program changes itself. Returns 0.
int16_t rset_sav();

// Each writes one of the schedule's files from the program's records, lists
// and work files. Each returns 0.
int16_t sav_pbh();
int16_t sav_pbs();
int16_t sav_pbe();
int16_t savepbm();
