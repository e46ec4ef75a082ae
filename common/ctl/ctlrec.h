// The client control record as the programs of the post-buy family read it:
// the printer set-up codes for printouts (set_prn) and the data path and load
// drive (ctlpath). The file is "\kvrmenu\client.ctl" in the root of the
// current drive; its layout is in formats/ctlfile.h.
#pragma once
#include <cstdint>

// Handle of the printer device "prn": the printout routine opens it for
// writing before it calls set_prn, which sends the set-up codes through it.
extern int16_t prn_handle;

// Filled by ctlpath: the data path (columns 13-24, cut at the first blank)
// and the load drive (columns 11-12, letter and ':').
extern char ctl_datapath[13];
extern char ctl_loaddrive[3];

// Stores the lines per page and the form-feed code, and writes the
// characters-per-inch code and the two lines-per-inch codes to the printer,
// one byte each, in column order. 0; 1 when a write to the printer fails (the
// later codes unsent). A control file that cannot be opened, read or closed
// ends the program through fatal.
int set_prn(int16_t* ffcode, int16_t* lines);

// Reads the data path and the load drive. 0; 1 control file not found; 2 read
// failure; 3 close failure. On failure the values stay as they were.
int ctlpath();
