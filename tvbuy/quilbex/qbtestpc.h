// For the tests: the sample PC entered in this process at C:\KVRSPOT\, the
// program's messages from Z:\QUILBEX.WMB, client.ctl read, and the screen
// file of demo objects.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/console/console.h"
#include "tests/support/harness_env.h"
#include "tests/support/machine.h"
#include "tvbuy/kit/kitmsg.h"
#include "tvbuy/quilbex/clientctl.h"
#include "tvbuy/quilbex/demotype.h"
#include "tvbuy/quilbex/qvmess.h"

// The text on the screen at a row from a column.
inline std::string screen_text(int row, int col, int n) {
    std::string s;
    for (int i = 0; i < n && col + i < CON_COLS; i++) s += char(con_get(row, col + i).ch);
    return s;
}

// The message line without its trailing blanks.
inline std::string message_line() {
    std::string s = screen_text(24, 0, CON_COLS);
    return s.substr(0, s.find_last_not_of(' ') + 1);
}

// This process in C:\KVRSPOT\ of the machine with the program's messages and
// client.ctl read.
inline void sample_pc_enter(const Machine& m, WmbDirectory* prog) {
    ASSERT_TRUE(machine_enter(m, "C:\\KVRSPOT\\", harness_env()));
    wk_clear_directories();
    qb_use_types();
    ASSERT_EQ(wmb_open("Z:\\QUILBEX.WMB", prog), 0);
    ASSERT_TRUE(add_program_messages(prog));
    ASSERT_EQ(read_client_control(), 0);
}

class SamplePc : public ::testing::Test {
protected:
    Machine m = machine_make(true);
    WmbDirectory prog, demos;
    void SetUp() override {
        sample_pc_enter(m, &prog);
        std::ifstream in(QB_TEST_WMB, std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_EQ(wmb_parse(bytes, &demos), 0);
        wk_message_off();
    }
    void TearDown() override { wk_clear_directories(); }
    // Replaces a (read-only) file of the machine.
    void replace(const std::string& dos_path, const std::vector<uint8_t>& bytes) {
        std::filesystem::remove(machine_path(m, dos_path));
        ASSERT_TRUE(machine_write(m, dos_path, std::string(bytes.begin(), bytes.end())));
    }
    void remove(const std::string& dos_path) {
        ASSERT_TRUE(std::filesystem::remove(machine_path(m, dos_path))) << dos_path;
    }
};
