// The settings that set up the emulated PC (KVR_TODAY, KVR_TIME, KVR_VIDEO,
// KVR_MEMORY, KVR_LPTn_STATUS) are checked once, when a program starts, so that
// a value the PC cannot take is refused before the screen opens.
#pragma once
#include <string>

// Empty when every setting is absent or well formed; else one line naming the
// first bad setting and what it takes.
std::string settings_error();

// Ends the program with exit code 99 and the line on stderr when a setting is
// bad. Cheap after the first call.
void settings_check();
