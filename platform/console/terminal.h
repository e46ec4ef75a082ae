// The interactive side of the console: the screen drawn (terminal_draw.h) on the
// controlling terminal (/dev/tty), and the keys read from it.
#pragma once
#include <vector>

// Takes over the terminal when it is not yet ours (raw mode, the PC screen
// drawn at the top left). A run without a terminal ends with a message.
void term_open();
// Draws on an output that is not the controlling terminal, as a terminal
// of the given type and size (benchmarks and tests of the drawing).
bool term_open_on(int fd, const char* termname, int rows, int cols);
bool term_is_open();
// Shows what changed since the last draw.
void term_render();
// Waits up to timeout_ms (-1: no limit) for input and appends the keys it
// decodes; keys typed while the terminal is too small are dropped.
void term_read_keys(std::vector<int>* keys, int timeout_ms);
// Discards input typed so far.
void term_discard_input();
void term_bell();
// Gives the terminal back as it was found.
void term_close();

// Statistics of the drawing, for tests: cells sent by the last draw.
int term_last_draw_cells();
