// Helpers of the in-process tests of the lists and checks: a machine with the
// test panels in C:\KVRPOST, the driver started there, and readers of the
// screen cells and the driver's state.
#pragma once
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/screen/qel.h"
#include "platform/console/console.h"
#include "tests/support/machine.h"

inline std::string testpanel_text(const std::string& name) {
    std::ifstream in(std::string(KVR_SOURCE_DIR) + "/common/forms/testpanels/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Puts the test panels into the machine and makes it this process's PC.
inline bool testpanel_enter(const Machine& m) {
    for (const char* p : {"tlist.pnl", "tgrid.pnl", "tform.pnl", "tmenu.pnl"})
        if (!machine_write(m, std::string("C:\\KVRPOST\\") + p, testpanel_text(p))) return false;
    if (!machine_enter(m, "C:\\KVRPOST", {"KVR_SOUND=off"})) return false;
    qel_test_reset();
    return true;
}

// The characters of a screen row from a column, len cells, trailing blanks cut.
inline std::string screen_text(int row, int col, int len) {
    std::string s;
    for (int c = col; c < col + len && c < CON_COLS; ++c) s += static_cast<char>(con_get(row, c).ch);
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

inline int screen_attr(int row, int col) { return con_get(row, col).attr; }

// The name of the current field, and of the current group and panel.
inline std::string current_field() {
    char name[42] = "";
    if (qel("FQ*;", name) != 0) return "?";
    return name;
}
inline std::string current_group() {
    char rec[42] = "";
    if (qel("GR*;", rec) != 0) return "?";
    return rec;
}
inline std::string current_panel() {
    char name[42] = "";
    if (qel("PR*;", name) != 0) return "?";
    return name;
}

// Recorded command strings that equal `command`.
inline int trace_count(const std::string& command) {
    int n = 0;
    for (const std::string& c : qel_trace_commands())
        if (c == command) ++n;
    return n;
}
