// Buy files and post-buy exports, with the import's check of what it takes.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "formats/buyfile.h"
#include "postbuy/yx03a/buyimport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> bytes(data, data + size);
    BuyFile buy;
    if (buy_decode(bytes, &buy) == 0) buy_fault(buy);
    BuyFile pb;
    if (pb_decode(bytes, &pb) == 0) buy_fault(pb);
    return 0;
}
