// The routine name of a text known when compiling: what set_rtn writes, the
// text and its NUL, in one fixed-length copy. The collection names routines
// about ten times a spot.
#pragma once
#include <cstddef>
#include <cstring>

#include "common/screen/elog.h"

template <size_t N>
inline void enter_rtn(const char (&text)[N]) {
    static_assert(N >= 1 && N <= CURR_RTN_LEN, "a routine name fits curr_rtn with its NUL");
    std::memcpy(curr_rtn, text, N);
}
