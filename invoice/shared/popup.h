// The pop-up menus of the report programs: a panel defined in the program,
// drawn over the screen, run as a command-bar menu and taken off again.
#pragma once
#include <cstdint>
#include <string>

// Runs the menu of `group` on the pop-up `panel` (its definition in
// `definition`); choice (81 bytes) gets the field chosen, key the last key.
// The screen beneath is back when it returns. Driver failures are fatal with
// `message`.
void run_popup(const char* panel, const std::string& definition, const char* group, char* choice, int16_t* key,
               const char* message);
