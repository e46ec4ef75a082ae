// The line writers of the post-buy printouts. They write to the printer
// handle (prn_handle, opened by the printout) and keep the printout's count
// of lines on the current page.
#pragma once
#include <cstdint>

// Turns the buffer's first NUL into a blank, puts a NUL at width - 1 and
// writes exactly `width` bytes. The counter goes up by one either way.
// 0; 1 when the write fails.
int16_t prn_line(char* line, int16_t* count, int16_t width);
// Writes the text without its NUL; the counter goes up by one. 0; 1 on failure.
int16_t prn_text(const char* text, int16_t* count);
// Writes the one form-feed byte; the counter becomes 0. 0; 1 on failure.
int16_t prn_ff(uint8_t ffcode, int16_t* count);
