// Test-only program for a real terminal: draws boxes, colours and text, and
// shows the code of every key, with the cursor hidden. q ends it, a aborts,
// t ends it by SIGTERM, s starts another one and waits for it, e replaces
// this one with another (a chain). The argument is shown on row 1.
#include "platform/console/console.h"

#include <csignal>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

const char* g_label = "first";

void draw() {
    con_scroll(0, 0, 24, 79, 0, 0x07);
    con_puttext(0, 0, "KVR console demo", 0x1F);
    con_puttext(1, 0, g_label, 0x07);
    // A double box in yellow on blue with text inside.
    con_put(2, 2, 0xC9, 0x1E);
    for (int c = 3; c < 30; ++c) con_put(2, c, 0xCD, 0x1E);
    con_put(2, 30, 0xBB, 0x1E);
    for (int r = 3; r < 6; ++r) {
        con_put(r, 2, 0xBA, 0x1E);
        for (int c = 3; c < 30; ++c) con_put(r, c, ' ', 0x1E);
        con_put(r, 30, 0xBA, 0x1E);
    }
    con_put(6, 2, 0xC8, 0x1E);
    for (int c = 3; c < 30; ++c) con_put(6, c, 0xCD, 0x1E);
    con_put(6, 30, 0xBC, 0x1E);
    con_puttext(4, 4, "Boxes and colours", 0x1E);
    // The sixteen foreground colours on black, then the eight backgrounds.
    for (int i = 0; i < 16; ++i) con_put(8, i, static_cast<uint8_t>("0123456789ABCDEF"[i]), static_cast<uint8_t>(i));
    for (int i = 0; i < 8; ++i) con_put(9, i, static_cast<uint8_t>('0' + i), static_cast<uint8_t>(i << 4 | 0x0F));
    con_puttext(10, 0, "BLINK", 0x8C);
    // A single box.
    con_puttext(12, 0, "\xDA\xC4\xC4\xBF", 0x07);
    con_puttext(13, 0, "\xB3\xB0\xB1\xB3", 0x07);
    con_puttext(14, 0, "\xC0\xC4\xC4\xD9", 0x07);
    con_setcursor(22, 0);
    con_cursorvisible(false);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1) g_label = argv[1];
    draw();
    int count = 0;
    std::string history;
    for (;;) {
        char line[80];
        std::snprintf(line, sizeof line, "count=%d", count);
        con_scroll(22, 0, 23, 79, 0, 0x07);
        con_puttext(22, 0, line, 0x0A);
        con_puttext(23, 0, history.c_str(), 0x07);
        int key = con_getkey();
        ++count;
        history += std::to_string(key) + " ";
        if (key == 'q') break;
        if (key == 'a') std::abort();
        if (key == 't') std::raise(SIGTERM);
        if (key == 's') {
            char label[] = "child";
            char* args[] = {argv[0], label, nullptr};
            pid_t pid;
            if (posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, args, environ) == 0) {
                int status;
                while (waitpid(pid, &status, 0) < 0) {
                }
            }
        }
        if (key == 'e') {
            char label[] = "chained";
            char* args[] = {argv[0], label, nullptr};
            execv("/proc/self/exe", args);
        }
    }
    return 0;
}
