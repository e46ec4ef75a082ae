#include "tvbuy/quilbex/options.h"

#include <cstddef>

#include "formats/dosfile.h"
#include "formats/le.h"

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
    if (fmt_read_file(path, &b) != 0 || b.size() < size_t(OPT_LEN)) return Options{};
    return opt_decode(b.data());
}

int write_options(const Options& o, const char* path) {
    return fmt_write_file(path, opt_encode(o));
}
