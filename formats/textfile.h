// Lines of the system's text files (client.ctl, yex.app, the market lists) as
// a DOS text-mode read with a line limit gives them.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Reads the next line from bytes[*pos]: at most `limit` characters, the line
// end included, as fgets with a buffer of limit + 1 would (a longer line is
// handed out in pieces). CR LF and LF both end a line; the line end is not
// put into *line, *had_newline tells whether it was there. False at the end.
bool text_getline(const std::vector<uint8_t>& bytes, size_t* pos, size_t limit,
                  std::string* line, bool* had_newline = nullptr);

// Every line of a file, read as above.
std::vector<std::string> text_lines(const std::vector<uint8_t>& bytes, size_t limit);

// Every line cut to `limit` characters and the rest of a longer line dropped,
// for readers that take a line "to its end, `limit` characters at most".
std::vector<std::string> text_lines_cut(const std::vector<uint8_t>& bytes, size_t limit);
