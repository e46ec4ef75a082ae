/*
 * Formats a debug line once, then writes it on the message row, adds it to a file, or both, by the
 * bits in the options in force.
 */
#include "tvbuy/kit/kittrace.h"

#include "platform/console/console.h"
#include "platform/dos/dos.h"
#include "tvbuy/kit/kitmsg.h"
#include "tvbuy/kit/kitstart.h"
#include "tvbuy/kit/windraw.h"

void wk_trace_args(const char* format, const KitArgs& args) {
    int bits = wk_options().debug;
    if (!(bits & 3)) return;
    std::string line = kit_format(format, args);
    if (bits & 1) wk_write(MSG_ROW, 0, CON_COLS, line.c_str(), 7);
    if (bits & 2) {
        uint16_t h = 0;
        // Opening is tried first because creating would empty a file that is already there.
        if (dos_open("DEBUG", 1, &h) != 0 && dos_creat("DEBUG", 0, &h) != 0) return;
        uint32_t pos = 0;
        dos_lseek(h, 2, 0, &pos);
        line += "\r\n";
        uint16_t wrote = 0;
        dos_write(h, line.data(), uint16_t(line.size()), &wrote);
        dos_close(h);
    }
}
