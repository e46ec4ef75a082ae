// kvr, the batch procedure a user runs: it starts menu in C:\KVRMENU, runs
// the application whose number menu ended with, and starts menu again,
// until menu ends with 99 (the user quit), 255 (no memory) or by a signal.
#pragma once
#include <cstdint>

// The application of a menu exit code: program and the directory it runs in.
struct KvrApp {
    int16_t code;
    const char* program;
    const char* directory;
};
// The application of a code, or null when the code names none.
const KvrApp* kvr_app(int code);

// The procedure; ends the process with 0 after 99, 255 after 255, 128 + the
// signal after a signal, and 1 when menu cannot be started.
[[noreturn]] void kvr_run(int argc, char** argv);
