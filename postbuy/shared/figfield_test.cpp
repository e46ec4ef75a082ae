#include "postbuy/shared/figfield.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// The field as "%ld"'s text put into it would be, and the byte past it.
std::string by_text(int width, long v) {
    char text[32];
    std::snprintf(text, sizeof text, "%ld", v);
    std::string f(static_cast<size_t>(width) + 1, '#');
    fig_put(f.data(), width, text);
    return f;
}

}  // namespace

// Whole numbers go into their field as their "%ld" text would: right-aligned,
// a minus sign in front, '*'s when one character too many.
TEST(FigInt, FieldAsTheTextPutIntoIt) {
    std::vector<long> values = {0, 1, -1, 7, -7, LONG_MAX, LONG_MIN, LONG_MIN + 1, 4294967295L, 4294967296L,
                                -4294967295L, -4294967296L};
    for (long p = 1; p <= LONG_MAX / 10; p *= 10)
        for (long v : {p - 1, p, p + 1, 10 * p - 1}) {
            values.push_back(v);
            values.push_back(-v);
        }
    for (long v = -1234; v <= 1234; v += 37) values.push_back(v);
    for (long v : values)
        for (int width = 0; width <= 21; width++) {
            std::string f(static_cast<size_t>(width) + 1, '#');
            fig_int(f.data(), width, v);
            ASSERT_EQ(f, by_text(width, v)) << v << " in " << width;
        }
}
