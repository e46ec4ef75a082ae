// The kit's debug trace: with -debug n, bit 0 writes each line on row 25,
// bit 1 appends it to the file DEBUG of the current directory.
#pragma once
#include "tvbuy/kit/kitargs.h"

void wk_trace_args(const char* format, const KitArgs& args);
template <class... A>
void wk_trace(const char* format, A... a) {
    wk_trace_args(format, KitArgs{KitArg(a)...});
}
