// A file written whole beside its place and only then renamed into it, so
// that the file of an earlier write stays whole until the new one stands.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Writes `work`, then replaces `path` with it: 0, the DOS error of the
// creation or the replacement (the work file removed), or -1 when the file
// could not be closed whole. A short write goes to the write-failure hook,
// the work file removed first.
int write_beside(const std::string& work, const std::string& path, const std::vector<uint8_t>& bytes);
// The work file of a path: its extension ending in '$' ("A.BUY": "A.BU$"),
// "$$$" for a path without one.
std::string work_name(const std::string& path);
