// The program's debug trace lines ("mainloop: status %d" and the like).
#pragma once
#include <string>

void qb_trace(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// The last line traced, for the tests.
const std::string& qb_last_trace();
