// Host files of the machine folder. Every file gets the same fixed time
// stamp, so that directory listings of the sample PC do not change.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

bool host_mkdirs(const std::string& dir);
// Writes a file (its folders made as needed, an old one replaced, read-only
// or not); false after a message on stderr.
bool host_write(const std::string& path, const std::vector<uint8_t>& bytes, bool readonly = false);
bool host_write(const std::string& path, const std::string& text, bool readonly = false);
std::vector<uint8_t> host_read(const std::string& path);
