/*
 * Hands the arguments of one qel call to the driver one at a time, keeping its place in file-level
 * state. qelargs_begin adds up the bytes of the list, qelarg takes its share at each successful
 * fetch, and qelargs_end drops the caller's pointers. Because the state is shared, only one call
 * can be in progress at a time.
 */
#include "common/screen/qelargs.h"

#include <cstring>

namespace {

const char* g_command = nullptr;
const QelArg* g_args = nullptr;
size_t g_count = 0;
size_t g_next = 0;           // the next of the caller's arguments
bool g_command_taken = false;
// With one number as argument this starts at 4 + 2 = 6 and is 2 once the command is fetched.
int g_bytes_left = 0;        // argument bytes still to hand out
bool g_used_up = false;

int arg_bytes(const QelArg& a) { return a.kind == QelArg::NUMBER ? 2 : 4; }

}  // namespace

void qelargs_begin(const char* command, const QelArg* args, size_t count) {
    g_command = command;
    g_args = args;
    g_count = count;
    g_next = 0;
    g_command_taken = false;
    g_bytes_left = 4;
    for (size_t i = 0; i < count; i++) g_bytes_left += arg_bytes(args[i]);
    g_used_up = false;
}

void qelargs_end() {
    g_command = nullptr;
    g_args = nullptr;
    g_count = 0;
    g_bytes_left = 0;
    g_used_up = true;
}

QelValue qelarg(int request, void* value) {
    QelValue v;
    if (request < 0 || request > 3) return v;
    int need = request == 0 ? 2 : 4;
    if (g_used_up || need > g_bytes_left) {
        g_used_up = true;
        return v;
    }
    if (!g_command_taken) {
        if (request != 1 && request != 2) {
            g_used_up = true;
            return v;
        }
        g_command_taken = true;
        g_bytes_left -= 4;
        v.ok = true;
        v.kind = QelArg::POINTER;
        v.ptr = const_cast<char*>(g_command);
        return v;
    }
    // g_next is in range here: the bytes left are exactly those of the arguments not yet fetched,
    // and at least 2 remain.
    const QelArg& a = g_args[g_next];
    bool fits = request == 0 ? a.kind == QelArg::NUMBER : a.kind != QelArg::NUMBER;
    // An unknown size (0) is let through; a known one must hold a whole host pointer.
    if (request == 3) fits = a.kind == QelArg::POINTER && a.ptr && a.writable && (!a.size || a.size >= sizeof(void*));
    if (!fits) {
        g_used_up = true;
        return v;
    }
    g_bytes_left -= need;
    g_next++;
    v.ok = true;
    if (request == 3) {
        std::memcpy(a.ptr, &value, sizeof value);
        return v;
    }
    v.kind = a.kind;
    v.number = a.number;
    v.ptr = a.ptr;
    v.size = a.size;
    v.writable = a.writable;
    return v;
}
