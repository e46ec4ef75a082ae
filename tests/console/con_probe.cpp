// Test-only program: does what its arguments say with the console and
// prints what it saw, one line per step.
//   put ROW COL TEXT ATTR(hex)   key   keys N   ready   peek   flush
//   wait MS   now   ticks   tone FREQ TICKS   cursor ROW COL START END   hide
//   state KEY
#include "platform/console/console.h"
#include "platform/harness/harness_state.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    for (int i = 1; i < argc; ++i) {
        std::string cmd = argv[i];
        auto arg = [&](int n) -> const char* { return i + n < argc ? argv[i + n] : ""; };
        if (cmd == "put") {
            con_puttext(std::atoi(arg(1)), std::atoi(arg(2)), arg(3),
                        static_cast<uint8_t>(std::strtoul(arg(4), nullptr, 16)));
            i += 4;
        } else if (cmd == "key") {
            std::printf("key %d\n", con_getkey());
        } else if (cmd == "keys") {
            int n = std::atoi(arg(1));
            ++i;
            for (int k = 0; k < n; ++k) std::printf("key %d\n", con_getkey());
        } else if (cmd == "ready") {
            std::printf("ready %d\n", con_keyready() ? 1 : 0);
        } else if (cmd == "peek") {
            std::printf("peek %d\n", con_peekkey());
        } else if (cmd == "flush") {
            con_flushkeys();
        } else if (cmd == "wait") {
            con_wait_ms(std::atoi(arg(1)));
            ++i;
        } else if (cmd == "now") {
            ConDateTime t = con_now();
            std::printf("now %04d-%02d-%02d %02d:%02d:%02d.%02d %d\n", t.year, t.month, t.day, t.hour, t.minute,
                        t.second, t.hundredths, t.weekday);
        } else if (cmd == "ticks") {
            std::printf("ticks %u\n", con_ticks_since_midnight());
        } else if (cmd == "tone") {
            con_tone(std::atoi(arg(1)), std::atoi(arg(2)));
            i += 2;
        } else if (cmd == "cursor") {
            con_setcursor(std::atoi(arg(1)), std::atoi(arg(2)));
            con_cursorshape(std::atoi(arg(3)), std::atoi(arg(4)));
            i += 4;
        } else if (cmd == "hide") {
            con_cursorvisible(false);
        } else if (cmd == "state") {
            std::string v;
            std::printf("state %s %s\n", arg(1), harness_get(arg(1), &v) ? v.c_str() : "(none)");
            ++i;
        } else {
            std::fprintf(stderr, "con_probe: unknown step %s\n", cmd.c_str());
            return 2;
        }
    }
    return 0;
}
