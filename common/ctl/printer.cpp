/*
 * Turns a printer name into a BIOS port, then tests or initialises that port. Both prnstat and
 * initprn resolve the name through prn_port first and return without calling the BIOS when it
 * gives -1.
 */
#include "common/ctl/printer.h"

#include <cstring>

#include "common/screen/elog.h"
#include "common/screen/msgline.h"
#include "platform/bios/bios.h"

namespace {

enum : uint8_t {
    PRN_TIMEOUT = 0x01,
    PRN_UNUSED = 0x06,
    PRN_IOERROR = 0x08,
    PRN_SELECTED = 0x10,
    PRN_NOPAPER = 0x20,
};

}  // namespace

int prn_port(const char* name) {
    if (strcmp(name, "prn") == 0 || strcmp(name, "lpt") == 0 || strcmp(name, "lpt1") == 0) return 0;
    if (strcmp(name, "lpt2") == 0) return 1;
    if (strcmp(name, "lpt3") == 0) return 2;
    return -1;
}

int prnstat(const char* name) {
    set_rtn("prnstat 1.00");
    int port = prn_port(name);
    if (port < 0) return 2;
    uint8_t s = bios_printer_status(port);
    // Selected must be set and the others clear: 0x90 passes, 0xB0 fails on paper. Either bit of
    // PRN_UNUSED is enough to fail.
    bool not_ready = (s & PRN_NOPAPER) || !(s & PRN_SELECTED) || (s & PRN_UNUSED) ||
                     (s & PRN_IOERROR) || (s & PRN_TIMEOUT);
    if (!not_ready) return 0;
    msg25("Please check printer.  Press any key to continue.");
    return 1;
}

int initprn(const char* name, int16_t* status) {
    int port = prn_port(name);
    if (port < 0) return 1;
    *status = bios_printer_init(port);
    return 0;
}
