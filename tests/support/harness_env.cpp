#include "tests/support/harness_env.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

struct HarnessDir : ::testing::Environment {
    std::string dir = std::string(KVR_SUPPORT_TMP) + "/harness." + std::to_string(getpid());
    void TearDown() override { std::filesystem::remove_all(dir); }
};

// Made while the program starts, so that the folder is there before the first
// test and GoogleTest removes it after the last.
const bool harness_made = !harness_dir().empty();

}  // namespace

const std::string& harness_dir() {
    static HarnessDir* h = [] {
        auto* e = new HarnessDir;
        std::filesystem::create_directories(e->dir);
        std::ofstream(e->dir + "/keys") << "Enter*200\n";
        ::testing::AddGlobalTestEnvironment(e);
        return e;
    }();
    return h->dir;
}

std::vector<std::string> harness_env(std::vector<std::string> more) {
    std::vector<std::string> env = {"KVR_KEYS=" + harness_dir() + "/keys", "KVR_SNAPS=" + harness_dir()};
    env.insert(env.end(), more.begin(), more.end());
    return env;
}
