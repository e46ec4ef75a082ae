/*
 * Checks the environment settings in a fixed order and reports the first bad one; settings_check
 * turns that report into a line on stderr and exit code 99. A variable that is set but empty
 * counts as absent.
 */
#include "platform/console/settings.h"

#include "platform/console/clock.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// A decimal number without sign or blanks, within [lo, hi].
bool number_in(const char* v, long lo, long hi) {
    // The length limit keeps the sum at 999999 or less, so it cannot overflow. Leading zeros count
    // too: "0000640" is refused.
    if (*v == '\0' || std::strlen(v) > 6) return false;
    long n = 0;
    for (const char* p = v; *p; ++p) {
        if (*p < '0' || *p > '9') return false;
        n = n * 10 + (*p - '0');
    }
    return n >= lo && n <= hi;
}

std::string quoted(const char* name, const char* v) { return std::string(name) + " \"" + v + "\""; }

}  // namespace

std::string settings_error() {
    // Only the clock's verdict and its message matter here; the time it works out is dropped.
    int64_t ignored = 0;
    std::string error;
    if (!clock_apply_settings(clock_real_plain_ms(), &ignored, &error)) return error;
    if (const char* v = std::getenv("KVR_VIDEO"); v && *v && strcasecmp(v, "mono") != 0 &&
                                                  strcasecmp(v, "colour") != 0)
        return quoted("KVR_VIDEO", v) + " is neither mono nor colour";
    if (const char* v = std::getenv("KVR_MEMORY"); v && *v && !number_in(v, 0, 640))
        return quoted("KVR_MEMORY", v) + " is not a number of 1-KB blocks from 0 to 640";
    for (int port = 1; port <= 3; ++port) {
        const std::string name = "KVR_LPT" + std::to_string(port) + "_STATUS";
        if (const char* v = std::getenv(name.c_str()); v && *v && !number_in(v, 0, 255))
            return quoted(name.c_str(), v) + " is not a printer status byte from 0 to 255";
    }
    return "";
}

void settings_check() {
    static bool checked = false;
    if (checked) return;
    // Settings are read once per run; a later change to the environment goes unnoticed here.
    checked = true;
    const std::string error = settings_error();
    if (error.empty()) return;
    std::fprintf(stderr, "%s\n", error.c_str());
    std::exit(99);
}
