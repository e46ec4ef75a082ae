// Figures written into the fixed text fields of the work files: right-aligned
// in the field; a figure too long for its field becomes a run of '*'.
#pragma once
#include <string>

void fig_put(char* field, int width, const char* text);
void fig_int(char* field, int width, long value);
// The figure as the field would hold it: `width` characters.
std::string fig_text(int width, long value);
