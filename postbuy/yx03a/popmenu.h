// The command pop-ups of the set-up screens: a one-line menu bar loaded over
// the screen from its built-in definition ("PLMP;"), run as a command-bar
// menu in its group "menu" and removed again.
#pragma once
#include <cstdint>

// Shows the pop-up; a driver failure ends the program (`message` and its code).
void pop_show(const char* definition, const char* message);
// Runs the menu from `start`; the chosen item's name goes into choice (17
// bytes), the key into `key`. A failure ends the program.
void pop_run(const char* name, const char* start, char* choice, const char* message);
// Removes the pop-up and restores the screen under it.
void pop_close(const char* name);

// The view-mode pop-up of the stations and overrides screens: PROCEED, SCH_OPT.
extern const char PB03ZM3[];
