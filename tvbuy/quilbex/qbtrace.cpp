/*
 * Formats each trace line into a 255-character buffer, cutting longer text, and keeps just the
 * latest.
 */
#include "tvbuy/quilbex/qbtrace.h"

#include <cstdarg>
#include <cstdio>

namespace {

std::string g_last;

}  // namespace

void qb_trace(const char* fmt, ...) {
    char buf[256];
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    g_last = buf;
}

const std::string& qb_last_trace() { return g_last; }
