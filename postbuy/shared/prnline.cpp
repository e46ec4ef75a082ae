/*
 * Sends lines, texts and form feeds to prn_handle through put, which logs a non-zero write status
 * and returns 1 for it.
 */
#include "postbuy/shared/prnline.h"

#include <cstring>

#include "common/ctl/ctlrec.h"
#include "common/screen/elog.h"
#include "common/screen/fileio.h"

namespace {

int16_t put(const void* bytes, size_t n, const char* message) {
    int rc = oswrite(prn_handle, bytes, static_cast<uint16_t>(n));
    if (rc == 0) return 0;
    debuglog(message, static_cast<int16_t>(rc));
    return 1;
}

}  // namespace

int16_t prn_line(char* line, int16_t* count, int16_t width) {
    // The search stops at width, so the buffer may come without a NUL.
    char* end = static_cast<char*>(std::memchr(line, '\0', static_cast<size_t>(width)));
    if (end != nullptr) *end = ' ';
    // Must follow the blanking, which may have hit this very byte.
    line[width - 1] = '\0';
    ++*count;
    return put(line, static_cast<size_t>(width), "problem writing to printer status = ");
}

int16_t prn_text(const char* text, int16_t* count) {
    ++*count;
    return put(text, std::strlen(text), "problem writing to printer status = ");
}

int16_t prn_ff(uint8_t ffcode, int16_t* count) {
    *count = 0;
    return put(&ffcode, 1, "problem with ff to file status = ");
}
