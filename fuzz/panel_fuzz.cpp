// Panel files as the screen driver loads them, and program definitions.
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/qel/panel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    PnlDef def;
    std::string error;
    pnl_parse_file(text, &def, &error);
    PnlDef def2;
    if (size > 0) pnl_parse_def(data, size, &def2, &error);
    return 0;
}
