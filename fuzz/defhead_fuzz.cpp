// The header defaults file, read and written again.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "radio/shared/defhead.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    BuyCommon b;
    if (defhead_decode(std::vector<uint8_t>(data, data + size), &b)) defhead_encode(b);
    return 0;
}
