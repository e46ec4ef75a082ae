// A stand-in for the programs a saved schedule goes on in. Started with a
// block, it prints one line about it (the program's name, the schedule's
// file and name, program, progress, route, start mode, the main menu's
// settings, the flags to recompute, a fingerprint of the saved variables
// and one of oldvars.dat), then chains to the radio main menu. Started
// without a block with the argument "continue", it hands the saved
// schedules program a block whose start mode says continue while the front
// choice says modify.
#include <cstdio>
#include <string>
#include <vector>

#include "formats/dosfile.h"
#include "platform/console/console.h"
#include "platform/console/settings.h"
#include "radio/shared/buychain.h"
#include "radio/shared/schedfile.h"
#include "tests/radio/fnv.h"

int main(int argc, char** argv)
{
    settings_check();
    std::string name = argv[0];
    name = name.substr(name.rfind('/') + 1);
    const int got = buy_start();
    if (got == BUY_FRESH && argc > 1 && std::string(argv[1]) == "continue") {
        BUYCOMMON.data_dir = "C:\\wdtdata\\";
        BUYCOMMON.colour_set = 1;
        BUYCOMMON.front_choice = 5;
        BUYCOMMON.start_mode = 2;
        buy_chain("wdtck.exe");
        return 7;
    }
    if (got != BUY_KEPT) {
        std::printf("%s fresh\n", name.c_str());
        return 5;
    }
    const BuyCommon& b = BUYCOMMON;
    std::vector<uint8_t> oldvars;
    fmt_read_file((b.data_dir + "oldvars.dat").c_str(), &oldvars);
    std::printf("%s file=%s name=[%s] program=%d progress=%d front=%d start=%d dir=%s colour=%d flags=%d/%d "
                "depth=%d block=%s oldvars=%s\n",
                name.c_str(), b.saved_file.c_str(), b.schedule_name.c_str(), b.current_program, b.progress,
                b.front_choice, b.start_mode, b.data_dir.c_str(), b.colour_set, b.ratings_loaded, b.totals_ready,
                b.window_depth, fnv_text(sched_encode(b)).c_str(), fnv_text(oldvars).c_str());
    std::fflush(stdout);
    buy_to_main();
    con_shutdown();
    return 6;
}
