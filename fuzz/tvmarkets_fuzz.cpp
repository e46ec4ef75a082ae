// The television buying program's two market lists in its data path (the
// KVR list, then the ARB one in arb\), and the market field looked up in them.
// The first two bytes give the length of the KVR list; the ARB list follows.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "fuzz/fuzzpc.h"
#include "tvbuy/kit/kitmsg.h"
#include "tvbuy/quilbex/markets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    fuzz_rewind_keys();
    static bool made = false;
    if (!made) {
        std::error_code ec;
        std::filesystem::create_directories(fuzz_host("\\kvrpost\\arb"), ec);
        made = true;
    }
    wk_message_off();
    size_t n = data[0] | size_t(data[1]) << 8;
    if (n > size - 2) n = size - 2;
    fuzz_put("\\kvrpost\\zrxname.mkt", data + 2, n);
    fuzz_put("\\kvrpost\\arb\\adiname.mkt", data + 2 + n, size - 2 - n);
    std::vector<TvMarket> markets;
    read_markets(&markets);
    for (const char* entry : {"1", "12a", "123N", "999", "0", ""}) lookmark(markets, entry);
    for (const TvMarket& m : markets) lookmark(markets, std::to_string(m.code % 1000).c_str());
    return 0;
}
