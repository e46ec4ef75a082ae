// DEMOENTRY: the three demographic lines of a radio header, each a group
// word, a lower age and an upper age ("Adults 25-54 ", "Women 25+",
// "Teens 12-17  "), typed part by part, and the age/sex cells they make.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "radio/shared/arrays.h"

struct DemoLine {
    char group = 0;      // 'A', 'W', 'M', 'P', 'T'; 0 for a blank line
    std::string lower;   // the digits typed, at most 2
    std::string upper;   // at most 2 digits, or "+"
};

DemoLine demo_parse(const std::string& text);
// The line's 13-character text; blanks for a blank line.
std::string demo_text(const DemoLine& l);
bool demo_blank(const DemoLine& l);
bool demo_complete(const DemoLine& l);
// Adults and Persons of 12-17 are Teens, Adults from 12 Persons, Persons
// from above 12 Adults.
DemoLine demo_normal(DemoLine l);
// The part the line's cursor is in: 0 group, 1 lower age, 2 upper age, 3
// complete.
int demo_part(const DemoLine& l);
// A typed character at the line's current part: 0 taken, or the ticks of
// the refusal tone (2 for a character that cannot begin the part, 4 for a
// digit that cannot complete an age).
int demo_type(DemoLine* l, char c);
// Backspace or Left: the part before the current one cleared and current;
// false at the group (the line before is meant).
bool demo_back(DemoLine* l);

// The cells of the lines (table (d, c), (0, 0) the count) and the lines
// moved up over blank ones, as accepted.
void demo_cells_of(std::array<std::string, 4>* names, Arr2<int16_t, 4, 16>* cells);

// The entry on three rows from `row` (the buying header's 9-11), column 56.
// Returns the key that ended it (a console key code); on Esc the names and
// cells are as they were.
int DEMOENTRY(std::array<std::string, 4>& names, Arr2<int16_t, 4, 16>& cells, int16_t& current_demo,
              int colour_set, int row = 9);

extern const char* const DEMO_INCOMPLETE;
