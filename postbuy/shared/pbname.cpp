/*
 * Checks schedule names before they are used as file names, and ends the program on a bad one that
 * came from outside.
 */
#include "postbuy/shared/pbname.h"

#include <cctype>
#include <cstring>

#include "common/screen/elog.h"

bool schname_ok(const char* name) {
    size_t n = std::strlen(name);
    if (n == 0 || n > 8) return false;
    for (size_t i = 0; i < n; i++) {
        unsigned char c = static_cast<unsigned char>(name[i]);
        if (c <= 32 || c > 126) return false;
        if (std::strchr("'*+,.:;<=>?[]^|~/\\\"", c) != nullptr) return false;
    }
    static const char* const devices[] = {"CON", "PRN", "AUX", "NUL", "LPT1", "LPT2", "LPT3",
                                          "COM1", "COM2", "COM3", "COM4"};
    char upper[9];
    // Runs to n inclusive to copy the NUL; the length check above makes nine bytes enough.
    for (size_t i = 0; i <= n; i++)
        upper[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[i])));
    // Whole names are compared, so CONX passes while con doesn't.
    for (const char* d : devices)
        if (std::strcmp(upper, d) == 0) return false;
    return true;
}

void check_link_name(const char* name, const char* message) {
    if (name[std::strspn(name, " ")] == '\0' || schname_ok(name)) return;
    debuglog(message, 66);
    fatal(66);
}
