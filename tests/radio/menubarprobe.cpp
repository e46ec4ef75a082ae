// A stand-in for the buying programs' menu bar: the schedule selection's
// items, the first choice from the command line; prints the item taken.
//   menubarprobe CHOICE
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/console/console.h"
#include "platform/console/settings.h"
#include "radio/shared/buychain.h"
#include "radio/shared/menubar.h"
#include "radio/shared/wdt.h"

int main(int argc, char** argv)
{
    settings_check();
    if (argc < 2)
        return 2;
    BUYCOMMON.colour_set = 1;
    wdt_bind(buy_winstack(BUYCOMMON), nullptr);
    const std::vector<std::string> labels = {" Frequency Distr ", " Optimizer ", " Station Schedule ", "",
                                             " Demographic ", " Print ", " Modify ", " Save "};
    const std::vector<int> columns = {9, 30, 45, 67, 9, 30, 45, 67};
    int choice = std::atoi(argv[1]);
    MENUBAR(labels, columns, choice, 7);
    std::printf("choice=%d depth=%d\n", choice, BUYCOMMON.window_depth);
    con_shutdown();
    return 0;
}
