/*
 * Checks that programs see the DOS path of KVR_PATH under the name PATH, while the host's PATH
 * stays hidden and other variables pass through.
 */
#include "platform/dos/dos.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

TEST(DosEnvironment, PathIsTheDosPathOfKvrPath)
{
    setenv("PATH", "/usr/bin:/bin", 1);
    unsetenv("KVR_PATH");
    EXPECT_EQ(dos_path(), "Z:\\");
    EXPECT_EQ(dos_getenv("PATH"), "Z:\\");

    // The value comes back unparsed, empty entry included, and the name matches in either case.
    setenv("KVR_PATH", "C:\\KVRPOST;;L:\\TOOLS", 1);
    EXPECT_EQ(dos_getenv("PATH"), "C:\\KVRPOST;;L:\\TOOLS");
    EXPECT_EQ(dos_getenv("path"), "C:\\KVRPOST;;L:\\TOOLS");
    setenv("KVR_PATH", "", 1);
    EXPECT_EQ(dos_path(), "");   // set but empty: nothing to search

    setenv("KVR_PATH", "Z:\\", 1);
    setenv("KVR_SOMETHING", "value", 1);
    const auto env = dos_environment();
    // Exactly one: the host PATH set above must be dropped, not merely joined by the DOS one.
    EXPECT_EQ(std::count_if(env.begin(), env.end(), [](const std::string& e) { return e.rfind("PATH=", 0) == 0; }), 1);
    EXPECT_NE(std::find(env.begin(), env.end(), "PATH=Z:\\"), env.end());
    EXPECT_NE(std::find(env.begin(), env.end(), "KVR_SOMETHING=value"), env.end());
    EXPECT_EQ(dos_getenv("KVR_SOMETHING"), "value");
    EXPECT_EQ(dos_getenv("NOT_SET_ANYWHERE"), "");
    unsetenv("KVR_PATH");
}

}  // namespace
