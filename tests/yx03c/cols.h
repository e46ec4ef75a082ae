// Report lines put together from their columns, for the tests of the
// report program: a line of 133 columns with texts put at 1-based columns,
// right-aligned in a range or from a column on.
#pragma once
#include <gtest/gtest.h>

#include <string>

struct Cols {
    std::string s = std::string(133, ' ');
    Cols& r(int from, int to, const std::string& t) {
        EXPECT_LE(static_cast<int>(t.size()), to - from + 1) << t;
        s.replace(to - t.size(), t.size(), t);
        return *this;
    }
    Cols& l(int from, const std::string& t) {
        s.replace(from - 1, t.size(), t);
        return *this;
    }
    // With the bars of the standard row.
    static Cols row() {
        Cols c;
        for (int b : {1, 22, 39, 55, 75, 91, 113, 133}) c.s[b - 1] = '|';
        return c;
    }
    std::string line() const { return s + "\r\n"; }
};
