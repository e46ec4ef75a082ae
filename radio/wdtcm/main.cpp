// wdtcm, the schedule selection.
#include "platform/console/console.h"
#include "platform/console/settings.h"
#include "radio/wdtcm/wdtcm.h"

int main()
{
    settings_check();
    // The code is held so the console shuts down before main returns.
    const int rc = wdtcm_run();
    con_shutdown();
    return rc;
}
