// A stand-in for the programs that offer Save: loads a saved schedule into
// the block, runs the save dialog and prints what it left, with every
// message shown on the way.
//   savprobe FILE SAVED_FILE SCHEDULE_NAME
#include <cstdio>
#include <string>

#include "platform/console/console.h"
#include "platform/console/settings.h"
#include "radio/shared/buychain.h"
#include "radio/shared/savesched.h"
#include "radio/shared/schedfile.h"
#include "radio/shared/screen_testing.h"
#include "radio/shared/wdt.h"

namespace {
std::string messages;
}

int main(int argc, char** argv)
{
    settings_check();
    if (argc < 4)
        return 2;
    std::string why;
    if (sched_load(argv[1], &BUYCOMMON, &why) != 0) {
        std::printf("load failed %s\n", why.c_str());
        return 3;
    }
    BUYCOMMON.data_dir = "C:\\WDTDATA\\";
    BUYCOMMON.saved_file = argv[2];
    BUYCOMMON.schedule_name = argv[3];
    wdt_bind(buy_winstack(BUYCOMMON), nullptr);
    wdt_delay_hook = [](double) {
        std::string t = row_text(25, 1, 80);
        messages += "message [" + t.substr(0, t.find_last_not_of(' ') + 1) + "]\n";
    };
    const bool saved = SAVESCHED();
    std::printf("%ssaved=%d file=%s name=[%s] depth=%d\n", messages.c_str(), saved ? 1 : 0,
                BUYCOMMON.saved_file.c_str(), BUYCOMMON.schedule_name.c_str(), BUYCOMMON.window_depth);
    con_shutdown();
    return 0;
}
