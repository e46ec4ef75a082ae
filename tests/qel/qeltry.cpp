// A small program for the tests of the screen routines that wait for keys or
// end the program: the action comes as the first argument.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/screen/elog.h"
#include "common/screen/keys.h"
#include "common/screen/msgline.h"
#include "common/screen/qel.h"

namespace {

int show(const char* what, int value) {
    std::printf("%s %d\n", what, value);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const char* action = argc > 1 ? argv[1] : "";
    int n = argc > 2 ? std::atoi(argv[2]) : 0;
    if (std::strcmp(action, "start") == 0) {
        // As the main program starts: a driver that cannot be had ends it.
        int rc = qel("R;");
        if (rc) qel_drivers_missing(rc);
        return show("started", rc);
    }
    int rc = qel("R;");
    if (rc) return show("no driver", rc);
    if (std::strcmp(action, "fatal") == 0) {
        set_rtn("pb03z(pnl) 0.04");
        curr_state = static_cast<int16_t>(argc > 3 ? std::atoi(argv[3]) : 0);
        fatal(static_cast<int16_t>(n));
    }
    if (std::strcmp(action, "kvrexit") == 0) {
        qel("BV5,5,5,20,31;BP*,$;", "left on screen");
        kvrexit(n);
    }
    // After each message routine one more key, so that a script can look at the screen.
    if (std::strcmp(action, "msg25") == 0) {
        rc = msg25("Invalid date entered.");
        rdcon();
        return show("msg25", rc);
    }
    if (std::strcmp(action, "msgwrt") == 0) {
        rc = msgwrt("Estimates");
        rdcon();
        return show("msgwrt", rc);
    }
    if (std::strcmp(action, "debugmsg") == 0) {
        rc = debugmsg("123456789 123456789 123456789 123456789 123456789 1234567890", -7);
        rdcon();
        return show("debugmsg", rc);
    }
    if (std::strcmp(action, "keys") == 0) {
        int first = rdcon();
        int second = cl_rdcon();
        std::printf("keys %d %d\n", first, second);
        return 0;
    }
    return show("unknown action", 0);
}
