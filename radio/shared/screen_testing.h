// The tests' view of the cell buffer in the library's 1-based places.
#pragma once
#include <string>

#include "platform/console/console.h"

inline std::string row_text(int row, int col, int len)
{
    std::string s;
    for (int c = col; c < col + len; ++c)
        s += static_cast<char>(con_get(row - 1, c - 1).ch);
    return s;
}
