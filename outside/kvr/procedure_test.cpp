/*
 * Checks that kvr_app answers codes 1 to 3 with the right program and directory, and gives null
 * for six sampled codes outside them.
 */
#include <gtest/gtest.h>

#include <string>

#include "outside/kvr/kvr.h"

namespace {

TEST(KvrTable, TheLinesOfTheInstalledListAndNothingElse) {
    struct Row { int code; const char* program; const char* dir; };
    const Row rows[] = {{1, "yx03", "C:\\KVRPOST"}, {2, "quilbex", "C:\\KVRSPOT"}, {3, "wdta", "C:\\WDTDATA"}};
    for (const Row& r : rows) {
        const KvrApp* a = kvr_app(r.code);
        // Ends the test on null, since the next lines read through the pointer.
        ASSERT_NE(a, nullptr) << r.code;
        EXPECT_STREQ(a->program, r.program);
        EXPECT_STREQ(a->directory, r.dir);
    }
    for (int code : {0, 4, 12, 50, 99, 255}) EXPECT_EQ(kvr_app(code), nullptr) << code;
}

}  // namespace
