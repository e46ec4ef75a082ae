// The planner's report programs, each as it is, with its messages also
// written to stdout ("message=TEXT") so that a test can read what the
// message line said. It runs the report it is installed as: wdtpt, wdtpc,
// wdtpe, wdtpm, wdtpd, wdtpp or wdtpb.
#include <string>

#include "planner/shared/ratinggrid.h"
#include "planner/wdtpc/wdtpc.h"
#include "planner/wdtpt/wdtpt.h"
#include "planner/wdtpb/wdtpb.h"
#include "planner/wdtpd/wdtpd.h"
#include "planner/wdtpp/wdtpp.h"
#include "platform/console/console.h"
#include "platform/console/settings.h"
#include "tests/planner/msghook.h"

int main(int, char** argv)
{
    settings_check();
    say_messages();
    std::string name = argv[0];
    name = name.substr(name.find_last_of("/\\") + 1);
    for (char& ch : name)
        if (ch >= 'A' && ch <= 'Z')
            ch = static_cast<char>(ch - 'A' + 'a');
    int rc = 1;
    if (name.rfind("wdtpt", 0) == 0)
        rc = wdtpt_run();
    else if (name.rfind("wdtpc", 0) == 0)
        rc = wdtpc_run();
    else if (name.rfind("wdtpe", 0) == 0)
        rc = grid_run(HOUR_GRID);
    else if (name.rfind("wdtpm", 0) == 0)
        rc = grid_run(DAYPART_GRID);
    else if (name.rfind("wdtpd", 0) == 0)
        rc = wdtpd_run();
    else if (name.rfind("wdtpp", 0) == 0)
        rc = wdtpp_run();
    else if (name.rfind("wdtpb", 0) == 0)
        rc = wdtpb_run();
    con_shutdown();
    return rc;
}
