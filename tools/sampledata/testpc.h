// For the generator's tests: the sample PC made by the test fixture.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tools/sampledata/hostfs.h"

inline std::string sample_pc() {
    const char* p = getenv("KVR_SAMPLE_PC");
    return p ? p : "";
}

// A file of the sample PC; the test fails when it is missing.
inline std::vector<uint8_t> pc_file(const std::string& rel) {
    std::vector<uint8_t> b = host_read(sample_pc() + "/" + rel);
    EXPECT_FALSE(b.empty()) << rel;
    return b;
}

inline std::string pc_text(const std::string& rel) {
    std::vector<uint8_t> b = pc_file(rel);
    return std::string(b.begin(), b.end());
}
