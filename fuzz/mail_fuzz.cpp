// The mail block the match menu lends to the invoice programs: the child's
// check of the lent memory, the block's decoding and its schedule name. The
// first two bytes give the block's offset.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "common/link/linkrec.h"
#include "fuzz/fuzzpc.h"
#include "invoice/shared/mail.h"
#include "postbuy/shared/pbname.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    fuzz_catch_fatal();
    uint32_t offset = data[0] | (uint32_t(data[1]) << 8);
    const uint8_t* base = data + 2;
    uint32_t n = static_cast<uint32_t>(size - 2);
    if (mail_check(base, n, offset) != 0) return 0;
    mailblk m;
    get_mailblk(base + offset, &m);
    // as the child takes it
    char name[LINK_NAMELEN];
    std::memcpy(name, m.schname, LINK_NAMELEN);
    name[LINK_NAMELEN - 1] = 0;
    try {
        check_link_name(name, "invalid schedule name in the mail block");
    } catch (const FuzzFatal&) {
    }
    return 0;
}
