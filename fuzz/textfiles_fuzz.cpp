// The text files of the menu's drive: client.ctl, the market lists, yex.app.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "datamenu/menu/menu.h"
#include "formats/ctlfile.h"
#include "formats/mktlist.h"
#include "fuzz/fuzzpc.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> bytes(data, data + size);
    ctl_parse(bytes);
    mkt_parse(bytes);
    fuzz_put("\\kvrpost\\yex.app", data, size);
    char slots[APP_SLOTS][32];
    app_titles("yex.app", slots);
    return 0;
}
