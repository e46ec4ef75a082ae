// The link record link.$$$ as every post-buy program reads it, with the
// check of the schedule name it carries.
#include <cstddef>
#include <cstdint>

#include "common/link/linkrec.h"
#include "fuzz/fuzzpc.h"
#include "postbuy/shared/pbname.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_catch_fatal();
    fuzz_put("\\kvrpost\\link.$$$", data, size);
    try {
        rdlink();
        check_link_name(schname, "invalid [name] value in link.$$$");
    } catch (const FuzzFatal&) {
    }
    return 0;
}
