// wdtpt, the trend report.
#include "planner/wdtpt/wdtpt.h"
#include "platform/console/console.h"
#include "platform/console/settings.h"

// Checks the settings first, then hands control to the loop in wdtpt_run.
int main()
{
    settings_check();
    const int rc = wdtpt_run();
    con_shutdown();
    return rc;
}
