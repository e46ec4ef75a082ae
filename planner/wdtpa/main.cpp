// wdtpa, the planner menu.
#include "planner/wdtpa/wdtpa.h"
#include "platform/console/console.h"
#include "platform/console/settings.h"

int main()
{
    settings_check();
    // The result is held so that con_shutdown runs before the process ends.
    const int rc = wdtpa_run();
    con_shutdown();
    return rc;
}
