// Test fixture of the dbc tests: a fresh machine entered at C:\KVRPOST with
// the PC clock on 1995-03-07, and raw access to the files made there.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/machine.h"

class DbcTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_ = machine_make();
        ASSERT_FALSE(m_.root.empty());
        ASSERT_TRUE(machine_enter(m_, "C:\\KVRPOST", {"KVR_TODAY=1995-03-07"}));
    }
    void TearDown() override { unsetenv("KVR_DISKFULL"); }

    // Makes writes on drive C: come up short, or lets them through again.
    static void disk_full(bool on) {
        if (on) setenv("KVR_DISKFULL", "C:", 1);
        else unsetenv("KVR_DISKFULL");
    }

    // The bytes of a file of \KVRPOST by its DOS name ("T.DBF").
    std::vector<uint8_t> raw(const std::string& name) const {
        std::string s = machine_read(m_, "C:\\KVRPOST\\" + name);
        return {s.begin(), s.end()};
    }
    void write_raw(const std::string& name, const std::vector<uint8_t>& bytes) const {
        ASSERT_TRUE(machine_write(m_, "C:\\KVRPOST\\" + name, std::string(bytes.begin(), bytes.end())));
    }

    Machine m_;
};

inline std::vector<uint8_t> operator+(std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

inline std::vector<uint8_t> text_bytes(const std::string& s) { return {s.begin(), s.end()}; }

inline std::vector<uint8_t> zeros(size_t n) { return std::vector<uint8_t>(n, 0); }

inline std::vector<uint8_t> le32(uint32_t v) {
    return {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
}
