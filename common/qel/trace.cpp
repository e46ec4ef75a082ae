// Trace of driver commands for tests: kept in memory while switched on, and
// appended to the host file named by KVR_QELTRACE when that is set.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "common/qel/qeldrv.h"
#include "platform/dos/dos.h"

namespace {

bool g_on = false;
std::vector<std::string> g_lines;
std::vector<std::string> g_commands;

// The variable is read once, on the first call, and kept in a static, so changing KVR_QELTRACE
// later in the process has no effect.
const std::string& trace_file() {
    static const std::string file = dos_getenv("KVR_QELTRACE");
    return file;
}

}  // namespace

void qel_trace(bool on) {
    // Switching on starts from empty lists, while switching off leaves them as they are, so a test
    // can still read what was recorded.
    if (on) qel_trace_clear();
    g_on = on;
}

void qel_trace_clear() {
    g_lines.clear();
    g_commands.clear();
}

std::vector<std::string> qel_trace_lines() { return g_lines; }

std::vector<std::string> qel_trace_commands() { return g_commands; }

bool qeltrace_wanted() { return g_on || !trace_file().empty(); }

void qeltrace_record(const std::string& command, const std::string& line) {
    if (g_on) {
        g_lines.push_back(line);
        g_commands.push_back(command);
    }
    if (!trace_file().empty()) {
        // Opened and closed for each line, so a line has left the stream when the call returns;
        // binary mode writes '\n' without translation.
        std::ofstream out(trace_file(), std::ios::app | std::ios::binary);
        out << line << '\n';
    }
}

std::string qeltrace_quote(const char* text, size_t len) {
    std::string out = "\"";
    for (size_t i = 0; i < len; i++) {
        // Without the unsigned step a signed char such as 0xE9 would be widened as a negative
        // number and print as \xFFFFFFE9, not \xE9.
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c >= 0x7F) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}
