// Whole files read and written through the DOS layer, for the codecs of
// formats/. Results are 0 or the DOS error code; -1 is a short write (disk full).
#pragma once
#include <cstdint>
#include <vector>

int fmt_read_file(const char* path, std::vector<uint8_t>* bytes);
// Creates the file (replacing one that exists) with the attribute and writes it.
int fmt_write_file(const char* path, const std::vector<uint8_t>& bytes, uint16_t attr = 0);
