/*
 * Runs schname_ok over a table of accepted and refused names; check_link_name isn't called here.
 */
#include "postbuy/shared/pbname.h"

#include <gtest/gtest.h>

namespace {

TEST(SchName, FileNameRules) {
    struct Case { const char* name; bool ok; };
    // The pairs sit at the limits: eight characters pass and nine fail, COM4 is a device and LPT4
    // isn't.
    const Case cases[] = {
        {"SPRING91", true}, {"a", true}, {"MY_SCH-1", true}, {"12345678", true},
        {"", false}, {"123456789", false}, {"AB CD", false}, {" ", false},
        {"..", false}, {"A.B", false}, {"..\\x", false}, {"C:X", false}, {"A/B", false},
        {"A*", false}, {"A?", false}, {"A+B", false}, {"A\"B", false}, {"A\x01", false},
        {"\xE9t\xE9", false}, {"con", false}, {"Lpt1", false}, {"COM4", false}, {"NUL", false},
        {"CONX", true}, {"LPT4", true},
    };
    for (const Case& c : cases) EXPECT_EQ(schname_ok(c.name), c.ok) << c.name;
}

}  // namespace
