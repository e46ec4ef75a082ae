// Printer output of the radio programs, as the run time's print statement
// gives it: text one piece after another, TAB(n) to a column of the line,
// control codes that take no column, CR LF at the end of a line. A printer
// that is not ready is a message on row 25; the program stays on its screen.
#pragma once
#include <string>

struct Printout {
    int port = 0;       // LPT1
    int column = 1;     // where the next character goes
    bool failed = false;
};

// The message of a printer that is not ready or fails in mid-print.
constexpr const char* LP_NOTREADY = "Printer is not ready.";

// Starts a print-out: false, after the message, when the printer is not ready.
bool lp_open(Printout* p);
void lp_text(Printout* p, const std::string& text);
// TAB(column): blanks up to the column; past it, a new line first.
void lp_tab(Printout* p, int column);
void lp_line(Printout* p);
// Control codes (printer strings, form feed): sent as they are, no column taken.
void lp_raw(Printout* p, const std::string& codes);
// Ends the print job: false when any part of the print-out failed (its
// message shown once).
bool lp_close(Printout* p);
