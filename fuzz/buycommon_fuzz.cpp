// The buying common block as it arrives from the program before: the check
// that it is exactly one block with every count in range, and the block
// encoded again.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "radio/shared/buycommon.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> bytes(data, data + size);
    BuyCommon c;
    if (buy_decode(bytes, &c)) {
        buy_badcount(c);
        buy_encode(c);
    }
    return 0;
}
