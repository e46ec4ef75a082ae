// The printer through the BIOS printer service: readiness test and port
// initialisation. Printer names, compared exactly: "prn", "lpt" and "lpt1"
// are port 0, "lpt2" port 1, "lpt3" port 2.
#pragma once
#include <cstdint>

// BIOS port of a printer name, -1 for an unknown name.
int prn_port(const char* name);

// 0 ready; 1 not ready (out of paper, not selected, an unused status bit, an
// I/O error or a time-out: the user is told on line 25 and presses a key);
// 2 unknown printer name (nothing shown).
int prnstat(const char* name);

// Initialises the port and stores the status byte it gives (high byte 0).
// 0; 1 unknown printer name (nothing done).
int initprn(const char* name, int16_t* status);
