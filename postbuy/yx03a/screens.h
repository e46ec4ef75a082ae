// The screens of the states 0 to 10. Each returns its own state number and
// sets tabrow.
#pragma once
#include <cstdint>

int16_t PB01zd1();   // 0 title screen
int16_t pb02a();     // 1 command menu
int16_t pb02b();     // 2 schedule choice, deletion and resume
int16_t pb03z();     // 3 schedule header and options
int16_t PB04z();     // 4 book months
int16_t pb05z();     // 5 ratings data files
int16_t pb06z();     // 6 stations
int16_t pb07z();     // 7 dayparts
int16_t pb09z();     // 8 spot (invoice) entry
int16_t pb17z();     // 9 save as
int16_t pb18z();     // 10 estimate overrides and demographics

// The book month list of the flight, which the data files screen shows.
void bld_bkmnth();
