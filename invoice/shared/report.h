// What the report programs of the match menu share on their screens and
// printers: the pop-up menus across the bottom of the screen, the save from
// them, the invoice header fields, and the printer's page length.
#pragma once
#include <cstdint>
#include <string>

struct PopChoice {
    const char* field;
    int col;              // first column of the field on the middle line
    int width;
    const char* text;     // shown in the field
};

// A pop-up panel of three lines from `top`, group `group`, one field per
// choice on its middle line, with its screen image.
std::string popup_definition(const char* panel, const char* group, int top, const PopChoice* choices, int count);
// Runs the menu of `group` on the pop-up `panel` (its definition in
// `definition`); choice (81 bytes) gets the field chosen, key the last key.
// The screen beneath is back when it returns. Driver failures are fatal with
// `message`.
void run_popup(const char* panel, const std::string& definition, const char* group, char* choice, int16_t* key,
               const char* message);
// The save dialog from a pop-up: true after "Save and Quit" (the caller
// answers 120). Alt-F10 ends the program; after Esc or "Save and Continue"
// (the name shown again) the pop-up comes back. `rtn` is the caller's
// routine text.
bool popup_save(const char* rtn);

// The header fields of the screens: call letters, dates, market and brand.
// A failure is fatal.
void show_head(const std::string& station, const std::string& dates);

// Lines per page of the mail block; a page length too short (no printer at
// the start of the match menu) prints as 66. Every invoice printout pages by it.
int report_page_lines();
