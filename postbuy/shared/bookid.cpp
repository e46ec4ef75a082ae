/*
 * Tests a book id from left to right; a NUL is neither a digit nor a month letter, so a text that
 * ends early fails there and the bytes behind it stay unread.
 */
#include "postbuy/shared/bookid.h"

#include <cctype>
#include <cstring>

#include "common/lists/dates.h"

namespace {

bool digits(const char* p, int n) {
    for (int i = 0; i < n; ++i)
        if (!std::isdigit(static_cast<unsigned char>(p[i]))) return false;
    return true;
}

bool month_letters(const char* p) {
    for (const char* name : month_names) {
        int i = 0;
        while (i < 3 && std::toupper(static_cast<unsigned char>(p[i])) == name[i]) ++i;
        if (i == 3) return true;
    }
    return false;
}

}  // namespace

bool bookid_ok(const char* id) { return digits(id, 3) && month_letters(id + 3) && digits(id + 6, 2); }
