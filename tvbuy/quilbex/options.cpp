/*
 * Converts the options record to and from its 16 little-endian bytes and reads and writes it as a
 * file. opt_encode and opt_decode must keep the same offsets, or existing files would be read into
 * the wrong members.
 */
#include "tvbuy/quilbex/options.h"

#include <cstddef>
#include <string>

#include "formats/dosfile.h"
#include "formats/le.h"
#include "tvbuy/quilbex/wholefile.h"

const char* const OPT_RAT_TEXTS[] = {"Unrounded", "Rounded", ""};
const char* const OPT_FIX_TEXTS[] = {"GRP Goal", "Cost Goal", ""};
const char* const OPT_FILE_TEXTS[] = {"Printer", "Diskfile", ""};
const char* const OPT_YESNO_TEXTS[] = {"Yes", "No", ""};

std::vector<uint8_t> opt_encode(const Options& o) {
    std::vector<uint8_t> b(OPT_LEN);
    le_put32(&b[0], o.buycode);
    le_put16(&b[4], uint16_t(o.opt_rat));
    le_put16(&b[6], uint16_t(o.opt_fix));
    le_put16(&b[8], uint16_t(o.opt_file));
    le_put16(&b[10], uint16_t(o.opt_prch));
    le_put16(&b[12], uint16_t(o.opt_old));
    le_put16(&b[14], uint16_t(o.opt_new));
    return b;
}

Options opt_decode(const uint8_t* p) {
    Options o;
    o.buycode = le_get32(p);
    o.opt_rat = le_geti16(p + 4);
    o.opt_fix = le_geti16(p + 6);
    o.opt_file = le_geti16(p + 8);
    o.opt_prch = le_geti16(p + 10);
    o.opt_old = le_geti16(p + 12);
    o.opt_new = le_geti16(p + 14);
    return o;
}

Options read_options(const char* path) {
    std::vector<uint8_t> b;
    // Bytes after the first 16 are ignored; a file with fewer is not decoded in part.
    if (fmt_read_file(path, &b) != 0 || b.size() < size_t(OPT_LEN)) return Options{};
    return opt_decode(b.data());
}

int write_options(const Options& o, const char* path) {
    // Written beside and renamed into place, so that a full disk leaves the
    // old file whole; a short write goes to the program's hook.
    std::string work(path);
    // Only a dot after the last backslash or colon starts an extension: "quilbex.opt" becomes
    // "quilbex.$$$", while a dot in a directory's name is left alone.
    size_t dot = work.find_last_of(".\\:");
    if (dot != std::string::npos && work[dot] == '.') work.resize(dot);
    work += ".$$$";
    return write_beside(work, path, opt_encode(o));
}

// The 64-bit parameter lets a negative code arrive as negative and fail the lower bound.
bool buycode_valid(int64_t code) { return code >= BUYCODE_MIN && code <= BUYCODE_MAX; }
