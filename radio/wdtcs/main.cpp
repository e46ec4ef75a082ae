// wdtcs, the station schedule.
#include "platform/console/console.h"
#include "platform/console/settings.h"
#include "radio/wdtcs/wdtcs.h"

// Checks the settings, runs the schedule, then shuts the console down before returning.
int main()
{
    settings_check();
    const int rc = wdtcs_run();
    con_shutdown();
    return rc;
}
