#include "postbuy/shared/rnddbl.h"

#include <gtest/gtest.h>

namespace {

TEST(RndDbl, RoundsHalfUpWithoutThePoint) {
    struct Case { double v; int16_t dec; const char* want; };
    const Case cases[] = {
        {12.346, 2, "1235"}, {0.06, 1, "01"}, {7.4, 0, "7"}, {7.5, 0, "8"},
        {0.0, 1, "00"}, {0.0, 0, "0"}, {99.95, 1, "1000"}, {1234.5, 1, "12345"},
        {0.004, 2, "000"}, {0.005, 2, "001"}, {2.25, 1, "23"}, {150000.0, 0, "150000"},
    };
    for (const Case& c : cases) {
        char text[RND_DBL_LEN];
        rnd_dbl(c.v, c.dec, text);
        EXPECT_STREQ(text, c.want) << c.v << " " << c.dec;
    }
}

}  // namespace
