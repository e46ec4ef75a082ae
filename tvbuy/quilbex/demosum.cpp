/*
 * Finds a demo object by its normalized name, reads its 32-bit cell mask and adds up the marked
 * cells of a ratings record or of a book header's universes. Both sums go through demo_mask, which
 * shows the message itself; on failure they pass its code on and leave *sum untouched.
 */
#include "tvbuy/quilbex/demosum.h"

#include <cctype>

#include "tvbuy/kit/kitmsg.h"

std::string demo_key(const char* name) {
    std::string k;
    // toupper is undefined for negative char values, hence the cast.
    for (const char* p = name; *p; ++p)
        if (*p != ' ') k += char(std::toupper(static_cast<unsigned char>(*p)));
    return k;
}

int demo_mask(WmbDirectory* dir, const char* name, uint32_t* mask) {
    // A null directory is handled like an unknown name.
    const WmbObject* o = dir ? wmb_object(dir, demo_key(name), WMB_DEMO) : nullptr;
    if (!o) {
        wk_message(MSG_NO_DEMO, name);
        return MSG_NO_DEMO;
    }
    *mask = wmb_one32(o->rec, DEMO_MASK);
    return 0;
}

int demo_sum_record(WmbDirectory* dir, const char* name, const uint8_t rec[BOOK_REC], int64_t* sum) {
    uint32_t mask = 0;
    if (int rc = demo_mask(dir, name, &mask)) return rc;
    *sum = 0;
    for (int c = 0; c < BOOK_STORED_CELLS; ++c)
        if (mask & (1u << c)) *sum += book_rec_cell(rec, c);
    return 0;
}

int demo_sum_universe(WmbDirectory* dir, const char* name, const uint8_t* header, bool hh_alt,
                      int64_t* sum) {
    uint32_t mask = 0;
    if (int rc = demo_mask(dir, name, &mask)) return rc;
    *sum = 0;
    for (int c = 0; c < BOOK_STORED_CELLS; ++c)
        if (mask & (1u << c)) *sum += book_header_universe(header, c, hh_alt);
    return 0;
}
