// Formatting a line of text the way vsnprintf does, quickly for the formats
// the report rows use: every conversion a string ("%s", "%-14.14s", "%%").
#pragma once
#include <cstdarg>
#include <cstddef>

// What vsnprintf(out, cap, format, ap) writes and returns. Formats with any
// other conversion, flag or a '*' width are handed to vsnprintf itself.
int text_vformat(char* out, size_t cap, const char* format, va_list ap);
int text_format(char* out, size_t cap, const char* format, ...) __attribute__((format(printf, 3, 4)));
