/*
 * Runs tables of values through thsnds_put and thsnds_get, then feeds the output of one into the
 * other to show that values with one decimal survive the round trip.
 */
#include "postbuy/shared/thsnds.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Thsnds, StoresTenthsRightAligned) {
    struct Case { double v; const char* want; };
    const Case cases[] = {
        {600.0, "   6000"}, {0.0, "     00"}, {338.4, "   3384"}, {1.25, "     13"},
        {999999.94, "9999999"}, {999999.95, "*******"}, {99999.9, " 999999"}, {-1.0, "*******"}, {0.04, "     00"},
    };
    for (const Case& c : cases) {
        // There is no room for a terminator, so the string is built with an explicit length.
        char f[THSNDS_LEN];
        thsnds_put(c.v, f);
        EXPECT_EQ(std::string(f, THSNDS_LEN), c.want) << c.v;
    }
}

TEST(Thsnds, ReadsWhatItStores) {
    struct Case { const char* field; bool ok; double want; };
    const Case cases[] = {
        {"   6000", true, 600.0}, {"       ", true, 0.0}, {"0018814", true, 1881.4},
        {"  12 34", false, 0.0}, {"   -100", false, 0.0}, {"*******", false, 0.0},
    };
    for (const Case& c : cases) {
        // Starts at -5 so that a refused field must be seen to set 0.
        double v = -5;
        EXPECT_EQ(thsnds_get(c.field, &v), c.ok) << c.field;
        EXPECT_DOUBLE_EQ(v, c.want) << c.field;
    }
    for (double v : {0.0, 0.1, 338.4, 18814.0, 99999.9}) {
        char f[THSNDS_LEN];
        double back = -1;
        thsnds_put(v, f);
        ASSERT_TRUE(thsnds_get(f, &back));
        EXPECT_NEAR(back, v, 1e-9);
    }
}

}  // namespace
